/*
 * Describes how one text line of a goods note is cut, checked and stored, for note headers and
 * note lines, own and third-party. Each layout function fills a LayoutImportacao with table,
 * accepted lengths, columns and checks; no file is read here. The header layouts judge the text on
 * its own. The line layouts add a pair of function checks that share one holder: the first reads
 * the note's header from the database into it, the second compares the text with it, so their
 * order in the list must be kept. Layout positions count from 1, the mid calls in the lambdas from
 * 0.
 */
#include "in86/goods_notes/ImportacaoNotasTexto.h"

#include <QSqlRecord>
#include <memory>

#include "common/Session.h"
#include "common/Texto.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "platform/Database.h"
#include "common/TextoArquivo.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The ending is masculine, so labels such as Quantidade or Número de Linha inválida bypass this
// and pass their whole message to VerificacaoRecusa.
QString invalido(const QString& campo) { return campo + u" inválido"_s; }

VerificacaoCampo numericFieldCheck(int inicio, int largura, const QString& campo) {
    return VerificacaoRecusa(inicio, largura, Verificacao::Numerico, invalido(campo));
}
VerificacaoCampo dateCheck(int inicio, const QString& mensagem) {
    return VerificacaoRecusa(inicio, 8, Verificacao::Data, mensagem);
}
// The width is set to 1, so every value offered must be a single character; a longer one could not
// match the text cut.
VerificacaoCampo opcoes(int inicio, const QStringList& valores, const QString& mensagem) {
    return VerificacaoRecusa(inicio, 1, Verificacao::Opcoes, mensagem, valores);
}
// The last value is the count of implied decimals: with 2, the digits 12345 stand for 123.45, with
// 3 for 12.345.
CampoImportacao decimalField(int inicio, int largura, const QString& coluna, int decimais) {
    return {inicio, largura, coluna, decimais};
}

// The header fields of both header layouts after the participant, from the goods total on.
void headerAmountFields(LayoutImportacao& l, int inicio) {
    // The two arrays run in parallel: entry i of the columns and entry i of the names describe the
    // same 17 characters, so a change to one needs the same change at the same place in the other.
    const char* colunas[] = {"VALORTOTALMERC", "VALORTOTALDESC", "VALORFRETE",     "VALORSEGURO",
                             "VALOROUTDESP",   "VALORTOTALIPI",  "VALORTOTICMSST", "VALORTOTALNF"};
    const char* nomes[] = {"Valor Total de Mercadoria", "Valor Total de Desconto", "Valor de Frete",
                           "Valor de Seguro",           "Valor de Outras Despesas", "Valor Total de IPI",
                           "Valor Total de ICMS de ST", "Valor Total da Nota Fiscal"};
    // Each amount takes 17 characters, 136 for the eight. Starting at 45, the last one (i = 7)
    // begins at 45 + 119 = 164 and ends at 180, so the caller's next field begins at 181.
    for (int i = 0; i < 8; ++i) {
        l.campos << decimalField(inicio + 17 * i, 17, QLatin1String(colunas[i]), 2);
        l.verificacoes << numericFieldCheck(inicio + 17 * i, 17, QString::fromUtf8(nomes[i]));
    }
}

const QString kNumeroNota = u"Número de Nota Fiscal"_s;
const QString kModelo = u"Modelo de Documento"_s;
const QString kDivergencia = u"Divergência entre Dados do Arquivo Mestre/Item"_s;

