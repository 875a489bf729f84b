/*
 * Runs the entry window for one contribution's credits: the user types a reference date and a
 * credit type, and the window loads, adds, changes, deletes or steps through the matching credits.
 * The CreditTax description supplies the names, captions and columns, so the same code serves both
 * contributions. validaCodTrib turns the typed key into a stored row, preencheCampos shows it, and
 * the value rules in validaCampo fill in the derived amounts. Writes go through startWrite, which
 * must accept the fields before valoresGravacao collects them. The two grids list the credit's
 * base details and adjustments, and abreDetalhe opens their windows, which report back through
 * retornoDetalhe. The key is read from the fields each time, so the order of clearing, filling and
 * reading them matters.
 */
#include "frame/FieldControls.h"
#include "sped/registers/credits/CreditWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/credits/CreditAdjustmentWindow.h"
#include "sped/registers/credits/CreditBaseWindow.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"
#include "sped/registers/RegisterButtons.h"
#include "platform/Keys.h"
#include "run/LongRun.h"

namespace vexqz {

using creditos::Campo;

namespace {

const QStringList kCreditOrigins = {QStringLiteral("0 - Operações próprias"),
                              QStringLiteral("1 - Evento de incorporação, cisão ou fusão")};
// The leading digits matter: validaCampo compares the code taken from the chosen entry with "0"
// and "1" to decide whether the whole available credit is used or the amount is typed.
const QStringList kIndicadores = {
    QStringLiteral("0 - Utilização do valor total para desconto da contribuição apurada no período, no Registro M200"),
    QStringLiteral("1 - Utilização de valor parcial para desconto da contribuição apurada no período, no Registro M200")};

}  // namespace

// Turns a typed day-month-year into year-month-day, the form the credit key uses and in which text
// order is also date order. "05032024" becomes "2024" + "03" + "05", that is "20240305". Text that
// is not eight characters long once the century has been added gives an empty string, so callers
// get no half-built date.
QString referenciaSql(const QString& digitos) {
    const QString d = DataComSeculo(digitos.trimmed());
    if (d.size() != 8) return {};
    return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

// constroi has to run first: desabilitaManutencao works on buttons that do not exist until it has
// made them.
CreditWindow::CreditWindow(const CreditTax& tax, QWidget* parent) : FormWindow(parent), m_tax(tax), m_gateway(tax) {
    setObjectName(tax.window);
    setWindowTitle(CaptionJanela(tax.title));
    constroi();
    desabilitaManutencao();
}

// Creates the controls first and only then connects them, sets the tab order and fills the grids,
// because those steps use the pointers made above them. The call to preencheGrades at the end
// reads the key fields, so it cannot move ahead of them.
void CreditWindow::constroi() {
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);

    lblReferencia = novoRotulo(QStringLiteral("lblReferencia"), QStringLiteral("Referência"));
    txtReferencia = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtReferencia->setObjectName(QStringLiteral("txtReferencia"));
    txtReferencia->setFixedWidth(txtReferencia->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    lblCodTrib = novoRotulo(QStringLiteral("lblCodTrib"), QStringLiteral("Tipo de crédito"));
    txtCodTrib = novoCampo(QStringLiteral("txtCodTrib"), 3);
    txtCodTrib->setFixedWidth(lineEditWidth(txtCodTrib, 6));
    lblDescCodTrib = novaDescricao(QStringLiteral("lblDescCodTrib"));
    txtOrigem = new QComboBox(this);
    txtOrigem->setObjectName(QStringLiteral("txtOrigem"));
    txtOrigem->addItems(kCreditOrigins);
    // Adding entries to an empty combo box selects the first one, so the choice is taken back to
    // none and the user has to make it.
    txtOrigem->setCurrentIndex(-1);
    txtTipoPagamento = new QComboBox(this);
    txtTipoPagamento->setObjectName(QStringLiteral("txtTipoPagamento"));
    txtTipoPagamento->addItems(kIndicadores);
    txtTipoPagamento->setCurrentIndex(-1);
    // The indicator texts are very long. Sizing by a minimum of 40 characters keeps the longest
    // entry from setting the width of the whole window.
    txtTipoPagamento->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtTipoPagamento->setMinimumContentsLength(40);
    // This hidden field is a flag, not input: retornoDetalhe writes a text into it when a detail
    // window has ended, and verificaRetorno reloads the grids while it is not blank, then clears
    // it.
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();

    topo->addWidget(lblReferencia, 0, 0);
    topo->addWidget(txtReferencia, 0, 1);
    topo->addWidget(lblCodTrib, 0, 2, Qt::AlignRight);
    topo->addWidget(txtCodTrib, 0, 3);
    topo->addWidget(lblDescCodTrib, 0, 4, 1, 4);
    topo->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Indicador de Crédito Oriundo de:")), 1, 0,
                    1, 2);
    topo->addWidget(txtOrigem, 1, 2, 1, 4);
    topo->setColumnStretch(4, 1);

    // Ties a value to its control name and label. The position in the list below decides the place
    // on the form, while the tab order is set separately further down, so a new value has to be
    // added in both.
    struct Numero {
        Campo campo;
        QString nome, rotulo;
    };
    const QList<Numero> numeros = {
        {Campo::Percentual, m_tax.rateField, QStringLiteral("Aliq. (%)")},
        {Campo::Base, m_tax.baseField, m_tax.baseLabel},
        {Campo::Quantidade, m_tax.quantityField, m_tax.quantityLabel},
        {Campo::AliqQuantidade, m_tax.unitRateField, m_tax.unitRateLabel},
        {Campo::Credito, QStringLiteral("txtValorCredito"), QStringLiteral("Valor do Crédito")},
        {Campo::Acrescimo, QStringLiteral("txtValorAjuAcres"), QStringLiteral("Valor dos ajustes de acréscimo")},
        {Campo::Reducao, QStringLiteral("txtValorAjuRed"), QStringLiteral("Valor dos ajustes de redução")},
        {Campo::Diferido, QStringLiteral("txtValorCredDif"), QStringLiteral("Valor do crédito diferido")},
        {Campo::Disponivel, QStringLiteral("txtValorCredDisp"), QStringLiteral("Valor do Crédito Disponível")},
        {Campo::Descontado, QStringLiteral("txtValorCredDesc"), QStringLiteral("Valor do Crédito Descontado")},
        {Campo::Saldo, QStringLiteral("txtSaldoCredito"), QStringLiteral("Saldo de créditos a futuros")},
    };
    auto* valoresG = new QGridLayout;
    raiz->addLayout(valoresG);
    for (int i = 0; i < numeros.size(); ++i) {
        QLineEdit* e = novoCampo(numeros[i].nome, 23, true);
        // Zero is the resting value of the amounts, here and in limpa, so the rules and
        // calculations start from a number and not from blank text.
        e->setText(QStringLiteral("0"));
        e->setMinimumWidth(lineEditWidth(e, 20));
        m_numeros.insert(numeros[i].campo, e);
        // Four per row, the label above the field; the indicator list takes a row of its own.
        const int pos = i < 9 ? i : i + 4;
        auto* r = new QLabel(numeros[i].rotulo, this);
        // Dropping the first three letters swaps the prefix: "txtValorCredito" gives the label
        // "lblValorCredito". The field names in CreditTax therefore need a three-letter prefix
        // too.
        r->setObjectName(QStringLiteral("lbl") + numeros[i].nome.mid(3));
        // Each group of four takes two layout rows, labels above fields. The ninth value (i = 8)
        // lands in row 4, column 0; the tenth (i = 9) has pos 13 and lands in row 6, column 1.
        valoresG->addWidget(r, (pos / 4) * 2, pos % 4);
        valoresG->addWidget(e, (pos / 4) * 2 + 1, pos % 4);
    }
    // The indicator list fills columns 1 to 3 of rows 4 and 5, beside the available credit. Those
    // are the places the numbering above skips, so moving either one means changing both.
    valoresG->addWidget(novoRotulo(QStringLiteral("lblTipoPagamento"),
                                   QStringLiteral("Indicador de opção de utilização do crédito disponível no periodo")),
                        4, 1, 1, 3);
    valoresG->addWidget(txtTipoPagamento, 5, 1, 1, 3);

    auto grade = [this](const QString& nome) {
        auto* g = new FlexGrid(this);
        g->setObjectName(nome);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSorts(false);
        g->setPreferredHeight(100);
        return g;
    };
    grdItensNFS = grade(QStringLiteral("grdItensNFS"));
    grdProcRefNFS = grade(QStringLiteral("grdProcRefNFS"));
    raiz->addWidget(novoRotulo(QStringLiteral("Label9"), m_tax.baseGridCaption));
    raiz->addWidget(grdItensNFS, 1);
    raiz->addWidget(novoRotulo(QStringLiteral("Label11"), m_tax.adjustmentGridCaption));
    raiz->addWidget(grdProcRefNFS, 1);
    connect(grdItensNFS, &FlexGrid::rowDoubleClicked, this, [this](int l) { abreBases(l); });
    connect(grdProcRefNFS, &FlexGrid::rowDoubleClicked, this, [this](int l) { abreAjustes(l); });
    // A heading has no data row, so it passes -1, the same value inclui uses to open the base
    // details after adding a credit.
    connect(grdItensNFS->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreBases(-1); });
    connect(grdProcRefNFS->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int) { abreAjustes(-1); });
    for (FlexGrid* g : {grdItensNFS, grdProcRefNFS})
        registra(g, QStringLiteral("Selecione a linha para detalhes. F2 - Copia seleção"), {},
                 [g] { g->copySelectionToClipboard(); });

    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    // The object name carries the accent although the member does not, so any search by name has
    // to use the accented form.
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});

    // Enter chain, hints and look-ups.
    registra(txtReferencia, m_tax.dateHint, [this] { validaReferencia(); }, [this] {
        abreCalendarioDoCampo(txtReferencia, false);
        txtReferencia->setFocus();
    });
    registra(
        txtCodTrib, QStringLiteral("Informe o Tipo de crédito"), [this] { validaCodTrib(); },
        [this] {
            consultaCodigo(this, txtCodTrib, QStringLiteral("Selecione um um Tipo de crédito"),
                           QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCred ORDER BY Codigo"));
        });
    registra(txtOrigem, QStringLiteral("Selecione a opção desejada."), [this] { validaCampo(Campo::Origem); });
    registra(txtTipoPagamento,
             QStringLiteral("Selecione o indicador de opção de utilização do crédito disponível no período."),
             [this] { validaCampo(Campo::Indicador); });
    // The activated signal comes from a choice by the user and not from an index set in code.
    // Showing a stored credit therefore does not run these rules, which would recalculate amounts
    // and move the focus.
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaCampo(Campo::Origem); });
    connect(txtTipoPagamento, &QComboBox::activated, this, [this] { validaCampo(Campo::Indicador); });
    const QHash<Campo, QString> dicas = {
        {Campo::Percentual, m_tax.rateHint},
        {Campo::Base, m_tax.baseHint},
        {Campo::Quantidade, m_tax.quantityHint},
        {Campo::AliqQuantidade, m_tax.unitRateHint},
        {Campo::Credito, QStringLiteral("Informe o valor total do crédito apurado no período.")},
        {Campo::Acrescimo, QStringLiteral("Informe o valor total dos ajustes de acréscimo.")},
        {Campo::Reducao, QStringLiteral("Informe o valor total dos ajustes de redução.")},
        {Campo::Diferido, QStringLiteral("Informe o valor total do crédito diferido no período.")},
        {Campo::Disponivel, QStringLiteral("Informe o valor total do Crédito Disponível relativo ao Período.")},
        {Campo::Descontado,
         QStringLiteral("Informe o valor do Crédito disponível, descontado da contribuição apurada no próprio período.")},
        {Campo::Saldo, QStringLiteral("Saldo de créditos a utilizar em períodos futuros.")},
    };
    for (auto it = m_numeros.cbegin(); it != m_numeros.cend(); ++it) {
        // The field is copied into the callback, since the iterator is gone by the time the rule
        // runs.
        const Campo c = it.key();
        registra(it.value(), dicas.value(c), [this, c] { validaCampo(c); });
    }

    registraBotao(cmdIncluir, m_tax.includeHint);
    registraBotao(cmdAlterar, m_tax.changeHint);
    registraBotao(cmdExcluir, m_tax.deleteHint);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdLimpar, QString());
    connectRegisterButtons(this);
    // Six digits DDMMYY get their century as soon as the box is left.
    connect(txtReferencia, &QLineEdit::editingFinished, this, [this] {
        const QString t = txtReferencia->typedText();
        if (t.size() == 6) txtReferencia->setTypedText(DataComSeculo(t));
    });

    // The tab order follows the Enter chain.
    QList<QWidget*> ordem = {txtReferencia, txtCodTrib, txtOrigem, m_numeros[Campo::Percentual],
                             m_numeros[Campo::Base], m_numeros[Campo::Quantidade], m_numeros[Campo::AliqQuantidade],
                             m_numeros[Campo::Credito], m_numeros[Campo::Acrescimo], m_numeros[Campo::Reducao],
                             m_numeros[Campo::Diferido], m_numeros[Campo::Disponivel], txtTipoPagamento,
                             m_numeros[Campo::Descontado], m_numeros[Campo::Saldo], grdItensNFS, grdProcRefNFS,
                             cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim};
    // Each call places its second widget right after its first, so the pairs are linked from the
    // start of the list onwards to give one unbroken chain.
    for (int i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    preencheGrades();
    resize(980, 700);
}

