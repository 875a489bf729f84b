/*
 * Keeps service notes and their retention data: a note is found by a six-part key (company, unit,
 * note kind, provider, number, series), then added, changed or deleted. The key fields are checked
 * in that order, and the series check reads the stored note, fills the window and decides which
 * buttons work. The note kind "S" or "E" settles whether the unit is the provider or the taker, so
 * it must be set before the provider, the taker and the names. Grids and totals are queried again
 * from the fields after each read or write, and the detail windows open only over a stored note.
 */
#include "reinf/frmMovQZRNfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "frame/FieldControls.h"
#include "common/Regras.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "reinf/ProcessoNaoRetencao.h"
#include "reinf/frmMovQZRNfsIt.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

using reinf::chaveValor;
using reinf::codigoTipoTomador;
using reinf::ColunaGrade;
using reinf::colunaValorNaoRetencao;
using reinf::dataDigitada;
using reinf::FiltroTotais;
using reinf::itensNotaServico;
using reinf::letraTipoProcesso;
using reinf::notasServico;
using reinf::Processo;
using reinf::processosNaoRetencao;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::textoIndicativoObra;
using reinf::textosIndicativoObra;
using reinf::TipoTomador;
using reinf::TotaisPeriodo;
using reinf::totaisPeriodo;
using reinf::validaCnpjPrestador;
using reinf::validaTomador;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;

namespace {
// The two masks match the two taker kinds: fourteen digits for a CNPJ, twelve for a CNO.
// defineTomador swaps them on the same field, so a number has to be set after the kind, not before
// it.
const QString kMascaraCnpjNumerica = QStringLiteral("##.###.###/####-##");
const QString kMascaraCno = QStringLiteral("############");
const QString kMsgValorServ = QStringLiteral("Valor total de serviços inválido, verifique e corrija");

QString empresa() { return gSessao().gCodigoEmp; }
// Key and text columns are written padded to a fixed width, so values read back may carry blanks
// at the end. Only those are removed, for display; chave() pads again before a value goes into a
// query.
QString semFim(const QVariant& v) { return nfp::semBrancosFinais(v.toString()); }
}  // namespace

