#pragma once
// Import chooser of the IN86 registers (and of one SPED code table): "&Importação do
// Sistema" (cmdTabVexf) opens the register's import from the host tables, "&Importação de
// Arquivo Texto" (cmdArqTexto) its text-file import, "&Voltar" (cmdFim) returns. A register
// without one of them gets a message instead.
#include "tools/ImportChooser.h"

namespace vexqz {

class frmGridSele : public ImportChooser {
    Q_OBJECT
public:
    // Disables opener and its menu entry and shows the chooser for it (non-modal).
    static frmGridSele* abre(QWidget* opener);

    // What a button does for an opener's window name (registerImportChoices; unknown
    // openers have no importer).
    static AcaoImportacao acaoPara(const QString& opener, const QString& botao);

private:
    frmGridSele();
};

}  // namespace vexqz