void CreditWindow::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// Going back to a key field means the key may change, so the add, change and delete buttons go off
// until validaCodTrib has looked the key up again. Entering the reference also unmarks the credit
// type, which is checked after it. Focus on the clear button is how a return from a detail window
// gets noticed.
void CreditWindow::focoRecebido(QWidget* campo) {
    if (campo == txtReferencia) {
        desabilitaManutencao();
        marcaRotulo(lblReferencia, false);
        marcaRotulo(lblCodTrib, false);
    } else if (campo == txtCodTrib) {
        desabilitaManutencao();
        marcaRotulo(lblCodTrib, false);
    } else if (campo == cmdLimpar) {
        verificaRetorno();
    }
}

// The counterpart is botoesDaChave, called from validaCodTrib and recarregaLinha, which sets these
// three again according to whether the key has a stored credit.
void CreditWindow::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

// These four are locked while a write or delete is under way, so that the user cannot clear, leave
// or step to another credit in the middle of it.
void CreditWindow::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

// Built afresh from the fields on each call, so it names what is typed now, which need not be the
// credit last shown. The reference part is empty when the date is incomplete, and the credit type
// is taken as it stands: validaCodTrib and navega pad it in the field beforehand.
CreditKey CreditWindow::chave() const {
    return {gSessao().gCodigoEmp, referenciaSql(txtReferencia->typedText()), txtCodTrib->text()};
}

