// The checks of the IN86 accounting entries and monthly balances.
#include "checks/in86/OutrosIN86.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
FaixaCodigo faixaConta() {
    // The lookup offers only accounts with TIPOCONTA 'A', while the range itself accepts any typed
    // code of up to 28 positions.
    return faixaCodigo(QStringLiteral("txtCodigo"), QStringLiteral("Conta Contábil"), 28,
                       QStringLiteral("Informe a Conta Contábil Inicial. F2 - Consulta o Plano de Contas."),
                       QStringLiteral("Informe a Conta Contábil Final. F2 - Consulta o Plano de Contas."),
                       QStringLiteral("Conta Contábil inicial maior que a final, verifique e corrija"),
                       QStringLiteral("Selecione uma Conta Contábil"),
                       QStringLiteral("SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE CODIGOEMP = ? "
                                      "AND TIPOCONTA = 'A' ORDER BY CodigoConta"));
}

// The balance's entries of one side in its month (SUBSTR reads alike on both backends).
QString lancamentosDoMes(const QString& sinal) {
    // Gives the text that follows FROM, with the entry as L. It refers to the balance as S, so the
    // enclosing query must use that alias. The side is inserted as a literal; the callers pass D
    // or C.
    return QStringLiteral("QZCtbLanc L WHERE L.CODIGOEMP = S.CODIGOEMP AND L.CODIGOCONTA = S.CODIGOCONTA AND "
                          "SUBSTR(L.DATALANCAMENTO, 1, 6) = SUBSTR(S.DATASALDOINI, 1, 6) AND L.SINAL = '") +
           sinal + QLatin1Char('\'');
}

// A side's total that is positive and differs, in cents, from the sum of that side's entries of
// the month, or that has no such entry.
QString totalDiverge(const QString& coluna, const QString& sinal) {
    // The same FROM text serves both tests, so the sum and the existence check look at the same
    // entries. A total of 150.00 with entries of 100.00 and 50.00 gives 15000 on both sides and is
    // not listed. With no entries the sum is null and proves nothing, so NOT EXISTS catches that
    // case. The parentheses keep the "> 0" test applied to both halves of the OR; a zero total is
    // never listed.
    const QString from = lancamentosDoMes(sinal);
    return QStringLiteral("S.") + coluna + QStringLiteral(" > 0 AND (") +
           somaDivergeCentavos(QStringLiteral("S.") + coluna, QStringLiteral("L.VALOR"), from) +
           QStringLiteral(" OR NOT EXISTS (SELECT 1 FROM ") + from + QStringLiteral("))");
}

// The month's MMYYYY digits through the numeric picture "##/####" (no leading zero).
QString mesRelatorio(const QString& mmyyyy) {
    // Converting to a number drops the leading zero: "032024" becomes 32024 and prints as 3/2024,
    // while "122024" prints as 12/2024. Blank or non-numeric text becomes 0 and, having no more
    // than four digits, is returned without a slash.
    const QString n = QString::number(mmyyyy.toLongLong());
    return n.size() > 4 ? n.left(n.size() - 4) + QLatin1Char('/') + n.right(4) : n;
}
}  // namespace

