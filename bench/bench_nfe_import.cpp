// Benchmark of the NF-e XML import: generates authorised NF-e files (layout 4.00 nfeProc, ten
// items each) for the demo unit and imports them into a fresh demo database, SQLite and, when
// VEXQZ_TEST_PG names a server, PostgreSQL (in a schema of its own, dropped at the end). For
// each it reports files per second, the same notes imported again (each replacing its stored
// note), the times the program waited for the server per file (its own count: statements,
// transactions' ends, pipelines sent at once), the processor time a file of the program and,
// when the server runs on this machine, of its backends, and the peak resident memory of a run
// of the given number of files and of ten times as many, which must be about the same.
//
// Usage: bench_nfe_import [files=1000] [items=10] [sqlite|pg]
//        bench_nfe_import --write FOLDER [files=1000] [items=10]: only writes the files (numbered
//        from 1), to import them from the program's window.
// The goals are met on two pinned cores: taskset -c 2,3 bench_nfe_import (the server, when
// local, on two others). On SQLite a last run repeats the measure with synchronous=FULL, to
// show what a disk flush at every commit would cost on the machine (the program opens its
// database in WAL with synchronous=NORMAL).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Medidas.h"

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/Schema.h"
#include "sped/registers/goodsnotes/NfeXmlImport.h"

using namespace vexqz;

namespace {

constexpr double kMetaSqlite = 1500, kMetaPostgres = 1000, kMetaIdas = 4;

QByteArray nota(int numero, int itens) {
    const QString chave = QStringLiteral("352611123456780001955500100%1%2").arg(numero, 9, 10, QLatin1Char('0')).arg(numero % 100000, 9, 10, QLatin1Char('0')).left(44);
    QString det;
    for (int i = 1; i <= itens; ++i) {
        const bool arroz = i % 2;
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>%3</xProd><NCM>%4</NCM>"
                   "<CFOP>5102</CFOP><uCom>%5</uCom><qCom>%6.0000</qCom><vUnCom>25.0000000000</vUnCom>"
                   "<vProd>%7.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>%5</uTrib><qTrib>%6.0000</qTrib>"
                   "<vUnTrib>25.0000000000</vUnTrib><indTot>1</indTot></prod><imposto><vTotTrib>0.00</vTotTrib>"
                   "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%7.00</vBC><pICMS>18.0000</pICMS>"
                   "<vICMS>%8</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
                   "<PIS><PISAliq><CST>01</CST><vBC>%7.00</vBC><pPIS>1.6500</pPIS><vPIS>%9</vPIS></PISAliq></PIS>"
                   "<COFINS><COFINSAliq><CST>01</CST><vBC>%7.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>%10</vCOFINS>"
                   "</COFINSAliq></COFINS></imposto></det>\n")
                   .arg(i)
                   .arg(arroz ? QStringLiteral("PROD0001") : QStringLiteral("PROD0002"),
                        arroz ? QStringLiteral("ARROZ TIPO 1 PACOTE 5KG") : QStringLiteral("CAFÉ TORRADO E MOÍDO 500G"),
                        arroz ? QStringLiteral("10063021") : QStringLiteral("09012100"),
                        arroz ? QStringLiteral("PCT") : QStringLiteral("UN"))
                   .arg(i)
                   .arg(i * 25)
                   .arg(QString::number(i * 25 * 0.18, 'f', 2), QString::number(i * 25 * 0.0165, 'f', 2),
                        QString::number(i * 25 * 0.076, 'f', 2));
    }
    const QString total = QString::number(25 * itens * (itens + 1) / 2) + QStringLiteral(".00");
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\">\n"
                       "<ide><cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA</natOp><mod>55</mod><serie>7</serie>"
                       "<nNF>%2</nNF><dhEmi>2026-11-20T10:30:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                       "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>1</tpAmb>"
                       "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                       "<verProc>BENCH</verProc></ide>\n"
                       "<emit><CNPJ>12345678000195</CNPJ><xNome>COMERCIAL VEXQZ DEMONSTRACAO LTDA</xNome><IE>1</IE>"
                       "<CRT>3</CRT></emit>\n<dest><CNPJ>11222333000181</CNPJ><xNome>SUPERMERCADO BOA VISTA LTDA"
                       "</xNome><indIEDest>1</indIEDest></dest>\n")
            .arg(chave)
            .arg(numero) +
        det +
        QStringLiteral("<total><ICMSTot><vBC>%1</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                       "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                       "<vDesc>0.00</vDesc><vIPI>0.00</vIPI><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
                       "<vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total>\n<transp><modFrete>0</modFrete></transp>"
                       "<cobr><dup><nDup>001</nDup><dVenc>2026-12-20</dVenc><vDup>%1</vDup></dup></cobr>"
                       "<pag><detPag><indPag>1</indPag><tPag>15</tPag><vPag>%1</vPag></detPag></pag>"
                       "<infAdic><procRef><nProc>P%2</nProc><indProc>1</indProc></procRef></infAdic></infNFe>"
                       "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>YmVuY2g=</SignatureValue>"
                       "</Signature></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%3</chNFe>"
                       "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>\n")
            .arg(total)
            .arg(numero)
            .arg(chave);
    return xml.toUtf8();
}

