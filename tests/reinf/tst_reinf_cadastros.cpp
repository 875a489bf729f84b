// EFD-Reinf registers on the demo database: the process and suspension deletes with every
// row that names them (all or nothing), the change of a process, the service-code table,
// the month's totals of a provider and taker, and the sub-window protocol of the documents
// window. VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "reinf/ProcessoNaoRetencao.h"
#include "reinf/ReinfGateway.h"
#include "reinf/ReinfRegras.h"
#include "reinf/frmMovQZRNfs.h"
#include "reinf/frmMovQZRNfsIt.h"
#include "reinf/frmMovQZRPr.h"
#include "reinf/frmMovQZRPrS.h"
#include "reinf/frmTabQZRServ.h"
#include "support/TestDb.h"

namespace in_tst_reinf_cadastros {
using namespace vexqz;
using namespace vexqz::reinf;

namespace {
const QString kJudicial = QStringLiteral("50012345620254036100 ");
const QString kAdministrativo = QStringLiteral("10880723456202511    ");
const QString kUnidade = QStringLiteral("0001    ");
const ChaveProcesso kProcJud{"01", kUnidade, "2", kJudicial};
const ChaveProcesso kProcAdm{"01", kUnidade, "1", kAdministrativo};

int conta(const QString& sql, const QVariantList& params = {}) { return gBancoDados().scalar(sql, params).toInt(); }
// Rows of a table that name the process (and, when given, the suspension code).
int nomeiam(const QString& tabela, const ChaveProcesso& p, const QString& codSusp = QString()) {
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TipoProcesso = ? "
                                 "AND NumeroProc = ?")
                      .arg(tabela);
    QVariantList params = p.params();
    if (!codSusp.isNull()) {
        sql += QStringLiteral(" AND CodSusp = ?");
        params << QString(codSusp).leftJustified(14, QLatin1Char(' '));
    }
    return conta(sql, params);
}
const QStringList kTabelas{"QZSRfContPr", "QZSRfContPrSu", "QZSRfNFSrPr", "QZSRfNFSrPa", "QZSRfDetCPrevP"};

// A reference of each kind to the judicial process (suspension 2) and one to the
// administrative process, besides the demo's reference to suspension 1.
void referencias() {
    Database& db = gBancoDados();
    // The demo's own CPRB suspension process makes way for the two below.
    db.execute(QStringLiteral("DELETE FROM QZSRfDetCPrevP"));
    db.execute(QStringLiteral("INSERT INTO QZSRfNFSrPa (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, TInscEstabTom, "
                              "InscEstabTom, MesApuracao, TipoProcesso, NumeroProc, CodSusp, ValorRetAdic) "
                              "VALUES ('01', ?, 'E', '90218765000195', '1', '12345678000195', '202610', '2', ?, ?, 12.00)"),
               {kUnidade, kJudicial, QStringLiteral("2             ")});
    db.execute(QStringLiteral("INSERT INTO QZSRfDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, "
                              "TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp) "
                              "VALUES ('01', ?, '20261101', '20261130', '10010001', ?, ?, ?, 40.00)"),
               {kUnidade, QStringLiteral("2"), kJudicial, QStringLiteral("2             ")});
    db.execute(QStringLiteral("INSERT INTO QZSRfDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, "
                              "TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp) "
                              "VALUES ('01', ?, '20261101', '20261130', '10010001', ?, ?, ?, 15.00)"),
               {kUnidade, QStringLiteral("1"), kAdministrativo, QString(14, QLatin1Char(' '))});
}

// A delete of suspensions that the database refuses (after the references went).
void recusaExclusaoDeSuspensoes(bool postgres) {
    Database& db = gBancoDados();
    if (postgres) {
        db.execute(QStringLiteral("CREATE FUNCTION recusa_exclusao() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                  "'recusada' USING ERRCODE = '23514'; END $$ LANGUAGE plpgsql"));
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON QZSRfContPrSu FOR EACH ROW EXECUTE FUNCTION "
                                  "recusa_exclusao()"));
    } else {
        db.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON QZSRfContPrSu BEGIN SELECT RAISE(ABORT, "
                                  "'recusada'); END"));
    }
}
}  // namespace

