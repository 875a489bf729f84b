#pragma once
// What the note registers' table configurations share: text columns by width, the key of a
// detail table (the note's key and the detail's own column), the amount as the registers write
// it, and the two detail tables every note has (process references and complementary texts).
#include <QString>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <utility>

#include "common/Valor.h"
#include "frame/document/DocumentTable.h"

namespace vexqz::docs {

// Text columns with their widths, blank-padded; width 0: a value given ready to bind (amounts).
QVector<DocumentTable::Column> colunas(std::initializer_list<std::pair<const char*, int>> lista);
// A detail table's key: the note's key columns followed by the detail's own.
QVector<DocumentTable::Column> chaveComDetalhe(QVector<DocumentTable::Column> chaveNota, const QString& coluna,
                                               int largura, DocumentTable::Pad pad = DocumentTable::Pad::Blank);
// An amount as the note registers write it: a negative amount is written as zero.
QVariant montante(const Valor& v, int decimais);
// The process references of a note (NUMEROPROC, ORIGEM).
DocumentTable::Config tabelaProcessos(const QString& tabela, const QVector<DocumentTable::Column>& chaveNota);
// The complementary texts of a note (CODIGO, TXTCOMPLEMTO of the given width; 0: as given).
DocumentTable::Config tabelaComplementos(const QString& tabela, const QVector<DocumentTable::Column>& chaveNota,
                                         int larguraTexto);

}  // namespace vexqz::docs
