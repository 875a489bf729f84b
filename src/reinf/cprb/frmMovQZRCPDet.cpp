/*
 * Keeps the contribution amounts of one activity of a unit over dates inside a single month,
 * beside three grids: the unit's rows, and the adjustments and processes of the row on screen. The
 * key is checked in the order unit, dates, activity; the activity check looks the row up, sets the
 * buttons and, outside a validation run, shows what is stored. The amounts then go one by one
 * through confereValorCprb. A write repeats the checks under emValidacao before it stores and
 * reloads the grids. The sub-windows open only for a stored row and report back through
 * retornoSubjanela.
 */
#include "reinf/cprb/frmMovQZRCPDet.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "reinf/cprb/JanelaFilhaCprb.h"
#include "reinf/cprb/SuporteCprb.h"
#include "reinf/cprb/frmMovQZRCPDetA.h"
#include "reinf/cprb/frmMovQZRCPDetP.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/cprb/CprbGateway.h"
#include "sped/registers/cprb/CprbWindow.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

namespace vexqz {

using reinf::ajustesCprb;
using reinf::alteraDetalheCprb;
using reinf::CampoCprb;
using reinf::ChaveDetalheCprb;
using reinf::chaveValor;
using reinf::ColunaGrade;
using reinf::confereValorCprb;
using reinf::contaFilhosDetalheCprb;
using reinf::contaParaExclusao;
using reinf::dataArmazenadaCprb;
using reinf::dataMostradaCprb;
using reinf::DetalheAberto;
using reinf::DetalheCprb;
using reinf::detalhesCprb;
using reinf::excluiDetalheCprb;
using reinf::incluiDetalheCprb;
using reinf::JanelaFilhaCprb;
using reinf::leDetalheCprb;
using reinf::letraTipoProcesso;
using reinf::Processo;
using reinf::processosCprb;
using reinf::receitaTotalRegimeCprb;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::textoCodigoAjuste;
using reinf::textoTipoAjusteGrade;
using reinf::tipoAjusteDaGrade;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::ValoresCprb;
using reinf::valorGrade;
using reinf::vizinhoDetalheCprb;

namespace {
const QString kPerguntaExclusao =
    QStringLiteral("Registro possui ajustes/processos cadastrados.\n\rConfirma a exclusão? ");
const QString kDicaGradeFilhos =
    QStringLiteral("Selecione a linha para detalhamento, selecione a coluna para ordenação. F2 - Copia seleção");

// "DD/MM/YYYY" of a stored YYYYMMDD, blank when it is no date.
QString dataDaGrade(const QString& yyyymmdd) {
    const QString d = dataMostradaCprb(yyyymmdd);
    // For example "20240305" becomes "05032024" and is then cut into "05", "03" and "2024".
    return d.isEmpty() ? QString() : d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4);
}
}  // namespace

