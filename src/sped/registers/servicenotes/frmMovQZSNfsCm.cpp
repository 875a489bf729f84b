/*
 * Sets up the shared complement window for service notes: the constructor passes the base class
 * the header, table, texts and size, and adds no logic of its own.
 */
#include "sped/registers/servicenotes/frmMovQZSNfsCm.h"

#include "sped/registers/servicenotes/ServiceNoteDetail.h"

namespace vexqz {

// Designated initializers must follow the order in which the options struct declares its members.
frmMovQZSNfsCm::frmMovQZSNfsCm(QWidget* parent)
    : JanelaComplementoNota(
          {.cabecalho = nfs::cabecalhoDetalhe(),
           .tabela = &nfs::complementos,
           .nome = QStringLiteral("frmMovQZSNfsCm"),
           .titulo = titulo(),
           .reescreveCodigo = true,
           .confirmaNavegado = true,
           .dicaIncluir = QStringLiteral("Incluir informação complementar da Nota Fiscal de Serviço no cadastro"),
           .dicaAlterar = QStringLiteral("Alterar a informação Complementar da Nota Fiscal de Serviço"),
           .dicaExcluir = QStringLiteral("Excluir informação complementar da Nota Fiscal de Serviço no cadastro"),
           .janela = {760, 440}},
          parent) {}

}  // namespace vexqz
