/*
 * Keeps the monthly regime of a unit, made of an incidence code and three revenues, and lists the
 * company's stored rows in a sortable grid. Each field's validator checks its text, rewrites it
 * formatted and moves the focus on; validaTudo runs the same checks in sequence. The validators
 * share m_codTrib, which validaCodTrib takes from the list and grava writes. Saving reads the
 * amounts from the screen without testing them again, so validation has to come first.
 * Double-clicking a grid row takes its unit and month back to the key fields.
 */
#include "sped/registers/cprb/frmMovQZSCPRegApur.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/cprb/CprbGateway.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
// Ten columns, of which the first six are for the user and have alignments; the last four hold
// sort keys. Column 5, the long incidence text, takes the spare width.
const cprb::Listing kRegimeListing{.columns = 10, .headingAlign = {1, 4, 6, 6, 6, 1}, .cellAlign = {1, 4, 7, 7, 7, 1}, .stretch = 5};
// The leading digit is the code: validaCodTrib cuts it off with left(1), and preencheGrade picks
// items by position, code 1 at index 0 and code 2 at index 1. Rewording is harmless, but
// reordering or changing the digit breaks both.
const QStringList kIncidencias{
    QStringLiteral("1 - Exclusivamente com base na Receita Bruta"),
    QStringLiteral("2 - Com base na Receita Bruta e com base nas Remunerações pagas, na forma dos nos incisos I e III "
                   "do art. 22 da Lei no 8.212, de 1991."),
};
// Hidden sort columns: amounts zero-filled so that text order is numeric order.
QString chaveNumerica(Valor v) { return v.toPlain(2).rightJustified(20, QLatin1Char('0')); }
}  // namespace