// Recomputes the closing balance from the opening one and the month's totals, and returns the
// differences found, or an empty string. Internally a debit balance is positive and a credit
// balance negative. Every text starts with a space so that two of them can simply be joined; the
// report trims the result.
QString mensagemSaldo(const QVariant& valorInicial, const QString& sinalInicial, const QVariant& debito,
                      const QVariant& credito, const QVariant& valorFinal, const QString& sinalFinal) {
    Valor calculado;
    // Each amount is rounded to cents before the arithmetic, and one that cannot be read counts as
    // the default Valor.
    const Valor ini = ValorMonetario(valorInicial).value_or(Valor()).arredondado(2);
    // Net movement of the month: debits increase it and credits reduce it.
    const Valor mov = ValorMonetario(debito).value_or(Valor()).arredondado(2) -
                      ValorMonetario(credito).value_or(Valor()).arredondado(2);
    // A credit opening enters with a minus sign. Opening 100.00 C with debits of 30.00 and credits
    // of 50.00 gives -20.00 - 100.00 = -120.00, so the stored closing must be 120.00 C. Any other
    // side than C or D, blank included, ends the check with that one message, even if the opening
    // value is zero.
    if (sinalInicial == QLatin1String("C")) calculado = mov - ini;
    else if (sinalInicial == QLatin1String("D")) calculado = ini + mov;
    else return QStringLiteral(" Sinal do Saldo Inicial errado");
    QString m;
    // The stored closing value is compared without its sign, since the side is held apart. Opening
    // 100.00 D, debits 20.00 and credits 150.00 give -30.00: the value must be 30.00 and the side
    // C. When the result is zero, either side is accepted.
    const Valor absoluto = calculado < Valor() ? -calculado : calculado;
    if (ValorNumerico(valorFinal).value_or(Valor()).arredondado(2) != absoluto)
        m += QStringLiteral(" Valor do Saldo Final errado");
    // The closing side is tested whenever the balance is not zero, also when it keeps the
    // opening side: a credit balance stored as debit is as wrong as one that changed side.
    if ((calculado > Valor() && sinalFinal != QLatin1String("D")) || (calculado < Valor() && sinalFinal != QLatin1String("C")))
        m += QStringLiteral(" Sinal do Saldo Final errado");
    return m;
}

