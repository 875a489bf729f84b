/*
 * Describes the yearly asset file in both directions from one list of columns. For generating,
 * ConfigBens hands the generator window SelecaoBens, which picks the rows, and MontadorBens, which
 * builds the record. For importing, LayoutImportacaoBens gives the line length, the fields and the
 * checks that refuse a line.
 */
#include "in86/assets/ArquivosBens.h"

#include "common/Session.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {
// The query, the record builder and the import fields all take this order, so moving a column
// changes the file read and written together.
const QStringList kColunasBens{u"NUMEROBEM"_s,       u"NATUREZABEM"_s,    u"NUMEROBEMP"_s,    u"IDENTIFICABEM"_s,
                               u"CODIGOCONTAA"_s,    u"CODIGOCONTAD"_s,   u"DATAAQUISICAO"_s, u"DOCAQUISICAO"_s,
                               u"SERIEAQUISICAO"_s,  u"NUMEROAQUISICAO"_s, u"VALORAQUISORI"_s, u"VALORAQUISREAL"_s,
                               u"NUMEROARQUIVO"_s,   u"DATADEPRECIA"_s,   u"TAXADEPRECIA"_s,  u"VALORDEPRACUM"_s,
                               u"VALORDEPRPER"_s,    u"DATABAIXA"_s};
}  // namespace

MontadorRegistro MontadorBens() { return MontadorColunas(u"QZAtvBens"_s, kColunasBens, {u"NUMEROBEM"_s}); }

// Only the start date is used, and of it only the year: "20240101" gives "2024". Type, unit and
// end date are there for the common signature.
SelecaoIN86 SelecaoBens(int, const QString&, const QString& inicial, const QString&) {
    SelecaoIN86 s;
    s.sql = u"SELECT "_s + kColunasBens.join(u", "_s) +
            u" FROM QZAtvBens WHERE CODIGOEMP = ? AND ANOCALENDARIO = ? ORDER BY NUMEROBEM, NATUREZABEM"_s;
    s.params << gSessao().gCodigoEmp << inicial.left(4);
    return s;
}

ConfigGerador ConfigBens() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZPATBExp"_s, u"Gera Arquivo da Receita de Bens no Ano Calendário"_s,
                                          u"QZAtvBens"_s, {});
    c.ano = true;
    c.hintAno = u"Informe o Ano."_s;
    c.hintGerar = u"Gera Arquivo da Receita de Bens conforme parâmetros informados"_s;
    c.msgVazioAno = u"Não existem Bens no Ano Calendário informado"_s;
    c.selecao = SelecaoBens;
    c.montador = MontadorBens;
    return c;
}

// Positions count from 1 and come with a length: the last check starts at 264 and takes 8, ending
// at 271, the full line.
LayoutImportacao LayoutImportacaoBens() {
    LayoutImportacao l;
    l.tabela = u"QZAtvBens"_s;
    l.tamanhos = {271};
    l.campos = CamposImportacao(u"QZAtvBens"_s, kColunasBens);
    l.chave = {u"NUMEROBEM"_s};
    const QString data = u"Data inválida"_s;
    l.verificacoes = {VerificacaoRecusa(1, 20, Verificacao::NaoBranco, u"Número do Bem inválido"_s),
                      VerificacaoRecusa(87, 28, Verificacao::NaoBranco, u"Conta Contábil inválida"_s),
                      VerificacaoRecusa(143, 8, Verificacao::Data, data),
                      VerificacaoRecusa(171, 17, Verificacao::Numerico, u"Valor de Aquisição inválido"_s),
                      VerificacaoRecusa(188, 17, Verificacao::Numerico, u"Valor de Aquisição em Real inválido"_s),
                      VerificacaoRecusa(217, 8, Verificacao::DataOuZeros, data),
                      VerificacaoRecusa(225, 5, Verificacao::Numerico, u"Valor de percentual de depreciaçao inválido"_s),
                      VerificacaoRecusa(230, 17, Verificacao::Numerico, u"Valor de Depreciação Acumulada inválido"_s),
                      VerificacaoRecusa(247, 17, Verificacao::Numerico, u"Valor de Depreciação no Período inválido"_s),
                      VerificacaoRecusa(264, 8, Verificacao::DataOuZeros, data)};
    return l;
}

}  // namespace vexqz::in86
