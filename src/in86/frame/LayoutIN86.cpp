/*
 * Turns query rows into fixed-width records. LayoutArquivo copies a listed layout and gives each
 * field a format; MontadorRegistro finds the fields' columns in the row and appends the fields in
 * layout order, through a rule where one was given and through anexaCampo otherwise. Success and
 * refusal travel in one string: an empty motivo means the field was written, so a refusal must set
 * a text. monta turns the first refusal into an ErroRegistroIN86, and the half-built record is
 * dropped.
 */
#include "in86/frame/LayoutIN86.h"

#include <algorithm>
#include <limits>

#include <QDate>

#include "common/Valor.h"
#include "common/Regras.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The columns of the three auxiliary registers, by field sequence; the other kinds get
// their columns from their own writers.
struct ColunaAuxiliar {
    int seq;
    Formato formato;
    const char* coluna;
};

const QHash<QString, QList<ColunaAuxiliar>>& colunasAuxiliares() {
    static const QHash<QString, QList<ColunaAuxiliar>> c{
        {u"QZCadastroPJPF"_s,
         {{1, Formato::Data, "DATAATUALIZACAO"},
          {2, Formato::Texto, "CODPARTICIPANTE"},
          {3, Formato::Texto, "CNPJCPF"},
          {4, Formato::Texto, "INSCESTADUAL"},
          {5, Formato::Texto, "INSCMUNICIPAL"},
          {6, Formato::Texto, "RAZAOSOCIAL"},
          {7, Formato::Texto, "ENDERECO"},
          {8, Formato::Texto, "BAIRRO"},
          {9, Formato::Texto, "MUNICIPIO"},
          // State and country depend on whether the participant is Brazilian.
          {10, Formato::Regra, "UF"},
          {11, Formato::Regra, "PAIS"},
          {12, Formato::Texto, "CEP"}}},
        {u"QZCadastroItem"_s,
         {{1, Formato::Data, "DATAATUALIZACAO"}, {2, Formato::Texto, "CODIGOITEM"}, {3, Formato::Texto, "DESCRICAO"}}},
        {u"QZProvDesc"_s,
         {{1, Formato::Data, "DATAATUALIZACAO"}, {2, Formato::Texto, "PROVDESC"}, {3, Formato::Texto, "DESCRICAO"}}},
    };
    return c;
}

// Control characters (codes 0 to 31 and 127: NUL, TAB, CR, LF ...) become blanks, as the
// other files' writers do: a record keeps its width and no byte of it breaks a line.
QString semControles(QString t) {
    const auto controle = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    // Read first: most texts have none, and writing would copy every one of them.
    if (std::none_of(t.cbegin(), t.cend(), controle)) return t;
    std::replace_if(t.begin(), t.end(), controle, QLatin1Char(' '));
    return t;
}

}  // namespace

// The first entry that fits wins, so the order of titulosArquivo matters: an Outro entry takes
// whatever type reaches it and must stand after the Igual entries of its table, or it would hide
// them. An Igual entry that does not match lets the search go on.
QString TituloArquivoIN86(const QString& tabela, const QString& tipo) {
    for (const TituloArquivo& t : titulosArquivo()) {
        if (t.tabela != tabela) continue;
        switch (t.regra) {
        case TipoTitulo::Qualquer: return t.titulo;
        case TipoTitulo::Igual:
            if (tipo == t.tipo) return t.titulo;
            break;
        case TipoTitulo::Outro: return t.titulo;
        }
    }
    return {};
}

// The answer points into the list of layoutsListagem, so the caller does not own it. An unknown
// variante falls back on the current layout.
const LayoutIN86* LayoutListagem(const QString& tabela, const QString& variante) {
    const LayoutIN86* atual = nullptr;
    const LayoutIN86* anterior = nullptr;
    for (const LayoutIN86& l : layoutsListagem()) {
        if (l.tabela != tabela) continue;
        if (l.variante.isEmpty()) atual = &l;
        else if (l.variante == variante) anterior = &l;
    }
    return anterior ? anterior : atual;
}

