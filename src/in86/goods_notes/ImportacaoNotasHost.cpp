/*
 * Copies the host's notes and note lines, own and third parties', into the goods note tables,
 * turning a selected host row into a key and a positional value list for replaceRow. Codes are
 * resolved on the way by look-ups cached for the run; when one fails, a default of the same width
 * takes its place and the row is still written. Where observations or volumes are wanted,
 * importHostNotes gets a full selection and a plain one, and the callback tells from the columns
 * present whether it must read the rest itself. Third parties' receipts run before freight
 * documents, through one callback fed by common aliases.
 */
#include "in86/goods_notes/ImportacaoNotasHost.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Texto.h"
#include "common/Valor.h"
#include "common/Regras.h"
#include "in86/goods_notes/GoodsHostImport.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "platform/Database.h"
#include "platform/StatementReuse.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The descriptions of several host rows, each trimmed and followed by one blank, cut or
// padded to the column's 45 characters.
QString observacao(const QString& sql, const QVariantList& params) {
    // The pieces are joined in the order the statement returns them, so the caller's ORDER BY
    // decides how the text reads. Rows "ABC" and "DE" give "ABC DE " before padding; no rows give
    // 45 blanks.
    QString t;
    // Kept prepared while the run reuses its statements: it is read for every note.
    forEachRow(gBancoDados(), sql, params, [&](const QSqlQuery& q) { t += q.value(0).toString().trimmed() + u' '; });
    return brancos(t, 45);
}

// The observation of a row, or 45 blanks when its look-up fails.
QString observacaoDaLinha(ResultadoImportacaoHost& r, const QString& rotulo, const QString& contexto,
                          const QString& sql, const QVariantList& params) {
    return lookUp(r, rotulo, {u"observação"_s, contexto}, QString(45, u' '), [&] { return observacao(sql, params); });
}

// The volumes of the own note C (alias V).
const QString kVolumesDaNota =
    u" WHERE V.ANFVO_EMPRESA = C.ANFCD_EMPRESA AND V.ANFVO_UNIDADE = C.ANFCD_UNIDADE "
    "AND V.ANFVO_TIPO_NOTA = C.ANFCD_TIPO_NOTA AND V.ANFVO_NUM_NOTA = C.ANFCD_NUM_NOTA"_s;

// The observation lines `de` selects (a FROM and WHERE of the host row's own columns), as two
// columns of the host row: how many (OBS_LINHAS) and the first by its text (OBS_TEXTO).
QString colunasObservacao(const QString& texto, const QString& de) {
    // Both are aggregates without GROUP BY, so each subselect gives exactly one value and cannot
    // multiply the host row: with no observation the count is 0 and the text null. As `de` is
    // pasted in twice it must hold no parameter marks, or the bound values would no longer line
    // up.
    return u", (SELECT COUNT(*)"_s + de + u") AS OBS_LINHAS, (SELECT MIN("_s + texto + u")"_s + de + u") AS OBS_TEXTO"_s;
}

// The observation lines of the own note C's line `linha` (an expression).
QString colunasObservacao(const QString& linha) {
    // `linha` is pasted in as SQL: the literal '00' picks the observation of the note itself, and
    // a column such as L.ANFLN_LINHA_NOTA that of the current line.
    return colunasObservacao(u"O.ANFOB_DESCRICAO"_s,
                             u" FROM VNDANFOB O WHERE O.ANFOB_EMPRESA = C.ANFCD_EMPRESA AND O.ANFOB_UNIDADE = C.ANFCD_UNIDADE "
                             "AND O.ANFOB_TIPO_NOTA = C.ANFCD_TIPO_NOTA AND O.ANFOB_NUM_NOTA = C.ANFCD_NUM_NOTA "
                             "AND O.ANFOB_LINHA_NOTA = "_s +
                                 linha);
}

// The observation of a host row: when the row carries colunasObservacao, none or one line
// from the row itself; several lines, or a row without them, by their own read
// (observacaoDaLinha).
QString observacaoDoHost(ResultadoImportacaoHost& r, const QSqlRecord& row, const QString& rotulo,
                         const QString& contexto, const QString& sql, const QVariantList& params) {
    // The column is missing when the plain selection ran, so the observation has to be read by its
    // own statement.
    if (hostColumn(row, "OBS_LINHAS") < 0) return observacaoDaLinha(r, rotulo, contexto, sql, params);
    const int linhas = hostValue(row, "OBS_LINHAS").toInt();
    if (linhas == 0) return QString(45, u' ');
    // Repeats the form observacao gives a single row, trimmed and followed by a blank, so the
    // stored text does not depend on which way it was read.
    if (linhas == 1) return brancos(hostText(row, "OBS_TEXTO").trimmed() + u' ', 45);
    // MIN is the first text by alphabet, not by line. For the lines "B" and "A", in that order, it
    // gives "A" while the column needs "B A", so several lines are read again in their own order.
    return observacaoDaLinha(r, rotulo, contexto, sql, params);
}

// The host's look-ups shared by the imports, each read once per run. A look-up that fails
// gives the row its default and is read again for the next row.
class ConsultasHost {
public:
    // terceiros: the contexts of the third parties' line import in the error boxes.
    ConsultasHost(QString empresa, QString unidade, bool terceiros)
        : m_empresa(std::move(empresa)), m_unidade(std::move(unidade)), m_terceiros(terceiros) {}

    // The cache is keyed by the fiscal code alone, which is enough because company and unit are
    // fixed for the life of the object. The result feeds the tax indicators, the stock movement
    // and, for third parties, the CFOP of a line.
    DadosCodigoFiscal codigoFiscal(ResultadoImportacaoHost& r, const QString& rotulo, const QString& codigo) {
        // The own lines pass an empty context; the third parties' lines name the code in the
        // message.
        const HostLookup consulta{u"código fiscal"_s,
                                  m_terceiros ? u"Erro obtendo informações do código fiscal: "_s + codigo : QString()};
        return lookUpOnce(m_codigos, codigo, r, rotulo, consulta, DadosCodigoFiscal{}, [&] {
            DadosCodigoFiscal lidos;
            const auto c = gBancoDados().first(
                u"SELECT ACOFI_ESTOQUE, ACOFI_CREDITO_IPI, ACOFI_ISENTO_IPI, ACOFI_CREDITO_ICMS, ACOFI_ISENTO_ICMS, "
                "ACOFI_NAT_OPER_RED FROM GRLACOFI WHERE ACOFI_EMPRESA = ? AND ACOFI_UNIDADE = ? AND ACOFI_CODIGO = ?"_s,
                {m_empresa, m_unidade, codigo});
            // A code the table does not hold is not a failure: the defaults of DadosCodigoFiscal
            // are the answer, and the import of the line goes on.
            if (c) {
                // Exactly "S" counts as yes; null, blank or another letter counts as no.
                auto s = [&c](int i) { return c->value(i).toString() == u"S"_s; };
                lidos.movimento = s(0) ? u"S"_s : u"N"_s;
                // Credit is tested before exemption: a code with both flags gives "1", one with
                // just the exemption "2", and one with neither "3". ICMS follows the same rule on
                // its own two flags.
                lidos.tributaIpi = s(1) ? u"1"_s : s(2) ? u"2"_s : u"3"_s;
                lidos.tributaIcms = s(3) ? u"1"_s : s(4) ? u"2"_s : u"3"_s;
                lidos.naturezaReduzida = c->value(5).toString();
            }
            return lidos;
        });
    }

