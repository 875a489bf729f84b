/*
 * Builds the window where one service note's header is typed, validated, saved, browsed and
 * deleted, and lists its service and import lines in grids. The base window drives the flow and
 * calls back into the methods here for the key, the header record, the grid contents and the
 * detail windows. Typing the series completes the key and looks the note up; a stored note reaches
 * the fields through mostraNota, and cabecalho turns the fields back into a record for writing.
 * The note type and payment code live in m_tipoNota and m_codPagamento rather than in a text
 * field, so they must be kept in step with what is displayed.
 */
#include "sped/registers/servicenotes/frmMovQZSNfs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Regras.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/Keys.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/servicenotes/frmMovQZSNfsCm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsExl.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIt.h"
#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

using nfp::dataDe;

namespace {
// The leading digit of an entry is its code, not its position: the third entry is 9, not 2.
// validaPagamento passes the same digits in the same order as "019", so a new entry needs both
// places changed.
const QStringList kServicePayments = {QStringLiteral("0 - À vista"), QStringLiteral("1 - A prazo"),
                                 QStringLiteral("9 - Sem pagamento")};
}  // namespace

// The controls are built here and not in the base constructor, because virtual calls made while
// the base is under construction do not reach this class: its preencheGrade would not run.
// Maintenance is disabled last, once constroi has created the buttons.
frmMovQZSNfs::frmMovQZSNfs(QWidget* parent) : JanelaNotaMestre(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfs"));
    setWindowTitle(CaptionJanela(titulo()));
    constroi();
    desabilitaManutencao();
}

