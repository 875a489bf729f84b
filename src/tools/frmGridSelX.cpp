/*
 * Looks up the opener's window name in a small table and turns the button pressed into the import
 * to open. The constructor hands this lookup to the ImportChooser base as its callback, and abre
 * creates the chooser and ties it to the opener through abrePara.
 */
#include "tools/frmGridSelX.h"

namespace vexqz {

namespace {
// Opener -> XML import and host import.
struct LinhaSelX {
    const char* opener;
    const char* xml;
    const char* sistema;
};
constexpr LinhaSelX kTabela[] = {
    {"frmMovQZSNfp", "frmMovQZSNfpIeX", "frmMovQZSNfpIer"},
};
}  // namespace

AcaoImportacao frmGridSelX::acaoPara(const QString& opener, const QString& botao) {
    for (const LinhaSelX& l : kTabela) {
        if (opener != QLatin1String(l.opener)) continue;
        if (botao == QLatin1String("cmdArqXML")) return opensImport(QLatin1String(l.xml));
        if (botao == QLatin1String("cmdTabVexf")) return opensImport(QLatin1String(l.sistema));
    }
    // Reached by an opener missing from the table, and also by a listed opener with another
    // button, such as cmdFim, because neither test in its row returns.
    return noImporter();
}

frmGridSelX::frmGridSelX()
    : ImportChooser(QStringLiteral("frmGridSelX"),
                    {{QStringLiteral("cmdArqXML"), QStringLiteral("&Importação de NF-e de Saída (XML)")},
                     {QStringLiteral("cmdTabVexf"), QStringLiteral("&Importação do Sistema")},
                     {QStringLiteral("cmdFim"), QStringLiteral("&Voltar")}},
                    &frmGridSelX::acaoPara) {}

frmGridSelX* frmGridSelX::abre(QWidget* opener) {
    auto* janela = new frmGridSelX;
    janela->abrePara(opener);
    return janela;
}

}  // namespace vexqz
