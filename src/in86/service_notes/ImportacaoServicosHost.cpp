#include "in86/service_notes/ImportacaoServicosHost.h"

#include <QDateTime>
#include <QHash>
#include <optional>
#include <QSqlRecord>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Regras.h"
#include "in86/frame/CreditoPorCst.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

const Valor kCem = Valor::fromInt(100);

// A host DATE or TIMESTAMP (or the text SQLite keeps) as YYYYMMDD; empty when null or no date.
QString aaaammdd(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(u"yyyyMMdd"_s);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(u"yyyyMMdd"_s);
    const QDate d = QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyyMMdd"_s) : QString();
}

QDate yyyymmddDate(const QString& aaaammdd) { return QDate::fromString(aaaammdd, u"yyyyMMdd"_s); }

// The receipts of a unit booked in the fiscal book within the period whose document model no
// goods, utility or transport register keeps. Placeholders: company, unit, first and last day.
const QString kRecebimentosServico =
    u" FROM ADMANRMC M%1, GRLATNFC N WHERE M.ANRMC_EMPRESA = ? AND M.ANRMC_UNIDADE = ? "
    "AND N.ATNFC_EMPRESA = M.ANRMC_EMPRESA AND N.ATNFC_UNIDADE = M.ANRMC_UNIDADE "
    "AND N.ATNFC_TIPO_NOTA = M.ANRMC_TIPO_NF AND N.ATNFC_SINTEGRA NOT IN ('01', '1B', '04', '55', "
    "'06', '28', '29', '07', '08', '8B', '09', '10', '11', '26', '27', '57', '63', '65', '66', '67') "
    "AND EXISTS (SELECT 1 FROM LVFAREHD L WHERE L.AREHD_EMPRESA = M.ANRMC_EMPRESA "
    "AND L.AREHD_UNIDADE = M.ANRMC_UNIDADE AND L.AREHD_NUM_NRM = M.ANRMC_NUM_NRM "
    "AND L.AREHD_NUM_NRM <> '0000000000' AND L.AREHD_STATUS <> 'C' AND L.AREHD_DATA_ENT >= ? "
    "AND L.AREHD_DATA_ENT <= ?)"_s;

struct ChaveRecebimento {
    QString participante, serie, numero, rotulo;
};

// The key of a receipt as every receipt import forms it, so lines and complements meet their header.
bool chaveRecebimento(ResultadoImportacaoHost& r, const QSqlRecord& d, ChaveRecebimento& k) {
    k.participante = brancos(hostText(d, "PARTICIPANTE"), 14);
    k.serie = brancos(hostText(d, "SERIE"), 5);
    k.rotulo = k.participante.trimmed() + u'/' + k.serie.trimmed() + u'/' + hostText(d, "NUMERONFE").trimmed();
    return hostNoteNumber(r, k.rotulo, hostText(d, "NUMERONFE"), 9, k.numero);
}

}  // namespace

// ================================================================ rules

bool CidadeSaoPaulo(const QString& cidade) {
    return RemoveAcentos(cidade).trimmed().toUpper() == u"SAO PAULO"_s;
}

QString NotaServicoCancelada(const QString& cidade, const QString& status) {
    if (CidadeSaoPaulo(cidade)) return status.trimmed() == u"C"_s ? u"S"_s : u"N"_s;
    return status.trimmed() == u"02"_s ? u"S"_s : u"N"_s;
}

Retencao RetencaoServico(Valor aliquota, Valor retido, Valor servico) {
    if (retido.isZero()) return {aliquota, {}};
    if (aliquota.isZero()) {
        if (servico.isZero()) return {};
        return {(retido * kCem / servico).arredondado(2), servico};
    }
    return {aliquota, (retido * kCem / aliquota).arredondado(2)};
}

BaseValor TributoServico(Valor servico, Valor percentualBase, Valor aliquota) {
    const Valor base = (servico * percentualBase / kCem).arredondado(2);
    return {base, aliquota > Valor{} ? (base * aliquota / kCem).arredondado(2) : Valor{}};
}

Valor BaseIssInformada(Valor servico, Valor aliquota, Valor valorIss) {
    if (aliquota <= Valor{} || servico.isZero()) return {};
    const Valor base = (valorIss * kCem / aliquota).arredondado(2);
    return base > servico ? servico : base;
}