// The line fields from the CFOP on (9 to 28): their positions start at `cfop` and the CFOP
// has 3 characters before 2003, 4 from then.
void importedLineFields(QList<CampoImportacao>& campos, QList<VerificacaoCampo>& verificacoes, int cfop, bool anterior,
                const QString& movimento) {
    // This one width moves every field after the CFOP: all later positions derive from p, so the
    // earlier period's line is exactly one character shorter.
    const int w = anterior ? 3 : 4;
    CampoImportacao c{cfop, w, u"CFOP"_s};
    // The first justification drops the dots and cuts or pads to the file's width, the second pads
    // to the 4 characters kept for both periods: 512 from an earlier line becomes 512 and a blank,
    // while 5102 stays as it is.
    c.ajuste = [w](const QString& t) { return TiraPontos(t).leftJustified(w, u' ', true).leftJustified(4, u' '); };
    int p = cfop + w;
    // From here p walks the line, advanced after each group by the total width of the group; a
    // field added or widened must be counted in the step that follows, or every later column is
    // cut from the wrong place.
    campos << c << CampoImportacao{p, 6, u"NATUREZAOPER"_s} << CampoImportacao{p + 6, 8, u"CLASSFISCAL"_s};
    p += 14;
    campos << decimalField(p, 17, u"QUANTIDADE"_s, 3);
    verificacoes << VerificacaoRecusa(p, 17, Verificacao::Numerico, u"Quantidade inválida"_s);
    p += 17;
    campos << CampoImportacao{p, 3, u"UNIDMEDIDA"_s};
    p += 3;
    campos << decimalField(p, 17, u"VALORUNITARIO"_s, 2) << decimalField(p + 17, 17, u"VALORTOTALMERC"_s, 2)
           << decimalField(p + 34, 17, u"VALORDESCMERC"_s, 2);
    verificacoes << numericFieldCheck(p, 17, u"Valor Unitario"_s) << numericFieldCheck(p + 17, 17, u"Valor Total da Mercadoria"_s)
                 << numericFieldCheck(p + 34, 17, u"Valor de Desconto"_s);
    p += 51;
    const QStringList indicadores{u"1"_s, u"2"_s, u"3"_s};
    campos << CampoImportacao{p, 1, u"TRIBUTAIPI"_s} << decimalField(p + 1, 5, u"ALIQUOTAIPI"_s, 2)
           << decimalField(p + 6, 17, u"BASECALCIPI"_s, 2) << decimalField(p + 23, 17, u"VALORIPI"_s, 2)
           << CampoImportacao{p + 40, 3, u"SITTRIBEST"_s};
    verificacoes << opcoes(p, indicadores, invalido(u"Indicador de tributação de IPI"_s))
                 << numericFieldCheck(p + 1, 5, u"Aliquota de IPI"_s) << numericFieldCheck(p + 6, 17, u"Base de Calculo de IPI"_s)
                 << numericFieldCheck(p + 23, 17, u"Valor de IPI"_s);
    p += 43;
    campos << CampoImportacao{p, 1, u"TRIBUTAICMS"_s} << decimalField(p + 1, 5, u"ALIQUOTAICMS"_s, 2)
           << decimalField(p + 6, 17, u"BASECALCICMS"_s, 2) << decimalField(p + 23, 17, u"VALORICMS"_s, 2)
           << decimalField(p + 40, 17, u"BASECALCICMSST"_s, 2) << decimalField(p + 57, 17, u"VALORICMSST"_s, 2)
           << CampoImportacao{p + 74, 1, u"MOVFISICOMERC"_s};
    // The walk ends at p + 74. With the CFOP at 91 and 4 characters wide, p is 223 here and the
    // movement indicator sits at 297, the last character of the longer own line; with 3 characters
    // it sits at 296.
    verificacoes << opcoes(p, indicadores, invalido(u"Indicador de tributação de ICMS"_s))
                 << numericFieldCheck(p + 1, 5, u"Aliquota de ICMS"_s) << numericFieldCheck(p + 6, 17, u"Base de Calculo de ICMS"_s)
                 << numericFieldCheck(p + 23, 17, u"Valor de ICMS"_s) << numericFieldCheck(p + 40, 17, u"Base de Calculo de ICMS de ST"_s)
                 << numericFieldCheck(p + 57, 17, u"Valor de ICMS por ST"_s)
                 << opcoes(p + 74, {u"S"_s, u"N"_s}, movimento);
}

