// IN86 benchmark: builds a SQLite database with N participants, writes their IN86 file and
// companion listing and compares the seconds with a plain SELECT of the same rows; then
// writes an N-line text file of items and imports it, compared with the same inserts run
// by one prepared statement in one transaction. Prints seconds, ratios and peak memory
// (after each phase, so a growth shows). Then "goods lines": N lines of own goods notes of
// 11/2026 written to their 302-character file and listing, against a plain SELECT of the same
// rows and columns. Last, a MANAD file of N accounting entries (I200) against a plain SELECT
// of the same rows.
//
// A third argument "pg" runs on PostgreSQL instead, in a schema of its own on the server named
// by VEXQZ_TEST_PG (dropped at the end); "manad" after it (or after "sqlite") runs the MANAD
// phase alone, "watch" the text import alone, then again without and with a row watch alive,
// printing both processor times; "reader" the text import alone, then again as its window runs
// it, alternately without and with a read held open at a second connection (a colleague's
// station), printing both. Each phase's peak memory is its own: the peak starts again after every building
// of rows. The MANAD phase gives the best of two runs and, beside the wall time, the processor
// time of this process (on PostgreSQL the server's work is left out of it).
//
//   bench_in86 [N] [folder] [pg|sqlite] [manad|watch|reader]  (N defaults to 1000000; the folder to a temporary one)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "common/Session.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/manad/GeradorManad.h"
#include "platform/Database.h"
#include "platform/RowWatch.h"
#include "shell/Schema.h"
#include "Medidas.h"

using namespace vexqz;
using namespace vexqz::in86;
using namespace vexqz::bench;

namespace {

// Every phase's ratio against its plain work (SELECT or prepared inserts) is held to this.
constexpr double kMeta = 2.0;
// The MANAD file is held to what the other delimited writers reach.
constexpr double kMetaManad = 1.5;

// The plain read a phase is compared with: every value of every row touched.
void leituraSimples(const QString& sql, const QVariantList& params) {
    StreamedRead q(gBancoDados(), sql, params);
    const int colunas = q.record().count();
    qint64 bytes = 0;
    while (q.next())
        for (int i = 0; i < colunas; ++i) bytes += q.value(i).toString().size();
    Q_UNUSED(bytes);
}

QString pad(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

void empresa() {
    gBancoDados().execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, ESTADO, CGC, CIDADE) VALUES ('01', "
                                         "'EMPRESA DE TESTE', 'SP', '12345678000195', 'SAO PAULO')"));
}

void participantes(int n) {
    Database& db = gBancoDados();
    db.begin();
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("INSERT INTO QZCadastroPJPF (CODIGOEMP, DATAATUALIZACAO, CODPARTICIPANTE, CNPJCPF, INSCESTADUAL, "
                             "INSCMUNICIPAL, RAZAOSOCIAL, ENDERECO, BAIRRO, MUNICIPIO, UF, PAIS, CEP) "
                             "VALUES ('01', '20250110', ?, ?, ?, ?, ?, ?, ?, ?, 'SP', ?, '01310100')"));
    const QString brasil = pad(QStringLiteral("BRASIL"), 20);
    for (int i = 0; i < n; ++i) {
        q.bindValue(0, QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')));
        q.bindValue(1, QStringLiteral("%1").arg(10000000000000LL + i));
        q.bindValue(2, pad(QStringLiteral("ISENTO"), 14));
        q.bindValue(3, pad(QString(), 14));
        q.bindValue(4, pad(QStringLiteral("PARTICIPANTE %1 LTDA").arg(i), 70));
        q.bindValue(5, pad(QStringLiteral("RUA %1").arg(i), 60));
        q.bindValue(6, pad(QStringLiteral("CENTRO"), 20));
        q.bindValue(7, pad(QStringLiteral("SAO PAULO"), 20));
        q.bindValue(8, brasil);
        if (!q.exec()) qFatal("insert: %s", qPrintable(q.lastError().text()));
    }
    db.commit();
}

