/*
 * Edits the suspensions of one process, whose key defineProcesso must set before any lookup or
 * write. The code on screen completes that key in chave(), and validaCodigo looks it up to decide
 * between including a new row and changing or deleting a stored one. Each validator checks one
 * field and moves the focus on. The lists show text while m_indicativo and m_status hold the codes
 * that are written, so whatever fills a list must set its member too. Saving runs all four
 * validators again before the row is built.
 */
#include "reinf/frmMovQZRPrS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfRegras.h"
#include "platform/Keys.h"

namespace vexqz {

using reinf::alteraSuspensao;
using reinf::ChaveProcesso;
using reinf::ChaveSuspensao;
using reinf::condicaoSuspensao;
using reinf::contaReferencias;
using reinf::dataDigitada;
using reinf::depositoAposIndicativo;
using reinf::excluiSuspensao;
using reinf::incluiSuspensao;
using reinf::leSuspensao;
using reinf::Processo;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::Suspensao;
using reinf::textoIndicativoSuspensao;
using reinf::textosIndicativoSuspensao;
using reinf::textosStatus;
using reinf::textoStatus;
using reinf::validaIndicativoSuspensao;

frmMovQZRPrS::frmMovQZRPrS(QWidget* parent) : ReinfWindow(parent) {
    auto [raiz, g] = iniciaLayout(QStringLiteral("frmMovQZRPrS"), titulo());
    QLabel* lblUnidade = nullptr;
    linhaUnidade(g, 2, lblUnidade, txtUnidade, lblDescUnidade);
    auto* tipo = novasOpcoes(QStringLiteral("Tipo de Processo"), QStringLiteral("OptEmissão"),
                             {QStringLiteral("Administrativo"), QStringLiteral("Judicial")}, OptEmissão);
    g->addWidget(tipo, 1, 0, 1, 3);
    xTipoProc = novoCampo(QStringLiteral("xTipoProc"), 1);
    xTipoProc->hide();
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 21);
    g->addWidget(novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo")), 2, 0);
    g->addWidget(txtNumeroProc, 2, 1, 1, 2);
    // These identify the parent process and are for display: chave() takes its process part from
    // m_processo, not from these widgets.
    for (QWidget* w : std::initializer_list<QWidget*>{txtUnidade, txtNumeroProc, tipo}) w->setEnabled(false);
    lblCodSuspensao = novoRotulo(QStringLiteral("lblCodSuspensao"), QStringLiteral("Código do Ind. da Suspensão"));
    txtCodSuspensao = novoCampo(QStringLiteral("txtCodSuspensao"), 14);
    g->addWidget(lblCodSuspensao, 3, 0);
    g->addWidget(txtCodSuspensao, 3, 1);
    txtIndSuspensao = novaLista(QStringLiteral("txtIndSuspensao"), textosIndicativoSuspensao());
    g->addWidget(novoRotulo(QStringLiteral("lblIndSuspensao"), QStringLiteral("Indicativo de suspensão da exigibilidade")),
                 4, 0);
    g->addWidget(txtIndSuspensao, 4, 1, 1, 3);
    txtDtDecisao = novaData(QStringLiteral("txtDtDecisao"));
    g->addWidget(novoRotulo(QStringLiteral("lblDtDecisao"), QStringLiteral("Data da decisão, sentença ou despacho.")), 5,
                 0);
    g->addWidget(txtDtDecisao, 5, 1);
    chkDeposito = new QCheckBox(QStringLiteral("Depósito do Montante Integral"), this);
    chkDeposito->setObjectName(QStringLiteral("chkDeposito"));
    g->addWidget(chkDeposito, 6, 1, 1, 2);
    txtStatusEv = novaLista(QStringLiteral("txtStatusEv"), textosStatus());
    g->addWidget(novoRotulo(QStringLiteral("lblStatusEv"), QStringLiteral("Status do Evento")), 7, 0);
    g->addWidget(txtStatusEv, 7, 1, 1, 2);
    g->setColumnStretch(3, 1);
    raiz->addStretch(1);

    montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir informações de suspensão da exigibilidade"),
                                 QStringLiteral("Alterar informações de suspensão da exigibilidade"),
                                 QStringLiteral("Excluir Informação de suspensão da exigibilidade")},
                       .navegacao = false,
                       .limparAntes = true,
                       .dicaLimpar = false});

    registra(txtCodSuspensao,
             QStringLiteral("Informe a identificação da suspensão do processo caso houver mais de uma informação de "
                            "Indicativo de Suspensão para um mesmo processo ."),
             [this] { validaCodigo(); },
             [this] {
                 // The four placeholders are filled by position from m_processo.params(), so the
                 // order of the conditions matters. m_processo is read when the lookup runs, which
                 // lets defineProcesso come after the constructor.
                 consulta(txtCodSuspensao, QStringLiteral("Selecione um Código de suspensão"),
                          QStringLiteral("SELECT DISTINCT CodSusp AS Codigo, IndSusp AS Nome FROM QZSRfContPrSu WHERE "
                                         "CodigoEmp = ? AND CodigoUnidade = ? AND TipoProcesso = ? AND NumeroProc = ? "
                                         "ORDER BY 1"),
                          m_processo.params());
             });
    registra(txtIndSuspensao, QStringLiteral("Selecione o Indicativo de suspensão da exigibilidade."),
             [this] { validaIndicativo(); });
    // activated fires on the user's choice and not when code sets the list, so filling the window
    // from a row or the grid does not run the validator.
    connect(txtIndSuspensao, &QComboBox::activated, this, [this] { validaIndicativo(); });
    registra(txtDtDecisao,
             QStringLiteral("Informe a data da decisão, sentença ou despacho administrativo. F2-Consultar o Calendário."),
             [this] { validaData(); }, [this] { calendario(txtDtDecisao); });
    registra(txtStatusEv, QStringLiteral("Selecione o status para envio."), [this] { validaStatus(); });
    connect(txtStatusEv, &QComboBox::activated, this, [this] { validaStatus(); });

    connectButtons(this);
    desabilitaManutencao();
    resize(720, 340);
}

