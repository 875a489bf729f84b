#pragma once
// Company access of one user (PERMISSAOQZ), opened from the user register for the user
// shown there: the sign-in lets a user enter only the companies listed here. The first
// company granted also creates the user's screen settings (PARAMQZAMB).
#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz {

class frmTabPerEmp : public RegisterWindow {
    Q_OBJECT
public:
    // opener: the user register; its txtMatricula names the user.
    explicit frmTabPerEmp(QWidget* opener = nullptr);

    QString usuario() const { return m_usuario; }
    QLabel* descricao() const { return m_descricao; }
    void teclaF3();

protected:
    void chaveValidada(bool existe) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravarNaTransacao(bool inclusao) override;
    void limpaCampos() override;
    void carregaGrade() override;
    void ordenaGrade(int col) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validaEmpresa(QString& codigo);

    QString m_usuario;
    QLabel* m_descricao = nullptr;
};

}  // namespace vexqz
