#pragma once
// The value rules of a credit of the period and of its base details and adjustments, as
// plain functions over the texts the fields show (pt-BR numbers). Amounts are compared in
// exact fixed point at the decimals each field shows; nothing here touches a widget or the
// database.
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vexqz::creditos {

// The largest amount, base, quantity or rate any of these fields takes.
inline constexpr long long kLimite = 922337203685477LL;

// The value fields of a credit row, in the order of the Enter chain.
enum class Campo {
    Origem,
    Percentual,
    Base,
    Quantidade,
    AliqQuantidade,
    Credito,
    Acrescimo,
    Reducao,
    Diferido,
    Disponivel,
    Indicador,
    Descontado,
    Saldo
};

// The texts of the value fields as the window shows them (the combos: the item text).
struct Valores {
    QString origem, percentual, base, quantidade, aliqQuantidade, credito, acrescimo, reducao, diferido, disponivel,
        indicador, descontado, saldo;
    QString& de(Campo c);
    const QString& de(Campo c) const;
};

inline size_t qHash(Campo c, size_t seed = 0) noexcept { return ::qHash(int(c), seed); }

struct Recusa {
    Campo campo;
    QString mensagem;
};

// Decimals a number field shows (combos: 0).
int decimais(Campo c);
bool combo(Campo c);
// The validation pass order: the rate per unit comes before the quantity, unlike Enter.
const QList<Campo>& ordemValidacao();

// The check of one field over the values as they stand: its refusal message, or empty.
QString verifica(Campo c, const Valores& v);
// Every field in the pass order; the first refusal.
std::optional<Recusa> verificaTodos(const Valores& v);

// An accepted number as its field shows it; nothing for a text that is no number.
std::optional<QString> mostra(Campo c, const QString& texto);
// A number text with the given decimals, thousands grouped ("1.234,50"); nothing when it is
// no number. Rounded half away from zero.
std::optional<QString> formata(const QString& texto, int decimais);

// A stored number as its field shows it (thousands grouped); "0" for a null or a value that
// is no number.
QString shownNumber(const QVariant& stored, int decimais);

// The number a field shows as a plain SQL parameter ("1234.50"); zero for a text that is no number.
QString plano(const QString& texto, int decimais);

// The computed values, as the fields show them (thousands grouped, 2 decimals). Texts that
// are no number count as zero.
QString creditoPorBase(const QString& base, const QString& percentual);           // base × rate ÷ 100
QString creditoPorQuantidade(const QString& quantidade, const QString& aliquota);  // quantity × rate per unit
QString disponivel(const QString& credito, const QString& acrescimo, const QString& reducao,
                   const QString& diferido);                                        // C + A − R − D
QString saldo(const QString& disponivel, const QString& descontado);                // V − U
// Above zero (a number above 0 at the field's decimals).
bool positivo(Campo c, const QString& texto);

// ---- base details ---------------------------------------------------------------------

// Total, cumulative part, non-cumulative part, base, total quantity, quantity.
enum class CampoBase { Total, Cumulativa, NaoCumulativa, Base, QtdTotal, Quantidade };
int decimais(CampoBase c);
// The field's own check (bounds; the non-cumulative part must equal total − cumulative),
// over the six texts in CampoBase order; the sum check against the credit is the caller's.
QString verificaBase(CampoBase c, const QStringList& textos);
QString naoCumulativa(const QString& total, const QString& cumulativa);  // total − cumulative, 2 decimals

// ---- adjustments ----------------------------------------------------------------------

// An adjustment's value: above 0 and within the bound.
QString verificaAjuste(const QString& valor);

}  // namespace vexqz::creditos
