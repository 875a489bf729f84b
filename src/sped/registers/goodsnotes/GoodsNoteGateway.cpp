/*
 * Stores goods notes: a header row plus rows in detail tables that repeat the note's seven key
 * columns. The notas functions describe each table once and turn the note's structures into value
 * lists that match the columns by position. GoodsNoteGateway uses both to write a whole note in
 * one of three ways: substitui runs the statements at once, junta adds them to a batch, and
 * enviaSubstituicao sends them ahead. Each way takes the old note out before the new header goes
 * in, then writes the lines and the processes. The first two also add to the natures register the
 * natures it lacks.
 */
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"
#include "frame/document/InsercoesJuntas.h"

#include <QSet>
#include <QSqlQuery>

#include "common/Session.h"
#include "platform/StatementReuse.h"
#include "common/SomasSped.h"
#include "sped/registers/codetables/NatureGateway.h"
#include "sped/registers/documents/DocumentColumns.h"
#include "sped/registers/documents/TabelasNota.h"

namespace vexqz {

namespace {

using docs::colunas;
using docs::montante;

// ChaveNota::params, valoresChave and chaveDetalhe give their values by position, so a change of
// the columns or their order here must be repeated in all three.
QVector<Column> goodsNoteKey() {
    return {{.name = QStringLiteral("CODIGOEMP"), .width = 2},
            {.name = QStringLiteral("CODIGOUNIDADE"), .width = 8},
            {.name = QStringLiteral("TIPONOTA"), .width = 1},
            {.name = QStringLiteral("MODELONOTA"), .width = 2},
            {.name = QStringLiteral("CODPARTICIPANTE"), .width = 14},
            {.name = QStringLiteral("NUMERO"), .width = 9},
            {.name = QStringLiteral("SERIE"), .width = 3}};
}

QVector<Column> goodsNoteDetailKey(const QString& coluna, int largura, Pad pad = Pad::Blank) {
    return docs::chaveComDetalhe(goodsNoteKey(), coluna, largura, pad);
}

}  // namespace

// Goes through keyParams of the header table, the same table that writes the condition in
// condicaoChave; valoresChave below returns the plain values instead.
QVariantList ChaveNota::params() const {
    return notas::cabecalhos().keyParams({empresa, unidade, tipoNota, modelo, participante, numero, serie});
}

namespace notas {

// Built on the first call and shared from then on, so callers may keep the reference. The 23
// columns must stay in step with valores(const CabecalhoNotaMercadoria&), which gives 4 texts and
// dates, 16 amounts and 3 codes in this order.
const DocumentTable& cabecalhos() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFPrM"),
        .key = goodsNoteKey(),
        .columns =
            colunas({{"STATUS", 2},          {"CODNFSE", 60},       {"DATAEMISSAO", 8},    {"DATAENTSAI", 8},
                     {"VALORTOTAL", 0},      {"VALORTOTALDESC", 0}, {"VALORABATNTRIB", 0}, {"VALORTOTALMERC", 0},
                     {"VALORTOTALFRETE", 0}, {"VALORTOTALSEG", 0},  {"VALORTOTALDESP", 0}, {"BASECALCICMS", 0},
                     {"VALORTOTICMS", 0},    {"BASECALCICMSST", 0}, {"VALORTOTICMSST", 0}, {"VALORTOTIPI", 0},
                     {"VALORTOTPIS", 0},     {"VALORTOTPISST", 0},  {"VALORTOTCOFINS", 0}, {"VALORTOTCOFINSST", 0},
                     {"TIPOPAGAMENTO", 1},   {"TIPOFRETE", 1},      {"PROPRIATERCEIRO", 1}}),
        // Details first, the header last, as the register deletes a note.
        .details = {QStringLiteral("QZSFisNFPrIt"), QStringLiteral("QZSFisNFPrIm"), QStringLiteral("QZSFisNFPrCm"),
                    QStringLiteral("QZSFisNFPrPr")},
    });
    return t;
}

