#pragma once
// The IN86 file layouts as data: every file kind (and the earlier layouts of the note
// kinds) with its fields in order, their positions and their type, and how each field is
// written from a row. The writers, the companion listing and the text imports read these
// same tables, so a record, its listing and its import never disagree on a position.
//
// A field is written by its format:
//  - Texto: the column as stored, blank-padded to the width; NULL gives blanks; control
//    characters (NUL, TAB, CR, LF ...) become blanks. A text longer than the field is
//    refused (never cut).
//  - Data: a stored YYYYMMDD written DDMMYYYY; NULL or blank gives "00000000".
//  - NumeroDocumento: the trimmed text right-aligned and zero-filled; too long is refused.
//  - Numero: a number with `decimais` implied decimals, zero-filled; negative or too wide
//    is refused.
//  - NumeroCortado: the same, the fraction beyond the implied decimals dropped instead of
//    rounded (the service-note and accounting files).
//  - Constante: the fixed text of the field.
//  - Regra: the kind's own rule (the writer hands it over); a kind whose writer does not
//    exist yet leaves its numeric fields on this format.
// A refusal stops the run and names the record's key and the field (ErroRegistroIN86).
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <stdexcept>

namespace vexqz::in86 {

enum class Formato { Texto, Data, NumeroDocumento, Numero, NumeroCortado, Constante, Regra };

struct CampoLayout {
    int seq = 0;
    QString descricao;
    int inicio = 0;
    int fim = 0;
    char tipo = 'C';             // 'C' characters, 'N' digits
    // How it is written (the listing reads only the five members above).
    Formato formato = Formato::Texto;
    QString coluna{};            // the row's column (Texto, Data, NumeroDocumento, Numero)
    int decimais = 0;            // Numero: implied decimals
    QString constante{};         // Constante
    int largura() const { return fim - inicio + 1; }
};

struct LayoutIN86 {
    QString tabela;              // the register table that names the kind ("QZCadastroPJPF")
    QString variante;            // "" current layout, "ANTER", "ANTER1"
    QList<CampoLayout> campos;
    int tamanho() const { return campos.isEmpty() ? 0 : campos.last().fim; }
};

enum class TipoTitulo { Qualquer, Igual, Outro };
struct TituloArquivo {
    QString tabela;
    TipoTitulo regra;
    QString tipo;
    QString titulo;
};

// The tables as the listing knows them, in the order it tests the table names.
const QList<TituloArquivo>& titulosArquivo();
const QList<LayoutIN86>& layoutsListagem();

// The title of a file kind by table name and type; empty when the pair is not listed.
QString TituloArquivoIN86(const QString& tabela, const QString& tipo);
// The layout of a kind: "ANTER"/"ANTER1" select an earlier layout where the kind has one,
// any other value the current one. nullptr for a table name not listed.
const LayoutIN86* LayoutListagem(const QString& tabela, const QString& variante);
// The layout row as the listing prints it (80 characters).
QString LinhaLayout(const CampoLayout& campo);

// The layout a writer uses: the listing's layout with each field's format (the auxiliary
// registers' fields name their columns). Empty tabela for a name not listed.
LayoutIN86 LayoutArquivo(const QString& tabela, const QString& variante = {});

// A record that cannot be written as the layout demands.
class ErroRegistroIN86 : public std::runtime_error {
public:
    ErroRegistroIN86(const QString& chave, const QString& campo, const QString& motivo);
    QString texto() const { return m_texto; }
    QString chave, campo;

private:
    QString m_texto;
};

// A field's text from its value (already read from the row), or the refusal's reason.
// Empty reason: the answer is the field's text, exactly largura() characters.
QString FormataCampo(const CampoLayout& campo, const QVariant& valor, QString* motivo);

// A row as records are built from it: the query's columns and the row's values, by position.
// A value is read in place (a QSqlRecord copies a field for every value it answers), and a
// column named by a rule is looked up once per query, not once per row.
class RowValues {
public:
    RowValues() = default;
    // The record's columns, with its values.
    explicit RowValues(const QSqlRecord& record);
    // A new row of the same columns is given value by value.
    void setValue(int i, QVariant value) { m_values[i] = std::move(value); }
    int count() const { return int(m_values.size()); }
    const QSqlRecord& columns() const { return m_columns; }
    const QString& firstColumn() const { return m_first; }
    // As QSqlRecord: -1 for a column the row lacks, whose value is an invalid QVariant.
    int indexOf(const QString& column) const;
    const QVariant& value(int i) const;
    const QVariant& value(const QString& column) const { return value(indexOf(column)); }

private:
    QSqlRecord m_columns;
    QString m_first;
    QVariantList m_values;
    mutable QList<std::pair<QString, int>> m_found;  // columns asked for by name, and where they are
};

// A kind's rule for a field: answers its text (of the field's width) from the row, or
// throws ErroRegistroIN86 through the reason it returns in motivo.
using RegraCampo = std::function<QString(const RowValues& linha, QString* motivo)>;

// Builds records of a layout from rows. The rules of Regra fields are given by seq.
class MontadorRegistro {
public:
    explicit MontadorRegistro(LayoutIN86 layout, QStringList colunasChave = {});
    void defineRegra(int seq, RegraCampo regra);
    // One record; throws ErroRegistroIN86 naming the record's key and the field.
    QString monta(const RowValues& linha) const;
    QString monta(const QSqlRecord& linha) const { return monta(RowValues(linha)); }
    const LayoutIN86& layout() const { return m_layout; }

private:
    LayoutIN86 m_layout;
    QStringList m_chave;
    QHash<int, RegraCampo> m_regras;
    // Column positions and rules of the fields, found once for the query's rows.
    mutable QList<int> m_indices;
    mutable QList<RegraCampo> m_regrasDosCampos;
    mutable QString m_assinatura;
    mutable int m_colunas = -1;
};

// A record builder of a kind whose fields take, in the layout's order, the columns given:
// characters as stored, dates DDMMYYYY, numbers (in formatoNumero) with 2 implied decimals
// unless decimais names the column with its own.
MontadorRegistro MontadorColunas(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                 const QHash<QString, int>& decimais = {}, Formato formatoNumero = Formato::Numero);

// A participant is Brazilian when its country, trimmed, is "BR" or "BRASIL", in any case.
bool ParticipanteBrasileiro(const QString& pais);

}  // namespace vexqz::in86