frmMovQZRNfs::frmMovQZRNfs(QWidget* parent) : ReinfWindow(parent) {
    // The fields go into the grid g, while the four data grids, the totals and the buttons are
    // stacked below it in raiz. All widgets must exist before the final limpa(), which touches
    // nearly every one of them.
    auto [raiz, g] = iniciaLayout(QStringLiteral("frmMovQZRNfs"), titulo());

    linhaUnidade(g, 2, lblUnidade, txtUnidade, lblDescUnidade);
    auto* tipo = novasOpcoes(QString(), QStringLiteral("OptEmissão"),
                             {QStringLiteral("Emissão própria"), QStringLiteral("Emissão de Terceiros")}, OptEmissão);
    g->addWidget(tipo, 0, 4, 1, 2);
    lblCnpjPrestador = novoRotulo(QStringLiteral("lblCnpjPrestador"), QStringLiteral("Prestador dos Serviços"));
    txtCnpjPrestador = new MaskedEdit(kMascaraCnpjNumerica, this);
    txtCnpjPrestador->setObjectName(QStringLiteral("txtCnpjPrestador"));
    lblNomeCnpjPrestador = novaDescricao(QStringLiteral("lblNomeCnpjPrestador"));
    g->addWidget(lblCnpjPrestador, 1, 0);
    g->addWidget(txtCnpjPrestador, 1, 1);
    g->addWidget(lblNomeCnpjPrestador, 1, 2, 1, 2);
    chkCPRB = new QCheckBox(QStringLiteral("Contribuinte da CPRB"), this);
    chkCPRB->setObjectName(QStringLiteral("chkCPRB"));
    g->addWidget(chkCPRB, 1, 4, 1, 2);
    txtIndObra = novaLista(QStringLiteral("txtIndObra"), textosIndicativoObra());
    g->addWidget(novoRotulo(QStringLiteral("lblIndObra"),
                            QStringLiteral("Indicativo de Prestação de Serviços em Obra de Construção Civil")),
                 2, 0, 1, 2);
    g->addWidget(txtIndObra, 2, 2, 1, 4);
    auto* classe = novasOpcoes(QStringLiteral("Tomador dos Serviços"), QStringLiteral("optClass"),
                               {QStringLiteral("Física"), QStringLiteral("Jurídica"), QStringLiteral("CNO")}, optClass);
    classe->setObjectName(QStringLiteral("frmClassificação"));
    // A CPF would be stored as kind "4" and go out as a CNO: the option is not offered.
    optClass.at(0)->hide();
    txtCGCCPFCNO = new MaskedEdit(kMascaraCnpjNumerica, this);
    txtCGCCPFCNO->setObjectName(QStringLiteral("txtCGCCPFCNO"));
    lblNomeCGCCPFCNO = novaDescricao(QStringLiteral("lblNomeCGCCPFCNO"));
    // The sample text has one digit more than the eighteen characters of the masked CNPJ, and 16
    // pixels are added, so the whole number stays readable whatever font the platform uses.
    for (MaskedEdit* e : {txtCnpjPrestador, txtCGCCPFCNO})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-000")) + 16);
    // The taker's number and name go into the option group's own row, at positions 3 and 4, after
    // the three options; the hidden first option still takes up position 0. The cast holds only as
    // long as novasOpcoes lays the options out in a QHBoxLayout.
    static_cast<QHBoxLayout*>(classe->layout())->insertWidget(3, txtCGCCPFCNO);
    static_cast<QHBoxLayout*>(classe->layout())->insertWidget(4, lblNomeCGCCPFCNO, 1);
    g->addWidget(classe, 3, 0, 1, 6);
    lblNumeroNota = novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número do Documento"));
    txtNumeroNota = novoCampo(QStringLiteral("txtNumeroNota"), 15);
    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    txtSerie = novoCampo(QStringLiteral("txtSerie"), 5);
    txtDataEmissão = novaData(QStringLiteral("txtDataEmissão"));
    g->addWidget(lblNumeroNota, 4, 0);
    g->addWidget(txtNumeroNota, 4, 1);
    g->addWidget(lblSerie, 4, 2);
    g->addWidget(txtSerie, 4, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblDataEmissão"), QStringLiteral("Data de Emissão")), 4, 4);
    g->addWidget(txtDataEmissão, 4, 5);
    txtValorTotalServ = novoCampo(QStringLiteral("txtValorTotalServ"), 23, true);
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 250);
    g->addWidget(novoRotulo(QStringLiteral("lblValorTotalServ"), QStringLiteral("Valor dos Serviços")), 5, 0);
    g->addWidget(txtValorTotalServ, 5, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblObservacao"), QStringLiteral("Observações")), 5, 2);
    g->addWidget(txtObservacao, 5, 3, 1, 3);
    g->setColumnStretch(3, 1);
    // This hidden field is not part of the note. It is handed to reloadOnReturn and
    // returnFromSubwindow, which work with it when the user comes back from a detail window, so it
    // has to exist although it never shows.
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();

    const QString dicaDetalhe = QStringLiteral("Selecione a linha para detalhes. F2 - Copia seleção");
    auto* meio = new QGridLayout;
    raiz->addLayout(meio, 1);
    meio->addWidget(novoRotulo(QStringLiteral("lblNFS"), QStringLiteral("Serviços Prestados")), 0, 0);
    grdNFS = novaGrade(QStringLiteral("grdNFS"), QStringLiteral("Selecione a linha para alteração. F2 - Copia seleção"));
    meio->addWidget(grdNFS, 1, 0);
    meio->addWidget(novoRotulo(QStringLiteral("lblItensNFS"), QStringLiteral("Serviços Prestados do Documento")), 0, 1);
    grdItensNFS = novaGrade(QStringLiteral("grdItensNFS"), dicaDetalhe);
    meio->addWidget(grdItensNFS, 1, 1);
    meio->addWidget(novoRotulo(QStringLiteral("lblProcP"),
                               QStringLiteral("Processos relacionados a não retenção de contribuição previdenciária "
                                              "principal")),
                    2, 0);
    grdProcP = novaGrade(QStringLiteral("grdProcP"), dicaDetalhe);
    meio->addWidget(grdProcP, 3, 0);
    meio->addWidget(novoRotulo(QStringLiteral("lblProcPA"),
                               QStringLiteral("Processos relacionados a não retenção de contribuição previdenciária "
                                              "adicional")),
                    2, 1);
    grdProcPA = novaGrade(QStringLiteral("grdProcPA"), dicaDetalhe);
    meio->addWidget(grdProcPA, 3, 1);
    // None of the four grids sorts: their rows keep their queries' order, and a heading click on
    // a process grid opens the window of a new reference (a double click on the lines' heading,
    // of a new line).
    for (FlexGrid* grade : {grdNFS, grdItensNFS, grdProcP, grdProcPA}) grade->setSorts(false);
    // The grids share what the fields leave, each down to its two rows: the window fits a small screen.

    frmTotais = new QGroupBox(QStringLiteral("Acumulado no período"), this);
    frmTotais->setObjectName(QStringLiteral("frmTotais"));
    auto* t = new QGridLayout(frmTotais);
    // Each entry holds the address of a member pointer, so the loop below both creates the box and
    // stores it in its member. CalculaTotaisPeriodo later fills the same eight boxes through those
    // members.
    const QList<std::pair<QLineEdit**, QPair<QString, QString>>> totais{
        {&txtTotalServ, {QStringLiteral("txtTotalServ"), QStringLiteral("Total Serviços")}},
        {&txtTotalBaseRet, {QStringLiteral("txtTotalBaseRet"), QStringLiteral("Base de Retenção")}},
        {&txtTotalRetencao, {QStringLiteral("txtTotalRetencao"), QStringLiteral("Total Ret. Principal")}},
        {&txtTotalAdicional, {QStringLiteral("txtTotalAdicional"), QStringLiteral("Total Ret. Adicional")}},
        {&txtTotalNRetPrinc, {QStringLiteral("txtTotalNRetPrinc"), QStringLiteral("Ret. não efet. Princ. (Ln)")}},
        {&txtTotalNRetAdic, {QStringLiteral("txtTotalNRetAdic"), QStringLiteral("Ret. não efet. Adic. (Ln)")}},
        {&txtTotalNRetPrincP, {QStringLiteral("txtTotalNRetPrincP"), QStringLiteral("Ret. não efet. Princ. (Pr)")}},
        {&txtTotalNRetAdicP, {QStringLiteral("txtTotalNRetAdicP"), QStringLiteral("Ret. não efet. Adic. (Pr)")}}};
    for (int i = 0; i < totais.size(); ++i) {
        QLineEdit* e = novoCampo(totais[i].second.first, 23, true);
        e->setReadOnly(true);
        *totais[i].first = e;
        // Eight boxes are laid out in two blocks of four rows. For i = 5 the row is 5 % 4 = 1, the
        // label goes to column (5 / 4) * 2 = 2 and the box to column 3.
        t->addWidget(new QLabel(totais[i].second.second, frmTotais), i % 4, (i / 4) * 2);
        t->addWidget(e, i % 4, (i / 4) * 2 + 1);
    }
    raiz->addWidget(frmTotais);

    // The standard buttons come from the base window, which gives back the extra ones in the order
    // of .extras. Import is the only extra here, so first() is that button.
    cmdImportacao = montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir um nova Nota Fiscal de Serviço no cadastro"),
                                                 QStringLiteral("Alterar os dados da Nota Fiscal de Serviço"),
                                                 QStringLiteral("Excluir os dados da Nota Fiscal de Serviço no cadastro")},
                                       .extras = {{QStringLiteral("cmdImportacao"), QStringLiteral("I&mportação")}}})
                        .first();

    // Each registra call ties a field to its hint, to the check run on Enter and, where a second
    // function is given, to its F2 lookup. The checks move the focus onward themselves, so the
    // path through the window is defined by them and not by the order of these calls.
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this] {
                 consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                          QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                          {empresa()});
             });
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = OptEmissão.at(i);
        registra(o, QStringLiteral("Selecione o tipo de nota"), [o] { o->click(); });
        // The signal used is clicked, which Qt does not emit for setChecked. defineTipoNota can
        // therefore set the option itself, also while a stored note is being shown, without being
        // called again from here.
        connect(o, &QRadioButton::clicked, this, [this, i] { defineTipoNota(i == 0 ? QStringLiteral("S") : QStringLiteral("E")); });
    }
    // Provider and taker share one lookup over the company's registered participants. The lambda
    // is a local of the constructor, so the handlers below capture it by value; a reference would
    // dangle once the constructor ends.
    const auto consultaCnpj = [this](MaskedEdit* campo) {
        consulta(campo, QStringLiteral("Selecione um CNPJ"),
                 QStringLiteral("SELECT CNPJCPF AS Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF WHERE CODIGOEMP = ? "
                                "ORDER BY CNPJCPF"),
                 {empresa()});
        campo->setFocus();
    };
    registra(txtCnpjPrestador, QStringLiteral("Informe o número de inscrição no CNPJ do contribuinte"),
             [this] { validaPrestador(); }, [this, consultaCnpj] { consultaCnpj(txtCnpjPrestador); });
    registra(txtIndObra,
             QStringLiteral("Selecione o Indicativo de Prestação de Serviços em Obra de Construção Civil."),
             [this] { validaIndObra(); });
    // QComboBox emits activated only for a choice made by the user. Setting the list from code, as
    // limpa and CarregaCamposNota do, does not run the check and so cannot change the taker kind
    // behind their back.
    connect(txtIndObra, &QComboBox::activated, this, [this] { validaIndObra(); });
    // The loop starts at 1 because the option at index 0 is hidden. Index 1 stands for the CNPJ
    // kind and index 2 for the CNO kind, the same numbering defineTomador uses to check the
    // options.
    for (int i = 1; i < 3; ++i) {
        QRadioButton* o = optClass.at(i);
        registra(o, QStringLiteral("Selecione o tipo de inscrição."), [o] { o->click(); });
        connect(o, &QRadioButton::clicked, this, [this, i] {
            // A true answer means the number already typed was refused for the new kind and a
            // message was given, so the handler stops there and does not move the focus a second
            // time.
            if (escolheTomador(i == 1 ? TipoTomador::Juridica : TipoTomador::Cno, false)) return;
            // An arrow's step, which clicks too, leaves the focus in the group.
            if (!optionStepping()) avanca(txtCGCCPFCNO);
        });
    }
    registra(txtCGCCPFCNO,
             QStringLiteral("Informar o número de inscrição do estabelecimento de acordo com o tipo de inscrição/obra "
                            "indicado"),
             [this] { validaTomador(); }, [this, consultaCnpj] { consultaCnpj(txtCGCCPFCNO); });
    registra(txtNumeroNota,
             QStringLiteral("Informe o Número da Nota Fiscal/Fatura ou outro documento fiscal válido, como RPS, CT-e OS, "
                            "entre outros."),
             [this] { validaNumero(); },
             [this] {
                 consulta(txtNumeroNota, QStringLiteral("Selecione um Número de Nota Fiscal"),
                          QStringLiteral("SELECT Numero AS Codigo, Serie AS Nome FROM QZSRfNFSrM WHERE CODIGOEMP = ? AND "
                                         "CODIGOUNIDADE = ? AND CNPJPRESTADOR = ? ORDER BY 1 DESC"),
                          {empresa(), padTexto(txtUnidade->text(), 8), prestador()});
             });
    registra(txtSerie,
             QStringLiteral("Informe o número de série da nota fiscal/fatura ou do RPS ou de outro documento fiscal "
                            "válido. Preencher com 0 (zero) caso não exista número de série"),
             [this] { validaSerie(); });
    registra(txtDataEmissão,
             QStringLiteral("Informe a data de Emissão da Nota Fiscal de Serviço. F2 - Consulta o Calendário."),
             [this] { validaData(); }, [this] { calendario(txtDataEmissão); });
    registra(txtValorTotalServ,
             QStringLiteral("Informe o valor bruto da nota fiscal ou do Recibo Provisório de Serviço - RPS ou de outro "
                            "documento fiscal válido."),
             [this] { validaValor(); });
    // The last field has no check of its own; apostrophes are removed later, in
    // ValidaCamposNotaServico. Enter goes to the first enabled button: include for a new key,
    // change for a stored note, and the closing button when neither is available.
    registra(txtObservacao, QStringLiteral("Informe observações da nota fiscal de serviço."),
             [this] { avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });

    connectButtons(this);
    // Double-clicking a listed note copies only its number and series, cells 0 and 1, into the
    // fields. Unit, kind and provider are those the list was queried with, so the key is complete
    // and validaSerie can read the whole note.
    connect(grdNFS, &FlexGrid::rowDoubleClicked, this, [this](int r) {
        if (r < 0 || grdNFS->textMatrix(r, 0).trimmed().isEmpty()) return;
        txtNumeroNota->setText(grdNFS->textMatrix(r, 0));
        txtSerie->setText(grdNFS->textMatrix(r, 1));
        validaSerie();
    });
    connect(grdItensNFS, &FlexGrid::rowDoubleClicked, this, [this](int r) { abreItens(r); });
    // A process row opens on a single click, whereas a document or a service line needs a double
    // click. The heading handlers pass -1, which the opening methods take as "no row": a new
    // entry.
    connect(grdProcP, &QTableWidget::cellClicked, this, [this](int r, int) { abreProcessos(false, r); });
    connect(grdProcPA, &QTableWidget::cellClicked, this, [this](int r, int) { abreProcessos(true, r); });
    connect(grdItensNFS->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreItens(-1); });
    connect(grdProcP, &FlexGrid::headingClicked, this, [this](int) { abreProcessos(false, -1); });
    connect(grdProcPA, &FlexGrid::headingClicked, this, [this](int) { abreProcessos(true, -1); });
    resize(1000, 720);
    // Starting through limpa gives the window the same state it has after a deletion: kind "S",
    // CNPJ taker, work indicator "0" and no note remembered as read. It also gives m_tipoNota its
    // value before any query uses it.
    limpa();
}

