// Rules of the other operations and of the withholdings at source, as tables: what each kind
// of operation requires, the credit base of a credit-bearing tax situation, the amounts and
// rates, the lists' codes and the CNPJ or CPF of a withholding's source.
#include <QtTest>

#include "sped/registers/other/RegrasOutras.h"
#include "support/TestMain.h"

namespace in_tst_other_rules {
using namespace vexqz;
using namespace vexqz::outras;

// Each rule under test returns a message, empty when the input is accepted, so the tests compare
// isEmpty() or the exact text. Qt Test runs a slot once per row of the slot with the same name
// plus "_data". The class has no fields, so no row depends on another.
class TstOtherRules : public QObject {
    Q_OBJECT
private slots:
    // Kind "0" (a credit) needs its participant; revenues need their description.
    void requiredByKind_data() {
        // Column names and types must match the QFETCH lines of requiredByKind, which look the
        // values up by name at run time.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("participant");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("participantOk");
        QTest::addColumn<bool>("descriptionOk");
        // Fourteen blanks, a code field at full width with nothing in it, count as no participant.
        QTest::newRow("credit without participant") << "0" << "              " << "" << false << true;
        QTest::newRow("credit with participant") << "0" << "00000000000003" << "" << true << true;
        // Two blanks are refused as a description, so the rule looks past blanks and not just for
        // an empty string.
        QTest::newRow("revenue without participant, no description") << "1" << "" << "  " << true << false;
        QTest::newRow("revenue not subject, described") << "2" << "" << "SUCATA" << true << true;
        // With no kind chosen the participant rule answers as for "0": it refuses the empty
        // participant with the same message.
        QTest::newRow("kind not chosen: participant asked for") << "" << "" << "X" << false << true;
    }
    void requiredByKind() {
        QFETCH(QString, kind);
        QFETCH(QString, participant);
        QFETCH(QString, description);
        QFETCH(bool, participantOk);
        QFETCH(bool, descriptionOk);
        QCOMPARE(checaParticipante(kind, participant).isEmpty(), participantOk);
        // The wording is compared on refusals; for accepted rows the line above has already shown
        // that the message is empty.
        if (!participantOk)
            QCOMPARE(checaParticipante(kind, participant),
                     QStringLiteral("Operação representativa de crédito o código do participante deverá ser informado"));
        // Here acceptance alone is compared, so a change to the wording of the description message
        // would not fail this test.
        QCOMPARE(checaDescricao(kind, description).isEmpty(), descriptionOk);
    }

    void creditBase_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("pis");
        QTest::addColumn<bool>("cofins");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no credit, empty") << "" << false << false << true;
        // Either flag is enough to make the base required: this row sets PIS alone, the next one
        // Cofins alone. Blanks count as empty here too.
        QTest::newRow("PIS credit, empty") << "  " << true << false << false;
        QTest::newRow("Cofins credit, empty") << "" << false << true << false;
        QTest::newRow("credit, given") << "06" << true << true << true;
    }
    void creditBase() {
        QFETCH(QString, base);
        QFETCH(bool, pis);
        QFETCH(bool, cofins);
        QFETCH(bool, ok);
        QCOMPARE(checaBaseCredito(base, pis, cofins).isEmpty(), ok);
    }

