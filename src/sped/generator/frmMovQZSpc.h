#pragma once
// "Gera Arquivo da Receita Sped - Pis/Cofins": the parameters of one EFD-Contribuições
// file and the run that writes it. One window for every layout profile: the profile it is
// opened with decides its name (frmMovQZSpc up to 03/2025, frmMovQZSpc202504 from 04/2025)
// and what the writer puts in the file; fields, checks and messages are the same.
#include <QVector>
#include <QWidget>

#include "sped/generator/GeradorSped.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vexqz {

class MaskedEdit;

class frmMovQZSpc : public QWidget {
    Q_OBJECT
public:
    explicit frmMovQZSpc(QWidget* parent = nullptr);
    explicit frmMovQZSpc(const LayoutSped& layout, QWidget* parent = nullptr);
    const LayoutSped& leiaute() const { return m_layout; }
    ~frmMovQZSpc() override;

    MaskedEdit* txtInicial = nullptr;
    MaskedEdit* txtFinal = nullptr;
    QLineEdit* txtArqLog = nullptr;
    QCheckBox* chkRetificadora = nullptr;
    QLineEdit* txtReciboRetifica = nullptr;
    QLineEdit* txtCodigoEmpresaInicial = nullptr;  // objectName "txtCódigoEmpresaInicial"
    QLabel* lblNomeCadastro = nullptr;
    QLineEdit* txtRBTribMI = nullptr;
    QLineEdit* txtRBNaoTribMI = nullptr;
    QLineEdit* txtRBTribExp = nullptr;
    QLineEdit* txtRBCumulativa = nullptr;
    QLineEdit* txtRBTotal = nullptr;
    QVector<QRadioButton*> OptTipoSit, OptTipoNatPJ, OptTipoAtvPJ, OptTipoIncTrib, OptTipoContrApur, OptTipoNaoAcum,
        OptTipoApuracao;
    QPushButton* cmdIncluir = nullptr;  // "&Gera Arquivo"
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    QLabel* lblComentario = nullptr;      // objectName "lblComentário"
    QLabel* lblComentarioProc = nullptr;  // objectName "lblComentárioProc"
    QProgressBar* barProgresso = nullptr;  // shown while the file is written

    // The checks every field runs on Enter; each answers whether it passed.
    bool validaDataInicial();
    bool validaDataFinal();
    bool validaRecibo();
    bool validaContador();
    bool validaReceita(QLineEdit* campo);
    // The file picker of txtArqLog (a save dialog).
    void escolheArquivo();
    // Every check again, in the window's order; the first failure shows its message.
    bool ValidaParametros();
    // "&Gera Arquivo": validation, then the run; true when the file was written.
    bool geraArquivo();
    void limpa();

    // The codes the option groups hold.
    int indSitEsp() const { return m_indSitEsp; }
    QString indNatPJ() const { return m_indNatPJ; }
    int tipoApuracao() const { return m_tipoApuracao; }
    ParametrosSped parametros() const;
    bool executando() const { return m_executando; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela();
    void ligaOpcoes();
    void enter(QWidget* campo);
    void opcaoClicada(QButtonGroup* grupo, int indice);
    void limpaGrupo(const QVector<QRadioButton*>& grupo);
    bool algumMarcado(const QVector<QRadioButton*>& grupo) const;
    bool falhaCampo(QWidget* campo, const QString& mensagem, bool semIcone = false);
    bool interativo() const { return m_modoValidacao.isEmpty(); }
    void progresso(const Progresso& p);

    const LayoutSped& m_layout;
    QString m_modoValidacao;
    int m_indSitEsp = 9;
    QString m_indNatPJ = QStringLiteral("00");
    int m_indAtiv = 0;
    int m_codIncTrib = 0;
    int m_codTipoCont = 0;
    int m_indAproCred = 0;
    int m_tipoApuracao = 0;
    bool m_telaAjustada = false;
    bool m_executando = false;
    QButtonGroup* m_grupoSit = nullptr;
    QButtonGroup* m_grupoNat = nullptr;
    QButtonGroup* m_grupoAtv = nullptr;
    QButtonGroup* m_grupoInc = nullptr;
    QButtonGroup* m_grupoCont = nullptr;
    QButtonGroup* m_grupoApro = nullptr;
    QButtonGroup* m_grupoApur = nullptr;
    QHash<QWidget*, QString> m_dicas;
};

}  // namespace vexqz
