/*
 * Builds the description of a window that lists the operations in QZSFisOuDcc one by one, lists
 * them with their processes, or sums them by participant, item or tax situation. Each list type
 * bundles its grid columns, a title and a query lambda, and each query starts from filtroOperacao,
 * so the lists answer to the same inputs. SELECT order, column positions and the callbacks that
 * fill computed cells meet by number alone and must change together. The three operation type
 * boxes are built here too; the filter, the validation and the reset find them through kTipos.
 */
#include "checks/other/frmConQZSOuDc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "checks/frame/ReferencedProcess.h"
#include "checks/other/FiltroRegistros.h"
#include "checks/services/RegrasNfS.h"
#include "checks/transport/RegrasNfCh.h"

namespace vexqz::checks {

namespace {

// The position is the code: entry 0 selects INDOPER '0', entry 2 selects '2'. The captions in
// filtrosProprios follow the same order, so moving a name here would make a box filter on another
// type.
const QStringList kTipos = {QStringLiteral("chkDespesas"), QStringLiteral("chkReceitaSP"), QStringLiteral("chkReceitaNSP")};
// Starts with a blank because it is glued straight onto the WHERE text. The header and process
// lists share it, so operations come in the same order in both.
const QString kOtherDocumentOrder = QStringLiteral(" ORDER BY O.DATAOPER, O.INDOPER, O.CODPARTICIPANTE, O.MERCADORIA");

// Company, unit, participant, the ticked operation types (none with all three), dates.
CondicaoSql filtroOperacao(const CheckWindow& w) {
    // The alias O given here must be the one QZSFisOuDcc gets in every query that uses this
    // filter.
    CondicaoSql c = filtroRegistro(w, QStringLiteral("O"), QStringLiteral("DATAOPER"));
    faixaCodigoTer(w, c, QStringLiteral("O.CODPARTICIPANTE"));
    QVariantList tipos;
    for (int i = 0; i < 3; ++i)
        if (w.marcado(kTipos.at(i))) tipos << QString::number(i);
    // With the first and third boxes ticked, tipos holds "0" and "2" and the condition reads
    // O.INDOPER IN (?, ?), one mark for each bound value. All three ticked adds no condition, so
    // rows with a null or other INDOPER come through as well. The list needs at least one entry,
    // which validaAposDatas asks for.
    if (tipos.size() < 3) {
        QStringList marcas(tipos.size(), QStringLiteral("?"));
        c.e(QStringLiteral("O.INDOPER IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'), tipos);
    }
    return c;
}

// The description joins of the operations (participant, item, tax situations, credit base).
const QString kDescricoes = QStringLiteral(
    " LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = O.CODIGOEMP AND PJ0.CODPARTICIPANTE = O.CODPARTICIPANTE"
    " LEFT JOIN QZSCadastroItem CI0 ON CI0.CODIGOEMP = O.CODIGOEMP AND CI0.CODIGOITEM = O.MERCADORIA");

// Grid columns 0 to 7 of the header and process lists. The number after the caption is the query
// field that fills the column; -1 marks a column without a field, such as the names in 3 and 5
// that the callbacks write. chaveData is the first column behind the shown ones and holds the key
// of the date, the next one the key of the value. Both queries must therefore select the same
// first six fields in the same order.
QList<Coluna> otherDocumentColumns(int chaveData) {
    return {colunaTexto(QStringLiteral("Unidade"), 0),
            colunaTexto(QStringLiteral("Ind. Oper."), 1),
            colunaTexto({}, 2),
            colunaAmostra(QStringLiteral("Participante"), -1, kCinquentaBrancos),
            colunaTexto({}, 3),
            colunaAmostra(QStringLiteral("Mercadoria/Serviço"), -1, kCinquentaBrancos),
            colunaData(QStringLiteral("Data Oper."), 4, chaveData),
            colunaValor(QStringLiteral("Valor Oper."), 5, chaveData + 1)};
}

TipoRegistro otherDocumentHeader() {
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header do documento");
    // caixaValida counts these captions from 1: the participant is box 1, the COFINS situation box
    // 5. The conditions in consulta and the numbers in desmarca rely on that count, so a caption
    // can't be moved alone.
    t.caixas = {QStringLiteral("Código Participante"), QStringLiteral("Mercadoria/Serviço"),
                QStringLiteral("Cod. Base Calc. Crédito"), QStringLiteral("Sit. Trib. do PIS/Pasep"),
                QStringLiteral("Sit. Trib. da COFINS"), QString()};
    t.desmarca = {1, 2, 3, 4, 5};
    // Columns 0 to 24 are shown and the keys start right behind them at 25, which is why the same
    // number goes to otherDocumentColumns. A new shown column shifts this count, the key numbers
    // and ordem.
    t.mostradas = 25;
    t.colunas = otherDocumentColumns(25);
    // The grid shows the rate before the base while the SELECT has the base first, hence fields 8,
    // 7, 9 for PIS and 12, 11, 13 for COFINS. The key columns 27 to 32 follow the grid order, not
    // the field order.
    t.colunas << colunaAmostra(QStringLiteral("Origem do Crédito"), -1, QStringLiteral("0 - Operação no Mercado Interno"))
              << colunaTexto(QStringLiteral(" "), 6) << colunaAmostra(QStringLiteral("S.Trib.PIS"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 8, 27, 4) << colunaValor(QStringLiteral("Base Calc."), 7, 28)
              << colunaValor(QStringLiteral("Valor"), 9, 29) << colunaTexto(QStringLiteral(" "), 10)
              << colunaAmostra(QStringLiteral("S.Trib.COFINS"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 12, 30, 4) << colunaValor(QStringLiteral("Base Calc."), 11, 31)
              << colunaValor(QStringLiteral("Valor"), 13, 32) << colunaTexto(QStringLiteral(" "), 14)
              << colunaAmostra(QStringLiteral("Cod. Base de Crédito"), -1, kCinquentaBrancos)
              << colunaTexto(QStringLiteral("Conta Contábil"), 16) << colunaTexto(QStringLiteral("Centro de Custo"), 17)
              << colunaTexto(QStringLiteral("Descrição"), 18) << colunaTexto({}, -1);
    completaChaves(t.colunas, 33);
    // Each entry is first column, last column and the distance to the key column. Text sorts on
    // itself with distance 0; date and value, 6 and 7, use 6 + 19 = 25 and 26; the PIS figures 11
    // to 13 use 27 to 29, and the COFINS figures 16 to 18 use 30 to 32.
    t.ordem = {{0, 5, 0}, {8, 10, 0}, {14, 15, 0}, {19, 24, 0}, {6, 7, 19}, {11, 13, 16}, {16, 18, 14}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, QStringLiteral("Outros Documentos"),
                               {QStringLiteral(" Código Participante"), QStringLiteral(" Mercadoria/Serviço"),
                                QStringLiteral(" Cod. Base Calc. Crédito"), QStringLiteral(" Sit. Trib. do PIS/Pasep"),
                                QStringLiteral(" Sit. Trib. da COFINS")});
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroOperacao(w);
        // The boxes look for codes that have no row in their register. A null code equals nothing,
        // so NOT EXISTS holds for it and the operation is listed as well. Participants and items
        // are looked up within the company of the operation.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = O.CODIGOEMP AND "
                               "PJ.CODPARTICIPANTE = O.CODPARTICIPANTE)"));
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroItem CI WHERE CI.CODIGOEMP = O.CODIGOEMP AND "
                               "CI.CODIGOITEM = O.MERCADORIA)"));
        // These three code tables are matched by CODIGO alone, without a company.
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFBCCred X WHERE X.CODIGO = O.BCCRED)"));
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTPis X WHERE X.CODIGO = O.STRIBPIS)"));
        if (w.caixaValida(5)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTCofins X WHERE X.CODIGO = O.STRIBCOFINS)"));
        // The description joins are LEFT joins because the boxes search for precisely the
        // operations without a register row; an inner join would drop them. Fields 0 to 18 belong
        // to the operation, 19 to 23 are the joined descriptions. New fields are best added at the
        // end, since the columns and the callback address them by position.
        const QString sql =
            QStringLiteral("SELECT O.CODIGOUNIDADE, O.INDOPER, O.CODPARTICIPANTE, O.MERCADORIA, O.DATAOPER, O.VALOROPER, "
                           "O.STRIBPIS, O.BASECALCPIS, O.ALIQPIS, O.VALORPIS, O.STRIBCOFINS, O.BASECALCCOFINS, O.ALIQCOFINS, "
                           "O.VALORCOFINS, O.BCCRED, O.ORIGEM, O.CODIGOCONTA, O.CENTROCUSTO, O.DESCOPER, PJ0.RAZAOSOCIAL, "
                           "CI0.DESCRICAO, SP.DESCRICAO, SC.DESCRICAO, BC.DESCRICAO FROM QZSFisOuDcc O") +
            kDescricoes +
            QStringLiteral(" LEFT JOIN QZSRFSTPis SP ON SP.CODIGO = O.STRIBPIS LEFT JOIN QZSRFSTCofins SC ON "
                           "SC.CODIGO = O.STRIBCOFINS LEFT JOIN QZSRFBCCred BC ON BC.CODIGO = O.BCCRED WHERE ") +
            c.sql + kOtherDocumentOrder;
        // Fills the columns declared with -1. The credit origin is kept in field 15 and has no
        // column of its own: it yields the label in column 8 and the message in column 24.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString origem = q.value(15).toString();
            g->setTextMatrix(linha, 3, rightTrimmed(q.value(19)));
            g->setTextMatrix(linha, 5, rightTrimmed(q.value(20)));
            g->setTextMatrix(linha, 8, rotuloOrigemCredito(origem, false));
            g->setTextMatrix(linha, 10, rightTrimmed(q.value(21)));
            g->setTextMatrix(linha, 15, rightTrimmed(q.value(22)));
            g->setTextMatrix(linha, 20, rightTrimmed(q.value(23)));
            g->setTextMatrix(linha, 24, mensagemOrigemCredito(origem, false));
        });
    };
    return t;
}

