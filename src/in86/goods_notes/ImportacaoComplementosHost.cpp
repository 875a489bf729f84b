/*
 * Builds the tax complements of the goods notes by running one selection per host source through
 * importHostNotes, whose callback turns a host row into a key and a list of values and hands both
 * to replaceRow. The value lists are positional, so pisCofins, appendWithheld and the values
 * around them must keep the column order of the GoodsNoteGateway table they go to. A callback
 * returns nullopt when its row gives no note key, before it builds the values. For own notes the
 * type picks the table; for third parties the receipts run first and the freight documents second,
 * into the same table but with separate results.
 */
#include "in86/goods_notes/ImportacaoComplementosHost.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Valor.h"
#include "common/Regras.h"
#include "in86/frame/CreditoPorCst.h"
#include "in86/goods_notes/GoodsHostImport.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// A host amount or rate: a negative one is 0; a rate keeps every digit the column holds.
Valor positiveHostAmount(const QSqlRecord& r, const char* coluna) { return notNegative(hostAmount(r, coluna)); }

// The PIS/Cofins values of a complement in the gateway's column order, up to the last
// tax's value; with the credit parts for the entry lines.
void pisCofins(QVariantList& valores, const QSqlRecord& l, bool partes) {
    // PIS goes first and Cofins second because the values are bound by position. A tax takes 6
    // values without the credit parts and 9 with them, so a call appends 12 or 18.
    for (const bool pis : {true, false}) {
        const char* cst = pis ? "CST_PIS" : "CST_COFINS";
        // Read once, ahead of the list: the same amount is split into the credit parts and then
        // written whole as the tax's last value.
        const Valor total = positiveHostAmount(l, pis ? "VALOR_PIS" : "VALOR_COFINS");
        // Amounts go out with 2 decimals and rates with 4. The two zeros hold the places of a
        // 3-decimal and a 4-decimal column between the rate and the value, for which the host rows
        // bring nothing.
        valores << hostText(l, cst) << positiveHostAmount(l, pis ? "BASE_PIS" : "BASE_COFINS").toVariant(2)
                << positiveHostAmount(l, pis ? "PERC_PIS" : "PERC_COFINS").toVariant(4) << Valor{}.toVariant(3)
                << Valor{}.toVariant(4);
        // The split works on the total already raised to 0, so a negative host value gives parts
        // of 0 as well and the parts stay in step with the value written after them.
        if (partes) {
            const PartesCredito p = PartesCreditoCst(hostText(l, cst), total);
            valores << p.exportacao.toVariant(2) << p.tributado.toVariant(2) << p.naoTributado.toVariant(2);
        }
        valores << total.toVariant(2);
    }
}

}  // namespace