// The text import again, alternately without and with a row watch alive (the items window
// keeping its typing over an item while it runs the import): each run from an empty table, the
// best of five of each, by this process's processor time (other work on the machine only adds).
void importacaoVigiada(const QString& texto, double insercoes) {
    Database& db = gBancoDados();
    double sem = 0, com = 0, semParede = 0, comParede = 0;
    for (int vez = 0; vez < 10; ++vez) {
        const bool vigiada = vez % 2;
        db.execute(QStringLiteral("DELETE FROM QZCadastroItem"));
        std::optional<RowWatch> vigia;
        if (vigiada)
            vigia.emplace(db, QStringLiteral("QZCadastroItem"), QStringList{QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOITEM")},
                          QVariantList{QStringLiteral("01"), QStringLiteral("000458921")});
        QElapsedTimer t;
        t.start();
        const double cpu0 = segundosCpu();
        ImportadorTextoIN86(LayoutImportacaoItens()).importa(texto);
        const double cpu = segundosCpu() - cpu0, parede = t.elapsed() / 1000.0;
        double& melhor = vigiada ? com : sem;
        double& melhorParede = vigiada ? comParede : semParede;
        melhor = vez < 2 ? cpu : std::min(melhor, cpu);
        melhorParede = vez < 2 ? parede : std::min(melhorParede, parede);
    }
    std::printf("text import without a row watch %.2f s, processor %.2f s; with one alive %.2f s, processor %.2f s; "
                "processor with/without %.2f (goal <= 1.1); import/inserts with it %.2f (goal <= %.1f)\n",
                semParede, sem, comParede, com, com / std::max(sem, 0.001), comParede / insercoes, kMeta);
}

// The text import again as its window runs it (a long run), alternately without and with a read
// another station keeps open on the items at a connection of its own, begun just before the
// import and ended after it: three of each in turn, each from an empty table. On SQLite the read
// pins the log, which cannot begin again meanwhile; the copies of the log the run's commits tried
// are told beside the times.
void importacaoComLeitura(const QString& texto) {
    Database& db = gBancoDados();
    double parede[2][3] = {}, cpu[2][3] = {};
    qint64 copias[2][3] = {};
    for (int vez = 0; vez < 6; ++vez) {
        const int comLeitura = vez % 2;
        db.execute(QStringLiteral("DELETE FROM QZCadastroItem"));
        Database colega;
        colega.open(db.settings(), QStringLiteral("colega"));
        QSqlQuery leitura(colega.handle());
        if (comLeitura) {
            // A read transaction, which writes nothing (begin() would take the write lock).
            leitura.exec(QStringLiteral("BEGIN"));
            leitura.exec(QStringLiteral("SELECT COUNT(*) FROM QZCadastroItem"));
            leitura.next();
        }
        const qint64 copias0 = db.logCopies();
        QElapsedTimer t;
        t.start();
        const double cpu0 = segundosCpu();
        ResultadoImportacaoTexto r;
        {
            const LacunaPulsos corrida;
            r = ImportadorTextoIN86(LayoutImportacaoItens()).importa(texto);
        }
        if (r.gravadas != r.linhas)
            qFatal("text import: %lld of %lld lines written (%s)", static_cast<long long>(r.gravadas),
                   static_cast<long long>(r.linhas), qPrintable(r.motivo));
        cpu[comLeitura][vez / 2] = segundosCpu() - cpu0;
        parede[comLeitura][vez / 2] = t.elapsed() / 1000.0;
        copias[comLeitura][vez / 2] = db.logCopies() - copias0;
        if (comLeitura) leitura.exec(QStringLiteral("COMMIT"));
        leitura = QSqlQuery();
        colega.close();
    }
    for (const int comLeitura : {0, 1})
        std::printf("text import as run, %s: %.2f s, %.2f s, %.2f s (best %.2f s); processor %.2f s, %.2f s, %.2f s; "
                    "log copies tried %lld, %lld, %lld\n",
                    comLeitura ? "a read held open at a second connection" : "no other read",
                    parede[comLeitura][0], parede[comLeitura][1], parede[comLeitura][2],
                    std::min({parede[comLeitura][0], parede[comLeitura][1], parede[comLeitura][2]}),
                    cpu[comLeitura][0], cpu[comLeitura][1], cpu[comLeitura][2],
                    static_cast<long long>(copias[comLeitura][0]), static_cast<long long>(copias[comLeitura][1]),
                    static_cast<long long>(copias[comLeitura][2]));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTemporaryDir tmp;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();

    const bool postgres = argc > 3 && std::strcmp(argv[3], "pg") == 0;
    const bool soManad = argc > 4 && std::strcmp(argv[4], "manad") == 0;
    const bool comVigia = argc > 4 && std::strcmp(argv[4], "watch") == 0;
    const bool comLeitura = argc > 4 && std::strcmp(argv[4], "reader") == 0;
    const QString servidor = qEnvironmentVariable("VEXQZ_TEST_PG");
    if (postgres && servidor.isEmpty()) {
        std::fprintf(stderr, "pg: VEXQZ_TEST_PG is not set\n");
        return 2;
    }
    const QString esquema = QStringLiteral("bench%1").arg(QRandomGenerator::global()->generate(), 0, 36);
    ConnectSettings s;
    if (postgres) {
        s.dialect = QStringLiteral("POSTGRESQL");
        s.connectString = servidor + QStringLiteral(";SCHEMA=") + esquema;
    } else {
        s.dialect = QStringLiteral("SQLITE");
        s.connectString = QStringLiteral("DATABASE=") + pasta + QStringLiteral("/bench_in86.db");
        QFile::remove(pasta + QStringLiteral("/bench_in86.db"));
    }
    std::printf("== %s\n", qPrintable(s.dialect));
    gBancoDados().open(s);
    Schema::createOrUpgrade(gBancoDados());
    gSessao().gCodigoEmp = QStringLiteral("01");
    empresa();
    QElapsedTimer t;
    if (!soManad && !comVigia && !comLeitura) {
        participantes(n);
        // The server's statistics job would do this shortly after a bulk load.
        if (postgres) {
            // The server's own catalogues are not ours to analyse: their warnings would drown the figures.
            gBancoDados().execute(QStringLiteral("SET client_min_messages = error"));
            gBancoDados().execute(QStringLiteral("ANALYZE"));
        }
        std::printf("participants: %d, peak memory after building %ld MB\n", n, picoMemoriaMb());
        zeraPicoMemoria();

        const SelecaoIN86 sel = SelecaoParticipantes(0, {}, {}, {});
        t.start();
        leituraSimples(sel.sql, sel.params);
        const double select = t.elapsed() / 1000.0;
        t.restart();
        const QString arquivo = pasta + QStringLiteral("/PARTICIPANTES.TXT");
        const ResultadoGeracao r = GeraArquivoIN86(arquivo, MontadorParticipantes(), sel.sql, sel.params);
        const double escrita = t.elapsed() / 1000.0;
        t.restart();
        GeraListagemComplementar(arquivo, r.registros, QStringLiteral("QZCadastroPJPF"), QStringLiteral(" até "),
                                 QStringLiteral("0"), {}, {});
        const double listagem = t.elapsed() / 1000.0;
        if (!r.ok()) qFatal("file: %s", qPrintable(r.erro));
        std::printf("plain SELECT %.2f s; IN86 file %.2f s (%lld records); listing %.2f s; (file+listing)/SELECT %.2f "
                    "(goal <= %.1f); peak memory %ld MB\n",
                    select, escrita, static_cast<long long>(r.registros), listagem, (escrita + listagem) / select, kMeta,
                    picoMemoriaMb());

    }
    if (!soManad) {
        // Text import of n items against the same inserts by one prepared statement.
        const QString texto = pasta + QStringLiteral("/ITENS.TXT");
        {
            QFile f(texto);
            if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(texto));
            for (int i = 0; i < n; ++i)
                f.write((QStringLiteral("20250110") + pad(QStringLiteral("ITEM%1").arg(i), 20) +
                         pad(QStringLiteral("DESCRICAO DO ITEM %1").arg(i), 45) + QStringLiteral("\r\n"))
                            .toLatin1());
        }
        t.restart();
        {
            Database& db = gBancoDados();
            db.begin();
            QSqlQuery q(db.handle());
            q.prepare(QStringLiteral("INSERT INTO QZCadastroItem (CODIGOEMP, DATAATUALIZACAO, CODIGOITEM, DESCRICAO) "
                                     "VALUES ('01', '20250110', ?, ?)"));
            for (int i = 0; i < n; ++i) {
                q.bindValue(0, pad(QStringLiteral("ITEM%1").arg(i), 20));
                q.bindValue(1, pad(QStringLiteral("DESCRICAO DO ITEM %1").arg(i), 45));
                if (!q.exec()) qFatal("insert: %s", qPrintable(q.lastError().text()));
            }
            db.commit();
            db.execute(QStringLiteral("DELETE FROM QZCadastroItem"));
        }
        const double insercoes = t.elapsed() / 1000.0;
        zeraPicoMemoria();
        t.restart();
        const ResultadoImportacaoTexto ri = ImportadorTextoIN86(LayoutImportacaoItens()).importa(texto);
        const double importacao = t.elapsed() / 1000.0;
        std::printf("prepared inserts %.2f s; text import %.2f s (%lld lines, %lld written); import/inserts %.2f "
                    "(goal <= %.1f); peak memory %ld MB\n",
                    insercoes, importacao, static_cast<long long>(ri.linhas), static_cast<long long>(ri.gravadas),
                    importacao / insercoes, kMeta, picoMemoriaMb());
        if (comVigia || comLeitura) {
            if (comVigia) importacaoVigiada(texto, insercoes);
            else importacaoComLeitura(texto);
            if (postgres) gBancoDados().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema));
            gBancoDados().close();
            return 0;
        }

        // Goods lines: N lines of own exit notes, ten lines a note, through the 302-character layout.
        {
            Database& db = gBancoDados();
            db.begin();
            QSqlQuery q(db.handle());
            q.prepare(QStringLiteral(
                "INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
                "MERCADORIA, DESCRICAO, CFOP, NATUREZAOPER, CLASSFISCAL, QUANTIDADE, UNIDMEDIDA, VALORUNITARIO, VALORTOTALMERC, "
                "VALORDESCMERC, TRIBUTAIPI, ALIQUOTAIPI, BASECALCIPI, VALORIPI, SITTRIBEST, TRIBUTAICMS, ALIQUOTAICMS, "
                "BASECALCICMS, VALORICMS, BASECALCICMSST, VALORICMSST, MOVFISICOMERC, STRIBIPI) VALUES ('01', '0001    ', 'S', "
                "?, ?, '55', '1    ', ?, ?, ?, '5102', '510201', '10063021', 2.5, 'UN ', 1.2345, 3.09, 0, '1', 10, 3.09, "
                "0.31, '000', '1', 18, 3.09, 0.56, 0, 0, 'S', '50')"));
            const QString descricao = pad(QStringLiteral("LINHA DE NOTA PROPRIA"), 45);
            for (int i = 0; i < n; ++i) {
                q.bindValue(0, QStringLiteral("%1").arg(i / 10, 6, 10, QLatin1Char('0')));
                q.bindValue(1, QStringLiteral("%1").arg(1 + i % 10, 3, 10, QLatin1Char('0')));
                q.bindValue(2, QStringLiteral("202611%1").arg(1 + (i / 10) % 28, 2, 10, QLatin1Char('0')));
                q.bindValue(3, pad(QStringLiteral("ITEM%1").arg(i % 1000), 20));
                q.bindValue(4, descricao);
                if (!q.exec()) qFatal("insert: %s", qPrintable(q.lastError().text()));
            }
            db.commit();
            if (postgres) db.execute(QStringLiteral("ANALYZE QZFisNFPJI"));
        }
        zeraPicoMemoria();
        {
            const SelecaoIN86 si = SelecaoItensProprios(0, QStringLiteral("0001    "), QStringLiteral("20261101"),
                                                        QStringLiteral("20261130"));
            t.restart();
            leituraSimples(si.sql, si.params);
            const double selectItens = t.elapsed() / 1000.0;
            t.restart();
            const QString arquivoItens = pasta + QStringLiteral("/ITENSNF.TXT");
            const QString variante = VarianteItens(QStringLiteral("20261130"));
            const ResultadoGeracao ri2 =
                GeraArquivoIN86(arquivoItens, MontadorItensProprios(variante), si.sql, si.params);
            if (!ri2.ok()) qFatal("goods lines: %s", qPrintable(ri2.erro));
            GeraListagemComplementar(arquivoItens, ri2.registros, QStringLiteral("QZFisNFPJI"),
                                     PeriodoListagem(QStringLiteral("01112026"), QStringLiteral("30112026")), {},
                                     QStringLiteral("0001    "), variante);
            const double itens = t.elapsed() / 1000.0;
            std::printf("goods lines: plain SELECT %.2f s; 302 file + listing %.2f s (%lld records); (file+listing)/SELECT "
                        "%.2f (goal <= %.1f); peak memory %ld MB\n",
                        selectItens, itens, static_cast<long long>(ri2.registros), itens / selectItens, kMeta, picoMemoriaMb());
        }

    }

    // MANAD: the company data its block 0 needs, then N entries of one month.
    {
        Database& db = gBancoDados();
        db.begin();
        db.execute(QStringLiteral("INSERT INTO PARAMCONTABIL (CODIGOEMP, QUALASSINANTE, CRCContador) VALUES ('01', '900', "
                                  "'1SP123456O8')"));
        db.execute(QStringLiteral("INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('900', 'CONTADOR')"));
        db.execute(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) VALUES ('SP', "
                                  "'SAO PAULO', '3550308')"));
        QSqlQuery q(db.handle());
        q.prepare(QStringLiteral("INSERT INTO QZCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, "
                                 "VALOR, SINAL, NUMEROARQUIVO, NUMEROLANC, HISTORICO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QString conta = pad(QStringLiteral("1.1.01.001"), 28), branco = pad(QString(), 28);
        for (int i = 0; i < n; ++i) {
            q.bindValue(0, QStringLiteral("202611%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            q.bindValue(1, conta);
            q.bindValue(2, branco);
            q.bindValue(3, branco);
            q.bindValue(4, QStringLiteral("%1.%2").arg(i % 100000).arg(i % 100, 2, 10, QLatin1Char('0')));
            q.bindValue(5, i % 2 ? QStringLiteral("C") : QStringLiteral("D"));
            q.bindValue(6, pad(QStringLiteral("L%1").arg(i / 1000), 12));
            q.bindValue(7, pad(QString::number(i % 1000), 12));
            q.bindValue(8, pad(QStringLiteral("HISTORICO DO LANCAMENTO %1").arg(i), 150));
            if (!q.exec()) qFatal("insert: %s", qPrintable(q.lastError().text()));
        }
        db.commit();
        if (postgres) db.execute(QStringLiteral("ANALYZE QZCtbLanc"));
    }
    zeraPicoMemoria();
    const auto selectLancamentos = [] {
        leituraSimples(
            QStringLiteral("SELECT DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, NUMEROARQUIVO, "
                           "NUMEROLANC, HISTORICO FROM QZCtbLanc WHERE CODIGOEMP = ? AND DATALANCAMENTO BETWEEN ? AND ? "
                           "ORDER BY DATALANCAMENTO, CODIGOCONTA, NUMEROARQUIVO, NUMEROLANC"),
            {QStringLiteral("01"), QStringLiteral("20261101"), QStringLiteral("20261130")});
    };
    ParametrosManad p;
    p.inicial = QStringLiteral("01112026");
    p.final = QStringLiteral("30112026");
    p.finalidade = 61;
    p.inicialCont = p.inicialTec = QStringLiteral("01012026");
    // One read first, not counted, so the first measured pass does not pay for the disk; then the
    // best of two of each: other work on the machine only ever adds time.
    selectLancamentos();
    double selectLanc = 0, selectCpu = 0, manad = 0, manadCpu = 0;
    qint64 linhas = 0;
    for (int vez = 0; vez < 2; ++vez) {
        t.restart();
        double cpu0 = segundosCpu();
        selectLancamentos();
        const double s1 = t.elapsed() / 1000.0, c1 = segundosCpu() - cpu0;
        t.restart();
        cpu0 = segundosCpu();
        const ResultadoManad rm = GeraArquivoManad(pasta + QStringLiteral("/MANAD.TXT"), p);
        const double m1 = t.elapsed() / 1000.0, c2 = segundosCpu() - cpu0;
        if (!rm.ok()) qFatal("MANAD: %s", qPrintable(rm.erro));
        linhas = rm.linhas;
        selectLanc = vez ? std::min(selectLanc, s1) : s1;
        selectCpu = vez ? std::min(selectCpu, c1) : c1;
        manad = vez ? std::min(manad, m1) : m1;
        manadCpu = vez ? std::min(manadCpu, c2) : c2;
    }
    std::printf("plain SELECT of the entries %.2f s, processor %.2f s; MANAD %.2f s, processor %.2f s (%lld lines); "
                "MANAD/SELECT %.2f, processor %.2f (goal <= %.1f); peak memory %ld MB\n",
                selectLanc, selectCpu, manad, manadCpu, static_cast<long long>(linhas), manad / selectLanc,
                manadCpu / std::max(selectCpu, 0.001), kMetaManad, picoMemoriaMb());
    std::fflush(stdout);
    if (postgres) gBancoDados().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema));
    // The database is closed while Qt's SQL plugins are still loaded.
    gBancoDados().close();
    return 0;
}
