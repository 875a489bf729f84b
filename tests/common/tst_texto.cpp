/*
 * Qt Test cases for the text, error-message, path and Latin-1 helpers in namespace vexqz. Most are
 * table driven: a slot ending in _data fills rows, and the slot of the same name without that
 * suffix runs once per row and compares the result with the expected text. The other slots check
 * helpers that change their argument, touch the disk or report through an output parameter.
 * Dialogs go to a scripted service that records them, so the error box can be inspected after the
 * call.
 */
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/DialogService.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace in_tst_texto {
using namespace vexqz;

// Qt Test finds the cases by introspection, so each must stay a private slot, and a table must
// keep the exact name of its test plus _data.
class TstTexto : public QObject {
    Q_OBJECT

    ScriptedDialogService* m_dialogos = nullptr;

private slots:
    // Runs before every test function and again before every data row. The fresh service starts
    // with no recorded boxes, which the count of exactly one in mostraErro relies on.
    void init() {
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }

    void mostraErro_data() {
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("esperado");
        // Lines end in a lone CR, and the origin and program lines have different indents; the
        // comparison is exact, so every blank counts.
        const QString base = QStringLiteral(
            "Error #  3146\r    ODBC--call failed.\r    (Origem : DAO.Database)\r  (Programa : frmTabUni)\r");
        QTest::newRow("no context") << QString() << base;
        // A context of blanks only must add no line, just like a null one.
        QTest::newRow("blank context") << QStringLiteral("   ") << base;
        QTest::newRow("context") << QStringLiteral("Erro obtendo Unidade padrão da Empresa")
                                 << base + QStringLiteral("  Erro obtendo Unidade padrão da Empresa \r");
    }

    void mostraErro() {
        QFETCH(QString, contexto);
        QFETCH(QString, esperado);
        // The form name has to be set before the call, because the message takes its "Programa"
        // line from the session and not from the error.
        gSessao().gNomeForm = QStringLiteral("frmTabUni");
        const ErroExecucao erro{QStringLiteral("3146"), QStringLiteral("ODBC--call failed."),
                                QStringLiteral("DAO.Database")};
        QCOMPARE(MostraErro(erro, contexto), esperado);
        QCOMPARE(m_dialogos->shown.size(), 1);
        const auto& caixa = m_dialogos->shown.first();
        QCOMPARE(caixa.icon, MsgIcon::None);
        QCOMPARE(caixa.buttons, MsgButtons::Ok);
        // The returned text keeps CR while the box shows LF. The replacement works in place, hence
        // the copy of the expected string.
        QCOMPARE(caixa.text, QString(esperado).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }

    void limpezas_data() {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("apostrophes") << "TiraApostrofo" << "D'Ávila's" << "D Ávila s";
        QTest::newRow("ampersand") << "TiraEComercial" << "&Incluir && &Fim" << "Incluir  Fim";
        QTest::newRow("points") << "TiraPontos" << "1.234.567,89" << "1234567,89";
        // Each control character becomes its own blank, so the CR LF pair gives two and is not
        // merged into one.
        QTest::newRow("CR LF is two blanks") << "TiraQuebrasLinha" << "abc\r\ndef" << "abc  def";
        QTest::newRow("lone LF keeps the next letter") << "TiraQuebrasLinha" << "abc\ndef" << "abc def";
        QTest::newRow("TAB keeps the next letter") << "TiraQuebrasLinha" << "a\tb" << "a b";
        QTest::newRow("control in last position") << "TiraQuebrasLinha" << "abc\n" << "abc ";
        QTest::newRow("two controls in a row") << "TiraQuebrasLinha" << "\n\nx" << "  x";
        QTest::newRow("digits only") << "SomenteDigitos" << "12.345-678/x9" << "123456789";
        QTest::newRow("URL: blank, LF and UTF-8 bytes") << "CodificaUrlUtf8" << "a b\nçZ9" << "a%20b%0A%C3%A7Z9";
        // Bytes below 16 need the leading zero, %01 and not %1. The hyphen is escaped too, unlike
        // in common percent-encoders that leave it alone.
        QTest::newRow("URL: low byte has two digits") << "CodificaUrlUtf8" << QStringLiteral("\x01-") << "%01%2D";
        // The cut is at the first hyphen: "21.101 - Notas - Produtos" keeps "21.101 - " and drops
        // both words after it. With no hyphen, none of the title is kept.
        QTest::newRow("heading prefix with hyphen") << "PrefixoTitulo" << "21.101 - Notas - Produtos"
                                                    << "QZ -21.101 - ";
        QTest::newRow("heading prefix without hyphen") << "PrefixoTitulo" << "Notas" << "QZ - ";
        QTest::newRow("accents removed") << "RemoveAcentos" << "Ação Inválida ÇÜ" << "Acao Invalida CU";
    }

    void limpezas() {
        QFETCH(QString, rotina);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QString resultado;
        // The routine name in the row selects the call, so a new routine needs a branch here as
        // well as its rows. An unmatched name leaves the result empty and the comparison fails.
        // as_const keeps the call from binding to a non-const reference, the form tested in
        // porReferenciaMudaAVariavel.
        if (rotina == QLatin1String("TiraApostrofo")) resultado = TiraApostrofo(std::as_const(entrada));
        else if (rotina == QLatin1String("TiraEComercial")) resultado = TiraEComercial(entrada);
        else if (rotina == QLatin1String("TiraPontos")) resultado = TiraPontos(std::as_const(entrada));
        else if (rotina == QLatin1String("TiraQuebrasLinha")) resultado = TiraQuebrasLinha(std::as_const(entrada));
        else if (rotina == QLatin1String("SomenteDigitos")) resultado = SomenteDigitos(entrada);
        else if (rotina == QLatin1String("CodificaUrlUtf8")) resultado = CodificaUrlUtf8(entrada);
        else if (rotina == QLatin1String("PrefixoTitulo")) resultado = PrefixoTitulo(entrada);
        else if (rotina == QLatin1String("RemoveAcentos")) resultado = RemoveAcentos(entrada);
        QCOMPARE(resultado, esperado);
    }

    void porReferenciaMudaAVariavel() {
        QString t = QStringLiteral("O'Neil\n");
        QCOMPARE(TiraApostrofo(t), QStringLiteral("O Neil\n"));
        // Expects no apostrophe although t was created with one, so it passes only if the previous
        // call changed t itself besides returning the text.
        QCOMPARE(TiraQuebrasLinha(t), QStringLiteral("O Neil "));
        QCOMPARE(t, QStringLiteral("O Neil "));
        QString p = QStringLiteral("1.5");
        TiraPontos(p);
        QCOMPARE(p, QStringLiteral("15"));
    }

    void substituiTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("procura");
        QTest::addColumn<QString>("substituto");
        // Start positions count from 1. A quantity of -1 replaces every match, and mode 0 compares
        // case-sensitively while 1 ignores case.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("all") << "a-b-c" << "-" << "+" << 1 << -1 << 0 << "a+b+c";
        QTest::newRow("count 1") << "a-b-c" << "-" << "+" << 1 << 1 << 0 << "a+b-c";
        // Position 3 is the "b", so only the second hyphen changes, and the text before the start
        // is still returned.
        QTest::newRow("from position 3") << "a-b-c" << "-" << "+" << 3 << -1 << 0 << "a-b+c";
        // The search must resume after the inserted text. Each of the three original letters
        // doubles once; rescanning the replacement would never end.
        QTest::newRow("replacement holds the text") << "banana" << "a" << "aa" << 1 << -1 << 0 << "baanaanaa";
        QTest::newRow("binary compare") << "Casa casa" << "casa" << "lar" << 1 << -1 << 0 << "Casa lar";
        QTest::newRow("text compare") << "Casa casa" << "casa" << "lar" << 1 << -1 << 1 << "lar lar";
        QTest::newRow("empty search") << "abc" << "" << "x" << 1 << -1 << 0 << "abc";
        QTest::newRow("removal") << "a, b, c" << ", " << "" << 1 << -1 << 0 << "abc";
    }

    void substituiTexto() {
        QFETCH(QString, texto);
        QFETCH(QString, procura);
        QFETCH(QString, substituto);
        QFETCH(int, inicio);
        QFETCH(int, quantidade);
        QFETCH(int, modo);
        QFETCH(QString, esperado);
        QCOMPARE(SubstituiTexto(texto, procura, substituto, inicio, quantidade, modo), esperado);
    }

    // A cause and what follows it: one full stop between them, whether the cause ends in one
    // (a lost connection's words) or not.
    void appendSentence_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("frase");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cause without a stop") << "recusado pelo gatilho" << "Linhas de 1 a 5 não gravadas"
                                              << "recusado pelo gatilho. Linhas de 1 a 5 não gravadas";
        QTest::newRow("cause ending in a stop") << "Conexão com o banco de dados perdida." << "Linhas de 1 a 5 não gravadas"
                                                << "Conexão com o banco de dados perdida. Linhas de 1 a 5 não gravadas";
        // A null sentence must leave the cause untouched, with no trailing blank.
        QTest::newRow("nothing to add") << "Conexão com o banco de dados perdida." << QString()
                                        << "Conexão com o banco de dados perdida.";
        QTest::newRow("no cause") << QString() << "Arquivo não gerado." << "Arquivo não gerado.";
    }
    void appendSentence() {
        QFETCH(QString, texto);
        QFETCH(QString, frase);
        QFETCH(QString, esperado);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function inside the class.
        QCOMPARE(vexqz::appendSentence(texto, frase), esperado);
    }

    void posicaoTexto() {
        // The text sought comes first, the text searched second. Positions count from 1, so "LIN"
        // after the three letters of "IMP" is at 4, and 0 means not found.
        QCOMPARE(PosicaoTexto(QStringLiteral("LIN"), QStringLiteral("IMPLIN1")), 4);
        QCOMPARE(PosicaoTexto(QStringLiteral("X"), QStringLiteral("IMPLIN1")), 0);
        QCOMPARE(PosicaoTexto(QStringLiteral("I"), QStringLiteral("IMPLIN1")), 1);
    }

    void existeCaminho() {
        // The directory and its contents are removed when this object goes out of scope, also when
        // a check fails and returns early.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("Sub Pasta"));
        QFile f(dir.filePath(QStringLiteral("CEP.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(ExisteCaminho(dir.path()));
        QVERIFY(ExisteCaminho(dir.filePath(QStringLiteral("Sub Pasta"))));
        QVERIFY(ExisteCaminho(dir.filePath(QStringLiteral("CEP.TXT"))));
        // A wildcard in the last part of the path counts as existing when at least one entry
        // matches.
        QVERIFY(ExisteCaminho(dir.filePath(QStringLiteral("*.TXT"))));
        // A backslash must work as a separator even after a path written with forward slashes.
        QVERIFY(ExisteCaminho(dir.path() + QStringLiteral("\\CEP.TXT")));
        QVERIFY(!ExisteCaminho(dir.filePath(QStringLiteral("*.DOC"))));
        QVERIFY(!ExisteCaminho(dir.filePath(QStringLiteral("nada/CEP.TXT"))));
        QVERIFY(!ExisteCaminho(QStringLiteral("  ")));
    }

    void latin1SemPerdaSilenciosa() {
        // Starts at -1, a value no count can have, so a call that never writes the output is
        // noticed.
        int trocados = -1;
        const QByteArray bytes = CodificaLatin1(QStringLiteral("Ação – Łódź €"), &trocados);
        // The dash, the barred L and the euro sign have no ISO-8859-1 form; ź loses its accent.
        QCOMPARE(bytes, QByteArray("A\xE7\xE3o ? ?\xF3" "dz ?"));
        // The count covers the three question marks plus the ź, which became a plain z: a lost
        // accent is also a replacement.
        QCOMPARE(trocados, 4);
        QCOMPARE(DecodificaLatin1(QByteArray("S\xE3o Paulo")), QStringLiteral("São Paulo"));
        CodificaLatin1(QStringLiteral("São Paulo"), &trocados);
        // The variable still held 4, so zero shows that each call sets the count afresh and does
        // not add to it.
        QCOMPARE(trocados, 0);
    }
};

// The moc output included below needs the complete class definition, so that include must stay
// after the class.
VEXQZ_TEST_GUILESS_MAIN(TstTexto)

}  // namespace in_tst_texto
#include "tst_texto.moc"
