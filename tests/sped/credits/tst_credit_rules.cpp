// Value rules of a credit of the period, its base details and adjustments: each field's
// bounds and message, the relations between the credit's amounts checked in the order of the
// validation pass, and the computed values in exact fixed point (halves away from zero).
#include <QtTest>

#include "sped/registers/credits/CreditRules.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(vexqz::creditos::Campo)

namespace in_tst_credit_rules {
using namespace vexqz::creditos;

namespace {
// Options are compared as whole texts, number and label together; a blank or "9 - x" is refused in
// limites.
const QString kOrigem = QStringLiteral("0 - Operações próprias");
const QString kTotal = QStringLiteral("0 - Utilização do valor total para desconto da contribuição apurada no período, no Registro M200");
const QString kParcial = QStringLiteral("1 - Utilização de valor parcial para desconto da contribuição apurada no período, no Registro M200");

// A credit of 1.000,00 at 1,65 % whose fields are all consistent.
Valores valido() {
    // The tests change only the fields they examine, so a refusal can be traced to those. The
    // figures agree: 1.000,00 x 1,65 % = 16,50, nothing is added, reduced or deferred, all of it
    // is discounted, and the balance is 0,00.
    Valores v;
    v.origem = kOrigem;
    v.percentual = "1,6500";
    v.base = "1.000,00";
    v.quantidade = "0";
    v.aliqQuantidade = "0";
    v.credito = "16,50";
    v.acrescimo = "0,00";
    v.reducao = "0,00";
    v.diferido = "0,00";
    v.disponivel = "16,50";
    v.indicador = kTotal;
    v.descontado = "16,50";
    v.saldo = "0,00";
    return v;
}
}  // namespace


// Tests pure functions on text amounts in Brazilian notation, with a dot for thousands and a comma
// for decimals, so it needs no database or session. The checks run from the validation pass over a
// whole credit to single fields, computed values, base details and adjustments. A check of one
// field returns its message, empty when accepted, while the pass returns the first refusing field
// together with its message.
class TstCreditRules : public QObject {
    Q_OBJECT
private slots:
    // The amounts C, A, R, D, V, U, S and the indicator, checked as the validation pass does.
    void relacoes_data() {
        // The rows hold to two equations: V = C + A - R - D, and S = V - U. D may not exceed C + A
        // - R, and U may not exceed V. Amounts are compared to the cent, without tolerance.
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("u");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("indicador");
        QTest::addColumn<int>("campo");  // -1: accepted
        QTest::addColumn<QString>("mensagem");
        const int ok = -1;
        const QString excedeDif = "Valor total do crédito diferido informado excede o previsto, verifique e corrija";
        const QString difereDisp = "Valor total do Crédito Disponível difere do previsto, verifique e corrija";
        const QString excedeDesc = "Valor do Crédito disponível, descontado da contribuição apurada excede o esperado, verifique e corrija";
        const QString saldo = "Saldo de créditos diverge do esperado, verifique e corrija";
        // 100 + 10 - 5 - 20 = 85 available; all 85 are discounted, so nothing is left.
        QTest::newRow("whole use") << "100,00" << "10,00" << "5,00" << "20,00" << "85,00" << "85,00" << "0,00" << kTotal << ok << "";
        // The same 85 available, of which 60 are discounted, so the balance must be 25.
        QTest::newRow("part use") << "100,00" << "10,00" << "5,00" << "20,00" << "85,00" << "60,00" << "25,00" << kParcial << ok << "";
        // The limit for the deferred amount is 100 + 10 - 5 = 105 and may be reached exactly,
        // which leaves 0 available.
        QTest::newRow("deferred all, nothing left") << "100,00" << "10,00" << "5,00" << "105,00" << "0,00" << "0,00" << "0,00" << kTotal << ok << "";
        QTest::newRow("deferred one cent over") << "100,00" << "10,00" << "5,00" << "105,01" << "0,00" << "0,00" << "0,00" << kTotal << int(Campo::Diferido) << excedeDif;
        // Here C + A - R is -0,01, so even a deferred amount of zero exceeds it. The refusal is
        // therefore reported on the deferred field although the reduction is what was too large.
        QTest::newRow("reductions above credit, deferred 0") << "100,00" << "0,00" << "100,01" << "0,00" << "0,00" << "0,00" << "0,00" << kTotal << int(Campo::Diferido) << excedeDif;
        // The balance agrees with the given 99,99, so the available amount is the only thing
        // wrong; the next row does the same one cent above.
        QTest::newRow("available one cent short") << "100,00" << "0,00" << "0,00" << "0,00" << "99,99" << "0,00" << "99,99" << kParcial << int(Campo::Disponivel) << difereDisp;
        QTest::newRow("available one cent over") << "100,00" << "0,00" << "0,00" << "0,00" << "100,01" << "0,00" << "100,01" << kParcial << int(Campo::Disponivel) << difereDisp;
        // The balance is wrong as well, since V - U is -0,01, but the discounted amount is checked
        // first and gives the message.
        QTest::newRow("discounted above available") << "100,00" << "0,00" << "0,00" << "0,00" << "100,00" << "100,01" << "0,00" << kParcial << int(Campo::Descontado) << excedeDesc;
        QTest::newRow("balance off by a cent") << "100,00" << "0,00" << "0,00" << "0,00" << "100,00" << "40,00" << "60,01" << kParcial << int(Campo::Saldo) << saldo;
        // Whole use does not demand U = V, only S = V - U.
        QTest::newRow("whole use, part discounted") << "100,00" << "0,00" << "0,00" << "0,00" << "100,00" << "40,00" << "60,00" << kTotal << ok << "";
        // The amounts are consistent, so only the indicator can cause the refusal here and in the
        // next row.
        QTest::newRow("indicator blank") << "100,00" << "0,00" << "0,00" << "0,00" << "100,00" << "100,00" << "0,00" << "" << int(Campo::Indicador) << "Um indicador deverá ser informado";
        QTest::newRow("indicator invalid") << "100,00" << "0,00" << "0,00" << "0,00" << "100,00" << "100,00" << "0,00" << "2 - x" << int(Campo::Indicador) << "Indicador inválido, verifique e corrija";
        // The pass stops at the first refusing field: the deferred credit before the balance.
        QTest::newRow("first refusal wins") << "10,00" << "0,00" << "0,00" << "20,00" << "0,00" << "0,00" << "5,00" << kTotal << int(Campo::Diferido) << excedeDif;
        // Refused by the credit's own bound. Without that earlier check the deferred amount would
        // be blamed, as 0 is more than -1.
        QTest::newRow("negative credit") << "-1,00" << "0,00" << "0,00" << "0,00" << "0,00" << "0,00" << "0,00" << kTotal << int(Campo::Credito) << "Valor total do crédito apurado inválido, verifique e corrija";
        // C + A is twice the largest accepted amount before D brings it back to the bound, so the
        // intermediate sum must not overflow or lose cents.
        QTest::newRow("amounts at the bound") << "922.337.203.685.477,00" << "922.337.203.685.477,00" << "0,00" << "922.337.203.685.477,00" << "922.337.203.685.477,00" << "0,00" << "922.337.203.685.477,00" << kParcial << ok << "";
    }
    void relacoes() {
        QFETCH(QString, c);
        QFETCH(QString, a);
        QFETCH(QString, r);
        QFETCH(QString, d);
        QFETCH(QString, v);
        QFETCH(QString, u);
        QFETCH(QString, s);
        QFETCH(QString, indicador);
        QFETCH(int, campo);
        QFETCH(QString, mensagem);
        // Rate and base stay at 1.000,00 and 1,65 % while the credit becomes, say, 100,00, and the
        // pass still accepts it: it does not compare the credit with base times rate.
        Valores x = valido();
        x.credito = c;
        x.acrescimo = a;
        x.reducao = r;
        x.diferido = d;
        x.disponivel = v;
        x.descontado = u;
        x.saldo = s;
        x.indicador = indicador;
        // Holds a value only when something is refused; an empty result means the whole credit is
        // accepted.
        const auto recusa = verificaTodos(x);
        if (campo < 0) {
            // The message is read only if there is a refusal, so an empty result is never
            // dereferenced.
            QVERIFY2(!recusa, recusa ? qPrintable(recusa->mensagem) : "");
        } else {
            // Guards the two lines below, which dereference the result.
            QVERIFY(recusa);
            QCOMPARE(int(recusa->campo), campo);
            QCOMPARE(recusa->mensagem, mensagem);
        }
    }