namespace {

const QString kTaxasContrato = u"SELECT PERCISSG, PERCBCISSG, PERCPIS, PERCCOFINS, PERCCSLL, PERCINSS, PERCIRRF FROM INFOCONTR"_s;

// The seven rates of a contract's row read by kTaxasContrato.
AliquotasContrato taxasDe(const QSqlRecord& c) {
    AliquotasContrato a;
    Valor* destinos[] = {&a.iss, &a.baseIss, &a.pis, &a.cofins, &a.csll, &a.inss, &a.irrf};
    for (int i = 0; i < 7; ++i) *destinos[i] = Valor::fromVariant(c.value(i));
    return a;
}

// The receivables parameters' ISS rate and base share, the rest zero (all zero without them).
AliquotasContrato taxasPadrao(const QString& empresa) {
    AliquotasContrato a;
    if (const auto p = gBancoDados().first(
            u"SELECT PERCISS, PERCBCISS FROM PARAMCRB WHERE CODIGOEMP = ? ORDER BY CODIGOEMP"_s, {empresa})) {
        a.iss = Valor::fromVariant(p->value(0));
        a.baseIss = Valor::fromVariant(p->value(1));
    }
    return a;
}

// The contract of a document (its first application, by code, that has one) as a column of a
// host row: the document's company, unit, type, series and number are the expressions given.
QString colunaContrato(const QString& empresa, const QString& unidade, const QString& documento, const QString& serie,
                       const QString& numero) {
    return u"(SELECT MIN(I.APLICACAO) FROM INFOCONTR I WHERE I.CODIGOEMP = %1 AND EXISTS (SELECT 1 FROM APLICACAOR A "
           "WHERE A.CODIGOEMP = I.CODIGOEMP AND A.CODIGOAPLICACAO = I.APLICACAO AND A.CODIGOUNIDADE = %2 "
           "AND A.CODIGODOCUMENTO = %3 AND A.SERIE = %4 AND A.NUMERO = %5)) AS CONTRATO"_s.arg(empresa, unidade, documento,
                                                                                            serie, numero);
}

// The rates of the documents of one run: each contract's, and the parameters' for the documents
// without one, read once per run (contracts are a register). A read that fails throws, and is
// tried again for the next document.
class TaxasDoRun {
public:
    explicit TaxasDoRun(QString empresa) : m_empresa(std::move(empresa)) {}
    AliquotasContrato de(const QVariant& contrato) {
        if (contrato.isNull()) {
            if (!m_padrao) m_padrao = taxasPadrao(m_empresa);
            return *m_padrao;
        }
        const QString codigo = contrato.toString();
        if (const auto it = m_contratos.constFind(codigo); it != m_contratos.cend()) return *it;
        const auto c = gBancoDados().first(kTaxasContrato + u" WHERE CODIGOEMP = ? AND APLICACAO = ?"_s, {m_empresa, codigo});
        const AliquotasContrato a = c ? taxasDe(*c) : AliquotasContrato{};
        m_contratos.insert(codigo, a);
        return a;
    }

private:
    QString m_empresa;
    std::optional<AliquotasContrato> m_padrao;
    QHash<QString, AliquotasContrato> m_contratos;
};

}  // namespace

AliquotasContrato CarregaAliquotasContrato(const QString& unidade, const QString& documento, const QString& serie,
                                           const QString& numero) {
    const QString empresa = gSessao().gCodigoEmp;
    if (const auto c = gBancoDados().first(
            kTaxasContrato + u" I WHERE I.CODIGOEMP = ? AND EXISTS (SELECT 1 FROM APLICACAOR A "
                             "WHERE A.CODIGOEMP = I.CODIGOEMP AND A.CODIGOAPLICACAO = I.APLICACAO AND A.CODIGOUNIDADE = ? "
                             "AND A.CODIGODOCUMENTO = ? AND A.SERIE = ? AND A.NUMERO = ?) ORDER BY I.APLICACAO"_s,
            {empresa, unidade, documento, serie, numero}))
        return taxasDe(*c);
    return taxasPadrao(empresa);
}

// ================================================================ whole notes

