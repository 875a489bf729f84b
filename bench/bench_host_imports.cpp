// Benchmark of the imports from the host's tables: generates host documents of one kind for
// the demo unit 0002, imports them into a fresh demo database and reports documents per
// second and the peak resident memory. Two runs of different sizes show whether memory stays
// flat with the number of documents.
//
// Usage: bench_host_imports <kind> [documents=20000] [pg]
// Kinds: "servicos" (receivables without NFS-e into service notes; target 1,000 notes/s);
//        "servicosTomados" (receipts of three lines of the type of service notes taken into
//        third-party service notes; 1,000 notes/s);
//        "servicosPagos" (payables with NFS-e data, two instalments and two applications each,
//        into third-party service notes; 1,000 notes/s);
//        "ativos" (assets of unit 0001 whose view rows give acquisition credits; 1,000 rows/s);
//        "bensF120" (host assets with depreciation before and within 11/2026 into the fixed
//        assets the F120 refresh keeps: one run, the resident memory before it and its peak during it);
//        "outras" (receivables of unit 0002 into other operations, one per partner and day; 1,000 rows/s);
//        "despesas" (payables of unit 0002 into other operations, the domestic expenses, one per
//        partner and day; 2,000 rows/s on SQLite, 3,000 on PostgreSQL);
//        "retidas" (receivables with withheld instalments into withholdings at source; 1,000 rows/s);
//        "receitas" (energy receipts of three lines into energy documents; 1,000 documents/s);
//        "comunicacao" (communication receipts of three lines into communication documents),
//        "transporte" (freight entries, own and third parties', and receipts of three lines without
//        one, half each, into transport documents): 2,000 documents/s on SQLite, 3,000 on PostgreSQL;
//        "notas86" (sales notes of two lines into the IN86 own goods-note headers and lines; the
//        headers' and the lines' seconds apart, and this program's own processor time);
//        "terceiros86" (booked receipts of three lines into the IN86 third parties' goods-note
//        headers and lines: receipts per second, the same split, the import's peak memory);
//        "complementos86" (half sales notes of two lines, half receipts of three, into the four
//        IN86 complement imports of the month: PIS/Cofins of own and third parties' lines,
//        withheld taxes of own and third parties' notes; rows written per second);
//        "vendas", "compras" (sales notes and receipts of five lines of unit 0002, their partners
//        and items in the host's registers only, into the goods notes: one run, the partners and
//        items created first; target 1,500 notes/s on either backend; also the longest gap
//        between the pulses of the run, held as its window holds it: goal 250 ms);
//        "estoque86", "inventario86", "insumos86", "bens86" (host stock movements, inventory rows,
//        product structures and assets into the IN86 stock, inventory, inputs and fixed
//        assets: one run of that many host rows, the resident memory before it and its peak during it).
//        "participantes", "itens", "bensItens", "atualizaItens", "atualizaTipos", "atualizaBarras",
//        "unidades" (host partners, items, asset items, fiscal classes, item types and bar codes of
//        registered items and units of measure into the SPED
//        registers), "lancamentos86", "saldos86" (host posting lines with two history lines each,
//        and monthly account balances, into the IN86 ledger registers): one run of that many host
//        rows, the resident memory before it and its peak during it, and the longest gap between
//        the run's pulses (goal 250 ms); target 2,000 rows/s on SQLite and 1,000 on PostgreSQL.
//        "titulos86", "centros86", "participantes86", "itens86", "servicos86" (host payables with
//        a paid instalment, applications, partners, items and receivables without NFS-e into the
//        IN86 titles and their payments, cost centres, participants, items and own service
//        notes): the same, rows written per second.
//        "titulosReceber86" (receivables with an instalment received into the IN86 receivables
//        register's titles and receipts), "servicosPagos86" (payables of service notes taken, half
//        with NFS-e data, into whole IN86 third-party service notes), "servicosRecebidos86" (booked
//        receipts of service notes taken into the IN86 third-party note headers): the same.
//        "plano86", "naturezas86" (a plan of accounts and fiscal codes, one in four described
//        with nothing, into the IN86 plan and natures), "datas86" (the dates the IN86 own notes
//        and lines give the natures, participants and items they name: the three updates, each
//        alone, the slowest the result), "inventarioTerceiros86" (items received and partly
//        returned into the IN86 third parties' stock at the month end): the same.
//        "cep" (not from the host: a generated postal-code file CEP.TXT of that many lines
//        replacing the postal-code table, after a run of a tenth of them; lines per second and
//        the peak memory of each run; target 1,500 lines/s on SQLite, 1,000 on PostgreSQL; and the
//        desk's longest wait for a repaint, as the window runs it; goal 250 ms or less).
//        "reinf" (not from the host: that many service documents taken, of one provider and
//        establishment, so one R-2010 event holds them all, written as the Reinf window writes
//        its events: the desk's longest wait for a repaint; goal 250 ms or less).
// A third argument "pg" runs on PostgreSQL instead, in a schema of its own on the server named
// by VEXQZ_TEST_PG (dropped at the end) ("sqlite" keeps SQLite). A fourth, "fresh", runs the kind
// twice: on a database just loaded, no table with statistics and the server's own gathering off,
// then on every table analysed, and prints the time of the first over the second's (goal <= 2);
// VEXQZ_BENCH_FRESH set runs the first alone. Or a fourth "watch" or
// "watch=TABLE", runs the kind four times, in turn without and with a row watch alive (a window
// keeping its typing over a row of TABLE, QZFisNFPJM when none is named, of a company no import
// writes: every row written to the table is compared with it), and prints the processor time of
// each, from the database made to the end, the best of two, and their ratio (goal <= 1.1).
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <optional>

#include "Medidas.h"
#include "codes/frmTabQZCep.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "run/LongRun.h"
#include "platform/RowWatch.h"
#include "in86/accounting/ImportacaoHostContabil.h"
#include "in86/assets/ImportacaoBensHost.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/codes/ImportacoesCodigos.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/service_notes/ImportacaoServicosHost.h"
#include "in86/goods_notes/ImportacaoComplementosHost.h"
#include "in86/goods_notes/ImportacaoNotasHost.h"
#include "in86/stock/ImportacaoEstoqueHost.h"
#include "in86/stock/ImportacaoInsumosHost.h"
#include "in86/stock/ImportacaoInventarioHost.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "reinf/events/ReinfEventWriter.h"
#include "shell/Schema.h"
#include "sped/registers/assets/AssetImport.h"
#include "platform/StatementReuse.h"
#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"
#include "sped/registers/goodsnotes/HostNoteImport.h"
#include "sped/registers/other/OtherImports.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "sped/registers/servicenotes/ServiceNoteImport.h"

using namespace vexqz;

namespace {

long picoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// The processor time this process spent so far, user and system, in seconds: beside the wall
// time it tells the program's own work from its waits on the server.
double tempoProcessador() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto seg = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seg(uso.ru_utime) + seg(uso.ru_stime);
}

// The resident memory now and the peak since the last reset (Linux: VmRSS and VmHWM).
long memoriaKb(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(int(std::strlen(campo))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak afresh, so that what follows is measured alone.
void zeraPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Whether the host's tables are left as just loaded, with no statistics (VEXQZ_BENCH_FRESH).
bool semEstatisticas() { return !qEnvironmentVariableIsEmpty("VEXQZ_BENCH_FRESH"); }

// The host's tables on PostgreSQL carry the planner's statistics (autovacuum keeps them); rows
// generated a moment ago have none yet, and the planner would read them as empty. Left so when
// the bench measures a run on a database just loaded, none of its tables analysed.
void estatisticas() {
    if (gBancoDados().backend() == Backend::PostgreSQL && !semEstatisticas()) {
        // The server's own catalogues are not ours to analyse: their warnings would drown the figures.
        gBancoDados().execute(QStringLiteral("SET client_min_messages = error"));
        gBancoDados().execute(QStringLiteral("ANALYZE"));
    }
}

// Receivable documents without NFS-e, each with two instalments, numbered from `primeiro`.
void geraRecebiveis(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString numero = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
            const QString cliente = n % 2 ? QStringLiteral("00001") : QStringLiteral("00002");
            const QString valor = QStringLiteral("%1.%2").arg(100 + n % 900).arg(n % 100, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO DOCUMENTOR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                      "TIPOEMPRESA, CODIGOEMPRESA, STATUS, EMISSAO, CHEGADA, VALORTOTAL) VALUES "
                                      "('01', '0002    ', 'FATSERV   ', 'B  ', ?, 'C', ?, '00', ?, ?, ?)"),
                       {numero, cliente, QStringLiteral("2026-11-%1 10:00:00").arg(1 + n % 28, 2, 10, QLatin1Char('0')),
                        QStringLiteral("2026-11-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')), valor});
            for (const char* parcela : {"001", "002"})
                db.execute(QStringLiteral("INSERT INTO PARCELAR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                          "PARCELA, VALOR, VALORPIS, VALORCOFINS) VALUES ('01', '0002    ', 'FATSERV   ', "
                                          "'B  ', ?, ?, 0, 0, 0)"),
                           {numero, QLatin1String(parcela)});
        }
    });
    estatisticas();
}

// One section of the service-note import over the host documents numbered up to `ultimo`
// (`oque` names them): its notes per second, beside this program's own processor time.
double importaServicos(const ParametrosImportacaoServicos& p, int secao, const char* oque, int ultimo) {
    QElapsedTimer t;
    t.start();
    const double cpu = tempoProcessador();
    const ResultadoImportacaoServicos r = ImportacaoNotasServico(p).executa();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d %s: %d notes written, %d failed%s; %.2f s (this program's processor %.2f s), %.0f notes/s; "
                "peak memory %ld kB\n",
                ultimo, oque, r.notas[secao], r.falhas, r.interrompida ? ", interrupted" : "", s,
                tempoProcessador() - cpu, r.notas[secao] / s, picoMemoriaKb());
    return r.notas[secao] / s;
}

double servicos(int primeiro, int quantidade) {
    geraRecebiveis(primeiro, quantidade);
    ParametrosImportacaoServicos p;
    p.unidade = QStringLiteral("0002");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.terceirosNrm = p.terceirosCpa = false;
    p.docCrbInicial = p.docCrbFinal = QStringLiteral("FATSERV");
    p.percBC = Valor::fromInt(100);
    p.percPis = *Valor::parse(QStringLiteral("1,65"));
    p.percCofins = *Valor::parse(QStringLiteral("7,6"));
    p.servico = QStringLiteral("SERV0002");
    p.stribPis = p.stribCofins = QStringLiteral("01");
    // A second run over the same documents replaces every note: it imports them all again.
    return importaServicos(p, 0, "receivables", primeiro + quantidade - 1);
}

// Assets BNnnnnnnnn acquired on days spread over 2025 and 2026, each with its treatment: ten
// characters, the width of the host's asset number.
void geraBens(int primeiro, int quantos) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantos; ++n) {
            const QString numero = QStringLiteral("BN%1").arg(n, 8, 10, QLatin1Char('0'));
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
    estatisticas();
}

double importaAtivos(int quantos) {
    gBancoDados().execute(QStringLiteral("DELETE FROM INFOTRIBBEM WHERE NUMEROBEM LIKE 'BN%'"));
    gBancoDados().execute(QStringLiteral("DELETE FROM CADBENS WHERE NUMEROBEM LIKE 'BN%'"));
    geraBens(1, quantos);
    AssetImport imp(gBancoDados(), QStringLiteral("01"), QStringLiteral("0001"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    QElapsedTimer t;
    const double cpu = tempoProcessador();
    t.start();
    const AssetImportResult r = imp.importaOperacoes();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d assets: %d view rows, %d written; %.2f s (this process's processor time %.2f s), %.0f rows/s; "
                "peak memory %ld kB\n",
                quantos, r.lidos, r.gravados, s, tempoProcessador() - cpu, r.lidos / s, picoMemoriaKb());
    return r.lidos / s;
}

// `quantos` host assets, each with an acquisition and a depreciation before and within 11/2026,
// then the fixed assets' refresh of that month.
void atualizaBensF120(int quantos) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = 1; n <= quantos; ++n) {
            const QString bem = QStringLiteral("BF%1").arg(n, 8, 10, QLatin1Char('0'));
            const QDate aquisicao = QDate(2025, 1, 1).addDays(n % 300);
            db.execute(QStringLiteral("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, ABREVIADO, CODIGOITEM, MODELO, MARCA, "
                                      "UNIDADEMEDIDA, DOCREF, NUMREF, INCORPORACAO, VALOR, CONTACONTABILI, "
                                      "CONTACONTABILD, TIPOBEM, STATUS, TIPODEPRECIA) VALUES ('01', ?, 'TORNO', "
                                      "'MAQ001', 'M', 'K', 'UN', 'NF', '123', ?, 1000, '1.1', '1.2', 'MAQ', 'A', 'D10')"),
                       {bem, aquisicao});
            const char* movimento = "INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, SEQUENCIA, DATAMOV, TRANSACAO, "
                                    "VALOR1) VALUES ('01', ?, ?, ?, ?, ?)";
            db.execute(QLatin1String(movimento), {bem, 1, aquisicao, QStringLiteral("AQ"), 1000});
            db.execute(QLatin1String(movimento), {bem, 2, QDate(2026, 5, 28), QStringLiteral("DP"), -8.33});
            db.execute(QLatin1String(movimento), {bem, 3, QDate(2026, 11, 28), QStringLiteral("DP"), -8.33});
        }
    });
    estatisticas();
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    AssetImport imp(db, QStringLiteral("01"), QStringLiteral("0001"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    const AssetImportResult r = imp.atualizaBens();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d host assets: %d read, %d written%s; %.2f s, %.0f rows/s; resident memory %ld kB "
                "before the refresh, its peak during the refresh %ld kB\n",
                quantos, r.lidos, r.gravados, r.interrompida ? ", interrupted" : "", s, r.gravados / s, antes,
                memoriaKb("VmHWM:"));
}