// The order matters here: the tab chain needs the buttons made by montaBotoes, and limpa at the
// end touches the fields, the three grids and the buttons, so all of them must exist by then.
frmMovQZRCPDet::frmMovQZRCPDet(QWidget* parent) : ReinfWindow(parent) {
    auto [raiz, g] = iniciaLayout(QStringLiteral("frmMovQZRCPDet"), titulo());

    const int larguraCodigo = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12 + 12;
    const int larguraValor = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24 + 12;
    auto valor = [&](const QString& nome) {
        QLineEdit* e = novoCampo(nome, 23, true);
        e->setFixedWidth(larguraValor);
        return e;
    };
    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    txtUnidade->setFixedWidth(larguraCodigo);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblInicial = novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Data Inicial"));
    lblFinal = novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Data Final"));
    txtInicial = novaData(QStringLiteral("txtInicial"));
    txtFinal = novaData(QStringLiteral("txtFinal"));
    lblCodAtividade = novoRotulo(QStringLiteral("lblCodAtividade"), QStringLiteral("Código da Atividade"));
    txtCodAtividade = novoCampo(QStringLiteral("txtCodAtividade"), 8);
    txtCodAtividade->setFixedWidth(larguraCodigo);
    lblDescCodAtividade = novaDescricao(QStringLiteral("lblDescCodAtividade"));
    txtAliquota = valor(QStringLiteral("txtAliquota"));
    txtValorRecBrt = valor(QStringLiteral("txtValorRecBrt"));
    // Read, never typed: the rate from the activity table, the total from the month's regime.
    for (QLineEdit* e : {txtAliquota, txtValorRecBrt}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    txtValorRecAtv = valor(QStringLiteral("txtValorRecAtv"));
    txtValorRecExc = valor(QStringLiteral("txtValorRecExc"));
    txtValorRecAdc = valor(QStringLiteral("txtValorRecAdc"));
    txtBaseCalcRec = valor(QStringLiteral("txtBaseCalcRec"));
    txtValorContPrev = valor(QStringLiteral("txtValorContPrev"));
    txtObservacao = novoCampo(QStringLiteral("txtObservacao"), 2000);
    // Never shown and given no check of its own; retornoSubjanela and focoRecebido hand it, with
    // cmdLimpar, to the helpers that receive the reload of the lower grids.
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();

    g->addWidget(lblUnidade, 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(lblInicial, 1, 0);
    g->addWidget(txtInicial, 1, 1);
    g->addWidget(lblFinal, 1, 2, Qt::AlignRight);
    g->addWidget(txtFinal, 1, 3, Qt::AlignLeft);
    g->addWidget(lblCodAtividade, 2, 0);
    g->addWidget(txtCodAtividade, 2, 1);
    g->addWidget(lblDescCodAtividade, 2, 2, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblAliquota"), QStringLiteral("Aliquota")), 3, 0);
    g->addWidget(txtAliquota, 3, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("Label4"), QStringLiteral("Receita Bruta Total para o período")), 3, 3,
                 Qt::AlignRight);
    g->addWidget(txtValorRecBrt, 3, 4, Qt::AlignLeft);
    const QList<QPair<QString, QLineEdit*>> valores{
        {QStringLiteral("Receita Bruta da Atividade"), txtValorRecAtv},
        {QStringLiteral("Exclusões da Receita da Atividade"), txtValorRecExc},
        {QStringLiteral("Adições da Receita Bruta"), txtValorRecAdc},
        {QStringLiteral("Base de Cálculo da CPRB"), txtBaseCalcRec},
        {QStringLiteral("Valor da Cont. Prev. Apurada"), txtValorContPrev}};
    // Runs parallel to valores: entry i is the object name of the label that carries caption i. A
    // sixth amount needs an entry in both, or the loop reads past the end of this array.
    const char* nomes[] = {"Label3", "Label10", "Label1", "Label8", "Label9"};
    for (int i = 0; i < valores.size(); ++i) {
        // Two amounts a row: revenue beside exclusions, additions beside base.
        const int linha = 4 + i / 2, coluna = (i % 2) * 3;
        g->addWidget(novoRotulo(QLatin1String(nomes[i]), valores.at(i).first), linha, coluna,
                     coluna ? Qt::AlignRight : Qt::Alignment());
        g->addWidget(valores.at(i).second, linha, coluna + 1, 1, coluna ? 1 : 2, Qt::AlignLeft);
    }
    g->addWidget(novoRotulo(QStringLiteral("lblDescricao"), QStringLiteral("Observação Complementar")), 7, 0);
    g->addWidget(txtObservacao, 7, 1, 1, 4);
    g->setColumnStretch(2, 1);

    raiz->addWidget(novoRotulo(QStringLiteral("Label5"),
                               QStringLiteral("Contribuição Previdenciária sobre a Receita Bruta por Atividade/Período")));
    grdAtivDetCP = novaGrade(QStringLiteral("grdAtivDetCP"),
                             QStringLiteral("Selecione a linha para alteração, selecione a coluna para ordenação. F2 - "
                                            "Copia seleção"));
    grdAtivDetCP->setPreferredHeight(fontMetrics().height() * 6);
    raiz->addWidget(grdAtivDetCP, 2);
    auto* baixo = new QGridLayout;
    baixo->addWidget(novoRotulo(QStringLiteral("Label2"), QStringLiteral("Ajuste da Contribuição")), 0, 0);
    baixo->addWidget(novoRotulo(QStringLiteral("Label11"), QStringLiteral("Processos relacionados a Suspensão da CPRB")),
                     0, 1);
    grdCompDetCP = novaGrade(QStringLiteral("grdCompDetCP"), kDicaGradeFilhos);
    grdProcDetCP = novaGrade(QStringLiteral("grdProcDetCP"), kDicaGradeFilhos);
    for (FlexGrid* fg : {grdCompDetCP, grdProcDetCP}) fg->setPreferredHeight(fontMetrics().height() * 5);
    // The processes are listed in type and number order and never sorted.
    grdProcDetCP->setSorts(false);
    // The activities and the adjustments share one sort direction, turned at every heading click.
    FlexGrid::shareSortDirection({grdAtivDetCP, grdCompDetCP});
    baixo->addWidget(grdCompDetCP, 1, 0);
    baixo->addWidget(grdProcDetCP, 1, 1);
    baixo->setColumnStretch(0, 3);
    baixo->setColumnStretch(1, 2);
    raiz->addLayout(baixo, 1);

    montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir novos registros"), QStringLiteral("Alterar as informações do registro"),
                                 QStringLiteral("Excluir as informações do registro")}});

    const QString empresa = gSessao().gCodigoEmp;
    // Each registra call gives a field its hint, its check and, where it has one, its F2 look-up.
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, empresa] {
                 consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                          QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                          {empresa});
             });
    registra(txtInicial, QStringLiteral("Informe a Data inicial. F2 - Consulta o Calendário."),
             [this] { validaInicial(); }, [this] { calendario(txtInicial); });
    registra(txtFinal, QStringLiteral("Informe a Data final, F2 - Consulta o Calendário."), [this] { validaFinal(); },
             [this] { calendario(txtFinal); });
    registra(txtCodAtividade, QStringLiteral("Informe o Código da Atividade. F2- Consulta Códigos"),
             [this] { validaAtividade(); },
             [this] {
                 consulta(txtCodAtividade, QStringLiteral("Selecione um Código de Atividade"),
                          QStringLiteral("SELECT CodAtividade AS Codigo, Descricao AS Nome FROM QZSAtvContPrev "
                                         "ORDER BY 1"));
             });
    registra(txtValorRecAtv, QStringLiteral("Informe o Valor da Receita Bruta da atividade informada."),
             [this] { validaValor(CampoCprb::Receita); });
    registra(txtValorRecExc,
             QStringLiteral("Informe o Valor das Exclusões da Receita Bruta informada para a Atividade."),
             [this] { validaValor(CampoCprb::Exclusoes); });
    registra(txtValorRecAdc, QStringLiteral("Informe o Valor das Adições à Receita Bruta informada para a Atividade."),
             [this] { validaValor(CampoCprb::Adicoes); });
    registra(txtBaseCalcRec,
             QStringLiteral("Valor da Base de Cálculo da Contribuição Previdenciária sobre a Receita Bruta."),
             [this] { validaValor(CampoCprb::Base); });
    registra(txtValorContPrev, QStringLiteral("Valor da Contribuição Previdenciária Apurada sobre a Receita Bruta."),
             [this] { validaValor(CampoCprb::Contribuicao); });
    registra(txtObservacao, QStringLiteral("Informação complementar do registro."), [this] {
        limpaObservacao();
        // Include or change takes the focus, whichever the look-up left enabled; with neither
        // available it goes to the end button.
        avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    });

    connectButtons(this);
    connect(grdAtivDetCP, &FlexGrid::rowDoubleClicked, this, [this](int l) { escolheDetalhe(l); });
    connect(grdCompDetCP, &FlexGrid::rowDoubleClicked, this, [this](int l) { abreAjuste(l); });
    connect(grdProcDetCP, &FlexGrid::rowDoubleClicked, this, [this](int l) { abreProcesso(l); });
    // A heading passes -1, which is no line of the grid, so the sub-window opens without a line to
    // fill it. This works with an empty grid too.
    connect(grdCompDetCP->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int) { abreAjuste(-1); });
    connect(grdProcDetCP->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int) { abreProcesso(-1); });
    QWidget* ordem[] = {txtUnidade,     txtInicial,     txtFinal,         txtCodAtividade, txtValorRecAtv,
                        txtValorRecExc, txtValorRecAdc, txtBaseCalcRec,   txtValorContPrev, txtObservacao,
                        cmdIncluir,     cmdAlterar,     cmdExcluir,       cmdAnterior,      cmdProximo,
                        cmdLimpar,      cmdFim};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);
    setMinimumWidth(980);
    resize(1000, 660);
    limpa();
}

