/*
 * Prepares the IN86 files of the chart of accounts, the operation natures and the cost centres,
 * limited to codes used in a period. The last two are plain: a selection gives SQL with its bound
 * values, a builder gives the layout, and the configuration joins them. The chart of accounts
 * cannot come from one query, since the accounts above the used ones must be found by climbing, so
 * ContasArquivoPlano makes a list in memory and GeraArquivoPlanoContas turns it into records. The
 * company comes from the session throughout.
 */
#include "in86/codes/ArquivosCodigos.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Pads a code to 28 characters and cuts a longer one, so that codes differing only in trailing
// blanks give the same key. An empty code becomes 28 blanks, which ends the climb in
// ContasArquivoPlano.
QString codigo28(const QString& c) { return c.leftJustified(28, u' ', true); }

// The layout of a kind with the columns of its register.
LayoutIN86 comColunas(const QString& tabela, const QStringList& colunas) {
    LayoutIN86 l = LayoutArquivo(tabela);
    // The sequence counts from 1 and the list from 0: the field with seq 2 takes colunas.at(1).
    // The order of the names therefore decides which column fills which field, and a field beyond
    // the list keeps what LayoutArquivo gave it.
    for (CampoLayout& c : l.campos)
        if (c.seq >= 1 && c.seq <= colunas.size()) c.coluna = colunas.at(c.seq - 1);
    return l;
}

// The condition "account X is used in the period" of each kind, with its bound values.
QString usoDaConta(int tipo, const QString& x, QVariantList& params, const QString& primeiro, const QString& ultimo,
                   const QString& ano) {
    // Each case appends its values in the order of the question marks in the text it returns, so
    // the caller must add the text to the statement in the same order as it calls this function.
    switch (tipo) {
    case 0:
        // A balance row alone does not count as use: a debit, a credit or a final balance other
        // than zero is needed.
        params << primeiro << ultimo;
        return u"EXISTS (SELECT 1 FROM QZCtbSaldo B WHERE B.CODIGOEMP = %1.CODIGOEMP AND B.CODIGOCONTA = %1.CODIGOCONTA "
               "AND B.DATASALDOINI >= ? AND B.DATASALDOINI <= ? "
               "AND (B.VALORDEBITO <> 0 OR B.VALORCREDITO <> 0 OR B.VALORSALDOFIN <> 0))"_s.arg(x);
    case 1:
    case 2:
        // Types 1 and 2 share the query and differ only in the bound title type, P or R.
        params << (tipo == 1 ? u"P"_s : u"R"_s) << primeiro << ultimo;
        return u"EXISTS (SELECT 1 FROM QZFinTitulo T WHERE T.CODIGOEMP = %1.CODIGOEMP AND T.CODIGOCONTA = %1.CODIGOCONTA "
               "AND T.TIPO = ? AND T.DATAOPERACAO >= ? AND T.DATAOPERACAO <= ?)"_s.arg(x);
    default:
        // Type 3 and any number not handled above end here. An asset names two accounts and either
        // one counts; the match is by year, without the months.
        params << ano;
        return u"EXISTS (SELECT 1 FROM QZAtvBens A WHERE A.CODIGOEMP = %1.CODIGOEMP "
               "AND (%1.CODIGOCONTA = A.CODIGOCONTAA OR %1.CODIGOCONTA = A.CODIGOCONTAD) AND A.ANOCALENDARIO = ?)"_s.arg(x);
    }
}

struct ContaLida {
    QString data, codigo, tipo, totaliza, grau, descricao;
};

// Reads by position, so the order here must follow kColunasConta exactly.
ContaLida contaDe(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

// The type is passed separately from the account so that the climbed accounts can be written as S.
// The degree only decides the blank total and does not reach the file record.
ContaArquivo registroDe(const ContaLida& c, const QString& tipo) {
    // A top-level account totalizes into nothing, whatever the column holds.
    return {c.data, c.codigo, tipo, c.grau.trimmed() == u"1"_s ? QString(28, u' ') : c.totaliza, c.descricao};
}

const QString kColunasConta = u"DATAATUALIZACAO, CODIGOCONTA, TIPOCONTA, CONTATOTALIZA, GRAU, DESCRICAO"_s;

}  // namespace

