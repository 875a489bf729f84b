// What the note checks share: the key joins of a family, the "Valida" sub-queries, the result
// title, the window's frame and the report pieces that recur across the families.
#include "checks/in86/NotasIN86.h"

#include "platform/FlexGrid.h"

namespace vexqz::checks::notas {

QString juncao(const FamiliaNotas& f, const QString& a, const QString& b, bool linha) {
    QStringList colunas{QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")};
    colunas += f.chave;
    if (linha) colunas << QStringLiteral("LINHA");
    QStringList p;
    for (const QString& c : colunas) p << b + QLatin1Char('.') + c + QStringLiteral(" = ") + a + QLatin1Char('.') + c;
    return p.join(QStringLiteral(" AND "));
}

QString semNota(const FamiliaNotas& f, const QString& a, bool linha) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + (linha ? f.linhas : f.mestre) + QStringLiteral(" X WHERE ") +
           juncao(f, a, QStringLiteral("X"), linha) + QLatin1Char(')');
}

QString linhasDaNota(const FamiliaNotas& f, const QString& m) {
    return f.linhas + QStringLiteral(" D WHERE ") + juncao(f, m, QStringLiteral("D"));
}

QString semParticipante(const QString& a) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroPJPF X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                          "X.CODPARTICIPANTE = %1.CODPARTICIPANTE)")
        .arg(a);
}

QString semItem(const QString& a, const QString& coluna) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroItem X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                          "X.CODIGOITEM = %1.%2)")
        .arg(a, coluna);
}

QString semSituacao(const QString& a, bool pis) {
    return pis ? QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTPis X WHERE X.CODIGO = %1.STRIBPIS)").arg(a)
               : QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTCofins X WHERE X.CODIGO = %1.STRIBCOFINS)").arg(a);
}

QString tituloNotas(const CheckWindow& w, const QString& base, const QList<QPair<QString, QString>>& sem,
                    const QString& com, const QString& cadastrados) {
    QString meio;
    for (const auto& c : sem)
        if (w.marcado(c.first)) meio += c.second;
    QString s = base;
    if (!meio.isEmpty()) s += QStringLiteral(" sem") + meio + cadastrados;
    s += com;
    if (meio.isEmpty() && com.isEmpty()) s += QStringLiteral(" nos parâmetros informados");
    return s;
}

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
    for (const auto& c : caixas) {
        d.nomesCaixas << c.first;
        d.caixas << c.second;
    }
    return d;
}

QList<QPair<QString, QString>> caixasComplemento(const QString& mestre, bool mestrePrimeiro) {
    QList<QPair<QString, QString>> c{{QStringLiteral("chkSTPis"), QStringLiteral("Sit. Tributária PIS/Pasep")},
                                     {QStringLiteral("chkSTCofins"), QStringLiteral("Sit. Tributária Cofins")}};
    const QPair<QString, QString> linha{QStringLiteral("chkMestre"), mestre};
    if (mestrePrimeiro) c.prepend(linha);
    else c.append(linha);
    return c;
}

QString tituloComplemento(const CheckWindow& w, const QString& base, const QString& cofins) {
    return tituloNotas(w, base,
                       {{QStringLiteral("chkSTPis"), QStringLiteral(" Sit. Trib. do PIS/Pasep")},
                        {QStringLiteral("chkSTCofins"), QStringLiteral(" Sit. Trib. da ") + cofins},
                        {QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Linha)")}});
}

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
    for (int i = 0; i < nomes.size(); ++i)
        if (f.marcada(nomes.at(i))) t += textos.value(i);
    return t.isEmpty() ? QStringLiteral(" ") : QStringLiteral("VALIDA:") + t;
}

QString textoFaixa(const FiltrosConsulta& f, const QString& rotulo, const QString& nome) {
    return rotulo + f.texto(nome + QStringLiteral("Inicial")) + QStringLiteral(" ATÉ ") + f.texto(nome + QStringLiteral("Final"));
}

QString textoEmissao(const FiltrosConsulta& f) {
    return textoPeriodo(QStringLiteral("DATA DE EMISSÃO"), f.texto(QStringLiteral("txtInicial")),
                        f.texto(QStringLiteral("txtFinal")));
}

QString linhaCheia(const LinhaRelatorio& l) { return l.texto().leftJustified(155, QLatin1Char(' ')); }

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
    if (divisao) {
        const QStringList rotulos = {QStringLiteral("VALOR (SOBRE REC.EXP.)"), QStringLiteral("VALOR (TRIB.MERC.INT.)"),
                                     QStringLiteral("VALOR (NÃO TRIB.MERC.INT.)")};
        for (int i = 0; i < 3; ++i)
            out << LinhaRelatorio().em(107, rotulos.at(i)).direita(134, g.textMatrix(r, b + 7 + i), 22).texto();
    }
    out << LinhaRelatorio().em(53, g.textMatrix(r, b + 1)).texto();
    return out;
}

LinhaRelatorio& impostoRetido(LinhaRelatorio& l, const FlexGrid& g, int r, bool direita, int rotulo, const QString& texto,
                              int aliquota, int base, int valor) {
    const int x = direita ? 104 : 39;
    l.em(rotulo, texto);
    if (aliquota >= 0) l.direita(x, g.textMatrix(r, aliquota), 6);
    return l.direita(x + 7, g.textMatrix(r, base), 22).direita(x + 30, g.textMatrix(r, valor), 22);
}

}  // namespace vexqz::checks::notas
