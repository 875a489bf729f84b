// EFD-Contribuições writer benchmark: builds a SQLite database of one month with N goods
// notes of five lines each and one communication document per five goods notes with a
// PIS/Pasep and a Cofins part (plus participants and items), writes the file of that month
// in the chosen layout (or in both) and prints the lines written, the seconds, the peak
// memory (from the end of the building on, per backend) and, for comparison, the seconds of plain SELECTs reading the same document rows
// the layout writes. When VEXQZ_TEST_PG names a PostgreSQL server (as for the tests), the
// same is done there too, in a schema of its own dropped at the end, and the writer /
// plain-SELECT ratios of every backend and layout are printed side by side.
//
//   bench_sped [N] [folder] [ate202503|aPartir202504|ambos]
//   (N defaults to 100000; the folder to a temporary one; the layout to both)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "DadosBench.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "shell/Schema.h"
#include "sped/generator/GeradorSped.h"

using namespace vexqz;
using namespace vexqz::bench;

namespace {

// The same document rows the layout writes, read with plain SELECTs, every value touched;
// cpu receives the processor seconds.
double leituraSimples(const LayoutSped& layout, double* cpu = nullptr) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = segundosCpu();
    qint64 valores = 0;
    const QString juncao = QStringLiteral(
        " I JOIN %1 M ON I.CODIGOEMP = M.CODIGOEMP AND I.CODIGOUNIDADE = M.CODIGOUNIDADE AND I.TIPONOTA = M.TIPONOTA "
        "AND I.MODELONOTA = M.MODELONOTA AND I.CODPARTICIPANTE = M.CODPARTICIPANTE AND I.NUMERO = M.NUMERO "
        "AND I.SERIE = M.SERIE WHERE M.CODIGOEMP = ? AND M.CODIGOUNIDADE = ? AND M.%2 BETWEEN ? AND ?");
    QStringList consultas{
        QStringLiteral("SELECT * FROM QZSFisNFPrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO BETWEEN ? AND ?"),
        QStringLiteral("SELECT I.* FROM QZSFisNFPrIt") + juncao.arg(QStringLiteral("QZSFisNFPrM"), QStringLiteral("DATAEMISSAO"))};
    if (layout.temComunicacao)
        consultas << QStringLiteral("SELECT * FROM QZSFisNFCmM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                                    "DATAENTRADA BETWEEN ? AND ?")
                  << QStringLiteral("SELECT I.* FROM QZSFisNFCmDp") + juncao.arg(QStringLiteral("QZSFisNFCmM"), QStringLiteral("DATAENTRADA"))
                  << QStringLiteral("SELECT I.* FROM QZSFisNFCmDc") + juncao.arg(QStringLiteral("QZSFisNFCmM"), QStringLiteral("DATAENTRADA"));
    for (const QString& sql : consultas) {
        StreamedRead q(gBancoDados(), sql, {"01", "0001    ", "20261101", "20261130"});
        const int colunas = q.record().count();
        while (q.next())
            for (int c = 0; c < colunas; ++c) valores += q.value(c).toString().size();
    }
    if (cpu) *cpu = segundosCpu() - cpu0;
    return t.elapsed() / 1000.0 + (valores < 0 ? 1 : 0);
}

struct Medida {
    QString perfil;
    double leitura = 0, escrita = 0;
    long memoria = 0;
    double leituraCpu = 0, escritaCpu = 0;
};

QVector<Medida> mede(const ConnectSettings& banco, int n, const QString& pasta, const QVector<const LayoutSped*>& perfis) {
    std::printf("== %s\n", qPrintable(banco.dialect));
    gBancoDados().open(banco);
    Schema::createOrUpgrade(gBancoDados());
    QElapsedTimer t;
    t.start();
    constroi(n);
    // The server's own statistics job would do this shortly after a bulk load; without it the
    // first plans are taken blind.
    if (gBancoDados().backend() == Backend::PostgreSQL) {
        // The server's own catalogues are not ours to analyse: their warnings would drown the figures.
        gBancoDados().execute(QStringLiteral("SET client_min_messages = error"));
        gBancoDados().execute(QStringLiteral("ANALYZE"));
    }
    std::printf("notes: %d, lines per note: 5, communication documents: %d, database built in %.1f s, "
                "peak memory so far %ld MB\n",
                n, (n + 4) / 5, t.elapsed() / 1000.0, picoMemoriaMb());
    // From here the peak is the reading's and writing's, not the building's.
    zeraPicoMemoria();
    QVector<Medida> medidas;
    // One reading first, not counted: the first pass over a freshly built file pays for the
    // disk, and would weigh on whichever layout came first.
    leituraSimples(LayoutSped::aPartir202504());
    for (const LayoutSped* layout : perfis) {
        std::printf("-- layout %s\n", qPrintable(layout->nome));
        // Best of two, like the writer below: other work on the machine only ever adds time.
        double cpu1 = 0, cpu2 = 0;
        const double leitura = std::min(leituraSimples(*layout, &cpu1), leituraSimples(*layout, &cpu2));
        const double leituraCpu = std::min(cpu1, cpu2);
        std::printf("plain SELECTs of the same rows: %.2f s, processor %.2f s (best of two)\n", leitura, leituraCpu);

        ParametrosSped p;
        p.empresa = QStringLiteral("01");
        p.dataInicial = QStringLiteral("01112026");
        p.dataFinal = QStringLiteral("30112026");
        p.contador = pad(QString(), 14);
        p.indAtiv = 2;
        p.codIncTrib = 1;
        p.indAproCred = 1;
        p.codTipoCont = 1;
        p.tipoApuracao = 9;
        p.dialeto = banco.dialect;
        double melhor = 0, melhorCpu = 0;
        for (int vez = 1; vez <= 2; ++vez) {
            GeradorSped gerador(p, *layout);
            QElapsedTimer porBloco;
            QString blocoAnterior;
            // Seconds per block, for finding where the time goes.
            int etapa = 0;
            gerador.aoProgredir = [&](const Progresso& pr) {
                if (pr.etapa == etapa) return;  // a report inside a block
                etapa = pr.etapa;
                if (!blocoAnterior.isEmpty())
                    std::printf("  %-8s %.2f s\n", qPrintable(blocoAnterior.mid(7, 8)), porBloco.elapsed() / 1000.0);
                blocoAnterior = pr.texto;
                porBloco.restart();
            };
            t.restart();
            const double cpu0 = segundosCpu();
            const qint64 linhas = gerador.gera(pasta + QStringLiteral("/EFD.txt"));
            const double escrita = t.elapsed() / 1000.0;
            const double escritaCpu = segundosCpu() - cpu0;
            melhor = vez == 1 ? escrita : std::min(melhor, escrita);
            melhorCpu = vez == 1 ? escritaCpu : std::min(melhorCpu, escritaCpu);
            std::printf("writer run %d: %lld lines in %.2f s, processor %.2f s, peak memory %ld MB\n", vez,
                        static_cast<long long>(linhas), escrita, escritaCpu, picoMemoriaMb());
        }
        std::printf("writer / plain SELECTs: %.1fx (best runs), processor %.1fx; goal 1.5x or less\n",
                    melhor / std::max(leitura, 0.001), melhorCpu / std::max(leituraCpu, 0.001));
        std::fflush(stdout);
        medidas.append({layout->nome, leitura, melhor, picoMemoriaMb(), leituraCpu, melhorCpu});
    }
    return medidas;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temporaria;
    const QString pasta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporaria.path();
    const QString escolhido = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("ambos");
    QVector<const LayoutSped*> perfis;
    for (const LayoutSped* l : {&LayoutSped::ate202503(), &LayoutSped::aPartir202504()})
        if (escolhido == QLatin1String("ambos") || escolhido == l->nome) perfis << l;
    if (perfis.isEmpty()) {
        std::fprintf(stderr, "layout: ate202503, aPartir202504 or ambos\n");
        return 2;
    }
    QList<QPair<QString, QVector<Medida>>> medidas;
    // The data is built anew each run: a file left by an earlier run into the same folder goes first.
    const QString arquivo = pasta + QStringLiteral("/bench.db");
    QFile::remove(arquivo);
    medidas.append({QStringLiteral("SQLite"),
                    mede({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + arquivo}, n, pasta, perfis)});
    gBancoDados().close();
    QFile::remove(arquivo);

    const QString servidor = qEnvironmentVariable("VEXQZ_TEST_PG");
    if (!servidor.isEmpty()) {
        const QString esquema = QStringLiteral("bench%1").arg(QRandomGenerator::global()->generate(), 0, 36);
        try {
            medidas.append({QStringLiteral("PostgreSQL"),
                            mede({QStringLiteral("POSTGRESQL"), servidor + QStringLiteral(";SCHEMA=") + esquema}, n, pasta,
                                 perfis)});
        } catch (const DatabaseError& e) {
            std::printf("PostgreSQL: %s\n", qPrintable(e.text()));
        }
        gBancoDados().close();
        try {
            Database limpeza;
            limpeza.open({QStringLiteral("POSTGRESQL"), servidor}, QStringLiteral("limpeza"));
            limpeza.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(esquema));
        } catch (const DatabaseError& e) {
            std::printf("schema %s left behind: %s\n", qPrintable(esquema), qPrintable(e.text()));
        }
    }

    // Targets: the writer under 30 s for 100,000 notes, at most 1.5 times the plain SELECTs,
    // peak memory under 64 MB on every backend and flat in N (run with two values of N to see it).
    // The processor columns: the same two runs in seconds of this process's processor time.
    std::printf("\n%-12s %-15s %12s %12s %8s %10s %12s %12s %8s\n", "backend", "layout", "SELECTs (s)", "writer (s)",
                "ratio", "peak (MB)", "SELECTs cpu", "writer cpu", "ratio");
    for (const auto& [nome, porPerfil] : medidas)
        for (const Medida& m : porPerfil)
            std::printf("%-12s %-15s %12.2f %12.2f %7.1fx %10ld %12.2f %12.2f %7.1fx\n", qPrintable(nome),
                        qPrintable(m.perfil), m.leitura, m.escrita, m.escrita / std::max(m.leitura, 0.001), m.memoria,
                        m.leituraCpu, m.escritaCpu, m.escritaCpu / std::max(m.leituraCpu, 0.001));
    std::fflush(stdout);
    // The database is closed while Qt's SQL plugins are still loaded.
    gBancoDados().close();
    return 0;
}