namespace {

// The values of one document that become a whole note.
struct NotaInteira {
    QString participante, serie, numero, emissao, competencia, cancelada;
    Valor servico, desconto;
    Retencao irrf, pis, cofins, csll, inss;
    Valor retIrrf, retPis, retCofins, retCsll, retInss;
    BaseValor iss;
    Valor aliquotaIss;
    BaseValor pisCofins;  // base and PIS value
    Valor valorCofins;
};

// The rows of a whole note, replaced by its key: the header and every detail of its key go, then
// the header, line "001", the withheld taxes and the PIS/Cofins of the line come in. The
// values follow each gateway's column order.
HostNote notaInteira(const QString& rotulo, bool terceiros, const ParametrosServicosHost& p, const QString& descricao,
                     const NotaInteira& n) {
    using G = ServiceNoteGateway;
    const DocumentTable& cabecalho = terceiros ? G::thirdPartyHeaders() : G::ownHeaders();
    const DocumentTable& linhas = terceiros ? G::thirdPartyLines() : G::ownLines();
    const DocumentTable& retidos = terceiros ? G::thirdPartyWithheld() : G::ownWithheld();
    const DocumentTable& pisCofins = terceiros ? G::thirdPartyLineTaxes() : G::ownLineTaxes();
    QVariantList k{gSessao().gCodigoEmp, p.unidade};
    if (terceiros) k << n.participante;
    k << n.serie << n.numero;
    const QVariantList linha = k + QVariantList{u"001"_s};
    QList<NoteRow> c;
    QVariantList cab{n.emissao};
    if (!terceiros) cab << n.participante;
    cab << storedAmount(n.servico) << storedAmount(n.desconto) << storedAmount(n.irrf.aliquota) << storedAmount(n.irrf.base)
        << storedAmount(n.retIrrf);
    if (!terceiros) cab << n.cancelada;
    c << NoteRow{&cabecalho, k, k + cab};

    c << NoteRow{&linhas, k, linha + QVariantList{n.emissao, brancos(p.servico, 20), brancos(descricao, 45),
                                                  storedAmount(n.servico), storedAmount(n.desconto),
                                                  storedAmount(n.aliquotaIss), storedAmount(n.iss.base),
                                                  storedAmount(n.iss.valor)}};

    c << NoteRow{&retidos, k,
                 k + QVariantList{n.emissao, storedAmount(n.pis.aliquota), storedAmount(n.pis.base), storedAmount(n.retPis),
                                  storedAmount(n.cofins.aliquota), storedAmount(n.cofins.base), storedAmount(n.retCofins),
                                  storedAmount(n.csll.aliquota), storedAmount(n.csll.base), storedAmount(n.retCsll),
                                  storedAmount(n.inss.base), storedAmount(n.retInss)}};

    QVariantList pc{n.emissao};
    auto tributo = [&](const QString& cst, Valor aliquota, Valor valor) {
        pc << brancos(cst, 2) << storedAmount(n.pisCofins.base) << storedAmount(aliquota, 4) << Valor{}.toVariant(3)
           << Valor{}.toVariant(4);
        // Imported notes of payables carry no credit split; the register's user sets it.
        if (terceiros) pc << Valor{}.toVariant(2) << Valor{}.toVariant(2) << Valor{}.toVariant(2);
        pc << storedAmount(valor);
    };
    tributo(p.cstPis, p.percPis, n.pisCofins.valor);
    tributo(p.cstCofins, p.percCofins, n.valorCofins);
    pc << n.competencia;
    c << NoteRow{&pisCofins, k, linha + pc};
    return replaceNote(rotulo, c);
}

// The values every whole note shares: dates, amounts, withheld taxes and the PIS/Cofins of the
// line. False, with the document listed, when its emission date is missing.
bool valoresComuns(ResultadoImportacaoHost& r, const QString& rotulo, const QSqlRecord& d,
                   const ParametrosServicosHost& p, NotaInteira& n) {
    n.emissao = aaaammdd(d.value(u"EMISSAO"_s));
    if (n.emissao.isEmpty()) {
        r.recusados << rotulo + u": data de emissão em branco"_s;
        return false;
    }
    n.competencia = aaaammdd(d.value(u"COMPETENCIA"_s));
    if (n.competencia.isEmpty()) n.competencia = n.emissao;
    n.servico = hostAmount(d, "VALORSERVICO");
    n.desconto = hostAmount(d, "VALORDESCONTO");
    n.retIrrf = hostAmount(d, "VALORIRRFRET");
    n.retPis = hostAmount(d, "VALORPISRET");
    n.retCofins = hostAmount(d, "VALORCOFINSRET");
    n.retCsll = hostAmount(d, "VALORCSLLRET");
    n.retInss = hostAmount(d, "VALORINSSRET");
    const BaseValor pis = TributoServico(n.servico, p.percBase, p.percPis);
    n.pisCofins = pis;
    n.valorCofins = TributoServico(n.servico, p.percBase, p.percCofins).valor;
    return true;
}

void applyContractRates(NotaInteira& n, const AliquotasContrato& a) {
    n.irrf = RetencaoServico(a.irrf, n.retIrrf, n.servico);
    n.pis = RetencaoServico(a.pis, n.retPis, n.servico);
    n.cofins = RetencaoServico(a.cofins, n.retCofins, n.servico);
    n.csll = RetencaoServico(a.csll, n.retCsll, n.servico);
    n.inss = RetencaoServico(a.inss, n.retInss, n.servico);
    // Social security has no rate column: a derived rate goes nowhere.
}

// The sums of the instalments (table parcelas, as R, joined to the document D by junta) of each
// document as columns of its row, each sum with its name when one is given. On a server, from one
// join grouped by the document's columns (grupo): a sum read apart for each column and document was
// a round of index reads each, and so many expressions that a server compiling large queries spent
// longer on that than on the read. SQLite reads each sum apart, by the instalments' key: joined, it
// walked every instalment of the range of document types for each document.
struct SomasDasParcelas {
    QString colunas;      // the sums, joined by ", "
    QString tabela;       // what the FROM adds
    QString condicao;     // the document has instalments
    QString agrupamento;  // what ends the SELECT
};
SomasDasParcelas somasDasParcelas(const QString& parcelas, const QString& junta,
                                  const QList<std::pair<QString, QString>>& somas, const QString& grupo) {
    const bool agrupa = gBancoDados().backend() == Backend::PostgreSQL;
    QStringList colunas;
    for (const auto& [soma, nome] : somas)
        colunas << (agrupa ? u"SUM("_s + soma + u')' : u"(SELECT SUM(%1) FROM %2 R WHERE %3)"_s.arg(soma, parcelas, junta)) +
                       (nome.isEmpty() ? QString() : u" AS "_s + nome);
    if (agrupa) return {colunas.join(u", "_s), u", "_s + parcelas + u" R"_s, junta, u" GROUP BY "_s + grupo};
    return {colunas.join(u", "_s), {}, u"EXISTS (SELECT 1 FROM %1 R WHERE %2)"_s.arg(parcelas, junta), {}};
}

// The withheld taxes of the instalments, in the order the notes' rows read them.
QList<std::pair<QString, QString>> retidosDasParcelas(bool nomeados) {
    QList<std::pair<QString, QString>> somas;
    for (const char* c : {"IRRF", "CSLL", "INSS", "PIS", "COFINS"})
        somas.append({u"R.VALOR"_s + QLatin1String(c), nomeados ? u"VALOR"_s + QLatin1String(c) + u"RET"_s : QString()});
    return somas;
}

// Documents without instalments are no note: each is listed (its columns joined by '/')
// and counted as read, not passed over.
void listaSemParcelas(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params) {
    // Read as the notes are, one row at a time: a period may hold many.
    forEachHostRow(r, sql, params, [&r](const QSqlRecord& row) {
        QStringList partes;
        for (int i = 0; i < row.count(); ++i) partes << row.value(i).toString().trimmed();
        r.recusados << partes.join(u'/') + u": documento sem parcelas"_s;
        ++r.lidos;
        return true;
    });
}

}  // namespace

