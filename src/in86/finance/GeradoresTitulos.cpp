/*
 * Supplies the two text-file sides of the titles: a selection and record builder for the generated
 * file, and a layout for reading the same record back in. One column list serves both the query
 * and the builder, so their order cannot drift apart. The register text, "CP" or "CR", travels
 * through every function that depends on it and becomes the TIPO letter wherever the table is read
 * or written.
 */
#include "in86/finance/GeradoresTitulos.h"

#include "common/Session.h"
#include "in86/finance/RegrasTitulos.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {
// This is the order of the fields in the record as well as of the selected columns. It matches the
// positions in LayoutImportacaoTitulos, so a change here has to be made there too.
const QStringList kColunas{u"CODIGOCONTA"_s,    u"CODPARTICIPANTE"_s, u"DATAOPERACAO"_s,    u"HISTORICO"_s,
                           u"VALOROPERACAO"_s,  u"TIPOOPERACAO"_s,    u"TIPODOCUMENTO"_s,   u"NUMERODOCUMENTO"_s,
                           u"VALORORIGINAL"_s,  u"DATAEMISSAO"_s,     u"DATAVENCIMENTO"_s,  u"NUMEROARQUIVO"_s};
}  // namespace

// The second list is the title's key without the company code, which the selection already fixes
// to one value.
MontadorRegistro MontadorTitulos() {
    return MontadorColunas(u"QZFinTitulo"_s, kColunas,
                           {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"NUMERODOCUMENTO"_s, u"DATAOPERACAO"_s,
                            u"TIPOOPERACAO"_s});
}

// Both ends of the period are included. The four parameters follow the question marks: company,
// register letter, first date, last date.
SelecaoIN86 SelecaoTitulos(const QString& registro, const QString& ini, const QString& fim) {
    // The rest of the key closes the order, so the same rows always give the same file.
    return {u"SELECT "_s + kColunas.join(u", "_s) +
                u" FROM QZFinTitulo WHERE CODIGOEMP = ? AND TIPO = ? AND DATAOPERACAO >= ? AND DATAOPERACAO <= ? "
                "ORDER BY CODIGOCONTA, CODPARTICIPANTE, DATAOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, TIPOOPERACAO"_s,
            {gSessao().gCodigoEmp, LetraRegistroTitulos(registro), ini, fim}};
}

ConfigGerador ConfigTitulos(const QString& registro) {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZFINTExp"_s,
                                          u"Gera Arquivos da Receita de Registro do "_s + NomeRegistroTitulos(registro),
                                          u"QZFinTitulo"_s, u"Data das Operações"_s);
    // Titles carry no unit column, and the selection below ignores the unit it is offered.
    c.semUnidade = true;
    c.hintInicial = u"Informe a data inicial dos registros. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final dos registros. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos registros"_s;
    c.msgFinalVazia = u"Informe a data final dos registros."_s;
    // The register is captured by value, because the function is called after ConfigTitulos has
    // returned.
    c.selecao = [registro](int, const QString&, const QString& ini, const QString& fim) {
        return SelecaoTitulos(registro, ini, fim);
    };
    c.montador = MontadorTitulos;
    c.tipoListagem = registro;
    return c;
}

// Positions count from 1 and the fields follow one another without gaps: the account takes 1 to
// 28, the participant starts at 29, and the last field starts at 167 with 12 characters, ending at
// 178, the only record length accepted.
LayoutImportacao LayoutImportacaoTitulos(const QString& registro) {
    // The text ends in "Linha " so that a line number can follow it. Messages built from it must
    // keep it last.
    const QString recusa = u", registro não será aceito. Linha "_s;
    const QString data = u"Data inválida"_s + recusa;
    LayoutImportacao l;
    l.tabela = u"QZFinTitulo"_s;
    l.tamanhos = {178};
    // The participant code and the operation date are set before the field list, which reuses
    // them; each position is thus written once for both uses.
    l.codigo = {29, 14, u"CODPARTICIPANTE"_s};
    l.data = {43, 8, u"DATAOPERACAO"_s};
    l.msgCodigoBranco = u"Código Participante inválido"_s + recusa;
    l.campos = {{1, 28, u"CODIGOCONTA"_s},
                l.codigo,
                l.data,
                {51, 50, u"HISTORICO"_s},
                {101, 17, u"VALOROPERACAO"_s, 2},
                {118, 1, u"TIPOOPERACAO"_s},
                {119, 3, u"TIPODOCUMENTO"_s},
                {122, 12, u"NUMERODOCUMENTO"_s},
                {134, 17, u"VALORORIGINAL"_s, 2},
                {151, 8, u"DATAEMISSAO"_s},
                {159, 8, u"DATAVENCIMENTO"_s},
                {167, 12, u"NUMEROARQUIVO"_s}};
    // TIPO is not part of the key, so a receivable and a payable with the same five values are one
    // and the same title to the table.
    l.chave = {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"NUMERODOCUMENTO"_s, u"DATAOPERACAO"_s, u"TIPOOPERACAO"_s};
    l.verificacoes = {
        VerificacaoRecusa(1, 28, Verificacao::NaoBranco, u"Conta Contábil inválida"_s),
        {29, 14, Verificacao::NaoBranco, l.msgCodigoBranco},
        {43, 8, Verificacao::Data, data},
        VerificacaoRecusa(101, 17, Verificacao::Numerico, u"Valor da Operação inválida"_s),
        VerificacaoRecusa(118, 1, Verificacao::Opcoes, u"Tipo de Operação inválida"_s, {u"C"_s, u"P"_s, u"R"_s, u"B"_s}),
        VerificacaoRecusa(134, 17, Verificacao::Numerico, u"Valor Original do Título inválido"_s),
        {151, 8, Verificacao::Data, data},
        {159, 8, Verificacao::Data, data}};
    l.colunaRegistro = u"TIPO"_s;
    // Names the opposite register: while importing "CR", a refused key is reported as registered
    // in "CP".
    l.msgOutroRegistro = u"Registro cadastrado no "_s + NomeRegistroTitulos(registro == u"CR"_s ? u"CP"_s : u"CR"_s) +
                         recusa;
    return l;
}

JanelaImportacaoTexto* novoFrmMovQZFINTItx(const QString& registro) {
    auto* j = new JanelaImportacaoTexto(u"frmMovQZFINTItx"_s,
                                        u"Importação de Registros do "_s + NomeRegistroTitulos(registro) +
                                            u" de Arquivo Texto"_s,
                                        LayoutImportacaoTitulos(registro));
    // Every row written belongs to the window's register.
    j->defineParametro({nullptr, {}, [registro] {
                            // The text record has no field for TIPO, so the letter is supplied
                            // here from the register the window was opened for.
                            return QList<QPair<QString, QVariant>>{
                                qMakePair(u"TIPO"_s, QVariant(LetraRegistroTitulos(registro)))};
                        }});
    return j;
}

}  // namespace vexqz::in86
