// EFD-Contribuições writer benchmark: builds a SQLite database of one month with N goods
// notes of five lines each and one communication document per five goods notes with a
// PIS/Pasep and a Cofins part (plus participants and items), writes the file of that month
// in the chosen layout (or in both) and prints the lines written, the seconds, the peak
// memory and, for comparison, the seconds of plain SELECTs reading the same document rows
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
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "common/Session.h"
#include "platform/Database.h"
#include "shell/Schema.h"
#include "sped/generator/GeradorSped.h"

using namespace vexqz;

namespace {

long picoMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

QString pad(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// One prepared statement executed for many rows.
class Insercao {
public:
    Insercao(const QString& tabela, const QStringList& colunas) : m_q(gBancoDados().handle()) {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
        m_q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    }
    void operator()(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) m_q.bindValue(i, valores.at(i));
        if (!m_q.exec()) qFatal("insert: %s", qPrintable(m_q.lastError().text()));
    }

private:
    QSqlQuery m_q;
};

void constroi(int n) {
    const int participantes = 2000, itens = 1000;
    Database& db = gBancoDados();
    db.begin();
    db.execute(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) VALUES ('SP', ?, '3550308')"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, ESTADO, CGC, CIDADE) VALUES ('01', 'EMPRESA DE TESTE', 'SP', "
                              "'12345678000195', ?)"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO UNIDADE (CODIGOEMP, CODIGO, Nome, CGC, Estado, Cidade) VALUES ('01', '0001    ', "
                              "'MATRIZ', '12345678000195', 'SP', ?)"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO PARAMCONTABIL (CODIGOEMP, NomeContador, CPFContador, CRCContador) "
                              "VALUES ('01', 'CONTADOR', '12345678909', 'SP1')"));
    db.execute(QStringLiteral("INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) VALUES ('00', 'REGULAR', 'N')"));
    db.execute(QStringLiteral("INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) VALUES ('02', 'CANCELADO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES ('UN    ', 'UNIDADE')"));
    db.execute(QStringLiteral("INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DESCRICAO, TIPOCONTA, GRUPO, GRAU) "
                              "VALUES ('01', ?, 'RECEITA', 'A', 'Receita', '4')"),
               {pad(QStringLiteral("3.1.01.001"), 28)});
    db.execute(QStringLiteral("INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DESCRICAO) VALUES ('01', '510201', 'VENDA')"));