// The two column sets of a line layout: the common head, then the fields from the CFOP on at
// the positions of each period.
void variantesItem(LayoutImportacao& l, const QList<VerificacaoCampo>& cabeca, int cfop, const QString& movimento) {
    // Works on copies so that l.campos still holds just the common head when the earlier period's
    // set is built from it below. Assigning the new set to l.campos before that would leave the
    // earlier set with the CFOP fields twice.
    QList<CampoImportacao> campos = l.campos;
    QList<VerificacaoCampo> verificacoes = cabeca;
    importedLineFields(campos, verificacoes, cfop, false, movimento);
    l.camposAnteriores = l.campos;
    l.verificacoesAnteriores = cabeca;
    importedLineFields(l.camposAnteriores, l.verificacoesAnteriores, cfop, true, movimento);
    l.campos = campos;
    l.verificacoes = verificacoes;
    // The boundary is an emission date in the same YYYYMMDD form as the file's dates, so plain
    // text order is also date order.
    l.antesDe = u"20030101"_s;
}

}  // namespace

LayoutImportacao LayoutImportacaoNotasProprias() {
    LayoutImportacao l;
    l.tabela = GoodsNoteGateway::ownHeaders().config().table;
    // The length is the end of the last field: OBSERVACAO starts at 305 and takes 45, giving 305 +
    // 45 - 1 = 349. A change of any width has to be carried to this number.
    l.tamanhos = {349};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(GoodsNoteGateway::ownHeaders(), 2);
    // The date's description is kept apart in l.data and also listed among the columns below, so
    // the same eight characters are stored as DATAEMISSAO too.
    l.data = {15, 8, u"DATAEMISSAO"_s};
    CampoImportacao num{9, 6, u"NUMERO"_s};
    num.preencheZeros = true;
    l.campos = {{1, 1, u"TIPO"_s}, {2, 2, u"TIPODOCUMENTO"_s}, {4, 5, u"SERIE"_s}, num, l.data,
                {23, 14, u"CODPARTICIPANTE"_s}, {37, 8, u"DATASAIENT"_s}};
    l.verificacoes = {opcoes(1, {u"E"_s, u"S"_s}, invalido(u"Tipo de Nota Fiscal"_s)),
                      VerificacaoRecusa(2, 2, Verificacao::NaoBranco, invalido(kModelo)),
                      numericFieldCheck(9, 6, kNumeroNota),
                      dateCheck(15, kEmissaoInvalida),
                      dateCheck(37, u"Data de Saída/Entrada inválida"_s)};
    headerAmountFields(l, 45);
    // The implied decimals differ within this group: the volume count has none, while both weights
    // have 3.
    l.campos << CampoImportacao{181, 14, u"INSCESTADUALST"_s} << CampoImportacao{195, 15, u"VIATRANSPORTE"_s}
             << CampoImportacao{210, 14, u"CODTRANSPORTE"_s} << decimalField(224, 17, u"QUANTIDADEVOL"_s, 0)
             << CampoImportacao{241, 10, u"ESPECIEVOL"_s} << decimalField(251, 17, u"PESOBRUTO"_s, 3)
             << decimalField(268, 17, u"PESOLIQUIDO"_s, 3) << CampoImportacao{285, 3, u"MODFRETE"_s}
             << CampoImportacao{288, 15, u"IDENTVEICULO"_s} << CampoImportacao{303, 1, u"CANCELADA"_s}
             << CampoImportacao{304, 1, u"TIPOFATURA"_s} << CampoImportacao{305, 45, u"OBSERVACAO"_s};
    l.verificacoes << numericFieldCheck(224, 17, u"Quantidade de Volumes"_s) << numericFieldCheck(251, 17, u"Peso Bruto"_s)
                   << numericFieldCheck(268, 17, u"Peso Líquido"_s)
                   << opcoes(303, {u"S"_s, u"N"_s}, invalido(u"Indicador de Cancelamento"_s))
                   << opcoes(304, {u"1"_s, u"2"_s}, invalido(u"Tipo de Fatura"_s));
    return l;
}

