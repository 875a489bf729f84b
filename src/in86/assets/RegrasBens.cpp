/*
 * Checks dates, amounts, rates and nature codes of an asset as text, without touching the window
 * or the database. Dates pass through dataNoAno or RegraDataBaixa, both of which first turn the
 * year into its 31 December; numbers pass through numero, which parses and reformats them. The
 * functions share no changing state, but they rewrite their argument, so callers should store the
 * returned text and not the typed one.
 */
#include "in86/assets/RegrasBens.h"

#include <QDate>

#include "common/Dates.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// Also works as a signal: frmMovQZPATBens compares the answer with this text to send the focus to
// the year.
const QString kMsgInformeAno = u"Informe o Ano Calendário antes das datas."_s;

namespace {


// The last day of the year typed; invalid when the year is not a four-digit year.
QDate fimDoAno(const QString& ano) {
    // The check may rewrite its argument, so it gets a copy. With "2023" the result is 31/12/2023.
    QString a = ano;
    if (!ValidaAnoCalendario(a, 9999).isEmpty()) return {};
    return QDate(a.toInt(), 12, 31);
}

// A present date: century completed, valid, not after the year's end.
QString dataNoAno(QString& data, const QString& ano) {
    const QDate fim = fimDoAno(ano);
    if (!fim.isValid()) return kMsgInformeAno;
    const QString d = DataComSeculo(data.trimmed());
    if (d.size() != 8 || !typedDate(d).isValid()) return kDataInvalida;
    // Stored before the year-end test, so a date that is too late comes back normalised though
    // refused: 01012024 with year 2023 gives kDataFutura. A malformed date is left as typed.
    data = d;
    if (typedDate(d) > fim) return kDataFutura;
    return {};
}

std::optional<Valor> numero(QString& valor) {
    const std::optional<Valor> v = Valor::parse(valor.trimmed());
    // Only the text is put in two-decimal form; the caller tests the value as parsed. Unreadable
    // text is left alone.
    if (v) valor = v->toDisplay(2);
    return v;
}

}  // namespace

QString RegraDataAquisicao(QString& data, const QString& ano) {
    if (data.trimmed().isEmpty()) return u"Informe a data de aquisição do Bem."_s;
    return dataNoAno(data, ano);
}

QString RegraDataDepreciacao(QString& data, const QString& ano) {
    if (data.trimmed().isEmpty()) {
        data.clear();
        return {};
    }
    return dataNoAno(data, ano);
}

QString RegraDataBaixa(QString& data, const QString& aquisicao, const QString& ano, QString* foco) {
    if (foco) foco->clear();
    if (data.trimmed().isEmpty()) {
        data.clear();
        return {};
    }
    const QDate fim = fimDoAno(ano);
    if (!fim.isValid()) return kMsgInformeAno;
    const QString d = DataComSeculo(data.trimmed());
    if (d.size() != 8 || !typedDate(d).isValid()) return kDataInvalida;
    data = d;
    // A copy, because the rule normalises it to the eight digits compared below, and the caller's
    // acquisition date must not change.
    QString aq = aquisicao;
    if (const QString m = RegraDataAquisicao(aq, ano); !m.isEmpty()) {
        if (foco) *foco = u"txtDataAquisicao"_s;
        return m;
    }
    if (typedDate(aq) > typedDate(d))
        return u"Data de Aquisição não pode ser maior que a data de Baixa do Bem. Verifique e corrija."_s;
    // Equal dates pass the test above. With year 2023, a write-off on 15032022 is refused here
    // even if the acquisition is older.
    if (typedDate(d).year() != fim.year())
        return u"Só deverão ser informados Bens com baixa no período. Verifique e corrija."_s;
    return {};
}

QString RegraValorPositivo(QString& valor) {
    const auto v = numero(valor);
    if (!v || v->raw() <= 0 || v->raw() / Valor::kEscala > kMaximoValor) return kValorInvalido;
    return {};
}

QString RegraValorNaoNegativo(QString& valor) {
    const auto v = numero(valor);
    if (!v || v->raw() < 0 || v->raw() / Valor::kEscala > kMaximoValor) return kValorInvalido;
    return {};
}

QString RegraTaxa(QString& taxa) {
    const auto v = numero(taxa);
    // Both ends are accepted; 100 is converted to the same scaled units as the parsed rate before
    // comparing.
    if (!v || v->raw() < 0 || v->raw() > Valor::fromInt(100).raw()) return u"Percentual inválido, verifique e corrija"_s;
    return {};
}

QString DescricaoNaturezaBem(const QString& natureza) {
    if (natureza == u"1"_s) return u"Bem Original"_s;
    if (natureza == u"2"_s) return u"Reserva de reavaliação"_s;
    if (natureza == u"3"_s) return u"Outros Acréscimos"_s;
    return {};
}

}  // namespace vexqz::in86
