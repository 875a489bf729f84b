/*
 * Turns documents and their instalments into other-operation rows and into withholding rows. Both
 * imports read ordered, grouped rows from the host, add up neighbours that share partner and day,
 * and write a group once its key changes or the reading ends. Because the key change is what
 * closes a group, the ORDER BY of each query must match the comparison in its row handler. Writes
 * go through grava, which may delay them to a batch, so conclui has to flush them before the
 * counts are final. Refused rows are listed and the run continues; an interruption stops it.
 */
#include "sped/registers/other/OtherImports.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "platform/WriteBatch.h"
#include "common/Regras.h"
#include "sped/registers/participants/CadastroSped.h"
#include "common/Consultas.h"
#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "sped/registers/documents/FalhasImportacao.h"
#include "sped/registers/other/OtherOperationGateway.h"
#include "sped/registers/other/RegrasOutras.h"

namespace vexqz {

namespace {

// Writes one row (escrita keeps copies of what it writes: on a server it runs with the rows
// gathered after it); a refused row is noted under its name for the run's closing message and
// the run goes on, a lock ends it.
void grava(ImportacaoDocumentos& imp, ResultadoImportacaoOutras& r, const QString& linha,
           std::function<void()> escrita) {
    // Serves both a row refused on its own and a row lost with its batch. It may run after grava
    // has returned, so linha is copied, while r is held by reference and must outlive the pending
    // writes.
    const auto recusada = [&r, linha](const DatabaseError& e) {
        ++r.falhas;
        r.naoGravadas << docs::falhaGravacao(linha, e);
    };
    // Written once its batch is committed: a batch lost takes the row back, listed.
    imp.gravaAdiante(std::move(escrita), [&r, recusada] { WriteBatch::countWritten(gBancoDados(), r.gravados, recusada); },
                     recusada);
    // Copied after each row, so the reading loops see the stop in r and fetch no further.
    if (imp.interrompida()) r.interrompida = true;
}

// The rows gathered written, inside the run.
void conclui(ImportacaoDocumentos& imp, ResultadoImportacaoOutras& r) {
    // Flushing can itself be interrupted, hence the second look at the state.
    imp.conclui();
    if (imp.interrompida()) r.interrompida = true;
}

// 20240131 becomes 31/01/2024; a text that is not a valid date gives an empty string.
QString diaMostrado(const QString& yyyymmdd) {
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

ResultadoImportacaoOutras ImportacaoOutrasOperacoes::executa() {
    ResultadoImportacaoOutras r;
    Database& db = gBancoDados();
    const bool desp = m_p.despesas;
    // Expenses are dated by arrival and revenues by issue; this same column filters, groups and
    // dates the operation.
    const QString data = desp ? QStringLiteral("D.CHEGADA") : QStringLiteral("D.EMISSAO");
    // The joins are inner ones, so a document without instalments or without its partner's record
    // does not appear.
    QString de = desp ? QStringLiteral(" FROM DOCUMENTOP D, PARCELAP R, SUPAEMPR P ")
                      : QStringLiteral(" FROM DOCUMENTOR D, PARCELAR R, SUPAEMPR P ");
    // Partner type and code are compared as one joined text, so the range can cross types: from
    // A0500 to B0100 it takes in A0900 and B0050.
    de += QStringLiteral(" WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? AND ") + data +
          QStringLiteral(" BETWEEN ? AND ? AND D.CODIGODOCUMENTO BETWEEN ? AND ? "
                         " AND D.TIPOEMPRESA || D.CODIGOEMPRESA BETWEEN ? AND ? "
                         " AND R.CODIGOEMP = D.CODIGOEMP AND R.CODIGOUNIDADE = D.CODIGOUNIDADE "
                         " AND R.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND R.SERIE = D.SERIE AND R.NUMERO = D.NUMERO ");
    // Expense instalments are matched by partner too; otherwise documents of two partners with
    // equal code, series and number would pick up each other's instalments.
    if (desp)
        de += QStringLiteral(" AND R.TIPOEMPRESA = D.TIPOEMPRESA AND R.CODIGOEMPRESA = D.CODIGOEMPRESA ");
    de += QStringLiteral(" AND P.AEMPR_TIPO = D.TIPOEMPRESA AND P.AEMPR_CODIGO = D.CODIGOEMPRESA ");
    // Expenses are split by the partner's country: an import run takes those abroad, any other run
    // those in Brazil. Revenues are not filtered by country.
    if (desp)
        de += m_p.importacao ? QStringLiteral(" AND P.AEMPR_PAIS <> 'BR' ") : QStringLiteral(" AND P.AEMPR_PAIS = 'BR' ");
    // The order is that of the eight placeholders in de. The days run from their start to their
    // end, so documents with a time of day are included, and the document codes are padded or cut
    // to exactly ten characters.
    const QVariantList params{padTexto(m_p.empresa, 2),
                              padTexto(m_p.unidade, 8),
                              dayStart(m_p.inicial),
                              dayEnd(m_p.final_),
                              m_p.documentoInicial.leftJustified(10, QLatin1Char(' '), true),
                              m_p.documentoFinal.leftJustified(10, QLatin1Char(' '), true),
                              m_p.tipoInicial.left(1) + m_p.codigoInicial,
                              m_p.tipoFinal.left(1) + m_p.codigoFinal};

    // Partners that are not participants yet are created first, on the road of the rows
    // themselves: each a unit of the run's batch.
    {
        bool perdida = false;
        forEachHostRow(
            db,
            QStringLiteral("SELECT DISTINCT D.TIPOEMPRESA, D.CODIGOEMPRESA ") + de +
                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF Q WHERE Q.CODIGOEMP = ? "
                               "AND Q.CODPARTICIPANTE = D.TIPOEMPRESA || D.CODIGOEMPRESA || '        ') ORDER BY 1, 2"),
            QVariantList(params) << padTexto(m_p.empresa, 2),
            [](const QSqlRecord& q) {
                // The query returns just the partners without a participant record, so none is
                // created twice; returning true asks for the next row.
                IncluiParticipanteSped(q.value(0).toString(), q.value(1).toString());
                return true;
            },
            &perdida);
        // Without a complete set of participants the operations are not started.
        if (perdida) {
            r.interrompida = true;
            return r;
        }
    }

    // The date column can hold a time, so one partner and day may come back as several groups. The
    // order by partner and date puts them next to each other, which is what the summing below
    // relies on.
    const QString grupos = QStringLiteral("SELECT D.TIPOEMPRESA, D.CODIGOEMPRESA, ") + data +
                           QStringLiteral(", SUM(R.VALOR) ") + de +
                           QStringLiteral(" GROUP BY D.TIPOEMPRESA, D.CODIGOEMPRESA, ") + data +
                           QStringLiteral(" ORDER BY 1, 2, 3");
    ImportacaoDocumentos imp(m_janela);
    OtherOperationGateway gateway(db);
    // One operation is reused for the whole run: what comes from the parameters is set here once,
    // and escreve fills in partner, day and amounts.
    OtherOperation op;
    op.key.empresa = m_p.empresa;
    op.key.unidade = m_p.unidade;
    op.key.indOper = m_p.indOper;
    op.key.mercadoria = m_p.mercadoria;
    op.stribPis = m_p.stribPis;
    op.stribCofins = m_p.stribCofins;
    op.aliqPis = m_p.percPis;
    op.aliqCofins = m_p.percCofins;
    op.bcCred = m_p.bcCred;
    // Marks expenses from abroad with 1 and everything else with 0.
    op.origem = desp && m_p.importacao ? QStringLiteral("1") : QStringLiteral("0");
    op.decimaisBaseTaxa = 2;
    QString tipo, codigo, dia;
    Valor soma;
    bool pendente = false;
    // Closes the group being summed. It is called at each key change and once after the last row,
    // which has no successor to close it.
    auto escreve = [&] {
        // Nothing is pending at the first row or when the query was empty; after an interruption
        // the group may be incomplete and is dropped.
        if (!pendente || r.interrompida) return;
        op.key.participante = tipo + codigo;
        op.key.dataOper = dia;
        op.valorOper = soma;
        // The base is a percentage of the sum: 1000.00 with percBC 50 gives 500.00. PIS and Cofins
        // share this base, each with its own rate.
        const Valor base = soma * m_p.percBC / Valor::fromInt(100);
        op.baseCalcPis = op.baseCalcCofins = base;
        op.valorPis = outras::contribuicao(base, m_p.percPis);
        op.valorCofins = outras::contribuicao(base, m_p.percCofins);
        const QString parceiro = tipo + codigo;
        // The partner's account is looked up once and kept in m_contas, so its operations on other
        // days cost no further query.
        auto conta = m_contas.constFind(parceiro);
        if (conta == m_contas.constEnd()) conta = m_contas.insert(parceiro, ContaEmpresaPorTipo(tipo, codigo));
        op.codigoConta = *conta;
        op.centroCusto.clear();
        op.descOper.clear();
        // op is captured by value because the write may run after op has been refilled for the
        // next partner. The gateway is captured by reference, which holds since conclui runs the
        // pending writes before this method ends.
        grava(imp, r, QStringLiteral("Participante %1 em %2").arg(parceiro, diaMostrado(dia)),
              [&gateway, op] { gateway.replace(op); });
        // Keeps the closing call from writing the same group a second time.
        pendente = false;
    };
    bool perdida = false;
    forEachHostRow(
        db, grupos, params,
        [&](const QSqlRecord& q) {
            // The date is reduced to its day, so the comparison below ignores the time.
            const QString t = q.value(0).toString(), c = q.value(1).toString(), d = ymdFromDatabase(q.value(2));
            // Documents of one partner and day at different times are one operation: summed.
            if (!pendente || t != tipo || c != codigo || d != dia) {
                // Must come before the new key is stored, since escreve reads tipo, codigo, dia
                // and soma of the previous group.
                escreve();
                tipo = t;
                codigo = c;
                dia = d;
                soma = Valor();
                pendente = true;
                // Counts operations, not host rows: 100.00 at nine and 50.00 at three on one day
                // make one operation of 150.00 and add one.
                ++r.lidos;
            }
            soma += Valor::fromVariant(q.value(3));
            // Returning false ends the reading once a write has been interrupted.
            return !r.interrompida;
        },
        &perdida, [&] {
            // The last operation inside the run.
            escreve();
            // Runs after the last escreve, so that the final operation is in the batch being
            // flushed.
            conclui(imp, r);
        });
    // A connection lost while reading also counts as an interruption, though operations stored
    // before it may remain.
    if (perdida) r.interrompida = true;
    docs::avisaFalhas(m_janela,
                      QStringLiteral("%1 Operação(ões) não foram gravadas; as operações já cadastradas foram mantidas."),
                      r.naoGravadas);
    return r;
}

// Reads the instalments received in the period in three passes, because a partner with different
// PIS and Cofins codes needs two rows where one with equal codes needs one.
ResultadoImportacaoOutras ImportacaoRetencoes::executa() {
    ResultadoImportacaoOutras r;
    Database& db = gBancoDados();
    // Three host reads, one run: a lost connection tells what all of them stored.
    const HostRun run(db);
    // Follows the order of the placeholders in documentos, which stands before both period
    // conditions in the queries.
    const QVariantList base{padTexto(m_p.empresa, 2), padTexto(m_p.unidade, 8),
                            m_p.tipoInicial.left(1) + m_p.codigoInicial, m_p.tipoFinal.left(1) + m_p.codigoFinal};
    // Must be bound once for each use of juncao, as each use carries its own two dates.
    const QVariantList periodo{dayStart(m_p.inicial), dayEnd(m_p.final_)};
    // %1 is the instalment alias: R for the instalments summed, N for the one that qualifies the
    // document.
    const QString juncao = QStringLiteral(
        " %1.CODIGOEMP = D.CODIGOEMP AND %1.CODIGOUNIDADE = D.CODIGOUNIDADE AND %1.CODIGODOCUMENTO = D.CODIGODOCUMENTO "
        "AND %1.SERIE = D.SERIE AND %1.NUMERO = D.NUMERO AND %1.RECEBIMENTO BETWEEN ? AND ? ");
    const QString documentos = QStringLiteral(" D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? "
                                              "AND D.TIPOEMPRESA || D.CODIGOEMPRESA BETWEEN ? AND ? ");
    // A null column would make the whole sum null, so each one counts as zero. The alias R is
    // fixed, so these expressions fit only a query that names the instalments R.
    auto c = [](const char* col) { return QStringLiteral("COALESCE(R.%1, 0)").arg(QLatin1String(col)); };
    // The amount actually received: value plus fine, interest and other additions, less taxes,
    // other deductions and discount. An instalment of 1000.00 with interest 10.00, PIS 6.50 and
    // Cofins 30.00 gives 973.50.
    const QString baseRet = c("VALOR") + " + " + c("VALORMULTA") + " + " + c("VALORJUROS") + " + " + c("VALOROUTROC") +
                            " - " + c("VALORIRRF") + " - " + c("VALORINSS") + " - " + c("VALORCSLL") + " - " +
                            c("VALORCOFINS") + " - " + c("VALORPIS") + " - " + c("VALORISS") + " - " + c("VALOROUTROD") +
                            " - " + c("VALORDESCONTO");
    // CSLL, Cofins and PIS together, stored as the amount withheld when one row serves both codes.
    const QString totalRet = c("VALORCSLL") + " + " + c("VALORCOFINS") + " + " + c("VALORPIS");
    // Individuals and companies are told apart by the length of the trimmed number: a CPF has 11
    // digits and a CNPJ has more.
    const QString tamanho = m_p.pessoaFisica ? QStringLiteral(" AND LENGTH(RTRIM(Q.CNPJCPF)) <= 11 ")
                                             : QStringLiteral(" AND LENGTH(RTRIM(Q.CNPJCPF)) > 11 ");

    ImportacaoDocumentos imp(m_janela);
    OtherOperationGateway gateway(db);
    // 1: the same code for PIS and Cofins; 2: the PIS row and 3: the Cofins row of differing codes.
    for (int selecao = 1; selecao <= 3 && !r.interrompida; ++selecao) {
        // The Cofins code is used in the third pass; in the first both codes are equal, so the PIS
        // one stands for the two.
        const QString codigo = selecao == 3 ? QStringLiteral("Q.CODIGORETCOFINS") : QStringLiteral("Q.CODIGORETPIS");
        // Null is treated as blank, so two missing codes count as equal and a missing one differs
        // from a filled one. With a plain comparison, partners with a null code would match
        // neither condition and drop out of all passes.
        const QString codigos = selecao == 1
                                    ? QStringLiteral(" AND COALESCE(Q.CODIGORETPIS, '') = COALESCE(Q.CODIGORETCOFINS, '') ")
                                    : QStringLiteral(" AND COALESCE(Q.CODIGORETPIS, '') <> COALESCE(Q.CODIGORETCOFINS, '') ");
        // Each pass requires its own contribution to be present, so a partner with PIS alone does
        // not also produce an empty Cofins row.
        const QString retido = selecao == 1 ? QStringLiteral("(N.VALORPIS <> 0 OR N.VALORCOFINS <> 0)")
                               : selecao == 2 ? QStringLiteral("N.VALORPIS <> 0")
                                              : QStringLiteral("N.VALORCOFINS <> 0");
        // Only the instalments received within the period are summed; the document qualifies
        // by one of them carrying the contribution.
        const QString sql =
            QStringLiteral("SELECT Q.INDNATRETENCAO, Q.CNPJCPF, ") + codigo + QStringLiteral(", R.RECEBIMENTO, SUM(") +
            baseRet + QStringLiteral("), SUM(") + totalRet + QStringLiteral("), SUM(") + c("VALORPIS") +
            QStringLiteral("), SUM(") + c("VALORCOFINS") +
            QStringLiteral(") FROM DOCUMENTOR D, PARCELAR R, QZSCadastroPJPF Q WHERE ") + documentos +
            QStringLiteral(" AND Q.CODIGOEMP = D.CODIGOEMP "
                           "AND Q.CODPARTICIPANTE = D.TIPOEMPRESA || D.CODIGOEMPRESA || '        ' ") +
            codigos + tamanho + QStringLiteral(" AND ") + juncao.arg(QStringLiteral("R")) +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM PARCELAR N WHERE ") + juncao.arg(QStringLiteral("N")) +
            QStringLiteral(" AND ") + retido + QStringLiteral(") GROUP BY Q.INDNATRETENCAO, Q.CNPJCPF, ") + codigo +
            QStringLiteral(", R.RECEBIMENTO ORDER BY 1, 2, 3, 4");
        // A fresh row for each pass, with the parts that come from the parameters; the remaining
        // key parts follow the rows read.
        Withholding w;
        w.key.empresa = m_p.empresa;
        w.key.unidade = m_p.unidade;
        w.indCondDecl = m_p.indCondDecl;
        w.indNatReceita = m_p.indNatReceita;
        bool pendente = false;
        Valor pis, cofins, total;
        auto escreve = [&] {
            // Skips the call made before the first group and the one after an interruption.
            if (!pendente || r.interrompida) return;
            // For PIS 6.50 and Cofins 30.00 under differing codes, the second pass stores 6.50 and
            // zero, the third zero and 30.00. The first pass keeps both amounts in its single row.
            w.valorPisRet = selecao == 3 ? Valor() : pis;
            w.valorCofinsRet = selecao == 2 ? Valor() : cofins;
            // Two rows of one source: each carries its own part, so the pair counts the total once.
            w.valorRetencao = selecao == 1 ? total : selecao == 2 ? pis : cofins;
            // w is copied into the write, as its key and sums are reused for the next group before
            // a batched write may run.
            grava(imp, r,
                  QStringLiteral("CNPJ/CPF %1, código %2, %3")
                      .arg(w.key.cnpjParticipante.trimmed(), w.key.codigoRetencao.trimmed(),
                           diaMostrado(w.key.dataRetencao)),
                  [&gateway, w] { gateway.replaceWithholding(w); });
            pendente = false;
        };
        bool perdida = false;
        // The period is bound twice, for the instalments summed and for the one tested in EXISTS.
        forEachHostRow(
            db, sql, QVariantList(base) + periodo + periodo,
            [&](const QSqlRecord& q) {
                const QString nat = q.value(0).toString(), cnpj = q.value(1).toString(), cod = q.value(2).toString(),
                              dia = ymdFromDatabase(q.value(3));
                // Receipts of one day at different times make one row.
                if (!pendente || nat != w.key.indNatRetencao || cnpj != w.key.cnpjParticipante ||
                    cod != w.key.codigoRetencao || dia != w.key.dataRetencao) {
                    // The key of the open group lives in w itself, so that group has to be written
                    // before the lines below replace it.
                    escreve();
                    w.key.indNatRetencao = nat;
                    w.key.cnpjParticipante = cnpj;
                    w.key.codigoRetencao = cod;
                    w.key.dataRetencao = dia;
                    // All four sums start from zero with the new key; one left out would carry
                    // over the previous source's amounts.
                    w.baseCalcRet = total = pis = cofins = Valor();
                    pendente = true;
                    ++r.lidos;
                }
                // Columns 4 to 7 follow the SELECT list: amount received, total withheld, PIS and
                // Cofins. Moving one there means moving it here.
                w.baseCalcRet += Valor::fromVariant(q.value(4));
                total += Valor::fromVariant(q.value(5));
                pis += Valor::fromVariant(q.value(6));
                cofins += Valor::fromVariant(q.value(7));
                return !r.interrompida;
            },
            &perdida, [&] {
                // The last row inside the run.
                escreve();
                // Each pass flushes its own rows, so the next one starts with nothing pending from
                // the previous.
                conclui(imp, r);
            });
        if (perdida) {
            // A lost reading leaves at once: the remaining passes, the list of partners without
            // participant and the closing message are skipped.
            r.interrompida = true;
            return r;
        }
    }

    // Partners with withheld instalments in the period but no participant: named at the end.
    QSqlQuery q = db.select(
        QStringLiteral("SELECT DISTINCT D.TIPOEMPRESA, D.CODIGOEMPRESA FROM DOCUMENTOR D WHERE ") + documentos +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM PARCELAR N WHERE ") + juncao.arg(QStringLiteral("N")) +
            QStringLiteral(" AND (N.VALORPIS <> 0 OR N.VALORCOFINS <> 0)) AND NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF Q "
                           "WHERE Q.CODIGOEMP = D.CODIGOEMP AND Q.CODPARTICIPANTE = D.TIPOEMPRESA || D.CODIGOEMPRESA || "
                           "'        ') ORDER BY 1, 2"),
        QVariantList(base) + periodo);
    while (q.next()) r.semParticipante << q.value(0).toString() + q.value(1).toString();
    // Also reached when a write was interrupted, which ends the passes but still lets the refused
    // rows be shown.
    docs::avisaFalhas(m_janela,
                      QStringLiteral("%1 Retenção(ões) na Fonte não foram gravadas; as retenções já cadastradas foram "
                                     "mantidas."),
                      r.naoGravadas);
    return r;
}

}  // namespace vexqz
