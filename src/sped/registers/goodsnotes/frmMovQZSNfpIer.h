#pragma once
// "Importação de Notas Fiscais": fills the goods-note register from the host's sales and
// receiving tables for one unit and period (own sales notes, receipts of notes issued by third
// parties, receipts of notes issued by the unit itself). Opened by the import chooser of the
// goods-note window, which stays disabled until this window closes.
#include "sped/registers/goodsnotes/HostNoteImport.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSNfpIer : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSNfpIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Notas Fiscais"); }

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    // The checks before a run; the first failure stops it.
    bool validaTudo();
    ParametrosImportacaoHost parametros() const;
    // "&Importar": checks, then the sections ticked. Answers the result (interrupted when refused).
    ResultadoImportacaoHost importa();
    void limpa();

    QLineEdit *txtUnidade, *txtDocSaiInicial, *txtDocSaiFinal, *txtDocEntInicial, *txtDocEntFinal,
        *txtDocNFEEntInicial, *txtDocNFEEntFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox* chkTipoNota[3];
    QCheckBox *chkDuplicata, *chkSitTribEntr, *chkSitTribEntrNFE;
    QLabel* lblDescUnidade;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;
};

}  // namespace vexqz