// ---------------------------------------------------------------- helpers

void frmMovQZRCPDet::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// The key as stored, read from the screen at each call. Only the unit and the dates are converted
// here; the activity code is taken as it stands, so validaAtividade must have brought the field to
// its full form first. A date that is none gives an empty part.
ChaveDetalheCprb frmMovQZRCPDet::chave() const {
    return {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8), dataArmazenadaCprb(txtInicial->typedText()),
            dataArmazenadaCprb(txtFinal->typedText()), txtCodAtividade->text()};
}

// The buttons go off when the focus enters the key, since the row they would write may no longer
// be the one looked up; validaAtividade brings them back. A field outside the key goes to the
// reload helper instead.
void frmMovQZRCPDet::focoRecebido(QWidget* campo) {
    if (cprb::keyFieldFocused(campo, {txtUnidade, txtInicial, txtFinal, txtCodAtividade},
                              {lblUnidade, lblInicial, lblFinal, lblCodAtividade}, txtUnidade)) {
        desabilitaManutencao();
        return;
    }
    cprb::reloadOnReturn(campo, cmdLimpar, txtPChave, [this] { CarregaGridsAjustesProcessos(); });
}

bool frmMovQZRCPDet::eventFilter(QObject* obj, QEvent* ev) {
    cprb::centuryOnLeave(obj, ev, {txtInicial, txtFinal});
    return ReinfWindow::eventFilter(obj, ev);
}