// Unit and number go through padTexto with widths 8 and 21 before they are kept, so chave(), the
// lookup query and the display share one form of the key.
void frmMovQZRPrS::defineProcesso(const ChaveProcesso& processo, const QString& nomeUnidade) {
    m_processo = processo;
    m_processo.unidade = padTexto(processo.unidade, 8);
    m_processo.numero = padTexto(processo.numero, 21);
    txtUnidade->setText(m_processo.unidade);
    lblDescUnidade->setText(nomeUnidade);
    xTipoProc->setText(processo.tipo);
    // Type "2" marks the second option (Judicial); any other value falls to the first.
    OptEmissão.at(processo.tipo == QLatin1String("2") ? 1 : 0)->setChecked(true);
    txtNumeroProc->setText(m_processo.numero);
}

// Fills the window from the grid's cells without reading the database. The buttons are not
// touched: validaCodigo still has to decide which of them apply.
void frmMovQZRPrS::preencheDaGrade(const QString& codigo, const QString& indicativo, const QString& data,
                                   bool deposito, const QString& status) {
    txtCodSuspensao->setText(codigo);
    // The grid's cells name the entries, or the codes no entry carries, as stored.
    showCell(txtIndSuspensao, indicativo);
    // The cell's first two characters are the code: a cell that begins with "03" gives "03",
    // whatever text follows. The status below keeps one character in the same way.
    m_indicativo = indicativo.left(2);
    // The date box takes bare digits, so "25/03/2024" goes in as "25032024", the same form
    // validaData and MostraSuspensao use.
    txtDtDecisao->setTypedText(QString(data).remove(QLatin1Char('/')));
    chkDeposito->setChecked(deposito);
    showCell(txtStatusEv, status);
    m_status = status.left(1);
}

// Back on the code, the user may be about to name another suspension, so the buttons chosen for
// the previous one are withdrawn until validaCodigo runs again.
void frmMovQZRPrS::focoRecebido(QWidget* campo) {
    if (campo == txtCodSuspensao) {
        desabilitaManutencao();
        marcaRotulo(lblCodSuspensao, false);
    }
}

ChaveSuspensao frmMovQZRPrS::chave() const { return {m_processo, txtCodSuspensao->text()}; }

// Normalises the code and looks it up. An unknown code is no error, as that is how a new
// suspension starts; only a failed read returns false, and it leaves the buttons as they were.
bool frmMovQZRPrS::validaCodigo() {
    txtCodSuspensao->setText(padTexto(TiraApostrofo(txtCodSuspensao->text()), 14));
    std::optional<QSqlRecord> r;
    if (!runReportingErrors(nullptr, [&] { r = leSuspensao(chave()); })) return false;
    // With m_modo set the fields are left alone, since showing the stored row would overwrite what
    // the user typed. The remembered reading then stays that of the earlier lookup.
    if (m_modo.isEmpty()) {
        if (r) MostraSuspensao(*r);
        lembraLeitura(r);
    }
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    marcaRotulo(lblCodSuspensao, true);
    avanca(txtIndSuspensao);
    return true;
}

