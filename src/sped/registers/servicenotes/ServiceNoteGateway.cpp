/*
 * Describes the service-note tables as DocumentTable objects and builds the reads, writes and
 * batch deletions on them. The header key is the shared root: the detail tables extend it by one
 * column, and the gateway passes the same key values to header and lines. The nfs::valores
 * functions turn a note into column values whose order must follow the table definitions. For
 * batch deletion, verificaFaixas checks the filter and exclusaoLote turns it into SQL plus, where
 * numbers must be compared by value, a test applied to the row's key.
 */
#include "sped/registers/servicenotes/ServiceNoteGateway.h"

#include "frame/document/InsercoesJuntas.h"

#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "sped/registers/documents/DocumentColumns.h"
#include "sped/registers/documents/ExclusaoLoteDocumentos.h"
#include "sped/registers/documents/TabelasNota.h"

namespace vexqz {

namespace {

using docs::colunas;

// The order matters beyond SQL: exclusaoLote takes the number from position 4 of the key, and
// other code reads these values by index. Moving a column means changing those places as well.
QVector<Column> serviceNoteKey() {
    return {{.name = QStringLiteral("CODIGOEMP"), .width = 2},
            {.name = QStringLiteral("CODIGOUNIDADE"), .width = 8},
            {.name = QStringLiteral("TIPONOTA"), .width = 1},
            {.name = QStringLiteral("CODPARTICIPANTE"), .width = 14},
            {.name = QStringLiteral("NUMERO"), .width = 60},
            {.name = QStringLiteral("SERIE"), .width = 20}};
}

QVector<Column> serviceNoteDetailKey(const QString& coluna, int largura, Pad pad = Pad::Blank) {
    return docs::chaveComDetalhe(serviceNoteKey(), coluna, largura, pad);
}

// Digits without their leading zeros ("" for zero), so that length then text orders by value.
QString semZerosEsquerda(const QString& digitos) {
    // "00120" becomes "120" and "000" becomes "", so zero is shorter than any other number.
    int i = 0;
    while (i < digitos.size() && digitos.at(i) == QLatin1Char('0')) ++i;
    return digitos.mid(i);
}

// a < b, a == b or a > b (-1, 0, 1) for two digit strings, by value.
int comparaNumeros(const QString& a, const QString& b) {
    // Comparing lengths first avoids converting to an integer, which a number of up to 60 digits
    // would overflow. "0099" against "100" becomes "99" against "100": two digits against three,
    // so the result is -1, and text order decides only between equal lengths.
    const QString x = semZerosEsquerda(a), y = semZerosEsquerda(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x < y ? -1 : (x == y ? 0 : 1);
}

// Blanks around it are ignored, so the blank-padded stored number is recognised as well as typed
// text in either case.
bool ehSN(const QString& t) { return t.trimmed().compare(QLatin1String("SN"), Qt::CaseInsensitive) == 0; }

// The final bound as the window offers it takes every number, the NFS-e numbers of up to 15
// digits too: compared by value they would lie past its nine nines.
bool semLimiteFinal(const QString& fim) { return fim.trimmed() == kNumeroFinalNotasServico; }

}  // namespace

QVariantList ChaveNotaServico::params() const { return nfs::cabecalhos().keyParams(valores()); }

namespace nfs {

// Built once, on the first call, and shared by reference. The tables named in .details hang on the
// header key; a new detail table has to be listed here to be known to the header's operations.
const DocumentTable& cabecalhos() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFSrM"),
        .key = serviceNoteKey(),
        .columns = colunas({{"SUBSERIE", 20},
                            {"STATUS", 2},
                            {"CODNFSE", 60},
                            {"DATAEMISSAO", 8},
                            {"DATACONCLUSAO", 8},
                            {"VALORTOTALSERV", 0},
                            {"VALORTOTALDESC", 0},
                            {"BASECALCPIS", 0},
                            {"VALORTOTPIS", 0},
                            {"VALORRETPIS", 0},
                            {"BASECALCCOFINS", 0},
                            {"VALORTOTCOFINS", 0},
                            {"VALORRETCOFINS", 0},
                            {"VALORISS", 0},
                            {"TIPOPAGAMENTO", 1}}),
        .details = {QStringLiteral("QZSFisNFSrIt"), QStringLiteral("QZSFisNFSrIm"), QStringLiteral("QZSFisNFSrCm"),
                    QStringLiteral("QZSFisNFSrPr")},
    });
    return t;
}