    // The Mercosur code of an item's fiscal classification at the unit; 8 blanks when none.
    QString classificacao(ResultadoImportacaoHost& r, const QString& rotulo, const QString& item) {
        // The two wordings differ by import, so a message shows which of the two line imports it
        // came from.
        const HostLookup consulta{
            u"classificação fiscal"_s,
            (m_terceiros ? u"Erro obtendo informações da classificação fiscal do código de item: "_s
                         : u"Erro obtendo informação da classificação fiscal do código de item: "_s) +
                item};
        // The item is used as given, both as cache key and as parameter, so its padding matters:
        // the freight lines pass theirs padded to 16 characters.
        return lookUpOnce(m_classes, item, r, rotulo, consulta, QString(8, u' '), [&] {
            // Two steps in one read: the item's record gives its fiscal class at the unit, and the
            // class gives the code. Should several rows come back, ORDER BY 1 makes the lowest
            // code the one taken.
            const auto n = gBancoDados().first(
                u"SELECT G.ACLFI_NBMSH FROM CSTADCIT C, GRLACLFI G WHERE C.ADCIT_EMPRESA = ? AND C.ADCIT_UNIDADE = ? "
                "AND C.ADCIT_COD_ITEM = ? AND G.ACLFI_EMPRESA = C.ADCIT_EMPRESA AND G.ACLFI_UNIDADE = C.ADCIT_UNIDADE "
                "AND G.ACLFI_CLASS_FISCAL = C.ADCIT_CLASS_FISCAL ORDER BY 1"_s,
                {m_empresa, m_unidade, item});
            // An item without a class gets the same 8 blanks as a failed look-up, so the column
            // keeps its width either way.
            return brancos(n ? n->value(0).toString() : QString(), 8);
        });
    }

private:
    // Set once by the constructor. The caches below leave both out of their keys, so one object
    // must not serve two units.
    QString m_empresa, m_unidade;
    bool m_terceiros;
    // The caches live as long as the object. The third parties' line import passes one object to
    // both of its runs, so a code read for a receipt is not read again for a freight document.
    QHash<QString, DadosCodigoFiscal> m_codigos;
    QHash<QString, QString> m_classes;
};

}  // namespace

// The result has 4 characters in both cases. The dates are YYYYMMDD, so comparing them as text
// compares them in time: "512" dated 20021231 becomes "512 " with a closing blank, while "5102"
// dated 20030101 keeps its four digits. An empty date sorts before the limit and takes the older,
// three-digit form.
QString CfopNota(const QString& cfop, const QString& dataEmissao) {
    const QString c = TiraPontos(cfop);
    return dataEmissao < u"20030101"_s ? brancos(c, 3) + u' ' : brancos(c, 4);
}

// ================================================================ own headers