// Lists one row for each process of an operation, so an operation with two processes appears
// twice, with its full value both times, and one without a process doesn't appear.
TipoRegistro otherDocumentProcess() {
    TipoRegistro t;
    t.caption = QStringLiteral("Processo");
    t.dica = QStringLiteral("Informação será selecionada pelos processos associados ao documento");
    t.mostradas = 11;
    t.colunas = otherDocumentColumns(11);
    t.colunas << colunaTexto(QStringLiteral("Nº do Processo"), 6)
              << colunaAmostra(QStringLiteral("Origem do Processo"), -1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil"))
              << colunaTexto({}, -1);
    completaChaves(t.colunas, 13);
    // Shown columns end at 10, so the date and value keys sit at 11 and 12: 6 + 5 and 7 + 5.
    t.ordem = {{0, 5, 0}, {8, 10, 0}, {6, 7, 5}};
    t.titulo = [](const CheckWindow&) { return QStringLiteral("Outros Documentos nos parâmetros informados"); };
    t.consulta = [](CheckWindow& w) {
        const CondicaoSql c = filtroOperacao(w);
        // The process table carries no single key to the operation; all six columns together tie
        // them. Leaving one out would attach processes to other operations of, say, the same
        // participant on the same day.
        const QString sql =
            QStringLiteral("SELECT O.CODIGOUNIDADE, O.INDOPER, O.CODPARTICIPANTE, O.MERCADORIA, O.DATAOPER, O.VALOROPER, "
                           "P.NUMEROPROC, P.ORIGEM, PJ0.RAZAOSOCIAL, CI0.DESCRICAO FROM QZSFisOuDcc O JOIN QZSFisOuDccP P ON "
                           "P.CODIGOEMP = O.CODIGOEMP AND P.CODIGOUNIDADE = O.CODIGOUNIDADE AND P.INDOPER = O.INDOPER AND "
                           "P.CODPARTICIPANTE = O.CODPARTICIPANTE AND P.MERCADORIA = O.MERCADORIA AND P.DATAOPER = O.DATAOPER") +
            kDescricoes + QStringLiteral(" WHERE ") + c.sql + kOtherDocumentOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString origem = q.value(7).toString();
            g->setTextMatrix(linha, 3, rightTrimmed(q.value(8)));
            g->setTextMatrix(linha, 5, rightTrimmed(q.value(9)));
            originCells(g, linha, 9, origem, rotuloOrigemNfCh(origem));
        });
    };
    return t;
}