// Receivable documents FATOUT/FATRET of unit 0002 numbered from `primeiro`: partner n % 1000 (in
// the host register and, for the withholdings, a SPED participant), day n / 1000 of 10/2026, so
// every document makes a row of its own. Withheld documents carry PIS and Cofins on the instalment.
void geraOutras(int primeiro, int quantidade, bool retidas) {
    Database& db = gBancoDados();
    const QString tipoDoc = retidas ? QStringLiteral("FATRET    ") : QStringLiteral("FATOUT    ");
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString numero = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
            const QString cliente = QString::number(10000 + n % 1000);
            const QString dia = QStringLiteral("2026-10-%1").arg(1 + (n / 1000) % 28, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO DOCUMENTOR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                      "TIPOEMPRESA, CODIGOEMPRESA, EMISSAO) VALUES ('01', '0002    ', ?, 'B  ', ?, 'C', ?, ?)"),
                       {tipoDoc, numero, cliente, dia + QStringLiteral(" 10:00:00")});
            db.execute(QStringLiteral("INSERT INTO PARCELAR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                      "PARCELA, VALOR, VALORPIS, VALORCOFINS, VALORCSLL, RECEBIMENTO) VALUES ('01', "
                                      "'0002    ', ?, 'B  ', ?, '001', ?, ?, ?, ?, ?)"),
                       {tipoDoc, numero, QStringLiteral("%1.00").arg(100 + n % 900), retidas ? "0.65" : "0",
                        retidas ? "3.00" : "0", retidas ? "1.00" : "0", dia + QStringLiteral(" 00:00:00")});
        }
    });
    estatisticas();
}

void geraParceiros(bool participantes, int quantos = 1000) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int i = 0; i < quantos; ++i) {
            const QString codigo = QString::number(10000 + i);
            db.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CPF, "
                                      "AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_PAIS, AEMPR_CONTA) VALUES ('C', ?, ?, '00000000000', "
                                      "' ', ?, 'BR', '3.1.01.001')"),
                       {codigo, QStringLiteral("CLIENTE ") + codigo, QStringLiteral("0%1000195").arg(codigo, 7, QLatin1Char('1'))});
            if (participantes)
                db.execute(QStringLiteral("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF, "
                                          "PAIS, IndNatRetencao, CodigoRetPIS, CodigoRetCOFINS) VALUES ('01', ?, ?, ?, 'BR', "
                                          "'03', ?, ?)"),
                           {(QStringLiteral("C") + codigo).leftJustified(14), QStringLiteral("CLIENTE ") + codigo,
                            QStringLiteral("%1000195").arg(codigo, 7, QLatin1Char('1')), QStringLiteral("5979"),
                            i % 2 ? QStringLiteral("5960") : QStringLiteral("5979")});
        }
    });
    estatisticas();
}

// The other operations of unit 0002 in 10/2026 from the receivables of one document type.
ParametrosOutrasOperacoes outrasDeOutubro(const QString& documento) {
    ParametrosOutrasOperacoes p;
    p.empresa = QStringLiteral("01");
    p.unidade = QStringLiteral("0002");
    p.inicial = QDate(2026, 10, 1);
    p.final_ = QDate(2026, 10, 31);
    p.documentoInicial = p.documentoFinal = documento;
    p.percBC = Valor::fromInt(100);
    p.percPis = *Valor::parse(QStringLiteral("1,65"));
    p.percCofins = *Valor::parse(QStringLiteral("7,6"));
    p.indOper = QStringLiteral("1");
    p.mercadoria = QStringLiteral("SERV0002");
    p.stribPis = p.stribCofins = QStringLiteral("01");
    return p;
}

double importaOutras(int primeiro, int quantidade, bool retidas) {
    geraOutras(primeiro, quantidade, retidas);
    QElapsedTimer t;
    t.start();
    ResultadoImportacaoOutras r;
    if (retidas) {
        ParametrosRetencoes p;
        p.empresa = QStringLiteral("01");
        p.unidade = QStringLiteral("0002");
        p.inicial = QDate(2026, 10, 1);
        p.final_ = QDate(2026, 10, 31);
        r = ImportacaoRetencoes(p).executa();
    } else {
        r = ImportacaoOutrasOperacoes(outrasDeOutubro(QStringLiteral("FATOUT"))).executa();
    }
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d documents: %d groups, %d rows written, %d failed%s; %.2f s, %.0f rows/s; peak memory %ld kB\n",
                primeiro + quantidade - 1, r.lidos, r.gravados, r.falhas, r.interrompida ? ", interrupted" : "", s,
                r.gravados / s, picoMemoriaKb());
    return r.gravados / s;
}

// Payables FATDSP of unit 0002 numbered from `primeiro`, arrived on day n / 4000 of 10/2026 from
// domestic partner n % 4000 (those geraParceiros makes), one instalment each, then the other
// operations' import of the domestic expenses: every document a row of its own, up to 112,000.
double importaDespesas(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QVariantList chave{QString::number(10000 + n % 4000), QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))};
            const QDate dia(2026, 10, 1 + (n / 4000) % 28);
            db.execute(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                      "CODIGODOCUMENTO, SERIE, NUMERO, CHEGADA, EMISSAO, VALORTOTAL) VALUES ('01', "
                                      "'0002    ', 'C', ?, 'FATDSP    ', 'B  ', ?, ?, ?, ?)"),
                       QVariantList(chave) << QDateTime(dia, QTime(8, 0)) << dia << 100 + n % 900);
            db.execute(QStringLiteral("INSERT INTO PARCELAP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                      "CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, VENCIMENTO, VALOR, VALORPIS, VALORCOFINS) "
                                      "VALUES ('01', '0002    ', 'C', ?, 'FATDSP    ', 'B  ', ?, '001', ?, ?, 0, 0)"),
                       QVariantList(chave) << dia.addMonths(1) << 100 + n % 900);
        }
    });
    estatisticas();
    // The payables' own: an acquisition with its credit.
    ParametrosOutrasOperacoes p = outrasDeOutubro(QStringLiteral("FATDSP"));
    p.despesas = true;
    p.indOper = QStringLiteral("0");
    p.stribPis = p.stribCofins = QStringLiteral("50");
    p.bcCred = QStringLiteral("03");
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(p).executa();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d payables: %d groups, %d rows written, %d failed%s; %.2f s, %.0f rows/s; resident memory %ld kB "
                "before the import, its peak during the import %ld kB\n",
                primeiro + quantidade - 1, r.lidos, r.gravados, r.falhas, r.interrompida ? ", interrupted" : "", s,
                r.gravados / s, antes, memoriaKb("VmHWM:"));
    return r.gravados / s;
}

// Receipts RCnnnnnnnn of the demo supplier 00002, three lines each under two tax situations: energy
// receipts by default, or receipts of another type whose lines name an item.
void geraRecibos(int primeiro, int quantidade, const QString& tipo = QStringLiteral("ENE01"),
                 const QString& item = QString()) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString nrm = QStringLiteral("RC%1").arg(n, 8, 10, QLatin1Char('0'));
            const QString dia = QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                                      "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, "
                                      "ANRMC_SERIE_NF, ANRMC_VALOR_NF, ANRMC_VALOR_ITENS) VALUES ('01', '0001    ', ?, "
                                      "?, ?, ?, 'F', '00002', ?, '9', 300, 300)"),
                       {nrm, tipo, dia, dia, QString::number(n)});
            for (int l = 1; l <= 3; ++l)
                db.execute(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, "
                                          "ANRMI_LINHA_NRM, ANRMI_VLR_MATERIAL, ANRMI_BASE_ICM, ANRMI_VALOR_ICM, "
                                          "ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_VALOR_PIS, "
                                          "ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, ANRMI_VALOR_COFINS, "
                                          "ANRMI_COD_ITEM) "
                                          "VALUES ('01', '0001    ', ?, ?, 100, 100, 18, ?, 100, 1.65, 1.65, ?, 100, 7.6, 7.6, ?)"),
                           {nrm, QStringLiteral("00%1").arg(l), l == 3 ? QStringLiteral("70") : QStringLiteral("50"),
                            l == 3 ? QStringLiteral("70") : QStringLiteral("50"), item});
        }
    });
    estatisticas();
}

double receitas(int primeiro, int quantidade) {
    geraRecibos(primeiro, quantidade);
    docs::ParametrosImportacao p;
    p.unidade = QStringLiteral("0001    ");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.bcCred = QStringLiteral("04");
    QElapsedTimer t;
    t.start();
    const docs::ResultadoImportacao r = docs::importaEnergia(p);
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d receipts: %d documents written, %d failed%s; %.2f s, %.0f documents/s; peak memory %ld kB\n",
                primeiro + quantidade - 1, r.documentos, r.falhas, r.interrompida ? ", interrupted" : "", s,
                r.documentos / s, picoMemoriaKb());
    return r.documentos / s;
}

// Transport documents numbered from 100000 + `primeiro`: an odd n a freight entry of the demo carrier (every
// fourth one the company's own CT-e to the demo customer, by emission date), an even n a receipt
// of a CT-e type without a freight entry, three lines whose fiscal code recovers both taxes.
void geraTransportes(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString dia = QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            if (n % 2) {
                const bool propria = n % 4 == 1;
                db.execute(QStringLiteral("INSERT INTO ADMANRFE (ANRFE_EMPRESA, ANRFE_UNIDADE, ANRFE_TIPO_TRANS, "
                                          "ANRFE_COD_TRANS, ANRFE_TIPO_NF, ANRFE_NUM_NF, ANRFE_SERIE_NF, ANRFE_DATA_EMI, "
                                          "ANRFE_DATA_CHE, ANRFE_CHAVE_CTE, ANRFE_VALOR_NF, ANRFE_BASE_ICMS, "
                                          "ANRFE_CRED_ICMS, ANRFE_CST_PIS, ANRFE_BASE_PIS, ANRFE_PERC_PIS, ANRFE_CRED_PIS, "
                                          "ANRFE_CST_COFINS, ANRFE_BASE_COFINS, ANRFE_PERC_COFINS, ANRFE_CRED_COFINS, "
                                          "ANRFE_COD_FISCAL, ANRFE_NUM_NRM) VALUES ('01', '0001    ', ?, '00001', ?, ?, "
                                          "'1', ?, ?, ?, 850, 850, 102, '50', 850, 1.65, 14.03, '50', 850, 7.6, 64.6, "
                                          "?, ' ')"),
                           {propria ? QStringLiteral("C") : QStringLiteral("T"),
                            propria ? QStringLiteral("CTE02") : QStringLiteral("CTE01"), QString::number(100000 + n), dia, dia,
                            QStringLiteral("352611778889990001815700100%1").arg(n, 17, 10, QLatin1Char('0')),
                            propria ? QStringLiteral("535301") : QStringLiteral("135301")});
                continue;
            }
            const QString nrm = QStringLiteral("TR%1").arg(n, 8, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                                      "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, "
                                      "ANRMC_SERIE_NF, ANRMC_VALOR_NF, ANRMC_VALOR_ITENS) VALUES ('01', '0001    ', ?, "
                                      "'CTE01', ?, ?, 'T', '00001', ?, '2', 300, 300)"),
                       {nrm, dia, dia, QString::number(100000 + n)});
            for (int l = 1; l <= 3; ++l)
                db.execute(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, "
                                          "ANRMI_LINHA_NRM, ANRMI_VLR_MATERIAL, ANRMI_COD_FISCAL, ANRMI_BASE_ICM, "
                                          "ANRMI_CRED_ICM, ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_CRED_PIS, "
                                          "ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, ANRMI_CRED_COFINS) "
                                          "VALUES ('01', '0001    ', ?, ?, 100, '135301', 100, 12, ?, 100, 1.65, 1.65, ?, "
                                          "100, 7.6, 7.6)"),
                           {nrm, QStringLiteral("00%1").arg(l), l == 3 ? QStringLiteral("53") : QStringLiteral("50"),
                            l == 3 ? QStringLiteral("53") : QStringLiteral("50")});
        }
    });
    estatisticas();
}