LayoutImportacao LayoutImportacaoNotasTerceiros() {
    LayoutImportacao l;
    l.tabela = GoodsNoteGateway::thirdPartyHeaders().config().table;
    // There is no type column in front here, so the fields up to the totals sit one position lower
    // than in the own header where both have them; the end is 195 + 45 - 1 = 239.
    l.tamanhos = {239};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(GoodsNoteGateway::thirdPartyHeaders(), 2);
    l.data = {14, 8, u"DATAEMISSAO"_s};
    CampoImportacao num{8, 6, u"NUMERO"_s};
    num.preencheZeros = true;
    l.campos = {{1, 2, u"TIPODOCUMENTO"_s}, {3, 5, u"SERIE"_s}, num, l.data, {22, 14, u"CODPARTICIPANTE"_s},
                {36, 8, u"DATAENTRADA"_s}};
    l.verificacoes = {VerificacaoRecusa(1, 2, Verificacao::NaoBranco, invalido(kModelo)),
                      numericFieldCheck(8, 6, kNumeroNota),
                      dateCheck(14, kEmissaoInvalida), dateCheck(36, u"Data de Entrada inválida"_s)};
    headerAmountFields(l, 44);
    l.campos << CampoImportacao{180, 14, u"INSCESTADUALST"_s} << CampoImportacao{194, 1, u"TIPOFATURA"_s}
             << CampoImportacao{195, 45, u"OBSERVACAO"_s};
    l.verificacoes << opcoes(194, {u"1"_s, u"2"_s}, invalido(u"Tipo de Fatura"_s));
    return l;
}

LayoutImportacao LayoutImportacaoItensProprios() {
    LayoutImportacao l;
    l.tabela = GoodsNoteGateway::ownLines().config().table;
    // Both lengths are accepted because the CFOP takes 3 or 4 characters; they must agree with
    // where importedLineFields ends for a CFOP at 91.
    l.tamanhos = {296, 297};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(GoodsNoteGateway::ownLines(), 2);
    l.data = {15, 8, u"DATAEMISSAO"_s};
    CampoImportacao num{9, 6, u"NUMERO"_s};
    num.preencheZeros = true;
    CampoImportacao linha{23, 3, u"LINHA"_s};
    linha.preencheZeros = true;
    l.campos = {{1, 1, u"TIPO"_s}, {2, 2, u"TIPODOCUMENTO"_s}, {4, 5, u"SERIE"_s}, num, l.data, linha,
                {26, 20, u"MERCADORIA"_s}, {46, 45, u"DESCRICAO"_s}};
    // The header of the line's note, read by the number's check and compared after the date's.
    auto cabecalho = std::make_shared<std::optional<QSqlRecord>>();
    VerificacaoCampo existe =
        VerificacaoRecusa(9, 6, Verificacao::Funcao, u"Número de Nota Fiscal inválido, ou não cadastrada"_s);
    // The function gets the whole line, not the slice named in the check, hence the offsets from
    // 0. The shared holder is overwritten for each line, so a failed read leaves it empty instead
    // of keeping the previous note's header. The number is zero-filled to 6 to match the stored
    // key.
    existe.funcao = [cabecalho](const QString& t, const ColunasFixas& fixos) {
        *cabecalho = GoodsNoteGateway::ownHeaders().read(
            gBancoDados(),
            {gSessao().gCodigoEmp, ColunaFixa(fixos, u"CODIGOUNIDADE"_s), t.mid(0, 1), ZerosEsquerda(t.mid(8, 6), 6)});
        return cabecalho->has_value();
    };
    VerificacaoCampo numeroValido = numericFieldCheck(9, 6, kNumeroNota);
    // A number with wrong characters and a number with no header are refused with the same text,
    // so the numeric check borrows the message of the lookup.
    numeroValido.mensagem = existe.mensagem;
    VerificacaoCampo confere = VerificacaoRecusa(1, 0, Verificacao::Funcao, kDivergencia);
    // The comparison spans several fields and has width 0, so there is no single value to show
    // with the message.
    confere.mostraValor = false;
    // Dereferences the header without testing it: it relies on the lookup having succeeded earlier
    // in the same line. The type is not compared, being part of the key that found the header;
    // model and series are compared at full width, blanks included.
    confere.funcao = [cabecalho](const QString& t, const ColunasFixas&) {
        const QSqlRecord& h = **cabecalho;
        return h.value(u"TIPODOCUMENTO"_s).toString() == t.mid(1, 2) && h.value(u"SERIE"_s).toString() == t.mid(3, 5) &&
               h.value(u"DATAEMISSAO"_s).toString() == t.mid(14, 8);
    };
    // The order carries meaning: the number must be numeric before it is looked up, and the lookup
    // must precede the comparison. The last check spans 65 characters, the 20 of the item code
    // plus the 45 of the description, so either one filled is enough.
    const QList<VerificacaoCampo> cabeca{
        opcoes(1, {u"E"_s, u"S"_s}, invalido(u"Tipo de Nota Fiscal"_s)),
        VerificacaoRecusa(2, 2, Verificacao::NaoBranco, invalido(kModelo)),
        numeroValido,
        existe,
        dateCheck(15, kEmissaoInvalida),
        confere,
        VerificacaoRecusa(23, 3, Verificacao::Numerico, u"Número de Linha inválida"_s),
        VerificacaoRecusa(26, 65, Verificacao::NaoBranco,
                          u"Código da Mercadoria ou Descrição deverão ser informadas"_s)};
    variantesItem(l, cabeca, 91,
                  u"Indicador de Mov. de Material inválido"_s);
    return l;
}