// Collects the texts as shown, for the rules to check. What gets stored comes from valoresGravacao
// instead, which uses the accepted list codes and the plain form of the numbers.
creditos::Valores CreditWindow::valores() const {
    creditos::Valores v;
    for (auto it = m_numeros.cbegin(); it != m_numeros.cend(); ++it) v.de(it.key()) = it.value()->text();
    v.origem = listTextToCheck(txtOrigem);
    v.indicador = listTextToCheck(txtTipoPagamento);
    return v;
}

// ---- key rules ----------------------------------------------------------------------------

bool CreditWindow::validaReferencia() {
    if (!validaData(txtReferencia, m_tax.blankDateMessage)) return false;
    // The label is marked only after the date has passed; focoRecebido takes the mark off when the
    // field is entered again.
    marcaRotulo(lblReferencia, true);
    avanca(txtCodTrib);
    return true;
}

// Checks the credit type against its table, then looks for a credit under the full key. With
// m_modo empty it also shows the credit, refills the grids and moves to the origin list; with
// m_modo set it leaves the typed amounts alone and only checks the key and sets the buttons. It
// returns true whether or not a credit exists, since a new key is valid for adding.
bool CreditWindow::validaCodTrib() {
    lblDescCodTrib->clear();
    const QString semCodigo = QStringLiteral("Tipo de crédito não cadastrado, verifique e corrija");
    if (txtCodTrib->text().trimmed().isEmpty()) return recusa(txtCodTrib, semCodigo, MsgIcon::Warning);
    // The three-character form is written back to the field before either query, because chave
    // reads the field again and the stored key is compared with that text.
    txtCodTrib->setText(padTexto(TiraApostrofo(txtCodTrib->text()), 3));
    // Declared outside the try blocks because both results are needed after them: an empty tipo
    // means an unknown code, while an empty credito only means that nothing is stored under this
    // key yet.
    std::optional<QSqlRecord> tipo, credito;
    try {
        tipo = gBancoDados().first(QStringLiteral("SELECT Descricao FROM QZSRFSTCred WHERE CODIGO = ?"),
                                   {txtCodTrib->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!tipo) return recusa(txtCodTrib, semCodigo, MsgIcon::Warning);
    lblDescCodTrib->setText(tipo->value(0).toString().trimmed());
    marcaRotulo(lblCodTrib, true);
    // The credit type can be reached without a reference date, for instance by mouse. The lookup
    // below needs both parts of the key, so the focus is sent back to the date.
    if (txtReferencia->typedText().trimmed().isEmpty())
        return recusa(txtReferencia, QStringLiteral("Data de referência inválida, verifique e corrija"),
                      MsgIcon::Warning);
    try {
        credito = m_gateway.credits().read(gBancoDados(), chave().params());
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (m_modo.isEmpty()) {
        if (credito) preencheCampos(*credito);
        else lembraLeitura(std::nullopt);
    }
    // A credit found but never shown (the code typed without its Enter, then a grid's double
    // click) is no credit to change or delete.
    botoesDaChave(credito.has_value(), linhaDe(m_gateway.credits(), chave().params()), cmdIncluir,
                  {cmdAlterar, cmdExcluir});
    if (m_modo.isEmpty()) {
        // The grids are filled after the credit is shown, as they read the key from the fields,
        // and the focus moves last.
        preencheGrades();
        txtOrigem->setFocus();
    }
    return true;
}

// ---- value rules --------------------------------------------------------------------------

bool CreditWindow::validaCampo(Campo c) {
    // The rule gets the whole set of values and not just the text of its own field. An empty
    // message means the value is accepted.
    const creditos::Valores v = valores();
    const QString msg = creditos::verifica(c, v);
    if (c == Campo::Origem || c == Campo::Indicador) {
        QComboBox* cb = c == Campo::Origem ? txtOrigem : txtTipoPagamento;
        QString& codigo = c == Campo::Origem ? m_origem : m_indicador;
        // The old code is dropped before the refusal can return, so a rejected choice never leaves
        // an earlier code behind for valoresGravacao to store.
        codigo.clear();
        if (!msg.isEmpty()) return recusa(cb, msg, MsgIcon::Warning);
        codigo = listCode(cb);
        if (c == Campo::Origem) {
            avanca(m_numeros[Campo::Percentual]);
        } else if (m_modo.isEmpty()) {
            QLineEdit* u = m_numeros[Campo::Descontado];
            QLineEdit* disp = m_numeros[Campo::Disponivel];
            // Code 0 uses the credit in full, so the available amount is copied over before the
            // balance is worked out from the two fields. With code 1 the balance comes from the
            // amount already there, and the focus goes to that field so it can be typed.
            if (codigo == QLatin1String("0")) u->setText(disp->text());
            m_numeros[Campo::Saldo]->setText(creditos::saldo(disp->text(), u->text()));
            if (codigo == QLatin1String("1")) u->setFocus();
            else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        }
        return true;
    }
    QLineEdit* e = m_numeros[c];
    // A refused amount or rate is told in a plain box.
    if (!msg.isEmpty()) return recusa(e, msg, MsgIcon::None);
    // When the text cannot be put into display form, it stays as typed.
    e->setText(creditos::mostra(c, e->text()).value_or(e->text()));
    // With m_modo set the check ends here. The steps below overwrite other fields and move the
    // focus, so running them during a save would replace amounts the user had corrected by hand.
    if (!m_modo.isEmpty()) return true;
    auto texto = [this](Campo k) { return m_numeros[k]->text(); };
    auto credito = [this](const QString& t) { m_numeros[Campo::Credito]->setText(t); };
    switch (c) {
    case Campo::Percentual: avanca(m_numeros[Campo::Base]); break;
    case Campo::Base:
        // A credit is worked out either from a base in money or from a quantity. A positive base
        // sets the credit from the percentage rate and zeroes the quantity and its rate, so the
        // two ways do not mix; otherwise the user is led on to the quantity.
        if (creditos::positivo(c, e->text())) {
            credito(creditos::creditoPorBase(e->text(), texto(Campo::Percentual)));
            m_numeros[Campo::Quantidade]->setText(QStringLiteral("0"));
            m_numeros[Campo::AliqQuantidade]->setText(QStringLiteral("0"));
            avanca(m_numeros[Campo::Credito]);
        } else {
            avanca(m_numeros[Campo::Quantidade]);
        }
        break;
    case Campo::Quantidade:
        // Quantity and unit rate each recalculate the credit with the other's current value, so it
        // comes out right whichever of the two is changed last.
        if (creditos::positivo(c, e->text()))
            credito(creditos::creditoPorQuantidade(e->text(), texto(Campo::AliqQuantidade)));
        avanca(m_numeros[Campo::AliqQuantidade]);
        break;
    case Campo::AliqQuantidade:
        // A unit rate that is not positive leaves the credit untouched, which keeps an amount
        // already worked out from the base.
        if (creditos::positivo(c, e->text()))
            credito(creditos::creditoPorQuantidade(texto(Campo::Quantidade), e->text()));
        avanca(m_numeros[Campo::Credito]);
        break;
    case Campo::Credito: avanca(m_numeros[Campo::Acrescimo]); break;
    case Campo::Acrescimo: avanca(m_numeros[Campo::Reducao]); break;
    case Campo::Reducao: avanca(m_numeros[Campo::Diferido]); break;
    case Campo::Diferido:
        // The available credit depends on the credit, both adjustments and the deferred part, so
        // it is set once the last of these is accepted. The focus then passes over it to the
        // indicator list, and a value typed there by hand lasts until the deferred amount is
        // accepted again.
        m_numeros[Campo::Disponivel]->setText(creditos::disponivel(texto(Campo::Credito), texto(Campo::Acrescimo),
                                                                   texto(Campo::Reducao), e->text()));
        avanca(txtTipoPagamento);
        break;
    case Campo::Disponivel: avanca(txtTipoPagamento); break;
    case Campo::Descontado:
        m_numeros[Campo::Saldo]->setText(creditos::saldo(texto(Campo::Disponivel), e->text()));
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        break;
    // Of the number fields only the balance gets here; the two lists have returned above.
    default: avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); break;
    }
    return true;
}

// The reference goes first because validaCodTrib needs it for the key, and the amounts come last
// in the order given by creditos::ordemValidacao. The first refusal ends the run, so the user sees
// one message and the focus stays on that field.
bool CreditWindow::validaCampos() {
    if (!emValidacao([this] { return validaReferencia(); })) return false;
    if (!emValidacao([this] { return validaCodTrib(); })) return false;
    for (Campo c : creditos::ordemValidacao())
        if (!emValidacao([this, c] { return validaCampo(c); })) return false;
    return true;
}

// ---- showing a row ------------------------------------------------------------------------

void CreditWindow::preencheCampos(const QSqlRecord& r) {
    // The reverse of referenciaSql: "20240305" is put together as "05" + "03" + "2024". A stored
    // text of another length, or one that is no real date, leaves the box blank.
    const QString ref = r.value(QStringLiteral("REFERENCIA")).toString();
    const QString ddmmyyyy = ref.size() == 8 ? ref.mid(6, 2) + ref.mid(4, 2) + ref.left(4) : QString();
    txtReferencia->setTypedText(nfp::dataDe(ddmmyyyy).isValid() ? ddmmyyyy : QString());
    txtCodTrib->setText(r.value(QStringLiteral("CODTRIB")).toString());
    // The lists are set without their rules; the codes take the stored values.
    m_origem = r.value(QStringLiteral("ORIGEM")).toString();
    m_indicador = r.value(QStringLiteral("INDDESCCRED")).toString();
    showCode(txtOrigem, m_origem);
    showCode(txtTipoPagamento, m_indicador);
    // The first four columns differ between the contributions and come from the description; the
    // other seven have the same name in both tables. Each number is shown with its own field's
    // decimals, the same count valoresGravacao uses when it goes back.
    const QList<QPair<Campo, QString>> colunas = {
        {Campo::Percentual, m_tax.rateColumn},          {Campo::Base, m_tax.baseColumn},
        {Campo::Quantidade, m_tax.quantityColumn},      {Campo::AliqQuantidade, m_tax.unitRateColumn},
        {Campo::Credito, QStringLiteral("VALORCREDITO")}, {Campo::Acrescimo, QStringLiteral("VALORAJUACRES")},
        {Campo::Reducao, QStringLiteral("VALORAJURED")}, {Campo::Diferido, QStringLiteral("VALORCREDDIF")},
        {Campo::Disponivel, QStringLiteral("VALORCREDDISP")}, {Campo::Descontado, QStringLiteral("VALORCREDDESC")},
        {Campo::Saldo, QStringLiteral("SALDOCREDITO")}};
    for (const auto& [c, coluna] : colunas)
        m_numeros[c]->setText(creditos::shownNumber(r.value(coluna), creditos::decimais(c)));
    lblDescCodTrib->setText(DescricaoCodigoPisCofins(QStringLiteral("STCRED"), txtCodTrib->text()).trimmed());
    // The row is remembered last, once the fields show it, so that later writes are judged against
    // the credit the user has in view.
    lembraLeitura(r);
}

// Reads the credit under the current key again and shows it if it is still there. The buttons
// follow the result, so a credit that has gone meanwhile is not offered for change or deletion.
void CreditWindow::recarregaLinha() {
    const bool existe = mostraDocumento(m_gateway.credits(), chave().params(), [this](const QSqlRecord& r) { preencheCampos(r); });
    botoesDaChave(existe, linhaDe(m_gateway.credits(), chave().params()), cmdIncluir, {cmdAlterar, cmdExcluir});
}

// ---- grids --------------------------------------------------------------------------------

void CreditWindow::preencheGrades() {
    // Both grids stay hidden from clearing until mostraGrade shows them, so the user does not see
    // them half built. A database error is reported and the rows read so far are still shown.
    WaitCursor cursor;
    const CreditKey k = chave();
    auto semBrancos = nfp::semBrancosFinais;

    grdItensNFS->setVisible(false);
    grdItensNFS->clearRows();
    grdItensNFS->setHeadings({QString(), QStringLiteral("Cod.BC de Crédito"), QString(), m_tax.cstHeading,
                              QStringLiteral("Valor BC Total"), QStringLiteral("Valor BC Cum."),
                              QStringLiteral("Valor BC Não Cum."), QStringLiteral("Valor BC"),
                              QStringLiteral("Qtd. BC Total"), QStringLiteral("Qtd. BC "),
                              QStringLiteral("Descrição do Crédito")});
    grdProcRefNFS->setVisible(false);
    grdProcRefNFS->clearRows();
    grdProcRefNFS->setHeadings({QString(), QStringLiteral("Cod. Ajuste do Crédito"), QStringLiteral("Tipo de Ajuste"),
                                QStringLiteral("Valor do Ajuste"), QStringLiteral("Nº do documento"),
                                QStringLiteral("Data do Ajuste"), QStringLiteral("Descrição do Ajuste")});
    for (int c = 0; c < 11; ++c) {
        // Columns 4 to 9 hold amounts and quantities and are aligned as numbers, the other five as
        // text. Adding a column to the headings means changing this range and the loop's count of
        // 11.
        const bool n = c >= 4 && c <= 9;
        grdItensNFS->setHeadingAlignment(c, n ? 6 : 1);
        grdItensNFS->setColAlignment(c, n ? 7 : 1);
    }
    for (int c = 0; c < 7; ++c) {
        grdProcRefNFS->setHeadingAlignment(c, c == 3 ? 6 : c == 5 ? 4 : 1);
        grdProcRefNFS->setColAlignment(c, c == 3 ? 7 : c == 5 ? 4 : 1);
    }
    try {
        // One part of the key is enough to query; with both blank only the headings and an empty
        // row appear.
        if (!k.codTrib.isEmpty() || !k.referencia.isEmpty()) {
            // The query's columns go into the grid by position. Values 4 to 7 are amounts with two
            // decimals, values 8 and 9 are quantities with three.
            QSqlQuery q = m_gateway.baseRows(k.empresa, k.referencia, k.codTrib);
            while (q.next())
                grdItensNFS->addRow({q.value(0).toString(), semBrancos(q.value(1).toString()), q.value(2).toString(),
                                     semBrancos(q.value(3).toString()), creditos::shownNumber(q.value(4), 2),
                                     creditos::shownNumber(q.value(5), 2), creditos::shownNumber(q.value(6), 2),
                                     creditos::shownNumber(q.value(7), 2), creditos::shownNumber(q.value(8), 3),
                                     creditos::shownNumber(q.value(9), 3), semBrancos(q.value(10).toString())});
            QSqlQuery a = m_gateway.adjustmentRows(k.empresa, k.referencia, k.codTrib);
            while (a.next()) {
                // The date is the query's last column but goes before the description in the grid,
                // so values 5 and 6 change places. "20240305" is shown as "05/03/2024"; eight
                // zeros or another length leave the cell blank. A blank adjustment type counts as
                // 0, a reduction, and an unknown one is shown as stored.
                const QString data = a.value(6).toString();
                grdProcRefNFS->addRow(
                    {a.value(0).toString(), semBrancos(a.value(1).toString()),
                     a.value(2).toString() == QLatin1String("1") ? QStringLiteral("1 - Ajuste de acréscimo")
                     : a.value(2).toString() == QLatin1String("0") || a.value(2).toString().trimmed().isEmpty()
                         ? QStringLiteral("0 - Ajuste de redução")
                         : a.value(2).toString().trimmed(),
                     creditos::shownNumber(a.value(3), 2), semBrancos(a.value(4).toString()),
                     data.size() == 8 && data != QLatin1String("00000000")
                         ? data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4)
                         : QString(),
                     semBrancos(a.value(5).toString())});
            }
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
    }
    // This test has to come before mostraGrade, which adds a blank row to an empty grid and would
    // make the count positive.
    if (grdProcRefNFS->rows() > 0) {
        grdProcRefNFS->ajustaCelula(-1, 2, 1, QStringLiteral("1 - Ajuste de acréscimo"));
        grdProcRefNFS->ajustaCelula(-1, 5, 4, QStringLiteral("99/99/9999"));
    }
    mostraGrade(grdItensNFS, 1);
    mostraGrade(grdProcRefNFS, 6);
}

void CreditWindow::mostraGrade(FlexGrid* g, int colunaLivre) {
    // An empty grid gets one blank row, so that there is a row to select below. One row on show is
    // therefore no proof that a detail exists.
    if (g->rows() == 0) g->addRow();
    for (int c = 0; c < g->cols(); ++c) g->ajustaColuna(c);
    // The description column takes what the others leave of the grid's width.
    g->giveSpareWidth(colunaLivre, g->viewport()->width() - 4);
    g->setCurrentRow(0);
    g->setEnabled(true);
    g->setVisible(true);
}

// ---- maintenance --------------------------------------------------------------------------

QVariantList CreditWindow::valoresGravacao() const {
    auto p = [this](Campo c) { return creditos::plano(m_numeros[c]->text(), creditos::decimais(c)); };
    // The values carry no column names, so their order has to match the one m_gateway.credits()
    // expects; a swap would store an amount in the wrong column. The key is not among them, as
    // gravaDocumento takes it separately. The list codes are the ones validaCampo or
    // preencheCampos last set.
    return {m_origem,          p(Campo::Base),     p(Campo::Percentual), p(Campo::Quantidade),
            p(Campo::AliqQuantidade), p(Campo::Credito), p(Campo::Acrescimo),  p(Campo::Reducao),
            p(Campo::Diferido), p(Campo::Disponivel), m_indicador,         p(Campo::Descontado),
            p(Campo::Saldo)};
}

// Locks the navigation buttons and checks the fields. After a refusal they are released here;
// after success they stay locked, and releasing them is up to inclui or altera.
bool CreditWindow::startWrite() {
    botoesLimparFim(false);
    if (validaCampos()) return true;
    botoesLimparFim(true);
    return false;
}

void CreditWindow::inclui() {
    if (!startWrite()) return;
    {
        // The block ends the wait cursor before the detail window can open over it.
        WaitCursor c;
        desabilitaManutencao();
        // The second argument tells a new row (true) from a change to an existing one (false, in
        // altera).
        if (!gravaDocumento(m_gateway.credits(), true, chave().params(), valoresGravacao())) return;
        preencheGrades();
    }
    // Opens only on the row just added: a row another station stored meanwhile under the same
    // key is not this window's.
    if (gravada()) abreBases(-1);
    botoesLimparFim(true);
}

void CreditWindow::altera() {
    if (!startWrite()) return;
    {
        WaitCursor c;
        // The buttons go off only after the checks, because validaCodTrib sets them again while it
        // looks up the key.
        desabilitaManutencao();
        // Only over the credit read: a credit type typed over it names a credit never read.
        if (!gravaDocumento(m_gateway.credits(), false, chave().params(), valoresGravacao())) return;
        preencheGrades();
    }
    // A credit reloaded after another station's change stays on show, ready to be changed again.
    if (!recarregada()) txtReferencia->setFocus();
    botoesLimparFim(true);
}

void CreditWindow::exclui() {
    botoesLimparFim(false);
    desabilitaManutencao();
    // The key is taken once, so the count of dependents and the delete refer to the same credit.
    const CreditKey k = chave();
    bool limpar = true;
    try {
        bool apaga = true;
        int dependentes = 0;
        {
            // This scope takes the wait cursor away before the question is asked. The delete
            // further down sets its own.
            WaitCursor c;
            dependentes = m_gateway.countDependents(k);
        }
        if (dependentes > 0)
            apaga = DialogService::instance().message(
                        this, QStringLiteral("Existe detalhamento/ajustes cadastrados.\nConfirma a exclusão? "),
                        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) ==
                    MsgAnswer::Yes;
        if (apaga) {
            WaitCursor c;
            // The base details, the adjustments and the credit, in one transaction, only
            // while the credit is as read: another station's change is never deleted unseen.
            if (excluiDocumento(m_gateway.credits(), k.params()) == Exclusao::Fatal) return;
            // A credit another station changed is shown again, not cleared away.
            limpar = !recarregada();
        }
    } catch (const DatabaseError& e) {
        // A delete that failed is rolled back whole and said so.
        reportDatabaseError(this, e, kKeyErrorsGoOn);
    }
    botoesLimparFim(true);
    if (limpar) limpa();
}

void CreditWindow::limpa() {
    marcaRotulo(lblReferencia, false);
    marcaRotulo(lblCodTrib, false);
    txtReferencia->setTypedText(QString());
    txtCodTrib->clear();
    lblDescCodTrib->clear();
    // std::as_const keeps the loop from detaching, and so copying, the shared Qt container.
    for (QLineEdit* e : std::as_const(m_numeros)) e->setText(QStringLiteral("0"));
    lembraLeitura(std::nullopt);
    // The key fields are already blank here, so the grids come back empty and not with the details
    // of the credit just cleared.
    preencheGrades();
    desabilitaManutencao();
    txtReferencia->setFocus();
}

// Steps to the credit before or after the typed key. The position is one text, date then credit
// type: "20240305" and "101" give "20240305101". The key need not exist, so the user can type a
// date and go on from there.
void CreditWindow::navega(bool proximo) {
    {
        WaitCursor c;
        desabilitaManutencao();
        QString data = txtReferencia->typedText().trimmed();
        if (data.size() == 6) {
            data = DataComSeculo(data);
            txtReferencia->setTypedText(data);
        }
        // Without a date the position starts with eight zeros, ahead of any real date, so the next
        // credit is the first one stored.
        const QString ref = data.isEmpty() ? QStringLiteral("00000000") : referenciaSql(data);
        txtCodTrib->setText(padTexto(TiraApostrofo(txtCodTrib->text()), 3));
        try {
            auto r = m_gateway.neighbour(gSessao().gCodigoEmp, ref + txtCodTrib->text(), proximo);
            if (!r) {
                // Past either end: start again from the other one.
                txtCodTrib->setText(proximo ? QStringLiteral("   ") : QStringLiteral("ZZZ"));
                // The two limits lie before and after any real key: going forward past the last
                // credit starts again below the first, and going back works the other way round.
                // The limit put into the credit type field is overwritten as soon as a row is
                // shown.
                r = m_gateway.neighbour(gSessao().gCodigoEmp,
                                        proximo ? QStringLiteral("00000000   ") : QStringLiteral("99999999ZZZ"),
                                        proximo);
            }
            if (r) preencheCampos(*r);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e);
        }
        // Placed after the try block so that the grids match the key fields even when the search
        // failed or found nothing.
        preencheGrades();
    }
    txtReferencia->setFocus();
    // A credit reached by stepping is only on view. To change or delete it, the user passes
    // through the credit type, where validaCodTrib reads it again and enables the buttons.
    desabilitaManutencao();
}

// ---- sub-windows --------------------------------------------------------------------------

QWidget* CreditWindow::abreBases(int linha) { return abreDetalhe(true, linha); }
QWidget* CreditWindow::abreAjustes(int linha) { return abreDetalhe(false, linha); }

QWidget* CreditWindow::abreDetalhe(bool bases, int linha) {
    // The details are those of the credit the key names, shown or not ("&Alterar" waits for it
    // to be shown): the detail windows take only its key.
    if (!emValidacao([this] { return validaCodTrib(); }) || !chaveGravada()) return nullptr;
    // The casts give both branches the common base type, which the conditional operator needs to
    // settle on one result.
    CreditDetailWindow* d = bases ? static_cast<CreditDetailWindow*>(new CreditBaseWindow(m_tax))
                                  : static_cast<CreditDetailWindow*>(new CreditAdjustmentWindow(m_tax));
    // The new window gets the credit's key before the cells of the chosen row. When the line has
    // no cells to offer, it opens without them.
    d->defineCredito(txtReferencia->typedText(), txtCodTrib->text(), lblDescCodTrib->text());
    if (const auto celulas = celulasDaLinha(bases ? grdItensNFS : grdProcRefNFS, linha)) d->preencheDaGrade(*celulas);
    // The callback may run after this window has been destroyed. The guarded pointer is null by
    // then, and the return is dropped.
    QPointer<CreditWindow> eu(this);
    abreDetalheDocumento(this, d, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    d->primeiroCampo()->setFocus();
    return d;
}

void CreditWindow::retornoDetalhe() {
    // Only the fact that the text is not blank counts. It has to be set before the focus moves,
    // because focoRecebido tests it as soon as the clear button is reached. If that has already
    // reloaded the grids, the direct call below finds the flag cleared and does nothing.
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // The focus handler reloads the grids; without a visible window the focus never arrives.
    verificaRetorno();
}

void CreditWindow::verificaRetorno() {
    if (txtPChave->text().trimmed().isEmpty()) return;
    // A sub-window's return reached at a run's pulse: the grids are read once the run has ended.
    if (LongRun::putOff(this, "retorno", [this] { verificaRetorno(); })) return;
    // The flag is cleared only after the reload. When the work is put off, the early return above
    // leaves it set, so the later call still sees that a return is waiting.
    preencheGrades();
    txtPChave->clear();
}

}  // namespace vexqz
