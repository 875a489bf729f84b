// What the note checks share: the key joins of a family, the "Valida" sub-queries, the result
// title, the window's frame and the report pieces that recur across the families.
#include "checks/in86/NotasIN86.h"

#include <QComboBox>

#include "platform/FlexGrid.h"

namespace vexqz::checks::notas {

// Builds the SQL conditions, window definitions, grid columns and report lines that the note
// checks have in common. juncao produces the key equality that semNota and linhasDaNota wrap into
// sub-queries, and checagensNotas adds those to the window's condition for each ticked box. On the
// display side the code is tied together by plain column numbers: a select list fixes the
// positions the column builders read, the order in which those builders append fixes the grid
// columns, and the report functions read cells by those grid numbers. Moving a column in one of
// the three therefore means changing the other two, along with the hidden key numbers.
QString juncao(const FamiliaNotas& f, const QString& a, const QString& b, bool linha) {
    QStringList colunas{QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")};
    colunas += f.chave;
    if (linha) colunas << QStringLiteral("LINHA");
    QStringList p;
    for (const QString& c : colunas) p << b + QLatin1Char('.') + c + QStringLiteral(" = ") + a + QLatin1Char('.') + c;
    return p.join(QStringLiteral(" AND "));
}

// The sub-query names its table X, so the alias passed in a must be something else, or the join
// would compare X with itself. A null key column in the detail also counts as missing, because an
// equality with null matches no row.
QString semNota(const FamiliaNotas& f, const QString& a, bool linha) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + (linha ? f.linhas : f.mestre) + QStringLiteral(" X WHERE ") +
           juncao(f, a, QStringLiteral("X"), linha) + QLatin1Char(')');
}

// Returns the table, the alias D and the WHERE together, without SELECT or parentheses, so the
// same text serves an existence test and a sum. Column expressions used with it must be written
// with the prefix D, and the alias in m must differ from D.
QString linhasDaNota(const FamiliaNotas& f, const QString& m) {
    return f.linhas + QStringLiteral(" D WHERE ") + juncao(f, m, QStringLiteral("D"));
}

// A row whose situation code is null is reported too: the comparison inside the sub-query finds
// nothing, so NOT EXISTS holds.
QString semSituacao(const QString& a, bool pis) {
    return pis ? QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTPis X WHERE X.CODIGO = %1.STRIBPIS)").arg(a)
               : QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTCofins X WHERE X.CODIGO = %1.STRIBCOFINS)").arg(a);
}

// Every text in sem must bring its own leading blank, since the pieces are joined without
// separators. With chkSTPis and chkMestre ticked in a complement window, the middle becomes " Sit.
// Trib. do PIS/Pasep Nota Fiscal (Linha)", and the title reads base, " sem", that middle, then
// cadastrados.
QString tituloNotas(const CheckWindow& w, const QString& base, const QList<QPair<QString, QString>>& sem,
                    const QString& com, const QString& cadastrados) {
    QString meio;
    for (const auto& c : sem)
        if (w.marcado(c.first)) meio += c.second;
    QString s = base;
    if (!meio.isEmpty()) s += QStringLiteral(" sem") + meio + cadastrados;
    s += com;
    // Tests both parts, so a title that carries only a divergence text does not also claim to be a
    // plain listing.
    if (meio.isEmpty() && com.isEmpty()) s += QStringLiteral(" nos parâmetros informados");
    return s;
}

// Passes when the box is unticked or a value is chosen; otherwise the outcome is whatever falha
// returns after receiving the message and the value combo.
bool exigeValor(CheckWindow& w, const QString& caixa) {
    if (w.marcado(caixa) && w.campoValor().isEmpty())
        return w.falha(QStringLiteral("Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija"), w.txtCampo());
    return true;
}