// Imports the lines of one note type. The type does two jobs: it filters the host notes in the
// selection, and "E" switches to the entry table with its credit parts, while another type goes to
// the exit table.
ResultadoImportacaoHost ImportaPisCofinsItensPropriosHost(const QString& tipo, const QString& unidade,
                                                          const QString& inicial, const QString& final) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const bool entrada = tipo == u"E"_s;
    // The table and the credit-parts flag given to pisCofins must both follow entrada: the entry
    // table has three more columns per tax, so a mismatch would shift the values bound after them.
    const DocumentTable& tabela = entrada ? GoodsNoteGateway::ownEntryLineTaxes() : GoodsNoteGateway::ownLineTaxes();
    // Depends on the unit alone, so it is read once before the run and repeated in each row.
    const QString serie = ownNoteSeries(unidade);
    // The inner joins leave out a note whose operation type has no row in GRLATINF, and the flag
    // test leaves out notes with a null or blank flag. ORDER BY counts columns (1 type, 3 number,
    // 5 line), so a column inserted before LINHA_NOTA changes the order of the run.
    const QString itens =
        u"SELECT C.ANFCD_TIPO_NOTA AS TIPO_NOTA, T.ATINF_MODELO AS MODELO, C.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "C.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, L.ANFLN_LINHA_NOTA AS LINHA_NOTA, L.ANFLN_CST_PIS AS CST_PIS, "
        "L.ANFLN_BASE_PIS AS BASE_PIS, L.ANFLN_PERC_PIS AS PERC_PIS, L.ANFLN_VALOR_PIS AS VALOR_PIS, "
        "L.ANFLN_CST_COFINS AS CST_COFINS, L.ANFLN_BASE_COFINS AS BASE_COFINS, L.ANFLN_PERC_COFINS AS PERC_COFINS, "
        "L.ANFLN_VALOR_COFINS AS VALOR_COFINS FROM VNDANFCD C, VNDANFLN L, GRLATINF T "
        "WHERE C.ANFCD_EMPRESA = ? AND C.ANFCD_UNIDADE = ? AND C.ANFCD_TIPO_NOTA = ? "
        "AND C.ANFCD_DATA_EMISSAO >= ? AND C.ANFCD_DATA_EMISSAO <= ? AND TRIM(COALESCE(C.ANFCD_FLAG_NOTA, '')) <> '' "
        "AND C.ANFCD_EMPRESA = T.ATINF_EMPRESA AND C.ANFCD_UNIDADE = T.ATINF_UNIDADE "
        "AND C.ANFCD_TIPO_OPER = T.ATINF_TIPO_NOTA AND C.ANFCD_EMPRESA = L.ANFLN_EMPRESA "
        "AND C.ANFCD_UNIDADE = L.ANFLN_UNIDADE AND C.ANFCD_TIPO_NOTA = L.ANFLN_TIPO_NOTA "
        "AND C.ANFCD_NUM_NOTA = L.ANFLN_NUM_NOTA ORDER BY 1, 3, 5"_s;
    // The parameters follow the question marks of the selection: company, unit, type, first date,
    // last date.
    importHostNotes(r, itens, {empresa, unidade, tipo, inicial, final}, [&](const QSqlRecord& l) -> std::optional<HostNote> {
        const QString t = brancos(hostText(l, "TIPO_NOTA"), 1), numNota = hostText(l, "NUM_NOTA");
        const QString linha = lineNumber(hostText(l, "LINHA_NOTA"));
        QString numero;
        // The label carries the host's own number here, because the converted one does not exist
        // until this call succeeds; the key below uses the converted one.
        if (!hostNoteNumber(r, t + u'/' + numNota.trimmed() + u'/' + linha, numNota, 6, numero)) return std::nullopt;
        QVariantList valores{brancos(hostText(l, "MODELO"), 2), serie, hostText(l, "DATA_EMISSAO")};
        pisCofins(valores, l, entrada);
        // The closing date column takes the arrival date for third parties' lines; an own line has
        // none in its selection, so the emission date is bound a second time.
        valores << hostText(l, "DATA_EMISSAO");
        return replaceRow(t + u'/' + numero + u'/' + linha, tabela, {empresa, unidade, t, numero, linha}, valores);
    });
    return r;
}

namespace {

// Shared by receipts and freight documents. It knows a row by its aliases alone, so both
// selections must give the same names, including the columns thirdPartyKey reads.
void pisCofinsTerceiros(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                        const QString& unidade) {
    const QString empresa = gSessao().gCodigoEmp;
    importHostNotes(r, sql, params, [&](const QSqlRecord& l) -> std::optional<HostNote> {
        ThirdPartyKey k;
        if (!thirdPartyKey(r, l, k)) return std::nullopt;
        const QString linha = lineNumber(hostText(l, "LINHA_NRM"));
        // Model and series are part of the third party's key, so unlike the own lines the values
        // start straight at the emission date.
        QVariantList valores{hostText(l, "DATA_EMISSAO")};
        // The credit parts are written for receipts and freight alike, since both end in the one
        // third-party table that has those columns.
        pisCofins(valores, l, true);
        // The appropriation date is the arrival of the receipt.
        valores << hostText(l, "DATA_CHE");
        return replaceRow(k.label() + u'/' + linha, GoodsNoteGateway::thirdPartyLineTaxes(),
                          {empresa, unidade, k.participante, k.modelo, k.serie, k.numero, linha}, valores);
    });
}

}  // namespace

