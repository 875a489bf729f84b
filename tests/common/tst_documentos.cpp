/*
 * Checks validation, formatting and normalising of Brazilian CPF, CNPJ and state registration
 * numbers. The CPF and CNPJ tables give two separate expectations per row, whether the check
 * digits hold and whether one character is repeated throughout, because a number can meet both
 * conditions. A CNPJ may arrive with 14 characters or with a leading zero as a fifteenth, and may
 * contain letters.
 */
#include "common/Documentos.h"
#include "support/TestMain.h"

#include <QtTest>

namespace in_tst_documentos {
using namespace vexqz;

class TstDocumentos : public QObject {
    Q_OBJECT

private slots:
    void cpf_data() {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("repetido");
        // The first nine digits weighted 10 down to 2 sum to 295, remainder 9 modulo 11, so the
        // first check digit is 11 - 9 = 2; the second works out to 5 the same way.
        QTest::newRow("valid") << "52998224725" << true << false;
        // Here the sum is 210, remainder 1, and 11 - 1 = 10 does not fit one digit, so the check
        // digit is 0.
        QTest::newRow("valid, check digit 09") << "12345678909" << true << false;
        QTest::newRow("second digit off") << "52998224724" << false << false;
        QTest::newRow("first digit off") << "52998224715" << false << false;
        QTest::newRow("all zeros pass the check") << "00000000000" << true << true;
        // Arithmetic alone accepts this number, so callers need CpfCnpjRepetido as well to turn it
        // away.
        QTest::newRow("repeated digit passes the check") << "11111111111" << true << true;
        QTest::newRow("too short") << "5299822472" << false << false;
        // The dots bring this to exactly 11 characters, so the length fits and the characters must
        // be what fails.
        QTest::newRow("not digits") << "529.982.247" << false << false;
    }

    void cpf() {
        QFETCH(QString, cpf);
        QFETCH(bool, valido);
        QFETCH(bool, repetido);
        QCOMPARE(CpfValido(cpf), valido);
        QCOMPARE(CpfCnpjRepetido(cpf), repetido);
    }

    void cnpj_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("repetido");
        QTest::newRow("valid") << "011222333000181" << true << false;
        QTest::newRow("valid, 14 digits") << "11222333000181" << true << false;
        QTest::newRow("valid 2") << "012345678000195" << true << false;
        QTest::newRow("second digit off") << "011222333000182" << false << false;
        QTest::newRow("first digit off") << "011222333000191" << false << false;
        QTest::newRow("all zeros pass the check") << "000000000000000" << true << true;
        // The weights sum to 58, remainder 3, which calls for check digit 8 instead of 1.
        QTest::newRow("repeated ones fail the check") << "011111111111111" << false << true;
        QTest::newRow("wrong length") << "1122233300018" << false << false;
        // A letter counts as its ASCII code minus 48, so A is 17. The weighted sum is 459,
        // remainder 8, giving 3; the second digit is 5.
        QTest::newRow("alphanumeric") << "12ABC34501DE35" << true << false;
        QTest::newRow("alphanumeric, 15 characters") << "012ABC34501DE35" << true << false;
        QTest::newRow("alphanumeric, letters only") << "AAAAAAAAAAAA45" << true << false;
        QTest::newRow("alphanumeric, lower case") << "12abc34501de35" << true << false;
        QTest::newRow("alphanumeric, digit off") << "12ABC34501DE36" << false << false;
        // D is one more than C at weight 9, so the sum becomes 468 and the first check digit would
        // be 5, not 3.
        QTest::newRow("alphanumeric, letter changed") << "12ABD34501DE35" << false << false;
        QTest::newRow("letter in the check digits") << "12ABC34501DE3A" << false << false;
        QTest::newRow("sign among the characters") << "12AB-34501DE35" << false << false;
        // Ç is one QChar, so the length remains 14; being a letter is not enough, it must be A to
        // Z.
        QTest::newRow("accented letter") << QString::fromUtf8("12ABÇ34501DE35") << false << false;
        QTest::newRow("one letter repeated") << "BBBBBBBBBBBBBB" << false << true;
    }

    void cnpj() {
        QFETCH(QString, cnpj);
        QFETCH(bool, valido);
        QFETCH(bool, repetido);
        QCOMPARE(CnpjValido(cnpj), valido);
        // Dropping the leading zero matters for 011111111111111, which otherwise mixes two digits.
        // Text shorter than 14 is kept whole by right().
        QCOMPARE(CpfCnpjRepetido(cnpj.right(14)), repetido);
    }

    void formatos() {
        // The CPF form has only the hyphen, no dots, unlike the CNPJ form, which also drops the
        // leading zero of a 15-character input.
        QCOMPARE(FormataCpf(QStringLiteral("52998224725")), QStringLiteral("529982247-25"));
        QCOMPARE(FormataCnpj(QStringLiteral("011222333000181")), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(FormataCnpj(QStringLiteral("012ABC34501DE35")), QStringLiteral("12.ABC.345/01DE-35"));
        QCOMPARE(NormalizaCnpj(QStringLiteral(" 12.abc.345/01de-35 ")), QStringLiteral("12ABC34501DE35"));
        QCOMPARE(NormalizaCnpj(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    }

    void inscricaoEstadualPassaAoVerificador() {
        QCOMPARE(ValidaInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("SP")), 0);
        // Result 1 means a wrong check digit: for SP the last one is 125 modulo 11 = 4, so 5
        // fails.
        QCOMPARE(ValidaInscricaoEstadual(QStringLiteral("110042490115"), QStringLiteral("SP")), 1);
        // ZZ is no state, and its result must differ from both valid (0) and invalid (1).
        QVERIFY(ValidaInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("ZZ")) > 1);
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstDocumentos)

}  // namespace in_tst_documentos
#include "tst_documentos.moc"
