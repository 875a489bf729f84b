/*
 * Drives the master window of goods notes: it builds the fields, validates each one, and moves a
 * note between the screen and the database. Typed key fields are brought to their stored form
 * before validaSerie looks the note up, and mostraNota fills the screen from a row. For a write,
 * valoresCabecalho gathers the header values and GoodsNoteGateway or the base window takes them.
 * The note type, issuer, freight and payment codes live in members beside the widgets, so the
 * validations that set them have to run before a write reads them.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfp.h"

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
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FieldControls.h"
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpCm.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpExl.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIm.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIt.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpPr.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {


namespace {
// The first character of each text is the code that validaFrete keeps. The position in the list is
// not the code: the last item stands at index 5 but means 9, so take the code from the text and
// never from the index.
const QStringList kFretes = {
    QStringLiteral("0- Frete por conta do remetente (CIF)"),
    QStringLiteral("1- Frete por conta do destinatário (FOB)"),
    QStringLiteral("2- Frete por conta de terceiros"),
    QStringLiteral("3- Transporte próprio por conta do remetente"),
    QStringLiteral("4- Transporte próprio por conta do destinatário"),
    QStringLiteral("9- Sem ocorrência de transporte")};
// As with the freight list, the leading digit is the code. A stored payment code 9 has no item of
// its own here; mostraNota turns it into 2.
const QStringList kGoodsPayments = {QStringLiteral("0 - À vista"), QStringLiteral("1 - A prazo"),
                                 QStringLiteral("2 - Outros")};

}  // namespace

using nfp::dataDe;

QString frmMovQZSNfp::titulo() {
    return QStringLiteral(
        "Cadastro de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de Produtor (Cod. 04), NF-e (Cod. 55) e NFC-e (Cod. 65)");
}

frmMovQZSNfp::frmMovQZSNfp(QWidget* parent) : JanelaNotaMestre(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfp"));
    setWindowTitle(CaptionJanela(titulo()));
    // Comes before anything that touches a widget, since the widget members are only assigned
    // inside constroi.
    constroi();
    desabilitaManutencao();
}

// Works in a fixed order: create the widgets, place them, declare the key, add grids and buttons,
// then register hints, validations and look-ups. The later calls receive the widget pointers by
// value, so a field must exist before it is put in a layout, a tab order or a list.
void frmMovQZSNfp::constroi() {
    auto campo = [this](const QString& nome, int largura, int colunas) { return campoMedido(nome, largura, colunas); };
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    // The first number given for each key field is the width normalizaChave brings it to: 8 for
    // the unit, 14 for the participant, 2 for the model, 9 for the number and 3 for the series.
    // The verification code likewise has 60 here and in its padding. Change such a width in both
    // places, and in camposNavegacao for the key.
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    QGroupBox* tipo = criaTipoNota(optSaida, QStringLiteral("Nota de Saída"), optEntrada, QStringLiteral("Nota de Entrada"));
    chkEmissor = new QCheckBox(QStringLiteral("Emissão própria"), this);
    chkEmissor->setObjectName(QStringLiteral("chkEmissor"));
    chkEmissor->setChecked(true);

    lblCodParticipante = novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante"));
    txtCodParticipante = campo(QStringLiteral("txtCodParticipante"), 14, 14);
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblTipoDocumento = novoRotulo(QStringLiteral("lblTipoDocumento"), QStringLiteral("Modelo do Documento"));
    txtTipoDocumento = campo(QStringLiteral("txtTipoDocumento"), 2, 3);
    lblDescTipoDocumento = novaDescricao(QStringLiteral("lblDescTipoDocumento"));
    lblNumeroNota = novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número da NF"));
    txtNumeroNota = campo(QStringLiteral("txtNumeroNota"), 9, 9);
    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    txtSerie = campo(QStringLiteral("txtSerie"), 3, 3);
    txtSitDocumento = campo(QStringLiteral("txtSitDocumento"), 2, 3);
    lblDescSitDocumento = novaDescricao(QStringLiteral("lblDescSitDocumento"));
    criaDatas();
    txtChaveNFSE = campo(QStringLiteral("txtChaveNFSE"), 60, 46);
    criaMarcaRetorno();

    // Row 0: unit, type, issuer.
    topo->addWidget(lblUnidade, 0, 0);
    topo->addWidget(txtUnidade, 0, 1);
    topo->addWidget(lblDescUnidade, 0, 2, 1, 3);
    topo->addWidget(tipo, 0, 5, 1, 3);
    topo->addWidget(chkEmissor, 0, 8, 1, 2);
    // Row 1: participant and model.
    topo->addWidget(lblCodParticipante, 1, 0);
    topo->addWidget(txtCodParticipante, 1, 1);
    topo->addWidget(lblDescParticipante, 1, 2, 1, 3);
    topo->addWidget(lblTipoDocumento, 1, 5);
    topo->addWidget(txtTipoDocumento, 1, 6);
    topo->addWidget(lblDescTipoDocumento, 1, 7, 1, 3);
    // Row 2: number, series, situation.
    topo->addWidget(lblNumeroNota, 2, 0);
    topo->addWidget(txtNumeroNota, 2, 1);
    topo->addWidget(lblSerie, 2, 2, Qt::AlignRight);
    topo->addWidget(txtSerie, 2, 3, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblSitDocumento"), QStringLiteral("Situação do Documento")), 2, 5);
    topo->addWidget(txtSitDocumento, 2, 6);
    topo->addWidget(lblDescSitDocumento, 2, 7, 1, 3);
    // Row 3: dates and NF-e key.
    topo->addWidget(novoRotulo(QStringLiteral("lblDataEmissão"), QStringLiteral("Data de Emissão")), 3, 0);
    topo->addWidget(txtDataEmissao, 3, 1);
    topo->addWidget(novoRotulo(QStringLiteral("lblDataExec"), QStringLiteral("Entrada/Saída")), 3, 2, Qt::AlignRight);
    topo->addWidget(txtDataExec, 3, 3, Qt::AlignLeft);
    // Over two lines where the column is narrower than the caption: on one line, beside the whole
    // key, it made the window wider than a 1024x768 work area.
    auto* lblChave = novoRotulo(QStringLiteral("lblChaveNFSE"), QStringLiteral("Código de Verificação da Nf-e"));
    wrapInto(lblChave, 2);
    topo->addWidget(lblChave, 3, 5);
    topo->addWidget(txtChaveNFSE, 3, 6, 1, 4);
    // The access key has 44 digits: show it whole.
    txtChaveNFSE->setMinimumWidth(txtChaveNFSE->fontMetrics().horizontalAdvance(QString(45, QLatin1Char('0'))) + 12);
    // Columns 4 and 9 are the last ones the description labels span, so spare width goes to the
    // descriptions while the entry fields keep their size.
    topo->setColumnStretch(4, 1);
    topo->setColumnStretch(9, 1);

    // Amounts and the two lists, four per row, label above field.
    struct V { QLineEdit** campo; const char* nome; const char* rotulo; const char* msg; };
    // Holds the addresses of the member pointers, so the loop below can assign the members
    // themselves. The order counts: the hints and next fields given to registraValores further
    // down carry no field names and follow this same sequence.
    const V valores[] = {
        {&txtValorTotal, "txtValorTotal", "Valor Total do Documento", "Valor total do documento inválido, verifique e corrija"},
        {&txtValorTotalDesc, "txtValorTotalDesc", "Valor do Desconto", "Valor total do desconto inválido, verifique e corrija"},
        {&txtValorAbatNtrib, "txtValorAbatNtrib", "Valor Abatimento não Trib.", "Valor de abatimento inválido, verifique e corrija"},
        {&txtValorTotalMerc, "txtValorTotalMerc", "Valor em Mercadorias", "Valor total em Mercadorias e serviços inválido, verifique e corrija"},
        {&txtValorTotalFrete, "txtValorTotalFrete", "Valor do Frete", "Valor de frete inválido, verifique e corrija"},
        {&txtValorTotalSeg, "txtValorTotalSeg", "Valor do Seguro", "Valor de Seguro inválido, verifique e corrija"},
        {&txtValorTotalDesp, "txtValorTotalDesp", "Valor Outras Despesas", "Valor de outras despesas inválido, verifique e corrija"},
        {&txtValorIPI, "txtValorIPI", "Valor do IPI", "Valor do IPI inválido, verifique e corrija"},
        {&txtBCICMS, "txtBCICMS", "Base Calc. ICMS", "Valor da base de cálculo do ICMS inválido, verifique e corrija"},
        {&txtValorICMS, "txtValorICMS", "Valor ICMS", "Valor do ICMS inválido, verifique e corrija"},
        {&txtBCICMSST, "txtBCICMSST", "Base Calc. ICMS por ST", "Valor da base de cálculo do ICMS por substituição tributária inválido, verifique e corrija"},
        {&txtValorICMSST, "txtValorICMSST", "Valor ICMS por ST", "Valor do ICMS por substituição tributária inválido, verifique e corrija"},
        {&txtValorPIS, "txtValorPIS", "Valor do PIS", "Valor total do PIS/Pasep inválido, verifique e corrija"},
        {&txtValorRetPIS, "txtValorRetPIS", "Valor PIS Ret. por ST", "Valor do PIS/Pasep retido por substituição tributária inválido, verifique e corrija"},
        {&txtValorCOFINS, "txtValorCOFINS", "Valor da Cofins", "Valor total da Cofins inválido, verifique e corrija"},
        {&txtValorRetCOFINS, "txtValorRetCOFINS", "Val. Cofins Ret. por ST", "Valor da Cofins retido por substituição tributária inválido, verifique e corrija"},
    };
    for (const V& v : valores) {
        // The messages have accented letters in UTF-8, so they need fromUtf8; read as Latin-1 they
        // would show broken characters. The object names are plain ASCII and can go through
        // QLatin1String.
        QStringList mensagens{QString::fromUtf8(v.msg)};
        // Compares addresses of members, not widgets, because the member has no widget yet at this
        // point. This one field gets a second wording of its message.
        if (v.campo == &txtBCICMSST)
            mensagens << QStringLiteral(
                "Valor da base de cálculo do ICMS por substituição tributária, inválido, verifique e corrija");
        *v.campo = novoValor(QLatin1String(v.nome), mensagens);
    }
    txtTipoFrete = new QComboBox(this);
    txtTipoFrete->setObjectName(QStringLiteral("txtTipoFrete"));
    txtTipoFrete->addItems(kFretes);
    // Adding items to an empty list selects the first one. Clearing the selection keeps a new note
    // from carrying freight code 0 that nobody chose; the payment list is treated the same way.
    txtTipoFrete->setCurrentIndex(-1);
    txtTipoPagamento = new QComboBox(this);
    txtTipoPagamento->setObjectName(QStringLiteral("txtTipoPagamento"));
    txtTipoPagamento->addItems(kGoodsPayments);
    txtTipoPagamento->setCurrentIndex(-1);
    // The two lists stand among the amounts in the Enter chain; Tab takes them at the same place,
    // and so does the screen, left to right.
    QWidget::setTabOrder(txtValorTotalMerc, txtTipoFrete);
    QWidget::setTabOrder(txtValorTotalDesp, txtTipoPagamento);
    // Fields and labels pair up by position, so a key field added to the first list needs its
    // label at the same place in the second.
    defineChave({txtUnidade, txtCodParticipante, txtTipoDocumento, txtNumeroNota, txtSerie},
                {lblUnidade, lblCodParticipante, lblTipoDocumento, lblNumeroNota, lblSerie}, txtValorTotal);

    auto* valoresG = new QGridLayout;
    raiz->addLayout(valoresG);
    struct Celula { QWidget* w; const char* rotulo; int span; };
    // Each full row adds up to six grid columns: the two lists take two columns because their
    // texts are long, and an amount takes one. The last row holds just the two remaining Cofins
    // amounts.
    const QList<QList<Celula>> linhas = {
        {{txtValorTotal, "Valor Total do Documento", 1}, {txtValorTotalDesc, "Valor do Desconto", 1},
         {txtValorAbatNtrib, "Valor Abatimento não Trib.", 1}, {txtValorTotalMerc, "Valor em Mercadorias", 1},
         {txtTipoFrete, "Tipo de Frete (alterado a partir de 01/10/2017)", 2}},
        {{txtValorTotalFrete, "Valor do Frete", 1}, {txtValorTotalSeg, "Valor do Seguro", 1},
         {txtValorTotalDesp, "Valor Outras Despesas", 1}, {txtTipoPagamento, "Tipo de Pagamento", 2},
         {txtValorIPI, "Valor do IPI", 1}},
        {{txtBCICMS, "Base Calc. ICMS", 1}, {txtValorICMS, "Valor ICMS", 1},
         {txtBCICMSST, "Base Calc. ICMS por ST", 1}, {txtValorICMSST, "Valor ICMS por ST", 1},
         {txtValorPIS, "Valor do PIS", 1}, {txtValorRetPIS, "Valor PIS Ret. por ST", 1}},
        {{txtValorCOFINS, "Valor da Cofins", 1}, {txtValorRetCOFINS, "Val. Cofins Ret. por ST", 1}},
    };
    // Each logical row uses two grid rows, labels at l * 2 and fields at l * 2 + 1, and c moves on
    // by the span of the cell just placed. In the second row txtTipoPagamento starts at column 3
    // and covers 3 and 4, so txtValorIPI lands in column 5.
    for (int l = 0; l < linhas.size(); ++l) {
        int c = 0;
        for (const Celula& cel : linhas[l]) {
            auto* r = new QLabel(QString::fromUtf8(cel.rotulo), this);
            // Cuts the three-letter prefix of the field name to name its label: txtValorPIS gives
            // lblValorPIS. A field named without such a prefix would lose the start of its name.
            r->setObjectName(QStringLiteral("lbl") + cel.w->objectName().mid(3));
            valoresG->addWidget(r, l * 2, c, 1, cel.span);
            valoresG->addWidget(cel.w, l * 2 + 1, c, 1, cel.span);
            c += cel.span;
        }
    }

    criaGrades(raiz, 110, 190);
    criaBotoes(raiz, {QStringLiteral("cmdIncluir"), QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir"),
                      QStringLiteral("cmdLimpar"), QStringLiteral("cmdAnterior"), QStringLiteral("cmdPróximo"),
                      QStringLiteral("cmdExcluirLote"), QStringLiteral("cmdImportar"), QStringLiteral("cmdFim")});

    // Enter chain, hints and look-ups.
    registraChave();
    // The step registered for the box is a click, not a direct call of validaEmissor. click()
    // flips the box and emits clicked, and the connection made further down then runs the
    // validation on the new state.
    registra(chkEmissor, QStringLiteral("Selecione se o emissor do documento é o próprio"),
             [this] { chkEmissor->click(); });
    registra(txtTipoDocumento,
             QStringLiteral("Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- Consulta "
                            "Códigos de Modelos"),
             [this] { validaModelo(); },
             [this] {
                 // Each look-up query in this window aliases its columns as Codigo and Nome; keep
                 // both aliases when changing the SQL.
                 consultaF2(txtTipoDocumento, QStringLiteral("Selecione um Modelo de Documento Fiscal"),
                            QStringLiteral("SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo"));
             });
    registra(
        txtNumeroNota, QStringLiteral("Informe o Número da Nota Fiscal."), [this] { validaNumero(); },
        [this] {
            // Lists the notes of the current company and of the unit now typed, highest number
            // first. Numbers are stored zero-filled, so text order is also numeric order. Neither
            // the model nor the participant narrows the list, so the same number can come up more
            // than once.
            consultaF2(txtNumeroNota, QStringLiteral("Selecione um Número de Nota Fiscal"),
                       QStringLiteral("SELECT Numero as Codigo, Serie AS Nome FROM QZSFisNFPrM WHERE CODIGOEMP = ? "
                                      "AND CODIGOUNIDADE = ? ORDER BY 1 DESC "),
                       {gSessao().gCodigoEmp, txtUnidade->text()});
        });
    registra(txtSitDocumento,
             QStringLiteral("Informe a situação do Documento. F2- Consulta Códigos de Situação de Documento"),
             [this] { validaSituacao(); },
             [this] {
                 consultaF2(txtSitDocumento, QStringLiteral("Selecione um Código de Situação de Documento Fiscal"),
                            QStringLiteral("SELECT Codigo as Codigo, Descricao AS Nome FROM QZSRFSitDoc ORDER BY Codigo"));
             });
    registra(txtDataEmissao, QStringLiteral("Informe a data de Emissão da Nota Fiscal. F2 - Consulta o Calendário."),
             [this] { validaDataEmissao(); }, [this] { calendario(txtDataEmissao); });
    registra(txtDataExec, QStringLiteral("Informe a data de Entrada/Saída. F2 - Consulta o Calendário."),
             [this] { validaDataEntSai(); }, [this] { calendario(txtDataExec); });
    registra(txtChaveNFSE, QStringLiteral("Informe a Chave/Código de Verificação da nota fiscal eletrônica."),
             [this] { validaChaveNfe(); });
    // One hint per amount, in the order of the valores table above. Nothing ties a hint to its
    // field except its position, so an amount inserted there needs its hint inserted at the same
    // place here.
    const QStringList dicas = {
        QStringLiteral("Informe o valor total do documento fiscal."),
        QStringLiteral("Informe o valor do desconto incondicional discriminado no documento fiscal."),
        QStringLiteral("Informe o valor do Abatimento não tributado e não comercial."),
        QStringLiteral("Informe o valor total em Mercadorias e serviços (no caso de nota conjugada), após os descontos e abatimentos."),
        QStringLiteral("Informe o valor do frete pago/contratado, indicado no documento fiscal."),
        QStringLiteral("Informe o valor do Seguro indicado no documento fiscal."),
        QStringLiteral("Informe o valor de outras despesas acessórias."),
        QStringLiteral("Informar o valor total do IPI constante no documento fiscal."),
        QStringLiteral("Informe o valor da base de cálculo do ICMS."),
        QStringLiteral("Informar o valor do ICMS creditado na operação de entrada ou o valor do ICMS debitado na operação de saída."),
        QStringLiteral("Informe o valor da base de cálculo do ICMS por substituição tributária,."),
        QStringLiteral("Informar o valor do ICMS por substituição tributária creditado na operação de entrada ou o valor debitado na operação de saída, conforme legislação aplicada."),
        QStringLiteral("Informe o valor total do PIS/Pasep referente ao documento fiscal."),
        QStringLiteral("Informe o valor do PIS/Pasep retido por substituição tributária correspondente aos serviços constantes no documento fiscal."),
        QStringLiteral("Informe o valor total da Cofins referente ao documento fiscal."),
        QStringLiteral("Informe o valor da Cofins retido por substituição tributária correspondente aos serviços constantes no documento fiscal."),
    };
    // The field that follows each amount, again in the order of valores. The chain leaves the
    // amounts twice: after txtValorTotalMerc it goes to the freight list and after
    // txtValorTotalDesp to the payment list, whose validations lead back to txtValorTotalFrete and
    // txtValorIPI. The last amount has no successor.
    const QList<QWidget*> proximos = {txtValorTotalDesc, txtValorAbatNtrib, txtValorTotalMerc, txtTipoFrete, txtValorTotalSeg,
                           txtValorTotalDesp, txtTipoPagamento, txtBCICMS, txtValorICMS, txtBCICMSST,
                           txtValorICMSST, txtValorPIS, txtValorRetPIS, txtValorCOFINS, txtValorRetCOFINS, nullptr};
    registraValores(dicas, proximos);
    registra(txtTipoFrete, QStringLiteral("Selecione o tipo de frete."), [this] { validaFrete(); });
    registra(txtTipoPagamento, QStringLiteral("Selecione o tipo de pagamento."), [this] { validaPagamento(); });
    // activated fires when the user picks an item, not when code changes the selection. Showing a
    // stored note therefore does not run these connections, and mostraNota calls the two rules
    // itself.
    connect(txtTipoFrete, &QComboBox::activated, this, [this] { validaFrete(); });
    connect(txtTipoPagamento, &QComboBox::activated, this, [this] { validaPagamento(); });
    // clicked reacts to the user and to click(), but not to setChecked. Code that sets the box
    // directly, as limpa and mostraNota do, has to keep m_emissor in step by itself.
    connect(chkEmissor, &QCheckBox::clicked, this, [this] { validaEmissor(); });

    ligaBotoes(QStringLiteral("Incluir um nova Nota Fiscal no cadastro"),
               QStringLiteral("Alterar os dados da Nota Fiscal"),
               QStringLiteral("Excluir os dados da Nota Fiscal no cadastro"));
    completaSeculo({txtDataEmissao, txtDataExec});
    preencheGrades();
    resize(1010, 680);
}

// Returns the typed digits and, for a date of six digits such as 150324, adds the century and
// writes the eight digits back into the field. Other lengths come back as typed; dataDe then gives
// an invalid date for anything but eight digits, so a half-typed date is refused by the caller.
QString frmMovQZSNfp::dataDigitada(MaskedEdit* campo) const {
    QString t = campo->typedText();
    if (t.size() == 6) {
        t = DataComSeculo(t);
        campo->setTypedText(t);
    }
    return t;
}

// Tells the base window where to go after the participant, whose validation does not know the
// fields particular to this window.
QWidget* frmMovQZSNfp::aposParticipante() { return txtTipoDocumento; }

// Builds the key from the fields as they stand, without padding them, so normalizaChave or the
// single validations must have run for it to match stored rows. The values go by position and the
// model comes before the participant, the reverse of the screen; since both are texts, a swap
// would go unnoticed by the compiler. The note type comes from m_tipoNota, not from the option
// buttons.
ChaveNota frmMovQZSNfp::chave() const {
    return {gSessao().gCodigoEmp,       txtUnidade->text(),    m_tipoNota,      txtTipoDocumento->text(),
            txtCodParticipante->text(), txtNumeroNota->text(), txtSerie->text()};
}

// ---- field validations ------------------------------------------------------------------

bool frmMovQZSNfp::validaEmissor() {
    // An own note is accepted in both directions, a third-party one only as an entry ("E"). On
    // refusal m_emissor keeps its previous value and the box stays unchecked; the false result is
    // what stops validaTudo.
    if (chkEmissor->isChecked()) {
        m_emissor = QStringLiteral("P");
        return true;
    }
    if (m_tipoNota == QLatin1String("E")) {
        m_emissor = QStringLiteral("T");
        return true;
    }
    DialogService::instance().message(this, QStringLiteral("Só Notas de Saída do proprio serão aceitas"), MsgIcon::None);
    return false;
}

bool frmMovQZSNfp::validaModelo() {
    // Cleared before any test, so a refused code never stands beside the description of the
    // previous one.
    lblDescTipoDocumento->clear();
    if (txtTipoDocumento->text().trimmed().isEmpty())
        return recusa(txtTipoDocumento, QStringLiteral("Código de Modelo de documento inválido, não pode ser brancos"),
                      MsgIcon::Warning);
    // The padded code is written back to the field before the query because chave() later reads
    // the field, and the search and the key must use the same two characters.
    txtTipoDocumento->setText(padTexto(TiraApostrofo(txtTipoDocumento->text()), 2));
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZCodDocF WHERE CODIGO = ?"),
                                       {txtTipoDocumento->text()});
    if (!r)
        return recusa(txtTipoDocumento,
                      QStringLiteral("Código de Modelo de documento não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescTipoDocumento->setText(r->value(0).toString().trimmed());
    marcaRotulo(lblTipoDocumento, true);
    avanca(txtNumeroNota);
    return true;
}

// Refuses blanks and anything but digits, then fills with zeros to nine places: "1234" becomes
// "000001234". That fixed width makes numbers sort correctly as text, which the look-up and the
// navigation bounds rely on.
bool frmMovQZSNfp::validaNumero() {
    if (txtNumeroNota->text().trimmed().isEmpty())
        return recusa(txtNumeroNota, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
    const QString t = TiraApostrofo(txtNumeroNota->text()).trimmed();
    // A note number is digits only: a sign or a decimal mark would not make nine digits.
    const bool digitos = !t.isEmpty() && allDigits(t);
    if (!digitos)
        return recusa(txtNumeroNota, QStringLiteral("Número inválido, verifique e corrija"), MsgIcon::Warning);
    txtNumeroNota->setText(nfp::zerosEsquerda(t, 9));
    marcaRotulo(lblNumeroNota, true);
    avanca(txtSerie);
    return true;
}

bool frmMovQZSNfp::validaSerie() {
    // The key as stored: the focus shows the fields without their trailing blanks.
    normalizaChave();
    // The series closes the key, so this is the point where a stored note is looked for. Columns
    // and values pair up by position, and the values are read from the fields after normalizaChave
    // has padded them. A blank series is accepted and searched as three blanks.
    localizaNota({QStringLiteral("MODELONOTA"), QStringLiteral("NUMERO"), QStringLiteral("SERIE")},
                 {txtTipoDocumento->text(), txtNumeroNota->text(), txtSerie->text()});
    // Goes on to the situation whether or not a note was found, so a new note can be typed through
    // the same path.
    avanca(txtSitDocumento);
    return true;
}

// Follows the same steps as validaModelo: clear the description, refuse blanks, pad to two
// characters, look the code up and show its description. The situation is not part of the key, so
// no key label is marked here.
bool frmMovQZSNfp::validaSituacao() {
    lblDescSitDocumento->clear();
    if (txtSitDocumento->text().trimmed().isEmpty())
        return recusa(txtSitDocumento,
                      QStringLiteral("Código de Situação de documento inválido, não pode ser brancos"),
                      MsgIcon::Warning);
    txtSitDocumento->setText(padTexto(TiraApostrofo(txtSitDocumento->text()), 2));
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRFSitDoc WHERE CODIGO = ?"),
                                       {txtSitDocumento->text()});
    if (!r)
        return recusa(txtSitDocumento,
                      QStringLiteral("Código de Situação de documento não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescSitDocumento->setText(r->value(0).toString().trimmed());
    avanca(txtDataEmissao);
    return true;
}

bool frmMovQZSNfp::validaDataEmissao() {
    const QString t = dataDigitada(txtDataEmissao);
    if (t.isEmpty())
        return recusa(txtDataEmissao, QStringLiteral("Informe a data de Emissão da Nota Fiscal."), MsgIcon::Warning);
    const QDate d = nfp::dataDe(t);
    if (!d.isValid()) return recusa(txtDataEmissao, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    // Writes the date back as eight digits, so the field holds the form that valoresCabecalho
    // converts with ymdFromDmy.
    txtDataEmissao->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    // Today's date comes from DataServidor rather than from the clock of the workstation. A note
    // dated today passes; one dated tomorrow is refused.
    if (d > DataServidor().date())
        return recusa(txtDataEmissao, QStringLiteral("Data não pode ser a futuro. Verifique e corrija."), MsgIcon::Warning);
    avanca(txtDataExec);
    return true;
}

bool frmMovQZSNfp::validaDataEntSai() {
    const QString t = dataDigitada(txtDataExec);
    // A blank date is allowed only when the note is not an entry, and valoresCabecalho then stores
    // it as eight zeros. An entry must say when the goods came in. A date that was typed goes on
    // to validaDataPosterior with its century already filled in.
    if (t.isEmpty()) {
        if (m_tipoNota == QLatin1String("E"))
            return recusa(txtDataExec, QStringLiteral("Data Entrada deverá ser informada. Verifique e corrija."),
                          MsgIcon::Warning);
        avanca(txtChaveNFSE);
        return true;
    }
    return validaDataPosterior(t, QStringLiteral("Entrada/Saída"), txtChaveNFSE);
}

bool frmMovQZSNfp::validaChaveNfe() {
    // Pads the code to 60 characters and puts no condition on its content, so it may stay blank.
    // validaTudo repeats the padding by itself and does not list this method among its steps.
    txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
    avanca(txtValorTotal);
    return true;
}

bool frmMovQZSNfp::validaFrete() {
    // Emptied first, so a refused choice leaves no earlier code behind for valoresCabecalho to
    // write.
    m_codFrete.clear();
    const QString t = listTextToCheck(txtTipoFrete);
    if (t.trimmed().isEmpty())
        return recusa(txtTipoFrete, QStringLiteral("Tipo de frete deverá ser informado"), MsgIcon::Warning);
    // The blank test above ensures there is a first character to read. Code 9 is allowed beside 0
    // to 4, while 5 to 8 are refused. "9- Sem ocorrência de transporte" passes and leaves "9" in
    // m_codFrete.
    if (!QStringLiteral("012349").contains(t.at(0)))
        return recusa(txtTipoFrete, QStringLiteral("Tipo de frete inválido, verifique e corrija"), MsgIcon::Warning);
    m_codFrete = t.left(1);
    avanca(txtValorTotalFrete);
    return true;
}

// The accepted codes are the leading digits of kGoodsPayments, so an item added there needs its
// digit here too. txtValorIPI is the next field, as the layout has it.
bool frmMovQZSNfp::validaPagamento() { return validaPagamentoEm(QStringLiteral("012"), txtValorIPI); }

// Runs the validations one after the other in screen order and stops at the first that returns
// false, so the user deals with one problem at a time. The parts of the key come before
// validaSerie because that step normalizes and looks up the whole key. A new field that needs
// checking must be added to one of these lists, or a write would go ahead without it.
bool frmMovQZSNfp::validaTudo() {
    txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
    QList<std::function<bool()>> passos = {
        [this] { return validaUnidade(); },     [this] { return validaEmissor(); },
        [this] { return validaParticipante(); }, [this] { return validaModelo(); },
        [this] { return validaNumero(); },      [this] { return validaSerie(); },
        [this] { return validaSituacao(); },    [this] { return validaDataEmissao(); },
        [this] { return validaDataEntSai(); }};
    // The amounts are split in three groups so that the freight and payment lists are checked at
    // the place they have on screen: freight after txtValorTotalMerc, payment after
    // txtValorTotalDesp.
    const QList<QLineEdit*> antesFrete = {txtValorTotal, txtValorTotalDesc, txtValorAbatNtrib, txtValorTotalMerc};
    const QList<QLineEdit*> antesPagamento = {txtValorTotalFrete, txtValorTotalSeg, txtValorTotalDesp};
    const QList<QLineEdit*> resto = {txtValorIPI,    txtBCICMS,     txtValorICMS,   txtBCICMSST,      txtValorICMSST,
                                     txtValorPIS,    txtValorRetPIS, txtValorCOFINS, txtValorRetCOFINS};
    // The field pointer is captured by value because the steps run after this loop has ended, when
    // a reference to e would no longer be valid.
    for (QLineEdit* e : antesFrete) passos << [this, e] { return validaValor(e); };
    passos << [this] { return validaFrete(); };
    for (QLineEdit* e : antesPagamento) passos << [this, e] { return validaValor(e); };
    passos << [this] { return validaPagamento(); };
    for (QLineEdit* e : resto) passos << [this, e] { return validaValor(e); };
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    return true;
}

// ---- maintenance --------------------------------------------------------------------------

void frmMovQZSNfp::limpa() {
    limpaCampos({txtSitDocumento, txtChaveNFSE});
    lblDescTipoDocumento->clear();
    lblDescSitDocumento->clear();
    // setChecked does not emit clicked, so validaEmissor does not run here and m_emissor has to be
    // set on the next line. Without it a cleared form could show an own note while still holding
    // "T" from the note before.
    chkEmissor->setChecked(true);
    m_emissor = QStringLiteral("P");
    concluiLimpeza();
}

namespace {
// Gives the two dates followed by sixteen amounts. The list has no column names, so its order is
// the contract with whoever binds it. It differs from the screen: txtValorIPI comes after the ICMS
// amounts here, not before them.
QVariantList valoresNota(const frmMovQZSNfp* w, const QString& emissao, const QString& entsai) {
    QVariantList v;
    for (QLineEdit* e : {w->txtValorTotal, w->txtValorTotalDesc, w->txtValorAbatNtrib, w->txtValorTotalMerc,
                         w->txtValorTotalFrete, w->txtValorTotalSeg, w->txtValorTotalDesp, w->txtBCICMS,
                         w->txtValorICMS, w->txtBCICMSST, w->txtValorICMSST, w->txtValorIPI, w->txtValorPIS,
                         w->txtValorRetPIS, w->txtValorCOFINS, w->txtValorRetCOFINS}) {
        const auto n = nfp::Numero::le(e->text());
        // Written with a decimal point and no grouping, so "1.234,5" goes out as "1234.50". A text
        // that is no number goes out as zero; validaTudo checks each of these fields beforehand.
        v << (n ? n->plano(2) : QStringLiteral("0.00"));
    }
    // Each prepend goes to the front, so the entry/exit date is put in first for the emission date
    // to end up ahead of it.
    v.prepend(entsai);
    v.prepend(emissao);
    return v;
}
}  // namespace

// Collects the header values without the key, for inserting and for altering alike. The freight,
// payment and issuer codes are taken from the members and not from the widgets, so they reflect
// the last validation or the last note shown.
QVariantList frmMovQZSNfp::valoresCabecalho() const {
    const QString emissao = ymdFromDmy(txtDataEmissao->typedText());
    // Eight zeros stand for a missing entry/exit date, keeping the stored text at the width of a
    // date.
    const QString entsai = txtDataExec->typedText().trimmed().isEmpty() ? QStringLiteral("00000000")
                                                                        : ymdFromDmy(txtDataExec->typedText());
    QVariantList p;
    // The inner list is appended value by value, not as one nested element, which gives a flat
    // list of 23: situation, verification code, two dates, sixteen amounts, payment, freight and
    // issuer. Moving one of them here shifts the values bound after it.
    p << txtSitDocumento->text() << txtChaveNFSE->text() << valoresNota(this, emissao, entsai) << m_codPagamento
      << m_codFrete << m_emissor;
    return p;
}

void frmMovQZSNfp::inclui() {
    // The insert is handed over as a function, so the key and the values are read from the form
    // when it runs and not when inclui is called. Whatever the base window changes in the fields
    // before calling it is therefore included.
    incluiNota([this] { GoodsNoteGateway(gBancoDados()).insereCabecalho(chave(), valoresCabecalho()); });
}

void frmMovQZSNfp::altera() {
    // Only the values are supplied here, again as a function read at the time of the call; the
    // insert above passes its key explicitly.
    alteraNota([this] { return valoresCabecalho(); });
}

void frmMovQZSNfp::exclui() {
    // The key is taken once, before the base window asks or clears anything, so the item count
    // refers to the note that was on screen when the deletion began.
    const ChaveNota k = chave();
    excluiNota(
        [&] {
            // Counts the item rows stored under the note's key, for the question that warns about
            // them. The function holds k by reference and must not be kept after excluiNota
            // returns.
            return gBancoDados()
                .scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisNFPrIt WHERE ") + notas::condicaoChave(),
                        k.params())
                .toInt();
        },
        QStringLiteral("Nota Fiscal possui itens cadastrados.\nConfirma a exclusão? "));
}

// Brings the key fields to their stored widths: texts are padded with blanks, so series "1"
// becomes "1" and two blanks, while the number is filled with zeros on the left. Running it twice
// changes nothing more. An empty number turns into nine zeros, so emptiness has to be tested
// before this call, as validaNumero does.
void frmMovQZSNfp::normalizaChave() {
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    txtTipoDocumento->setText(padTexto(TiraApostrofo(txtTipoDocumento->text()), 2));
    txtNumeroNota->setText(nfp::zerosEsquerda(TiraApostrofo(txtNumeroNota->text()), 9));
    txtSerie->setText(padTexto(TiraApostrofo(txtSerie->text()), 3));
}

QVector<docs::JanelaNotaMestre::CampoNavegacao> frmMovQZSNfp::camposNavegacao() const {
    // For each key field, its column and the lowest and highest text that column is taken to hold.
    // The bounds have the full stored width because the columns compare as text: blanks sort
    // before letters and digits, and the number runs from nine zeros to nine nines.
    return {{txtUnidade, QStringLiteral("CODIGOUNIDADE"), QString(8, QLatin1Char(' ')), QStringLiteral("ZZZZZZZZ")},
            {txtCodParticipante, QStringLiteral("CODPARTICIPANTE"), QString(14, QLatin1Char(' ')),
             QString(14, QLatin1Char('Z')), true},
            {txtTipoDocumento, QStringLiteral("MODELONOTA"), QString(2, QLatin1Char(' ')), QStringLiteral("ZZ")},
            {txtNumeroNota, QStringLiteral("NUMERO"), QStringLiteral("000000000"), QStringLiteral("999999999")},
            {txtSerie, QStringLiteral("SERIE"), QString(3, QLatin1Char(' ')), QStringLiteral("ZZZ")}};
}

void frmMovQZSNfp::mostraNota(const QSqlRecord& r) {
    auto texto = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    txtUnidade->setText(texto("CODIGOUNIDADE"));
    // The type comes from the row and is kept in the member that chave() reads. Any type other
    // than "S" selects the entry button.
    m_tipoNota = texto("TIPONOTA");
    (m_tipoNota == QLatin1String("S") ? optSaida : optEntrada)->setChecked(true);
    // Set early because the end of this method derives the issuer box from it, and validaEmissor
    // there also depends on the note type read just above.
    m_emissor = texto("PROPRIATERCEIRO");
    txtCodParticipante->setText(texto("CODPARTICIPANTE"));
    txtTipoDocumento->setText(texto("MODELONOTA"));
    txtNumeroNota->setText(texto("NUMERO"));
    txtSerie->setText(texto("SERIE"));
    txtSitDocumento->setText(texto("STATUS"));
    mostraData(txtDataEmissao, texto("DATAEMISSAO"));
    mostraData(txtDataExec, texto("DATAENTSAI"));
    // Fields and columns are paired by name here, so the order is free, unlike in valoresNota.
    // Some column names differ from the field names: txtValorIPI is filled from VALORTOTIPI and
    // txtValorRetPIS from VALORTOTPISST.
    mostraValores(r, {
        {txtValorTotal, "VALORTOTAL"},           {txtValorTotalDesc, "VALORTOTALDESC"},
        {txtValorAbatNtrib, "VALORABATNTRIB"},   {txtValorTotalMerc, "VALORTOTALMERC"},
        {txtValorTotalFrete, "VALORTOTALFRETE"}, {txtValorTotalSeg, "VALORTOTALSEG"},
        {txtValorTotalDesp, "VALORTOTALDESP"},   {txtValorIPI, "VALORTOTIPI"},
        {txtBCICMS, "BASECALCICMS"},             {txtValorICMS, "VALORTOTICMS"},
        {txtBCICMSST, "BASECALCICMSST"},         {txtValorICMSST, "VALORTOTICMSST"},
        {txtValorPIS, "VALORTOTPIS"},            {txtValorRetPIS, "VALORTOTPISST"},
        {txtValorCOFINS, "VALORTOTCOFINS"},      {txtValorRetCOFINS, "VALORTOTCOFINSST"}});
    // Each list shows its item, whose rule runs; a code no item carries shows as stored, for the
    // write to tell.
    const QString frete = texto("TIPOFRETE");
    showCode(txtTipoFrete, frete);
    const QString pag = texto("TIPOPAGAMENTO");
    // A stored 9 is shown as 2, "Outros", since the list has no item for it. The member gets the
    // same translation below, so altering such a note writes 2.
    showCode(txtTipoPagamento, pag == QLatin1String("9") ? QStringLiteral("2") : pag);
    // The rule runs only when an item matches. For an unknown code validaFrete could refuse the
    // note while it is merely being shown.
    if (listItem(txtTipoFrete) >= 0) emValidacao([this] { return validaFrete(); });
    if (listItem(txtTipoPagamento) >= 0) emValidacao([this] { return validaPagamento(); });
    // Assigned after the rules because validaFrete empties and resets the member. A code without
    // an item thus stays in m_codFrete as it was stored.
    m_codFrete = frete;
    m_codPagamento = pag == QLatin1String("9") ? QStringLiteral("2") : pag;
    txtChaveNFSE->setText(nfp::semBrancosFinais(texto("CODNFSE")));
    // setText leaves the cursor at the end, where a long code in a narrower field would show its
    // tail; moving it to the start shows the first digits.
    txtChaveNFSE->setCursorPosition(0);
    mostraDescricoes();
    lblDescTipoDocumento->setText(DescricaoModeloDocumento(txtTipoDocumento->text()).trimmed());
    lblDescSitDocumento->setText(InfoSituacaoDocumento(txtSitDocumento->text(), QStringLiteral("D")).trimmed());
    // The issuer box follows the row; a stored exit note of a third party shows the refusal.
    chkEmissor->setChecked(m_emissor == QLatin1String("P"));
    if (m_emissor != QLatin1String("P")) validaEmissor();
}

// ---- detail grids -------------------------------------------------------------------------

void frmMovQZSNfp::preencheGrade(int g) {
    // The position of a heading is the column number used everywhere below: in the sets of numeric
    // and centred columns, in the order of addRow and in the adjustments. Inserting a heading
    // means renumbering all of these. The empty heading at position 3 belongs to the unit of
    // measure, shown next to the quantity.
    static const QStringList itens = {
        "Linha", "Merc./Serv.", "Qtd.", "", "Valor Merc./Serv.", "Valor Desconto", "Mov. Física", "CFOP",
        "Nat. Operação", "S.Trib.ICMS", "Aliq.", "Base Calc.", "Valor", "Aliq. por ST", "Base Calc. por ST",
        "Valor por ST", "Apuração IPI", "S.Trib.IPI", "Enq. IPI", "Aliq.", "Base Calc.", "Valor", "S.Trib.PIS", "Aliq.",
        "Base Calc.", "Qtd - Base Calc.", "Aliq.(R$)", "Valor", "S.Trib.COFINS", "Aliq.", "Base Calc.",
        "Qtd - Base Calc.", "Aliq.(R$)", "Valor", "Conta Contábil", "Descrição"};
    static const QStringList imp = {"Número Doc. Imp.", "Valor PIS", "Valor COFINS", "Tipo de Importação",
                                    "Nº do Ato Concessório do regime Drawback"};
    // Indexed by the grid number, so the item headings stand at the place of Itens and the import
    // headings at that of Importacao.
    const QStringList* headings[] = {&itens, &imp};
    // "Mov. Física" centred.
    QSet<int> numeros, centro;
    if (g == Itens) {
        // Columns that hold quantities, rates and amounts, counted from zero: 2 is the quantity
        // and 33 the Cofins amount. Codes such as CFOP or the tax situations stay out even though
        // they look like numbers.
        numeros = {2, 4, 5, 10, 11, 12, 13, 14, 15, 19, 20, 21, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33};
        centro = {6};
    }
    if (g == Importacao) numeros = {1, 2};
    FlexGrid* grid = iniciaGrade(g, *headings[g], numeros, centro);
    // Read from the fields as they stand, so the grids show the rows of the note on screen only
    // while its key fields hold their padded form.
    const ChaveNota k = chave();
    auto rt = nfp::semBrancosFinais;
    auto num = [](const QVariant& v, int d) { return nfp::mostraBanco(v, d); };
    try {
        if (g == Itens) {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT * FROM QZSFisNFPrIt WHERE ") + notas::condicaoChave() + QStringLiteral(" ORDER BY LINHA"),
                k.params());
            while (q.next()) {
                auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
                auto s = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
                // Follows the order of itens. The decimals depend on the kind of value: 5 for the
                // quantity, 2 for amounts and for the ICMS and IPI rates, 4 for the PIS and Cofins
                // rates, and 3 for their quantity bases. A blank PERIODOAPUR counts as "1 -
                // Decendial", and a code outside 0 and 1 is shown as stored, so odd data remains
                // visible.
                grid->addRow({s("LINHA"), rt(s("MERCADORIA")), num(v("QUANTIDADE"), 5), rt(s("UNIDMEDIDA")),
                              num(v("VALORTOTALMERC"), 2), num(v("VALORTOTALDESC"), 2), s("MOVFISICOMERC"),
                              rt(s("CFOP")), rt(s("NATUREZAOPER")), rt(s("STRIBICMS")), num(v("ALIQICMS"), 2),
                              num(v("BASECALCICMS"), 2), num(v("VALORICMS"), 2), num(v("ALIQICMSST"), 2),
                              num(v("BASECALCICMSST"), 2), num(v("VALORICMSST"), 2),
                              s("PERIODOAPUR") == QLatin1String("0") ? QStringLiteral("0 - Mensal")
                              : s("PERIODOAPUR") == QLatin1String("1") || s("PERIODOAPUR").trimmed().isEmpty()
                                  ? QStringLiteral("1 - Decendial")
                                  : s("PERIODOAPUR").trimmed(),
                              rt(s("STRIBIPI")), rt(s("ENQUADRAIPI")), num(v("ALIQIPI"), 2), num(v("BASECALCIPI"), 2),
                              num(v("VALORIPI"), 2), rt(s("STRIBPIS")), num(v("ALIQPIS"), 4), num(v("BASECALCPIS"), 2),
                              num(v("QTDBASECALCPIS"), 3), num(v("QTDALIQPIS"), 4), num(v("VALORPIS"), 2),
                              rt(s("STRIBCOFINS")), num(v("ALIQCOFINS"), 4), num(v("BASECALCCOFINS"), 2),
                              num(v("QTDBASECALCCOFINS"), 3), num(v("QTDALIQCOFINS"), 4), num(v("VALORCOFINS"), 2),
                              rt(s("CODIGOCONTA")), rt(s("DESCRICAO"))});
            }
        } else if (g == Importacao) {
            // The columns are named here and then read by index, so the SELECT list and the
            // numbers in the loop have to change together.
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT NUMEROIMP, VALORPIS, VALORCOFINS, TIPOIMP, NUMATODB FROM QZSFisNFPrIm WHERE ") +
                    notas::condicaoChave() + QStringLiteral(" ORDER BY NUMEROIMP"),
                k.params());
            while (q.next()) {
                const QString t = q.value(3).toString();
                // A blank import type is shown as type 2, and an unknown one as stored.
                grid->addRow({q.value(0).toString(), num(q.value(1), 2), num(q.value(2), 2),
                              t == QLatin1String("0")   ? QStringLiteral("0 - Declaração de Importação")
                              : t == QLatin1String("1") ? QStringLiteral("1 - Declaração Simplificada de Importação")
                              : t == QLatin1String("2") || t.trimmed().isEmpty()
                                  ? QStringLiteral("2 - Declaração Única de Importação")
                                  : t.trimmed(),
                              q.value(4).toString()});
            }
        }
    } catch (const DatabaseError& e) {
        // After the error is reported the method goes on to concluiGrade, so the grid is still
        // finished with the rows read before the failure.
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    QVector<AjusteColuna> ajustes;
    if (g == Itens) {
        // The first number of each entry is a column index from the headings: 6 is "Mov. Física"
        // and 16 "Apuração IPI"; for the imports, 3 is "Tipo de Importação".
        ajustes = {{6, 4, QStringLiteral("N")}, {16, 1, QStringLiteral("1 - Decendial")}};
    } else if (g == Importacao) {
        ajustes = {{3, 1, QStringLiteral("1 - Declaração Simplificada de Importação")}};
    }
    concluiGrade(g, ajustes, g != Itens);
}

// Creates a fresh detail window without a parent, so whoever calls this takes charge of its
// lifetime. The last case is the default, which means a grid added later opens frmMovQZSNfpCm
// until it gets a case of its own.
DocumentDetailWindow* frmMovQZSNfp::criaDetalhe(int g) {
    switch (g) {
    case Itens: return new frmMovQZSNfpIt;
    case Importacao: return new frmMovQZSNfpIm;
    case Processos: return new frmMovQZSNfpPr;
    default: return new frmMovQZSNfpCm;
    }
}

// Passes on the key and the descriptions already on screen, without querying them again. Rows
// written by a detail window match the note only if the key fields are in their padded form at
// this moment.
DetailNote frmMovQZSNfp::notaDoDetalhe() const {
    return notas::notaDoDetalhe(chave(), lblDescUnidade->text(), lblDescParticipante->text(),
                                lblDescTipoDocumento->text(), txtSitDocumento->text());
}

QWidget* frmMovQZSNfp::abreExclusaoLote() { return abreJanela(new frmMovQZSNfpExl); }

}  // namespace vexqz

#include "tools/frmGridSelX.h"

namespace vexqz {

QWidget* frmMovQZSNfp::abreImportacao() {
    // The chooser disables this window and its menu entry, and enables them again on every way out.
    QWidget* escolha = frmGridSelX::abre(this);
    // Its own caption, not the title of the last look-up.
    escolha->setWindowTitle(QStringLiteral("Importação de Notas Fiscais"));
    return escolha;
}

}  // namespace vexqz
