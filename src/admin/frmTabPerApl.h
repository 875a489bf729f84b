#pragma once
// The host applications one user may use (GRLAMRAP), opened from the user register for
// the user shown there: an application is either granted or not.
#include "frame/RegisterWindow.h"

class QLabel;

namespace vexqz {

class frmTabPerApl : public RegisterWindow {
    Q_OBJECT
public:
    // opener: the user register; its txtMatricula names the user.
    explicit frmTabPerApl(QWidget* opener = nullptr);

    QString usuario() const { return m_usuario; }
    QLabel* descricao() const { return m_descricao; }
    void teclaF2Chave();
    void teclaF3Chave();

protected:
    void chaveValidada(bool existe) override;
    void limpaCampos() override;
    void carregaLinhaGrade(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validaAplicacao(QString& codigo);

    QString m_usuario;
    QLabel* m_descricao = nullptr;
};

}  // namespace vexqz
