/*
 * Checks ConsisteInscricaoEstadual, which judges a registration number for a given state and
 * returns an int code: valid, invalid or unknown state. porEstado_data builds the table and
 * porEstado runs once for each row, so a new case takes a new row and no new code. The rows share
 * no state and do not depend on their order.
 */
#include "platform/InscricaoEstadual.h"
#include "support/TestMain.h"

#include <QtTest>

namespace in_tst_inscricaoestadual {
using namespace vexqz;

class TstInscricaoEstadual : public QObject {
    Q_OBJECT

private slots:
    // Valid numbers are the examples each state's published rule is illustrated with;
    // each invalid one is a valid number with one check digit changed.
    void porEstado_data() {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("inscricao");
        QTest::addColumn<int>("esperado");
        struct Caso { const char* uf; const char* valida; const char* invalida; };
        // An entry gives two rows: the AL one yields "AL 240000048 valid" and "AL 240000049
        // invalid". A state may have several entries, such as PE with 9 and with 14 digits. The
        // changed digit need not be the last: for DF it is the twelfth of thirteen.
        const Caso casos[] = {
            {"AC", "0100482300112", "0100482300113"},  {"AL", "240000048", "240000049"},
            {"AP", "030123459", "030123458"},          {"AM", "999999990", "999999991"},
            {"BA", "12345663", "12345664"},            {"BA", "61234557", "61234558"},
            {"BA", "100000306", "100000307"},          {"CE", "060000015", "060000016"},
            {"DF", "0730000100109", "0730000100119"},  {"ES", "999999990", "999999991"},
            {"GO", "109876547", "109876548"},          {"MA", "120000385", "120000386"},
            {"MT", "00130000019", "00130000018"},      {"MS", "283123451", "283123456"},
            {"MG", "0623079040081", "0623079040091"},  {"PA", "159999995", "159999996"},
            {"PB", "060000015", "060000014"},          {"PR", "1234567850", "1234567851"},
            {"PE", "032141840", "032141841"},          {"PE", "18100100000049", "18100100000048"},
            {"PI", "012345679", "012345678"},          {"RJ", "99999993", "99999994"},
            {"RN", "200400401", "200400402"},          {"RN", "2000400400", "2000400401"},
            {"RS", "2243658792", "2243658793"},        {"RO", "00000000625213", "00000000625214"},
            {"RO", "101625213", "101625214"},          {"RR", "240066281", "240066282"},
            {"SC", "251040852", "251040853"},          {"SP", "110042490114", "110042490115"},
            {"SP", "P011004243002", "P011004244002"},  {"SE", "271234563", "271234564"},
            {"TO", "29010227836", "29010227837"},
        };
        for (const Caso& c : casos) {
            // The state belongs in the row name: AM and ES share the number 999999990, which alone
            // would name two rows alike.
            QTest::addRow("%s %s valid", c.uf, c.valida) << QString::fromLatin1(c.uf) << QString::fromLatin1(c.valida)
                                                         << kInscricaoValida;
            QTest::addRow("%s %s invalid", c.uf, c.invalida)
                << QString::fromLatin1(c.uf) << QString::fromLatin1(c.invalida) << kInscricaoInvalida;
        }
        QTest::newRow("punctuation ignored") << "SP" << "110.042.490.114" << kInscricaoValida;
        QTest::newRow("lower-case state") << "mg" << "062.307.904/0081" << kInscricaoValida;
        // The same number as 00130000019 in the table, with its two leading zeros left out.
        QTest::newRow("MT short form padded") << "MT" << "130000019" << kInscricaoValida;
        // 251040852 without its last digit.
        QTest::newRow("wrong length") << "SC" << "25104085" << kInscricaoInvalida;
        QTest::newRow("wrong prefix") << "AC" << "0200482300112" << kInscricaoInvalida;
        QTest::newRow("letters") << "RJ" << "9999999X" << kInscricaoInvalida;
        // This number is accepted under SP above, so the refusal comes from the state.
        QTest::newRow("rural producer outside SP") << "RJ" << "P011004243002" << kInscricaoInvalida;
        QTest::newRow("blank") << "SP" << "   " << kInscricaoInvalida;
        QTest::newRow("exempt") << "SP" << "ISENTO" << kInscricaoValida;
        QTest::newRow("exempt, lower case") << "BA" << " isento " << kInscricaoValida;
        // The number is valid for SP, so the code returned can only be about the state.
        QTest::newRow("unknown state") << "XX" << "110042490114" << kInscricaoUfDesconhecida;
        QTest::newRow("blank state") << "" << "110042490114" << kInscricaoUfDesconhecida;
    }

    void porEstado() {
        QFETCH(QString, uf);
        QFETCH(QString, inscricao);
        QFETCH(int, esperado);
        // The number goes first and the state second; both are QString, so a swap would still
        // compile.
        QCOMPARE(ConsisteInscricaoEstadual(inscricao, uf), esperado);
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstInscricaoEstadual)

}  // namespace in_tst_inscricaoestadual
#include "tst_inscricaoestadual.moc"