ResultadoImportacaoTerceiros ImportaPisCofinsItensTerceirosHost(const QString& unidade, const QString& inicial,
                                                                const QString& final) {
    ResultadoImportacaoTerceiros r;
    // Both runs bind the same four values. The selections mark company and unit themselves; the
    // two dates serve the condition bookedInPeriod adds.
    const QVariantList params{gSessao().gCodigoEmp, unidade, inicial, final};
    // The text of bookedInPeriod continues the WHERE clause, so it has to stand between the last
    // join condition and ORDER BY.
    pisCofinsTerceiros(
        r.recebimentos,
        u"SELECT M.ANRMC_TIPO AS TIPO, M.ANRMC_FORNECEDOR AS FORNECEDOR, M.ANRMC_TIPO_NF AS TIPO_NF, "
        "N.ATNFC_SINTEGRA AS MODELO, M.ANRMC_SERIE_NF AS SERIE_NF, M.ANRMC_NUM_NF AS NUM_NF, "
        "M.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, I.ANRMI_LINHA_NRM AS LINHA_NRM, M.ANRMC_DATA_CHE AS DATA_CHE, "
        "I.ANRMI_CST_PIS AS CST_PIS, I.ANRMI_PERC_PIS AS PERC_PIS, I.ANRMI_BASE_PIS AS BASE_PIS, "
        "I.ANRMI_VALOR_PIS AS VALOR_PIS, I.ANRMI_CST_COFINS AS CST_COFINS, I.ANRMI_PERC_COFINS AS PERC_COFINS, "
        "I.ANRMI_BASE_COFINS AS BASE_COFINS, I.ANRMI_VALOR_COFINS AS VALOR_COFINS "
        "FROM ADMANRMC M, ADMANRMI I, GRLATNFC N WHERE M.ANRMC_EMPRESA = ? AND M.ANRMC_UNIDADE = ? "
        "AND M.ANRMC_EMPRESA = I.ANRMI_EMPRESA AND M.ANRMC_UNIDADE = I.ANRMI_UNIDADE "
        "AND M.ANRMC_NUM_NRM = I.ANRMI_NUM_NRM AND M.ANRMC_EMPRESA = N.ATNFC_EMPRESA "
        "AND M.ANRMC_UNIDADE = N.ATNFC_UNIDADE AND M.ANRMC_TIPO_NF = N.ATNFC_TIPO_NOTA"_s +
            bookedInPeriod(u"M.ANRMC"_s) + u" ORDER BY 1, 2, 3, 5, 6, 8"_s,
        params, unidade);
    // An interrupted receipts run ends the import here, and the freight result goes back
    // untouched.
    if (r.recebimentos.interrompida) return r;
    // A freight document has no lines in the host, so it counts as one line with the constant
    // number '001'. The line import of the notes gives freight the same constant, which is what
    // lets this complement meet its line.
    pisCofinsTerceiros(
        r.fretes,
        u"SELECT F.ANRFE_TIPO_TRANS AS TIPO, F.ANRFE_COD_TRANS AS FORNECEDOR, F.ANRFE_TIPO_NF AS TIPO_NF, "
        "N.ATNFC_SINTEGRA AS MODELO, F.ANRFE_SERIE_NF AS SERIE_NF, F.ANRFE_NUM_NF AS NUM_NF, "
        "F.ANRFE_DATA_EMI AS DATA_EMISSAO, '001' AS LINHA_NRM, F.ANRFE_DATA_CHE AS DATA_CHE, "
        "F.ANRFE_CST_PIS AS CST_PIS, F.ANRFE_PERC_PIS AS PERC_PIS, F.ANRFE_BASE_PIS AS BASE_PIS, "
        "F.ANRFE_VALOR_PIS AS VALOR_PIS, F.ANRFE_CST_COFINS AS CST_COFINS, F.ANRFE_PERC_COFINS AS PERC_COFINS, "
        "F.ANRFE_BASE_COFINS AS BASE_COFINS, F.ANRFE_VALOR_COFINS AS VALOR_COFINS FROM ADMANRFE F, GRLATNFC N "
        "WHERE F.ANRFE_EMPRESA = ? AND F.ANRFE_UNIDADE = ? AND F.ANRFE_EMPRESA = N.ATNFC_EMPRESA "
        "AND F.ANRFE_UNIDADE = N.ATNFC_UNIDADE AND F.ANRFE_TIPO_NF = N.ATNFC_TIPO_NOTA"_s +
            bookedInPeriod(u"F.ANRFE"_s) + u" ORDER BY 1, 2, 3, 5, 6"_s,
        params, unidade);
    return r;
}

namespace {

// The host columns of the withheld taxes, in the gateway's order: rate, base and value of PIS,
// Cofins, IRRF and CSLL, then the base and value of social security.
const char* const kRetencoes[] = {"PERC_PIS",  "BASE_PIS",  "VALOR_PISRF", "PERC_COFINS", "BASE_COFINS",
                                  "VALOR_COFRF", "PERC_IRRF", "BASE_IRRF",  "VALOR_IRRF",  "PERC_CSLL",
                                  "BASE_CSLL", "VALOR_CSLL", "BASE_INSS",  "VALOR_INSS"};

// The withheld taxes of a note: the columns the selection gives, 0 for the others.
void appendWithheld(QVariantList& valores, const QSqlRecord& n) {
    // Appends 14 values whatever the selection holds. The own headers alias 9 of these names (PIS,
    // Cofins and IRRF), so the last 5, for CSLL and social security, become 0; the third parties'
    // selections alias all 14.
    for (const char* alias : kRetencoes) valores << positiveHostAmount(n, alias).toVariant(2);
}

}  // namespace

