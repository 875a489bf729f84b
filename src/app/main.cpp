// Start-up: the command line decides between the tools (write a connection file,
// create the demonstration database), the direct start by a calling module and the
// sign-in. Any failure shows why and ends with a non-zero status, before anything
// is written.
#include <QApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTimer>
#include <memory>
#include <csignal>
#include <cstdio>

#include "app/Ferramentas.h"
#include "common/Session.h"
#include "files/OutputFileGroup.h"
#include "frame/Application.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/UpgradeLock.h"
#include "shell/CommandLine.h"
#include "shell/ConnectionFile.h"
#include "shell/MDIMainLog.h"
#include "shell/MainWindow.h"
#include "shell/Schema.h"
#include "shell/Instalacao.h"
#include "shell/SignIn.h"
#include "shell/TraducaoQt.h"
#include "shell/frmPrimeiroAcesso.h"
#include "shell/frmSobre.h"

namespace vexqz {
void registerAllWindows();  // src/app/AreaRegistration.cpp
}

namespace {
using namespace vexqz;

const QString kArquivoPadrao = QStringLiteral("vexqz.con");

void escreve(FILE* out, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), out);
    if (!text.endsWith(QLatin1Char('\n'))) std::fputs("\n", out);
}

int falha(const QString& text) {
    avisa(text);
    return 1;
}

// A relative name is looked for in the current folder, then in the program's folder.
QString localiza(const QString& name) {
    if (QDir::isAbsolutePath(name)) return name;
    if (QFileInfo::exists(name)) return QFileInfo(name).absoluteFilePath();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    return QFileInfo(name).absoluteFilePath();
}

// Reads the connection file and opens the database, bringing its schema up to date (or waiting
// for the station doing so); empty on success, else the reason.
QString abreBanco(const QString& arquivo, const Schema::UpgradeProgress& progresso = {}) {
    QString erro;
    const auto cs = ConnectionFile::read(arquivo, &erro);
    if (!cs) return erro;
    erro = ConnectionFile::verificaDialetoAbre(cs->dialect);
    if (!erro.isEmpty()) return erro;
    const QString conexao = ConnectionFile::resolveConnectString(*cs, arquivo);
    if (cs->dialect == QLatin1String("SQLITE")) {
        // Opening a missing file would create an empty database nobody can sign in to.
        const QString path = Database::parseConnectString(conexao).value(QStringLiteral("DATABASE"));
        if (!path.isEmpty() && !QFileInfo::exists(path))
            return QStringLiteral("Banco de dados não encontrado: %1").arg(path);
    }
    try {
        gBancoDados().open({cs->dialect, conexao});
        Schema::createOrUpgrade(gBancoDados(), progresso);
    } catch (const DatabaseError& e) {
        gBancoDados().close();
        return e.userMessage();
    }
    Session& s = gSessao();
    s.gDialetoSQL = cs->dialect;
    s.gStringConexao = conexao;
    s.gSeparadorDecimal = cs->decimalSeparator;
    return {};
}

const QString kCarregando = QStringLiteral("Carregando...");

QPixmap imagemAbertura(const QString& situacao) {
    QPixmap pix(420, 160);
    pix.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter p(&pix);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pix.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, kTituloAplicacao);
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    // A wait told with what it waits for takes two lines.
    p.drawText(pix.rect().adjusted(12, 70, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, situacao);
    return pix;
}

// A write that waits for another station's schema upgrade holds the program under the
// hourglass: the main window's status line says what it waits for, painted at once (the events
// are not run meanwhile), and is cleared once they run again, the write done or refused.
void avisaEsperaPelaAtualizacao(mdiMain* janela) {
    setUpgradeWaitNotice([janela = QPointer<mdiMain>(janela), limpar = std::make_shared<bool>(false)](int esperaMs) {
        if (!janela) return;
        QStatusBar* barra = janela->statusBar();
        barra->showMessage(Schema::writeWaitingText(esperaMs));
        barra->repaint();
        if (*limpar) return;
        *limpar = true;
        QTimer::singleShot(0, barra, [barra, limpar] {
            *limpar = false;
            barra->clearMessage();
        });
    });
}

