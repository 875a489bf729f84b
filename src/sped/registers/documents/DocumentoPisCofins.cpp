/*
 * Describes three kinds of acquisition document (energy, transport, communication) as data that
 * other code reads: tables with their keys, window names, captions, messages and totals checks. An
 * accessor builds its Modulo on the first call and keeps it in a static. monta derives the tables
 * from a name prefix, then imposto and the text helpers fill in the wording, and that order
 * matters because imposto returns a whole new Imposto. The functions at the end work from a
 * finished Modulo: they choose the grid columns, count the tax rows of a document and delete a
 * document with its dependent rows.
 */
#include "sped/registers/documents/DocumentoPisCofins.h"

#include "common/SomasSped.h"
#include "sped/registers/documents/DocumentColumns.h"

namespace vexqz::docs {

namespace {

// Key columns shared by the header, tax and process tables of a kind. contaImpostos binds
// parameters made by the header table to queries on the tax tables, so the columns and their order
// must stay the same in all of them.
QVector<Column> chave(bool tipoNota) {
    QVector<Column> k{{.name = QStringLiteral("CODIGOEMP"), .width = 2},
                      {.name = QStringLiteral("CODIGOUNIDADE"), .width = 8}};
    // TIPONOTA goes between the unit and the model, so a document key has seven columns with it
    // and six without. Key values built by position must follow the same choice.
    if (tipoNota) k << Column{.name = QStringLiteral("TIPONOTA"), .width = 1};
    k << Column{.name = QStringLiteral("MODELONOTA"), .width = 2}
      << Column{.name = QStringLiteral("CODPARTICIPANTE"), .width = 14}
      << Column{.name = QStringLiteral("NUMERO"), .width = 9, .pad = Pad::Zero}
      << Column{.name = QStringLiteral("SERIE"), .width = 4};
    return k;
}

// QLatin1String takes one byte as one character, so column names passed here must be plain ASCII;
// an accented name in UTF-8 would come out garbled.
Column tableText(const char* nome, int largura) { return {.name = QLatin1String(nome), .width = largura}; }
// Amounts declare no width and no padding, unlike the text columns with their fixed widths.
Column tableAmount(const char* nome) { return {.name = QLatin1String(nome), .width = 0, .pad = Pad::None}; }

// The tax rows: the document key, then the row's own key (the tax situation or the nature).
DocumentTable tabelaImposto(const QString& tabela, bool tipoNota, bool natureza, bool pis) {
    // The suffix completes the column names: with PIS the table gets STRIBPIS, BASECALCPIS,
    // ALIQPIS and VALORPIS. imposto composes the same names on its own, so a change here has to be
    // repeated there.
    const QString sufixo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    QVector<Column> k = chave(tipoNota);
    const Column cst{.name = QStringLiteral("STRIB") + sufixo, .width = 2};
    // The last key column tells apart the tax rows of one document. With natureza it is the
    // freight nature, otherwise the tax situation.
    k << (natureza ? Column{.name = QStringLiteral("INDNATFRETE"), .width = 1} : cst);
    QVector<Column> c;
    // When the nature takes the key position, the tax situation becomes an ordinary data column.
    // It must be in one of the two lists and not in both.
    if (natureza) c << cst;
    c << tableText("BCCRED", 2) << tableAmount("VALORTOTALMERC")
      << Column{.name = QStringLiteral("BASECALC") + sufixo, .pad = Pad::None}
      << Column{.name = QStringLiteral("ALIQ") + sufixo, .pad = Pad::None}
      << Column{.name = QStringLiteral("VALOR") + sufixo, .pad = Pad::None} << tableText("CODIGOCONTA", 28);
    return DocumentTable({.table = tabela, .key = k, .columns = c, .details = {}});
}

// The process number completes the document key, so a document can refer to several processes. The
// origin is the sole data column and can change without touching the key.
DocumentTable tabelaProcessosDocumento(const QString& tabela, bool tipoNota) {
    QVector<Column> k = chave(tipoNota);
    k << tableText("NUMEROPROC", 20);
    return DocumentTable({.table = tabela, .key = k, .columns = {tableText("ORIGEM", 1)}, .details = {}});
}

// Builds the description of one tax from scratch; fields not assigned here keep their defaults.
// The table is kept as a bare pointer, so it must outlive the result, which monta ensures for the
// tables it creates.
Imposto imposto(bool pis, const QString& janela, const QString& titulo, const DocumentTable* tabela) {
    Imposto i;
    i.pis = pis;
    i.janela = janela;
    i.titulo = titulo;
    // Column names are composed from this suffix and must match those declared in tabelaImposto
    // for the same tax.
    i.sufixoControles = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    i.colunaCst = QStringLiteral("STRIB") + i.sufixoControles;
    i.colunaBase = QStringLiteral("BASECALC") + i.sufixoControles;
    i.colunaAliquota = QStringLiteral("ALIQ") + i.sufixoControles;
    i.colunaValor = QStringLiteral("VALOR") + i.sufixoControles;
    i.tabelaCst = pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins");
    i.somaTotal = pis ? QStringLiteral("PIS1") : QStringLiteral("COF1");
    i.somaValor = pis ? QStringLiteral("PIS2") : QStringLiteral("COF2");
    i.somaFim = pis ? QStringLiteral("PIST") : QStringLiteral("COFT");
    i.sqlConsultaCst = pis ? QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo")
                           : QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo");
    i.tabela = tabela;
    // The texts are written out for each tax because the Portuguese wording changes with the name,
    // as in "referente ao PIS/Pasep" against "referente a Cofins"; swapping the suffix would not
    // give correct sentences.
    if (pis) {
        i.rotuloCst = QStringLiteral("Código da Situação Tributária referente ao PIS/Pasep");
        i.rotuloBase = QStringLiteral("Base de Calculo do PIS/Pasep");
        i.rotuloValor = QStringLiteral("Valor do PIS/Pasep");
        i.msgCstBranco = QStringLiteral("Código da Situação Tributária referente ao PIS/Pasep inválido. Não pode estar em branco");
        i.msgCstAusente = QStringLiteral("Código da Situação Tributária referente ao PIS/Pasep não cadastrado. Verifique e corrija");
        i.dicaCst = QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/Pasep. F2- Consulta Códigos");
        i.dicaAliquota = QStringLiteral("Informe a aliquota de PIS/Pasep.");
        i.dicaBase = QStringLiteral("Informe o valor da Base de Calculo para o PIS/Pasep.");
        i.dicaValor = QStringLiteral("Informe o valor total de PIS/Pasep.");
        i.tituloConsultaCst = QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS/Pasep");
    } else {
        i.rotuloCst = QStringLiteral("Código da Situação Tributária referente a Cofins");
        i.rotuloBase = QStringLiteral("Base de Calculo da Cofins");
        i.rotuloValor = QStringLiteral("Valor da Cofins");
        i.msgCstBranco = QStringLiteral("Código da Situação Tributária referente a COFINS inválido. Não pode estar em branco");
        i.msgCstAusente = QStringLiteral("Código da Situação Tributária referente a COFINS não cadastrado. Verifique e corrija");
        i.dicaCst = QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos");
        i.dicaAliquota = QStringLiteral("Informe a aliquota de COFINS.");
        i.dicaBase = QStringLiteral("Informe o valor da Base de Calculo para a COFINS.");
        i.dicaValor = QStringLiteral("Informe o valor total de COFINS.");
        i.tituloConsultaCst = QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS");
    }
    return i;
}

// The transport windows name the tax PIS/PASEP and PIS in their labels.
void textosTransporte(Imposto& i) {
    // Cofins keeps its wording from imposto. For PIS, all ten texts of that function's PIS branch
    // are replaced, while the table, columns, window and title stay as they are.
    if (!i.pis) return;
    i.rotuloCst = QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP");
    i.rotuloBase = QStringLiteral("Base de Calculo do PIS");
    i.rotuloValor = QStringLiteral("Valor do PIS");
    i.msgCstBranco = QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em branco");
    i.msgCstAusente = QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e corrija");
    i.dicaCst = QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos");
    i.dicaAliquota = QStringLiteral("Informe a aliquota de PIS.");
    i.dicaBase = QStringLiteral("Informe o valor da Base de Calculo para o PIS.");
    i.dicaValor = QStringLiteral("Informe o valor total de PIS.");
    i.tituloConsultaCst = QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS");
}

// The caption and button hints of a kind's process window, naming its services.
void textosProcesso(Modulo& m, const QString& servicos) {
    // Fills the %1 of the three hints. With "Transportes" the include hint ends in "do documento
    // de Aquisição de Serviços de Transportes no cadastro".
    const QString documento = QStringLiteral("documento de Aquisição de Serviços de ") + servicos;
    m.tituloProcesso = QStringLiteral("Informação Complementar - Processo Referenciado a documentos de Aquisição de "
                                      "Serviços de ") + servicos;
    m.dicaProcIncluir = QStringLiteral("Incluir informações do processo ou ato concessório do %1 no cadastro").arg(documento);
    m.dicaProcAlterar = QStringLiteral("Alterar os dados do processo ou ato concessório do %1").arg(documento);
    m.dicaProcExcluir = QStringLiteral("Excluir Informação do processo ou ato concessório do %1 no cadastro").arg(documento);
}

// Creates the four tables of a kind from its prefix: "QZSFisNFCh" gives QZSFisNFChDp for PIS,
// QZSFisNFChDc for Cofins, QZSFisNFChPr for processes and QZSFisNFChM for the document itself.
// tipoNota and natureza shape the keys and are also stored in the Modulo, so that later code
// follows the same layout.
Modulo monta(const QString& prefixo, bool tipoNota, bool natureza) {
    static QList<DocumentTable*> guardadas;  // the module tables live as long as the program
    // Moves the table to the heap and records its address. Since the list holds pointers, its
    // growth never moves a table, and addresses already given to a Modulo remain valid.
    auto guarda = [](DocumentTable t) {
        auto* p = new DocumentTable(std::move(t));
        guardadas << p;
        return p;
    };
    Modulo m;
    m.prefixo = prefixo;
    m.tipoNota = tipoNota;
    m.chaveNatureza = natureza;
    // The tax tables come first because the header's list of details reads their names from their
    // configuration.
    const DocumentTable* dp = guarda(tabelaImposto(prefixo + QStringLiteral("Dp"), tipoNota, natureza, true));
    const DocumentTable* dc = guarda(tabelaImposto(prefixo + QStringLiteral("Dc"), tipoNota, natureza, false));
    m.processos = guarda(tabelaProcessosDocumento(prefixo + QStringLiteral("Pr"), tipoNota));
    // Cofins, PIS/Pasep and processes go before the document, in this order.
    m.cabecalho = guarda(DocumentTable({.table = prefixo + QStringLiteral("M"),
                                        .key = chave(tipoNota),
                                        .columns = {},
                                        .details = {dc->config().table, dp->config().table,
                                                    prefixo + QStringLiteral("Pr")}}));
    // Just the table pointers are set at this point; the accessors pass them through imposto,
    // which supplies the rest.
    m.pis.tabela = dp;
    m.cofins.tabela = dc;
    return m;
}
}  // namespace

// Energy, water and gas documents: a six-column key without TIPONOTA, and tax rows told apart by
// tax situation. The returned reference stays valid until the program ends.
const Modulo& energia() {
    static const Modulo m = [] {
        Modulo m = monta(QStringLiteral("QZSFisNFEn"), false, false);
        m.menu = QStringLiteral("mnuMovQZSNfEn");
        m.excluirAntes = true;
        m.chaveAposBotoes = true;
        m.descricaoDocumento = QStringLiteral("Energia Elétrica, Água canalizada ou Gás");
        // The argument m.pis.tabela is read before the assignment replaces m.pis, so the pointer
        // set by monta survives. Leaving it out would lose the link to the table.
        m.pis = imposto(true, QStringLiteral("frmMovQZSNfEnDp"),
                        QStringLiteral("Complemento do Documento de Energia Elétrica, Água canalizada ou Gás - PIS/Pasep"),
                        m.pis.tabela);
        m.cofins = imposto(false, QStringLiteral("frmMovQZSNfEnDc"),
                           QStringLiteral("Complemento do Documento de Energia Elétrica, Água canalizada ou Gás - COFINS"),
                           m.cofins.tabela);
        m.tituloGradePis = QStringLiteral("Complemento da Operação (Códigos 06, 28 E 29) - PIS/Pasep");
        m.tituloGradeCofins = QStringLiteral("Complemento da Operação (Códigos 06, 28 E 29) - Cofins");
        m.janelaProcesso = QStringLiteral("frmMovQZSNfEnPr");
        m.tituloProcesso = QStringLiteral("Informação Complementar - Processo Referenciado");
        m.dicaProcIncluir = QStringLiteral("Incluir informações do processo ou ato concessório no cadastro");
        m.dicaProcAlterar = QStringLiteral("Alterar os dados do processo ou ato concessório");
        m.dicaProcExcluir = QStringLiteral("Excluir Informação do processo ou ato concessório no cadastro");
        // Spreads the list over separate text arguments by position, so d must hold at least six
        // values in the order DivergeTotaisDocEnergia takes them.
        m.soma = [](const QString& chave, const QVariantList& d, const QString& excluido, Valor valor) {
            return DivergeTotaisDocEnergia(chave, d[0].toString(), d[1].toString(), d[2].toString(), d[3].toString(),
                                           d[4].toString(), d[5].toString(), excluido, valor);
        };
        return m;
    }();
    return m;
}

// Transport documents: TIPONOTA is in the key and tax rows are told apart by freight nature, with
// the tax situation as data. No soma is assigned, so that member keeps its default.
const Modulo& transporte() {
    static const Modulo m = [] {
        Modulo m = monta(QStringLiteral("QZSFisNFCh"), true, true);
        m.menu = QStringLiteral("mnuMovQZSNfCh");
        m.descricaoDocumento = QStringLiteral("Transporte");
        m.dicaNumero = QStringLiteral("Informe o Número do documento de Aquisição de Serviços de Transportes.");
        m.pis = imposto(true, QStringLiteral("frmMovQZSNfChDp"), QStringLiteral("Complemento do Documento de Transporte - PIS"),
                        m.pis.tabela);
        m.cofins = imposto(false, QStringLiteral("frmMovQZSNfChDc"),
                           QStringLiteral("Complemento do Documento de Transporte - COFINS"), m.cofins.tabela);
        // Must follow the imposto call above, which would otherwise overwrite these texts.
        textosTransporte(m.pis);
        m.tituloGradePis = QStringLiteral(
            "Complemento do Documento de Transporte (Códigos 07, 08, 8b, 09, 10, 11, 26, 27, 57, 63 e 67) - PIS/Pasep");
        m.tituloGradeCofins = QStringLiteral(
            "Complemento do Documento de Transporte (Códigos 07,08, 8b, 09, 10, 11, 26, 27, 57, 63 e 67) - Cofins");
        m.janelaProcesso = QStringLiteral("frmMovQZSNfChPr");
        // Sets the process window's title as well as its three hints, so neither is assigned
        // separately here.
        textosProcesso(m, QStringLiteral("Transportes"));
        return m;
    }();
    return m;
}

// Communication documents: TIPONOTA is in the key as for transport, but tax rows are told apart by
// tax situation as for energy.
const Modulo& comunicacao() {
    static const Modulo m = [] {
        Modulo m = monta(QStringLiteral("QZSFisNFCm"), true, false);
        m.apenasTerceiros = true;
        m.menu = QStringLiteral("mnuMovQZSNfCm");
        m.descricaoDocumento = QStringLiteral("Comunicação e Telecomunicação");
        m.dicaNumero =
            QStringLiteral("Informe o Número do documento de Aquisição de Serviços de Comunicação e Telecomunicacão.");
        m.pis = imposto(true, QStringLiteral("frmMovQZSNfCmDp"),
                        QStringLiteral("Complemento do Documento de Comunicação e Telecomunicação - PIS"), m.pis.tabela);
        m.cofins = imposto(false, QStringLiteral("frmMovQZSNfCmDc"),
                           QStringLiteral("Complemento do Documento de Comunicação e Telecomunicação - COFINS"),
                           m.cofins.tabela);
        textosTransporte(m.pis);
        m.tituloGradePis = QStringLiteral(
            "Complemento do Documento de Comunicação e Telecomunicacão (Códigos 21, 22, 55 e 62) - PIS/Pasep");
        m.tituloGradeCofins = QStringLiteral(
            "Complemento do Documento de Comunicação e Telecomunicacão (Códigos 21, 22, 55 e 62) - Cofins");
        // Makes colunasGradeImposto add the description of the tax situation next to its code.
        m.descricaoCstNaGrade = true;
        m.rotuloTotal = QStringLiteral("Valor total do Serviço");
        m.dicaTotal = QStringLiteral("Informe o valor total do serviço.");
        m.janelaProcesso = QStringLiteral("frmMovQZSNfCmPr");
        textosProcesso(m, QStringLiteral("Comunicação e Telecomunicação"));
        // Reads seven values by position, one more than the energy check, so d must hold at least
        // seven.
        m.soma = [](const QString& chave, const QVariantList& d, const QString& excluido, Valor valor) {
            return DivergeTotaisDocComunicacao(chave, d[0].toString(), d[1].toString(), d[2].toString(),
                                               d[3].toString(), d[4].toString(), d[5].toString(), d[6].toString(),
                                               excluido, valor);
        };
        return m;
    }();
    return m;
}

// Chooses the tax grid layout from the flags of the Modulo: eight columns for transport, eight for
// communication and seven for energy. Code that fills the grid has to follow the returned order,
// since the total changes place between layouts.
QList<ColunaImposto> colunasGradeImposto(const Modulo& m) {
    using C = ColunaImposto;
    // Tested first, so a kind with both flags set would get the nature layout without the
    // description column.
    if (m.chaveNatureza) return {C::Natureza, C::Total, C::Cst, C::BaseCredito, C::Base, C::Aliquota, C::Valor, C::Conta};
    if (m.descricaoCstNaGrade)
        return {C::Cst, C::DescricaoCst, C::BaseCredito, C::Total, C::Base, C::Aliquota, C::Valor, C::Conta};
    return {C::Cst, C::BaseCredito, C::Total, C::Base, C::Aliquota, C::Valor, C::Conta};
}

// The first character of an entry is its code, which textoNaturezaFrete relies on. Codes jump from
// 5 to 9, so a position in the list is not a code: "9 - Outras" is at index 6.
QStringList naturezasFrete() {
    return {QStringLiteral("0 - Operações de vendas, com ônus suportado pelo estabelecimento vendedor"),
            QStringLiteral("1 - Operações de vendas, com ônus suportado pelo adquirente"),
            QStringLiteral("2 - Operações de compras (bens para revenda, matérias prima e outros produtos, geradores de "
                           "crédito)"),
            QStringLiteral("3 - Operações de compras (bens para revenda, matérias prima e outros produtos, não geradores "
                           "de crédito)"),
            QStringLiteral("4 - Transferência de produtos acabados entre estabelecimentos da pessoa jurídica"),
            QStringLiteral("5 - Transferência de produtos em elaboração entre estabelecimentos da pessoa jurídica"),
            QStringLiteral("9 - Outras")};
}

// Turns a stored code into its full entry: " 2 " is trimmed to "2" and gives the first of the two
// purchase texts, while "7" matches nothing and gives an empty string.
QString textoNaturezaFrete(const QString& codigo) {
    const QString c = codigo.trimmed();
    // Needed before the search because every string starts with an empty one: a blank code would
    // otherwise return the entry for 0.
    if (c.size() != 1) return {};
    for (const QString& t : naturezasFrete())
        if (t.startsWith(c)) return t;
    return {};
}

QString textoOrigemProcesso(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c == QLatin1String("1")) return QStringLiteral("1 - Justiça Federal");
    if (c == QLatin1String("3")) return QStringLiteral("3 - Secretaria da Receita Federal do Brasil");
    if (c == QLatin1String("9")) return QStringLiteral("9 - Outros");
    // An unlisted code comes back trimmed instead of being dropped, so "2" is still shown as "2"
    // and a blank gives an empty string.
    return c;
}

// Adds up the rows of both tax tables for one document: two PIS rows and one Cofins row give 3.
int contaImpostos(Database& db, const Modulo& m, const QVariantList& chave) {
    int n = 0;
    // One set of parameters serves both queries, because the tax tables' keys begin with the
    // header's key columns. They must agree in number and order with the placeholders of
    // condicaoDocumento.
    const QVariantList p = m.cabecalho->keyParams(chave);
    for (const DocumentTable* t : {m.pis.tabela, m.cofins.tabela}) {
        // SQL cannot bind a table name as a parameter, so it is put into the text; it comes from
        // the module's own configuration, while the key values are bound.
        const auto r = db.first(QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(t->config().table) +
                                    m.condicaoDocumento(),
                                p);
        // A query without a result row adds nothing, so a total of 0 does not by itself prove that
        // both tables were read.
        if (r) n += r->value(0).toInt();
    }
    return n;
}

// The header table knows its dependent tables from monta, so this one call covers the Cofins, PIS
// and process rows as well as the document. The result is passed on unchanged from
// removeWithDetails.
int excluiDocumento(Database& db, const Modulo& m, const QVariantList& chave) {
    return m.cabecalho->removeWithDetails(db, chave);
}

}  // namespace vexqz::docs