frmMovQZSCPRegApur::frmMovQZSCPRegApur(QWidget* parent) : JanelaMensalCprb(parent) {
    auto* raiz =
        montaJanela(QStringLiteral("frmMovQZSCPRegApur"), titulo(), QStringLiteral("Informe o mês e o ano da apuração."));
    txtCodTrib = novaLista(QStringLiteral("txtCodTrib"), kIncidencias);
    // Sizes the list for 50 characters instead of its longest item; the second text is well over
    // 100 characters and would otherwise stretch the window.
    txtCodTrib->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtCodTrib->setMinimumContentsLength(50);
    txtValorRecTot = novoCampo(QStringLiteral("txtValorRecTot"), 23, true);
    txtValorRecAtv = novoCampo(QStringLiteral("txtValorRecAtv"), 23, true);
    txtValorRecAtvOut = novoCampo(QStringLiteral("txtValorRecAtvOut"), 23, true);
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 2000);
    // Room for 24 digits plus 12 pixels, one digit more than the 23 given to novoCampo, so a full
    // amount stays visible.
    const int larguraValor = txtValorRecTot->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12;
    for (QLineEdit* e : {txtValorRecTot, txtValorRecAtv, txtValorRecAtvOut}) {
        e->setFixedWidth(larguraValor);
        e->setText(QStringLiteral("0"));
    }
    // This window's own fields start at grid row 2; rows 0 and 1 are left untouched here.
    corpo->addWidget(novoRotulo(QStringLiteral("lblCodTrib"),
                                QStringLiteral("Código indicador da incidência tributária no período")), 2, 0);
    corpo->addWidget(txtCodTrib, 2, 1, 1, 3);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorRecTot"), QStringLiteral("Receita Bruta Total")), 3, 0);
    corpo->addWidget(txtValorRecTot, 3, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorRecAtv"), QStringLiteral("Receita Bruta da(s) Atividade(s)")), 4, 0);
    corpo->addWidget(txtValorRecAtv, 4, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorRecAtvOut"),
                                QStringLiteral("Receita Bruta da(s) Atividade(s) sobre Remuneração")), 5, 0);
    corpo->addWidget(txtValorRecAtvOut, 5, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Descrição Complementar")), 6, 0);
    corpo->addWidget(txtObservacao, 6, 1, 1, 3);

    registra(txtCodTrib, QStringLiteral("Selecione o código indicador da incidência tributária no período informado."),
             [this] { validaCodTrib(); });
    // activated fires only on a choice by the user, so a code set by the program while showing a
    // record does not run the check through this signal.
    connect(txtCodTrib, &QComboBox::activated, this, [this] { validaCodTrib(); });
    registra(txtValorRecTot, QStringLiteral("Informe o Valor da Receita Bruta Total da Pessoa Jurídica no Período"),
             [this] { validaValorRecTot(); });
    registra(txtValorRecAtv,
             QStringLiteral("Informe o Valor da Receita Bruta da(s) Atividade(s) Sujeita(s) à Contribuição "
                            "Previdenciária sobre a Receita Bruta."),
             [this] { validaParcial(txtValorRecAtv); });
    registra(txtValorRecAtvOut,
             QStringLiteral("Informe o Valor da Receita Bruta da(s) Atividade(s) Sujeita(s) à Contribuição "
                            "Previdenciária sobre a Remuneração."),
             [this] { validaParcial(txtValorRecAtvOut); });
    // Leaving the last field goes to the first enabled button of the three, so the focus lands on
    // include or change according to the state of the record, and on cmdFim when neither is
    // available.
    registra(txtObservacao, QStringLiteral("Descrição complementar."), [this] {
        limpaObservacao();
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    });

    grdConsulta->setHeadings({QStringLiteral("Unidade"), QStringLiteral("Mês Apur."), QStringLiteral("Total Receita"),
                              QStringLiteral("Total Receita em Atividades"), QStringLiteral("Total Receita sobre Remuneração"),
                              QStringLiteral("Código indicador da incidência tributária no período"), QString(), QString(),
                              QString(), QString()});
    cprb::fitListingHeadings(grdConsulta, kRegimeListing);
    // Each of these columns sorts by a hidden partner five places to the right: the month in
    // column 1 by column 6, the last revenue in column 4 by column 9. Sorted as shown, 12/2023
    // would come after 01/2024, and formatted amounts would compare as text.
    for (int c = 1; c <= 4; ++c) grdConsulta->setSortKeyColumn(c, c + 5);
    // One direction flag for every column, so the grid's own header handling goes.
    disconnect(grdConsulta->horizontalHeader(), &QHeaderView::sectionClicked, grdConsulta, nullptr);
    connect(grdConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordena(c); });
    connect(grdConsulta, &FlexGrid::rowDoubleClicked, this, [this](int l) { carregaLinha(l); });
    montaRodape(raiz,
                QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2 - Copia seleção"),
                {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdProximo, cmdAnterior});
    registraBotao(cmdIncluir, QStringLiteral("Incluir novas informações de operações"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir as informações da operação"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar as informações da operação"));
    wireRecordButtons();
    // Qt builds the tab chain pair by pair, so the calls must stay in the order of the chain, each
    // starting from the widget the previous one ended on.
    setTabOrder(txtUnidade, txtMesApuracao);
    setTabOrder(txtMesApuracao, txtCodTrib);
    setTabOrder(txtCodTrib, txtValorRecTot);
    setTabOrder(txtValorRecTot, txtValorRecAtv);
    setTabOrder(txtValorRecAtv, txtValorRecAtvOut);
    setTabOrder(txtValorRecAtvOut, txtObservacao);
    setMinimumWidth(980);
    resize(980, 640);
}

QString frmMovQZSCPRegApur::mensagemMesInvalido() const { return cprb::kMesInvalidoRegime; }
QWidget* frmMovQZSCPRegApur::aposMes() const { return txtCodTrib; }

// Leaves the code in m_codTrib for grava. The member is cleared first, so a blank list never keeps
// the code of an earlier choice.
bool frmMovQZSCPRegApur::validaCodTrib() {
    m_codTrib.clear();
    const QString t = listTextToCheck(txtCodTrib);
    if (t.trimmed().isEmpty())
        return recusa(txtCodTrib,
                      QStringLiteral("Código indicador da incidência tributária no período deverá ser informado"),
                      MsgIcon::Warning);
    // Only the first character counts: "2 - Com base na Receita Bruta..." gives "2". An item shown
    // for an unknown stored code is refused by the next test.
    m_codTrib = t.left(1);
    if (m_codTrib != QLatin1String("1") && m_codTrib != QLatin1String("2"))
        return recusa(txtCodTrib,
                      QStringLiteral("Código indicador da incidência tributária no período inválido, verifique e corrija"),
                      MsgIcon::Warning);
    avanca(txtValorRecTot);
    return true;
}

bool frmMovQZSCPRegApur::validaValorRecTot() {
    const auto v = cprb::leValor(txtValorRecTot->text(), true);
    if (!v)
        return recusa(txtValorRecTot, QStringLiteral("Valor da Receita Bruta Total inválido, verifique e corrija"),
                      MsgIcon::None);
    txtValorRecTot->setText(cprb::mostraValor(*v));
    avanca(txtValorRecAtv);
    return true;
}