// Communication receipts (the demo operator's type, model 62) of three lines into communication
// documents, the energy road without the goods-note register's look-up; or the transport import
// over both its host sources (freight entries, then receipts without one).
double comunicacaoOuTransporte(bool transporte, int primeiro, int quantidade) {
    if (transporte)
        geraTransportes(primeiro, quantidade);
    else
        geraRecibos(primeiro, quantidade, QStringLiteral("TEL01"));
    docs::ParametrosImportacao p;
    p.unidade = QStringLiteral("0001    ");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    const docs::ResultadoImportacao r = transporte ? docs::importaTransporte(p) : docs::importaComunicacao(p);
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d %s: %d documents written, %d failed%s; %.2f s, %.0f documents/s; resident memory %ld kB "
                "before the import, its peak during the import %ld kB\n",
                primeiro + quantidade - 1, transporte ? "freight entries and receipts" : "receipts", r.documentos,
                r.falhas, r.interrompida ? ", interrupted" : "", s, r.documentos / s, antes, memoriaKb("VmHWM:"));
    return r.documentos / s;
}

// The receipts' section of the service-note import: receipts of the demo's type of service notes
// taken, their lines the demo service SERV0001, into third-party service notes.
double servicosTomados(int primeiro, int quantidade) {
    // The item as the host's item register holds it, sixteen characters: its lines are the note's.
    geraRecibos(primeiro, quantidade, QStringLiteral("NFST "), QStringLiteral("SERV0001        "));
    ParametrosImportacaoServicos p;
    p.unidade = QStringLiteral("0001");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.propria = p.terceirosCpa = false;
    return importaServicos(p, 1, "receipts", primeiro + quantidade - 1);
}

// Payables with NFS-e data of the demo supplier F00001 in unit 0001, numbered from `primeiro`,
// each with two instalments and two applications of the demo categories (the account most of
// them name goes to the note's line).
void geraPagaveis(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    const QString chave = QStringLiteral("CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, "
                                         "NUMERO");
    const QString valoresChave = QStringLiteral("'01', '0001    ', 'F', '00001', 'NFSTOM    ', '1  ', ?");
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString numero = QStringLiteral("P%1").arg(n, 9, 10, QLatin1Char('0'));
            const QString dia = QStringLiteral("2026-11-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            const QString valor = QStringLiteral("%1.%2").arg(100 + n % 900).arg(n % 100, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO DOCUMENTOP (%1, CHEGADA, EMISSAO, VALORTOTAL) VALUES (%2, ?, ?, ?)")
                           .arg(chave, valoresChave),
                       {numero, dia + QStringLiteral(" 08:00:00"), dia, valor});
            db.execute(QStringLiteral("INSERT INTO INFOFISCALP (%1, CHAVENFSE, COMPETENCIA, VALORSERVICO, VALORDEDUCAO, "
                                      "ALIQUOTA, VALORISS) VALUES (%2, ?, ?, ?, 0, 5, 0)")
                           .arg(chave, valoresChave),
                       {numero, QStringLiteral("NFSE") + numero, dia, valor});
            for (const char* parcela : {"001", "002"})
                db.execute(QStringLiteral("INSERT INTO PARCELAP (%1, PARCELA, VENCIMENTO, VALOR, VALORPIS, VALORCOFINS) "
                                          "VALUES (%2, ?, '2026-12-22', 0, 0, 0)")
                               .arg(chave, valoresChave),
                           {numero, QLatin1String(parcela)});
            for (const char* categoria : {"CAT01     ", "CAT02     "})
                db.execute(QStringLiteral("INSERT INTO APLICACAOP (%1, CODIGOAPLICACAO, CODIGOCATEGORIA, VALOR) "
                                          "VALUES (%2, ?, ?, 0)")
                               .arg(chave, valoresChave),
                           {numero, QString::fromLatin1(categoria).replace(QLatin1String("CAT"), QLatin1String("APL")),
                            QLatin1String(categoria)});
        }
    });
    estatisticas();
}

// The payables' section of the service-note import: payables with NFS-e data into third-party
// service notes.
double servicosPagos(int primeiro, int quantidade) {
    geraPagaveis(primeiro, quantidade);
    ParametrosImportacaoServicos p;
    p.unidade = QStringLiteral("0001");
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.propria = p.terceirosNrm = false;
    p.percBCEnt = Valor::fromInt(100);
    p.percPisCp = *Valor::parse(QStringLiteral("1,65"));
    p.percCofinsCp = *Valor::parse(QStringLiteral("7,6"));
    p.servicoCp = QStringLiteral("SERV0002");
    p.stribPisCp = p.stribCofinsCp = QStringLiteral("50");
    return importaServicos(p, 2, "payables", primeiro + quantidade - 1);
}

// Sales notes of unit 0002 numbered from 100000 + `primeiro`, two lines each, on the days of 11/2026.
void geraVendas(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString numero = QStringLiteral("%1").arg(100000 + n, 10, 10, QLatin1Char('0'));
            const QString dia = QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA, "
                                      "ANFCD_FLAG_NOTA, ANFCD_DATA_EMISSAO, ANFCD_DATA_ENT_SAI, ANFCD_TIPO_OPER, "
                                      "ANFCD_TIPO_EMPR, ANFCD_CLIENTE, ANFCD_TOT_PRODUT, ANFCD_TOT_NOTA, ANFCD_FRETE, "
                                      "ANFCD_NATU_OPER) VALUES ('01', '0002    ', 'S', ?, 'N', ?, ?, 'VEN01', 'C', "
                                      "'00001', 300, 300, '01', '5.102')"),
                       {numero, dia, dia});
            for (const char* linha : {"01", "02"})
                db.execute(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, "
                                          "ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_ENTR, "
                                          "ANFLN_UNID_MEDIDA, ANFLN_VALOR_UNIT, ANFLN_VALOR_ENTR, ANFLN_COD_FISCAL, "
                                          "ANFLN_BASE_ICMS, ANFLN_PERC_ICMS, ANFLN_VALOR_ICMS) VALUES ('01', '0002    ', "
                                          "'S', ?, ?, 'PROD0001', 10, 'PCT', 15, 150, '510201', 150, 18, 27)"),
                           {numero, QLatin1String(linha)});
        }
    });
    estatisticas();
}

// The seconds of a headers' import and then its lines' (to the end of both), and this program's
// processor time over both: the rest is the server's work and the wait for it.
struct CabecalhosELinhas {
    double cabecalhos = 0, total = 0, processador = 0;
};
CabecalhosELinhas medeCabecalhosELinhas(const std::function<void()>& cabecalhos, const std::function<void()>& linhas) {
    CabecalhosELinhas m;
    QElapsedTimer t;
    t.start();
    const double cpu = tempoProcessador();
    cabecalhos();
    m.cabecalhos = t.nsecsElapsed() / 1e9;
    linhas();
    m.total = t.nsecsElapsed() / 1e9;
    m.processador = tempoProcessador() - cpu;
    return m;
}

double notas86(int primeiro, int quantidade) {
    geraVendas(primeiro, quantidade);
    const QString unidade = QStringLiteral("0002    "), inicial = QStringLiteral("20261101"),
                  final = QStringLiteral("20261130");
    in86::ResultadoImportacaoHost c, l;
    const CabecalhosELinhas m = medeCabecalhosELinhas([&] { c = in86::ImportaNotasPropriasHost(unidade, inicial, final); },
                                                      [&] { l = in86::ImportaItensPropriosHost(unidade, inicial, final); });
    std::printf("  %d notes: %d headers and %d lines written, %d refused%s; %.2f s (headers %.2f s, lines %.2f s; "
                "this program's processor %.2f s), %.0f notes/s; peak memory %ld kB\n",
                primeiro + quantidade - 1, c.gravados, l.gravados, int(c.recusados.size() + l.recusados.size()),
                c.interrompida || l.interrompida ? ", interrupted" : "", m.total, m.cabecalhos, m.total - m.cabecalhos,
                m.processador, c.gravados / m.total, picoMemoriaKb());
    return c.gravados / m.total;
}

// Receipts of unit 0002 (the distributor's NF-e of the demo, numbered from `primeiro`), three
// lines each with PIS/Cofins and their own book entry, booked on the days of 11/2026.
void geraRecebimentos86(int primeiro, int quantidade) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (int n = primeiro; n < primeiro + quantidade; ++n) {
            const QString nrm = QStringLiteral("RT%1").arg(n, 8, 10, QLatin1Char('0'));
            const QString dia = QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                                      "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, "
                                      "ANRMC_SERIE_NF, ANRMC_VALOR_NF, ANRMC_VALOR_ITENS, ANRMC_VALOR_FRETE, "
                                      "ANRMC_PERC_IRRF, ANRMC_BASE_IRRF, ANRMC_VALOR_IRRF) VALUES ('01', '0002    ', ?, "
                                      "'NFE01', ?, ?, 'F', '00001', ?, '1  ', 300, 300, 0, 1.5, 300, 4.5)"),
                       {nrm, dia, dia, QString::number(n)});
            for (int l = 1; l <= 3; ++l)
                db.execute(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, "
                                          "ANRMI_LINHA_NRM, ANRMI_NUM_LANC, ANRMI_COD_ITEM, ANRMI_QTD_BRUTA, "
                                          "ANRMI_VLR_MATERIAL, ANRMI_COD_ORIG, ANRMI_COD_TRIB, ANRMI_COD_FISCAL, "
                                          "ANRMI_BASE_ICM, ANRMI_PERC_ICM, ANRMI_VALOR_ICM, ANRMI_CST_IPI, ANRMI_NBMSH, "
                                          "ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_VALOR_PIS, "
                                          "ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, ANRMI_VALOR_COFINS) "
                                          "VALUES ('01', '0002    ', ?, ?, ?, 'PROD0002        ', 10, 100, '0', '00', "
                                          "'110201', 100, 12, 12, '49', '09012100', '50', 100, 1.65, 1.65, '50', 100, "
                                          "7.6, 7.6)"),
                           {nrm, QStringLiteral("00%1").arg(l), QStringLiteral("%1").arg(3 * n + l, 10, 10, QLatin1Char('0'))});
            db.execute(QStringLiteral("INSERT INTO LVFAREHD (AREHD_EMPRESA, AREHD_UNIDADE, AREHD_NUM_NRM, AREHD_STATUS, "
                                      "AREHD_DATA_ENT) VALUES ('01', '0002    ', ?, 'N', ?)"),
                       {nrm, dia});
        }
    });
    estatisticas();
}

// Receipts with their lines into the IN86 third parties' headers and lines: receipts per
// second, the headers' and the lines' seconds apart, and the peak memory of the import alone.
double terceiros86(int quantidade) {
    geraRecebimentos86(1, quantidade);
    const QString unidade = QStringLiteral("0002    "), inicial = QStringLiteral("20261101"),
                  final = QStringLiteral("20261130");
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    in86::ResultadoImportacaoTerceiros c, l;
    const CabecalhosELinhas m =
        medeCabecalhosELinhas([&] { c = in86::ImportaNotasTerceirosHost(unidade, inicial, final); },
                              [&] { l = in86::ImportaItensTerceirosHost(unidade, inicial, final); });
    const int recusados = int(c.recebimentos.recusados.size() + c.fretes.recusados.size() +
                              l.recebimentos.recusados.size() + l.fretes.recusados.size());
    const bool interrompida = c.recebimentos.interrompida || c.fretes.interrompida || l.recebimentos.interrompida ||
                              l.fretes.interrompida;
    std::printf("  %d receipts: %d headers and %d lines written, %d refused%s; %.2f s (headers %.2f s, lines %.2f s; "
                "this program's processor %.2f s), %.0f receipts/s; resident memory %ld kB before the import, its "
                "peak during the import %ld kB\n",
                quantidade, c.recebimentos.gravados + c.fretes.gravados, l.recebimentos.gravados + l.fretes.gravados,
                recusados, interrompida ? ", interrupted" : "", m.total, m.cabecalhos, m.total - m.cabecalhos,
                m.processador, c.recebimentos.gravados / m.total, antes, memoriaKb("VmHWM:"));
    return c.recebimentos.gravados / m.total;
}

