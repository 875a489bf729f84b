// VEXQZ_BOTH_BACKENDS
// A fault inside the run of each import from the host's tables (service notes from
// the payables and the receipts, other
// operations from the payables, energy and communication receipts, transport documents from
// freight entries and receipts, the fixed-asset refresh and its credits (new, and over stored
// ones), the IN86 stock, inventory, titles (payables and receivables), cost centres, own service
// notes (a note refused at its header or at its last table), service notes of third parties from
// payables and from booked receipts and participants, the SPED participants, items, asset items,
// the fiscal-class update of registered items and units, the IN86 plan of accounts, natures (described
// and not) and the natures' dates from the stored notes, the IN86 ledger entries and balances and
// own goods-note headers and lines, their PIS/Cofins and withheld taxes, the third parties'
// goods-note headers and lines, their PIS/Cofins and withheld taxes, the goods notes from the
// host's sales and receipts), on
// sixty host rows: a row
// refused as it is written, a row refused when its
// batch commits (early, inside the run, and in the run's last batch), the connection the server
// ends at a row, at the run's last commit or while a look-up waits. What another station sees
// stored is what the run counts and lists; a refused row is the only one listed, with its own
// reason, whether refused as it is written or at the commit; a lost connection stops the run
// with its one message.
#include <QDeadlineTimer>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "common/HostRowStream.h"
#include "common/Session.h"
#include "in86/accounting/ImportacaoHostContabil.h"
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/codes/ImportacoesCodigos.h"
#include "in86/frame/HostNoteImport.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/goods_notes/ImportacaoComplementosHost.h"
#include "in86/goods_notes/ImportacaoNotasHost.h"
#include "in86/service_notes/ImportacaoServicosHost.h"
#include "in86/stock/ImportacaoEstoqueHost.h"
#include "in86/stock/ImportacaoInventarioHost.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/assets/AssetImport.h"
#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"
#include "sped/registers/goodsnotes/HostNoteImport.h"
#include "sped/registers/other/OtherImports.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "sped/registers/servicenotes/ServiceNoteImport.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_host_import_faults {
using namespace vexqz;
using namespace vexqz::test;
using namespace Qt::StringLiterals;

namespace {

// More rows than a batch holds: a fault at the 30th falls inside the first batch, the 60th is
// the run's last row.
constexpr int kLinhas = 60;

// What a run tells.
struct Desfecho {
    int gravados = 0;
    QStringList listados;
    bool interrompida = false;
    std::optional<in86::ResultadoImportacaoHost> in86 = {};  // an IN86 run's result, as its window lists it
};

// An import over host rows made for it.
struct Importacao {
    QString tabela;  // where each row is written
    QString coluna;  // the column that names the row there
    std::function<QString(int)> codigo;  // row i's value of that column, trimmed
    std::function<QString(int)> rotulo;  // how the listing names row i
    std::function<void()> prepara;       // the host rows 1 to kLinhas, the only ones the run reads
    std::function<Desfecho()> executa;
    // A table the run's first row waits on, on the run's own connection, that the host read
    // does not read: a look-up's, or the row's own write where every look-up of the row comes
    // with the host read; empty: none.
    QString consulta = {};
    // The listing names the rows only, each failure's reason is in its error box (the SPED
    // register imports).
    bool motivoNaCaixa = false;
    // A refused row ends the run (the error box of an unexpected failure) instead of being listed.
    bool recusaEncerra = false;
    // The SPED partner the rows name: taken out of its register, the run's first step writes it
    // again, in a unit of its own that stores none of the rows the run counts; empty: none.
    QString parceiro = {};
    // A run that changes rows the table holds: the SET that puts them back as they were before
    // it, a condition no row it changed meets (empty: the run inserts its rows).
    QString antes = {};
    // The table the fault goes on where it is not tabela: another table of the same note, whose
    // refusal must leave none of the note stored (empty: tabela).
    QString falhaEm = {};
};

const QString kParceiroSped = u"FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?"_s;

// The faults of the table: a HostFault, or the connection ended while a look-up of the run's
// first row waits for a table another station holds.
constexpr int kQuedaNaConsulta = -1;

// Runs durante while a thread of its own (on a clone of the connection named conexao) waits
// for process pid to wait for a lock and then ends its connection; answers whether it did.
bool terminaQuandoEspera(const QString& conexao, const QVariant& pid, const std::function<void()>& durante) {
    std::atomic<bool> terminou = false, fim = false;
    std::thread vigia([&] {
        {
            QSqlDatabase c = QSqlDatabase::cloneDatabase(conexao, u"vigia"_s);
            if (c.open()) {
                QSqlQuery q(c);
                QDeadlineTimer prazo(60000);
                while (!fim && !prazo.hasExpired()) {
                    q.prepare(u"SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"_s);
                    q.addBindValue(pid);
                    if (q.exec() && q.next() && q.value(0).toInt() > 0) {
                        q.prepare(u"SELECT pg_terminate_backend(?)"_s);
                        q.addBindValue(pid);
                        terminou = q.exec();
                        break;
                    }
                    QThread::msleep(2);
                }
            }
        }
        QSqlDatabase::removeDatabase(u"vigia"_s);
    });
    std::exception_ptr erro;
    try {
        durante();
    } catch (...) {
        erro = std::current_exception();  // the watch ends first
    }
    fim = true;
    vigia.join();
    if (erro) std::rethrow_exception(erro);
    return terminou;
}

QString numerado(const char* prefixo, int i, int largura) {
    return QLatin1String(prefixo) + u"%1"_s.arg(i, largura, 10, QLatin1Char('0'));
}

// The rows of table that modelo selects, copied kLinhas times, copy i as muda leaves it.
void replica(const QString& tabela, const QString& modelo, const std::function<void(int, QSqlRecord&)>& muda) {
    Database& db = gBancoDados();
    QList<QSqlRecord> modelos;
    {
        QSqlQuery q = db.select(u"SELECT * FROM %1 WHERE %2"_s.arg(tabela, modelo));
        while (q.next()) modelos << q.record();
    }
    QVERIFY2(!modelos.isEmpty(), qPrintable(tabela + u": "_s + modelo));
    QStringList colunas;
    for (int c = 0; c < modelos.first().count(); ++c) colunas << modelos.first().fieldName(c);
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
        tabela, colunas.join(u", "_s), QStringList(colunas.size(), u"?"_s).join(u", "_s));
    db.transaction([&] {
        for (int i = 1; i <= kLinhas; ++i)
            for (QSqlRecord r : std::as_const(modelos)) {
                muda(i, r);
                QVariantList valores;
                for (int c = 0; c < r.count(); ++c) valores << r.value(c);
                db.execute(sql, valores);
            }
    });
}

// The host's receipt nrm with its lines, copied kLinhas times: copy i under the receiving
// number prefixo and i, with the note number nota(i), issued on 05/03/2025 and arrived on the 10th;
// muda changes a copy's header further.
void replicaRecebimento(const QString& nrm, const char* prefixo, const std::function<QString(int)>& nota,
                        const std::function<void(QSqlRecord&)>& muda = {}) {
    replica(u"ADMANRMC"_s, u"ANRMC_NUM_NRM = '%1'"_s.arg(nrm), [=](int i, QSqlRecord& r) {
        r.setValue(u"ANRMC_NUM_NRM"_s, numerado(prefixo, i, 8));
        r.setValue(u"ANRMC_NUM_NF"_s, nota(i));
        r.setValue(u"ANRMC_DATA_CHE"_s, u"20250310"_s);
        r.setValue(u"ANRMC_DATA_EMISSAO"_s, u"20250305"_s);
        if (muda) muda(r);
    });
    replica(u"ADMANRMI"_s, u"ANRMI_NUM_NRM = '%1'"_s.arg(nrm),
            [=](int i, QSqlRecord& r) { r.setValue(u"ANRMI_NUM_NRM"_s, numerado(prefixo, i, 8)); });
}

Desfecho deIn86(const in86::ResultadoImportacaoHost& r) { return {r.gravados, r.recusados, r.interrompida, r}; }
Desfecho deCadastro(const ResultadoImportacao& r) { return {r.gravados, r.falhas, r.interrompida}; }