ResultadoImportacaoHost ImportaNotasPropriasHost(const QString& unidade, const QString& inicial, const QString& final) {
    // Imports the headers of the unit's own notes, entry and exit together, as the selection does
    // not filter by type. What belongs to the whole run, the company's state, the series and the
    // caches, is prepared here, ahead of the callback.
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    Database& db = gBancoDados();
    // The company's own state: its partner named in the general parameters.
    QString uf;
    // The parameter row holds the partner as type and code in one text: the first character is the
    // type and the next five are the code, so "X12345" is read as "X" and "12345". If either row
    // is missing, uf stays empty and the registration look-up below runs with an empty origin
    // state.
    if (const auto p = db.first(u"SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' "
                                "AND ATABS_CODIGO_ALFA = 'PARAM-SIS      '"_s)) {
        const QString d = p->value(0).toString();
        if (const auto e = db.first(u"SELECT AEMPR_ESTADO FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?"_s,
                                    {d.left(1), d.mid(1, 5)}))
            uf = e->value(0).toString();
    }
    // The same series goes into each header of the run, so it is read before the loop.
    const QString serie = ownNoteSeries(unidade);
    // The look-ups of the host's tables of codes, read once per code in a run.
    QHash<QString, QString> inscricoes, vias, fretes;
    // Discount, IPI, substitution, freight and insurance are summed over the note's lines, while
    // the product and note totals come from the header. The COALESCE calls are needed because a
    // null in either product or service total would make the whole sum null.
    const QString colunas =
        u"SELECT C.ANFCD_TIPO_NOTA AS TIPO_NOTA, T.ATINF_MODELO AS MODELO, C.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "C.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, C.ANFCD_TIPO_EMPR AS TIPO_EMPR, C.ANFCD_CLIENTE AS CLIENTE, "
        "C.ANFCD_DATA_ENT_SAI AS DATA_ENT_SAI, COALESCE(C.ANFCD_TOT_PRODUT, 0) + COALESCE(C.ANFCD_TOT_SERVIC, 0) "
        "AS TOT_PRODUT, SUM(L.ANFLN_VALOR_DSC) AS VALOR_DSC, SUM(L.ANFLN_VALOR_IPI) AS VALOR_IPI, "
        "SUM(L.ANFLN_VALOR_SUBST) AS VALOR_SUB, SUM(L.ANFLN_VALOR_FRETE) AS VALOR_FRETE, "
        "SUM(L.ANFLN_VALOR_SEGURO) AS VALOR_SEG, C.ANFCD_TOT_NOTA AS TOT_NOTA, P.AEMPR_ESTADO AS UFPARTICIPANTE, "
        "C.ANFCD_VIA_TRNS AS VIA_TRNS, C.ANFCD_TIPO_TRANSP AS TIPO_TRANSP, C.ANFCD_TRANSP AS TRANSP, "
        "C.ANFCD_FRETE AS FRETE, C.ANFCD_OBS_TRNS AS OBS_TRNS, C.ANFCD_FLAG_NOTA AS FLAG_NOTA"_s;
    // The note's volumes and observation read with it, not once per note (unless a host table
    // they come from cannot be read: then each note looks them up and takes their defaults).
    const QString comVolumes =
        u", (SELECT SUM(V.ANFVO_QTD_VOLUME) FROM VNDANFVO V"_s + kVolumesDaNota +
        u") AS VOL_QTD, (SELECT SUM(V.ANFVO_PESO_BRU) FROM VNDANFVO V"_s + kVolumesDaNota +
        u") AS VOL_BRUTO, (SELECT SUM(V.ANFVO_PESO_LIQ) FROM VNDANFVO V"_s + kVolumesDaNota +
        u") AS VOL_LIQUIDO, (SELECT E.AESVO_DESCRICAO FROM VNDANFVO V, GRLAESVO E"_s + kVolumesDaNota +
        u" AND E.AESVO_ESPECIE = V.ANFVO_ESPECIE GROUP BY E.AESVO_DESCRICAO ORDER BY COUNT(*) DESC, 1 LIMIT 1) "
        "AS VOL_ESPECIE"_s +
        colunasObservacao(u"'00'"_s);
    // GROUP BY must name the plain columns of colunas, so a column added there has to be added
    // here too. Company and unit are grouped although they are not selected, because the volume
    // and observation subselects refer to them. The inner joins leave out a note without lines,
    // partner or operation type.
    const QString deNotas =
        u" FROM VNDANFCD C, VNDANFLN L, SUPAEMPR P, GRLATINF T "
        "WHERE C.ANFCD_EMPRESA = ? AND C.ANFCD_UNIDADE = ? AND C.ANFCD_DATA_EMISSAO >= ? AND C.ANFCD_DATA_EMISSAO <= ? "
        "AND TRIM(COALESCE(C.ANFCD_FLAG_NOTA, '')) <> '' AND C.ANFCD_TIPO_EMPR = P.AEMPR_TIPO "
        "AND C.ANFCD_CLIENTE = P.AEMPR_CODIGO AND C.ANFCD_EMPRESA = T.ATINF_EMPRESA AND C.ANFCD_UNIDADE = T.ATINF_UNIDADE "
        "AND C.ANFCD_TIPO_OPER = T.ATINF_TIPO_NOTA AND C.ANFCD_EMPRESA = L.ANFLN_EMPRESA "
        "AND C.ANFCD_UNIDADE = L.ANFLN_UNIDADE AND C.ANFCD_TIPO_NOTA = L.ANFLN_TIPO_NOTA "
        "AND C.ANFCD_NUM_NOTA = L.ANFLN_NUM_NOTA "
        "GROUP BY C.ANFCD_EMPRESA, C.ANFCD_UNIDADE, C.ANFCD_TIPO_NOTA, T.ATINF_MODELO, C.ANFCD_NUM_NOTA, "
        "C.ANFCD_DATA_EMISSAO, C.ANFCD_TIPO_EMPR, C.ANFCD_CLIENTE, C.ANFCD_DATA_ENT_SAI, C.ANFCD_TOT_PRODUT, "
        "C.ANFCD_TOT_SERVIC, C.ANFCD_TOT_NOTA, "
        "P.AEMPR_ESTADO, C.ANFCD_VIA_TRNS, C.ANFCD_TIPO_TRANSP, C.ANFCD_TRANSP, C.ANFCD_FRETE, C.ANFCD_OBS_TRNS, "
        "C.ANFCD_FLAG_NOTA ORDER BY 1, 3"_s;
    // Both selections share their columns, joins and order and differ in comVolumes alone, so the
    // callback works with either. It checks for VOL_QTD and OBS_LINHAS to learn which of the two
    // it was given.
    importHostNotes(r, {colunas + comVolumes + deNotas, colunas + deNotas}, {empresa, unidade, inicial, final},
                    [&](const QSqlRecord& n) -> std::optional<HostNote> {
        const QString tipoNota = hostText(n, "TIPO_NOTA"), numNota = hostText(n, "NUM_NOTA");
        QString numero;
        // The first label shows the host's number, for a message about a number that cannot be
        // converted; from here on rotulo carries the converted one.
        if (!hostNoteNumber(r, tipoNota + u'/' + numNota.trimmed(), numNota, 6, numero)) return std::nullopt;
        const QString rotulo = tipoNota + u'/' + numero;
        // Each look-up falls back on its column's default.
        const QString ufParticipante = hostText(n, "UFPARTICIPANTE");
        // Cached by the partner's state alone, since the origin state is the same for the whole
        // run. A pair of states without a row gives an empty text, stored as 14 blanks.
        const QString inscricao = lookUpOnce(inscricoes, ufParticipante, r, rotulo,
                                             {u"inscrição estadual do substituto"_s, {}}, QString(), [&] {
            const auto i = db.first(u"SELECT AUFTX_INSC_FAZENDA FROM GRLAUFTX WHERE AUFTX_UF_ORIGEM = ? "
                                    "AND AUFTX_UF_DESTINO = ?"_s,
                                    {uf, ufParticipante});
            return i ? i->value(0).toString() : QString();
        });
        // Padded before use because the same text is both cache key and parameter: "1" and "1 "
        // then share one entry and one read.
        const QString codigoVia = brancos(hostText(n, "VIA_TRNS"), 2);
        const QString via = lookUpOnce(vias, codigoVia, r, rotulo, {u"via de transporte"_s, {}}, QString(), [&] {
            const auto v = db.first(u"SELECT ACTRN_ABREVIADA FROM GRLACTRN WHERE ACTRN_CODIGO = ?"_s, {codigoVia});
            return v ? v->value(0).toString().trimmed() : QString();
        });
        const QString condicao = brancos(hostText(n, "FRETE"), 2);
        const QString modFrete = lookUpOnce(fretes, condicao, r, rotulo, {u"modalidade de frete"_s, {}}, u"   "_s, [&] {
            const auto f = db.first(u"SELECT MODA_COND_ENTREGA FROM GRLACETR WHERE COND_ENTR_VENDA = ?"_s, {condicao});
            const QString m = f ? f->value(0).toString().trimmed() : QString();
            // "0" becomes CIF and "1" becomes FOB. Another value, or a condition the table does
            // not hold, gives three blanks, the same as the default for a failed look-up.
            return m == u"0"_s ? u"CIF"_s : m == u"1"_s ? u"FOB"_s : u"   "_s;
        });
        // Holds the host's own type and number, not the converted ones, because these parameters
        // go back to host tables.
        const QVariantList doc{empresa, unidade, tipoNota, numNota};
        struct Volumes {
            qint64 quantidade = 0;
            Valor bruto, liquido;
            QString especie;
        };
        // Shared by both ways of reading the volumes, so that they round and convert alike.
        const auto somas = [](const QVariant& quantidade, const QVariant& bruto, const QVariant& liquido) {
            Volumes v;
            // raw() is the number scaled by kEscala, so the integer division gives whole volumes
            // and drops a fraction: 12.75 becomes 12.
            v.quantidade = Valor::fromVariant(quantidade).raw() / Valor::kEscala;
            v.bruto = Valor::fromVariant(bruto);
            v.liquido = Valor::fromVariant(liquido);
            return v;
        };
        Volumes vol;
        // The three sums and the kind are selected together, so finding this one column is enough
        // to take them all from the row.
        if (hostColumn(n, "VOL_QTD") >= 0) {
            vol = somas(hostValue(n, "VOL_QTD"), hostValue(n, "VOL_BRUTO"), hostValue(n, "VOL_LIQUIDO"));
            vol.especie = hostText(n, "VOL_ESPECIE");
        } else {
            // The set is filled in a local and handed over when both reads are done, so a failure
            // in the second gives the defaults for sums and kind together, not a mixture.
            vol = lookUp(r, rotulo, {u"volumes"_s, {}}, Volumes{}, [&] {
                Volumes lidos;
                if (const auto v = db.first(u"SELECT SUM(ANFVO_QTD_VOLUME), SUM(ANFVO_PESO_BRU), SUM(ANFVO_PESO_LIQ) "
                                            "FROM VNDANFVO WHERE ANFVO_EMPRESA = ? AND ANFVO_UNIDADE = ? "
                                            "AND ANFVO_TIPO_NOTA = ? AND ANFVO_NUM_NOTA = ?"_s,
                                            doc))
                    lidos = somas(v->value(0), v->value(1), v->value(2));
                // A note with several kinds of volume gets the most frequent one, and on a tie the
                // first by description. The subselect in comVolumes orders the same way, so both
                // readings choose the same kind.
                if (const auto e = db.first(u"SELECT E.AESVO_DESCRICAO, COUNT(*) FROM VNDANFVO V, GRLAESVO E "
                                            "WHERE V.ANFVO_EMPRESA = ? AND V.ANFVO_UNIDADE = ? AND V.ANFVO_TIPO_NOTA = ? "
                                            "AND V.ANFVO_NUM_NOTA = ? AND V.ANFVO_ESPECIE = E.AESVO_ESPECIE "
                                            "GROUP BY E.AESVO_DESCRICAO ORDER BY 2 DESC, 1"_s,
                                            doc))
                    lidos.especie = e->value(0).toString();
                return lidos;
            });
        }
        // The line '00' in this statement matches the one given to colunasObservacao, which keeps
        // the two readings of the note's observation the same.
        const QString obs = observacaoDoHost(r, n, rotulo, {},
                                             u"SELECT ANFOB_DESCRICAO FROM VNDANFOB WHERE ANFOB_EMPRESA = ? "
                                             "AND ANFOB_UNIDADE = ? AND ANFOB_TIPO_NOTA = ? AND ANFOB_NUM_NOTA = ? "
                                             "AND ANFOB_LINHA_NOTA = '00' ORDER BY ANFOB_LINHA_OBS"_s,
                                             doc);
        const QString emissao = hostText(n, "DATA_EMISSAO");
        QString saida = hostText(n, "DATA_ENT_SAI");
        // A blank date and eight zeros both mean that the host has no date of entry or exit; the
        // note then counts as moved on its emission date.
        if (saida.trimmed().isEmpty() || saida == u"00000000"_s) saida = emissao;
        // The order is that of the columns of ownHeaders after the key, so nothing may be inserted
        // or swapped here alone. Texts are brought to the column's width at this point. A negative
        // volume count is written as 0, and the flag "C" becomes "S" while another flag becomes
        // "N".
        const QVariantList valores{brancos(hostText(n, "MODELO"), 2),
                                   serie,
                                   emissao,
                                   brancos(hostText(n, "TIPO_EMPR") + hostText(n, "CLIENTE"), 14),
                                   saida,
                                   storedAmount(n, "TOT_PRODUT"),
                                   storedAmount(n, "VALOR_DSC"),
                                   storedAmount(n, "VALOR_FRETE"),
                                   storedAmount(n, "VALOR_SEG"),
                                   Valor{}.toVariant(2),
                                   storedAmount(n, "VALOR_IPI"),
                                   storedAmount(n, "VALOR_SUB"),
                                   storedAmount(n, "TOT_NOTA"),
                                   brancos(inscricao, 14),
                                   brancos(via, 15),
                                   brancos(hostText(n, "TIPO_TRANSP") + hostText(n, "TRANSP"), 14),
                                   vol.quantidade < 0 ? 0 : vol.quantidade,
                                   brancos(vol.especie, 10),
                                   storedAmount(vol.bruto, 3),
                                   storedAmount(vol.liquido, 3),
                                   modFrete,
                                   brancos(hostText(n, "OBS_TRNS"), 15),
                                   hostText(n, "FLAG_NOTA") == u"C"_s ? u"S"_s : u"N"_s,
                                   u"2"_s,
                                   obs};
        // The key holds the converted number, the form the line and complement imports also write,
        // so that they meet this header.
        return replaceRow(rotulo, GoodsNoteGateway::ownHeaders(), {empresa, unidade, brancos(tipoNota, 1), numero},
                          valores);
    });
    return r;
}