// The four complement imports of one month over `quantidade` host documents, half sales notes
// of two lines, half receipts of three: the PIS/Cofins of the own exit lines and of the third
// parties' lines, the withheld taxes of the own exits and of the third parties' notes. Rows
// written per second over the four, and the peak memory of the imports alone.
double complementos86(int quantidade) {
    geraVendas(1, qMax(1, quantidade / 2));
    geraRecebimentos86(1, qMax(1, quantidade - quantidade / 2));
    const QString unidade = QStringLiteral("0002    "), inicial = QStringLiteral("20261101"),
                  final = QStringLiteral("20261130");
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    const double cpu = tempoProcessador();
    int gravados = 0, recusados = 0;
    bool interrompida = false;
    const auto soma = [&](const char* nome, const in86::ResultadoImportacaoHost& r, double desde) {
        gravados += r.gravados;
        recusados += int(r.recusados.size());
        interrompida = interrompida || r.interrompida;
        std::printf("    %s: %d written, %.2f s\n", nome, r.gravados, t.nsecsElapsed() / 1e9 - desde);
    };
    double desde = 0;
    soma("PIS/Cofins of the own exit lines", in86::ImportaPisCofinsItensPropriosHost(QStringLiteral("S"), unidade, inicial, final),
         desde);
    desde = t.nsecsElapsed() / 1e9;
    const in86::ResultadoImportacaoTerceiros pc = in86::ImportaPisCofinsItensTerceirosHost(unidade, inicial, final);
    soma("PIS/Cofins of the third parties' lines", pc.recebimentos, desde);
    soma("  and of their freight", pc.fretes, desde);
    desde = t.nsecsElapsed() / 1e9;
    soma("withheld taxes of the own exits", in86::ImportaRetencoesPropriasHost(QStringLiteral("S"), unidade, inicial, final),
         desde);
    desde = t.nsecsElapsed() / 1e9;
    const in86::ResultadoImportacaoTerceiros rt = in86::ImportaRetencoesTerceirosHost(unidade, inicial, final);
    soma("withheld taxes of the third parties' notes", rt.recebimentos, desde);
    soma("  and of their freight", rt.fretes, desde);
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d documents: %d rows written, %d refused%s; %.2f s (this program's processor %.2f s), %.0f rows/s; "
                "resident memory %ld kB before the imports, their peak %ld kB\n",
                quantidade, gravados, recusados, interrompida ? ", interrupted" : "", s, tempoProcessador() - cpu,
                gravados / s, antes, memoriaKb("VmHWM:"));
    return gravados / s;
}

// An IN86 import over `quantos` host rows made before it, measured alone: its rows, rate and the
// resident memory before it and at its peak. Answers its result and its rate.
std::pair<in86::ResultadoImportacaoHost, double> medeIn86(int quantos,
                                                          const std::function<in86::ResultadoImportacaoHost()>& importa) {
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    const in86::ResultadoImportacaoHost r = importa();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  %d host rows: %d read, %d written, %d refused%s; %.2f s, %.0f rows/s; resident memory %ld kB "
                "before the import, its peak during the import %ld kB\n",
                quantos, r.lidos, r.gravados, int(r.recusados.size()), r.interrompida ? ", interrupted" : "", s,
                r.gravados / s, antes, memoriaKb("VmHWM:"));
    return {r, r.gravados / s};
}

// `quantos` host rows of one kind of the IN86 stock and asset imports, then that import.
void importaIn86(const char* tipo, int quantos) {
    Database& db = gBancoDados();
    const QString empresa = QStringLiteral("01"), unidade = QStringLiteral("0001    ");
    const auto item = [](int n) { return QStringLiteral("BI%1").arg(n, 8, 10, QLatin1Char('0')).leftJustified(16); };
    const bool estoque = std::strcmp(tipo, "estoque86") == 0, inventario = std::strcmp(tipo, "inventario86") == 0,
               insumos = std::strcmp(tipo, "insumos86") == 0;
    db.transaction([&] {
        for (int n = 1; n <= quantos; ++n) {
            if (estoque) {
                if (n == 1) db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, "
                                                      "AITCD_UNID_MEDIDA) VALUES (?, 'ITEM', 'UN')"), {item(1)});
                db.execute(QStringLiteral("INSERT INTO LVFARCPE (ARCPE_EMPRESA, ARCPE_UNIDADE, ARCPE_SEQUENCIA, ARCPE_DATA, "
                                          "ARCPE_COD_ITEM, ARCPE_TIPO, ARCPE_DOCU, ARCPE_SERIE, ARCPE_NUM_DOCUM, "
                                          "ARCPE_ENTR_SAIDA, ARCPE_QTD_ESTOQUE, ARCPE_VALOR, ARCPE_COD_FISCAL) VALUES "
                                          "(?, ?, ?, ?, ?, '55', '', '1', ?, ?, 10, 100, '1102')"),
                           {empresa, unidade, 1000000 + n, QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')),
                            item(1), QStringLiteral("%1").arg(n, 12, 10, QLatin1Char('0')),
                            n % 2 ? QStringLiteral("+") : QStringLiteral("-")});
                continue;
            }
            if (!std::strcmp(tipo, "bens86")) {
                const QString bem = QStringLiteral("BB%1").arg(n, 8, 10, QLatin1Char('0'));
                db.execute(QStringLiteral("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, ABREVIADO, CODIGOITEM, MODELO, MARCA, "
                                          "UNIDADEMEDIDA, DOCREF, NUMREF, INCORPORACAO, VALOR, CONTACONTABILI, "
                                          "CONTACONTABILD, TIPOBEM, STATUS, TIPODEPRECIA) VALUES (?, ?, 'TORNO', "
                                          "'MAQ001', 'M', 'K', 'UN', 'NF', '123', ?, 1000, '1.1', '1.2', 'MAQ', 'A', 'D10')"),
                           {empresa, bem, QDate(2025, 1, 1).addDays(n % 300)});
                db.execute(QStringLiteral("INSERT INTO MOVIMENTOBENS (CODIGOEMP, NUMEROBEM, SEQUENCIA, DATAMOV, TRANSACAO, "
                                          "VALOR1) VALUES (?, ?, 1, ?, 'DP', 8.33)"),
                           {empresa, bem, QDate(2026, 1 + n % 12, 28)});
                continue;
            }
            db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA) "
                                      "VALUES (?, 'ITEM', 'UN')"),
                       {item(n)});
            if (inventario)
                db.execute(QStringLiteral("INSERT INTO LVFARICD (ARICD_EMPRESA, ARICD_UNIDADE, ARICD_COD_ITEM, "
                                          "ARICD_DATA_INV, ARICD_QTD_INV, ARICD_QTD_REC, ARICD_QTD_PROC, ARICD_VALOR_1, "
                                          "ARICD_VALOR_REC_1, ARICD_VALOR_PROC1) VALUES (?, ?, ?, '20261130', 4, 1, 0, "
                                          "40, 10, 0)"),
                           {empresa, unidade, item(n)});
            else if (insumos)
                db.execute(QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                                          "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_UM_PROJETO, AESTE_QNT_UTIL, "
                                          "AESTE_PORC_REFUGO) VALUES (?, '00', ?, '00', 1, 'KG', 2, 5)"),
                           {item(1 + n % 100), item(n)});
        }
    });
    estatisticas();
    medeIn86(quantos, [&] {
        if (estoque) return in86::ImportaEstoqueHost(unidade, QStringLiteral("20261101"), QStringLiteral("20261130"));
        if (inventario) return in86::ImportaInventarioHost(unidade, QDate(2026, 11, 1), QDate(2026, 11, 30)).proprio;
        if (insumos) return in86::ImportaInsumosHost(unidade, QDate(2026, 12, 13));
        return in86::ImportaBensHost(2026);
    });
}

// Host document n of unit 0001 in 03/2025 for "titulosReceber86" (a receivable with two
// instalments, the first received in the month: a title and a receipt), "servicosPagos86" (a
// payable of service notes taken with two instalments, every other one with its NFS-e data) or
// "servicosRecebidos86" (a receipt of the demo's type of service notes taken, booked in the month).
void geraTitulosServicos(int n, bool receber, bool pagos) {
    Database& db = gBancoDados();
    // As wide as each host table's number, beyond the demo's documents.
    const QString numero = QStringLiteral("%1").arg(receber ? 50000000 + n : n, receber ? 8 : 9, 10, QLatin1Char('0'));
    const QDate dia(2025, 3, 1 + n % 28);
    const QString parceiro = n % 2 ? QStringLiteral("00001") : QStringLiteral("00002");
    if (!receber && !pagos) {
        const QString nrm = QStringLiteral("SR%1").arg(n, 8, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                                  "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, "
                                  "ANRMC_SERIE_NF, ANRMC_VALOR_NF, ANRMC_BASE_IRRF, ANRMC_PERC_IRRF, ANRMC_VALOR_IRRF) "
                                  "VALUES ('01', '0001    ', ?, 'NFST ', ?, ?, 'F', ?, ?, '1  ', 600, 600, 1.5, 9)"),
                   {nrm, dia.toString(QStringLiteral("yyyyMMdd")), dia.toString(QStringLiteral("yyyyMMdd")), parceiro,
                    numero});
        db.execute(QStringLiteral("INSERT INTO LVFAREHD (AREHD_EMPRESA, AREHD_UNIDADE, AREHD_NUM_NRM, AREHD_STATUS, "
                                  "AREHD_DATA_ENT) VALUES ('01', '0001    ', ?, 'N', ?)"),
                   {nrm, dia.toString(QStringLiteral("yyyyMMdd"))});
        return;
    }
    const QString documento = receber ? QStringLiteral("FATSERV   ") : QStringLiteral("NFSTOM    ");
    if (receber)
        db.execute(QStringLiteral("INSERT INTO DOCUMENTOR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                  "TIPOEMPRESA, CODIGOEMPRESA, STATUS, EMISSAO, CHEGADA, VALORTOTAL) VALUES ('01', "
                                  "'0001    ', ?, '1  ', ?, 'C', ?, '00', ?, ?, 1400)"),
                   {documento, numero, parceiro, QDateTime(dia, QTime(10, 0)), dia});
    else
        db.execute(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                  "CODIGODOCUMENTO, SERIE, NUMERO, CHEGADA, EMISSAO, VALORTOTAL) VALUES ('01', "
                                  "'0001    ', 'F', ?, ?, '1  ', ?, ?, ?, 1400)"),
                   {parceiro, documento, numero, QDateTime(dia, QTime(8, 0)), dia});
    if (pagos && n % 2)
        db.execute(QStringLiteral("INSERT INTO INFOFISCALP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                  "CODIGODOCUMENTO, SERIE, NUMERO, COMPETENCIA, VALORSERVICO, VALORDEDUCAO, ALIQUOTA, "
                                  "VALORISS) VALUES ('01', '0001    ', 'F', ?, ?, '1  ', ?, ?, 1500, 100, 5, 75)"),
                   {parceiro, documento, numero, dia});
    for (int parcela = 1; parcela <= 2; ++parcela) {
        const QVariant recebido = parcela == 1 ? QVariant(dia.addDays(1)) : QVariant();
        if (receber)
            db.execute(QStringLiteral("INSERT INTO PARCELAR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                      "PARCELA, VENCIMENTO, RECEBIMENTO, VALOR, VALORPIS, VALORCOFINS) VALUES ('01', "
                                      "'0001    ', ?, '1  ', ?, ?, ?, ?, 700, 0, 0)"),
                       {documento, numero, QStringLiteral("00%1").arg(parcela), dia.addMonths(parcela - 1), recebido});
        else
            db.execute(QStringLiteral("INSERT INTO PARCELAP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                      "CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, VENCIMENTO, RECEBIMENTO, VALOR, VALORIRRF, "
                                      "VALORPIS, VALORCOFINS) VALUES ('01', '0001    ', 'F', ?, ?, '1  ', ?, ?, ?, ?, 700, "
                                      "10.5, 4.55, 21)"),
                       {parceiro, documento, numero, QStringLiteral("00%1").arg(parcela), dia.addMonths(parcela - 1),
                        recebido});
    }
}

