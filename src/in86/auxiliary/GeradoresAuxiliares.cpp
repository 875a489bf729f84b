/*
 * Gives the three generator windows what differs between the registers: their texts and options, a
 * selection that builds the query, and a builder for the output record, the last two handed over
 * as functions in the configuration. The position of an option in its list is the tipo that the
 * selection tests. A selection returns SQL with positional placeholders beside its parameters, so
 * a condition and its values have to be added in the same order. The company comes from the
 * session and is the first value bound.
 */
#include "in86/auxiliary/GeradoresAuxiliares.h"

#include <tuple>

#include "common/Session.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

const QString kHintUnidadeExportar = u"Informe o Código da unidade da empresa a exportar. F2- Consulta Unidades."_s;

// Each register row is written once, however many documents name it: the conditions are
// EXISTS over the documents, never joins.
QString existe(const QString& tabela, const QString& coluna, const QString& registro, const QString& data) {
    // The text holds one placeholder for the unit and, when data is given, two more for the first
    // and last day, so the caller binds one or three values in that order. Table and column names
    // are spliced into the SQL as they come and must be constants of the program.
    return u"EXISTS (SELECT 1 FROM "_s + tabela + u" D WHERE D.CODIGOEMP = R.CODIGOEMP AND D.CODIGOUNIDADE = ? AND D."_s +
           coluna + u" = R."_s + registro + (data.isEmpty() ? QString() : u" AND D."_s + data + u" BETWEEN ? AND ?"_s) +
           u')';
}

}  // namespace

// The two rules ask the same question about PAIS and answer it in opposite ways, so at most one of
// state and country is filled in a record. The positions in each rule repeat those of the layout
// and have to follow it if the layout changes.
MontadorRegistro MontadorParticipantes() {
    MontadorRegistro m(LayoutArquivo(u"QZCadastroPJPF"_s), {u"CODPARTICIPANTE"_s});
    // A Brazilian participant gives its state and no country; a foreign one the reverse.
    m.defineRegra(10, [](const RowValues& r, QString* motivo) {
        // Positions 235 to 236 are two characters, so the left-out state is two blanks and the
        // field keeps its width.
        if (!ParticipanteBrasileiro(r.value(u"PAIS"_s).toString())) return QString(2, u' ');
        CampoLayout c{10, u"UF"_s, 235, 236, 'C'};
        return FormataCampo(c, r.value(u"UF"_s), motivo);
    });
    m.defineRegra(11, [](const RowValues& r, QString* motivo) {
        // Positions 237 to 256 are twenty characters, hence twenty blanks for a Brazilian
        // participant.
        if (ParticipanteBrasileiro(r.value(u"PAIS"_s).toString())) return QString(20, u' ');
        CampoLayout c{11, u"País"_s, 237, 256, 'C'};
        return FormataCampo(c, r.value(u"PAIS"_s), motivo);
    });
    return m;
}

MontadorRegistro MontadorItens() { return MontadorRegistro(LayoutArquivo(u"QZCadastroItem"_s), {u"CODIGOITEM"_s}); }

MontadorRegistro MontadorProventosDescontos() {
    return MontadorRegistro(LayoutArquivo(u"QZProvDesc"_s), {u"PROVDESC"_s});
}

// A tipo of 0 adds no condition: the company's whole register is selected, and unit and dates are
// not used. Types 1 and 2 look at the financial titles, type 3 at the fiscal documents.
SelecaoIN86 SelecaoParticipantes(int tipo, const QString& unidade, const QString& ini, const QString& fim) {
    SelecaoIN86 s;
    s.sql = u"SELECT R.DATAATUALIZACAO, R.CODPARTICIPANTE, R.CNPJCPF, R.INSCESTADUAL, R.INSCMUNICIPAL, R.RAZAOSOCIAL, "
            "R.ENDERECO, R.BAIRRO, R.MUNICIPIO, R.UF, R.PAIS, R.CEP FROM QZCadastroPJPF R WHERE R.CODIGOEMP = ?"_s;
    s.params << gSessao().gCodigoEmp;
    if (tipo == 1 || tipo == 2) {
        // Titles are matched by company, kind and operation date, not by unit, so the unit given
        // has no effect on types 1 and 2.
        s.sql += u" AND EXISTS (SELECT 1 FROM QZFinTitulo T WHERE T.CODIGOEMP = R.CODIGOEMP AND "
                 "T.CODPARTICIPANTE = R.CODPARTICIPANTE AND T.TIPO = ? AND T.DATAOPERACAO BETWEEN ? AND ?)"_s;
        s.params << (tipo == 1 ? u"P"_s : u"R"_s) << ini << fim;
    } else if (tipo == 3) {
        // QZFisNFPJM stands twice because a document can name a participant in either of two
        // columns: one that appears just as CODTRANSPORTE is selected as well.
        const QList<std::tuple<QString, QString, QString>> fontes{
            {u"QZFisNFPJM"_s, u"CODPARTICIPANTE"_s, u"DATAEMISSAO"_s},
            {u"QZFisNFPJM"_s, u"CODTRANSPORTE"_s, u"DATAEMISSAO"_s},
            {u"QZFisNFTrM"_s, u"CODPARTICIPANTE"_s, u"DATAENTRADA"_s},
            {u"QZFisNFSrM"_s, u"CODPARTICIPANTE"_s, u"DATAEMISSAO"_s},
            {u"QZFisNFSrTM"_s, u"CODPARTICIPANTE"_s, u"DATAEMISSAO"_s}};
        QStringList ou;
        for (const auto& [tabela, coluna, data] : fontes) {
            ou << existe(tabela, coluna, u"CODPARTICIPANTE"_s, data);
            // Three values for each source, in the order of the placeholders existe writes. With
            // five sources the query binds sixteen values: the company and five times unit, first
            // day and last day.
            s.params << unidade << ini << fim;
        }
        // The parentheses are needed because AND binds tighter than OR: without them the
        // conditions after the first would no longer be tied to the company.
        s.sql += u" AND ("_s + ou.join(u" OR "_s) + u')';
    }
    s.sql += u" ORDER BY R.CODPARTICIPANTE"_s;
    return s;
}

