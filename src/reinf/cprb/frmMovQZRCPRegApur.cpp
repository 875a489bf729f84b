/*
 * Maintains the monthly gross revenue figures of a company's units and lists them in a grid. Unit
 * and month form the key; the inherited window looks them up and calls back into mostraRegistro,
 * limpaCampos and aposMes for what is particular to this table. A double click in the grid only
 * supplies a key and then takes the same look-up path as typing. Saving and deleting go through
 * inherited routines that receive the statements as callbacks, and the total revenue must be
 * settled before the two contribution amounts, which are compared with it.
 */
#include "reinf/cprb/frmMovQZRCPRegApur.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfGateway.h"
#include "reinf/ReinfWindow.h"
#include "reinf/ReinfRegras.h"
#include "reinf/cprb/SuporteCprb.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

using reinf::alteraRegimeCprb;
using reinf::chaveValor;
using reinf::contaLancamentosMesCprb;
using reinf::contaParaExclusao;
using reinf::excluiMesCprb;
using reinf::incluiRegimeCprb;
using reinf::Recusa;
using reinf::RegimeCprb;
using reinf::regimesCprb;
using reinf::ReinfWindow;
using reinf::validaMes;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;

namespace {
// Shared by the form labels and the grid headings, so the two always read alike.
const QString kRotuloContribuicao = QStringLiteral("Cont. Prev. sobre a Receita Bruta apurada");
const QString kRotuloSuspensa = QStringLiteral("Cont. Prev. com exigibilidade suspensa");
const QString kPerguntaExclusaoMes =
    QStringLiteral("Registro de Apuração possui lançamentos cadastrados.\n\rConfirma a exclusão? ");
}  // namespace