    void amounts_data() {
        QTest::addColumn<int>("kind");  // 0 operation value, 1 amount, 2 rate, 3 withholding total
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Zero separates the checks: an operation value and a withholding total refuse it, a plain
        // amount accepts it.
        QTest::newRow("operation 0") << 0 << "0" << false;
        // The dot groups thousands and the comma marks the decimals, as Brazilian users type
        // amounts.
        QTest::newRow("operation 1.000,00") << 0 << "1.000,00" << true;
        // The text is a well-formed number of fifteen digits, so it is refused for its size and
        // not for its form.
        QTest::newRow("operation above the limit") << 0 << "922337203685478" << false;
        QTest::newRow("amount 0") << 1 << "0" << true;
        QTest::newRow("amount negative") << 1 << "-1" << false;
        QTest::newRow("amount not a number") << 1 << "1x" << false;
        QTest::newRow("rate 100") << 2 << "100" << true;
        // The upper bound is inclusive: 100 passes in the row above, and one hundredth more is
        // refused.
        QTest::newRow("rate above 100") << 2 << "100,01" << false;
        QTest::newRow("total 0") << 3 << "0,00" << false;
        QTest::newRow("total 0,01") << 3 << "0,01" << true;
    }
    void amounts() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        Valor v;
        // The column picks the check; a value other than 0, 1 or 2 falls through to
        // checaValorTotal. The parsed amount goes to the out parameter, which this test does not
        // compare.
        const QString m = kind == 0   ? checaValorOperacao(text, &v)
                          : kind == 1 ? checaValor(text, &v)
                          : kind == 2 ? checaTaxa(text, &v)
                                      : checaValorTotal(text, &v);
        QCOMPARE(m.isEmpty(), ok);
    }

    // The proposed contribution: base x rate / 100, to the cent; nothing for a rate of 0.
    void contribution() {
        // 1000 x 1,65 / 100 = 16,50. Valor::parse takes a comma as well as a lone dot for the
        // decimals, so "1,65" and "16.5" can stand side by side.
        QCOMPARE(contribuicao(*Valor::parse("1000"), *Valor::parse("1,65")), *Valor::parse("16.5"));
        QCOMPARE(contribuicao(*Valor::parse("1000"), *Valor::parse("7,6")), *Valor::parse("76"));
        // 33,33 x 1,65 / 100 = 0,549945, which rounds to 0,55; cutting off after the cents would
        // give 0,54 and fail here.
        QCOMPARE(contribuicao(*Valor::parse("33,33"), *Valor::parse("1,65")), *Valor::parse("0.55"));
        QCOMPARE(contribuicao(*Valor::parse("1000"), Valor()), Valor());
    }

    void lists_data() {
        QTest::addColumn<int>("list");  // 0 kind, 1 origin, 2 nature, 3 indicator 0/1
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind blank") << 0 << "" << "" << "Tipo de operação deverá ser informado";
        // The input is the whole entry of the list, from which the check takes the code. Entries
        // are picked by position, so reordering a list breaks these rows.
        QTest::newRow("kind 2") << 0 << itensIndOper().at(2) << "2" << "";
        // This has the shape of an entry but a code outside the list: it gets the "inválido"
        // message, not the one for a blank, and hands back no code.
        QTest::newRow("kind 3") << 0 << "3 - x" << "" << "Tipo de operação inválido, verifique e corrija";
        QTest::newRow("origin 1") << 1 << itensOrigem().at(1) << "1" << "";
        QTest::newRow("origin blank") << 1 << "" << "" << "Tipo origem do crédito deverá ser informado";
        // Position and code differ in this list: the entry at index 5 carries "99", so a code
        // cannot be worked out from its index.
        QTest::newRow("nature 99") << 2 << itensNaturezaRetencao().at(5) << "99" << "";
        QTest::newRow("nature 06") << 2 << "06 - x" << "" << "Código indicador inválido, verifique e corrija";
        QTest::newRow("nature blank") << 2 << "" << "" << "Código indicador deverá ser informado";
        QTest::newRow("indicator 1") << 3 << itensCondicaoDeclarante().at(1) << "1" << "";
        QTest::newRow("indicator 2") << 3 << "2 - x" << "" << "Indicador inválido, verifique e corrija";
    }
    void lists() {
        QFETCH(int, list);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // Starts empty, so the rows that expect a message also show that a refused text leaves no
        // code behind.
        QString c;
        const QString m = list == 0   ? checaIndOper(text, &c)
                          : list == 1 ? checaOrigem(text, &c)
                          : list == 2 ? checaNaturezaRetencao(text, &c)
                                      : checaIndicador01(text, &c);
        QCOMPARE(m, message);
        QCOMPARE(c, code);
    }

    // The source written with a withholding: exactly one of CNPJ and CPF, with right check
    // digits and not one digit repeated (numbers the check digits accept but nobody holds).
    void source_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("message");
        // Zeros at full width, 14 for a CNPJ and 11 for a CPF, mean "not given" to the check.
        const QString zCnpj(14, QLatin1Char('0')), zCpf(11, QLatin1Char('0'));
        QTest::newRow("valid CNPJ") << "12345678000195" << zCpf << "";
        QTest::newRow("valid CPF") << zCnpj << "52998224725" << "";
        QTest::newRow("neither") << zCnpj << zCpf << "CNPJ ou CPF deverá ser informado para a Empresa Nacional.";
        // Giving both gets the same message as giving neither, because the rule asks for exactly
        // one.
        QTest::newRow("both") << "12345678000195" << "52998224725"
                              << "CNPJ ou CPF deverá ser informado para a Empresa Nacional.";
        // This is the valid CNPJ above with its last check digit raised from 5 to 6.
        QTest::newRow("CNPJ wrong digit") << "12345678000196" << zCpf << "CNPJ inválido";
        QTest::newRow("CNPJ one digit repeated") << "11111111111111" << zCpf << "CNPJ inválido";
        QTest::newRow("CPF wrong digit") << zCnpj << "52998224726" << "CPF inválido";
        // Its check digits do fit: the weights 10 to 2 give 108, remainder 9 by 11, digit 2; the
        // weights 11 to 2 give 130, again remainder 9 and digit 2. A separate test for repeated
        // digits must therefore refuse it.
        QTest::newRow("CPF one digit repeated") << zCnpj << "22222222222" << "CPF inválido";
    }
    void source() {
        QFETCH(QString, cnpj);
        QFETCH(QString, cpf);
        QFETCH(QString, message);
        QCOMPARE(checaFonteRetencao(cnpj, cpf), message);
    }

    void sourceFields() {
        // The blanks around are dropped and the 13 digits left are filled with a zero on the left
        // to 14.
        QCOMPARE(cnpjDoCampo(QStringLiteral("  1234567800019 ")), QStringLiteral("01234567800019"));
        // An empty field becomes eleven zeros, the form that checaFonteRetencao takes as no CPF.
        QCOMPARE(cpfDoCampo(QString()), QStringLiteral("00000000000"));
        // The apostrophe is dropped before the filling, so ten digits remain and one zero is
        // added.
        QCOMPARE(cpfDoCampo(QStringLiteral("'5299822472")), QStringLiteral("05299822472"));
    }
};

VEXQZ_TEST_MAIN(TstOtherRules)

}  // namespace in_tst_other_rules
#include "tst_other_rules.moc"