ResultadoImportacaoHost ImportaNotasServicoPropriasHost(const ParametrosServicosHost& p) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    Database& db = gBancoDados();
    const QString cidade =
        db.scalar(u"SELECT CIDADE FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"_s, {empresa, p.unidade}).toString();
    const QString cc = OperadorConcatenacao();
    const QString pais = p.exportacao ? u" AND P.AEMPR_PAIS <> 'BR'"_s : u" AND P.AEMPR_PAIS = 'BR'"_s;
    // The receivable document of an NFS-e: its series the RPS series' first three characters,
    // its number eight characters of the RPS number, from the 5th in São Paulo, else the 8th.
    const QString rps = u"D.CODIGOEMP = N.CODIGOEMP AND D.CODIGOUNIDADE = N.CODIGOUNIDADE "
                        "AND D.CODIGODOCUMENTO = N.CODIGODOCUMENTO AND D.SERIE = SUBSTR(N.SERIERPS, 1, 3) "
                        "AND D.NUMERO = SUBSTR(N.NUMERORPS, %1, 8)"_s.arg(CidadeSaoPaulo(cidade) ? 5 : 8);
    const QDateTime inicio(yyyymmddDate(p.inicial), QTime(0, 0, 0)), fim(yyyymmddDate(p.final), QTime(23, 59, 59));
    const QString semNfse = u" AND NOT EXISTS (SELECT 1 FROM NOTAFISCALS N WHERE "_s + rps + u')';
    const QString documentos = u" FROM DOCUMENTOR D, SUPAEMPR P%1 WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? "
                               "AND D.EMISSAO >= ? AND D.EMISSAO <= ? AND D.CODIGODOCUMENTO >= ? "
                               "AND D.CODIGODOCUMENTO <= ? AND P.AEMPR_TIPO = D.TIPOEMPRESA "
                               "AND P.AEMPR_CODIGO = D.CODIGOEMPRESA"_s +
                               pais + semNfse;
    const QVariantList params{empresa,   p.unidade, inicio, fim, empresa, p.unidade, inicio, fim,
                              p.docInicial, p.docFinal};
    // A receivable's instalments.
    const QString juntaParcela = u"R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOUNIDADE = D.CODIGOUNIDADE "
                                 "AND R.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND R.SERIE = D.SERIE AND R.NUMERO = D.NUMERO"_s;
    const QString parcelas = u"FROM PARCELAR R WHERE "_s + juntaParcela;
    const SomasDasParcelas somas = somasDasParcelas(
        u"PARCELAR"_s, juntaParcela, retidosDasParcelas(false),
        u"D.CODIGOEMP, D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.NUMERO, D.SERIE, D.TIPOEMPRESA, D.CODIGOEMPRESA, D.STATUS, "
        "D.EMISSAO, D.COMPETENCIA, D.VALORTOTAL"_s);
    const QString docs =
        u"SELECT N.CODIGOEMP AS EMPRESA, N.CODIGOUNIDADE AS UNIDADE, 'NOTAFISCALSERVICO' AS DOCUMENTO, "
        "N.NUMERONFE AS NUMERONFE, ' ' AS SERIE, D.TIPOEMPRESA %1 D.CODIGOEMPRESA AS PARTICIPANTE, "
        "N.STATUSNFE AS STATUSNFE, N.EMISSAO AS EMISSAO, N.COMPETENCIA AS COMPETENCIA, "
        "N.VALORSERVICOS AS VALORSERVICO, COALESCE(N.VALORDEDUCAO, 0) + COALESCE(N.VALORDESCINCD, 0) AS VALORDESCONTO, "
        "N.VALORIRRF AS VALORIRRFRET, N.VALORCSLL AS VALORCSLLRET, N.VALORINSS AS VALORINSSRET, "
        "N.VALORPIS AS VALORPISRET, N.VALORCOFINS AS VALORCOFINSRET, N.PERCISS AS PERCISS, N.VALORISS AS VALORISS, %7 "
        "FROM NOTAFISCALS N, DOCUMENTOR D, SUPAEMPR P WHERE N.CODIGOEMP = ? AND N.CODIGOUNIDADE = ? "
        "AND N.EMISSAO >= ? AND N.EMISSAO <= ? AND %2 AND P.AEMPR_TIPO = D.TIPOEMPRESA "
        "AND P.AEMPR_CODIGO = D.CODIGOEMPRESA%3 "
        "UNION ALL "
        "SELECT D.CODIGOEMP, D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.NUMERO, D.SERIE, "
        "D.TIPOEMPRESA %1 D.CODIGOEMPRESA, D.STATUS, D.EMISSAO, D.COMPETENCIA, D.VALORTOTAL, 0, %5, 0, 0, %8 "
        "FROM DOCUMENTOR D, SUPAEMPR P%9 WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? "
        "AND D.EMISSAO >= ? AND D.EMISSAO <= ? AND D.CODIGODOCUMENTO >= ? AND D.CODIGODOCUMENTO <= ?%4 "
        "AND %6 AND P.AEMPR_TIPO = D.TIPOEMPRESA AND P.AEMPR_CODIGO = D.CODIGOEMPRESA%3%10 ORDER BY 1, 2, 4"_s.arg(
            cc, rps, pais, semNfse, somas.colunas, somas.condicao,
            // An NFS-e looks its contract up as a document of its own kind.
            colunaContrato(u"N.CODIGOEMP"_s, u"N.CODIGOUNIDADE"_s, u"'NOTAFISCALSERVICO'"_s, u"' '"_s, u"N.NUMERONFE"_s),
            colunaContrato(u"D.CODIGOEMP"_s, u"D.CODIGOUNIDADE"_s, u"D.CODIGODOCUMENTO"_s, u"D.SERIE"_s, u"D.NUMERO"_s),
            somas.tabela, somas.agrupamento);
    // Receivable documents without instalments are no note: listed, not passed over.
    listaSemParcelas(r,
                     u"SELECT D.CODIGODOCUMENTO, D.SERIE, D.NUMERO"_s + documentos.arg(QString()) +
                         u" AND NOT EXISTS (SELECT 1 "_s + parcelas + u") ORDER BY 3, 1, 2"_s,
                     {empresa, p.unidade, inicio, fim, p.docInicial, p.docFinal});
    if (r.interrompida) return r;
    const QString descricao = DescricaoItemSped(empresa, p.servico);
    TaxasDoRun taxas(empresa);
    importHostNotes(r, docs, params, [&](const QSqlRecord& d) -> std::optional<HostNote> {
        const QString documento = hostText(d, "DOCUMENTO");
        const bool nfse = documento == u"NOTAFISCALSERVICO"_s;
        const QString rotulo = (nfse ? u"NFS-e"_s : documento.trimmed() + u'/' + hostText(d, "SERIE").trimmed()) + u'/' +
                               hostText(d, "NUMERONFE").trimmed();
        NotaInteira n;
        if (!hostNoteNumber(r, rotulo, hostText(d, "NUMERONFE"), 6, n.numero)) return std::nullopt;
        if (!valoresComuns(r, rotulo, d, p, n)) return std::nullopt;
        n.participante = brancos(hostText(d, "PARTICIPANTE"), 14);
        n.serie = brancos(hostText(d, "SERIE"), 5);
        n.cancelada = NotaServicoCancelada(cidade, hostText(d, "STATUSNFE"));
        AliquotasContrato a;
        try {
            a = taxas.de(d.value(u"CONTRATO"_s));
        } catch (const DatabaseError& e) {
            if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
            // Half-read rates would write a wrong note: the document waits for a sound read.
            r.recusados << rotulo + u": alíquotas do contrato não lidas: "_s + e.text().simplified();
            return std::nullopt;
        }
        applyContractRates(n, a);
        n.iss = TributoServico(n.servico, a.baseIss, nfse ? Valor{} : a.iss);
        n.aliquotaIss = a.iss;
        if (nfse) {
            n.aliquotaIss = hostAmount(d, "PERCISS");
            n.iss.valor = hostAmount(d, "VALORISS");
        }
        return notaInteira(rotulo, false, p, descricao, n);
    });
    return r;
}

