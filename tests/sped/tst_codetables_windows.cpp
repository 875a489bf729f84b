// The SPED code-table windows one by one: how each prepares its key, what each delete
// guard counts, and the field checks of the retention codes, complementary texts, the
// referential chart and the account links. VEXQZ_BOTH_BACKENDS
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "sped/registers/codetables/CodeTables.h"
#include "sped/registers/codetables/frmTabQZSCcp.h"
#include "sped/registers/codetables/frmTabQZSPrc.h"
#include "sped/registers/codetables/frmTabQZSPrf.h"
#include "sped/registers/codetables/frmTabRef.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_codetables_windows {
using namespace vexqz;

namespace {

// The button found by botao is used without a null check, so b has to be a name the window knows.
bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

// Any DatabaseError from the probe counts as a missing table. The name goes into the SQL text
// because a table name cannot be bound as a parameter.
bool existeTabela(const QString& table) {
    try {
        gBancoDados().select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Makes table.column exist (a bare table when the schema lacks the table).
void garanteColuna(const QString& table, const QString& column) {
    // A missing table is created with just the wanted column, and nothing else is needed then. An
    // existing table goes on to the column probe, so calling this repeatedly for the same pair
    // changes nothing further.
    if (!existeTabela(table)) {
        gBancoDados().execute(QStringLiteral("CREATE TABLE %1 (%2 VARCHAR(30))").arg(table, column));
        return;
    }
    try {
        gBancoDados().select(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table));
    } catch (const DatabaseError&) {
        // The column is added without touching the rest of the table, and it stays there for the
        // tests that follow.
        gBancoDados().execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(30)").arg(table, column));
    }
}

// A row of table holding value in column (and the login company where there is one);
// the other columns get harmless values.
void referencia(const QString& table, const QString& column, const QString& value) {
    // The column has to exist before the record is read; otherwise the loop would not meet it and
    // value would be left out of the row.
    garanteColuna(table, column);
    const QSqlRecord rec = gBancoDados().select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    QStringList cols, marks;
    QVariantList vals;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        cols << f.name();
        marks << QStringLiteral("?");
        // The order of these tests matters. The wanted column comes first, then the company, and
        // the fallback by type comes last, because both of the named columns are text and would
        // otherwise be given "1".
        if (f.name().compare(column, Qt::CaseInsensitive) == 0) vals << value;
        else if (f.name().compare(QStringLiteral("CODIGOEMP"), Qt::CaseInsensitive) == 0) vals << QStringLiteral("01");
        else if (f.metaType().id() == QMetaType::QDate) vals << QDate(2026, 1, 1);
        else if (f.metaType().id() == QMetaType::QString) vals << QStringLiteral("1");
        else vals << 0;
    }
    // Names and values were collected in the same loop, so their positions match. Names are placed
    // in the text and values are bound, so a key with trailing blanks arrives unchanged.
    gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                          vals);
}

// The complementary text window is constructed directly and the others come from novaTabelaSped by
// name. Either way the caller owns the window, which is destroyed at the end of the test. The
// pointer is not checked, so a misspelt name in a data row would fail on first use.
std::unique_ptr<CodeTableWindow> janela(const QString& name) {
    if (name == QLatin1String("frmTabQZSCcp")) return std::make_unique<frmTabQZSCcp>();
    return std::unique_ptr<CodeTableWindow>(novaTabelaSped(name));
}

}  // namespace

