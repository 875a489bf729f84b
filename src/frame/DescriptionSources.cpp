/*
 * Maps the name of a description label to the "TABLE.COLUMN" texts it can show, from one constant
 * table built on first use and only read afterwards. newDescriptionLabel looks its label up here,
 * cuts each answer at the first dot into table and column, and has the label keep room for the
 * longest texts found there. The full list is the same table flattened, so a new label or column
 * is entered in one place.
 */
#include "frame/DescriptionSources.h"

#include <QHash>

namespace vexqz {

namespace {
const QHash<QString, QStringList>& sourcesByLabel() {
    const QString units = QStringLiteral("UNIDADE.NOME");
    // Two tables can supply the same label, so both are listed and room is kept for the longest
    // text of either.
    const QStringList partners{QStringLiteral("QZSCadastroPJPF.RAZAOSOCIAL"), QStringLiteral("QZCadastroPJPF.RAZAOSOCIAL")};
    const QStringList items{QStringLiteral("QZSCadastroItem.DESCRICAO"), QStringLiteral("QZCadastroItem.DESCRICAO")};
    const QString accounts = QStringLiteral("QZPlanoContas.DESCRICAO");
    const QString models = QStringLiteral("QZCodDocF.DESCRICAO");
    const QString pis = QStringLiteral("QZSRFSTPis.DESCRICAO");
    const QString cofins = QStringLiteral("QZSRFSTCofins.DESCRICAO");
    const QString creditBases = QStringLiteral("QZSRFBCCred.DESCRICAO");
    const QString adjustments = QStringLiteral("QZSRFAjCred.DESCRICAO");
    // Names match exactly, accents and case included: a key that differs from the label's object
    // name finds nothing, and the label gets no room from here. A key entered twice would keep its
    // last entry. Where units or services join a shared list, QStringList(partners) copies it
    // first, so the other labels using partners still get two columns.
    static const QHash<QString, QStringList> sources = {
        {QStringLiteral("lblDescUnidade"), {units}},
        {QStringLiteral("lblDescriçãoParticipante"), partners},
        {QStringLiteral("lblDescriçãoTransportadora"), partners},
        {QStringLiteral("lblNomeCadastro"), partners},
        // A provider or a taker: the unit itself or a partner.
        {QStringLiteral("lblNomeCnpjPrestador"), QStringList(partners) << units},
        {QStringLiteral("lblNomeCGCCPFCNO"), QStringList(partners) << units},
        {QStringLiteral("lblDescriçãoMercadoria"), QStringList(items) << QStringLiteral("QZSRfServico.DESCRICAO")},
        // The service-note import's default services, its own and the payables' (CP).
        {QStringLiteral("lblDescMercadoria"), {QStringLiteral("QZSCadastroItem.DESCRICAO")}},
        {QStringLiteral("lblDescMercadoriaCP"), {QStringLiteral("QZSCadastroItem.DESCRICAO")}},
        {QStringLiteral("txtDescriçãoMerc"), items},
        {QStringLiteral("txtDescriçãoInsumo"), items},
        {QStringLiteral("txtDescriçãoConta"), {accounts}},
        {QStringLiteral("txtDescriçãoContaC"), {accounts}},
        {QStringLiteral("txtDescriçãoContaPlano"), {accounts}},
        {QStringLiteral("txtDescriçãoCC"), {QStringLiteral("QZCentroCusto.DESCRICAO")}},
        {QStringLiteral("txtDescriçãoNota"), {models}},
        {QStringLiteral("lblDescTipoDocumento"), {models}},
        {QStringLiteral("lblDescSitDocumento"), {QStringLiteral("QZSRFSitDoc.DESCRICAO")}},
        {QStringLiteral("lblDescTipoCFrete"), {QStringLiteral("QZSRFTipoCF.DESCRICAO")}},
        {QStringLiteral("lblDescSTribPIS"), {pis}},
        {QStringLiteral("lblDescSTribCOFINS"), {cofins}},
        {QStringLiteral("lblDescSTribPISCP"), {pis}},
        {QStringLiteral("lblDescSTribCOFINSCP"), {cofins}},
        {QStringLiteral("lblDescSTribCOF"), {cofins}},
        {QStringLiteral("lblDescSTrib"), {pis, cofins}},
        {QStringLiteral("lblDescSTribIPI"), {QStringLiteral("QZSRFSTIPI.DESCRICAO")}},
        {QStringLiteral("lblDescSTribICMS"), {QStringLiteral("QZSRFSTIcms.DESCRICAO")}},
        {QStringLiteral("lblDescEnqIPI"), {QStringLiteral("QZSRFEnqIPI.DESCRICAO")}},
        {QStringLiteral("lblDescCFOP"), {QStringLiteral("QZSCFOP.DESCRICAO")}},
        {QStringLiteral("lblDescCodBCCred"), {creditBases}},
        {QStringLiteral("lblDescBCCred"), {creditBases}},
        {QStringLiteral("lblDescCodBCCredTer"), {creditBases}},
        {QStringLiteral("lblDescCodBCCredTerCP"), {creditBases}},
        {QStringLiteral("lblDescCodAjCred"), {adjustments}},
        {QStringLiteral("lblDescAjuste"), {adjustments}},
        {QStringLiteral("lblDescCodTrib"), {QStringLiteral("QZSRFSTCred.DESCRICAO")}},
        {QStringLiteral("lblDescDetalhe"), {QStringLiteral("QZSDetContPrev.DESCRICAO")}},
        {QStringLiteral("lblDescCodAtividade"), {QStringLiteral("QZSAtvContPrev.DESCRICAO")}},
        {QStringLiteral("lblDescCodRetencao"), {QStringLiteral("CODRECFED.DESCRICAO")}},
        {QStringLiteral("lblDescUnidMedida"), {QStringLiteral("QZSUnidMedida.DESCRICAO")}},
        {QStringLiteral("lblDescTipoGenero"), {QStringLiteral("QZSGeneroItem.DESCRICAO")}},
        {QStringLiteral("lblDescRegiao"), {QStringLiteral("GRLAREGI.DESCRICAO_REGIAO")}},
        {QStringLiteral("lblDescNatOper"), {QStringLiteral("QZNatOperacao.DESCRICAO")}},
        {QStringLiteral("lblDescriçãoNatOperacao"), {QStringLiteral("QZNatOperacao.DESCRICAO")}},
        {QStringLiteral("lblDescriçãoProvDesc"), {QStringLiteral("QZProvDesc.DESCRICAO")}},
        {QStringLiteral("txtDescriçãoEmpr"), {QStringLiteral("QZFolEmpre.NOME")}},
    };
    // The reference stays valid after the return because the table is static.
    return sources;
}
}  // namespace

// An unknown name gives an empty list and adds no entry, so the caller's loop over the sources
// simply does nothing.
QStringList descriptionSources(const QString& labelName) { return sourcesByLabel().value(labelName); }

QStringList allDescriptionSources() {
    QStringList out;
    for (const QStringList& s : sourcesByLabel()) out << s;
    // Several labels share a column: QZSRFSTPis.DESCRICAO stands under lblDescSTribPIS,
    // lblDescSTribPISCP and lblDescSTrib, is gathered three times and is left once.
    out.removeDuplicates();
    // A QHash has no fixed order, which may differ from one run to the next; sorting gives callers
    // the same list each time.
    out.sort();
    return out;
}

}  // namespace vexqz
