/*
 * Edits one contribution row of QZSFisDetCPrev, keyed by company unit, start and end date,
 * activity, rate and account, and lists its detail and process rows in two grids. Each field is
 * registered with a check that normalises the text, marks its label and moves the focus on, so the
 * key is settled field by field. The account check closes the key: it reads the row, decides
 * between insert and change/delete, and loads the amounts and the grids. The amount checks depend
 * on one another, running from total revenue to activity revenue, exclusions, base and
 * contribution. Saving, deleting, browsing and the grids all take the key from the fields through
 * chave(), so those must hold normalised text by then.
 */
#include "sped/registers/cprb/frmMovQZSCPDet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "tools/Consulta.h"
#include "frame/FormWindow.h"
#include "frame/RegisterWindow.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/cprb/frmMovQZSCPDetD.h"
#include "sped/registers/cprb/frmMovQZSCPDetP.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/RegisterButtons.h"

namespace vexqz {

namespace {

// The layout of the detail grid (5 columns, the last the plain amount) or of the process grid.
cprb::Listing listagemGrade(bool detalhe) {
    // The second column carries the detail code under an empty heading, and the fifth repeats the
    // amount without display formatting. preencheGrade() must add cells in exactly this order.
    if (detalhe)
        return {.columns = 5,
                .headings = {QStringLiteral("Nº do Campo"), QString(), QStringLiteral("Tipo de detalhamento"),
                             QStringLiteral("Valor"), QString()},
                .headingAlign = {1, -1, 1, 6},
                .cellAlign = {1, 1, 1, 7},
                // The last text column takes the width the others leave.
                .stretch = 2};
    return {.columns = 2,
            .headings = {QStringLiteral("Nº do Processo"), QStringLiteral("Origem")},
            .headingAlign = {1, 1},
            .cellAlign = {1, 1},
            .stretch = 1,
            .fits = {{1, 1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil")}}};
}

// Shared by validaBase() and validaContribuicao(), the two checks that compare a typed amount with
// a computed one.
const QString kValorDifere = QStringLiteral("Valor difere dos informados, verifique e corrija");

// DDMMYYYY digits as stored (YYYYMMDD); "00000000" when they are no date.
QString armazenada(const QString& digitos) {
    // Typed 05032024 becomes 20240305. Fixed-width year-first text sorts in date order, which the
    // boundary keys in navega() rely on.
    const QDate d = nfp::dataDe(DataComSeculo(digitos));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}
// The way back for display: 20240305 gives 05032024. A stored 00000000 is no valid date, so the
// field comes up blank instead of showing zeros.
QString mostrada(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}
}  // namespace

// Builds the widgets first, then the layout, then the checks and F2 actions, and the tab order
// last, because each stage uses the pointers set by the one before.
frmMovQZSCPDet::frmMovQZSCPDet(QWidget* parent) : CprbWindow(parent) {
    setObjectName(QStringLiteral("frmMovQZSCPDet"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    // The mask takes ten characters; the width allows twelve digits plus 12 pixels, so with a
    // 7-pixel digit the field is 96 pixels wide.
    auto data = [this](const QString& nome) {
        auto* m = new MaskedEdit(QStringLiteral("##/##/####"), this);
        m->setObjectName(nome);
        m->setPromptChar(QLatin1Char(' '));
        m->setFixedWidth(m->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12 + 12);
        return m;
    };
    const int larguraValor = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12;
    // Amounts and the rate start at "0", the same text limpa() puts back, so an untouched field
    // still reads as a number.
    auto valor = [&](const QString& nome) {
        QLineEdit* e = novoCampo(nome, 23, true);
        e->setFixedWidth(larguraValor);
        e->setText(QStringLiteral("0"));
        return e;
    };
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    txtUnidade->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12 + 12);
    txtInicial = data(QStringLiteral("txtInicial"));
    txtFinal = data(QStringLiteral("txtFinal"));
    txtValorRecTot = valor(QStringLiteral("txtValorRecTot"));
    txtCodAtividade = novoCampo(QStringLiteral("txtCodAtividade"), 8);
    txtCodAtividade->setFixedWidth(txtUnidade->width());
    txtAliquota = valor(QStringLiteral("txtAliquota"));
    txtCodigoConta = novoCampo(QStringLiteral("txtCódigoConta"), 28);
    txtCodigoConta->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30 + 12);
    txtValorRecAtv = valor(QStringLiteral("txtValorRecAtv"));
    txtValorRecExc = valor(QStringLiteral("txtValorRecExc"));
    txtBaseCalcRec = valor(QStringLiteral("txtBaseCalcRec"));
    txtValorContPrev = valor(QStringLiteral("txtValorContPrev"));
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 100);
    // Hidden and left out of the layout, so nobody types in it; focoRecebido() hands it to
    // cprb::reloadOnReturn().
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();
    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    lblInicial = novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Data Inicial"));
    lblFinal = novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Data Final"));
    lblCodAtividade = novoRotulo(QStringLiteral("lblCodAtividade"), QStringLiteral("Código da Atividade"));
    lblAliquota = novoRotulo(QStringLiteral("lblAliquota"), QStringLiteral("Aliquota"));
    lblCodigoConta = novoRotulo(QStringLiteral("lblCódigoConta"), QStringLiteral("Código da Conta Contábil"));
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblDescCodAtividade = novaDescricao(QStringLiteral("lblDescCodAtividade"));
    // A description label in spite of its txt prefix: limpa() clears it together with the other
    // labels, not with the edits.
    txtDescricaoConta = novaDescricao(QStringLiteral("txtDescriçãoConta"));

    g->addWidget(lblUnidade, 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(lblInicial, 1, 0);
    g->addWidget(txtInicial, 1, 1);
    g->addWidget(lblFinal, 1, 2, Qt::AlignRight);
    g->addWidget(txtFinal, 1, 3, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblValorRecTot"), QStringLiteral("Receita Bruta Total (Campo 04)")), 2, 0);
    g->addWidget(txtValorRecTot, 2, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(lblCodAtividade, 3, 0);
    g->addWidget(txtCodAtividade, 3, 1);
    g->addWidget(lblDescCodAtividade, 3, 2, 1, 3);
    g->addWidget(lblAliquota, 4, 0);
    g->addWidget(txtAliquota, 4, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(lblCodigoConta, 5, 0);
    g->addWidget(txtCodigoConta, 5, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(txtDescricaoConta, 5, 3, 1, 2);
    // Paired by position with the list of fields below, so both lists must keep the same order and
    // length.
    const QStringList rotulos{QStringLiteral("Receita Bruta da Atividade(Campo 06)"),
                              QStringLiteral("Exclusões da Receita da Atividade (Campo 07)"),
                              QStringLiteral("Base de Cálculo(Campo 08)"),
                              QStringLiteral("Valor da Cont. Prev. Apurada(Campo 10)")};
    const QList<QLineEdit*> valores{txtValorRecAtv, txtValorRecExc, txtBaseCalcRec, txtValorContPrev};
    for (int i = 0; i < 4; ++i) {
        // The label name comes from the field name without its first three letters: txtValorRecAtv
        // gives lblValorRecAtv. The four pairs take grid rows 6 to 9, which is why the observation
        // sits on row 10.
        g->addWidget(novoRotulo(QStringLiteral("lbl") + valores.at(i)->objectName().mid(3), rotulos.at(i)), 6 + i, 0);
        g->addWidget(valores.at(i), 6 + i, 1, 1, 2, Qt::AlignLeft);
    }
    g->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Observação Complementar")), 10, 0);
    g->addWidget(txtObservacao, 10, 1, 1, 4);
    g->setColumnStretch(4, 1);

    // The F2 handlers capture this helper by value, because they run long after the constructor
    // and its locals are gone.
    auto consulta = [this](QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params) {
        consultaCodigo(this, campo, titulo, sql, params);
    };
    // Each registration ties a field to its hint, its check and, where there is one, its F2
    // action. The checks are methods of their own so that validaTudo() can run them again.
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, consulta] {
                 consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                          QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                          {gSessao().gCodigoEmp});
             });
    registra(txtInicial, QStringLiteral("Informe a Data inicial. F2 - Consulta o Calendário."),
             [this] { validaInicial(); }, [this] { calendario(txtInicial); });
    registra(txtFinal, QStringLiteral("Informe a Data final, F2 - Consulta o Calendário."), [this] { validaFinal(); },
             [this] { calendario(txtFinal); });
    registra(txtValorRecTot, QStringLiteral("Informe o Valor da Receita Bruta Total da Pessoa Jurídica no Período"),
             [this] { validaValorRecTot(); });
    // The lookup aliases its columns to Codigo and Nome, the same pair of names the unit lookup
    // selects.
    registra(txtCodAtividade, QStringLiteral("Informe o Código da Atividade. F2- Consulta Códigos"),
             [this] { validaAtividade(); },
             [this, consulta] {
                 consulta(txtCodAtividade, QStringLiteral("Selecione um Código de Atividade"),
                          QStringLiteral("SELECT CodAtividade as Codigo, Descricao as Nome FROM QZSAtvContPrev ORDER BY 1"),
                          {});
             });
    registra(txtAliquota, QStringLiteral("Informe a alíquota aplicável ao código informado."),
             [this] { validaAliquota(); });
    registra(txtCodigoConta,
             QStringLiteral("Código da conta analítica contábil referente à Contribuição Previdenciária sobre a Receita "
                            "Bruta. F2- Consulta Conta Contábil"),
             [this] { validaConta(); },
             [this, consulta] {
                 // Offers only accounts of type 'A' of the current company, the same condition
                 // validaConta() applies, so the list and the check agree.
                 consulta(txtCodigoConta, QStringLiteral("Selecione uma Conta Contábil"),
                          QStringLiteral("SELECT CodigoConta as Codigo, Descricao as Nome FROM QZPlanoContas WHERE "
                                         "CODIGOEMP = ? AND TIPOCONTA = 'A' ORDER BY CodigoConta"),
                          {gSessao().gCodigoEmp});
             });
    registra(txtValorRecAtv,
             QStringLiteral("Informe o Valor da Receita Bruta do Estabelecimento correspondente a atividade informada."),
             [this] { validaValorRecAtv(); });
    registra(txtValorRecExc, QStringLiteral("Informe o Valor das Exclusões da Receita Bruta informada para a Atividade."),
             [this] { validaExclusoes(); });
    registra(txtBaseCalcRec,
             QStringLiteral("Valor da Base de Cálculo da Contribuição Previdenciária sobre a Receita Bruta."),
             [this] { validaBase(); });
    registra(txtValorContPrev, QStringLiteral("Valor da Contribuição Previdenciária Apurada sobre a Receita Bruta."),
             [this] { validaContribuicao(); });
    // The observation has nothing to refuse. Once the key is read, either cmdIncluir or cmdAlterar
    // is enabled, so the focus lands on the action that fits; cmdFim takes it when neither is.
    registra(txtObservacao, QStringLiteral("Informação complementar do registro."), [this] {
        limpaObservacao();
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    });

    auto* grades = new QGridLayout;
    grdCompDetCP = new FlexGrid(this);
    grdCompDetCP->setObjectName(QStringLiteral("grdCompDetCP"));
    grdProcDetCP = new FlexGrid(this);
    grdProcDetCP->setObjectName(QStringLiteral("grdProcDetCP"));
    grades->addWidget(novoRotulo(QStringLiteral("Label2"),
                                 QStringLiteral("Complemento da Escrituração - Detalhamento da Apuração da Contribuição")),
                      0, 0);
    grades->addWidget(novoRotulo(QStringLiteral("Label11"), QStringLiteral("Processo Referênciado")), 0, 1);
    grades->addWidget(grdCompDetCP, 1, 0);
    grades->addWidget(grdProcDetCP, 1, 1);
    grades->setColumnStretch(0, 3);
    grades->setColumnStretch(1, 2);
    // Both grids get the same treatment; gr and fg are captured by value because they change with
    // each turn of the loop.
    for (Grade gr : {Detalhes, Processos}) {
        FlexGrid* fg = grade(gr);
        fg->setPreferredHeight(fontMetrics().height() * 6);
        fg->setSorts(false);
        // The empty third argument means a grid has no check of its own.
        registra(fg, QStringLiteral("Selecione a linha para detalhes. F2 - Copia seleção"), {},
                 [fg] { fg->copySelectionToClipboard(); });
        connect(fg, &FlexGrid::rowDoubleClicked, this, [this, gr](int l) { abreDetalhe(gr, l); });
        // A double click on the heading passes -1, a row that cannot exist, so abreDetalhe() opens
        // the sub-window without copying a line into it.
        connect(fg->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this, gr](int) { abreDetalhe(gr, -1); });
        // Whole headings from the start, before the first read fills the grid.
        cprb::fitListingHeadings(fg, listagemGrade(gr == Detalhes));
    }
    raiz->addLayout(grades, 1);

    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    barraBotoes(raiz, {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdProximo, cmdAnterior});
    registraBotao(cmdIncluir, QStringLiteral("Incluir novos registros"));
    registraBotao(cmdAlterar, QStringLiteral("Alterar as informações do registro"));
    registraBotao(cmdExcluir, QStringLiteral("Excluir as informações do registro"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    connectRegisterButtons(this);
    QWidget* ordem[] = {txtUnidade, txtInicial, txtFinal, txtValorRecTot, txtCodAtividade, txtAliquota, txtCodigoConta,
                        txtValorRecAtv, txtValorRecExc, txtBaseCalcRec, txtValorContPrev, txtObservacao, cmdIncluir,
                        cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdProximo, cmdAnterior};
    // Links neighbours in pairs, so 19 widgets need 18 calls; testing i + 1 keeps the last turn
    // inside the array. A new field has to be put into this list at its place to be reached in
    // order.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    // No key has been read yet, so there is no row to insert, change or delete; validaConta()
    // turns the fitting buttons on.
    desabilitaManutencao();
    setMinimumWidth(960);
    resize(960, 700);
}

// ---------------------------------------------------------------- helpers

Valor frmMovQZSCPDet::valorDe(QLineEdit* campo) const {
    // Text that cannot be read counts as a default Valor, so calculations can go on. A check that
    // has to refuse bad text calls cprb::leValor() itself and tests the result.
    return cprb::leValor(campo->text(), false).value_or(Valor{});
}

// Puts the fields into stored form: unit padded to 8, account to 28, dates as YYYYMMDD. The
// activity is taken exactly as it stands in the field, so validaAtividade() and navega() normalise
// it there beforehand. A rate that cannot be read falls back to a default Valor and raises no
// error here.
cprb::ChaveContribuicao frmMovQZSCPDet::chave() const {
    return {padTexto(txtUnidade->text(), 8),
            armazenada(txtInicial->typedText()),
            armazenada(txtFinal->typedText()),
            txtCodAtividade->text(),
            cprb::leAliquota(txtAliquota->text()).value_or(Valor{}),
            padTexto(txtCodigoConta->text(), 28)};
}

void frmMovQZSCPDet::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) AbreAjuda(WindowHost::functionCode(this));
}

void frmMovQZSCPDet::calendario(MaskedEdit* campo) {
    consultaCalendario(campo);
    campo->setFocus();
}

// Entering a key field may change the key, so the buttons enabled for the row read earlier are
// switched off until validaConta() reads again. The field and label lists match by position. Any
// other widget goes on to the reload handling, which gets carregaGrids() as its callback.
void frmMovQZSCPDet::focoRecebido(QWidget* campo) {
    if (cprb::keyFieldFocused(campo, {txtUnidade, txtInicial, txtFinal, txtCodAtividade, txtAliquota, txtCodigoConta},
                              {lblUnidade, lblInicial, lblFinal, lblCodAtividade, lblAliquota, lblCodigoConta},
                              txtUnidade)) {
        desabilitaManutencao();
        return;
    }
    cprb::reloadOnReturn(campo, cmdLimpar, txtPChave, [this] { carregaGrids(); });
}

// The date handling runs before the base filter, so the base class sees the date fields after it.
// Its result is not used, and the event goes on to the base in every case.
bool frmMovQZSCPDet::eventFilter(QObject* obj, QEvent* ev) {
    cprb::centuryOnLeave(obj, ev, {txtInicial, txtFinal});
    return CprbWindow::eventFilter(obj, ev);
}

// ---------------------------------------------------------------- field checks

bool frmMovQZSCPDet::validaUnidade() {
    // The shared check gets the description label to fill and txtInicial as the next field; only a
    // successful check marks the label.
    const bool ok = validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial);
    if (ok) marcaRotulo(lblUnidade, true);
    return ok;
}

// Writes the complete eight-digit date back into the field. validaFinal() and validaAtividade()
// later parse that text without completing the century, so they depend on this step.
bool frmMovQZSCPDet::validaInicial() {
    const QDate d = nfp::dataDe(DataComSeculo(txtInicial->typedText()));
    if (!d.isValid()) return recusa(txtInicial, kMsgDataInvalida, MsgIcon::Warning);
    txtInicial->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    marcaRotulo(lblInicial, true);
    avanca(txtFinal);
    return true;
}

// Checks the end date by itself first, then the start date again, since that may have been changed
// or emptied meanwhile, and only then the two together.
bool frmMovQZSCPDet::validaFinal() {
    const QDate fim = nfp::dataDe(DataComSeculo(txtFinal->typedText()));
    if (!fim.isValid()) return recusa(txtFinal, kMsgDataInvalida, MsgIcon::Warning);
    txtFinal->setTypedText(fim.toString(QStringLiteral("ddMMyyyy")));
    // Must come before the start date is parsed below, because that line reads the text
    // validaInicial() has just normalised.
    if (!emValidacao([this] { return validaInicial(); })) return false;
    const QDate inicio = nfp::dataDe(txtInicial->typedText());
    if (inicio > fim)
        return recusa(txtFinal, QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija."),
                      MsgIcon::Warning);
    // Both dates must lie in one calendar month. 01/03/2024 to 31/03/2024 passes and 15/03/2024 to
    // 02/04/2024 is refused. The year is compared too, otherwise March 2023 to March 2024 would
    // pass.
    if (inicio.month() != fim.month() || inicio.year() != fim.year())
        return recusa(txtFinal, QStringLiteral("Data fora do período de apuração. Verifique e corrija."),
                      MsgIcon::Warning);
    marcaRotulo(lblFinal, true);
    // The total revenue is looked up by unit and month, such as 202403. A database error refuses
    // the field, while a missing record is only reported and sends the user to type the total.
    std::optional<Valor> receita;
    try {
        receita = cprb::receitaTotalRegime(txtUnidade->text(), fim.toString(QStringLiteral("yyyyMM")));
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return false;
    }
    if (!receita) {
        // Only a warning: the total revenue is then typed.
        DialogService::instance().message(this, QStringLiteral("O registro de apuração do período não foi cadastrado."),
                                          MsgIcon::Warning);
        avanca(txtValorRecTot);
        return true;
    }
    // The looked-up total replaces the field only while m_modo is empty; in any other mode a typed
    // or loaded total stays. The focus can then skip the total and go to the activity.
    if (m_modo.isEmpty()) txtValorRecTot->setText(cprb::mostraValor(*receita));
    avanca(txtCodAtividade);
    return true;
}

// This total is the ceiling validaValorRecAtv() tests against, so the accepted value is written
// back in display form for valorDe() to read later.
bool frmMovQZSCPDet::validaValorRecTot() {
    const auto v = cprb::leValor(txtValorRecTot->text(), true);
    if (!v)
        return recusa(txtValorRecTot, QStringLiteral("Valor da Receita Bruta Total inválido, verifique e corrija"),
                      MsgIcon::None);
    txtValorRecTot->setText(cprb::mostraValor(*v));
    avanca(txtCodAtividade);
    return true;
}

// Clears the description first, so a refused code is not left beside the name of the previous one.
bool frmMovQZSCPDet::validaAtividade() {
    lblDescCodAtividade->clear();
    if (txtCodAtividade->text().trimmed().isEmpty())
        return recusa(txtCodAtividade,
                      QStringLiteral("Código da Atividade deverá ser informado para situação tributaria representativa "
                                     "de crédito"),
                      MsgIcon::Warning);
    // The normalised code goes back into the field because chave() uses the field text unchanged.
    const QString codigo = cprb::codigoZeros(txtCodAtividade->text(), 8);
    txtCodAtividade->setText(codigo);
    std::optional<cprb::Atividade> a;
    try {
        // Two separate tests: the code must exist, and it must also be in force for the period.
        // The label is marked after the first, so it stays marked even when the period then
        // refuses the code. The dates are parsed as they stand, which needs both date checks to
        // have run.
        if (!cprb::atividadeExiste(codigo))
            return recusa(txtCodAtividade, QStringLiteral("Código da Atividade não cadastrado. Verifique e corrija"),
                          MsgIcon::Warning);
        marcaRotulo(lblCodAtividade, true);
        a = cprb::atividadeVigente(codigo, nfp::dataDe(txtInicial->typedText()), nfp::dataDe(txtFinal->typedText()));
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return false;
    }
    if (!a)
        return recusa(txtCodAtividade,
                      QStringLiteral("Vigência do Código da Atividade não permite lançamento. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodAtividade->setText(a->descricao);
    // Outside validation modes the activity brings its own rate, and the focus jumps over the rate
    // to the account. With m_modo set, the rate in the field is kept, so a row saved with a
    // different rate keeps its key.
    if (m_modo.isEmpty()) {
        txtAliquota->setText(cprb::mostraAliquota(a->aliquota));
        marcaRotulo(lblAliquota, true);
        txtCodigoConta->setFocus();
    }
    return true;
}

// The rate is part of the key, so its text is rewritten in display form before chave() reads it
// again.
bool frmMovQZSCPDet::validaAliquota() {
    const auto v = cprb::leAliquota(txtAliquota->text());
    if (!v) return recusa(txtAliquota, kMsgValorInvalido, MsgIcon::None);
    marcaRotulo(lblAliquota, true);
    txtAliquota->setText(cprb::mostraAliquota(*v));
    avanca(txtCodigoConta);
    return true;
}

// Closes the key. Every other key field has to be normalised by now, because the row is read with
// the whole key. Besides checking the account, it decides which maintenance buttons apply and,
// while m_modo is empty, loads the stored row.
bool frmMovQZSCPDet::validaConta() {
    txtDescricaoConta->clear();
    std::optional<QSqlRecord> linha;
    try {
        // An account is optional. A blank one becomes 28 spaces, the same padded form chave()
        // builds, and skips the lookup in the chart of accounts.
        if (txtCodigoConta->text().trimmed().isEmpty()) {
            txtCodigoConta->setText(QString(28, QLatin1Char(' ')));
        } else {
            txtCodigoConta->setText(padTexto(TiraApostrofo(txtCodigoConta->text()), 28));
            const auto conta = gBancoDados().first(
                QStringLiteral("SELECT Descricao FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? "
                               "AND TIPOCONTA = 'A'"),
                {gSessao().gCodigoEmp, txtCodigoConta->text()});
            if (!conta)
                return recusa(txtCodigoConta,
                              QStringLiteral("Código de Conta Contabil não cadastrada, verifique e corrija"),
                              MsgIcon::Warning);
            txtDescricaoConta->setText(conta->value(0).toString().trimmed());
        }
        marcaRotulo(lblCodigoConta, true);
        linha = cprb::leContribuicao(chave());
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return false;
    }
    // Insert is enabled only when no row has this key, change and delete only when one does.
    // abreDetalhe() reads cmdAlterar as the sign that the row is stored.
    cmdIncluir->setEnabled(!linha);
    cmdAlterar->setEnabled(bool(linha));
    cmdExcluir->setEnabled(bool(linha));
    // With m_modo set, only the buttons above are updated. Loading the row at that point would put
    // the stored amounts over the ones just typed.
    if (m_modo.isEmpty()) {
        if (linha) mostraRegistro(*linha);
        lembraLeitura(linha);
        carregaGrids();
        atualizaDescricoes();
        txtValorRecAtv->setFocus();
    }
    return true;
}

// Fills base and contribution from the current fields. With revenue 1000 and exclusions 100, false
// takes 1000 as the base, while true takes baseCalculo(1000, 100). The contribution is worked out
// from that base, not from whatever the base field held before.
void frmMovQZSCPDet::recalcula(bool comExclusoes) {
    const Valor base = comExclusoes ? cprb::baseCalculo(valorDe(txtValorRecAtv), valorDe(txtValorRecExc))
                                    : valorDe(txtValorRecAtv);
    txtBaseCalcRec->setText(cprb::mostraValor(base));
    const Valor aliquota = cprb::leAliquota(txtAliquota->text()).value_or(Valor{});
    txtValorContPrev->setText(cprb::mostraValor(cprb::contribuicao(base, aliquota)));
}

bool frmMovQZSCPDet::validaValorRecAtv() {
    const auto v = cprb::leValor(txtValorRecAtv->text(), false);
    if (!v) return recusa(txtValorRecAtv, kMsgValorInvalido, MsgIcon::None);
    // Equal to the total is accepted; only a greater amount is refused.
    if (*v > valorDe(txtValorRecTot))
        return recusa(txtValorRecAtv, QStringLiteral("Valor maior a receita total, verifique e corrija"), MsgIcon::None);
    txtValorRecAtv->setText(cprb::mostraValor(*v));
    // Exclusions are left out here because they are entered next; validaExclusoes() then computes
    // the base again with them.
    recalcula(false);
    avanca(txtValorRecExc);
    return true;
}

bool frmMovQZSCPDet::validaExclusoes() {
    const auto v = cprb::leValor(txtValorRecExc->text(), false);
    if (!v) return recusa(txtValorRecExc, kMsgValorInvalido, MsgIcon::None);
    // Both sides are rounded to two places, so a difference below a cent does not refuse an
    // exclusion equal to the revenue.
    if (v->arredondado(2) > valorDe(txtValorRecAtv).arredondado(2))
        return recusa(txtValorRecExc,
                      QStringLiteral("Valor maior que o valor da receita informada para a atividade, verifique e corrija"),
                      MsgIcon::None);
    txtValorRecExc->setText(cprb::mostraValor(*v));
    recalcula(true);
    // Base and contribution were just filled by recalcula(), so the focus passes over them to the
    // observation.
    avanca(txtObservacao);
    return true;
}

// The base may be retyped but has to match the computed one at two places. The contribution is
// then refreshed from the accepted value.
bool frmMovQZSCPDet::validaBase() {
    const auto v = cprb::leValor(txtBaseCalcRec->text(), false);
    if (!v) return recusa(txtBaseCalcRec, kMsgValorInvalido, MsgIcon::None);
    if (cprb::baseCalculo(valorDe(txtValorRecAtv), valorDe(txtValorRecExc)).arredondado(2) != v->arredondado(2))
        return recusa(txtBaseCalcRec, kValorDifere, MsgIcon::None);
    txtBaseCalcRec->setText(cprb::mostraValor(*v));
    const Valor aliquota = cprb::leAliquota(txtAliquota->text()).value_or(Valor{});
    txtValorContPrev->setText(cprb::mostraValor(cprb::contribuicao(*v, aliquota)));
    avanca(txtValorContPrev);
    return true;
}

bool frmMovQZSCPDet::validaContribuicao() {
    const auto v = cprb::leValor(txtValorContPrev->text(), false);
    if (!v) return recusa(txtValorContPrev, kMsgValorInvalido, MsgIcon::None);
    const Valor aliquota = cprb::leAliquota(txtAliquota->text()).value_or(Valor{});
    // Only the typed value is rounded; the result of contribuicao() is compared as returned, so
    // the test counts on it coming in whole cents.
    if (cprb::contribuicao(valorDe(txtBaseCalcRec), aliquota) != v->arredondado(2))
        return recusa(txtValorContPrev, kValorDifere, MsgIcon::None);
    txtValorContPrev->setText(cprb::mostraValor(*v));
    avanca(txtObservacao);
    return true;
}

// Removes line breaks from the text. validaTudo() repeats it because a save can start without the
// observation having gone through its own check.
void frmMovQZSCPDet::limpaObservacao() { txtObservacao->setText(cprb::semQuebras(txtObservacao->text())); }

bool frmMovQZSCPDet::validaTudo() {
    limpaObservacao();
    // The order matters. The key fields come first because validaConta() reads the row with all of
    // them. Total revenue precedes activity revenue, which is limited by it. Exclusions must
    // follow activity revenue: that check sets the base without exclusions, and in the reverse
    // order validaBase() would compare against a base that ignores them.
    const std::function<bool()> passos[] = {
        [this] { return validaUnidade(); },     [this] { return validaInicial(); },
        [this] { return validaFinal(); },       [this] { return validaAtividade(); },
        [this] { return validaAliquota(); },    [this] { return validaConta(); },
        [this] { return validaValorRecTot(); }, [this] { return validaValorRecAtv(); },
        [this] { return validaExclusoes(); },   [this] { return validaBase(); },
        [this] { return validaContribuicao(); }};
    // Stops at the first refusal, so later checks do not run on fields that depend on the refused
    // one.
    for (const auto& p : passos)
        if (!emValidacao(p)) return false;
    return true;
}

// ---------------------------------------------------------------- rows

void frmMovQZSCPDet::mostraRegistro(const QSqlRecord& r) {
    txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    txtInicial->setTypedText(mostrada(r.value(QStringLiteral("DATAINICIAL")).toString()));
    txtFinal->setTypedText(mostrada(r.value(QStringLiteral("DATAFINAL")).toString()));
    txtCodAtividade->setText(r.value(QStringLiteral("CODATIVIDADE")).toString());
    txtAliquota->setText(cprb::mostraAliquota(Valor::fromVariant(r.value(QStringLiteral("ALIQUOTA")))));
    txtCodigoConta->setText(r.value(QStringLiteral("CODIGOCONTA")).toString());
    txtValorRecTot->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECTOT")), 2));
    txtValorRecAtv->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECATV")), 2));
    txtValorRecExc->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORRECEXC")), 2));
    txtBaseCalcRec->setText(nfp::mostraBanco(r.value(QStringLiteral("BASECALCREC")), 2));
    txtValorContPrev->setText(nfp::mostraBanco(r.value(QStringLiteral("VALORCONTPREV")), 2));
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("OBSERVACAO")).toString()));
}

// The checks are run here for the descriptions they set, and their results are ignored. The
// account name is looked up directly because validaConta() itself calls this method and would read
// the row and set the buttons again.
void frmMovQZSCPDet::atualizaDescricoes() {
    emValidacao([this] { return validaUnidade(); });
    emValidacao([this] { return validaAtividade(); });
    txtDescricaoConta->setText(DescricaoContaAnalitica(gSessao().gCodigoEmp, txtCodigoConta->text()).trimmed());
}

void frmMovQZSCPDet::grava(bool inclusao) {
    // A function rather than a ready value: the fields are read when the write runs, so texts
    // normalised in between are the ones saved.
    auto contribuicao = [this] {
        cprb::Contribuicao k;
        k.chave = chave();
        k.receitaTotal = valorDe(txtValorRecTot);
        k.receitaAtividade = valorDe(txtValorRecAtv);
        k.exclusoes = valorDe(txtValorRecExc);
        k.base = valorDe(txtBaseCalcRec);
        k.valor = valorDe(txtValorContPrev);
        k.observacao = txtObservacao->text();
        return k;
    };
    saveChecked(
        inclusao, [&] { cprb::insereContribuicao(contribuicao()); },
        [&] { return cprb::alteraContribuicao(contribuicao()); });
}

// Names the table, the condition and its values that find the row of the current key.
// chave().params() must follow the order of the placeholders in condicaoContribuicao().
auto frmMovQZSCPDet::linhaGravada() const -> LinhaGravada {
    return {QStringLiteral("QZSFisDetCPrev"), cprb::condicaoContribuicao(), chave().params()};
}

void frmMovQZSCPDet::inclui() { grava(true); }
void frmMovQZSCPDet::altera() { grava(false); }

void frmMovQZSCPDet::exclui() {
    // The key is taken once, so the count behind the question and the delete after it refer to the
    // same row even if the fields change in between.
    const cprb::ChaveContribuicao k = chave();
    deleteAsking(QStringLiteral("Registro possui detalhamento/processos cadastrados.\n\rConfirma a exclusão? "),
                 [&] { return cprb::contaFilhosContribuicao(k); }, [&] { cprb::excluiContribuicao(k); });
}

// The fields must be emptied before carregaGrids(), since the grid condition is built from them.
// The date fields are cleared through setTypedText() because they are masked.
void frmMovQZSCPDet::limpa() {
    for (QLabel* l : {lblUnidade, lblInicial, lblFinal, lblCodAtividade, lblAliquota, lblCodigoConta})
        marcaRotulo(l, false);
    for (QLineEdit* e : {txtUnidade, txtCodAtividade, txtCodigoConta, txtObservacao}) e->clear();
    for (QLabel* l : {lblDescUnidade, lblDescCodAtividade, txtDescricaoConta}) l->clear();
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    for (QLineEdit* e : {txtValorRecTot, txtAliquota, txtValorRecAtv, txtValorRecExc, txtBaseCalcRec, txtValorContPrev})
        e->setText(QStringLiteral("0"));
    lembraLeitura(std::nullopt);
    carregaGrids();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

// Moves to the row after or before the key in the fields, which need not belong to an existing
// row. The texts are normalised first so that the comparison starts from the stored form.
void frmMovQZSCPDet::navega(bool proximo) {
    WaitCursor c;
    desabilitaManutencao();
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    // A blank activity is left blank instead of being turned into a code, so browsing can start
    // from an empty window.
    if (!txtCodAtividade->text().trimmed().isEmpty())
        txtCodAtividade->setText(cprb::codigoZeros(txtCodAtividade->text(), 8));
    txtCodigoConta->setText(padTexto(TiraApostrofo(txtCodigoConta->text()), 28));
    cprb::ChaveContribuicao k = chave();
    try {
        auto r = cprb::vizinhaContribuicao(k, proximo);
        // Nothing lies further in this direction, so the search restarts from a boundary key.
        // Going forward that is spaces, 00000000 and rate 0; going backward it is rows of Z,
        // 99999999 and rate 999. The same digits serve for both dates and the activity.
        if (!r) {
            // Past either end: from the other end of the company's rows.
            const QChar z = proximo ? QLatin1Char(' ') : QLatin1Char('Z');
            const QString n = proximo ? QStringLiteral("00000000") : QStringLiteral("99999999");
            k = {QString(8, z), n, n, n, Valor::fromInt(proximo ? 0 : 999), QString(28, z)};
            // A row found by the second search overwrites these fields through mostraRegistro();
            // if there is none, they keep the boundary values.
            txtUnidade->setText(k.unidade);
            txtCodAtividade->setText(k.atividade);
            txtCodigoConta->setText(k.conta);
            r = cprb::vizinhaContribuicao(k, proximo);
        }
        if (r) mostraRegistro(*r);
        lembraLeitura(r);
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return;
    }
    // Both steps read the fields, so they follow mostraRegistro(). They are skipped after a
    // database error, which returns above.
    atualizaDescricoes();
    carregaGrids();
    txtUnidade->setFocus();
    // A browsed row is only shown. Changing or deleting it has to wait until validaConta() reads
    // it again and enables the buttons.
    desabilitaManutencao();
}

// ---------------------------------------------------------------- grids

QString frmMovQZSCPDet::condicaoGrade(QVariantList& params) const {
    // Condition and values grow together, so each question mark must be pushed in the same order
    // as its value. With both dates there are seven values, without them five. The alias X is
    // required in every query that uses this text.
    const cprb::ChaveContribuicao k = chave();
    QString w = QStringLiteral("X.CODIGOEMP = ? AND X.CODIGOUNIDADE = ?");
    params << gSessao().gCodigoEmp << k.unidade;
    // A blank date is left out of the condition; chave() would otherwise supply 00000000 and match
    // only rows stored that way.
    if (!txtInicial->typedText().trimmed().isEmpty()) {
        w += QStringLiteral(" AND X.DATAINICIAL = ?");
        params << k.dataInicial;
    }
    if (!txtFinal->typedText().trimmed().isEmpty()) {
        w += QStringLiteral(" AND X.DATAFINAL = ?");
        params << k.dataFinal;
    }
    w += QStringLiteral(" AND X.CODATIVIDADE = ? AND X.ALIQUOTA = ? AND X.CODIGOCONTA = ?");
    // chave() returns the activity as typed, so it is padded to 8 here. The rate is bound with
    // four decimals.
    params << padTexto(k.atividade, 8) << k.aliquota.toVariant(4) << k.conta;
    return w;
}

// The grid pointer decides between detail and process layout. The query must hold %1 where the
// condition goes, and its column order must fit the positions read below.
void frmMovQZSCPDet::preencheGrade(FlexGrid* g, const QString& sql) {
    const bool detalhe = g == grdCompDetCP;
    QVariantList params;
    const QString where = condicaoGrade(params);
    const cprb::Listing l = listagemGrade(detalhe);
    cprb::fillListing(
        g, l,
        [&](const cprb::AddRow& add) {
            QSqlQuery q = gBancoDados().select(sql.arg(where), params);
            while (q.next()) {
                if (detalhe) {
                    // The amount is added twice, formatted for reading and plain with two
                    // decimals. abreDetalhe() passes both on to the detail window with the rest of
                    // the line.
                    const Valor v = Valor::fromVariant(q.value(3));
                    add({q.value(0).toString(), q.value(1).toString(), nfp::semBrancosFinais(q.value(2).toString()),
                         cprb::mostraValor(v), v.toPlain(2)});
                } else {
                    // An origin no item carries shows as stored, for the process window to show.
                    add({q.value(0).toString(), docs::textoOrigemProcesso(q.value(1).toString())});
                }
            }
        },
        [this](const DatabaseError& e) { relataGravacao(e); });
}

void frmMovQZSCPDet::carregaGrids() {
    WaitCursor c;
    // The left join keeps a detail whose code has no entry in QZSDetContPrev; its description is
    // then empty instead of the row vanishing from the grid. Sorting is by field number, then by
    // detail code.
    preencheGrade(grdCompDetCP,
                  QStringLiteral("SELECT X.NUMCAMPO, X.CODDETALHE, T.DESCRICAO AS DescDetalhe, X.VALORRECDET "
                                 "FROM QZSFisDetCPrevD X LEFT JOIN QZSDetContPrev T ON T.CODIGO = X.CODDETALHE "
                                 "WHERE %1 ORDER BY 1, 2"));
    preencheGrade(grdProcDetCP,
                  QStringLiteral("SELECT X.NUMEROPROC, X.ORIGEMP FROM QZSFisDetCPrevP X WHERE %1 ORDER BY X.NUMEROPROC"));
}

// Opens the detail or process window for the current contribution, filled from a grid line when
// one was chosen. Returns null when the contribution is not stored yet, since the sub-window works
// on rows belonging to it.
QWidget* frmMovQZSCPDet::abreDetalhe(Grade grade, int linha) {
    // Run for its effect on the buttons: it looks the key up again, and the test below relies on
    // cmdAlterar to tell whether the row exists.
    emValidacao([this] { return validaConta(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    // A copy of the key and the displayed texts, so the sub-window does not have to read this
    // window's fields. The values follow the member order of the struct.
    cprb::ContribuicaoAberta a{chave(),
                               lblDescUnidade->text(),
                               txtInicial->typedText(),
                               txtFinal->typedText(),
                               lblDescCodAtividade->text(),
                               txtAliquota->text(),
                               txtDescricaoConta->text()};
    // The parameter hides the method of the same name, so this-> is needed to reach it.
    FlexGrid* g = this->grade(grade);
    QStringList cel;
    // Line -1 from the heading, a line past the end or one with a blank first cell leaves the list
    // empty, and the sub-window then opens unfilled.
    if (linha >= 0 && linha < g->rows() && !g->textMatrix(linha, 0).trimmed().isEmpty()) {
        g->setCurrentRow(linha);
        for (int c = 0; c < g->cols(); ++c) cel << g->textMatrix(linha, c);
    }
    QWidget* w = nullptr;
    if (grade == Detalhes) {
        auto* d = new frmMovQZSCPDetD(a);
        if (!cel.isEmpty()) d->preencheDaGrade(cel);
        w = d;
    } else {
        auto* p = new frmMovQZSCPDetP(a);
        if (!cel.isEmpty()) p->preencheDaGrade(cel);
        w = p;
    }
    abreSubJanela(this, w);
    // After the return of the sub-window protocol, which enables this window: the focus the
    // return puts on "&Limpar" reaches a window that can take it.
    QPointer<frmMovQZSCPDet> eu(this);
    // The QPointer becomes null once this window is destroyed, so a sub-window closing later calls
    // nothing on it.
    connect(w, &QObject::destroyed, this, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    // The focus is set only after abreSubJanela() has opened the window. The casts recover the
    // concrete type, since w is a plain QWidget by now.
    if (auto* d = qobject_cast<frmMovQZSCPDetD*>(w)) d->focaCampo();
    else if (auto* p = qobject_cast<frmMovQZSCPDetP*>(w)) p->focaCampo();
    return w;
}

// Runs on the destroyed signal, when the sub-window is no longer usable, so it takes nothing from
// it.
void frmMovQZSCPDet::retornoDetalhe() { backFromChild(); }

}  // namespace vexqz
