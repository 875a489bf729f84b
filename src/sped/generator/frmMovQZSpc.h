#pragma once
// "Gera Arquivo da Receita Sped - Pis/Cofins": the parameters of one EFD-Contribuições
// file and the run that writes it. One window for every layout profile: the profile it is
// opened with decides its name (frmMovQZSpc up to 03/2025, frmMovQZSpc202504 from 04/2025)
// and what the writer puts in the file; fields, checks and messages are the same.
#include <QVector>

#include "sped/generator/GenerationWindow.h"
#include "sped/generator/GeradorSped.h"

class QBoxLayout;
class QRadioButton;

namespace vexqz {

class frmMovQZSpc : public GenerationWindow {
    Q_OBJECT
public:
    explicit frmMovQZSpc(QWidget* parent = nullptr);
    explicit frmMovQZSpc(const LayoutSped& layout, QWidget* parent = nullptr);
    const LayoutSped& leiaute() const { return m_layout; }
    ~frmMovQZSpc() override;

    QLineEdit* txtCodigoEmpresaInicial = nullptr;  // objectName "txtCódigoEmpresaInicial"
    QLabel* lblNomeCadastro = nullptr;
    QLineEdit* txtRBTribMI = nullptr;
    QLineEdit* txtRBNaoTribMI = nullptr;
    QLineEdit* txtRBTribExp = nullptr;
    QLineEdit* txtRBCumulativa = nullptr;
    QLineEdit* txtRBTotal = nullptr;
    QVector<QRadioButton*> OptTipoSit, OptTipoNatPJ, OptTipoAtvPJ, OptTipoIncTrib, OptTipoContrApur, OptTipoNaoAcum,
        OptTipoApuracao;
    using GenerationWindow::barProgresso;  // shown while the file is written

    // The checks of the window's own fields on Enter; each answers whether it passed.
    bool validaContador();
    bool validaReceita(QLineEdit* campo);
    // Every check again, in the window's order; the first failure shows its message.
    bool ValidaParametros();
    bool geraArquivo() override;
    void limpa() override;

    // The codes the option groups hold.
    int indSitEsp() const { return m_indSitEsp; }
    QString indNatPJ() const { return m_indNatPJ; }
    int tipoApuracao() const { return m_tipoApuracao; }
    ParametrosSped parametros() const;

protected:
    QWidget* aposArquivo() const override;
    QWidget* aposRecibo() const override;
    bool enterProprio(QWidget* campo) override;
    void consultaProprio(QWidget* campo) override;
    void opcaoClicada(QButtonGroup* grupo, int indice) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela();
    void limpaGrupo(const QVector<QRadioButton*>& grupo);
    bool algumMarcado(const QVector<QRadioButton*>& grupo) const;
    void progresso(const Progresso& p);

    const LayoutSped& m_layout;
    int m_indSitEsp = 9;
    QString m_indNatPJ = QStringLiteral("00");
    int m_indAtiv = 0;
    int m_codIncTrib = 0;
    int m_codTipoCont = 0;
    int m_indAproCred = 0;
    int m_tipoApuracao = 0;
    QButtonGroup* m_grupoSit = nullptr;
    QButtonGroup* m_grupoNat = nullptr;
    QButtonGroup* m_grupoAtv = nullptr;
    QButtonGroup* m_grupoInc = nullptr;
    QButtonGroup* m_grupoCont = nullptr;
    QButtonGroup* m_grupoApro = nullptr;
    QButtonGroup* m_grupoApur = nullptr;
    // The option groups' two columns: one under the other where the work area is too narrow
    // for them side by side.
    QBoxLayout* m_colunas = nullptr;
    bool m_colunasAjustadas = false;
};

}  // namespace vexqz