DefinicaoIN86 definicaoNotas(const QString& nome, const QString& titulo, const QString& menu,
                             const QList<QPair<QString, QString>>& caixas) {
    DefinicaoIN86 d;
    d.nome = nome;
    d.titulo = titulo;
    d.menu = menu;
    d.rotuloData = QStringLiteral("Data de Emissão");
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    // Names and captions go into two parallel lists, so entry i of one belongs to entry i of the
    // other; both must grow together.
    for (const auto& c : caixas) {
        d.nomesCaixas << c.first;
        d.caixas << c.second;
    }
    return d;
}

// The control names are the link to the rest: tituloComplemento, validaComplemento and
// checagensNotas look up the same chkSTPis, chkSTCofins and chkMestre, so renaming one here would
// detach its check and its texts.
QList<QPair<QString, QString>> caixasComplemento(const QString& mestre, bool mestrePrimeiro) {
    QList<QPair<QString, QString>> c{{QStringLiteral("chkSTPis"), QStringLiteral("Sit. Tributária PIS/Pasep")},
                                     {QStringLiteral("chkSTCofins"), QStringLiteral("Sit. Tributária Cofins")}};
    const QPair<QString, QString> linha{QStringLiteral("chkMestre"), mestre};
    if (mestrePrimeiro) c.prepend(linha);
    else c.append(linha);
    return c;
}

