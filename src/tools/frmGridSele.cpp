#include "tools/frmGridSele.h"

namespace vexqz {

namespace {

// For each register: its host import ("&Importação do Sistema") and its text import
// ("&Importação de Arquivo Texto"). A name opens that window; "-" shows that no importer
// exists; "M" that the master register imports it.
struct LinhaSele {
    const char* opener;
    const char* sistema;
    const char* texto;
};
constexpr LinhaSele kTabela[] = {
    {"frmTabQZSCcp", "-", "-"},
    {"frmTabQZEmp", "frmTabQZEIer", "frmTabQZEItx"},
    {"frmTabQZItm", "frmTabQZIIer", "frmTabQZIItx"},
    {"frmTabQZTpd", "-", "frmTabQZTItx"},
    {"frmTabQZPln", "frmTabQZPIer", "frmTabQZPItx"},
    {"frmTabQZNtp", "frmTabQZNIer", "frmTabQZNItx"},
    {"frmTabQZCCt", "frmTabQZCIer", "frmTabQZCItx"},
    {"frmMovQZFISNFPMestre", "frmMovQZFISNFPMIer", "frmMovQZFISNFPMItx"},
    {"frmMovQZFISNFTMestre", "frmMovQZFISNFTMIer", "frmMovQZFISNFTMItx"},
    {"frmMovQZFISNFPItem", "frmMovQZFISNFPiIer", "frmMovQZFISNFPIItx"},
    {"frmMovQZFISNFTItem", "frmMovQZFISNFTiIer", "frmMovQZFISNFTiItx"},
    {"frmMovQZFISNFPItemPC", "frmMovQZFISNFPiIerPC", "-"},
    {"frmMovQZFISNFPItemPCe", "frmMovQZFISNFPiIerPCe", "-"},
    {"frmMovQZFISNFTItemPCe", "frmMovQZFISNFTiIerPCe", "-"},
    {"frmMovQZFISNFPMRs", "frmMovQZFISNFPMRsIer", "-"},
    {"frmMovQZFISNFPMRe", "frmMovQZFISNFPMReIer", "-"},
    {"frmMovQZFISNFTMRe", "frmMovQZFISNFTMReIer", "-"},
    {"frmMovQZFISNFSMestre", "frmMovQZFISNFSMIer", "frmMovQZFISNFSMItx"},
    {"frmMovQZFISNFSItem", "M", "frmMovQZFISNFSIItx"},
    {"frmMovQZFISNFSItemPC", "M", "-"},
    {"frmMovQZFISNFSMRs", "M", "-"},
    {"frmMovQZFISNFSTMestre", "frmMovQZFISNFSTMIer", "frmMovQZFISNFSTMItx"},
    {"frmMovQZFISNFSTItem", "frmMovQZFISNFSTiIer", "frmMovQZFISNFSTIItx"},
    {"frmMovQZFISNFSTItemPCe", "frmMovQZFISNFSTiIerPCe", "-"},
    {"frmMovQZFISNFSTMRe", "frmMovQZFISNFSTMReIer", "-"},
    {"frmMovQZCTBLanc", "frmMovQZCTBLIer", "frmMovQZCTBLItx"},
    {"frmMovQZCTBSald", "frmMovQZCTBSIer", "frmMovQZCTBSItx"},
    {"frmMovQZFINTitu", "frmMovQZFINTIer", "frmMovQZFINTItx"},
    {"frmMovQZCEXExp", "-", "frmMovQZCEXEtx"},
    {"frmMovQZCEXImp", "-", "frmMovQZCEXItx"},
    {"frmMovQZESTEst", "frmMovQZESTEstIer", "frmMovQZESTEstItx"},
    {"frmMovQZESTInv", "frmMovQZESTInvIer", "frmMovQZESTInvItx"},
    {"frmMovQZESTPro", "frmMovQZESTProIer", "frmMovQZESTProItx"},
    {"frmMovQZPATBens", "frmMovQZPATBIer", "frmMovQZPATBItx"},
    {"frmMovQZFolFEmp", "-", "frmMovQZFolEItx"},
    {"frmMovQZFolFPag", "-", "frmMovQZFolPItx"},
};

AcaoImportacao acaoDe(const char* celula) {
    const QString c = QLatin1String(celula);
    if (c == QLatin1String("-")) return {QString(), kMsgSemImportador, {}, {}};
    if (c == QLatin1String("M")) return {QString(), kMsgImportadorMestre, {}, {}};
    return {c, QString(), {}, {}};
}

}  // namespace

AcaoImportacao frmGridSele::acaoPara(const QString& opener, const QString& botao) {
    for (const LinhaSele& l : kTabela) {
        if (opener != QLatin1String(l.opener)) continue;
        const bool sistema = botao == QLatin1String("cmdTabVexf");
        AcaoImportacao a = acaoDe(sistema ? l.sistema : l.texto);
        // The titles register serves payables and receivables: its imports say which.
        if (opener == QLatin1String("frmMovQZFINTitu")) {
            a.tituloCP = sistema ? QStringLiteral("Importação de Registro do Contas a Pagar do Sistema")
                                 : QStringLiteral("Importação de Registros do Contas a Pagar de Arquivo Texto");
            a.tituloCR = sistema ? QStringLiteral("Importação de Registro do Contas a Receber do Sistema")
                                 : QStringLiteral("Importação de Registros do Contas a Receber de Arquivo Texto");
        }
        return a;
    }
    return {QString(), kMsgSemImportador, {}, {}};
}

QStringList frmGridSele::openers() {
    QStringList out;
    for (const LinhaSele& l : kTabela) out << QLatin1String(l.opener);
    return out;
}

frmGridSele::frmGridSele()
    : ImportChooser(QStringLiteral("frmGridSele"),
                    {{QStringLiteral("cmdTabVexf"), QStringLiteral("&Importação do Sistema")},
                     {QStringLiteral("cmdArqTexto"), QStringLiteral("&Importação de Arquivo Texto")},
                     {QStringLiteral("cmdFim"), QStringLiteral("&Voltar")}},
                    &frmGridSele::acaoPara) {}

frmGridSele* frmGridSele::abre(QWidget* opener) {
    auto* janela = new frmGridSele;
    janela->abrePara(opener);
    return janela;
}

}  // namespace vexqz