// Works on note headers: the selection does not join the lines, and the key ends at the note
// number. As with the PIS/Cofins lines, the type both filters the notes and picks the table.
ResultadoImportacaoHost ImportaRetencoesPropriasHost(const QString& tipo, const QString& unidade,
                                                     const QString& inicial, const QString& final) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const bool entrada = tipo == u"E"_s;
    const DocumentTable& tabela = entrada ? GoodsNoteGateway::ownEntryWithheld() : GoodsNoteGateway::ownWithheld();
    const QString serie = ownNoteSeries(unidade);
    // The aliases must be spelled as in kRetencoes, because appendWithheld finds a value by name
    // and takes a missing name as 0.
    const QString notas =
        u"SELECT C.ANFCD_TIPO_NOTA AS TIPO_NOTA, T.ATINF_MODELO AS MODELO, C.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "C.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, C.ANFCD_PERC_PIS AS PERC_PIS, C.ANFCD_BASE_PIS AS BASE_PIS, "
        "C.ANFCD_VALOR_PISRF AS VALOR_PISRF, C.ANFCD_PERC_COFINS AS PERC_COFINS, C.ANFCD_BASE_COFINS AS BASE_COFINS, "
        "C.ANFCD_VALOR_COFRF AS VALOR_COFRF, C.ANFCD_PERC_IRRF AS PERC_IRRF, C.ANFCD_BASE_IRRF AS BASE_IRRF, "
        "C.ANFCD_VALOR_IRRF AS VALOR_IRRF FROM VNDANFCD C, GRLATINF T "
        "WHERE C.ANFCD_EMPRESA = ? AND C.ANFCD_UNIDADE = ? AND C.ANFCD_TIPO_NOTA = ? "
        "AND C.ANFCD_DATA_EMISSAO >= ? AND C.ANFCD_DATA_EMISSAO <= ? AND C.ANFCD_EMPRESA = T.ATINF_EMPRESA "
        "AND C.ANFCD_UNIDADE = T.ATINF_UNIDADE AND C.ANFCD_TIPO_OPER = T.ATINF_TIPO_NOTA "
        "AND TRIM(COALESCE(C.ANFCD_FLAG_NOTA, '')) <> '' ORDER BY 1, 3"_s;
    importHostNotes(r, notas, {empresa, unidade, tipo, inicial, final}, [&](const QSqlRecord& n) -> std::optional<HostNote> {
        const QString t = brancos(hostText(n, "TIPO_NOTA"), 1), numNota = hostText(n, "NUM_NOTA");
        QString numero;
        if (!hostNoteNumber(r, t + u'/' + numNota.trimmed(), numNota, 6, numero)) return std::nullopt;
        QVariantList valores{brancos(hostText(n, "MODELO"), 2), serie, hostText(n, "DATA_EMISSAO")};
        // The sales headers carry no CSLL, social-security or rural values: a replaced row gets 0.
        appendWithheld(valores, n);
        // The entry table has three more columns, for the rural contribution. An entry row thus
        // binds 20 values (3 of the note, 14 withheld, 3 zeros) and an exit row 17.
        if (entrada) valores << Valor{}.toVariant(2) << Valor{}.toVariant(2) << Valor{}.toVariant(2);
        return replaceRow(t + u'/' + numero, tabela, {empresa, unidade, t, numero}, valores);
    });
    return r;
}

namespace {

// The header counterpart of pisCofinsTerceiros: the same key without a line, and appendWithheld in
// place of pisCofins.
void retencoesTerceiros(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                        const QString& unidade) {
    const QString empresa = gSessao().gCodigoEmp;
    importHostNotes(r, sql, params, [&](const QSqlRecord& n) -> std::optional<HostNote> {
        ThirdPartyKey k;
        if (!thirdPartyKey(r, n, k)) return std::nullopt;
        QVariantList valores{hostText(n, "DATA_EMISSAO")};
        appendWithheld(valores, n);
        return replaceRow(k.label(), GoodsNoteGateway::thirdPartyWithheld(),
                          {empresa, unidade, k.participante, k.modelo, k.serie, k.numero}, valores);
    });
}

}  // namespace

