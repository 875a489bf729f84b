// The contribution on gross revenue kept for event R-2060: the amount chain of a row under
// the month's total revenue, the activity's validity for the period, the regime's month
// check, the month delete with everything of the month (all or nothing), and the two
// sub-windows of a stored row. VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfGateway.h"
#include "reinf/cprb/RegrasCprbReinf.h"
#include "reinf/cprb/SuporteCprb.h"
#include "reinf/cprb/frmMovQZRCPDet.h"
#include "reinf/cprb/frmMovQZRCPDetA.h"
#include "reinf/cprb/frmMovQZRCPDetP.h"
#include "reinf/cprb/frmMovQZRCPRegApur.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_reinf_cprb {
using namespace vexqz;
using namespace vexqz::reinf;

namespace {
// Fixed-width keys are written out with their padding: the unit fills 8 characters and both
// process numbers fill 21 (20 digits and a space, 17 digits and four spaces). These constants go
// straight into SQL parameters and record keys, while the windows are given the short "0001".
const QString kUnidade = QStringLiteral("0001    ");
const QString kJudicial = QStringLiteral("50012345620254036100 ");
const QString kAdministrativo = QStringLiteral("10880723456202511    ");
// The tables a month delete has to empty. linhas() tells them apart by name: the last two carry
// MESAPURACAO, the first three are dated by DataInicial. A table added here must fit one of those
// two shapes or its count fails.
const QStringList kTabelasMes{"QZSRfDetCPrevA", "QZSRfDetCPrevP", "QZSRfDetCPrev", "QZSRfRegCCPrev", "QZSRfRegACPrev"};

// The parse result is dereferenced unchecked, so this takes only literals that parse.
Valor v(const char* texto) { return *Valor::parse(QString::fromLatin1(texto)); }
// A scalar that comes back null or invalid turns into 0 here, so an expected count of 0 cannot be
// told from a query that gave nothing.
int conta(const QString& sql, const QVariantList& params = {}) { return gBancoDados().scalar(sql, params).toInt(); }
int linhas(const QString& tabela, const QString& unidade, const QString& mes) {
    // Two tables hold the month itself as yyyymm. The others hold a period, whose month is taken
    // from its start: 202611 becomes the pattern '202611%', which matches a DataInicial of
    // 20261101.
    const bool porMes = tabela == QLatin1String("QZSRfRegCCPrev") || tabela == QLatin1String("QZSRfRegACPrev");
    // The table name goes in through arg() because an identifier cannot be a bound parameter; the
    // values stay bound.
    return porMes ? conta(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGOUNIDADE = ? AND MESAPURACAO = ?").arg(tabela),
                          {unidade, mes})
                  : conta(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGOUNIDADE = ? AND DataInicial LIKE ?").arg(tabela),
                          {unidade, mes + QLatin1Char('%')});
}

// Rows beside the demo's November of unit 0001: its other monthly row, a row of December
// of the same unit and one of November of another unit, each with a child.
void vizinhosDoMes() {
    // This row belongs to the month being deleted, so it must go along with the others. It also
    // makes sure that QZSRfRegCCPrev has something to lose.
    Database& db = gBancoDados();
    db.execute(QStringLiteral("INSERT INTO QZSRfRegCCPrev (CODIGOEMP, CODIGOUNIDADE, MESAPURACAO) VALUES ('01', ?, '202611')"),
               {kUnidade});
    // Each neighbour differs from the deleted month in one part of the key only: the first in the
    // month, the second in the unit. A delete that left either condition out of its WHERE would
    // take one of them.
    for (const auto& [unidade, ini, fim] : {std::tuple{kUnidade, "20261201", "20261215"},
                                            std::tuple{QStringLiteral("0002    "), "20261101", "20261130"}}) {
        const QVariantList k{unidade, QString::fromLatin1(ini), QString::fromLatin1(fim)};
        // The parent row goes in before its adjustment. Its amounts agree with each other: 100 - 0
        // + 0 = 100, and 4,5 % of that is 4,5.
        db.execute(QStringLiteral("INSERT INTO QZSRfDetCPrev (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, "
                                  "CodAtividade, ValorRecAtv, ValorRecExc, ValorRecAdc, BaseCalcRec, ValorContPrev, "
                                  "Observacao) VALUES ('01', ?, ?, ?, '10010001', 100, 0, 0, 100, 4.5, ' ')"),
                   k);
        // The child repeats the parent's unit, period and activity, which is what ties the two
        // together.
        db.execute(QStringLiteral("INSERT INTO QZSRfDetCPrevA (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, "
                                  "CodAtividade, TpAjuste, CodAjuste, ValorAjuste, Descricao, DataRefAj) "
                                  "VALUES ('01', ?, ?, ?, '10010001', '1', '11', 1, ' ', '202611')"),
                   k);
    }
}

// A delete of regime rows that the database refuses (after the month's other rows went).
void recusaExclusaoDoRegime(bool postgres) {
    // The trigger fires per row, so it refuses only when the month really has a row in
    // QZSRfRegACPrev. The statements that ran before it in the same transaction have succeeded by
    // then, which is the state a rollback has to undo.
    Database& db = gBancoDados();
    if (postgres) {
        // The function must exist before the trigger that names it. Dollar quoting lets its body
        // hold quoted text, and the error code 23514 makes the refusal look like a check
        // violation.
        db.execute(QStringLiteral("CREATE FUNCTION recusa_regime() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'recusada' USING ERRCODE = '23514'; END $$ LANGUAGE plpgsql"));
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON QZSRfRegACPrev FOR EACH ROW EXECUTE FUNCTION "
                                  "recusa_regime()"));
    } else {
        // In SQLite, RAISE(ABORT) undoes the failing statement alone and leaves the transaction
        // open with its earlier changes, so the caller has to roll back by itself.
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON QZSRfRegACPrev BEGIN SELECT RAISE(ABORT, "
                                  "'recusada'); END"));
    }
}