// The order of the texts is fixed here and does not follow mestrePrimeiro, so a window that shows
// the line box first still names it last in the title.
QString tituloComplemento(const CheckWindow& w, const QString& base, const QString& cofins) {
    return tituloNotas(w, base,
                       {{QStringLiteral("chkSTPis"), QStringLiteral(" Sit. Trib. do PIS/Pasep")},
                        {QStringLiteral("chkSTCofins"), QStringLiteral(" Sit. Trib. da ") + cofins},
                        {QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Linha)")}});
}

// The names and the texts are matched by position. With only chkSTCofins ticked the result is
// "VALIDA: SIT. TRIB. COFINS".
QString validaComplemento(const FiltrosConsulta& f) {
    return textoValida(f, {QStringLiteral("chkSTPis"), QStringLiteral("chkSTCofins"), QStringLiteral("chkMestre")},
                       {QStringLiteral(" SIT. TRIB. PIS/Pasep"), QStringLiteral(" SIT. TRIB. COFINS"),
                        QStringLiteral(" NOTA FISCAL (LINHA)")});
}

QString validaMestre(const FiltrosConsulta& f) {
    return textoValida(f, {QStringLiteral("chkMestre")}, {QStringLiteral(" NOTA FISCAL (REG.MESTRE)")});
}

QString textoValida(const FiltrosConsulta& f, const QStringList& nomes, const QStringList& textos) {
    QString t;
    // value(i) gives an empty string when textos is shorter than nomes, where at(i) would go out
    // of bounds; such a ticked box then adds nothing to the line.
    for (int i = 0; i < nomes.size(); ++i)
        if (f.marcada(nomes.at(i))) t += textos.value(i);
    return t.isEmpty() ? QStringLiteral(" ") : QStringLiteral("VALIDA:") + t;
}

// The range's two controls must be named nome plus "Inicial" and nome plus "Final", as the lookup
// keys are put together from that.
QString textoFaixa(const FiltrosConsulta& f, const QString& rotulo, const QString& nome) {
    return rotulo + f.texto(nome + QStringLiteral("Inicial")) + QStringLiteral(" ATÉ ") + f.texto(nome + QStringLiteral("Final"));
}

QString textoEmissao(const FiltrosConsulta& f) {
    return textoPeriodo(QStringLiteral("DATA DE EMISSÃO"), f.texto(QStringLiteral("txtInicial")),
                        f.texto(QStringLiteral("txtFinal")));
}

// Only pads: a text already longer than 155 characters is returned whole, not cut.
QString linhaCheia(const LinhaRelatorio& l) { return l.texto().leftJustified(155, QLatin1Char(' ')); }

// The offsets follow the order in which colunasImpostosComplemento appends a tax: code,
// description, rate, base, quantity base, rate per quantity, value, then three split values. In
// the grid of colunasComplemento the code is at column 7 for PIS and 17 for Cofins, so the PIS
// value is read from 13 and its splits from 14 to 16. The value field starts at 134 and is 22
// wide, which ends it on column 155.
QStringList linhasImpostoComplemento(const FlexGrid& g, int r, int b, bool pis, bool divisao) {
    QStringList out;
    LinhaRelatorio l;
    l.em(45, pis ? QStringLiteral("PIS") : QStringLiteral("COFINS"))
        .em(53, g.textMatrix(r, b))
        .direita(56, g.textMatrix(r, b + 2), 8)
        .direita(65, g.textMatrix(r, b + 3), 22)
        .direita(88, g.textMatrix(r, b + 4), 22)
        .direita(111, g.textMatrix(r, b + 5), 22)
        .direita(134, g.textMatrix(r, b + 6), 22);
    out << l.texto();
    // Must be false for a grid built without the split columns, because b + 7 onwards would then
    // hold the next tax's cells or the message and what follows it.
    if (divisao) {
        const QStringList rotulos = {QStringLiteral("VALOR (SOBRE REC.EXP.)"), QStringLiteral("VALOR (TRIB.MERC.INT.)"),
                                     QStringLiteral("VALOR (NÃO TRIB.MERC.INT.)")};
        for (int i = 0; i < 3; ++i)
            out << LinhaRelatorio().em(107, rotulos.at(i)).direita(134, g.textMatrix(r, b + 7 + i), 22).texto();
    }
    out << LinhaRelatorio().em(53, g.textMatrix(r, b + 1)).texto();
    return out;
}

// Returns the line it was given, so both halves can be written to the same LinhaRelatorio in turn.
LinhaRelatorio& impostoRetido(LinhaRelatorio& l, const FlexGrid& g, int r, bool direita, int rotulo, const QString& texto,
                              int aliquota, int base, int valor) {
    // Base and value keep fixed distances from the rate. On the left, 39 gives 46 and 69, and the
    // value ends at 90; on the right, 104 gives 111 and 134, ending at 155.
    const int x = direita ? 104 : 39;
    l.em(rotulo, texto);
    if (aliquota >= 0) l.direita(x, g.textMatrix(r, aliquota), 6);
    return l.direita(x + 7, g.textMatrix(r, base), 22).direita(x + 30, g.textMatrix(r, valor), 22);
}


// --- The checks of the "Valida" boxes ---------------------------------------------------------------

void checagensNotas(const CheckWindow& w, CondicaoSql& c, const FamiliaNotas& f, const QString& a,
                    const ChecagensNotas& k) {
    if (w.marcado(QStringLiteral("chkModDocumento")))
        c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF X WHERE X.CODIGO = %1.TIPODOCUMENTO)").arg(a));
    if (w.marcado(QStringLiteral("chkCodigoParticipante"))) c.e(semParticipante(a));
    // Reuses the text of linhasDaNota, which already holds its WHERE, so only the SELECT and the
    // closing parenthesis are added.
    if (w.marcado(QStringLiteral("chkItens")))
        c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + linhasDaNota(f, a) + QLatin1Char(')'));
    if (w.marcado(QStringLiteral("chkTotalItens"))) {
        // The chosen value against the sum of the note's lines, at cents.
        const int i = w.txtCampo()->currentIndex();
        // The combo index picks the pair, so k.totais must list its entries in the combo's order.
        // With nothing selected the index is -1 and no condition is added, as also happens for an
        // entry beyond the list; exigeValor is what reports a missing choice to the user.
        if (i >= 0 && i < k.totais.size())
            c.e(somaDivergeCentavos(k.totais.at(i).first, k.totais.at(i).second, linhasDaNota(f, a)));
    }
    // Uses k.item as the column name, so a window that offers this box has to fill it in; the
    // default is empty.
    if (w.marcado(QStringLiteral("chkMercadoria"))) c.e(semItem(a, k.item));
    if (w.marcado(QStringLiteral("chkNatOperacao")))
        c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZNatOperacao X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                           "X.CODIGONTOP = %1.NATUREZAOPER)")
                .arg(a));
    if (w.marcado(QStringLiteral("chkSTPis"))) c.e(semSituacao(a, true));
    if (w.marcado(QStringLiteral("chkSTCofins"))) c.e(semSituacao(a, false));
    // k.linha chooses whether the detail is looked up in the lines' table, with LINHA in the join,
    // or in the headers' table.
    if (k.nota && w.marcado(QStringLiteral("chkMestre"))) c.e(semNota(f, a, k.linha));
}