// The goods notes of one section of the host-table import, in a month the demo leaves empty.
Desfecho notasDaSecao(int secao) {
    ParametrosImportacaoHost p;
    p.unidade = u"0001"_s;
    p.dataInicial = u"20250301"_s;
    p.dataFinal = u"20250331"_s;
    p.emissaoPropria = secao == 0;
    p.emissaoTerceiros = secao == 1;
    const ResultadoImportacaoHost r = ImportacaoNotasHost(p).executa();
    return {r.notas[secao], r.naoGravadas, r.interrompida};
}

// An acquisition-document import of that month (the energy's credit base, which the others set
// their own way).
Desfecho documentosDeMarco(docs::ResultadoImportacao (*importa)(const docs::ParametrosImportacao&, QWidget*)) {
    docs::ParametrosImportacao p;
    p.unidade = u"0001    "_s;
    p.dataInicial = u"20250301"_s;
    p.dataFinal = u"20250331"_s;
    p.bcCred = u"04"_s;
    const docs::ResultadoImportacao r = importa(p, nullptr);
    return Desfecho{r.documentos, r.naoGravados, r.interrompida};
}

Importacao importacao(const QString& nome) {
    Database& db = gBancoDados();
    // Payables with NFS-e data that arrived in a month the demo leaves empty.
    const auto pagavel = [](int i) { return numerado("Z", i, 9); };
    // In the currency given, or the demo's.
    const auto pagaveisNumerados = [](const std::function<QString(int)>& numero, const QString& moeda = {}) {
        return [=] {
            const QString modelo = u"CODIGOUNIDADE = '0001    ' AND NUMERO = '0000008001'"_s;
            replica(u"DOCUMENTOP"_s, modelo, [=](int i, QSqlRecord& r) {
                r.setValue(u"NUMERO"_s, numero(i));
                r.setValue(u"CHEGADA"_s, QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
                r.setValue(u"EMISSAO"_s, QDate(2025, 3, 9));
                if (!moeda.isEmpty()) r.setValue(u"MOEDA"_s, moeda);
            });
            for (const QString& t : {u"INFOFISCALP"_s, u"PARCELAP"_s})
                replica(t, modelo, [=](int i, QSqlRecord& r) { r.setValue(u"NUMERO"_s, numero(i)); });
        };
    };
    const auto pagaveis = pagaveisNumerados(pagavel);
    // The IN86 service-note import's parameters over the documents of 03/2025 of one type.
    const auto servicos86 = [](const QString& documento, const QString& cst) {
        in86::ParametrosServicosHost p;
        p.unidade = u"0001    "_s;
        p.inicial = u"20250301"_s;
        p.final = u"20250331"_s;
        p.docInicial = p.docFinal = documento;
        p.servico = u"SERV0002"_s;
        p.cstPis = p.cstCofins = cst;
        p.percBase = Valor::fromInt(100);
        return p;
    };
    if (nome == u"servicos"_s) {
        return {u"QZSFisNFSrM"_s, u"NUMERO"_s, pagavel, pagavel, pagaveis,
                [] {
                    ParametrosImportacaoServicos p;
                    p.unidade = u"0001"_s;
                    p.dataInicial = u"20250301"_s;
                    p.dataFinal = u"20250331"_s;
                    p.propria = p.terceirosNrm = false;
                    p.percBCEnt = Valor::fromInt(100);
                    p.percPisCp = *Valor::parse(u"1,65"_s);
                    p.percCofinsCp = *Valor::parse(u"7,6"_s);
                    p.servicoCp = u"SERV0002"_s;
                    p.stribPisCp = p.stribCofinsCp = u"50"_s;
                    p.codBcCredCp = u"03"_s;
                    const ResultadoImportacaoServicos r = ImportacaoNotasServico(p).executa();
                    return Desfecho{r.notas[2], r.naoGravadas, r.interrompida};
                },
                // The account comes with the host row: the first look-up is the partner's.
                u"QZSCadastroPJPF"_s, false, false, u"F00001"_s};
    }
    if (nome == u"servicosTomados"_s) {
        // The demo's receipt of a service taken, each copy a note of its own in a month the demo
        // leaves empty; the first look-up of the notes is the account of the lines' item.
        const auto nota = [](int i) { return numerado("9", i, 5); };
        const auto nrm = [](int i) { return numerado("SZ", i, 8); };
        return {u"QZSFisNFSrM"_s, u"NUMERO"_s, nota, [=](int i) { return u"NRM "_s + nrm(i); },
                [=] { replicaRecebimento(u"0000000901"_s, "SZ", nota); },
                [] {
                    ParametrosImportacaoServicos p;
                    p.unidade = u"0001"_s;
                    p.dataInicial = u"20250301"_s;
                    p.dataFinal = u"20250331"_s;
                    p.propria = p.terceirosCpa = false;
                    p.codBcCredTer = u"03"_s;
                    const ResultadoImportacaoServicos r = ImportacaoNotasServico(p).executa();
                    return Desfecho{r.notas[1], r.naoGravadas, r.interrompida};
                },
                u"CSTADCIT"_s, false, false, u"F00001"_s};
    }
    if (nome == u"vendas"_s) {
        // The demo's sale 3001 with its two lines and instalment, each copy numbered anew.
        const auto numero = [](int i) { return numerado("Z", i, 8); };
        return {u"QZSFisNFPrM"_s, u"NUMERO"_s, numero, [=](int i) { return u"Nota Fiscal %1 "_s.arg(numero(i)); },
                [=] {
                    const QString modelo = u"ANFCD_NUM_NOTA = '1000003001'"_s;
                    replica(u"VNDANFCD"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"ANFCD_NUM_NOTA"_s, u"1"_s + numero(i));
                        r.setValue(u"ANFCD_DATA_EMISSAO"_s, u"20250310"_s);
                        r.setValue(u"ANFCD_DATA_ENT_SAI"_s, u"20250310"_s);
                    });
                    replica(u"VNDANFLN"_s, u"ANFLN_NUM_NOTA = '1000003001'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"ANFLN_NUM_NOTA"_s, u"1"_s + numero(i)); });
                    replica(u"VNDANFDU"_s, u"ANFDU_NUM_NOTA = '1000003001'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"ANFDU_NUM_NOTA"_s, u"1"_s + numero(i)); });
                },
                [] { return notasDaSecao(0); }, u"GRLACETR"_s, false, true, u"C00001"_s};
    }
    if (nome == u"compras"_s) {
        // The demo's receipt of the distributor's NF-e 45901, each copy a note of its own,
        // stored with nine digits.
        const auto nota = [](int i) { return numerado("8", i, 4); };
        return {u"QZSFisNFPrM"_s, u"NUMERO"_s, [=](int i) { return u"0000"_s + nota(i); },
                [=](int i) { return u"Nota Fiscal 0000%1 "_s.arg(nota(i)); },
                [=] { replicaRecebimento(u"0000000101"_s, "CZ", nota); },
                [] { return notasDaSecao(1); }, u"GRLACETR"_s, false, true};
    }
    if (nome == u"notas86"_s || nome == u"linhas86"_s) {
        // The demo's sale 3001 with its first line, each copy numbered anew in a month the demo
        // leaves empty, into the IN86 own goods-note headers or lines: the first look-up of
        // the run reads the transport ways (headers) or the fiscal codes (lines).
        const bool linhas = nome == u"linhas86"_s;
        const auto numero = [](int i) { return numerado("97", i, 4); };
        return {linhas ? u"QZFisNFPJI"_s : u"QZFisNFPJM"_s, u"NUMERO"_s, numero,
                [=](int i) { return u"S/"_s + numero(i) + (linhas ? u"/001"_s : QString()); },
                [=] {
                    replica(u"VNDANFCD"_s, u"ANFCD_NUM_NOTA = '1000003001'"_s, [=](int i, QSqlRecord& r) {
                        r.setValue(u"ANFCD_NUM_NOTA"_s, u"0000"_s + numero(i));
                        r.setValue(u"ANFCD_DATA_EMISSAO"_s, u"20250310"_s);
                        r.setValue(u"ANFCD_DATA_ENT_SAI"_s, u"20250310"_s);
                    });
                    replica(u"VNDANFLN"_s, u"ANFLN_NUM_NOTA = '1000003001' AND ANFLN_LINHA_NOTA = '01'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"ANFLN_NUM_NOTA"_s, u"0000"_s + numero(i)); });
                },
                [=] {
                    return deIn86(linhas ? in86::ImportaItensPropriosHost(u"0001    "_s, u"20250301"_s, u"20250331"_s)
                                         : in86::ImportaNotasPropriasHost(u"0001    "_s, u"20250301"_s, u"20250331"_s));
                },
                linhas ? u"GRLACOFI"_s : u"GRLACTRN"_s};
    }
    if (nome == u"retencoes86"_s || nome == u"pisCofins86"_s) {
        // The same sales copies into the withheld taxes of the own exits or the PIS/Cofins of
        // their lines: no look-up, the row's own write waits.
        Importacao imp = importacao(u"notas86"_s);
        const bool linhas = nome == u"pisCofins86"_s;
        imp.tabela = linhas ? u"QZFisNFPJIPC"_s : u"QZFisNFPJMRs"_s;
        const auto numero = imp.codigo;
        imp.rotulo = [=](int i) { return u"S/"_s + numero(i) + (linhas ? u"/001"_s : QString()); };
        imp.executa = [=] {
            return deIn86(linhas ? in86::ImportaPisCofinsItensPropriosHost(u"S"_s, u"0001    "_s, u"20250301"_s, u"20250331"_s)
                                 : in86::ImportaRetencoesPropriasHost(u"S"_s, u"0001    "_s, u"20250301"_s, u"20250331"_s));
        };
        imp.consulta = imp.tabela;
        return imp;
    }
    if (nome == u"terceiros86"_s || nome == u"linhasTerceiros86"_s || nome == u"pisCofinsTerceiros86"_s ||
        nome == u"retencoesTerceiros86"_s) {
        // The distributor's receipt booked in the demo's fiscal book with its line, each copy a
        // note of its own booked in a month the demo leaves empty, into the IN86 third parties'
        // headers, lines, PIS/Cofins of the lines or withheld taxes: the lines' first look-up
        // reads the fiscal codes, the others wait on their own write.
        const bool linha = nome == u"linhasTerceiros86"_s || nome == u"pisCofinsTerceiros86"_s;
        const auto numero = [](int i) { return numerado("97", i, 4); };
        const QString tabela = nome == u"terceiros86"_s        ? u"QZFisNFTrM"_s
                               : nome == u"linhasTerceiros86"_s ? u"QZFisNFTrI"_s
                               : linha                          ? u"QZFisNFTrIPCe"_s
                                                                : u"QZFisNFTrMRe"_s;
        const auto executa = [nome] {
            const QString u = u"0001    "_s, de = u"20250301"_s, ate = u"20250331"_s;
            const in86::ResultadoImportacaoTerceiros r = nome == u"terceiros86"_s ? in86::ImportaNotasTerceirosHost(u, de, ate)
                                                         : nome == u"linhasTerceiros86"_s
                                                             ? in86::ImportaItensTerceirosHost(u, de, ate)
                                                         : nome == u"pisCofinsTerceiros86"_s
                                                             ? in86::ImportaPisCofinsItensTerceirosHost(u, de, ate)
                                                             : in86::ImportaRetencoesTerceirosHost(u, de, ate);
            return deIn86(r.recebimentos);
        };
        return {tabela, u"NUMERO"_s, numero,
                [=](int i) { return u"F00001/01/1/"_s + numero(i) + (linha ? u"/001"_s : QString()); },
                [=] {
                    replicaRecebimento(u"NF86110001"_s, "TZ", numero);
                    replica(u"LVFAREHD"_s, u"AREHD_NUM_NRM = 'NF86110001'"_s, [](int i, QSqlRecord& r) {
                        r.setValue(u"AREHD_NUM_NRM"_s, numerado("TZ", i, 8));
                        r.setValue(u"AREHD_DATA_ENT"_s, u"20250310"_s);
                    });
                },
                executa, nome == u"linhasTerceiros86"_s ? u"GRLACOFI"_s : tabela};
    }
    if (nome == u"titulos86"_s) {
        // The same payables as titles, each written once the next one shows its group complete;
        // a row's look-up is whether the other register holds its key (the due dates come with
        // the host rows).
        return {u"QZFinTitulo"_s, u"NUMERODOCUMENTO"_s, pagavel, pagavel, pagaveis,
                [] {
                    return deIn86(in86::ImportaTitulosHost(u"CP"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)).cadastros);
                },
                u"QZFinTitulo"_s};
    }
    if (nome == u"titulosMoeda86"_s) {
        // Payables in a currency of their own: each row's first look-up is the currency's quote,
        // read on the run's connection.
        const auto numero = [](int i) { return numerado("M", i, 9); };
        const auto prepara = pagaveisNumerados(numero, u"US$"_s);
        return {u"QZFinTitulo"_s, u"NUMERODOCUMENTO"_s, numero, numero,
                [=] {
                    gBancoDados().execute(u"INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) "
                                          "VALUES ('US$  ', '20250101', 5.0000)"_s);
                    prepara();
                },
                [] {
                    return deIn86(in86::ImportaTitulosHost(u"CP"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)).cadastros);
                },
                u"GRLACOTA"_s};
    }
    // Receivables of a month the demo leaves empty, numbered by numero.
    const auto recebiveis = [](const std::function<QString(int)>& numero) {
        return [=] {
            const QString modelo = u"CODIGOUNIDADE = '0001    ' AND NUMERO = '00000302'"_s;
            replica(u"DOCUMENTOR"_s, modelo, [=](int i, QSqlRecord& r) {
                r.setValue(u"NUMERO"_s, numero(i));
                r.setValue(u"EMISSAO"_s, QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
            });
            replica(u"PARCELAR"_s, modelo, [=](int i, QSqlRecord& r) { r.setValue(u"NUMERO"_s, numero(i)); });
        };
    };
    if (nome == u"servicos86"_s) {
        // The receivables into the IN86 own service notes; the receivables parameters' rates read
        // at the first row.
        const auto numero = [](int i) { return numerado("9", i, 5); };
        return {u"QZFisNFSrM"_s, u"NUMERO"_s, numero, [=](int i) { return u"FATSERV/1/"_s + numero(i); },
                recebiveis(numero),
                [=] { return deIn86(in86::ImportaNotasServicoPropriasHost(servicos86(u"FATSERV   "_s, u"01"_s))); },
                u"PARAMCRB"_s};
    }
    if (nome == u"titulosReceber86"_s) {
        // The receivables as titles of the receivables register (numbered apart from the demo's
        // titles); a row's look-up is whether the payables register holds its key.
        const auto numero = [](int i) { return numerado("8", i, 5); };
        return {u"QZFinTitulo"_s, u"NUMERODOCUMENTO"_s, numero, [=](int i) { return u"FATSERV/1/"_s + numero(i); },
                recebiveis(numero),
                [] {
                    return deIn86(in86::ImportaTitulosHost(u"CR"_s, QDate(2025, 3, 1), QDate(2025, 3, 31)).cadastros);
                },
                u"QZFinTitulo"_s};
    }
    if (nome == u"servicos86PisCofins"_s) {
        // The same notes refused at their last table, the PIS/Cofins of the line: the header and
        // the other rows of a refused note are not stored either, though a server takes each
        // table's rows of several notes together.
        Importacao imp = importacao(u"servicos86"_s);
        imp.falhaEm = u"QZFisNFSrIPC"_s;
        return imp;
    }
    if (nome == u"servicosPagos86"_s) {
        // Payables of a month the demo leaves empty into whole IN86 notes of third parties.
        const auto numero = [](int i) { return numerado("7", i, 8); };
        return {u"QZFisNFSrTM"_s, u"NUMERO"_s, numero, [=](int i) { return u"F00001/NFSTOM/1/"_s + numero(i); },
                pagaveisNumerados(numero),
                [=] { return deIn86(in86::ImportaNotasServicoPagarHost(servicos86(u"NFSTOM    "_s, u"50"_s))); }};
    }
    if (nome == u"servicosRecebidos86"_s) {
        // Receipts of the demo's type of service notes taken, booked in a month the demo leaves
        // empty, into the IN86 headers of third parties' notes.
        const auto numero = [](int i) { return numerado("6", i, 8); };
        return {u"QZFisNFSrTM"_s, u"NUMERO"_s, numero, [=](int i) { return u"F00001/1/"_s + numero(i); },
                [=, &db] {
                    replica(u"ADMANRMC"_s, u"ANRMC_NUM_NRM = '0000000901'"_s, [=](int i, QSqlRecord& r) {
                        r.setValue(u"ANRMC_NUM_NRM"_s, numerado("SZ", i, 8));
                        r.setValue(u"ANRMC_NUM_NF"_s, numero(i));
                        r.setValue(u"ANRMC_DATA_CHE"_s, u"20250310"_s);
                        r.setValue(u"ANRMC_DATA_EMISSAO"_s, u"20250305"_s);
                    });
                    db.transaction([&] {
                        for (int i = 1; i <= kLinhas; ++i)
                            db.execute(u"INSERT INTO LVFAREHD (AREHD_EMPRESA, AREHD_UNIDADE, AREHD_NUM_NRM, AREHD_STATUS, "
                                       "AREHD_DATA_ENT) VALUES ('01', '0001    ', ?, 'N', '20250310')"_s,
                                       {numerado("SZ", i, 8)});
                    });
                },
                [] {
                    return deIn86(
                        in86::ImportaNotasServicoRecebimentosHost(u"0001    "_s, u"20250301"_s, u"20250331"_s));
                }};
    }
    if (nome == u"participantes86"_s) {
        // Host partners of a code range the demo leaves empty into the IN86 participants.
        const auto codigo = [](int i) { return u"C"_s + numerado("7", i, 4); };
        return {u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s, codigo, codigo,
                [] {
                    replica(u"SUPAEMPR"_s, u"AEMPR_TIPO = 'F' AND AEMPR_CODIGO = '00002'"_s, [](int i, QSqlRecord& r) {
                        r.setValue(u"AEMPR_TIPO"_s, u"C"_s);
                        r.setValue(u"AEMPR_CODIGO"_s, numerado("7", i, 4));
                    });
                },
                [] { return deIn86(in86::ImportaParticipantesHost(u"70001"_s, u"79999"_s, {u"C"_s}, false)); }};
    }
    if (nome == u"energia"_s || nome == u"comunicacao"_s) {
        // Energy bills (or the demo operator's telecom bills, the operator not a participant yet)
        // received in a month the demo leaves empty; stored with nine digits.
        const bool energia = nome == u"energia"_s;
        const auto numero = [](int i) { return numerado("0007", i, 5); };
        return {energia ? u"QZSFisNFEnM"_s : u"QZSFisNFCmM"_s, u"NUMERO"_s, numero, numero,
                [=] {
                    replicaRecebimento(energia ? u"EN26110001"_s : u"TL26110001"_s, energia ? "EZ" : "TZ",
                                       [](int i) { return numerado("7", i, 5); });
                },
                [=] { return documentosDeMarco(energia ? docs::importaEnergia : docs::importaComunicacao); },
                u"QZSRFSTPis"_s, false, false, energia ? QString() : u"F00004"_s};
    }
    if (nome == u"despesas"_s) {
        // The same payables, each from a domestic partner of its own that is not a participant
        // yet, into other operations: a row a partner and day.
        const auto codigo = [](int i) { return numerado("8", i, 4); };
        return {u"QZSFisOuDcc"_s, u"CODPARTICIPANTE"_s, [=](int i) { return u"F"_s + codigo(i); },
                [=](int i) { return u"Participante F%1 em 10/03/2025"_s.arg(codigo(i)); },
                [=] {
                    replica(u"SUPAEMPR"_s, u"AEMPR_TIPO = 'F' AND AEMPR_CODIGO = '00002'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"AEMPR_CODIGO"_s, codigo(i)); });
                    const QString modelo = u"CODIGOUNIDADE = '0001    ' AND NUMERO = '0000008001'"_s;
                    replica(u"DOCUMENTOP"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"CODIGOEMPRESA"_s, codigo(i));
                        r.setValue(u"NUMERO"_s, pagavel(i));
                        r.setValue(u"CHEGADA"_s, QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
                    });
                    replica(u"PARCELAP"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"CODIGOEMPRESA"_s, codigo(i));
                        r.setValue(u"NUMERO"_s, pagavel(i));
                    });
                },
                [] {
                    ParametrosOutrasOperacoes p;
                    p.empresa = u"01"_s;
                    p.unidade = u"0001"_s;
                    p.inicial = QDate(2025, 3, 1);
                    p.final_ = QDate(2025, 3, 31);
                    p.despesas = true;
                    p.percBC = Valor::fromInt(100);
                    p.percPis = *Valor::parse(u"1,65"_s);
                    p.percCofins = *Valor::parse(u"7,6"_s);
                    p.indOper = u"0"_s;
                    p.mercadoria = u"SERV0002"_s;
                    p.stribPis = p.stribCofins = u"50"_s;
                    p.bcCred = u"03"_s;
                    const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(p).executa();
                    return Desfecho{r.gravados, r.naoGravadas, r.interrompida};
                },
                {}, false, false, u"F80001"_s};
    }
    if (nome == u"transporte"_s) {
        // Both sources of the transport documents in that month: rows 1 to 30 the demo carrier's
        // freight entries, rows 31 to 60 receipts of a CT-e type without one (the demo's energy
        // receipt as a CT-e of the demo utility), read after them; the account of the recovered
        // taxes looked up at the first row.
        const auto numero = [](int i) { return numerado("0007", i, 5); };
        return {u"QZSFisNFChM"_s, u"NUMERO"_s, numero, numero,
                [&db] {
                    replica(u"ADMANRFE"_s, u"ANRFE_TIPO_TRANS = 'T' AND ANRFE_NUM_NF = '3321'"_s,
                            [](int i, QSqlRecord& r) {
                                r.setValue(u"ANRFE_NUM_NF"_s, numerado("7", i, 5));
                                r.setValue(u"ANRFE_DATA_CHE"_s, u"20250310"_s);
                                r.setValue(u"ANRFE_DATA_EMI"_s, u"20250305"_s);
                            });
                    replicaRecebimento(u"EN26110001"_s, "CX", [](int i) { return numerado("7", i, 5); },
                                       [](QSqlRecord& r) { r.setValue(u"ANRMC_TIPO_NF"_s, u"CTE01"_s); });
                    db.execute(u"DELETE FROM ADMANRFE WHERE ANRFE_NUM_NF > '700030' AND ANRFE_NUM_NF LIKE '7000%'"_s);
                    db.execute(u"DELETE FROM ADMANRMC WHERE ANRMC_NUM_NRM LIKE 'CX%' AND ANRMC_NUM_NF <= '700030'"_s);
                },
                [] { return documentosDeMarco(docs::importaTransporte); }, u"GRLAPCTB"_s};
    }
    if (nome == u"ativos"_s) {
        // The refresh of the fixed assets: only these assets, each with its depreciation.
        const auto numero = [](int i) { return numerado("BZ", i, 7); };
        return {u"QZAtvBens"_s, u"NUMEROBEM"_s, numero, numero,
                [=, &db] {
                    const QString modelo = u"NUMEROBEM = 'BEM000001'"_s;
                    for (const QString& t : {u"CADBENS"_s, u"MOVIMENTOBENS"_s}) {
                        replica(t, modelo, [=](int i, QSqlRecord& r) { r.setValue(u"NUMEROBEM"_s, numero(i)); });
                        db.execute(u"DELETE FROM %1 WHERE NUMEROBEM NOT LIKE 'BZ%'"_s.arg(t));
                    }
                },
                [] {
                    const AssetImportResult r =
                        AssetImport(gBancoDados(), u"01"_s, u"0001"_s, QDate(2026, 11, 1), QDate(2026, 11, 30))
                            .atualizaBens();
                    return Desfecho{r.gravados, r.naoGravadas, r.interrompida};
                }};
    }
    if (nome == u"bensF120"_s) {
        // The month's acquisition credits: assets of one kind acquired on different days, each
        // its own operation (their rates differ), named by the description.
        const auto numero = [](int i) { return numerado("BY", i, 7); };
        return {u"QZSFisOuAtd"_s, u"DESCBEM"_s, numero,
                [](int i) { return QDate(2026, 7, 1).addDays(i).toString(u"dd/MM/yyyy"_s); },
                [=, &db] {
                    const QString modelo = u"NUMEROBEM = 'BEM000002'"_s;
                    replica(u"CADBENS"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"NUMEROBEM"_s, numero(i));
                        r.setValue(u"ABREVIADO"_s, numero(i));
                        r.setValue(u"INCORPORACAO"_s, QDate(2026, 7, 1).addDays(i));
                    });
                    replica(u"INFOTRIBBEM"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"NUMEROBEM"_s, numero(i));
                        r.setValue(u"ALIQPIS"_s, QString::number(i / 100.0, 'f', 2));
                    });
                    db.execute(u"DELETE FROM INFOTRIBBEM WHERE NUMEROBEM NOT LIKE 'BY%'"_s);
                },
                [] {
                    const AssetImportResult r =
                        AssetImport(gBancoDados(), u"01"_s, u"0001"_s, QDate(2026, 11, 1), QDate(2026, 11, 30))
                            .importaOperacoes();
                    return Desfecho{r.gravados, r.naoGravadas, r.interrompida};
                },
                u"QZSFisOuAtdP"_s};
    }
    if (nome == u"bensF120Regravados"_s) {
        // The same credits over the operations a first run stored: each row writes over one.
        Importacao imp = importacao(u"bensF120"_s);
        const auto prepara = imp.prepara;
        const auto executa = imp.executa;
        imp.prepara = [=, &db] {
            prepara();
            executa();
            db.execute(u"UPDATE QZSFisOuAtd SET VALOROPER = 0 WHERE DESCBEM LIKE 'BY%'"_s);
        };
        imp.antes = u"VALOROPER = 0"_s;
        return imp;
    }
    if (nome == u"estoque86"_s) {
        // Stock movements of fiscal documents in a month the demo leaves empty.
        const auto numero = [](int i) { return numerado("ZE", i, 7); };
        return {u"QZEstEstoque"_s, u"NUMERODOCUMENTO"_s, numero, numero,
                [=] {
                    replica(u"LVFARCPE"_s, u"ARCPE_UNIDADE = '0001    ' AND ARCPE_SEQUENCIA = 1"_s,
                            [=](int i, QSqlRecord& r) {
                                r.setValue(u"ARCPE_SEQUENCIA"_s, 1000 + i);
                                r.setValue(u"ARCPE_NUM_DOCUM"_s, numero(i));
                                r.setValue(u"ARCPE_DATA"_s, u"20250310"_s);
                            });
                },
                [] { return deIn86(in86::ImportaEstoqueHost(u"0001    "_s, u"20250301"_s, u"20250331"_s)); }};
    }
    if (nome == u"inventario86"_s) {
        // Third parties' stock at a month end the demo leaves empty: each item's receipts, the
        // item written once the next one begins.
        const auto item = [](int i) { return numerado("IZ", i, 7); };
        return {u"QZEstInv"_s, u"MERCADORIA"_s, item, item,
                [=] {
                    replica(u"ENGAITCD"_s, u"TRIM(AITCD_COD_ITEM) = 'MP0001'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"AITCD_COD_ITEM"_s, item(i)); });
                    replica(u"ADMANFMS"_s, u"ANFMS_UNIDADE = '0001    ' AND ANFMS_SEQUENCIA = 1"_s,
                            [=](int i, QSqlRecord& r) {
                                r.setValue(u"ANFMS_SEQUENCIA"_s, 1000 + i);
                                r.setValue(u"ANFMS_CODIGO_ITEM"_s, item(i));
                                r.setValue(u"ANFMS_DATA_CHE"_s, u"20250310"_s);
                            });
                },
                [] {
                    return deIn86(
                        in86::ImportaInventarioHost(u"0001    "_s, QDate(2025, 3, 1), QDate(2025, 3, 31)).terceiros);
                }};
    }
    if (nome == u"participantes"_s) {
        // Host partners of a code range the demo leaves empty; the SUFRAMA look-up of each.
        const auto codigo = [](int i) { return numerado("6", i, 4); };
        return {u"QZSCadastroPJPF"_s, u"CODPARTICIPANTE"_s, [=](int i) { return u"C"_s + codigo(i); },
                [=](int i) { return u"C"_s + codigo(i); },
                [=] {
                    replica(u"SUPAEMPR"_s, u"AEMPR_TIPO = 'F' AND AEMPR_CODIGO = '00002'"_s, [=](int i, QSqlRecord& r) {
                        r.setValue(u"AEMPR_TIPO"_s, u"C"_s);
                        r.setValue(u"AEMPR_CODIGO"_s, codigo(i));
                    });
                },
                [] { return deCadastro(ImportaParticipantes(u"60001"_s, u"69999"_s, {u"C"_s}, false)); },
                u"QZSCadastroPJPF"_s, true};
    }
    if (nome == u"itens"_s || nome == u"bensItens"_s) {
        // Host items (or asset items the host item register lacks) of a code range of their own;
        // each item's ICMS rate (or its asset's unit) read first.
        const bool bens = nome == u"bensItens"_s;
        const auto item = [=](int i) { return numerado(bens ? "RY" : "RZ", i, 7); };
        return {u"QZSCadastroItem"_s, u"CODIGOITEM"_s, item, item,
                [=] {
                    if (bens)
                        replica(u"CADITENS"_s, u"CODIGOEMP = '01' AND CODIGOITEM = 'MAQ001'"_s,
                                [=](int i, QSqlRecord& r) { r.setValue(u"CODIGOITEM"_s, item(i)); });
                    else
                        replica(u"ENGAITCD"_s, u"TRIM(AITCD_COD_ITEM) = 'MP0001'"_s,
                                [=](int i, QSqlRecord& r) { r.setValue(u"AITCD_COD_ITEM"_s, item(i)); });
                },
                [=] {
                    const ResultadoImportacaoItens r =
                        ImportaItens(bens ? u"RY"_s : u"RZ"_s, bens ? u"RY9999999"_s : u"RZ9999999"_s, false);
                    return deCadastro(bens ? r.bens : r.itens);
                },
                bens ? u"QZSCadastroItem"_s : u"GRLACLFI"_s, true};
    }
    if (nome == u"atualizaItens"_s) {
        // The fiscal-class update of registered items of a code range of their own, each class's
        // data read when an item first names it.
        const auto item = [](int i) { return numerado("RX", i, 7); };
        return {u"QZSCadastroItem"_s, u"CODIGOITEM"_s, item, item,
                [=, &db] {
                    replica(u"ENGAITCD"_s, u"TRIM(AITCD_COD_ITEM) = 'MP0001'"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"AITCD_COD_ITEM"_s, item(i)); });
                    db.transaction([&] {
                        for (int i = 1; i <= kLinhas; ++i)
                            db.execute(u"INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, CODNCM) VALUES ('01', ?, "
                                       "'ANTES')"_s,
                                       {item(i).leftJustified(20)});
                    });
                },
                [] { return deCadastro(AtualizaClasseFiscalItens(u"RX"_s, u"RX9999999"_s)); }, u"GRLACLFI"_s, true,
                false, {}, u"CODNCM = 'ANTES'"_s};
    }
    if (nome == u"unidades"_s) {
        // Only these units in the host.
        const auto codigo = [](int i) { return numerado("Z", i, 3); };
        return {u"QZSUnidMedida"_s, u"UNIDMEDIDA"_s, codigo, codigo,
                [=, &db] {
                    replica(u"GRLAUNIM"_s, u"AUNIM_CODIGO = 'UN  '"_s,
                            [=](int i, QSqlRecord& r) { r.setValue(u"AUNIM_CODIGO"_s, codigo(i)); });
                    db.execute(u"DELETE FROM GRLAUNIM WHERE AUNIM_CODIGO NOT LIKE 'Z%'"_s);
                },
                [] { return deCadastro(ImportaUnidadesMedida(false)); }, {}, true};
    }
    if (nome == u"lancamentos86"_s) {
        // Posting lines of a month the demo leaves empty, each its own batch with two history
        // lines: each written once the next one begins, the last at the end of the run.
        const auto lote = [](int i) { return numerado("LZ", i, 5); };
        return {u"QZCtbLanc"_s, u"NUMEROARQUIVO"_s, lote,
                [=](int i) { return u"Lote "_s + lote(i) + u" linha"_s; },
                [=] {
                    const QString modelo = u"CODIGOLOTE = 'L202611001' AND LINHALOTE = 1"_s;
                    replica(u"LOTEDETALHE"_s, modelo, [=](int i, QSqlRecord& r) {
                        r.setValue(u"CODIGOLOTE"_s, lote(i));
                        r.setValue(u"DATALANCAMENTO"_s, QDate(2025, 3, 10));
                    });
                    replica(u"LOTEHISTORICO"_s, modelo,
                            [=](int i, QSqlRecord& r) { r.setValue(u"CODIGOLOTE"_s, lote(i)); });
                },
                [] { return deIn86(in86::ImportaLancamentosHost(u"001"_s, QDate(2025, 3, 1), QDate(2025, 3, 31))); }};
    }
    if (nome == u"saldos86"_s) {
        // Balances of accounts of their own in a month the demo leaves empty.
        const auto conta = [](int i) { return numerado("9.Z", i, 5); };
        return {u"QZCtbSaldo"_s, u"CODIGOCONTA"_s, conta, [=](int i) { return u"conta "_s + conta(i); },
                [=] {
                    replica(u"SALDOCONTABIL"_s, u"MES = '2026-11-01' AND CODIGOCONTA = '1.1.01.002'"_s,
                            [=](int i, QSqlRecord& r) {
                                r.setValue(u"MES"_s, QDate(2025, 3, 1));
                                r.setValue(u"CODIGOCONTA"_s, conta(i));
                            });
                },
                [] { return deIn86(in86::ImportaSaldosHost(u"001"_s, QDate(2025, 3, 1), QDate(2025, 3, 1))); }};
    }
    if (nome == u"plano86"_s) {
        // Accounts of a plan of their own (the demo's plan lists one account it refuses).
        const auto conta = [](int i) { return numerado("PZ", i, 7); };
        return {u"QZPlanoContas"_s, u"CODIGOCONTA"_s, conta, conta,
                [=] {
                    replica(u"PLANODETALHE"_s, u"CODIGOPLANO = '001' AND CODIGOCONTA = '1.1.01.001'"_s,
                            [=](int i, QSqlRecord& r) {
                                r.setValue(u"CODIGOPLANO"_s, u"ZZZ"_s);
                                r.setValue(u"CODIGOCONTA"_s, conta(i));
                            });
                },
                [] { return deIn86(in86::ImportaPlanoContasHost(u"ZZZ"_s, false)); }};
    }
    if (nome == u"naturezas86"_s || nome == u"naturezas86SemDescricao"_s) {
        // Only these fiscal codes in the host; described with nothing, each keeps the stored
        // description, its date updated and a new code added by a statement pair of their own.
        const bool semDescricao = nome == u"naturezas86SemDescricao"_s;
        const auto codigo = [](int i) { return numerado("Z", i, 5); };
        return {u"QZNatOperacao"_s, u"CODIGONTOP"_s, codigo, codigo,
                [=, &db] {
                    replica(u"GRLACOFI"_s, u"ACOFI_UNIDADE = '0001    ' AND ACOFI_CODIGO = '510201'"_s,
                            [=](int i, QSqlRecord& r) {
                                r.setValue(u"ACOFI_CODIGO"_s, codigo(i));
                                r.setValue(u"ACOFI_DESC_RED"_s, semDescricao ? QString() : u"NATUREZA "_s + codigo(i));
                            });
                    db.execute(u"DELETE FROM GRLACOFI WHERE ACOFI_CODIGO NOT LIKE 'Z%'"_s);
                },
                [] { return deIn86(in86::ImportaNaturezasHost(false)); }};
    }
    if (nome == u"datas86"_s) {
        // Natures of their own, each named by an IN86 own note's line of 10/03/2025: each takes
        // that date (the routine the participants' and items' dates share).
        const auto codigo = [](int i) { return numerado("Z", i, 5); };
        return {u"QZNatOperacao"_s, u"CODIGONTOP"_s, codigo, codigo,
                [=, &db] {
                    db.execute(u"DELETE FROM QZNatOperacao"_s);
                    db.transaction([&] {
                        for (int i = 1; i <= kLinhas; ++i) {
                            db.execute(u"INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DATAATUALIZACAO, DESCRICAO) "
                                       "VALUES ('01', ?, '20200101', 'NATUREZA')"_s,
                                       {codigo(i)});
                            db.execute(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, "
                                       "DATAEMISSAO, NATUREZAOPER) VALUES ('01', 'ZZZZ    ', 'S', ?, '001', '20250310', ?)"_s,
                                       {numerado("Z", i, 5), codigo(i)});
                        }
                    });
                },
                [] { return deIn86(in86::AtualizaDataNaturezas()); }, {}, false, false, {},
                u"DATAATUALIZACAO = '20200101'"_s};
    }
    // codigos86: the cost centres, only these in the host.
    const auto numero = [](int i) { return numerado("CZ", i, 7); };
    return {u"QZCentroCusto"_s, u"CENTROCUSTO"_s, numero, numero,
            [=, &db] {
                replica(u"GRLAAPLC"_s, u"TRIM(AAPLC_CODIGO) = 'CONTABIL'"_s,
                        [=](int i, QSqlRecord& r) { r.setValue(u"AAPLC_CODIGO"_s, numero(i)); });
                db.execute(u"DELETE FROM GRLAAPLC WHERE AAPLC_CODIGO NOT LIKE 'CZ%'"_s);
            },
            [] { return deIn86(in86::ImportaCentrosCustoHost(false)); }};
}

}  // namespace

