// VEXQZ_BOTH_BACKENDS
// The IN86 imports: text files (valid, short, bad date, blank code, apostrophe, mixed line
// ends, a repeated code, a failing insert that keeps the old row, 462-character lines with
// contacts, a database error or a held row in the middle of a file, a file that cannot be
// read to its end, a line with no end), the line reader, the occurrence list and the window,
// the period of the host-import windows (masked dates, "&Importar" off after any failed date
// check), the host imports with the inclusion-date recomputation, and a fault inside a
// host run's batch of writes.
#include <QBuffer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/HostRowStream.h"
#include "common/Session.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/frame/In86Window.h"
#include "in86/goods_notes/ImportacaoNotasJanelas.h"
#include "in86/service_notes/ImportacaoServicosJanelas.h"
#include "in86/stock/JanelasEstoque.h"
#include "platform/MaskedEdit.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/HostNoteImport.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/OccurrenceList.h"
#include "files/ArquivoSaida.h"
#include "files/TextLineReader.h"
#include "in86/goods_notes/ImportacaoNotasTexto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_imports {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using vexqz::test::addHostFault;
using vexqz::test::dropHostFault;
using vexqz::test::HostFault;
using vexqz::test::kRefusedReason;
using namespace Qt::StringLiterals;

namespace {

QString coluna(const QString& tabela, const QString& chave, const QString& valor, const QString& col) {
    return gBancoDados()
        .scalar(u"SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND %3 = ?"_s.arg(col, tabela, chave), {valor})
        .toString();
}
int conta(const QString& tabela) {
    return gBancoDados().scalar(u"SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01'"_s.arg(tabela)).toInt();
}
QByteArray item(const QString& data, const QString& codigo, const QString& descricao) {
    return (data + codigo.leftJustified(20) + descricao.leftJustified(45)).toLatin1();
}

// A file that reads up to a point and then fails, as a failing disk does.
class LeituraQueFalha : public QIODevice {
public:
    explicit LeituraQueFalha(QByteArray dados) : m_dados(std::move(dados)) {}

protected:
    qint64 readData(char* destino, qint64 maximo) override {
        if (m_pos >= m_dados.size()) {
            setErrorString(u"Erro de entrada/saída"_s);
            return -1;
        }
        const qint64 n = std::min<qint64>(maximo, m_dados.size() - m_pos);
        std::memcpy(destino, m_dados.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_dados;
    qint64 m_pos = 0;
};

}  // namespace

class tst_in86_imports : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dialogs = nullptr;

