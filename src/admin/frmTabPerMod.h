#pragma once
// Grant of a whole menu branch: every registered function whose code begins with the
// branch's two digits, for the user shown in the rights window, in the signed-in company,
// in place of the user's earlier rights of that branch.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vexqz {

class frmTabPerMod : public QWidget {
    Q_OBJECT
public:
    // opener: the rights window; its txtMatricula and lblNomeUsuario name the user.
    explicit frmTabPerMod(QWidget* opener = nullptr);

    void concede();   // "&Incluir"
    void limpar();

    // The branch code of the option chosen ("11", "12", "13", "16"), empty when none.
    QString ramoEscolhido() const;
    QRadioButton* opcao(int i) const { return m_opcoes[i]; }

    // Deletes the user's rights of the branch and inserts every registered function of it,
    // in one transaction: a failure leaves the earlier rights. False when it failed.
    static bool concedeModulo(QWidget* parent, const QString& usuario, const QString& ramo);

    inline static const QString kObservacao = QStringLiteral("Função incluída opção Módulo. ");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_usuario;
    QRadioButton* m_opcoes[4] = {};
    QLabel* m_comentario;
    QPushButton* m_incluir;
    QPushButton* m_limpar;
    QPushButton* m_fim;
};

}  // namespace vexqz