int inicia(QApplication& app, const CommandLine& cl) {
    // What runs that died between the moves of a group of files left behind is settled before
    // any window lists or writes those folders.
    OutputFileGroup::recoverPending();
    QString erro;
    if (cl.mode == CommandLine::Mode::Columns) {
        erro = abreBanco(localiza(cl.connectionFile));
        if (!erro.isEmpty()) return falha(erro);
        try {
            const QString empresa = SignIn::verificaInicioDireto(cl.user, cl.company, &erro);
            if (empresa.isEmpty())
                return falha(QStringLiteral("Início pela linha de comando recusado: %1 (usuário \"%2\", empresa \"%3\").")
                                 .arg(erro, cl.user.trimmed(), cl.company));
            erro = SignIn::carregaSessao(cl.user, empresa);
        } catch (const DatabaseError& e) {
            erro = e.userMessage();
        }
        if (!erro.isEmpty()) return falha(erro);
        gSessao().moduloChamador = cl.callingModule;
    } else {
        const QString arquivo = cl.mode == CommandLine::Mode::None ? localiza(kArquivoPadrao) : localiza(cl.connectionFile);
        QSplashScreen splash(imagemAbertura(kCarregando));
        splash.show();
        app.processEvents();
        // While the schema is brought up to date, here or by another station this one waits
        // for, the splash says so, what it waits for and for how long, and stays painted.
        QString mostrada;
        const auto pinta = [&](const QString& situacao) {
            if (situacao == mostrada) return;
            mostrada = situacao;
            splash.setPixmap(imagemAbertura(situacao));
            splash.repaint();
        };
        const auto mostra = [&](const QString& situacao) {
            pinta(situacao);
            app.processEvents();
        };
        bool atualizou = false, criando = false;
        // The seconds told run from the start of the upgrade (or of the wait for another
        // station's), not from each statement's.
        QElapsedTimer desde;
        Schema::UpgradeProgress progresso;
        // A new, empty database: its tables are created, told as such.
        progresso.creating = [&] { criando = true; };
        progresso.upgrading = [&] {
            atualizou = true;
            desde.start();
            mostra(Schema::upgradingText({}, criando));
        };
        progresso.waitingForOther = [&] { mostra(Schema::waitingForOtherText(desde.elapsed())); };
        progresso.statementRunning = [&](StatementWait espera) {
            if (espera.elapsedMs >= 1000) espera.elapsedMs = int(desde.elapsed());
            mostra(Schema::upgradingText(espera, criando));
        };
        progresso.statementApplied = [&] { mostra(Schema::upgradingText({int(desde.elapsed()), 0}, criando)); };
        // On SQLite this station's upgrade waits for a station at work's write; the events do
        // not run meanwhile, the splash is painted at once.
        setUpgradeWaitNotice([&](int esperaMs) {
            pinta(Schema::upgradingText({desde.isValid() ? int(desde.elapsed()) : esperaMs, 1}, criando));
        });
        erro = abreBanco(arquivo, progresso);
        setUpgradeWaitNotice({});
        if (atualizou && erro.isEmpty()) mostra(kCarregando);
        if (!erro.isEmpty()) {
            splash.close();
            return falha(erro);
        }
        // Nobody can sign in to a database without users: the first one is created here.
        bool semUsuarios = false;
        try {
            semUsuarios = Instalacao::semUsuarios(gBancoDados());
        } catch (const DatabaseError& e) {
            splash.close();
            gBancoDados().close();
            return falha(e.userMessage());
        }
        QString matricula, empresa;
        if (semUsuarios) {
            frmPrimeiroAcesso primeiro;
            splash.finish(&primeiro);
            if (primeiro.exec() != QDialog::Accepted) {
                gBancoDados().close();
                return 0;
            }
            matricula = primeiro.txtMatricula->text().trimmed();
            empresa = primeiro.txtEmpresa->text().trimmed();
        }
        MDIMainLog login;
        splash.finish(&login);
        if (!matricula.isEmpty()) {
            // The sign-in starts with what the first-start window just created.
            login.txtMatricula->setText(matricula);
            login.txtEmpresa->setText(empresa);
            login.txtSenha->setFocus();
        }
        if (login.exec() != QDialog::Accepted) {
            gBancoDados().close();
            return 0;
        }
    }

    registerAllWindows();
    QPointer<mdiMain> w = new mdiMain;
    // Without a window manager "maximized" means nothing: take the screen's work area first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    avisaEsperaPelaAtualizacao(w);
    const int rc = app.exec();
    setUpgradeWaitNotice({});
    delete w.data();
    gBancoDados().close();
    return rc;
}
}  // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write past it would end the program with no word: ignored, the
    // write fails instead (EFBIG) and the file is refused in words like any other cut short.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = parseCommandLine(args);

    switch (cl.mode) {
        case CommandLine::Mode::Help:
            escreve(stdout, usageText());
            return 0;
        case CommandLine::Mode::WriteConnectionFile: {
            QCoreApplication core(argc, argv);
            return gravaArquivoConexao(cl);
        }
        case CommandLine::Mode::CreateDemo: {
            QCoreApplication core(argc, argv);
            QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
            return criaDemo(cl);
        }
        case CommandLine::Mode::CreateFirstUser: {
            QCoreApplication core(argc, argv);
            QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
            return criaPrimeiroUsuario(cl);
        }
        case CommandLine::Mode::CopyDatabase: {
            QCoreApplication core(argc, argv);
            QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
            return copiaBanco(cl);
        }
        case CommandLine::Mode::Error:
            // A bad option comes from someone at a terminal; a bad text by columns from a calling module.
            if (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
                escreve(stderr, cl.error);
                escreve(stderr, usageText());
                return 2;
            }
            break;
        default:
            break;
    }

    vexqz::Application app(argc, argv);
    // Qt's own file dialogs everywhere, the print dialog's "..." too, as the program's own
    // are: never the desktop's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication::setApplicationVersion(versaoPrograma());
    carregaTraducaoQt();
    if (cl.mode == CommandLine::Mode::Error) return falha(cl.error);
    return inicia(app, cl);
}