// As with the participants, a tipo of 0 selects the whole register of the company; the other types
// keep the items that at least one of their sources names.
SelecaoIN86 SelecaoItens(int tipo, const QString& unidade, const QString& ini, const QString& fim) {
    SelecaoIN86 s;
    s.sql = u"SELECT R.DATAATUALIZACAO, R.CODIGOITEM, R.DESCRICAO FROM QZCadastroItem R WHERE R.CODIGOEMP = ?"_s;
    s.params << gSessao().gCodigoEmp;
    QStringList ou;
    // Adds a condition together with its values, so the two lists stay in step. Without a date
    // column only the unit is bound: type 2 ends with three values, the company and the unit
    // twice.
    auto fonte = [&](const QString& tabela, const QString& coluna, const QString& data) {
        ou << existe(tabela, coluna, u"CODIGOITEM"_s, data);
        s.params << unidade;
        if (!data.isEmpty()) s.params << ini << fim;
    };
    if (tipo == 1) {
        fonte(u"QZFisNFPJI"_s, u"MERCADORIA"_s, u"DATAEMISSAO"_s);
        // A third party's line takes the entry date of its header.
        ou << u"EXISTS (SELECT 1 FROM QZFisNFTrI D JOIN QZFisNFTrM H ON H.CODIGOEMP = D.CODIGOEMP AND "
              "H.CODIGOUNIDADE = D.CODIGOUNIDADE AND H.CODPARTICIPANTE = D.CODPARTICIPANTE AND "
              "H.TIPODOCUMENTO = D.TIPODOCUMENTO AND H.SERIE = D.SERIE AND H.NUMERO = D.NUMERO "
              "WHERE D.CODIGOEMP = R.CODIGOEMP AND D.CODIGOUNIDADE = ? AND D.MERCADORIA = R.CODIGOITEM AND "
              "H.DATAENTRADA BETWEEN ? AND ?)"_s;
        // Pushed between the first source and the two service sources, just where this condition
        // stands in the list. Moving one without the other would bind values to the wrong
        // placeholders. Type 1 binds thirteen values in all.
        s.params << unidade << ini << fim;
        fonte(u"QZFisNFSrI"_s, u"SERVICO"_s, u"DATAEMISSAO"_s);
        fonte(u"QZFisNFSrTI"_s, u"SERVICO"_s, u"DATAEMISSAO"_s);
    } else if (tipo == 2) {
        // An item counts whether it is the product or the input of a row. No date column is given,
        // so the period does not restrict this type.
        fonte(u"QZEstProduto"_s, u"PRODUTO"_s, {});
        fonte(u"QZEstProduto"_s, u"INSUMO"_s, {});
    } else if (tipo == 3) {
        fonte(u"QZEstEstoque"_s, u"MERCADORIA"_s, u"DATAMOVIMENTO"_s);
        fonte(u"QZEstInv"_s, u"MERCADORIA"_s, u"DATAINV"_s);
    }
    // Type 0 leaves the list empty, and an empty pair of parentheses would not be valid SQL.
    if (!ou.isEmpty()) s.sql += u" AND ("_s + ou.join(u" OR "_s) + u')';
    s.sql += u" ORDER BY R.CODIGOITEM"_s;
    return s;
}