// The regime window on a stored month of unit 0001.
void escolheMes(frmMovQZRCPRegApur& w, const QString& mmyyyy) {
    // The unit is checked before the month, since a month's row is looked up for a unit. A QVERIFY
    // that fails in this helper returns from the helper only: the calling test is marked as failed
    // but still runs on.
    w.txtUnidade->setText(QStringLiteral("0001"));
    QVERIFY(w.validaUnidade());
    w.txtMesApuracao->setTypedText(mmyyyy);
    QVERIFY(w.validaMes());
}

// The contribution window on unit 0001, a period and an activity.
void escolheDetalhe(frmMovQZRCPDet& w, const QString& inicial, const QString& final_, const QString& atividade) {
    // The order matters: unit, then period, then activity, because the activity's validity is
    // judged against the period. One call to validaFinal covers both dates, so both boxes are
    // filled before it. As in escolheMes, a failed check leaves this helper and not the test.
    w.txtUnidade->setText(QStringLiteral("0001"));
    QVERIFY(w.validaUnidade());
    w.txtInicial->setTypedText(inicial);
    w.txtFinal->setTypedText(final_);
    QVERIFY(w.validaFinal());
    w.txtCodAtividade->setText(atividade);
    QVERIFY(w.validaAtividade());
}
}  // namespace