ResultadoImportacaoHost ImportaNotasServicoPagarHost(const ParametrosServicosHost& p) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString cc = OperadorConcatenacao();
    const QString pais = p.exportacao ? u" AND S.AEMPR_PAIS <> 'BR'"_s : u" AND S.AEMPR_PAIS = 'BR'"_s;
    const QString juntaParcela =
        u"R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOUNIDADE = D.CODIGOUNIDADE AND R.TIPOEMPRESA = D.TIPOEMPRESA "
        "AND R.CODIGOEMPRESA = D.CODIGOEMPRESA AND R.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND R.SERIE = D.SERIE "
        "AND R.NUMERO = D.NUMERO"_s;
    const QString juntaFiscal = juntaParcela;
    const QString filtro = u" D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? AND D.EMISSAO >= ? AND D.EMISSAO <= ? "
                           "AND D.CODIGODOCUMENTO >= ? AND D.CODIGODOCUMENTO <= ? AND S.AEMPR_TIPO = D.TIPOEMPRESA "
                           "AND S.AEMPR_CODIGO = D.CODIGOEMPRESA"_s +
                           pais;
    const QVariantList f{empresa, p.unidade, yyyymmddDate(p.inicial), yyyymmddDate(p.final), p.docInicial, p.docFinal};
    const SomasDasParcelas fiscais = somasDasParcelas(
        u"PARCELAP"_s, juntaParcela, retidosDasParcelas(true),
        u"F.CODIGOEMP, F.CODIGOUNIDADE, F.CODIGODOCUMENTO, F.NUMERO, F.SERIE, F.TIPOEMPRESA, F.CODIGOEMPRESA, D.EMISSAO, "
        "F.COMPETENCIA, F.VALORSERVICO, F.ALIQUOTA, F.VALORISS, F.VALORDEDUCAO"_s);
    const SomasDasParcelas semFiscais = somasDasParcelas(
        u"PARCELAP"_s, juntaParcela,
        QList<std::pair<QString, QString>>{
            {u"COALESCE(R.VALORDESCONTOP, 0) + (COALESCE(R.VALOR, 0) + COALESCE(R.VALOROUTROC, 0) "
             "- COALESCE(R.VALORIRRF, 0) - COALESCE(R.VALORINSS, 0) - COALESCE(R.VALORCSLL, 0) "
             "- COALESCE(R.VALORCOFINS, 0) - COALESCE(R.VALORPIS, 0) - COALESCE(R.VALORISS, 0) "
             "- COALESCE(R.VALOROUTROD, 0)) * COALESCE(R.PERCENTUALDESCTP, 0) / 100"_s,
             QString()}} + retidosDasParcelas(false),
        u"D.CODIGOEMP, D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.NUMERO, D.SERIE, D.TIPOEMPRESA, D.CODIGOEMPRESA, D.EMISSAO, "
        "D.COMPETENCIA, D.VALORTOTAL"_s);
    const QString docs =
        u"SELECT F.CODIGOEMP AS EMPRESA, F.CODIGOUNIDADE AS UNIDADE, F.CODIGODOCUMENTO AS DOCUMENTO, "
        "F.NUMERO AS NUMERONFE, F.SERIE AS SERIE, F.TIPOEMPRESA %1 F.CODIGOEMPRESA AS PARTICIPANTE, "
        "D.EMISSAO AS EMISSAO, F.COMPETENCIA AS COMPETENCIA, F.VALORSERVICO AS VALORSERVICO, F.ALIQUOTA AS PERCISS, "
        "F.VALORISS AS VALORISS, F.VALORDEDUCAO AS VALORDESCONTO, %2, '1' AS TIPO "
        "FROM DOCUMENTOP D, INFOFISCALP F, SUPAEMPR S%6 WHERE%3 AND %4 AND %5%7 "
        "UNION ALL "
        "SELECT D.CODIGOEMP, D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.NUMERO, D.SERIE, "
        "D.TIPOEMPRESA %1 D.CODIGOEMPRESA, D.EMISSAO, D.COMPETENCIA, D.VALORTOTAL, 0, 0, %8, '2' "
        "FROM DOCUMENTOP D, SUPAEMPR S%9 WHERE%3 AND %10 AND NOT EXISTS (SELECT 1 FROM INFOFISCALP F "
        "WHERE %5)%11 ORDER BY 1, 2, 4"_s.arg(cc, fiscais.colunas, filtro, fiscais.condicao,
                                           QString(juntaFiscal).replace(u"R."_s, u"F."_s), fiscais.tabela,
                                           fiscais.agrupamento, semFiscais.colunas, semFiscais.tabela,
                                           semFiscais.condicao, semFiscais.agrupamento);
    listaSemParcelas(r,
                     u"SELECT D.TIPOEMPRESA %1 D.CODIGOEMPRESA, D.CODIGODOCUMENTO, D.SERIE, D.NUMERO FROM DOCUMENTOP D, "
                     "SUPAEMPR S WHERE%2 AND NOT EXISTS (SELECT 1 FROM PARCELAP R WHERE %3) ORDER BY 4, 1, 2, 3"_s.arg(
                         cc, filtro, juntaParcela),
                     f);
    if (r.interrompida) return r;
    const QString descricao = DescricaoItemSped(empresa, p.servico);
    importHostNotes(r, docs, QVariantList(f) << f, [&](const QSqlRecord& d) -> std::optional<HostNote> {
        NotaInteira n;
        n.participante = brancos(hostText(d, "PARTICIPANTE"), 14);
        n.serie = brancos(hostText(d, "SERIE"), 5);
        const QString rotulo = n.participante.trimmed() + u'/' + hostText(d, "DOCUMENTO").trimmed() + u'/' +
                               n.serie.trimmed() + u'/' + hostText(d, "NUMERONFE").trimmed();
        if (!hostNoteNumber(r, rotulo, hostText(d, "NUMERONFE"), 9, n.numero)) return std::nullopt;
        if (!valoresComuns(r, rotulo, d, p, n)) return std::nullopt;
        // Every document starts from zero rates: the rates come from its own withheld values.
        applyContractRates(n, {});
        if (hostText(d, "TIPO") == u"1"_s) {
            n.aliquotaIss = hostAmount(d, "PERCISS");
            n.iss = {BaseIssInformada(n.servico, n.aliquotaIss, hostAmount(d, "VALORISS")), hostAmount(d, "VALORISS")};
        } else {
            n.aliquotaIss = p.percIss;
            n.iss = TributoServico(n.servico, p.percBaseIss, p.percIss);
        }
        return notaInteira(rotulo, true, p, descricao, n);
    });
    return r;
}

