// A connection the server ended comes back. The server ends every connection of the program (the
// main one and the readers it keeps for long reads) while the program is idle, as an idle limit,
// a pooler or a restart does, and the next action of each kind works as if nothing happened. A
// connection ended while an action's transaction was open is told once, in words, with what was
// stored, and the action after it works. And every connection is probed by the client library
// when quiet, so one dropped without a word (a firewall) is noticed in bounded time.
// VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QtTest>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <postgresql/libpq-fe.h>

#include "admin/frmTabCTBEmp.h"
#include "checks/summary/frmConQZSRStrib.h"
#include "codes/frmtabPai.h"
#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "reinf/frmMovQZRNfs.h"
#include "shell/MainWindow.h"
#include "support/DemoRuns.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_lost_connection {
using namespace vexqz;
using namespace vexqz::test;
using namespace vexqz::test::demo;

namespace {

enum class Acao { LeituraCadastro, GravacaoCadastro, ImportacaoHost, Efd, Reinf, ArquivoIN86, Manad, Conferencia };

// Where the server ends the program's connections.
enum class Queda {
    Ociosa,     // every one, while the program is idle
    Transacao,  // the main one, from inside the action's transaction (a trigger on its write)
};

const QString kPais = QStringLiteral("ZZ");

// The actions the server ends the connection in, between two of their statements.
enum class Passo {
    LeituraChave,
    GravacaoCadastro,
    Efd,
    ImportacaoPeriodo,
    TextoIN86,
    ImportacaoServicos,
    NotaReinf,    // a Reinf service note shown by Enter in its series, the same window both times
    TipoEmpresa,  // the right to a partner type checked by Enter in the company register
};

// How the server answers a new connection while it restarts.
enum class Recusa {
    Fora,        // down between its stop and its start: nothing listens
    Encerrando,  // shutting down (or starting up): it answers, refusing
};

// The server as it restarts, for the new connections of this program only: the client library
// is sent (PGHOSTADDR) to another loopback address on the server's port, where nothing listens or
// a stand-in answers every connection as a server shutting down does. The connections already
// open stay with the real server; the program's next ones reach it again once this ends.
class ServidorReiniciando {
public:
    ServidorReiniciando(Recusa recusa, int porta) {
        qputenv("PGHOSTADDR", "127.0.0.2");
        if (recusa == Recusa::Fora) return;
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        const int sim = 1;
        setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(quint16(porta));
        inet_pton(AF_INET, "127.0.0.2", &endereco.sin_addr);
        if (bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || listen(m_escuta, 8) != 0) {
            close(m_escuta);
            m_escuta = -1;
            return;
        }
        m_atende = std::thread([this] {
            while (!m_fim) {
                pollfd p{m_escuta, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0) continue;
                const int c = accept(m_escuta, nullptr, nullptr);
                if (c >= 0) recusaConexao(c);
            }
        });
    }
    ~ServidorReiniciando() {
        qunsetenv("PGHOSTADDR");
        m_fim = true;
        if (m_atende.joinable()) m_atende.join();
        if (m_escuta >= 0) close(m_escuta);
    }
    bool pronto(Recusa recusa) const { return recusa == Recusa::Fora || m_escuta >= 0; }
    int recusadas() const { return m_recusadas; }

private:
    static bool le(int c, char* dados, std::size_t n) {
        for (std::size_t lidos = 0; lidos < n;) {
            const ssize_t r = read(c, dados + lidos, n - lidos);
            if (r <= 0) return false;
            lidos += std::size_t(r);
        }
        return true;
    }
    // The start-up message read (after an encryption request, declined), then the server's last
    // words to it.
    void recusaConexao(int c) {
        for (bool inicio = true; inicio;) {
            quint32 cabecalho[2];
            if (!le(c, reinterpret_cast<char*>(cabecalho), sizeof cabecalho)) break;
            const quint32 tamanho = ntohl(cabecalho[0]), codigo = ntohl(cabecalho[1]);
            if (codigo == 80877103 || codigo == 80877104) {  // SSL or GSS encryption asked
                if (write(c, "N", 1) != 1) break;
                continue;
            }
            inicio = false;
            QByteArray resto(qMax<qsizetype>(0, qsizetype(tamanho) - 8), Qt::Uninitialized);
            if (!le(c, resto.data(), std::size_t(resto.size()))) break;
            // Its fields, each ended by a zero, and the zero that ends them (the literal's own).
            static const char campos[] = "SFATAL\0VFATAL\0C57P03\0Mthe database system is shutting down\0";
            const quint32 n = htonl(quint32(sizeof campos + 4));
            const QByteArray resposta = QByteArray("E") + QByteArray(reinterpret_cast<const char*>(&n), 4) +
                                        QByteArray(campos, sizeof campos);
            // Counted before it is sent: the client may read it, and the test look, before this
            // thread runs again.
            ++m_recusadas;
            if (write(c, resposta.constData(), std::size_t(resposta.size())) != ssize_t(resposta.size())) break;
        }
        close(c);
    }
    int m_escuta = -1;
    std::atomic<bool> m_fim{false};
    std::atomic<int> m_recusadas{0};
    std::thread m_atende;
};

// The lines of the IN86 text import, and the one whose write ends the session.
constexpr int kLinhasTexto = 700;
constexpr int kLinhaQueda = 600;
QString codigoTexto(int i) { return QStringLiteral("QUEDA%1").arg(i, 5, 10, QLatin1Char('0')); }

}  // namespace