    Insercao part(QStringLiteral("QZSCadastroPJPF"),
                  {"CODIGOEMP", "CODPARTICIPANTE", "RAZAOSOCIAL", "CNPJCPF", "PAIS", "UF", "MUNICIPIO", "ENDERECO"});
    for (int i = 0; i < participantes; ++i)
        part({"01", pad(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), 14), QStringLiteral("CLIENTE %1").arg(i),
              QStringLiteral("%1").arg(10000000000000LL + i), "BR", "SP", pad(QStringLiteral("SAO PAULO"), 30), "RUA A"});
    Insercao item(QStringLiteral("QZSCadastroItem"),
                  {"CODIGOEMP", "CODIGOITEM", "DESCRICAO", "UNIDMEDIDAINV", "TIPOATVITEM", "CODNCM", "ALIQICMSINT"});
    for (int i = 0; i < itens; ++i)
        item({"01", pad(QStringLiteral("ITEM%1").arg(i, 6, 10, QLatin1Char('0')), 20), QStringLiteral("PRODUTO %1").arg(i),
              "UN    ", "00", "84713012", "18"});

    Insercao nota(QStringLiteral("QZSFisNFPrM"),
                  {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                   "PROPRIATERCEIRO", "STATUS", "DATAEMISSAO", "DATAENTSAI", "CODNFSE", "VALORTOTAL", "TIPOPAGAMENTO",
                   "VALORTOTALDESC", "VALORABATNTRIB", "VALORTOTALMERC", "TIPOFRETE", "VALORTOTALFRETE", "VALORTOTALSEG",
                   "VALORTOTALDESP", "BASECALCICMS", "VALORTOTICMS", "BASECALCICMSST", "VALORTOTICMSST", "VALORTOTIPI",
                   "VALORTOTPIS", "VALORTOTCOFINS", "VALORTOTPISST", "VALORTOTCOFINSST"});
    Insercao linha(QStringLiteral("QZSFisNFPrIt"),
                   {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE", "LINHA",
                    "MERCADORIA", "DESCRICAO", "QUANTIDADE", "UNIDMEDIDA", "VALORTOTALMERC", "VALORTOTALDESC",
                    "MOVFISICOMERC", "STRIBICMS", "CFOP", "NATUREZAOPER", "BASECALCICMS", "ALIQICMS", "VALORICMS",
                    "BASECALCICMSST", "ALIQICMSST", "VALORICMSST", "PERIODOAPUR", "STRIBIPI", "BASECALCIPI", "ALIQIPI",
                    "VALORIPI", "STRIBPIS", "BASECALCPIS", "ALIQPIS", "QTDBASECALCPIS", "QTDALIQPIS", "VALORPIS",
                    "STRIBCOFINS", "BASECALCCOFINS", "ALIQCOFINS", "QTDBASECALCCOFINS", "QTDALIQCOFINS", "VALORCOFINS",
                    "CODIGOCONTA"});
    Insercao comunicacao(QStringLiteral("QZSFisNFCmM"),
                         {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                          "SUBSERIE", "STATUS", "DATAEMISSAO", "DATAENTRADA", "CHAVENFE", "VALORTOTAL", "VALORTOTALDESC",
                          "VALORTOTALSERV", "VALORTOTALSERVNT", "VALORTOTALTERC", "VALORTOTALDESP", "BASECALCICMS",
                          "VALORTOTICMS", "VALORTOTPIS", "VALORTOTCOFINS", "CODIGOTXTCMPL"});
    Insercao partePis(QStringLiteral("QZSFisNFCmDp"),
                      {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                       "STRIBPIS", "VALORTOTALMERC", "BCCRED", "BASECALCPIS", "ALIQPIS", "VALORPIS", "CODIGOCONTA"});
    Insercao parteCofins(QStringLiteral("QZSFisNFCmDc"),
                         {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                          "STRIBCOFINS", "VALORTOTALMERC", "BCCRED", "BASECALCCOFINS", "ALIQCOFINS", "VALORCOFINS",
                          "CODIGOCONTA"});
    const QString conta = pad(QStringLiteral("3.1.01.001"), 28);
    for (int i = 0; i < n; ++i) {
        if (i % 5 == 0) {
            const QString numero = QStringLiteral("%1").arg(i / 5 + 1, 9, 10, QLatin1Char('0'));
            const QString participante = pad(QStringLiteral("C%1").arg(i % participantes, 5, 10, QLatin1Char('0')), 14);
            const QString dia = QStringLiteral("202611%1").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
            const QVariantList chave{"01", "0001    ", "E", "62", participante, numero, "1   "};
            comunicacao(chave + QVariantList{"   ", "00", dia, dia,
                                             QStringLiteral("352611123456780001956200100%1").arg(numero) +
                                                 QStringLiteral("12345678"),
                                             189.9, 0, 189.9, 0, 0, 0, 189.9, 34.18, 3.13, 14.43, "      "});
            partePis(chave + QVariantList{"50", 189.9, "13", 189.9, 1.65, 3.13, conta});
            parteCofins(chave + QVariantList{"50", 189.9, "13", 189.9, 7.6, 14.43, conta});
        }
        const QString numero = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
        const QString participante = pad(QStringLiteral("C%1").arg(i % participantes, 5, 10, QLatin1Char('0')), 14);
        const QString dia = QStringLiteral("202611%1").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
        const QString status = i % 50 == 49 ? QStringLiteral("02") : QStringLiteral("00");
        nota({"01", "0001    ", "S", "55", participante, numero, "1  ", "P", status, dia, dia,
              QStringLiteral("352611123456780001955500100%1").arg(numero) + QStringLiteral("12345678"), 512.34, "0", 0, 0,
              512.34, "9", 0, 0, 0, 512.34, 92.22, 0, 0, 0, 8.45, 38.94, 0, 0});
        for (int l = 1; l <= 5; ++l) {
            const QString codigo = pad(QStringLiteral("ITEM%1").arg((i * 5 + l) % itens, 6, 10, QLatin1Char('0')), 20);
            linha({"01", "0001    ", "S", "55", participante, numero, "1  ", QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')),
                   codigo, pad(QString(), 100), 2.5, "UN    ", 102.468, 0, "S", "000", "5102", "510201", 102.468, 18, 18.44,
                   0, 0, 0, "0", "99", 0, 0, 0, "01", 102.468, 1.65, 0, 0, 1.69, "01", 102.468, 7.6, 0, 0, 7.79, conta});
        }
    }
    db.commit();
}

