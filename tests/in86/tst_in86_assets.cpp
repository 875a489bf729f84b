// VEXQZ_BOTH_BACKENDS
// The IN86 fixed assets: the year and the date rules of the register, the 271-character file
// of the demo year (a write-off in the year, the 5-digit rate) and its generator window, the
// import from the host asset module on a fixture (depreciation before and in the year, its
// start, the value in reais, write-offs, the assets it cannot import and why), and the text
// import.
#include <QApplication>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Dates.h"
#include "common/Session.h"
#include "frame/Fields.h"
#include "in86/assets/ArquivosBens.h"
#include "in86/assets/ImportacaoBensHost.h"
#include "in86/assets/ImportacoesBens.h"
#include "in86/assets/RegrasBens.h"
#include "in86/assets/frmMovQZPATBens.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_assets {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing golden file shows up in confere
// as a mismatch with the bytes produced, not as an open error.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Depends on VEXQZ_SOURCE_DIR; when it is unset the path starts at /tests and no golden file is
// found in the source tree.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// With VEXQZ_UPDATE_GOLDEN set, the golden file is first overwritten with the bytes obtained. The
// inner block matters: g is closed and flushed when it ends, before le reads the file back.
// Latin-1 gives each byte its own character, so the comparison is still byte for byte.
void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(le(golden(nome))));
}

// The values in p are bound in order to the question marks of the statement.
void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// The fixture's SQL spells '77' out as a literal, so a change here has to be made in those
// statements too.
const QString kFixture = u"77"_s;  // the host fixture's own company, apart from the demo rows

}  // namespace