// `quantos` host rows of one kind of the IN86 register imports, then that import: "titulos86"
// (payables of unit 0001 in 03/2025, each with an instalment paid in the month: a title and a
// payment each), "centros86" (host applications into the cost centres), "participantes86",
// "itens86" (host partners and items into the IN86 participants and items), "servicos86"
// (receivables without NFS-e into the IN86 own service notes), "titulosReceber86",
// "servicosPagos86", "servicosRecebidos86" (geraTitulosServicos: the receivables register's titles
// and receipts, whole third-party service notes of payables, third-party note headers of booked
// receipts). Rows written per second.
void importaRegistrosIn86(const char* tipo, int quantos) {
    Database& db = gBancoDados();
    const auto numerado = [](const char* prefixo, int n, int largura) {
        return QLatin1String(prefixo) + QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
    };
    const bool titulos = !std::strcmp(tipo, "titulos86"), centros = !std::strcmp(tipo, "centros86"),
               participantes = !std::strcmp(tipo, "participantes86"), itens = !std::strcmp(tipo, "itens86");
    const bool receber = !std::strcmp(tipo, "titulosReceber86"), pagos = !std::strcmp(tipo, "servicosPagos86"),
               recebidos = !std::strcmp(tipo, "servicosRecebidos86");
    if (!std::strcmp(tipo, "servicos86")) {
        geraRecebiveis(1, quantos);
    } else {
        const StatementReuse reuso(db);
        db.transaction([&] {
            for (int n = 1; n <= quantos; ++n) {
                if (centros) {
                    db.execute(QStringLiteral("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DATA_CAD, AAPLC_DESCRICAO) "
                                              "VALUES (?, '20250301', ?)"),
                               {numerado("CC", n, 8), QStringLiteral("CENTRO DE CUSTO %1").arg(n)});
                } else if (participantes) {
                    const QString codigo = QString::number(70000 + n / 5);
                    db.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, "
                                              "AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_PAIS, AEMPR_CEP, AEMPR_CIDADE, "
                                              "AEMPR_ESTADO, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_DT_ULT_ATUAL) VALUES (?, ?, ?, "
                                              "'', ' ', ?, 'BR', '1310100', 'SANTOS', 'SP', 'RUA DO PORTO', '10', "
                                              "'20260105')"),
                               {QString(QLatin1Char("CFTRO"[n % 5])), codigo, QStringLiteral("EMPRESA ") + codigo,
                                QStringLiteral("0%1000195").arg(codigo, 7, QLatin1Char('2'))});
                } else if (itens) {
                    db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, ?)"),
                               {numerado("AI", n, 8), QStringLiteral("ITEM %1").arg(n)});
                } else if (receber || pagos || recebidos) {
                    geraTitulosServicos(n, receber, pagos);
                } else if (titulos) {
                    const QString numero = numerado("T", n, 9);
                    const QDate dia(2025, 3, 1 + n % 28);
                    const QVariantList chave{n % 2 ? QStringLiteral("00001") : QStringLiteral("00002"), numero};
                    db.execute(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, "
                                              "CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, CHEGADA, EMISSAO, "
                                              "VALORTOTAL) VALUES ('01', '0001    ', 'F', ?, 'NFSTOM    ', '1  ', ?, ?, "
                                              "?, 1400)"),
                               QVariantList(chave) << QDateTime(dia, QTime(8, 0)) << dia);
                    for (int parcela = 1; parcela <= 2; ++parcela)
                        db.execute(QStringLiteral("INSERT INTO PARCELAP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, "
                                                  "CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, VENCIMENTO, "
                                                  "RECEBIMENTO, VALOR, VALORPIS, VALORCOFINS) VALUES ('01', '0001    ', "
                                                  "'F', ?, 'NFSTOM    ', '1  ', ?, ?, ?, ?, 700, 0, 0)"),
                                   QVariantList(chave) << QStringLiteral("00%1").arg(parcela)
                                                       << dia.addMonths(parcela - 1)
                                                       << (parcela == 1 ? QVariant(dia.addDays(1)) : QVariant()));
                }
            }
        });
        estatisticas();
    }
    const auto [r, taxa] = medeIn86(quantos, [&] {
        in86::ResultadoImportacaoHost total;
        const auto soma = [&total](const in86::ResultadoImportacaoHost& parte) {
            total.lidos += parte.lidos;
            total.gravados += parte.gravados;
            total.recusados += parte.recusados;
            total.interrompida = total.interrompida || parte.interrompida;
        };
        if (titulos || receber) {
            const in86::ResultadoImportacaoTitulos t =
                in86::ImportaTitulosHost(receber ? QStringLiteral("CR") : QStringLiteral("CP"), QDate(2025, 3, 1),
                                         QDate(2025, 3, 31));
            soma(t.cadastros);
            soma(t.baixas);
        } else if (centros) {
            soma(in86::ImportaCentrosCustoHost(false));
        } else if (participantes) {
            soma(in86::ImportaParticipantesHost(QStringLiteral("70000"), QStringLiteral("99999"),
                                                {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"),
                                                 QStringLiteral("R"), QStringLiteral("O")},
                                                false));
        } else if (itens) {
            const in86::ResultadoImportacaoItensHost i = in86::ImportaItensHost(false);
            soma(i.itens);
            soma(i.bens);
        } else if (recebidos) {
            soma(in86::ImportaNotasServicoRecebimentosHost(QStringLiteral("0001    "), QStringLiteral("20250301"),
                                                           QStringLiteral("20250331")));
        } else {
            // Payables of unit 0001 in 03/2025, or receivables of unit 0002 in 11/2026.
            in86::ParametrosServicosHost p;
            p.unidade = pagos ? QStringLiteral("0001    ") : QStringLiteral("0002    ");
            p.inicial = pagos ? QStringLiteral("20250301") : QStringLiteral("20261101");
            p.final = pagos ? QStringLiteral("20250331") : QStringLiteral("20261130");
            p.docInicial = p.docFinal = pagos ? QStringLiteral("NFSTOM    ") : QStringLiteral("FATSERV   ");
            p.servico = QStringLiteral("SERV0002").leftJustified(20);
            p.cstPis = p.cstCofins = pagos ? QStringLiteral("50") : QStringLiteral("01");
            p.percPis = *Valor::parse(QStringLiteral("1,65"));
            p.percCofins = *Valor::parse(QStringLiteral("7,6"));
            p.percBase = Valor::fromInt(100);
            if (pagos) {
                p.percIss = Valor::fromInt(5);
                p.percBaseIss = Valor::fromInt(100);
            }
            soma(pagos ? in86::ImportaNotasServicoPagarHost(p) : in86::ImportaNotasServicoPropriasHost(p));
        }
        return total;
    });
    for (const QString& recusa : r.recusados.mid(0, 3)) std::printf("    refused: %s\n", qPrintable(recusa));
    std::printf("result: %.0f rows/s; target %d\n", taxa, db.backend() == Backend::PostgreSQL ? 1000 : 2000);
}

const char* const kRegistrosIn86[] = {"titulos86", "centros86", "participantes86", "itens86", "servicos86",
                                      "titulosReceber86", "servicosPagos86", "servicosRecebidos86"};

// The kinds of the IN86 registers the company bounds: its plan of accounts, its natures of
// operation, the dates the stored documents give the natures, participants and items, and the
// third parties' stock at a month end.
const char* const kCodigosIn86[] = {"plano86", "naturezas86", "datas86", "inventarioTerceiros86"};

// `quantos` host rows of one kind of kCodigosIn86, then that import: "plano86" (a plan of its
// own of four synthetic accounts and `quantos` analytic ones, half in the group "PL"),
// "naturezas86" (fiscal codes of unit 0001, one in four described with nothing, which keeps the
// stored description), "datas86" (`quantos` natures, participants and items, each named by an
// IN86 own note of its own and its line: the three date updates, each measured alone),
// "inventarioTerceiros86" (`quantos` items, each received in 11/2026 and every other one partly
// returned: one row at that month end each). Rows written per second; the plan and the natures
// then import only the new ones of a fifth more host rows.
void importaCodigosIn86(const char* tipo, int quantos) {
    Database& db = gBancoDados();
    const auto numerado = [](const char* prefixo, int n, int largura) {
        return QLatin1String(prefixo) + QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
    };
    const bool plano = !std::strcmp(tipo, "plano86"), naturezas = !std::strcmp(tipo, "naturezas86"),
               datas = !std::strcmp(tipo, "datas86");
    // The host rows numbered de to ate (the synthetic accounts with the first ones).
    const auto gera = [&](int de, int ate) {
        const StatementReuse reuso(db);
        db.transaction([&] {
            if (plano && de == 1)
                for (int grau = 1; grau <= 4; ++grau)
                    db.execute(QStringLiteral("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, "
                                              "DATAATUAL, GRUPO, RESULTADO, DESCRICAO) VALUES ('01', 'BCH', ?, ?, ?, "
                                              "'ATIVO', 'N', 'SINTETICA')"),
                               {QStringLiteral("9").leftJustified(grau < 3 ? grau : 2 * grau - 2, QLatin1Char('0')),
                                QString::number(grau), QDate(2024, 12, 31)});
            for (int n = de; n <= ate; ++n) {
                if (plano) {
                    db.execute(QStringLiteral("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, "
                                              "DATAATUAL, GRUPO, RESULTADO, DESCRICAO) VALUES ('01', 'BCH', ?, '5', ?, ?, "
                                              "?, ?)"),
                               {numerado("9", n, 9), QDate(2025, 1, 1).addDays(n % 300),
                                n % 2 ? QStringLiteral("PL") : QStringLiteral("PASSIVO"),
                                n % 3 ? QStringLiteral("N") : QStringLiteral("S"), QStringLiteral("CONTA %1").arg(n)});
                } else if (naturezas) {
                    db.execute(QStringLiteral("INSERT INTO GRLACOFI (ACOFI_EMPRESA, ACOFI_UNIDADE, ACOFI_CODIGO, "
                                              "ACOFI_ESTOQUE, ACOFI_NAT_OPER_RED, ACOFI_DESC_RED) VALUES ('01', "
                                              "'0001    ', ?, 'S', '5.102', ?)"),
                               {numerado("8", n, 5), n % 4 ? QStringLiteral("NATUREZA %1").arg(n) : QString()});
                } else if (datas) {
                    const QString natureza = numerado("9", n, 5), participante = numerado("C9", n, 7).leftJustified(14),
                                  item = numerado("DI", n, 8).leftJustified(20), numero = numerado("", n, 6),
                                  dia = QDate(2025, 3, 1 + n % 28).toString(QStringLiteral("yyyyMMdd"));
                    db.execute(QStringLiteral("INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DATAATUALIZACAO, "
                                              "DESCRICAO) VALUES ('01', ?, '20200101', 'NATUREZA')"),
                               {natureza});
                    db.execute(QStringLiteral("INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, DATAATUALIZACAO, "
                                              "RAZAOSOCIAL) VALUES ('01', ?, '20200101', 'PARTICIPANTE')"),
                               {participante});
                    db.execute(QStringLiteral("INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DATAATUALIZACAO, "
                                              "DESCRICAO) VALUES ('01', ?, '20200101', 'ITEM')"),
                               {item});
                    db.execute(QStringLiteral("INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, "
                                              "TIPODOCUMENTO, SERIE, DATAEMISSAO, CODPARTICIPANTE) VALUES ('01', "
                                              "'BNCH    ', 'S', ?, '01', '1', ?, ?)"),
                               {numero, dia, participante});
                    db.execute(QStringLiteral("INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, "
                                              "TIPODOCUMENTO, SERIE, DATAEMISSAO, MERCADORIA, NATUREZAOPER) VALUES ('01', "
                                              "'BNCH    ', 'S', ?, '001', '01', '1', ?, ?, ?)"),
                               {numero, dia, item, natureza});
                } else {
                    const QString item = numerado("TI", n, 8).leftJustified(16);
                    db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA) "
                                              "VALUES (?, 'ITEM', 'UN')"),
                               {item});
                    db.execute(QStringLiteral("INSERT INTO ADMANFMS (ANFMS_EMPRESA, ANFMS_UNIDADE, ANFMS_SEQUENCIA, "
                                              "ANFMS_CODIGO_ITEM, ANFMS_DATA_CHE, ANFMS_QTD_NF, ANFMS_VLR_MATERIAL) "
                                              "VALUES ('01', '0001    ', ?, ?, ?, 10, 100)"),
                               {1000000 + n, item, QDate(2026, 11, 1 + n % 28).toString(QStringLiteral("yyyyMMdd"))});
                    if (n % 2)
                        db.execute(QStringLiteral("INSERT INTO ADMANFDT (ANFDT_EMPRESA, ANFDT_UNIDADE, ANFDT_SEQUENCIA, "
                                                  "ANFDT_COD_ITEM_DEV, ANFDT_DATA_NF_FEC, ANFDT_QTDREF_NF_AB, "
                                                  "ANFDT_VLR_MATERIAL) VALUES ('01', '0001    ', ?, ?, '20261129', 4, 40)"),
                                   {1000000 + n, item});
                }
            }
        });
        estatisticas();
    };
    gera(1, quantos);
    if (datas) {
        double menor = 0;
        const char* qual = "";
        for (const auto& [nome, atualiza] :
             {std::pair<const char*, in86::ResultadoImportacaoHost (*)()>{"natures", in86::AtualizaDataNaturezas},
              {"participants", in86::AtualizaDataParticipantes},
              {"items", in86::AtualizaDataItens}}) {
            std::printf("%s:\n", nome);
            const double taxa = medeIn86(quantos, atualiza).second;
            if (!*qual || taxa < menor) {
                menor = taxa;
                qual = nome;
            }
        }
        std::printf("result: %.0f rows/s (the slowest, %s); target %d\n", menor, qual,
                    db.backend() == Backend::PostgreSQL ? 1000 : 2000);
        return;
    }
    const auto [r, taxa] = medeIn86(quantos, [&] {
        if (plano) return in86::ImportaPlanoContasHost(QStringLiteral("BCH"), false);
        if (naturezas) return in86::ImportaNaturezasHost(false);
        return in86::ImportaInventarioHost(QStringLiteral("0001    "), QDate(2026, 11, 1), QDate(2026, 11, 30)).terceiros;
    });
    for (const QString& recusa : r.recusados.mid(0, 3)) std::printf("    refused: %s\n", qPrintable(recusa));
    double novos = taxa;
    if (plano || naturezas) {
        // A fifth more host rows, then a run of only the new ones over the register the first filled.
        gera(quantos + 1, quantos + quantos / 5);
        std::printf("only the new ones, the register holding the first %d:\n", quantos);
        novos = medeIn86(quantos / 5, [&] {
                    return plano ? in86::ImportaPlanoContasHost(QStringLiteral("BCH"), true)
                                 : in86::ImportaNaturezasHost(true);
                }).second;
    }
    std::printf("result: %.0f rows/s", taxa);
    if (plano || naturezas) std::printf(", only the new ones %.0f rows/s", novos);
    std::printf("; target %d\n", db.backend() == Backend::PostgreSQL ? 1000 : 2000);
}