QString textoValorTotal(const FiltrosConsulta& f, const QString& fim) {
    return QStringLiteral(" VALOR TOTAL DE ") + f.valor.toUpper() + fim;
}

// --- Grids, statements and report pieces of more than one family -----------------------------------

QString selectComplemento(Divisao divisao) {
    QString d;
    // %1 stays in the text here and is filled with the tax name inside the loop. The Zeros form
    // keeps the same number and order of columns as Valores, so one set of select positions fits
    // both.
    if (divisao == Divisao::Valores) d = QStringLiteral("C.VALORTE%1, C.VALORTI%1, C.VALORNTI%1, ");
    else if (divisao == Divisao::Zeros) d = QStringLiteral("0 AS VALORTE%1, 0 AS VALORTI%1, 0 AS VALORNTI%1, ");
    QString s;
    // Each tax takes nine columns with a division and six without. In the goods grid PIS starts at
    // 6, so Cofins starts at 15 and DATAAPROP falls on 24, the numbers colunasComplemento passes.
    for (const QString& t : {QStringLiteral("PIS"), QStringLiteral("COFINS")}) {
        s += QStringLiteral("C.STRIB%1, C.BASECALC%1, C.ALIQ%1, C.QTDBASECALC%1, C.QTDALIQ%1, ").arg(t);
        // Without a division there are no division columns to name.
        if (!d.isEmpty()) s += d.arg(t);
        s += QStringLiteral("C.VALOR%1, ").arg(t);
    }
    return s + QStringLiteral("C.DATAAPROP, SP.DESCRICAO, SC.DESCRICAO");
}

// A left join, so a row whose participant is not registered stays in the result with a null name.
// The text starts with a blank but ends without one; the caller must add the separator.
QString juncaoParticipante(const QString& a) {
    return QStringLiteral(" LEFT JOIN QZCadastroPJPF PJ ON PJ.CODIGOEMP = %1.CODIGOEMP AND PJ.CODPARTICIPANTE = %1.CODPARTICIPANTE")
        .arg(a);
}

void colunasImpostosComplemento(QList<Coluna>& c, const CamposComplemento& s, bool divisao, int chave,
                                const QString& amostraSituacao) {
    // The grid columns are numbered by order of appending, so c must already hold the key columns.
    // The two dates take the hidden keys chave and chave + 1.
    c << colunaData(QStringLiteral("Emissão"), s.emissao, chave) << colTexto(QStringLiteral("Linha"), s.linha)
      << colunaData(QStringLiteral("Dt.Aprop."), s.aprop, chave + 1);
    // Each value column takes the next hidden key. With chave 28 and the division there are 8
    // values per tax, so the keys run from 30 to 45 and the first free column is 46.
    int k = chave + 2;
    for (int imposto = 0; imposto < 2; ++imposto) {
        const int b = imposto == 0 ? s.pis : s.cofins;  // STRIB, BASE, ALIQ, QTDBASE, QTDALIQ, [TE, TI, NTI,] VALOR
        c << colTexto({}, b);
        c << colunaAmostra(imposto == 0 ? QStringLiteral("S.Trib.PIS") : QStringLiteral("S.Trib.COFINS"),
                           imposto == 0 ? s.descPis : s.descCofins, amostraSituacao);
        // Rate, base, quantity base, rate per quantity, value, then the split values.
        QList<std::pair<QString, std::pair<int, int>>> v = {
            {imposto == 0 ? QStringLiteral("Aliq") : QStringLiteral("Aliq."), {b + 2, 4}},
            {QStringLiteral("Base Calc."), {b + 1, 2}},
            {QStringLiteral("Base Calc.(qtd.)"), {b + 3, 3}},
            {QStringLiteral("Aliq (R$)"), {b + 4, 4}},
            {QStringLiteral("Valor"), {b + (divisao ? 8 : 5), 2}}};
        // The split values sit before VALOR in the select but are shown after it, which is why the
        // value is read from b + 8 with a division and from b + 5 without.
        if (divisao)
            v += {{QStringLiteral("Valor(Rec. Exp)"), {b + 5, 2}},
                  {QStringLiteral("Valor(Trib.Merc.Int)"), {b + 6, 2}},
                  {QStringLiteral("Valor(Não Trib.Merc.Int)"), {b + 7, 2}}};
        // k increases across both taxes, so the Cofins keys continue where the PIS ones stopped;
        // the caller's kOrdem ranges and completaChaves depend on this count.
        for (const auto& x : v) c << colValor(x.first, x.second.first, k++, x.second.second);
    }
    c << colMensagem();
}