ResultadoImportacaoTerceiros ImportaRetencoesTerceirosHost(const QString& unidade, const QString& inicial,
                                                           const QString& final) {
    ResultadoImportacaoTerceiros r;
    const QVariantList params{gSessao().gCodigoEmp, unidade, inicial, final};
    // The rates and bases withheld on a receipt sit in columns of their own (PISRF, COFRF) and are
    // aliased to the names kRetencoes expects. DISTINCT folds receipts that repeat the same note
    // with the same amounts into one row.
    retencoesTerceiros(
        r.recebimentos,
        u"SELECT DISTINCT M.ANRMC_TIPO AS TIPO, M.ANRMC_FORNECEDOR AS FORNECEDOR, N.ATNFC_SINTEGRA AS MODELO, "
        "M.ANRMC_TIPO_NF AS TIPO_NF, M.ANRMC_SERIE_NF AS SERIE_NF, M.ANRMC_NUM_NF AS NUM_NF, "
        "M.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, M.ANRMC_PERC_PISRF AS PERC_PIS, M.ANRMC_BASE_PISRF AS BASE_PIS, "
        "M.ANRMC_VALOR_PISRF AS VALOR_PISRF, M.ANRMC_PERC_COFRF AS PERC_COFINS, M.ANRMC_BASE_COFRF AS BASE_COFINS, "
        "M.ANRMC_VALOR_COFRF AS VALOR_COFRF, M.ANRMC_PERC_IRRF AS PERC_IRRF, M.ANRMC_BASE_IRRF AS BASE_IRRF, "
        "M.ANRMC_VALOR_IRRF AS VALOR_IRRF, M.ANRMC_PERC_CSLL AS PERC_CSLL, M.ANRMC_BASE_CSLL AS BASE_CSLL, "
        "M.ANRMC_VALOR_CSLL AS VALOR_CSLL, M.ANRMC_BASE_INSS AS BASE_INSS, M.ANRMC_VALOR_INSS AS VALOR_INSS "
        "FROM ADMANRMC M, GRLATNFC N WHERE M.ANRMC_EMPRESA = ? AND M.ANRMC_UNIDADE = ? "
        "AND M.ANRMC_EMPRESA = N.ATNFC_EMPRESA AND M.ANRMC_UNIDADE = N.ATNFC_UNIDADE "
        "AND M.ANRMC_TIPO_NF = N.ATNFC_TIPO_NOTA"_s +
            bookedInPeriod(u"M.ANRMC"_s) + u" ORDER BY 1, 2, 3, 5, 6"_s,
        params, unidade);
    if (r.recebimentos.interrompida) return r;
    // For freight the PIS and Cofins rates and bases come from the plain columns, not from RF ones
    // as on receipts; the aliases hide the difference from the callback.
    retencoesTerceiros(
        r.fretes,
        u"SELECT DISTINCT F.ANRFE_TIPO_TRANS AS TIPO, F.ANRFE_COD_TRANS AS FORNECEDOR, N.ATNFC_SINTEGRA AS MODELO, "
        "F.ANRFE_TIPO_NF AS TIPO_NF, F.ANRFE_SERIE_NF AS SERIE_NF, F.ANRFE_NUM_NF AS NUM_NF, "
        "F.ANRFE_DATA_EMI AS DATA_EMISSAO, F.ANRFE_PERC_PIS AS PERC_PIS, F.ANRFE_BASE_PIS AS BASE_PIS, "
        "F.ANRFE_VALOR_PISRF AS VALOR_PISRF, F.ANRFE_PERC_COFINS AS PERC_COFINS, F.ANRFE_BASE_COFINS AS BASE_COFINS, "
        "F.ANRFE_VALOR_COFRF AS VALOR_COFRF, F.ANRFE_PERC_IRRF AS PERC_IRRF, F.ANRFE_BASE_IRRF AS BASE_IRRF, "
        "F.ANRFE_VALOR_IRRF AS VALOR_IRRF, F.ANRFE_PERC_CSLL AS PERC_CSLL, F.ANRFE_BASE_CSLL AS BASE_CSLL, "
        "F.ANRFE_VALOR_CSLL AS VALOR_CSLL, F.ANRFE_BASE_INSS AS BASE_INSS, F.ANRFE_VALOR_INSS AS VALOR_INSS "
        "FROM ADMANRFE F, GRLATNFC N WHERE F.ANRFE_EMPRESA = ? AND F.ANRFE_UNIDADE = ? "
        "AND F.ANRFE_EMPRESA = N.ATNFC_EMPRESA AND F.ANRFE_UNIDADE = N.ATNFC_UNIDADE "
        "AND F.ANRFE_TIPO_NF = N.ATNFC_TIPO_NOTA"_s +
            bookedInPeriod(u"F.ANRFE"_s) + u" ORDER BY 1, 2, 3, 5, 6"_s,
        params, unidade);
    return r;
}

}  // namespace vexqz::in86
