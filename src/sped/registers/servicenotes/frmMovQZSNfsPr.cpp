/*
 * Supplies the settings that turn the shared JanelaProcessoReferenciado into the service note
 * window for referenced processes; the constructor only fills them in.
 */
#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"

#include "sped/registers/servicenotes/ServiceNoteDetail.h"

namespace vexqz {

// The header starts as nfs::cabecalhoDetalhe(), then passes through excluirAntesDeAlterar and last
// through chaveAposBotoes. The table goes in as an address, not as a call result.
frmMovQZSNfsPr::frmMovQZSNfsPr(QWidget* parent)
    : JanelaProcessoReferenciado(
          {.cabecalho = chaveAposBotoes(excluirAntesDeAlterar(nfs::cabecalhoDetalhe())),
           .tabela = &nfs::processos,
           .nome = QStringLiteral("frmMovQZSNfsPr"),
           .titulo = titulo(),
           .largura = 16,
           .mostra = 20,
           .reescreveNumero = true,
           .dicaIncluir = QStringLiteral(
               "Incluir informações do processo ou ato concessório da Nota Fiscal de Serviço no cadastro"),
           .dicaAlterar = QStringLiteral("Alterar os dados do processo ou ato concessório da Nota Fiscal de Serviço"),
           .dicaExcluir = QStringLiteral(
               "Excluir Informação do processo ou ato concessório da Nota Fiscal de Serviço no cadastro")},
          parent) {}

}  // namespace vexqz