// Serves both partial revenues. An amount equal to the total passes, and one above it is refused.
// With a total of 1000, parts of 800 and 700 are both accepted. A total that cannot be read counts
// as zero, so any positive part is refused until it is corrected.
bool frmMovQZSCPRegApur::validaParcial(QLineEdit* campo) {
    const auto v = cprb::leValor(campo->text(), false);
    if (!v) return recusa(campo, QStringLiteral("Valor inválido, verifique e corrija"), MsgIcon::None);
    // Each part is held against the total alone: their sum may pass it.
    const Valor total = cprb::leValor(txtValorRecTot->text(), false).value_or(Valor{});
    if (*v > total) return recusa(campo, QStringLiteral("Valor maior a receita total, verifique e corrija"), MsgIcon::None);
    campo->setText(cprb::mostraValor(*v));
    // The focus follows the screen order: from the first part to the second, and from the second
    // to the description.
    avanca(campo == txtValorRecAtv ? static_cast<QWidget*>(txtValorRecAtvOut) : txtObservacao);
    return true;
}

void frmMovQZSCPRegApur::limpaObservacao() {
    txtObservacao->setText(cprb::semQuebras(txtObservacao->text()));
}

// The && chain stops at the first refusal, so later checks do not run. The total must come before
// the two parts, which are compared with it. The description has no check of its own and is only
// cleaned up beforehand.
bool frmMovQZSCPRegApur::validaTudo() {
    limpaObservacao();
    return emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaMes(); }) &&
           emValidacao([this] { return validaCodTrib(); }) && emValidacao([this] { return validaValorRecTot(); }) &&
           emValidacao([this] { return validaParcial(txtValorRecAtv); }) &&
           emValidacao([this] { return validaParcial(txtValorRecAtvOut); });
}

// Requires validated fields: the three amounts are dereferenced without a test, which is undefined
// if a text cannot be read, and the code comes from m_codTrib, not from the list.
void frmMovQZSCPRegApur::grava(bool inclusao) {
    auto regime = [this] {
        cprb::Regime r;
        r.unidade = txtUnidade->text();
        r.mes = mes();
        // Always yields one character: "1" becomes "01" and then "1", while an empty code becomes
        // "0".
        r.codTrib = (QStringLiteral("0") + m_codTrib).right(1);
        r.receitaTotal = *cprb::leValor(txtValorRecTot->text(), false);
        r.receitaAtividades = *cprb::leValor(txtValorRecAtv->text(), false);
        r.receitaOutras = *cprb::leValor(txtValorRecAtvOut->text(), false);
        r.observacao = txtObservacao->text();
        return r;
    };
    // The record is built inside the callbacks, so the screen is read when saveChecked runs one of
    // them, not when grava is entered. Only the change returns a result to saveChecked; the insert
    // reports nothing.
    saveChecked(
        inclusao, [&] { cprb::insereRegime(regime()); }, [&] { return cprb::alteraRegime(regime()); });
}

void frmMovQZSCPRegApur::inclui() { grava(true); }
void frmMovQZSCPRegApur::altera() { grava(false); }

// Unit and month are read once, before the question, so the count and the deletion work on the
// same key. The callbacks hold these locals by reference and must therefore run before
// deleteAsking returns.
void frmMovQZSCPRegApur::exclui() {
    const QString unidade = padTexto(txtUnidade->text(), 8);
    const QString m = mes();
    deleteAsking(QStringLiteral("Registro de Apuração possui lançamentos cadastrados.\n\rConfirma a exclusão? "),
                 [&] { return cprb::contaLancamentosMes(unidade, m); }, [&] { cprb::excluiMes(unidade, m); });
}

void frmMovQZSCPRegApur::mostraRegistro(const QSqlRecord& r) {
    txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    // The field takes the month in the form mesMostrado gives, not as stored; carregaLinha
    // converts it the same way.
    txtMesApuracao->setTypedText(cprb::mesMostrado(r.value(QStringLiteral("MESAPURACAO")).toString()));
    const QString cod = r.value(QStringLiteral("CODTRIB")).toString();
    // A code no item carries shows as stored, for the write to tell; a blank one leaves the list
    // as it was.
    if (!cod.trimmed().isEmpty() && showCode(txtCodTrib, cod)) emValidacao([this] { return validaCodTrib(); });
    // Has to follow the check above, which clears m_codTrib and refills it from the list. From
    // here the member holds exactly what the row stores, even when that is blank and the list was
    // left alone.
    m_codTrib = cod;
    txtValorRecTot->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECTOT")), 2));
    txtValorRecAtv->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECATV")), 2));
    txtValorRecAtvOut->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECATVOUT")), 2));
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("OBSERVACAO")).toString()));
}