struct Medida {
    double taxa = 0;         // files per second
    double idas = 0;         // round trips per file
    long memoriaMb = 0;      // peak resident memory of the run
    bool completa = false;   // every file imported
};

// Writes `arquivos` files numbered from `primeiro` into the folder.
bool escreve(const QString& pasta, int primeiro, int arquivos, int itens) {
    QDir().mkpath(pasta);
    for (int n = primeiro; n < primeiro + arquivos; ++n) {
        QFile f(QDir(pasta).filePath(QStringLiteral("NFe%1.xml").arg(n, 9, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(nota(n, itens));
    }
    return true;
}

// Writes `arquivos` files numbered from `primeiro` and imports the folder.
Medida rodada(const QString& pasta, int primeiro, int arquivos, int itens) {
    if (!escreve(pasta, primeiro, arquivos, itens)) return {};
    ImportacaoNfeXml imp;
    // A server on this machine: the processor time of the program's backends (its connection
    // and the reader the host's rows are read on), the work it sends the server.
    const auto backends = [] {
        QHash<long, double> cpu;
        if (gBancoDados().backend() != Backend::PostgreSQL) return cpu;
        QSqlQuery q = gBancoDados().select(QStringLiteral(
            "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND usename = current_user "
            "AND backend_type = 'client backend'"));
        while (q.next()) cpu.insert(q.value(0).toLongLong(), bench::segundosCpuDe(q.value(0).toLongLong()));
        return cpu;
    };
    const QHash<long, double> servidor0 = backends();
    bench::zeraPicoMemoria();
    const qint64 idas = gBancoDados().roundTrips();
    const double cpu0 = bench::segundosCpu();
    QElapsedTimer t;
    t.start();
    const ResultadoImportacaoNfe r = imp.executa(pasta, QDateTime(QDate(2026, 12, 1), QTime(9, primeiro % 60)));
    const double s = t.nsecsElapsed() / 1e9;
    const double cpu = bench::segundosCpu() - cpu0;
    double servidor = 0;
    bool medido = gBancoDados().backend() == Backend::PostgreSQL;
    for (const auto& [pid, depois] : backends().asKeyValueRange()) {
        if (depois < 0) medido = false;  // a server elsewhere
        servidor += depois - servidor0.value(pid, 0);
    }
    Medida m;
    m.taxa = arquivos / s;
    m.idas = double(gBancoDados().roundTrips() - idas) / arquivos;
    m.memoriaMb = bench::picoMemoriaMb();
    m.completa = r.importados == arquivos;
    std::printf("  %d files (%d items each): %d imported, %d rejected, %d not written; %.2f s, %.0f files/s; "
                "%.2f round trips a file; peak memory %ld MB\n",
                arquivos, itens, r.importados, r.rejeitados, r.naoGravados, s, m.taxa, m.idas, m.memoriaMb);
    std::printf("    processor a file: this program %.3f ms", 1000 * cpu / arquivos);
    if (medido) std::printf(", the server's backends %.3f ms", 1000 * servidor / arquivos);
    std::printf("\n");
    std::fflush(stdout);
    return m;
}

struct Resultado {
    Medida medida, denovo, grande;
    std::optional<double> comFlush;
};

Resultado mede(const QString& dir, int arquivos, int itens, bool sqlite) {
    Resultado r;
    std::printf("warm-up run:\n");
    rodada(dir + QStringLiteral("/aquecimento"), 1, qMax(1, arquivos / 5), itens);
    std::printf("measured run (the database as the program opens it):\n");
    r.medida = rodada(dir + QStringLiteral("/medida"), 100000, arquivos, itens);
    std::printf("the same notes imported again (each replacing its stored note):\n");
    r.denovo = rodada(dir + QStringLiteral("/denovo"), 100000, arquivos, itens);
    std::printf("ten times as many files:\n");
    r.grande = rodada(dir + QStringLiteral("/grande"), 300000, 10 * arquivos, itens);
    if (sqlite) {
        // For comparison: the same with a disk flush at every commit.
        gBancoDados().execute(QStringLiteral("PRAGMA synchronous=FULL"));
        std::printf("measured run with PRAGMA synchronous=FULL:\n");
        r.comFlush = rodada(dir + QStringLiteral("/full"), 200000, arquivos, itens).taxa;
    }
    return r;
}

const char* meta(bool atingida) { return atingida ? "met" : "MISSED"; }

void relata(const char* base, const Resultado& r, double metaTaxa, bool idas) {
    std::printf("result %s: %.0f files/s, goal %.0f or more: %s; imported again %.0f files/s: %s", base,
                r.medida.taxa, metaTaxa, meta(r.medida.taxa >= metaTaxa), r.denovo.taxa,
                meta(r.denovo.taxa >= metaTaxa));
    if (r.comFlush) std::printf(" (%.0f files/s with a flush per commit)", *r.comFlush);
    std::printf("\n");
    if (idas)
        std::printf("result %s: %.2f round trips a file (%.2f imported again), goal %.0f or fewer: %s\n", base,
                    r.medida.idas, r.denovo.idas, kMetaIdas,
                    meta(r.medida.idas <= kMetaIdas && r.denovo.idas <= kMetaIdas));
    // Flat: the larger run holds no more than a little over the smaller's peak.
    const bool plana = r.grande.memoriaMb <= r.medida.memoriaMb + qMax(8L, r.medida.memoriaMb / 10);
    std::printf("result %s: peak memory %ld MB for the files, %ld MB for ten times as many: %s\n", base,
                r.medida.memoriaMb, r.grande.memoriaMb, plana ? "flat" : "GROWS");
    if (!r.medida.completa || !r.denovo.completa || !r.grande.completa)
        std::printf("result %s: NOT EVERY FILE WAS IMPORTED\n", base);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0)
        return escreve(QString::fromLocal8Bit(argv[2]), 1, argc > 3 ? std::atoi(argv[3]) : 1000,
                       argc > 4 ? std::atoi(argv[4]) : 10)
                   ? 0
                   : 1;
    const int arquivos = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int itens = argc > 2 ? std::atoi(argv[2]) : 10;
    const char* so = argc > 3 ? argv[3] : "";
    const QString servidor = qEnvironmentVariable("VEXQZ_TEST_PG");
    const bool sqlite = std::strcmp(so, "pg") != 0;
    const bool postgres = std::strcmp(so, "sqlite") != 0 && !servidor.isEmpty();
    if (std::strcmp(so, "pg") == 0 && servidor.isEmpty()) {
        std::fprintf(stderr, "pg: VEXQZ_TEST_PG is not set\n");
        return 2;
    }
    QTemporaryDir dir;
    DialogService::install(new ScriptedDialogService);
    gSessao().gCodigoEmp = QStringLiteral("01");
    std::optional<Resultado> rSqlite, rPostgres;
    // A fresh demo database on the backend, measured (dropped after by aoFim), then closed while
    // Qt's SQL drivers are still there (not by the static destructor at exit).
    const auto emDemo = [&](const ConnectSettings& banco, std::optional<Resultado>& r, const QString& pasta,
                            const QString& aoFim) {
        try {
            gBancoDados().open(banco);
            Schema::createOrUpgrade(gBancoDados());
            Schema::loadDemo(gBancoDados());
            gSessao().gDialetoSQL = banco.dialect;
            r = mede(dir.filePath(pasta), arquivos, itens, banco.dialect == QLatin1String("SQLITE"));
            if (!aoFim.isEmpty()) gBancoDados().execute(aoFim);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
        gBancoDados().close();
        return r.has_value();
    };
    if (sqlite) {
        std::printf("NF-e XML import into a SQLite demo database\n");
        if (!emDemo({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("bench.db"))},
                    rSqlite, QStringLiteral("sqlite"), {}))
            return 1;
    }
    if (postgres) {
        const QString esquema = QStringLiteral("bench_nfe_%1").arg(QCoreApplication::applicationPid());
        std::printf("NF-e XML import into a PostgreSQL demo database (schema %s)\n", qPrintable(esquema));
        if (!emDemo({QStringLiteral("POSTGRESQL"), servidor + QStringLiteral(";SCHEMA=") + esquema}, rPostgres,
                    QStringLiteral("pg"), QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema)))
            return 1;
    }
    if (rSqlite) relata("SQLite", *rSqlite, kMetaSqlite, false);
    if (rPostgres) relata("PostgreSQL", *rPostgres, kMetaPostgres, true);
    else if (servidor.isEmpty()) std::printf("PostgreSQL not measured: VEXQZ_TEST_PG names no server\n");
    std::fflush(stdout);
    return 0;
}