// The kinds of the register and ledger imports from the host.
const char* const kCadastros[] = {"participantes", "itens", "bensItens", "atualizaItens", "atualizaTipos",
                                  "atualizaBarras", "unidades", "lancamentos86",
                                  "saldos86"};

// A code of four characters for n (digits and letters), as wide as the host's unit codes.
QString codigo36(int n) {
    QString c;
    for (int i = 0; i < 4; ++i, n /= 36) c.prepend(QLatin1Char(n % 36 < 10 ? '0' + n % 36 : 'A' + n % 36 - 10));
    return c;
}

// `quantos` host rows of one kind of the register and ledger imports, then that import.
void importaCadastro(const QString& tipo, int quantos) {
    Database& db = gBancoDados();
    const auto item = [](const char* prefixo, int n) {
        // Blank-padded to the host's sixteen characters, as its item codes are.
        return (QLatin1String(prefixo) + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))).leftJustified(16);
    };
    const auto itensHost = [&](const char* prefixo) {
        for (int n = 1; n <= quantos; ++n) {
            const QString codigo = item(prefixo, n);
            db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, ?)"),
                       {codigo, QStringLiteral("ITEM ") + codigo});
            db.execute(QStringLiteral("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, "
                                      "ADCIT_CLASS_FISCAL, ADCIT_TIPO_ITEM) VALUES ('01', '0001    ', ?, ?, '00')"),
                       {codigo, QStringLiteral("CF%1").arg(n % 50, 3, 10, QLatin1Char('0'))});
        }
    };
    db.transaction([&] {
        if (tipo == u"participantes") {
            const char* tipos = "CFTRO";
            for (int n = 0; n < quantos; ++n) {
                const QString codigo = QString::number(50000 + n / 5);
                db.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CPF, "
                                          "AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_PAIS, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, "
                                          "AEMPR_RUA_AV, AEMPR_NRO, AEMPR_DT_ULT_ATUAL) VALUES (?, ?, ?, '', ' ', ?, 'BR', "
                                          "'1310100', 'SANTOS', 'SP', 'RUA DO PORTO', '10', '20260105')"),
                           {QString(QLatin1Char(tipos[n % 5])), codigo, QStringLiteral("EMPRESA ") + codigo,
                            QStringLiteral("0%1000195").arg(codigo, 7, QLatin1Char('1'))});
            }
        } else if (tipo == u"itens") {
            itensHost("RI");
        } else if (tipo.startsWith(u"atualiza")) {
            itensHost("RU");
        } else if (tipo == u"bensItens") {
            for (int n = 1; n <= quantos; ++n) {
                db.execute(QStringLiteral("INSERT INTO CADITENS (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', ?, ?)"),
                           {item("RB", n), QStringLiteral("BEM ") + item("RB", n)});
                db.execute(QStringLiteral("INSERT INTO CADBENS (CODIGOEMP, NUMEROBEM, CODIGOITEM, UNIDADEMEDIDA) "
                                          "VALUES ('01', ?, ?, 'UN')"),
                           {item("NB", n), item("RB", n)});
            }
        } else if (tipo == u"unidades") {
            for (int n = 0; n < quantos; ++n)
                db.execute(QStringLiteral("INSERT INTO GRLAUNIM (AUNIM_CODIGO, AUNIM_DESCRICAO) VALUES (?, ?) "
                                          "ON CONFLICT DO NOTHING"),
                           {codigo36(n + 36 * 36 * 36 * 20), QStringLiteral("UNIDADE ") + codigo36(n)});
        } else if (tipo == u"lancamentos86") {
            // Ten lines a batch, each with two history lines, on the days of 03/2025.
            for (int n = 0; n < quantos; ++n) {
                const QString lote = QStringLiteral("B%1").arg(n / 10, 9, 10, QLatin1Char('0'));
                const QVariantList linha{lote, n % 10 + 1};
                db.execute(QStringLiteral("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, "
                                          "DATALANCAMENTO, CODIGOCONTA, APLICACAO, VALOR, SINAL) VALUES ('01', '001', ?, ?, "
                                          "?, '1.1.01.002', '', ?, ?)"),
                           QVariantList(linha) << QDate(2025, 3, 1 + n % 28) << 100 + n % 900
                                               << (n % 2 ? QStringLiteral("C") : QStringLiteral("D")));
                for (int h = 1; h <= 2; ++h)
                    db.execute(QStringLiteral("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, "
                                              "LinhaHistorico, HISTORICO) VALUES ('01', '001', ?, ?, ?, ?)"),
                               QVariantList(linha) << h << QStringLiteral("HISTORICO %1 DO LANCAMENTO %2 ").arg(h).arg(n));
            }
        } else {
            // Balances of twelve months of 2024, as many accounts as make `quantos` rows.
            for (int n = 0; n < quantos; ++n)
                db.execute(QStringLiteral("INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA, "
                                          "SALDOANTERIOR, DEBITO, CREDITO) VALUES ('01', '001', ?, ?, ?, ?, ?)"),
                           {QDate(2024, 1 + n % 12, 1), QStringLiteral("9.%1").arg(n / 12, 8, 10, QLatin1Char('0')),
                            (n % 3 - 1) * 1000, 500 + n % 100, 300 + n % 50});
        }
    });
    if (tipo.startsWith(u"atualiza")) {
        // The items the update brings up to date are in the register already.
        const ResultadoImportacaoItens r = ImportaItens(QStringLiteral("RU"), QStringLiteral("RU99999999"), false);
        if (r.itens.gravados != quantos) std::printf("  only %d of %d items registered first\n", r.itens.gravados, quantos);
    }
    estatisticas();
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    int lidos = 0, gravados = 0, falhas = 0;
    bool interrompida = false;
    std::optional<bench::LacunaPulsos> pulsos(std::in_place);
    const auto conta = [&](const ResultadoImportacao& r) {
        lidos += r.lidos;
        gravados += r.gravados;
        falhas += int(r.falhas.size());
        interrompida = interrompida || r.interrompida;
    };
    const auto conta86 = [&](const in86::ResultadoImportacaoHost& r) {
        lidos += r.lidos;
        gravados += r.gravados;
        falhas += int(r.recusados.size());
        interrompida = interrompida || r.interrompida;
    };
    if (tipo == u"participantes")
        conta(ImportaParticipantes(QStringLiteral("50000"), QStringLiteral("99999"),
                                   {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("R"),
                                    QStringLiteral("O")},
                                   false));
    else if (tipo == u"itens") conta(ImportaItens(QStringLiteral("RI"), QStringLiteral("RI99999999"), false).itens);
    else if (tipo == u"bensItens") conta(ImportaItens(QStringLiteral("RB"), QStringLiteral("RB99999999"), false).bens);
    else if (tipo == u"atualizaItens") conta(AtualizaClasseFiscalItens(QStringLiteral("RU"), QStringLiteral("RU99999999")));
    else if (tipo == u"atualizaTipos") conta(AtualizaTipoItens(QStringLiteral("RU"), QStringLiteral("RU99999999")));
    else if (tipo == u"atualizaBarras") conta(AtualizaCodigoBarrasItens(QStringLiteral("RU"), QStringLiteral("RU99999999")));
    else if (tipo == u"unidades") conta(ImportaUnidadesMedida(false));
    else if (tipo == u"lancamentos86")
        conta86(in86::ImportaLancamentosHost(QStringLiteral("001"), QDate(2025, 3, 1), QDate(2025, 3, 31)));
    else conta86(in86::ImportaSaldosHost(QStringLiteral("001"), QDate(2024, 1, 1), QDate(2024, 12, 1)));
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  longest gap between the run's pulses: %.0f ms\n", pulsos->maiorMs());
    pulsos.reset();
    std::printf("  %d host rows: %d read, %d written, %d failed%s; %.2f s, %.0f rows/s; resident memory %ld kB "
                "before the import, its peak during the import %ld kB\n",
                quantos, lidos, gravados, falhas, interrompida ? ", interrupted" : "", s, gravados / s, antes,
                memoriaKb("VmHWM:"));
}