void frmMovQZRNfs::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// The labels stand in key order: unit 0, provider 1, number 2, series 3. Returning to a key field
// makes it and everything after it unconfirmed, so a call with 2 switches off number and series
// and leaves unit and provider marked.
void frmMovQZRNfs::desligaRotulos(int aPartirDe) {
    QLabel* rotulos[] = {lblUnidade, lblCnpjPrestador, lblNumeroNota, lblSerie};
    for (int i = aPartirDe; i < 4; ++i) marcaRotulo(rotulos[i], false);
}

// Entering a key field withdraws the maintenance buttons, because the key may now change and they
// would act on a note that was not read under it. validaSerie gives them back after reading the
// complete key. Fields outside the key leave the buttons alone and only refresh grids and totals
// after a return from a detail window.
void frmMovQZRNfs::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade) {
        desabilitaManutencao();
        desligaRotulos(0);
        proposeFirstUnit(txtUnidade);
    } else if (campo == txtCnpjPrestador) {
        desabilitaManutencao();
        desligaRotulos(1);
        // The provider's hint depends on the note kind, which can change after registration, so it
        // is replaced each time the field gains focus.
        m_dicas.insert(txtCnpjPrestador, m_tipoNota == QLatin1String("E")
                                             ? QStringLiteral("Informe o CNPJ do Prestador de Serviços")
                                             : QStringLiteral("Informe o número de inscrição no CNPJ do contribuinte"));
    } else if (campo == txtNumeroNota) {
        desabilitaManutencao();
        desligaRotulos(2);
    } else if (campo == txtSerie) {
        desabilitaManutencao();
        desligaRotulos(3);
    } else {
        reloadOnReturn(campo, cmdLimpar, txtPChave, [this] {
            CarregaGridItensNota();
            CarregaGridsProcessos();
            CalculaTotaisPeriodo();
        });
    }
}

// Anything other than "E" counts as "S", so an empty or unknown stored kind still leaves the
// window in one of its two states. The CPRB box is visible for "E" only, and valores() ignores its
// tick for "S".
void frmMovQZRNfs::defineTipoNota(const QString& tipo) {
    m_tipoNota = tipo == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S");
    OptEmissão.at(m_tipoNota == QLatin1String("S") ? 0 : 1)->setChecked(true);
    chkCPRB->setVisible(m_tipoNota == QLatin1String("E"));
}

QString frmMovQZRNfs::defineTomador(TipoTomador tipo, bool pelaObra) {
    // A number typed for the other kind is no number of this one: carried into this kind's mask
    // a CNPJ would be cut to a CNO's twelve digits and stored so.
    const Recusa r = tipo == m_tomador ? Recusa{} : reinf::tomadorNoTipo(tipo, pelaObra, txtCGCCPFCNO->typedText());
    // The kind changes only after the comparison above, which needs the previous one. The message
    // goes back to the caller instead of being shown: loading a record ignores it, while
    // escolheTomador presents it to the user.
    m_tomador = tipo;
    optClass.at(tipo == TipoTomador::Juridica ? 1 : 2)->setChecked(true);
    if (!r.ok()) {
        // A refused number is cleared before the mask is exchanged, so the new mask never has to
        // hold digits of the other kind. An accepted number stays in the field.
        txtCGCCPFCNO->setTypedText(QString());
        lblNomeCGCCPFCNO->clear();
    }
    txtCGCCPFCNO->setEditMask(tipo == TipoTomador::Juridica ? kMascaraCnpjNumerica : kMascaraCno);
    txtCGCCPFCNO->setEnabled(true);
    return r.mensagem;
}

// The answer runs opposite to the checks: true means the number was refused and the message shown,
// false means the change went through. Callers use false as leave to move the focus.
bool frmMovQZRNfs::escolheTomador(TipoTomador tipo, bool pelaObra) {
    const QString recusado = defineTomador(tipo, pelaObra);
    if (recusado.isEmpty()) return false;
    recusa(txtCGCCPFCNO, recusado, MsgIcon::Warning);
    return true;
}