DefinicaoIN86 definicaoCTBLanc() {
    // The entries are selected by company, not by unit, which is why the query below builds its
    // own conditions instead of calling filtroBase, where the unit is always compared.
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZCTBLanc");
    d.titulo = QStringLiteral("Conferência de Lançamentos Contábeis");
    d.menu = QStringLiteral("1.6.1.1.1- Lançamentos Contábeis");
    d.unidade = false;
    d.rotuloData = QStringLiteral("Data Lançamento");
    d.dicaDataInicial = QStringLiteral("Informe a data inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data final, F2 - Consulta calendário.");
    d.codigos = {faixaConta(),
                 faixaCodigo(QStringLiteral("txtCodigoSec"), QStringLiteral("Centro de Custo"), 28,
                             QStringLiteral("Informe o Centro de Custo Inicial. F2 - Consulta os Centros de Custo."),
                             QStringLiteral("Informe o Centro de Custo Final. F2 - Consulta os Centros de Custo."),
                             QStringLiteral("Centro de Custo inicial maior que o final, verifique e corrija"),
                             QStringLiteral("Selecione um Centro de Custo"),
                             QStringLiteral("SELECT CentroCusto as Codigo, Descricao AS Nome FROM QZCentroCusto WHERE CODIGOEMP = ? "
                                            "ORDER BY CentroCusto"))};
    d.caixas = {QStringLiteral("Centro de Custo"), QStringLiteral("Saldo Contábil"), QStringLiteral("Contrapartida"),
                QStringLiteral("Conta Contábil")};
    // Runs parallel to caixas: the same position means the same box. caixaValida counts from 1 and
    // nomes.at from 0, so the account box is caixaValida(4) in the query and nomes.at(3) in the
    // report title. Reordering the boxes means changing both sets of numbers.
    d.nomesCaixas = {QStringLiteral("chkCCusto"), QStringLiteral("chkSaldo"), QStringLiteral("chkContraPartida"),
                     QStringLiteral("chkContaContabil")};
    // Columns 0 to 8 are the ones shown; 9 and 10 hold the ordering keys of the date and of the
    // value, which completaChaves adds up to a total of 11.
    d.mostradas = 9;
    d.colunas = {colunaData(QStringLiteral("Data"), 0, 9),
                 colTexto(QStringLiteral("Conta Contábil"), 1),
                 colTexto(QStringLiteral("Centro de Custo"), 2),
                 colTexto(QStringLiteral("Contrapartida"), 3),
                 colValor(QStringLiteral("Valor"), 4, 10),
                 colTexto(QStringLiteral("Deb/Cred"), 5, Coluna::Centro),
                 colTexto(QStringLiteral("Nº Arquivamento"), 6),
                 colTexto(QStringLiteral("Nº Lançamento"), 7),
                 colTexto(QStringLiteral("Histórico"), 8)};
    completaChaves(d.colunas, 11);
    // First column, last column and offset to the ordering column: the date goes to 0 + 9 and the
    // value to 4 + 6 = 10, while the text columns have offset 0 and order by themselves.
    d.ordem = {{0, 0, 9}, {1, 3, 0}, {4, 4, 6}, {5, 8, 0}};
    // Names the ticked checks after "sem", or falls back to the general wording when no box is
    // ticked.
    d.tituloResultado = [](const CheckWindow& w) {
        QString meio;
        if (w.caixaValida(4)) meio += QStringLiteral(" Conta Contábil");
        if (w.caixaValida(3)) meio += QStringLiteral(" Contrapartida");
        if (w.caixaValida(1)) meio += QStringLiteral(" Centro de Custo");
        if (w.caixaValida(2)) meio += QStringLiteral(" Saldo Contábil");
        return QStringLiteral("Lançamentos Contábeis") +
               (meio.isEmpty() ? QStringLiteral(" nos parâmetros informados")
                               : QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas Aux."));
    };
    d.consulta = [](CheckWindow& w) {
        // The conditions accumulate, so with several boxes ticked an entry is listed only if it
        // fails all of those checks at once. Every condition is added together with its own
        // values, which keeps the placeholders and the parameters in the same order.
        CondicaoSql c;
        c.e(QStringLiteral("L.CODIGOEMP = ?"), {gSessao().gCodigoEmp});
        c.e(QStringLiteral("L.CODIGOCONTA >= ? AND L.CODIGOCONTA <= ?"),
            {w.valor(QStringLiteral("txtCodigoInicial")), w.valor(QStringLiteral("txtCodigoFinal"))});
        c.e(QStringLiteral("L.CENTROCUSTO >= ? AND L.CENTROCUSTO <= ?"),
            {w.valor(QStringLiteral("txtCodigoSecInicial")), w.valor(QStringLiteral("txtCodigoSecFinal"))});
        filtroDatas(w, c, QStringLiteral("L.DATALANCAMENTO"));
        // The account is tested as it stands, but the counterpart below also has to be non-blank,
        // otherwise every entry without a counterpart would be listed as having an unknown one.
        if (w.caixaValida(4)) c.e(semConta(QStringLiteral("L"), QStringLiteral("CODIGOCONTA")));
        // SUBSTR and LENGTH(TRIM()) read alike on both backends.
        if (w.caixaValida(3))
            c.e(semConta(QStringLiteral("L"), QStringLiteral("CODIGOCONTAC")) +
                QStringLiteral(" AND LENGTH(TRIM(L.CODIGOCONTAC)) > 0"));
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCentroCusto X WHERE X.CODIGOEMP = L.CODIGOEMP AND "
                               "X.CENTROCUSTO = L.CENTROCUSTO)"));
        // Looks for a balance of the same account whose date shares the first six characters with
        // the entry's: an entry of 20240315 needs a balance dated 202403.
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCtbSaldo X WHERE X.CODIGOEMP = L.CODIGOEMP AND "
                               "X.CODIGOCONTA = L.CODIGOCONTA AND SUBSTR(L.DATALANCAMENTO, 1, 6) = "
                               "SUBSTR(X.DATASALDOINI, 1, 6))"));
        // The SELECT order is what the field numbers 0 to 8 in colunas refer to. No hook is
        // passed, because this check has no message column.
        preencheIN86(w,
                     QStringLiteral("SELECT L.DATALANCAMENTO, L.CODIGOCONTA, L.CENTROCUSTO, L.CODIGOCONTAC, L.VALOR, L.SINAL, "
                                    "L.NUMEROARQUIVO, L.NUMEROLANC, L.HISTORICO FROM QZCtbLanc L WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY L.DATALANCAMENTO, L.CODIGOCONTA, L.CENTROCUSTO"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE LANÇAMENTOS CONTÁBEIS NO PERÍODO");
    // Copies the box names into the lambda, since d is local to this function; nomesCaixas must
    // therefore be filled before this line.
    d.tituloRelatorioDe = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        QString v;
        if (f.marcada(nomes.at(3))) v += QStringLiteral(" CONTA CONTÁBIL");
        if (f.marcada(nomes.at(2))) v += QStringLiteral(" CONTRAPARTIDA");
        if (f.marcada(nomes.at(0))) v += QStringLiteral(" CENTRO DE CUSTO");
        if (f.marcada(nomes.at(1))) v += QStringLiteral(" SALDO CONTÁBIL");
        return LinhaRelatorio()
            .em(1, QStringLiteral("CONFERÊNCIA DE LANÇAMENTOS CONTÁBEIS NO PERÍODO"))
            .em(49, v.isEmpty() ? QStringLiteral(" ") : QStringLiteral("- VALIDA") + v)
            .texto();
    };
    d.margem = 2;
    d.linhaEmBranco = false;
    // The second line has nothing at its left, so both ranges start at position 38, one under the
    // other.
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{
            LinhaRelatorio()
                .em(1, textoPeriodo(QStringLiteral("DATA"), f.texto(QStringLiteral("txtInicial")), f.texto(QStringLiteral("txtFinal")))
                           .replace(QStringLiteral("DATA: TODAS "), QStringLiteral("DATA : TODAS ")))
                .em(38, QStringLiteral("CONTA CONTÁBIL : ") + f.texto(QStringLiteral("txtCodigoInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoFinal")))
                .texto(),
            LinhaRelatorio()
                .em(38, QStringLiteral("CENTRO DE CUSTO: ") + f.texto(QStringLiteral("txtCodigoSecInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoSecFinal")))
                .texto()};
    };
    d.colunasRelatorio = {
        QStringLiteral("DATA LANC. CONTA CONTÁBIL               CENTRO DE CUSTO              CONTRAPARTIDA                Nº "
                       "ARQUIVO   Nº LANÇAMENTO             VALOR LANÇAMENTO  "),
        QStringLiteral("     HISTÓRICO           ")};
    // Every entry takes two lines, the second for the history alone, even when it is blank.
    // Columns 6 and 7 are printed before 4 and 5, so the order on paper differs from the grid. The
    // value is right-aligned over 26 positions from 128, ending at 153, which leaves a gap before
    // the side at 155.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{LinhaRelatorio()
                               .em(1, g.textMatrix(r, 0))
                               .em(12, g.textMatrix(r, 1))
                               .em(41, g.textMatrix(r, 2))
                               .em(70, g.textMatrix(r, 3))
                               .em(99, g.textMatrix(r, 6))
                               .em(112, g.textMatrix(r, 7))
                               .direita(128, g.textMatrix(r, 4), 26)
                               .em(155, g.textMatrix(r, 5))
                               .texto(),
                           LinhaRelatorio().em(6, g.textMatrix(r, 8)).texto()};
    };
    return d;
}

