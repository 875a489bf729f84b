/*
 * Supplies frmGridAll with a fixed application query, so the session's SQL and title play no part;
 * loading and choosing are inherited.
 */
#include "tools/frmGridAplicacao.h"

namespace vexqz {

// The query has no placeholders, so parametros stays empty. The code must remain its first column,
// as that is what gets written.
frmGridAplicacao::frmGridAplicacao(QWidget* parent, QLineEdit* alvo)
    : frmGridAll(Lista{.nome = QStringLiteral("frmGridAplicação"),
                       .titulo = QStringLiteral("Consulta para Selecionar Aplicação"),
                       .cabecalhos = {QStringLiteral("Aplicação"), QStringLiteral("Descrição")},
                       .sql = QStringLiteral("SELECT AAPLC_CODIGO, AAPLC_DESCRICAO FROM GRLAAPLC ORDER BY AAPLC_CODIGO"),
                       .contexto = QStringLiteral("Consulta de aplicações"),
                       .largura = 560},
                 parent, alvo) {}

bool frmGridAplicacao::consulta(QWidget* parent, QLineEdit* alvo) {
    frmGridAplicacao janela(parent, alvo);
    return janela.exec() == QDialog::Accepted;
}

}  // namespace vexqz