class TstLostConnection : public QObject {
    Q_OBJECT
    TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dialogos = nullptr;
    QWidget m_programa;  // the main window: the one the program ends by closing
    std::unique_ptr<Database> m_outra;  // another station: it ends the program's sessions
    // The name the client library gives every connection of this program (PGAPPNAME), so that
    // only this test's sessions are ended on a server other tests share.
    const QString m_aplicacao = QStringLiteral("vexqz-lost-%1").arg(QCoreApplication::applicationPid());

    // Runs the action as a user does and answers its outcome: empty when it went through,
    // else the message it stopped at.
    QString executa(Acao acao, int vez) {
        switch (acao) {
        case Acao::LeituraCadastro: {
            frmtabPai w;
            w.campoChave()->setText(kPais);
            if (!w.validaChave()) return m_dialogos->lastMessage();
            return w.valor(QStringLiteral("txtDescrição")).trimmed() == QLatin1String("Pais de teste")
                       ? QString()
                       : QStringLiteral("<read: %1>").arg(w.valor(QStringLiteral("txtDescrição")));
        }
        case Acao::GravacaoCadastro: {
            frmtabPai w;
            w.campoChave()->setText(kPais);
            if (!w.validaChave()) return m_dialogos->lastMessage();
            const QString texto = QStringLiteral("Gravado %1").arg(vez);
            w.setValor(QStringLiteral("txtDescrição"), texto);
            const int caixas = int(m_dialogos->messages().size());
            w.alterar();
            if (m_dialogos->messages().size() > caixas) return m_dialogos->lastMessage();
            return descricao() == texto ? QString() : QStringLiteral("<stored: %1>").arg(descricao());
        }
        case Acao::ImportacaoHost: return importacaoServicos(*m_dialogos, kTodas);
        case Acao::Efd: return efd(*m_dialogos, m_dir.path(), QStringLiteral("mnuMovQZSpc"), kTodas);
        case Acao::Reinf: return eventosReinf(*m_dialogos, m_dir.path(), kTodas);
        case Acao::ArquivoIN86: {
            in86::JanelaGeradorIN86 w(in86::ConfigParticipantes());
            w.escolheTipo(0);
            m_dialogos->files << m_dir.filePath(QStringLiteral("participantes%1.txt").arg(vez));
            w.escolheArquivo();
            w.gera();
            if (!w.ultimoErro().isEmpty()) return w.ultimoErro();
            return w.ultimosRegistros() > 0 ? QString() : m_dialogos->lastMessage();
        }
        case Acao::Manad: return manad(*m_dialogos, m_dir.path(), kTodas);
        case Acao::Conferencia: {
            checks::frmConQZSRStrib w;
            for (int i = 1; i <= checks::kTiposResumo; ++i) w.chkParam(i)->setChecked(i <= 2 || i >= 10);
            w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01112026"));
            w.setValor(QStringLiteral("txtFinal"), QStringLiteral("30112026"));
            const int caixas = int(m_dialogos->messages().size());
            w.consultar();
            if (m_dialogos->messages().size() > caixas) return m_dialogos->lastMessage();
            return w.grade(false)->rows() > 0 ? QString() : QStringLiteral("<no rows>");
        }
        }
        return QStringLiteral("<no action>");
    }