frmMovQZRCPRegApur::frmMovQZRCPRegApur(QWidget* parent) : JanelaMensalCprb(parent) {
    auto* raiz =
        montaJanela(QStringLiteral("frmMovQZRCPRegApur"), titulo(), QStringLiteral("Informe o mês e o ano da apuração."));

    txtValorRecTot = novoCampo(QStringLiteral("txtValorRecTot"), 23, true);
    txtValorRecAtv = novoCampo(QStringLiteral("txtValorRecAtv"), 23, true);
    txtValorRecAtvOut = novoCampo(QStringLiteral("txtValorRecAtvOut"), 23, true);
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 2000);
    const int larguraValor = txtValorRecTot->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12;
    // The three amounts get one width, measured in the field's own font: 24 digits plus 12 pixels.
    for (QLineEdit* e : {txtValorRecTot, txtValorRecAtv, txtValorRecAtvOut}) e->setFixedWidth(larguraValor);
    corpo->addWidget(novoRotulo(QStringLiteral("lblValorOper"), QStringLiteral("Receita Bruta Total")), 2, 0);
    corpo->addWidget(txtValorRecTot, 2, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("Label9"), kRotuloContribuicao), 3, 0);
    corpo->addWidget(txtValorRecAtv, 3, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("Label8"), kRotuloSuspensa), 4, 0);
    corpo->addWidget(txtValorRecAtvOut, 4, 1, 1, 2, Qt::AlignLeft);
    corpo->addWidget(novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição Complementar")), 5, 0);
    corpo->addWidget(txtObservacao, 5, 1, 1, 3);

    registra(txtValorRecTot, QStringLiteral("Informe o Valor da Receita Bruta Total da Pessoa Jurídica no Período"),
             [this] { validaValorRecTot(); });
    registra(txtValorRecAtv,
             QStringLiteral("Informe o Valor da Contribuição Previdenciária sobre a Receita Bruta apurada no período."),
             [this] { validaParcela(txtValorRecAtv); });
    registra(txtValorRecAtvOut,
             QStringLiteral("Informe o Valor da Contribuição Previdenciária sobre a Receita Bruta com exigibilidade "
                            "suspensa no período."),
             [this] { validaParcela(txtValorRecAtvOut); });
    // Leaving the description cannot be refused: the text is cleaned and the focus moves on to the
    // buttons.
    registra(txtObservacao, QStringLiteral("Descrição complementar."), [this] {
        limpaObservacao();
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    });

    // Nine columns, of which five have headings. The four without a heading hold the values that
    // sorting and carregaLinha need: column 5 the month as stored, columns 6 to 8 the keys of the
    // three amounts.
    grdConsulta->setHeadings({QStringLiteral("Unidade"), QStringLiteral("Mês Apur."), QStringLiteral("Total Receita"),
                              kRotuloContribuicao, kRotuloSuspensa, QString(), QString(), QString(), QString()});
    // Each shown column from 1 to 4 sorts by the column four places to its right, so 1 uses 5 and
    // 2 uses 6. Sorted by its shown text, 01/2024 would come before 12/2023. The unit, column 0,
    // sorts by its own text.
    for (int c = 1; c <= 4; ++c) grdConsulta->setSortKeyColumn(c, c + 4);
    // One direction flag for the whole grid, so the grid's own header handling goes.
    disconnect(grdConsulta->horizontalHeader(), &QHeaderView::sectionClicked, grdConsulta, nullptr);
    connect(grdConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordena(c); });
    connect(grdConsulta, &FlexGrid::rowDoubleClicked, this, [this](int l) { carregaLinha(l); });
    montaRodape(raiz,
                QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2 - Copia seleção"),
                {cmdIncluir, cmdAlterar, cmdExcluir, cmdAnterior, cmdProximo, cmdLimpar, cmdFim});
    registraBotao(cmdIncluir, QStringLiteral("Incluir novas informações de operações"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar as informações da operação"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir as informações da operação"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    // The tab order is chained pair by pair from this array, so a new field or button has to be
    // added here at its place.
    QWidget* ordem[] = {txtUnidade,        txtMesApuracao, txtValorRecTot, txtValorRecAtv, txtValorRecAtvOut,
                        txtObservacao,     cmdIncluir,     cmdAlterar,     cmdExcluir,     cmdAnterior,
                        cmdProximo,        cmdLimpar,      cmdFim};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    setMinimumWidth(900);
    resize(900, 600);
    // The maintenance buttons start off, since no month has been looked up yet. The grid is loaded
    // last, once its headings and sort keys are set.
    desabilitaManutencao();
    carregaGrade();
}

QString frmMovQZRCPRegApur::mensagemMesInvalido() const { return cprb::kMesInvalidoRegime; }
// Names the field that follows the month only when no mode is set; otherwise the null result
// offers no field to go to.
QWidget* frmMovQZRCPRegApur::aposMes() const { return m_modo.isEmpty() ? txtValorRecTot : nullptr; }

// The same message is passed for both of the texts validaValor takes, so either refusal reads the
// same to the user.
bool frmMovQZRCPRegApur::validaValorRecTot() {
    QString t = txtValorRecTot->text();
    const QString msg = QStringLiteral("Valor da Receita Bruta Total inválido, verifique e corrija");
    const Recusa r = validaValor(t, true, msg, msg);
    if (!r.ok()) return recusa(txtValorRecTot, r.mensagem, r.icone);
    txtValorRecTot->setText(t);
    avanca(txtValorRecAtv);
    return true;
}

// Serves both contribution fields and reads the total from the screen, so its answer holds only
// for the total as it stands now; validaTudo repeats it after checking the total. An amount equal
// to the total passes: with a total of 1000, a part of 1000 is accepted and 1000.01 refused.
bool frmMovQZRCPRegApur::validaParcela(QLineEdit* campo) {
    QString t = campo->text();
    const Recusa r = validaValor(t, false);
    if (!r.ok()) return recusa(campo, r.mensagem, r.icone);
    // Each part is held against the total alone.
    if (valorDigitado(t) > valorDigitado(txtValorRecTot->text()))
        return recusa(campo, QStringLiteral("Valor maior a receita total, verifique e corrija"), MsgIcon::None);
    // Written back only after both checks, so a refused amount stays as the user typed it.
    campo->setText(t);
    // The computed contribution leads to the suspended one, and that one to the description.
    avanca(campo == txtValorRecAtv ? static_cast<QWidget*>(txtValorRecAtvOut) : txtObservacao);
    return true;
}

// Runs on leaving the field and again at the start of validaTudo, so the description is also
// cleaned when the save comes without leaving the field in the usual way.
void frmMovQZRCPRegApur::limpaObservacao() { txtObservacao->setText(cprb::semQuebras(txtObservacao->text())); }

// The order counts: the key comes first, and the total before the two parts that are compared with
// it. The first refusal ends the chain.
bool frmMovQZRCPRegApur::validaTudo() {
    limpaObservacao();
    return emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaMes(); }) &&
           emValidacao([this] { return validaValorRecTot(); }) &&
           emValidacao([this] { return validaParcela(txtValorRecAtv); }) &&
           emValidacao([this] { return validaParcela(txtValorRecAtvOut); });
}