// ================================================================ booked receipts

namespace {

// A receipt's register row: the key values after the receipt's (the line), the values after
// the key in the gateway's column order, and how the listing names it.
struct LinhaRecebimento {
    QVariantList chave;
    QVariantList valores;
    QString rotulo;
};
using MontaRecebimento = std::function<std::optional<LinhaRecebimento>(ResultadoImportacaoHost&, const QSqlRecord&,
                                                                       const ChaveRecebimento&)>;

// One import of booked receipts into tabela: the receipts' rows (with the join given) with
// their key columns, then colunas, ordered by ordem. Each row monta answers (none when it was
// listed) replaces the row of its key: the receipt's, and the line's when it gives one.
ResultadoImportacaoHost importaRecebimentos(const QString& unidade, const QString& inicial, const QString& final,
                                            const QString& colunas, const QString& juncao, const QString& ordem,
                                            const DocumentTable& tabela, const MontaRecebimento& monta) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    importHostNotes(
        r,
        u"SELECT M.ANRMC_EMPRESA AS EMPRESA, M.ANRMC_UNIDADE AS UNIDADE, M.ANRMC_TIPO %1 M.ANRMC_FORNECEDOR "
        "AS PARTICIPANTE, M.ANRMC_NUM_NF AS NUMERONFE, M.ANRMC_SERIE_NF AS SERIE, "
        "M.ANRMC_DATA_EMISSAO AS EMISSAO, "_s.arg(OperadorConcatenacao()) +
            colunas + kRecebimentosServico.arg(juncao) + ordem,
        {empresa, unidade, inicial, final}, [&](const QSqlRecord& d) -> std::optional<HostNote> {
            ChaveRecebimento k;
            if (!chaveRecebimento(r, d, k)) return std::nullopt;
            const std::optional<LinhaRecebimento> l = monta(r, d, k);
            if (!l) return std::nullopt;
            return replaceRow(l->rotulo, tabela,
                              QVariantList{empresa, unidade, k.participante, k.serie, k.numero} + l->chave, l->valores);
        });
    return r;
}