// Qt Test runs the slots in the order they are declared, and they share one database that is not
// reset between them. textImport adds a 2026 asset to company 01, the company and year for which
// assetFileOfTheYear and generatorWindow expect 4 records, so it has to stay after them. The host
// import runs under company 77 and is done once, in initTestCase.
class tst_in86_assets : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // One directory serves all the slots, so each output file needs a name of its own;
    // generatorWindow, for one, checks that vazio.txt does not exist.
    QTemporaryDir m_dir;
    // Renewed by init before each test and each data row, so lastMessage speaks of the current one
    // only. It is still null while initTestCase runs the fixture import.
    ScriptedDialogService* m_dlg = nullptr;
    // Result of the one import made by importaFixture. hostImport looks up the refusals in it, and
    // hostImportReplacesOnlyItsYear compares its count with that of a second run.
    ResultadoImportacaoHost m_host;

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

    // Host assets of the fixture company, imported into 2026 once.
    void importaFixture() {
        // ImportaBensHost receives only the year; the company comes from the session, which is why
        // it is switched here and put back at the end.
        gSessao().gCodigoEmp = kFixture;
        executa(u"INSERT INTO CADITENS (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('77', 'I1', 'ITEM')"_s);
        executa(u"INSERT INTO STATUSBEM (CODIGOEMP, CODIGO, DESCRICAO, ATIVO) VALUES ('77', 'A', 'ATIVO', 'S')"_s);
        executa(u"INSERT INTO TIPOBEM (CODIGOEMP, CODIGO, DESCRICAO, IMOBILIZADO) VALUES ('77', 'T', 'TIPO', 'S')"_s);
        // The only depreciation type of the fixture. Its 12.5 is the rate hostImport expects in
        // TAXADEPRECIA, and an asset of type X finds no match.
        executa(u"INSERT INTO TIPODEPRECIA (CODIGOEMP, CODIGO, DESCRICAO, DEPRECIACAO) VALUES ('77', 'D', 'DEZ', 12.5)"_s);
        // The two transactions differ in DEPRECIA: N for the acquisition postings that make up the
        // value in reais, S for the depreciation postings.
        executa(u"INSERT INTO TRANSATIVO (CODIGOEMP, CODIGO, DESCRICAO, DEPRECIA) VALUES ('77', 'AQ', 'AQUISICAO', 'N')"_s);
        executa(u"INSERT INTO TRANSATIVO (CODIGOEMP, CODIGO, DESCRICAO, DEPRECIA) VALUES ('77', 'DP', 'DEPRECIACAO', 'S')"_s);
        // A null baixa means the asset was not written off.
        struct Bem { const char* numero; const char* incorporacao; const char* baixa; const char* tipoDeprecia; };
        // Each asset stands for one case of hostImport_data under the same number. A2 is written
        // off after 2026, A3 in it and A4 on the day before it; A5 has a type that does not exist;
        // A9 is incorporated on the day after the year ends.
        const QList<Bem> bens{{"A1", "2024-02-15", nullptr, "D"},          {"A2", "2026-01-10", "2027-03-10", "D"},
                              {"A3", "2025-01-10", "2026-05-20", "D"},     {"A4", "2020-01-10", "2025-12-31", "D"},
                              {"A5", "2025-01-10", nullptr, "X"},          {"A6", "2025-01-10", nullptr, "D"},
                              {"A8", "2025-01-10", nullptr, "D"},
                              {"A9", "2027-01-01", nullptr, "D"}};
        // The doubled quote stores D'AGUA, so the import also has to carry an apostrophe through
        // to IDENTIFICABEM. A missing write-off is bound as a null that still has the date type.
        for (const Bem& b : bens)
            executa(u"INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, ABREVIADO, CODIGOITEM, MODELO, MARCA, UNIDADEMEDIDA, "
                    "DOCREF, NUMREF, INCORPORACAO, VALOR, BAIXA, CONTACONTABILI, CONTACONTABILD, TIPOBEM, STATUS, "
                    "TIPODEPRECIA) VALUES ('77', ?, 'D''AGUA', 'I1', 'M', 'K', 'UN', 'NF', '123', ?, 1000, ?, '1.1', "
                    "'1.2', 'T', 'A', ?)"_s,
                    {QString::fromLatin1(b.numero), QDate::fromString(QString::fromLatin1(b.incorporacao), Qt::ISODate),
                     b.baixa ? QVariant(QDate::fromString(QString::fromLatin1(b.baixa), Qt::ISODate))
                             : QVariant(QMetaType(QMetaType::QDate)),
                     QString::fromLatin1(b.tipoDeprecia)});
        // Runs on across all the assets instead of restarting for each, so no two postings share a
        // sequence number.
        int seq = 0;
        auto lanca = [&](const char* bem, const char* data, const char* transacao, double valor) {
            executa(u"INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, SEQUENCIA, DATAMOV, TRANSACAO, VALOR1) "
                    "VALUES ('77', ?, ?, ?, ?, ?)"_s,
                    {QString::fromLatin1(bem), ++seq, QDate::fromString(QString::fromLatin1(data), Qt::ISODate),
                     QString::fromLatin1(transacao), valor});
        };
        // A1: the value in reais runs to the end of the leap February; depreciation before,
        // in and after the year.
        lanca("A1", "2024-02-15", "AQ", 1000);
        // The last day that counts: 1000 + 25 gives the 1025 expected as A1's value in reais.
        lanca("A1", "2024-02-29", "AQ", 25);
        // One day too late, so these 50 stay out of the 1025.
        lanca("A1", "2024-03-01", "AQ", 50);
        // Depreciation is posted as a negative and expected as a positive: 100 accumulated before
        // the year. As the earliest depreciation posting it also gives the start, 20250630.
        lanca("A1", "2025-06-30", "DP", -100);
        // The only depreciation of A1 inside 2026, hence 40 for the period.
        lanca("A1", "2026-03-31", "DP", -40);
        // After the year, so it enters neither the 100 nor the 40.
        lanca("A1", "2027-01-31", "DP", -10);
        lanca("A2", "2026-01-10", "AQ", 700);
        // The last day of the year still belongs to the period: 20 there, 0 accumulated, and a
        // start of 20261231.
        lanca("A2", "2026-12-31", "DP", -20);
        lanca("A3", "2025-01-10", "AQ", 300);
        // The last day before the year falls on the accumulated side: 30 there and 0 in the
        // period.
        lanca("A3", "2025-12-31", "DP", -30);
        // A4 does have depreciation, so its absence from the result comes from the write-off date
        // and not from a missing posting.
        lanca("A4", "2025-06-30", "DP", -30);
        // With a posting in place, the missing type is what remains to refuse A5.
        lanca("A5", "2025-06-30", "DP", -30);
        // A6 gets a value but no depreciation, which is the reason expected for its refusal.
        lanca("A6", "2025-01-10", "AQ", 300);
        // The only acquisition posting of A8, so its value in reais adds up to -300; the
        // depreciation below it rules out the reason given for A6.
        lanca("A8", "2025-01-10", "AQ", -300);
        lanca("A8", "2025-06-30", "DP", -30);
        lanca("A9", "2027-01-31", "DP", -30);
        // A row of another year stays as it is.
        executa(u"INSERT INTO QZAtvBens (CODIGOEMP, ANOCALENDARIO, NUMEROBEM, NATUREZABEM) VALUES ('77', '2025', ?, '2')"_s,
                {u"A1"_s.leftJustified(20)});
        // Runs after every insert, the 2025 row included, so that the row left alone by the import
        // can be checked later.
        m_host = ImportaBensHost(2026);
        gSessao().gCodigoEmp = u"01"_s;
    }