QList<ContaArquivo> ContasArquivoPlano(int tipo, const QString& inicial, const QString& final) {
    const QString empresa = gSessao().gCodigoEmp;
    // The period is widened to whole months: 20240215 to 20240220 becomes 20240201 to 20240231.
    // The last value need not be a real date, as it is only an upper bound that no day of the
    // month exceeds.
    const QString primeiro = inicial.left(6) + u"01"_s;
    const QString ultimo = final.left(6) + u"31"_s;
    const QString ano = inicial.left(4);

    // The values must follow the statement: company, use of P, company again, use of F. For type 0
    // that makes six: company, first, last, company, first, last.
    QVariantList params{empresa};
    QString sql = u"SELECT "_s + kColunasConta + u" FROM QZPlanoContas P WHERE P.CODIGOEMP = ? AND P.TIPOCONTA = 'A' AND "_s +
                  usoDaConta(tipo, u"P"_s, params, primeiro, ultimo, ano);
    params << empresa;
    // Adds the synthetic accounts directly above a used account. The two halves cannot return the
    // same row, because one takes type A and the other type S.
    sql += u" UNION ALL SELECT "_s + kColunasConta +
           u" FROM QZPlanoContas S WHERE S.CODIGOEMP = ? AND S.TIPOCONTA = 'S' AND EXISTS (SELECT 1 FROM QZPlanoContas F "
           "WHERE F.CODIGOEMP = S.CODIGOEMP AND F.CONTATOTALIZA = S.CODIGOCONTA AND "_s +
           usoDaConta(tipo, u"F"_s, params, primeiro, ultimo, ano) + u')';

    QList<ContaLida> principais;
    {
        QSqlQuery q = gBancoDados().select(sql, params);
        while (q.next()) principais << contaDe(q);
    }
    // Code order as the file wants it, whatever the server's collation.
    std::sort(principais.begin(), principais.end(),
              [](const ContaLida& a, const ContaLida& b) { return a.codigo < b.codigo; });

    QList<ContaArquivo> out;
    if (principais.isEmpty()) return out;

    // The synthetic accounts, read once for the climbs.
    QHash<QString, ContaLida> sinteticas;
    {
        QSqlQuery q = gBancoDados().select(
            u"SELECT "_s + kColunasConta + u" FROM QZPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'S'"_s, {empresa});
        while (q.next()) {
            const ContaLida c = contaDe(q);
            // Keyed by the padded code because the climb looks parents up by their padded
            // CONTATOTALIZA.
            sinteticas.insert(codigo28(c.codigo), c);
        }
    }

    QSet<QString> escritas;
    // A map, so that an ancestor shared by several branches is kept once and the ancestors come
    // out in code order.
    QMap<QString, ContaLida> acima;
    for (const ContaLida& c : std::as_const(principais)) {
        out << registroDe(c, c.tipo);
        escritas.insert(codigo28(c.codigo));
        if (c.tipo != u"S"_s) continue;
        // Remembers the codes met on this climb, so that an account totalizing into itself, or a
        // ring of accounts, ends the loop.
        QSet<QString> vistas{codigo28(c.codigo)};
        QString codigo = codigo28(c.totaliza);
        while (!codigo.trimmed().isEmpty() && !vistas.contains(codigo)) {
            const auto it = sinteticas.constFind(codigo);
            // A parent that is not a synthetic account of this company ends the climb quietly; the
            // ancestors found so far stay.
            if (it == sinteticas.constEnd()) break;
            vistas.insert(codigo);
            acima.insert(codigo, *it);
            codigo = codigo28(it->totaliza);
        }
    }
    // Ancestors go after the sorted accounts, not merged among them, and those already written are
    // skipped.
    for (auto it = acima.cbegin(); it != acima.cend(); ++it)
        if (!escritas.contains(it.key())) out << registroDe(*it, u"S"_s);
    return out;
}

