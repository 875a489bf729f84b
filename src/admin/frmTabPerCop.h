#pragma once
// Copy of function rights: the rights of one user (the one shown in the rights window)
// in the signed-in company go to every active user of a range, either adding the
// functions a user lacks or replacing the user's rights by the origin's.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vexqz {

class frmTabPerCop : public QWidget {
    Q_OBJECT
public:
    // opener: the rights window; its txtMatricula and lblNomeUsuario name the origin.
    explicit frmTabPerCop(QWidget* opener = nullptr);

    // The copy of the window's fields ("&Incluir").
    void copia();
    void limpar();

    // The copy itself. Each target is one transaction, so a target whose copy fails keeps
    // its old rights. Answers the targets done, or -1 when there was none or the run stopped.
    static int copiaAutorizacoes(QWidget* parent, const QString& origem, const QString& inicial,
                                 const QString& final, bool substituir);

    QLineEdit* txtMatriculaInicial() const { return m_inicial; }
    QLineEdit* txtMatriculaFinal() const { return m_final; }
    QCheckBox* chkSubstituir() const { return m_substituir; }
    QString origem() const { return m_origem; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_origem;
    QLineEdit* m_inicial;
    QLineEdit* m_final;
    QCheckBox* m_substituir;
    QLabel* m_comentario;
    QPushButton* m_incluir;
    QPushButton* m_limpar;
    QPushButton* m_fim;
};

}  // namespace vexqz