bool frmMovQZRPrS::validaIndicativo() {
    QString codigo;
    // Which indicators are accepted depends on the process type. m_indicativo is assigned after
    // the refusal test, so a refused entry leaves the previous code in place.
    const Recusa r = validaIndicativoSuspensao(m_processo.tipo, listTextToCheck(txtIndSuspensao), &codigo);
    if (!r.ok()) return recusa(txtIndSuspensao, r.mensagem, r.icone);
    m_indicativo = codigo;
    if (m_modo.isEmpty()) chkDeposito->setChecked(depositoAposIndicativo(codigo, chkDeposito->isChecked()));
    avanca(txtDtDecisao);
    return true;
}

bool frmMovQZRPrS::validaData() {
    const QString t = txtDtDecisao->typedText().trimmed();
    // An empty date and an unreadable one are refused with separate messages; an accepted one is
    // rewritten as eight digits, 5 March 2024 becoming "05032024".
    if (t.isEmpty())
        return recusa(txtDtDecisao, QStringLiteral("Data deverá ser informada. Verifique e corrija."), MsgIcon::Warning);
    const QDate d = dataDigitada(t);
    if (!d.isValid())
        return recusa(txtDtDecisao, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    txtDtDecisao->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    avanca(txtStatusEv);
    return true;
}

bool frmMovQZRPrS::validaStatus() {
    const QString t = listTextToCheck(txtStatusEv).trimmed();
    // The empty test must come first, because the next one reads the first character. Only that
    // character counts: it must be 1 to 5, and the rest of the text is ignored.
    if (t.isEmpty()) return recusa(txtStatusEv, QStringLiteral("Status deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("12345").contains(t.at(0)))
        return recusa(txtStatusEv, QStringLiteral("Status inválido, verifique e corrija"), MsgIcon::Warning);
    m_status = t.left(1);
    // validaCodigo enables either include or change, so the focus lands on the one that fits the
    // code.
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Stops at the first refusal, so the user deals with one field at a time. The code goes first
// because it settles the key.
bool frmMovQZRPrS::ValidaSuspensao() {
    return emValidacao([this] { return validaCodigo(); }) && emValidacao([this] { return validaIndicativo(); }) &&
           emValidacao([this] { return validaData(); }) && emValidacao([this] { return validaStatus(); });
}

void frmMovQZRPrS::grava(bool inclusao) {
    gravaValidado([this] { return ValidaSuspensao(); },
                  [&] {
                      // Built inside the lambda, not before the call, so that it picks up the
                      // padded code and the members ValidaSuspensao has just set.
                      const Suspensao s{chave(), m_indicativo, dataDigitada(txtDtDecisao->typedText()),
                                        chkDeposito->isChecked(), m_status};
                      gravaPorChave(
                          linhaGravada(), inclusao, [&] { incluiSuspensao(s); }, [&] { return alteraSuspensao(s); });
                  },
                  txtCodSuspensao);
}

void frmMovQZRPrS::inclui() { grava(true); }
void frmMovQZRPrS::altera() { grava(false); }

void frmMovQZRPrS::exclui() {
    // The key is taken once, so the count of references and the delete address the same
    // suspension.
    const ChaveSuspensao k = chave();
    if (!excluiPerguntando(linhaGravada(), [&] { return contaReferencias(k).total(); }, [&] { excluiSuspensao(k); }) &&
        recarregada())
        return;  // another station's change stays on show
    limpa();
}

auto frmMovQZRPrS::linhaGravada() const -> LinhaGravada {
    // The parameters fill the condition's placeholders by position, so chave().params() and
    // condicaoSuspensao() must change together.
    return {QStringLiteral("QZSRfContPrSu"), condicaoSuspensao(), chave().params()};
}

// Empties only the code and forgets the row read. Indicator, date, deposit and status keep their
// values, in step with their members.
void frmMovQZRPrS::limpa() {
    marcaRotulo(lblCodSuspensao, false);
    txtCodSuspensao->clear();
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    txtCodSuspensao->setFocus();
}

void frmMovQZRPrS::MostraSuspensao(const QSqlRecord& r) {
    txtCodSuspensao->setText(r.value(QStringLiteral("CodSusp")).toString());
    m_indicativo = r.value(QStringLiteral("IndSusp")).toString();
    showCode(txtIndSuspensao, m_indicativo);
    // Only a stored "S" ticks the box; any other value, null included, clears it.
    chkDeposito->setChecked(r.value(QStringLiteral("IndDeposito")).toString() == QLatin1String("S"));
    const QDate d = dataDoBanco(r.value(QStringLiteral("DtDecisao")));
    // A row without a valid date shows an empty field, which validaData refuses until a date is
    // typed.
    txtDtDecisao->setTypedText(d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString());
    m_status = r.value(QStringLiteral("StatusEv")).toString().trimmed();
    showCode(txtStatusEv, m_status);
}

}  // namespace vexqz
