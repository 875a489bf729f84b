#pragma once
// The check of the service-acquisition documents with PIS and Cofins details by tax
// situation (communication, energy, water and gas): one description over the register's
// tables, the two windows differing in their header amounts, key and order.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

struct DocumentosAquisicao {
    QString nome;            // window
    QString tituloJanela;
    QString base;            // first words of the list titles
    QString mestre, pis, cofins, processo;  // tables
    QStringList chave;       // key columns shared by header and details
    bool soEntrada = false;  // only TipoNota 'E'
    // Header amounts: columns, titles in the header list and in the two summaries.
    QStringList valores, titulosHeader, titulosResumo;
    QString colunaServico;   // the amount "Serviço" compares with the details' items
    QString ordemHeader;     // ORDER BY of the header list
};

DescricaoJanela descricaoAquisicao(const DocumentosAquisicao& doc);

}  // namespace vexqz::checks
