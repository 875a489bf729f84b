// A read that meets a table another station holds refused no write: each road tells it as it
// tells its other failures (its own words, or the error box with its context), never with the
// write-lock sentence, once, and writes nothing on the answer it could not read. A write that
// meets the same hold keeps the write-lock sentence. The other station holds one table until the
// server's lock timeout; SQLite's reads (WAL) wait for no other station's write, so there only
// the reporter's decision is run.
// VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <optional>

#include <functional>
#include <memory>

#include "checks/summary/frmConQZSRStrib.h"
#include "common/Consultas.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/finance/GeradoresTitulos.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/In86Window.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "reinf/frmMovQZRNfs.h"
#include "sped/registers/goodsnotes/HostNoteImport.h"
#include "sped/registers/participants/CadastroSped.h"
#include "support/DemoRuns.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_read_locks {
using namespace vexqz;
using namespace vexqz::test;
using namespace vexqz::test::demo;

namespace {

// Runs that write, where a statement of their own meets the hold.
enum class WriteRun { DocumentRead, DocumentWrite, TextLineCheck };

enum class Road { SummaryCheck, UnitOfReinfDocument, UnitOfFileWindow, Efd, In86File, Manad, ServiceNoteImport, ItemClassification, ParticipantLookUp, UserName, CompanyStatus };

}  // namespace

class TstReadLocks : public QObject {
    Q_OBJECT
    TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;
    QTemporaryDir m_dir;
    std::optional<bool> m_runButton;  // a file run's "&Gera Arquivo" after the run

    bool servidor() const { return m_db.isPostgres(); }

