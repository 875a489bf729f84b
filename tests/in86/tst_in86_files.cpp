// VEXQZ_BOTH_BACKENDS
// The IN86 files of the auxiliary registers and the companion listing: golden files of the
// participants (every participant; those of the documents of a unit and period), the items
// and the earnings; one golden listing; a record that cannot be written stops the run and
// leaves neither file nor listing; a file and its listing replace the earlier pair together;
// the generator window's checks and its hint line, on screen too (the first field focused at
// opening, a unit proposed there selected so that the one typed replaces it).
#include <QDir>
#include <functional>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Dates.h"
#include "common/Session.h"
#include "files/ArquivoSaida.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/codes/ArquivosCodigos.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/payroll/ArquivosFolha.h"
#include "in86/stock/ArquivosEstoque.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/KilledRun.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_files {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// The listing carries the server's date: the golden file holds DD/MM/YYYY in its place.
QByteArray semData(QByteArray bytes) {
    const QByteArray hoje = DataServidor().date().toString(u"dd/MM/yyyy"_s).toLatin1();
    return bytes.replace(hoje, "DD/MM/YYYY");
}

void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    const QByteArray esperado = le(golden(nome));
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    const QList<QByteArray> a = obtido.split('\n'), b = esperado.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        QVERIFY2(a.at(i) == b.at(i), qPrintable(u"%1 line %2:\n%3\n%4"_s.arg(nome).arg(i + 1)
                                                   .arg(QString::fromLatin1(a.at(i)), QString::fromLatin1(b.at(i)))));
    QCOMPARE(a.size(), b.size());
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// The generator windows with a type of file, by the kind the tables name them.
ConfigGerador typedWindow(const QString& kind) {
    if (kind == u"participants"_s) return ConfigParticipantes();
    if (kind == u"items"_s) return ConfigItens();
    return ConfigPlanoContas();
}

}  // namespace

