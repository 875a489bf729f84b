#pragma once
// Function rights (AUTORIZAMATRQZ) in the signed-in company: one row per user and
// function code. A user with no row sees the whole menu; the first row restricts the user,
// from the next sign-in on, to the codes listed (every level of a menu path needs its own
// code). The grid follows the user field as it is typed. The copy of rights to other users
// and the grant of a whole menu branch open from here.
#include "frame/RegisterWindow.h"

class QLabel;
class QLineEdit;

namespace vexqz {

class frmTabPer : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabPer(QWidget* parent = nullptr);

    void excluirTodas();          // "&Excluir Todas"
    void limpar() override;
    void preencheGrade() override;
    void ordenaGrade(int col) override;
    void carregaLinhaGrade(int row) override;
    void abreCopia();
    void abreModulo();

    QLineEdit* matricula() const;
    QLabel* nomeUsuario() const { return m_nomeUsuario; }

protected:
    void preparaGravacao() override;
    void recarregaRegistro() override;
    void vaiParaChave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validaUsuario(QString& v);
    QString validaFuncao(QString& v);
    void matriculaRecebeFoco();
    void vaiParaMatricula();
    void corRotulo(const QString& label, bool validado);
    void setBotoesLista(bool on);

    QLabel* m_nomeUsuario = nullptr;
    bool m_pulaRecarga = false;
    bool m_ignoraFoco = false;
};

}  // namespace vexqz
