// Goods-note check benchmark: builds the benchmarks' month of N goods notes of five lines
// (bench/DadosBench) and times, beside a plain SELECT of the same rows and columns with every
// value read, the window's fills: "Header" with no box, "Header" with every box, "Itens" over
// 100,000 lines, "Resumo CFOP", and one title-click sort of the "Header" list. Prints rows,
// seconds and the peak memory. When VEXQZ_TEST_PG names a PostgreSQL server the same runs
// there, in a schema of its own dropped at the end.
//
//   bench_checks [N]   (N defaults to 100000)
//
// Targets: each fill at most 3 times its SELECT, the sort under 1 s, peak memory under 500 MB.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

#include "DadosBench.h"
#include "checks/goodsnotes/frmConQZSNfP.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/Schema.h"

using namespace vexqz;
using namespace vexqz::bench;
using namespace vexqz::checks;

namespace {

const QString kChave = QStringLiteral(
    "I.CODIGOEMP = M.CODIGOEMP AND I.CODIGOUNIDADE = M.CODIGOUNIDADE AND I.TIPONOTA = M.TIPONOTA AND "
    "I.MODELONOTA = M.MODELONOTA AND I.CODPARTICIPANTE = M.CODPARTICIPANTE AND I.NUMERO = M.NUMERO AND I.SERIE = M.SERIE");
const QString kFiltro = QStringLiteral(
    " WHERE M.CODIGOEMP = '01' AND M.NUMERO >= ? AND M.NUMERO <= ? AND "
    "EXISTS (SELECT 1 FROM QZSRFSitDoc SIT WHERE SIT.CODIGO = M.STATUS AND SIT.CANCELADO = 'N')");

// The same rows as the window's with every "Valida" box of the headers ticked (the situation
// condition lifted by its box).
const QString kFiltroCaixas = QStringLiteral(
    " WHERE M.CODIGOEMP = '01' AND M.NUMERO >= ? AND M.NUMERO <= ? "
    "AND NOT EXISTS (SELECT 1 FROM QZCodDocF DF WHERE DF.CODIGO = M.MODELONOTA) "
    "AND NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = M.CODIGOEMP AND PJ.CODPARTICIPANTE = M.CODPARTICIPANTE) "
    "AND NOT EXISTS (SELECT 1 FROM QZSRFSitDoc SD WHERE SD.CODIGO = M.STATUS) "
    "AND NOT EXISTS (SELECT 1 FROM QZSFisNFPrIt I WHERE ") + kChave + QStringLiteral(") "
    "AND CAST(ROUND(M.VALORTOTALMERC * 100) AS BIGINT) <> (SELECT SUM(CAST(ROUND(I.VALORTOTALMERC * 100) AS BIGINT)) "
    "FROM QZSFisNFPrIt I WHERE ") + kChave + QStringLiteral(")");

// Rows of a plain SELECT, every value read; the seconds in *segundos.
int selecao(const QString& sql, const QVariantList& params, double* segundos) {
    QElapsedTimer t;
    t.start();
    StreamedRead q(gBancoDados(), sql, params);
    int linhas = 0;
    const int colunas = q.record().count();
    qint64 soma = 0;
    while (q.next()) {
        for (int c = 0; c < colunas; ++c) soma += q.value(c).toString().size();
        ++linhas;
    }
    *segundos = t.elapsed() / 1000.0;
    return soma >= 0 ? linhas : 0;
}

struct Caso {
    QString nome;
    int tipo;
    QList<int> caixas;
    QString ultimoNumero;  // the number range's end
    QString sqlSimples;
};

void mede(const ConnectSettings& banco, int n) {
    std::printf("== %s\n", qPrintable(banco.dialect));
    gBancoDados().open(banco);
    Schema::createOrUpgrade(gBancoDados());
    QElapsedTimer t;
    t.start();
    constroi(n);
    gBancoDados().execute(QStringLiteral("INSERT INTO QZSCFOP (CODIGO, DESCRICAO) VALUES ('5102', 'VENDA DE MERCADORIA')"));
    gBancoDados().execute(QStringLiteral("INSERT INTO QZCodDocF (CODIGO, DESCRICAO) VALUES ('55', 'NF-e')"));
    if (gBancoDados().backend() == Backend::PostgreSQL) {
        // The server's own catalogues are not ours to analyse: their warnings would drown the figures.
        gBancoDados().execute(QStringLiteral("SET client_min_messages = error"));
        gBancoDados().execute(QStringLiteral("ANALYZE"));
    }
    std::printf("notes: %d, lines: %d, built in %.1f s\n", n, n * 5, t.elapsed() / 1000.0);
    // From here the peak is the reads' and fills' (the grids hold their rows), not the building's.
    zeraPicoMemoria();

    const QString todos = QStringLiteral("999999999");
    const QString vinteMil = QStringLiteral("%1").arg(qMin(n, 20000), 9, 10, QLatin1Char('0'));
    const QString cabecalho = QStringLiteral(
        "SELECT M.CODIGOUNIDADE, M.TIPONOTA, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, M.DATAEMISSAO, "
        "M.DATAENTSAI, M.VALORTOTAL, M.VALORTOTALDESC, M.VALORABATNTRIB, M.VALORTOTALMERC, M.TIPOFRETE, M.VALORTOTALFRETE, "
        "M.VALORTOTALSEG, M.VALORTOTALDESP, M.TIPOPAGAMENTO, M.VALORTOTIPI, M.VALORTOTICMS, M.VALORTOTICMSST, M.VALORTOTPIS, "
        "M.VALORTOTPISST, M.VALORTOTCOFINS, M.VALORTOTCOFINSST, M.STATUS, M.CODNFSE, M.PROPRIATERCEIRO FROM QZSFisNFPrM M");
    const QString itens = QStringLiteral(
        "SELECT M.CODIGOUNIDADE, M.TIPONOTA, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, M.DATAEMISSAO, M.DATAENTSAI, "
        "I.LINHA, I.MERCADORIA, I.DESCRICAO, I.QUANTIDADE, I.UNIDMEDIDA, I.VALORTOTALMERC, I.VALORTOTALDESC, I.MOVFISICOMERC, "
        "I.STRIBICMS, I.CFOP, I.NATUREZAOPER, I.ALIQICMS, I.BASECALCICMS, I.VALORICMS, I.ALIQICMSST, I.BASECALCICMSST, "
        "I.VALORICMSST, I.PERIODOAPUR, I.STRIBIPI, I.ENQUADRAIPI, I.ALIQIPI, I.BASECALCIPI, I.VALORIPI, I.STRIBPIS, "
        "I.BASECALCPIS, I.ALIQPIS, I.QTDBASECALCPIS, I.QTDALIQPIS, I.VALORPIS, I.STRIBCOFINS, I.BASECALCCOFINS, I.ALIQCOFINS, "
        "I.QTDBASECALCCOFINS, I.QTDALIQCOFINS, I.VALORCOFINS, I.CODIGOCONTA FROM QZSFisNFPrM M JOIN QZSFisNFPrIt I ON ") + kChave;
    const QString resumo = QStringLiteral(
        "SELECT I.CFOP, SUM(I.VALORTOTALMERC), SUM(I.VALORTOTALDESC), SUM(I.VALORICMS), SUM(I.VALORICMSST), SUM(I.VALORIPI), "
        "SUM(I.VALORPIS), SUM(I.VALORCOFINS), C.DESCRICAO FROM QZSFisNFPrM M JOIN QZSFisNFPrIt I ON ") + kChave +
        QStringLiteral(" JOIN QZSCFOP C ON C.CODIGO = I.CFOP");
    const QList<Caso> casos = {
        {QStringLiteral("Header (no box)"), 0, {}, todos, cabecalho + kFiltro + QStringLiteral(" ORDER BY M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE")},
        {QStringLiteral("Header (every box)"), 0, {1, 2, 3, 4, 5}, todos, cabecalho + kFiltroCaixas + QStringLiteral(" ORDER BY M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE")},
        {QStringLiteral("Itens"), 1, {}, vinteMil, itens + kFiltro + QStringLiteral(" ORDER BY M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE, I.LINHA")},
        {QStringLiteral("Resumo CFOP"), 5, {}, todos, resumo + kFiltro + QStringLiteral(" GROUP BY I.CFOP, C.DESCRICAO ORDER BY I.CFOP")},
    };
    std::printf("%-20s %10s %12s %10s %12s %7s %10s\n", "kind", "rows", "SELECT (s)", "rows", "fill (s)", "ratio", "peak (MB)");
    frmConQZSNfP janela;
    for (const Caso& c : casos) {
        double simples = 0;
        const int linhasSimples = selecao(c.sqlSimples, {QStringLiteral("000000000"), c.ultimoNumero}, &simples);
        janela.limpar();
        janela.escolheTipo(c.tipo);
        for (int b : c.caixas) janela.chkParam(b)->setChecked(true);
        if (!c.caixas.isEmpty()) janela.txtCampo()->setCurrentText(QStringLiteral("Mercadoria"));
        janela.setValor(QStringLiteral("txtCodigoFinal"), c.ultimoNumero);
        t.restart();
        janela.consultar();
        const double preenche = t.elapsed() / 1000.0;
        const int linhas = janela.grade()->textMatrix(0, 0).isEmpty() ? 0 : janela.grade()->rows();
        std::printf("%-20s %10d %12.2f %10d %12.2f %6.1fx %10ld\n", qPrintable(c.nome), linhasSimples, simples, linhas, preenche,
                    preenche / std::max(simples, 0.001), picoMemoriaMb());
        std::fflush(stdout);
    }
    // One title click on the "Header" list: "Valor Total" sorts on its hidden key.
    janela.limpar();
    janela.consultar();
    t.restart();
    janela.ordenaPorTitulo(9);
    std::printf("title-click sort of %d rows: %.3f s, peak memory %ld MB\n", janela.grade()->rows(), t.elapsed() / 1000.0,
                picoMemoriaMb());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    gSessao().gCodigoEmp = QStringLiteral("01");
    // Messages (a capacity warning) are recorded, not shown.
    DialogService::install(new ScriptedDialogService);
    QTemporaryDir pasta;
    mede({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + pasta.path() + QStringLiteral("/bench.db")}, n);
    gBancoDados().close();
    const QString servidor = qEnvironmentVariable("VEXQZ_TEST_PG");
    if (!servidor.isEmpty()) {
        const QString esquema = QStringLiteral("bench%1").arg(QRandomGenerator::global()->generate(), 0, 36);
        try {
            mede({QStringLiteral("POSTGRESQL"), servidor + QStringLiteral(";SCHEMA=") + esquema}, n);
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
    gBancoDados().close();
    return 0;
}