// The code is always read from grid column 0; nome is the hidden column holding the name, such as
// 44 in the item grid or 46 in the complement grid.
QString participante(const FlexGrid& g, int r, int nome) {
    return g.textMatrix(r, 0) + QStringLiteral(" - ") + g.textMatrix(r, nome);
}

// Relies on the first five grid columns being the four from colunasChave followed by the emission
// date. The line is returned open, so the caller can go on adding fields to it, for instance as
// the inicio of blocoItens.
LinhaRelatorio chaveProprias(const FlexGrid& g, int r) {
    LinhaRelatorio l;
    l.em(1, g.textMatrix(r, 0))
        .em(3, g.textMatrix(r, 1))
        .em(6, g.textMatrix(r, 2))
        .em(12, g.textMatrix(r, 3))
        .em(19, g.textMatrix(r, 4));
    return l;
}

// Column 0 is merged with the name into one field from 1, leaving columns up to 86 for it before
// the model at 87.
LinhaRelatorio chaveTerceiros(const FlexGrid& g, int r, int nome) {
    LinhaRelatorio l;
    l.em(1, participante(g, r, nome))
        .em(87, g.textMatrix(r, 1))
        .em(90, g.textMatrix(r, 2))
        .em(96, g.textMatrix(r, 3))
        .em(103, g.textMatrix(r, 4));
    return l;
}

// A cell of blanks only counts as no message, so no empty line is printed. The block is taken by
// value, leaving the caller's list as it was.
QStringList comMensagem(QStringList b, const FlexGrid& g, int r, int celula, int coluna) {
    if (!g.textMatrix(r, celula).trimmed().isEmpty()) b << LinhaRelatorio().em(coluna, g.textMatrix(r, celula)).texto();
    return b;
}

// --- The goods notes' grids of lines, complements and withheld taxes ---------------------------------

// Their first columns: the direction (own) or the participant, then model, series and number.
static QList<Coluna> colunasChave(bool terceiros, int modelo, int serie) {
    // The number is at select position 1 for all users of this helper, while model and series are
    // passed in: line selects have LINHA at position 2, which pushes them to 3 and 4, whereas the
    // withheld-tax grid reads them from 2 and 3.
    return {terceiros ? colTexto(QStringLiteral("Cod. Participante"), 0)
                      : colTexto(QStringLiteral("Tipo"), 0, Coluna::Centro),
            colTexto(QStringLiteral("Doc."), modelo), colTexto(QStringLiteral("Série"), serie),
            colTexto(QStringLiteral("Número"), 1)};
}