// The widths add up to the 80 characters: 3+4+1+34+1+5+1+5+1+9+5+10+1. Only the description is cut
// to its column; a number with more digits than its place would push the rest of the line to the
// right.
QString LinhaLayout(const CampoLayout& c) {
    return u"|  "_s + QString::number(c.seq).leftJustified(4) + u'|' + c.descricao.leftJustified(34, u' ', true) + u'|' +
           QString::number(c.inicio).rightJustified(5) + u'|' + QString::number(c.fim).rightJustified(5) + u'|' +
           QString::number(c.largura()).rightJustified(9) + u"|    "_s + QString(QLatin1Char(c.tipo)).leftJustified(10) +
           u'|';
}

LayoutIN86 LayoutArquivo(const QString& tabela, const QString& variante) {
    const LayoutIN86* base = LayoutListagem(tabela, variante);
    // The empty layout has no fields, so its tamanho() is 0 and a builder made from it gives empty
    // records.
    if (!base) return {};
    LayoutIN86 l = *base;
    const auto aux = colunasAuxiliares().value(tabela);
    for (CampoLayout& c : l.campos) {
        // First guess from the type alone: characters are text, digits are a date when the
        // description starts with "Data", and other digits wait for a rule. The auxiliary
        // registers' table below then overrides the guess field by field; for other tables aux is
        // empty and the guess stands.
        if (c.tipo == 'C') c.formato = Formato::Texto;
        else if (c.descricao.startsWith(u"Data"_s)) c.formato = Formato::Data;
        else c.formato = Formato::Regra;
        for (const ColunaAuxiliar& a : aux) {
            if (a.seq != c.seq) continue;
            c.formato = a.formato;
            c.coluna = QString::fromLatin1(a.coluna);
        }
    }
    return l;
}

ErroRegistroIN86::ErroRegistroIN86(const QString& chave_, const QString& campo_, const QString& motivo)
    : std::runtime_error(motivo.toStdString()), chave(chave_), campo(campo_) {
    // what() carries the reason alone, while texto() adds the key and the field, as in: Registro
    // 1/55, campo "CEP": followed by the reason.
    m_texto = u"Registro "_s + chave_ + u", campo \""_s + campo_ + u"\": "_s + motivo;
}