class TstReinfCadastros : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // The process delete asks once and then takes every row that names the process, the
    // CPRB suspension processes included; "No" keeps them all. Another process keeps its rows.
    void exclusaoProcesso_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void exclusaoProcesso() {
        QFETCH(bool, confirma);
        referencias();
        QMap<QString, int> antes;
        for (const QString& t : kTabelas) antes[t] = nomeiam(t, kProcJud);
        QCOMPARE(antes["QZSRfContPrSu"], 2);
        QCOMPARE(antes["QZSRfNFSrPr"], 1);
        QCOMPARE(antes["QZSRfDetCPrevP"], 1);
        const ReferenciasProcesso r = contaReferencias(kProcJud);
        QCOMPARE(r.total(), 5);

        frmMovQZRPr w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.OptEmissão[1]->click();
        w.txtNumeroProc->setText(kJudicial.trimmed());
        m_dialogs->shown.clear();
        QVERIFY(w.validaNumero());
        QVERIFY(w.cmdExcluir->isEnabled());
        m_dialogs->answers = {confirma ? MsgAnswer::Yes : MsgAnswer::No};
        m_dialogs->shown.clear();
        w.exclui();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown[0].text, kPerguntaExclusaoProcesso);
        QCOMPARE(m_dialogs->shown[0].title, QStringLiteral("ATENÇÃO!!!"));
        for (const QString& t : kTabelas) QCOMPARE(nomeiam(t, kProcJud), confirma ? 0 : antes[t]);
        QCOMPARE(nomeiam("QZSRfContPr", kProcAdm), 1);
        QCOMPARE(nomeiam("QZSRfContPrSu", kProcAdm), 1);
        QCOMPARE(nomeiam("QZSRfDetCPrevP", kProcAdm), 1);
    }

    // A process nothing names goes without a question.
    void exclusaoProcessoSemReferencias() {
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSRfContPrSu WHERE NumeroProc = ?"), {kAdministrativo});
        frmMovQZRPr w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        w.validaUnidade();
        w.txtNumeroProc->setText(kAdministrativo);
        m_dialogs->shown.clear();
        QVERIFY(w.validaNumero());
        m_dialogs->shown.clear();
        w.exclui();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(nomeiam("QZSRfContPr", kProcAdm), 0);
        QCOMPARE(nomeiam("QZSRfContPr", kProcJud), 1);
    }

    // A statement of the cascade that fails takes back the ones before it: nothing is deleted.
    void exclusaoProcessoFalhaDesfazTudo() {
        referencias();
        recusaExclusaoDeSuspensoes(m_db.isPostgres());
        QMap<QString, int> antes;
        for (const QString& t : kTabelas) antes[t] = nomeiam(t, kProcJud);
        bool falhou = false;
        try {
            excluiProcesso(kProcJud);
        } catch (const DatabaseError&) {
            falhou = true;
        }
        QVERIFY(falhou);
        QVERIFY(!gBancoDados().inTransaction());
        for (const QString& t : kTabelas) QCOMPARE(nomeiam(t, kProcJud), antes[t]);
    }

    // The suspension delete takes the rows that name that suspension and leaves its sibling's.
    void exclusaoSuspensao() {
        referencias();
        const ChaveSuspensao s2{kProcJud, QStringLiteral("2")};
        QCOMPARE(contaReferencias(s2).total(), 2);
        frmMovQZRPrS w;
        w.defineProcesso(kProcJud, QStringLiteral("MATRIZ"));
        w.txtCodSuspensao->setText(QStringLiteral("2"));
        QVERIFY(w.validaCodigo());
        QVERIFY(w.cmdExcluir->isEnabled());
        m_dialogs->answers = {MsgAnswer::Yes};
        m_dialogs->shown.clear();
        w.exclui();
        QCOMPARE(m_dialogs->shown.size(), 1);
        for (const char* t : {"QZSRfContPrSu", "QZSRfNFSrPa", "QZSRfDetCPrevP"}) QCOMPARE(nomeiam(t, kProcJud, "2"), 0);
        QCOMPARE(nomeiam("QZSRfContPrSu", kProcJud, "1"), 1);
        QCOMPARE(nomeiam("QZSRfNFSrPr", kProcJud, "1"), 1);
        QCOMPARE(nomeiam("QZSRfContPr", kProcJud), 1);
    }

    // The change stores what the window shows: a blank end of validity is null; a status that
    // asks for a new sending forgets the last one, the others keep it. A key that is not
    // stored (the type switched) is told.
    void alteracaoProcesso_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("zeraEnvio");
        QTest::newRow("1-Enviar") << "1" << true;
        QTest::newRow("2-Enviado") << "2" << false;
        QTest::newRow("3-Alterar") << "3" << true;
        QTest::newRow("5-Encerrado") << "5" << false;
    }
    void alteracaoProcesso() {
        QFETCH(QString, status);
        QFETCH(bool, zeraEnvio);
        gBancoDados().execute(QStringLiteral("UPDATE QZSRfContPr SET DtFimVal = ?, UltEnvio = ? WHERE NumeroProc = ?"),
                              {QDate(2026, 6, 30), QDate(2026, 7, 10), kJudicial});
        frmMovQZRPr w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        w.validaUnidade();
        w.OptEmissão[1]->click();
        w.txtNumeroProc->setText(kJudicial);
        w.validaNumero();
        QCOMPARE(w.txtDtFimVal->typedText(), QStringLiteral("30062026"));
        w.txtDtFimVal->setTypedText(QString());
        w.txtStatusEv->setCurrentIndex(status.toInt() - 1);
        m_dialogs->shown.clear();
        w.altera();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        const QSqlRecord r = *leProcesso(kProcJud);
        QVERIFY(r.value("DtFimVal").isNull());
        QCOMPARE(r.value("StatusEv").toString(), status);
        QCOMPARE(r.value("UltEnvio").isNull(), zeraEnvio);

        // The type switched after the look-up names a process never read: the user is told so.
        w.OptEmissão[0]->click();
        m_dialogs->shown.clear();
        w.altera();
        QVERIFY(m_dialogs->messages().contains(kMsgChaveNaoLida));
    }

    // Two stations on one process: the end of validity the other station saved meanwhile
    // is not replaced; the window says so and shows the process as it now stands.
    void processoAlteradoPorOutraEstacao() {
        frmMovQZRPr w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        w.validaUnidade();
        w.OptEmissão[1]->click();
        w.txtNumeroProc->setText(kJudicial);
        QVERIFY(w.validaNumero());
        m_db.openSecond()->execute(QStringLiteral("UPDATE QZSRfContPr SET DtFimVal = ? WHERE NumeroProc = ?"),
                                   {QDate(2026, 12, 31), kJudicial});
        w.txtDtFimVal->setTypedText(QString());
        m_dialogs->shown.clear();
        w.altera();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroAlterado});
        QCOMPARE(leProcesso(kProcJud)->value("DtFimVal").toDate(), QDate(2026, 12, 31));
        QCOMPARE(w.txtDtFimVal->typedText(), QStringLiteral("31122026"));
    }

    // F2 in the unit opens the company's units; a chosen unit is written into the field and
    // checked as if typed (the focus moves on), no choice leaves the field as it was.
    void consultaUnidade_data() {
        QTest::addColumn<QString>("escolha");
        QTest::newRow("chosen") << "0001";
        QTest::newRow("none") << "";
    }
    void consultaUnidade() {
        QFETCH(QString, escolha);
        frmMovQZRPr w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtUnidade->clear();
        w.txtUnidade->setFocus();
        QString titulo, sql;
        QVariantList params;
        instalaConsultaCodigo([&](const QString& t, const QString& s, const QVariantList& p) -> std::optional<QString> {
            titulo = t;
            sql = s;
            params = p;
            if (escolha.isEmpty()) return std::nullopt;
            return escolha;
        });
        QTest::keyClick(w.txtUnidade, Qt::Key_F2);
        QApplication::processEvents();
        instalaConsultaCodigo({});
        QCOMPARE(titulo, QStringLiteral("Selecione uma Unidade"));
        QVERIFY(sql.contains(QStringLiteral("FROM UNIDADE")));
        QCOMPARE(params, QVariantList{QStringLiteral("01")});
        QCOMPARE(w.txtUnidade->text().trimmed(), escolha);
        QCOMPARE(w.focusWidget() == w.txtUnidade, escolha.isEmpty());
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
    }

    // "&Limpar" after showing a process already sent starts the next one as "1-Enviar", so
    // R-1070 takes it; Enter on its number leads to the start of validity, where the date
    // typed stays and F2 opens the calendar.
    void processoNovoAposLimpar() {
        frmMovQZRPr w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtNumeroProc->setText(kAdministrativo);
        QVERIFY(w.validaNumero());
        QCOMPARE(w.txtStatusEv->currentText(), QStringLiteral("2-Enviado"));
        w.limpa();
        QCOMPARE(w.txtStatusEv->currentText(), QStringLiteral("1-Enviar"));

        const QString novo = QStringLiteral("10880999999202601");
        w.txtUnidade->setText(QStringLiteral("0001"));
        QTest::keyClick(w.txtUnidade, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.txtNumeroProc);
        QTest::keyClicks(w.txtNumeroProc, novo);
        m_dialogs->shown.clear();
        QTest::keyClick(w.txtNumeroProc, Qt::Key_Return);
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(w.focusWidget(), w.txtDtIniVal);
        QVERIFY(w.cmdIncluir->isEnabled());
        QTest::keyClicks(w.txtDtIniVal, QStringLiteral("01012026"));
        QCOMPARE(w.txtDtIniVal->typedText(), QStringLiteral("01012026"));
        QDate pedida;
        instalaConsultaCalendario([&pedida](const QDate& d) -> std::optional<QDate> {
            pedida = d;
            return std::nullopt;
        });
        QTest::keyClick(w.txtDtIniVal, Qt::Key_F2);
        instalaConsultaCalendario({});
        QCOMPARE(pedida, QDate(2026, 1, 1));
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));

        w.txtIDVara->setText(QStringLiteral("0003"));
        w.txtEstado->setCurrentText(QStringLiteral("SP"));
        w.txtCidade->setText(QStringLiteral("3550308"));
        w.inclui();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        const std::optional<QSqlRecord> r = leProcesso({"01", kUnidade, "1", novo.leftJustified(21)});
        QVERIFY(r);
        QCOMPARE(r->value("StatusEv").toString(), QStringLiteral("1"));
    }

    // Browsing the lines of a document validates the line shown again: its change and delete
    // are on. Round the end it goes on from the first (next) or the last (previous) code; a
    // document without lines keeps that starting code in the field.
    void navegacaoLinhas_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("next from blank") << "587" << "" << true << "100000001";
        QTest::newRow("next after the last") << "587" << "100000005" << true << "100000001";
        QTest::newRow("previous before the first") << "587" << "100000001" << false << "100000005";
        QTest::newRow("no lines, next") << "588" << "" << true << "000000000";
        QTest::newRow("no lines, previous") << "588" << "" << false << "999999999";
    }
    void navegacaoLinhas() {
        QFETCH(QString, numero);
        QFETCH(QString, inicio);
        QFETCH(bool, proximo);
        QFETCH(QString, codigo);
        frmMovQZRNfsIt w;
        w.defineNota({"01", kUnidade, "E", "90218765000195", numero.leftJustified(15), "A    "}, QStringLiteral("MATRIZ"),
                     QStringLiteral("DELTA"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtMercadoria->setText(inicio);
        if (proximo) w.proximo();
        else w.anterior();
        QCOMPARE(w.txtMercadoria->text(), codigo);
        QCOMPARE(w.focusWidget(), w.txtMercadoria);
        const bool comLinhas = numero == QLatin1String("587");
        QCOMPARE(w.cmdAlterar->isEnabled(), comLinhas);
        QCOMPARE(w.cmdExcluir->isEnabled(), comLinhas);
        QVERIFY(!w.cmdIncluir->isEnabled());
        if (!comLinhas) return;
        // The code edited waits for its own Enter.
        QTest::keyClick(w.txtMercadoria, Qt::Key_Backspace);
        QVERIFY(!w.cmdAlterar->isEnabled());
        QVERIFY(!w.cmdExcluir->isEnabled());
    }

    // A row shown by browsing shows its own grids: the lines of the document browsed to, the
    // suspensions of the process browsed to, are the ones stored under it.
    void navegacaoMostraGrades_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("proximo");
        QTest::addColumn<int>("minimo");  // rows the demo stores under the row reached, at least
        QTest::newRow("own document, next (one line)") << "S" << true << 1;
        QTest::newRow("own document, previous") << "S" << false << 0;
        QTest::newRow("taken document, next") << "E" << true << 0;
        QTest::newRow("taken document, previous") << "E" << false << 0;
        QTest::newRow("process, next") << "processo" << true << 0;
        QTest::newRow("process, previous") << "processo" << false << 0;
    }
    void navegacaoMostraGrades() {
        QFETCH(QString, janela);
        QFETCH(bool, proximo);
        QFETCH(int, minimo);
        std::unique_ptr<QWidget> w;
        FlexGrid* grade = nullptr;
        QString conta;
        QVariantList chave;
        if (janela == QLatin1String("processo")) {
            auto* p = new frmMovQZRPr;
            w.reset(p);
            proximo ? p->proximo() : p->anterior();
            grade = p->grdConsulta;
            conta = QStringLiteral("SELECT count(*) FROM QZSRfContPrSu WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                                   "TipoProcesso = ? AND NumeroProc = ?");
            chave = p->chave().params();
        } else {
            auto* n = new frmMovQZRNfs;
            w.reset(n);
            if (janela == QLatin1String("E")) n->OptEmissão[1]->click();
            proximo ? n->proximo() : n->anterior();
            grade = n->grdItensNFS;
            conta = QStringLiteral("SELECT count(*) FROM QZSRfNFSrIt WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                                   "TIPONOTA = ? AND CnpjPrestador = ? AND NUMERO = ? AND SERIE = ?");
            chave = n->chave();
        }
        const int guardadas = gBancoDados().scalar(conta, chave).toInt();
        QVERIFY2(guardadas >= minimo, qPrintable(QString::number(guardadas)));
        // A row with any text is a stored one (a suspension's code may be blank); none stored
        // leaves one blank row.
        int mostradas = 0;
        for (int r = 0; r < grade->rows(); ++r) {
            bool texto = false;
            for (int c = 0; c < grade->cols() && !texto; ++c) texto = !grade->textMatrix(r, c).trimmed().isEmpty();
            if (texto) ++mostradas;
        }
        QCOMPARE(mostradas, guardadas);
    }

    // Deleting a reference asks nothing, keeps the process and clears the window for the next.
    void exclusaoReferencia() {
        frmMovQZRNfsPr w;
        w.defineDocumento({"01", kUnidade, "E", "90218765000195"}, QStringLiteral("MATRIZ"), QStringLiteral("DELTA"));
        w.defineTomador(QStringLiteral("CNPJ"), QStringLiteral("12345678000195"), QStringLiteral("MATRIZ"),
                        QStringLiteral("112026"));
        w.defineTipo(QStringLiteral("2"));
        w.txtNumeroProc->setText(kJudicial);
        QVERIFY(w.validaNumero());
        QVERIFY(w.cmdExcluir->isEnabled());
        m_dialogs->shown.clear();
        w.exclui();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(nomeiam(QStringLiteral("QZSRfNFSrPr"), kProcJud), 0);
        QCOMPARE(nomeiam(QStringLiteral("QZSRfContPr"), kProcJud), 1);
        QCOMPARE(w.txtNumeroProc->text(), QString());
        QCOMPARE(w.txtMesApuracao->typedText().trimmed(), QString());
        QCOMPARE(w.xTipoProc->text(), QStringLiteral("1"));
        QVERIFY(!w.cmdExcluir->isEnabled());
    }

    // Codes of the table are stored as the lines look them up; a code a line of any company
    // uses cannot go.
    void tabelaServicos_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");  // empty: refused
        QTest::newRow("short") << "1234" << "000001234";
        QTest::newRow("nine") << "100000010" << "100000010";
        QTest::newRow("letter") << "12A" << "";
        QTest::newRow("blank") << " " << "";
    }
    void tabelaServicos() {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        frmTabQZRServ w;
        w.setValor(QStringLiteral("txtCódigo"), digitado);
        m_dialogs->shown.clear();
        QCOMPARE(w.validaChave(), !gravado.isEmpty());
        if (gravado.isEmpty()) {
            QCOMPARE(m_dialogs->messages(), QStringList{kMsgCodigoServicoInvalido});
            return;
        }
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("Serviço de teste"));
        w.incluir();
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM QZSRfServico WHERE CodServico = ?"), {gravado}), 1);
    }
    void tabelaServicosExclusaoRecusada() {
        // The line is of another company: the table serves them all.
        gBancoDados().execute(QStringLiteral("UPDATE QZSRfNFSrIt SET CODIGOEMP = '02' WHERE Servico = '100000003'"));
        frmTabQZRServ w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("100000003"));
        QVERIFY(w.validaChave());
        m_dialogs->shown.clear();
        w.excluir();
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("Código não pode ser excluído, há registros associados a ele.")});
        QCOMPARE(contaUsoServico(QStringLiteral("100000003")), 1);
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM QZSRfServico WHERE CodServico = '100000003'")), 1);
    }

    // Browsing the codes wraps round from either end; on an empty table the code is left as the
    // two characters the browse restarted from.
    void tabelaServicosNavegacao_data() {
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("previous from a cleared window") << false << true << "100000010";
        QTest::newRow("next from a cleared window") << false << false << "100000001";
        QTest::newRow("previous, empty table") << true << true << "ZZ";
        QTest::newRow("next, empty table") << true << false << "  ";
    }
    void tabelaServicosNavegacao() {
        QFETCH(bool, vazia);
        QFETCH(bool, anterior);
        QFETCH(QString, codigo);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM QZSRfServico WHERE CodServico NOT IN ('100000001', '100000010')"));
        db.execute(QStringLiteral("INSERT INTO QZSRfServico (CodServico, Descricao) SELECT ?, 'Ultimo' WHERE NOT EXISTS "
                                  "(SELECT 1 FROM QZSRfServico WHERE CodServico = ?)"),
                   {QStringLiteral("100000010"), QStringLiteral("100000010")});
        if (vazia) db.execute(QStringLiteral("DELETE FROM QZSRfServico"));
        frmTabQZRServ w;
        if (anterior) w.anterior();
        else w.proximo();
        QCOMPARE(w.valor(QStringLiteral("txtCódigo")), codigo);
    }

    // The month's totals: three documents of one provider and taker over two months, each with
    // a line, and references of both months; only the month's documents, their lines and the
    // month's own references count.
    void totaisDoMes_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("servicos");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("naoRetidoLinhas");
        QTest::addColumn<QString>("naoRetidoProcessos");
        QTest::addColumn<QString>("adicionalProcessos");
        QTest::newRow("november") << "202611" << "1500.00" << "1500.00" << "170.00" << "20.00" << "100.00" << "30.00";
        QTest::newRow("october") << "202610" << "700.00" << "700.00" << "77.00" << "0.00" << "70.00" << "0.00";
        QTest::newRow("september, none") << "202609" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    }
    void totaisDoMes() {
        QFETCH(QString, mes);
        Database& db = gBancoDados();
        const QString prest = QStringLiteral("33145098000124"), tom = QStringLiteral("512345678901  ");
        db.execute(QStringLiteral("DELETE FROM QZSRfNFSrIt"));
        db.execute(QStringLiteral("DELETE FROM QZSRfNFSrM"));
        db.execute(QStringLiteral("DELETE FROM QZSRfNFSrPr"));
        struct Doc {
            const char *numero, *data, *tomador;
            int valor, base, retencao, sub, naoRetido;
        };
        const Doc docs[] = {{"1", "20261105", "512345678901  ", 1000, 1000, 100, 10, 20},
                            {"2", "20261130", "512345678901  ", 500, 500, 55, 5, 0},
                            {"3", "20261001", "512345678901  ", 700, 700, 77, 0, 0},
                            // Another works of the same provider, in the same month.
                            {"4", "20261110", "599999999901  ", 9000, 9000, 990, 0, 0}};
        for (const Doc& d : docs) {
            const QVariantList k{"01", kUnidade, "E", prest, QString(d.numero).leftJustified(15), "1    "};
            notasServico().insert(db, k, {"4", QString::fromLatin1(d.tomador), "1", "0", QString::fromLatin1(d.data),
                                          Valor::fromInt(d.valor).toVariant(), QString(250, ' ')});
            itensNotaServico().insert(db, QVariantList(k) << "100000003",
                                      {Valor::fromInt(d.base).toVariant(), Valor::fromInt(d.retencao).toVariant(),
                                       Valor::fromInt(d.sub).toVariant(), Valor::fromInt(d.naoRetido).toVariant(), "0",
                                       "0", "0", "0", "0"});
        }
        struct Ref {
            bool adicional;
            const char* mes;
            int valor;
        };
        for (const Ref& r : {Ref{false, "202611", 100}, Ref{false, "202610", 70}, Ref{true, "202611", 30}})
            processosNaoRetencao(r.adicional)
                .insert(db, {"01", kUnidade, "E", prest, "4", tom, QString::fromLatin1(r.mes), "2", kJudicial},
                        {QStringLiteral("1"), Valor::fromInt(r.valor).toVariant()});

        const TotaisPeriodo t = totaisPeriodo({"01", kUnidade, "E", prest, "4", tom, mes});
        QFETCH(QString, servicos);
        QFETCH(QString, base);
        QFETCH(QString, principal);
        QFETCH(QString, naoRetidoLinhas);
        QFETCH(QString, naoRetidoProcessos);
        QFETCH(QString, adicionalProcessos);
        QCOMPARE(t.servicos.toPlain(), servicos);
        QCOMPARE(t.baseRetencao.toPlain(), base);
        QCOMPARE(t.retencaoPrincipal.toPlain(), principal);
        QCOMPARE(t.naoRetidoPrincipalLinhas.toPlain(), naoRetidoLinhas);
        QCOMPARE(t.naoRetidoPrincipalProcessos.toPlain(), naoRetidoProcessos);
        QCOMPARE(t.naoRetidoAdicionalProcessos.toPlain(), adicionalProcessos);
    }

    // The documents window hands a stored document to its lines window and is disabled; the
    // line written there shows in its grid and its totals once the lines window closes. A
    // document not stored opens nothing.
    void protocoloSubjanela() {
        frmMovQZRNfs w;
        w.OptEmissão[1]->click();
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtCnpjPrestador->setTypedText(QStringLiteral("90218765000195"));
        QVERIFY(w.validaPrestador());
        w.txtNumeroNota->setText(QStringLiteral("587"));
        w.txtSerie->setText(QStringLiteral("A"));
        QVERIFY(w.validaSerie());
        QVERIFY(w.cmdAlterar->isEnabled());
        QCOMPARE(w.grdItensNFS->textMatrix(0, 0), QStringLiteral("100000001"));
        QCOMPARE(w.txtTotalBaseRet->text(), QStringLiteral("4.500,00"));
        QCOMPARE(w.txtTotalNRetPrincP->text(), QStringLiteral("165,00"));

        QPointer<frmMovQZRNfsIt> it(qobject_cast<frmMovQZRNfsIt*>(w.abreItens(1)));
        QVERIFY(it);
        QVERIFY(!w.isEnabled());
        QCOMPARE(it->txtMercadoria->text(), QStringLiteral("100000005"));
        QCOMPARE(it->valores[0]->text(), QStringLiteral("1.500,00"));
        // A short code is looked up zero-filled, as the code table stores it.
        it->limpa();
        it->txtMercadoria->setText(QStringLiteral("2"));
        m_dialogs->shown.clear();
        QVERIFY(!it->validaServico());
        QCOMPARE(m_dialogs->messages(),
                 QStringList{QStringLiteral("Código de Serviço não cadastrado, verifique e corrija")});
        it->txtMercadoria->setText(QStringLiteral("100000002"));
        QVERIFY(it->validaServico());
        QVERIFY(it->cmdIncluir->isEnabled());
        it->valores[0]->setText(QStringLiteral("1000"));
        it->valores[1]->setText(QStringLiteral("110"));
        m_dialogs->shown.clear();
        it->inclui();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        it->close();
        QVERIFY(w.isEnabled());
        QCOMPARE(w.grdItensNFS->rows(), 3);
        QCOMPARE(w.grdItensNFS->textMatrix(1, 0), QStringLiteral("100000002"));
        QCOMPARE(w.txtTotalBaseRet->text(), QStringLiteral("5.500,00"));
        QCOMPARE(w.txtTotalRetencao->text(), QStringLiteral("605,00"));

        // The reference row clicked goes to the principal-retention window.
        QPointer<ProcessoNaoRetencao> pr(qobject_cast<ProcessoNaoRetencao*>(w.abreProcessos(false, 0)));
        QVERIFY(pr);
        QVERIFY(!pr->adicional());
        QCOMPARE(pr->txtMesApuracao->typedText(), QStringLiteral("112026"));
        QCOMPARE(pr->xTipoProc->text(), QStringLiteral("2"));
        QCOMPARE(pr->txtNumeroProc->text(), kJudicial.trimmed());
        pr->close();
        QVERIFY(w.isEnabled());

        // A document that is not stored opens nothing.
        w.txtNumeroNota->setText(QStringLiteral("999"));
        QVERIFY(w.validaSerie());
        QVERIFY(!w.cmdAlterar->isEnabled());
        QVERIFY(!w.abreItens(-1));
        QVERIFY(!w.abreProcessos(true, -1));
        QVERIFY(w.isEnabled());
    }

    // The provider's name is one look-up whatever the road: in own issue the unit's name, though
    // the demo's participant 00000000000001 carries the company's CNPJ too; for services taken
    // the participant of the CNPJ.
    void nomeDoPrestador_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("nome");
        const QString matriz = QStringLiteral("MATRIZ - SAO PAULO");
        const QString proprio = QStringLiteral("12345678000195");
        QTest::newRow("own issue, the unit's check") << "S" << "unidade" << proprio << "90211" << "1" << matriz;
        QTest::newRow("own issue, Enter on the provider") << "S" << "prestador" << proprio << "90211" << "1" << matriz;
        QTest::newRow("own issue, the checks before a write") << "S" << "validacao" << proprio << "777" << "1" << matriz;
        QTest::newRow("own issue, the series' look-up") << "S" << "serie" << proprio << "90211" << "1" << matriz;
        QTest::newRow("own issue, browsing") << "S" << "proximo" << proprio << "90211" << "1" << matriz;
        QTest::newRow("taken, Enter on the provider") << "E" << "prestador" << proprio << "587" << "A"
                                                      << QStringLiteral("ALFA INFORMATICA E SISTEMAS LTDA");
        QTest::newRow("taken, the series' look-up") << "E" << "serie" << QStringLiteral("90218765000195") << "587" << "A"
                                                    << QStringLiteral("DELTA CONTABILIDADE S/S");
    }
    void nomeDoPrestador() {
        QFETCH(QString, tipo);
        QFETCH(QString, caminho);
        QFETCH(QString, cnpj);
        QFETCH(QString, numero);
        QFETCH(QString, serie);
        QFETCH(QString, nome);
        frmMovQZRNfs w;
        if (tipo == QLatin1String("E")) w.OptEmissão[1]->click();
        if (caminho == QLatin1String("proximo")) {
            w.proximo();
            QCOMPARE(w.txtNumeroNota->text().trimmed(), numero);
        } else {
            w.txtUnidade->setText(QStringLiteral("0001"));
            QVERIFY(w.validaUnidade());
            if (caminho != QLatin1String("unidade")) {
                w.txtCnpjPrestador->setTypedText(cnpj);
                QVERIFY(w.validaPrestador());
            }
            if (caminho == QLatin1String("serie") || caminho == QLatin1String("validacao")) {
                w.txtNumeroNota->setText(numero);
                w.txtSerie->setText(serie);
                QVERIFY(w.validaSerie());
            }
            if (caminho == QLatin1String("validacao")) {
                w.txtCGCCPFCNO->setTypedText(QStringLiteral("11222333000181"));
                w.txtDataEmissão->setTypedText(QStringLiteral("10112026"));
                w.txtValorTotalServ->setText(QStringLiteral("100"));
                QVERIFY(w.ValidaCamposNotaServico());
            }
        }
        QCOMPARE(w.txtCnpjPrestador->typedText(), cnpj);
        QCOMPARE(w.lblNomeCnpjPrestador->text(), nome);
    }

    // A document whose kind was switched after it was read is not the document read: the change
    // says so.
    void alteracaoDocumentoSemChave() {
        frmMovQZRNfs w;
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtCnpjPrestador->setTypedText(QStringLiteral("12345678000195"));
        QVERIFY(w.validaPrestador());
        w.txtNumeroNota->setText(QStringLiteral("90211"));
        w.txtSerie->setText(QStringLiteral("1"));
        QVERIFY(w.validaSerie());
        QVERIFY(w.cmdAlterar->isEnabled());
        QCOMPARE(w.tipoNota(), QStringLiteral("S"));
        w.OptEmissão[1]->click();
        m_dialogs->shown.clear();
        w.altera();
        QVERIFY(m_dialogs->messages().contains(kMsgChaveNaoLida));
        QCOMPARE(conta(QStringLiteral("SELECT count(*) FROM QZSRfNFSrM WHERE TIPONOTA = 'E' AND NUMERO = ?"),
                       {QStringLiteral("90211").leftJustified(15)}),
                 0);
    }

    // The taker's kind turned by the construction indicator (Enter or a pick) or by its option:
    // a number that is no number of the new kind is cleared, told, and the number takes the
    // focus; one of the new kind stays. "&Alterar" then refuses the empty number or stores what
    // is shown. A CNPJ once went on cut to the twelve digits of a CNO, stored without a word.
    void tomadorNaoPassaDeTipo_data() {
        QTest::addColumn<QString>("documento");  // the demo's: "S" 90211 (a CNPJ taker), "E" 1234 (a CNO)
        QTest::addColumn<QString>("caminho");    // "enter" or "pick" on the indicator, "opcao": the option
        QTest::addColumn<int>("escolha");        // the indicator's entry or the option
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("naGravacao");
        QTest::addColumn<QString>("gravado");    // kind, number and indicator as stored after "&Alterar"
        const QString cno = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNO");
        const QString cnpj = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNPJ");
        const QString comoEstava = QStringLiteral("1|11222333000181|0");
        QTest::newRow("CNPJ, a works by Enter")
            << "S" << "enter" << 1 << cno << "" << "txtCGCCPFCNO" << "CNO inválido" << comoEstava;
        QTest::newRow("CNPJ, a works picked")
            << "S" << "pick" << 2 << cno << "" << "txtCGCCPFCNO" << "CNO inválido" << comoEstava;
        QTest::newRow("CNPJ, the CNO option")
            << "S" << "opcao" << 2
            << "O número informado não é um CNO. Informe o CNO do tomador dos serviços." << "" << "txtCGCCPFCNO"
            << cnpj << comoEstava;
        QTest::newRow("CNPJ, no works again")
            << "S" << "enter" << 0 << "" << "11222333000181" << "optClass1" << "" << comoEstava;
        // Services taken with a CNPJ taker: the unit is the taker.
        QTest::newRow("CNO, no works")
            << "E" << "enter" << 0 << cnpj << "" << "txtCGCCPFCNO" << "" << "1|12345678000195|0";
        QTest::newRow("CNO, another works")
            << "E" << "pick" << 2 << "" << "512345678901" << "optClass2" << "" << "4|512345678901|2";
    }
    void tomadorNaoPassaDeTipo() {
        QFETCH(QString, documento);
        QFETCH(QString, caminho);
        QFETCH(int, escolha);
        QFETCH(QString, aviso);
        QFETCH(QString, mostrado);
        QFETCH(QString, foco);
        QFETCH(QString, naGravacao);
        QFETCH(QString, gravado);
        const bool tomado = documento == QLatin1String("E");
        const QVariantList chave{"01", kUnidade, documento, tomado ? "33145098000124" : "12345678000195",
                                 QString::fromLatin1(tomado ? "1234" : "90211").leftJustified(15),
                                 QStringLiteral("1").leftJustified(5)};
        frmMovQZRNfs w;
        w.show();
        if (tomado) w.OptEmissão[1]->click();
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtCnpjPrestador->setTypedText(chave.at(3).toString());
        QVERIFY(w.validaPrestador());
        w.txtNumeroNota->setText(chave.at(4).toString());
        w.txtSerie->setText(QStringLiteral("1"));
        QVERIFY(w.validaSerie());
        QVERIFY(w.cmdAlterar->isEnabled());
        m_dialogs->shown.clear();
        if (caminho == QLatin1String("opcao")) {
            w.optClass.at(escolha)->click();
        } else {
            w.txtIndObra->setCurrentIndex(escolha);
            if (caminho == QLatin1String("pick")) emit w.txtIndObra->activated(escolha);
            else QTest::keyClick(w.txtIndObra, Qt::Key_Return);
        }
        QCOMPARE(m_dialogs->messages().join(u'|'), aviso);
        QCOMPARE(w.txtCGCCPFCNO->typedText(), mostrado);
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), foco);
        if (!aviso.isEmpty()) QVERIFY(w.lblNomeCGCCPFCNO->text().isEmpty());

        m_dialogs->shown.clear();
        w.altera();
        QCOMPARE(m_dialogs->messages().join(u'|'), naGravacao);
        const std::optional<QSqlRecord> r = notasServico().read(gBancoDados(), chave);
        QVERIFY(r);
        QCOMPARE(QStringList({r->value("TInscEstabTom").toString(), r->value("InscEstabTom").toString().trimmed(),
                              r->value("IndObra").toString()})
                     .join(u'|'),
                 gravado);
    }

    // A document of services taken, typed in the window: the CNPJ taker is the unit itself,
    // whatever was typed; a works takes its CNO with kind "4". The lines window opens for it,
    // and only for it: when another station stored the same document after Enter in the
    // series, the insert is refused and no lines window opens on the other station's document.
    void inclusaoDocumento_data() {
        QTest::addColumn<QString>("indObra");
        QTest::addColumn<QString>("tomador");
        QTest::addColumn<QString>("tipoGravado");
        QTest::addColumn<QString>("tomadorGravado");
        QTest::addColumn<bool>("outraEstacao");
        QTest::newRow("unit") << "0" << "11222333000181" << "1" << "12345678000195" << false;
        QTest::newRow("works") << "2" << "7654321" << "4" << "000007654321  " << false;
        QTest::newRow("stored meanwhile by another station") << "0" << "11222333000181" << "1" << "12345678000195"
                                                              << true;
    }
    void inclusaoDocumento() {
        QFETCH(QString, indObra);
        QFETCH(QString, tomador);
        QFETCH(QString, tipoGravado);
        QFETCH(QString, tomadorGravado);
        QFETCH(bool, outraEstacao);
        const QVariantList chave{"01", kUnidade, "E", "44555666000181", QStringLiteral("321").leftJustified(15),
                                 QStringLiteral("U").leftJustified(5)};
        auto linhasAbertas = [] {
            int n = 0;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<frmMovQZRNfsIt*>(t) && t->isVisible()) ++n;
            return n;
        };
        frmMovQZRNfs w;
        w.OptEmissão[1]->click();
        w.txtUnidade->setText(QStringLiteral("0001"));
        QVERIFY(w.validaUnidade());
        w.txtCnpjPrestador->setTypedText(QStringLiteral("44555666000181"));
        QVERIFY(w.validaPrestador());
        w.txtIndObra->setCurrentIndex(indObra.toInt());
        QVERIFY(w.validaIndObra());
        w.txtCGCCPFCNO->setTypedText(tomador);
        QVERIFY(w.validaTomador());
        w.txtNumeroNota->setText(QStringLiteral("321"));
        w.txtSerie->setText(QStringLiteral("U"));
        QVERIFY(w.validaSerie());
        QVERIFY(w.cmdIncluir->isEnabled());
        w.txtDataEmissão->setTypedText(QStringLiteral("101126"));
        w.txtValorTotalServ->setText(QStringLiteral("2500"));
        w.chkCPRB->setChecked(true);
        if (outraEstacao)
            notasServico().insert(gBancoDados(), chave,
                                  {"1", "12345678000195", "0", "0", "20261109", 99.0, QString(250, QLatin1Char(' '))});
        m_dialogs->shown.clear();
        w.inclui();
        if (outraEstacao) {
            QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroJaCadastrado});
            QCOMPARE(linhasAbertas(), 0);
            QVERIFY(w.isEnabled());
            QCOMPARE(Valor::fromVariant(notasServico().read(gBancoDados(), chave)->value("VALORTOTALSERV")).toPlain(),
                     QStringLiteral("99.00"));
            return;
        }
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        const std::optional<QSqlRecord> r = notasServico().read(
            gBancoDados(), {"01", kUnidade, "E", "44555666000181", QStringLiteral("321"), QStringLiteral("U")});
        QVERIFY(r);
        QCOMPARE(r->value("TInscEstabTom").toString(), tipoGravado);
        QCOMPARE(r->value("InscEstabTom").toString(), tomadorGravado);
        QCOMPARE(r->value("IndObra").toString(), indObra);
        QCOMPARE(r->value("IndCPRB").toString(), QStringLiteral("1"));
        QCOMPARE(r->value("DATAEMISSAO").toString(), QStringLiteral("20261110"));
        QCOMPARE(Valor::fromVariant(r->value("VALORTOTALSERV")).toPlain(), QStringLiteral("2500.00"));
        QVERIFY(!w.isEnabled());  // the lines window of the new document is open
        frmMovQZRNfsIt* linhas = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<frmMovQZRNfsIt*>(t)) linhas = l;
        QVERIFY(linhas);
        QCOMPARE(linhas->txtNumeroNota->text(), QStringLiteral("321").leftJustified(15));
        linhas->close();
        QVERIFY(w.isEnabled());
    }
};

VEXQZ_TEST_MAIN(TstReinfCadastros)

}  // namespace in_tst_reinf_cadastros
#include "tst_reinf_cadastros.moc"
