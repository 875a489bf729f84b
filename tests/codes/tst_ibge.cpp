// The IBGE library and its wrapper: answers by code and by name in the text the verification
// window reads, long answers, raised errors; and the verification window filling the
// municipality register.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "codes/frmTabMunicipio.h"
#include "codes/ibge/ACBrIBGE.h"
#include "codes/ibge/frmVerMIBGE.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_ibge {
using namespace vexqz;

// Tests the wrapper directly through the shared m_ibge first, then through the register and the
// window it opens. initTestCase builds the wrapper once over the window's own settings file, so
// both sides meet in that file. init gives every data row a new scripted dialog service, and each
// window test builds its own Par, so neither messages nor windows carry over from one row to the
// next.
class tst_ibge : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;
    // Created in initTestCase and shared by the later slots, so the setting written there also
    // holds for the direct searches.
    std::unique_ptr<ACBrIBGE> m_ibge;

    // The register and its verification window, opened as the button does.
    struct Par {
        // The register is owned here and goes with the Par. ver only watches the window: as a
        // QPointer it turns null once that window is destroyed, which is what
        // returnFillsTheRegister waits for.
        std::unique_ptr<frmTabMunicipio> municipio = std::make_unique<frmTabMunicipio>();
        QPointer<frmVerMIBGE> ver;
    };
    // Values meant for the window's search fields must be set on the register before this call.
    // The register has to be disabled while the window is open.
    void abre(Par& p) {
        p.ver = p.municipio->verificaMunicipio();
        QVERIFY(p.ver);
        QVERIFY(!p.municipio->isEnabled());
    }