MontadorRegistro MontadorPlanoContas() {
    return MontadorRegistro(comColunas(u"QZPlanoContas"_s, {u"DATAATUALIZACAO"_s, u"CODIGOCONTA"_s, u"TIPOCONTA"_s,
                                                             u"CONTATOTALIZA"_s, u"DESCRICAO"_s}),
                            {u"CODIGOCONTA"_s});
}

MontadorRegistro MontadorNaturezas() {
    return MontadorRegistro(comColunas(u"QZNatOperacao"_s, {u"DATAATUALIZACAO"_s, u"CODIGONTOP"_s, u"DESCRICAO"_s}),
                            {u"CODIGONTOP"_s});
}

MontadorRegistro MontadorCentrosCusto() {
    return MontadorRegistro(comColunas(u"QZCentroCusto"_s, {u"DATAATUALIZACAO"_s, u"CENTROCUSTO"_s, u"DESCRICAO"_s}),
                            {u"CENTROCUSTO"_s});
}

ResultadoGeracao GeraArquivoPlanoContas(const QString& caminho, int tipo, const QString& inicial, const QString& final) {
    return GeraArquivoIN86(caminho, MontadorPlanoContas(), [&] {
        QSqlRecord modelo;
        // The names match the columns of MontadorPlanoContas, and the setValue positions below
        // follow this order.
        for (const char* c : {"DATAATUALIZACAO", "CODIGOCONTA", "TIPOCONTA", "CONTATOTALIZA", "DESCRICAO"})
            modelo.append(QSqlField(QString::fromLatin1(c), QMetaType(QMetaType::QString)));
        QList<QSqlRecord> linhas;
        for (const ContaArquivo& c : ContasArquivoPlano(tipo, inicial, final)) {
            QSqlRecord linha = modelo;
            linha.setValue(0, c.data);
            linha.setValue(1, c.codigo);
            linha.setValue(2, c.tipo);
            linha.setValue(3, c.totaliza);
            linha.setValue(4, c.descricao);
            linhas << linha;
        }
        return linhas;
    });
}

// A nature is used when an own-note line or a third-party line of the unit names it. The first is
// dated by the line itself; the second needs the join, as the entry date is read from the note
// header. EXISTS keeps each nature to one row however many lines use it.
SelecaoIN86 SelecaoNaturezas(int, const QString& unidade, const QString& ini, const QString& fim) {
    SelecaoIN86 s;
    s.sql = u"SELECT N.DATAATUALIZACAO, N.CODIGONTOP, N.DESCRICAO FROM QZNatOperacao N WHERE N.CODIGOEMP = ? AND ("
            "EXISTS (SELECT 1 FROM QZFisNFPJI L WHERE L.CODIGOEMP = N.CODIGOEMP AND L.CODIGOUNIDADE = ? AND "
            "L.NATUREZAOPER = N.CODIGONTOP AND L.DATAEMISSAO >= ? AND L.DATAEMISSAO <= ?) OR "
            "EXISTS (SELECT 1 FROM QZFisNFTrI L JOIN QZFisNFTrM H ON H.CODIGOEMP = L.CODIGOEMP AND "
            "H.CODIGOUNIDADE = L.CODIGOUNIDADE AND H.CODPARTICIPANTE = L.CODPARTICIPANTE AND "
            "H.TIPODOCUMENTO = L.TIPODOCUMENTO AND H.SERIE = L.SERIE AND H.NUMERO = L.NUMERO "
            "WHERE L.CODIGOEMP = N.CODIGOEMP AND L.CODIGOUNIDADE = ? AND L.NATUREZAOPER = N.CODIGONTOP AND "
            "H.DATAENTRADA >= ? AND H.DATAENTRADA <= ?)) ORDER BY N.CODIGONTOP"_s;
    // Unit and dates are bound twice, once for each EXISTS, after the company.
    s.params << gSessao().gCodigoEmp << unidade << ini << fim << unidade << ini << fim;
    return s;
}