// Select list of the line windows: 0 direction or participant, then the line's columns, then
// the item's and the nature's descriptions (and the participant's name).
QString selectItens(bool terceiros) {
    // Own notes get an empty literal in place of the participant's name, so position 30 exists in
    // both variants and colunasItens can read it without a distinction. The text ends with a
    // blank, ready for the clause that follows.
    return QStringLiteral("SELECT ") + (terceiros ? QStringLiteral("I.CODPARTICIPANTE") : QStringLiteral("I.TIPO")) +
           QStringLiteral(", I.NUMERO, I.LINHA, I.TIPODOCUMENTO, I.SERIE, I.DATAEMISSAO, I.MERCADORIA, I.DESCRICAO, "
                          "I.CFOP, I.NATUREZAOPER, I.CLASSFISCAL, I.QUANTIDADE, I.UNIDMEDIDA, I.VALORUNITARIO, "
                          "I.VALORTOTALMERC, I.VALORDESCMERC, I.TRIBUTAIPI, I.ALIQUOTAIPI, I.BASECALCIPI, I.VALORIPI, "
                          "I.SITTRIBEST, I.TRIBUTAICMS, I.ALIQUOTAICMS, I.BASECALCICMS, I.VALORICMS, I.BASECALCICMSST, "
                          "I.VALORICMSST, I.MOVFISICOMERC, CI.DESCRICAO, NT.DESCRICAO, ") +
           (terceiros ? QStringLiteral("PJ.RAZAOSOCIAL") : QStringLiteral("''")) +
           QStringLiteral(" FROM ") + (terceiros ? QStringLiteral("QZFisNFTrI") : QStringLiteral("QZFisNFPJI")) +
           QStringLiteral(" I LEFT JOIN QZCadastroItem CI ON CI.CODIGOEMP = I.CODIGOEMP AND CI.CODIGOITEM = I.MERCADORIA "
                          "LEFT JOIN QZNatOperacao NT ON NT.CODIGOEMP = I.CODIGOEMP AND NT.CODIGONTOP = I.NATUREZAOPER") +
           (terceiros ? juncaoParticipante(QStringLiteral("I")) : QString()) + QLatin1Char(' ');
}

// The second number of a column is its select position, not its place in the grid, and the two
// part ways at the ICMS: grid columns 20 to 23 read positions 21 to 24, and grid column 24 reads
// position 20. The third number is the hidden key: 29 for the date, then 30 to 41 for the twelve
// values, right after the message at 28.
QList<Coluna> colunasItens(bool terceiros) {
    QList<Coluna> c = colunasChave(terceiros, 3, 4);
    c << colunaData(QStringLiteral("Emissão"), 5, 29);
    c += {
        colTexto(QStringLiteral("Linha"), 2),
        colTexto(QStringLiteral("Mercadoria/Serviço"), 6),
        colTexto(QStringLiteral("Descrição Comp."), 7),
        colTexto(QStringLiteral("CFOP"), 8),
        colTexto(QStringLiteral("Nat. Operação"), 9),
        colTexto(QStringLiteral("Class. Fiscal"), 10),
        colValor(QStringLiteral("Quantidade"), 11, 30, 3),
        colTexto(QStringLiteral("Unid.Med."), 12),
        colValor(QStringLiteral("Valor Unitario"), 13, 31, 4),
        colValor(QStringLiteral("Valor Total da Merc."), 14, 32),
        colValor(QStringLiteral("Valor Desconto"), 15, 33),
        colTexto(QStringLiteral("Trib. IPI"), 16),
        colValor(QStringLiteral("Aliquota IPI"), 17, 34),
        colValor(QStringLiteral("Base Calc. IPI"), 18, 35),
        colValor(QStringLiteral("Valor IPI"), 19, 36),
        colTexto(QStringLiteral("Trib. ICMS"), 21),
        colValor(QStringLiteral("Aliquota ICMS"), 22, 37),
        colValor(QStringLiteral("Base Calc. ICMS"), 23, 38),
        colValor(QStringLiteral("Valor ICMS"), 24, 39),
        colTexto(QStringLiteral("Sit.Trib.Est."), 20),
        colValor(QStringLiteral("Base Calc. ICMS de ST"), 25, 40),
        colValor(QStringLiteral("Valor ICMS por ST"), 26, 41),
        colTexto(QStringLiteral("Mov.Físico Mat."), 27),
        colMensagem()};
    // Has to come before the hidden descriptions are appended, since blocoItens reads them at 42
    // and 43, directly after the last key at 41.
    completaChaves(c, 42);
    // Hidden: the descriptions the report prints (42 item, 43 nature, 44 participant).
    c << colTexto({}, 28) << colTexto({}, 29) << colTexto({}, 30);
    return c;
}