// The values index captions, dicas and titulos in otherDocumentSummary, so all four must keep the
// same order.
enum class OtherDocumentGroup { Participante, Item, Pis, Cofins };

TipoRegistro otherDocumentSummary(OtherDocumentGroup grupo) {
    TipoRegistro t;
    // Participant and item summaries total both taxes; a tax situation summary totals only the tax
    // it belongs to. This flag settles the number of columns, the sums and the place of the
    // description.
    const bool porCodigo = grupo == OtherDocumentGroup::Participante || grupo == OtherDocumentGroup::Item;
    static const QStringList captions = {QStringLiteral("Res. Participante"), QStringLiteral("Res. Merc/Serv."),
                                         QStringLiteral("Res. Sit. Trib. PIS"), QStringLiteral("Res. Sit. Trib. Cofins")};
    static const QStringList dicas = {QStringLiteral("Consulta Resumo por Participante"),
                                      QStringLiteral("Consulta Resumo por Mercadoria/Serviço"),
                                      QStringLiteral("Consulta Resumo por Situação Tributária do PIS/Pasep"),
                                      QStringLiteral("Consulta Resumo por Situação Tributária da Cofins")};
    static const QStringList titulos = {QStringLiteral("Resumo por Participante nos parâmetros informados"),
                                        QStringLiteral("Resumo por Merc./Serviço nos parâmetros informados"),
                                        QStringLiteral("Resumo por Situação Tributária do PIS/Pasep nos parâmetros informados"),
                                        QStringLiteral("Resumo por Situação Tributária da COFINS nos parâmetros informados")};
    const int i = int(grupo);
    t.caption = captions.at(i);
    t.dica = dicas.at(i);
    if (porCodigo) {
        t.mostradas = 5;
        t.colunas = {colunaTexto(grupo == OtherDocumentGroup::Participante ? QStringLiteral("Participante") : QStringLiteral("Merc./Serviço"), 0),
                     colunaValor(QStringLiteral("Valor Total"), 1, 5), colunaValor(QStringLiteral("Valor PIS"), 2, 6),
                     colunaValor(QStringLiteral("Valor COFINS"), 3, 7),
                     colunaTexto(grupo == OtherDocumentGroup::Participante ? QStringLiteral("Razão Social") : QStringLiteral("Descrição"), -1)};
        completaChaves(t.colunas, 8);
        // Values 1 to 3 find their keys at 5 to 7. In the other layout, one column shorter, values
        // 1 and 2 find them at 4 and 5.
        t.ordem = {{0, 0, 0}, {4, 4, 0}, {1, 3, 4}};
    } else {
        const bool pis = grupo == OtherDocumentGroup::Pis;
        t.mostradas = 4;
        t.colunas = {colunaTexto(pis ? QStringLiteral("Sit. Trib. PIS") : QStringLiteral("Sit. Trib. COFINS"), 0),
                     colunaValor(QStringLiteral("Valor Total"), 1, 4),
                     colunaValor(pis ? QStringLiteral("Total PIS") : QStringLiteral("Total COFINS"), 2, 5),
                     colunaTexto(QStringLiteral("Descrição"), -1)};
        completaChaves(t.colunas, 6);
        t.ordem = {{0, 0, 0}, {3, 3, 0}, {1, 2, 3}};
    }
    const QString titulo = titulos.at(i);
    // The title is captured by value because the lambda is called after this function has
    // returned.
    t.titulo = [titulo](const CheckWindow&) { return titulo; };
    t.consulta = [grupo, porCodigo](CheckWindow& w) {
        const CondicaoSql c = filtroOperacao(w);
        QString g, somas, descricao, juncao;
        switch (grupo) {
        case OtherDocumentGroup::Participante:
            g = QStringLiteral("O.CODPARTICIPANTE");
            // Grouping is by code alone, so MAX picks one description without adding it to GROUP
            // BY. The LEFT join keeps the total of a code that isn't registered, with an empty
            // description. The join must find at most one register row for each operation, or the
            // sums would count that operation more than once.
            descricao = QStringLiteral("MAX(PJ0.RAZAOSOCIAL)");
            juncao = QStringLiteral(" LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = O.CODIGOEMP AND PJ0.CODPARTICIPANTE = O.CODPARTICIPANTE");
            break;
        case OtherDocumentGroup::Item:
            g = QStringLiteral("O.MERCADORIA");
            descricao = QStringLiteral("MAX(CI0.DESCRICAO)");
            juncao = QStringLiteral(" LEFT JOIN QZSCadastroItem CI0 ON CI0.CODIGOEMP = O.CODIGOEMP AND CI0.CODIGOITEM = O.MERCADORIA");
            break;
        case OtherDocumentGroup::Pis:
            g = QStringLiteral("O.STRIBPIS");
            descricao = QStringLiteral("MAX(ST.DESCRICAO)");
            juncao = QStringLiteral(" LEFT JOIN QZSRFSTPis ST ON ST.CODIGO = O.STRIBPIS");
            break;
        case OtherDocumentGroup::Cofins:
            g = QStringLiteral("O.STRIBCOFINS");
            descricao = QStringLiteral("MAX(ST.DESCRICAO)");
            juncao = QStringLiteral(" LEFT JOIN QZSRFSTCofins ST ON ST.CODIGO = O.STRIBCOFINS");
            break;
        }
        // The sums stand between the operation total and the description, in the order of the
        // value columns above.
        somas = porCodigo ? QStringLiteral("SUM(O.VALORPIS), SUM(O.VALORCOFINS)")
                : grupo == OtherDocumentGroup::Pis ? QStringLiteral("SUM(O.VALORPIS)")
                                      : QStringLiteral("SUM(O.VALORCOFINS)");
        const QString sql = QStringLiteral("SELECT ") + g + QStringLiteral(", SUM(O.VALOROPER), ") + somas + QStringLiteral(", ") +
                            descricao + QStringLiteral(" FROM QZSFisOuDcc O") + juncao + QStringLiteral(" WHERE ") + c.sql +
                            QStringLiteral(" GROUP BY ") + g + QStringLiteral(" ORDER BY ") + g;
        // The description comes last in the SELECT: code, total, two taxes puts it at 4; code,
        // total, one tax puts it at 3. The grid column has the same number, so d serves for both.
        const int d = porCodigo ? 4 : 3;
        w.preenche(sql, c.params, [d](const QSqlQuery& q, FlexGrid* grade, int linha) { grade->setTextMatrix(linha, d, rightTrimmed(q.value(d))); });
    };
    return t;
}

}  // namespace

