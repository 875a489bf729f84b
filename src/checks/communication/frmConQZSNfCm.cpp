/*
 * Describes the window that checks communication and telecommunication service acquisitions, and
 * builds it as a CheckWindow. descricaoNfCm fills a DocumentosAquisicao with the tables, key,
 * amounts and order, and descricaoAquisicao turns it into the DescricaoJanela that the constructor
 * hands to the base class. Nothing is stored here; filters, query and grid belong to the base.
 */
#include "checks/communication/frmConQZSNfCm.h"

#include "checks/communication/DocumentosAquisicao.h"

namespace vexqz::checks {

DescricaoJanela descricaoNfCm() {
    DocumentosAquisicao doc;
    doc.nome = QStringLiteral("frmConQZSNfCm");
    doc.tituloJanela = QStringLiteral("Conferência de Documento de Aquisição de Serviços de Comunicação e Telecomunicação");
    doc.base = QStringLiteral("Aquisição de Serviços de Comunicação e Telecomunicação");
    doc.mestre = QStringLiteral("QZSFisNFCmM");
    doc.pis = QStringLiteral("QZSFisNFCmDp");
    doc.cofins = QStringLiteral("QZSFisNFCmDc");
    doc.processo = QStringLiteral("QZSFisNFCmPr");
    doc.chave = {QStringLiteral("CODIGOEMP"),       QStringLiteral("CODIGOUNIDADE"), QStringLiteral("TIPONOTA"),
                 QStringLiteral("MODELONOTA"),      QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"),
                 QStringLiteral("SERIE")};
    doc.soEntrada = true;
    doc.valores = {QStringLiteral("VALORTOTAL"),     QStringLiteral("VALORTOTALDESC"), QStringLiteral("VALORTOTALSERV"),
                   QStringLiteral("VALORTOTALSERVNT"), QStringLiteral("VALORTOTALTERC"), QStringLiteral("VALORTOTALDESP"),
                   QStringLiteral("BASECALCICMS"),   QStringLiteral("VALORTOTICMS"),   QStringLiteral("VALORTOTPIS"),
                   QStringLiteral("VALORTOTCOFINS")};
    // Titles pair with valores by position, ten of each: VALORTOTALDESC is second there and "Valor
    // Desconto" is second here. A column added or moved in one list has to be added or moved in
    // the other.
    doc.titulosHeader = {QStringLiteral("Valor Documento"),   QStringLiteral("Valor Desconto"), QStringLiteral("Valor Serviço"),
                         QStringLiteral("Valor Serv. sem ICMS "), QStringLiteral("Valor em Terceiros"),
                         QStringLiteral("Valor Despesa"),     QStringLiteral("Base ICMS"),      QStringLiteral("Valor ICMS"),
                         QStringLiteral("Valor PIS"),         QStringLiteral("Valor COFINS")};
    doc.titulosResumo = doc.titulosHeader;
    // The copy comes first, then place 0 alone is reworded, so the summaries keep the other nine
    // titles.
    doc.titulosResumo[0] = QStringLiteral("Valor Total");
    doc.colunaServico = QStringLiteral("VALORTOTALSERV");
    // Kept as the register's users know it: sub-series first.
    doc.ordemHeader = QStringLiteral("M.SUBSERIE, M.TIPONOTA, M.CODPARTICIPANTE, M.NUMERO");
    return descricaoAquisicao(doc);
}

frmConQZSNfCm::frmConQZSNfCm(QWidget* parent) : CheckWindow(descricaoNfCm(), parent) {}

}  // namespace vexqz::checks
