#pragma once
// The rules of the EFD-Reinf registers as plain functions over values: the lists the
// windows offer (status, suspension indicators, construction indicators), the service-code
// normaliser, the taker's inscription by kind and construction indicator, the suspension
// indicator by process type, the month of apuração and the amounts. No widgets: the windows
// and the event writer use them alike, and the tests run them as tables.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "platform/DialogService.h"

namespace vexqz::reinf {

inline const QString kMsgCodigoServicoInvalido = QStringLiteral("Código de Código inválido, verifique e corrija.");

// "1-Enviar" .. "5-Encerrado", in list order; the code is the first character.
const QStringList& textosStatus();
// The list text of a status code; empty for another value.
QString textoStatus(const QString& codigo);
// True for a status whose change forgets the last sending (the event is to be sent again).
bool statusZeraUltimoEnvio(const QString& codigo);

// The thirteen suspension indicators, "01-Liminar em Mandado de Segurança" .. "92-...".
const QStringList& textosIndicativoSuspensao();
QString textoIndicativoSuspensao(const QString& codigo);

// The three construction-work indicators, "0-Não é obra ..." .. "2-...".
const QStringList& textosIndicativoObra();
QString textoIndicativoObra(const QString& codigo);

// Processes: "1" administrative ("A" in the grids), "2" judicial ("J").
QString letraTipoProcesso(const QString& tipo);

// A refusal: the message and the icon of its box (empty message: accepted).
struct Recusa {
    QString mensagem;
    MsgIcon icone = MsgIcon::Warning;
    bool ok() const { return mensagem.isEmpty(); }
};

// A service code as both the code table and the service lines store it: its digits
// zero-filled on the left to 9. Nothing for a blank code, a character other than a digit
// (blanks around aside) or more than nine digits.
std::optional<QString> codigoServico(const QString& texto);

// The suspension indicator (its list text or code) for the process type ("1"/"2"). On
// success `codigo` holds the two-digit code.
Recusa validaIndicativoSuspensao(const QString& tipoProcesso, const QString& texto, QString* codigo = nullptr);
// The deposit box after an indicator: 90 unticks, 02 and 03 tick, the others keep it.
bool depositoAposIndicativo(const QString& codigo, bool atual);

// The taker kinds a document offers: "Jurídica" (a CNPJ, stored as kind "1") and "CNO"
// (stored as kind "4"). A CPF is not offered: stored as kind "4" it would go out as a CNO.
enum class TipoTomador { Juridica, Cno };
QString codigoTipoTomador(TipoTomador tipo);  // "1" / "4"
// The taker's inscription by kind and construction indicator ("0", "1", "2"). The digits
// typed are zero-filled on the left (14 for a CNPJ, 12 for a CNO); for services taken
// ("E") a CNPJ taker is the unit itself (cnpjUnidade). On success `inscricao` holds what is
// stored (before the blank padding to 14).
Recusa validaTomador(const QString& tipoNota, TipoTomador tipo, const QString& indObra, const QString& cnpjUnidade,
                     QString& inscricao);
// The taker's number when its kind turns to `tipo`: kept when blank or already a whole number of
// that kind (a CNPJ of 14 digits with its check digits, a CNO of 12 digits not all zeros); any
// other is refused, to be cleared rather than cut or padded into the other kind's mask. The
// words ask for the kind's number: the indicator's own when `pelaObra` (the construction
// indicator changed the kind), else the option's.
Recusa tomadorNoTipo(TipoTomador tipo, bool pelaObra, const QString& inscricao);

// The provider's CNPJ: digits zero-filled to 14, check digits valid and not all zeros.
Recusa validaCnpjPrestador(QString& cnpj);

// A month typed as MMYYYY or MMYY (digits only; the mask's "/" ignored). On success
// `mmyyyy` holds MMYYYY. "Período inválido, informe o mês e o ano" (no icon) or
// "Mês inválido, verifique e corrija".
Recusa validaMes(QString& mmyyyy);
// MMYYYY -> YYYYMM and back.
QString mesParaBanco(const QString& mmyyyy);
QString mesDoBanco(const QString& yyyymm);

// An amount typed in a field: numeric (else naoNumerico), greater than zero (positivo) or
// at least zero, and not above 922337203685477 (else foraDaFaixa); both boxes without an
// icon. On success `texto` is shown again in pt-BR with 2 decimals.
Recusa validaValor(QString& texto, bool positivo, const QString& naoNumerico = kMsgValorInvalido,
                   const QString& foraDaFaixa = kMsgValorInvalido);
// The amount a field shows (pt-BR, or with a decimal point), at cents; zero when it is none.
Valor valorDigitado(const QString& texto);

}  // namespace vexqz::reinf