void frmMovQZSCPRegApur::limpaCampos() {
    // The incidence list keeps its choice.
    for (QLineEdit* e : {txtValorRecTot, txtValorRecAtv, txtValorRecAtvOut}) e->setText(QStringLiteral("0"));
    txtObservacao->clear();
}

// Refills the grid with the current company's rows, newest month first and then by unit. A
// database error raised while filling is handed to relataGravacao. The wait cursor lasts until the
// function returns.
void frmMovQZSCPRegApur::preencheGrade() {
    WaitCursor c;
    cprb::fillListing(
        grdConsulta, kRegimeListing,
        [](const cprb::AddRow& add) {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT CODIGOUNIDADE, MESAPURACAO, VALORRECTOT, VALORRECATV, VALORRECATVOUT, CODTRIB "
                               "FROM QZSRegACPrev WHERE CODIGOEMP = ? ORDER BY MESAPURACAO DESC, CODIGOUNIDADE"),
                {gSessao().gCodigoEmp});
            while (q.next()) {
                const QString m = q.value(1).toString();
                const QString mm = cprb::mesMostrado(m);
                const Valor v[3] = {Valor::fromVariant(q.value(2)), Valor::fromVariant(q.value(3)),
                                    Valor::fromVariant(q.value(4))};
                const QString cod = q.value(5).toString();
                // The order must match the headings: six visible cells, then the stored month and
                // the three zero-filled amounts in columns 6 to 9. A displayed month of 032024
                // becomes 03/2024, and an empty one gets no slash. A code other than 1 or 2 leaves
                // the incidence cell blank. Zero filling makes 900 sort before 1000, which plain
                // text would reverse.
                add({q.value(0).toString(), mm.isEmpty() ? QString() : mm.left(2) + QLatin1Char('/') + mm.mid(2),
                     cprb::mostraValor(v[0]), cprb::mostraValor(v[1]), cprb::mostraValor(v[2]),
                     cod == QLatin1String("1")   ? kIncidencias.at(0)
                     : cod == QLatin1String("2") ? kIncidencias.at(1)
                                                 : QString(),
                     m, chaveNumerica(v[0]), chaveNumerica(v[1]), chaveNumerica(v[2])});
            }
        },
        [this](const DatabaseError& e) { relataGravacao(e); });
}

// The flag belongs to the grid, not to a column. Starting from false, a click on the unit sorts it
// descending and sets the flag; a click on a revenue next then also sorts descending, though as a
// first click it would have been ascending.
void frmMovQZSCPRegApur::ordena(int coluna) {
    // Only the six visible columns can be sorted; the hidden keys and a negative index are
    // ignored.
    if (coluna < 0 || coluna > 5) return;
    const bool numerica = coluna >= 1 && coluna <= 4;
    // Text columns go descending first, numeric ones ascending; each click turns the flag.
    const bool descendente = numerica ? m_ordemInvertida : !m_ordemInvertida;
    // The visible column is passed; for columns 1 to 4 the sort key set in the constructor decides
    // the order.
    grdConsulta->sortOnColumn(coluna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ordemInvertida = !m_ordemInvertida;
}

// Rows outside the grid and rows with no unit are ignored, so a double click on an empty line
// changes nothing.
void frmMovQZSCPRegApur::carregaLinha(int linha) {
    if (linha < 0 || linha >= grdConsulta->rows() || grdConsulta->textMatrix(linha, 0).isEmpty()) return;
    txtUnidade->setText(grdConsulta->textMatrix(linha, 0));
    // Reads the stored month from hidden column 6, since the visible cell in column 1 carries a
    // slash.
    txtMesApuracao->setTypedText(cprb::mesMostrado(grdConsulta->textMatrix(linha, 6)));
    // With the month field disabled only the two key texts change, and no check of the month
    // follows.
    if (txtMesApuracao->isEnabled()) validaMes();
}

}  // namespace vexqz