// ---------------------------------------------------------------- field checks

bool frmMovQZRCPDet::validaUnidade() {
    // Qualified, because the base has a check of the same name, with parameters, that does the
    // look-up.
    if (!ReinfWindow::validaUnidade(txtUnidade, lblDescUnidade, nullptr)) return false;
    marcaRotulo(lblUnidade, true);
    CarregaGridAtividades();
    avanca(txtInicial);
    return true;
}

bool frmMovQZRCPDet::validaInicial() {
    const QString d = dataArmazenadaCprb(txtInicial->typedText());
    if (d.isEmpty()) return recusa(txtInicial, kMsgDataInvalida, MsgIcon::Warning);
    // A date typed with six digits is written back with eight, so later reads of the field see the
    // full year.
    txtInicial->setTypedText(dataMostradaCprb(d));
    marcaRotulo(lblInicial, true);
    avanca(txtFinal);
    return true;
}

// Sets the figure and its display together: validaValor measures revenue and additions against
// m_receitaTotal, not against the text. No total counts as zero.
void frmMovQZRCPDet::mostraReceitaTotal(const std::optional<Valor>& total) {
    m_receitaTotal = total.value_or(Valor{});
    txtValorRecBrt->setText(m_receitaTotal.toDisplay(2));
}

bool frmMovQZRCPDet::validaFinal() {
    // The mode in force now decides the focus moves below; the start date is checked silently.
    const QString modo = m_modo;
    // Dropped first, so that a refusal further down cannot leave the total of an earlier month in
    // force.
    mostraReceitaTotal(std::nullopt);
    const QString fim = dataArmazenadaCprb(txtFinal->typedText());
    if (fim.isEmpty()) return recusa(txtFinal, kMsgDataInvalida, MsgIcon::Warning);
    txtFinal->setTypedText(dataMostradaCprb(fim));
    if (!emValidacao([this] { return validaInicial(); })) return false;
    const QString inicio = dataArmazenadaCprb(txtInicial->typedText());
    // Both are YYYYMMDD texts, so comparing them as text compares the dates, and the first six
    // characters are the year and month. From 20240301 to 20240415 passes this test but fails the
    // next one, as 202403 is not 202404.
    if (inicio > fim)
        return recusa(txtFinal, QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija."),
                      MsgIcon::Warning);
    if (inicio.left(6) != fim.left(6))
        return recusa(txtFinal, QStringLiteral("Data fora do período de apuração. Verifique e corrija."),
                      MsgIcon::Warning);
    marcaRotulo(lblFinal, true);
    std::optional<Valor> total;
    try {
        total = receitaTotalRegimeCprb(gSessao().gCodigoEmp, txtUnidade->text(), fim.left(6));
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        return false;
    }
    mostraReceitaTotal(total);
    if (!total) {
        // Reported, not refused: with a total of 0 only a revenue of 0 passes.
        DialogService::instance().message(this, QStringLiteral("O registro de apuração do período não foi cadastrado."),
                                          MsgIcon::Warning);
        if (modo.isEmpty()) txtValorRecAtv->setFocus();
        return true;
    }
    if (modo.isEmpty()) txtCodAtividade->setFocus();
    return true;
}

