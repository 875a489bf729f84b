/*
 * Creates the two import windows through the same unitTextImport, which receives a window name, a
 * title and a line layout; positions and checks are changed in the layout functions, not here.
 */
#include "in86/payroll/ImportacoesFolha.h"

#include "in86/assets/ParametrosImportacao.h"
#include "in86/payroll/ArquivosFolha.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::LayoutImportacaoEmpregados, in86::LayoutImportacaoFolha, in86::unitTextImport;

QWidget* novoFrmMovQZFolEItx() {
    return unitTextImport(u"frmMovQZFolEItx"_s, u"Importação de Empregados de Arquivo Texto"_s,
                          LayoutImportacaoEmpregados());
}

QWidget* novoFrmMovQZFolPItx() {
    return unitTextImport(u"frmMovQZFolPItx"_s, u"Importação de Folha de Pagamento de Arquivo Texto"_s,
                          LayoutImportacaoFolha());
}

}  // namespace vexqz