DefinicaoIN86 definicaoCTBSald() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZCTBSald");
    d.titulo = QStringLiteral("Conferência de Saldos Contábeis");
    d.menu = QStringLiteral("1.6.1.1.2- Saldos Mensais");
    d.unidade = false;
    // This check works on one month instead of a pair of dates, so the query has a single equality
    // on the month and does not use filtroDatas.
    d.periodo = DefinicaoIN86::Periodo::Mes;
    d.rotuloPeriodo = QStringLiteral("Mês");
    d.dicaPeriodo = QStringLiteral("Informe o mês/ano, F2 - Consulta meses previamente cadastrados.");
    d.consultaPeriodoTitulo = QStringLiteral("Selecione um Mês");
    // Offers the months that have a balance for the company, taken from the first six characters
    // of the date. DISTINCT is needed because a month has one row per account.
    d.consultaPeriodoSql = QStringLiteral("SELECT DISTINCT SUBSTR(DATASALDOINI, 1, 6) as Codigo, '' as Nome FROM QZCtbSaldo "
                                          "WHERE CODIGOEMP = ? ORDER BY 1");
    d.codigos = {faixaConta()};
    d.caixas = {QStringLiteral("Total Créditos em Lançamentos"), QStringLiteral("Saldo Contábil sem Lançamentos"),
                QStringLiteral("Total Débitos em Lançamentos"), QStringLiteral("Conta Contábil")};
    // The box order here is credits, missing entries, debits, account. The calls to caixaValida
    // use these positions from 1, so 1 is credits and 3 is debits.
    d.nomesCaixas = {QStringLiteral("chkTotalCreditos"), QStringLiteral("chkSaldo"), QStringLiteral("chkTotalDebitos"),
                     QStringLiteral("chkContaContabil")};
    d.mostradas = 9;
    // Nine columns are shown, 0 to 8, with the message last. The date and the four amounts name
    // their key columns, 9 to 13, and completaChaves brings the list to 14.
    d.colunas = {colunaData(QStringLiteral("Data"), 0, 9),
                 colTexto(QStringLiteral("Conta Contábil"), 1),
                 colValor(QStringLiteral("Saldo Inicial"), 2, 10),
                 colTexto(QStringLiteral("Deb/Cred"), 3),
                 colValor(QStringLiteral("Débito"), 4, 11),
                 colValor(QStringLiteral("Crédito"), 5, 12),
                 colValor(QStringLiteral("Saldo Final"), 6, 13),
                 colTexto(QStringLiteral("Deb/Cred"), 7),
                 colMensagem()};
    completaChaves(d.colunas, 14);
    // The third number is an offset, so one triple can serve neighbouring columns: {4, 6, 7} sends
    // debit, credit and closing balance to 11, 12 and 13. The opening balance goes to 2 + 8 = 10.
    d.ordem = {{0, 0, 9}, {1, 1, 0}, {2, 2, 8}, {3, 3, 0}, {4, 6, 7}, {7, 8, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        QString s = QStringLiteral("Saldos Contábeis");
        if (w.caixaValida(4)) s += QStringLiteral(" sem Conta Contábil");
        if (w.caixaValida(3)) s += QStringLiteral(" com Div. Total Débitos");
        if (w.caixaValida(1)) s += QStringLiteral(" com Div. Total Créditos");
        if (w.caixaValida(2)) s += QStringLiteral(" sem Lanc. Contábil");
        return s;
    };
    // The boxes narrow the list and combine: ticking both totals lists only balances where debits
    // and credits both differ. The closing balance check is not tied to a box and runs on every
    // row listed.
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c;
        c.e(QStringLiteral("S.CODIGOEMP = ?"), {gSessao().gCodigoEmp});
        c.e(QStringLiteral("S.CODIGOCONTA >= ? AND S.CODIGOCONTA <= ?"),
            {w.valor(QStringLiteral("txtCodigoInicial")), w.valor(QStringLiteral("txtCodigoFinal"))});
        c.e(QStringLiteral("SUBSTR(S.DATASALDOINI, 1, 6) = ?"), {mesSql(w)});
        if (w.caixaValida(4)) c.e(semConta(QStringLiteral("S"), QStringLiteral("CODIGOCONTA")));
        if (w.caixaValida(3)) c.e(totalDiverge(QStringLiteral("VALORDEBITO"), QStringLiteral("D")));
        if (w.caixaValida(1)) c.e(totalDiverge(QStringLiteral("VALORCREDITO"), QStringLiteral("C")));
        // Requires that the account has no entry at all in the month, on either side and whatever
        // the totals say, whereas totalDiverge looks at one side and only when its total is
        // positive.
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCtbLanc L WHERE L.CODIGOEMP = S.CODIGOEMP AND "
                               "L.CODIGOCONTA = S.CODIGOCONTA AND SUBSTR(L.DATALANCAMENTO, 1, 6) = SUBSTR(S.DATASALDOINI, 1, 6))"));
        preencheIN86(w,
                     QStringLiteral("SELECT S.DATASALDOINI, S.CODIGOCONTA, S.VALORSALDOINI, S.SINALSALDOINI, S.VALORDEBITO, "
                                    "S.VALORCREDITO, S.VALORSALDOFIN, S.SINALSALDOFIN FROM QZCtbSaldo S WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY S.DATASALDOINI, S.CODIGOCONTA, S.VALORSALDOINI"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Works on the raw query values, not on the formatted cells. The two
                         // sides are trimmed first because mensagemSaldo compares them exactly
                         // with C and D, and a padded code would be reported as wrong. Column 8 is
                         // the message column, which has no query field to fill it.
                         g->setTextMatrix(linha, 8,
                                          mensagemSaldo(q.value(2), rightTrimmed(q.value(3)), q.value(4), q.value(5), q.value(6),
                                                        rightTrimmed(q.value(7))));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE SALDOS NO MÊS");
    // Looks the boxes up by name in the snapshot of the last query, so the title does not depend
    // on their order.
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        QString v;
        if (f.marcada(QStringLiteral("chkContaContabil"))) v += QStringLiteral(" CONTA CONTÁBIL");
        if (f.marcada(QStringLiteral("chkTotalDebitos"))) v += QStringLiteral(" TOTAL DÉBITOS EM LANC.");
        if (f.marcada(QStringLiteral("chkTotalCreditos"))) v += QStringLiteral(" TOTAL CRÉDITOS EM LANC.");
        if (f.marcada(QStringLiteral("chkSaldo"))) v += QStringLiteral(" SALDO CONTÁBIL EM LANC.");
        return LinhaRelatorio()
            .em(1, QStringLiteral("CONFERÊNCIA DE SALDOS NO MÊS"))
            .em(30, v.isEmpty() ? QStringLiteral(" ") : QStringLiteral("- VALIDA") + v)
            .texto();
    };
    d.margem = 2;
    d.linhaEmBranco = false;
    d.filtros = [](const FiltrosConsulta& f) {
        // The snapshot holds the month as typed digits; mesRelatorio adds the slash for printing.
        return QStringList{LinhaRelatorio()
                               .em(1, QStringLiteral("MÊS : ") + mesRelatorio(f.texto(QStringLiteral("txtInicial"))))
                               .em(17, QStringLiteral("CONTA CONTÁBIL : ") + f.texto(QStringLiteral("txtCodigoInicial")) +
                                           QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoFinal")))
                               .texto()};
    };
    d.colunasRelatorio = {
        QStringLiteral("DATA       CONTA CONTÁBIL                             SALDO INICIAL                       DÉBITOS      "
                       "              CRÉDITOS                 SALDO FINAL"),
        QStringLiteral("     MENSAGEM  ")};
    // The four amounts are right-aligned over 26 positions each, from 42, 72, 100 and 128. The
    // opening side fits at 69, between the first two, and the closing side at 155, after the last.
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b{LinhaRelatorio()
                          .em(1, g.textMatrix(r, 0))
                          .em(12, g.textMatrix(r, 1))
                          .direita(42, g.textMatrix(r, 2), 26)
                          .em(69, g.textMatrix(r, 3))
                          .direita(72, g.textMatrix(r, 4), 26)
                          .direita(100, g.textMatrix(r, 5), 26)
                          .direita(128, g.textMatrix(r, 6), 26)
                          .em(155, g.textMatrix(r, 7))
                          .texto()};
        // The messages begin with a space, so trimming both cleans the text and tells whether
        // there is a second line to print.
        const QString m = g.textMatrix(r, 8).trimmed();
        // Pads the message to 150 positions; a longer one would not be cut here.
        if (!m.isEmpty()) b << LinhaRelatorio().em(6, m.leftJustified(150)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
