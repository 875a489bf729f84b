/*
 * Copies service notes from the host's tables into the SPED service-note tables, from three
 * sources in turn: notes the company issued, receipts and payables. The run begins in executa,
 * which hands one result object to each source; a source first registers the participants it will
 * need, then reads its host rows, builds a note from them and passes it to grava. There the
 * participant is checked and the write is queued, so a note reaches the tables later than the row
 * it came from. Two stop marks, one in the result and one in the import runner, are tested between
 * rows and between sources.
 */
#include "sped/registers/servicenotes/ServiceNoteImport.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <memory>

#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "common/Regras.h"
#include "sped/registers/documents/HostRow.h"
#include "sped/registers/participants/CadastroSped.h"
#include "common/Consultas.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "platform/DialogService.h"
#include "sped/registers/documents/FalhasImportacao.h"

namespace vexqz {

namespace {

// Indexed like the k given to grava and the counters in r.notas: 0 for own notes, 1 for receipts,
// 2 for payables. A change of order here has to be made in those places too.
const QString kSemNotas[3] = {
    QStringLiteral("Não existem Notas Fiscais de Serviço emitidas pelo própio a importar para os parâmetros informados"),
    QStringLiteral(
        "Não existem Notas Fiscais de Serviço emitidas por terceiros (NRM) a importar para os parâmetros informados"),
    QStringLiteral(
        "Não existem Notas Fiscais de Serviço emitidas por terceiros (CPA) a importar para os parâmetros informados"),
};

// A text that is not a real day written as eight digits gives an invalid QDate, not an error.
QDate diaYmd(const QString& yyyymmdd) { return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")); }

// The header of a note of a third party as the host row names it (participant, number, series,
// verification code): no subseries, a regular note.
CabecalhoNotaServico cabecalhoTerceiros(const QSqlRecord& row, const QString& unidade) {
    // The braces fill the key by position, in the field order of ChaveNotaServico. Type "E" keeps
    // these notes apart from the company's own, stored under "S". The unit is taken as it comes,
    // since the constructor has already padded it.
    CabecalhoNotaServico c;
    c.chave = {gSessao().gCodigoEmp,
               unidade,
               QStringLiteral("E"),
               padTexto(docs::hostText(row, "PARTICIPANTE"), 14),
               padTexto(docs::hostText(row, "NUMERONFE"), 60),
               padTexto(docs::hostText(row, "SERIE"), 20)};
    // Twenty blanks, the same width as the series. Dates, amounts and payment type are left for
    // the caller, who sets them after this header is assigned.
    c.subserie = QString(20, QLatin1Char(' '));
    c.status = QStringLiteral("00");
    c.codNfse = padTexto(docs::hostText(row, "CODVERIFICACAO"), 60);
    return c;
}

}  // namespace

// The host's cancelled mark depends on the city. For SAO PAULO "C" becomes "02" and the rest "00";
// elsewhere "02" stays "02" and the rest becomes "00". So "C" from another city gives "00", and so
// does "02" from SAO PAULO.
QString situacaoNotaPropria(const QString& cidade, const QString& statusHost) {
    if (cidade.trimmed() == QLatin1String("SAO PAULO"))
        return statusHost.trimmed() == QLatin1String("C") ? QStringLiteral("02") : QStringLiteral("00");
    return statusHost == QLatin1String("02") ? QStringLiteral("02") : QStringLiteral("00");
}

// A rate of zero or below gives zero whatever the base. Otherwise the rate is a percentage: a base
// of 1,000.00 at 1.65 gives 16.50.
Valor valorContribuicao(Valor base, Valor aliquota) {
    if (aliquota <= Valor()) return Valor();
    return base * aliquota / Valor::fromInt(100);
}

// Unlike valorContribuicao it has no guard on the percentage: 200.00 at 40 gives 80.00, at 100 the
// whole amount, at 0 nothing, and a negative percentage turns the sign.
Valor parcela(Valor v, Valor percentual) { return v * percentual / Valor::fromInt(100); }

// Works on its own copy of the parameters, so the widths set here do not reach the caller's
// object.
ImportacaoNotasServico::ImportacaoNotasServico(const ParametrosImportacaoServicos& parametros, QWidget* janela)
    : m_p(parametros), m_janela(janela), m_importacao(janela) {
    // Padded once, because the unit goes unchanged into both the host selections and the key of
    // each note.
    m_p.unidade = padTexto(m_p.unidade, 8);
    // These are the ends of text ranges in BETWEEN, which compares character by character, so they
    // are brought to one width before a query uses them.
    for (QString* t : {&m_p.docCrbInicial, &m_p.docCrbFinal, &m_p.docCpInicial, &m_p.docCpFinal})
        *t = padTexto(*t, 10);
    for (QString* t : {&m_p.docEntInicial, &m_p.docEntFinal}) *t = padTexto(*t, 5);
    // The hook through which a unit of notes is written together: the runner passes the unit's
    // bodies, and m_juntas gathers the rows they produce. The lambda holds this, so the object
    // must stay at its address while the runner may still call it.
    m_importacao.juntaUnidade([this](const std::function<void()>& corpos) { m_juntas.junta(gBancoDados(), corpos); });
}

// Runs the chosen sources one after the other and collects counts, refusals and the stop mark in
// one result. Messages about missing participants and failed writes wait until the end, so the
// user sees one list for the whole run.
ResultadoImportacaoServicos ImportacaoNotasServico::executa() {
    ResultadoImportacaoServicos r;
    // Up to three host reads, one run: a lost connection tells what all of them stored.
    const HostRun run(gBancoDados());
    try {
        // Read before any source, because both the matching of RPS numbers and the reading of the
        // status depend on the city. An empty city follows the rule of the cities other than SAO
        // PAULO.
        m_cidade = gBancoDados()
                       .scalar(QStringLiteral("SELECT CIDADE FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                               {gSessao().gCodigoEmp, m_p.unidade})
                       .toString();
        // A source starts only when nothing before it stopped the run. The later two also test
        // r.interrompida, which a failed look-up or a lost connection in an earlier source sets.
        if (m_p.propria && !m_importacao.interrompida()) propria(r);
        if (m_p.terceirosNrm && !m_importacao.interrompida() && !r.interrompida) recebimentos(r);
        if (m_p.terceirosCpa && !m_importacao.interrompida() && !r.interrompida) pagamentos(r);
    } catch (const DatabaseError& e) {
        // A read the run cannot do without: the error box, and the run ends.
        reportDatabaseError(m_janela, e, kErrorsGoOn);
        r.interrompida = true;
    }
    // Joins the runner's own stop with the one noted in the result, so the caller has one flag to
    // test. Notes counted before the stop stay counted.
    r.interrompida = r.interrompida || m_importacao.interrompida();
    if (!r.semParticipante.isEmpty())
        avisa(QStringLiteral("Participante não cadastrado, documentos não importados: ") +
                  r.semParticipante.join(QStringLiteral(", ")),
              m_janela);
    docs::avisaFalhas(m_janela,
                      QStringLiteral("%1 Nota(s) Fiscal(is) de Serviço não foram gravadas; as notas já cadastradas "
                                     "foram mantidas."),
                      r.naoGravadas);
    return r;
}

// Remembers what the look-up gives, an empty account included, under the item text exactly as
// passed. The same code with other padding would be a second entry, so callers should keep to one
// width.
QString ImportacaoNotasServico::contaItem(const QString& item) {
    // The run writes none of the host's item tables: an item's account is read once a run.
    if (const auto it = m_contasItem.constFind(item); it != m_contasItem.constEnd()) return *it;
    const QString conta = ContaContabilItem(QStringLiteral("E"), gSessao().gCodigoEmp, m_p.unidade, item);
    m_contasItem.insert(item, conta);
    return conta;
}

// Passes the failure mark back unchanged, so a caller can test it in the same line. It only ever
// sets the stop flag: a later look-up that succeeds does not clear it.
bool ImportacaoNotasServico::consultaFalhou(ResultadoImportacaoServicos& r, bool falhou) {
    // Told by the look-up's box; every later one would meet the same failure: the run stops.
    if (falhou) r.interrompida = true;
    return falhou;
}

bool ImportacaoNotasServico::semNotas(const QString& mensagem) {
    DialogService::instance().message(m_janela, mensagem, MsgIcon::None);
    return false;
}

// Has to run before the notes of the same selection, because grava turns away a note whose
// participant is not registered. The selection must give the type in its first column and the code
// in its second, since they are read by position.
void ImportacaoNotasServico::incluiParticipantes(ResultadoImportacaoServicos& r, const Sql& selecao) {
    // On the road of the notes themselves: each participant a unit of the run's batch.
    leHost(r, selecao.texto, selecao.params, [this, &r](const QSqlRecord& row) {
        // Type and code joined make the participant key that the look-up expects, the same joining
        // the note queries do with ||.
        const QString tipo = row.value(0).toString(), cliente = row.value(1).toString();
        bool falhou = false;
        if (ParticipanteSpedNaoCadastrado(tipo + cliente, QString(), &falhou) && !falhou)
            IncluiParticipanteSped(tipo, cliente);
        // The answer is not needed here: the stop flag it sets is tested by leHost straight after
        // this row.
        consultaFalhou(r, falhou);
    });
}

// Gives the origin code of a note line: "0" for a participant in Brazil or with no row in the
// register, "1" for one whose country is not BR. With several rows, the first in country order
// decides.
QString ImportacaoNotasServico::origemParticipante(const QString& participante) {
    if (const auto it = m_origens.constFind(participante); it != m_origens.constEnd()) return *it;
    try {
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT PAIS FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ? ORDER BY PAIS"),
            {gSessao().gCodigoEmp, padTexto(participante, 14)});
        // The row is tested before its value, so a missing participant gives "0". A row with "BR "
        // also gives "0" after trimming; "US" gives "1", and so does a blank country.
        const QString origem =
            r && r->value(0).toString().trimmed() != QLatin1String("BR") ? QStringLiteral("1") : QStringLiteral("0");
        m_origens.insert(participante, origem);
        return origem;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        reportDatabaseError(m_janela, e, kErrorsGoOn);
        // The fallback is not put in the cache, so the next note of this participant asks the
        // database again.
        return QStringLiteral("0");
    }
}

// The one loop behind the host reads of this class: it hands each row to importa, lets fim add
// what is still held back, closes the batch and turns a lost connection into the run's stop flag.
void ImportacaoNotasServico::leHost(ResultadoImportacaoServicos& r, const QString& sql, const QVariantList& params,
                                    const std::function<void(const QSqlRecord&)>& importa,
                                    const std::function<void()>& fim) {
    bool perdida = false;
    forEachHostRow(
        gBancoDados(), sql, params,
        [&](const QSqlRecord& row) {
            importa(row);
            // Tested after the row has been handled, so the row during which a stop is noted has
            // still been through importa, and reading ends there.
            return !m_importacao.interrompida() && !r.interrompida;
        },
        &perdida, [this, &fim] {
            // The notes gathered, inside the run.
            if (fim) fim();
            // Comes after fim, because fim may queue one more note; receipts do so with their last
            // one. Closed the other way round, the batch would end without it.
            m_importacao.conclui();
        });
    if (perdida) r.interrompida = true;
}

// Checks the participant, then queues the write. The index k picks the counter in r.notas, and
// documento is the name by which the user will recognise the note in a message.
void ImportacaoNotasServico::grava(int k, const NotaServico& nota, const QString& documento,
                                   ResultadoImportacaoServicos& r) {
    const QString participante = nota.cabecalho.chave.participante;
    // One look-up per participant: both answers, registered or not, are kept for later notes. A
    // look-up that failed is not kept, because the function leaves before the insert.
    auto cadastrado = m_cadastrados.find(participante);
    if (cadastrado == m_cadastrados.end()) {
        bool falhou = false;
        const bool falta = ParticipanteSpedNaoCadastrado(participante, QString(), &falhou);
        if (consultaFalhou(r, falhou)) return;
        cadastrado = m_cadastrados.insert(participante, !falta);
    }
    // A note refused here is only listed by name; it counts neither as written nor as a failed
    // write.
    if (!*cadastrado) {
        r.semParticipante << documento;
        return;
    }
    // May be called well after grava has returned, so the document name is captured by copy. The
    // result is captured by reference and must outlive the queue, which holds because it belongs
    // to executa.
    const auto recusada = [&r, documento](const DatabaseError& e) {
        ++r.falhas;
        r.naoGravadas << docs::falhaGravacao(QStringLiteral("Nota Fiscal de Serviço ") + documento, e);
    };
    // Written in a unit with others on a server (the unit's removals and inserts gathered); a
    // note taken again alone is replaced.
    m_importacao.gravaAdiante(
        [this, nota] {
            // The note was captured by copy because this body runs later: by then the caller's
            // note is gone, and for receipts the variable already holds the next one.
            ServiceNoteGateway g(gBancoDados());
            // While a unit is gathered, the rows only go into m_juntas and are written with the
            // others. When the unit fails and its notes are tried singly, the same body takes the
            // other path and replaces the note in its own transaction.
            if (m_juntas.juntando())
                g.junta(nota, m_juntas);
            else
                g.substitui(nota);
        },
        [&r, k, recusada] { WriteBatch::countWritten(gBancoDados(), r.notas[k], recusada); }, recusada);
}

// ---- notes issued by the company ---------------------------------------------------------

QString ImportacaoNotasServico::condicaoRps(const QString& n, const QString& d) const {
    // The receivable document of an NFS-e: same company, unit and type, its series the RPS
    // series' first three characters, its number eight characters of the RPS number.
    const int inicio = m_cidade.trimmed() == QLatin1String("SAO PAULO") ? 5 : 8;
    // SUBSTR counts from 1. With start 5, RPS number 000012345678 gives 12345678; with start 8,
    // 000000012345678 gives the same. The first arg call fills %1 and %2 together, which leaves %3
    // for the start position. The text holds no question marks, so it can be placed in a query
    // without shifting its parameters.
    return QStringLiteral(" %2.CODIGOEMP = %1.CODIGOEMP AND %2.CODIGOUNIDADE = %1.CODIGOUNIDADE "
                          " AND %2.CODIGODOCUMENTO = %1.CODIGODOCUMENTO AND %2.SERIE = SUBSTR(%1.SERIERPS, 1, 3) "
                          " AND %2.NUMERO = SUBSTR(%1.NUMERORPS, %3, 8) ")
        .arg(n, d)
        .arg(inicio);
}

// The company's default ISS rate (iss true) or base share (iss false), each read once and kept in
// its own slot. A company without a parameter row gets zero, and that zero is kept too.
Valor ImportacaoNotasServico::percentualPadrao(bool iss) {
    // A reference, so the assignment below fills the member itself and the next call returns at
    // once.
    std::optional<Valor>& lido = m_percentuaisPadrao[iss ? 0 : 1];
    if (lido) return *lido;
    try {
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT %1 FROM PARAMCRB WHERE CODIGOEMP = ?")
                .arg(iss ? QStringLiteral("PERCISS") : QStringLiteral("PERCBCISS")),
            {gSessao().gCodigoEmp});
        lido = r ? Valor::fromVariant(r->value(0)) : Valor();
        return *lido;
    } catch (const DatabaseError& e) {
        // A lost connection goes up to executa, which reports it once and ends the run; other
        // errors only cost this note its default.
        if (e.kind() == DbErrorKind::Lost) throw;
        // Told, and read again for the next note.
        reportDatabaseError(m_janela, e, kErrorsGoOn);
        return Valor();
    }
}

Valor ImportacaoNotasServico::percentualContrato(const QSqlRecord& row, bool iss) {
    // The contract's rate of the document's first application; the company's parameter when
    // no application names a contract.
    const QVariant v = row.value(iss ? QStringLiteral("PERCISSCONTRATO") : QStringLiteral("PERCBCISSCONTRATO"));
    // Null and zero differ: null means no contract was found and leads to the company's parameter,
    // while a contract's zero stands as zero. Both columns exist only in the query for receivable
    // documents, so this must not be called for an NFS-e row.
    return v.isNull() ? percentualPadrao(iss) : Valor::fromVariant(v);
}

namespace {

// The receivable document D's own rows, in a look-up read with the host row (alias X).
const QString kDoDocumento = QStringLiteral(
    "X.CODIGOEMP = D.CODIGOEMP AND X.CODIGOUNIDADE = D.CODIGOUNIDADE AND X.CODIGODOCUMENTO = D.CODIGODOCUMENTO "
    "AND X.SERIE = D.SERIE AND X.NUMERO = D.NUMERO");

// The NFS-e key of the receivable document and the account most of its applications use, read
// with the document's row rather than once per document.
const QString kChaveEContaDoDocumento =
    QStringLiteral(", (SELECT CHAVENFSE FROM INFOFISCALR X WHERE ") + kDoDocumento +
    QStringLiteral(" ORDER BY CHAVENFSE DESC LIMIT 1) AS CHAVENFSE, (SELECT C.CONTACONTABIL FROM APLICACAOR X, "
                   "CATEGORIA C WHERE ") +
    kDoDocumento +
    QStringLiteral(" AND X.CODIGOCATEGORIA = C.CODIGO GROUP BY C.CONTACONTABIL ORDER BY COUNT(*) DESC, 1 LIMIT 1) "
                   "AS CONTARECEBER ");

// The ISS rate and base share of the contract of the document's first application: null
// when none, zero when the contract gives none.
QString percentualDoContrato(const QString& coluna, const QString& nome) {
    // Begins with a comma, to be appended to a select list whose query names the document D. The
    // lowest application code decides when a document has several, so rate and base share come
    // from the same choice.
    return QStringLiteral(", (SELECT COALESCE(I.%1, 0) FROM INFOCONTR I, APLICACAOR X WHERE I.CODIGOEMP = D.CODIGOEMP "
                          "AND X.CODIGOAPLICACAO = I.APLICACAO AND ")
               .arg(coluna) +
           kDoDocumento + QStringLiteral(" ORDER BY X.CODIGOAPLICACAO LIMIT 1) AS %1 ").arg(nome);
}

}  // namespace

// Takes in the company's own notes in two reads: first the NFS-e, then the receivable documents
// that have none. The same RPS condition joins the first and excludes in the second, so a document
// matched by an NFS-e is not read twice. One lambda builds the note for both, with nfse marking
// the few differences.
void ImportacaoNotasServico::propria(ResultadoImportacaoServicos& r) {
    // Either foreign customers only or Brazilian ones only; one run does not mix the two.
    const QString pais = m_p.exportacao ? QStringLiteral(" AND P.AEMPR_PAIS <> 'BR' ") : QStringLiteral(" AND P.AEMPR_PAIS = 'BR' ");
    // In the order of the question marks: company, unit, first and last moment of the period. Both
    // branches begin with these four.
    const QVariantList base{gSessao().gCodigoEmp, m_p.unidade, dayStart(diaYmd(m_p.dataInicial)),
                            dayEnd(diaYmd(m_p.dataFinal))};
    // Branch A: the NFS-e, each with its receivable document.
    const QString deA = QStringLiteral(" FROM NOTAFISCALS N, DOCUMENTOR D, SUPAEMPR P "
                                       " WHERE N.CODIGOEMP = ? AND N.CODIGOUNIDADE = ? AND N.EMISSAO BETWEEN ? AND ? AND ") +
                        condicaoRps(QStringLiteral("N"), QStringLiteral("D")) +
                        QStringLiteral(" AND P.AEMPR_TIPO = D.TIPOEMPRESA AND P.AEMPR_CODIGO = D.CODIGOEMPRESA ") + pais;
    // Branch B: receivable documents of the chosen types that have no NFS-e, with their instalments.
    const QString deB =
        QStringLiteral(" FROM DOCUMENTOR D, PARCELAR R, SUPAEMPR P "
                       " WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? AND D.EMISSAO BETWEEN ? AND ? "
                       // "|| ''" keeps the type range off the instalments' key: matched by
                       // range there, every document read every instalment of its type.
                       " AND D.CODIGODOCUMENTO || '' BETWEEN ? AND ? "
                       " AND NOT EXISTS (SELECT 1 FROM NOTAFISCALS N WHERE ") +
        condicaoRps(QStringLiteral("N"), QStringLiteral("D")) +
        QStringLiteral(") AND R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOUNIDADE = D.CODIGOUNIDADE "
                       " AND R.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND R.SERIE = D.SERIE AND R.NUMERO = D.NUMERO "
                       " AND P.AEMPR_TIPO = D.TIPOEMPRESA AND P.AEMPR_CODIGO = D.CODIGOEMPRESA ") +
        pais;
    // A copy of the four with the two document types added at the end, matching the extra BETWEEN
    // of branch B. The list for branch A stays at four.
    const QVariantList paramsB = QVariantList(base) << m_p.docCrbInicial << m_p.docCrbFinal;

    // Participants of both branches are registered before the first note is queued, since grava
    // looks each one up.
    incluiParticipantes(r, Sql()(QStringLiteral("SELECT DISTINCT D.TIPOEMPRESA AS TIPO, D.CODIGOEMPRESA AS CLIENTE ") +
                                     deA + QStringLiteral(" ORDER BY 1, 2"),
                                 base));
    if (r.interrompida) return;
    incluiParticipantes(r, Sql()(QStringLiteral("SELECT DISTINCT D.TIPOEMPRESA AS TIPO, D.CODIGOEMPRESA AS CLIENTE ") +
                                     deB + QStringLiteral(" ORDER BY 1, 2"),
                                 paramsB));
    if (r.interrompida) return;

    // Read once outside the loop, as each note of this source carries the same service item.
    const QString descricao = DescricaoItemSped(gSessao().gCodigoEmp, m_p.servico);
    bool algum = false;
    auto importa = [&](const QSqlRecord& row, bool nfse) {
        // Marks that the selection had rows, even if the note is refused later; the message about
        // no notes is for an empty selection only.
        algum = true;
        const QString documento = docs::hostText(row, "DOCRECEBER"), serieDoc = docs::hostText(row, "SERIERECEBER"),
                      numeroDoc = docs::hostText(row, "NUMERORECEBER");
        NotaServico n;
        CabecalhoNotaServico& c = n.cabecalho;
        // An NFS-e is stored with a blank series, a receivable document with its own, so two
        // documents with the same number but different series keep separate keys.
        c.chave = {gSessao().gCodigoEmp,
                   m_p.unidade,
                   QStringLiteral("S"),
                   padTexto(docs::hostText(row, "PARTICIPANTE"), 14),
                   padTexto(docs::hostText(row, "NUMERONFE"), 60),
                   padTexto(nfse ? QString() : serieDoc, 20)};
        c.subserie = QString(20, QLatin1Char(' '));
        c.status = situacaoNotaPropria(m_cidade, docs::hostText(row, "STATUSNFE"));
        c.dataEmissao = ymdFromDatabase(row.value(QStringLiteral("EMISSAO")));
        c.dataConclusao = ymdFromDatabase(row.value(QStringLiteral("COMPETENCIA")));
        // Without a competence date, the note counts as concluded on the day of issue.
        if (c.dataConclusao.isEmpty()) c.dataConclusao = c.dataEmissao;
        const Valor s = docs::hostAmount(row, "VALORSERVICO");
        // The share is taken of the full service amount, and the discount is only stored beside
        // it. For example, 1,000.00 with a share of 50 gives a base of 500.00; at 1.65 the PIS is
        // 8.25, at 7.6 the COFINS is 38.00.
        const Valor b = parcela(s, m_p.percBC);
        c.valorTotalServ = s;
        c.valorTotalDesc = docs::hostAmount(row, "VALORDESCONTO");
        c.baseCalcPis = c.baseCalcCofins = b;
        c.valorTotPis = valorContribuicao(b, m_p.percPis);
        c.valorTotCofins = valorContribuicao(b, m_p.percCofins);
        // Withheld amounts come from the host as they are; they are not worked out from the rates.
        c.valorRetPis = docs::hostAmount(row, "VALORPISRET");
        c.valorRetCofins = docs::hostAmount(row, "VALORCOFINSRET");
        c.valorIss = docs::hostAmount(row, "VALORISS");
        if (!nfse) {
            const Valor aliquota = percentualContrato(row, true);
            // The base share comes first, then the rate: 1,000.00 with a share of 40 is 400.00,
            // and 5 percent of that is 20.00. Without a positive rate the amount read from the row
            // stays, which is 0 in this branch.
            if (aliquota > Valor()) c.valorIss = parcela(parcela(s, percentualContrato(row, false)), aliquota);
        }
        QString chave = docs::hostText(row, "CHAVENFSE");
        // The NFS-e key is preferred, with the verification code as second choice. Receivable
        // documents select a blank for the code, so without a key they end up with 60 blanks.
        if (chave.trimmed().isEmpty()) chave = docs::hostText(row, "CODVERIFICACAO");
        c.codNfse = padTexto(chave, 60);
        c.tipoPagamento = QStringLiteral("1");
        LinhaNotaServico l;
        l.linha = QStringLiteral("001");
        l.servico = padTexto(m_p.servico, 20);
        l.descricao = padTexto(descricao, 100);
        l.origem = QStringLiteral(" ");
        l.valorTotalServ = s;
        l.valorTotalDesc = c.valorTotalDesc;
        // With no credit code chosen, the field stays a null text instead of two blanks.
        l.codBcCred = m_p.codBcCred.trimmed().isEmpty() ? QString() : padTexto(m_p.codBcCred, 2);
        l.stribPis = padTexto(m_p.stribPis, 2);
        l.stribCofins = padTexto(m_p.stribCofins, 2);
        l.baseCalcPis = l.baseCalcCofins = b;
        l.aliqPis = m_p.percPis;
        l.aliqCofins = m_p.percCofins;
        // The note has this one line, so its amounts are taken from the header and the two cannot
        // differ by rounding.
        l.valorPis = c.valorTotPis;
        l.valorCofins = c.valorTotCofins;
        l.codigoConta = padTexto(docs::hostText(row, "CONTARECEBER"), 28);
        l.centroCusto = QString(28, QLatin1Char(' '));
        n.linhas << l;
        grava(0, n,
              (nfse ? QStringLiteral("NFS-e ") : documento.trimmed() + QLatin1Char(' ')) +
                  docs::hostText(row, "NUMERONFE").trimmed(),
              r);
    };
    {
        // The two discount columns each pass through COALESCE, because in SQL a null in one would
        // make the whole sum null and lose the other.
        leHost(
            r,
            QStringLiteral("SELECT N.NUMERONFE AS NUMERONFE, D.TIPOEMPRESA || D.CODIGOEMPRESA AS PARTICIPANTE, "
                           " N.STATUSNFE AS STATUSNFE, N.EMISSAO AS EMISSAO, N.COMPETENCIA AS COMPETENCIA, "
                           " N.CODVERIFICACAO AS CODVERIFICACAO, N.VALORSERVICOS AS VALORSERVICO, "
                           " COALESCE(N.VALORDEDUCAO, 0) + COALESCE(N.VALORDESCINCD, 0) AS VALORDESCONTO, "
                           " N.VALORPIS AS VALORPISRET, N.VALORCOFINS AS VALORCOFINSRET, N.VALORISS AS VALORISS, "
                           " D.CODIGODOCUMENTO AS DOCRECEBER, D.SERIE AS SERIERECEBER, D.NUMERO AS NUMERORECEBER") +
                kChaveEContaDoDocumento + deA + QStringLiteral(" ORDER BY N.NUMERONFE"),
            base, [&](const QSqlRecord& row) { importa(row, true); });
    }
    if (!m_importacao.interrompida() && !r.interrompida) {
        // The join gives one row per instalment, and the grouping brings them back to one per
        // document: three instalments with 10.00 PIS withheld give one note with 30.00. The total
        // is grouped, not summed, as it belongs to the document. A document without instalments is
        // not selected.
        leHost(
            r,
            QStringLiteral("SELECT D.NUMERO AS NUMERONFE, D.TIPOEMPRESA || D.CODIGOEMPRESA AS PARTICIPANTE, "
                           " D.STATUS AS STATUSNFE, D.EMISSAO AS EMISSAO, D.CHEGADA AS COMPETENCIA, "
                           " ' ' AS CODVERIFICACAO, D.VALORTOTAL AS VALORSERVICO, 0 AS VALORDESCONTO, "
                           " SUM(R.VALORPIS) AS VALORPISRET, SUM(R.VALORCOFINS) AS VALORCOFINSRET, 0 AS VALORISS, "
                           " D.CODIGODOCUMENTO AS DOCRECEBER, D.SERIE AS SERIERECEBER, D.NUMERO AS NUMERORECEBER") +
                kChaveEContaDoDocumento + percentualDoContrato(QStringLiteral("PERCISSG"), QStringLiteral("PERCISSCONTRATO")) +
                percentualDoContrato(QStringLiteral("PERCBCISSG"), QStringLiteral("PERCBCISSCONTRATO")) + deB +
                QStringLiteral(" GROUP BY D.CODIGOEMP, D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.NUMERO, D.SERIE, "
                               " D.TIPOEMPRESA, D.CODIGOEMPRESA, D.STATUS, D.EMISSAO, D.CHEGADA, D.VALORTOTAL "
                               " ORDER BY D.NUMERO, D.CODIGODOCUMENTO, D.SERIE"),
            paramsB, [&](const QSqlRecord& row) { importa(row, false); });
    }
    if (!algum && !r.interrompida) semNotas(kSemNotas[0]);
}

// ---- notes of third parties from receipts --------------------------------------------------

ImportacaoNotasServico::Sql ImportacaoNotasServico::filtroRecebimentos() const {
    // Goes into both the PIS and the COFINS list. With it, a receipt qualifies when at least one
    // of its lines has a credit code in either tax, and then all its lines are read, not just that
    // one.
    const QString credito = m_p.soCredito ? QStringLiteral(" WHERE REPRCREDITO = 'S'") : QString();
    Sql s;
    // Holds the query from FROM on, so that participants, items and notes are read over the same
    // receipts; each caller puts its own columns before it and its order after. The dates go in as
    // eight-digit text, without the conversion to moments the other two sources use.
    s(QStringLiteral(" FROM ADMANRMC C, ADMANRMI I, GRLATNFC T "
                     " WHERE C.ANRMC_EMPRESA = ? AND C.ANRMC_UNIDADE = ? "
                     " AND I.ANRMI_EMPRESA = C.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = C.ANRMC_UNIDADE "
                     " AND I.ANRMI_NUM_NRM = C.ANRMC_NUM_NRM "
                     " AND T.ATNFC_EMPRESA = C.ANRMC_EMPRESA AND T.ATNFC_UNIDADE = C.ANRMC_UNIDADE "
                     " AND T.ATNFC_TIPO_NOTA = C.ANRMC_TIPO_NF AND T.ATNFC_SINTEGRA NOT IN ") +
          kModelosOutrosRegistros +
          QStringLiteral(" AND C.ANRMC_DATA_CHE BETWEEN ? AND ? AND C.ANRMC_TIPO_NF BETWEEN ? AND ? "
                         " AND EXISTS (SELECT 1 FROM ADMANRMI X WHERE X.ANRMI_EMPRESA = C.ANRMC_EMPRESA "
                         " AND X.ANRMI_UNIDADE = C.ANRMC_UNIDADE AND X.ANRMI_NUM_NRM = C.ANRMC_NUM_NRM "
                         " AND (X.ANRMI_CST_PIS IN (SELECT CODIGO FROM QZSRFSTPis") +
          credito + QStringLiteral(") OR X.ANRMI_CST_COFINS IN (SELECT CODIGO FROM QZSRFSTCofins") + credito +
          QStringLiteral("))) "),
      {gSessao().gCodigoEmp, m_p.unidade, m_p.dataInicial, m_p.dataFinal, m_p.docEntInicial, m_p.docEntFinal});
    return s;
}

// Registers participants, then items, and only then reads the notes. Unlike the other sources, a
// note here is built over several rows, so the receipt in progress is kept between calls of the
// row lambda.
void ImportacaoNotasServico::recebimentos(ResultadoImportacaoServicos& r) {
    const Sql filtro = filtroRecebimentos();
    incluiParticipantes(r, Sql()(QStringLiteral("SELECT DISTINCT C.ANRMC_TIPO AS TIPO, C.ANRMC_FORNECEDOR AS CLIENTE") +
                                     filtro.texto + QStringLiteral(" ORDER BY 1, 2"),
                                 filtro.params));
    if (r.interrompida) return;
    {
        // Items the receipts use and the SPED item register lacks.
        const QString padrao = UnidadePadraoHost();
        leHost(r, QStringLiteral("SELECT DISTINCT I.ANRMI_COD_ITEM") + filtro.texto + QStringLiteral(" ORDER BY 1"),
               filtro.params, [&](const QSqlRecord& row) {
                   const QString item = row.value(0).toString();
                   bool falhou = false;
                   // The failure mark is tested after the call has set it, so an item is added
                   // only on a sure answer that it is missing.
                   if (ItemSpedNaoCadastrado(gSessao().gCodigoEmp, item, &falhou) && !falhou)
                       IncluiItemSpedDoCadastro(item, padrao, nullptr);
                   consultaFalhou(r, falhou);
               });
        if (r.interrompida) return;
    }
    // The receipts with their lines in one read, a receipt's lines together: its header's sums
    // are made from them as they come, and it is written when the next receipt begins, so memory
    // stays flat however long the run. A line whose item the host's item register lacks
    // (DESCRICAO null) counts in the sums but is no line of the note.
    bool algum = false;
    // The receipt being gathered; empty before the first row and after each write. The number and
    // the origin beside it belong to the same receipt.
    std::optional<NotaServico> nota;
    QString nrm, origem;
    const auto gravaNota = [&] {
        if (nota) grava(1, *nota, QStringLiteral("NRM ") + nrm.trimmed(), r);
        nota.reset();
    };
    const QString codBcCred = m_p.codBcCredTer.trimmed().isEmpty() ? QString() : padTexto(m_p.codBcCredTer, 2);
    leHost(
        r,
        QStringLiteral("SELECT C.ANRMC_NUM_NRM AS NRM, C.ANRMC_TIPO || C.ANRMC_FORNECEDOR AS PARTICIPANTE, "
                       " C.ANRMC_NUM_NF AS NUMERONFE, C.ANRMC_SERIE_NF AS SERIE, C.ANRMC_CHAVE_NFE AS CODVERIFICACAO, "
                       " C.ANRMC_DATA_EMISSAO AS EMISSAO, C.ANRMC_DATA_CHE AS COMPETENCIA, "
                       " C.ANRMC_VALOR_NF AS VALORSERVICO, C.ANRMC_VALOR_PISRF AS VALORPISRET, "
                       " C.ANRMC_VALOR_COFRF AS VALORCOFINSRET, I.ANRMI_LINHA_NRM AS LINHA, "
                       " I.ANRMI_COD_ITEM AS PRODUTO, (SELECT COALESCE(E.AITCD_DESCRICAO, '') FROM ENGAITCD E "
                       " WHERE E.AITCD_COD_ITEM = I.ANRMI_COD_ITEM) AS DESCRICAO, "
                       " I.ANRMI_VLR_MATERIAL AS VALORLINHA, I.ANRMI_CST_PIS AS CST_PIS, I.ANRMI_BASE_PIS AS BASE_PIS, "
                       " I.ANRMI_PERC_PIS AS PERC_PIS, I.ANRMI_VALOR_PIS AS VALOR_PIS, I.ANRMI_CST_COFINS AS CST_COFINS, "
                       " I.ANRMI_BASE_COFINS AS BASE_COFINS, I.ANRMI_PERC_COFINS AS PERC_COFINS, "
                       " I.ANRMI_VALOR_COFINS AS VALOR_COFINS, I.ANRMI_VALOR_ISS AS VALORISS") +
            filtro.texto + QStringLiteral(" ORDER BY C.ANRMC_NUM_NF, C.ANRMC_NUM_NRM, I.ANRMI_LINHA_NRM"),
        filtro.params,
        [&](const QSqlRecord& row) {
            if (!nota || docs::hostText(row, "NRM") != nrm) {
                // Must come before nrm takes the new number: gravaNota reads nrm when it runs, and
                // would otherwise report the finished receipt under the next one's number.
                gravaNota();
                if (m_importacao.interrompida()) return;
                algum = true;
                nrm = docs::hostText(row, "NRM");
                nota.emplace();
                CabecalhoNotaServico& c = nota->cabecalho;
                // Replaces the whole header, so it has to precede the other fields; placed later,
                // it would wipe them.
                c = cabecalhoTerceiros(row, m_p.unidade);
                c.dataEmissao = docs::hostText(row, "EMISSAO");
                c.dataConclusao = docs::hostText(row, "COMPETENCIA");
                // Here a missing date is a text of eight zeros, not an empty one as in the other
                // two sources.
                if (c.dataConclusao == QLatin1String("00000000")) c.dataConclusao = c.dataEmissao;
                c.valorTotalServ = docs::hostAmount(row, "VALORSERVICO");
                c.valorRetPis = docs::hostAmount(row, "VALORPISRET");
                c.valorRetCofins = docs::hostAmount(row, "VALORCOFINSRET");
                c.tipoPagamento = QStringLiteral("1");
                // Looked up once per receipt and used for each of its lines.
                origem = origemParticipante(c.chave.participante);
            }
            CabecalhoNotaServico& c = nota->cabecalho;
            // Bases and taxes stand on the lines and are added up: lines with PIS bases of 100.00
            // and 250.00 give a header base of 350.00. The service and withheld amounts belong to
            // the receipt and are repeated on each row, so they were set once above; adding them
            // would multiply them by the number of lines.
            c.baseCalcPis += docs::hostAmount(row, "BASE_PIS");
            c.valorTotPis += docs::hostAmount(row, "VALOR_PIS");
            c.baseCalcCofins += docs::hostAmount(row, "BASE_COFINS");
            c.valorTotCofins += docs::hostAmount(row, "VALOR_COFINS");
            c.valorIss += docs::hostAmount(row, "VALORISS");
            // Null means the item has no row in the host's register. An item with a row but no
            // description arrives as an empty text through COALESCE, and still becomes a line.
            if (row.value(QStringLiteral("DESCRICAO")).isNull()) return;
            LinhaNotaServico l;
            l.linha = docs::hostText(row, "LINHA");
            l.servico = padTexto(docs::hostText(row, "PRODUTO"), 20);
            l.descricao = padTexto(docs::hostText(row, "DESCRICAO"), 100);
            l.origem = origem;
            l.valorTotalServ = docs::hostAmount(row, "VALORLINHA");
            l.codBcCred = codBcCred;
            l.stribPis = padTexto(docs::hostText(row, "CST_PIS"), 2);
            l.baseCalcPis = docs::hostAmount(row, "BASE_PIS");
            // Only the rate is rounded to two places, 7.604 to 7.60; the tax amount is the host's
            // own and is not worked out again from it.
            l.aliqPis = docs::hostAmount(row, "PERC_PIS").arredondado(2);
            l.valorPis = docs::hostAmount(row, "VALOR_PIS");
            l.stribCofins = padTexto(docs::hostText(row, "CST_COFINS"), 2);
            l.baseCalcCofins = docs::hostAmount(row, "BASE_COFINS");
            l.aliqCofins = docs::hostAmount(row, "PERC_COFINS").arredondado(2);
            l.valorCofins = docs::hostAmount(row, "VALOR_COFINS");
            // Written with the line: a note is never left with lines that have no account.
            l.codigoConta = padTexto(contaItem(padTexto(l.servico, 16)), 28);
            l.centroCusto = QString(28, QLatin1Char(' '));
            nota->linhas << l;
        },
        [&] {
            // The last receipt, in the run's last batch.
            if (!m_importacao.interrompida()) gravaNota();
        });
    if (!algum && !r.interrompida) semNotas(kSemNotas[1]);
}

// ---- notes of third parties from payables --------------------------------------------------

ImportacaoNotasServico::Sql ImportacaoNotasServico::filtroPagamentos() const {
    // The country test works as in the company's own notes, here with the importacao choice. The
    // selection joins each payable to its instalments, so a document comes back once per
    // instalment and callers need DISTINCT or GROUP BY.
    const QString pais = m_p.importacao ? QStringLiteral(" AND P.AEMPR_PAIS <> 'BR' ") : QStringLiteral(" AND P.AEMPR_PAIS = 'BR' ");
    Sql s;
    s(QStringLiteral(" FROM DOCUMENTOP D, INFOFISCALP F, PARCELAP R, SUPAEMPR P "
                     " WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? AND D.CHEGADA BETWEEN ? AND ? "
                     " AND D.CODIGODOCUMENTO || '' BETWEEN ? AND ? "  // see the receivables' selection
                     " AND F.CODIGOEMP = D.CODIGOEMP AND F.CODIGOUNIDADE = D.CODIGOUNIDADE "
                     " AND F.TIPOEMPRESA = D.TIPOEMPRESA AND F.CODIGOEMPRESA = D.CODIGOEMPRESA "
                     " AND F.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND F.SERIE = D.SERIE AND F.NUMERO = D.NUMERO "
                     " AND R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOUNIDADE = D.CODIGOUNIDADE "
                     " AND R.TIPOEMPRESA = D.TIPOEMPRESA AND R.CODIGOEMPRESA = D.CODIGOEMPRESA "
                     " AND R.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND R.SERIE = D.SERIE AND R.NUMERO = D.NUMERO "
                     " AND P.AEMPR_TIPO = D.TIPOEMPRESA AND P.AEMPR_CODIGO = D.CODIGOEMPRESA ") +
          pais,
      {gSessao().gCodigoEmp, m_p.unidade, dayStart(diaYmd(m_p.dataInicial)), dayEnd(diaYmd(m_p.dataFinal)),
       m_p.docCpInicial, m_p.docCpFinal});
    return s;
}

// Takes in payables, each as a note with a single line that carries the service item, tax codes
// and rates set for payables. The header basics come from cabecalhoTerceiros, as for receipts,
// while the taxes are worked out here.
void ImportacaoNotasServico::pagamentos(ResultadoImportacaoServicos& r) {
    const Sql filtro = filtroPagamentos();
    incluiParticipantes(r, Sql()(QStringLiteral("SELECT DISTINCT F.TIPOEMPRESA AS TIPO, F.CODIGOEMPRESA AS CLIENTE") +
                                     filtro.texto + QStringLiteral(" ORDER BY 1, 2"),
                                 filtro.params));
    if (r.interrompida) return;
    const QString descricao = DescricaoItemSped(gSessao().gCodigoEmp, m_p.servicoCp);
    bool algum = false;
    // Grouping folds the instalments into one row per document, with only the withheld PIS and
    // COFINS summed over them. The amounts from INFOFISCALP are grouped as they stand, since a sum
    // would count them once per instalment.
    leHost(r,
        QStringLiteral("SELECT F.CODIGODOCUMENTO AS DOCUMENTO, F.NUMERO AS NUMERONFE, F.SERIE AS SERIE, "
                       " F.TIPOEMPRESA || F.CODIGOEMPRESA AS PARTICIPANTE, F.CHAVENFSE AS CODVERIFICACAO, "
                       " D.EMISSAO AS EMISSAO, F.COMPETENCIA AS COMPETENCIA, F.VALORSERVICO AS VALORSERVICO, "
                       " F.VALORDEDUCAO AS VALORDESCONTO, F.ALIQUOTA AS PERCISS, F.VALORISS AS VALORISS, "
                       " SUM(R.VALORPIS) AS VALORPISRET, SUM(R.VALORCOFINS) AS VALORCOFINSRET, "
                       // The account most of the document's applications name, read with its row.
                       " (SELECT C.CONTACONTABIL FROM APLICACAOP A, CATEGORIA C WHERE A.CODIGOEMP = F.CODIGOEMP "
                       " AND A.CODIGOUNIDADE = F.CODIGOUNIDADE AND A.TIPOEMPRESA = F.TIPOEMPRESA "
                       " AND A.CODIGOEMPRESA = F.CODIGOEMPRESA AND A.CODIGODOCUMENTO = F.CODIGODOCUMENTO "
                       " AND A.SERIE = F.SERIE AND A.NUMERO = F.NUMERO AND A.CODIGOCATEGORIA = C.CODIGO "
                       " GROUP BY C.CONTACONTABIL ORDER BY COUNT(*) DESC, 1 LIMIT 1) AS CONTAPAGAR") +
            filtro.texto +
            QStringLiteral(" GROUP BY F.CODIGOEMP, F.CODIGOUNIDADE, F.CODIGODOCUMENTO, F.NUMERO, F.SERIE, "
                           " F.TIPOEMPRESA, F.CODIGOEMPRESA, F.CHAVENFSE, D.EMISSAO, F.COMPETENCIA, F.VALORSERVICO, "
                           " F.ALIQUOTA, F.VALORISS, F.VALORDEDUCAO ORDER BY F.NUMERO, F.CODIGODOCUMENTO"),
        filtro.params, [&](const QSqlRecord& row) {
        algum = true;
        NotaServico n;
        CabecalhoNotaServico& c = n.cabecalho;
        c = cabecalhoTerceiros(row, m_p.unidade);
        const QString participante = c.chave.participante;
        c.dataEmissao = ymdFromDatabase(row.value(QStringLiteral("EMISSAO")));
        c.dataConclusao = ymdFromDatabase(row.value(QStringLiteral("COMPETENCIA")));
        if (c.dataConclusao.isEmpty()) c.dataConclusao = c.dataEmissao;
        const Valor s = docs::hostAmount(row, "VALORSERVICO"), d = docs::hostAmount(row, "VALORDESCONTO");
        // The deduction comes off before the share is applied.
        const Valor b = parcela(s - d, m_p.percBCEnt);
        // Total and deduction are stored apart, though the base uses their difference: 1,000.00
        // less 200.00 is 800.00, a share of 50 gives 400.00, and COFINS at 7.6 is 30.40.
        c.valorTotalServ = s;
        c.valorTotalDesc = d;
        c.baseCalcPis = c.baseCalcCofins = b;
        c.valorTotPis = valorContribuicao(b, m_p.percPisCp);
        c.valorTotCofins = valorContribuicao(b, m_p.percCofinsCp);
        c.valorRetPis = docs::hostAmount(row, "VALORPISRET");
        c.valorRetCofins = docs::hostAmount(row, "VALORCOFINSRET");
        c.valorIss = docs::hostAmount(row, "VALORISS");
        c.tipoPagamento = QStringLiteral("1");
        LinhaNotaServico l;
        l.linha = QStringLiteral("001");
        l.servico = padTexto(m_p.servicoCp, 20);
        l.descricao = padTexto(descricao, 100);
        // Served from the cache when the same supplier appears again, so a run with many notes of
        // one supplier asks the register once.
        l.origem = origemParticipante(participante);
        l.valorTotalServ = s;
        l.valorTotalDesc = d;
        l.codBcCred = m_p.codBcCredCp.trimmed().isEmpty() ? QString() : padTexto(m_p.codBcCredCp, 2);
        l.stribPis = padTexto(m_p.stribPisCp, 2);
        l.stribCofins = padTexto(m_p.stribCofinsCp, 2);
        l.baseCalcPis = l.baseCalcCofins = b;
        l.aliqPis = m_p.percPisCp;
        l.aliqCofins = m_p.percCofinsCp;
        l.valorPis = c.valorTotPis;
        l.valorCofins = c.valorTotCofins;
        l.codigoConta = padTexto(docs::hostText(row, "CONTAPAGAR"), 28);
        l.centroCusto = QString(28, QLatin1Char(' '));
        n.linhas << l;
        // Counted under index 2, and named in messages by document type and number.
        grava(
            2, n,
            docs::hostText(row, "DOCUMENTO").trimmed() + QLatin1Char(' ') + docs::hostText(row, "NUMERONFE").trimmed(),
            r);
    });
    // Kept back when the result carries a stop, since a read cut short does not show that there
    // were no notes.
    if (!algum && !r.interrompida) semNotas(kSemNotas[2]);
}

}  // namespace vexqz