// ================================================================ own lines

ResultadoImportacaoHost ImportaItensPropriosHost(const QString& unidade, const QString& inicial, const QString& final) {
    // Imports the lines of the unit's own notes, entry and exit together. The key is the header's
    // key plus the line number, and the note's model, series and emission date are repeated in the
    // line.
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString serie = ownNoteSeries(unidade);
    // One object for the whole run, so a fiscal code or item that recurs on many lines is read
    // once; false selects the own notes' messages.
    ConsultasHost consultas(empresa, unidade, false);
    const QString itens =
        u"SELECT C.ANFCD_TIPO_NOTA AS TIPO_NOTA, T.ATINF_MODELO AS MODELO, C.ANFCD_NUM_NOTA AS NUM_NOTA, "
        "C.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, L.ANFLN_LINHA_NOTA AS LINHA_NOTA, L.ANFLN_PRODUTO AS PRODUTO, "
        "C.ANFCD_NATU_OPER AS NATU_OPER, L.ANFLN_COD_FISCAL AS COD_FISCAL, L.ANFLN_QTD_ENTR AS QTD_ENTR, "
        "L.ANFLN_UNID_MEDIDA AS UNID_MEDIDA, L.ANFLN_VALOR_UNIT AS VALOR_UNIT, L.ANFLN_VALOR_ENTR AS VALOR_ENTR, "
        "L.ANFLN_VALOR_DSC AS VALOR_DSC, L.ANFLN_PERC_IPI AS PERC_IPI, L.ANFLN_BASE_IPI AS BASE_IPI, "
        "L.ANFLN_VALOR_IPI AS VALOR_IPI, L.ANFLN_COD_ORIG AS COD_ORIG, L.ANFLN_COD_TRIB AS COD_TRIB, "
        "L.ANFLN_CST_IPI AS CST_IPI, L.ANFLN_PERC_ICMS AS PERC_ICMS, L.ANFLN_BASE_ICMS AS BASE_ICMS, "
        "L.ANFLN_VALOR_ICMS AS VALOR_ICMS, L.ANFLN_BASE_SUBST AS BASE_SUBST, L.ANFLN_VALOR_SUBST AS VALOR_SUBST"_s;
    // Kept apart from the columns because both selections end in it, which guarantees them the
    // same lines in the same order. The order is by type, number and line, counted by column
    // position.
    const QString deItens =
        u" FROM VNDANFCD C, VNDANFLN L, GRLATINF T "
        "WHERE C.ANFCD_EMPRESA = ? AND C.ANFCD_UNIDADE = ? AND C.ANFCD_DATA_EMISSAO >= ? AND C.ANFCD_DATA_EMISSAO <= ? "
        "AND TRIM(COALESCE(C.ANFCD_FLAG_NOTA, '')) <> '' AND C.ANFCD_EMPRESA = T.ATINF_EMPRESA "
        "AND C.ANFCD_UNIDADE = T.ATINF_UNIDADE AND C.ANFCD_TIPO_OPER = T.ATINF_TIPO_NOTA "
        "AND C.ANFCD_EMPRESA = L.ANFLN_EMPRESA AND C.ANFCD_UNIDADE = L.ANFLN_UNIDADE "
        "AND C.ANFCD_TIPO_NOTA = L.ANFLN_TIPO_NOTA AND C.ANFCD_NUM_NOTA = L.ANFLN_NUM_NOTA ORDER BY 1, 3, 5"_s;
    // The line's observation read with it, as the note's (ImportaNotasPropriasHost).
    importHostNotes(r, {itens + colunasObservacao(u"L.ANFLN_LINHA_NOTA"_s) + deItens, itens + deItens},
                    {empresa, unidade, inicial, final}, [&](const QSqlRecord& l) -> std::optional<HostNote> {
        const QString tipo = brancos(hostText(l, "TIPO_NOTA"), 1), numNota = hostText(l, "NUM_NOTA");
        const QString linha = lineNumber(hostText(l, "LINHA_NOTA"));
        QString numero;
        // The line number joins the label already here, so that a message about the note number
        // points to the line that raised it.
        if (!hostNoteNumber(r, tipo + u'/' + numNota.trimmed() + u'/' + linha, numNota, 6, numero)) return std::nullopt;
        const QString rotulo = tipo + u'/' + numero + u'/' + linha;
        const QString emissao = hostText(l, "DATA_EMISSAO");
        const QString codigoFiscal = hostText(l, "COD_FISCAL");
        // The code goes to the look-up as the host holds it; padding to 6 characters is left to
        // the stored value.
        const DadosCodigoFiscal cf = consultas.codigoFiscal(r, rotulo, codigoFiscal);
        // The parameters are taken from the row again instead of using tipo and linha, which were
        // already brought to their stored form and might no longer match the host's rows.
        const QString descricao = observacaoDoHost(
            r, l, rotulo, u"Erro obtendo observação da Nota Fiscal"_s,
            u"SELECT ANFOB_DESCRICAO FROM VNDANFOB WHERE ANFOB_EMPRESA = ? AND ANFOB_UNIDADE = ? "
            "AND ANFOB_TIPO_NOTA = ? AND ANFOB_NUM_NOTA = ? AND ANFOB_LINHA_NOTA = ? ORDER BY ANFOB_LINHA_OBS"_s,
            {empresa, unidade, hostText(l, "TIPO_NOTA"), numNota, hostText(l, "LINHA_NOTA")});
        // Positional, in the order of ownLines after the key. The CFOP comes from the note's
        // NATU_OPER and the fiscal code from the line, so the two can differ; the emission date
        // decides whether the CFOP has three or four digits. The origin and taxation codes are
        // joined first and then brought to 3 characters.
        const QVariantList valores{brancos(hostText(l, "MODELO"), 2),
                                   serie,
                                   emissao,
                                   brancos(hostText(l, "PRODUTO"), 20),
                                   descricao,
                                   CfopNota(hostText(l, "NATU_OPER"), emissao),
                                   brancos(codigoFiscal, 6),
                                   consultas.classificacao(r, rotulo, hostText(l, "PRODUTO")),
                                   storedAmount(l, "QTD_ENTR", 3),
                                   brancos(hostText(l, "UNID_MEDIDA"), 3),
                                   // The column and the IN86 file carry 4 decimals: the host's are kept.
                                   storedAmount(l, "VALOR_UNIT", 4),
                                   storedAmount(l, "VALOR_ENTR"),
                                   storedAmount(l, "VALOR_DSC"),
                                   cf.tributaIpi,
                                   storedAmount(l, "PERC_IPI"),
                                   storedAmount(l, "BASE_IPI"),
                                   storedAmount(l, "VALOR_IPI"),
                                   brancos(hostText(l, "COD_ORIG") + hostText(l, "COD_TRIB"), 3),
                                   cf.tributaIcms,
                                   storedAmount(l, "PERC_ICMS"),
                                   storedAmount(l, "BASE_ICMS"),
                                   storedAmount(l, "VALOR_ICMS"),
                                   storedAmount(l, "BASE_SUBST"),
                                   storedAmount(l, "VALOR_SUBST"),
                                   cf.movimento,
                                   hostText(l, "CST_IPI")};
        return replaceRow(rotulo, GoodsNoteGateway::ownLines(), {empresa, unidade, tipo, numero, linha}, valores);
    });
    return r;
}

