#pragma once
// The rules of the contribution on gross revenue kept for event R-2060, as plain functions
// over what the fields hold: the amount chain of a contribution row (revenue, exclusions,
// additions, base and contribution under the month's total revenue), the adjustment types
// and codes, and the stored forms of dates and months. No widgets and no tables.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Valor.h"
#include "reinf/ReinfRegras.h"

namespace vexqz::reinf {

inline const QString kMsgValorMaiorReceitaTotal = QStringLiteral("Valor maior a receita total, verifique e corrija");
inline const QString kMsgExclusoesMaiores =
    QStringLiteral("Valor maior que o valor da receita informada para a atividade, verifique e corrija");
inline const QString kMsgTotalMaiorReceitaTotal =
    QStringLiteral("Valor total maior a receita total, verifique e corrija");
inline const QString kMsgValorDifere = QStringLiteral("Valor difere dos informados, verifique e corrija");

// The amounts of a contribution row: the month's total revenue and the activity's rate (both
// read, never typed), and the five amounts of the row.
struct ValoresCprb {
    Valor receitaTotal, aliquota, receita, exclusoes, adicoes, base, contribuicao;
};
enum class CampoCprb { Receita, Exclusoes, Adicoes, Base, Contribuicao };

// Contribution of a base at a rate in percent, rounded once to cents, half away from zero.
Valor contribuicaoCprb(Valor base, Valor aliquota);

// The Enter check of one amount of the row, texto being what its field holds. Refusals are
// boxes without an icon. On success texto is shown again ("1.234,56"), the value (at cents)
// goes into v and, as each field's check does, base and contribution are derived: the
// revenue makes the base the revenue, the exclusions revenue less exclusions, the additions
// revenue less exclusions plus additions; the base (typed or derived) gives the contribution.
// A typed base or contribution must equal the derived one at cents.
Recusa confereValorCprb(CampoCprb campo, QString& texto, ValoresCprb& v);

// "0 - Ajuste de redução", "1 - Ajuste de acréscimo".
const QStringList& textosTipoAjuste();
// The eleven adjustment codes, "01-..." to "11-...", in code order (list index = code - 1).
const QStringList& textosCodigoAjuste();
// The list entry of a stored code; another code as stored (without its blanks), for the
// adjustment's window to show as it is.
QString textoCodigoAjuste(const QString& codigo);
// The grid's word for a stored adjustment type ("Redução", "Acréscimo"), another type as stored;
// and back, the type a grid's cell names.
QString textoTipoAjusteGrade(const QString& tipo);
QString tipoAjusteDaGrade(const QString& celula);
// The code of a list entry (its first two characters, a number from 1 to 11) as stored,
// "01".."11"; nothing otherwise.
std::optional<QString> codigoAjuste(const QString& entrada);

// A date box's digits (DDMMYYYY, or DDMMYY given its century) as stored, YYYYMMDD; empty when
// they form no date.
QString dataArmazenadaCprb(const QString& digitos);
// A stored YYYYMMDD as the date box takes it (DDMMYYYY); empty when it is no date.
QString dataMostradaCprb(const QString& yyyymmdd);

}  // namespace vexqz::reinf