// The line key is padded with zeros, unlike the other keys here, so that text order is numeric
// order: 002 comes before 010.
const DocumentTable& linhas() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFSrIt"),
        .key = serviceNoteDetailKey(QStringLiteral("LINHA"), 3, Pad::Zero),
        .columns = colunas({{"SERVICO", 20},
                            {"DESCRICAO", 100},
                            {"ORIGEM", 1},
                            {"VALORTOTALSERV", 0},
                            {"VALORTOTALDESC", 0},
                            {"CODBCCRED", 2},
                            {"STRIBPIS", 2},
                            {"BASECALCPIS", 0},
                            {"ALIQPIS", 0},
                            {"VALORPIS", 0},
                            {"STRIBCOFINS", 2},
                            {"BASECALCCOFINS", 0},
                            {"ALIQCOFINS", 0},
                            {"VALORCOFINS", 0},
                            {"CODIGOCONTA", 28},
                            {"CENTROCUSTO", 28}}),
        .details = {},
    });
    return t;
}

const DocumentTable& importacoes() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFSrIm"),
        .key = serviceNoteDetailKey(QStringLiteral("REFERENCIA"), 8),
        .columns = colunas({{"VALORTOTALSERV", 0},
                            {"BASECALCPIS", 0},
                            {"VALORPIS", 0},
                            {"DATAPAGPIS", 8},
                            {"BASECALCCOFINS", 0},
                            {"VALORCOFINS", 0},
                            {"DATAPAGCOFINS", 8},
                            {"LOCALEXECUCAO", 1}}),
        .details = {},
    });
    return t;
}

const DocumentTable& complementos() {
    static const DocumentTable t(docs::tabelaComplementos(QStringLiteral("QZSFisNFSrCm"), serviceNoteKey(), 500));
    return t;
}

const DocumentTable& processos() {
    static const DocumentTable t(docs::tabelaProcessos(QStringLiteral("QZSFisNFSrPr"), serviceNoteKey()));
    return t;
}

QString condicaoChave(const QString& alias) { return cabecalhos().keyCondition(alias); }

// Positions must match .columns in cabecalhos: five texts, nine amounts, then the payment type.
// Swapping two amounts would raise no error and would store them in each other's columns.
QVariantList valores(const CabecalhoNotaServico& c) {
    QVariantList p{c.subserie, c.status, c.codNfse, c.dataEmissao, c.dataConclusao};
    for (const Valor& v : {c.valorTotalServ, c.valorTotalDesc, c.baseCalcPis, c.valorTotPis, c.valorRetPis,
                           c.baseCalcCofins, c.valorTotCofins, c.valorRetCofins, c.valorIss})
        p << docs::montante(v, 2);
    p << c.tipoPagamento;
    return p;
}

// The same rule of position applies here against .columns in linhas. The rates pass through
// docs::montante with 2, just like the amounts.
QVariantList valores(const LinhaNotaServico& l) {
    return {l.servico,
            l.descricao,
            l.origem,
            docs::montante(l.valorTotalServ, 2),
            docs::montante(l.valorTotalDesc, 2),
            l.codBcCred,
            l.stribPis,
            docs::montante(l.baseCalcPis, 2),
            docs::montante(l.aliqPis, 2),
            docs::montante(l.valorPis, 2),
            l.stribCofins,
            docs::montante(l.baseCalcCofins, 2),
            docs::montante(l.aliqCofins, 2),
            docs::montante(l.valorCofins, 2),
            l.codigoConta,
            l.centroCusto};
}