LayoutImportacao LayoutImportacaoItensTerceiros() {
    LayoutImportacao l;
    l.tabela = GoodsNoteGateway::thirdPartyLines().config().table;
    l.tamanhos = {309, 310};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(GoodsNoteGateway::thirdPartyLines(), 2);
    l.data = {14, 8, u"DATAEMISSAO"_s};
    CampoImportacao num{8, 6, u"NUMERO"_s};
    num.preencheZeros = true;
    CampoImportacao linha{36, 3, u"LINHA"_s};
    linha.preencheZeros = true;
    l.campos = {{1, 2, u"TIPODOCUMENTO"_s}, {3, 5, u"SERIE"_s}, num, l.data, {22, 14, u"CODPARTICIPANTE"_s}, linha,
                {39, 20, u"MERCADORIA"_s}, {59, 45, u"DESCRICAO"_s}};
    auto cabecalho = std::make_shared<std::optional<QSqlRecord>>();
    VerificacaoCampo existe =
        VerificacaoRecusa(22, 14, Verificacao::Funcao,
                          u"Código de Participante inválido, ou NF não cadastrada"_s);
    // A blank participant is refused before the database is asked. The key read here holds
    // participant, model, series and number, all taken from the line, with company and unit coming
    // from the session and the import's fixed columns.
    existe.funcao = [cabecalho](const QString& t, const ColunasFixas& fixos) {
        if (t.mid(21, 14).trimmed().isEmpty()) return false;
        *cabecalho = GoodsNoteGateway::thirdPartyHeaders().read(
            gBancoDados(),
            {gSessao().gCodigoEmp, ColunaFixa(fixos, u"CODIGOUNIDADE"_s), t.mid(21, 14), t.mid(0, 2), t.mid(2, 5),
             ZerosEsquerda(t.mid(7, 6), 6)});
        return cabecalho->has_value();
    };
    // Participant, model, series and number found the header exactly; the date must agree too.
    VerificacaoCampo confere = VerificacaoRecusa(1, 0, Verificacao::Funcao, kDivergencia);
    confere.mostraValor = false;
    confere.funcao = [cabecalho](const QString& t, const ColunasFixas&) {
        return (**cabecalho).value(u"DATAEMISSAO"_s).toString() == t.mid(13, 8);
    };
    // Here the date is checked before the header is looked up, and the comparison still comes
    // right after the lookup it depends on. The last check again covers code and description
    // together, from 39 to 103, just before the CFOP at 104.
    const QList<VerificacaoCampo> cabeca{
        VerificacaoRecusa(1, 2, Verificacao::NaoBranco, invalido(kModelo)),
        numericFieldCheck(8, 6, kNumeroNota),
        dateCheck(14, kEmissaoInvalida),
        existe,
        confere,
        VerificacaoRecusa(36, 3, Verificacao::Numerico, u"Número de Linha inválida"_s),
        VerificacaoRecusa(39, 65, Verificacao::NaoBranco,
                          u"Código da Mercadoria ou Descrição deverão ser informadas"_s)};
    variantesItem(l, cabeca, 104, u"Indicador de Mov.de Material inválido"_s);
    return l;
}

}  // namespace vexqz::in86