DescricaoJanela descricaoOuDc() {
    DescricaoJanela d = descricaoRegistro(QStringLiteral("frmConQZSOuDc"),
                                          QStringLiteral("Conferência de demais Documentos e Operações Geradoras de Contribuição e Créditos"),
                                          QStringLiteral("Operação"),
                                          QStringLiteral("Informe a data da operação inicial, F2 - Consulta calendário."),
                                          QStringLiteral("Informe a data da operação final, F2 - Consulta calendário."));
    d.codigos = {faixaParticipante()};
    d.tipos = {otherDocumentHeader(), otherDocumentProcess(), otherDocumentSummary(OtherDocumentGroup::Participante), otherDocumentSummary(OtherDocumentGroup::Item), otherDocumentSummary(OtherDocumentGroup::Pis), otherDocumentSummary(OtherDocumentGroup::Cofins)};
    // Builds the group of type boxes. Qt parents own the widgets: the group belongs to the window
    // and the boxes to the group, so nothing is deleted by hand.
    d.filtrosProprios = [](CheckWindow& w, QVBoxLayout* layout) {
        auto* g = new QGroupBox(QStringLiteral("Tipo da Operação"), &w);
        g->setObjectName(QStringLiteral("Frame2"));
        auto* l = new QHBoxLayout(g);
        const QStringList textos = {QStringLiteral("0 - Aquisição/Custos/Despesa"), QStringLiteral("1- Receita Suj. a Pagamento"),
                                    QStringLiteral("2- Receita não Suj. a Pagamento")};
        for (int i = 0; i < 3; ++i) {
            auto* c = new QCheckBox(textos.at(i), g);
            // This name is what marcado and caixa are given later, so it has to come from kTipos.
            c->setObjectName(kTipos.at(i));
            // Starting with all three ticked means no restriction by type.
            c->setChecked(true);
            c->installEventFilter(&w);  // Enter re-applies the choice
            // clicked is sent for user actions but not for setChecked, so limpaProprios can tick
            // the boxes again without running the query three times.
            QObject::connect(c, &QCheckBox::clicked, &w, [&w] { w.refazConsulta(); });
            l->addWidget(c);
        }
        l->addStretch(1);
        g->setSizePolicy(g->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        layout->addWidget(g);
    };
    // One ticked box is enough. With none, falha receives the message and the first box, and its
    // result is passed on.
    d.validaAposDatas = [](CheckWindow& w) {
        for (const QString& n : kTipos)
            if (w.marcado(n)) return true;
        return w.falha(kMsgUmaOpcao, w.caixa(kTipos.first()));
    };
    // Restores the starting state of filtrosProprios. The boxes must already exist, because the
    // pointer from caixa is used directly.
    d.limpaProprios = [](CheckWindow& w) {
        for (const QString& n : kTipos) w.caixa(n)->setChecked(true);
    };
    return d;
}

frmConQZSOuDc::frmConQZSOuDc(QWidget* parent) : CheckWindow(descricaoOuDc(), parent) {}

}  // namespace vexqz::checks