// A receipt line's number as the key keeps it.
QString linhaRecebimento(const QSqlRecord& l) { return (u"000"_s + hostText(l, "LINHA")).right(3); }

}  // namespace

ResultadoImportacaoHost ImportaNotasServicoRecebimentosHost(const QString& unidade, const QString& inicial,
                                                            const QString& final) {
    return importaRecebimentos(
        unidade, inicial, final,
        u"M.ANRMC_VALOR_NF AS VALORSERVICO, M.ANRMC_BASE_IRRF AS BASE_IRRF, M.ANRMC_PERC_IRRF AS PERC_IRRF, "
        "M.ANRMC_VALOR_IRRF AS VALOR_IRRF"_s,
        QString(), u" ORDER BY 1, 2, 3, 4, 5"_s, ServiceNoteGateway::thirdPartyHeaders(),
        [](ResultadoImportacaoHost& r, const QSqlRecord& d,
           const ChaveRecebimento& k) -> std::optional<LinhaRecebimento> {
            const QString emissao = hostText(d, "EMISSAO");
            if (!yyyymmddDate(emissao).isValid()) {
                r.recusados << k.rotulo + u": data de emissão inválida"_s;
                return std::nullopt;
            }
            return LinhaRecebimento{{},
                                    {emissao, storedAmount(hostAmount(d, "VALORSERVICO")), Valor{}.toVariant(2),
                                     storedAmount(hostAmount(d, "PERC_IRRF")), storedAmount(hostAmount(d, "BASE_IRRF")),
                                     storedAmount(hostAmount(d, "VALOR_IRRF"))},
                                    k.rotulo};
        });
}

ResultadoImportacaoHost ImportaItensServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                         const QString& final) {
    return importaRecebimentos(
        unidade, inicial, final,
        u"I.ANRMI_LINHA_NRM AS LINHA, I.ANRMI_COD_ITEM AS PRODUTO, E.AITCD_COD_ITEM AS CADASTRADO, "
        "E.AITCD_DESCRICAO AS DESCRICAO, I.ANRMI_VLR_MATERIAL AS VALORSERVICO, I.ANRMI_BASE_ISS AS BASE_ISS, "
        "I.ANRMI_PERC_ISS AS PERC_ISS, I.ANRMI_VALOR_ISS AS VALOR_ISS"_s,
        u" INNER JOIN ADMANRMI I ON I.ANRMI_EMPRESA = M.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = M.ANRMC_UNIDADE "
        "AND I.ANRMI_NUM_NRM = M.ANRMC_NUM_NRM LEFT JOIN ENGAITCD E ON E.AITCD_COD_ITEM = I.ANRMI_COD_ITEM"_s,
        u" ORDER BY 1, 2, 3, 4, 5, 7"_s, ServiceNoteGateway::thirdPartyLines(),
        [](ResultadoImportacaoHost& r, const QSqlRecord& l,
           const ChaveRecebimento& k) -> std::optional<LinhaRecebimento> {
            const QString linha = linhaRecebimento(l);
            if (l.value(u"CADASTRADO"_s).isNull()) {
                r.recusados << k.rotulo + u'/' + linha + u": item "_s + hostText(l, "PRODUTO").trimmed() +
                                   u" não cadastrado no sistema"_s;
                return std::nullopt;
            }
            return LinhaRecebimento{{linha},
                                    {hostText(l, "EMISSAO"), brancos(hostText(l, "PRODUTO"), 20),
                                     brancos(hostText(l, "DESCRICAO"), 45), storedAmount(hostAmount(l, "VALORSERVICO")),
                                     Valor{}.toVariant(2), storedAmount(hostAmount(l, "PERC_ISS")),
                                     storedAmount(hostAmount(l, "BASE_ISS")), storedAmount(hostAmount(l, "VALOR_ISS"))},
                                    k.rotulo + u'/' + linha};
        });
}