void frmMovQZRCPRegApur::grava(bool inclusao) {
    // Builds the row when the insert or update runs, so it takes the amounts as the checks left
    // them. The values are matched to the members of RegimeCprb by position: the three amounts
    // must stay in the order total, computed, suspended, as swapping them would still compile.
    auto regime = [this] {
        return RegimeCprb{gSessao().gCodigoEmp,
                          txtUnidade->text(),
                          mes(),
                          valorDigitado(txtValorRecTot->text()),
                          valorDigitado(txtValorRecAtv->text()),
                          valorDigitado(txtValorRecAtvOut->text()),
                          txtObservacao->text()};
    };
    saveChecked(
        inclusao, [&] { incluiRegimeCprb(regime()); }, [&] { return alteraRegimeCprb(regime()); });
}

void frmMovQZRCPRegApur::inclui() { grava(true); }
void frmMovQZRCPRegApur::altera() { grava(false); }

// Counts the month's contribution rows, asks if there are any, then deletes. A refused question or
// a failed count skips the deletion but still ends in limpa, so the form is emptied either way.
void frmMovQZRCPRegApur::exclui() {
    botoesLimparFim(false);
    {
        // The wait cursor lasts until the end of this block, so it is gone before the form is
        // cleared.
        WaitCursor c;
        desabilitaManutencao();
        // The key is copied once, so the count, the question and the deletion all speak of the
        // same month whatever happens to the fields meanwhile.
        const QString empresa = gSessao().gCodigoEmp;
        const QString unidade = padTexto(txtUnidade->text(), 8);
        const QString m = mes();
        int lancamentos = 0;
        if (contaParaExclusao(this, [&] { return contaLancamentosMesCprb(empresa, unidade, m); }, lancamentos)) {
            bool apaga = true;
            // A month without contribution rows is deleted without a question.
            if (lancamentos > 0) {
                // Lifts the wait cursor while the question is on screen; it returns when this
                // inner block ends.
                WaitCursor::Pause p;
                // Only an explicit Yes goes on to delete; any other answer leaves the month as it
                // is.
                apaga = DialogService::instance().message(this, kPerguntaExclusaoMes, MsgIcon::Warning,
                                                          MsgButtons::YesNo, MsgAnswer::No,
                                                          QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
            }
            if (apaga) {
                // The month was found as read under its lock, so its statements delete it.
                const Exclusao fim = excluiRegistro(linhaGravada(), [&] {
                    // The last argument says whether contribution rows go too. With 3 rows counted
                    // and confirmed it is true; with none it is false.
                    excluiMesCprb(empresa, unidade, m, lancamentos > 0);
                    return 1;
                });
                if (fim == Exclusao::Fatal) return;
                if (recarregada()) {
                    // Another station's change stays on show as it now stands.
                    botoesLimparFim(true);
                    return;
                }
            }
        }
    }
    botoesLimparFim(true);
    limpa();
}

void frmMovQZRCPRegApur::mostraRegistro(const QSqlRecord& r) {
    txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    // mesMostrado yields the digits without a slash, such as 032024, and setTypedText puts them
    // into the masked field.
    txtMesApuracao->setTypedText(cprb::mesMostrado(r.value(QStringLiteral("MesApuracao")).toString()));
    txtValorRecTot->setText(valorGrade(r.value(QStringLiteral("ValorRecTot"))));
    txtValorRecAtv->setText(valorGrade(r.value(QStringLiteral("ValorRecAtv"))));
    txtValorRecAtvOut->setText(valorGrade(r.value(QStringLiteral("ValorRecAtvOut"))));
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("Observacao")).toString()));
}