    // One field's own bounds and message.
    void limites_data() {
        // An accepted text also has to be shown in its field's own format, given in mostrado;
        // refused rows leave that column empty and unused.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::addColumn<QString>("mostrado");
        const QString perc = "Percentual inválido, verifique e corrija";
        // The upper bound is inclusive, and rates are shown with four decimals; the next row
        // exceeds it by the smallest step that format can show.
        QTest::newRow("rate 100") << int(Campo::Percentual) << "100" << "" << "100,0000";
        QTest::newRow("rate 100.0001") << int(Campo::Percentual) << "100,0001" << perc << "";
        QTest::newRow("rate negative") << int(Campo::Percentual) << "-0,01" << perc << "";
        QTest::newRow("rate not a number") << int(Campo::Percentual) << "abc" << perc << "";
        QTest::newRow("base zero") << int(Campo::Base) << "0" << "" << "0,00";
        // Input without thousands separators is accepted. The third decimal is exactly a half and
        // goes up, from 1.234,565 to 1.234,57.
        QTest::newRow("base rounded half up") << int(Campo::Base) << "1234,565" << "" << "1.234,57";
        QTest::newRow("base at bound") << int(Campo::Base) << "922337203685477" << "" << "922.337.203.685.477,00";
        // One cent above the bound accepted in the previous row.
        QTest::newRow("base above bound") << int(Campo::Base) << "922337203685477,01" << "Valor inválido, verifique e corrija" << "";
        QTest::newRow("quantity shown with 3") << int(Campo::Quantidade) << "12,3456" << "" << "12,346";
        QTest::newRow("quantity negative") << int(Campo::Quantidade) << "-1" << "Quantidade inválida, verifique e corrija" << "";
        // No more than the quantity column holds (14 integer digits).
        QTest::newRow("quantity beyond its column") << int(Campo::Quantidade) << "100000000000000" << "Quantidade inválida, verifique e corrija" << "";
        // With no comma present, this dot is read as the decimal sign, unlike the dots in
        // "1.000,00".
        QTest::newRow("rate per unit 4 decimals") << int(Campo::AliqQuantidade) << "0.5" << "" << "0,5000";
        // A rate of 14 integer digits is already refused here, a length that the quantity still
        // allows.
        QTest::newRow("rate per unit beyond its column") << int(Campo::AliqQuantidade) << "10000000000000" << "Valor inválido, verifique e corrija" << "";
        QTest::newRow("increase negative") << int(Campo::Acrescimo) << "-1" << "Valor total dos ajustes de acréscimo inválido, verifique e corrija" << "";
        // A blank amount is an error and is not read as zero.
        QTest::newRow("reduction blank") << int(Campo::Reducao) << "" << "Valor total dos ajustes de redução inválido, verifique e corrija" << "";
        QTest::newRow("origin blank") << int(Campo::Origem) << "" << "Opção deverá ser informada" << "";
        QTest::newRow("origin invalid") << int(Campo::Origem) << "9 - x" << "Opção inválida, verifique e corrija" << "";
    }
    void limites() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, mostrado);
        const Campo c = Campo(campo);
        Valores v = valido();
        // de() gives access to the field that belongs to c, so one line can change any of them in
        // an otherwise valid credit.
        v.de(c) = texto;
        QCOMPARE(verifica(c, v), mensagem);
        // mostra may return no value; "?" then takes its place and fails the comparison, as no row
        // expects it.
        if (mensagem.isEmpty()) QCOMPARE(mostra(c, texto).value_or("?"), mostrado);
    }

    // Each result is rounded once, from the exact product to cents.
    void creditoCalculado_data() {
        QTest::addColumn<bool>("porBase");
        QTest::addColumn<QString>("quantia");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("credito");
        QTest::newRow("1.000,00 at 1,65 %") << true << "1.000,00" << "1,6500" << "16,50";
        QTest::newRow("4.000,00 at 7,60 %") << true << "4.000,00" << "7,6000" << "304,00";
        // 0,50 x 1 % = 0,005, exactly half a cent, which rounds away from zero.
        QTest::newRow("half a cent goes up") << true << "0,50" << "1,0000" << "0,01";
        // 0,00495: rounding to four decimals first would give 0,0050 and then 0,01.
        QTest::newRow("just under half a cent stays") << true << "0,30" << "1,6500" << "0,00";
        // At 100 % the credit equals the base, so every digit of the largest accepted amount has
        // to survive the calculation.
        QTest::newRow("large base exact") << true << "922.337.203.685.477,00" << "100,0000" << "922.337.203.685.477,00";
        QTest::newRow("quantity x rate") << false << "1.234,567" << "0,8000" << "987,65";  // 987,6536
        QTest::newRow("quantity zero") << false << "0" << "0,8000" << "0,00";
        // 1 x 0,0050 = 0,005, the same half-cent rule on the quantity path.
        QTest::newRow("rate per unit half up") << false << "1,000" << "0,0050" << "0,01";
    }
    void creditoCalculado() {
        QFETCH(bool, porBase);
        QFETCH(QString, quantia);
        QFETCH(QString, aliquota);
        QFETCH(QString, credito);
        // With a base the rate is a percentage; with a quantity it is money per unit, so nothing
        // is divided by 100.
        QCOMPARE(porBase ? creditoPorBase(quantia, aliquota) : creditoPorQuantidade(quantia, aliquota), credito);
    }

    void disponivelESaldo() {
        QCOMPARE(disponivel("100,00", "10,00", "5,00", "20,00"), QStringLiteral("85,00"));
        // A borrow runs through all the groups: 1.000.000,01 - 0,02 = 999.999,99. Operands written
        // as a plain "0" are accepted.
        QCOMPARE(disponivel("1.000.000,01", "0", "0", "0,02"), QStringLiteral("999.999,99"));
        QCOMPARE(saldo("85,00", "85,00"), QStringLiteral("0,00"));
        QCOMPARE(saldo("85,00", "60,01"), QStringLiteral("24,99"));
    }

    // Base details: bounds and the non-cumulative part as total minus cumulative part.
    void detalheBase_data() {
        // textos holds the fields by position: total, cumulative part, non-cumulative part, base
        // and total quantity come first; the sixth stays "0" in these rows.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("mensagem");
        const QString diverge = "Valor diverge do esperado, verifique e corrija";
        QTest::newRow("parts add up") << int(CampoBase::NaoCumulativa) << QStringList{"1.000,00", "400,00", "600,00", "0", "0", "0"} << "";
        QTest::newRow("non-cumulative off") << int(CampoBase::NaoCumulativa) << QStringList{"1.000,00", "400,00", "500,00", "0", "0", "0"} << diverge;
        // 1.200 - 400 = 800, no longer the 600 entered. A change of the total thus makes a part
        // that was accepted before invalid, so that part has to be checked again.
        QTest::newRow("total changed after the parts") << int(CampoBase::NaoCumulativa) << QStringList{"1.200,00", "400,00", "600,00", "0", "0", "0"} << diverge;
        QTest::newRow("base zero") << int(CampoBase::Base) << QStringList{"0", "0", "0", "0,00", "0", "0"} << "";
        QTest::newRow("base negative") << int(CampoBase::Base) << QStringList{"0", "0", "0", "-1,00", "0", "0"} << "Valor da Base de Cálculo do Crédito inválido, verifique e corrija";
        QTest::newRow("base not a number") << int(CampoBase::Base) << QStringList{"0", "0", "0", "x", "0", "0"} << "Valor da Base de Cálculo do Crédito inválido, verifique e corrija";
        QTest::newRow("base at bound") << int(CampoBase::Base) << QStringList{"0", "0", "0", "922337203685477", "0", "0"} << "";
        QTest::newRow("base above bound") << int(CampoBase::Base) << QStringList{"0", "0", "0", "922337203685477,01", "0", "0"} << "Valor da Base de Cálculo do Crédito inválido, verifique e corrija";
        QTest::newRow("total negative") << int(CampoBase::Total) << QStringList{"-5", "0", "0", "0", "0", "0"} << "Valor total da Base de Cálculo inválido, verifique e corrija";
        // 15 integer digits, one more than the quantity column holds.
        QTest::newRow("quantity beyond its column") << int(CampoBase::QtdTotal) << QStringList{"0", "0", "0", "0", "100000000000000", "0"} << "Quantidade inválida, verifique e corrija";
    }
    void detalheBase() {
        QFETCH(int, campo);
        QFETCH(QStringList, textos);
        QFETCH(QString, mensagem);
        // The whole list is passed even for one field, because the non-cumulative part is judged
        // against the total and the cumulative part.
        QCOMPARE(verificaBase(CampoBase(campo), textos), mensagem);
    }

    void valorAjuste_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        // Unlike a base, an adjustment must be greater than zero.
        QTest::newRow("zero refused") << "0,00" << false;
        QTest::newRow("one cent") << "0,01" << true;
        // 0,004 is positive but becomes 0,00 in cents, so the value is judged after rounding.
        QTest::newRow("rounds to zero") << "0,004" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("at bound") << "922337203685477" << true;
        QTest::newRow("above bound") << "922337203685477,01" << false;
    }
    void valorAjuste() {
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        QCOMPARE(verificaAjuste(valor).isEmpty(), aceito);
        // Zero, negative and too large share one message.
        if (!aceito) QCOMPARE(verificaAjuste(valor), QStringLiteral("Valor do ajuste inválido, verifique e corrija"));
    }
};

VEXQZ_TEST_APPLESS_MAIN(TstCreditRules)

}  // namespace in_tst_credit_rules
#include "tst_credit_rules.moc"