const DocumentTable& linhas() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFPrIt"),
        .key = goodsNoteDetailKey(QStringLiteral("LINHA"), 3, Pad::Zero),
        .columns =
            colunas({{"MERCADORIA", 20},    {"DESCRICAO", 100},    {"QUANTIDADE", 0},    {"UNIDMEDIDA", 6},
                     {"VALORTOTALMERC", 0}, {"VALORTOTALDESC", 0}, {"MOVFISICOMERC", 1}, {"STRIBICMS", 3},
                     {"CFOP", 4},           {"NATUREZAOPER", 6},   {"BASECALCICMS", 0},  {"ALIQICMS", 0},
                     {"VALORICMS", 0},      {"BASECALCICMSST", 0}, {"ALIQICMSST", 0},    {"VALORICMSST", 0},
                     {"PERIODOAPUR", 1},    {"STRIBIPI", 2},       {"ENQUADRAIPI", 3},   {"BASECALCIPI", 0},
                     {"ALIQIPI", 0},        {"VALORIPI", 0},       {"STRIBPIS", 2},      {"BASECALCPIS", 0},
                     {"ALIQPIS", 0},        {"QTDBASECALCPIS", 0}, {"QTDALIQPIS", 0},    {"VALORPIS", 0},
                     {"STRIBCOFINS", 2},    {"BASECALCCOFINS", 0}, {"ALIQCOFINS", 0},    {"QTDBASECALCCOFINS", 0},
                     {"QTDALIQCOFINS", 0},  {"VALORCOFINS", 0},    {"CODIGOCONTA", 28}}),
        .details = {},
    });
    return t;
}

const DocumentTable& importacoes() {
    static const DocumentTable t({
        .table = QStringLiteral("QZSFisNFPrIm"),
        .key = goodsNoteDetailKey(QStringLiteral("NUMEROIMP"), 15),
        .columns = colunas({{"VALORPIS", 0}, {"VALORCOFINS", 0}, {"TIPOIMP", 1}, {"NUMATODB", 20}}),
        .details = {},
    });
    return t;
}

// Width 0 leaves the complementary text unpadded, bound as it is given.
const DocumentTable& complementos() {
    static const DocumentTable t(docs::tabelaComplementos(QStringLiteral("QZSFisNFPrCm"), goodsNoteKey(), 0));
    return t;
}

const DocumentTable& processos() {
    static const DocumentTable t(docs::tabelaProcessos(QStringLiteral("QZSFisNFPrPr"), goodsNoteKey()));
    return t;
}

QString condicaoChave(const QString& alias) { return cabecalhos().keyCondition(alias); }

// The detail's own value comes last because chaveComDetalhe appends its column after the note's
// key.
QVariantList chaveDetalhe(const ChaveNota& nota, const QVariant& detalhe) {
    return QVariantList{nota.empresa, nota.unidade, nota.tipoNota, nota.modelo, nota.participante, nota.numero,
                        nota.serie, detalhe};
}

// A value moved out of place would still compile and land in another column, so keep this list and
// the columns of cabecalhos in the same order.
QVariantList valores(const CabecalhoNotaMercadoria& c) {
    QVariantList p{c.status, c.codNfse, c.dataEmissao, c.dataEntSai};
    // All 16 header amounts are written with 2 decimals, and a negative one becomes zero in
    // montante.
    for (const Valor& v : {c.valorTotal, c.valorTotalDesc, c.valorAbatNTrib, c.valorTotalMerc, c.valorTotalFrete,
                           c.valorTotalSeg, c.valorTotalDesp, c.baseCalcIcms, c.valorTotIcms, c.baseCalcIcmsSt,
                           c.valorTotIcmsSt, c.valorTotIpi, c.valorTotPis, c.valorTotPisSt, c.valorTotCofins,
                           c.valorTotCofinsSt})
        p << montante(v, 2);
    p << c.tipoPagamento << c.tipoFrete << c.propriaTerceiro;
    return p;
}

// Decimals vary by column: 4 for the quantity, 2 for amounts and for the ICMS and IPI rates, 4 for
// the PIS and COFINS rates, both by percentage and by quantity, and 3 for the quantity bases of
// PIS and COFINS.
QVariantList valores(const LinhaNotaMercadoria& l) {
    return {l.mercadoria,           l.descricao,
            montante(l.quantidade, 4), l.unidMedida,
            montante(l.valorTotalMerc, 2), montante(l.valorTotalDesc, 2),
            l.movFisicoMerc,        l.stribIcms,
            l.cfop,                 l.naturezaOper,
            montante(l.baseCalcIcms, 2), montante(l.aliqIcms, 2),
            montante(l.valorIcms, 2), montante(l.baseCalcIcmsSt, 2),
            montante(l.aliqIcmsSt, 2), montante(l.valorIcmsSt, 2),
            l.periodoApur,          l.stribIpi,
            l.enquadraIpi,          montante(l.baseCalcIpi, 2),
            montante(l.aliqIpi, 2), montante(l.valorIpi, 2),
            l.stribPis,             montante(l.baseCalcPis, 2),
            montante(l.aliqPis, 4), montante(l.qtdBaseCalcPis, 3),
            montante(l.qtdAliqPis, 4), montante(l.valorPis, 2),
            l.stribCofins,          montante(l.baseCalcCofins, 2),
            montante(l.aliqCofins, 4), montante(l.qtdBaseCalcCofins, 3),
            montante(l.qtdAliqCofins, 4), montante(l.valorCofins, 2),
            l.codigoConta};
}