    QString arquivo(const QByteArray& conteudo) {
        static int n = 0;
        const QString c = m_dir.path() + u"/imp%1.txt"_s.arg(++n);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return c;
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    // Each refusal is logged with its line number and value; accepted lines replace their
    // code, the later line of a repeated code wins, an apostrophe is stored as typed, and
    // CR LF, CR and LF all end lines.
    void textLines() {
        const QByteArray texto = item(u"20250110"_s, u"TXT0001"_s, u"PRIMEIRA"_s) + "\r\n" +
                                 item(u"20250110"_s, u"TXT0002"_s, u"BISCOITO D'AGUA"_s) + "\n" + "20250110CURTO\r" +
                                 item(u"20251340"_s, u"TXT0003"_s, u"DATA RUIM"_s) + "\r\n" +
                                 item(u"2025011A"_s, u"TXT0004"_s, u"DATA COM LETRA"_s) + "\r\n" +
                                 item(u"20250110"_s, u""_s, u"SEM CODIGO"_s) + "\r\n" +
                                 item(u"20250111"_s, u"TXT0001"_s, u"REPETIDA VENCE"_s) + "\r\n";
        const QString c = arquivo(texto);
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        QCOMPARE(r.linhas, qint64(7));
        QCOMPARE(r.gravadas, qint64(3));
        QCOMPARE(r.recusadas, qint64(4));
        QVERIFY(log.contains(u"Tamanho do registro do arquivo inválido : 13"_s));
        QVERIFY(log.contains(u"Data inválida, registro não será aceito. Linha 4. Valor: 20251340"_s));
        QVERIFY(log.contains(u"Data inválida, registro não será aceito. Linha 5. Valor: 2025011A"_s));
        QVERIFY(log.contains(u"Código da Mercadoria/Serviço inválido, registro não será aceito. Linha 6. Valor: "_s +
                             QString(20, u' ')));
        QCOMPARE(log.last(), u"Arquivo "_s + c + u"Processado "_s);
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"TXT0001"_s.leftJustified(20), u"DESCRICAO"_s).trimmed(),
                 u"REPETIDA VENCE"_s);
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"TXT0001"_s.leftJustified(20), u"DATAATUALIZACAO"_s),
                 u"20250111"_s);
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"TXT0002"_s.leftJustified(20), u"DESCRICAO"_s).trimmed(),
                 u"BISCOITO D'AGUA"_s);
    }

    // An insert the database refuses keeps the row the code had, and the line is logged.
    void failingInsertKeepsOldRow() {
        if (m_db.isPostgres()) {
            gBancoDados().execute(u"CREATE FUNCTION recusa_falha() RETURNS trigger AS $$ BEGIN "
                                  "IF NEW.DESCRICAO LIKE 'FALHA%' THEN RAISE EXCEPTION 'recusado' USING ERRCODE = '23514'; "
                                  "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
            gBancoDados().execute(u"CREATE TRIGGER recusa BEFORE INSERT ON QZProvDesc FOR EACH ROW "
                                  "EXECUTE FUNCTION recusa_falha()"_s);
        } else {
            gBancoDados().execute(u"CREATE TRIGGER recusa BEFORE INSERT ON QZProvDesc WHEN NEW.DESCRICAO LIKE 'FALHA%' "
                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END"_s);
        }
        const QString antes = coluna(u"QZProvDesc"_s, u"PROVDESC"_s, u"001"_s, u"DESCRICAO"_s);
        const QString c = arquivo("20250601001" + QByteArray("FALHA NA GRAVACAO").leftJustified(45) + "\r\n" +
                                  "20250601005" + QByteArray("NOVO CODIGO").leftJustified(45) + "\r\n");
        ImportadorTextoIN86 imp(LayoutImportacaoProventosDescontos());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        gBancoDados().execute(u"DROP TRIGGER recusa"_s + (m_db.isPostgres() ? u" ON QZProvDesc"_s : QString()));
        QCOMPARE(r.gravadas, qint64(1));
        QCOMPARE(coluna(u"QZProvDesc"_s, u"PROVDESC"_s, u"001"_s, u"DESCRICAO"_s), antes);
        QCOMPARE(coluna(u"QZProvDesc"_s, u"PROVDESC"_s, u"005"_s, u"DESCRICAO"_s).trimmed(), u"NOVO CODIGO"_s);
        bool logado = false;
        for (const QString& l : log) logado = logado || l.startsWith(u"Registro não gravado, mantido o registro anterior. Linha 1, campo PROVDESC. Valor: 001"_s);
        QVERIFY(logado);
    }

    // The demo files: one refused line each; the participants file holds a line with contacts.
    void demoFiles_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("gravadas");
        QTest::newRow("participants") << "participantes.txt" << 3;
        QTest::newRow("items") << "itens.txt" << 2;
        QTest::newRow("earnings") << "proventos.txt" << 2;
    }
    void demoFiles() {
        QFETCH(QString, nome);
        QFETCH(int, gravadas);
        const QString c = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/demo/in86/"_s + nome;
        const LayoutImportacao l = nome.startsWith(u"part"_s) ? LayoutImportacaoParticipantes()
                                   : nome.startsWith(u"itens"_s) ? LayoutImportacaoItens()
                                                                 : LayoutImportacaoProventosDescontos();
        const ResultadoImportacaoTexto r = ImportadorTextoIN86(l).importa(c);
        QCOMPARE(r.gravadas, qint64(gravadas));
        QCOMPARE(r.recusadas, qint64(1));
        if (nome.startsWith(u"part"_s)) {
            QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, u"00000000000014"_s, u"CONTATO"_s).trimmed(),
                     u"HANS MULLER"_s);
            QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, u"00000000000012"_s, u"RAZAOSOCIAL"_s).trimmed(),
                     u"JOSE D'AVILA"_s);
        }
    }

    // A column's value from line to line: NULL, an empty text and a text each reach their own
    // row, however the lines before them left the column.
    void valuesFromLineToLine() {
        LayoutImportacao l = LayoutImportacaoItens();
        l.campos.last().ajuste = [](const QString& t) {
            const QString d = t.trimmed();
            return d == u"NULO"_s ? QString() : d == u"VAZIO"_s ? u""_s : d;
        };
        const QStringList descricoes{u"A"_s, u"NULO"_s, u"NULO"_s, u"VAZIO"_s, u"VAZIO"_s, u"NULO"_s, u"A"_s, u"A"_s};
        QByteArray texto;
        for (qsizetype i = 0; i < descricoes.size(); ++i)
            texto += item(u"20250110"_s, u"SEQ%1"_s.arg(i), descricoes.at(i)) + "\r\n";
        const ResultadoImportacaoTexto r = ImportadorTextoIN86(l).importa(arquivo(texto));
        QCOMPARE(r.gravadas, qint64(descricoes.size()));
        for (qsizetype i = 0; i < descricoes.size(); ++i) {
            const QVariant v = gBancoDados().scalar(
                u"SELECT DESCRICAO FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                {u"SEQ%1"_s.arg(i).leftJustified(20)});
            QVERIFY2(v.isNull() == (descricoes.at(i) == u"NULO"_s), qPrintable(QString::number(i)));
            if (!v.isNull()) QCOMPARE(v.toString(), descricoes.at(i) == u"VAZIO"_s ? QString() : descricoes.at(i));
        }
    }

    // The window lists the opening line, the line in progress, each refusal and the closing
    // line, each ended by "."; a window without a unit may run the same file again.
    void window() {
        const QString c = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/demo/in86/proventos.txt"_s;
        JanelaImportacaoTexto w(u"frmTabQZTItx"_s, u"Importação de Proventos/Descontos de Arquivo Texto"_s,
                                LayoutImportacaoProventosDescontos());
        QVERIFY(!w.botao(u"cmdEfetivar"_s)->isEnabled());
        w.defineArquivo(c);
        QVERIFY(w.botao(u"cmdEfetivar"_s)->isEnabled());
        w.importar();
        const QString linha = u"Processando Arquivo "_s + c + u" linha: "_s;
        QCOMPARE(w.textosOcorrencias(),
                 QStringList({u"Processando Arquivo "_s + c + u'.', linha + u"1."_s, linha + u"2."_s,
                              u"Código da Provento/Desconto inválido, registro não será aceito. Linha 2. Valor:    ."_s,
                              linha + u"3."_s, u"Arquivo "_s + c + u"Processado ."_s}));
        QCOMPARE(w.ocorrencias()->model()->rowCount(), 6);
        QCOMPARE(w.resultado().gravadas, qint64(2));
        QVERIFY(w.botao(u"cmdEfetivar"_s)->isEnabled());
        w.limpar();
        QCOMPARE(w.ocorrencias()->model()->rowCount(), 0);
    }

    // The period of the host-import windows: dates typed through "##/##/####"; the final
    // date's Enter checks both dates and their order, and "&Importar" is on only while the
    // whole period passes: any failed date check turns it off.
    void hostImportPeriod_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<bool>("importar");
        QTest::addColumn<QString>("mensagem");
        for (const char* j : {"frmMovQZFISNFPiIerPC", "frmMovQZFISNFSMIer", "frmMovQZFINTIer", "frmMovQZESTEstIer"}) {
            auto linha = [j](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(u"%1: %2"_s.arg(QLatin1String(j), QLatin1String(caso))));
            };
            linha("valid period") << j << "01112026" << "30112026" << "txtFinal" << true << "";
            linha("two-digit year completed") << j << "011126" << "301126" << "txtFinal" << true << "";
            linha("initial after final") << j << "30112026" << "01112026" << "txtFinal" << false
                                         << "Data inicial não pode ser maior a final. Verifique e corrija.";
            linha("final not a date") << j << "01112026" << "31022026" << "txtFinal" << false
                                      << "Data inválida. Verifique e corrija.";
            linha("initial wrong, seen from the final") << j << "32112026" << "30112026" << "txtFinal" << false
                                                        << "Data inválida. Verifique e corrija.";
            linha("initial in the future") << j << "01012099" << "30112026" << "txtInicial" << false
                                           << "Data não pode ser a futuro. Verifique e corrija.";
        }
    }
    void hostImportPeriod() {
        QFETCH(QString, janela);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, enter);
        QFETCH(bool, importar);
        QFETCH(QString, mensagem);
        std::unique_ptr<QWidget> w(janela == u"frmMovQZFISNFPiIerPC"_s ? novoFrmMovQZFISNFPiIerPC()
                                   : janela == u"frmMovQZFISNFSMIer"_s ? novoFrmMovQZFISNFSMIer()
                                   : janela == u"frmMovQZFINTIer"_s    ? static_cast<QWidget*>(new frmMovQZFINTIer(u"CR"_s))
                                                                       : new frmMovQZESTEstIer);
        auto* j = qobject_cast<ImportWindow*>(w.get());
        QVERIFY(j);
        auto& dlg = static_cast<ScriptedDialogService&>(DialogService::instance());
        auto tecla = [j](const QString& campo) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(j->campo(campo), &k);
        };
        for (const char* n : {"txtInicial", "txtFinal"}) {
            auto* m = qobject_cast<MaskedEdit*>(j->campo(QString::fromLatin1(n)));
            QVERIFY(m);
            QCOMPARE(m->editMask(), u"##/##/####"_s);
        }
        // First a period that passes, so that a failure is seen turning "&Importar" off.
        setTypedDigits(j->campo(u"txtInicial"_s), u"01102026"_s);
        setTypedDigits(j->campo(u"txtFinal"_s), u"31102026"_s);
        tecla(u"txtFinal"_s);
        QVERIFY(j->botao(u"cmdIncluir"_s)->isEnabled());
        dlg.clear();
        setTypedDigits(j->campo(u"txtInicial"_s), inicial);
        setTypedDigits(j->campo(u"txtFinal"_s), final);
        tecla(enter);
        QCOMPARE(dlg.messages().value(0), mensagem);
        QCOMPARE(j->botao(u"cmdIncluir"_s)->isEnabled(), importar);
    }

    // A window of one unit: after a run "&Importar" waits for a file chosen again;
    // "&Limpar" empties the list, the unit and its name, keeps the file and leaves
    // "&Importar" as it was.
    void unitWindow() {
        const QString c = arquivo(QByteArray(349, 'X') + "\r\n");
        JanelaImportacaoTexto w(u"frmMovQZFISNFPMItx"_s, u"Importação de Notas Fiscais"_s, LayoutImportacaoNotasProprias());
        auto* unidade = w.findChild<QLineEdit*>(u"txtUnidade"_s);
        auto* nome = w.findChild<QLabel*>(u"lblDescUnidade"_s);
        auto* importar = w.botao(u"cmdEfetivar"_s);
        unidade->setText(u"0001"_s);
        w.defineArquivo(c);
        w.importar();
        QVERIFY(!nome->text().isEmpty());
        QVERIFY(w.resultado().linhas == 1 && w.resultado().recusadas == 1);
        QVERIFY(!importar->isEnabled());
        w.limpar();
        QCOMPARE(w.ocorrencias()->model()->rowCount(), 0);
        QCOMPARE(unidade->text(), QString());
        QCOMPARE(nome->text(), QString());
        QVERIFY(!importar->isEnabled());
        QCOMPARE(w.findChild<QLineEdit*>(u"File1"_s)->text(), c);
        w.defineArquivo(c);
        w.limpar();
        QVERIFY(importar->isEnabled());
    }

    // A database error in the middle of a file fails its line alone: the lines before it in
    // its batch and those after it stay written, the list names the line with the
    // database's own cause, and the run closes as usual.
    void databaseErrorMidRun_data() {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("outra");  // a second line refused in the same batch, after the first; 0 none
        const int lote = ImportadorTextoIN86::kLinhasPorCommit;
        QTest::newRow("insert refused") << u"abort"_s << 0;
        // PostgreSQL answers a batch's writes together: each refused line is found in it.
        QTest::newRow("two inserts refused in one batch") << u"abort"_s << lote + 400;
        QTest::newRow("transaction undone") << u"rollback"_s << 0;  // PostgreSQL: as refused
        QTest::newRow("look-up fails") << u"lookup"_s << 0;
    }
    void databaseErrorMidRun() {
        QFETCH(QString, falha);
        QFETCH(int, outra);
        const int lote = ImportadorTextoIN86::kLinhasPorCommit;
        const int total = 2 * lote + 200, ruim = lote + 250;
        QList<int> ruins{ruim};
        if (outra) ruins << outra;
        QByteArray texto;
        for (int i = 1; i <= total; ++i)
            texto += item(u"20250110"_s, u"MEIO%1"_s.arg(i, 5, 10, QLatin1Char('0')),
                          ruins.contains(i) ? u"FALHA"_s : u"DESCRICAO"_s) + "\r\n";
        const QString c = arquivo(texto);
        LayoutImportacao l = LayoutImportacaoItens();
        QString causa = u"recusado pelo gatilho"_s;
        if (falha == u"lookup"_s) {
            VerificacaoCampo v = VerificacaoRecusa(9, 20, Verificacao::Funcao, u"Código da Mercadoria/Serviço inválido"_s);
            v.funcao = [](const QString& linha, const ColunasFixas&) {
                if (linha.mid(28).startsWith(u"FALHA"_s)) gBancoDados().first(u"SELECT X FROM TABELA_QUE_NAO_EXISTE"_s);
                return true;
            };
            l.verificacoes = VerificacoesPadrao(l) << v;
            causa = u"tabela_que_nao_existe"_s;
        } else if (m_db.isPostgres()) {
            gBancoDados().execute(u"CREATE OR REPLACE FUNCTION falha_meio() RETURNS trigger AS $$ BEGIN "
                                  "IF NEW.DESCRICAO LIKE 'FALHA%' THEN RAISE EXCEPTION 'recusado pelo gatilho'; "
                                  "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
            gBancoDados().execute(u"CREATE TRIGGER falha_meio BEFORE INSERT ON QZCadastroItem FOR EACH ROW "
                                  "EXECUTE FUNCTION falha_meio()"_s);
        } else {
            gBancoDados().execute(u"CREATE TRIGGER falha_meio BEFORE INSERT ON QZCadastroItem WHEN NEW.DESCRICAO LIKE "
                                  "'FALHA%' BEGIN SELECT RAISE(%1, 'recusado pelo gatilho'); END"_s.arg(
                                      falha == u"rollback"_s ? u"ROLLBACK"_s : u"ABORT"_s));
        }
        ImportadorTextoIN86 imp(l);
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        if (falha != u"lookup"_s)
            gBancoDados().execute(u"DROP TRIGGER falha_meio"_s + (m_db.isPostgres() ? u" ON QZCadastroItem"_s : QString()));
        QCOMPARE(r.gravadas, qint64(total - ruins.size()));
        QCOMPARE(r.recusadas, qint64(ruins.size()));
        QVERIFY(!r.interrompida);
        QCOMPARE(gBancoDados().scalar(u"SELECT COUNT(*) FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE "
                                      "'MEIO%'"_s).toInt(),
                 total - ruins.size());
        for (int linha : std::as_const(ruins)) {
            QStringList falhas;
            for (const QString& t : std::as_const(log))
                if (t.contains(u"Linha %1"_s.arg(linha))) falhas << t;
            QCOMPARE(falhas.size(), 1);
            QVERIFY2(falhas.first().contains(causa, Qt::CaseInsensitive), qPrintable(falhas.first()));
            QVERIFY2(falhas.first().contains(u"MEIO%1"_s.arg(linha, 5, 10, QLatin1Char('0'))), qPrintable(falhas.first()));
            QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                                          {u"MEIO%1"_s.arg(linha, 5, 10, QLatin1Char('0')).leftJustified(20)}));
        }
        QVERIFY(!log.join(u'\n').contains(u"savepoint"_s, Qt::CaseInsensitive));
        QCOMPARE(log.last(), u"Arquivo "_s + c + u"Processado "_s);
        gBancoDados().execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'MEIO%'"_s);
    }

    // A key the file gives twice inside one group of lines written together ends as writing the
    // lines one after the other leaves it: the later line's row, or the earlier one's where the
    // later is refused (the group is then written again line by line). The same over a key that
    // is not the table's primary key, where a group's keys are deleted before its rows go in.
    void repeatedKeyInAGroup_data() {
        QTest::addColumn<bool>("chavePrimaria");
        QTest::addColumn<QStringList>("descricoes");  // the key's lines in the file's order
        QTest::addColumn<QString>("guardada");        // what the row holds after the run
        for (const bool primaria : {true, false}) {
            const auto caso = [&](const char* titulo, const QStringList& d, const QString& g) {
                QTest::addRow("%s, %s", primaria ? "primary key" : "other key", titulo) << primaria << d << g;
            };
            caso("the later line wins", {u"PRIMEIRA"_s, u"SEGUNDA"_s}, u"SEGUNDA"_s);
            caso("three times", {u"PRIMEIRA"_s, u"SEGUNDA"_s, u"TERCEIRA"_s}, u"TERCEIRA"_s);
            caso("the later line refused keeps the earlier", {u"PRIMEIRA"_s, u"FALHA"_s}, u"PRIMEIRA"_s);
            caso("the earlier line refused", {u"FALHA"_s, u"SEGUNDA"_s}, u"SEGUNDA"_s);
            caso("every line refused keeps the stored row", {u"FALHA"_s, u"FALHA"_s}, u"ANTES"_s);
        }
    }
    void repeatedKeyInAGroup() {
        QFETCH(bool, chavePrimaria);
        QFETCH(QStringList, descricoes);
        QFETCH(QString, guardada);
        Database& db = gBancoDados();
        const QString chave = u"REPETIDO"_s.leftJustified(20);
        db.execute(u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DATAATUALIZACAO, DESCRICAO) "
                   "VALUES ('01', ?, '20250110', 'ANTES')"_s,
                   {chave});
        // The key's lines among others of the same group, the first and last lines of the file
        // apart from them.
        QByteArray texto;
        QList<int> linhasDaChave;
        int linha = 0;
        for (int i = 1; i <= 40; ++i) {
            if (i % 13 == 0 && linhasDaChave.size() < descricoes.size()) {
                texto += item(u"20250110"_s, u"REPETIDO"_s, descricoes.at(linhasDaChave.size())) + "\r\n";
                linhasDaChave << ++linha;
            }
            texto += item(u"20250110"_s, u"GRUPO%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"OUTRA"_s) + "\r\n";
            ++linha;
        }
        while (linhasDaChave.size() < descricoes.size()) {
            texto += item(u"20250110"_s, u"REPETIDO"_s, descricoes.at(linhasDaChave.size())) + "\r\n";
            linhasDaChave << ++linha;
        }
        LayoutImportacao l = LayoutImportacaoItens();
        // The date joins the key: a key the table's primary key is not.
        if (!chavePrimaria) l.chave = {u"CODIGOITEM"_s, u"DATAATUALIZACAO"_s};
        addHostFault(db, m_db.isPostgres(), HostFault::Refused, u"QZCadastroItem"_s, u"NEW.DESCRICAO LIKE 'FALHA%'"_s);
        ImportadorTextoIN86 imp(l);
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(arquivo(texto));
        dropHostFault(db, m_db.isPostgres(), u"QZCadastroItem"_s);
        const int recusadas = int(descricoes.count(u"FALHA"_s));
        QCOMPARE(r.recusadas, qint64(recusadas));
        QCOMPARE(r.gravadas, qint64(linha - recusadas));
        QVERIFY(!r.interrompida);
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, chave, u"DESCRICAO"_s).trimmed(), guardada);
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s, {chave})
                     .toInt(),
                 1);
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'GRUPO%'"_s)
                     .toInt(),
                 40);
        // Each refused line listed once, with its number and the trigger's reason.
        for (qsizetype i = 0; i < descricoes.size(); ++i) {
            const QStringList falhas = log.filter(u"Linha %1,"_s.arg(linhasDaChave.at(i)));
            QCOMPARE(falhas.size(), descricoes.at(i) == u"FALHA"_s ? 1 : 0);
            if (!falhas.isEmpty()) QVERIFY2(falhas.first().contains(kRefusedReason), qPrintable(falhas.first()));
        }
        db.execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND (CODIGOITEM LIKE 'GRUPO%' OR CODIGOITEM = ?)"_s,
                   {chave});
    }

    // A line replaces its row whole: a column its layout does not write is left empty, as a
    // delete and an insert leave it, not kept from the row replaced.
    void columnsTheLayoutLeavesOut() {
        Database& db = gBancoDados();
        const QString chave = u"SEMDATA"_s.leftJustified(20);
        db.execute(u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DATAATUALIZACAO, DESCRICAO) "
                   "VALUES ('01', ?, '20200101', 'ANTES')"_s,
                   {chave});
        LayoutImportacao l = LayoutImportacaoItens();
        l.campos.removeFirst();  // the date is checked, not written
        ImportadorTextoIN86 imp(l);
        const ResultadoImportacaoTexto r = imp.importa(arquivo(item(u"20250110"_s, u"SEMDATA"_s, u"DEPOIS"_s) + "\r\n"));
        QCOMPARE(r.gravadas, qint64(1));
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, chave, u"DESCRICAO"_s).trimmed(), u"DEPOIS"_s);
        QVERIFY(db.scalar(u"SELECT DATAATUALIZACAO FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s, {chave})
                    .isNull());
        db.execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s, {chave});
    }

    // What the run tells is what is stored, whatever fault meets it: a line refused as it is
    // written (alone, or two in one group written together) is listed and the others stored; a
    // batch whose commit is refused, or the connection the server ends as a line is written or
    // as the last batch commits, stops the run, its batch's lines not counted, every line of
    // the batches committed before it counted.
    void textImportFaults_data() {
        QTest::addColumn<int>("falha");  // a HostFault
        QTest::addColumn<QList<int>>("linhas");  // the lines it meets
        const int lote = ImportadorTextoIN86::kLinhasPorCommit;
        QTest::newRow("a line refused inside a group") << int(HostFault::Refused) << QList<int>{100};
        QTest::newRow("two lines refused in one group") << int(HostFault::Refused) << QList<int>{100, 180};
        QTest::newRow("the last line refused") << int(HostFault::Refused) << QList<int>{2 * lote + 100};
        QTest::newRow("a commit refused") << int(HostFault::RefusedAtCommit) << QList<int>{lote + 100};
        QTest::newRow("the last commit refused") << int(HostFault::RefusedAtCommit) << QList<int>{2 * lote + 100};
        QTest::newRow("connection dropped") << int(HostFault::Dropped) << QList<int>{lote + 100};
        QTest::newRow("connection dropped at the last commit") << int(HostFault::DroppedAtCommit)
                                                             << QList<int>{2 * lote + 100};
    }
    void textImportFaults() {
        QFETCH(int, falha);
        QFETCH(QList<int>, linhas);
        const auto f = HostFault(falha);
        if (f != HostFault::Refused && !m_db.isPostgres())
            QSKIP("SQLite commits no batch a rule refuses at its end and keeps no connection to lose");
        const int total = 2 * ImportadorTextoIN86::kLinhasPorCommit + 100;
        const auto codigo = [](int i) { return u"FALTA%1"_s.arg(i, 5, 10, QLatin1Char('0')); };
        QByteArray texto;
        for (int i = 1; i <= total; ++i) texto += item(u"20250110"_s, codigo(i), u"LINHA"_s) + "\r\n";
        const QString c = arquivo(texto);
        Database& db = gBancoDados();
        QStringList alvos;
        for (int i : std::as_const(linhas)) alvos << u"'"_s + codigo(i) + u"'"_s;
        addHostFault(db, m_db.isPostgres(), f, u"QZCadastroItem"_s, u"TRIM(NEW.CODIGOITEM) IN (%1)"_s.arg(alvos.join(u", "_s)));
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        const bool caiu = f == HostFault::Dropped || f == HostFault::DroppedAtCommit;
        if (caiu) m_db.reconnect();
        QVERIFY(!gBancoDados().inTransaction());
        dropHostFault(gBancoDados(), m_db.isPostgres(), u"QZCadastroItem"_s);
        // What another station sees stored.
        auto outra = m_db.openSecond();
        QStringList guardados;
        {
            QSqlQuery q = outra->select(u"SELECT TRIM(CODIGOITEM) FROM QZCadastroItem WHERE CODIGOEMP = '01' "
                                        "AND CODIGOITEM LIKE 'FALTA%'"_s);
            while (q.next()) guardados << q.value(0).toString();
        }
        outra.reset();
        QCOMPARE(r.gravadas, qint64(guardados.size()));
        for (int i : std::as_const(linhas)) QVERIFY(!guardados.contains(codigo(i)));
        if (f == HostFault::Refused) {
            QVERIFY(!r.interrompida);
            QCOMPARE(int(guardados.size()), total - int(linhas.size()));
            QCOMPARE(r.recusadas, qint64(linhas.size()));
            for (int i : std::as_const(linhas)) {
                const QStringList falhas = log.filter(u"Linha %1,"_s.arg(i));
                QCOMPARE(falhas.size(), 1);
                QVERIFY2(falhas.first().contains(kRefusedReason) && falhas.first().contains(codigo(i)),
                         qPrintable(falhas.first()));
            }
            QCOMPARE(log.last(), u"Arquivo "_s + c + u"Processado "_s);
        } else {
            // The batches before the fault's stored whole, none from its batch on.
            const int lote = ImportadorTextoIN86::kLinhasPorCommit;
            QVERIFY(r.interrompida);
            QCOMPARE(int(guardados.size()), (linhas.first() - 1) / lote * lote);
            QVERIFY2(log.last().startsWith(u"Importação interrompida na linha "_s), qPrintable(log.last()));
            QVERIFY2(log.last().contains(u"Linhas de %1 a "_s.arg((linhas.first() - 1) / lote * lote + 1)),
                     qPrintable(log.last()));
        }
        gBancoDados().execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'FALTA%'"_s);
    }

    // A row held by another station. PostgreSQL holds the row: its line fails alone with the
    // locked message and the run goes on. SQLite holds the whole file: the run stops at its
    // first line and says so, in place of the closing line.
    void heldRow() {
        const QString chave = u"PRESO01"_s.leftJustified(20);
        gBancoDados().execute(u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', ?, 'ANTES')"_s,
                              {chave});
        const QString c = arquivo(item(u"20250110"_s, u"PRESO00"_s, u"A"_s) + "\r\n" +
                                  item(u"20250110"_s, u"PRESO01"_s, u"B"_s) + "\r\n" +
                                  item(u"20250110"_s, u"PRESO02"_s, u"C"_s) + "\r\n");
        auto outra = m_db.openSecond();
        outra->begin();
        outra->execute(u"UPDATE QZCadastroItem SET DESCRICAO = 'OUTRA' WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                       {chave});
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        outra->rollback();
        if (m_db.isPostgres()) {
            QCOMPARE(r.gravadas, qint64(2));
            QCOMPARE(r.bloqueadas, qint64(1));
            QVERIFY(!r.interrompida);
            QVERIFY(log.filter(u"Linha 2"_s).join(QString()).contains(kMsgRegistroBloqueado));
            QCOMPARE(log.last(), u"Arquivo "_s + c + u"Processado "_s);
        } else {
            QVERIFY(r.interrompida);
            QCOMPARE(r.gravadas, qint64(0));
            QCOMPARE(log.last(), u"Importação interrompida na linha 1: "_s + kMsgRegistroBloqueado);
        }
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, chave, u"DESCRICAO"_s).trimmed(), u"ANTES"_s);
        gBancoDados().execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'PRESO%'"_s);
    }

    // A file that cannot be read to its end stops the run at the line it could not read:
    // the lines before it stay written and the list ends with the stop, not the closing.
    void readErrorStopsTheRun() {
        QByteArray texto;
        for (int i = 1; i <= 3; ++i) texto += item(u"20250110"_s, u"LIDO%1"_s.arg(i), u"LIDO"_s) + "\r\n";
        LeituraQueFalha arquivo(texto + "2025011");
        QVERIFY(arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(arquivo, u"falha.txt"_s);
        QVERIFY(r.interrompida);
        QCOMPARE(r.gravadas, qint64(3));
        QVERIFY2(log.last().startsWith(u"Importação interrompida na linha 4: Erro lendo o arquivo falha.txt"_s),
                 qPrintable(log.last()));
        QVERIFY(log.filter(u"Processado"_s).isEmpty());
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"LIDO3"_s.leftJustified(20), u"DESCRICAO"_s).trimmed(),
                 u"LIDO"_s);
    }

    // A file that does not open is told in the list by its cause, and nothing is written.
    void unopenedFileToldByItsCause_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("told");
        QTest::newRow("no file") << "" << "o arquivo não existe";
        QTest::newRow("a folder") << "folder" << "é uma pasta";
    }
    void unopenedFileToldByItsCause() {
        QFETCH(QString, entry);
        QFETCH(QString, told);
        const QString c = m_dir.filePath(u"sem-arquivo.txt"_s);
        if (entry == QLatin1String("folder")) QVERIFY(QDir().mkdir(c));
        const auto remove = qScopeGuard([&] { QDir().rmdir(c); });
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        try {
            imp.importa(c);
            QFAIL("the file was taken");
        } catch (const ErroArquivo& e) {
            QCOMPARE(e.texto(), u"Não foi possível abrir o arquivo "_s + c + u": "_s + told);
        }
    }

    // Lines end at CR LF, CR or LF; a line is kept only up to one past the limit and
    // measured whole, so a line with no end costs one record's memory.
    void lineReader_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QList<qint64>>("tamanhos");
        QTest::newRow("CR LF, CR and LF") << QByteArray("ab\r\ncd\ref\n") << 10 << QStringList{u"ab"_s, u"cd"_s, u"ef"_s}
                                          << QList<qint64>{2, 2, 2};
        QTest::newRow("blank lines, no end at the end")
            << QByteArray("\r\n\nxyz") << 10 << QStringList{QString(), QString(), u"xyz"_s} << QList<qint64>{0, 0, 3};
        QTest::newRow("CR LF across blocks") << QByteArray(65535, 'a') + "\r\nb" << 70000
                                             << QStringList{QString(65535, u'a'), u"b"_s} << QList<qint64>{65535, 1};
        QTest::newRow("long line cut and measured")
            << QByteArray(3000000, 'x') + "\r\nok" << 10 << QStringList{QString(11, u'x'), u"ok"_s}
            << QList<qint64>{3000000, 2};
        QTest::newRow("empty file") << QByteArray() << 10 << QStringList{} << QList<qint64>{};
    }
    void lineReader() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, limite);
        QFETCH(QStringList, linhas);
        QFETCH(QList<qint64>, tamanhos);
        QBuffer b(&conteudo);
        QVERIFY(b.open(QIODevice::ReadOnly));
        TextLineReader leitor(b, u"teste"_s, limite);
        QByteArray linha;
        qint64 tamanho = 0;
        QStringList lidas;
        QList<qint64> medidas;
        while (leitor.next(linha, tamanho)) {
            lidas << QString::fromLatin1(linha);
            medidas << tamanho;
        }
        QCOMPARE(lidas, linhas);
        QCOMPARE(medidas, tamanhos);
    }

    // A line's date is eight digits of a day the calendar has; "00000000" passes only where
    // no date is allowed.
    void dateField_data() {
        QTest::addColumn<QString>("trecho");
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("dataOuZeros");
        QTest::newRow("ordinary") << u"20250110"_s << true << true;
        QTest::newRow("29 February of a leap year") << u"20240229"_s << true << true;
        QTest::newRow("29 February of a common year") << u"20250229"_s << false << false;
        QTest::newRow("29 February of 1900") << u"19000229"_s << false << false;
        QTest::newRow("29 February of 2000") << u"20000229"_s << true << true;
        QTest::newRow("31 April") << u"20250431"_s << false << false;
        QTest::newRow("day zero") << u"20250100"_s << false << false;
        QTest::newRow("month 13") << u"20251301"_s << false << false;
        QTest::newRow("year zero") << u"00000101"_s << false << false;
        QTest::newRow("year one") << u"00010101"_s << true << true;
        QTest::newRow("last day of 9999") << u"99991231"_s << true << true;
        QTest::newRow("zeros") << u"00000000"_s << false << true;
        QTest::newRow("letter") << u"2025O110"_s << false << false;
        QTest::newRow("blank inside") << u"2025 110"_s << false << false;
        QTest::newRow("short") << u"2025011"_s << false << false;
        QTest::newRow("blank") << u"        "_s << false << false;
    }
    void dateField() {
        QFETCH(QString, trecho);
        QFETCH(bool, data);
        QFETCH(bool, dataOuZeros);
        QCOMPARE(VerificaCampo(VerificacaoRecusa(1, 8, Verificacao::Data, u"Data inválida"_s), trecho), data);
        QCOMPARE(VerificaCampo(VerificacaoRecusa(1, 8, Verificacao::DataOuZeros, u"Data inválida"_s), trecho), dataOuZeros);
    }

    // A host row's date as the ledger and the title imports read it: a DATE, a TIMESTAMP or
    // the ISO text SQLite keeps; null or other text is no date.
    void hostDateValue_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDate>("data");
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << QDate(2024, 3, 5);
        QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))) << QDate(2024, 3, 5);
        QTest::newRow("ISO text with time") << QVariant(u"2024-03-05 00:00:00"_s) << QDate(2024, 3, 5);
        QTest::newRow("ISO text") << QVariant(u"2024-03-05"_s) << QDate(2024, 3, 5);
        QTest::newRow("null") << QVariant() << QDate();
        QTest::newRow("null date") << QVariant(QMetaType::fromType<QDate>()) << QDate();
        QTest::newRow("text of no date") << QVariant(u"05/03/2024"_s) << QDate();
    }
    void hostDateValue() {
        QFETCH(QVariant, valor);
        QFETCH(QDate, data);
        QCOMPARE(hostDate(valor), data);
    }

    // A line with no end, far past every layout, is refused with its length; the lines
    // before it are written.
    void lineWithNoEnd() {
        const QString c = arquivo(item(u"20250110"_s, u"SEMFIM1"_s, u"ANTES"_s) + "\r\n" + QByteArray(5000000, 'Z'));
        ImportadorTextoIN86 imp(LayoutImportacaoItens());
        QStringList log;
        imp.ocorrencia = [&log](const QString& t) { log << t; };
        const ResultadoImportacaoTexto r = imp.importa(c);
        QCOMPARE(r.gravadas, qint64(1));
        QCOMPARE(r.recusadas, qint64(1));
        QVERIFY(log.contains(u"Tamanho do registro do arquivo inválido : 5000000"_s));
    }

    // The list keeps a run's line entries as numbers and the first entries of text, counting
    // the rest and closing with the run's last entry.
    void occurrenceList() {
        OccurrenceList l;
        l.beginRun();
        l.add(u"Processando Arquivo a."_s);
        for (qint64 n = 1; n <= 1000000; ++n) l.addLine(u"Processando Arquivo a linha: "_s, n);
        for (qsizetype i = 0; i < OccurrenceList::kTextLimit + 5; ++i) l.add(u"Recusa %1."_s.arg(i));
        l.add(u"Arquivo aProcessado ."_s);
        l.endRun();
        l.publish();
        QCOMPARE(l.size(), 1000000 + OccurrenceList::kTextLimit + 2);
        QCOMPARE(l.rowCount(), int(l.size()));
        QCOMPARE(l.text(0), u"Processando Arquivo a."_s);
        QCOMPARE(l.text(777777), u"Processando Arquivo a linha: 777777."_s);
        QCOMPARE(l.text(1000000 + OccurrenceList::kTextLimit - 1), u"Recusa %1."_s.arg(OccurrenceList::kTextLimit - 2));
        QVERIFY(l.text(l.size() - 2).startsWith(u"Mais 6 ocorrências não listadas"_s));
        QCOMPARE(l.text(l.size() - 1), u"Arquivo aProcessado ."_s);
    }

    // Host partners: the code from type and code, the address, the country's short name, a
    // partner without a valid date takes today's; only-new skips those already there; an
    // apostrophe goes in as read.
    void hostParticipants() {
        const int antes = conta(u"QZCadastroPJPF"_s);
        ResultadoImportacaoHost r = ImportaParticipantesHost(u"00000"_s, u"99999"_s, {u"C"_s, u"F"_s, u"T"_s}, false);
        QVERIFY(r.recusados.isEmpty());
        QVERIFY(!r.interrompida);
        QCOMPARE(r.gravados, r.lidos);
        QVERIFY(r.lidos >= 5);
        QCOMPARE(conta(u"QZCadastroPJPF"_s), antes + r.lidos);
        const QString c1 = CodigoParticipanteHost(u"C"_s, u"00001"_s);
        QCOMPARE(c1, u"C00001        "_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, c1, u"CNPJCPF"_s), u"11222333000181"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, c1, u"ENDERECO"_s).trimmed(), u"AV PAULISTA 1000 SALA 12"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, c1, u"PAIS"_s), u"BRASIL"_s.leftJustified(20));
        const QString maria = CodigoParticipanteHost(u"C"_s, u"00002"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, maria, u"RAZAOSOCIAL"_s).trimmed(), u"MARIA D'ALMEIDA"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, maria, u"CNPJCPF"_s), u"12345678909   "_s);
        const QString t = CodigoParticipanteHost(u"T"_s, u"00001"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, t, u"DATAATUALIZACAO"_s).size(), 8);
        QVERIFY(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, t, u"DATAATUALIZACAO"_s) != u""_s);
        r = ImportaParticipantesHost(u"00000"_s, u"99999"_s, {u"C"_s}, true);
        QCOMPARE(r.lidos, 0);
    }

    void address_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("number") << "1000" << "RUA A 1000 FUNDOS";
        QTest::newRow("zero") << "0" << "RUA A FUNDOS";
        QTest::newRow("empty") << "" << "RUA A FUNDOS";
        QTest::newRow("letters kept") << "S/N" << "RUA A S/N FUNDOS";
    }
    void address() {
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        QCOMPARE(EnderecoHost(u" RUA A "_s, numero, u" FUNDOS "_s), esperado);
    }

    // Host items: the master first, then the company's asset items the master lacks; an
    // apostrophe in a description goes in as read.
    void hostItems() {
        const ResultadoImportacaoItensHost r = ImportaItensHost(false);
        QVERIFY(r.itens.recusados.isEmpty());
        QVERIFY(r.itens.lidos >= 4);
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"PROD0004"_s.leftJustified(20), u"DESCRICAO"_s).trimmed(),
                 u"OLEO DE SOJA 900ML D'OURO"_s);
        QCOMPARE(r.bens.gravados, r.bens.lidos);
    }

    // Host rows are handed one by one, in order, with their nulls, while the run writes between
    // them (into the very table read); after a stop the rest is counted, not handed; inside an open
    // transaction the read sees what the transaction wrote.
    void hostRowsWhileWriting_data() {
        QTest::addColumn<int>("paraEm");
        QTest::addColumn<bool>("emTransacao");
        QTest::addColumn<int>("entregues");
        QTest::addColumn<int>("lidos");
        QTest::newRow("every row, writing between") << -1 << false << 1200 << 1200;
        QTest::newRow("stopped at the 700th") << 700 << false << 700 << 1200;
        QTest::newRow("inside a transaction") << -1 << true << 1201 << 1201;
    }
    void hostRowsWhileWriting() {
        QFETCH(int, paraEm);
        QFETCH(bool, emTransacao);
        QFETCH(int, entregues);
        QFETCH(int, lidos);
        Database& db = gBancoDados();
        const QString codigo = u"HR%1"_s;
        db.transaction([&] {
            for (int i = 1; i <= 1200; ++i)
                db.execute(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, 'HOST')"_s,
                           {codigo.arg(i, 5, 10, QLatin1Char('0'))});
        });
        QStringList vistos;
        int lidosAgora = 0;
        const auto le = [&] {
            lidosAgora = forEachHostRow(
                db,
                u"SELECT AITCD_COD_ITEM, CAST(NULL AS VARCHAR(8)) AS NADA, CAST('' AS VARCHAR(8)) AS VAZIO, "
                "CAST(NULL AS DATE) AS SEMDATA FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'HR%' ORDER BY 1"_s,
                {}, [&](const QSqlRecord& r) {
                    // A null stays null and an empty text empty, whatever road the rows took.
                    if (!r.value(1).isNull() || r.value(2).isNull() || !r.value(3).isNull() ||
                        r.value(2).toString() != QString())
                        return false;
                    vistos << r.value(0).toString().trimmed();
                    db.transaction([&] {
                        db.execute(u"UPDATE ENGAITCD SET AITCD_DESCRICAO = 'LIDO' WHERE AITCD_COD_ITEM = ?"_s,
                                   {r.value(0)});
                    });
                    return int(vistos.size()) != paraEm;
                });
        };
        if (emTransacao) {
            db.begin();
            db.execute(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('HR99999', 'NOVO')"_s);
            le();
            db.rollback();
        } else {
            le();
        }
        QCOMPARE(lidosAgora, lidos);
        QCOMPARE(int(vistos.size()), entregues);
        QCOMPARE(vistos.first(), u"HR00001"_s);
        QCOMPARE(vistos.value(699), u"HR00700"_s);
        if (!emTransacao)
            QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM ENGAITCD WHERE AITCD_DESCRICAO = 'LIDO'"_s).toInt(), entregues);
        db.execute(u"DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'HR%'"_s);
    }

    // A run writes its rows in batches of several, each row still on its own: a fault at the
    // 70th of 130 rows, inside a batch, leaves the rows around it written, as another station
    // sees them. A refused row keeps the row stored under its key and the run goes on; a row
    // another station holds is listed as held and stops the run, the rows before it kept; a
    // look-up that fails costs its row that look-up alone, the row's next read still answers.
    // On PostgreSQL a batch whose commit fails (a rule checked at commit refuses the 70th row),
    // the last batch's included, has its rows written again each alone: only the refused row is
    // listed, the others stored; a connection the server ends at the 70th row stops the run
    // with one message of the rows stored, and no row is listed.
    void faultInsideABatch_data() {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("gravados");
        QTest::addColumn<QString>("listado");  // the one line of the listing, as it starts; "" none
        QTest::addColumn<QString>("padrao");   // the one row written with a default, as it starts; "" none
        QTest::addColumn<QString>("guardada"); // the 70th row's description afterwards
        QTest::newRow("refused") << u"recusa"_s << 129 << u"MB00070: "_s << QString() << u"ANTES"_s;
        QTest::newRow("held") << u"presa"_s << 69 << u"MB00070: "_s + kMsgRegistroBloqueado << QString() << u"ANTES"_s;
        QTest::newRow("look-up fails") << u"consulta"_s << 130 << QString() << u"MB00070: primeira ("_s << u"HOST"_s;
        QTest::newRow("commit fails") << u"commit"_s << 129 << u"MB00070: "_s << QString() << u"ANTES"_s;
        QTest::newRow("last batch's commit fails") << u"ultimo"_s << 129 << u"MB00130: "_s << QString() << u"ANTES"_s;
        // -1: as many as are stored.
        QTest::newRow("connection dropped") << u"queda"_s << -1 << QString() << QString() << u"ANTES"_s;
    }
    void faultInsideABatch() {
        QFETCH(QString, falha);
        QFETCH(int, gravados);
        QFETCH(QString, listado);
        QFETCH(QString, padrao);
        QFETCH(QString, guardada);
        const bool noCommit = falha == u"commit"_s || falha == u"ultimo"_s;
        if ((noCommit || falha == u"queda"_s) && !m_db.isPostgres())
            QSKIP("SQLite commits every row on its own and keeps no connection to lose");
        Database& db = gBancoDados();
        const int total = 130, ruim = falha == u"ultimo"_s ? 130 : 70;
        const auto codigo = [](int i) { return u"MB%1"_s.arg(i, 5, 10, QLatin1Char('0')); };
        db.transaction([&] {
            for (int i = 1; i <= total; ++i)
                db.execute(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, 'HOST')"_s, {codigo(i)});
        });
        db.execute(u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', ?, 'ANTES')"_s,
                   {codigo(ruim).leftJustified(20)});
        if (falha == u"recusa"_s)
            test::addHostFault(db, m_db.isPostgres(), test::HostFault::Refused, u"QZCadastroItem"_s,
                               u"NEW.DESCRICAO LIKE 'FALHA%'"_s);
        // Checked when the transaction commits: the batch that holds the row fails whole.
        if (noCommit)
            test::addHostFault(db, true, test::HostFault::RefusedAtCommit, u"QZCadastroItem"_s,
                               u"NEW.CODIGOITEM = '%1'"_s.arg(codigo(ruim).leftJustified(20)));
        const QVariant processo = m_db.isPostgres() ? db.scalar(u"SELECT pg_backend_pid()"_s) : QVariant();
        auto outra = m_db.openSecond();
        const int caixas = int(m_dialogs->messages().size());
        ResultadoImportacaoHost r;
        // Two host reads of one run, the fault in the second: what the run tells counts both.
        const HostRun run(db);
        const auto faz = [&](const QSqlRecord& h) -> std::optional<HostNote> {
                const QString cod = h.value(0).toString().trimmed(), chave = cod.leftJustified(20);
                const bool aqui = cod == codigo(ruim);
                if (aqui && falha == u"queda"_s)
                    outra->scalar(u"SELECT pg_terminate_backend(?, 5000)"_s, {processo});
                if (aqui && falha == u"presa"_s) {
                    outra->begin();
                    outra->execute(u"UPDATE QZCadastroItem SET DESCRICAO = 'OUTRA' WHERE CODIGOEMP = '01' AND "
                                   "CODIGOITEM = ?"_s,
                                   {chave});
                }
                lookUp(r, cod, {u"primeira"_s, {}}, QVariant(), [&] {
                    return aqui && falha == u"consulta"_s ? db.scalar(u"SELECT X FROM TABELA_QUE_NAO_EXISTE"_s)
                                                          : QVariant();
                });
                const QString descricao = lookUp(r, cod, {u"segunda"_s, {}}, QString(), [&] {
                    return db.scalar(u"SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = ?"_s, {h.value(0)})
                        .toString()
                        .trimmed();
                });
                return replaceByKey(cod, u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                                    {chave},
                                    u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', ?, ?)"_s,
                                    {chave, aqui && falha == u"recusa"_s ? u"FALHA"_s : descricao});
        };
        const QString host = u"SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'MB%' AND AITCD_COD_ITEM %1 ? "
                             "ORDER BY 1"_s;
        importHostNotes(r, host.arg(u"<"_s), {codigo(51)}, faz);
        if (!r.interrompida) importHostNotes(r, host.arg(u">="_s), {codigo(51)}, faz);
        if (falha == u"presa"_s) outra->rollback();
        if (falha == u"queda"_s) m_db.reconnect();
        if (falha == u"recusa"_s || noCommit) test::dropHostFault(db, m_db.isPostgres(), u"QZCadastroItem"_s);
        QVERIFY(!db.inTransaction());
        if (gravados < 0) {
            QStringList escritas;
            QSqlQuery q = outra->select(u"SELECT CODIGOITEM FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM "
                                        "LIKE 'MB%' AND DESCRICAO = 'HOST' ORDER BY 1"_s);
            while (q.next()) escritas << q.value(0).toString().trimmed();
            // What the run tells is what is stored.
            QCOMPARE(r.gravados, int(escritas.size()));
            QVERIFY(!escritas.contains(codigo(ruim)));
            QVERIFY(escritas.contains(codigo(1)));
            QCOMPARE(outra->scalar(u"SELECT DESCRICAO FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                                   {codigo(ruim).leftJustified(20)})
                         .toString()
                         .trimmed(),
                     guardada);
            // One message, the rows stored in it; no row listed.
            QVERIFY(r.interrompida);
            QVERIFY2(r.recusados.isEmpty(), qPrintable(r.recusados.join(u'\n')));
            QCOMPARE(int(m_dialogs->messages().size()), caixas + 1);
            QCOMPARE(m_dialogs->lastMessage(), mensagemConexaoPerdida(int(escritas.size())));
            QVERIFY(escritas.size() < ruim);
            // The window's listing adds no box: the stop was told, no row was held.
            QListWidget lista;
            listaResultado(nullptr, &lista, u"Itens"_s, r);
            QCOMPARE(int(m_dialogs->messages().size()), caixas + 1);
            db.execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'MB%'"_s);
            db.execute(u"DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'MB%'"_s);
            return;
        }
        QCOMPARE(r.lidos, total);
        QCOMPARE(r.gravados, gravados);
        QCOMPARE(r.interrompida, falha == u"presa"_s);
        QCOMPARE(r.recusados.size(), listado.isEmpty() ? 0 : 1);
        if (!listado.isEmpty()) QVERIFY2(r.recusados.first().startsWith(listado), qPrintable(r.recusados.first()));
        // Refused at its commit, the row is listed with that commit's reason, its own.
        if (noCommit)
            QVERIFY2(r.recusados.first().contains(test::kRefusedAtCommitReason), qPrintable(r.recusados.first()));
        QCOMPARE(r.padroes.size(), padrao.isEmpty() ? 0 : 1);
        if (!padrao.isEmpty()) QVERIFY2(r.padroes.first().startsWith(padrao), qPrintable(r.padroes.first()));
        QCOMPARE(int(m_dialogs->messages().size()) - caixas, padrao.isEmpty() ? 0 : 1);
        if (falha == u"presa"_s) {
            // A held row is what the window's listing tells in its box.
            QListWidget lista;
            listaResultado(nullptr, &lista, u"Itens"_s, r);
            QCOMPARE(m_dialogs->lastMessage(), kMsgRegistroBloqueado);
        }
        // As another station reads them: every row written was committed, none after a stop.
        QStringList escritas;
        QSqlQuery q = outra->select(u"SELECT CODIGOITEM FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE "
                                    "'MB%' AND DESCRICAO = 'HOST' ORDER BY 1"_s);
        while (q.next()) escritas << q.value(0).toString().trimmed();
        QCOMPARE(int(escritas.size()), gravados);
        QCOMPARE(escritas.value(0), codigo(1));
        QCOMPARE(escritas.contains(codigo(ruim - 1)), true);
        if (ruim < total) QCOMPARE(escritas.contains(codigo(ruim + 1)), falha != u"presa"_s);
        QCOMPARE(outra->scalar(u"SELECT DESCRICAO FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s,
                               {codigo(ruim).leftJustified(20)})
                     .toString()
                     .trimmed(),
                 guardada);
        db.execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'MB%'"_s);
        db.execute(u"DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'MB%'"_s);
    }

    // On PostgreSQL a host read is kept aside in a file before its rows are handed: a folder where
    // the copy cannot be made, one that fills, a copy that comes back short stop the run before
    // it hands a row of that read, with one message that names the folder and the rows the run
    // stored (those of its read before); the window's listing adds no box of its own.
    void hostRowsNotKeptAside_data() {
        QTest::addColumn<QString>("pasta");  // under the test's folder; "" the system's temporary one
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<qint64>("corte");
        QTest::newRow("folder missing") << u"nao-existe"_s << qint64(-1) << qint64(0);
        QTest::newRow("folder fills") << QString() << qint64(64) << qint64(0);
        QTest::newRow("copy comes back short") << QString() << qint64(-1) << qint64(10);
    }
    void hostRowsNotKeptAside() {
        if (!m_db.isPostgres()) QSKIP("SQLite keeps the rows aside in a table of the database");
        QFETCH(QString, pasta);
        QFETCH(qint64, limite);
        QFETCH(qint64, corte);
        Database& db = gBancoDados();
        const auto codigo = [](int i) { return u"SP%1"_s.arg(i, 5, 10, QLatin1Char('0')); };
        db.transaction([&] {
            for (int i = 1; i <= 20; ++i)
                db.execute(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, 'HOST')"_s, {codigo(i)});
        });
        struct Limpa {
            Database& db;
            ~Limpa() {
                setHostSpoolTrial({});
                db.execute(u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'SP%'"_s);
                db.execute(u"DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'SP%'"_s);
            }
        } limpa{db};
        int entregues = 0;
        const auto faz = [&](const QSqlRecord& h) -> std::optional<HostNote> {
            ++entregues;
            const QString cod = h.value(0).toString().trimmed(), chave = cod.leftJustified(20);
            return replaceByKey(cod, u"DELETE FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?"_s, {chave},
                                u"INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', ?, 'HOST')"_s,
                                {chave});
        };
        const QString host = u"SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'SP%' AND AITCD_COD_ITEM %1 ? "
                             "ORDER BY 1"_s;
        const QString onde = pasta.isEmpty() ? QString() : m_dir.filePath(pasta);
        const int caixas = int(m_dialogs->messages().size());
        ResultadoImportacaoHost r;
        {
            const HostRun run(db);
            importHostNotes(r, host.arg(u"<"_s), {codigo(6)}, faz);
            QCOMPARE(r.gravados, 5);
            setHostSpoolTrial({onde, limite, corte});
            importHostNotes(r, host.arg(u">="_s), {codigo(6)}, faz);
        }
        QCOMPARE(entregues, 5);
        QVERIFY(r.interrompida);
        QCOMPARE(r.gravados, 5);
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM QZCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM LIKE 'SP%'"_s).toInt(),
                 5);
        QCOMPARE(int(m_dialogs->messages().size()), caixas + 1);
        const QString aviso = m_dialogs->lastMessage();
        const QString prefixo = u"Não foi possível guardar as linhas lidas na pasta "_s +
                                QDir::toNativeSeparators(onde.isEmpty() ? QDir::tempPath() : onde) + u": "_s;
        QVERIFY2(aviso.startsWith(prefixo), qPrintable(aviso));
        QVERIFY2(aviso.endsWith(u"Importação interrompida, 5 registro(s) gravado(s)."_s), qPrintable(aviso));
        QListWidget lista;
        listaResultado(nullptr, &lista, u"Itens"_s, r);
        QCOMPARE(int(m_dialogs->messages().size()), caixas + 1);
    }

    // On SQLite a host read is kept aside in a temporary table, in SQLite's own temporary folder:
    // that folder full stops the run before its first row is handed, with one message that
    // names the folder, as the other backend's copy does.
    void sqliteTemporaryFolderFull() {
        if (m_db.isPostgres()) QSKIP("PostgreSQL keeps the rows aside in a file (hostRowsNotKeptAside)");
        struct Limpa {
            ~Limpa() { setHostSpoolTrial({}); }
        } limpa;
        HostSpoolTrial teste;
        teste.limite = 8192;  // far less than the rows read
        setHostSpoolTrial(teste);
        m_dialogs->clear();
        int entregues = 0;
        bool parada = false;
        forEachHostRow(
            gBancoDados(),
            u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < ?) "
            "SELECT n, printf('%0100d', n) AS texto FROM g"_s,
            {3000},
            [&](const QSqlRecord&) {
                ++entregues;
                return true;
            },
            &parada);
        QVERIFY(parada);
        QCOMPARE(entregues, 0);
        QCOMPARE(int(m_dialogs->messages().size()), 1);
        const QString aviso = m_dialogs->lastMessage();
        const QString prefixo = u"Não foi possível guardar as linhas lidas na pasta "_s;
        QVERIFY2(aviso.startsWith(prefixo), qPrintable(aviso));
        QVERIFY2(QFileInfo(aviso.mid(prefixo.size()).section(u": "_s, 0, 0)).isDir(), qPrintable(aviso));
        QVERIFY2(aviso.endsWith(u". Importação interrompida, 0 registro(s) gravado(s)."_s), qPrintable(aviso));
        // The next read is whole again.
        setHostSpoolTrial({});
        QCOMPARE(forEachHostRow(gBancoDados(), u"SELECT 1 UNION ALL SELECT 2"_s, {}, [](const QSqlRecord&) { return true; }),
                 2);
    }

    // The recomputation: the earliest date of the documents naming the row; a carrier counts;
    // a row that no document names keeps its date.
    void dateRecomputation() {
        gBancoDados().execute(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, CODPARTICIPANTE, CODTRANSPORTE, "
                              "DATAEMISSAO) VALUES ('01', '0001    ', 'S', '000900', '00000000000001', '00000000000003', '20240305')"_s);
        gBancoDados().execute(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                              "DATAENTRADA) VALUES ('01', '0001    ', '00000000000002', '01', '1    ', '000777', '20240201')"_s);
        gBancoDados().execute(u"INSERT INTO QZFisNFTrI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                              "LINHA, MERCADORIA) VALUES ('01', '0001    ', '00000000000002', '01', '1    ', '000777', '001', ?)"_s,
                              {u"PROD0002"_s.leftJustified(20)});
        // A participant of its own that no document names (the demo's all take part in notes).
        gBancoDados().execute(u"INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, DATAATUALIZACAO) VALUES ('01', "
                              "'ZZSEMDOCUMENTO', '20250415')"_s);
        const QString intocado = u"20250415"_s;
        const ResultadoImportacaoHost p = AtualizaDataParticipantes();
        QVERIFY(p.recusados.isEmpty());
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, u"00000000000003"_s, u"DATAATUALIZACAO"_s), u"20240305"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, u"00000000000002"_s, u"DATAATUALIZACAO"_s), u"20240201"_s);
        QCOMPARE(coluna(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, u"ZZSEMDOCUMENTO"_s, u"DATAATUALIZACAO"_s), intocado);
        AtualizaDataItens();
        QCOMPARE(coluna(u"QZCadastroItem"_s, u"CODIGOITEM"_s, u"PROD0002"_s.leftJustified(20), u"DATAATUALIZACAO"_s),
                 u"20240201"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_imports)

}  // namespace in_tst_in86_imports
#include "tst_in86_imports.moc"