// Apostrophes and outer blanks are removed and the number is padded to the fourteen characters
// used in the key. An empty field gives fourteen blanks, not an empty text, which is why
// nomePrestador trims before comparing with the unit's CNPJ.
QString frmMovQZRNfs::prestador() const { return padTexto(TiraApostrofo(txtCnpjPrestador->typedText()).trimmed(), 14); }
// One name for the provider on every road (the unit's check, Enter on the provider, a row
// shown, the include's checks): in own issue the provider is the unit, whose name wins over a
// SPED participant that carries the same CNPJ (the demo's company is one).
QString frmMovQZRNfs::nomePrestador() const {
    const bool propria = m_tipoNota == QLatin1String("S");
    if (propria && !m_cnpjUnidade.isEmpty() && prestador().trimmed() == m_cnpjUnidade) return lblDescUnidade->text();
    // Outside the unit's own CNPJ the participant register gives the name. If it has none, kind
    // "S" falls back to the unit's name, while kind "E" keeps the empty name, since there the
    // provider is someone other than the unit.
    const QString nome = RazaoSocialParticipanteSped(prestador(), QStringLiteral("C")).trimmed();
    return nome.isEmpty() && propria ? lblDescUnidade->text() : nome;
}

QString frmMovQZRNfs::tomador() const { return padTexto(TiraApostrofo(txtCGCCPFCNO->typedText()).trimmed(), 14); }

// The order company, unit, kind, provider, number, series is shared by the reads and writes of the
// note, the placeholders of the lines' query and the count in exclui. Changing the order or a
// width here means changing all of them. A number typed as "123" is padded to fifteen characters
// so that it matches the stored form.
QVariantList frmMovQZRNfs::chave() const {
    return {empresa(), padTexto(txtUnidade->text(), 8), m_tipoNota, prestador(), padTexto(txtNumeroNota->text(), 15),
            padTexto(txtSerie->text(), 5)};
}

FiltroTotais frmMovQZRNfs::filtroTotais() const {
    const QDate d = dataDigitada(txtDataEmissão->typedText());
    // The totals belong to a month, not to a day: an issue date of 15/03/2024 gives "202403".
    // Without a valid date the server's current month is used, so the totals box has a period even
    // in an empty window.
    const QDate mes = d.isValid() ? d : DataServidor().date();
    return {empresa(), txtUnidade->text(), m_tipoNota, prestador(), codigoTipoTomador(m_tomador), tomador(),
            mes.toString(QStringLiteral("yyyyMM"))};
}

// ---------------------------------------------------------------- field checks

