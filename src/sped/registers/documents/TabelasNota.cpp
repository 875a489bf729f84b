/*
 * Builds the column lists and table configurations that the note registers share. Column order
 * matters throughout, since the values of a row are given by position.
 */
#include "sped/registers/documents/TabelasNota.h"

#include "sped/registers/documents/DocumentColumns.h"

namespace vexqz::docs {

QVector<Column> colunas(std::initializer_list<std::pair<const char*, int>> lista) {
    QVector<Column> out;
    for (const auto& [nome, largura] : lista)
        out << Column{.name = QLatin1String(nome), .width = largura, .pad = largura > 0 ? Pad::Blank : Pad::None};
    return out;
}

// chaveNota is a copy, so the caller's key is left unchanged and can serve several detail tables.
QVector<Column> chaveComDetalhe(QVector<Column> chaveNota, const QString& coluna, int largura, Pad pad) {
    chaveNota << Column{.name = coluna, .width = largura, .pad = pad};
    return chaveNota;
}

QVariant montante(const Valor& v, int decimais) { return (v.raw() < 0 ? Valor() : v).toVariant(decimais); }

// The 15 characters of the number match the default tamanho of JanelaProcessoReferenciado; a
// window over a table of another width must set its own.
DocumentTable::Config tabelaProcessos(const QString& tabela, const QVector<Column>& chaveNota) {
    return {.table = tabela,
            .key = chaveComDetalhe(chaveNota, QStringLiteral("NUMEROPROC"), 15),
            .columns = colunas({{"ORIGEM", 1}}),
            .details = {}};
}

DocumentTable::Config tabelaComplementos(const QString& tabela, const QVector<Column>& chaveNota, int larguraTexto) {
    return {.table = tabela,
            .key = chaveComDetalhe(chaveNota, QStringLiteral("CODIGO"), 6),
            .columns = colunas({{"TXTCOMPLEMTO", larguraTexto}}),
            .details = {}};
}

}  // namespace vexqz::docs