private slots:
    // The database has to be open before the session and the fixture are set up. A failure here
    // makes Qt Test skip all the test functions.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // A failed statement throws; caught here, it is reported as a test failure with the
        // database's own text.
        try {
            importaFixture();
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    // Takes the scripted service out again, so m_dlg is to be used only between init and cleanup.
    void cleanup() { DialogService::install(nullptr); }

    // The year column is the text as the rule leaves it: completed when accepted, unchanged when
    // refused. An empty message means accepted.
    void calendarYear_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        const QString invalido = u"Ano inválido, formato incorreto."_s;
        QTest::newRow("four digits") << "2026" << "2026" << "";
        QTest::newRow("two digits get their century") << "26" << "2026" << "";
        // Read as 2095 this would be refused as a future year; it becomes 1995.
        QTest::newRow("earlier century") << "95" << "1995" << "";
        QTest::newRow("empty") << "" << "" << invalido;
        QTest::newRow("three digits") << "202" << "202" << invalido;
        QTest::newRow("a letter") << "20a6" << "20a6" << invalido;
        QTest::newRow("the future") << "2027" << "2027" << u"Ano não pode ser a futuro. Verifique e corrija."_s;
    }
    void calendarYear() {
        QFETCH(QString, typed);
        QFETCH(QString, year);
        QFETCH(QString, message);
        // The rule rewrites typed in place, so this call has to come before the comparison with
        // year. Passing 2026 as the current year keeps the rows independent of the clock.
        QCOMPARE(ValidaAnoCalendario(typed, 2026), message);
        QCOMPARE(typed, year);
    }

    // The acquisition column is used only by the write-off rows. Dates are typed day first, with a
    // year of two or four digits.
    void assetDates_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("acquisition");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        const QString invalida = u"Data inválida. Verifique e corrija."_s;
        const QString futura = u"Data não pode ser a futuro. Verifique e corrija."_s;
        QTest::newRow("acquisition in the year") << "aquisicao" << "15032026" << "" << "2026" << "";
        // Covers two things: 311226 is read as 31 December 2026, and the limit includes that day.
        QTest::newRow("acquisition on the year's last day") << "aquisicao" << "311226" << "" << "2026" << "";
        QTest::newRow("acquisition after the year") << "aquisicao" << "01012027" << "" << "2026" << futura;
        QTest::newRow("acquisition blank") << "aquisicao" << "" << "" << "2026"
                                           << u"Informe a data de aquisição do Bem."_s;
        QTest::newRow("acquisition no date") << "aquisicao" << "31022026" << "" << "2026" << invalida;
        // The date itself is valid, but without a usable year there is nothing to hold it against,
        // so the message asks for the year.
        QTest::newRow("acquisition without a year") << "aquisicao" << "15032026" << "" << "" << kMsgInformeAno;
        QTest::newRow("acquisition with a bad year") << "aquisicao" << "15032026" << "" << "20x6" << kMsgInformeAno;
        // Blank is accepted here, while a blank acquisition date is refused.
        QTest::newRow("depreciation blank") << "depreciacao" << "" << "" << "2026" << "";
        QTest::newRow("depreciation after the year") << "depreciacao" << "01012027" << "" << "2026" << futura;
        QTest::newRow("write-off blank") << "baixa" << "" << "10022022" << "2026" << "";
        QTest::newRow("write-off in the year") << "baixa" << "30092026" << "10022022" << "2026" << "";
        QTest::newRow("write-off on the acquisition day") << "baixa" << "10022026" << "10022026" << "2026" << "";
        // Both dates lie in 2026, so only their order, 1 February before 10 February, can cause
        // the refusal.
        QTest::newRow("write-off before the acquisition")
            << "baixa" << "01022026" << "10022026" << "2026"
            << u"Data de Aquisição não pode ser maior que a data de Baixa do Bem. Verifique e corrija."_s;
        // Later than the acquisition, so the order is right and only the year 2025 is refused.
        QTest::newRow("write-off of another year")
            << "baixa" << "30092025" << "10022022" << "2026"
            << u"Só deverão ser informados Bens com baixa no período. Verifique e corrija."_s;
        // A write-off that is filled in needs the acquisition date to be compared with; a blank
        // one passes without further checks.
        QTest::newRow("write-off with the acquisition missing")
            << "baixa" << "30092026" << "" << "2026" << u"Informe a data de aquisição do Bem."_s;
        QTest::newRow("write-off without a year") << "baixa" << "30092026" << "10022022" << "" << kMsgInformeAno;
    }
    // A field other than aquisicao and depreciacao goes to the write-off rule, so a misspelt name
    // in a row would silently test that one.
    void assetDates() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, acquisition);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QString m;
        if (field == u"aquisicao"_s) m = RegraDataAquisicao(value, year);
        else if (field == u"depreciacao"_s) m = RegraDataDepreciacao(value, year);
        else m = RegraDataBaixa(value, acquisition, year);
        QCOMPARE(m, message);
    }

    // Zero separates the two amount rules: refused as an acquisition value, accepted as
    // depreciation. The rate accepts both its ends, 0 and 100.
    void amountsAndRate_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("acquisition value 0") << "positivo" << "0" << false;
        QTest::newRow("acquisition value 0,01") << "positivo" << "0,01" << true;
        QTest::newRow("acquisition value above the limit") << "positivo" << "922337203685478" << false;
        QTest::newRow("depreciation 0") << "naoNegativo" << "0" << true;
        QTest::newRow("depreciation negative") << "naoNegativo" << "-1" << false;
        QTest::newRow("rate 100") << "taxa" << "100" << true;
        QTest::newRow("rate 100,01") << "taxa" << "100,01" << false;
        QTest::newRow("rate 0") << "taxa" << "0" << true;
        QTest::newRow("rate text") << "taxa" << "dez" << false;
    }
    void amountsAndRate() {
        QFETCH(QString, rule);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const QString m = rule == u"positivo"_s      ? RegraValorPositivo(value)
                          : rule == u"naoNegativo"_s ? RegraValorNaoNegativo(value)
                                                      : RegraTaxa(value);
        // Only acceptance is compared, through the empty message; the wording of a refusal is not
        // checked here.
        QCOMPARE(m.isEmpty(), accepted);
    }

    // Stored dates are YYYYMMDD and shown ones DDMMYYYY, with eight zeros standing for no date.
    // The conversion only moves the digits: 20261399 becomes 99 13 2026.
    void storedDateShown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a date") << "20260315" << "15032026";
        QTest::newRow("none") << "00000000" << "";
        // Shown as it stands, never as today: the field's check refuses it.
        QTest::newRow("no date") << "20261399" << "99132026";
    }
    void storedDateShown() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(fields::shown(Field{.kind = FieldKind::Date, .dateAsStored = true}, stored), shown);
    }

    // The filing number: Enter refuses a blank one as a code and leads on to the start of
    // depreciation; the check before a write asks for it after the dates, in its own words.
    void filingNumberOfTheRegister() {
        frmMovQZPATBens w;
        w.show();
        // The focus checks at the end need an active window. The result is kept so that the
        // message checks still run on platforms that do not activate one.
        const bool ativa = QTest::qWaitForWindowActive(&w);
        w.setValor(u"txtAno"_s, u"2026"_s);
        w.enter(u"txtAno"_s);
        w.campoChave()->setText(u"BEM-ARQUIVO"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        // Everything is filled in except for two faults, a write-off in 2027 and a blank filing
        // number, to show which is reported first. The names go through fromUtf8 because some
        // carry accents.
        for (const auto& [c, v] : {std::pair{"txtIdentBem", "TORNO"}, std::pair{"txtNaturezaBem", "1"},
                                   std::pair{"txtCódigoConta", "1.2.01"}, std::pair{"txtCódigoContaC", "1.2.09"},
                                   std::pair{"txtDataAquisicao", "10022026"}, std::pair{"txtValorAquisicao", "100"},
                                   std::pair{"txtValorAquisicaoR", "100"}, std::pair{"txtDataBaixa", "30092027"},
                                   std::pair{"txtNúmeroArq", ""}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Só deverão ser informados Bens com baixa no período. Verifique e corrija."_s);
        // With the write-off cleared, the filing number is the one fault left and its own message
        // comes out.
        w.setValor(u"txtDataBaixa"_s, QString());
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Informe o número de arquivamento."_s);
        // Enter on the same blank field gives a different text from the check before a write.
        w.enter(u"txtNúmeroArq"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Código inválido, não pode ser brancos"_s);
        if (!ativa) QSKIP("this platform does not activate windows");
        // Follows the focus along the chain: from the value in reais to the filing number and,
        // once that is filled in, to the start of depreciation.
        w.enter(u"txtValorAquisicaoR"_s);
        QCOMPARE(QApplication::focusWidget(), w.controle(u"txtNúmeroArq"_s));
        w.setValor(u"txtNúmeroArq"_s, u"ARQ-1"_s);
        w.enter(u"txtNúmeroArq"_s);
        QCOMPARE(QApplication::focusWidget(), w.controle(u"txtDataDepre"_s));
    }

    void assetFileOfTheYear() {
        SelecaoIN86 s = SelecaoBens(-1, {}, u"20260101"_s, u"20261231"_s);
        const ResultadoGeracao r = GeraArquivoIN86(caminho(u"bens.txt"_s), MontadorBens(), s.sql, s.params);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(4));
        const QByteArray bytes = le(caminho(u"bens.txt"_s));
        // The split leaves the CR at the end of each line and an empty piece after the last line
        // break, which is skipped.
        for (const QByteArray& linha : bytes.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), 272);  // 271 and the CR
        confere(bytes, u"bens_2026.txt"_s);
    }

    void generatorWindow() {
        JanelaGeradorIN86 w(ConfigBens());
        // setTypedText belongs to MaskedEdit, hence the cast; a field of another type stops the
        // test at the check below.
        auto* ano = qobject_cast<MaskedEdit*>(w.campo(u"txtAno"_s));
        QVERIFY(ano);
        ano->setTypedText(u"2020"_s);
        w.campo(u"txtArqLog"_s)->setText(caminho(u"vazio.txt"_s));
        w.botao(u"cmdIncluir"_s)->setEnabled(true);
        w.gera();
        // 2020 has no assets: the window has to say so and leave no file behind.
        QCOMPARE(m_dlg->lastMessage(), u"Não existem Bens no Ano Calendário informado"_s);
        QVERIFY(!QFile::exists(caminho(u"vazio.txt"_s)));
        ano->setTypedText(u"2026"_s);
        w.campo(u"txtArqLog"_s)->setText(caminho(u"janela.txt"_s));
        w.gera();
        QCOMPARE(w.ultimosRegistros(), qint64(4));
        // The listing takes the name of the output file with the extension lst.
        QVERIFY(QFile::exists(caminho(u"janela.lst"_s)));
        QVERIFY(le(caminho(u"janela.lst"_s)).contains("2026"));
    }

    // The rows come in three kinds: expected values; a reason, for an asset that is refused and
    // listed; and neither, for one that is left out without being listed.
    void hostImport_data() {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("acumulado");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("real");
        QTest::addColumn<QString>("baixa");
        QTest::addColumn<QString>("reason");
        QTest::newRow("before, in and after the year") << "A1" << "100" << "40" << "20250630" << "1025" << "00000000" << "";
        // The write-off of March 2027 lies beyond the year, so it is stored as zeros, as if there
        // were none.
        QTest::newRow("only in the year, written off after it") << "A2" << "0" << "20" << "20261231" << "700" << "00000000" << "";
        QTest::newRow("only before the year, written off in it") << "A3" << "30" << "0" << "20251231" << "300" << "20260520" << "";
        QTest::newRow("written off before the year") << "A4" << "" << "" << "" << "" << "" << "";
        QTest::newRow("depreciation type missing") << "A5" << "" << "" << "" << "" << "" << "tipo de depreciação não cadastrado";
        QTest::newRow("no depreciation posting") << "A6" << "" << "" << "" << "" << "" << "sem lançamento de depreciação";
        QTest::newRow("negative value in reais") << "A8" << "" << "" << "" << "" << "" << "em reais negativo";
        QTest::newRow("incorporated after the year") << "A9" << "" << "" << "" << "" << "" << "";
    }
    void hostImport() {
        QFETCH(QString, asset);
        QFETCH(QString, acumulado);
        QFETCH(QString, periodo);
        QFETCH(QString, inicio);
        QFETCH(QString, real);
        QFETCH(QString, baixa);
        QFETCH(QString, reason);
        QVERIFY(!m_host.interrompida);
        const auto row = gBancoDados().first(
            u"SELECT * FROM QZAtvBens WHERE CODIGOEMP = '77' AND ANOCALENDARIO = '2026' AND NUMEROBEM = ?"_s,
            {asset.leftJustified(20)});
        QString listed;
        // The colon ends the asset number, so that A1 would not match the entry of an A10.
        for (const QString& r : m_host.recusados)
            if (r.startsWith(asset + u':')) listed = r;
        // A refused asset needs both its entry in the list and no row in the table.
        if (!reason.isEmpty()) {
            QVERIFY2(listed.contains(reason), qPrintable(listed));
            QVERIFY(!row);
            return;
        }
        QVERIFY2(listed.isEmpty(), qPrintable(listed));
        // An empty acumulado marks the assets out of the year's scope, A4 and A9: no row and, as
        // checked just above, no entry among the refusals either.
        if (acumulado.isEmpty()) {
            QVERIFY(!row);
            return;
        }
        QVERIFY(row);
        auto valor = [&](const char* c) { return Valor::fromVariant(row->value(QString::fromLatin1(c))); };
        // Amounts are compared through their raw values, so formatting plays no part.
        QCOMPARE(valor("VALORDEPRACUM").raw(), Valor::parse(acumulado)->raw());
        QCOMPARE(valor("VALORDEPRPER").raw(), Valor::parse(periodo)->raw());
        QCOMPARE(valor("VALORAQUISREAL").raw(), Valor::parse(real)->raw());
        QCOMPARE(valor("TAXADEPRECIA").raw(), Valor::parse(u"12.5"_s)->raw());
        QCOMPARE(row->value(u"DATADEPRECIA"_s).toString(), inicio);
        QCOMPARE(row->value(u"DATABAIXA"_s).toString(), baixa);
        // The filing number is expected to be the asset's own number, padded to 12, and not the
        // 123 of NUMREF.
        QCOMPARE(row->value(u"NUMEROARQUIVO"_s).toString(), asset.leftJustified(12));
        // Short name, model, brand and unit joined by hyphens and padded to 45.
        QCOMPARE(row->value(u"IDENTIFICABEM"_s).toString(), u"D'AGUA-M-K-UN"_s.leftJustified(45));
    }

    void hostImportReplacesOnlyItsYear() {
        gSessao().gCodigoEmp = kFixture;
        const ResultadoImportacaoHost again = ImportaBensHost(2026);
        // Put back before the first check: a failing QCOMPARE returns at once and would leave
        // company 77 to the slots that follow.
        gSessao().gCodigoEmp = u"01"_s;
        QCOMPARE(again.gravados, m_host.gravados);
        // Equal to the count of one import, 3 for A1, A2 and A3, which shows that the second run
        // replaced the rows and did not add to them.
        QCOMPARE(gBancoDados().scalar(u"SELECT COUNT(*) FROM QZAtvBens WHERE CODIGOEMP = '77' AND ANOCALENDARIO = '2026'"_s).toInt(),
                 m_host.gravados);
        // The 2025 row of A1 still has the 2 it was inserted with, so the import touched 2026
        // only.
        QCOMPARE(gBancoDados().scalar(u"SELECT NATUREZABEM FROM QZAtvBens WHERE CODIGOEMP = '77' AND ANOCALENDARIO = '2025'"_s)
                     .toString(),
                 u"2"_s);
    }

    void textImport() {
        // An asset line with its dates YYYYMMDD; the same line with DDMMYYYY dates (as the
        // generator writes them); a line one character short.
        const QString linha = u"TXT0001"_s.leftJustified(20) + u'1' + QString(20, u' ') + u"IMPORTADO DO TEXTO"_s.leftJustified(45) +
                              u"1.2.3.01.001"_s.leftJustified(28) + u"1.2.3.09.001"_s.leftJustified(28) + u"20260315"_s +
                              u"NF "_s + u"1    "_s + u"000000000077"_s + u"123456"_s.rightJustified(17, u'0') +
                              u"123456"_s.rightJustified(17, u'0') + u"000000000077"_s + u"20260401"_s + u"01250"_s +
                              QString(17, u'0') + u"1000"_s.rightJustified(17, u'0') + u"00000000"_s;
        // Guards the test data itself: a wrong padding above would make the first line fail for
        // its length.
        QCOMPARE(linha.size(), 271);
        // The acquisition date starts at 142, after fields of 20, 1, 20, 45, 28 and 28 characters.
        // Taken as YYYYMMDD, 15032026 has the month 20, so this line is refused.
        const QString gerada = QString(linha).replace(142, 8, u"15032026"_s);
        QFile f(caminho(u"bens_import.txt"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((linha + u"\r\n"_s + gerada + u"\r\n"_s + linha.left(270) + u"\r\n"_s).toLatin1());
        f.close();
        ImportadorTextoIN86 imp(LayoutImportacaoBens());
        // The line carries no calendar year, so it is supplied here as a fixed value for the rows.
        imp.fixos = {{u"ANOCALENDARIO"_s, u"2026"_s}};
        QStringList ocorrencias;
        imp.ocorrencia = [&](const QString& t) { ocorrencias << t; };
        const ResultadoImportacaoTexto r = imp.importa(caminho(u"bens_import.txt"_s));
        // Only the first line is stored; the second fails on its date and the third on its 270
        // characters.
        QCOMPARE(r.gravadas, qint64(1));
        QCOMPARE(r.recusadas, qint64(2));
        QVERIFY(ocorrencias.contains(u"Data inválida, registro não será aceito. Linha 2. Valor: 15032026"_s));
        QVERIFY(ocorrencias.contains(u"Tamanho do registro do arquivo inválido : 270"_s));
        const auto row = gBancoDados().first(
            u"SELECT * FROM QZAtvBens WHERE CODIGOEMP = '01' AND ANOCALENDARIO = '2026' AND NUMEROBEM = ?"_s,
            {u"TXT0001"_s.leftJustified(20)});
        QVERIFY(row);
        // Amounts in the file have two implied decimals: 123456 is 1234.56, the rate 01250 is 12.5
        // and 1000 is 10.
        QCOMPARE(Valor::fromVariant(row->value(u"VALORAQUISORI"_s)).raw(), Valor::parse(u"1234.56"_s)->raw());
        QCOMPARE(Valor::fromVariant(row->value(u"TAXADEPRECIA"_s)).raw(), Valor::parse(u"12.5"_s)->raw());
        QCOMPARE(Valor::fromVariant(row->value(u"VALORDEPRPER"_s)).raw(), Valor::parse(u"10"_s)->raw());
        QCOMPARE(row->value(u"DATABAIXA"_s).toString(), u"00000000"_s);
    }

    // "&Importar" of the host import waits for a year accepted by Enter: off at opening, after a
    // refused year, when the year takes the focus again and after "&Limpar".
    void importWaitsForTheYear_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<bool>("ligado");
        QTest::newRow("opening") << QStringList{} << false;
        QTest::newRow("year accepted") << QStringList{u"enter 2025"_s} << true;
        QTest::newRow("year refused") << QStringList{u"enter 20x5"_s} << false;
        QTest::newRow("a year of two digits takes its century") << QStringList{u"enter 25"_s} << true;
        // 9999 remains a future year whatever the clock says.
        QTest::newRow("a year in the future") << QStringList{u"enter 9999"_s} << false;
        QTest::newRow("the year takes the focus") << QStringList{u"enter 2025"_s, u"foco"_s} << false;
        QTest::newRow("Limpar") << QStringList{u"enter 2025"_s, u"limpar"_s} << false;
        QTest::newRow("accepted again") << QStringList{u"enter 2025"_s, u"limpar"_s, u"enter 2024"_s} << true;
    }
    void importWaitsForTheYear() {
        QFETCH(QStringList, passos);
        QFETCH(bool, ligado);
        // A new window for each row, so no step carries over to the next.
        frmMovQZPATBIer w;
        QLineEdit* ano = w.campo(u"txtAno"_s);
        for (const QString& p : std::as_const(passos)) {
            if (p.startsWith(u"enter "_s)) {
                // Typed as a user does: the "####" box takes digits only.
                QTest::keyClicks(ano, p.mid(6));
                QTest::keyClick(ano, Qt::Key_Return);
            } else if (p == u"foco"_s) {
                // The window is not shown, so the event is sent straight to the field instead of
                // relying on real focus.
                QFocusEvent foco(QEvent::FocusIn);
                QApplication::sendEvent(ano, &foco);
            } else {
                // Every step that is neither an enter nor foco ends up here, a misspelt one
                // included.
                w.botao(u"cmdLimpar"_s)->click();
            }
        }
        QCOMPARE(w.botao(u"cmdIncluir"_s)->isEnabled(), ligado);
    }
};

VEXQZ_TEST_MAIN(tst_in86_assets)

}  // namespace in_tst_in86_assets
#include "tst_in86_assets.moc"
