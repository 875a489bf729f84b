/*
 * Runs the entry window of one operation with its PIS and COFINS amounts, turning fields into a
 * key and a record and a stored row back into fields. constroi ties each field to its check and,
 * for some, to a lookup; a check that passes usually moves the focus on, so entry follows the key
 * from unit to date, where the operation is looked up. The checks also leave state behind:
 * m_indOper and m_origem feed chave and operacao, and the credit flags feed the check of the
 * credit base code. They therefore depend on running in field order, which validaTudo repeats.
 */
#include "sped/registers/other/frmMovQZSOutDcc.h"

#include <QComboBox>
#include <QGridLayout>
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
#include "frame/FieldControls.h"
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "sped/registers/other/frmMovQZSOutDccExl.h"
#include "sped/registers/other/frmMovQZSOutDccIer.h"
#include "sped/registers/other/frmMovQZSOutDccP.h"
#include "tools/frmBuscaItemIn.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "platform/Keys.h"

namespace vexqz {

using outras::Ampulheta;

frmMovQZSOutDcc::frmMovQZSOutDcc(QWidget* parent)
    : OtherOperationWindow({.perguntaProcessos = QStringLiteral("Documento/Operação possui processos cadastrados.\n\rConfirma a "
                                                          "exclusão? "),
                      .dicaIncluir = QStringLiteral("Incluir novas informações de documentos/operações"),
                      .dicaAlterar = QStringLiteral("Alterar as informações do documento/operação"),
                      .dicaExcluir = QStringLiteral("Excluir as informações do documento/operação"),
                      .mensagemNaoEncontrada = kMsgOutraNaoEncontrada},
                     parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDcc"));
    setWindowTitle(CaptionJanela(titulo()));
    // Fields and buttons are null or unset until constroi has run, so whatever touches them
    // belongs after it.
    constroi();
    desabilitaManutencao();
}

void frmMovQZSOutDcc::constroi() {
    auto combo = [this](const QString& nome, const QStringList& itens) {
        QComboBox* c = outras::novaLista(this, nome, itens);
        // With this size policy the width follows 40 characters and not the longest item; the
        // operation kinds run to well over 100 characters and would stretch the whole window.
        c->setMinimumContentsLength(40);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    // The widths of the key fields, 8 for the unit, 14 for the participant and 20 for the item,
    // are repeated in chave, preparaNavegacao and semOperacao and in the calls to validaCodigo.
    // They have to change together, or a typed key would no longer match the padded one.
    txtUnidade = novoCampoColunas(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblIndOper = novoRotulo(QStringLiteral("lblIndOper"), QStringLiteral("Indicador do Tipo da Operação"));
    txtIndOper = combo(QStringLiteral("txtIndOper"), outras::itensIndOper());
    lblCodParticipante = novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante"));
    txtCodParticipante = novoCampoColunas(QStringLiteral("txtCodParticipante"), 14, 14);
    lblDescricaoParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblMercadoria = novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código da Mercadoria/Serviço"));
    txtMercadoria = novoCampoColunas(QStringLiteral("txtMercadoria"), 20, 20);
    lblDescricaoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    lblDataOper = novoRotulo(QStringLiteral("lblDataOper"), QStringLiteral("Data de Operação"));
    txtDataOper = novaMascara(QStringLiteral("txtDataOper"), QStringLiteral("##/##/####"), QStringLiteral("00/00/00000"));
    txtValorOper = novoCampoColunas(QStringLiteral("txtValorOper"), 23, 16, true);
    txtOrigem = combo(QStringLiteral("txtOrigem"), outras::itensOrigem());
    txtOrigem->setMinimumContentsLength(28);
    txtSTribPIS = novoCampoColunas(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = novoCampoColunas(QStringLiteral("txtPercPIS"), 23, 9, true);
    txtBCPIS = novoCampoColunas(QStringLiteral("txtBCPIS"), 23, 16, true);
    txtValorPIS = novoCampoColunas(QStringLiteral("txtValorPIS"), 23, 16, true);
    txtSTribCOFINS = novoCampoColunas(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = novoCampoColunas(QStringLiteral("txtPercCOFINS"), 23, 9, true);
    txtBCCOFINS = novoCampoColunas(QStringLiteral("txtBCCOFINS"), 23, 16, true);
    txtValorCOFINS = novoCampoColunas(QStringLiteral("txtValorCOFINS"), 23, 16, true);
    txtCodBCCred = novoCampoColunas(QStringLiteral("txtCodBCCred"), 2, 3);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
    criaCamposConta();
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 20);
    txtPChave->hide();
    // Zero is accepted for rates, bases and tax values, so a tax left alone passes its checks. The
    // operation's own value is the exception: checaValorOperacao refuses zero, so it has to be
    // typed.
    for (QLineEdit* e : {txtValorOper, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS, txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));

    // l is the current grid row and each ++l starts the next one. Captions go in column 0 and
    // their fields in column 1; the loop that sets the buddies relies on that placing.
    int l = 0;
    g->addWidget(lblUnidade, l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 4);
    ++l;
    g->addWidget(lblIndOper, l, 0);
    g->addWidget(txtIndOper, l, 1, 1, 5);
    ++l;
    g->addWidget(lblCodParticipante, l, 0);
    g->addWidget(txtCodParticipante, l, 1);
    g->addWidget(lblDescricaoParticipante, l, 2, 1, 4);
    ++l;
    g->addWidget(lblMercadoria, l, 0);
    g->addWidget(txtMercadoria, l, 1);
    g->addWidget(lblDescricaoMercadoria, l, 2, 1, 4);
    ++l;
    g->addWidget(lblDataOper, l, 0);
    g->addWidget(txtDataOper, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblValorOper"), QStringLiteral("Valor Total da Operação")), l, 2,
                 Qt::AlignRight);
    g->addWidget(txtValorOper, l, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblOrigem"), QStringLiteral("Origem do Crédito")), l, 0);
    g->addWidget(txtOrigem, l, 1, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribPIS"),
                            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                 l, 0);
    g->addWidget(txtSTribPIS, l, 1, Qt::AlignLeft);
    g->addWidget(lblDescSTribPIS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliq. (%)")), l, 0, Qt::AlignRight);
    g->addWidget(txtPercPIS, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblBCPIS"), QStringLiteral("Base de Calculo do PIS")), l, 2, Qt::AlignRight);
    g->addWidget(txtBCPIS, l, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblValorPIS"), QStringLiteral("Valor do PIS")), l, 4, Qt::AlignRight);
    g->addWidget(txtValorPIS, l, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribCOFINS"),
                            QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                 l, 0);
    g->addWidget(txtSTribCOFINS, l, 1, Qt::AlignLeft);
    g->addWidget(lblDescSTribCOFINS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliq. (%)")), l, 0, Qt::AlignRight);
    g->addWidget(txtPercCOFINS, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblBCCOFINS"), QStringLiteral("Base de Calculo da COFINS")), l, 2,
                 Qt::AlignRight);
    g->addWidget(txtBCCOFINS, l, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblValorCOFINS"), QStringLiteral("Valor da COFINS")), l, 4, Qt::AlignRight);
    g->addWidget(txtValorCOFINS, l, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), l, 0);
    g->addWidget(txtCodBCCred, l, 1, Qt::AlignLeft);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 4);
    ++l;
    poeCamposConta(g, l, QStringLiteral("lblObservacao"));
    g->setColumnStretch(5, 1);
    // Each caption of the first column names the field beside it (and may wrap for it).
    for (int r = 0; r < g->rowCount(); ++r) {
        // itemAtPosition returns null for an empty cell, so both items are tested before use.
        QLayoutItem* rotulo = g->itemAtPosition(r, 0);
        QLayoutItem* campo = g->itemAtPosition(r, 1);
        // A cell that holds a nested layout has no widget, and such a row is left without a buddy.
        if (auto* lbl = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr; lbl && campo && campo->widget())
            lbl->setBuddy(campo->widget());
    }
    // Kept because showEvent needs the same grid to wrap the captions once the screen is known.
    m_campos = g;

    criaGrade(raiz, QStringLiteral("lblProcRef"));
    criaBotoes({&JanelaOperacao::cmdIncluir, &JanelaOperacao::cmdAlterar, &JanelaOperacao::cmdExcluir,
                &JanelaOperacao::cmdLimpar, &JanelaOperacao::cmdFim, &JanelaOperacao::cmdAnterior,
                &JanelaOperacao::cmdProximo, &JanelaOperacao::cmdImportar, &JanelaOperacao::cmdExcluirLote});
    // criaBotoes gets pointers to the members while this call reads the members themselves, so the
    // buttons must have been created by then.
    barraBotoes(raiz, {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdAnterior, cmdProximo, cmdImportar,
                       cmdExcluirLote, cmdFim});

    // Copied into the participant lookup when the window is built, whereas the checks and chave
    // read the session's company each time they run.
    const QString emp = gSessao().gCodigoEmp;
    // Each registra call gives a field its hint and its check, and a last function, where present,
    // that opens the lookup the hint announces under F2. Fields without a lookup leave it out.
    registra(txtUnidade, outras::kDicaUnidade, [this] { validaUnidade(); },
             [this] { outras::consultaUnidade(this, txtUnidade); });
    registra(txtIndOper, QStringLiteral("Selecione o Tipo de operação."), [this] { validaIndOper(); });
    // activated fires when the user picks an item, not when code sets the index. That is why
    // mostraOperacao calls validaIndOper and validaOrigem itself after choosing the items of a
    // stored row.
    connect(txtIndOper, &QComboBox::activated, this, [this] { validaIndOper(); });
    registra(txtCodParticipante, QStringLiteral("Informe o Código do Participante. F2 - Consulta Participantes"),
             [this] { validaParticipante(); },
             [this, emp] {
                 outras::consulta(this, txtCodParticipante, QStringLiteral("Selecione um Código de Participante"),
                                  QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM "
                                                 "QZSCadastroPJPF WHERE CODIGOEMP = ? ORDER BY CodParticipante"),
                                  {emp});
             });
    registra(txtMercadoria, QStringLiteral("Informe o Código de Mercadoria/Serviço. F2 - Consulta Códigos de Itens"),
             [this] { validaMercadoria(); },
             [this] {
                 frmBuscaItemIn::consulta(this, txtMercadoria, QStringLiteral("QZSCadastroItem"), QStringLiteral("chkEstq"));
                 txtMercadoria->setFocus();
             });
    registraDataOper(QStringLiteral("Informe a data da operação. F2 - Consulta o Calendário."));
    registra(txtValorOper, QStringLiteral("Informe o valor total da operação."), [this] { validaValorOper(); });
    registra(txtOrigem, QStringLiteral("Selecione o Indicador da origem do crédito."), [this] { validaOrigem(); });
    connect(txtOrigem, &QComboBox::activated, this, [this] { validaOrigem(); });
    registraCodigo(Codigo::SituacaoPis, txtSTribPIS, [this] { validaSTribPIS(); });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaPercPIS(); });
    registra(txtBCPIS, QStringLiteral("Informe o valor da Base de Calculo para o PIS."), [this] { validaBCPIS(); });
    registra(txtValorPIS, QStringLiteral("Informe o valor total de PIS."), [this] { validaValorPIS(); });
    registraCodigo(Codigo::SituacaoCofins, txtSTribCOFINS, [this] { validaSTribCOFINS(); });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaPercCOFINS(); });
    registra(txtBCCOFINS, QStringLiteral("Informe o valor da Base de Calculo para a COFINS."), [this] { validaBCCOFINS(); });
    registra(txtValorCOFINS, QStringLiteral("Informe o valor total de COFINS."), [this] { validaValorCOFINS(); });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaCodBCCred(); },
             [this] {
                 outras::consulta(this, txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    registraCamposConta();
    registra(txtObservacao, QStringLiteral("Descrição do Documento/Operação."), [this] { validaObservacao(); });

    m_focoAposInclusao = txtDataOper;
    concluiConstrucao(1000, 700);
}

void frmMovQZSOutDcc::showEvent(QShowEvent* event) {
    // The base class handles the event first and on each show; the caption fitting below happens
    // only on the first. The flag is set before the room is measured, so an invalid size is not
    // tried again later.
    OtherOperationWindow::showEvent(event);
    if (m_legendasAjustadas) return;
    m_legendasAjustadas = true;
    // Beside the amounts of a tax's row, the long captions of the tax codes make the window
    // wider than a small screen's work area: there they take two lines.
    const QSize room = WindowHost::roomInWorkArea(this);
    // An invalid size means the room is unknown, and the captions then stay on one line.
    if (room.isValid()) wrapCaptionsToFit(this, m_campos, room);
}

// ---- state ------------------------------------------------------------------------------

void frmMovQZSOutDcc::desligaRotulos(int aPartirDe) {
    // The labels stand in key order, the same order as chaves in focoRecebido, since an index from
    // one is used in the other. With aPartirDe 2 the participant, item and date labels go off
    // while unit and kind stay marked; with 5 nothing changes. The bound in the loop is the length
    // of this array.
    QLabel* rotulos[] = {lblUnidade, lblIndOper, lblCodParticipante, lblMercadoria, lblDataOper};
    for (int i = aPartirDe; i < 5; ++i) marcaRotulo(rotulos[i], false);
}

void frmMovQZSOutDcc::focoRecebido(QWidget* campo) {
    // Going back to a key field puts the fields after it in doubt, so the callback can switch off
    // labels from an index onward. For a field outside the key, indexOf gives -1 and
    // entraCampoChave receives that.
    const QList<QWidget*> chaves = {txtUnidade, txtIndOper, txtCodParticipante, txtMercadoria, txtDataOper};
    entraCampoChave(campo, int(chaves.indexOf(campo)), [this](int i) { desligaRotulos(i); });
}

// Builds the key from what is on screen, except the kind, which comes from m_indOper and so from
// the last check that passed or the last row shown, not from the list. The texts are cleaned and
// padded to the column widths. A date that cannot be read becomes an empty string, which vizinha
// tests for.
OtherOperationKey frmMovQZSOutDcc::chave() const {
    return {gSessao().gCodigoEmp,
            padTexto(TiraApostrofo(txtUnidade->text()), 8),
            m_indOper.left(1),
            padTexto(TiraApostrofo(txtCodParticipante->text()), 14),
            padTexto(TiraApostrofo(txtMercadoria->text()), 20),
            outras::dataYmd(DataComSeculo(txtDataOper->typedText()))};
}

// Does no checking of its own: typedAmount turns unreadable text into zero and m_origem holds the
// last accepted origin. Call it only after validaTudo has passed, or wrong input would be stored
// silently as zeros.
OtherOperation frmMovQZSOutDcc::operacao() const {
    OtherOperation op;
    op.key = chave();
    op.valorOper = outras::typedAmount(txtValorOper);
    op.stribPis = txtSTribPIS->text();
    op.baseCalcPis = outras::typedAmount(txtBCPIS);
    op.aliqPis = outras::typedAmount(txtPercPIS);
    op.valorPis = outras::typedAmount(txtValorPIS);
    op.stribCofins = txtSTribCOFINS->text();
    op.baseCalcCofins = outras::typedAmount(txtBCCOFINS);
    op.aliqCofins = outras::typedAmount(txtPercCOFINS);
    op.valorCofins = outras::typedAmount(txtValorCOFINS);
    // A field with only spaces counts as no code; other text goes out exactly as it stands.
    op.bcCred = txtCodBCCred->text().trimmed().isEmpty() ? QString() : txtCodBCCred->text();
    op.origem = m_origem;
    op.codigoConta = txtCodigoConta->text();
    op.centroCusto = txtCentroCusto->text();
    // The same cleaning as in validaObservacao, so the stored text is the one that check shows in
    // the field.
    op.descOper = TiraApostrofo(TiraQuebrasLinha(txtObservacao->text()));
    return op;
}

// ---- field validation -------------------------------------------------------------------

bool frmMovQZSOutDcc::validaUnidade() {
    // validaUnidadeEm gets the field that follows, txtIndOper, along with the one to check. The
    // label is marked only after it succeeds, so a marked label means an accepted key part.
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtIndOper)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

bool frmMovQZSOutDcc::validaIndOper() {
    QString c;
    // The code is read into a local first: on a refusal m_indOper keeps its former value, and the
    // key does not change because of a bad choice.
    if (const QString m = outras::checaIndOper(listTextToCheck(txtIndOper), &c); !m.isEmpty())
        return recusa(txtIndOper, m, MsgIcon::Warning);
    m_indOper = c;
    marcaRotulo(lblIndOper, true);
    avanca(txtCodParticipante);
    return true;
}

bool frmMovQZSOutDcc::validaParticipante() {
    lblDescricaoParticipante->clear();
    // The kind as the list shows it now (its own check may have failed before).
    QString kind;
    // The message is dropped on purpose of the next test: a refused kind leaves kind empty, and
    // checaParticipante then asks for the participant as for a credit.
    outras::checaIndOper(listTextToCheck(txtIndOper), &kind);
    if (const QString m = outras::checaParticipante(kind, txtCodParticipante->text()); !m.isEmpty())
        return recusa(txtCodParticipante, m, MsgIcon::Warning);
    // The list of values holds only the company although the query has two placeholders; the code
    // being checked fills the last one. Keep that condition at the end of the query, here and in
    // the similar checks.
    if (!validaCodigo(
            txtCodParticipante, lblDescricaoParticipante, 14,
            QStringLiteral("SELECT RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CodParticipante = ?"),
            {gSessao().gCodigoEmp}, {}, QStringLiteral("Código de participante não cadastrado, verifique e corrija")))
        return false;
    marcaRotulo(lblCodParticipante, true);
    avanca(txtMercadoria);
    return true;
}

bool frmMovQZSOutDcc::validaMercadoria() {
    if (!validaCodigo(txtMercadoria, lblDescricaoMercadoria, 20,
                      QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CodigoItem = ?"),
                      {gSessao().gCodigoEmp}, {}, QStringLiteral("Código de Item não cadastrado, verifique e corrija")))
        return false;
    // Reached only with an item accepted by validaCodigo; the date, the last part of the key,
    // comes next.
    marcaRotulo(lblMercadoria, true);
    avanca(txtDataOper);
    return true;
}

bool frmMovQZSOutDcc::validaDataOper() {
    if (!validaData(txtDataOper, QStringLiteral("Informe a data da operação."))) return false;
    // The date completes the key, so this is the point where the operation can be looked up. It
    // has to follow validaData, because chave reads the date from the same field. If either step
    // fails the label stays off and the focus is not moved on from here.
    if (!procuraOperacao()) return false;
    marcaRotulo(lblDataOper, true);
    avanca(txtValorOper);
    return true;
}

bool frmMovQZSOutDcc::validaValorOper() {
    Valor v;
    if (const QString m = outras::checaValorOperacao(txtValorOper->text(), &v); !m.isEmpty())
        return recusa(txtValorOper, m, MsgIcon::None);
    // The field is rewritten with the rounded value, so validaTaxa and operacao, which read the
    // text again, work with the amount the user sees.
    txtValorOper->setText(v.toDisplay(2));
    avanca(txtOrigem);
    return true;
}

bool frmMovQZSOutDcc::validaOrigem() {
    QString c;
    if (const QString m = outras::checaOrigem(listTextToCheck(txtOrigem), &c); !m.isEmpty())
        return recusa(txtOrigem, m, MsgIcon::Warning);
    // Like m_indOper, the origin changes only when the choice is accepted; operacao stores this
    // member and never reads the list.
    m_origem = c;
    avanca(txtSTribPIS);
    return true;
}

bool frmMovQZSOutDcc::validaSTribPIS() {
    // validaSituacao receives the address of the credit flag, which validaCodBCCred reads later.
    // The COFINS check does the same with its own flag, so both tax situations must be checked
    // before the credit base code.
    return validaSituacao(Codigo::SituacaoPis, txtSTribPIS, lblDescSTribPIS, &m_creditoPis, txtPercPIS);
}

bool frmMovQZSOutDcc::validaSTribCOFINS() {
    return validaSituacao(Codigo::SituacaoCofins, txtSTribCOFINS, lblDescSTribCOFINS, &m_creditoCofins, txtPercCOFINS);
}

// Serves both taxes, which differ only in the three fields passed in. With m_modo not empty it
// only checks and reformats the rate: nothing is proposed and the focus stays.
bool frmMovQZSOutDcc::validaTaxa(QLineEdit* taxa, QLineEdit* base, QLineEdit* valor) {
    Valor v;
    if (const QString m = outras::checaTaxa(taxa->text(), &v); !m.isEmpty()) return recusa(taxa, m, MsgIcon::None);
    taxa->setText(v.toDisplay(4));
    // A new operation proposes the base (the operation's value) and the contribution on it.
    if (m_modo.isEmpty()) {
        // An enabled cmdIncluir is what marks the operation as new here, and a zero rate proposes
        // nothing. For a value of 1000.00 and a rate of 1.65 the base becomes 1000.00 and the
        // contribution 16.50, replacing what the two fields held.
        if (cmdIncluir->isEnabled() && v > Valor()) {
            base->setText(txtValorOper->text());
            valor->setText(outras::contribuicao(outras::typedAmount(txtValorOper), v).toDisplay(2));
        }
        base->setFocus();
    }
    return true;
}

// Bases are checked and shown with 4 decimals, the tax values with 2.
bool frmMovQZSOutDcc::validaBase(QLineEdit* base, QLineEdit* taxa, QLineEdit* valor, QWidget* proximo) {
    Valor v;
    if (const QString m = outras::checaValor(base->text(), &v, 4); !m.isEmpty()) return recusa(base, m, MsgIcon::None);
    base->setText(v.toDisplay(4));
    // A corrected base brings the value along: 500 at a rate of 7.6 gives 38.00, and a zero rate
    // gives 0.00. A value the user wants to differ must therefore be typed after the base, which
    // is the order of the fields.
    if (m_modo.isEmpty()) valor->setText(outras::contribuicao(v, outras::typedAmount(taxa)).toDisplay(2));
    avanca(proximo);
    return true;
}

bool frmMovQZSOutDcc::validaPercPIS() { return validaTaxa(txtPercPIS, txtBCPIS, txtValorPIS); }
// txtValorPIS is passed twice: once as the field that receives the contribution, once as the next
// to get the focus. validaBCCOFINS follows the same pattern.
bool frmMovQZSOutDcc::validaBCPIS() { return validaBase(txtBCPIS, txtPercPIS, txtValorPIS, txtValorPIS); }
bool frmMovQZSOutDcc::validaValorPIS() { return checkAmountAndMoveOn(txtValorPIS, txtSTribCOFINS); }
bool frmMovQZSOutDcc::validaPercCOFINS() { return validaTaxa(txtPercCOFINS, txtBCCOFINS, txtValorCOFINS); }
bool frmMovQZSOutDcc::validaBCCOFINS() { return validaBase(txtBCCOFINS, txtPercCOFINS, txtValorCOFINS, txtValorCOFINS); }
bool frmMovQZSOutDcc::validaValorCOFINS() { return checkAmountAndMoveOn(txtValorCOFINS, txtCodBCCred); }

bool frmMovQZSOutDcc::validaCodBCCred() {
    // Cleared first, so a refused or blank code never leaves the description of the previous one
    // beside it.
    lblDescCodBCCred->clear();
    // A blank code is settled here and does not reach the table. It passes only when neither tax
    // situation is a credit; one credit flag is enough to demand the code.
    if (txtCodBCCred->text().trimmed().isEmpty()) {
        if (const QString m = outras::checaBaseCredito(QString(), m_creditoPis, m_creditoCofins); !m.isEmpty())
            return recusa(txtCodBCCred, m, MsgIcon::Warning);
        // Removes spaces that the trimmed test let through, so the field is really empty
        // afterwards.
        txtCodBCCred->clear();
        avanca(txtCodigoConta);
        return true;
    }
    // The value list is empty because the table is not kept per company; the single placeholder is
    // the code.
    if (!validaCodigo(txtCodBCCred, lblDescCodBCCred, 2, QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"),
                      {}, {}, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija")))
        return false;
    avanca(txtCodigoConta);
    return true;
}

bool frmMovQZSOutDcc::validaObservacao() {
    // Cleaning comes before the check, so a text that the cleaning empties counts as missing when
    // the kind needs a description.
    txtObservacao->setText(TiraApostrofo(TiraQuebrasLinha(txtObservacao->text())));
    QString kind;
    // Read from the list again and not from m_indOper, which may still hold an earlier accepted
    // kind. With no valid choice kind is empty and the description is required.
    outras::checaIndOper(listTextToCheck(txtIndOper), &kind);
    if (const QString m = outras::checaDescricao(kind, txtObservacao->text()); !m.isEmpty())
        return recusa(txtObservacao, m, MsgIcon::Warning);
    // Goes to the first of these that is enabled, so the focus lands on inserting or changing
    // according to what the operation allows, and on closing when neither does.
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSOutDcc::validaTudo() {
    // The order matters: the kind comes before the participant and the description that depend on
    // it, the whole key before the date's lookup, and both tax situations before the credit base
    // code.
    const QList<std::function<bool()>> passos = {
        [this] { return validaUnidade(); },     [this] { return validaIndOper(); },
        [this] { return validaParticipante(); }, [this] { return validaMercadoria(); },
        [this] { return validaDataOper(); },    [this] { return validaValorOper(); },
        [this] { return validaOrigem(); },      [this] { return validaSTribPIS(); },
        [this] { return validaPercPIS(); },     [this] { return validaBCPIS(); },
        [this] { return validaValorPIS(); },    [this] { return validaSTribCOFINS(); },
        [this] { return validaPercCOFINS(); },  [this] { return validaBCCOFINS(); },
        [this] { return validaValorCOFINS(); }, [this] { return validaCodBCCred(); },
        [this] { return validaCodigoConta(); }, [this] { return validaCentroCusto(); },
        [this] { return validaObservacao(); }};
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    return true;
}

void frmMovQZSOutDcc::atualizaDescricoes() {
    // Runs the checks for their side effects: they fill the description labels and, for the tax
    // situations, the credit flags. Results are ignored, so a code no longer in its table does not
    // keep the others from being refreshed. The situations come before validaCodBCCred, which
    // needs their flags.
    for (auto f : {&frmMovQZSOutDcc::validaUnidade, &frmMovQZSOutDcc::validaParticipante,
                   &frmMovQZSOutDcc::validaMercadoria, &frmMovQZSOutDcc::validaSTribPIS,
                   &frmMovQZSOutDcc::validaSTribCOFINS, &frmMovQZSOutDcc::validaCodBCCred})
        emValidacao([this, f] { return (this->*f)(); });
    // These two are inherited, so their member pointers have the base class's type and could not
    // join the list above.
    emValidacao([this] { return validaCodigoConta(); });
    emValidacao([this] { return validaCentroCusto(); });
}

// ---- rows -------------------------------------------------------------------------------

void frmMovQZSOutDcc::mostraOperacao(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    auto v = [&r](const char* c) { return Valor::fromVariant(r.value(QLatin1String(c))); };
    txtUnidade->setText(t("CODIGOUNIDADE"));
    txtCodParticipante->setText(t("CODPARTICIPANTE"));
    txtMercadoria->setText(t("MERCADORIA"));
    // A stored date that is not a valid YYYYMMDD leaves the field empty.
    txtDataOper->setTypedText(outras::dataDdmmyyyy(t("DATAOPER")));
    txtSTribPIS->setText(t("STRIBPIS"));
    txtSTribCOFINS->setText(t("STRIBCOFINS"));
    txtCodBCCred->setText(t("BCCRED"));
    txtCodigoConta->setText(t("CODIGOCONTA"));
    txtCentroCusto->setText(t("CENTROCUSTO"));
    txtObservacao->setText(nfp::semBrancosFinais(t("DESCOPER")));
    // The checks run here under mode "V" because the values come from a row, not from the user;
    // comModo limits that mode to this block. An item that is not in the list is simply not
    // checked.
    comModo(QStringLiteral("V"), [&] {
        if (outras::selecionaCodigo(txtIndOper, t("INDOPER"))) validaIndOper();
        if (outras::selecionaCodigo(txtOrigem, t("ORIGEM"))) validaOrigem();
    });
    // Set from the row even when no item matched, so chave and operacao carry the stored codes
    // whatever the lists show.
    m_indOper = t("INDOPER");
    m_origem = t("ORIGEM");
    txtValorOper->setText(v("VALOROPER").toDisplay(2));
    txtPercPIS->setText(v("ALIQPIS").toDisplay(4));
    txtPercCOFINS->setText(v("ALIQCOFINS").toDisplay(4));
    // Bases as stored, shown with two decimals like the values.
    txtBCPIS->setText(v("BASECALCPIS").toDisplay(2));
    txtBCCOFINS->setText(v("BASECALCCOFINS").toDisplay(2));
    txtValorPIS->setText(v("VALORPIS").toDisplay(2));
    txtValorCOFINS->setText(v("VALORCOFINS").toDisplay(2));
    // Comes last since the checks read the fields and the kind's list: validaParticipante would
    // judge by the previous row's kind if the list were not yet set.
    atualizaDescricoes();
}

// ---- the table ----------------------------------------------------------------------------

QVector<std::pair<QString, QString>> frmMovQZSOutDcc::processos() const {
    // Without a date, the processes of every date of the other key columns.
    OtherOperationKey k = chave();
    // Tests the typed text itself, not the converted date, so only a field really left blank
    // widens the search to all dates.
    if (txtDataOper->typedText().trimmed().isEmpty()) k.dataOper.clear();
    QVector<std::pair<QString, QString>> linhas;
    for (const OtherProcess& p : OtherOperationGateway(gBancoDados()).processes(k))
        linhas.push_back({p.numeroProc, docs::textoOrigemProcesso(p.origem)});
    return linhas;
}

void frmMovQZSOutDcc::limpaCampos() {
    // All five key labels go off, as no part of the key is confirmed any more. The two lists and
    // their codes in m_indOper and m_origem are not touched here.
    desligaRotulos(0);
    for (QLineEdit* e : {txtUnidade, txtCodParticipante, txtMercadoria, txtSTribPIS, txtSTribCOFINS, txtCodBCCred,
                         txtCodigoConta, txtCentroCusto, txtObservacao})
        e->clear();
    txtDataOper->setTypedText(QString());
    for (QLabel* l : {lblDescUnidade, lblDescricaoParticipante, lblDescricaoMercadoria, lblDescSTribPIS,
                      lblDescSTribCOFINS, lblDescCodBCCred, txtDescricaoConta, txtDescricaoCC})
        l->clear();
    // The same starting zeros as in constroi; an empty text would not be a number for the amount
    // checks.
    for (QLineEdit* e : {txtValorOper, txtPercPIS, txtBCPIS, txtValorPIS, txtPercCOFINS, txtBCCOFINS, txtValorCOFINS})
        e->setText(QStringLiteral("0"));
}

void frmMovQZSOutDcc::preparaNavegacao() {
    // Writes into the fields the same padded texts that chave computes, so what is shown and what
    // is searched agree. The kind and the date are left as they are.
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    txtMercadoria->setText(padTexto(TiraApostrofo(txtMercadoria->text()), 20));
}

std::optional<QSqlRecord> frmMovQZSOutDcc::vizinha(bool proximo) const {
    OtherOperationKey k = chave();
    // Eight zeros sort before every real YYYYMMDD date, so without a date the search starts ahead
    // of the first operation with the other key parts.
    if (k.dataOper.isEmpty()) k.dataOper = QStringLiteral("00000000");
    return OtherOperationGateway(gBancoDados()).browse(k, proximo);
}

void frmMovQZSOutDcc::semOperacao(bool proximo) {
    // No operation at all: the far end of the key stays in the fields.
    const QChar f = proximo ? QLatin1Char(' ') : QLatin1Char('Z');
    txtUnidade->setText(QString(8, f));
    txtCodParticipante->setText(QString(14, f));
    txtMercadoria->setText(QString(20, f));
}

// ---- sub-windows ------------------------------------------------------------------------

outras::JanelaProcessoOperacao* frmMovQZSOutDcc::novaJanelaProcesso() {
    // Created without a parent and returned unshown, so the caller has to show it and see to its
    // end. It gets the key and descriptions as they are now; later edits in these fields do not
    // reach it. The descriptions come from labels the checks filled, so those must have run.
    auto* w = new frmMovQZSOutDccP;
    w->defineOperacao(chave(), lblDescUnidade->text(), txtIndOper->currentText(), lblDescricaoParticipante->text(),
                      lblDescricaoMercadoria->text(), txtDataOper->typedText());
    return w;
}

// A new window on each call, with no parent here; the caller takes it over, as with
// novaExclusaoLote.
QWidget* frmMovQZSOutDcc::novaImportacao() { return new frmMovQZSOutDccIer; }

QWidget* frmMovQZSOutDcc::novaExclusaoLote() { return new frmMovQZSOutDccExl; }

}  // namespace vexqz