private slots:
    void initTestCase() {
        // Must come before any path is asked for, so that QStandardPaths answers with test
        // locations and not the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_ibge = CriarIBGE(frmVerMIBGE::arquivoConfiguracao(), QString());
        // byName counts on this setting: "são josé do rio" has to match the listed "São José do
        // Rio Preto".
        m_ibge->ConfigGravarValor(QStringLiteral("IBGE"), QStringLiteral("IgnorarCaixaEAcentos"), QStringLiteral("1"));
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gMatricula = QStringLiteral("DEMO           ");
    }
    void cleanup() { DialogService::install(nullptr); }

    void byCode() {
        // The whole text is compared because the window reads it line by name: CRLF between lines,
        // none after the last, and UF as the closing line.
        QCOMPARE(m_ibge->BuscarPorCodigo(QStringLiteral("3550308")),
                 QStringLiteral("[Cidade1]\r\nCodMunicipio=3550308\r\nCodUF=35\r\nMunicipio=São Paulo\r\nUF=SP"));
        // An unknown code is an ordinary answer, a sentence without any [Cidade1] heading, and not
        // a raised error.
        QCOMPARE(m_ibge->BuscarPorCodigo(QStringLiteral("1")), QStringLiteral("Nenhuma cidade encontrada"));
    }

    void byName_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QStringList>("codigos");
        // The codes of each row must stand in ascending order, since byName sorts what it found
        // before comparing.
        QTest::newRow("apostrophe, as typed") << "Aparecida d'Oeste" << "SP" << QStringList{"3502606"};
        QTest::newRow("as the register stores it") << "APARECIDA D OESTE" << "" << QStringList{"3502606"};
        // The state is given in lower case here and must still narrow the search to São Paulo; an
        // empty state, as in the next row, searches the whole country.
        QTest::newRow("part of the name, one state") << "são josé do rio" << "sp"
                                                     << QStringList{"3549706", "3549805"};
        QTest::newRow("part of the name, every state") << "Alta Floresta" << ""
                                                       << QStringList{"1100015", "5100250"};
    }
    void byName() {
        QFETCH(QString, cidade);
        QFETCH(QString, uf);
        QFETCH(QStringList, codigos);
        const QString r = m_ibge->BuscarPorNome(cidade, uf, false);
        QStringList achados;
        // "CodMunicipio=" is 13 characters long, so mid(13) leaves the bare code.
        for (const QString& l : r.split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String("CodMunicipio="))) achados << l.mid(13);
        achados.sort();
        QCOMPARE(achados, codigos);
        QVERIFY(r.startsWith(QLatin1String("[Cidade1]\r\n")));
    }

    // Every municipality of the official list is found by its code and by its name.
    void everyMunicipality() {
        QFile f(QStringLiteral(":/ibge/municipios.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // mid(1) drops the heading line. The later split is a plain one at commas, so no field of
        // the list may contain a comma.
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).mid(1);
        int vistos = 0;
        for (const QString& l : linhas) {
            const QStringList c = l.trimmed().split(QLatin1Char(','));
            // Skips short lines such as the empty piece after a final line break; the count below
            // keeps the test from passing when too much is skipped.
            if (c.size() < 6) continue;
            ++vistos;
            const QString porCodigo = m_ibge->BuscarPorCodigo(c.at(0));
            // The CRLF after the name makes this a match of the full name, so a longer name with
            // the same beginning does not pass.
            QVERIFY2(porCodigo.contains(QStringLiteral("Municipio=") + c.at(1) + QStringLiteral("\r\n")), qPrintable(l));
            // Looks for the code anywhere in the answer, because without a state the same name may
            // bring back several municipalities.
            QVERIFY2(m_ibge->BuscarPorNome(c.at(1), QString(), true).contains(QStringLiteral("CodMunicipio=") + c.at(0)),
                     qPrintable(l));
        }
        QVERIFY(vistos > 5500);
    }

    // An answer longer than the first buffer is fetched again whole.
    void longAnswer() {
        const QString r = m_ibge->BuscarPorNome(QStringLiteral("Santa"), QString(), false);
        // Measured in UTF-8 bytes, where an accented letter takes two, so the character count
        // would come out lower.
        QVERIFY(r.toUtf8().size() > 1024);
        QVERIFY(r.count(QStringLiteral("[Cidade")) > 100);
        // The text must end in a complete UF line; an answer cut off at a buffer's end would stop
        // somewhere else.
        QVERIFY(QRegularExpression(QStringLiteral("\r\nUF=[A-Z]{2}$")).match(r).hasMatch());
    }

    void errors_data() {
        QTest::addColumn<int>("chamada");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("unknown setting") << 0 << -5 << "ACBrIBGE" << "Chave não encontrada: [IBGE] Nada";
        QTest::newRow("code not a number") << 1 << 13 << "VEX/QZ" << "Tipo incompatível";
        // 99999999999 is all digits but above 2147483647, so it fails as an overflow and not as a
        // wrong type.
        QTest::newRow("code beyond 32 bits") << 2 << 6 << "VEX/QZ" << "Estouro de capacidade";
    }
    void errors() {
        QFETCH(int, chamada);
        QFETCH(int, numero);
        QFETCH(QString, origem);
        QFETCH(QString, descricao);
        try {
            if (chamada == 0) m_ibge->ConfigLerValor(QStringLiteral("IBGE"), QStringLiteral("Nada"));
            if (chamada == 1) m_ibge->BuscarPorCodigo(QStringLiteral("12a"));
            if (chamada == 2) m_ibge->BuscarPorCodigo(QStringLiteral("99999999999"));
            // Reached only when the chosen call raised nothing. QFAIL records the failure and
            // returns, so the catch below does not see it.
            QFAIL("no error");
        } catch (const ErroIBGE& e) {
            QCOMPARE(e.numero(), numero);
            QCOMPARE(e.origem(), origem);
            QCOMPARE(e.descricao(), descricao);
        }
    }

    // The window keeps its settings and log folder in the user's folders.
    void startUpWritesTheSettings() {
        Par p;
        abre(p);
        QVERIFY(QFile::exists(frmVerMIBGE::arquivoConfiguracao()));
        QVERIFY(QFileInfo(frmVerMIBGE::pastaLog()).isDir());
        // Read through the test's own wrapper, so the log folder must be visible outside the
        // window.
        QCOMPARE(m_ibge->ConfigLerValor(QStringLiteral("Principal"), QStringLiteral("LogPath")), frmVerMIBGE::pastaLog());
        QCOMPARE(p.ver->valor(QStringLiteral("txtNumCidade")), QStringLiteral("1"));
        p.ver->voltar();
        QTRY_VERIFY(p.municipio->isEnabled());
    }

    // search | city | UF | code | number | UF, code, name written back
    void returnFillsTheRegister_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("ufVolta");
        QTest::addColumn<QString>("codigoVolta");
        QTest::addColumn<QString>("nomeVolta");
        // The name comes back with one trailing blank, and the expected values keep it.
        QTest::newRow("by code") << "" << "" << "3550308" << "1" << "SP" << "3550308" << "São Paulo ";
        // The number picks an entry of the answer: 1 would be 3549706, and 2 is 3549805.
        QTest::newRow("by name, second of two") << "são josé do rio" << "SP" << "" << "2" << "SP" << "3549805"
                                                << "São José do Rio Preto ";
        // The name has 31 characters. The search field keeps 30, "São Francisco de Assis do Piau",
        // which still finds the municipality by part of its name. On return the full description
        // gets the whole name and its blank, while the short one is cut to 30 again.
        QTest::newRow("name over 30 characters") << "São Francisco de Assis do Piauí" << "" << "" << "1" << "PI"
                                                  << "2209658" << "São Francisco de Assis do Piauí ";
    }
    void returnFillsTheRegister() {
        QFETCH(QString, cidade);
        QFETCH(QString, uf);
        QFETCH(QString, codigo);
        QFETCH(QString, numero);
        QFETCH(QString, ufVolta);
        QFETCH(QString, codigoVolta);
        QFETCH(QString, nomeVolta);
        Par p;
        p.municipio->setValor(QStringLiteral("txtCódigo"), uf);
        p.municipio->setValor(QStringLiteral("txtDescriçãoAbrev"), cidade);
        p.municipio->setValor(QStringLiteral("txtCodIBGE"), codigo);
        abre(p);
        QCOMPARE(p.ver->valor(QStringLiteral("txtCidade")), cidade.left(30));
        p.ver->enterCodigo();
        p.ver->enterCidade();
        // consultar() is called directly and not by a click, so the button's state needs a check
        // of its own; the same goes for cmdAlterar below.
        QVERIFY(p.ver->botao(QStringLiteral("cmdConsultarMuni"))->isEnabled());
        p.ver->consultar();
        QVERIFY(p.ver->botao(QStringLiteral("cmdAlterar"))->isEnabled());
        p.ver->setValor(QStringLiteral("txtNumCidade"), numero);
        p.ver->retornaDados();
        QCOMPARE(m_dlg->messages(), QStringList());
        QCOMPARE(p.municipio->valor(QStringLiteral("txtCódigo")), ufVolta);
        QCOMPARE(p.municipio->valor(QStringLiteral("txtCodIBGE")), codigoVolta);
        QCOMPARE(p.municipio->valor(QStringLiteral("txtDescrição")), nomeVolta);
        QCOMPARE(p.municipio->valor(QStringLiteral("txtDescriçãoAbrev")), nomeVolta.left(30));
        // The window's destruction may wait for the event loop, so the check is repeated until the
        // QPointer is null.
        QTRY_VERIFY(!p.ver);
        QVERIFY(p.municipio->isEnabled());
    }

    // number | message; the window stays open
    void returnRefused_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("zero") << "0" << "Número da Cidade a retornar deverá ser informado";
        QTest::newRow("empty") << "" << "Número da Cidade a retornar deverá ser informado";
        // Two answers of one city each are on screen by then, so 3 lies beyond even their total.
        QTest::newRow("beyond the answer") << "3" << "Número da Cidade a deverá existir no retorno da consulta";
    }
    void returnRefused() {
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        Par p;
        abre(p);
        p.ver->setValor(QStringLiteral("txtCodMunicipio"), QStringLiteral("3550308"));
        p.ver->consultar();
        p.ver->consultar();  // a second answer is appended below the first
        QCOMPARE(p.ver->respostas().count(QStringLiteral("[Cidade1]")), 2);
        p.ver->setValor(QStringLiteral("txtNumCidade"), numero);
        p.ver->retornaDados();
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        QCOMPARE(m_dlg->shown.last().icon, MsgIcon::None);
        // A refused return must leave the user where they were: the window alive and visible, the
        // register still locked.
        QVERIFY(p.ver);
        QVERIFY(p.ver->isVisible());
        QVERIFY(!p.municipio->isEnabled());
    }

    void searchFields_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("letter in the code") << "12a" << "" << "Código inválido, tem que ser numérico";
        QTest::newRow("both empty") << "" << "" << "Uma das opções de consulta deverá ser preenchida";
    }
    void searchFields() {
        QFETCH(QString, codigo);
        QFETCH(QString, cidade);
        QFETCH(QString, mensagem);
        Par p;
        abre(p);
        p.ver->setValor(QStringLiteral("txtCodMunicipio"), codigo);
        p.ver->setValor(QStringLiteral("txtCidade"), cidade);
        // Calls the validation alone, without a search, so the single message compared below can
        // only come from it or from opening the window.
        QVERIFY(!p.ver->validaTela());
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
    }
};

VEXQZ_TEST_MAIN(tst_ibge)

}  // namespace in_tst_ibge
#include "tst_ibge.moc"