class tst_in86_files : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // Documents of unit 0001 in 01/2025: participant 1 bought, carried by 3 (both on one
        // note, and 3 also carried another), participant 2 sold to us; a service note of
        // another unit and a title of participant 5 are outside the type-3 file.
        const QString u1 = u"0001    "_s;
        executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, CODPARTICIPANTE, CODTRANSPORTE, DATAEMISSAO) "
                "VALUES ('01', ?, 'S', '000101', '00000000000001', '00000000000003', '20250115')"_s, {u1});
        executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, CODPARTICIPANTE, CODTRANSPORTE, DATAEMISSAO) "
                "VALUES ('01', ?, 'S', '000102', '00000000000001', '00000000000003', '20250120')"_s, {u1});
        executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, DATAENTRADA) "
                "VALUES ('01', ?, '00000000000002', '01', '1    ', '000555', '20250110')"_s, {u1});
        executa(u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, CODPARTICIPANTE, DATAEMISSAO) "
                "VALUES ('01', '0002    ', '     ', '000001', '00000000000006', '20250115')"_s);
        executa(u"INSERT INTO QZFinTitulo (CODIGOEMP, CODPARTICIPANTE, TIPODOCUMENTO, NUMERODOCUMENTO, DATAOPERACAO, "
                "TIPOOPERACAO, TIPO) VALUES ('01', '00000000000005', 'DP ', '000000000001', '20250110', '1', 'P')"_s);
        executa(u"INSERT INTO QZFolPagam (CODIGOEMP, CODIGOUNIDADE, TIPOFOLHA, REGEMPREGADO, COMPETENCIA, PROVDESC) "
                "VALUES ('01', ?, '1', '000000000001', '20250131', '001')"_s, {u1});
        executa(u"INSERT INTO QZFolPagam (CODIGOEMP, CODIGOUNIDADE, TIPOFOLHA, REGEMPREGADO, COMPETENCIA, PROVDESC) "
                "VALUES ('01', ?, '1', '000000000002', '20250131', '001')"_s, {u1});
        executa(u"INSERT INTO QZFolPagam (CODIGOEMP, CODIGOUNIDADE, TIPOFOLHA, REGEMPREGADO, COMPETENCIA, PROVDESC) "
                "VALUES ('01', ?, '1', '000000000001', '20250131', '101')"_s, {u1});
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void goldenFiles_data() {
        QTest::addColumn<QString>("gerador");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registros");
        QTest::newRow("participants, every one") << "E" << 0 << "participantes_tipo0.txt" << 7;
        QTest::newRow("participants of the documents") << "E" << 3 << "participantes_tipo3.txt" << 3;
        QTest::newRow("participants with payables") << "E" << 1 << "participantes_tipo1.txt" << 1;
        QTest::newRow("items, every one") << "I" << 0 << "itens_tipo0.txt" << 5;
        QTest::newRow("earnings of the unit") << "T" << -1 << "proventos.txt" << 2;
    }
    void goldenFiles() {
        QFETCH(QString, gerador);
        QFETCH(int, tipo);
        QFETCH(QString, arquivo);
        QFETCH(int, registros);
        SelecaoIN86 s;
        MontadorRegistro m = gerador == u"E"_s ? MontadorParticipantes()
                             : gerador == u"I"_s ? MontadorItens()
                                                 : MontadorProventosDescontos();
        const QString u = u"0001    "_s, ini = u"20250101"_s, fim = u"20250131"_s;
        s = gerador == u"E"_s ? SelecaoParticipantes(tipo, u, ini, fim)
            : gerador == u"I"_s ? SelecaoItens(tipo, u, ini, fim)
                                : SelecaoProventosDescontos(tipo, u, ini, fim);
        const ResultadoGeracao r = GeraArquivoIN86(caminho(arquivo), m, s.sql, s.params);
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.registros, qint64(registros));
        const QByteArray bytes = le(caminho(arquivo));
        const int tamanho = m.layout().tamanho();
        for (const QByteArray& linha : bytes.split('\n').mid(0, registros)) QCOMPARE(linha.size(), tamanho + 1);
        QVERIFY(bytes.endsWith("\r\n"));
        confere(bytes, arquivo);
    }

    // A foreign participant: its state blank and its country written; a Brazilian one the reverse.
    void stateOrCountry() {
        const QByteArray bytes = le(caminho(u"participantes_tipo0.txt"_s));
        const QList<QByteArray> linhas = bytes.split('\n');
        const QByteArray nacional = linhas.at(0), estrangeiro = linhas.at(3);
        QCOMPARE(nacional.mid(234, 22), QByteArray("SP") + QByteArray(20, ' '));
        QCOMPARE(estrangeiro.mid(234, 22), QByteArray("  ESTADOS UNIDOS      "));
        QCOMPARE(nacional.left(8), QByteArray("10012025"));
    }

    // One listing: 100 records of 264 characters (each on three lines), count 1234 in the
    // declaration, the unit's CNPJ, a dotted folder that keeps its dot.
    void goldenListing() {
        QDir().mkpath(caminho(u"in86.v2"_s));
        const QString arquivo = caminho(u"in86.v2/PART"_s);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 100; ++i)
            f.write(QString::number(i).rightJustified(8, u'0').toLatin1() + QByteArray(256, char('A' + i % 26)) + "\r\n");
        f.close();
        QVERIFY(EscreveListagem({arquivo, 1234, u"QZCadastroPJPF"_s, u"01/01/2025 até 31/01/2025"_s, u"3"_s, u"0001"_s, {}}));
        QVERIFY(QFile::exists(caminho(u"in86.v2/PART.lst"_s)));
        QVERIFY(!QFile::exists(caminho(u"in86.lst"_s)));
        confere(semData(le(caminho(u"in86.v2/PART.lst"_s))), u"listagem.lst"_s);
    }

    // Files of 1, 30 and 31 records: which records each block prints. The records skipped
    // are counted by whole blocks of the file: a file of many blocks, and a last record
    // without its line end, still show the right last 30.
    void listingBlocks_data() {
        QTest::addColumn<int>("registros");
        QTest::addColumn<bool>("ultimaSemFim");
        QTest::addColumn<QStringList>("primeiro");
        QTest::addColumn<QStringList>("ultimo");
        QTest::newRow("1") << 1 << false << QStringList{u"1"_s, u"1"_s} << QStringList{u"1"_s, u"1"_s};
        QTest::newRow("30") << 30 << false << QStringList{u"1"_s, u"30"_s} << QStringList{u"1"_s, u"30"_s};
        QTest::newRow("31") << 31 << false << QStringList{u"1"_s, u"30"_s} << QStringList{u"2"_s, u"31"_s};
        QTest::newRow("100") << 100 << false << QStringList{u"1"_s, u"30"_s} << QStringList{u"71"_s, u"100"_s};
        QTest::newRow("31, last without its end") << 31 << true << QStringList{u"1"_s, u"30"_s}
                                                  << QStringList{u"2"_s, u"31"_s};
        QTest::newRow("20000, many blocks") << 20000 << false << QStringList{u"1"_s, u"30"_s}
                                            << QStringList{u"19971"_s, u"20000"_s};
        QTest::newRow("20000, many blocks, last without its end")
            << 20000 << true << QStringList{u"1"_s, u"30"_s} << QStringList{u"19971"_s, u"20000"_s};
    }
    void listingBlocks() {
        QFETCH(int, registros);
        QFETCH(bool, ultimaSemFim);
        QFETCH(QStringList, primeiro);
        QFETCH(QStringList, ultimo);
        const QString arquivo = caminho(u"BLOCO%1.TXT"_s.arg(registros));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= registros; ++i)
            f.write("REG" + QByteArray::number(i) + (ultimaSemFim && i == registros ? "" : "\r\n"));
        f.close();
        QVERIFY(EscreveListagem({arquivo, registros, u"QZProvDesc"_s, {}, {}, {}, {}}));
        const QString lst = QString::fromLatin1(le(caminho(u"BLOCO%1.lst"_s.arg(registros))));
        const QStringList blocos = lst.split(QChar(12));
        auto numeros = [](const QString& bloco) {
            QStringList n;
            for (const QString& l : bloco.split(u"\r\n"_s))
                if (l.startsWith(u"REG"_s)) n << l.mid(120).trimmed();
            return n;
        };
        const QStringList a = numeros(blocos.at(0)), b = numeros(blocos.at(1));
        // Each record is printed beside its own number.
        for (const QString& l : lst.split(u"\r\n"_s))
            if (l.startsWith(u"REG"_s)) QCOMPARE(l.left(120).trimmed(), u"REG"_s + l.mid(120).trimmed());
        QCOMPARE(QStringList({a.first(), a.last()}), primeiro);
        QCOMPARE(QStringList({b.first(), b.last()}), ultimo);
        QCOMPARE(b.size(), std::min(registros, 30));
    }

    // A text too long for its field stops the run: no file under the name (an old one stays),
    // and the message names the participant and the field.
    void failedRunLeavesNothing() {
        const QString arquivo = caminho(u"falha.txt"_s);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ANTIGO\r\n");
        f.close();
        // The column holds 30 characters, the field 20.
        executa(u"UPDATE QZCadastroPJPF SET MUNICIPIO = ? WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = '00000000000005'"_s,
                {u"MUNICIPIO DE NOME LONGO DEMAIS"_s});
        const SelecaoIN86 s = SelecaoParticipantes(0, {}, {}, {});
        const ResultadoGeracao r = GeraArquivoIN86(arquivo, MontadorParticipantes(), s.sql, s.params);
        executa(u"UPDATE QZCadastroPJPF SET MUNICIPIO = ? WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = '00000000000005'"_s,
                {u"SAO PAULO           "_s});
        QVERIFY(!r.ok());
        QVERIFY(r.erro.contains(u"00000000000005"_s));
        QVERIFY(r.erro.contains(u"Município"_s));
        QCOMPARE(le(arquivo), QByteArray("ANTIGO\r\n"));
        QVERIFY(!QFile::exists(caminho(u"falha.lst"_s)));
    }

    // The file and its listing replace the earlier pair together: a run that fails, or is
    // killed between the two, leaves both as they were; without a listing (no company row)
    // the earlier listing goes with the new file.
    void fileAndListingTogether_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("arquivoNovo");
        QTest::addColumn<QString>("listagem");  // "antiga", "nova" or "nenhuma"
        QTest::newRow("both written") << u"ok"_s << true << u"nova"_s;
        QTest::newRow("failure after the file") << u"falha"_s << false << u"antiga"_s;
        QTest::newRow("killed before the listing") << u"morte"_s << false << u"antiga"_s;
        QTest::newRow("no listing for the company") << u"semEmpresa"_s << true << u"nenhuma"_s;
    }
    void fileAndListingTogether() {
        QFETCH(QString, caso);
        QFETCH(bool, arquivoNovo);
        QFETCH(QString, listagem);
        const QString arquivo = caminho(u"par_"_s + caso + u".txt"_s), lista = caminho(u"par_"_s + caso + u".lst"_s);
        for (const auto& [nome, texto] : {std::pair{arquivo, "ANTIGO\r\n"}, std::pair{lista, "LISTAGEM ANTIGA\r\n"}}) {
            QFile f(nome);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto);
        }
        const SelecaoIN86 s = SelecaoParticipantes(0, {}, {}, {});
        auto gera = [&](const QString& destino) {
            if (caso == u"morte"_s) {
                ArquivoSaida novo(destino);
                novo.abre();
                novo.escreveLinha(u"NOVO"_s);
                novo.confirma();
                test::morre();
            }
            ResultadoGeracao r = GeraArquivoIN86(destino, MontadorParticipantes(), s.sql, s.params);
            if (caso == u"falha"_s) r.erro = u"Erro ao gravar o arquivo "_s + destino + u": disco cheio"_s;
            return r;
        };
        const Listagem l{arquivo, 0, u"QZCadastroPJPF"_s, u" "_s, u"0"_s, {}, {}};
        ResultadoGeracao r;
        if (caso == u"morte"_s) {
            QVERIFY(test::executaAteMorrer([&] { GeraArquivoComListagem(arquivo, gera, l); }));
        } else {
            if (caso == u"semEmpresa"_s) gSessao().gCodigoEmp = u"99"_s;
            r = GeraArquivoComListagem(arquivo, gera, l);
            gSessao().gCodigoEmp = u"01"_s;
        }
        if (caso == u"falha"_s) QCOMPARE(r.erro, u"Erro ao gravar o arquivo "_s + arquivo + u": disco cheio"_s);
        else if (caso != u"morte"_s) QCOMPARE(r.erro, QString());
        const QByteArray bytes = le(arquivo);
        if (arquivoNovo) QCOMPARE(bytes.count("\r\n"), r.registros);
        else QCOMPARE(bytes, QByteArray("ANTIGO\r\n"));
        if (listagem == u"nova"_s) QVERIFY(le(lista).startsWith("ARQUIVO : "));
        else if (listagem == u"antiga"_s) QCOMPARE(le(lista), QByteArray("LISTAGEM ANTIGA\r\n"));
        else QVERIFY(!QFile::exists(lista));
        QVERIFY(m_dlg->shown.isEmpty());
    }

    // The window: no type refused, a reversed period refused before any query, an empty
    // result writes nothing, and a run names its file and records in the hint line.
    void generatorWindow() {
        JanelaGeradorIN86 w(ConfigParticipantes());
        w.gera();
        QCOMPARE(m_dlg->shown.last().text, u"Uma opção de Arquivo deverá ser selecionada"_s);
        w.escolheTipo(3);
        w.campo(u"txtUnidade"_s)->setText(u"0001"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtInicial"_s))->setTypedText(u"31012025"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtFinal"_s))->setTypedText(u"01012025"_s);
        const QString arquivo = caminho(u"janela.txt"_s);
        m_dlg->files << arquivo;
        w.escolheArquivo();
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        w.gera();
        QCOMPARE(m_dlg->shown.last().text, u"Data inicial não pode ser maior a final. Verifique e corrija."_s);
        QVERIFY(!QFile::exists(arquivo));
        static_cast<MaskedEdit*>(w.campo(u"txtInicial"_s))->setTypedText(u"01012025"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtFinal"_s))->setTypedText(u"31012025"_s);
        w.gera();
        QCOMPARE(w.ultimoErro(), QString());
        QCOMPARE(w.ultimosRegistros(), qint64(3));
        QCOMPARE(w.comentario()->text(), u"Arquivo %1 gerado com 3 registros."_s.arg(arquivo));
        QVERIFY(QFile::exists(caminho(u"janela.lst"_s)));
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
        // Nothing in the period: no file, no listing, the type's message.
        w.escolheTipo(1);
        static_cast<MaskedEdit*>(w.campo(u"txtInicial"_s))->setTypedText(u"01012024"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtFinal"_s))->setTypedText(u"31012024"_s);
        const QString vazio = caminho(u"vazio.txt"_s);
        m_dlg->files << vazio;
        w.escolheArquivo();
        w.gera();
        QCOMPARE(m_dlg->shown.last().text, u"Não existem registros para os parâmetros informados"_s);
        QVERIFY(!QFile::exists(vazio));
    }

    // On screen the focus returns to the first field after a run, and the run's outcome must
    // stay in the hint line all the same; the chart's "&Limpar" keeps the chosen type and
    // leads to the period.
    void generatorOnScreen() {
        JanelaGeradorIN86 w(ConfigParticipantes());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.escolheTipo(0);
        const QString arquivo = caminho(u"tela.txt"_s);
        m_dlg->files << arquivo;
        w.escolheArquivo();
        w.gera();
        QVERIFY(w.ultimosRegistros() > 0);
        QCOMPARE(w.comentario()->text(),
                 u"Arquivo %1 gerado com %2 registros."_s.arg(arquivo).arg(w.ultimosRegistros()));
        w.close();
        JanelaGeradorIN86 plano(ConfigPlanoContas());
        plano.show();
        QVERIFY(QTest::qWaitForWindowActive(&plano));
        plano.escolheTipo(2);
        plano.limpar();
        QCOMPARE(plano.tipo(), 2);
        QCOMPARE(QApplication::focusWidget(), plano.campo(u"txtInicial"_s));
    }

    // Before a type of file is chosen, the unit and the period are open: Tab from the types
    // reaches the first of them, and "&Limpar" pressed leads to the window's first field (the
    // chart's period, whose type it keeps). The chart's period was locked until a type was
    // chosen, and its "&Limpar" kept the focus on itself.
    void beforeATypeIsChosen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("afterTypes");   // what Tab from the types reaches
        QTest::addColumn<QString>("afterClear");   // the focus after "&Limpar"
        QTest::newRow("participants") << u"participants"_s << u"txtUnidade"_s << u"OptOrdenação"_s;
        QTest::newRow("items") << u"items"_s << u"txtUnidade"_s << u"OptOrdenação"_s;
        QTest::newRow("chart of accounts") << u"chart"_s << u"txtInicial"_s << u"txtInicial"_s;
    }
    void beforeATypeIsChosen() {
        QFETCH(QString, kind);
        QFETCH(QString, afterTypes);
        QFETCH(QString, afterClear);
        JanelaGeradorIN86 w(typedWindow(kind));
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("this platform does not activate windows");
        QCOMPARE(w.tipo(), -1);
        for (const QString& c : {u"txtUnidade"_s, u"txtInicial"_s, u"txtFinal"_s})
            if (w.campo(c)->isVisibleTo(&w)) QVERIFY2(w.campo(c)->isEnabled(), qPrintable(c));
        QWidget* opcao = QApplication::focusWidget();
        QVERIFY(opcao);
        QCOMPARE(opcao->objectName(), u"OptOrdenação"_s);
        QTest::keyClick(opcao, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), afterTypes);
        QCOMPARE(w.tipo(), -1);
        QTest::mouseClick(w.botao(u"cmdLimpar"_s), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget()->objectName(), afterClear);
        QCOMPARE(w.tipo(), -1);
    }

    // A click on a type of file moves the focus on only in the windows whose click does so (the
    // participants' and the goods'); Enter on a type moves on in every window. A click on the
    // chart's types once moved the focus to the period as Enter does.
    void typeClickAndEnter_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("afterClick");
        QTest::addColumn<QString>("afterEnter");
        QTest::newRow("chart of accounts") << u"chart"_s << 1 << u"OptOrdenação"_s << u"txtInicial"_s;
        QTest::newRow("participants") << u"participants"_s << 1 << u"txtInicial"_s << u"txtInicial"_s;
        QTest::newRow("items") << u"items"_s << 1 << u"txtUnidade"_s << u"txtUnidade"_s;
    }
    void typeClickAndEnter() {
        QFETCH(QString, kind);
        QFETCH(int, type);
        QFETCH(QString, afterClick);
        QFETCH(QString, afterEnter);
        JanelaGeradorIN86 w(typedWindow(kind));
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("this platform does not activate windows");
        QList<QRadioButton*> tipos;
        for (QRadioButton* r : w.findChildren<QRadioButton*>(u"OptOrdenação"_s))
            if (r->property("Index").toInt() == type) tipos << r;
        QCOMPARE(tipos.size(), 1);
        QRadioButton* opcao = tipos.constFirst();
        // On its mark: the option may stand wider than its caption.
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        QCOMPARE(w.tipo(), type);
        QCOMPARE(QApplication::focusWidget()->objectName(), afterClick);
        opcao->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(opcao, Qt::Key_Return);
        QCOMPARE(w.tipo(), type);
        QCOMPARE(QApplication::focusWidget()->objectName(), afterEnter);
    }

    // A run without rows writes nothing and says its kind's message: the type's own, or the
    // kind's one where the type has none.
    void emptyRunMessage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("earnings, no types") << u"earnings"_s << -1 << u"Não existem registros no Período informado"_s;
        QTest::newRow("items, type with its own") << u"items"_s << 1
                                                  << u"Não existem itens cadastrados nos parâmetros informados"_s;
    }
    void emptyRunMessage() {
        QFETCH(QString, kind);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        JanelaGeradorIN86 w(kind == u"items"_s ? ConfigItens() : ConfigProventosDescontos());
        if (tipo >= 0) w.escolheTipo(tipo);
        w.campo(u"txtUnidade"_s)->setText(u"0001"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtInicial"_s))->setTypedText(u"01012024"_s);
        static_cast<MaskedEdit*>(w.campo(u"txtFinal"_s))->setTypedText(u"31012024"_s);
        const QString arquivo = caminho(u"vazio_"_s + kind + u".txt"_s);
        m_dlg->files << arquivo;
        w.escolheArquivo();
        w.gera();
        QCOMPARE(w.ultimoErro(), QString());
        QCOMPARE(w.ultimosRegistros(), qint64(0));
        QCOMPARE(m_dlg->shown.last().text, mensagem);
        QVERIFY(!QFile::exists(arquivo));
    }

    // A generator opens on its first field; a unit it proposes there is selected, so that the
    // unit typed replaces it, and the hint line is the unit's. "&Limpar" proposes it again.
    void generatorFirstField_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipo");     // chosen after opening; -1 none
        QTest::addColumn<QString>("foco");
        QTest::newRow("participants") << u"participants"_s << -1 << u"OptOrdenação"_s;
        QTest::newRow("participants, documents") << u"participants"_s << 3 << u"txtUnidade"_s;
        QTest::newRow("accounting entries") << u"entries"_s << -1 << u"txtInicial"_s;
        QTest::newRow("own note headers") << u"own headers"_s << -1 << u"txtUnidade"_s;
        QTest::newRow("lines of third parties") << u"third lines"_s << -1 << u"txtUnidade"_s;
        QTest::newRow("export dispatches") << u"exports"_s << -1 << u"txtUnidade"_s;
        QTest::newRow("stock movements") << u"stock"_s << -1 << u"txtUnidade"_s;
        QTest::newRow("inventory") << u"inventory"_s << -1 << u"txtUnidade"_s;
        QTest::newRow("payroll") << u"payroll"_s << -1 << u"txtUnidade"_s;
    }
    void generatorFirstField() {
        QFETCH(QString, kind);
        QFETCH(int, tipo);
        QFETCH(QString, foco);
        const QHash<QString, std::function<ConfigGerador()>> kinds{
            {u"participants"_s, ConfigParticipantes}, {u"entries"_s, ConfigLancamentos},
            {u"own headers"_s, ConfigNotasProprias},  {u"third lines"_s, ConfigItensTerceiros},
            {u"exports"_s, ConfigExportacao},         {u"stock"_s, ConfigEstoque},
            {u"inventory"_s, ConfigInventario},       {u"payroll"_s, ConfigFolha}};
        const ConfigGerador cfg = kinds.value(kind)();
        JanelaGeradorIN86 w(cfg);
        w.show();
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("this platform does not activate windows");
        if (tipo >= 0) w.escolheTipo(tipo);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        if (foco != u"txtUnidade"_s) return;
        QLineEdit* unidade = w.campo(u"txtUnidade"_s);
        QCOMPARE(unidade->text().trimmed(), u"0001"_s);
        QCOMPARE(unidade->selectedText(), unidade->text());
        QCOMPARE(w.comentario()->text(), cfg.hintUnidade);
        QTest::keyClicks(unidade, u"0002"_s);
        QCOMPARE(unidade->text(), u"0002"_s);
        if (tipo >= 0) return;  // "&Limpar" asks for the type again
        // "&Limpar" by its shortcut leaves the focus where it was: the unit is proposed and
        // selected again all the same, its hint back in the line.
        w.comentario()->clear();
        unidade->clear();
        w.limpar();
        QCOMPARE(QApplication::focusWidget(), unidade);
        QCOMPARE(unidade->text().trimmed(), u"0001"_s);
        QCOMPARE(unidade->selectedText(), unidade->text());
        QCOMPARE(w.comentario()->text(), cfg.hintUnidade);
    }
};

VEXQZ_TEST_MAIN(tst_in86_files)

}  // namespace in_tst_in86_files
#include "tst_in86_files.moc"