// Goes step by step: the code is filled in, it exists, it is valid for the dates on screen, and
// only then is the row of the full key read. Unknown and out-of-date codes are looked for
// separately so that each gets its own message.
bool frmMovQZRCPDet::validaAtividade() {
    lblDescCodAtividade->clear();
    if (txtCodAtividade->text().trimmed().isEmpty())
        return recusa(txtCodAtividade, QStringLiteral("Código da Atividade deverá ser informado"), MsgIcon::Warning);
    const QString codigo = cprb::codigoZeros(txtCodAtividade->text(), 8);
    // Written back before any look-up, because chave() reads the code from the field.
    txtCodAtividade->setText(codigo);
    std::optional<cprb::Atividade> a;
    std::optional<QSqlRecord> linha;
    try {
        if (!cprb::atividadeExiste(codigo))
            return recusa(txtCodAtividade, QStringLiteral("Código da Atividade não cadastrado. Verifique e corrija"),
                          MsgIcon::Warning);
        marcaRotulo(lblCodAtividade, true);
        // A blank date leaves its bound out.
        a = cprb::atividadeVigente(codigo, QDate::fromString(dataArmazenadaCprb(txtInicial->typedText()),
                                                             QStringLiteral("yyyyMMdd")),
                                   QDate::fromString(dataArmazenadaCprb(txtFinal->typedText()),
                                                     QStringLiteral("yyyyMMdd")));
        if (a) linha = leDetalheCprb(chave());
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        return false;
    }
    if (!a)
        return recusa(txtCodAtividade,
                      QStringLiteral("Vigência do Código da Atividade não permite lançamento. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodAtividade->setText(a->descricao);
    m_aliquota = a->aliquota;
    txtAliquota->setText(cprb::mostraAliquota(m_aliquota));
    // From here the buttons tell whether the row exists; abreSubjanela relies on that.
    defineBotoes(linha.has_value());
    // Skipped during a validation run, and it must be: in ValidaCampos the stored row would
    // overwrite the amounts just typed, and the remembered row would be replaced by a fresh one,
    // so that another station's change would go unnoticed at the write.
    if (m_modo.isEmpty()) {
        if (linha) MostraRegistro(*linha);
        lembraLeitura(linha);
        CarregaGridsAjustesProcessos();
        txtValorRecAtv->setFocus();
    }
    return true;
}

bool frmMovQZRCPDet::validaValor(CampoCprb campo) {
    // Both arrays follow the order of CampoCprb, whose value is the index; a change to the enum
    // must be made here as well.
    QLineEdit* campos[] = {txtValorRecAtv, txtValorRecExc, txtValorRecAdc, txtBaseCalcRec, txtValorContPrev};
    QWidget* proximos[] = {txtValorRecExc, txtValorRecAdc, txtBaseCalcRec, txtValorContPrev, txtObservacao};
    const int i = static_cast<int>(campo);
    // The amounts are taken afresh from the screen, except the total and the rate, which come from
    // the members and not from the text shown.
    ValoresCprb v{m_receitaTotal,
                  m_aliquota,
                  valorDigitado(txtValorRecAtv->text()),
                  valorDigitado(txtValorRecExc->text()),
                  valorDigitado(txtValorRecAdc->text()),
                  valorDigitado(txtBaseCalcRec->text()),
                  valorDigitado(txtValorContPrev->text())};
    QString t = campos[i]->text();
    const Recusa r = confereValorCprb(campo, t, v);
    if (!r.ok()) return recusa(campos[i], r.mensagem, r.icone);
    campos[i]->setText(t);
    // Writes the derived figures that follow the checked field. A typed base is already back on
    // screen through t, so only the contribution is renewed; the contribution ends the chain and
    // renews nothing. Entering a new revenue thus resets the base to that revenue until the
    // exclusions and additions are checked again.
    if (campo != CampoCprb::Contribuicao) {
        if (campo != CampoCprb::Base) txtBaseCalcRec->setText(v.base.toDisplay(2));
        txtValorContPrev->setText(v.contribuicao.toDisplay(2));
    }
    avanca(proximos[i]);
    return true;
}

void frmMovQZRCPDet::limpaObservacao() { txtObservacao->setText(cprb::semQuebras(txtObservacao->text())); }

bool frmMovQZRCPDet::ValidaCampos() {
    limpaObservacao();
    // The order is part of the rule. The final date needs the unit and the start date to find the
    // month's total, the activity needs both dates for its validity, and the amounts need the
    // total and the rate. Revenue, exclusions and additions each rewrite the base and the
    // contribution, so those two are compared last, with the figures as just derived. The first
    // refusal ends the run.
    const std::function<bool()> passos[] = {[this] { return validaUnidade(); },
                                            [this] { return validaInicial(); },
                                            [this] { return validaFinal(); },
                                            [this] { return validaAtividade(); },
                                            [this] { return validaValor(CampoCprb::Receita); },
                                            [this] { return validaValor(CampoCprb::Exclusoes); },
                                            [this] { return validaValor(CampoCprb::Adicoes); },
                                            [this] { return validaValor(CampoCprb::Base); },
                                            [this] { return validaValor(CampoCprb::Contribuicao); }};
    for (const auto& p : passos)
        if (!emValidacao(p)) return false;
    return true;
}

// ---------------------------------------------------------------- writes

void frmMovQZRCPDet::grava(bool inclusao) {
    // The clear and end buttons stay off until the write is over, so the window can be neither
    // emptied nor closed from them halfway.
    botoesLimparFim(false);
    if (!ValidaCampos()) {
        botoesLimparFim(true);
        return;
    }
    {
        WaitCursor c;
        desabilitaManutencao();
        // Built only after the checks, which complete the dates and the code and rewrite the
        // derived amounts in the fields read here.
        const DetalheCprb d{chave(),
                            valorDigitado(txtValorRecAtv->text()),
                            valorDigitado(txtValorRecExc->text()),
                            valorDigitado(txtValorRecAdc->text()),
                            valorDigitado(txtBaseCalcRec->text()),
                            valorDigitado(txtValorContPrev->text()),
                            txtObservacao->text()};
        // False is the way out for an error that ends the program; the buttons then stay off.
        if (!gravaPorChave(linhaGravada(), inclusao, [&] { incluiDetalheCprb(d); },
                           [&] { return alteraDetalheCprb(d); }))
            return;
        CarregaGridAtividades();
        CarregaGridsAjustesProcessos();
    }
    // A row reloaded after another station's change stays on show, ready to be changed again.
    if (!recarregada()) txtUnidade->setFocus();
    botoesLimparFim(true);
}

// The row's table, condition and key values; the values must match the condition. They are read
// from the screen at the time of the call, so the key must not change between the checks and the
// write. The trailing return type lets LinhaGravada be found as a name of the class.
auto frmMovQZRCPDet::linhaGravada() const -> LinhaGravada {
    return {QStringLiteral("QZSRfDetCPrev"), reinf::condicaoDetalheCprb(), chave().params()};
}

void frmMovQZRCPDet::inclui() { grava(true); }
void frmMovQZRCPDet::altera() { grava(false); }

void frmMovQZRCPDet::exclui() {
    botoesLimparFim(false);
    {
        WaitCursor c;
        desabilitaManutencao();
        const ChaveDetalheCprb k = chave();
        int filhos = 0;
        // A count that cannot be read skips the delete altogether. That case, a No and a finished
        // delete all reach limpa at the end; a fatal error and a reloaded row leave earlier.
        if (contaParaExclusao(this, [&] { return contaFilhosDetalheCprb(k); }, filhos)) {
            bool apaga = true;
            // Only a row with adjustments or processes is asked about here; anything but Yes keeps
            // it.
            if (filhos > 0) {
                WaitCursor::Pause p;
                apaga = DialogService::instance().message(this, kPerguntaExclusao, MsgIcon::Warning,
                                                          MsgButtons::YesNo, MsgAnswer::No,
                                                          QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
            }
            if (apaga) {
                const Exclusao fim = excluiRegistro(linhaGravada(), [&] { return excluiDetalheCprb(k); });
                // The window is left as it is, buttons off, because the program is ending.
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

void frmMovQZRCPDet::limpa() {
    for (QLabel* l : {lblUnidade, lblInicial, lblFinal, lblCodAtividade}) marcaRotulo(l, false);
    for (QLineEdit* e : {txtUnidade, txtCodAtividade, txtObservacao}) e->clear();
    lblDescUnidade->clear();
    lblDescCodAtividade->clear();
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    // Reset along with their texts: validaValor works from these two members, so an old rate or
    // total would otherwise go on counting.
    m_aliquota = Valor{};
    m_receitaTotal = Valor{};
    txtAliquota->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtValorRecBrt, txtValorRecAtv, txtValorRecExc, txtValorRecAdc, txtBaseCalcRec, txtValorContPrev})
        e->setText(QStringLiteral("0"));
    lembraLeitura(std::nullopt);
    // Read after the fields are emptied, as both loads take their key from the screen. The focus
    // goes last, to the first key field.
    CarregaGridAtividades();
    CarregaGridsAjustesProcessos();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

// Puts stored values on screen without checking them. Names, rate and the month's total are not
// filled here; after browsing, revalidaUnidadeAtividade supplies them.
void frmMovQZRCPDet::MostraRegistro(const QSqlRecord& r) {
    txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    txtInicial->setTypedText(dataMostradaCprb(r.value(QStringLiteral("DataInicial")).toString()));
    txtFinal->setTypedText(dataMostradaCprb(r.value(QStringLiteral("DataFinal")).toString()));
    txtCodAtividade->setText(r.value(QStringLiteral("CodAtividade")).toString());
    txtValorRecAtv->setText(valorGrade(r.value(QStringLiteral("ValorRecAtv"))));
    txtValorRecExc->setText(valorGrade(r.value(QStringLiteral("ValorRecExc"))));
    txtValorRecAdc->setText(valorGrade(r.value(QStringLiteral("ValorRecAdc"))));
    txtBaseCalcRec->setText(valorGrade(r.value(QStringLiteral("BaseCalcRec"))));
    txtValorContPrev->setText(valorGrade(r.value(QStringLiteral("ValorContPrev"))));
    txtObservacao->setText(nfp::semBrancosFinais(r.value(QStringLiteral("Observacao")).toString()));
}

// Fills in what MostraRegistro leaves out. The answers of both checks are not used: a stored row
// stays on show even if its activity no longer passes. Running under emValidacao keeps
// validaAtividade from showing the row again and moving the focus.
void frmMovQZRCPDet::revalidaUnidadeAtividade() {
    emValidacao([this] { return validaUnidade(); });
    emValidacao([this] { return validaAtividade(); });
    // The month's total of the row shown, without a word when the regime is missing.
    const QString fim = dataArmazenadaCprb(txtFinal->typedText());
    std::optional<Valor> total;
    if (!fim.isEmpty())
        runReportingErrors(nullptr, [&] {
            total = receitaTotalRegimeCprb(gSessao().gCodigoEmp, txtUnidade->text(), fim.left(6));
        });
    mostraReceitaTotal(total);
}

void frmMovQZRCPDet::navega(bool proximo) {
    const bool segue = browseTo(
        [&] {
            // The search starts from the unit alone; dates and activity on screen play no part in
            // it. The code is padded to eight places like the one in chave().
            txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
            auto r = vizinhoDetalheCprb(gSessao().gCodigoEmp, txtUnidade->text(), proximo);
            if (!r) {
                // Past either end: from the other end of the company's units.
                txtUnidade->setText(proximo ? QString(8, QLatin1Char(' ')) : QStringLiteral("ZZZZZZZZ"));
                r = vizinhoDetalheCprb(gSessao().gCodigoEmp, txtUnidade->text(), proximo);
            }
            return r;
        },
        [this](const QSqlRecord& r) {
            MostraRegistro(r);
            lembraLeitura(r);
        });
    if (!segue) return;
    revalidaUnidadeAtividade();
    CarregaGridAtividades();
    CarregaGridsAjustesProcessos();
    // validaAtividade may have just set the buttons through defineBotoes; they go off again
    // because the focus lands on the unit, where the key may be edited.
    desabilitaManutencao();
    txtUnidade->setFocus();
}

// ---------------------------------------------------------------- grids

void frmMovQZRCPDet::CarregaGridAtividades() {
    WaitCursor c;
    QList<QStringList> linhas;
    try {
        QSqlQuery q = detalhesCprb(gSessao().gCodigoEmp, txtUnidade->text());
        while (q.next()) {
            QStringList l{dataDaGrade(q.value(0).toString()), dataDaGrade(q.value(1).toString()),
                          q.value(2).toString()};
            for (int i = 3; i <= 7; ++i) l << valorGrade(q.value(i));
            l << nfp::semBrancosFinais(DescricaoAtividadeCprb(q.value(2).toString())) << q.value(0).toString()
              << q.value(1).toString();
            for (int i = 3; i <= 7; ++i) l << chaveValor(q.value(i));
            linhas << l;
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
    }
    // The last number of an entry names the column that sorts in its place. As shown text
    // "01/02/2024" comes before "31/01/2024"; as stored, 20240131 comes before 20240201.
    QList<ColunaGrade> colunas{{QStringLiteral("Dt. Inicial"), 1, false, 9},
                               {QStringLiteral("Dt. Final"), 1, false, 10},
                               {QStringLiteral("Cod. Ativ."), 1},
                               {QStringLiteral("Receita Ativ."), 7, false, 11},
                               {QStringLiteral("Receita Exc."), 7, false, 12},
                               {QStringLiteral("Receita Adic."), 7, false, 13},
                               {QStringLiteral("Base de Calc."), 7, false, 14},
                               {QStringLiteral("Contribuição Prev."), 7, false, 15},
                               {QStringLiteral("Atividade"), 1}};
    for (int i = 9; i < 16; ++i) colunas << ColunaGrade{{}, 1, true};
    enche(grdAtivDetCP, colunas, linhas, 8);
    // The date columns hold a whole date even while the grid is empty.
    for (int col : {0, 1}) grdAtivDetCP->ajustaCelula(-1, col, 1, QStringLiteral("99/99/9999"));
}

void frmMovQZRCPDet::CarregaGridsAjustesProcessos() {
    WaitCursor c;
    const ChaveDetalheCprb k = chave();
    QList<QStringList> ajustes, processos;
    // One try for both queries: if the adjustments fail the processes are not asked for, and both
    // grids are still refilled with what was read, so no line of an earlier key stays behind.
    try {
        QSqlQuery q = ajustesCprb(k);
        while (q.next()) {
            // Kept twice: cut as MM/YYYY for column 2, so "032024" reads "03/2024", and as stored
            // in column 5, which serves sorting and is what abreSubjanela hands on.
            const QString mes = q.value(2).toString();
            const QString mm = cprb::mesMostrado(mes);
            ajustes << QStringList{textoTipoAjusteGrade(q.value(0).toString()),
                                   textoCodigoAjuste(q.value(1).toString()),
                                   mm.isEmpty() ? QString() : mm.left(2) + QLatin1Char('/') + mm.mid(2),
                                   valorGrade(q.value(3)),
                                   nfp::semBrancosFinais(q.value(4).toString()),
                                   mes,
                                   chaveValor(q.value(3))};
        }
        QSqlQuery p = processosCprb(k);
        while (p.next())
            processos << QStringList{letraTipoProcesso(p.value(0).toString()), p.value(1).toString(),
                                     p.value(2).toString(), valorGrade(p.value(3)), chaveValor(p.value(3))};
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
    }
    enche(grdCompDetCP,
          {{QStringLiteral("Tipo Ajuste"), 1},
           {QStringLiteral("Código Ajuste"), 1},
           {QStringLiteral("Período"), 4, false, 5},
           {QStringLiteral("Valor Ajuste"), 7, false, 6},
           {QStringLiteral("Descrição"), 1},
           {{}, 1, true},
           {{}, 1, true}},
          ajustes, 4);
    enche(grdProcDetCP,
          {{QStringLiteral("Tipo"), 4},
           {QStringLiteral("Nº Processo"), 1},
           {QStringLiteral("Cod. Suspensão"), 1},
           {QStringLiteral("Val. Contribuição Prev."), 7},
           {{}, 1, true}},
          processos, 3);
}

void frmMovQZRCPDet::escolheDetalhe(int linha) {
    // A line without a stored start date is not a row of the list and is ignored.
    if (linha < 0 || linha >= grdAtivDetCP->rows() || grdAtivDetCP->textMatrix(linha, 9).trimmed().isEmpty()) return;
    txtInicial->setTypedText(dataMostradaCprb(grdAtivDetCP->textMatrix(linha, 9)));
    txtFinal->setTypedText(dataMostradaCprb(grdAtivDetCP->textMatrix(linha, 10)));
    txtCodAtividade->setText(grdAtivDetCP->textMatrix(linha, 2));
    // validaFinal comes first, as it also checks the start date and fetches the month's total;
    // validaAtividade then finds the row and shows it. The unit is not touched, since the list
    // belongs to the one on screen. A disabled field is not checked.
    if (txtFinal->isEnabled() && !validaFinal()) return;
    if (txtCodAtividade->isEnabled()) validaAtividade();
}

QWidget* frmMovQZRCPDet::abreAjuste(int linha) { return abreSubjanela(true, linha); }
QWidget* frmMovQZRCPDet::abreProcesso(int linha) { return abreSubjanela(false, linha); }

QWidget* frmMovQZRCPDet::abreSubjanela(bool ajustes, int linha) {
    // Only for the row on screen once it is stored.
    emValidacao([this] { return validaAtividade(); });
    // The look-up sets this button through defineBotoes, so off means there is no stored row for
    // adjustments or processes to hang on. The caller then gets nullptr.
    if (!cmdAlterar->isEnabled()) return nullptr;
    const DetalheAberto d{chave(),
                          lblDescUnidade->text(),
                          txtInicial->typedText(),
                          txtFinal->typedText(),
                          lblDescCodAtividade->text(),
                          txtAliquota->text()};
    FlexGrid* g = ajustes ? grdCompDetCP : grdProcDetCP;
    const bool comLinha = linha >= 0 && linha < g->rows() && !g->textMatrix(linha, 0).trimmed().isEmpty();
    if (comLinha) g->setCurrentRow(linha);
    // The sub-window may still be open when this window is gone; the pointer is then null and
    // volta does nothing.
    QPointer<frmMovQZRCPDet> eu(this);
    auto volta = [eu] {
        if (eu) eu->retornoSubjanela();
    };
    if (ajustes) {
        auto* a = new frmMovQZRCPDetA;
        // The row is handed over before the window opens and the grid line after it, in both
        // branches.
        a->defineDetalhe(d);
        abreDetalheDocumento(this, a, volta);
        // Column 0 holds a word and goes back to the stored type, "Redução" to "0"; the month
        // comes from column 5, as stored, not from the shown column 2.
        if (comLinha)
            a->preencheDaGrade(tipoAjusteDaGrade(g->textMatrix(linha, 0)), g->textMatrix(linha, 1),
                               g->textMatrix(linha, 5), g->textMatrix(linha, 3), g->textMatrix(linha, 4));
        a->txtIndTipoAj->setFocus();
        return a;
    }
    auto* p = new frmMovQZRCPDetP;
    p->defineDetalhe(d);
    abreDetalheDocumento(this, p, volta);
    if (comLinha) {
        p->preencheDaGrade(g->textMatrix(linha, 0), g->textMatrix(linha, 1), g->textMatrix(linha, 2),
                           g->textMatrix(linha, 3));
        p->txtNumeroProc->setFocus();
    } else {
        p->OptEmissão.at(0)->setFocus();
    }
    return p;
}

// The loader handed over renews only the two lower grids; it does not read the row's own amounts
// again.
void frmMovQZRCPDet::retornoSubjanela() {
    reinf::returnFromSubwindow(txtPChave, cmdLimpar, [this] { CarregaGridsAjustesProcessos(); });
}

}  // namespace vexqz
