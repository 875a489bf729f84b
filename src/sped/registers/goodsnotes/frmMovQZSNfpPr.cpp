/*
 * Configures the shared referenced-process window for goods notes: the constructor passes the base
 * class the note header, the process table, the window name, title, size and button hints, and
 * adds no behaviour of its own.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfpPr.h"

#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

frmMovQZSNfpPr::frmMovQZSNfpPr(QWidget* parent)
    : JanelaProcessoReferenciado(
          {.cabecalho = notas::cabecalhoDetalhe(),
           .tabela = &notas::processos,
           .nome = QStringLiteral("frmMovQZSNfpPr"),
           .titulo = titulo(),
           .dicaIncluir = QStringLiteral("Incluir informações do processo ou ato concessório da Nota Fiscal no cadastro"),
           .dicaAlterar = QStringLiteral("Alterar os dados do processo ou ato concessório da Nota Fiscal"),
           .dicaExcluir =
               QStringLiteral("Excluir Informação do processo ou ato concessório da Nota Fiscal no cadastro"),
           .janela = {760, 260}},
          parent) {}

}  // namespace vexqz
