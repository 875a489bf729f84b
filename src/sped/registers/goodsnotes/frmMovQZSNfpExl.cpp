/*
 * Turns the batch-delete window's boxes into one parameterised WHERE over the note headers and
 * hands it to the batch delete. The range texts are first normalised in the boxes themselves, then
 * checked for order, then read into a filter structure from which the condition is built. Checking
 * and filtering both read the boxes again, so they depend on the normalised text being there.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfpExl.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

frmMovQZSNfpExl::frmMovQZSNfpExl(QWidget* parent)
    : JanelaExclusaoLote(
          {.nome = QStringLiteral("frmMovQZSNfpExl"),
           .titulo = titulo(),
           .dicaExcluir = QStringLiteral("Exclusão em Lote de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de "
                                         "Produtor (Cod. 04) e NF-e (Cod. 55) conforme parâmetros informados"),
           .opcaoData = QStringLiteral("Entrada/Saída"),
           .dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de entrada/saída"),
           .rotuloOpcaoData = QStringLiteral("Entrada/Saída")},
          parent) {}

// Brings both ends of each range to a common width, since they are later compared as text:
// unpadded, "9" would sort after "10", while "000000009" sorts before "000000010".
void frmMovQZSNfpExl::preparaFaixas() {
    txtCodigoInicial->setText(nfp::zerosEsquerda(TiraApostrofo(txtCodigoInicial->text()), 9));
    txtCodigoFinal->setText(nfp::zerosEsquerda(TiraApostrofo(txtCodigoFinal->text()), 9));
    for (QLineEdit* m : {txtCodigoSecInicial, txtCodigoSecFinal}) m->setText(padTexto(m->text(), 2));
    for (QLineEdit* p : {txtCodigoTerInicial, txtCodigoTerFinal}) p->setText(padTexto(p->text(), 14));
}

// Stops at the first inverted range. Equal ends pass, which selects a single number, model or
// participant.
bool frmMovQZSNfpExl::verificaFaixas() {
    if (txtCodigoInicial->text() > txtCodigoFinal->text())
        return recusaFaixa(QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"),
                           QStringLiteral("numero"));
    if (txtCodigoSecInicial->text() > txtCodigoSecFinal->text())
        return recusaFaixa(QStringLiteral("Modelo de Documento inicial maior que o final, verifique e corrija"),
                           QStringLiteral("modelo"));
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusaFaixa(QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                           QStringLiteral("participante"));
    return true;
}

FiltroExclusaoLote frmMovQZSNfpExl::filtro() const {
    FiltroExclusaoLote f;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    // chkEntSai is the base window's second date box under a local name.
    f.porEntradaSaida = chkEntSai->isChecked();
    f.dataInicial = anoMesDia(txtInicial->typedText());
    f.dataFinal = anoMesDia(txtFinal->typedText());
    f.entradas = chkNFEntrada->isChecked();
    f.saidas = chkNFSaida->isChecked();
    f.numeroInicial = txtCodigoInicial->text();
    f.numeroFinal = txtCodigoFinal->text();
    f.modeloInicial = txtCodigoSecInicial->text();
    f.modeloFinal = txtCodigoSecFinal->text();
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.cancelados = chkCancelado->isChecked();
    return f;
}

// Placeholders are positional, so each value must be appended to p in the same order as its
// question mark enters the text.
QString frmMovQZSNfpExl::condicao(const FiltroExclusaoLote& f, QVariantList* p) {
    QString w = QStringLiteral("QZSFisNFPrM.CODIGOEMP = ? AND QZSFisNFPrM.CODIGOUNIDADE = ?");
    *p << gSessao().gCodigoEmp << f.unidade;
    // The type is filtered only when exactly one box is ticked; both or neither leaves entries and
    // exits in.
    if (f.entradas != f.saidas) {
        w += QStringLiteral(" AND QZSFisNFPrM.TIPONOTA = ?");
        *p << (f.entradas ? QStringLiteral("E") : QStringLiteral("S"));
    }
    w += QStringLiteral(" AND QZSFisNFPrM.NUMERO BETWEEN ? AND ? AND QZSFisNFPrM.MODELONOTA BETWEEN ? AND ?"
                        " AND QZSFisNFPrM.CODPARTICIPANTE BETWEEN ? AND ?");
    *p << f.numeroInicial << f.numeroFinal << f.modeloInicial << f.modeloFinal << f.participanteInicial
       << f.participanteFinal;
    // With both dates chosen, exits go by issue date and entries by entry/exit date, so the same
    // period is bound twice for four placeholders.
    if (f.porEmissao && f.porEntradaSaida) {
        w += QStringLiteral(" AND ((QZSFisNFPrM.TIPONOTA = 'S' AND QZSFisNFPrM.DATAEMISSAO BETWEEN ? AND ?) OR "
                            "(QZSFisNFPrM.TIPONOTA = 'E' AND QZSFisNFPrM.DATAENTSAI BETWEEN ? AND ?))");
        *p << f.dataInicial << f.dataFinal << f.dataInicial << f.dataFinal;
    } else {
        // Without both, the issue date applies if ticked; otherwise the entry/exit date does.
        w += f.porEmissao ? QStringLiteral(" AND QZSFisNFPrM.DATAEMISSAO BETWEEN ? AND ?")
                          : QStringLiteral(" AND QZSFisNFPrM.DATAENTSAI BETWEEN ? AND ?");
        *p << f.dataInicial << f.dataFinal;
    }
    // Selects either cancelled or non-cancelled notes, never both together. A note whose STATUS
    // has no row in QZSRFSitDoc matches neither choice and is left out.
    w += QStringLiteral(" AND EXISTS (SELECT 1 FROM QZSRFSitDoc WHERE QZSRFSitDoc.CODIGO = QZSFisNFPrM.STATUS AND "
                        "QZSRFSitDoc.CANCELADO = ?)");
    *p << (f.cancelados ? QStringLiteral("S") : QStringLiteral("N"));
    return w;
}

// The text and its values come from the same condicao call and must travel together.
void frmMovQZSNfpExl::excluiSelecao() {
    QVariantList p;
    const QString w = condicao(filtro(), &p);
    excluiEmLote(this, gBancoDados(), notas::cabecalhos(), {.where = w, .params = p});
}

}  // namespace vexqz
