/*
 * Sets up the shared process window for an acquisition document out of a Modulo, which supplies
 * the header, the table, the titles and the hints.
 */
#include "sped/registers/documents/JanelaProcessoDocumento.h"

#include "sped/registers/documents/JanelaImpostoDocumento.h"

namespace vexqz::docs {

// The table is reached through modulo at each call, so modulo and the table it points to must
// outlive the window.
JanelaProcessoDocumento::JanelaProcessoDocumento(const Modulo& modulo, QWidget* parent)
    : JanelaProcessoReferenciado({.cabecalho = cabecalhoDocumento(modulo),
                                  .tabela = [&modulo]() -> const DocumentTable& { return *modulo.processos; },
                                  .nome = modulo.janelaProcesso,
                                  .titulo = modulo.tituloProcesso,
                                  .largura = 20,
                                  .mostra = 24,
                                  .tamanho = 20,
                                  .dicaIncluir = modulo.dicaProcIncluir,
                                  .dicaAlterar = modulo.dicaProcAlterar,
                                  .dicaExcluir = modulo.dicaProcExcluir},
                                 parent) {}

}  // namespace vexqz::docs