// ================================================================ third parties' headers

namespace {

// The receipts (goods lines) and freight documents booked in the period, with the columns the
// header and the line imports read under the same names.
const QString kReceitasCabecalho =
    u"SELECT M.ANRMC_TIPO AS TIPO, M.ANRMC_FORNECEDOR AS FORNECEDOR, N.ATNFC_SINTEGRA AS MODELO, "
    "M.ANRMC_TIPO_NF AS TIPO_NF, M.ANRMC_SERIE_NF AS SERIE_NF, M.ANRMC_NUM_NF AS NUM_NF, "
    "M.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, M.ANRMC_DATA_CHE AS DATA_CHE, M.ANRMC_VALOR_ITENS AS VALOR_ITENS, "
    "M.ANRMC_VALOR_FRETE AS VALOR_FRETE, M.ANRMC_VALOR_SEGURO AS VALOR_SEGURO, "
    "COALESCE(M.ANRMC_VALOR_DESP1, 0) + COALESCE(M.ANRMC_VALOR_DESP2, 0) + COALESCE(M.ANRMC_VALOR_DESP3, 0) "
    "AS VALOR_DESP, SUM(I.ANRMI_VALOR_IPI) AS VALOR_IPI, SUM(I.ANRMI_VALOR_SUBT) AS VALOR_SUBT, "
    "M.ANRMC_VALOR_NF AS VALOR_NF FROM ADMANRMC M, ADMANRMI I, SUPAEMPR P, GRLATNFC N "
    "WHERE M.ANRMC_EMPRESA = ? AND M.ANRMC_UNIDADE = ? AND M.ANRMC_TIPO = P.AEMPR_TIPO "
    "AND M.ANRMC_FORNECEDOR = P.AEMPR_CODIGO AND M.ANRMC_EMPRESA = N.ATNFC_EMPRESA "
    "AND M.ANRMC_UNIDADE = N.ATNFC_UNIDADE AND M.ANRMC_TIPO_NF = N.ATNFC_TIPO_NOTA "
    "AND M.ANRMC_EMPRESA = I.ANRMI_EMPRESA AND M.ANRMC_UNIDADE = I.ANRMI_UNIDADE "
    "AND M.ANRMC_NUM_NRM = I.ANRMI_NUM_NRM"_s;

// Gives the same aliases as the receipts' selection so that cabecalhosTerceiros can read either. A
// freight document has no goods, so items, insurance, expenses and taxes are constant zeros, and
// its total serves both as the freight amount and as the note total. The text ends inside the
// WHERE clause, for the caller to add the period and the order.
const QString kFretesCabecalho =
    u"SELECT F.ANRFE_TIPO_TRANS AS TIPO, F.ANRFE_COD_TRANS AS FORNECEDOR, N.ATNFC_SINTEGRA AS MODELO, "
    "F.ANRFE_TIPO_NF AS TIPO_NF, F.ANRFE_SERIE_NF AS SERIE_NF, F.ANRFE_NUM_NF AS NUM_NF, "
    "F.ANRFE_DATA_EMI AS DATA_EMISSAO, F.ANRFE_DATA_CHE AS DATA_CHE, 0 AS VALOR_ITENS, "
    "F.ANRFE_VALOR_NF AS VALOR_FRETE, 0 AS VALOR_SEGURO, 0 AS VALOR_DESP, 0 AS VALOR_IPI, 0 AS VALOR_SUBT, "
    "F.ANRFE_VALOR_NF AS VALOR_NF FROM ADMANRFE F, SUPAEMPR P, GRLATNFC N "
    "WHERE F.ANRFE_EMPRESA = ? AND F.ANRFE_UNIDADE = ? AND F.ANRFE_TIPO_TRANS = P.AEMPR_TIPO "
    "AND F.ANRFE_COD_TRANS = P.AEMPR_CODIGO AND F.ANRFE_EMPRESA = N.ATNFC_EMPRESA "
    "AND F.ANRFE_UNIDADE = N.ATNFC_UNIDADE AND F.ANRFE_TIPO_NF = N.ATNFC_TIPO_NOTA"_s;

// Writes the headers of one source. The caller chooses the result and the selection, and the table
// is the same for receipts and freight documents.
void cabecalhosTerceiros(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                         const QString& unidade) {
    const QString empresa = gSessao().gCodigoEmp;
    importHostNotes(r, sql, params, [&](const QSqlRecord& d) -> std::optional<HostNote> {
        // Filled by thirdPartyKey from the row; it may be used only after that call has succeeded.
        ThirdPartyKey k;
        if (!thirdPartyKey(r, d, k)) return std::nullopt;
        const QVariantList chave{empresa, unidade, k.participante, k.modelo, k.serie, k.numero};
        // The zero after the items' value holds the place of a column that neither selection
        // feeds; the 14 blanks, the "2" and the 45 blanks at the end are constants for both
        // sources too.
        const QVariantList valores{hostText(d, "DATA_EMISSAO"),
                                   hostText(d, "DATA_CHE"),
                                   storedAmount(d, "VALOR_ITENS"),
                                   Valor{}.toVariant(2),
                                   storedAmount(d, "VALOR_FRETE"),
                                   storedAmount(d, "VALOR_SEGURO"),
                                   storedAmount(d, "VALOR_DESP"),
                                   storedAmount(d, "VALOR_IPI"),
                                   storedAmount(d, "VALOR_SUBT"),
                                   storedAmount(d, "VALOR_NF"),
                                   QString(14, u' '),
                                   u"2"_s,
                                   QString(45, u' ')};
        return replaceRow(k.label(), GoodsNoteGateway::thirdPartyHeaders(), chave, valores);
    });
}

}  // namespace