// Takes the note's values() in key order and appends the detail, the shape that the detail tables'
// keys expect.
QVariantList chaveDetalhe(const ChaveNotaServico& nota, const QVariant& detalhe) {
    return nota.valores() << detalhe;
}

// Gives the stored form of a typed line number, or nothing when it is blank, has a non-digit or
// comes out as zero. "7" becomes "0007" and then "007"; "0" becomes "000" and is refused.
std::optional<QString> linhaArmazenada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || !allDigits(t)) return std::nullopt;
    const QString l = (QStringLiteral("000") + t).right(3);
    if (l == QLatin1String("000")) return std::nullopt;
    return l;
}

}  // namespace nfs

// Returns the first refusal found, with its message and the field concerned, or an empty result
// when the ranges are accepted. Digits are checked before order, because comparaNumeros expects
// digit strings.
RecusaFiltro verificaFaixas(const FiltroExclusaoNotasServico& f) {
    const QString ini = f.numeroInicial.trimmed(), fim = f.numeroFinal.trimmed();
    const bool iniSN = ehSN(ini), fimSN = ehSN(fim);
    const QString maiorNumero = QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija");
    // A bound is digits (blank: zero) or "SN"; "SN" sorts after every number, as in the key.
    if ((!ini.isEmpty() && !iniSN && !allDigits(ini)) || (!fim.isEmpty() && !fimSN && !allDigits(fim)))
        return {QStringLiteral("Número inválido, verifique e corrija"), QStringLiteral("numero")};
    // From "SN" to a number is a reversed range, as "SN" comes last. From a number to "SN" is
    // valid and needs no comparison.
    if (iniSN && !fimSN) return {maiorNumero, QStringLiteral("numero")};
    // A blank bound counts as zero: a range from 10 to blank is refused, while blank to 10 passes.
    // The window's default final bound is left out because it stands for no limit.
    if (!iniSN && !fimSN && !semLimiteFinal(fim) && comparaNumeros(ini, fim) > 0)
        return {maiorNumero, QStringLiteral("numero")};
    // Participant codes are ordered as padded text, the way the SQL condition compares them, so a
    // range from "2" to "10" is refused.
    if (padTexto(f.participanteInicial, 14) > padTexto(f.participanteFinal, 14))
        return {QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                QStringLiteral("participante")};
    return {};
}

// Conditions and parameters are appended in step, since the placeholders are positional; a new
// condition must add its values to p at the same point. docs::condicaoDatas receives p for that
// reason.
ExclusaoLote exclusaoLote(const FiltroExclusaoNotasServico& f) {
    ExclusaoLote e;
    QStringList w{QStringLiteral("CODIGOEMP = ?"), QStringLiteral("CODIGOUNIDADE = ?")};
    QVariantList p{padTexto(f.empresa, 2), padTexto(f.unidade, 8)};
    // With both kinds ticked, or neither, there is no condition on the type and notes of both
    // kinds qualify.
    if (f.propria != f.terceiro) {
        w << QStringLiteral("TIPONOTA = ?");
        p << (f.propria ? QStringLiteral("S") : QStringLiteral("E"));
    }
    w << QStringLiteral("CODPARTICIPANTE >= ?") << QStringLiteral("CODPARTICIPANTE <= ?");
    p << padTexto(f.participanteInicial, 14) << padTexto(f.participanteFinal, 14);
    // Both dates: own notes by their emission date, notes of third parties by their execution date.
    w << docs::condicaoDatas(f.porEmissao && f.porExecucao, f.porEmissao, QStringLiteral("DATACONCLUSAO"),
                             f.dataInicial, f.dataFinal, p);
    w << QStringLiteral("STATUS = ?");
    // The option switches the status and does not widen it: cancelled selects notes with 02
    // instead of those with 00.
    p << (f.cancelados ? QStringLiteral("02") : QStringLiteral("00"));

    const QString ini = f.numeroInicial.trimmed(), fim = f.numeroFinal.trimmed();
    // A range from "SN" to "SN" is a plain equality, so SQL can decide it alone and e.aceita stays
    // unset.
    if (ehSN(ini) && ehSN(fim)) {
        w << QStringLiteral("NUMERO = ?");
        p << padTexto(QStringLiteral("SN"), 60);
    } else {
        // The stored number is blank-padded text: compared by value in the program, not as text
        // against zero-filled bounds.
        const bool incluiSN = ehSN(fim);
        // A final bound of "SN" lies after every number, so it also removes the upper limit for
        // numeric notes.
        const bool semLimite = incluiSN || semLimiteFinal(fim);
        e.aceita = [ini, fim, incluiSN, semLimite](const QVariantList& chave) {
            const QString n = chave.value(4).toString().trimmed();
            // Notes without a number are taken only when the final bound says "SN"; the default
            // numeric bound leaves them out even though it has no upper limit.
            if (ehSN(n)) return incluiSN;
            // A stored number that is blank or holds other characters cannot be placed in the
            // range, so the note is kept out of the deletion.
            if (n.isEmpty() || !allDigits(n)) return false;
            // With bounds 50 and 100, a stored "0099" is accepted: it is not below 50 and, as 99,
            // not above 100.
            if (comparaNumeros(n, ini.isEmpty() ? QStringLiteral("0") : ini) < 0) return false;
            return semLimite || comparaNumeros(n, fim.isEmpty() ? QStringLiteral("0") : fim) <= 0;
        };
    }
    e.where = w.join(QStringLiteral(" AND "));
    e.params = p;
    return e;
}