// These positions mirror the fields of blocoItens line by line; a field moved there needs its
// heading moved here. inicio is a copy, so adding to it does not touch the caller's line.
QStringList cabecalhosItens(LinhaRelatorio inicio, int classe, int descricao) {
    return {linhaCheia(inicio.em(classe, QStringLiteral("C.FISCAL"))
                           .em(85, QStringLiteral("QUANTIDADE UNID."))
                           .em(104, QStringLiteral("VALOR UNITARIO"))
                           .em(123, QStringLiteral("VALOR DESCONTO"))
                           .em(139, QStringLiteral("VALOR TOTAL MERC."))),
            linhaCheia(LinhaRelatorio()
                           .em(descricao, QStringLiteral("DESCRIÇÃO MERCADORIA"))
                           .em(descricao + 46, QStringLiteral("DESCRIÇÃO COMPLEMENTAR"))
                           .em(108, QStringLiteral("IPI"))
                           .em(113, QStringLiteral("ALIQ."))
                           .em(124, QStringLiteral("BASE CALC.IPI"))
                           .em(147, QStringLiteral("VALOR IPI"))),
            linhaCheia(LinhaRelatorio()
                           .em(6, QStringLiteral("NATUREZA DE OPERAÇÃO"))
                           .em(60, QStringLiteral("CFOP STE ICMS"))
                           .em(75, QStringLiteral("ALIQ."))
                           .em(85, QStringLiteral("BASE CALC.ICMS"))
                           .em(108, QStringLiteral("VALOR ICMS"))
                           .em(120, QStringLiteral("BASE CALC.ICMS ST"))
                           .em(143, QStringLiteral("VALOR ICMS ST"))),
            kCabecalhoMensagem};
}

// Cells are addressed by grid column as colunasItens lays them out, so the ICMS situation is 24
// and the ICMS flag 20. A movement flag other than exactly "S", a blank one included, prints as
// "NÃO MOV.MAT". The discount (15) is printed before the total (14), matching the headings, and
// the last field starts at 138 with width 18, ending at 155.
QStringList blocoItens(const FlexGrid& g, int r, LinhaRelatorio inicio, int classe, int descricao) {
    const QStringList b{
        inicio.em(classe, g.textMatrix(r, 10))
            .em(classe + 9, g.textMatrix(r, 27) == QLatin1String("S") ? QStringLiteral("MOV.MAT") : QStringLiteral("NÃO MOV.MAT"))
            .direita(77, g.textMatrix(r, 11), 18)
            .em(96, g.textMatrix(r, 12))
            .direita(100, g.textMatrix(r, 13), 18)
            .direita(119, g.textMatrix(r, 15), 18)
            .direita(138, g.textMatrix(r, 14), 18),
        LinhaRelatorio()
            .em(descricao, g.textMatrix(r, 42))
            .em(descricao + 46, g.textMatrix(r, 7))
            .em(110, g.textMatrix(r, 16))
            .direita(112, g.textMatrix(r, 17), 6)
            .direita(119, g.textMatrix(r, 18), 18)
            .direita(138, g.textMatrix(r, 19), 18),
        LinhaRelatorio()
            .em(6, g.textMatrix(r, 9) + QStringLiteral(" - ") + g.textMatrix(r, 43))
            .em(61, g.textMatrix(r, 8))
            .em(65, g.textMatrix(r, 24))
            .em(72, g.textMatrix(r, 20))
            .direita(74, g.textMatrix(r, 21), 6)
            .direita(81, g.textMatrix(r, 22), 18)
            .direita(100, g.textMatrix(r, 23), 18)
            .direita(119, g.textMatrix(r, 25), 18)
            .direita(138, g.textMatrix(r, 26), 18)};
    return comMensagem(b, g, r, 28);
}