void frmMovQZRCPRegApur::limpaCampos() {
    // The amounts restart at "0" rather than empty, unlike the description. Unit and month are not
    // touched here.
    for (QLineEdit* e : {txtValorRecTot, txtValorRecAtv, txtValorRecAtvOut}) e->setText(QStringLiteral("0"));
    txtObservacao->clear();
}

void frmMovQZRCPRegApur::preencheGrade() {
    WaitCursor c;
    // The month column, amid the others, keeps its text's width (FlexGrid::giveSpareWidth).
    cprb::fillListing(
        grdConsulta,
        {.columns = 9,
         .headingAlign = {1, 4, 6, 6, 6},
         .cellAlign = {1, 4, 7, 7, 7},
         .stretch = 1,
         .fits = {{1, 4, QStringLiteral("MM/YYYY")}}},
        [](const cprb::AddRow& add) {
            // The query's columns are read by position: unit, month, then total, computed and
            // suspended amounts.
            QSqlQuery q = regimesCprb(gSessao().gCodigoEmp);
            while (q.next()) {
                const QString m = q.value(1).toString();
                const QString mm = cprb::mesMostrado(m);
                // The cells follow the order of the headings, then the hidden values that sorting
                // uses. The slash is put in here, so 032024 is listed as 03/2024, while a month
                // that yields no text stays blank instead of showing a lone slash.
                add({q.value(0).toString(), mm.isEmpty() ? QString() : mm.left(2) + QLatin1Char('/') + mm.mid(2),
                     valorGrade(q.value(2)), valorGrade(q.value(3)), valorGrade(q.value(4)), m,
                     chaveValor(q.value(2)), chaveValor(q.value(3)), chaveValor(q.value(4))});
            }
        },
        [](const DatabaseError& e) { reportDatabaseError(nullptr, e, kKeyErrorsGoOn); });
}

// The direction flips at each accepted click, whichever column it hits: a first click on the unit
// sorts ascending, and a click on the total right after it sorts descending. Columns 5 to 8 are
// ignored and leave the direction unchanged.
void frmMovQZRCPRegApur::ordena(int coluna) {
    if (coluna < 0 || coluna > 4) return;
    grdConsulta->sortOnColumn(coluna, m_ordemInvertida ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ordemInvertida = !m_ordemInvertida;
}

void frmMovQZRCPRegApur::carregaLinha(int linha) {
    // A row outside the grid or without a unit has no key to load, so the form stays as it is.
    if (linha < 0 || linha >= grdConsulta->rows() || grdConsulta->textMatrix(linha, 0).trimmed().isEmpty()) return;
    txtUnidade->setText(grdConsulta->textMatrix(linha, 0));
    // The month comes from hidden column 5, as stored, because column 1 holds the text with the
    // slash. The amounts are not copied from the grid, which may be older than the table.
    txtMesApuracao->setTypedText(cprb::mesMostrado(grdConsulta->textMatrix(linha, 5)));
    // The look-up runs only while the month can be edited.
    if (txtMesApuracao->isEnabled()) validaMes();
}

}  // namespace vexqz