QVariantList valores(const ProcessoNotaMercadoria& p) { return {p.origem}; }

}  // namespace notas

namespace {
QVariantList valoresChave(const ChaveNota& k) {
    return {k.empresa, k.unidade, k.tipoNota, k.modelo, k.participante, k.numero, k.serie};
}
}  // namespace

bool GoodsNoteGateway::existe(const ChaveNota& chave) const {
    return notas::cabecalhos().exists(m_db, valoresChave(chave));
}

std::optional<QSqlRecord> GoodsNoteGateway::le(const ChaveNota& chave) const {
    return notas::cabecalhos().read(m_db, valoresChave(chave));
}

// valores must hold one value for each column of cabecalhos, in that order, as notas::valores
// builds them.
void GoodsNoteGateway::insereCabecalho(const ChaveNota& chave, const QVariantList& valores) {
    notas::cabecalhos().insert(m_db, valoresChave(chave), valores);
}

// Both pointers may be null. etapa is written only when a DatabaseError passes through, and tells
// whether the old note was being removed or the new one written.
void GoodsNoteGateway::substitui(const NotaMercadoria& nota, Etapa* etapa, QSet<QString>* naturezas) {
    const CabecalhoNotaMercadoria& c = nota.cabecalho;
    // Stays at Exclusao until replace calls the function below, so an error raised before that
    // counts as one of the removal.
    Etapa atual = Etapa::Exclusao;
    try {
        notas::cabecalhos().replace(m_db, valoresChave(c.chave), [&] {
            atual = Etapa::Inclusao;
            insereCabecalho(c.chave, notas::valores(c));
            for (const LinhaNotaMercadoria& l : nota.linhas)
                notas::linhas().insert(m_db, notas::chaveDetalhe(c.chave, l.linha), notas::valores(l));
            for (const ProcessoNotaMercadoria& pr : nota.processos)
                notas::processos().insert(m_db, notas::chaveDetalhe(c.chave, pr.numeroProc), notas::valores(pr));
            registraNaturezas(nota, naturezas);
        });
    } catch (const DatabaseError&) {
        if (etapa) *etapa = atual;
        // The caller still gets the original error; etapa only adds the stage to it.
        throw;
    }
}

// The removal is queued before the insertions because the new rows carry the same key as the old
// ones.
void GoodsNoteGateway::junta(const NotaMercadoria& nota, InsercoesJuntas& juntas, QSet<QString>* naturezas) {
    const ChaveNota& k = nota.cabecalho.chave;
    juntas.retira(notas::cabecalhos(), valoresChave(k));
    juntas.acrescenta(notas::cabecalhos(), valoresChave(k), notas::valores(nota.cabecalho));
    for (const LinhaNotaMercadoria& l : nota.linhas)
        juntas.acrescenta(notas::linhas(), notas::chaveDetalhe(k, l.linha), notas::valores(l));
    for (const ProcessoNotaMercadoria& pr : nota.processos)
        juntas.acrescenta(notas::processos(), notas::chaveDetalhe(k, pr.numeroProc), notas::valores(pr));
    // Works on m_db directly and not through juntas, so the natures are looked up, and added where
    // lacking, during this call.
    registraNaturezas(nota, naturezas);
}

// The keys are collected in the order of lista and looked up together, instead of calling existe
// for each note.
std::vector<bool> GoodsNoteGateway::guardadas(const std::vector<NotaMercadoria>& lista) const {
    QList<QVariantList> chaves;
    for (const NotaMercadoria& n : lista) chaves << valoresChave(n.cabecalho.chave);
    return notas::cabecalhos().stored(m_db, chaves);
}

