#include "in86/assets/ArquivosBens.h"

#include "common/Session.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

MontadorRegistro MontadorColunas(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                 const QHash<QString, int>& decimais) {
    LayoutIN86 l = LayoutArquivo(tabela);
    for (qsizetype i = 0; i < l.campos.size() && i < colunas.size(); ++i) {
        CampoLayout& c = l.campos[i];
        c.coluna = colunas.at(i);
        if (c.formato == Formato::Regra) {
            c.formato = Formato::Numero;
            c.decimais = decimais.value(c.coluna, 2);
        }
    }
    return MontadorRegistro(l, chave);
}

QList<CampoImportacao> CamposImportacao(const QString& tabela, const QStringList& colunas,
                                        const QHash<QString, int>& decimais) {
    QList<CampoImportacao> l;
    const LayoutIN86 arquivo = LayoutArquivo(tabela);
    for (qsizetype i = 0; i < arquivo.campos.size() && i < colunas.size(); ++i) {
        const CampoLayout& c = arquivo.campos.at(i);
        const bool numero = c.tipo == 'N' && !c.descricao.startsWith(u"Data"_s);
        l << CampoImportacao{c.inicio, c.largura(), colunas.at(i), numero ? decimais.value(colunas.at(i), 2) : -1};
    }
    return l;
}

namespace {
const QStringList kColunasBens{u"NUMEROBEM"_s,       u"NATUREZABEM"_s,    u"NUMEROBEMP"_s,    u"IDENTIFICABEM"_s,
                               u"CODIGOCONTAA"_s,    u"CODIGOCONTAD"_s,   u"DATAAQUISICAO"_s, u"DOCAQUISICAO"_s,
                               u"SERIEAQUISICAO"_s,  u"NUMEROAQUISICAO"_s, u"VALORAQUISORI"_s, u"VALORAQUISREAL"_s,
                               u"NUMEROARQUIVO"_s,   u"DATADEPRECIA"_s,   u"TAXADEPRECIA"_s,  u"VALORDEPRACUM"_s,
                               u"VALORDEPRPER"_s,    u"DATABAIXA"_s};
}  // namespace

MontadorRegistro MontadorBens() { return MontadorColunas(u"QZAtvBens"_s, kColunasBens, {u"NUMEROBEM"_s}); }

SelecaoIN86 SelecaoBens(int, const QString&, const QString& inicial, const QString&) {
    SelecaoIN86 s;
    s.sql = u"SELECT "_s + kColunasBens.join(u", "_s) +
            u" FROM QZAtvBens WHERE CODIGOEMP = ? AND ANOCALENDARIO = ? ORDER BY NUMEROBEM, NATUREZABEM"_s;
    s.params << gSessao().gCodigoEmp << inicial.left(4);
    return s;
}

ConfigGerador ConfigBens() {
    ConfigGerador c;
    c.nome = u"frmMovQZPATBExp"_s;
    c.titulo = u"Gera Arquivo da Receita de Bens no Ano Calendário"_s;
    c.tabela = u"QZAtvBens"_s;
    c.ano = true;
    c.hintAno = u"Informe o Ano."_s;
    c.hintGerar = u"Gera Arquivo da Receita de Bens conforme parâmetros informados"_s;
    c.msgVazioAno = u"Não existem Bens no Ano Calendário informado"_s;
    c.selecao = SelecaoBens;
    c.montador = MontadorBens;
    c.unidadeNaListagem = [](int) { return false; };
    return c;
}

LayoutImportacao LayoutImportacaoBens() {
    LayoutImportacao l;
    l.tabela = u"QZAtvBens"_s;
    l.tamanhos = {271};
    l.campos = CamposImportacao(u"QZAtvBens"_s, kColunasBens);
    l.chave = {u"NUMEROBEM"_s};
    auto v = [](int inicio, int largura, Verificacao tipo, const QString& mensagem) {
        return VerificacaoCampo{inicio, largura, tipo, mensagem + u", registro não será aceito. Linha "_s};
    };
    const QString data = u"Data inválida"_s;
    l.verificacoes = {v(1, 20, Verificacao::NaoBranco, u"Número do Bem inválido"_s),
                      v(87, 28, Verificacao::NaoBranco, u"Conta Contábil inválida"_s),
                      v(143, 8, Verificacao::Data, data),
                      v(171, 17, Verificacao::Numerico, u"Valor de Aquisição inválido"_s),
                      v(188, 17, Verificacao::Numerico, u"Valor de Aquisição em Real inválido"_s),
                      v(217, 8, Verificacao::DataOuZeros, data),
                      v(225, 5, Verificacao::Numerico, u"Valor de percentual de depreciaçao inválido"_s),
                      v(230, 17, Verificacao::Numerico, u"Valor de Depreciação Acumulada inválido"_s),
                      v(247, 17, Verificacao::Numerico, u"Valor de Depreciação no Período inválido"_s),
                      v(264, 8, Verificacao::DataOuZeros, data)};
    return l;
}

}  // namespace vexqz::in86
