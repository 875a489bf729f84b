// VEXQZ_BOTH_BACKENDS
// The IN86 imports: text files (valid, short, bad date, blank code, apostrophe, mixed line
// ends, a repeated code, a failing insert that keeps the old row, 462-character lines with
// contacts) and the host imports with the inclusion-date recomputation.
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"

using namespace vexqz;
using namespace vexqz::in86;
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

}  // namespace

class tst_in86_imports : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;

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
        DialogService::install(new ScriptedDialogService);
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
        QVERIFY(log.contains(u"Tamanho do registro do arquivo inválido : 13 (Linha 3)"_s));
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

    // The window lists the opening line, each refusal and the closing line, each ended by ".".
    void window() {
        const QString c = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/demo/in86/proventos.txt"_s;
        JanelaImportacaoTexto w(u"frmTabQZTItx"_s, u"Importação de Proventos/Descontos de Arquivo Texto"_s,
                                LayoutImportacaoProventosDescontos());
        QVERIFY(!w.botao(u"cmdEfetivar"_s)->isEnabled());
        w.defineArquivo(c);
        QVERIFY(w.botao(u"cmdEfetivar"_s)->isEnabled());
        w.importar();
        QStringList linhas;
        for (int i = 0; i < w.ocorrencias()->count(); ++i) linhas << w.ocorrencias()->item(i)->text();
        QCOMPARE(linhas, QStringList({u"Processando Arquivo "_s + c + u'.',
                                      u"Código da Provento/Desconto inválido, registro não será aceito. Linha 2. Valor:    ."_s,
                                      u"Arquivo "_s + c + u"Processado ."_s}));
        QCOMPARE(w.resultado().gravadas, qint64(2));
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

QTEST_MAIN(tst_in86_imports)
#include "tst_in86_imports.moc"