bool ServiceNoteGateway::existe(const ChaveNotaServico& chave) const {
    return nfs::cabecalhos().exists(m_db, chave.valores());
}

std::optional<QSqlRecord> ServiceNoteGateway::le(const ChaveNotaServico& chave) const {
    return nfs::cabecalhos().read(m_db, chave.valores());
}

int ServiceNoteGateway::contaLinhas(const ChaveNotaServico& chave) const {
    // This SQL is written by hand, so it binds params(), whereas the DocumentTable methods are
    // given valores().
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFSrIt WHERE ") + nfs::condicaoChave(), chave.params())
        .toInt();
}

void ServiceNoteGateway::insereCabecalho(const CabecalhoNotaServico& c) {
    nfs::cabecalhos().insert(m_db, c.chave.valores(), nfs::valores(c));
}

// Goes through the header table so that the rows of its four detail tables are removed along with
// it.
int ServiceNoteGateway::exclui(const ChaveNotaServico& chave) {
    return nfs::cabecalhos().removeWithDetails(m_db, chave.valores());
}

// Replaces a note under its own key. The callback given to replace writes the new header and
// lines; imports, complements and processes are not written here.
void ServiceNoteGateway::substitui(const NotaServico& nota) {
    const ChaveNotaServico& k = nota.cabecalho.chave;
    nfs::cabecalhos().replace(m_db, k.valores(), [&] {
        insereCabecalho(nota.cabecalho);
        // Two parallel lists: the key at one position belongs to the values at the same position,
        // so both must grow together.
        QList<QVariantList> chaves, valores;
        for (const LinhaNotaServico& l : nota.linhas) {
            chaves << nfs::chaveDetalhe(k, l.linha);
            valores << nfs::valores(l);
        }
        nfs::linhas().insertRows(m_db, chaves, valores);
    });
}

void ServiceNoteGateway::junta(const NotaServico& nota, InsercoesJuntas& juntas) {
    const ChaveNotaServico& k = nota.cabecalho.chave;
    // The removal is queued before the insertions under the same key, and the header before its
    // lines. Unlike substitui, this leaves the writing to juntas.
    juntas.retira(nfs::cabecalhos(), k.valores());
    juntas.acrescenta(nfs::cabecalhos(), k.valores(), nfs::valores(nota.cabecalho));
    for (const LinhaNotaServico& l : nota.linhas) juntas.acrescenta(nfs::linhas(), nfs::chaveDetalhe(k, l.linha), nfs::valores(l));
}

}  // namespace vexqz