// guardada says whether the note is already stored; when false, no removal is sent. Returns false
// at the first statement that could not be sent and skips the rest. enviadas must not be null.
// Natures are not registered here, unlike in substitui and junta.
bool GoodsNoteGateway::enviaSubstituicao(const NotaMercadoria& nota, int* enviadas, bool guardada) {
    const ChaveNota& k = nota.cabecalho.chave;
    *enviadas = 0;
    // In the order substitui runs them.
    const auto envia = [&](bool enviada) {
        // Counts only what was sent, so after a false return enviadas still tells how many
        // statements went out. A stored note has reached 2 once its removal and its header are
        // sent.
        if (enviada) ++*enviadas;
        return enviada;
    };
    if ((guardada && !envia(notas::cabecalhos().removeWithDetailsAhead(m_db, valoresChave(k)))) ||
        !envia(notas::cabecalhos().insertAhead(m_db, valoresChave(k), notas::valores(nota.cabecalho))))
        return false;
    // The lines go several rows to a statement: on a server each statement's planning and start
    // cost as much as a row.
    QList<QVariantList> chaves, valores;
    // chaves and valores grow together: entry i of both belongs to the same line.
    for (const LinhaNotaMercadoria& l : nota.linhas) {
        chaves << notas::chaveDetalhe(k, l.linha);
        valores << notas::valores(l);
    }
    // Takes the counter itself instead of going through envia, since one call may send several
    // statements.
    if (!notas::linhas().insertRowsAhead(m_db, chaves, valores, enviadas)) return false;
    for (const ProcessoNotaMercadoria& pr : nota.processos)
        if (!envia(notas::processos().insertAhead(m_db, notas::chaveDetalhe(k, pr.numeroProc), notas::valores(pr))))
            return false;
    return true;
}

// The fixed widths keep the two parts apart: joined bare, company "1" with nature "23" and company
// "12" with nature "3" would both give "123".
QString GoodsNoteGateway::natureKey(const QString& empresa, const QString& natureza) {
    return padTexto(empresa, 2) + padTexto(natureza, 6);
}

// naturezas, when given, carries the known natures from one note to the next and spares repeated
// lookups; when null, each distinct nature of the note is looked up in the table.
void GoodsNoteGateway::registraNaturezas(const NotaMercadoria& nota, QSet<QString>* naturezas) {
    // The lines' natures must be listed by the natures register (the file's 0400 names them):
    // one the register lacks is added, described as its CFOP is.
    QSet<QString> vistas;
    for (const LinhaNotaMercadoria& l : nota.linhas) {
        const QString natureza = padTexto(l.naturezaOper, 6);
        // Padded before the comparison, so the same nature with and without trailing blanks counts
        // once. When lines share a nature but not a CFOP, the first of them supplies the
        // description.
        if (natureza.trimmed().isEmpty() || vistas.contains(natureza)) continue;
        vistas.insert(natureza);
        const QString empresa = padTexto(nota.cabecalho.chave.empresa, 2);
        const QString conhecida = natureKey(empresa, natureza);
        if (naturezas && naturezas->contains(conhecida)) continue;
        const QVariantList chave{empresa, natureza};
        const DocumentTable& naturezasRegistradas = NatureGateway::natures();
        if (!naturezasRegistradas.exists(m_db, chave)) {
            QString descricao =
                m_db.scalar(QStringLiteral("SELECT DESCRICAO FROM QZSCFOP WHERE CODIGO = ?"), {padTexto(l.cfop, 4)})
                    .toString()
                    .trimmed();
            // With no CFOP row, or a blank description, a line with CFOP 5102 gives "CFOP 5102";
            // the result is cut to 60 characters when inserted.
            if (descricao.isEmpty()) descricao = QStringLiteral("CFOP ") + l.cfop.trimmed();
            // No update date: the nature was not read from the host's code table.
            naturezasRegistradas.insert(m_db, chave, {QVariant(), descricao.left(60)});
        }
        // Reached both when the nature was found and when it was just added, so later notes skip
        // it either way.
        if (naturezas) naturezas->insert(conhecida);
    }
}

// Hands over the seven key parts one by one, in the order of goodsNoteKey.
bool GoodsNoteGateway::divergeTotais(const QString& situacao, const QString& chaveSoma, const ChaveNota& nota,
                                     const QString& linha, Valor valor) {
    return DivergeTotaisNotaProduto(situacao, chaveSoma, nota.empresa, nota.unidade, nota.tipoNota, nota.modelo,
                                    nota.participante, nota.numero, nota.serie, linha, valor);
}

}  // namespace vexqz