// The option number is ignored, as there is a single selection. The values follow the
// placeholders: company in the outer condition, then unit, first and last COMPETENCIA inside the
// EXISTS.
SelecaoIN86 SelecaoProventosDescontos(int, const QString& unidade, const QString& ini, const QString& fim) {
    SelecaoIN86 s;
    s.sql = u"SELECT R.DATAATUALIZACAO, R.PROVDESC, R.DESCRICAO FROM QZProvDesc R WHERE R.CODIGOEMP = ? AND "_s +
            existe(u"QZFolPagam"_s, u"PROVDESC"_s, u"PROVDESC"_s, u"COMPETENCIA"_s) + u" ORDER BY R.PROVDESC"_s;
    s.params << gSessao().gCodigoEmp << unidade << ini << fim;
    return s;
}

ConfigGerador ConfigParticipantes() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZEExp"_s, u"Gera Arquivo da Receita de Pessoas Físicas e Jurídicas"_s,
                                          u"QZCadastroPJPF"_s, u"Data de Emissão"_s);
    // The order of these entries is the tipo given to SelecaoParticipantes: the third one, index
    // 2, selects the titles whose TIPO is R. A new entry in the middle would shift the meaning of
    // those after it.
    c.opcoes = {{u"Arquivo Único"_s, false, false, true},
                {u"Arquivo para os Reg. do Contas a Pagar"_s, false, true, true},
                {u"Arquivo para os Reg. do Contas a Receber"_s, false, true, true},
                {u"Arquivo para Documentos Fiscais"_s, true, true, false}};
    c.hintOpcao = u"Informe o tipo de Arquivo que deseja gerar."_s;
    c.clickMovesFocus = true;
    c.hintUnidade = kHintUnidadeExportar;
    c.hintInicial = u"Informe a data inicial de Emissão dos Documentos usada no tipo de arquivo selecionado. F2 - "
                    "Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final de Emissão dos Documentos usada no tipo de arquivo selecionado. F2 - Consulta "
                  "o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial de Emissão dos Documentos usada no tipo de arquivo selecionado."_s;
    c.msgFinalVazia = u"Informe a data final de Emissão dos Documentos usada no tipo de arquivo selecionado."_s;
    c.msgVazioTipo0 = u"Não existem registros para os parãmetros informados"_s;
    c.msgVazio = u"Não existem registros para os parâmetros informados"_s;
    c.selecao = SelecaoParticipantes;
    c.montador = MontadorParticipantes;
    // Type 3 is the one whose selection binds the unit.
    c.unidadeNaListagem = [](int tipo) { return tipo == 3; };
    return c;
}

ConfigGerador ConfigItens() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZIExp"_s, u"Gera Arquivo da Receita de Mercadorias e Serviços"_s,
                                          u"QZCadastroItem"_s, u"Período"_s);
    // Same numbering as in SelecaoItens: index 1 is the fiscal documents, 2 the inputs and
    // products, 3 the stock and inventory.
    c.opcoes = {{u"Arquivo Único"_s, false, false, false},
                {u"Arquivo para Documentos Fiscais"_s, true, true, false},
                {u"Arquivo para Insumos/Produtos"_s, true, false, false},
                {u"Arquivo para Controle de Estoque/Registro de Inventário"_s, true, true, false}};
    // Matches the selection, where type 2 binds no dates.
    c.tipoSemPeriodo = 2;
    c.hintOpcao = u"Informe o tipo de Arquivo que deseja gerar."_s;
    c.clickMovesFocus = true;
    c.hintUnidade = kHintUnidadeExportar;
    c.hintInicial = u"Informe a data inicial do período fiscal exportado. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do período fiscal exportado. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos do período fiscal exportado."_s;
    c.msgFinalVazia = u"Informe a data final dos lançamentos do período fiscal exportado."_s;
    c.msgVazioTipo0 = u"Não existem itens cadastrados"_s;
    c.msgVazio = u"Não existem itens cadastrados nos parâmetros informados"_s;
    c.selecao = SelecaoItens;
    c.montador = MontadorItens;
    // Each type from 1 on restricts its sources by unit; type 0 does not.
    c.unidadeNaListagem = [](int tipo) { return tipo >= 1; };
    return c;
}

// No options are set here, which fits a selection that ignores its tipo. Whatever is not assigned
// below keeps the value ConfigGeradorPadrao gave it.
ConfigGerador ConfigProventosDescontos() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZTExp"_s, u"Gera Arquivo da Receita de Proventos/Descontos"_s,
                                          u"QZProvDesc"_s, u"Competência"_s, true);
    c.calendarioInicialParaUnidade = true;
    c.hintInicial = u"Informe a data inicial do período exportado. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do período exportado. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos do período exportado."_s;
    c.msgFinalVazia = u"Informe a data final dos lançamentos do período  exportado."_s;
    c.selecao = SelecaoProventosDescontos;
    c.montador = MontadorProventosDescontos;
    return c;
}

}  // namespace vexqz::in86