// Unlike a fixture that reloads its rows, init here sets up nothing but the dialog. Apart from
// QZSCODCOMPL, which cleanup empties, the tests insert and delete their own rows, so a test that
// stops halfway can leave rows for the next one.
class tst_codetables_windows : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // A fresh object per test and per data row, so an expected empty message really means that
    // nothing was reported in that run.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        // referencia writes the same "01" into CODIGOEMP, which is what makes its rows belong to
        // the company the windows work for.
        gSessao().gCodigoEmp = QStringLiteral("01");
        // Every table a guard counts exists, so an unused code can go.
        for (const QString& n : tabelasSpedConfiguradas())
            for (const auto& r : especificacaoTabelaSped(n).references) garanteColuna(r.table, r.column);
        // These pairs are listed by hand, in addition to the ones taken from the specifications.
        // The last two hold CodigoTxTCmpl, the column through which the complement rows of
        // deleteGuard refer to a code.
        for (const auto& [t, c] : {std::pair{"QZSFisNFPrCm", "CODIGO"}, std::pair{"QZSFisNFSrCm", "CODIGO"},
                                   std::pair{"QZSFisNFChM", "CodigoTxTCmpl"}, std::pair{"QZSFisNFEnM", "CodigoTxTCmpl"}})
            garanteColuna(QString::fromLatin1(t), QString::fromLatin1(c));
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    // Qt Test runs this after failures too, so complementary texts cannot leak into another test.
    // The other tables are left to the tests that fill them.
    void cleanup() {
        DialogService::install(nullptr);
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSCODCOMPL"));
    }

    // ---------------------------------------------------------------- keys

    void keyPreparation_data() {
        // An empty message column means that the key must be accepted; otherwise it holds the
        // exact text of the refusal. The key column is what chave has to return afterwards in both
        // cases.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // Keys of this kind are filled with blanks on the right: the width is three, so "00"
        // becomes "00" and one blank.
        QTest::newRow("ICMS 00") << "frmTabQZSRFSTIcms" << "00" << "00 " << "";
        QTest::newRow("IPI framing 1") << "frmTabQZSRFEnqIPI" << "1" << "1  " << "";
        QTest::newRow("CFOP 5") << "frmTabQZSCFOP" << "5" << "5   " << "";
        QTest::newRow("credit type 1") << "frmTabQZSRFTipoCred" << "1" << "1  " << "";
        // The leading blank is part of the key, so " 1" gains one blank on the right and stays
        // different from "1" followed by two.
        QTest::newRow("credit type leading blank kept") << "frmTabQZSRFTipoCred" << " 1" << " 1 " << "";
        // The apostrophe turns into a blank, which together with the fill gives the same
        // three-character key as a plain "1".
        QTest::newRow("credit type apostrophe") << "frmTabQZSRFTipoCred" << "1'" << "1  " << "";
        QTest::newRow("CPRB detail 5") << "frmTabQZSRFDetCP" << "5" << "00000005" << "";
        // Here the leading blank is dropped before the zero fill, unlike in the credit type
        // window. "5", " 5" and "05" therefore all lead to 00000005.
        QTest::newRow("CPRB detail blank 5") << "frmTabQZSRFDetCP" << " 5" << "00000005" << "";
        QTest::newRow("CPRB detail 05") << "frmTabQZSRFDetCP" << "05" << "00000005" << "";
        // The zero fill applies to letters as well, so the key need not be numeric.
        QTest::newRow("CPRB detail A1") << "frmTabQZSRFDetCP" << "A1" << "000000A1" << "";
        QTest::newRow("complement AB") << "frmTabQZSCcp" << "AB" << "AB    " << "";
        // A refused key is left as typed: the single blank is neither removed nor filled to the
        // key width.
        QTest::newRow("Cofins blank") << "frmTabQZSRFSTCof" << " "
                                      << " " << "Código de situação tributaria inválido, verifique e corrija.";
        QTest::newRow("situation blank") << "frmTabQZSRFSitDoc" << "" << ""
                                         << "Código de Código inválido, verifique e corrija.";
        QTest::newRow("framing blank") << "frmTabQZSRFEnqIPI" << "" << ""
                                       << "código de enquadramento legal do IPI inválido, verifique e corrija.";
        QTest::newRow("CT-e blank") << "frmTabQZSRFTipoCFrete" << "" << ""
                                    << "Tipo de Conhecimento de Transporte Eletrônico inválido, verifique e corrija.";
        QTest::newRow("complement blank") << "frmTabQZSCcp" << "" << "" << "Código inválido, não pode ser brancos";
    }
    void keyPreparation() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, message);
        auto w = janela(window);
        w->setValor(QStringLiteral("txtCódigo"), typed);
        // The return value and the message are tied together: a refusal must report a text, and an
        // accepted key must report nothing.
        QCOMPARE(w->validaChave(), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w->chave(), key);
    }

    // ---------------------------------------------------------------- delete guards

    void deleteGuard_data() {
        // Each row names a window and one table and column that hold its code. The refused flag
        // tells whether that window's guard counts the place, so the false rows pin down
        // references that must not block a delete.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        QTest::newRow("PIS in fixed-asset processes") << "frmTabQZSRFSTPis" << "QZSFisOuAtdP" << "STribPIS" << "50" << true;
        // The PIS window counts this same table in the row above, whereas the Cofins window does
        // not, so the code can be deleted despite the reference.
        QTest::newRow("Cofins not counted there") << "frmTabQZSRFSTCof" << "QZSFisOuAtdP" << "STribCOFINS" << "50" << false;
        QTest::newRow("Cofins in transport Cofins part") << "frmTabQZSRFSTCof" << "QZSFisNFChDc" << "STribCOFINS" << "50" << true;
        QTest::newRow("ICMS in other registers is free") << "frmTabQZSRFSTIcms" << "QZSFisNFChDp" << "STribICMS" << "000" << false;
        QTest::newRow("situation in transport header") << "frmTabQZSRFSitDoc" << "QZSFisNFChM" << "Status" << "02" << true;
        QTest::newRow("credit base, ninth count") << "frmTabQZSRFBCCred" << "QZSRegAPISd" << "BCCred" << "01" << true;
        QTest::newRow("credit type, Cofins credits") << "frmTabQZSRFTipoCred" << "QZSRegACOF" << "CodTrib" << "101" << true;
        QTest::newRow("adjustment in CPRB consolidation is free") << "frmTabQZSRFAjCred" << "QZSRegCCPrevD" << "CodAjuste" << "01" << false;
        QTest::newRow("adjustment in Cofins adjustments") << "frmTabQZSRFAjCred" << "QZSRegACOFa" << "CodAjCred" << "01" << true;
        QTest::newRow("CT-e type") << "frmTabQZSRFTipoCFrete" << "QZSFisNFChM" << "TipoCTE" << "0" << true;
        QTest::newRow("CPRB detail") << "frmTabQZSRFDetCP" << "QZSFisDetCPrevD" << "CodDetalhe" << "00000001" << true;
        QTest::newRow("complement in energy documents") << "frmTabQZSCcp" << "QZSFisNFEnM" << "CodigoTxTCmpl" << "000001" << true;
        QTest::newRow("complement in communication documents") << "frmTabQZSCcp" << "QZSFisNFCmM" << "CodigoTxTCmpl" << "000001" << true;
    }
    void deleteGuard() {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, code);
        QFETCH(bool, refused);
        auto w = janela(window);
        const RegisterWindow::Config& s = w->config();
        // The rows are inserted past the window, so the key must be filled here exactly as
        // validaChave would do it. With a width of three, "50" is stored with one trailing blank;
        // codes already at full width are unchanged.
        const QString key = code.leftJustified(s.keyWidth);
        Database& db = gBancoDados();
        // Scope columns mean that the table is kept per company, and its row then needs CODIGOEMP
        // '01' to be visible to the window.
        if (s.scopeColumns.isEmpty())
            db.execute(QStringLiteral("INSERT INTO %1 (%2, DESCRICAO) VALUES (?, 'x')").arg(s.table, s.keyColumn), {key});
        else
            db.execute(QStringLiteral("INSERT INTO %1 (CODIGOEMP, %2, DESCRICAO) VALUES ('01', ?, 'x')").arg(s.table, s.keyColumn),
                       {key});
        // The reference is created before excluir runs and holds the filled key, the same form as
        // in the code table.
        referencia(table, column, key);
        w->setValor(QStringLiteral("txtCódigo"), code);
        QVERIFY(w->validaChave());
        w->excluir();
        const bool still = db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(s.table, s.keyColumn), {key});
        // The row must survive exactly when the guard refuses. Checking the table as well as the
        // message catches a delete that goes through after the warning.
        QCOMPARE(still, refused);
        QCOMPARE(m_dlg->lastMessage(), refused ? s.deleteRefusedMessage : QString());
        // Both rows are removed because init does not empty these tables. Without this, the
        // reference could make a guard refuse in a later data row that uses the same code.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column), {key});
        db.execute(QStringLiteral("DELETE FROM %1").arg(s.table));
    }

    // ---------------------------------------------------------------- CFOP: two texts

    void cfopKeepsBothTexts() {
        // An insert must keep the description and the complement apart, clean each of them, and
        // show the result in the grid without a reload by the test.
        auto w = janela(QStringLiteral("frmTabQZSCFOP"));
        w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("5102"));
        QVERIFY(w->validaChave());
        w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("Venda"));
        w->setValor(QStringLiteral("txtComplemento"), QStringLiteral("Aplica-se d'agora"));
        w->incluir();
        const QSqlRecord r = *gBancoDados().first(QStringLiteral("SELECT * FROM QZSCFOP WHERE CODIGO = '5102'"));
        // "Venda" has five characters and is stored with 495 trailing blanks, since the column is
        // written at its full width of 500.
        QCOMPARE(r.value(QStringLiteral("DESCRICAO")).toString().size(), 500);
        QCOMPARE(r.value(QStringLiteral("COMPLEMENTO")).toString().trimmed(), QStringLiteral("Aplica-se d agora"));
        // The grid text equals the complement without any trailing fill, while the database value
        // above has to be trimmed before it compares equal.
        QCOMPARE(w->grade()->textMatrix(0, 2), QStringLiteral("Aplica-se d agora"));
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSCFOP"));
    }

    // ---------------------------------------------------------------- retention codes

    void retentionCodeIsZeroFilled() {
        // "561" is filled to the four-character key 0561. The first insert goes to the PJ group
        // without the test selecting one, as the lookup with "PJ" then finds it.
        frmTabRef w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("561"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), QStringLiteral("0561"));
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("Rendimento d'trabalho"));
        w.incluir();
        // The form the participant register and DescricaoRetencaoDirf look up.
        QCOMPARE(DescricaoRetencaoDirf(QStringLiteral("561"), QStringLiteral("PJ")).trimmed(),
                 QStringLiteral("Rendimento d trabalho"));
        // The same code in the other group is another row; the grid shows the selected group.
        w.selecionaGrupo(QStringLiteral("PF"));
        // A grid without data still has one row, an empty one. The row count alone would not show
        // that PF has no codes, so the cell is checked too.
        QCOMPARE(w.grade()->rows(), 1);
        QCOMPARE(w.grade()->textMatrix(0, 0), QString());
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("561"));
        QVERIFY(w.validaChave());
        // 0561 already exists under PJ, but the lookup is limited to the selected group, so the
        // window treats it as new in PF.
        QVERIFY(on(w, "cmdIncluir"));
        w.incluir();
        // Two rows with the same code prove that the group is part of the row's identity.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM CODRECFED WHERE CODIGO = '0561'")).toInt(), 2);
        gBancoDados().execute(QStringLiteral("DELETE FROM CODRECFED"));
    }

    void retentionDescriptionRequired() {
        frmTabRef w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("5952"));
        QVERIFY(w.validaChave());
        // Three blanks count as an empty description. The key itself is valid here, so the refusal
        // comes from the write.
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("   "));
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Descrição inválida, não pode estar em branco"));
        // The query has no condition, so it relies on CODRECFED being empty at the start. This is
        // why the other retention tests delete all its rows at their end.
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM CODRECFED")));
    }

    void retentionGuardByPersonKind_data() {
        // The stored kind decides which group a use of the code belongs to: "F" counts for PF and
        // a blank counts for PJ. A use under the other group, or by another company, does not
        // prevent the delete.
        QTest::addColumn<QString>("kind");     // AEMPR_CGC_CPF of the partner
        QTest::addColumn<QString>("company");  // of the DIRF parameter
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("refused");
        QTest::newRow("natural person, under CPF") << "F" << "01" << "PF" << true;
        QTest::newRow("natural person, under CNPJ") << "F" << "01" << "PJ" << false;
        QTest::newRow("legal person, under CNPJ") << " " << "01" << "PJ" << true;
        // The partner and the group match here, but the parameter belongs to company 02 while the
        // session is in 01, so the delete goes through.
        QTest::newRow("another company") << " " << "02" << "PJ" << false;
    }
    void retentionGuardByPersonKind() {
        QFETCH(QString, kind);
        QFETCH(QString, company);
        QFETCH(QString, group);
        QFETCH(bool, refused);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM ParamDirfEmp"));
        // Partners of type Z are the test's own rows. They are not removed at the end, so each
        // data row starts by deleting the one left by the previous row.
        db.execute(QStringLiteral("DELETE FROM SUPAEMPR WHERE AEMPR_TIPO = 'Z'"));
        db.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC_CPF) VALUES ('Z', '00001', ?)"),
                   {kind});
        // The retention code is placed in CRCSLL, and the type and code pair 'Z', '00001' leads to
        // the partner whose kind the guard needs.
        db.execute(QStringLiteral("INSERT INTO ParamDirfEmp (CodigoEmp, TipoEmpresa, CodigoEmpresa, CRCSLL) "
                                  "VALUES (?, 'Z', '00001', '5952')"),
                   {company});
        // The same code is stored in both groups so that the test can tell a delete limited to the
        // selected group from one that takes both.
        for (const char* g : {"PJ", "PF"})
            db.execute(QStringLiteral("INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) VALUES ('DIRF', ?, '5952', 'x')"),
                       {QString::fromLatin1(g)});
        frmTabRef w;
        // The group is chosen before the code is validated, because the code alone fits two rows.
        w.selecionaGrupo(group);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("5952"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(db.exists(QStringLiteral("SELECT 1 FROM CODRECFED WHERE GRUPO = ?"), {group}), refused);
        // Whether or not the delete is refused, the row of the other group has to remain.
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM CODRECFED WHERE GRUPO <> ?"), {group}));
        QCOMPARE(m_dlg->lastMessage(),
                 refused ? QStringLiteral("Código de Retenção não pode ser excluído, há registros associados a ele")
                         : QString());
        db.execute(QStringLiteral("DELETE FROM CODRECFED"));
        db.execute(QStringLiteral("DELETE FROM ParamDirfEmp"));
    }

    // Browsing looks for higher codes in both groups and takes PF first. From 1708 both 3208 in PF
    // and 5952 in PJ are higher, so 3208 comes next; from 3208 just 5952 is left.
    void retentionBrowsingCrossesGroups() {
        Database& db = gBancoDados();
        for (const auto& [g, c] : {std::pair{"PJ", "1708"}, std::pair{"PJ", "5952"}, std::pair{"PF", "3208"}})
            db.execute(QStringLiteral("INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) VALUES ('DIRF', ?, ?, 'x')"),
                       {QString::fromLatin1(g), QString::fromLatin1(c)});
        frmTabRef w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("1708"));
        w.proximo();  // PF before PJ among the codes above
        QCOMPARE(w.chave(), QStringLiteral("3208"));
        QCOMPARE(w.grupo(), QStringLiteral("PF"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("5952"));
        QCOMPARE(w.grupo(), QStringLiteral("PJ"));
        // The wrap restarts at the lowest code of PF, 3208, although 1708 in PJ is the smaller
        // number.
        w.proximo();  // past the last: the lowest of PF
        QCOMPARE(w.chave(), QStringLiteral("3208"));
        db.execute(QStringLiteral("DELETE FROM CODRECFED"));
    }

    // ---------------------------------------------------------------- complementary texts

    void complementDescription_data() {
        // A blank text is reported in two wordings, one when the field is checked and one when the
        // row is written, so each stage has its own expected message. An empty stored value means
        // that no row may be written.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onEnter");
        QTest::addColumn<QString>("onWrite");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << "   " << "Descrição do Código Complementar não pode ser brancos"
                               << "Descrição inválida, não pode estar em branco" << "";
        // Carriage return and line feed are replaced one by one, which gives two blanks between
        // the words and keeps the length.
        QTest::newRow("line break") << "linha1\r\nlinha2" << "" << "" << "linha1  linha2";
        QTest::newRow("apostrophe") << "d'água" << "" << "" << "d água";
    }
    void complementDescription() {
        QFETCH(QString, text);
        QFETCH(QString, onEnter);
        QFETCH(QString, onWrite);
        QFETCH(QString, stored);
        frmTabQZSCcp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("C1"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescrição"), text);
        QCOMPARE(w.validaCampo(QStringLiteral("txtDescrição")), onEnter.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), onEnter);
        // The message of the field check is cleared so that the next comparison sees what the
        // write itself reports.
        m_dlg->clear();
        // The text is set again so that the write gets the raw input, whatever the field check did
        // to it. incluir must therefore clean and check the text on its own.
        w.setValor(QStringLiteral("txtDescrição"), text);
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), onWrite);
        const QVariant v = gBancoDados().scalar(
            QStringLiteral("SELECT DESCRICAO FROM QZSCODCOMPL WHERE CODIGOEMP = '01' AND CODIGO = 'C1    '"));
        // When the insert was refused there is no row to read, and the value converts to an empty
        // string that matches the empty stored column.
        QCOMPARE(v.toString().trimmed(), stored);
        // An accepted text is filled with blanks to 500 characters. There is no length to check
        // for the blank case.
        if (!stored.isEmpty()) QCOMPARE(v.toString().size(), 500);
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSCODCOMPL"));
    }

    // Company 02 owns a second AB with another text and a higher code, ZZ. The window must show
    // one row, load "um" and not "dois", and wrap back to AB instead of moving on to ZZ.
    void complementsPerCompany() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("INSERT INTO QZSCODCOMPL (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('01', 'AB    ', 'um')"));
        db.execute(QStringLiteral("INSERT INTO QZSCODCOMPL (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('02', 'AB    ', 'dois')"));
        db.execute(QStringLiteral("INSERT INTO QZSCODCOMPL (CODIGOEMP, CODIGO, DESCRICAO) VALUES ('02', 'ZZ    ', 'tres')"));
        frmTabQZSCcp w;
        w.carregaGrade();
        QCOMPARE(w.grade()->rows(), 1);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("AB"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(QStringLiteral("txtDescrição")), QStringLiteral("um"));
        w.proximo();  // wraps within the company
        QCOMPARE(w.chave(), QStringLiteral("AB    "));
        db.execute(QStringLiteral("DELETE FROM QZSCODCOMPL"));
    }

    // ---------------------------------------------------------------- referential chart

    void referentialDates_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // The limit for the end date is the server's current day, so the dates are worked out at
        // run time from DataServidor, the same source for today and tomorrow.
        const QString hoje = DataServidor().date().toString(QStringLiteral("ddMMyyyy"));
        const QString amanha = DataServidor().date().addDays(1).toString(QStringLiteral("ddMMyyyy"));
        QTest::newRow("both blank") << "" << "" << "";
        // The current day itself is still allowed; the refusal begins one day later, as the next
        // row shows.
        QTest::newRow("end today") << "01012020" << hoje << "";
        QTest::newRow("end tomorrow") << "" << amanha << "Data não pode ser a futuro. Verifique e corrija.";
        QTest::newRow("start after end") << "02012020" << "01012020"
                                         << "Data de Validade inicial não pode ser maior a final. Verifique e corrija.";
        // An equal start and end pass, since the order check refuses a start that is strictly
        // later.
        QTest::newRow("equal") << "01012020" << "01012020" << "";
        QTest::newRow("invalid start") << "31022020" << "" << "Data inválida. Verifique e corrija.";
        QTest::newRow("six digits") << "010120" << "" << "";
    }
    void referentialDates() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        frmTabQZSPrf w;
        // Both dates are entered before either is checked, so the check of one can already compare
        // it with the other.
        w.setValor(QStringLiteral("txtInicial"), start);
        w.setValor(QStringLiteral("txtFinal"), end);
        // The second check does not run when the first one fails, so lastMessage still belongs to
        // the start date in the invalid start row.
        const bool ok = w.validaCampo(QStringLiteral("txtInicial")) && w.validaCampo(QStringLiteral("txtFinal"));
        QCOMPARE(ok, message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    // The same window is used for a refused insert, a successful one and a reload. The key typed
    // at the beginning is still in place when the second insert runs.
    void referentialAccountWrite() {
        frmTabQZSPrf w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("1.01"));
        QVERIFY(w.validaChave());
        // The code is typed under the common name txtCódigo, while the actual key control of this
        // window is called txtCódigoConta.
        QCOMPARE(w.campoChave()->objectName(), QStringLiteral("txtCódigoConta"));
        w.setValor(QStringLiteral("txtDescConta"), QStringLiteral("Ativo Circulante"));
        w.incluir();
        // Neither type is selected in a new window, and the insert is refused until one is.
        // Selecting sintetica is what later stores "S" in TIPO.
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Um dos tipos de contas deverá ser escolhido"));
        w.sintetica()->setChecked(true);
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012014"));
        w.incluir();
        // The test does not choose a plan; the window writes '10' itself. The account is stored
        // with blanks up to 30 characters.
        const QSqlRecord r = *gBancoDados().first(QStringLiteral("SELECT * FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'"));
        QCOMPARE(r.value(QStringLiteral("CODIGOCONTA")).toString(), QStringLiteral("1.01").leftJustified(30));
        // The end date was left blank and must be stored as null, not as blanks or a substitute
        // date.
        QVERIFY(r.value(QStringLiteral("VALIDADEFIN")).isNull());
        QCOMPARE(r.value(QStringLiteral("TIPO")).toString(), QStringLiteral("S"));
        // Validating the key again loads the row from the table, which shows that the start date
        // survives the way there and back.
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(QStringLiteral("txtInicial")), QStringLiteral("01012014"));
        gBancoDados().execute(QStringLiteral("DELETE FROM QZPlanoContasRef"));
    }

    // A change or a delete of a referential account leaves the focus where the user left it,
    // the maintenance buttons off; an insert sends it to the key.
    void referentialFocusAfterAWrite_data() {
        // fica tells whether the focus has to stay in the description after the action, or has to
        // move to the key.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("fica");
        QTest::newRow("insert") << "incluir" << false;
        QTest::newRow("change") << "alterar" << true;
        QTest::newRow("delete") << "excluir" << true;
    }
    void referentialFocusAfterAWrite() {
        QFETCH(QString, acao);
        QFETCH(bool, fica);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'"));
        // A change or a delete needs an existing account, whereas an insert needs the key to be
        // free. The state is prepared before the window is built, so that validaChave finds the
        // right case.
        if (acao != QLatin1String("incluir"))
            db.execute(QStringLiteral("INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, TIPO) "
                                      "VALUES ('10', ?, 'ATIVO', 'S')"),
                       {QStringLiteral("1.01").leftJustified(30)});
        frmTabQZSPrf w;
        w.show();
        // A widget reports focus only in an active window, so on a platform that cannot activate
        // windows the test is skipped rather than failed.
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("this platform does not activate windows");
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("1.01"));
        QVERIFY(w.validaChave());
        w.sintetica()->setChecked(true);
        w.setValor(QStringLiteral("txtDescConta"), QStringLiteral("ATIVO CIRCULANTE"));
        QWidget* descricao = w.controle(QStringLiteral("txtDescConta"));
        descricao->setFocus();
        // The focus change may arrive through the event loop, so the check is repeated for a
        // while. The write must not start before the focus is in place, or the later comparison
        // would prove nothing.
        QTRY_VERIFY(descricao->hasFocus());
        m_dlg->clear();
        if (acao == QLatin1String("incluir")) w.incluir();
        else if (acao == QLatin1String("alterar")) w.alterar();
        else w.excluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        // The row exists after an insert or a change and is gone after a delete, which confirms
        // that the action took effect before the focus is judged.
        QCOMPARE(db.exists(QStringLiteral("SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'")),
                 acao != QLatin1String("excluir"));
        if (fica) {
            QVERIFY(descricao->hasFocus());
            // The text stays on screen even after a delete. With all three buttons off, the user
            // has to validate a key again before the next write.
            QCOMPARE(w.valor(QStringLiteral("txtDescConta")).trimmed(), QStringLiteral("ATIVO CIRCULANTE"));
            QVERIFY(!on(w, "cmdAlterar") && !on(w, "cmdExcluir") && !on(w, "cmdIncluir"));
        } else {
            // Here the focus has to move, so the check waits for it; in the other branch it must
            // not have left, and a single look is enough.
            QTRY_VERIFY(w.campoChave()->hasFocus());
        }
        db.execute(QStringLiteral("DELETE FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'"));
    }

    // A referential account linked to a company account stays; without links it goes.
    void referentialDeleteGuardCountsLinks() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, TIPO) "
                                  "VALUES ('10', ?, 'ATIVO', 'S')"),
                   {QStringLiteral("1.01").leftJustified(30)});
        // The link holds '1.01' without the trailing blanks that the account's own row is given,
        // and the guard still has to match the two.
        db.execute(QStringLiteral("INSERT INTO QZSRelPlanoRef (CODIGOEMP, CODIGOCONTA, CODIGOCONTAREF) VALUES ('01', '1', '1.01')"));
        frmTabQZSPrf w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("1.01"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Conta Contábil não pode ser excluida, há registros associados a ela."));
        QVERIFY(db.exists(QStringLiteral("SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'")));
        db.execute(QStringLiteral("DELETE FROM QZSRelPlanoRef"));
        // The key is validated again after the refusal so that the account is current once more,
        // and the same delete then succeeds because the link is gone.
        QVERIFY(w.validaChave());
        w.excluir();
        QVERIFY(!db.exists(QStringLiteral("SELECT 1 FROM QZPlanoContasRef WHERE CODIGOPLANO = '10'")));
    }

    // ---------------------------------------------------------------- account links

    void accountLinkChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // A blank number is accepted and becomes fourteen zeros, the value
        // accountLinkNeedsTheCompanyAccount later finds in the table.
        QTest::newRow("blank CNPJ") << "txtCGC" << "" << "00000000000000" << "";
        // The last two digits are check digits. The weighted sum of the first twelve is 102, which
        // leaves 3 modulo 11 and gives 8; with that 8 included the sum is 120, which leaves 10 and
        // gives 1.
        QTest::newRow("valid CNPJ") << "txtCGC" << "11222333000181" << "11222333000181" << "";
        // Short input is filled with zeros on the left to fourteen characters before the check
        // digits are verified.
        QTest::newRow("short CNPJ zero-filled") << "txtCGC" << "191" << "00000000000191" << "";
        QTest::newRow("invalid CNPJ") << "txtCGC" << "11222333000182" << "11222333000182" << "CNPJ inválido";
        // Letters count as their character code less 48, so A is 17 and B is 18. The sums are 259
        // and 306, leaving 6 and 9 modulo 11, which gives the check digits 5 and 2.
        QTest::newRow("alphanumeric CNPJ") << "txtCGC" << "11222333AB0152" << "11222333AB0152" << "";
        // The letters are turned to upper case, and the field itself shows the converted value.
        QTest::newRow("lower case, stored upper") << "txtCGC" << "11222333ab0152" << "11222333AB0152" << "";
        QTest::newRow("alphanumeric, check digit") << "txtCGC" << "11222333AB0153" << "11222333AB0153" << "CNPJ inválido";
        // The referential account is optional: a blank passes and becomes thirty blanks, without
        // being looked up as an unknown account.
        QTest::newRow("blank referential") << "txtContaRFB" << "" << QString(30, QLatin1Char(' ')) << "";
        QTest::newRow("known referential") << "txtContaRFB" << "1.01" << QStringLiteral("1.01").leftJustified(30) << "";
        // The field is already filled to thirty characters when the lookup fails, so the refused
        // value remains in its filled form.
        QTest::newRow("unknown referential") << "txtContaRFB" << "9.99" << QStringLiteral("9.99").leftJustified(30)
                                             << "Conta Contábil referêncial não cadastrada, verifique e corrija.";
    }
    void accountLinkChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        // The chart is reduced to the single account 1.01, which makes 9.99 reliably unknown. The
        // row stays afterwards and is cleared at the start of the next data row.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZPlanoContasRef"));
        gBancoDados().execute(QStringLiteral("INSERT INTO QZPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO) "
                                             "VALUES ('10', ?, 'Ativo Circulante')"),
                              {QStringLiteral("1.01").leftJustified(30)});
        frmTabQZSPrc w;
        w.setValor(field, typed);
        QCOMPARE(w.validaCampo(field), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(field), kept);
    }

    void accountLinkNeedsTheCompanyAccount() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM QZPlanoContas"));
        // The account exists for company 02 alone at first, so the first validation shows that the
        // lookup is limited to the session's company. Company accounts are filled to 28
        // characters, not to 30 like the referential ones.
        db.execute(QStringLiteral("INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DESCRICAO) VALUES ('02', ?, 'OUTRA')"),
                   {QStringLiteral("3.1").leftJustified(28)});
        frmTabQZSPrc w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("3.1"));
        QVERIFY(!w.validaChave());
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Conta Contábil não cadastrada, verifique e corrija."));
        db.execute(QStringLiteral("INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DESCRICAO) VALUES ('01', ?, 'RECEITA')"),
                   {QStringLiteral("3.1").leftJustified(28)});
        // The typed key is still in the window, so the same call now succeeds once the account
        // exists for company 01.
        QVERIFY(w.validaChave());
        QCOMPARE(w.descricaoConta()->text(), QStringLiteral("RECEITA"));
        QVERIFY(on(w, "cmdIncluir"));
        // Nothing but the key was entered, so this insert shows the defaults: fourteen zeros for
        // the unit and thirty blanks for the referential account.
        w.incluir();
        const QSqlRecord r = *db.first(QStringLiteral("SELECT * FROM QZSRelPlanoRef WHERE CODIGOEMP = '01'"));
        QCOMPARE(r.value(QStringLiteral("CNPJUNIDADE")).toString(), QStringLiteral("00000000000000"));
        QCOMPARE(r.value(QStringLiteral("CODIGOCONTAREF")).toString(), QString(30, QLatin1Char(' ')));
        QCOMPARE(w.grade()->rows(), 1);
        // The description is not typed into the link; it matches the text stored for the account
        // in the company chart.
        QCOMPARE(w.grade()->textMatrix(0, 4), QStringLiteral("RECEITA"));
        // The link just written is made current again by its key before it is deleted.
        QVERIFY(w.validaChave());
        w.excluir();  // no guard
        QVERIFY(!db.exists(QStringLiteral("SELECT 1 FROM QZSRelPlanoRef")));
        db.execute(QStringLiteral("DELETE FROM QZPlanoContas"));
    }
};

VEXQZ_TEST_MAIN(tst_codetables_windows)

}  // namespace in_tst_codetables_windows
#include "tst_codetables_windows.moc"