// Qt Test runs init and cleanup around each test function and around each data row, so every row
// starts on a freshly opened database with an empty dialog script, and no test depends on what
// another one wrote.
class TstReinfCprb : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Points to the service installed by init for the current row. Tests put replies in answers
    // before an action and read shown or messages() after it; most clear shown first, so that
    // dialogs from the setup are not counted.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        // The database is opened before any window is built. The company code set next is the '01'
        // that the rows inserted here and the keys read back also use.
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Uninstalls the scripted service, so that the next row cannot be answered by this one's
    // script.
    void cleanup() { DialogService::install(nullptr); }

    // Each amount's check against the others, the month's total and the rate (4,5000 %): the
    // refusals with their messages, and what the accepted ones derive.
    void cadeiaDeValores_data() {
        // The columns from total to base are the amounts already held when the field is typed. The
        // typed field's own old value is there too and has to be replaced, as with the revenue of
        // 0 in the first row.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("exclusoes");
        QTest::addColumn<QString>("adicoes");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::addColumn<QString>("baseDerivada");
        QTest::addColumn<QString>("contribuicaoDerivada");
        const int rec = int(CampoCprb::Receita), exc = int(CampoCprb::Exclusoes), adc = int(CampoCprb::Adicoes),
                  bas = int(CampoCprb::Base), con = int(CampoCprb::Contribuicao);
        // A typed revenue derives the base from itself alone: 1000 gives 1000,00 and 45,00,
        // although 100 of exclusions and 50 of additions are held. With those counted it would
        // have been 950,00 and 42,75.
        QTest::newRow("revenue") << rec << "1000" << "2000" << "0" << "100" << "50" << "0" << "" << "1000.00" << "45.00";
        // The limit is inclusive, and the text may carry a thousands point: 2.000,00 against 2000
        // passes, and 4,5 % of it is 90,00.
        QTest::newRow("revenue equal to total") << rec << "2.000,00" << "2000" << "0" << "0" << "0" << "0" << ""
                                                << "2000.00" << "90.00";
        QTest::newRow("revenue a cent above total") << rec << "2000,01" << "2000" << "0" << "0" << "0" << "0"
                                                    << kMsgValorMaiorReceitaTotal << "" << "";
        // A month without a regime has a total of 0, so a single cent is already above it.
        QTest::newRow("no regime: only zero") << rec << "0,01" << "0" << "0" << "0" << "0" << "0"
                                              << kMsgValorMaiorReceitaTotal << "" << "";
        QTest::newRow("revenue negative") << rec << "-1" << "2000" << "0" << "0" << "0" << "0" << kMsgValorInvalido
                                          << "" << "";
        QTest::newRow("revenue not a number") << rec << "12a" << "2000" << "0" << "0" << "0" << "0"
                                              << kMsgValorInvalido << "" << "";
        // Exclusions use the revenue before them in the chain but not the additions after them:
        // 1000 - 100 = 900,00 even though 50 of additions is held, and 4,5 % of 900 is 40,50.
        QTest::newRow("exclusions") << exc << "100" << "2000" << "1000" << "0" << "50" << "0" << "" << "900.00"
                                    << "40.50";
        // Exclusions may use up the whole revenue; the base and the contribution are then zero,
        // which is accepted.
        QTest::newRow("exclusions equal to revenue") << exc << "1000" << "2000" << "1000" << "0" << "0" << "0" << ""
                                                     << "0.00" << "0.00";
        QTest::newRow("exclusions a cent above revenue") << exc << "1000,01" << "2000" << "1000" << "0" << "0" << "0"
                                                         << kMsgExclusoesMaiores << "" << "";
        // Additions come last of the three amounts, so here all of them count: 1000 - 100 + 50 =
        // 950,00, and 4,5 % of that is 42,75.
        QTest::newRow("additions") << adc << "50" << "2000" << "1000" << "100" << "0" << "0" << "" << "950.00"
                                   << "42.75";
        // What is held against the total is the sum and not the addition alone: 1000 - 100 +
        // 100,00 = 1000,00 equals the total and passes, while 100,01 in the next row makes 1000,01
        // and is refused.
        QTest::newRow("additions up to total") << adc << "100,00" << "1000" << "1000" << "100" << "0" << "0" << ""
                                               << "1000.00" << "45.00";
        QTest::newRow("additions above total") << adc << "100,01" << "1000" << "1000" << "100" << "0" << "0"
                                               << kMsgTotalMaiorReceitaTotal << "" << "";
        // The base can be typed but not chosen: it is compared with the derived 950,00 and not
        // with the 0 held before. The next row types 951,00 and is refused.
        QTest::newRow("base derived") << bas << "950,00" << "2000" << "1000" << "100" << "50" << "0" << "" << "950.00"
                                      << "42.75";
        QTest::newRow("base typed otherwise") << bas << "951,00" << "2000" << "1000" << "100" << "50" << "0"
                                              << kMsgValorDifere << "" << "";
        // The contribution is checked in the same way against base times rate, 950 x 4,5 % =
        // 42,75. The next row is five cents lower and is refused, so there is no tolerance of that
        // size.
        QTest::newRow("contribution derived") << con << "42,75" << "2000" << "1000" << "100" << "50" << "950"
                                              << "" << "950.00" << "42.75";
        QTest::newRow("contribution typed otherwise") << con << "42,70" << "2000" << "1000" << "100" << "50" << "950"
                                                      << kMsgValorDifere << "" << "";
        // 11,00 x 4,5 % = 0,495: half a cent goes up.
        QTest::newRow("half a cent rounds away from zero") << con << "0,50" << "2000" << "11" << "0" << "0" << "11"
                                                           << "" << "11.00" << "0.50";
    }
    void cadeiaDeValores() {
        QFETCH(int, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, baseDerivada);
        QFETCH(QString, contribuicaoDerivada);
        QFETCH(QString, total);
        QFETCH(QString, receita);
        QFETCH(QString, exclusoes);
        QFETCH(QString, adicoes);
        QFETCH(QString, base);
        // Filled by position: month's total, rate, revenue, exclusions, additions, base,
        // contribution. The contribution starts at its default, so the value compared at the end
        // can only come from the check.
        ValoresCprb valores{*Valor::parse(total),    v("4.5"),  *Valor::parse(receita), *Valor::parse(exclusoes),
                            *Valor::parse(adicoes),  *Valor::parse(base), Valor{}};
        // The check rewrites the text it is given, so it works on a copy and the typed text stays
        // available for the comparisons.
        QString t = digitado;
        const Recusa r = confereValorCprb(static_cast<CampoCprb>(campo), t, valores);
        QCOMPARE(r.mensagem, mensagem);
        // A refusal leaves the typed text as it was, so the user can correct it, and asks for no
        // icon. The amounts are not compared in this case.
        if (!mensagem.isEmpty()) {
            QCOMPARE(r.icone, MsgIcon::None);
            QCOMPARE(t, digitado);
            return;
        }
        QCOMPARE(valores.base.toPlain(2), baseDerivada);
        QCOMPARE(valores.contribuicao.toPlain(2), contribuicaoDerivada);
        // An accepted amount comes back in display form with two decimals, whatever form it was
        // typed in.
        QCOMPARE(t, Valor::parse(digitado)->toDisplay(2));
    }

    // A write stores the base and contribution the chain derives, whatever the two boxes held,
    // and the month's total comes from its regime.
    void gravacaoDerivaBaseEContribuicao() {
        frmMovQZRCPDet w;
        // The period ends on the 15th, so its key differs from the stored row that ends on the
        // 30th. That is why the insert button is enabled further down.
        escolheDetalhe(w, QStringLiteral("01112026"), QStringLiteral("15112026"), QStringLiteral("10010001"));
        QCOMPARE(w.txtValorRecBrt->text(), QStringLiteral("150.000,00"));
        QCOMPARE(w.txtAliquota->text(), QStringLiteral("4,5000"));
        QVERIFY(w.cmdIncluir->isEnabled());
        w.txtValorRecAtv->setText(QStringLiteral("1000"));
        w.txtValorRecExc->setText(QStringLiteral("100"));
        w.txtValorRecAdc->setText(QStringLiteral("50"));
        // Both boxes are set to 0, which the chain would refuse if they were typed. The stored
        // values must still be 1000 - 100 + 50 = 950,00 and 42,75.
        w.txtBaseCalcRec->setText(QStringLiteral("0"));
        w.txtValorContPrev->setText(QStringLiteral("0"));
        w.txtObservacao->setText(QStringLiteral("Conta d'água"));
        m_dialogs->shown.clear();
        w.inclui();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        // Read back from the database and not from the window, with the key in its stored form:
        // padded unit and dates as yyyymmdd.
        const auto r = leDetalheCprb({"01", kUnidade, "20261101", "20261115", "10010001"});
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("BaseCalcRec")).toPlain(2), QStringLiteral("950.00"));
        QCOMPARE(Valor::fromVariant(r->value("ValorContPrev")).toPlain(2), QStringLiteral("42.75"));
        // The apostrophe blanked, nothing else altered.
        QCOMPARE(r->value("Observacao").toString().trimmed(), QStringLiteral("Conta d água"));
        // The grid also lists other rows of the unit, so the new one is found by its end date and
        // not by an assumed position. -1 stands for not found and is checked before the cells are
        // read.
        int linha = -1;
        for (int i = 0; i < w.grdAtivDetCP->rows(); ++i)
            if (w.grdAtivDetCP->textMatrix(i, 1) == QLatin1String("15/11/2026")) linha = i;
        QVERIFY(linha >= 0);
        QCOMPARE(w.grdAtivDetCP->textMatrix(linha, 6), QStringLiteral("950,00"));
        QCOMPARE(w.grdAtivDetCP->textMatrix(linha, 7), QStringLiteral("42,75"));
    }

    // The activity's validity must cover the period (01/11/2026 to 30/11/2026); the rate comes
    // from the validity row that does.
    void vigenciaDaAtividade_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::addColumn<QString>("aliquota");
        const QString vigencia = QStringLiteral("Vigência do Código da Atividade não permite lançamento. Verifique e corrija");
        // An activity with no end date covers any period after its start.
        QTest::newRow("open-ended") << "90000001" << "" << "1,0000";
        // The end date is inclusive: a validity ending on 30/11 covers a period ending on 30/11.
        // The next two rows miss by one day at each side, ending on 29/11 and starting on 02/11.
        QTest::newRow("ends on the period's end") << "90000005" << "" << "2,5000";
        QTest::newRow("ends before the period's end") << "90000002" << vigencia << "";
        QTest::newRow("starts after the period's start") << "90000003" << vigencia << "";
        // This code has two validity rows, 2 % until 31/10/2026 and 3 % from 01/11/2026. Only the
        // second covers November, so taking just any row of the code could show 2,0000.
        QTest::newRow("the row valid in the period") << "90000004" << "" << "3,0000";
        QTest::newRow("short code, zero-filled") << "123" << "Código da Atividade não cadastrado. Verifique e corrija"
                                                 << "";
        QTest::newRow("blank") << " " << "Código da Atividade deverá ser informado" << "";
    }
    void vigenciaDaAtividade() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, aliquota);
        // One validity row of an activity. An invalid fim stands for an open end.
        struct Linha {
            const char* codigo;
            QDate inicio, fim;
            const char* aliquota;
        };
        const Linha tabela[] = {{"90000001", QDate(2020, 1, 1), QDate(), "1"},
                                {"90000002", QDate(2020, 1, 1), QDate(2026, 11, 29), "2"},
                                {"90000003", QDate(2026, 11, 2), QDate(), "2"},
                                {"90000004", QDate(2020, 1, 1), QDate(2026, 10, 31), "2"},
                                {"90000004", QDate(2026, 11, 1), QDate(), "3"},
                                {"90000005", QDate(2026, 11, 1), QDate(2026, 11, 30), "2.5"}};
        // All six rows are inserted for each data row, so every code is looked up among the
        // others. An open end is bound as a null that still has the date type, since an invalid
        // QDate is no value to store.
        for (const Linha& l : tabela)
            gBancoDados().execute(QStringLiteral("INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, "
                                                 "Aliquota, Descricao) VALUES (?, ?, ?, ?, 'Teste')"),
                                  {QString::fromLatin1(l.codigo), l.inicio,
                                   l.fim.isValid() ? QVariant(l.fim) : QVariant(QMetaType(QMetaType::QDate)),
                                   QString::fromLatin1(l.aliquota)});
        frmMovQZRCPDet w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        // The start is typed with a two-digit year and has no check of its own called. validaFinal
        // brings it to 01112026, as compared below.
        w.txtInicial->setTypedText(QStringLiteral("011126"));
        w.txtFinal->setTypedText(QStringLiteral("30112026"));
        QVERIFY(w.validaFinal());
        QCOMPARE(w.txtInicial->typedText(), QStringLiteral("01112026"));
        w.txtCodAtividade->setText(digitado);
        m_dialogs->shown.clear();
        QCOMPARE(w.validaAtividade(), mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_dialogs->messages(), QStringList{mensagem});
            // The code is filled with zeros before it is looked up, and the box keeps the filled
            // form, 00000123, even though the lookup refuses it.
            if (digitado == QLatin1String("123")) QCOMPARE(w.txtCodAtividade->text(), QStringLiteral("00000123"));
            return;
        }
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(w.txtAliquota->text(), aliquota);
        QVERIFY(w.cmdIncluir->isEnabled());
    }

    // The month of the regime: MM/YY gets its century, the month is 01 to 12, and a month
    // after the server's is refused while the current one passes.
    void mesDoRegime_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::addColumn<QString>("gravado");   // the box after the check
        // The expected values come from this machine's clock while the check uses the server's, so
        // the rows around the current month need both to be in the same month.
        const QDate hoje = QDate::currentDate();
        const QString futuro = QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
        const QString periodo = QStringLiteral("Período inválido, informe o mês e o ano");
        QTest::newRow("two-digit year") << "0324" << "" << "032024";
        // The other side of the century rule: 95 becomes 1995, while 24 in the row above becomes
        // 2024.
        QTest::newRow("year from 90") << "0495" << "" << "041995";
        // A refused month is left as typed: 1389 does not become 131989.
        QTest::newRow("month 13") << "1389" << "Mês inválido, verifique e corrija" << "1389";
        QTest::newRow("month 00") << "002024" << "Mês inválido, verifique e corrija" << "002024";
        QTest::newRow("too short") << "1" << periodo << "1";
        QTest::newRow("current month") << hoje.toString("MMyyyy") << "" << hoje.toString("MMyyyy");
        // In December addMonths(1) moves into January of the next year, so the expected refusal
        // holds then as well.
        QTest::newRow("next month") << hoje.addMonths(1).toString("MMyyyy") << futuro
                                    << hoje.addMonths(1).toString("MMyyyy");
        // This month's text, 022099, sorts before one such as 112026, so the comparison has to put
        // the year first to refuse it.
        QTest::newRow("far future") << "022099" << futuro << "022099";
    }
    void mesDoRegime() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        frmMovQZRCPRegApur w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtMesApuracao->setTypedText(digitado);
        m_dialogs->shown.clear();
        QCOMPARE(w.validaMes(), mensagem.isEmpty());
        QCOMPARE(m_dialogs->messages(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        // Trimmed, so that blanks around a short entry such as "1" do not decide the comparison.
        QCOMPARE(w.txtMesApuracao->typedText().trimmed(), gravado);
        if (mensagem.isEmpty()) QVERIFY(w.cmdIncluir->isEnabled());
    }

    // The regime's amounts are held against its total; a stored month shows its row.
    void valoresDoRegime() {
        frmMovQZRCPRegApur w;
        escolheMes(w, QStringLiteral("112026"));
        QVERIFY(w.cmdAlterar->isEnabled());
        QCOMPARE(w.txtValorRecTot->text(), QStringLiteral("150.000,00"));
        // One cent above the month's total of 150.000,00 is refused; the total itself, tried next,
        // is accepted.
        w.txtValorRecAtv->setText(QStringLiteral("150000,01"));
        m_dialogs->shown.clear();
        QVERIFY(!w.validaParcela(w.txtValorRecAtv));
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgValorMaiorReceitaTotal});
        w.txtValorRecAtv->setText(QStringLiteral("150000"));
        QVERIFY(w.validaParcela(w.txtValorRecAtv));
        // Unlike the parts, the total may not be zero.
        w.txtValorRecTot->setText(QStringLiteral("0"));
        m_dialogs->shown.clear();
        QVERIFY(!w.validaValorRecTot());
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("Valor da Receita Bruta Total inválido, verifique e corrija")});
        // The total is raised before the write: the parts are now 150.000,00 and 10,00, which the
        // old total of 150.000,00 could not hold together.
        w.txtValorRecTot->setText(QStringLiteral("200000"));
        w.txtValorRecAtvOut->setText(QStringLiteral("10"));
        m_dialogs->shown.clear();
        w.altera();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        const auto r = leRegimeCprb("01", kUnidade, "202611");
        QCOMPARE(Valor::fromVariant(r->value("ValorRecTot")).toPlain(2), QStringLiteral("200000.00"));
        QCOMPARE(Valor::fromVariant(r->value("ValorRecAtv")).toPlain(2), QStringLiteral("150000.00"));
        QCOMPARE(Valor::fromVariant(r->value("ValorRecAtvOut")).toPlain(2), QStringLiteral("10.00"));
    }

    // Deleting a month asks when the unit has rows in it and then takes them all, with their
    // children; other months and units keep theirs. A month without rows goes at once.
    void exclusaoDoMes_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("november, yes") << "112026" << true << true;
        QTest::newRow("november, no") << "112026" << true << false;
        // October does have its regime row, as the enabled delete button and the last regime count
        // show. That row alone does not cause a question, so "confirma" here only means that the
        // rows are expected to go.
        QTest::newRow("october, nothing in it") << "102026" << false << true;
    }
    void exclusaoDoMes() {
        QFETCH(QString, mes);
        QFETCH(bool, pergunta);
        QFETCH(bool, confirma);
        vizinhosDoMes();
        // Turns the typed MMyyyy into the stored yyyymm: 112026 becomes 2026 + 11 = 202611.
        const QString yyyymm = mes.mid(2) + mes.left(2);
        QMap<QString, int> antes;
        // Counted before the delete, so that the answer "no" can be compared with the real numbers
        // and not with constants.
        for (const QString& t : kTabelasMes) antes[t] = linhas(t, kUnidade, yyyymm);
        // Makes sure there is a child row to lose; without one, the zero expected after the delete
        // would prove nothing.
        if (pergunta) QCOMPARE(antes["QZSRfDetCPrevA"], 1);
        frmMovQZRCPRegApur w;
        escolheMes(w, mes);
        QVERIFY(w.cmdExcluir->isEnabled());
        // The reply is queued for October too, where no dialog may use it; the size of shown tells
        // the two cases apart.
        m_dialogs->answers = {confirma ? MsgAnswer::Yes : MsgAnswer::No};
        m_dialogs->shown.clear();
        w.exclui();
        QCOMPARE(m_dialogs->shown.size(), pergunta ? 1 : 0);
        if (pergunta) {
            QCOMPARE(m_dialogs->shown[0].title, QStringLiteral("ATENÇÃO!!!"));
            QCOMPARE(m_dialogs->shown[0].buttons, MsgButtons::YesNo);
        }
        for (const QString& t : kTabelasMes) QCOMPARE(linhas(t, kUnidade, yyyymm), confirma ? 0 : antes[t]);
        // December of the unit and November of another unit keep their rows.
        QCOMPARE(linhas("QZSRfDetCPrevA", kUnidade, "202612"), 1);
        QCOMPARE(linhas("QZSRfDetCPrev", QStringLiteral("0002    "), "202611"), 1);
        QCOMPARE(linhas("QZSRfDetCPrevA", QStringLiteral("0002    "), "202611"), 1);
        // The regime row that must survive depends on the case. After November is deleted it is
        // October's, 202610. After a "no", or after October is deleted, it is November's.
        QCOMPARE(linhas("QZSRfRegACPrev", kUnidade, confirma && yyyymm == "202611" ? "202610" : "202611"), 1);
        // The window is cleared in each case, even when the answer was "no".
        QVERIFY(w.txtUnidade->text().isEmpty());
    }

    // A count that cannot be read refuses the delete instead of counting nothing.
    void exclusaoDoMesContagemFalha() {
        // Without this table one of the month's counts raises an error, while the regime's own row
        // and the contribution rows can still be read.
        gBancoDados().execute(QStringLiteral("DROP TABLE QZSRfRegCCPrev"));
        frmMovQZRCPRegApur w;
        escolheMes(w, QStringLiteral("112026"));
        // A "yes" is queued on purpose: if the failed count led to the question after all, the
        // delete would go ahead and the row counts below would show it.
        m_dialogs->answers = {MsgAnswer::Yes};
        m_dialogs->shown.clear();
        w.exclui();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(m_dialogs->shown[0].text.startsWith(kMsgContagemFalhou));
        QCOMPARE(linhas("QZSRfRegACPrev", kUnidade, "202611"), 1);
        QCOMPARE(linhas("QZSRfDetCPrev", kUnidade, "202611"), 1);
    }

    // A statement of the cascade that fails takes back the ones before it, and is told.
    void exclusaoDoMesFalhaDesfazTudo() {
        vizinhosDoMes();
        // Installed after the neighbours are in place. It blocks deletes on the regime table only,
        // so the other tables' rows can go first and must come back.
        recusaExclusaoDoRegime(m_db.isPostgres());
        QMap<QString, int> antes;
        for (const QString& t : kTabelasMes) antes[t] = linhas(t, kUnidade, "202611");
        frmMovQZRCPRegApur w;
        escolheMes(w, QStringLiteral("112026"));
        m_dialogs->answers = {MsgAnswer::Yes};
        m_dialogs->shown.clear();
        w.exclui();
        QCOMPARE(m_dialogs->shown.size(), 2);  // the question, then the failure
        // A transaction left open would still show this connection its own half-done changes and
        // would draw later writes into it, so it has to be closed as well as undone.
        QVERIFY(!gBancoDados().inTransaction());
        for (const QString& t : kTabelasMes) QCOMPARE(linhas(t, kUnidade, "202611"), antes[t]);
    }

    // The adjustments window of the stored row: a grid line finds its adjustment; the same
    // code is one adjustment as a reduction and another as an increase; closing it refills the
    // parent's grid. A row not stored opens nothing.
    void ajustesDoDetalhe() {
        frmMovQZRCPDet w;
        escolheDetalhe(w, QStringLiteral("01112026"), QStringLiteral("30112026"), QStringLiteral("10010001"));
        QVERIFY(w.cmdAlterar->isEnabled());
        QCOMPARE(w.grdCompDetCP->textMatrix(0, 1), textoCodigoAjuste("06"));
        QCOMPARE(w.grdCompDetCP->textMatrix(0, 2), QStringLiteral("10/2026"));
        QPointer<frmMovQZRCPDetA> a(qobject_cast<frmMovQZRCPDetA*>(w.abreAjuste(0)));
        QVERIFY(a);
        QVERIFY(!w.isEnabled());
        QVERIFY(a->cmdAlterar->isEnabled());
        QCOMPARE(a->txtDataRefAj->typedText(), QStringLiteral("102026"));
        // Both rounds use the code at index 3, which is "04". In the second round the insert
        // button must be enabled although "04" was just stored, which shows that the type is part
        // of the key.
        for (int tipo : {0, 1}) {
            a->limpa();
            a->txtIndTipoAj->setCurrentIndex(tipo);
            QVERIFY(a->validaTipo());
            a->txtCodAjuste->setCurrentIndex(3);
            QVERIFY(a->validaCodigo());
            QVERIFY(a->cmdIncluir->isEnabled());
            a->txtValorAjuste->setText(QStringLiteral("10"));
            // MM/YY gets its century here too: 0230 is stored as 203002, year first.
            a->txtDataRefAj->setTypedText(QStringLiteral("0230"));
            a->txtObservacao->setText(QStringLiteral("Exportação de serviço"));
            m_dialogs->shown.clear();
            a->inclui();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        }
        const auto r = leAjusteCprb(w.chave(), "1", "04");
        QVERIFY(r);
        QCOMPARE(r->value("DataRefAj").toString(), QStringLiteral("203002"));
        // The text typed has 21 characters and 20 are kept, so the final "o" is lost. The cut
        // counts characters and not bytes, otherwise the accented letters would have shortened it
        // further.
        QCOMPARE(r->value("Descricao").toString(), QStringLiteral("Exportação de serviç"));
        a->close();
        QVERIFY(w.isEnabled());
        // The adjustment that was there plus the two just inserted, one for each type.
        QCOMPARE(w.grdCompDetCP->rows(), 3);

        w.txtCodAtividade->setText(QStringLiteral("10010001"));
        // The end date moves from the 30th to the 29th, and no row is stored under that key. The
        // parent must then stay enabled, as there is no child window whose closing would enable it
        // again.
        w.txtFinal->setTypedText(QStringLiteral("29112026"));
        QVERIFY(!w.abreAjuste(-1));
        QVERIFY(w.isEnabled());
    }

    // The type of an adjustment is chosen from its list: a character typed into it is refused
    // and leaves the choice as it was; Enter takes the entry chosen.
    void tipoAjusteDigitado_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("tipo");
        // After a refused key the list still stands at index 0, yet tipo() gives an empty text, so
        // the type has to be confirmed again. Enter confirms it and gives "0".
        QTest::newRow("a digit") << int(Qt::Key_1) << "Tipo de ajuste deverá ser informado" << "";
        QTest::newRow("a letter") << int(Qt::Key_A) << "Tipo de ajuste deverá ser informado" << "";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "" << "0";
    }
    void tipoAjusteDigitado() {
        QFETCH(int, tecla);
        QFETCH(QString, mensagem);
        QFETCH(QString, tipo);
        frmMovQZRCPDet w;
        escolheDetalhe(w, QStringLiteral("01112026"), QStringLiteral("30112026"), QStringLiteral("10010001"));
        // This window is not closed by the test, so the pointer owns it. Declared after w, it is
        // destroyed before its parent window.
        std::unique_ptr<frmMovQZRCPDetA> a(qobject_cast<frmMovQZRCPDetA*>(w.abreAjuste(-1)));
        QVERIFY(a);
        a->txtIndTipoAj->setCurrentIndex(0);
        QVERIFY(a->validaTipo());
        QCOMPARE(a->tipo(), QStringLiteral("0"));
        m_dialogs->shown.clear();
        // The key goes through the widget's real event handling, since the refusal belongs to
        // typing and not to validaTipo.
        QTest::keyClick(a->txtIndTipoAj, Qt::Key(tecla));
        QCOMPARE(m_dialogs->messages(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        QCOMPARE(a->txtIndTipoAj->currentIndex(), 0);
        QCOMPARE(a->tipo(), tipo);
    }

    // The suspension-process window: the process must be of the type chosen and the
    // suspension of that process; a stored process is found and changed, not doubled.
    void processosDoDetalhe() {
        frmMovQZRCPDet w;
        escolheDetalhe(w, QStringLiteral("01112026"), QStringLiteral("30112026"), QStringLiteral("10010001"));
        QCOMPARE(w.grdProcDetCP->textMatrix(0, 0), QStringLiteral("J"));
        QPointer<frmMovQZRCPDetP> p(qobject_cast<frmMovQZRCPDetP*>(w.abreProcesso(-1)));
        QVERIFY(p);
        QCOMPARE(p->xTipoProc->text(), QStringLiteral("1"));
        // Judicial only: refused while "Administrativo" is chosen.
        p->txtNumeroProc->setText(kJudicial.trimmed());
        m_dialogs->shown.clear();
        QVERIFY(!p->validaNumero());
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("Identificação do processo deverá existir na tabela de processos.")});
        p->OptEmissão[1]->click();
        QVERIFY(p->validaNumero());
        // The change button and the loaded 500,00 show that the number was recognised as a process
        // already stored for this row.
        QVERIFY(p->cmdAlterar->isEnabled());
        QCOMPARE(p->txtValorRetencao->text(), QStringLiteral("500,00"));
        // A suspension of the other process is refused; suspension 2 of this one passes.
        p->txtCodSuspensao->setText(QString());
        m_dialogs->shown.clear();
        QVERIFY(!p->validaSuspensao());
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("A identificação da suspensão do processo deverá existir na tabela de "
                                            "processos.")});
        p->txtCodSuspensao->setText(QStringLiteral("2"));
        p->txtValorRetencao->setText(QStringLiteral("300"));
        m_dialogs->shown.clear();
        p->altera();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        // The administrative process, with the blank suspension it has.
        p->limpa();
        p->OptEmissão[0]->click();
        p->txtNumeroProc->setText(kAdministrativo);
        QVERIFY(p->validaNumero());
        QVERIFY(p->cmdIncluir->isEnabled());
        p->txtCodSuspensao->setText(QString());
        // A withheld amount of zero is refused when inserting; the same entry with 20 goes
        // through, so nothing else was wrong with it.
        p->txtValorRetencao->setText(QStringLiteral("0"));
        m_dialogs->shown.clear();
        p->inclui();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgValorInvalido});
        p->txtValorRetencao->setText(QStringLiteral("20"));
        m_dialogs->shown.clear();
        p->inclui();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        p->close();
        QVERIFY(w.isEnabled());
        // Two rows: the judicial process that was changed and the administrative one that was
        // added. A change that inserted instead would make three. The administrative one is listed
        // first.
        QCOMPARE(w.grdProcDetCP->rows(), 2);
        QCOMPARE(w.grdProcDetCP->textMatrix(0, 0), QStringLiteral("A"));
        QCOMPARE(w.grdProcDetCP->textMatrix(1, 2).trimmed(), QStringLiteral("2"));
        QCOMPARE(w.grdProcDetCP->textMatrix(1, 3), QStringLiteral("300,00"));
    }

    // The row's delete asks while it has adjustments or processes and takes them along.
    void exclusaoDoDetalhe() {
        frmMovQZRCPDet w;
        escolheDetalhe(w, QStringLiteral("01112026"), QStringLiteral("30112026"), QStringLiteral("10010001"));
        // Taken before the delete, so that the lookup afterwards does not depend on what the
        // window holds by then.
        const ChaveDetalheCprb k = w.chave();
        m_dialogs->answers = {MsgAnswer::Yes};
        m_dialogs->shown.clear();
        w.exclui();
        // The whole list is compared, so the question must be the only dialog. Its line break is
        // \n\r in that order, and the text ends with a space.
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("Registro possui ajustes/processos cadastrados.\n\rConfirma a exclusão? ")});
        QVERIFY(!leDetalheCprb(k));
        // Counting the whole table works because vizinhosDoMes is not called here: the only
        // adjustments and processes in the database are those of this row.
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM QZSRfDetCPrevA")), 0);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM QZSRfDetCPrevP")), 0);
    }
};

VEXQZ_TEST_MAIN(TstReinfCprb)

}  // namespace in_tst_reinf_cprb
#include "tst_reinf_cprb.moc"
