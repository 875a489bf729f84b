#pragma once
// Import chooser of the SPED goods notes: "&Importação de NF-e de Saída (XML)" (cmdArqXML)
// opens the NF-e XML import, "&Importação do Sistema" (cmdTabVexf) the import from the host
// tables, "&Voltar" (cmdFim) returns.
#include "tools/ImportChooser.h"

namespace vexqz {

class frmGridSelX : public ImportChooser {
    Q_OBJECT
public:
    static frmGridSelX* abre(QWidget* opener);
    static AcaoImportacao acaoPara(const QString& opener, const QString& botao);

private:
    frmGridSelX();
};

}  // namespace vexqz
