#pragma once
// "Importação de Notas Fiscais": fills the goods-note register from the host's sales and
// receiving tables for one unit and period (own sales notes, receipts of notes issued by third
// parties, receipts of notes issued by the unit itself). Opened by the import chooser of the
// goods-note window, which stays disabled until this window closes.
#include "sped/registers/documents/JanelaImportacaoPeriodo.h"
#include "sped/registers/goodsnotes/HostNoteImport.h"

class QCheckBox;

namespace vexqz {

class frmMovQZSNfpIer : public docs::JanelaImportacaoPeriodo {
    Q_OBJECT
public:
    explicit frmMovQZSNfpIer(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Importação de Notas Fiscais"); }

    bool validaTudo() override;
    ParametrosImportacaoHost parametros() const;
    // "&Importar": checks, then the sections ticked. Answers the result (interrupted when refused).
    ResultadoImportacaoHost importa();
    void limpa() override;

    QLineEdit *txtDocSaiInicial, *txtDocSaiFinal, *txtDocEntInicial, *txtDocEntFinal, *txtDocNFEEntInicial,
        *txtDocNFEEntFinal;
    QCheckBox* chkTipoNota[3];
    QCheckBox *chkDuplicata, *chkSitTribEntr, *chkSitTribEntrNFE;

protected:
    void importaPeloBotao() override { importa(); }
};

}  // namespace vexqz
