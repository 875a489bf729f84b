/*
 * Finds the two imports of a register by its opener's name and lets the button pick one; the
 * ImportChooser base calls this choice back, and abre ties a new chooser to the opener.
 */
#include "tools/frmGridSele.h"

namespace vexqz {

AcaoImportacao frmGridSele::acaoPara(const QString& opener, const QString& botao) {
    const auto escolha = importChoices(opener);
    if (!escolha) return noImporter();
    // Only cmdTabVexf is tested by name: another button name takes the second import.
    return botao == QLatin1String("cmdTabVexf") ? escolha->first : escolha->second;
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