ResultadoImportacaoHost ImportaPisCofinsServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                             const QString& final) {
    return importaRecebimentos(
        unidade, inicial, final,
        u"I.ANRMI_LINHA_NRM AS LINHA, M.ANRMC_DATA_CHE AS DATA_CHE, I.ANRMI_CST_PIS AS CST_PIS, "
        "I.ANRMI_PERC_PIS AS PERC_PIS, I.ANRMI_BASE_PIS AS BASE_PIS, I.ANRMI_VALOR_PIS AS VALOR_PIS, "
        "I.ANRMI_CST_COFINS AS CST_COFINS, I.ANRMI_PERC_COFINS AS PERC_COFINS, "
        "I.ANRMI_BASE_COFINS AS BASE_COFINS, I.ANRMI_VALOR_COFINS AS VALOR_COFINS"_s,
        u", ADMANRMI I"_s,
        u" AND I.ANRMI_EMPRESA = M.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = M.ANRMC_UNIDADE "
        "AND I.ANRMI_NUM_NRM = M.ANRMC_NUM_NRM ORDER BY 1, 2, 3, 4, 5, 7"_s,
        ServiceNoteGateway::thirdPartyLineTaxes(),
        [](ResultadoImportacaoHost&, const QSqlRecord& l, const ChaveRecebimento& k) -> std::optional<LinhaRecebimento> {
            const QString linha = linhaRecebimento(l);
            QVariantList valores{hostText(l, "EMISSAO")};
            // Each tax's value goes whole into every kind of revenue its own CST names.
            auto tributo = [&](const char* cst, const char* perc, const char* base, const char* vlr) {
                const Valor v = hostAmount(l, vlr);
                const PartesCredito partes = PartesCreditoCst(hostText(l, cst), v);
                valores << hostText(l, cst) << storedAmount(hostAmount(l, base)) << storedAmount(hostAmount(l, perc), 4)
                        << Valor{}.toVariant(3) << Valor{}.toVariant(4) << storedAmount(partes.exportacao)
                        << storedAmount(partes.tributado) << storedAmount(partes.naoTributado) << storedAmount(v);
            };
            tributo("CST_PIS", "PERC_PIS", "BASE_PIS", "VALOR_PIS");
            tributo("CST_COFINS", "PERC_COFINS", "BASE_COFINS", "VALOR_COFINS");
            valores << hostText(l, "DATA_CHE");
            return LinhaRecebimento{{linha}, valores, k.rotulo + u'/' + linha};
        });
}

ResultadoImportacaoHost ImportaRetencoesServicoTerceirosHost(const QString& unidade, const QString& inicial,
                                                             const QString& final) {
    return importaRecebimentos(
        unidade, inicial, final,
        u"M.ANRMC_PERC_PISRF AS PERC_PISRF, M.ANRMC_BASE_PISRF AS BASE_PISRF, M.ANRMC_VALOR_PISRF AS VALOR_PISRF, "
        "M.ANRMC_PERC_COFRF AS PERC_COFRF, M.ANRMC_BASE_COFRF AS BASE_COFRF, M.ANRMC_VALOR_COFRF AS VALOR_COFRF, "
        "M.ANRMC_PERC_CSLL AS PERC_CSLLRF, M.ANRMC_BASE_CSLL AS BASE_CSLLRF, M.ANRMC_VALOR_CSLL AS VALOR_CSLLRF, "
        "M.ANRMC_BASE_INSS AS BASE_INSSRF, M.ANRMC_VALOR_INSS AS VALOR_INSSRF"_s,
        QString(), u" ORDER BY 1, 2, 3, 4, 5"_s, ServiceNoteGateway::thirdPartyWithheld(),
        [](ResultadoImportacaoHost&, const QSqlRecord& d, const ChaveRecebimento& k) -> std::optional<LinhaRecebimento> {
            QVariantList valores{hostText(d, "EMISSAO")};
            for (const char* c : {"PERC_PISRF", "BASE_PISRF", "VALOR_PISRF", "PERC_COFRF", "BASE_COFRF", "VALOR_COFRF",
                                  "PERC_CSLLRF", "BASE_CSLLRF", "VALOR_CSLLRF", "BASE_INSSRF", "VALOR_INSSRF"})
                valores << storedAmount(hostAmount(d, c));
            return LinhaRecebimento{{}, valores, k.rotulo};
        });
}

}  // namespace vexqz::in86