namespace {

// Appends the field's text to registro (exactly its width), or leaves registro as it was and
// answers the refusal's reason.
void anexaCampo(const CampoLayout& c, const QVariant& valor, QString& registro, QString* motivo) {
    const int w = c.largura();
    switch (c.formato) {
    case Formato::Texto: {
        const QString t = valor.isNull() ? QString() : semControles(valor.toString());
        const qsizetype inicio = registro.size();
        // With a width of 5, "ABC" followed by four blanks (7 characters) is trimmed to "ABC" and
        // padded again to 5, while "ABCDEF" is refused.
        if (t.size() > w) {
            // Blanks a register padded beyond the width are no content.
            const QString a = rightTrimmed(t);
            if (a.size() > w) {
                *motivo = u"texto com %1 caracteres excede o tamanho %2"_s.arg(a.size()).arg(w);
                return;
            }
            registro += a;
        } else {
            registro += t;
        }
        // The size is counted from where this field began, so the blanks fill this field only and
        // the next one starts at its own position.
        registro.resize(inicio + w, u' ');
        return;
    }
    case Formato::Data: {
        QString t = valor.isNull() ? QString() : valor.toString().trimmed();
        // A QDate converts to text with dashes, ten characters that the size test below would
        // refuse; this brings it to the stored form first.
        if (valor.typeId() == QMetaType::QDate) t = valor.toDate().toString(u"yyyyMMdd"_s);
        if (t.isEmpty()) {
            registro.resize(registro.size() + w, u'0');
            return;
        }
        if (t.size() != 8 || w != 8) {
            *motivo = u"data \"%1\" inválida"_s.arg(t);
            return;
        }
        // "20240331" becomes "31", "03" and "2024", that is "31032024".
        registro += QStringView(t).mid(6, 2);
        registro += QStringView(t).mid(4, 2);
        registro += QStringView(t).left(4);
        return;
    }
    case Formato::NumeroDocumento: {
        const QString t = valor.isNull() ? QString() : semControles(valor.toString()).trimmed();
        if (t.size() > w) {
            *motivo = u"número \"%1\" excede o tamanho %2"_s.arg(t).arg(w);
            return;
        }
        // "123" in a field of 6 gives "000123"; a null or blank number gives zeros alone.
        registro.resize(registro.size() + w - t.size(), u'0');
        registro += t;
        return;
    }
    case Formato::Numero:
    case Formato::NumeroCortado: {
        const Valor v = valor.isNull() ? Valor() : Valor::fromVariant(valor);
        if (v.raw() < 0) {
            *motivo = u"valor negativo"_s;
            return;
        }
        std::int64_t escala = Valor::kEscala;
        // fator is 10 to the power of decimais; multiplying before the division by escala keeps
        // the implied decimals that the division would otherwise lose. For 12.5 with no decimals,
        // the half added gives 13, while NumeroCortado adds nothing and gives 12.
        std::int64_t fator = 1;
        for (int i = 0; i < c.decimais; ++i) fator *= 10;
        // Rounded half up to the implied decimals, or cut there; wide enough that a large
        // value is refused by its width, never wrapped into a wrong one.
        const std::int64_t metade = c.formato == Formato::NumeroCortado ? 0 : escala / 2;
        const __int128 n = (__int128(v.raw()) * fator + metade) / escala;
        // A result beyond 64 bits is replaced by w + 1 nines, a text whose only use is to fail the
        // width test that follows.
        const QString t = n > std::numeric_limits<std::int64_t>::max() ? QString(w + 1, u'9')
                                                                       : QString::number(std::int64_t(n));
        if (t.size() > w) {
            *motivo = u"valor excede o tamanho %1"_s.arg(w);
            return;
        }
        // 12.50 with 2 implied decimals is 1250 here, and in a field of 8 it becomes "00001250".
        registro.resize(registro.size() + w - t.size(), u'0');
        registro += t;
        return;
    }
    case Formato::Constante:
        // A constant is neither padded nor cut, so it must be given at the field's exact width;
        // one left empty is refused.
        if (c.constante.size() != w) {
            *motivo = u"constante fora do tamanho"_s;
            return;
        }
        registro += c.constante;
        return;
    // monta calls a rule itself when it has one, so this is reached by a Regra field with no rule
    // defined, and by FormataCampo, which knows no rules.
    case Formato::Regra: *motivo = u"campo sem regra de gravação"_s; return;
    }
}

}  // namespace

// motivo must point to a string: it is cleared first because its emptiness is what tells success,
// and a reason left from an earlier field would read as a refusal.
QString FormataCampo(const CampoLayout& c, const QVariant& valor, QString* motivo) {
    motivo->clear();
    QString texto;
    anexaCampo(c, valor, texto, motivo);
    return motivo->isEmpty() ? texto : QString();
}

RowValues::RowValues(const QSqlRecord& record) : m_columns(record) {
    // The first name is kept apart because monta compares it for every row, and QSqlRecord answers
    // a new string each time.
    if (!record.isEmpty()) m_first = record.fieldName(0);
    m_values.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) m_values << record.value(i);
}

int RowValues::indexOf(const QString& column) const {
    // A column the row lacks is remembered too, as -1, so it is not searched for again. This
    // comparison is case-sensitive while QSqlRecord's is not: the same column asked for in another
    // case gets a second entry with the same position.
    for (const auto& [nome, indice] : std::as_const(m_found))
        if (nome == column) return indice;
    const int indice = m_columns.indexOf(column);
    m_found.append({column, indice});
    return indice;
}

const QVariant& RowValues::value(int i) const {
    // Static because a reference is returned: it must still exist after the call.
    static const QVariant nenhum;
    return i >= 0 && i < m_values.size() ? m_values.at(i) : nenhum;
}

MontadorRegistro::MontadorRegistro(LayoutIN86 layout, QStringList colunasChave)
    : m_layout(std::move(layout)), m_chave(std::move(colunasChave)) {}