// The host's sales notes (compras false) or receipts of unit 0002 in 11/2026, five lines each:
// partner n % 1000 and items of fifty, all in the host's registers and none yet in the SPED's,
// so the import creates them first. Then that import alone.
void notasMercadoria(bool compras, int quantas) {
    Database& db = gBancoDados();
    const QString unidade = QStringLiteral("0002    ");
    const QString tipo = compras ? QStringLiteral("F") : QStringLiteral("C");
    const auto parceiro = [](int n) { return QString::number(20000 + n % 1000); };
    const auto item = [](int i) { return QStringLiteral("GI%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(16); };
    {
        const StatementReuse reuso(db);
        db.transaction([&] {
            for (int i = 0; i < 1000; ++i)
                db.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CPF, "
                                          "AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_PAIS) VALUES (?, ?, ?, '00000000000', ' ', ?, 'BR')"),
                           {tipo, parceiro(i), QStringLiteral("PARCEIRO ") + parceiro(i),
                            QStringLiteral("0%1000195").arg(parceiro(i), 7, QLatin1Char('3'))});
            for (int i = 0; i < 50; ++i) {
                db.execute(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA) "
                                          "VALUES (?, ?, 'UN')"),
                           {item(i), QStringLiteral("MERCADORIA %1").arg(i)});
                db.execute(QStringLiteral("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, "
                                          "ADCIT_TIPO_ITEM, ADCIT_CLASS_FISCAL, ADCIT_CONTA_REC) VALUES ('01', ?, ?, '00', "
                                          "'CF001     ', '1.1.05.001')"),
                           {unidade, item(i)});
                db.execute(QStringLiteral("INSERT INTO VNDAVITM (AVITM_EMPRESA, AVITM_UNIDADE, AVITM_COD_ITEM, "
                                          "AVITM_PERC_ICMS, AVITM_CNT_RECEITA, AVITM_CNT_DEVOLVE) VALUES ('01', ?, ?, 18, "
                                          "'3.1.01.001', '3.1.02.001')"),
                           {unidade, item(i)});
            }
            for (int n = 1; n <= quantas; ++n) {
                // Apart from the demo's own numbers; a sale's SPED number is the nine after the first.
                const QString numero = (compras ? QStringLiteral("GN%1").arg(n, 8, 10, QLatin1Char('0'))
                                                : QStringLiteral("7%1").arg(n, 9, 10, QLatin1Char('0')));
                const QString dia = QStringLiteral("202611%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
                if (compras)
                    db.execute(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, "
                                              "ANRMC_TIPO_NF, ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, "
                                              "ANRMC_FORNECEDOR, ANRMC_NUM_NF, ANRMC_SERIE_NF, ANRMC_CHAVE_NFE, "
                                              "ANRMC_VALOR_NF, ANRMC_VALOR_ITENS, ANRMC_VALOR_FRETE, ANRMC_VALOR_SEGURO, "
                                              "ANRMC_VALOR_DESP1, ANRMC_VALOR_DESP2, ANRMC_VALOR_DESP3, ANRMC_COND_FRETE) "
                                              "VALUES ('01', ?, ?, 'NFE01', ?, ?, 'F', ?, ?, '1  ', "
                                              "'35261144555666000181550010000461001100461005', 500, 500, 0, 0, 0, 0, 0, "
                                              "'02')"),
                               {unidade, numero, dia, dia, parceiro(n), QString::number(n)});
                else {
                    db.execute(QStringLiteral("INSERT INTO VNDANFCD (ANFCD_EMPRESA, ANFCD_UNIDADE, ANFCD_TIPO_NOTA, "
                                              "ANFCD_NUM_NOTA, ANFCD_FLAG_NOTA, ANFCD_DATA_EMISSAO, ANFCD_DATA_ENT_SAI, "
                                              "ANFCD_TIPO_OPER, ANFCD_COND_PGTO, ANFCD_TIPO_EMPR, ANFCD_CLIENTE, "
                                              "ANFCD_SERIE_NF, ANFCD_TOT_DUPL, ANFCD_TOT_PRODUT, ANFCD_FRETE, "
                                              "ANFCD_NATU_OPER) VALUES ('01', ?, 'S', ?, 'N', ?, ?, 'VEN01', '030', 'C', "
                                              "?, '1  ', 500, 500, '01', '510201')"),
                               {unidade, numero, dia, dia, parceiro(n)});
                    db.execute(QStringLiteral("INSERT INTO VNDANFDU (ANFDU_EMPRESA, ANFDU_UNIDADE, ANFDU_TIPO_NOTA, "
                                              "ANFDU_NUM_NOTA, ANFDU_PARCELA) VALUES ('01', ?, 'S', ?, '01')"),
                               {unidade, numero});
                }
                for (int l = 1; l <= 5; ++l) {
                    const QVariantList valores{unidade, numero, QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')),
                                               item((n * 5 + l) % 50)};
                    if (compras)
                        db.execute(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, "
                                                  "ANRMI_LINHA_NRM, ANRMI_COD_ITEM, ANRMI_QTD_BRUTA, ANRMI_VLR_MATERIAL, "
                                                  "ANRMI_VALOR_DESC, ANRMI_COD_ORIG, ANRMI_COD_TRIB, ANRMI_COD_FISCAL, "
                                                  "ANRMI_BASE_ICM, ANRMI_PERC_ICM, ANRMI_VALOR_ICM, ANRMI_CST_IPI, "
                                                  "ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_VALOR_PIS, "
                                                  "ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, "
                                                  "ANRMI_VALOR_COFINS) VALUES ('01', ?, ?, ?, ?, 10, 100, 0, '0', '00', "
                                                  "'110201', 100, 18, 18, '49', '50', 100, 1.65, 1.65, '50', 100, 7.6, "
                                                  "7.6)"),
                                   valores);
                    else
                        db.execute(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, "
                                                  "ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_PRODUTO, ANFLN_QTD_IMP, "
                                                  "ANFLN_UNID_MEDIDA, ANFLN_VALOR_ENTR, ANFLN_VALOR_DSC, ANFLN_COD_ORIG, "
                                                  "ANFLN_COD_TRIB, ANFLN_COD_FISCAL, ANFLN_BASE_ICMS, ANFLN_PERC_ICMS, "
                                                  "ANFLN_VALOR_ICMS, ANFLN_CST_IPI, ANFLN_CST_PIS, ANFLN_BASE_PIS, "
                                                  "ANFLN_PERC_PIS, ANFLN_VALOR_PIS, ANFLN_CST_COFINS, ANFLN_BASE_COFINS, "
                                                  "ANFLN_PERC_COFINS, ANFLN_VALOR_COFINS) VALUES ('01', ?, 'S', ?, ?, ?, "
                                                  "10, 'UN', 100, 0, '0', '00', '510201', 100, 18, 18, '53', '01', 100, "
                                                  "1.65, 1.65, '01', 100, 7.6, 7.6)"),
                                   valores);
                }
            }
        });
    }
    estatisticas();
    ParametrosImportacaoHost p;
    p.unidade = unidade;
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.emissaoPropria = !compras;
    p.emissaoTerceiros = compras;
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    std::optional<bench::LacunaPulsos> pulsos(std::in_place);
    const double processador = tempoProcessador();
    const ResultadoImportacaoHost r = ImportacaoNotasHost(p).executa();
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("  longest gap between the run's pulses: %.0f ms; processor %.2f s\n", pulsos->maiorMs(),
                tempoProcessador() - processador);
    pulsos.reset();
    const int escritas = r.notas[compras ? 1 : 0];
    std::printf("  %d %s: %d notes written, %d not written%s; %.2f s, %.0f notes/s; resident memory %ld kB before "
                "the import, its peak during the import %ld kB\n",
                quantas, compras ? "receipts" : "sales notes", escritas, int(r.naoGravadas.size()),
                r.interrompida ? ", interrupted" : "", s, escritas / s, antes, memoriaKb("VmHWM:"));
    std::printf("result: %.0f notes/s; target 1500\n", escritas / s);
}

// A CEP.TXT of `linhas` lines in dir (fixed width: code, district 20, street 30, municipality 30,
// state), then its import replacing the postal-code table: lines per second.
double importaCep(const QString& dir, int linhas) {
    const QString caminho = dir + QStringLiteral("/CEP.TXT");
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        for (int n = 0; n < linhas; ++n) {
            const QString linha = QStringLiteral("%1").arg(1000000 + n * 7, 8, 10, QLatin1Char('0')) +
                                  QStringLiteral("BAIRRO %1").arg(n % 500).leftJustified(20) +
                                  QStringLiteral("RUA D'OESTE %1").arg(n).leftJustified(30) +
                                  QStringLiteral("MUNICÍPIO %1").arg(n % 5000).leftJustified(30) +
                                  (n % 2 ? QStringLiteral("SP") : QStringLiteral("MG"));
            f.write(CodificaLatin1(linha) + "\r\n");
        }
    }
    const long antes = memoriaKb("VmRSS:");
    zeraPico();
    QElapsedTimer t;
    t.start();
    QString erro;
    bool ok = false;
    double lacuna = 0, fimLacuna = 0, entrePulsos = 0;
    {
        const bench::LacunaPulsos pulsos;
        ok = frmTabQZCep::importaArquivo(caminho, &erro);
        lacuna = pulsos.maiorMs();
        fimLacuna = pulsos.fimDaMaiorMs();
        entrePulsos = pulsos.maiorEntrePulsosMs();
    }
    const double s = t.nsecsElapsed() / 1e9;
    const int guardadas = gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM CEP")).toInt();
    std::printf("  %d lines: %d rows stored%s%s; %.2f s, %.0f lines/s; resident memory %ld kB before the import, "
                "its peak during the import %ld kB; longest wait for a repaint %.0f ms, ending %.0f ms into the run "
                "(between two pulses %.0f ms)\n",
                linhas, guardadas, ok ? "" : ", refused: ", qPrintable(erro), s, linhas / s, antes, memoriaKb("VmHWM:"),
                lacuna, fimLacuna, entrePulsos);
    return linhas / s;
}

// `documentos` copies of the demo's service document 1234 taken (with its line), all of one
// provider and establishment, then the events written as the Reinf window writes them: the
// desk's longest wait for a repaint.
void geraReinf(const QString& dir, int documentos) {
    Database& db = gBancoDados();
    db.transaction([&] {
        const QString copias = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        db.execute(QStringLiteral("INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, "
                                  "TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, Observacao) ") +
                       copias +
                       QStringLiteral("SELECT CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, 'B' || CAST(n.i AS VARCHAR(10)), "
                                      "SERIE, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, "
                                      "Observacao FROM QZSRfNFSrM, n WHERE CODIGOEMP = '01' AND TIPONOTA = 'E' AND NUMERO = ?"),
                   {documentos, QStringLiteral("1234").leftJustified(15)});
        db.execute(QStringLiteral("INSERT INTO QZSRfNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, "
                                  "Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, "
                                  "ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic) ") +
                       copias +
                       QStringLiteral("SELECT CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, 'B' || CAST(n.i AS VARCHAR(10)), "
                                      "SERIE, Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, "
                                      "ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic FROM QZSRfNFSrIt, n "
                                      "WHERE CODIGOEMP = '01' AND TIPONOTA = 'E' AND NUMERO = ?"),
                   {documentos, QStringLiteral("1234").leftJustified(15)});
    });
    reinf::ParametrosReinf p;
    p.empresa = QStringLiteral("01");
    p.inicial = QDate(2026, 11, 1);
    p.final = QDate(2026, 11, 30);
    p.ambiente = QStringLiteral("2");
    p.classTrib = QStringLiteral("99");
    p.servicosTomados = true;
    p.contato = {QStringLiteral("CONTATO"), QStringLiteral("74431148507"), QStringLiteral("1132145566"), QString(),
                 QStringLiteral("contato@teste.com.br")};
    p.softHouse = {QStringLiteral("07123456000198"), QStringLiteral("SOFTWARE TESTE LTDA"), QStringLiteral("MARCOS"),
                   QString(), QString()};
    QElapsedTimer t;
    t.start();
    QStringList arquivos;
    double lacuna = 0, fimLacuna = 0;
    int pulsos = 0;
    QString erro;
    {
        const bench::LacunaPulsos medida;
        try {
            reinf::GeradorEventosReinf gerador(p, QStringLiteral("20261201103000"));
            // As the window: each event's start is a step of the run.
            gerador.aoIniciarEvento = [](const QString&) { LongRun::pulse(); };
            arquivos = reinf::gravaEventosReinf(dir + QStringLiteral("/EVENTOS.xml"), gerador.monta());
        } catch (const std::exception& e) {
            erro = QString::fromLocal8Bit(e.what());
        }
        lacuna = medida.maiorMs();
        fimLacuna = medida.fimDaMaiorMs();
        pulsos = medida.pulsos();
    }
    const double s = t.nsecsElapsed() / 1e9;
    qint64 bytes = 0;
    for (const QString& a : std::as_const(arquivos)) bytes += QFileInfo(a).size();
    std::printf("  %d more documents in one R-2010 event: %d files, %lld bytes%s%s; %.2f s; %d pulses; longest wait "
                "for a repaint %.0f ms, ending %.0f ms into the run\n",
                documentos, int(arquivos.size()), bytes, erro.isEmpty() ? "" : ", refused: ", qPrintable(erro), s,
                pulsos, lacuna, fimLacuna);
    std::printf("result: longest wait for a repaint %.0f ms; goal 250\n", lacuna);
}

}  // namespace

// A small run of a fifth of the documents, then the full run (the small run's again, replaced,
// and the rest): answers the full run's rate. objeto names the documents in the full run's title.
double duasCorridas(const char* objeto, int documentos, const std::function<double(int, int)>& importa) {
    std::printf("small run:\n");
    importa(1, qMax(1, documentos / 5));
    std::printf("full run (the small run's %s again and the rest):\n", objeto);
    return importa(documentos / 5 + 1, documentos - documentos / 5);
}

// The kind of the first three arguments run again as a child process, variavel set to valor in
// its environment (empty: unset): its output.
QString corridaFilha(int argc, char** argv, const QString& variavel, const QString& valor) {
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (valor.isEmpty()) env.remove(variavel);
    else env.insert(variavel, valor);
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args;
    for (int i = 1; i < std::min(argc, 4); ++i) args << QString::fromLocal8Bit(argv[i]);
    filho.start(QCoreApplication::applicationFilePath(), args);
    filho.waitForFinished(-1);
    return QString::fromLocal8Bit(filho.readAllStandardOutput());
}

// The kind run again as child processes, in turn without and with a watch (VEXQZ_BENCH_WATCH),
// each printing its processor time last.
int comparaVigia(int argc, char** argv, const QString& tabela) {
    double melhor[2] = {0, 0};
    for (int vez = 0; vez < 4; ++vez) {
        const bool vigiada = vez % 2;
        const QStringList linhas = corridaFilha(argc, argv, QStringLiteral("VEXQZ_BENCH_WATCH"), vigiada ? tabela : QString())
                                       .split(u'\n', Qt::SkipEmptyParts);
        const QString ultima = linhas.isEmpty() ? QString() : linhas.last();
        if (!ultima.startsWith(QLatin1String("processor "))) {
            std::fprintf(stderr, "run failed: %s\n", qPrintable(ultima));
            return 1;
        }
        const double cpu = ultima.section(u' ', 1, 1).toDouble();
        std::printf("%s a row watch: %s\n", vigiada ? "with" : "without", qPrintable(ultima));
        melhor[vigiada] = vez < 2 ? cpu : std::min(melhor[vigiada], cpu);
    }
    std::printf("processor without a row watch %.2f s, with one alive %.2f s: with/without %.2f (goal <= 1.1)\n", melhor[0],
                melhor[1], melhor[1] / std::max(melhor[0], 0.001));
    return 0;
}