// The type and the unit are ignored: use is looked up in the accounting entries of the whole
// company, in line with semUnidade in ConfigCentrosCusto.
SelecaoIN86 SelecaoCentrosCusto(int, const QString&, const QString& ini, const QString& fim) {
    SelecaoIN86 s;
    s.sql = u"SELECT C.DATAATUALIZACAO, C.CENTROCUSTO, C.DESCRICAO FROM QZCentroCusto C WHERE C.CODIGOEMP = ? AND "
            "EXISTS (SELECT 1 FROM QZCtbLanc L WHERE L.CODIGOEMP = C.CODIGOEMP AND L.CENTROCUSTO = C.CENTROCUSTO AND "
            "L.DATALANCAMENTO >= ? AND L.DATALANCAMENTO <= ?) ORDER BY C.CENTROCUSTO"_s;
    s.params << gSessao().gCodigoEmp << ini << fim;
    return s;
}

ConfigGerador ConfigPlanoContas() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZPExp"_s, u"Gera Arquivo da Receita do Plano de Contas"_s,
                                          u"QZPlanoContas"_s, u"Período"_s);
    // The order of the options matches the type numbers of usoDaConta: 0 accounting, 1 payable, 2
    // receivable, 3 assets. Moving one means changing the cases there.
    c.opcoes = {{u"Arquivo para os Registros Contábeis"_s, false, true, false},
                {u"Arquivo para os Reg. do Contas a Pagar"_s, false, true, false},
                {u"Arquivo para os Reg. do Contas a Receber"_s, false, true, false},
                {u"Arquivo para o Controle Patrimonial"_s, false, true, false}};
    c.semUnidade = true;
    c.mantemTipo = true;
    c.hintOpcao = u"Informe o tipo de Arquivo que deseja gerar."_s;
    c.hintInicial = u"Informe a data inicial do período. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do período. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos."_s;
    c.msgFinalVazia = u"Informe a data final do lançamentos."_s;
    // Sets a function of its own in place of selecao and montador, because the account list is
    // assembled in memory. The unit is dropped here.
    c.geraArquivo = [](const QString& caminho, int tipo, const QString&, const QString& ini, const QString& fim) {
        return GeraArquivoPlanoContas(caminho, tipo, ini, fim);
    };
    return c;
}

ConfigGerador ConfigNaturezas() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZNExp"_s, u"Gera Arquivo da Receita de Natureza da Operação"_s,
                                          u"QZNatOperacao"_s, u"Período"_s);
    c.hintUnidade = u"Informe o Código da unidade da empresa a exportar. F2- Consulta Unidades."_s;
    c.hintInicial = u"Informe a data inicial do período fiscal exportado. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do período fiscal exportado. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos do período fiscal exportado."_s;
    c.msgFinalVazia = u"Informe a data final dos lançamentos do período fiscal exportado."_s;
    c.selecao = SelecaoNaturezas;
    c.montador = MontadorNaturezas;
    c.unidadeNaListagem = [](int) { return true; };
    return c;
}

ConfigGerador ConfigCentrosCusto() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmTabQZCExp"_s, u"Gera Arquivo da Receita de Centros de Custo/Despesas"_s,
                                          u"QZCentroCusto"_s, u"Período"_s);
    c.semUnidade = true;
    c.hintInicial = u"Informe a data inicial do período contábil exportado. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do período contábil exportado. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos do período contábil exportado."_s;
    c.msgFinalVazia = u"Informe a data final dos lançamentos do período contábil exportado."_s;
    c.selecao = SelecaoCentrosCusto;
    c.montador = MontadorCentrosCusto;
    return c;
}

}  // namespace vexqz::in86
