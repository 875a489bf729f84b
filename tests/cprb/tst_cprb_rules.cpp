// The value rules of the CPRB registers: the month field, the amounts the fields take, the
// base, contribution and consolidation total in fixed point, and the codes as stored.
#include <QtTest>

#include "sped/registers/cprb/RegrasCprb.h"
#include "support/TestMain.h"

namespace in_tst_cprb_rules {
using namespace vexqz;
using namespace vexqz::cprb;

namespace {
// The parse result is dereferenced unchecked, so the text must be one Valor::parse accepts. Cells
// read through here use a decimal point ("1234.56"), while those given to leValor use the comma.
Valor v(const char* texto) { return *Valor::parse(QString::fromLatin1(texto)); }
}  // namespace

// Qt Test runs each test slot once per row of the slot of the same name ending in _data. QFETCH
// finds a column by its name and type, so both must match the addColumn call.
class TstCprbRules : public QObject {
    Q_OBJECT
private slots:
    // The rows depend on the day fixed in mes(), 13 December 2026. The result cell counts only
    // where the month is accepted, the icon cell only where it is refused.
    void mes_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagemInvalido");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        // The caller supplies the text for a month outside 01 to 12. The two month 13 rows differ
        // only in that text, which must come back unchanged.
        const QString regime = kMesInvalidoRegime, consolidacao = kMesInvalidoConsolidacao;
        const QString periodo = QStringLiteral("Período inválido, informe o mês e o ano");
        const QString futuro = QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
        const int plain = int(MsgIcon::None), warning = int(MsgIcon::Warning);
        QTest::newRow("MMYY 20xx") << "0524" << regime << "052024" << "" << plain;
        // A two-digit year gets its century from its value: 24 becomes 2024 and 95 becomes 1995.
        QTest::newRow("MMYY 19xx") << "0595" << regime << "051995" << "" << plain;
        QTest::newRow("MMYYYY") << "112026" << regime << "112026" << "" << plain;
        QTest::newRow("current month") << "122026" << regime << "122026" << "" << plain;
        QTest::newRow("month 13, regime") << "1324" << regime << "" << regime << warning;
        QTest::newRow("month 13, consolidation") << "1324" << consolidacao << "" << consolidacao << warning;
        QTest::newRow("month 00") << "002026" << regime << "" << regime << warning;
        // Input without four or six digits gets the period message with no icon, whatever text the
        // caller supplied for an invalid month.
        QTest::newRow("three digits") << "052" << regime << "" << periodo << plain;
        QTest::newRow("letters") << "ab2026" << regime << "" << periodo << plain;
        QTest::newRow("blank") << "" << regime << "" << periodo << plain;
        // The year has to weigh before the month here: 01 is less than 12, yet 01/2027 comes after
        // 12/2026.
        QTest::newRow("next month") << "012027" << regime << "" << futuro << warning;
    }
    void mes() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagemInvalido);
        QFETCH(QString, resultado);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        // validaMes rewrites its argument as MMYYYY, so it works on a copy of the typed text.
        QString m = digitado;
        const Checagem c = validaMes(m, QDate(2026, 12, 13), mensagemInvalido);
        QCOMPARE(c.mensagem, mensagem);
        if (c.ok()) QCOMPARE(m, resultado);
        else QCOMPARE(int(c.icone), icone);
    }

    // The stored form puts the year first, and a blank month is stored as six zeros that are shown
    // as blank again.
    void mesArmazenadoEMostrado() {
        QCOMPARE(mesArmazenado("112026"), QStringLiteral("202611"));
        QCOMPARE(mesArmazenado(""), QStringLiteral("000000"));
        QCOMPARE(mesMostrado("202611"), QStringLiteral("112026"));
        QCOMPARE(mesMostrado("000000"), QString());
    }

    // With positivo set, zero is refused too; without it, only negatives are. The upper bound
    // itself is accepted.
    void valores_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("positivo");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("zero where more is asked") << "0" << true << false << "";
        QTest::newRow("zero allowed") << "0" << false << true << "0,00";
        QTest::newRow("negative") << "-1" << false << false << "";
        QTest::newRow("not a number") << "12a" << false << false << "";
        QTest::newRow("pt-BR grouping") << "1.234,5" << true << true << "1.234,50";
        QTest::newRow("at the bound") << "922337203685477" << true << true << "922.337.203.685.477,00";
        QTest::newRow("a cent above") << "922337203685477,01" << true << false << "";
    }
    void valores() {
        QFETCH(QString, texto);
        QFETCH(bool, positivo);
        QFETCH(bool, aceito);
        QFETCH(QString, mostrado);
        const auto r = leValor(texto, positivo);
        QCOMPARE(r.has_value(), aceito);
        // A refused text has no value to show, so the last cell of those rows is not compared.
        if (r) QCOMPARE(mostraValor(*r), mostrado);
    }

    // Both ends, 0 and 100, are accepted. 100,0001 must be refused rather than rounded down to
    // 100.
    void aliquotas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("hundred") << "100" << true;
        QTest::newRow("above hundred") << "100,0001" << false;
        QTest::newRow("negative") << "-0,5" << false;
    }
    void aliquotas() {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QCOMPARE(leAliquota(texto).has_value(), aceito);
    }

    // The base is activity less exclusions, and the contribution is base times rate over 100,
    // rounded to the cent: 1000 - 200 = 800, and 800 x 1.5 / 100 = 12.
    void contribuicao_data() {
        QTest::addColumn<QString>("atividade");
        QTest::addColumn<QString>("exclusoes");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("valor");
        QTest::newRow("800 at 1,5 %") << "1000" << "200" << "1.5" << "800" << "12";
        QTest::newRow("0,50 at 2,5 %: 0,0125") << "0.50" << "0" << "2.5" << "0.50" << "0.01";
        // 0.10 x 5 / 100 is exactly 0.005, which goes up to 0.01, while the 0.0125 of the row
        // above goes down to 0.01.
        QTest::newRow("half a cent rounds up") << "0.10" << "0" << "5" << "0.10" << "0.01";
        QTest::newRow("demo month") << "60000" << "2000" << "4.5" << "58000" << "2610";
        // At 100 % the base must come back unchanged, although the product before the division is
        // a hundred times larger.
        QTest::newRow("large base") << "922337203685" << "0" << "100" << "922337203685" << "922337203685";
        QTest::newRow("all excluded") << "500" << "500" << "4.5" << "0" << "0";
    }
    void contribuicao() {
        QFETCH(QString, atividade);
        QFETCH(QString, exclusoes);
        QFETCH(QString, aliquota);
        QFETCH(QString, base);
        QFETCH(QString, valor);
        const Valor b = baseCalculo(v(qPrintable(atividade)), v(qPrintable(exclusoes)));
        QCOMPARE(b, v(qPrintable(base)));
        // The cprb:: prefix is needed because this slot has the same name and would hide the
        // function under test.
        QCOMPARE(cprb::contribuicao(b, v(qPrintable(aliquota))), v(qPrintable(valor)));
    }

    void totalConsolidacao_data() {
        QTest::addColumn<QString>("apurado");
        QTest::addColumn<QString>("reducoes");
        QTest::addColumn<QString>("acrescimos");
        QTest::addColumn<QString>("total");
        QTest::newRow("reductions") << "1234.56" << "100.10" << "0" << "1134.46";
        QTest::newRow("additions") << "100" << "0" << "25.5" << "125.5";
        // 100 - 150 + 20 is -30, so the total stops at zero. Stopping at zero before the additions
        // would give 20 instead.
        QTest::newRow("reductions above the rest") << "100" << "150" << "20" << "0";
    }
    void totalConsolidacao() {
        QFETCH(QString, apurado);
        QFETCH(QString, reducoes);
        QFETCH(QString, acrescimos);
        QFETCH(QString, total);
        QCOMPARE(cprb::totalConsolidacao(v(qPrintable(apurado)), v(qPrintable(reducoes)), v(qPrintable(acrescimos))),
                 v(qPrintable(total)));
    }

    // Codes are trimmed, padded on the left with zeros, and cut from the left when too long: "123"
    // in width 2 keeps "23".
    void codigos_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("armazenado");
        QTest::newRow("activity 123") << "123" << 8 << "00000123";
        QTest::newRow("detail 12 with blanks") << " 12 " << 8 << "00000012";
        QTest::newRow("adjustment 1") << "1" << 2 << "01";
        QTest::newRow("adjustment 123 keeps its last two") << "123" << 2 << "23";
        QTest::newRow("apostrophe") << "1'2" << 8 << "0001 2";
    }
    void codigos() {
        QFETCH(QString, digitado);
        QFETCH(int, largura);
        QFETCH(QString, armazenado);
        // The expected text is padded as well, so the apostrophe row's "0001 2" stands for "000001
        // 2". rightJustified does not shorten a longer text.
        QCOMPARE(codigoZeros(digitado, largura), armazenado.rightJustified(largura, QLatin1Char('0')));
    }

    void numeroCampo_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("valido");
        for (const char* c : {"04", "06", "07", "08", "10"}) QTest::newRow(c) << QString::fromLatin1(c) << true;
        // The field number must match exactly: "4" and " 4" are neither padded nor trimmed into
        // "04". The quotes in the row name keep the blank and empty cases readable.
        for (const char* c : {"4", "05", "09", " 4", ""}) QTest::newRow(qPrintable(QStringLiteral("bad '%1'").arg(c)))
                                                               << QString::fromLatin1(c) << false;
    }
    void numeroCampo() {
        QFETCH(QString, campo);
        QFETCH(bool, valido);
        QCOMPARE(numeroCampoValido(campo), valido);
    }

    // CR and LF each become a space, so one line break leaves two, and an apostrophe becomes one.
    // Longer text is cut to 2000 characters.
    void descricaoLimpa() {
        QCOMPARE(semQuebras(QStringLiteral("a\r\nb'c")), QStringLiteral("a  b c"));
        QCOMPARE(semQuebras(QString(2100, QLatin1Char('x'))).size(), 2000);
    }
};

VEXQZ_TEST_MAIN(TstCprbRules)

}  // namespace in_tst_cprb_rules
#include "tst_cprb_rules.moc"