    // Rows of a table as another station counts them.
    int conta(Database& outra, const QString& tabela) {
        return outra.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // The window a road runs in when it is opened before the other station holds the table, as
    // a user has it open (its opening reads the table too).
    std::unique_ptr<QWidget> abre(Road road) {
        if (road != Road::UnitOfReinfDocument) return {};
        auto w = std::make_unique<frmMovQZRNfs>();
        w->txtUnidade->setText(QStringLiteral("0001"));
        return w;
    }

    // Runs the road (in janela when it has one); answers whether it reported its failure to the
    // caller (where it can).
    bool percorre(Road road, QWidget* janela) {
        switch (road) {
        case Road::SummaryCheck: {
            checks::frmConQZSRStrib w;
            for (int i = 1; i <= checks::kTiposResumo; ++i) w.chkParam(i)->setChecked(i <= 2 || i >= 10);
            w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01112026"));
            w.setValor(QStringLiteral("txtFinal"), QStringLiteral("30112026"));
            w.consultar();
            return true;
        }
        case Road::UnitOfReinfDocument: return !static_cast<frmMovQZRNfs*>(janela)->validaUnidade();
        case Road::UnitOfFileWindow: {
            QWidget janela;
            auto* unidade = new QLineEdit(QStringLiteral("0001"), &janela);
            return !in86::typedUnitName(&janela, unidade, kFileRunErrorsGoOn);
        }
        case Road::Efd:
            efd(*m_dialogs, m_dir.path(), QStringLiteral("mnuMovQZSpc"), kTodas, &m_runButton.emplace());
            return true;
        case Road::In86File: {
            in86::JanelaGeradorIN86 w(in86::ConfigParticipantes());
            w.escolheTipo(0);
            m_dialogs->files << m_dir.filePath(QStringLiteral("PARTICIPANTES.TXT"));
            w.escolheArquivo();
            w.gera();
            m_runButton = w.botao(QStringLiteral("cmdIncluir"))->isEnabled();
            return !w.ultimoErro().isEmpty();
        }
        case Road::Manad: manad(*m_dialogs, m_dir.path(), kTodas, &m_runButton.emplace()); return true;
        case Road::ServiceNoteImport: importacaoServicos(*m_dialogs, kTodas); return true;
        case Road::ItemClassification: {
            ParametrosImportacaoHost p;
            p.unidade = QStringLiteral("0001    ");
            // The look-up's default, as when nothing is found.
            return ImportacaoNotasHost(p).enquadramentoIpi(QStringLiteral("ITEM0001"), QStringLiteral("5102")) ==
                   QLatin1String("999");
        }
        case Road::ParticipantLookUp: {
            bool falhou = false;
            ParticipanteSpedNaoCadastrado(QStringLiteral("C00001"), QString(), &falhou);
            return falhou;
        }
        case Road::UserName: {
            bool falhou = false;
            NomeUsuario(QStringLiteral("DEMO"), &falhou);
            return falhou;
        }
        case Road::CompanyStatus: {
            bool falhou = false;
            StatusInativo(QStringLiteral("01"), &falhou);
            return falhou;
        }
        }
        return false;
    }

    // The other station holds table, as a change of its shape does.
    std::unique_ptr<Database> segura(const QString& tabela) {
        auto outra = m_db.openSecond(QStringLiteral("segura"));
        outra->begin();
        outra->execute(QStringLiteral("LOCK TABLE ") + tabela + QStringLiteral(" IN ACCESS EXCLUSIVE MODE"));
        return outra;
    }

private slots:
    void initTestCase() {
        registerAllWindows();
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        gSessao().gMatricula = QStringLiteral("DEMO");
        m_dialogs->clear();
        m_dialogs->files.clear();
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    // Every read road under a hold: one message, in the road's words, and nothing written.
    void readMeetsAHold_data() {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("tabela");    // the table held on PostgreSQL
        QTest::addColumn<QString>("inicio");    // how the message begins on PostgreSQL
        QTest::addColumn<QString>("contexto");  // the text it holds on PostgreSQL (the road's context)
        QTest::addColumn<QString>("fim");       // how it ends on PostgreSQL
        QTest::addColumn<QString>("gravadas");  // a table whose rows must stay as they were
        const QString caixa = QStringLiteral("Error #  ");
        QTest::newRow("summary check's query")
            << int(Road::SummaryCheck) << "QZSFisNFSrM" << caixa << "" << "" << "QZSFisNFSrM";
        QTest::newRow("unit of a Reinf service document")
            << int(Road::UnitOfReinfDocument) << "UNIDADE" << caixa << "" << "" << "UNIDADE";
        QTest::newRow("unit of a file window")
            << int(Road::UnitOfFileWindow) << "UNIDADE" << caixa << "" << "" << "UNIDADE";
        // A file run tells a read that met the hold in its own words, not in the server's (which
        // name the statement); the EFD names the block whose read it was.
        QTest::newRow("EFD's block 0") << int(Road::Efd) << "PARAMCONTABIL" << "Erro ao ler os dados do Bloco 0: "
                                       << kMsgDadosEmUsoArquivo << "Arquivo não gerado." << "PARAMCONTABIL";
        QTest::newRow("EFD's first read, before block 0's lines")
            << int(Road::Efd) << "QZSRFSitDoc" << "Erro ao ler os dados do Bloco 0: " << kMsgDadosEmUsoArquivo
            << "Arquivo não gerado." << "QZSRFSitDoc";
        QTest::newRow("IN86 file") << int(Road::In86File) << "QZCadastroPJPF" << "Arquivo não gerado: "
                                   << kMsgDadosEmUsoArquivo << kMsgDadosEmUsoArquivo << "QZCadastroPJPF";
        QTest::newRow("MANAD file") << int(Road::Manad) << "QZCtbLanc" << "Arquivo não gerado: " << kMsgDadosEmUsoArquivo
                                    << kMsgDadosEmUsoArquivo << "QZCtbLanc";
        QTest::newRow("service-note import's participants")
            << int(Road::ServiceNoteImport) << "QZSCadastroPJPF" << caixa << "Erro obtendo dados do participante: " << ""
            << "QZSCadastroPJPF";
        QTest::newRow("host goods import's item classification")
            << int(Road::ItemClassification) << "GRLATCST" << caixa
            << "Erro obtendo informação da classificação fiscal do código de item: ITEM0001" << "" << "GRLATCST";
        QTest::newRow("participant look-up") << int(Road::ParticipantLookUp) << "QZSCadastroPJPF" << caixa
                                             << "Erro obtendo dados do participante: C00001" << "" << "QZSCadastroPJPF";
        QTest::newRow("user's name") << int(Road::UserName) << "GRLAMATR" << caixa << "Erro obtendo nome do usuário"
                                     << "" << "GRLAMATR";
        QTest::newRow("company status") << int(Road::CompanyStatus) << "GRLASTEM" << caixa
                                        << "Erro verificando o status da Empresa" << "" << "GRLASTEM";
    }
    void readMeetsAHold() {
        QFETCH(int, road);
        QFETCH(QString, tabela);
        QFETCH(QString, inicio);
        QFETCH(QString, contexto);
        QFETCH(QString, fim);
        QFETCH(QString, gravadas);
        if (!servidor()) QSKIP("SQLite's reads wait for no other station's write");
        const int linhas = conta(*m_db.openSecond(QStringLiteral("antes")), gravadas);
        m_runButton.reset();
        bool contou = false;
        {
            const std::unique_ptr<QWidget> janela = abre(Road(road));
            m_dialogs->clear();
            auto outra = segura(tabela);
            contou = percorre(Road(road), janela.get());
            outra->rollback();
        }
        const QStringList ditas = m_dialogs->messages();
        QVERIFY2(ditas.size() == 1, qPrintable(ditas.join(u'|')));
        const QString dita = ditas.first();
        QVERIFY2(!dita.contains(kMsgRegistroBloqueado), qPrintable(dita));
        QVERIFY2(!dita.contains(QStringLiteral("23505")), qPrintable(dita));
        QVERIFY(contou);
        if (servidor()) {
            QVERIFY2(dita.startsWith(inicio), qPrintable(dita));
            QVERIFY2(dita.contains(contexto), qPrintable(dita));
            QVERIFY2(dita.endsWith(fim), qPrintable(dita));
        }
        QCOMPARE(conta(*m_db.openSecond(QStringLiteral("depois")), gravadas), linhas);
        // A file run told to try again shortly can be: its button is on, the file accepted kept.
        if (m_runButton) QVERIFY2(*m_runButton, "told to try again, the run's button is off");
    }

    // A run that writes stops on a write's lock with the write-lock sentence; a read of its own
    // that meets the hold fails as the run's other failures do, and the run goes on.
    void writeRunMeetsAHold_data() {
        QTest::addColumn<int>("run");
        QTest::addColumn<bool>("escreve");
        QTest::newRow("document run's read") << int(WriteRun::DocumentRead) << false;
        QTest::newRow("document run's write") << int(WriteRun::DocumentWrite) << true;
        QTest::newRow("text import's look-up of the other register") << int(WriteRun::TextLineCheck) << false;
    }
    void writeRunMeetsAHold() {
        QFETCH(int, run);
        QFETCH(bool, escreve);
        if (!servidor()) QSKIP("SQLite's reads wait for no other station's write");
        m_dialogs->clear();
        QStringList ditas;  // what the run said, in its list or to its caller
        bool parou = false;   // the run told a held record and stopped
        if (WriteRun(run) == WriteRun::TextLineCheck) {
            // A bill payable whose key the receivables are checked for; the other station takes
            // the table once the run is under way.
            const QString linha = QStringLiteral("2.1.01.001").leftJustified(28) + QStringLiteral("C00001").leftJustified(14) +
                                  QStringLiteral("20261113") + QStringLiteral("TITULO").leftJustified(50) +
                                  QStringLiteral("00000000000012345C") + QStringLiteral("NF ") +
                                  QStringLiteral("BLQ1").leftJustified(12) + QStringLiteral("00000000000050000") +
                                  QStringLiteral("2026110120261230") + QStringLiteral("TX").leftJustified(12);
            QFile arquivo(m_dir.filePath(QStringLiteral("CP.TXT")));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write(linha.toLatin1() + "\r\n");
            arquivo.close();
            in86::ImportadorTextoIN86 imp(in86::LayoutImportacaoTitulos(QStringLiteral("CP")));
            imp.fixos << qMakePair(QStringLiteral("TIPO"), QVariant(QStringLiteral("P")));
            imp.ocorrencia = [&](const QString& t) { ditas << t; };
            std::unique_ptr<Database> outra;
            imp.progresso = [&](qint64) {
                if (!outra) outra = segura(QStringLiteral("QZFinTitulo"));
            };
            const in86::ResultadoImportacaoTexto r = imp.importa(arquivo.fileName());
            if (outra) outra->rollback();
            QCOMPARE(r.recusadas, qint64(1));
            QVERIFY2(ditas.filter(QStringLiteral("Registro não gravado")).size() == 1, qPrintable(ditas.join(u'|')));
            parou = r.bloqueadas > 0;
        } else {
            ImportacaoDocumentos documentos;
            auto outra = segura(QStringLiteral("GRLAPAIS"));
            const ImportacaoDocumentos::Desfecho d = documentos.grava(
                [&](bool&) {
                    if (escreve) gBancoDados().execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = DESCRICAO_PAIS"));
                    else gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAPAIS"));
                },
                [&](const DatabaseError& e, bool) { ditas << e.userMessage(); });
            outra->rollback();
            parou = d == ImportacaoDocumentos::Desfecho::Interrompido;
            QCOMPARE(documentos.interrompida(), parou);
            QCOMPARE(ditas.size(), escreve ? 0 : 1);
        }
        ditas += m_dialogs->messages();
        QCOMPARE(parou, escreve);
        QCOMPARE(!ditas.filter(kMsgRegistroBloqueado).isEmpty(), escreve);
    }

    // The statement's own road names it: a read's lock is no write's, a read that holds its rows
    // is a write's, and so is every write, a scratch table's excepted.
    void roadNamesTheStatement_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("antes");  // run before the other station holds the table
        QTest::addColumn<bool>("escreve");
        const QString rascunho = QStringLiteral("CREATE TEMP TABLE vexqz_rascunho AS SELECT * FROM GRLAPAIS WHERE 1 = 0");
        QTest::newRow("read") << "SELECT * FROM GRLAPAIS" << "" << false;
        QTest::newRow("read holding its rows") << "SELECT * FROM GRLAPAIS FOR UPDATE" << "" << true;
        QTest::newRow("write") << "UPDATE GRLAPAIS SET DESCRICAO_PAIS = DESCRICAO_PAIS" << "" << true;
        QTest::newRow("a table dropped") << "DROP TABLE GRLAPAIS" << "" << true;
        QTest::newRow("scratch made from a read")
            << "CREATE TEMP TABLE vexqz_rascunho AS SELECT * FROM GRLAPAIS" << "" << false;
        QTest::newRow("scratch filled from a read")
            << "INSERT INTO vexqz_rascunho SELECT * FROM GRLAPAIS" << rascunho << false;
    }
    void roadNamesTheStatement() {
        QFETCH(QString, sql);
        QFETCH(QString, antes);
        QFETCH(bool, escreve);
        if (!servidor()) QSKIP("SQLite's reads wait for no other station's write");
        if (!antes.isEmpty()) gBancoDados().execute(antes);
        auto outra = segura(QStringLiteral("GRLAPAIS"));
        // A read by each of its roads: the query, the first row, the streamed read.
        const bool le = sql.startsWith(QLatin1String("SELECT"));
        const std::function<void()> roads[] = {
            [&] { le ? void(gBancoDados().select(sql)) : void(gBancoDados().execute(sql)); },
            [&] { le ? void(gBancoDados().first(sql)) : void(gBancoDados().execute(sql)); },
            [&] {
                if (!le) return void(gBancoDados().execute(sql));
                StreamedRead linhas(gBancoDados(), sql);
                while (linhas.next()) {
                }
            },
        };
        for (const auto& road : roads) {
            try {
                road();
                QFAIL("the hold was not met");
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), int(DbErrorKind::Locked));
                QCOMPARE(e.writes(), escreve);
                QCOMPARE(e.userMessage() == kMsgRegistroBloqueado, escreve);
            }
            if (!le) break;
        }
        outra->rollback();
    }

    // The reporter decides from the statement: a write's lock is the write-lock sentence (or the
    // action's own), a read's is the action's other failure.
    void reporterDecides_data() {
        QTest::addColumn<bool>("escreve");
        QTest::addColumn<int>("preset");  // 0 default, 1 kErrorsGoOn, 2 kReadErrorsGoOn, 3 own lock message
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("texto");
        const QString proprio = QStringLiteral("Próprio");
        QTest::newRow("write, default") << true << 0 << int(ErrorAction::Tell) << kMsgRegistroBloqueado;
        QTest::newRow("write, go on") << true << 1 << int(ErrorAction::Tell) << kMsgRegistroBloqueado;
        QTest::newRow("write, own message") << true << 3 << int(ErrorAction::Tell) << proprio;
        QTest::newRow("write, a read's action") << true << 2 << int(ErrorAction::ShowError) << QString();
        QTest::newRow("read, default") << false << 0 << int(ErrorAction::EndProgram) << QString();
        QTest::newRow("read, go on") << false << 1 << int(ErrorAction::ShowError) << QString();
        QTest::newRow("read, own lock message") << false << 3 << int(ErrorAction::EndProgram) << QString();
        QTest::newRow("read, a read's action") << false << 2 << int(ErrorAction::ShowError) << QString();
    }
    void reporterDecides() {
        QFETCH(bool, escreve);
        QFETCH(int, preset);
        QFETCH(int, acao);
        QFETCH(QString, texto);
        const ErrorMessages presets[] = {{}, kErrorsGoOn, kReadErrorsGoOn,
                                         {QStringLiteral("Próprio"), {}, {}, Unexpected::EndsProgram}};
        const DatabaseError e(DbErrorKind::Locked, QStringLiteral("lock timeout"), QStringLiteral("55P03"), {},
                              escreve ? DbAccess::Write : DbAccess::Read);
        const ErrorDecision d = decideDatabaseError(e, presets[preset]);
        QCOMPARE(int(d.action), acao);
        QCOMPARE(d.text, texto);
    }
};

VEXQZ_TEST_MAIN(TstReadLocks)

}  // namespace in_tst_read_locks
#include "tst_read_locks.moc"