    QString descricao() const {
        return m_outra->scalar(QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = ?"), {kPais})
            .toString()
            .trimmed();
    }

    // The program's sessions on the server, but the other station's.
    int sessoes() const {
        return m_outra
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? AND pid <> "
                                    "pg_backend_pid()"),
                     {m_aplicacao})
            .toInt();
    }

    // Ends every session of the program on the server but the other station's, as an idle limit,
    // a pooler or a restart does, and waits until they are gone.
    void encerraSessoes() {
        const int antes = sessoes();
        QVERIFY(m_outra
                    ->scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                            "WHERE application_name = ? AND pid <> pg_backend_pid()"),
                             {m_aplicacao})
                    .toInt() == antes);
        QTRY_COMPARE(sessoes(), 0);
    }

private slots:
    void initTestCase() {
        qputenv("PGAPPNAME", m_aplicacao.toUtf8());
        registerAllWindows();
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
        m_programa.show();
        setProgramWindow(&m_programa);
    }
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        if (!m_db.isPostgres()) QSKIP("SQLite keeps no connection the server could end");
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        gSessao().gMatricula = QStringLiteral("DEMO");
        m_outra = m_db.openSecond();
        m_outra->execute(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS, COD_PAIS_IBGE) VALUES (?, ?, ?)"),
                         {kPais, QStringLiteral("Pais de teste"), QStringLiteral("99998")});
        m_dialogos->clear();
        m_dialogos->files.clear();
    }
    void cleanup() { m_outra.reset(); }
    void cleanupTestCase() {
        setProgramWindow(nullptr);
        DialogService::install(nullptr);
    }

    void nextActionAfterTheServerEndedTheConnection_data() {
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("queda");
        QTest::addColumn<QString>("tabela");  // the table whose write ends the session (Transacao)
        QTest::addColumn<QString>("aviso");   // what the action tells then (a prefix of it)
        const struct {
            const char* nome;
            Acao acao;
        } acoes[] = {{"register read", Acao::LeituraCadastro},
                     {"register write", Acao::GravacaoCadastro},
                     {"host import", Acao::ImportacaoHost},
                     {"EFD writer", Acao::Efd},
                     {"Reinf writer", Acao::Reinf},
                     {"IN86 file", Acao::ArquivoIN86},
                     {"MANAD file", Acao::Manad},
                     {"check fill", Acao::Conferencia}};
        for (const auto& a : acoes)
            QTest::addRow("%s, every connection ended while idle", a.nome)
                << int(a.acao) << int(Queda::Ociosa) << QString() << QString();
        QTest::newRow("register write, ended inside its transaction")
            << int(Acao::GravacaoCadastro) << int(Queda::Transacao) << QStringLiteral("GRLAPAIS")
            << kMsgConexaoPerdidaNadaGravado;
        QTest::newRow("host import, ended inside its batch")
            << int(Acao::ImportacaoHost) << int(Queda::Transacao) << QStringLiteral("QZSFisNFSrM")
            << mensagemConexaoPerdida(0);
    }
    void nextActionAfterTheServerEndedTheConnection() {
        QFETCH(int, acao);
        QFETCH(int, queda);
        QFETCH(QString, tabela);
        QFETCH(QString, aviso);
        const Acao a = Acao(acao);
        if (Queda(queda) == Queda::Ociosa) {
            // Once as usual, which leaves the readers of its long reads waiting for the next.
            QCOMPARE(executa(a, 1), QString());
            QVERIFY(sessoes() >= 1);
            encerraSessoes();
            if (QTest::currentTestFailed()) return;
            m_dialogos->clear();
            // Again, with nothing to tell.
            QCOMPARE(executa(a, 2), QString());
            QVERIFY2(m_dialogos->messages().isEmpty(), qPrintable(m_dialogos->messages().join(u'|')));
            return;
        }
        // The session ends as the action writes a row, its transaction open.
        addHostFault(*m_outra, true, HostFault::Dropped, tabela, QStringLiteral("TRUE"),
                     a == Acao::GravacaoCadastro ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"));
        const QString antes = descricao();
        const QString obtido = executa(a, 1);
        dropHostFault(*m_outra, true, tabela);
        // Told once, in words, with what was stored.
        QCOMPARE(m_dialogos->messages(), QStringList{aviso});
        QCOMPARE(obtido, aviso);
        QCOMPARE(descricao(), antes);
        QVERIFY(!gBancoDados().inTransaction());
        // The next action works on a connection opened again.
        m_dialogos->clear();
        QCOMPARE(executa(a, 2), QString());
        QVERIFY2(m_dialogos->messages().isEmpty(), qPrintable(m_dialogos->messages().join(u'|')));
    }

    // The server ends the connection between two statements of one action, at the one chosen: a
    // read (the n-th of its table the action makes) or a line's write. The loss is told once, in
    // the program's words with what was stored; the window stays with its buttons and no
    // hourglass; the program stands; and the action run again works.
    void lostBetweenTwoStatements_data() {
        QTest::addColumn<int>("passo");
        QTest::addColumn<QString>("tabela");  // the table read (or written) as the session ends
        QTest::addColumn<QString>("leitura");  // that read's text (SQL LIKE); empty: a line's write
        QTest::addColumn<int>("vez");          // the n-th such read of the action
        QTest::addColumn<QString>("aviso");    // what the action tells
        const QString nada = kMsgConexaoPerdidaNadaGravado;
        const QString semArquivo = kMsgConexaoPerdida + QStringLiteral(" Arquivo não gerado.");
        const QString pais = QStringLiteral("SELECT%GRLAPAIS%");
        QTest::newRow("register key read") << int(Passo::LeituraChave) << "GRLAPAIS" << pais << 1 << nada;
        // Its check before writing, the row checked as read and read back in its transaction.
        for (int vez = 1; vez <= 3; ++vez)
            QTest::addRow("register write, its read %d", vez)
                << int(Passo::GravacaoCadastro) << "GRLAPAIS" << pais << vez << nada;
        // Stored, and read again after its commit: only the loss is told.
        QTest::newRow("register write, its read after the commit")
            << int(Passo::GravacaoCadastro) << "GRLAPAIS" << pais << 4 << kMsgConexaoPerdida;
        QTest::newRow("EFD writer, block 0 municipality look-up")
            << int(Passo::Efd) << "GRLAMUNI" << "SELECT COD_MUNIC_IBGE FROM GRLAMUNI%" << 1 << semArquivo;
        QTest::newRow("EFD writer, block 0 country look-up")
            << int(Passo::Efd) << "GRLAPAIS" << "SELECT COD_PAIS_IBGE FROM GRLAPAIS%" << 1 << semArquivo;
        QTest::newRow("period import, its field checks")
            << int(Passo::ImportacaoPeriodo) << "QZSCadastroItem" << "SELECT DESCRICAO FROM QZSCadastroItem%" << 1
            << kMsgConexaoPerdida;
        // Its writes sent ahead, the loss is met when the batch's answers are read: the batch's
        // lines up to the last are not stored.
        QTest::newRow("IN86 text import, a line's write")
            << int(Passo::TextoIN86) << "QZCadastroItem" << QString() << kLinhaQueda
            << QStringLiteral("Importação interrompida: Conexão com o banco de dados perdida. Linhas de %2 a %1 não "
                              "gravadas")
                   .arg(kLinhasTexto)
                   .arg((kLinhaQueda - 1) / in86::ImportadorTextoIN86::kLinhasPorCommit * in86::ImportadorTextoIN86::kLinhasPorCommit + 1);
        QTest::newRow("service-note import, a participant's origin")
            << int(Passo::ImportacaoServicos) << "QZSCadastroPJPF" << "SELECT PAIS FROM QZSCadastroPJPF%" << 1
            << kMsgConexaoPerdida;
        // Met while the note is shown, its boxes set without moving the focus: the window must
        // show the next note it reads.
        QTest::newRow("Reinf service note, the provider's name as the note is shown")
            << int(Passo::NotaReinf) << "QZSCadastroPJPF" << "SELECT RAZAOSOCIAL FROM QZSCadastroPJPF%" << 1
            << kMsgConexaoPerdida;
        QTest::newRow("company register, the right to the partner type")
            << int(Passo::TipoEmpresa) << "GRLAMATR" << "SELECT AMATR_EMPRESA_C FROM GRLAMATR%" << 1 << nada;
    }
    void lostBetweenTwoStatements() {
        QFETCH(int, passo);
        QFETCH(QString, tabela);
        QFETCH(QString, leitura);
        QFETCH(int, vez);
        QFETCH(QString, aviso);
        const Passo p = Passo(passo);
        const auto arma = [&] {
            if (leitura.isEmpty())
                addHostFault(*m_outra, true, HostFault::Dropped, tabela,
                             QStringLiteral("TRIM(NEW.CODIGOITEM) = '%1'").arg(codigoTexto(vez)));
            else
                addReadDrop(*m_outra, tabela, leitura, vez, *m_outra);
        };
        const auto desarma = [&] {
            if (leitura.isEmpty()) dropHostFault(*m_outra, true, tabela);
            else dropReadDrop(*m_outra, tabela);
        };
        QString caminho;
        if (p == Passo::TextoIN86) {
            caminho = m_dir.filePath(QStringLiteral("itens.txt"));
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 1; i <= kLinhasTexto; ++i)
                f.write((QStringLiteral("20250110") + codigoTexto(i).leftJustified(20) +
                         QStringLiteral("LINHA").leftJustified(45) + QStringLiteral("\r\n"))
                            .toLatin1());
        }
        // Runs the action in a window of its own, the fault armed at its moment (after the key
        // was read, for a write), and answers what it told, or empty when it went through.
        std::unique_ptr<QWidget> janela;
        const auto executa = [&](bool queda) -> QString {
            m_dialogos->clear();
            const auto ultimo = [&] { return m_dialogos->messages().isEmpty() ? QString() : m_dialogos->lastMessage(); };
            switch (p) {
            case Passo::LeituraChave:
            case Passo::GravacaoCadastro: {
                auto* w = new frmtabPai;
                janela.reset(w);
                w->campoChave()->setText(kPais);
                if (queda && p == Passo::LeituraChave) arma();
                if (!w->validaChave()) return ultimo();
                if (p == Passo::LeituraChave)
                    return w->valor(QStringLiteral("txtDescrição")).trimmed() == QLatin1String("Pais de teste")
                               ? ultimo()
                               : QStringLiteral("<read>");
                w->setValor(QStringLiteral("txtDescrição"), QStringLiteral("Gravado"));
                if (queda) arma();
                w->alterar();
                if (!ultimo().isEmpty()) return ultimo();
                return descricao() == QLatin1String("Gravado") ? QString() : QStringLiteral("<not stored>");
            }
            case Passo::Efd: {
                if (queda) arma();
                const QString r = efd(*m_dialogos, m_dir.path(), QStringLiteral("mnuMovQZSpc"), kTodas);
                return r;
            }
            case Passo::ImportacaoPeriodo:
            case Passo::ImportacaoServicos: {
                auto* w = new frmMovQZSNfsIer;
                janela.reset(w);
                if (queda) arma();
                return importacaoServicos(*m_dialogos, kTodas, w);
            }
            case Passo::NotaReinf: {
                if (!janela) janela = std::make_unique<frmMovQZRNfs>();
                auto* w = static_cast<frmMovQZRNfs*>(janela.get());
                w->cmdLimpar->click();
                w->OptEmissão[1]->click();
                w->txtUnidade->setText(QStringLiteral("0001"));
                w->validaUnidade();
                w->txtCnpjPrestador->setTypedText(QStringLiteral("90218765000195"));
                w->validaPrestador();
                w->txtNumeroNota->setText(QStringLiteral("587"));
                w->txtSerie->setText(QStringLiteral("A"));
                if (queda) arma();
                // What an Enter lets through is told by the program's last-resort catch, as here.
                runReportingErrors(nullptr, [&] { w->validaSerie(); }, kErrorsGoOn);
                if (!ultimo().isEmpty()) return ultimo();
                return w->txtValorTotalServ->text() != QLatin1String("0") ? QString() : QStringLiteral("<not shown>");
            }
            case Passo::TipoEmpresa: {
                auto* w = new frmTabCTBEmp;
                janela.reset(w);
                w->setValor(QStringLiteral("txtTipoEmpresaInicial"), QStringLiteral("C"));
                if (queda) arma();
                w->validaCampo(QStringLiteral("txtTipoEmpresaInicial"));
                return ultimo();
            }
            case Passo::TextoIN86: {
                auto* w = new in86::JanelaImportacaoTexto(QStringLiteral("frmTabQZTItx"), QStringLiteral("Itens"),
                                                          in86::LayoutImportacaoItens());
                janela.reset(w);
                w->defineArquivo(caminho);
                if (queda) arma();
                w->importar();
                if (!ultimo().isEmpty()) return ultimo();
                const QString fim = w->textosOcorrencias().value(w->textosOcorrencias().size() - 1);
                return fim.startsWith(QStringLiteral("Arquivo ")) ? QString() : fim;
            }
            }
            return QStringLiteral("<no action>");
        };
        const QString obtido = executa(true);
        desarma();
        // Told once, in the program's words.
        QVERIFY2(m_dialogos->messages().size() <= 1, qPrintable(m_dialogos->messages().join(u'|')));
        if (p == Passo::ImportacaoServicos) QVERIFY2(obtido.startsWith(aviso), qPrintable(obtido));
        else QCOMPARE(obtido, aviso);
        // The program stands, the window with it: its buttons back, no hourglass.
        QVERIFY(m_programa.isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!gBancoDados().inTransaction());
        if (janela)
            for (const char* nome : {"cmdLimpar", "cmdFim"}) {
                const auto* b = janela->findChild<QPushButton*>(QLatin1String(nome));
                QVERIFY2(b && b->isEnabled(), nome);
            }
        if (p == Passo::LeituraChave || p == Passo::GravacaoCadastro)
            QCOMPARE(descricao(), aviso == kMsgConexaoPerdida ? QStringLiteral("Gravado") : QStringLiteral("Pais de teste"));
        // The action run again works, with nothing to tell.
        QCOMPARE(executa(false), QString());
        QVERIFY2(m_dialogos->messages().isEmpty(), qPrintable(m_dialogos->messages().join(u'|')));
    }

    // The server restarts while a run opens its connections: it refuses the new ones (down, or
    // answering as it shuts down), with the program's connections ended too or not. The run
    // stops told once as a lost connection, without the client library's words, and the same
    // run works once the server takes connections again.
    // The main window registers its station whenever it comes to the front, as it does when an
    // action's box about a loss closes: asked by no one, that write tells no loss of its own
    // (the action that meets it tells it once), and it registers again once the server is back.
    void frontAfterALossTellsNothing() {
        mdiMain principal;
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        encerraSessoes();
        if (QTest::currentTestFailed()) return;
        const int porta = Database::parseConnectString(m_db.settings().connectString).value(QStringLiteral("PORT")).toInt();
        {
            ServidorReiniciando servidor(Recusa::Fora, porta);
            QVERIFY(servidor.pronto(Recusa::Fora));
            m_programa.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_programa));
            principal.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&principal));
        }
        QCOMPARE(m_dialogos->messages(), QStringList());
        m_programa.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_programa));
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QCOMPARE(m_dialogos->messages(), QStringList());
        QCOMPARE(m_outra->scalar(QStringLiteral("SELECT COUNT(*) FROM INFOCONEX WHERE CODIGOMATRICULA = ?"),
                                 {padTexto(gSessao().gMatricula, 15)})
                     .toInt(),
                 1);
    }

    void serverRefusesNewConnections_data() {
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("recusa");
        QTest::addColumn<bool>("encerradas");  // the program's open connections ended as well
        QTest::addColumn<QString>("aviso");
        const QString semArquivo = kMsgConexaoPerdida + QStringLiteral(" Arquivo não gerado.");
        const struct {
            const char* nome;
            Acao acao;
        } acoes[] = {{"EFD writer", Acao::Efd}, {"Reinf writer", Acao::Reinf}};
        for (const auto& a : acoes) {
            QTest::addRow("%s, its reader refused by a server down", a.nome)
                << int(a.acao) << int(Recusa::Fora) << false << semArquivo;
            QTest::addRow("%s, its reader refused by a server shutting down", a.nome)
                << int(a.acao) << int(Recusa::Encerrando) << false << semArquivo;
        }
        // The main connection ended too: opening it again, in the writer's parameter checks, is
        // refused, and told as its run tells a loss.
        QTest::newRow("EFD writer, every connection ended, the server down")
            << int(Acao::Efd) << int(Recusa::Fora) << true << semArquivo;
        QTest::newRow("EFD writer, every connection ended, the server shutting down")
            << int(Acao::Efd) << int(Recusa::Encerrando) << true << semArquivo;
        QTest::newRow("Reinf writer, every connection ended, the server shutting down")
            << int(Acao::Reinf) << int(Recusa::Encerrando) << true << semArquivo;
    }
    void serverRefusesNewConnections() {
        QFETCH(int, acao);
        QFETCH(int, recusa);
        QFETCH(bool, encerradas);
        QFETCH(QString, aviso);
        const Acao a = Acao(acao);
        if (encerradas) encerraSessoes();
        if (QTest::currentTestFailed()) return;
        const int porta = Database::parseConnectString(m_db.settings().connectString).value(QStringLiteral("PORT")).toInt();
        QString obtido;
        {
            ServidorReiniciando servidor(Recusa(recusa), porta);
            QVERIFY(servidor.pronto(Recusa(recusa)));
            // What the window's opening lets through is told by the program's last-resort catch,
            // as here.
            if (!runReportingErrors(nullptr, [&] { obtido = executa(a, 1); }, kErrorsGoOn))
                obtido = m_dialogos->lastMessage();
            if (Recusa(recusa) == Recusa::Encerrando) QVERIFY(servidor.recusadas() > 0);
        }
        // Told once, in the program's words: nothing of the client library's.
        QCOMPARE(m_dialogos->messages(), QStringList{aviso});
        QCOMPARE(obtido, aviso);
        QVERIFY(!gBancoDados().inTransaction());
        QVERIFY(m_programa.isVisible());
        QVERIFY(!QApplication::overrideCursor());
        // The server takes connections again: the run works, with nothing to tell.
        m_dialogos->clear();
        QCOMPARE(executa(a, 2), QString());
        QVERIFY2(m_dialogos->messages().isEmpty(), qPrintable(m_dialogos->messages().join(u'|')));
    }

    // A run between its transactions that keeps a scratch table on the main connection (the EFD
    // writer's codes in use): the server ends the session. Opened again without the table, the
    // run's next statement would fail on a missing relation; it is told lost in words, and the
    // statement after works. A table dropped before leaves the connection opened again unseen.
    void scratchTableGoneWithTheConnection_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("kept: the run's next statement told lost") << false;
        QTest::newRow("dropped before: opened again unseen") << true;
    }
    void scratchTableGoneWithTheConnection() {
        QFETCH(bool, dropped);
        Database& db = gBancoDados();
        db.execute(QStringLiteral("CREATE TEMP TABLE rascunho_teste (codigo VARCHAR(8))"));
        db.execute(QStringLiteral("INSERT INTO rascunho_teste VALUES (?)"), {QStringLiteral("A")});
        if (dropped) db.execute(QStringLiteral("DROP TABLE IF EXISTS rascunho_teste"));
        const QVariant processo = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY(m_outra->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo}).toBool());
        QTRY_VERIFY(!m_outra->exists(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {processo}));
        if (!dropped) {
            try {
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM rascunho_teste"));
                QFAIL("the scratch table's read went through on a connection opened again");
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), int(DbErrorKind::Lost));
                QCOMPARE(e.text(), kMsgConexaoPerdida);
            }
        }
        QVERIFY(db.scalar(QStringLiteral("SELECT pg_backend_pid()")) != processo);
        // The next run makes its table anew.
        db.execute(QStringLiteral("DROP TABLE IF EXISTS rascunho_teste"));
        db.execute(QStringLiteral("CREATE TEMP TABLE rascunho_teste (codigo VARCHAR(8))"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM rascunho_teste")).toInt(), 0);
        db.execute(QStringLiteral("DROP TABLE rascunho_teste"));
    }

    // Each connection to the server is probed by the client library once quiet, and a dead one
    // noticed within a few minutes: the main one, a reader of a long read, and the main one
    // opened again after the server ended it.
    void quietConnectionsAreProbed_data() {
        QTest::addColumn<int>("conexao");
        QTest::newRow("main") << 0;
        QTest::newRow("reader") << 1;
        QTest::newRow("main, opened again") << 2;
    }
    void quietConnectionsAreProbed() {
        QFETCH(int, conexao);
        Database& db = gBancoDados();
        if (conexao == 2) {
            const QVariant processo = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(m_outra->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo}).toBool());
            QTRY_VERIFY(!m_outra->exists(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {processo}));
            QVERIFY(db.scalar(QStringLiteral("SELECT pg_backend_pid()")) != processo);
        }
        std::unique_ptr<StreamedRead> leitura;
        pg_conn* pg = db.postgresConnection();
        if (conexao == 1) {
            leitura = std::make_unique<StreamedRead>(db, QStringLiteral("SELECT PAIS FROM GRLAPAIS"));
            const QVariant h = leitura->query().driver()->handle();
            QVERIFY(qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
            pg = *static_cast<pg_conn* const*>(h.constData());
            QVERIFY(pg != db.postgresConnection());
        }
        QVERIFY(pg);
        const int socket = PQsocket(pg);
        const auto opcao = [&](int nivel, int nome) {
            int valor = -1;
            socklen_t tamanho = sizeof valor;
            return getsockopt(socket, nivel, nome, &valor, &tamanho) == 0 ? valor : -1;
        };
        QCOMPARE(opcao(SOL_SOCKET, SO_KEEPALIVE), 1);
        const int ocioso = opcao(IPPROTO_TCP, TCP_KEEPIDLE), intervalo = opcao(IPPROTO_TCP, TCP_KEEPINTVL),
                  sondas = opcao(IPPROTO_TCP, TCP_KEEPCNT);
        QVERIFY(ocioso > 0 && intervalo > 0 && sondas > 0);
        QVERIFY2(ocioso + intervalo * sondas <= 300, qPrintable(QString::number(ocioso + intervalo * sondas)));
        // A statement the server never acknowledges fails as soon.
        const int semResposta = opcao(IPPROTO_TCP, TCP_USER_TIMEOUT);
        QVERIFY(semResposta > 0 && semResposta <= 300000);
    }
};

VEXQZ_TEST_MAIN(TstLostConnection)

}  // namespace in_tst_lost_connection
#include "tst_lost_connection.moc"