class tst_host_import_faults : public QObject {
    Q_OBJECT

    TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;
    QString m_preparada;  // the import whose host rows the store holds; none: open a fresh one
    // Another station on that store, kept from one import's store to the next (the server's
    // store of the next import is the same schema, filled again): a connection opened for each
    // cost the server more than the reads the cases make on it.
    Database& outraEstacao() { return m_db.second(); }

private slots:
    void init() {
        gSessao().gCodigoEmp = u"01"_s;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        // The IN86 notes go to a server in groups of fifty here: the sixty rows fill two, so that
        // a fault falls inside the first group or in the last.
        in86::HostNotesInFlight::setNotesPerGroup(50);
    }
    void cleanup() {
        DialogService::install(nullptr);
        // A case that failed may leave its fault or a transaction behind.
        if (QTest::currentTestFailed()) {
            m_preparada.clear();
            // The other station lets go of a table it held, before the next store is filled.
            try {
                outraEstacao();
            } catch (const DatabaseError&) {
            }
        }
    }

    void faultInsideTheRun_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("falha");  // a HostFault, or kQuedaNaConsulta
        QTest::addColumn<int>("linha");  // the row it meets
        QTest::addColumn<int>("segunda");  // a second row it meets (0: none)
        QTest::addColumn<bool>("parceiro");  // the run writes the partner its rows name first
        for (const char* nome :
             {"servicos", "servicosTomados", "despesas", "energia", "comunicacao", "transporte", "ativos", "bensF120", "bensF120Regravados", "estoque86", "inventario86",
              "titulos86", "titulosMoeda86", "titulosReceber86", "codigos86", "servicos86", "servicos86PisCofins", "servicosPagos86",
              "servicosRecebidos86", "participantes86", "participantes", "itens", "bensItens", "atualizaItens", "unidades",
              "lancamentos86", "saldos86", "notas86", "linhas86", "vendas", "compras", "pisCofins86", "retencoes86",
              "terceiros86", "linhasTerceiros86", "pisCofinsTerceiros86", "retencoesTerceiros86", "plano86",
              "naturezas86", "naturezas86SemDescricao", "datas86"}) {
            const auto caso = [&](const char* titulo, int falha, int linha, int segunda = 0, bool parceiro = false) {
                QTest::addRow("%s: %s", nome, titulo) << QString::fromLatin1(nome) << falha << linha << segunda
                                                      << parceiro;
            };
            caso("refused row", int(HostFault::Refused), 30);
            // The imports that write several documents or rows in one round trip on a server: two
            // of them refused among those sent together, each listed, every other one stored.
            const QStringList itens{u"itens"_s, u"bensItens"_s, u"atualizaItens"_s};
            // Whole IN86 service notes go a table at a time for several notes.
            const QStringList notasServico{u"servicos86"_s, u"servicos86PisCofins"_s, u"servicosPagos86"_s,
                                           u"servicosRecebidos86"_s};
            if ((QStringList{u"servicos"_s, u"servicosTomados"_s, u"despesas"_s, u"energia"_s, u"comunicacao"_s, u"transporte"_s, u"ativos"_s,
                             u"bensF120"_s, u"bensF120Regravados"_s, u"notas86"_s, u"linhas86"_s, u"pisCofins86"_s,
                             u"retencoes86"_s, u"terceiros86"_s, u"linhasTerceiros86"_s, u"pisCofinsTerceiros86"_s,
                             u"retencoesTerceiros86"_s, u"plano86"_s, u"naturezas86"_s, u"naturezas86SemDescricao"_s,
                             u"datas86"_s} +
                 itens + notasServico)
                    .contains(QLatin1String(nome)))
                caso("two refused rows sent together", int(HostFault::Refused), 28, 33);
            if (notasServico.contains(QLatin1String(nome))) caso("last row refused", int(HostFault::Refused), kLinhas);
            // The goods notes and the items go to a server several together: the last ones go
            // when the rows end; so does the last receipt's note, complete once its lines end.
            if (!std::strcmp(nome, "vendas") || !std::strcmp(nome, "compras") || !std::strcmp(nome, "servicosTomados") ||
                itens.contains(QLatin1String(nome)))
                caso("last row refused", int(HostFault::Refused), kLinhas);
            caso("commit refused early", int(HostFault::RefusedAtCommit), 1);
            caso("commit refused inside a batch", int(HostFault::RefusedAtCommit), 30);
            caso("last commit refused", int(HostFault::RefusedAtCommit), kLinhas);
            caso("connection dropped", int(HostFault::Dropped), 30);
            caso("connection dropped at the last commit", int(HostFault::DroppedAtCommit), kLinhas);
            const Importacao imp = importacao(QString::fromLatin1(nome));
            if (!imp.consulta.isEmpty()) caso("connection dropped at a look-up", kQuedaNaConsulta, 1);
            if (!imp.parceiro.isEmpty()) {
                // The partner's unit is committed, and the first batch of rows with it: what is
                // told counts the rows, not the units.
                caso("connection dropped after writing its partner", int(HostFault::Dropped), kLinhas, 0, true);
                caso("connection dropped at the last commit after writing its partner",
                     int(HostFault::DroppedAtCommit), kLinhas, 0, true);
            }
        }
    }
    void faultInsideTheRun() {
        QFETCH(QString, nome);
        QFETCH(int, falha);
        QFETCH(int, linha);
        QFETCH(int, segunda);
        QFETCH(bool, parceiro);
        const auto f = HostFault(falha);
        const bool naConsulta = falha == kQuedaNaConsulta;
        const bool caiu = naConsulta || f == HostFault::Dropped || f == HostFault::DroppedAtCommit;
        if (caiu && !postgresPass()) QSKIP("SQLite keeps no connection to lose");
        const Importacao imp = importacao(nome);
        QStringList codigos;
        for (int i = 1; i <= kLinhas; ++i) codigos << imp.codigo(i);
        if (m_preparada != nome) {
            // A fresh store with the import's host rows, kept for its next cases.
            m_preparada.clear();
            VEXQZ_OPEN_TEST_DB(m_db, true);
            gSessao().gDialetoSQL = m_db.settings().dialect;
            imp.prepara();
            if (QTest::currentTestFailed()) return;
            m_preparada = nome;
        } else {
            // Nothing of an earlier case stored.
            const QString linhas = u" WHERE TRIM(%1) IN (%2)"_s.arg(imp.coluna, QStringList(kLinhas, u"?"_s).join(u", "_s));
            const QString desfaz = imp.antes.isEmpty() ? u"DELETE FROM "_s + imp.tabela
                                                       : u"UPDATE %1 SET %2"_s.arg(imp.tabela, imp.antes);
            gBancoDados().execute(desfaz + linhas, QVariantList(codigos.cbegin(), codigos.cend()));
        }
        Database& db = gBancoDados();
        if (parceiro) db.execute(u"DELETE "_s + kParceiroSped, {imp.parceiro.leftJustified(14)});
        const QString falhaEm = imp.falhaEm.isEmpty() ? imp.tabela : imp.falhaEm;
        if (!naConsulta)
            addHostFault(db, m_db.isPostgres(), f, falhaEm,
                         u"TRIM(NEW.%1) IN ('%2', '%3')"_s.arg(imp.coluna, imp.codigo(linha),
                                                              segunda ? imp.codigo(segunda) : imp.codigo(linha)),
                         imp.antes.isEmpty() ? u"INSERT"_s : u"UPDATE"_s);
        Database* const outra = &outraEstacao();
        const int caixas = int(m_dialogs->messages().size());
        Desfecho d;
        if (naConsulta) {
            // Another station holds the table: the first row's look-up waits, and the server
            // ends the connection then.
            const QVariant processo = db.scalar(u"SELECT pg_backend_pid()"_s);
            outra->begin();
            outra->execute(u"LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE"_s.arg(imp.consulta));
            QVERIFY(terminaQuandoEspera(u"second-kept"_s, processo, [&] { d = imp.executa(); }));
            outra->rollback();
        } else {
            // One run, as its window makes it: what it tells spans every host read of it.
            const HostRun run(db);
            d = imp.executa();
        }
        if (caiu) m_db.reconnect();
        QVERIFY(!db.inTransaction());
        if (!naConsulta) dropHostFault(db, m_db.isPostgres(), falhaEm);

        // What another station sees stored.
        QStringList guardados;
        {
            QSqlQuery q = outra->select(u"SELECT %1 FROM %2"_s.arg(imp.coluna, imp.tabela) +
                                        (imp.antes.isEmpty() ? QString() : u" WHERE NOT (%1)"_s.arg(imp.antes)));
            while (q.next())
                if (codigos.contains(q.value(0).toString().trimmed())) guardados << q.value(0).toString().trimmed();
        }
        const QString listagem = d.listados.join(u'\n');
        QCOMPARE(d.gravados, int(guardados.size()));
        QVERIFY(!guardados.contains(imp.codigo(linha)));
        if (segunda) QVERIFY(!guardados.contains(imp.codigo(segunda)));
        // Every row listed is one not stored.
        for (int i = 1; i <= kLinhas; ++i)
            if (guardados.contains(imp.codigo(i)))
                QVERIFY2(!listagem.contains(imp.rotulo(i)), qPrintable(imp.rotulo(i) + u" stored and listed"_s));
        if (caiu) {
            // One message with the rows stored; no row listed.
            QVERIFY(d.interrompida);
            QVERIFY2(d.listados.isEmpty(), qPrintable(listagem));
            if (d.in86) {
                // Its window's listing adds no box: nothing was held by another station.
                QListWidget lista;
                listaResultado(nullptr, &lista, nome, *d.in86);
            }
            QCOMPARE(m_dialogs->messages().mid(caixas), QStringList{mensagemConexaoPerdida(int(guardados.size()))});
            if (f == HostFault::Dropped || naConsulta) QVERIFY(guardados.size() < linha);
            if (parceiro) QVERIFY(outra->exists(u"SELECT 1 "_s + kParceiroSped, {imp.parceiro.leftJustified(14)}));
            return;
        }
        // Refused as it is written or when its batch commits, a row is refused alone, with its
        // own reason: the rows written with it are stored.
        const QString motivo = f == HostFault::Refused ? kRefusedReason : refusedAtCommitReason(m_db.isPostgres());
        if (imp.recusaEncerra) {
            // The refusal ends the run with its error box once the rows before it are stored;
            // none after it is written.
            QVERIFY(d.interrompida);
            QVERIFY2(m_dialogs->messages().mid(caixas).join(u'\n').contains(motivo),
                     qPrintable(m_dialogs->messages().mid(caixas).join(u'\n')));
            for (int i = 1; i <= linha; ++i)
                QVERIFY2(guardados.contains(imp.codigo(i)) != listagem.contains(imp.rotulo(i)),
                         qPrintable(imp.rotulo(i) + u"\n"_s + listagem));
            QCOMPARE(int(guardados.size()), linha - 1);
            QCOMPARE(d.listados.size(), 1);
        } else {
            QVERIFY2(!d.interrompida, qPrintable(m_dialogs->messages().join(u'\n')));
            // The rows refused alone.
            const int recusados = segunda ? 2 : 1;
            QCOMPARE(int(guardados.size()), kLinhas - recusados);
            QCOMPARE(int(d.listados.size()), recusados);
            if (segunda) QVERIFY2(listagem.contains(imp.rotulo(segunda)), qPrintable(listagem));
        }
        if (imp.motivoNaCaixa) {
            // A box for each row listed, with the reason: none for the rows written with it.
            const QStringList caixasDoRun = m_dialogs->messages().mid(caixas);
            QCOMPARE(int(caixasDoRun.filter(motivo).size()), int(d.listados.size()));
        } else {
            for (const QString& l : d.listados) QVERIFY2(l.contains(motivo), qPrintable(l));
        }
        QVERIFY2(listagem.contains(imp.rotulo(linha)), qPrintable(listagem));
    }

    // Two host notes of one IN86 key ("0000970030" and " 970030") among the notes a server takes
    // together: the register ends with the later one read, or the earlier where the later is
    // refused, as when each note went alone, and each refused note is listed.
    void hostKeyRepeatedInAGroup_data() {
        QTest::addColumn<QString>("recusa");  // the goods total of the note refused; empty: none
        QTest::addColumn<double>("guardado");  // the goods total the key's header holds after the run
        QTest::newRow("the later note wins") << QString() << 1500.0;
        QTest::newRow("the later note refused keeps the earlier") << u"1500"_s << 777.0;
        QTest::newRow("the earlier note refused") << u"777"_s << 1500.0;
    }
    void hostKeyRepeatedInAGroup() {
        QFETCH(QString, recusa);
        QFETCH(double, guardado);
        m_preparada.clear();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gDialetoSQL = m_db.settings().dialect;
        const Importacao notas = importacao(u"notas86"_s);
        notas.prepara();
        if (QTest::currentTestFailed()) return;
        Database& db = gBancoDados();
        // The earlier note of the key, first in the host's order, with a goods total of its own.
        for (const QString& tabela : {u"VNDANFCD"_s, u"VNDANFLN"_s}) {
            const QString prefixo = tabela == u"VNDANFCD"_s ? u"ANFCD"_s : u"ANFLN"_s;
            const std::optional<QSqlRecord> modelo =
                db.first(u"SELECT * FROM %1 WHERE %2_NUM_NOTA = '0000970030'"_s.arg(tabela, prefixo));
            QVERIFY(modelo);
            QSqlRecord r = *modelo;
            r.setValue(prefixo + u"_NUM_NOTA"_s, u" 970030"_s);
            if (tabela == u"VNDANFCD"_s) r.setValue(u"ANFCD_TOT_PRODUT"_s, 777);
            QStringList colunas;
            QVariantList valores;
            for (int c = 0; c < r.count(); ++c) {
                colunas << r.fieldName(c);
                valores << r.value(c);
            }
            db.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunas.join(u", "_s),
                                                                QStringList(colunas.size(), u"?"_s).join(u", "_s)),
                       valores);
        }
        if (!recusa.isEmpty())
            addHostFault(db, m_db.isPostgres(), HostFault::Refused, notas.tabela,
                         u"TRIM(NEW.NUMERO) = '970030' AND NEW.VALORTOTALMERC = %1"_s.arg(recusa));
        const Desfecho d = notas.executa();
        if (!recusa.isEmpty()) dropHostFault(db, m_db.isPostgres(), notas.tabela);
        QVERIFY(!d.interrompida);
        QCOMPARE(int(d.listados.size()), recusa.isEmpty() ? 0 : 1);
        if (!recusa.isEmpty())
            QVERIFY2(d.listados.first().startsWith(u"S/970030: "_s) && d.listados.first().contains(kRefusedReason),
                     qPrintable(d.listados.first()));
        QCOMPARE(d.gravados, kLinhas + 1 - int(d.listados.size()));
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM QZFisNFPJM WHERE TRIM(NUMERO) = '970030'"_s).toInt(), 1);
        QCOMPARE(db.scalar(u"SELECT VALORTOTALMERC FROM QZFisNFPJM WHERE TRIM(NUMERO) = '970030'"_s).toDouble(), guardado);
    }

    // Both sections of the goods-note import in one run, the server ending the connection at the
    // first receipt: the run tells every sale stored before it, though a server takes several
    // notes in one unit of its batch.
    void goodsNoteRunTellsEveryNoteItStored() {
        if (!postgresPass()) QSKIP("SQLite keeps no connection to lose");
        m_preparada.clear();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gDialetoSQL = m_db.settings().dialect;
        const Importacao vendas = importacao(u"vendas"_s), compras = importacao(u"compras"_s);
        vendas.prepara();
        compras.prepara();
        if (QTest::currentTestFailed()) return;
        Database& db = gBancoDados();
        addHostFault(db, true, HostFault::Dropped, compras.tabela,
                     u"TRIM(NEW.%1) = '%2'"_s.arg(compras.coluna, compras.codigo(1)));
        auto outra = m_db.openSecond();
        const int caixas = int(m_dialogs->messages().size());
        ParametrosImportacaoHost p;
        p.unidade = u"0001"_s;
        p.dataInicial = u"20250301"_s;
        p.dataFinal = u"20250331"_s;
        p.emissaoPropria = p.emissaoTerceiros = true;
        ResultadoImportacaoHost r;
        {
            const HostRun run(db);
            r = ImportacaoNotasHost(p).executa();
        }
        m_db.reconnect();
        dropHostFault(db, true, compras.tabela);

        int vendidas = 0, recebidas = 0;
        {
            QSqlQuery q = outra->select(u"SELECT %1 FROM %2"_s.arg(vendas.coluna, vendas.tabela));
            while (q.next()) {
                const QString numero = q.value(0).toString().trimmed();
                for (int i = 1; i <= kLinhas; ++i) {
                    vendidas += numero == vendas.codigo(i);
                    recebidas += numero == compras.codigo(i);
                }
            }
        }
        QCOMPARE(vendidas, kLinhas);
        QCOMPARE(recebidas, 0);
        QVERIFY(r.interrompida);
        QCOMPARE(r.notas[0] + r.notas[1], kLinhas);
        QCOMPARE(m_dialogs->messages().mid(caixas), QStringList{mensagemConexaoPerdida(kLinhas)});
    }
};

VEXQZ_TEST_MAIN(tst_host_import_faults)

}  // namespace in_tst_host_import_faults
#include "tst_host_import_faults.moc"