// The same document rows the layout writes, read with plain SELECTs, every value touched.
double leituraSimples(const LayoutSped& layout) {
    QElapsedTimer t;
    t.start();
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
        QSqlQuery q = gBancoDados().select(sql, {"01", "0001    ", "20261101", "20261130"});
        const int colunas = q.record().count();
        while (q.next())
            for (int c = 0; c < colunas; ++c) valores += q.value(c).toString().size();
    }
    return t.elapsed() / 1000.0 + (valores < 0 ? 1 : 0);
}

struct Medida {
    QString perfil;
    double leitura = 0, escrita = 0;
    long memoria = 0;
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
    if (gBancoDados().backend() == Backend::PostgreSQL) gBancoDados().execute(QStringLiteral("ANALYZE"));
    std::printf("notes: %d, lines per note: 5, communication documents: %d, database built in %.1f s, "
                "peak memory so far %ld MB\n",
                n, (n + 4) / 5, t.elapsed() / 1000.0, picoMemoriaMb());
    QVector<Medida> medidas;
    // One reading first, not counted: the first pass over a freshly built file pays for the
    // disk, and would weigh on whichever layout came first.
    leituraSimples(LayoutSped::aPartir202504());
    for (const LayoutSped* layout : perfis) {
        std::printf("-- layout %s\n", qPrintable(layout->nome));
        // Best of two, like the writer below: other work on the machine only ever adds time.
        const double leitura = std::min(leituraSimples(*layout), leituraSimples(*layout));
        std::printf("plain SELECTs of the same rows: %.2f s (best of two)\n", leitura);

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
        double melhor = 0;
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
            const qint64 linhas = gerador.gera(pasta + QStringLiteral("/EFD.txt"));
            const double escrita = t.elapsed() / 1000.0;
            melhor = vez == 1 ? escrita : std::min(melhor, escrita);
            std::printf("writer run %d: %lld lines in %.2f s, peak memory %ld MB\n", vez, static_cast<long long>(linhas),
                        escrita, picoMemoriaMb());
        }
        std::printf("writer / plain SELECTs: %.1fx (best runs)\n", melhor / std::max(leitura, 0.001));
        std::fflush(stdout);
        medidas.append({layout->nome, leitura, melhor, picoMemoriaMb()});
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
    medidas.append({QStringLiteral("SQLite"),
                    mede({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + pasta + QStringLiteral("/bench.db")}, n,
                         pasta, perfis)});
    gBancoDados().close();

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

    // Targets: the writer under 30 s for 100,000 notes, at most 2.5 times the plain SELECTs,
    // peak memory under 300 MB and flat in N (run with two values of N to see it).
    std::printf("\n%-12s %-15s %12s %12s %8s %10s\n", "backend", "layout", "SELECTs (s)", "writer (s)", "ratio",
                "peak (MB)");
    for (const auto& [nome, porPerfil] : medidas)
        for (const Medida& m : porPerfil)
            std::printf("%-12s %-15s %12.2f %12.2f %7.1fx %10ld\n", qPrintable(nome), qPrintable(m.perfil), m.leitura,
                        m.escrita, m.escrita / std::max(m.leitura, 0.001), m.memoria);
    std::fflush(stdout);
    // The database is closed while Qt's SQL plugins are still loaded.
    gBancoDados().close();
    return 0;
}