bool frmMovQZRNfs::validaUnidade() {
    lblDescUnidade->clear();
    if (txtUnidade->text().trimmed().isEmpty())
        return recusa(txtUnidade, QStringLiteral("Unidade inválida. Não pode estar em branco"), MsgIcon::Warning);
    // The code is padded to eight characters and written back before the query, so the field holds
    // the same form that the key and the grids search with. A failed query leaves the check
    // unsuccessful without claiming that the unit does not exist.
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    std::optional<QSqlRecord> r;
    if (!runReportingErrors(nullptr, [&] {
            r = gBancoDados().first(QStringLiteral("SELECT Nome, CGC FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                    {empresa(), txtUnidade->text()});
        }))
        return false;
    if (!r) return recusa(txtUnidade, QStringLiteral("Unidade não cadastrada. Verifique e corrija"), MsgIcon::Warning);
    // The unit's CNPJ and name are stored before anything below uses them: nomePrestador compares
    // against the one and returns the other, and validaTomador receives the CNPJ for its own
    // check.
    m_cnpjUnidade = r->value(1).toString().trimmed();
    lblDescUnidade->setText(r->value(0).toString().trimmed());
    marcaRotulo(lblUnidade, true);
    // With a mode set, the check ends once the unit is confirmed. Filling in provider or taker and
    // moving the focus is only for a user stepping through the fields; during a load it would
    // overwrite values of the record.
    if (!m_modo.isEmpty()) return true;
    // For "E" the unit is the taker: its CNPJ is proposed only when the taker field is empty, and
    // the provider is asked next. For "S" the unit is the provider, so that field is filled in,
    // its notes and processes are listed at once and the focus skips to the work indicator.
    if (m_tipoNota == QLatin1String("E")) {
        if (txtCGCCPFCNO->typedText().trimmed().isEmpty()) {
            defineTomador(TipoTomador::Juridica);
            txtCGCCPFCNO->setTypedText(m_cnpjUnidade);
            lblNomeCGCCPFCNO->setText(lblDescUnidade->text());
        }
        txtCnpjPrestador->setFocus();
    } else {
        txtCnpjPrestador->setTypedText(m_cnpjUnidade);
        lblNomeCnpjPrestador->setText(nomePrestador());
        CarregaGridNotasServico();
        CarregaGridsProcessos();
        txtIndObra->setFocus();
    }
    return true;
}

bool frmMovQZRNfs::validaPrestador() {
    lblNomeCnpjPrestador->clear();
    QString cnpj = txtCnpjPrestador->typedText();
    // The check works on the local copy, which is written back to the field only after it passed.
    // A refused number therefore stays on screen as typed, for the user to correct.
    const Recusa r = validaCnpjPrestador(cnpj);
    if (!r.ok()) return recusa(txtCnpjPrestador, r.mensagem, r.icone);
    txtCnpjPrestador->setTypedText(cnpj);
    lblNomeCnpjPrestador->setText(nomePrestador());
    marcaRotulo(lblCnpjPrestador, true);
    // Both lists depend on company, unit, kind and provider, not on number or series, so they can
    // already be loaded here. The user sees the provider's notes before typing a number.
    CarregaGridNotasServico();
    CarregaGridsProcessos();
    avanca(txtIndObra);
    return true;
}

bool frmMovQZRNfs::validaIndObra() {
    const QString t = listTextToCheck(txtIndObra).trimmed();
    if (t.isEmpty()) return recusa(txtIndObra, QStringLiteral("Indicativo deverá ser informado"), MsgIcon::Warning);
    // Only the first character of the list text counts, and it must be 0, 1 or 2. It is kept in
    // m_indObra, which is the value stored with the note and the one validaTomador compares
    // against.
    if (!QStringLiteral("012").contains(t.at(0)))
        return recusa(txtIndObra, QStringLiteral("Indicativo inválido, verifique e corrija"), MsgIcon::Warning);
    m_indObra = t.left(1);
    // The indicator implies the taker kind: "0" selects CNPJ, "1" and "2" select CNO. If the
    // number already typed does not fit, escolheTomador has reported it and the focus is left
    // alone; otherwise it goes to the option just chosen. With a mode set, the kind of the note on
    // screen is not touched.
    if (m_modo.isEmpty() && !escolheTomador(m_indObra == QLatin1String("0") ? TipoTomador::Juridica : TipoTomador::Cno, true))
        optClass.at(m_tomador == TipoTomador::Juridica ? 1 : 2)->setFocus();
    return true;
}

bool frmMovQZRNfs::validaTomador() {
    lblNomeCGCCPFCNO->clear();
    QString insc = txtCGCCPFCNO->typedText();
    // The reinf:: prefix is needed: inside the class the plain name finds this method first and
    // hides the function of the same name. The result depends on the kind, taker kind, indicator
    // and unit CNPJ, so those have to be current before this check runs.
    const Recusa r = reinf::validaTomador(m_tipoNota, m_tomador, m_indObra, m_cnpjUnidade, insc);
    if (!r.ok()) return recusa(txtCGCCPFCNO->isEnabled() ? txtCGCCPFCNO : nullptr, r.mensagem, r.icone);
    txtCGCCPFCNO->setTypedText(insc);
    // Only a CNPJ taker gets a name here; for a CNO the label stays empty. For "E" the taker is
    // the unit itself, so its name is taken from the window without a lookup.
    if (m_tomador == TipoTomador::Juridica)
        lblNomeCGCCPFCNO->setText(m_tipoNota == QLatin1String("E")
                                      ? lblDescUnidade->text()
                                      : RazaoSocialParticipanteSped(padTexto(insc, 14), QStringLiteral("C")).trimmed());
    CalculaTotaisPeriodo();
    avanca(txtNumeroNota);
    return true;
}

bool frmMovQZRNfs::validaNumero() {
    // The number stays text and has to consist of digits only. Leading zeros are kept, so "007"
    // and "7" are two different keys.
    const QString t = nfp::semBrancosFinais(TiraApostrofo(txtNumeroNota->text())).trimmed();
    if (t.isEmpty()) return recusa(txtNumeroNota, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
    if (!allDigits(t)) return recusa(txtNumeroNota, QStringLiteral("Número inválido, verifique e corrija"), MsgIcon::Warning);
    txtNumeroNota->setText(padTexto(t, 15));
    marcaRotulo(lblNumeroNota, true);
    avanca(txtSerie);
    return true;
}

bool frmMovQZRNfs::validaSerie() {
    if (txtSerie->text().trimmed().isEmpty())
        return recusa(txtSerie, QStringLiteral("Serie deverá ser informada, verifique e corrija"), MsgIcon::Warning);
    txtSerie->setText(padTexto(TiraApostrofo(txtSerie->text()), 5));
    std::optional<QSqlRecord> r;
    // This read is what all maintenance rests on: with the series the key is complete, and the
    // record either exists or not. If the read itself fails, the method leaves before touching the
    // buttons, so an error is not mistaken for a missing note.
    if (!runReportingErrors(nullptr, [&] { r = notasServico().read(gBancoDados(), chave()); })) return false;
    if (m_modo.isEmpty()) {
        // A stored note replaces the fields on screen. For an unknown key the typed values stay,
        // but the previously remembered record is dropped, so a later change cannot be measured
        // against another note. Lines and totals are refreshed in both cases.
        if (r) CarregaCamposNota(*r);
        else lembraLeitura(std::nullopt);
        CarregaGridItensNota();
        if (r) CarregaGridsProcessos();
        CalculaTotaisPeriodo();
    }
    // Include and the other two buttons exclude each other: a key that exists can be changed or
    // deleted, a free one can only be included. abreItens and abreProcessos use the state of
    // cmdAlterar as their sign that the note is stored.
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    marcaRotulo(lblSerie, true);
    avanca(txtDataEmissão);
    return true;
}

bool frmMovQZRNfs::validaData() {
    const QString t = txtDataEmissão->typedText().trimmed();
    if (t.isEmpty())
        return recusa(txtDataEmissão, QStringLiteral("Informe a data de Emissão da Nota Fiscal."), MsgIcon::Warning);
    const QDate d = dataDigitada(t);
    if (!d.isValid())
        return recusa(txtDataEmissão, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    // The date is written back in the eight-digit form of the mask before the comparison with
    // today, so even a refused future date appears completed. The server's clock decides, not the
    // workstation's; today itself is accepted.
    txtDataEmissão->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(txtDataEmissão, QStringLiteral("Data não pode ser a futuro. Verifique e corrija."),
                      MsgIcon::Warning);
    avanca(txtValorTotalServ);
    return true;
}

bool frmMovQZRNfs::validaValor() {
    QString t = txtValorTotalServ->text();
    // As with the taker, the qualified name reaches the function and not this method. Both message
    // arguments are the same text, so the user sees one wording whichever of the two cases refuses
    // the value.
    const Recusa r = reinf::validaValor(t, true, kMsgValorServ, kMsgValorServ);
    if (!r.ok()) return recusa(txtValorTotalServ, r.mensagem, r.icone);
    txtValorTotalServ->setText(t);
    avanca(txtObservacao);
    return true;
}

bool frmMovQZRNfs::ValidaCamposNotaServico() {
    txtObservacao->setText(TiraApostrofo(txtObservacao->text()));
    // The order matters: the unit check refreshes m_cnpjUnidade and the work indicator sets
    // m_indObra, both needed by the taker check, and the series check comes after the rest of the
    // key. The loop ends at the first refusal, so the user gets one message at a time.
    for (bool (frmMovQZRNfs::*f)() :
         {&frmMovQZRNfs::validaUnidade, &frmMovQZRNfs::validaPrestador, &frmMovQZRNfs::validaIndObra,
          &frmMovQZRNfs::validaTomador, &frmMovQZRNfs::validaNumero, &frmMovQZRNfs::validaSerie,
          &frmMovQZRNfs::validaData, &frmMovQZRNfs::validaValor})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

// ---------------------------------------------------------------- writes

QVariantList frmMovQZRNfs::valores() const {
    // CPRB has three stored forms: blank for "S", where the question does not apply, and "1" or
    // "0" for "E". Reading the tick without looking at the kind would store an answer left over
    // from a box that is now hidden.
    const QString cprb = m_tipoNota == QLatin1String("S") ? QStringLiteral(" ")
                         : chkCPRB->isChecked()           ? QStringLiteral("1")
                                                          : QStringLiteral("0");
    // The list is positional and holds only what is outside the key, so its order has to stay in
    // step with the value columns of notasServico(). The date is stored as yyyyMMdd, which sorts
    // correctly as text, and the amount with two decimals.
    return {codigoTipoTomador(m_tomador),
            tomador(),
            m_indObra,
            cprb,
            dataDigitada(txtDataEmissão->typedText()).toString(QStringLiteral("yyyyMMdd")),
            valorDigitado(txtValorTotalServ->text()).toVariant(2),
            padTexto(txtObservacao->text(), 250)};
}

void frmMovQZRNfs::inclui() {
    botoesLimparFim(false);
    if (!ValidaCamposNotaServico()) {
        botoesLimparFim(true);
        return;
    }
    // The buttons go off only after the checks, because validaSerie switches them on again. Turned
    // off earlier, they would be available once more while the write is running.
    desabilitaManutencao();
    gravaDocumento(notasServico(), true, chave(), valores(), [this] {
        CarregaGridNotasServico();
        CalculaTotaisPeriodo();
    });
    // A first line of the document just added. Nothing opens when the insert failed: a
    // document another station stored meanwhile under the same key is not this window's.
    if (gravada()) abreItens(-1);
    botoesLimparFim(true);
}

// The focus returns to the unit only after a change that did not bring a reloaded note on screen.
// If a check fails, nothing is written and the focus stays where the refusal put it.
void frmMovQZRNfs::altera() {
    botoesLimparFim(false);
    if (ValidaCamposNotaServico()) {
        desabilitaManutencao();
        // Only over the note read: a note kind or number changed on screen names a note this
        // window never read; a note another station changed is shown again.
        gravaDocumento(notasServico(), false, chave(), valores(), [this] {
            CarregaGridNotasServico();
            CalculaTotaisPeriodo();
        });
        // A note reloaded after another station's change stays on show, ready to be changed again.
        if (!recarregada()) txtUnidade->setFocus();
    }
    botoesLimparFim(true);
}

void frmMovQZRNfs::exclui() {
    botoesLimparFim(false);
    desabilitaManutencao();
    // The key is taken once from the screen, so the count, the question and the deletion all
    // concern the same note even if a field were to change while the dialog is open.
    const QVariantList k = chave();
    int linhas = 0;
    bool limpar = true;
    if (runReportingErrors(nullptr, [&] {
            // The lines' key begins with the six columns of the note's key and goes on with their
            // own. Splitting the condition at " AND " and keeping sections 0 to 5 leaves exactly
            // the six placeholders that k fills, so the count covers all lines of this note.
            linhas = gBancoDados()
                         .scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSRfNFSrIt WHERE ") +
                                     itensNotaServico().keyCondition().section(QStringLiteral(" AND "), 0, 5),
                                 k)
                         .toInt();
        })) {
        bool confirma = true;
        // The question comes only when lines exist, and "No" is its default answer. Without lines
        // the deletion goes straight on to excluiDocumento.
        if (linhas > 0)
            confirma = DialogService::instance().message(
                           this, QStringLiteral("Nota Fiscal possui itens cadastrados.\n\rConfirma a exclusão? "),
                           MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::No,
                           QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
        if (confirma) {
            if (excluiDocumento(notasServico(), k) == Exclusao::Fatal) return;
            // A note another station changed is shown again, not cleared away.
            limpar = !recarregada();
        }
    }
    botoesLimparFim(true);
    // The window is cleared after a deletion, and also when the user declined or the count could
    // not be read. Only a note shown again because it had changed elsewhere stays on screen.
    if (limpar) limpa();
}

auto frmMovQZRNfs::linhaGravada() const -> LinhaGravada { return linhaDe(notasServico(), chave()); }

void frmMovQZRNfs::recarregaLinha() {
    // mostraDocumento reads the note under the current key and hands it to CarregaCamposNota; its
    // result then decides the buttons. The grids come afterwards, since their queries take the key
    // from the fields just filled.
    defineBotoes(mostraDocumento(notasServico(), chave(), [this](const QSqlRecord& r) { CarregaCamposNota(r); }));
    // The grids and totals follow the note as it now stands.
    mostraGrades();
}

void frmMovQZRNfs::limpa() {
    desligaRotulos(0);
    txtUnidade->clear();
    defineTipoNota(QStringLiteral("S"));
    lblDescUnidade->clear();
    chkCPRB->setChecked(false);
    txtCnpjPrestador->setTypedText(QString());
    lblNomeCnpjPrestador->clear();
    txtIndObra->setCurrentIndex(0);
    m_indObra = QStringLiteral("0");
    // The number is emptied before the kind is set back to CNPJ, so defineTomador has no typed
    // number left to refuse. Kind CNPJ and indicator "0" belong together, as in validaIndObra.
    txtCGCCPFCNO->setTypedText(QString());
    defineTomador(TipoTomador::Juridica);
    lblNomeCGCCPFCNO->clear();
    for (QLineEdit* e : {txtNumeroNota, txtSerie, txtObservacao}) e->clear();
    txtDataEmissão->setTypedText(QString());
    txtValorTotalServ->setText(QStringLiteral("0"));
    // Forgetting the record read is part of clearing: otherwise the next key could be compared
    // with the note that has just left the screen. The grids are reloaded after it with the blank
    // key, which takes the old rows away.
    lembraLeitura(std::nullopt);
    mostraGrades();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

void frmMovQZRNfs::CarregaCamposNota(const QSqlRecord& r) {
    // The fields are filled under mode "V", so the steps meant for a typing user do not interfere
    // with the load. Everything that belongs to the record is set inside this block, ending with
    // the record being remembered.
    comModo(QStringLiteral("V"), [&] {
        txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
        // The kind is set before the CPRB box, the names and the taker, since all of them read
        // m_tipoNota. A stored CPRB "1" ticks the box only for a note of kind "E".
        defineTipoNota(r.value(QStringLiteral("TIPONOTA")).toString());
        chkCPRB->setChecked(m_tipoNota == QLatin1String("E") && r.value(QStringLiteral("IndCPRB")).toString() == QLatin1String("1"));
        txtCnpjPrestador->setTypedText(r.value(QStringLiteral("CnpjPrestador")).toString().trimmed());
        m_indObra = r.value(QStringLiteral("IndObra")).toString();
        showCode(txtIndObra, m_indObra);
        // The taker kind comes before the number so that the right mask is in place; any message
        // about the old number is ignored, because the stored one replaces it on the next line.
        defineTomador(r.value(QStringLiteral("TInscEstabTom")).toString() == QLatin1String("1") ? TipoTomador::Juridica
                                                                                              : TipoTomador::Cno);
        txtCGCCPFCNO->setTypedText(r.value(QStringLiteral("InscEstabTom")).toString().trimmed());
        txtNumeroNota->setText(r.value(QStringLiteral("NUMERO")).toString());
        txtSerie->setText(r.value(QStringLiteral("SERIE")).toString());
        const QString d = r.value(QStringLiteral("DATAEMISSAO")).toString();
        const QDate data = QDate::fromString(d, QStringLiteral("yyyyMMdd"));
        // A stored date that cannot be read leaves the field empty instead of showing a wrong day;
        // validaData then asks for it before the note can be written.
        txtDataEmissão->setTypedText(data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString());
        txtValorTotalServ->setText(valorGrade(r.value(QStringLiteral("VALORTOTALSERV"))));
        txtObservacao->setText(semFim(r.value(QStringLiteral("Observacao"))));
        runReportingErrors(nullptr, [&] {
            // A unit that no longer exists gives an empty record, hence an empty name and CNPJ,
            // and the load goes on. The query must run before nomePrestador below, which relies on
            // both values.
            const QSqlRecord u = gBancoDados()
                                     .first(QStringLiteral("SELECT Nome, CGC FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                            {empresa(), txtUnidade->text()})
                                     .value_or(QSqlRecord());
            lblDescUnidade->setText(u.value(0).toString().trimmed());
            m_cnpjUnidade = u.value(1).toString().trimmed();
        });
        lblNomeCnpjPrestador->setText(nomePrestador());
        if (m_tipoNota == QLatin1String("S"))
            lblNomeCGCCPFCNO->setText(RazaoSocialParticipanteSped(tomador(), QStringLiteral("C")).trimmed());
        else
            lblNomeCGCCPFCNO->setText(lblDescUnidade->text());
        // The record as read is kept as the reference for a later change or deletion. It is what
        // lets the window notice that another station has altered the note in the meantime.
        lembraLeitura(r);
    });
}

QWidget* frmMovQZRNfs::fieldAfterKey() const { return txtDataEmissão; }

void frmMovQZRNfs::navega(bool proximo) {
    desabilitaManutencao();
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    // The concatenation operator differs between databases, so it is asked for and placed into the
    // SQL text. The joined columns are compared with one bound text.
    const QString conc = OperadorConcatenacao();
    const QString base = QStringLiteral("SELECT * FROM QZSRfNFSrM WHERE CODIGOEMP = ? AND TIPONOTA = ? AND ");
    const QString ordem = proximo ? QStringLiteral(" ORDER BY CODIGOUNIDADE ASC, CnpjPrestador ASC")
                                  : QStringLiteral(" ORDER BY CODIGOUNIDADE DESC, CnpjPrestador DESC");
    const QString par = QStringLiteral("CODIGOUNIDADE %1 CnpjPrestador").arg(conc);
    runReportingErrors(nullptr, [&] {
        // The position is unit plus provider, 8 + 14 = 22 characters. A strict comparison with the
        // matching sort order gives the nearest pair beyond the one on screen, so a step leads to
        // another unit or provider and not to another note of the same pair. All columns are
        // selected because CarregaCamposNota reads them by name.
        auto r = gBancoDados().first(base + par + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + ordem,
                                     {empresa(), m_tipoNota, txtUnidade->text() + prestador()});
        if (!r) {
            // At either end the browsing wraps around. Forward it starts again above 22 blanks,
            // below any filled key; backward it looks below 22 letters Z, which lie above numeric
            // codes. The note kind stays in the filter, so the wrap does not switch between "S"
            // and "E".
            if (proximo) {
                txtUnidade->setText(QString(8, QLatin1Char(' ')));
                r = gBancoDados().first(base + par + QStringLiteral(" > ?") + ordem,
                                        {empresa(), m_tipoNota, QString(22, QLatin1Char(' '))});
            } else {
                txtUnidade->setText(QStringLiteral("ZZZZZZZZ"));
                r = gBancoDados().first(
                    base + QStringLiteral("CODIGOUNIDADE %1 CnpjPrestador %1 NUMERO %1 SERIE < ?").arg(conc) + ordem,
                    {empresa(), m_tipoNota, QStringLiteral("ZZZZZZZZ") + QString(14, QLatin1Char('Z'))});
            }
        }
        if (r) CarregaCamposNota(*r);
    });
    // The note browsed to comes with its own lines, as a note read by its key does.
    mostraGrades();
    txtUnidade->setFocus();
}

void frmMovQZRNfs::mostraGrades() {
    CarregaGridItensNota();
    CarregaGridNotasServico();
    CarregaGridsProcessos();
    CalculaTotaisPeriodo();
}

// ---------------------------------------------------------------- grids and totals

void frmMovQZRNfs::CarregaGridNotasServico() {
    QList<QStringList> linhas;
    // The rows are collected first and handed to enche afterwards. If the query cannot be run, the
    // list stays empty and the grid is still rebuilt, so it does not go on showing notes of
    // another provider.
    runReportingErrors(nullptr, [&] {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT Numero, Serie, TInscEstabTom, InscEstabTom, IndObra, IndCPRB, DataEmissao, "
                           "ValorTotalServ, Observacao FROM QZSRfNFSrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                           "TIPONOTA = ? AND CnpjPrestador = ? ORDER BY CODIGOEMP, CODIGOUNIDADE, TIPONOTA, "
                           "CnpjPrestador, DataEmissao DESC"),
            {empresa(), padTexto(txtUnidade->text(), 8), m_tipoNota, prestador()});
        while (q.next()) {
            const QDate d = QDate::fromString(q.value(6).toString(), QStringLiteral("yyyyMMdd"));
            // Cells 0 to 9 are what the user sees. Cells 10 and 11 repeat the date as yyyyMMdd and
            // the amount as a comparable key, because "02/01/2024" and a formatted amount do not
            // order correctly as text. Cells 0 and 1 are also what a double click uses to find the
            // note.
            linhas << QStringList{semFim(q.value(0)),
                                  semFim(q.value(1)),
                                  q.value(2).toString() == QLatin1String("1") ? QStringLiteral("CNPJ") : QStringLiteral("CNO"),
                                  semFim(q.value(3)),
                                  RazaoSocialParticipanteSped(q.value(3).toString(), QStringLiteral("C")).trimmed(),
                                  textoIndicativoObra(q.value(4).toString()),
                                  m_tipoNota == QLatin1String("E")
                                      ? (q.value(5).toString() == QLatin1String("0") ? QStringLiteral("N") : QStringLiteral("S"))
                                      : QString(),
                                  d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                  valorGrade(q.value(7)),
                                  semFim(q.value(8)),
                                  q.value(6).toString(),
                                  chaveValor(q.value(7))};
        }
    });
    const bool e = m_tipoNota == QLatin1String("E");
    // The number after a column's flag names the cell with its raw value: the issue date points to
    // 10 and the amount to 11. Moving or adding a cell means adjusting these numbers. For "S" the
    // CPRB column keeps its place, without title or content, so the positions are the same for
    // both kinds.
    enche(grdNFS,
          {{QStringLiteral("Nº Nota"), 1}, {QStringLiteral("Série"), 1}, {QStringLiteral("Tipo Insc."), 1},
           {QStringLiteral("Insc. Tomador Serv."), 1}, {QString(), 1}, {QStringLiteral("Tipo de Obra"), 1},
           {e ? QStringLiteral("CPRB") : QString(), 4, !e}, {QStringLiteral("Emissão"), 4, false, 10},
           {QStringLiteral("Valor Total Serv."), 7, false, 11}, {QStringLiteral("Observação"), 1}, {{}, 1, true},
           {{}, 1, true}},
          linhas, 9);
}

void frmMovQZRNfs::CarregaGridItensNota() {
    QList<QStringList> linhas;
    runReportingErrors(nullptr, [&] {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT i.Servico, s.DESCRICAO, i.ValorBaseRet, i.ValorRetencao, i.ValorRetSub, "
                           "i.ValorNRetPrinc, i.ValorServ15, i.ValorServ20, i.ValorServ25, i.ValorAdicional, "
                           "i.ValorNRetAdic FROM QZSRfNFSrIt i JOIN QZSRfServico s ON i.Servico = s.CodServico "
                           "WHERE i.CODIGOEMP = ? AND i.CODIGOUNIDADE = ? AND i.TIPONOTA = ? AND i.CnpjPrestador = ? "
                           "AND i.NUMERO = ? AND i.SERIE = ? ORDER BY i.Servico"),
            chave());
        while (q.next()) {
            // A row has twenty cells: service and description in 0 and 1, nine formatted amounts
            // in 2 to 10 and the keys of the same amounts in 11 to 19. abreItens passes on cells 0
            // to 10, so the first part is also the contract with the detail window.
            QStringList l{q.value(0).toString(), semFim(q.value(1))};
            for (int c = 2; c <= 10; ++c) l << valorGrade(q.value(c));
            for (int c = 2; c <= 10; ++c) l << chaveValor(q.value(c));
            linhas << l;
        }
    });
    QList<ColunaGrade> cols{{QStringLiteral("Serviço"), 1}, {QString(), 1}};
    // The index is worked out while the list grows: the first amount is added when cols has two
    // entries, giving 2 + 9 = 11, and the last when it has ten, giving 19. These are the positions
    // of the matching keys in each row.
    for (const char* t : {"Base Calc. da Ret.", "Valor Retenção", "Ret. Serv. Subcontratado",
                          "Ret. Principal não efetuada", "Val. Serv. Esp. 15 anos", "Val. Serv. Esp. 20 anos",
                          "Val. Serv. Esp. 25 anos", "Adicional de Retenção", "Ret. Adic. não efetuada"})
        cols << ColunaGrade{QString::fromUtf8(t), 7, false, int(cols.size()) + 9};
    for (int i = 0; i < 9; ++i) cols << ColunaGrade{{}, 1, true};
    enche(grdItensNFS, cols, linhas, 1);
}

void frmMovQZRNfs::CarregaGridsProcessos() {
    // Principal and additional processes have the same layout and differ in table and amount
    // column. Those two names go into the text, as SQL cannot bind identifiers, while the key
    // values stay bound. Number and series are absent from the filter, so the processes of all the
    // provider's notes in this unit and kind are listed.
    for (bool adicional : {false, true}) {
        QList<QStringList> linhas;
        runReportingErrors(nullptr, [&] {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT TInscEstabTom, InscEstabTom, MesApuracao, TipoProcesso, NumeroProc, CodSusp, %1 "
                               "FROM %2 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND CnpjPrestador = ? "
                               "ORDER BY MesApuracao DESC")
                    .arg(colunaValorNaoRetencao(adicional), processosNaoRetencao(adicional).config().table),
                {empresa(), padTexto(txtUnidade->text(), 8), m_tipoNota, prestador()});
            while (q.next()) {
                const QString mes = q.value(2).toString();
                linhas << QStringList{q.value(0).toString() == QLatin1String("1") ? QStringLiteral("CNPJ") : QStringLiteral("CNO"),
                                      semFim(q.value(1)),
                                      RazaoSocialParticipanteSped(q.value(1).toString(), QStringLiteral("C")).trimmed(),
                                      mes.mid(4, 2) + QLatin1Char('/') + mes.left(4),
                                      letraTipoProcesso(q.value(3).toString()),
                                      semFim(q.value(4)),
                                      semFim(q.value(5)),
                                      valorGrade(q.value(6)),
                                      mes,
                                      chaveValor(q.value(6))};
            }
        });
        enche(adicional ? grdProcPA : grdProcP,
              {{QStringLiteral("Tipo Insc."), 4}, {QStringLiteral("Insc. Tomador Serv."), 1}, {QString(), 1},
               {QStringLiteral("Mês/Ano"), 4, false, 8}, {QStringLiteral("Tipo"), 4}, {QStringLiteral("Nº Processo"), 1},
               {QStringLiteral("Cod. Suspensão"), 1}, {QStringLiteral("Val. Retenção"), 7, false, 9}, {{}, 1, true},
               {{}, 1, true}},
              linhas, 2);
    }
}

void frmMovQZRNfs::CalculaTotaisPeriodo() {
    const FiltroTotais f = filtroTotais();
    // The title uses the same filter as the query, so the month named there is the one added up,
    // including the fallback to the server's month. If the sum fails, t keeps its initial values
    // and the boxes are filled from those instead of keeping the totals of an earlier note.
    frmTotais->setTitle(QStringLiteral("Acumulado no período de ") + f.mes.mid(4, 2) + QLatin1Char('/') + f.mes.left(4));
    TotaisPeriodo t;
    runReportingErrors(nullptr, [&] { t = totaisPeriodo(f); });
    const QList<std::pair<QLineEdit*, Valor>> caixas{{txtTotalServ, t.servicos},
                                                     {txtTotalBaseRet, t.baseRetencao},
                                                     {txtTotalRetencao, t.retencaoPrincipal},
                                                     {txtTotalAdicional, t.retencaoAdicional},
                                                     {txtTotalNRetPrinc, t.naoRetidoPrincipalLinhas},
                                                     {txtTotalNRetAdic, t.naoRetidoAdicionalLinhas},
                                                     {txtTotalNRetPrincP, t.naoRetidoPrincipalProcessos},
                                                     {txtTotalNRetAdicP, t.naoRetidoAdicionalProcessos}};
    for (const auto& [caixa, valor] : caixas) caixa->setText(valor.toDisplay(2));
}

// ---------------------------------------------------------------- sub-windows

QWidget* frmMovQZRNfs::abreItens(int linha) {
    // The series check reads the key again, so the state of cmdAlterar is current when it is
    // tested. A note that is not stored gives no window and a null result, because lines need a
    // note to belong to.
    emValidacao([this] { return validaSerie(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    auto* w = new frmMovQZRNfsIt;
    w->defineNota(chave(), lblDescUnidade->text(), lblNomeCnpjPrestador->text());
    // A negative index, an index past the end or a row without a service code all open an empty
    // entry. Only a filled row is handed over, with its visible cells.
    if (linha >= 0 && linha < grdItensNFS->rows() && !grdItensNFS->textMatrix(linha, 0).trimmed().isEmpty()) {
        grdItensNFS->setCurrentRow(linha);
        QStringList celulas;
        for (int c = 0; c <= 10; ++c) celulas << grdItensNFS->textMatrix(linha, c);
        w->preencheDaGrade(celulas);
    }
    // The detail window can outlive this one. QPointer becomes null when the window is destroyed,
    // so the callback does nothing then instead of using a dead pointer.
    QPointer<frmMovQZRNfs> eu(this);
    abreDetalheDocumento(this, w, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    w->txtMercadoria->setFocus();
    return w;
}

QWidget* frmMovQZRNfs::abreProcessos(bool adicional, int linha) {
    emValidacao([this] { return validaSerie(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    // The two windows are different classes, and the conditional operator needs one common type,
    // hence the casts to the shared base. From here on both are handled alike through
    // ProcessoNaoRetencao.
    ProcessoNaoRetencao* w = adicional ? static_cast<ProcessoNaoRetencao*>(new frmMovQZRNfsPa)
                                       : static_cast<ProcessoNaoRetencao*>(new frmMovQZRNfsPr);
    w->defineDocumento(chave(), lblDescUnidade->text(), lblNomeCnpjPrestador->text());
    FlexGrid* grade = adicional ? grdProcPA : grdProcP;
    if (linha >= 0 && linha < grade->rows() && !grade->textMatrix(linha, 0).trimmed().isEmpty()) {
        grade->setCurrentRow(linha);
        QStringList celulas;
        // Unlike the service lines, every cell is passed on, including the raw month and the
        // amount's key in cells 8 and 9.
        for (int c = 0; c < grade->cols(); ++c) celulas << grade->textMatrix(linha, c);
        w->preencheDaGrade(celulas);
    } else {
        // A new reference starts with the taker on screen and the month of the issue date, so
        // 15/03/2024 is passed as "032024". Without a valid date the month is left empty for the
        // user.
        const QDate d = dataDigitada(txtDataEmissão->typedText());
        w->defineTomador(m_tomador == TipoTomador::Juridica ? QStringLiteral("CNPJ") : QStringLiteral("CNO"), tomador(),
                         lblNomeCGCCPFCNO->text(), d.isValid() ? d.toString(QStringLiteral("MMyyyy")) : QString());
    }
    QPointer<frmMovQZRNfs> eu(this);
    abreDetalheDocumento(this, w, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    w->focoInicial();
    return w;
}

// The note is checked first and the grids are loaded after it, so lines, processes and totals
// reflect what the detail window wrote. The list of notes is left as it is, since it shows the
// notes' own values and not those of their lines.
void frmMovQZRNfs::retornoDetalhe() {
    // The document may have been deleted meanwhile: the buttons follow what is stored.
    emValidacao([this] { return validaSerie(); });
    reinf::returnFromSubwindow(txtPChave, cmdLimpar, [this] {
        CarregaGridItensNota();
        CarregaGridsProcessos();
        CalculaTotaisPeriodo();
    });
}

}  // namespace vexqz