QList<Coluna> colunasComplemento(bool terceiros) {
    QList<Coluna> c = colunasChave(terceiros, 3, 4);
    colunasImpostosComplemento(c, {5, 2, 24, 6, 15, 25, 26}, true, 28);
    completaChaves(c, 46);
    c << colTexto({}, 27);  // 46: the participant's name
    return c;
}

QList<Coluna> colunasRetidos(bool terceiros) {
    QList<Coluna> c = colunasChave(terceiros, 2, 3);
    // The first column after the message: five leading columns, then 14 or 17 values, then the
    // message, giving 20 or 23.
    const int chave = terceiros ? 20 : 23;
    c << colunaData(QStringLiteral("Emissão"), 4, chave);
    // Select positions: 5-7 PIS, 8-10 Cofins, 11-13 IRRF, 14-16 CSLL, 17-18 contribution, 19-21 rural.
    const QList<QPair<QString, int>> v = {
        {QStringLiteral("Aliq. IRRF"), 11}, {QStringLiteral("Base Calc. IRRF"), 12}, {QStringLiteral("Valor IRRF"), 13},
        {QStringLiteral("Aliq. PIS"), 5}, {QStringLiteral("Base Calc. PIS"), 6}, {QStringLiteral("Valor PIS"), 7},
        {QStringLiteral("Aliq. COFINS"), 8}, {QStringLiteral("Base Calc. COFINS"), 9}, {QStringLiteral("Valor COFINS"), 10},
        {QStringLiteral("Aliq. CSLL"), 14}, {QStringLiteral("Base Calc. CSLL"), 15}, {QStringLiteral("Valor CSLL"), 16},
        {QStringLiteral("Base Calc. Contr. Prev."), 17}, {QStringLiteral("Valor Contr. Prev."), 18},
        {QStringLiteral("Aliq. Contr. Prev. Rural"), 19}, {QStringLiteral("Base Calc. Contr. Prev. Rural"), 20},
        {QStringLiteral("Valor Contr. Prev. Rural"), 21}};
    // Third parties stop before the last three entries, the rural contribution, so these must stay
    // at the end of v. Value i lands in grid column 5 + i, the numbering linhasRetidos reads.
    const int n = terceiros ? 14 : 17;
    for (int i = 0; i < n; ++i) c << colValor(v.at(i).first, v.at(i).second, chave + 1 + i);
    c << colMensagem();
    // One date key and one key per value follow chave: 20 + 1 + 14 is 35 and 23 + 1 + 17 is 41,
    // the column where the participant's name then goes.
    completaChaves(c, terceiros ? 35 : 41);
    c << colTexto({}, 22);  // the participant's name
    return c;
}

// The tax lines of a withheld-tax block; rural adds the rural contribution to the third line.
QStringList linhasRetidos(const FlexGrid& g, int r, bool rural) {
    // The numbers are grid columns, not select positions: the grid shows IRRF first, so it is at 5
    // to 7 and PIS at 8 to 10. Labels are placed so that they end at 37 on the left and 102 on the
    // right: "IRRF" starts at 34 and "PIS/PASEP" at 29.
    LinhaRelatorio a, b, c;
    impostoRetido(a, g, r, false, 34, QStringLiteral("IRRF"), 5, 6, 7);
    impostoRetido(a, g, r, true, 99, QStringLiteral("CSLL"), 14, 15, 16);
    impostoRetido(b, g, r, false, 29, QStringLiteral("PIS/PASEP"), 8, 9, 10);
    impostoRetido(b, g, r, true, 97, QStringLiteral("COFINS"), 11, 12, 13);
    // Only for the own notes' grid. In the third parties' grid column 19 is the message and 20 and
    // 21 are hidden keys, which would be printed as amounts.
    if (rural) impostoRetido(c, g, r, false, 23, QStringLiteral("CONT.PREV.RURAL"), 19, 20, 21);
    // This contribution has no rate column, hence -1. It is written whether or not rural is set,
    // so the block always has three lines.
    impostoRetido(c, g, r, true, 93, QStringLiteral("CONT.PREV."), -1, 17, 18);
    return {a.texto(), b.texto(), c.texto()};
}

}  // namespace vexqz::checks::notas
