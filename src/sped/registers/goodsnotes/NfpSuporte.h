#pragma once
// What the goods-note windows share: exact reading of typed numbers, amounts shown from the
// database and the zero-fill and right-trim of typed codes. The note key, its tables and sum
// checks are the gateway's (GoodsNoteGateway.h); the form frame is frame/FormWindow.h.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"

namespace vexqz::nfp {

// The largest amount the windows take.
inline constexpr const char* kLimiteValor = "922337203685477";

// A typed number, exact to 5 decimals and up to 15 integer digits (what the fields take).
class Numero {
public:
    // pt-BR ("1.234,56", "1234,5") or with a decimal point ("1234.5"); nothing when it is no number.
    static std::optional<Numero> le(const QString& texto);
    static Numero de(const Valor& v);
    bool negativo() const { return m_e5 < 0; }
    bool zero() const { return m_e5 == 0; }
    // Above 922337203685477 (the bound of every amount, rate and quantity field).
    bool acimaDoLimite() const;
    bool acimaDe(int inteiro) const;  // above a whole number (percent rates: 100)
    Valor valor() const;              // rounded to 4 decimals
    QString plano(int decimais) const;    // "1234.50", for SQL parameters
    QString mostra(int decimais) const;   // "1.234,50"

private:
    __int128 m_e5 = 0;
};

// The value typed in a field, read as a Numero; zero when it is no number.
Valor typedValue(const QLineEdit* field);

// A database value shown with the given decimals ("1.234,50").
QString mostraBanco(const QVariant& v, int decimais);

// DDMMYYYY digits as a date (invalid when they are not one).
QDate dataDe(const QString& ddmmyyyy);

// The last n characters of n zeros followed by the trimmed text ("7" -> "007").
QString zerosEsquerda(const QString& texto, int n);
// The text without blanks at its end.
QString semBrancosFinais(const QString& texto);

}  // namespace vexqz::nfp
