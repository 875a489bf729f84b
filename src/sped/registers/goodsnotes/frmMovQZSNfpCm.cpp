/*
 * Configures the shared complement window for goods notes, handing it the header, the detail table
 * and the texts; no behaviour is added here.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfpCm.h"

#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

// titulo() can be called before the base exists because it is static. C++20 requires the
// designated fields in declaration order.
frmMovQZSNfpCm::frmMovQZSNfpCm(QWidget* parent)
    : JanelaComplementoNota({.cabecalho = notas::cabecalhoDetalhe(),
                             .tabela = &notas::complementos,
                             .nome = QStringLiteral("frmMovQZSNfpCm"),
                             .titulo = titulo(),
                             .dicaIncluir = QStringLiteral("Incluir informação complementar da Nota Fiscal no cadastro"),
                             .dicaAlterar = QStringLiteral("Alterar a informação Complementar da Nota Fiscal"),
                             .dicaExcluir = QStringLiteral("Excluir informação complementar da Nota Fiscal no cadastro")},
                            parent) {}

}  // namespace vexqz