// A rule takes effect only if the layout gives the field of that seq the format Regra; for other
// formats it is stored and not called.
void MontadorRegistro::defineRegra(int seq, RegraCampo regra) {
    m_regras.insert(seq, std::move(regra));
    // The rules' places are found again with the columns.
    m_indices.clear();
}

QString MontadorRegistro::monta(const RowValues& linha) const {
    QString registro;
    registro.reserve(m_layout.tamanho());
    // Every row of one query has the same columns: their positions are looked up once.
    const QString& primeira = linha.firstColumn();
    // Only the column count and the first column's name are compared, so a builder must be used
    // with rows of one column order; another query agreeing in both would be read by the old
    // positions. The positions are kept in mutable members, so two threads must not call monta on
    // the same builder at once.
    if (linha.count() != m_colunas || primeira != m_assinatura || m_indices.size() != m_layout.campos.size()) {
        m_indices.clear();
        m_regrasDosCampos.clear();
        for (const CampoLayout& c : m_layout.campos) {
            // A field without a column gets -1, which reads as an invalid value: a constant
            // ignores it, text becomes blanks and a date zeros.
            m_indices << (c.coluna.isEmpty() ? -1 : linha.indexOf(c.coluna));
            m_regrasDosCampos << (c.formato == Formato::Regra ? m_regras.value(c.seq) : RegraCampo());
        }
        m_assinatura = primeira;
        m_colunas = linha.count();
    }
    QString motivo;
    for (qsizetype i = 0; i < m_layout.campos.size(); ++i) {
        const CampoLayout& c = m_layout.campos.at(i);
        if (const RegraCampo& regra = m_regrasDosCampos.at(i)) {
            // motivo is empty here, since a reason from an earlier field has already thrown. The
            // rule's text is not padded for it: it must come at the exact width.
            const QString texto = semControles(regra(linha, &motivo));
            if (motivo.isEmpty() && texto.size() != c.largura()) motivo = u"tamanho do campo incorreto"_s;
            if (motivo.isEmpty()) registro += texto;
        } else {
            const int indice = m_indices.at(i);
            anexaCampo(c, linha.value(indice), registro, &motivo);
        }
        if (!motivo.isEmpty()) {
            // The key is read only on refusal, from the row itself; its parts are joined by
            // slashes, as in 1/55.
            QStringList chave;
            for (const QString& k : m_chave) chave << rightTrimmed(linha.value(k).toString());
            throw ErroRegistroIN86(chave.join(u'/'), c.descricao, motivo);
        }
    }
    return registro;
}

bool ParticipanteBrasileiro(const QString& pais) {
    const QStringView p = QStringView(pais).trimmed();
    // ASCII (nearly every country) is compared in place; other letters may turn into these
    // ones only in upper case (a long s is an S).
    if (std::all_of(p.begin(), p.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return p.compare(u"BR", Qt::CaseInsensitive) == 0 || p.compare(u"BRASIL", Qt::CaseInsensitive) == 0;
    const QString maiusculo = p.toString().toUpper();
    return maiusculo == u"BR"_s || maiusculo == u"BRASIL"_s;
}

// Columns pair with fields by position, not by seq or name, so colunas must follow the layout's
// order. Fields beyond the end of colunas keep what LayoutArquivo gave them, so a number among
// them still needs defineRegra.
MontadorRegistro MontadorColunas(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                 const QHash<QString, int>& decimais, Formato formatoNumero) {
    LayoutIN86 l = LayoutArquivo(tabela);
    for (qsizetype i = 0; i < l.campos.size() && i < colunas.size(); ++i) {
        CampoLayout& c = l.campos[i];
        c.coluna = colunas.at(i);
        // Only fields left on Regra are numbers without a format; texts and dates already have
        // theirs and take just the column.
        if (c.formato == Formato::Regra) {
            c.formato = formatoNumero;
            c.decimais = decimais.value(c.coluna, 2);
        }
    }
    return MontadorRegistro(l, chave);
}

}  // namespace vexqz::in86