// Receipts and freight documents run one after the other, each with its own result, so the caller
// can tell how far each got.
ResultadoImportacaoTerceiros ImportaNotasTerceirosHost(const QString& unidade, const QString& inicial,
                                                       const QString& final) {
    ResultadoImportacaoTerceiros r;
    const QVariantList params{gSessao().gCodigoEmp, unidade, inicial, final};
    // The period condition must come before GROUP BY, as it extends the WHERE clause. The three
    // expense columns are grouped one by one although the selection shows just their sum. Grouping
    // is needed because IPI and substitution are added up over the receipt's lines.
    cabecalhosTerceiros(r.recebimentos,
                        kReceitasCabecalho + bookedInPeriod(u"M.ANRMC"_s) +
                            u" GROUP BY M.ANRMC_TIPO, M.ANRMC_FORNECEDOR, N.ATNFC_SINTEGRA, M.ANRMC_TIPO_NF, "
                            "M.ANRMC_SERIE_NF, M.ANRMC_NUM_NF, M.ANRMC_DATA_EMISSAO, M.ANRMC_DATA_CHE, "
                            "M.ANRMC_VALOR_ITENS, M.ANRMC_VALOR_FRETE, M.ANRMC_VALOR_SEGURO, M.ANRMC_VALOR_DESP1, "
                            "M.ANRMC_VALOR_DESP2, M.ANRMC_VALOR_DESP3, M.ANRMC_VALOR_NF ORDER BY 1, 2, 3, 5, 6"_s,
                        params, unidade);
    // After an interruption the freight run is not started and its result stays as created.
    if (r.recebimentos.interrompida) return r;
    // No GROUP BY here: the freight selection has no sums, and its one document is one header.
    cabecalhosTerceiros(r.fretes, kFretesCabecalho + bookedInPeriod(u"F.ANRFE"_s) + u" ORDER BY 1, 2, 3, 5, 6"_s,
                        params, unidade);
    return r;
}