// The order matters: controls are created first, then placed in the layouts, then given their
// hints and validations, and the grids are filled at the end. Moving a layout or registration step
// above the creation of its control would use a pointer not yet set.
void frmMovQZSNfs::constroi() {
    auto campo = [this](const QString& nome, int largura, int colunas) { return campoMedido(nome, largura, colunas); };
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);

    // Also sets optPropria and optTerceiros, the two buttons mostraNota checks from the stored
    // note type.
    QGroupBox* tipo =
        criaTipoNota(optPropria, QStringLiteral("Emissão própria"), optTerceiros, QStringLiteral("Emissão de Terceiros"));

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblCodParticipante = novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante"));
    txtCodParticipante = campo(QStringLiteral("txtCodParticipante"), 14, 14);
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblNumeroNota = novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número da Nota Fiscal"));
    // The number is 60 characters wide in the key while the box is measured for 18, so once padded
    // the text is longer than what is visible. This is why the cursor is sent back to position 0
    // wherever this field is filled.
    txtNumeroNota = campo(QStringLiteral("txtNumeroNota"), 60, 18);
    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    txtSerie = campo(QStringLiteral("txtSerie"), 20, 8);
    txtSubSerie = campo(QStringLiteral("txtSubSerie"), 20, 8);
    // Must come before the layout below, which places txtDataEmissao and txtDataExec.
    criaDatas();
    txtChaveNFSE = campo(QStringLiteral("txtChaveNFSE"), 60, 40);
    chkCancelado = new QCheckBox(QStringLiteral("Nota Cancelada"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));
    txtTipoPagamento = new QComboBox(this);
    txtTipoPagamento->setObjectName(QStringLiteral("txtTipoPagamento"));
    txtTipoPagamento->addItems(kServicePayments);
    // Qt selects the first entry when items are added to an empty combo box. Clearing the
    // selection keeps a new note from appearing as "0 - À vista" without anyone choosing it.
    txtTipoPagamento->setCurrentIndex(-1);
    criaMarcaRetorno();
    // The four typed parts of the key with their labels, in key order. The same four appear in
    // normalizaChave and camposNavegacao; company and note type complete the key in chave().
    defineChave({txtUnidade, txtCodParticipante, txtNumeroNota, txtSerie},
                {lblUnidade, lblCodParticipante, lblNumeroNota, lblSerie}, nullptr);

    topo->addWidget(tipo, 0, 0, 1, 3);
    topo->addWidget(lblUnidade, 1, 0);
    topo->addWidget(txtUnidade, 1, 1);
    topo->addWidget(lblDescUnidade, 1, 2, 1, 3);
    topo->addWidget(lblCodParticipante, 2, 0);
    topo->addWidget(txtCodParticipante, 2, 1);
    topo->addWidget(lblDescParticipante, 2, 2, 1, 3);
    topo->addWidget(lblNumeroNota, 3, 0);
    topo->addWidget(txtNumeroNota, 3, 1, 1, 2, Qt::AlignLeft);
    topo->addWidget(lblSerie, 3, 3, Qt::AlignRight);
    topo->addWidget(txtSerie, 3, 4, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblSubSerie"), QStringLiteral("Subsérie")), 3, 5, Qt::AlignRight);
    topo->addWidget(txtSubSerie, 3, 6, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblDataEmissão"), QStringLiteral("Data de Emissão")), 4, 0);
    topo->addWidget(txtDataEmissao, 4, 1, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblDataExec"), QStringLiteral("Execução")), 4, 3, Qt::AlignRight);
    topo->addWidget(txtDataExec, 4, 4, Qt::AlignLeft);
    topo->addWidget(chkCancelado, 4, 5, 1, 2);
    topo->addWidget(novoRotulo(QStringLiteral("lblChaveNFSE"), QStringLiteral("Código de Verificação da NFS-e")), 5, 0);
    topo->addWidget(txtChaveNFSE, 5, 1, 1, 3, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblTipoPagamento"), QStringLiteral("Tipo de Pagamento")), 5, 4,
                    Qt::AlignRight);
    topo->addWidget(txtTipoPagamento, 5, 5, 1, 2);
    topo->setColumnStretch(2, 1);
    topo->setColumnStretch(7, 1);

    // Holds the address of the member pointer, not the pointer itself, because the field does not
    // exist yet: the loop below creates it and stores it through this address.
    struct V {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
        const char* msg;
    };
    // The order of this table fixes each field's place on screen and must match the order of the
    // hints in dicas further down. Inserting a value in the middle shifts the ones after it in
    // both.
    const V valores[] = {
        {&txtValorTotalServ, "txtValorTotalServ", "Valor Total dos Serviços", "Valor total de serviços inválido, verifique e corrija"},
        {&txtValorTotalDesc, "txtValorTotalDesc", "Valor Total do Desconto", "Valor total do desconto inválido, verifique e corrija"},
        {&txtValorISS, "txtValorISS", "Valor do ISS", "Valor do ISS inválido, verifique e corrija"},
        {&txtBCPIS, "txtBCPIS", "Base Calculo do PIS/PASEP", "Valor da base de cálculo do PIS/Pasep inválido, verifique e corrija"},
        {&txtValorPIS, "txtValorPIS", "Valor do PIS", "Valor total do PIS/Pasep inválido, verifique e corrija"},
        {&txtValorRetPIS, "txtValorRetPIS", "Valor do PIS Retido na Fonte", "Valor do PIS/Pasep retido na fonte inválido, verifique e corrija"},
        {&txtBCCOFINS, "txtBCCOFINS", "Base Calculo da Cofins", "Valor da base de cálculo da Cofins inválido, verifique e corrija"},
        {&txtValorCOFINS, "txtValorCOFINS", "Valor da Cofins", "Valor total da Cofins inválido, verifique e corrija"},
        {&txtValorRetCOFINS, "txtValorRetCOFINS", "Valor da Cofins Retido na Fonte", "Valor da Cofins retido na fonte inválido, verifique e corrija"},
    };
    auto* valoresG = new QGridLayout;
    raiz->addLayout(valoresG);
    int i = 0;
    // A label takes row linha and its field the row below, so the rows advance by two. For example
    // txtValorCOFINS, at index 7, gets row 4 and column 1 for its label, and its field goes to row
    // 5 of the same column.
    for (const V& v : valores) {
        *v.campo = novoValor(QLatin1String(v.nome), {QString::fromUtf8(v.msg)});
        auto* r = new QLabel(QString::fromUtf8(v.rotulo), this);
        // Drops the "txt" prefix to name the label after its field: txtBCPIS gives lblBCPIS.
        r->setObjectName(QStringLiteral("lbl") + QLatin1String(v.nome).mid(3));
        // Total, discount and ISS on the first row; PIS/Pasep and Cofins (base, value, withheld) below.
        const int linha = i < 3 ? 0 : (i < 6 ? 2 : 4), coluna = i % 3;
        valoresG->addWidget(r, linha, coluna);
        valoresG->addWidget(*v.campo, linha + 1, coluna);
        ++i;
    }
    valoresG->setColumnStretch(3, 1);
    // Set only after the loop, since txtValorTotalServ points to no field before it.
    m_valorNaoNulo = txtValorTotalServ;

    criaGrades(raiz, 100, 170);

    criaBotoes(raiz, {QStringLiteral("cmdIncluir"), QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir"),
                      QStringLiteral("cmdAnterior"), QStringLiteral("cmdPróximo"), QStringLiteral("cmdLimpar"),
                      QStringLiteral("cmdFim"), QStringLiteral("cmdExcluirLote"), QStringLiteral("cmdImportar")});

    registraChave();
    // The F2 list is filtered by company and unit alone, so it mixes own and third-party notes of
    // every participant, and a number can appear more than once. Numbers are text, so the
    // descending order is textual: "9" comes before "10".
    registra(txtNumeroNota, QStringLiteral("Informe o Número da Nota Fiscal de Serviço."), [this] { validaNumero(); },
             [this] {
                 // The unit as stored: the typed text travels as a parameter, padded to its width.
                 consultaF2(
                     txtNumeroNota, QStringLiteral("Selecione um Número de Nota Fiscal"),
                     QStringLiteral("SELECT Numero as Codigo, Serie AS Nome FROM QZSFisNFSrM WHERE CODIGOEMP = ? "
                                    "AND CODIGOUNIDADE = ? ORDER BY 1 DESC "),
                     {gSessao().gCodigoEmp, padTexto(TiraApostrofo(txtUnidade->text()), 8)});
             });
    // The subseries is not part of the key and has no rule to fail: it is only padded to 20
    // characters, so leaving it empty is accepted.
    registra(txtSubSerie, QStringLiteral("Informe a subsérie da Nota Fiscal de Serviço."), [this] {
        txtSubSerie->setText(padTexto(TiraApostrofo(txtSubSerie->text()), 20));
        avanca(txtDataEmissao);
    });
    registra(txtDataEmissao,
             QStringLiteral("Informe a data de Emissão da Nota Fiscal de Serviço. F2 - Consulta o Calendário."),
             [this] { validaDataEmissao(); }, [this] { calendario(txtDataEmissao); });
    registra(txtDataExec,
             QStringLiteral("Informe a data de Execução/Conclusão do Serviço. F2 - Consulta o Calendário."),
             [this] { validaDataExec(); }, [this] { calendario(txtDataExec); });
    registra(txtChaveNFSE,
             QStringLiteral("Informe a Chave/Código de Verificação da nota fiscal de serviço eletrônica."), [this] {
                 txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
                 txtChaveNFSE->setCursorPosition(0);  // its start in view, not the padding
                 avanca(txtTipoPagamento);
             });
    registra(txtTipoPagamento, QStringLiteral("Selecione o tipo de pagamento."), [this] { validaPagamento(); });
    // The activated signal comes only from a choice made by the user, not from code that changes
    // the selection. That is why mostraNota has to run the payment rule itself after showing a
    // stored code.
    connect(txtTipoPagamento, &QComboBox::activated, this, [this] { validaPagamento(); });
    const QStringList dicas = {
        QStringLiteral("Informe o valor total do documento fiscal."),
        QStringLiteral("Informe o valor do desconto discriminado no documento fiscal."),
        QStringLiteral("Informe o Valor do ISS referente aos serviços constantes no documento fiscal."),
        QStringLiteral("Informe o valor da base de cálculo do PIS/Pasep referente ao documento fiscal."),
        QStringLiteral("Informe o valor total do PIS/Pasep referente ao documento fiscal."),
        QStringLiteral("Informe o valor do PIS/Pasep retido na fonte correspondente aos serviços constantes no "
                       "documento fiscal."),
        QStringLiteral("Informe o valor da base de cálculo da Cofins referente ao documento fiscal."),
        QStringLiteral("Informe o valor total da Cofins referente ao documento fiscal."),
        QStringLiteral("Informe o valor da Cofins retido na fonte correspondente aos serviços constantes no "
                       "documento fiscal."),
    };
    // The second list is the value fields shifted by one, giving each value the field that follows
    // it: the first leads to the second, and the last has no successor. The value fields must
    // exist by now, since begin() + 1 on an empty list would run past its end.
    registraValores(dicas, QList<QWidget*>(m_valores.begin() + 1, m_valores.end()));

    ligaBotoes(QStringLiteral("Incluir um nova Nota Fiscal de Serviço no cadastro"),
               QStringLiteral("Alterar os dados da Nota Fiscal de Serviço"),
               QStringLiteral("Excluir os dados da Nota Fiscal de Serviço no cadastro"));
    completaSeculo({txtDataEmissao, txtDataExec});
    // Needs the grids created above, and the key fields too, because preencheGrade reads them
    // through chave().
    preencheGrades();
    resize(1010, 700);
}

// Names the field that follows the participant in this window, for the base's participant
// validation.
QWidget* frmMovQZSNfs::aposParticipante() { return txtNumeroNota; }

// Takes the key fields exactly as they stand, without padding. Callers therefore depend on
// normalizaChave having run or on mostraNota having loaded stored values: "5" and "5" followed by
// 59 blanks are different strings here. The note type is included, so an own note and a
// third-party note may share all the other parts.
ChaveNotaServico frmMovQZSNfs::chave() const {
    return {gSessao().gCodigoEmp,       txtUnidade->text(),    m_tipoNota,
            txtCodParticipante->text(), txtNumeroNota->text(), txtSerie->text()};
}

// ---- field validations ------------------------------------------------------------------

bool frmMovQZSNfs::validaNumero() {
    // Blank input is refused first so that it gets its own message instead of the general one for
    // a malformed number.
    if (txtNumeroNota->text().trimmed().isEmpty())
        return recusa(txtNumeroNota, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
    // Trimming before the test lets a number already padded to 60 characters pass again when
    // validaTudo repeats this check; it is then padded back to the same text.
    const QString t = TiraApostrofo(txtNumeroNota->text()).trimmed();
    // "SN" or plain digits: a sign or a decimal mark makes no note number.
    const bool valido = t == QLatin1String("SN") || allDigits(t);
    if (!valido) return recusa(txtNumeroNota, QStringLiteral("Número inválido, verifique e corrija"), MsgIcon::Warning);
    txtNumeroNota->setText(padTexto(t, 60));
    txtNumeroNota->setCursorPosition(0);
    marcaRotulo(lblNumeroNota, true);
    avanca(txtSerie);
    return true;
}

// Brings the key to its stored widths of 8, 14, 60 and 20 characters, which must agree with the
// limits in camposNavegacao. The number is also trimmed first, as in validaNumero, so that a
// leading blank does not make another key.
void frmMovQZSNfs::normalizaChave() {
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    txtNumeroNota->setText(padTexto(TiraApostrofo(txtNumeroNota->text()).trimmed(), 60));
    txtSerie->setText(padTexto(TiraApostrofo(txtSerie->text()), 20));
    mostraInicio();
}

void frmMovQZSNfs::mostraInicio() {
    // The padded key fields are wider than the boxes: show their start, not their trailing blanks.
    for (QLineEdit* e : {txtUnidade, txtCodParticipante, txtNumeroNota, txtSerie, txtSubSerie, txtChaveNFSE})
        e->setCursorPosition(0);
}

// The series completes the key, so the whole key is normalized before the note is looked up with
// it. A database error is reported and counts as a refusal: focus does not advance, and a run of
// validaTudo stops here.
bool frmMovQZSNfs::validaSerie() {
    normalizaChave();
    try {
        localizaNota({QStringLiteral("NUMERO"), QStringLiteral("SERIE")}, {txtNumeroNota->text(), txtSerie->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    avanca(txtSubSerie);
    return true;
}

bool frmMovQZSNfs::validaDataEmissao() {
    if (!validaData(txtDataEmissao, QStringLiteral("Informe a data de Emissão da Nota Fiscal."))) return false;
    avanca(txtDataExec);
    return true;
}

// An empty date is passed on as an empty string instead of going through DataComSeculo. It means
// that no execution date was given, which cabecalho stores as eight zeros.
bool frmMovQZSNfs::validaDataExec() {
    const QString t = txtDataExec->typedText();
    return validaDataPosterior(t.trimmed().isEmpty() ? QString() : DataComSeculo(t),
                               QStringLiteral("Execução/Conclusão do Serviço"), txtChaveNFSE);
}

// The string lists the payment codes in the order of the combo box entries. After a valid choice
// the focus goes to the first value field.
bool frmMovQZSNfs::validaPagamento() { return validaPagamentoEm(QStringLiteral("019"), txtValorTotalServ); }

// Repeats before a write the checks made field by field, since a field can be changed or skipped
// after its own check. The first refusal ends the run, so the user deals with one message at a
// time.
bool frmMovQZSNfs::validaTudo() {
    // Subseries and verification code are padded here, outside the list of steps, because they
    // have no validation that could refuse them.
    txtSubSerie->setText(padTexto(TiraApostrofo(txtSubSerie->text()), 20));
    txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
    txtChaveNFSE->setCursorPosition(0);
    // The steps follow the order of the screen. The number comes before the series because
    // validaSerie looks the note up with the complete key.
    QList<std::function<bool()>> passos = {
        [this] { return validaUnidade(); },      [this] { return validaParticipante(); },
        [this] { return validaNumero(); },       [this] { return validaSerie(); },
        [this] { return validaDataEmissao(); },  [this] { return validaDataExec(); },
        [this] { return validaPagamento(); }};
    // The field is captured by copy because e changes at each turn of the loop and is gone when
    // the steps run.
    for (QLineEdit* e : m_valores) passos << [this, e] { return validaValor(e); };
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    // Text that cannot be read as a number counts as not positive, like zero and negative amounts.
    // PIS of 16,50 with 0,00 withheld passes; 16,50 with 3,00 withheld is refused at the PIS
    // value. Each contribution is compared with its own withheld amount, so PIS due together with
    // Cofins withheld is accepted.
    auto positivo = [](QLineEdit* e) {
        const auto n = nfp::Numero::le(e->text());
        return n && !n->zero() && !n->negativo();
    };
    // A note carries the contribution or the amount withheld, not both.
    for (auto [valor, retido] : {std::pair{txtValorPIS, txtValorRetPIS}, std::pair{txtValorCOFINS, txtValorRetCOFINS}})
        if (positivo(valor) && positivo(retido))
            return recusa(valor, QStringLiteral("Valor deverá ser de contribuição ou crédito, verifique e corrija"),
                          MsgIcon::None);
    return true;
}

// ---- maintenance --------------------------------------------------------------------------

void frmMovQZSNfs::limpa() {
    limpaCampos({txtSubSerie, txtChaveNFSE});
    // A tick left from the previous note would make cabecalho write the next one with status "02".
    chkCancelado->setChecked(false);
    concluiLimpeza();
}

// Builds the record used both for inserting and for altering, so a new header field has to be
// added here and in mostraNota. It checks nothing itself and expects fields that have already
// passed validaTudo.
CabecalhoNotaServico frmMovQZSNfs::cabecalho() const {
    CabecalhoNotaServico c;
    c.chave = chave();
    c.subserie = txtSubSerie->text();
    // Only these two situations can be written from this window; mostraNota ticks the box for "02"
    // alone.
    c.status = chkCancelado->isChecked() ? QStringLiteral("02") : QStringLiteral("00");
    c.codNfse = txtChaveNFSE->text();
    c.dataEmissao = ymdFromDmy(txtDataEmissao->typedText());
    // Eight zeros stand for no date, and a given date is stored year first: 15 March 2024 becomes
    // 20240315.
    c.dataConclusao = txtDataExec->typedText().trimmed().isEmpty() ? QStringLiteral("00000000")
                                                                   : ymdFromDmy(txtDataExec->typedText());
    const auto v = nfp::typedValue;
    c.valorTotalServ = v(txtValorTotalServ);
    c.valorTotalDesc = v(txtValorTotalDesc);
    c.baseCalcPis = v(txtBCPIS);
    c.valorTotPis = v(txtValorPIS);
    c.valorRetPis = v(txtValorRetPIS);
    c.baseCalcCofins = v(txtBCCOFINS);
    c.valorTotCofins = v(txtValorCOFINS);
    c.valorRetCofins = v(txtValorRetCOFINS);
    c.valorIss = v(txtValorISS);
    // The code comes from m_codPagamento and not from the combo box text, so it has to be current
    // whenever the selection changes.
    c.tipoPagamento = m_codPagamento;
    return c;
}

// The record is built inside the function handed over, so the fields are read when incluiNota runs
// it, not before. Only the header is inserted here.
void frmMovQZSNfs::inclui() {
    incluiNota([this] { ServiceNoteGateway(gBancoDados()).insereCabecalho(cabecalho()); });
}

void frmMovQZSNfs::altera() {
    alteraNota([this] { return nfs::valores(cabecalho()); });
}

// The function captures the key and the gateway by reference, so excluiNota must call it before
// returning. The line count serves the confirmation text, which warns that the note has items.
void frmMovQZSNfs::exclui() {
    const ChaveNotaServico k = chave();
    ServiceNoteGateway notas(gBancoDados());
    excluiNota([&] { return notas.contaLinhas(k); },
               QStringLiteral("Nota Fiscal possui itens cadastrados.\n\rConfirma a exclusão? "));
}

// Each field comes with the lowest and highest value of its full width: blanks sort before digits
// and letters, and Z after digits and the other capitals. These limits let a search start from
// either end of the key. The order of the entries is the order of the key.
QVector<docs::JanelaNotaMestre::CampoNavegacao> frmMovQZSNfs::camposNavegacao() const {
    return {{txtUnidade, QStringLiteral("CODIGOUNIDADE"), QString(8, QLatin1Char(' ')), QString(8, QLatin1Char('Z'))},
            {txtCodParticipante, QStringLiteral("CODPARTICIPANTE"), QString(14, QLatin1Char(' ')),
             QString(14, QLatin1Char('Z')), true},
            {txtNumeroNota, QStringLiteral("NUMERO"), QString(60, QLatin1Char(' ')), QString(60, QLatin1Char('Z'))},
            {txtSerie, QStringLiteral("SERIE"), QString(20, QLatin1Char(' ')), QString(20, QLatin1Char('Z'))}};
}

void frmMovQZSNfs::mostraNota(const QSqlRecord& r) {
    auto texto = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    txtUnidade->setText(texto("CODIGOUNIDADE"));
    // Set from the record before anything that needs the key, because chave() reads the type from
    // this member and not from the radio buttons. Any type other than "S" is displayed as a
    // third-party note.
    m_tipoNota = texto("TIPONOTA");
    (m_tipoNota == QLatin1String("S") ? optPropria : optTerceiros)->setChecked(true);
    txtCodParticipante->setText(texto("CODPARTICIPANTE"));
    txtNumeroNota->setText(texto("NUMERO"));
    txtSerie->setText(texto("SERIE"));
    txtSubSerie->setText(texto("SUBSERIE"));
    mostraData(txtDataEmissao, texto("DATAEMISSAO"));
    mostraData(txtDataExec, texto("DATACONCLUSAO"));
    mostraValores(r, {
        {txtValorTotalServ, "VALORTOTALSERV"}, {txtValorTotalDesc, "VALORTOTALDESC"}, {txtBCPIS, "BASECALCPIS"},
        {txtValorPIS, "VALORTOTPIS"},          {txtValorRetPIS, "VALORRETPIS"},        {txtBCCOFINS, "BASECALCCOFINS"},
        {txtValorCOFINS, "VALORTOTCOFINS"},    {txtValorRetCOFINS, "VALORRETCOFINS"},  {txtValorISS, "VALORISS"}});
    chkCancelado->setChecked(texto("STATUS") == QLatin1String("02"));
    const QString pag = texto("TIPOPAGAMENTO");
    // The item, whose rule runs; a code no item carries shows as stored, for the write to tell.
    showCode(txtTipoPagamento, pag);
    if (listItem(txtTipoPagamento) >= 0) emValidacao([this] { return validaPagamento(); });
    // Assigned after the rule has run, so the stored code prevails, including one that matches no
    // entry of the list and for which the rule was skipped.
    m_codPagamento = pag;
    txtChaveNFSE->setText(nfp::semBrancosFinais(texto("CODNFSE")));
    // Setting text leaves the cursor at its end, which in a padded field displays only blanks, so
    // this has to follow all the assignments above.
    mostraInicio();
    mostraDescricoes();
}

// ---- detail grids -------------------------------------------------------------------------

void frmMovQZSNfs::preencheGrade(int g) {
    // The position of a heading is the column index used in numeros, centro and ajustes, and it
    // must match the order of the values given to addRow. Moving a column means changing all of
    // them together.
    static const QStringList itens = {"Linha",          "Serviço",       "Importação",    "Valor Total Serv.",
                                      "Valor Total Desc.", "Cod.BC.Cred", "S.Trib.PIS",    "Base Calc.PIS",
                                      "Aliq. PIS",      "Valor PIS",     "S.Trib.COFINS", "Base Calc.COFINS",
                                      "Aliq. COFINS",   "Valor COFINS",  "Conta Contábil", "Centro de Custo",
                                      "Descrição"};
    static const QStringList imp = {"Data do Pag.",  "Valor Total Serv.", "Base Calc.PIS",
                                    "Valor PIS",     "Data Pag. PIS",     "Base Calc.COFINS",
                                    "Valor COFINS",  "Data Pag. COFINS",  "Local Execução"};
    // Indexed by the grid number, so Itens must stand for the first entry and Importacao for the
    // second.
    const QStringList* headings[] = {&itens, &imp};
    QSet<int> numeros, centro;
    if (g == Itens) numeros = {3, 4, 7, 8, 9, 11, 12, 13};
    if (g == Importacao) {
        numeros = {1, 2, 3, 5, 6};
        centro = {4, 7};
    }
    FlexGrid* grid = iniciaGrade(g, *headings[g], numeros, centro);
    const ChaveNotaServico k = chave();
    auto rt = nfp::semBrancosFinais;
    auto num = [](const QVariant& v) { return nfp::mostraBanco(v, 2); };
    // Turns a stored date into its displayed form: "20240315" gives "15/03/2024". Eight zeros, or
    // text of any other length, give an empty cell.
    auto data = [](const QString& v) {
        return v.size() == 8 && v != QLatin1String("00000000") ? v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) +
                                                                     QLatin1Char('/') + v.left(4)
                                                               : QString();
    };
    try {
        if (g == Itens) {
            // The clause and k.params() belong together: the parameters fill its placeholders in
            // order, so nothing may be bound between them.
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT * FROM QZSFisNFSrIt WHERE ") + nfs::condicaoChave() + QStringLiteral(" ORDER BY LINHA"),
                k.params());
            while (q.next()) {
                auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
                auto s = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
                // A blank origin is shown as lacking information, and an unknown code is shown as
                // stored, so unexpected data stays visible.
                const QString o = s("ORIGEM");
                grid->addRow({s("LINHA"), rt(s("SERVICO")),
                              o == QLatin1String("0")          ? QStringLiteral("0 - Operação no Mercado Interno")
                              : o == QLatin1String("1")        ? QStringLiteral("1 - Operação de Importação")
                              : o.trimmed().isEmpty()          ? QStringLiteral("   - Sem informação")
                                                               : o.trimmed(),
                              num(v("VALORTOTALSERV")), num(v("VALORTOTALDESC")), rt(s("CODBCCRED")), rt(s("STRIBPIS")),
                              num(v("BASECALCPIS")), num(v("ALIQPIS")), num(v("VALORPIS")), rt(s("STRIBCOFINS")),
                              num(v("BASECALCCOFINS")), num(v("ALIQCOFINS")), num(v("VALORCOFINS")),
                              rt(s("CODIGOCONTA")), rt(s("CENTROCUSTO")), rt(s("DESCRICAO"))});
            }
        } else if (g == Importacao) {
            // REFERENCIA holds a date with the year first, so ordering it as text gives date
            // order.
            QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM QZSFisNFSrIm WHERE ") + nfs::condicaoChave() +
                                                   QStringLiteral(" ORDER BY REFERENCIA"),
                                               k.params());
            while (q.next()) {
                auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
                auto s = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
                // Unlike the origin in the items grid, a blank LOCALEXECUCAO is displayed as "1",
                // executed abroad. Other codes are shown as stored.
                grid->addRow({data(s("REFERENCIA")), num(v("VALORTOTALSERV")), num(v("BASECALCPIS")), num(v("VALORPIS")),
                              data(s("DATAPAGPIS")), num(v("BASECALCCOFINS")), num(v("VALORCOFINS")),
                              data(s("DATAPAGCOFINS")),
                              s("LOCALEXECUCAO") == QLatin1String("0")
                                  ? QStringLiteral("0 - Executado no País")
                              : s("LOCALEXECUCAO") == QLatin1String("1") || s("LOCALEXECUCAO").trimmed().isEmpty()
                                  ? QStringLiteral("1 - Executado no Exterior, cujo resultado se verifique no País")
                                  : s("LOCALEXECUCAO").trimmed()});
            }
        }
    } catch (const DatabaseError& e) {
        // After the report the method goes on: rows read before the failure stay in the grid, and
        // the column adjustment below still runs.
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    // Each entry pairs a column index with a text as long as the longest fixed one shown there:
    // the domestic-market origin for column 2 of the items, a full date for columns 0, 4 and 7 of
    // the imports, and the execution abroad for column 8.
    QVector<AjusteColuna> ajustes;
    if (g == Itens) {
        ajustes = {{2, 1, QStringLiteral("0 - Operação no Mercado Interno")}};
    } else if (g == Importacao) {
        for (int c : {0, 4, 7}) ajustes.append({c, 1, QStringLiteral("99/99/9999")});
        ajustes.append({8, 1, QStringLiteral("1 - Executado no Exterior, cujo resultado se verifique no País")});
    }
    concluiGrade(g, ajustes, true);
}

// Returns a new window with no parent, so the caller takes charge of it. The last case also
// catches any index not named above it.
DocumentDetailWindow* frmMovQZSNfs::criaDetalhe(int g) {
    switch (g) {
    case Itens: return new frmMovQZSNfsIt;
    case Importacao: return new frmMovQZSNfsIm;
    case Processos: return new frmMovQZSNfsPr;
    default: return new frmMovQZSNfsCm;
    }
}

// The descriptions are taken from the labels on screen, so they must already match the unit and
// participant of the key.
DetailNote frmMovQZSNfs::notaDoDetalhe() const {
    return nfs::notaDoDetalhe(chave(), lblDescUnidade->text(), lblDescParticipante->text());
}

// A new window is created on each call and handed to abreJanela, whose result is passed back;
// abreImportacao works the same way.
QWidget* frmMovQZSNfs::abreExclusaoLote() { return abreJanela(new frmMovQZSNfsExl); }

QWidget* frmMovQZSNfs::abreImportacao() { return abreJanela(new frmMovQZSNfsIer); }

}  // namespace vexqz
