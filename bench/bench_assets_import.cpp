// Benchmark of the acquisition-credit import: fills the host's asset tables of a fresh SQLite
// demo database with assets whose tax treatment gives an acquisition credit, so the view
// VIEWQZOuAtd30 delivers one row per asset for the month, imports the month and reports rows
// per second and the peak resident memory. Two runs of different sizes show whether memory
// stays flat with the number of rows.
//
// Usage: bench_assets_import [rows=20000]
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/Schema.h"
#include "sped/registers/assets/AssetImport.h"

using namespace vexqz;

namespace {

long picoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Assets BNnnnnnnn acquired on days spread over 2025 and 2026, each with its treatment.
void geraBens(int primeiro, int quantos) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantos; ++n) {
            const QString numero = QStringLiteral("BN%1").arg(n, 9, 10, QLatin1Char('0'));
            const QDate aquisicao = QDate(2025, 1, 1).addDays(n % 600);
            db.execute(QStringLiteral("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, ABREVIADO, UNIDADEDEST, INCORPORACAO, "
                                      "VALOR, CONTACONTABILI) VALUES ('01', ?, ?, '0001    ', ?, ?, '1.2.3.01.001')"),
                       {numero, QStringLiteral("EQUIPAMENTO %1").arg(n), aquisicao, QStringLiteral("%1.00").arg(1000 + n % 5000)});
            // 48 months from the acquisition, so every asset of 2025 and 2026 falls in 11/2026.
            db.execute(QStringLiteral("INSERT INTO INFOTRIBBEM (CODIGOEMP, NUMEROBEM, BCCRED, INDENTBEM, INDUTIL, ORIGEM, "
                                      "INDPARC, PERIODICIDADE, STRIBPIS, BASECALCPIS, ALIQPIS, STRIBCOFINS, "
                                      "BASECALCCOFINS, ALIQCOFINS) VALUES ('01', ?, '10', ?, ?, '0', '4', 48, '50', ?, "
                                      "1.6500, '50', ?, 7.6000)"),
                       {numero, n % 2 ? QStringLiteral("05") : QStringLiteral("04"), QString::number(1 + n % 3),
                        QStringLiteral("%1.00").arg(1000 + n % 5000), QStringLiteral("%1.00").arg(1000 + n % 5000)});
        }
    });
}

double rodada(int quantos) {
    gBancoDados().execute(QStringLiteral("DELETE FROM INFOTRIBBEM WHERE NUMEROBEM LIKE 'BN%'"));
    gBancoDados().execute(QStringLiteral("DELETE FROM CADBENS WHERE NUMEROBEM LIKE 'BN%'"));
    geraBens(1, quantos);
    AssetImport imp(gBancoDados(), QStringLiteral("01"), QStringLiteral("0001"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    QElapsedTimer t;
    t.start();
    const AssetImportResult r = imp.importaOperacoes();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d assets: %d view rows, %d written; %.2f s, %.0f rows/s; peak memory %ld kB\n", quantos, r.lidos,
                r.gravados, s, r.lidos / s, picoMemoriaKb());
    return r.lidos / s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 20000;
    QTemporaryDir dir;
    DialogService::install(new ScriptedDialogService);
    try {
        gBancoDados().open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("bench.db"))});
        Schema::createOrUpgrade(gBancoDados());
        Schema::loadDemo(gBancoDados());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        return 1;
    }
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = QStringLiteral("SQLITE");
    std::printf("Acquisition-credit import of one month into a SQLite demo database\n");
    std::printf("smaller run:\n");
    rodada(qMax(1, linhas / 4));
    std::printf("measured run:\n");
    const double taxa = rodada(linhas);
    std::printf("result: %.0f rows/s; target 1000\n", taxa);
    std::fflush(stdout);
    gBancoDados().close();
    return 0;
}