// ================================================================ third parties' lines

namespace {

// The observation lines of the book entry of a third party's line (colunasObservacao): prefixo
// the receipt's (or freight's) columns of the company and unit, codigoFiscal and lancamento the
// line's fiscal code and entry number.
QString colunasObservacaoLivro(const QString& prefixo, const QString& codigoFiscal, const QString& lancamento) {
    // The adjoining literals are one string before arg() runs, so the three texts reach each place
    // in it. With the prefix "F.ANRFE" the first condition reads O.AREOB_EMPRESA =
    // F.ANRFE_EMPRESA. The alias in the prefix must be the one used in the FROM of the outer
    // selection.
    return colunasObservacao(u"O.AREOB_OBSERVACAO"_s,
                             u" FROM LVFAREOB O WHERE O.AREOB_EMPRESA = %1_EMPRESA AND O.AREOB_UNIDADE = %1_UNIDADE "
                             "AND O.AREOB_COD_FISCAL = %2 AND O.AREOB_NUM_LANC = %3"_s.arg(prefixo, codigoFiscal, lancamento));
}

// The lines of colunas + de, the observation of each read with it (colunasObservacaoLivro), or
// by a look-up of its own when the book's observations cannot be read with the lines.
void itensTerceiros(ResultadoImportacaoHost& r, const QString& colunas, const QString& observacao, const QString& de,
                    const QVariantList& params, const QString& unidade, bool frete, ConsultasHost& consultas) {
    // One callback serves goods lines and freight; `frete` marks the places where a freight row
    // has no column to read. The observation columns are inserted between the selected columns and
    // FROM, and the plain selection just leaves them out.
    const QString empresa = gSessao().gCodigoEmp;
    importHostNotes(r, {colunas + observacao + de, colunas + de}, params, [&](const QSqlRecord& l) -> std::optional<HostNote> {
        ThirdPartyKey k;
        if (!thirdPartyKey(r, l, k)) return std::nullopt;
        const QString linha = lineNumber(hostText(l, "LINHA_NRM"));
        const QString rotulo = k.label() + u'/' + linha;
        const QString emissao = hostText(l, "DATA_EMISSAO");
        const QString codigoFiscal = hostText(l, "COD_FISCAL");
        const DadosCodigoFiscal cf = consultas.codigoFiscal(r, rotulo, codigoFiscal);
        // The CFOP is taken from the fiscal code's record, not from the document. A null nature,
        // as with a code that was not found, gives 4 blanks, the same width CfopNota returns.
        const QString cfop = cf.naturezaReduzida.isNull() ? QString(4, u' ') : CfopNota(cf.naturezaReduzida, emissao);
        // The book entry is found by fiscal code and entry number, not by the note's number, so
        // the parameters are the row's own values as read.
        const QString descricao = observacaoDoHost(
            r, l, rotulo, u"Erro obtendo observação da nota fiscal"_s,
            u"SELECT AREOB_OBSERVACAO FROM LVFAREOB WHERE AREOB_EMPRESA = ? AND AREOB_UNIDADE = ? "
            "AND AREOB_COD_FISCAL = ? AND AREOB_NUM_LANC = ? ORDER BY AREOB_LINHA"_s,
            {empresa, unidade, codigoFiscal, hostText(l, "NUM_LANC")});
        const Valor quantidade = hostAmount(l, "QTD_BRUTA");
        const Valor material = hostAmount(l, "VLR_MATERIAL");
        // The unit price is derived: material 100 over quantity 8 gives 12.5. With quantity 0
        // there is nothing to divide by, so the material value itself is the price, 100 in this
        // case.
        Valor unitario = quantidade.isZero() ? material : material / quantidade;
        // A negative quotient, from a material value and a quantity of opposite signs, is stored
        // as 0, like the negative amounts of the other columns.
        if (unitario.raw() < 0) unitario = {};
        const QString item = hostText(l, "COD_ITEM");
        // Positional, in the order of thirdPartyLines after the key. The freight selection brings
        // no origin, taxation, IPI situation or NBMSH column, so those places take a constant or,
        // for the classification, a look-up of the item FRETE; a goods line takes its
        // classification from the receipt line itself.
        const QVariantList valores{
            emissao,
            brancos(frete ? u"FRETE"_s : item, 20),
            descricao,
            cfop,
            brancos(codigoFiscal, 6),
            frete ? consultas.classificacao(r, rotulo, brancos(u"FRETE"_s, 16)) : brancos(hostText(l, "NBMSH").trimmed(), 8),
            storedAmount(l, "QTD_BRUTA", 3),
            brancos(hostText(l, "UNID_MEDIDA"), 3),
            // The column and the IN86 file carry 4 decimals: the quotient keeps them.
            unitario.toVariant(4),
            storedAmount(l, "VLR_MATERIAL"),
            Valor{}.toVariant(2),
            cf.tributaIpi,
            storedAmount(l, "PERC_IPI"),
            storedAmount(l, "BASE_IPI"),
            storedAmount(l, "VALOR_IPI"),
            frete ? u"   "_s : brancos(hostText(l, "COD_ORIG") + hostText(l, "COD_TRIB"), 3),
            cf.tributaIcms,
            storedAmount(l, "PERC_ICM"),
            storedAmount(l, "BASE_ICM"),
            storedAmount(l, "VALOR_ICM"),
            storedAmount(l, "BASE_SUBT"),
            storedAmount(l, "VALOR_SUBT"),
            cf.movimento,
            frete ? u"03"_s : hostText(l, "CST_IPI")};
        // The line number closes the key; the rest equals the key of the header written by
        // cabecalhosTerceiros.
        return replaceRow(rotulo, GoodsNoteGateway::thirdPartyLines(),
                          {empresa, unidade, k.participante, k.modelo, k.serie, k.numero, linha}, valores);
    });
}

}  // namespace

