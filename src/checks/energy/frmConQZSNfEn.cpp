/*
 * Describes the window that checks acquisitions of electric energy, piped water and gas, and
 * builds it as a CheckWindow. descricaoNfEn fills a DocumentosAquisicao, which descricaoAquisicao
 * converts for the base class constructor. soEntrada keeps its default of false, in line with a
 * key that has no TIPONOTA.
 */
#include "checks/energy/frmConQZSNfEn.h"

#include "checks/communication/DocumentosAquisicao.h"

namespace vexqz::checks {

DescricaoJanela descricaoNfEn() {
    DocumentosAquisicao doc;
    doc.nome = QStringLiteral("frmConQZSNfEn");
    doc.tituloJanela =
        QStringLiteral("Conferência de Documento de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás");
    doc.base = QStringLiteral("Aquisição de Serviços de Energia, Água ou Gás");
    doc.mestre = QStringLiteral("QZSFisNFEnM");
    doc.pis = QStringLiteral("QZSFisNFEnDp");
    doc.cofins = QStringLiteral("QZSFisNFEnDc");
    doc.processo = QStringLiteral("QZSFisNFEnPr");
    // These documents carry no note type.
    doc.chave = {QStringLiteral("CODIGOEMP"),       QStringLiteral("CODIGOUNIDADE"), QStringLiteral("MODELONOTA"),
                 QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"),        QStringLiteral("SERIE")};
    // Four amounts, matched by position with the four titles in each list below; VALORTOTPIS,
    // third here, is headed "Valor PIS" in both.
    doc.valores = {QStringLiteral("VALORTOTAL"), QStringLiteral("VALORTOTICMS"), QStringLiteral("VALORTOTPIS"),
                   QStringLiteral("VALORTOTCOFINS")};
    doc.titulosHeader = {QStringLiteral("Valor Documento"), QStringLiteral("Valor ICMS"), QStringLiteral("Valor PIS"),
                         QStringLiteral("Valor COFINS")};
    doc.titulosResumo = {QStringLiteral("Valor Total"), QStringLiteral("Valor ICMS"), QStringLiteral("Valor PIS"),
                         QStringLiteral("Valor COFINS")};
    // The document total stands in as the service amount, because valores has no separate service
    // column.
    doc.colunaServico = QStringLiteral("VALORTOTAL");
    doc.ordemHeader = QStringLiteral("M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE");
    return descricaoAquisicao(doc);
}

frmConQZSNfEn::frmConQZSNfEn(QWidget* parent) : CheckWindow(descricaoNfEn(), parent) {}

}  // namespace vexqz::checks