// The kind run again as child processes, in turn on host tables just loaded, with no statistics
// and the server's own gathering off for them (VEXQZ_BENCH_FRESH), and on tables analysed: each
// run's output, then the two results and the time on fresh tables over the analysed time.
int comparaEstatisticas(int argc, char** argv) {
    double taxa[2] = {0, 0};
    for (int vez = 0; vez < 2; ++vez) {
        const bool frescas = vez == 0;
        const QString saida =
            corridaFilha(argc, argv, QStringLiteral("VEXQZ_BENCH_FRESH"), frescas ? QStringLiteral("1") : QString());
        std::printf("%s:\n%s", frescas ? "tables just loaded, no statistics" : "tables analysed",
                    qPrintable(saida));
        for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts))
            if (linha.startsWith(QLatin1String("result: "))) taxa[vez] = linha.section(u' ', 1, 1).toDouble();
        if (taxa[vez] <= 0) {
            std::fprintf(stderr, "run failed\n");
            return 1;
        }
    }
    std::printf("no statistics %.0f/s, analysed %.0f/s: time without over time with %.2f (goal <= 2)\n", taxa[0],
                taxa[1], taxa[1] / taxa[0]);
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 4 && std::strcmp(argv[4], "fresh") == 0) return comparaEstatisticas(argc, argv);
    if (argc > 4 && std::strncmp(argv[4], "watch", 5) == 0)
        return comparaVigia(argc, argv, argv[4][5] == '=' ? QString::fromLocal8Bit(argv[4] + 6) : QStringLiteral("QZFisNFPJM"));
    const bool servicosPedidos = argc >= 2 && std::strcmp(argv[1], "servicos") == 0;
    const bool tomadosPedidos = argc >= 2 && std::strcmp(argv[1], "servicosTomados") == 0;
    const bool pagosPedidos = argc >= 2 && std::strcmp(argv[1], "servicosPagos") == 0;
    const bool outrasPedidas = argc >= 2 && std::strcmp(argv[1], "outras") == 0;
    const bool retidasPedidas = argc >= 2 && std::strcmp(argv[1], "retidas") == 0;
    const bool receitasPedidas = argc >= 2 && std::strcmp(argv[1], "receitas") == 0;
    const bool comunicacaoPedida = argc >= 2 && std::strcmp(argv[1], "comunicacao") == 0;
    const bool transportePedido = argc >= 2 && std::strcmp(argv[1], "transporte") == 0;
    const bool despesasPedidas = argc >= 2 && std::strcmp(argv[1], "despesas") == 0;
    const bool notas86Pedidas = argc >= 2 && std::strcmp(argv[1], "notas86") == 0;
    const bool terceiros86Pedidos = argc >= 2 && std::strcmp(argv[1], "terceiros86") == 0;
    const bool complementos86Pedidos = argc >= 2 && std::strcmp(argv[1], "complementos86") == 0;
    const bool in86Pedido = argc >= 2 && (!std::strcmp(argv[1], "estoque86") || !std::strcmp(argv[1], "inventario86") ||
                                          !std::strcmp(argv[1], "insumos86") || !std::strcmp(argv[1], "bens86"));
    const bool f120Pedido = argc >= 2 && std::strcmp(argv[1], "bensF120") == 0;
    const bool cepPedido = argc >= 2 && std::strcmp(argv[1], "cep") == 0;
    const bool reinfPedido = argc >= 2 && std::strcmp(argv[1], "reinf") == 0;
    const bool cadastroPedido =
        argc >= 2 && std::any_of(std::begin(kCadastros), std::end(kCadastros),
                                 [&](const char* k) { return std::strcmp(argv[1], k) == 0; });
    const bool mercadoriasPedidas = argc >= 2 && (!std::strcmp(argv[1], "vendas") || !std::strcmp(argv[1], "compras"));
    const bool registrosIn86Pedidos =
        argc >= 2 && std::any_of(std::begin(kRegistrosIn86), std::end(kRegistrosIn86),
                                 [&](const char* k) { return std::strcmp(argv[1], k) == 0; });
    const bool codigosIn86Pedidos =
        argc >= 2 && std::any_of(std::begin(kCodigosIn86), std::end(kCodigosIn86),
                                 [&](const char* k) { return std::strcmp(argv[1], k) == 0; });
    if (argc < 2 || (!servicosPedidos && !tomadosPedidos && !pagosPedidos && !mercadoriasPedidas && !outrasPedidas && !retidasPedidas && !receitasPedidas &&
                     !comunicacaoPedida && !transportePedido && !despesasPedidas && !notas86Pedidas &&
                     !terceiros86Pedidos && !complementos86Pedidos && !in86Pedido && !f120Pedido && !cadastroPedido &&
                     !registrosIn86Pedidos && !codigosIn86Pedidos && !cepPedido && !reinfPedido &&
                     std::strcmp(argv[1], "ativos") != 0)) {
        std::fprintf(stderr, "usage: bench_host_imports servicos|servicosTomados|servicosPagos|ativos|bensF120|outras|despesas|retidas|receitas|comunicacao|"
                             "transporte|notas86|estoque86|"
                             "inventario86|insumos86|bens86|participantes|itens|bensItens|atualizaItens|atualizaTipos|"
                             "atualizaBarras|unidades|"
                             "lancamentos86|saldos86|vendas|compras|titulos86|centros86|participantes86|itens86|"
                             "servicos86|terceiros86|complementos86|titulosReceber86|servicosPagos86|"
                             "servicosRecebidos86|plano86|naturezas86|datas86|inventarioTerceiros86|cep|reinf "
                             "[documents=20000] [pg]\n");
        return 2;
    }
    const int documentos = argc > 2 ? std::atoi(argv[2]) : 20000;
    const bool postgres = argc > 3 && std::strcmp(argv[3], "pg") == 0;
    const QString servidor = qEnvironmentVariable("VEXQZ_TEST_PG");
    if (postgres && servidor.isEmpty()) {
        std::fprintf(stderr, "pg: VEXQZ_TEST_PG is not set\n");
        return 2;
    }
    const QString esquema = QStringLiteral("bench_host_%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    DialogService::install(new ScriptedDialogService);
    try {
        if (postgres)
            gBancoDados().open({QStringLiteral("POSTGRESQL"), servidor + QStringLiteral(";SCHEMA=") + esquema});
        else
            gBancoDados().open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("bench.db"))});
        Schema::createOrUpgrade(gBancoDados());
        // Tables just loaded keep no statistics while the bench runs: the server's own gathering
        // stays off for them, as on a server where it is off or has not come round yet.
        if (postgres && semEstatisticas())
            gBancoDados().execute(QStringLiteral(
                "DO $$ DECLARE t regclass; BEGIN FOR t IN SELECT c.oid FROM pg_class c WHERE c.relnamespace = "
                "CAST(current_schema() AS regnamespace) AND c.relkind = 'r' LOOP EXECUTE format('ALTER TABLE %s "
                "SET (autovacuum_enabled = off)', t); END LOOP; END $$"));
        Schema::loadDemo(gBancoDados());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        return 1;
    }
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = postgres ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE");
    const char* base = postgres ? "PostgreSQL" : "SQLite";
    std::optional<RowWatch> vigia;
    if (const QString tabela = qEnvironmentVariable("VEXQZ_BENCH_WATCH"); !tabela.isEmpty())
        vigia.emplace(gBancoDados(), tabela, QStringList{QStringLiteral("CODIGOEMP")}, QVariantList{QStringLiteral("99")});
    const double cpuInicio = tempoProcessador();
    if (cepPedido) {
        std::printf("postal-code file CEP.TXT replacing the postal-code table, %s demo database\n", base);
        try {
            std::printf("small run:\n");
            importaCep(dir.path(), qMax(1, documentos / 10));
            std::printf("full run:\n");
            const double taxa = importaCep(dir.path(), documentos);
            std::printf("result: %.0f lines/s; target %d\n", taxa, postgres ? 1000 : 1500);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (reinfPedido) {
        std::printf("Reinf events of service documents taken, %s demo database\n", base);
        try {
            geraReinf(dir.path(), documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (cadastroPedido) {
        std::printf("%s from the host, %s demo database\n", argv[1], base);
        try {
            importaCadastro(QString::fromLatin1(argv[1]), documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (registrosIn86Pedidos || codigosIn86Pedidos) {
        std::printf("%s from the host into the IN86 registers, %s demo database\n", argv[1], base);
        try {
            if (codigosIn86Pedidos) importaCodigosIn86(argv[1], documentos);
            else importaRegistrosIn86(argv[1], documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (mercadoriasPedidas) {
        std::printf("host %s into the goods notes, %s demo database\n", argv[1], base);
        try {
            notasMercadoria(!std::strcmp(argv[1], "compras"), documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (f120Pedido) {
        std::printf("host assets into the fixed assets' refresh, %s demo database\n", postgres ? "PostgreSQL" : "SQLite");
        try {
            atualizaBensF120(documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (in86Pedido) {
        std::printf("%s into the IN86 registers, %s demo database\n", argv[1], postgres ? "PostgreSQL" : "SQLite");
        try {
            importaIn86(argv[1], documentos);
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "database: %s\n", qPrintable(e.text()));
        }
    } else if (terceiros86Pedidos) {
        std::printf("receipts into the IN86 third parties' goods-note headers and lines, %s demo database\n", base);
        const double taxa = terceiros86(documentos);
        std::printf("result: %.0f receipts/s\n", taxa);
    } else if (complementos86Pedidos) {
        std::printf("sales notes and receipts into the IN86 goods notes' complements, %s demo database\n", base);
        const double taxa = complementos86(documentos);
        std::printf("result: %.0f rows/s\n", taxa);
    } else if (notas86Pedidas) {
        std::printf("sales notes into the IN86 own goods-note headers and lines, %s demo database\n", base);
        const double taxa = duasCorridas("notes", documentos,
                                         [&](int primeiro, int quantos) { return notas86(primeiro, quantos); });
        std::printf("result: %.0f notes/s\n", taxa);
    } else if (receitasPedidas) {
        std::printf("energy receipts into energy documents, %s demo database\n", base);
        const double taxa = duasCorridas("receipts", documentos,
                                         [&](int primeiro, int quantos) { return receitas(primeiro, quantos); });
        std::printf("result: %.0f documents/s; target 1000\n", taxa);
    } else if (despesasPedidas) {
        std::printf("payables into other operations (domestic expenses), %s demo database\n", base);
        geraParceiros(false, 4000);
        const double taxa = duasCorridas("documents", documentos,
                                         [&](int primeiro, int quantos) { return importaDespesas(primeiro, quantos); });
        std::printf("result: %.0f rows/s; target %d\n", taxa, postgres ? 3000 : 2000);
    } else if (comunicacaoPedida || transportePedido) {
        std::printf("%s, %s demo database\n",
                    comunicacaoPedida ? "communication receipts into communication documents"
                                      : "freight entries and receipts into transport documents",
                    base);
        const double taxa = duasCorridas("documents", documentos, [&](int primeiro, int quantos) {
            return comunicacaoOuTransporte(transportePedido, primeiro, quantos);
        });
        std::printf("result: %.0f documents/s; target %d\n", taxa, postgres ? 3000 : 2000);
    } else if (outrasPedidas || retidasPedidas) {
        std::printf("receivables into %s, %s demo database\n",
                    retidasPedidas ? "withholdings at source" : "other operations", base);
        geraParceiros(retidasPedidas);
        const double taxa = duasCorridas("documents", documentos,
                                         [&](int primeiro, int quantos) { return importaOutras(primeiro, quantos, retidasPedidas); });
        std::printf("result: %.0f rows/s; target 1000\n", taxa);
    } else if (tomadosPedidos) {
        std::printf("receipts into service notes taken, %s demo database\n", base);
        const double taxa = duasCorridas("receipts", documentos,
                                         [&](int primeiro, int quantos) { return servicosTomados(primeiro, quantos); });
        std::printf("result: %.0f notes/s; target 1000\n", taxa);
    } else if (pagosPedidos) {
        std::printf("payables into service notes taken, %s demo database\n", base);
        const double taxa = duasCorridas("payables", documentos,
                                         [&](int primeiro, int quantos) { return servicosPagos(primeiro, quantos); });
        std::printf("result: %.0f notes/s; target 1000\n", taxa);
    } else if (servicosPedidos) {
        std::printf("receivables into service notes, %s demo database\n", base);
        const double taxa = duasCorridas("documents", documentos,
                                         [&](int primeiro, int quantos) { return servicos(primeiro, quantos); });
        std::printf("result: %.0f notes/s; target 1000\n", taxa);
    } else {
        std::printf("acquisition-credit import of one month, %s demo database\n", base);
        std::printf("smaller run:\n");
        importaAtivos(qMax(1, documentos / 4));
        std::printf("measured run:\n");
        const double taxa = importaAtivos(documentos);
        std::printf("result: %.0f rows/s; target 1000\n", taxa);
    }
    std::printf("processor %.2f s from the database made%s\n", tempoProcessador() - cpuInicio,
                vigia ? ", a row watch alive" : "");
    vigia.reset();
    std::fflush(stdout);
    if (postgres) gBancoDados().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(esquema));
    gBancoDados().close();
    return 0;
}