// Same sequence as the header import: goods lines of the receipts, then one line per freight
// document, unless the first run was interrupted.
ResultadoImportacaoTerceiros ImportaItensTerceirosHost(const QString& unidade, const QString& inicial,
                                                       const QString& final) {
    ResultadoImportacaoTerceiros r;
    const QString empresa = gSessao().gCodigoEmp;
    const QVariantList params{empresa, unidade, inicial, final};
    // Created before both runs and passed to them by reference, so they share its caches; true
    // selects the third parties' messages.
    ConsultasHost consultas(empresa, unidade, true);
    // The unit of measure comes from ENGAITCD, joined by item code, so a line whose item is not
    // there is not selected. Position 9 in ORDER BY is the line number, after type, supplier, note
    // type, series and number.
    itensTerceiros(r.recebimentos,
                   u"SELECT M.ANRMC_TIPO AS TIPO, M.ANRMC_FORNECEDOR AS FORNECEDOR, M.ANRMC_TIPO_NF AS TIPO_NF, "
                   "N.ATNFC_SINTEGRA AS MODELO, M.ANRMC_SERIE_NF AS SERIE_NF, M.ANRMC_NUM_NF AS NUM_NF, "
                   "M.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, I.ANRMI_NUM_LANC AS NUM_LANC, I.ANRMI_LINHA_NRM AS LINHA_NRM, "
                   "I.ANRMI_COD_ITEM AS COD_ITEM, I.ANRMI_COD_FISCAL AS COD_FISCAL, I.ANRMI_QTD_BRUTA AS QTD_BRUTA, "
                   "E.AITCD_UNID_MEDIDA AS UNID_MEDIDA, I.ANRMI_VLR_MATERIAL AS VLR_MATERIAL, "
                   "I.ANRMI_PERC_IPI AS PERC_IPI, I.ANRMI_BASE_IPI AS BASE_IPI, I.ANRMI_VALOR_IPI AS VALOR_IPI, "
                   "I.ANRMI_PERC_ICM AS PERC_ICM, I.ANRMI_BASE_ICM AS BASE_ICM, I.ANRMI_VALOR_ICM AS VALOR_ICM, "
                   "I.ANRMI_BASE_SUBT AS BASE_SUBT, I.ANRMI_VALOR_SUBT AS VALOR_SUBT, I.ANRMI_COD_ORIG AS COD_ORIG, "
                   "I.ANRMI_COD_TRIB AS COD_TRIB, I.ANRMI_CST_IPI AS CST_IPI, I.ANRMI_NBMSH AS NBMSH"_s,
                   colunasObservacaoLivro(u"M.ANRMC"_s, u"I.ANRMI_COD_FISCAL"_s, u"I.ANRMI_NUM_LANC"_s),
                   u" FROM ADMANRMC M, ADMANRMI I, ENGAITCD E, SUPAEMPR P, GRLATNFC N "
                   "WHERE M.ANRMC_EMPRESA = ? AND M.ANRMC_UNIDADE = ? AND M.ANRMC_EMPRESA = I.ANRMI_EMPRESA "
                   "AND M.ANRMC_UNIDADE = I.ANRMI_UNIDADE AND M.ANRMC_NUM_NRM = I.ANRMI_NUM_NRM "
                   "AND M.ANRMC_TIPO = P.AEMPR_TIPO AND M.ANRMC_FORNECEDOR = P.AEMPR_CODIGO "
                   "AND M.ANRMC_EMPRESA = N.ATNFC_EMPRESA AND M.ANRMC_UNIDADE = N.ATNFC_UNIDADE "
                   "AND M.ANRMC_TIPO_NF = N.ATNFC_TIPO_NOTA AND I.ANRMI_COD_ITEM = E.AITCD_COD_ITEM"_s +
                       bookedInPeriod(u"M.ANRMC"_s) + u" ORDER BY 1, 2, 3, 5, 6, 9"_s,
                   params, unidade, false, consultas);
    if (r.recebimentos.interrompida) return r;
    // The freight document is shaped as a goods line: number '001', item 'FRETE', quantity 1 and
    // its total as material value. A document of 250 therefore gets a unit price of 250 / 1 = 250.
    // The PIS/Cofins import uses the same '001', so both write under the same line key.
    itensTerceiros(r.fretes,
                   u"SELECT F.ANRFE_TIPO_TRANS AS TIPO, F.ANRFE_COD_TRANS AS FORNECEDOR, F.ANRFE_TIPO_NF AS TIPO_NF, "
                   "N.ATNFC_SINTEGRA AS MODELO, F.ANRFE_SERIE_NF AS SERIE_NF, F.ANRFE_NUM_NF AS NUM_NF, "
                   "F.ANRFE_DATA_EMI AS DATA_EMISSAO, F.ANRFE_NUM_LANC AS NUM_LANC, '001' AS LINHA_NRM, "
                   "'FRETE' AS COD_ITEM, F.ANRFE_COD_FISCAL AS COD_FISCAL, 1 AS QTD_BRUTA, '   ' AS UNID_MEDIDA, "
                   "F.ANRFE_VALOR_NF AS VLR_MATERIAL, 0 AS PERC_IPI, 0 AS BASE_IPI, 0 AS VALOR_IPI, "
                   "F.ANRFE_PERC_ICMS AS PERC_ICM, F.ANRFE_BASE_ICMS AS BASE_ICM, F.ANRFE_VALOR_ICMS AS VALOR_ICM, "
                   "0 AS BASE_SUBT, 0 AS VALOR_SUBT"_s,
                   colunasObservacaoLivro(u"F.ANRFE"_s, u"F.ANRFE_COD_FISCAL"_s, u"F.ANRFE_NUM_LANC"_s),
                   u" FROM ADMANRFE F, SUPAEMPR P, GRLATNFC N "
                   "WHERE F.ANRFE_EMPRESA = ? AND F.ANRFE_UNIDADE = ? AND F.ANRFE_TIPO_TRANS = P.AEMPR_TIPO "
                   "AND F.ANRFE_COD_TRANS = P.AEMPR_CODIGO AND F.ANRFE_EMPRESA = N.ATNFC_EMPRESA "
                   "AND F.ANRFE_UNIDADE = N.ATNFC_UNIDADE AND F.ANRFE_TIPO_NF = N.ATNFC_TIPO_NOTA"_s +
                       bookedInPeriod(u"F.ANRFE"_s) + u" ORDER BY 1, 2, 3, 5, 6"_s,
                   params, unidade, true, consultas);
    return r;
}

}  // namespace vexqz::in86
