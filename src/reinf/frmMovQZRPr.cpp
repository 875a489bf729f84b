/*
 * Maintains the administrative and judicial processes of a company's units, with a second grid for
 * the tax suspensions of the process on show. Validating the unit loads the process grid;
 * validating the number reads the process, sets the maintenance buttons and loads the suspensions.
 * m_tipo, m_autoria and m_status mirror the option buttons and the status list, and they, not the
 * widgets, are what gets written, so code that changes one side must change the other. A save runs
 * every check again in a fixed order. Suspensions are edited in a window of their own, and its
 * return refreshes their grid.
 */
#include "reinf/frmMovQZRPr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfRegras.h"
#include "reinf/frmMovQZRPrS.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "platform/Keys.h"

namespace vexqz {

using reinf::alteraProcesso;
using reinf::chaveData;
using reinf::ChaveProcesso;
using reinf::condicaoProcesso;
using reinf::contaReferencias;
using reinf::dataDigitada;
using reinf::dataGrade;
using reinf::excluiProcesso;
using reinf::incluiProcesso;
using reinf::leProcesso;
using reinf::letraTipoProcesso;
using reinf::Processo;
using reinf::ReinfWindow;
using reinf::textoIndicativoSuspensao;
using reinf::textosIndicativoSuspensao;
using reinf::textosStatus;
using reinf::textoStatus;

namespace {
const QString kDicaGrade =
    QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2 - Copia seleção");
}

// Creates the fields and grids, registers each field's hint, Enter action and F2 lookup, and loads
// the state list. limpa comes last because it resets all of these widgets and queries both grids.
frmMovQZRPr::frmMovQZRPr(QWidget* parent) : ReinfWindow(parent) {
    auto [raiz, g] = iniciaLayout(QStringLiteral("frmMovQZRPr"), titulo());

    linhaUnidade(g, 3, lblUnidade, txtUnidade, lblDescUnidade);
    auto* tipo = novasOpcoes(QStringLiteral("Tipo de Processo"), QStringLiteral("OptEmissão"),
                             {QStringLiteral("Administrativo"), QStringLiteral("Judicial")}, OptEmissão);
    g->addWidget(tipo, 1, 0, 1, 3);
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 21);
    g->addWidget(lblNumeroProc, 2, 0);
    g->addWidget(txtNumeroProc, 2, 1, 1, 2);
    txtDtIniVal = novaData(QStringLiteral("txtDtIniVal"));
    txtDtFimVal = novaData(QStringLiteral("txtDtFimVal"));
    g->addWidget(novoRotulo(QStringLiteral("lblDtIniVal"), QStringLiteral("Inicio da Validade")), 3, 0);
    g->addWidget(txtDtIniVal, 3, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblDtFimVal"), QStringLiteral("Término da Validade")), 3, 2);
    g->addWidget(txtDtFimVal, 3, 3);
    txtStatusEv = novaLista(QStringLiteral("txtStatusEv"), textosStatus());
    g->addWidget(novoRotulo(QStringLiteral("lblStatusEv"), QStringLiteral("Status do Evento")), 4, 0);
    g->addWidget(txtStatusEv, 4, 1, 1, 2);
    auto* autoria = novasOpcoes(QStringLiteral("Autoria"), QStringLiteral("OptAutoria"),
                                {QStringLiteral("Próprio contribuinte"), QStringLiteral("Outra entidade ou empresa")},
                                OptAutoria);
    g->addWidget(autoria, 5, 0, 1, 3);
    txtIDVara = novoCampo(QStringLiteral("txtIDVara"), 4);
    g->addWidget(novoRotulo(QStringLiteral("lblIDVara"), QStringLiteral("Id. da Vara")), 6, 0);
    g->addWidget(txtIDVara, 6, 1);
    txtEstado = novaLista(QStringLiteral("txtEstado"), {});
    g->addWidget(novoRotulo(QStringLiteral("lblEstado"), QStringLiteral("Estado")), 6, 2);
    g->addWidget(txtEstado, 6, 3);
    txtCidade = novoCampo(QStringLiteral("txtCidade"), 7);
    lblNomeCidade = novaDescricao(QStringLiteral("lblNomeCidade"));
    g->addWidget(novoRotulo(QStringLiteral("lblCidade"), QStringLiteral("Cidade")), 7, 0);
    g->addWidget(txtCidade, 7, 1);
    g->addWidget(lblNomeCidade, 7, 2, 1, 3);
    g->setColumnStretch(4, 1);
    // Never visible. retornoSuspensao and focoRecebido both hand it to their helpers, which makes
    // it the link between closing the suspension window and reloading the suspensions.
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();

    raiz->addWidget(novoRotulo(QStringLiteral("lblProcessos"), QStringLiteral("Processos")));
    grdConsultaT = novaGrade(QStringLiteral("grdConsultaT"), kDicaGrade);
    // Wide enough for the ten columns of the process grid.
    grdConsultaT->setMinimumWidth(grdConsultaT->fontMetrics().horizontalAdvance(QString(120, QLatin1Char('0'))));
    raiz->addWidget(grdConsultaT, 2);
    raiz->addWidget(novoRotulo(QStringLiteral("lblSuspensoes"),
                               QStringLiteral("Informações de Suspensão de Exibilidade de tributos do Processo")));
    grdConsulta = novaGrade(QStringLiteral("grdConsulta"), kDicaGrade);
    raiz->addWidget(grdConsulta, 1);
    // One sort direction for both grids, turned at every heading click.
    FlexGrid::shareSortDirection({grdConsultaT, grdConsulta});

    montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir Processo"), QStringLiteral("Alterar informações do Processo"),
                                 QStringLiteral("Excluir o Processo")},
                       .limparAntes = true});

    // The lookups keep this copy of the company code for the life of the window, while chave()
    // asks the session each time.
    const QString empresa = gSessao().gCodigoEmp;
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, empresa] {
                 consulta(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                          QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                          {empresa});
             });
    // Both option groups have two buttons, so one loop wires them: index 0 stands for "1" and
    // index 1 for "2". Enter goes through click(), which emits clicked and so updates the member
    // too. setChecked does not emit it, which is why defineTipo, limpa and MostraProcesso set the
    // members themselves.
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = OptEmissão.at(i);
        registra(o, QStringLiteral("Selecione o tipo de processo"), [o] { o->click(); });
        connect(o, &QRadioButton::clicked, this, [this, i] { m_tipo = i == 0 ? QStringLiteral("1") : QStringLiteral("2"); });
        QRadioButton* a = OptAutoria.at(i);
        registra(a, QStringLiteral("Selecione a autoria do processo"), [a] { a->click(); });
        connect(a, &QRadioButton::clicked, this, [this, i] { m_autoria = QString::number(i + 1); });
    }
    registra(txtNumeroProc, QStringLiteral("Informe a identificação do processo."), [this] { validaNumero(); },
             [this, empresa] {
                 consulta(txtNumeroProc, QStringLiteral("Selecione um Processo"),
                          QStringLiteral("SELECT DISTINCT NumeroProc AS Codigo, CodigoUnidade AS Nome FROM QZSRfContPr "
                                         "WHERE CodigoEmp = ? ORDER BY 1"),
                          {empresa});
             });
    registra(txtDtIniVal,
             QStringLiteral("Informe a data de início da validade das informações prestadas no evento. Deve ser igual "
                            "ou posterior à data inicial de implantação da EFD-Reinf. F2-Consultar o Calendário."),
             [this] { validaDtIniVal(); }, [this] { calendario(txtDtIniVal); });
    registra(txtDtFimVal,
             QStringLiteral("Informe a data de e término da validade das informações, se houver. F2-Consultar o "
                            "Calendário."),
             [this] { validaDtFimVal(); }, [this] { calendario(txtDtFimVal); });
    registra(txtStatusEv, QStringLiteral("Selecione o status para envio."), [this] { validaStatus(); });
    // activated is emitted for a choice made by the user, not for one set by program, so showing a
    // stored process does not run this check or move the focus.
    connect(txtStatusEv, &QComboBox::activated, this, [this] { validaStatus(); });
    registra(txtIDVara, QStringLiteral("Código de identificação da vara"), [this] { validaVara(); });
    registra(txtEstado, QStringLiteral("Unidade da Federação da Vara (2 caracteres)"), [this] { validaEstado(); });
    connect(txtEstado, &QComboBox::activated, this, [this] { validaEstado(); });
    registra(txtCidade, QStringLiteral("Código do IBGE da Cidade da Vara. F2 - Consulta Códigos do IBGE"),
             [this] { validaCidade(); },
             [this] {
                 // With a state chosen the list holds only its cities, otherwise those of all
                 // states. The bound values must follow the same choice, as only the first query
                 // has no placeholder.
                 const QString uf = listCode(txtEstado).trimmed();
                 consulta(txtCidade, QStringLiteral("Selecione uma Cidade"),
                          uf.isEmpty() ? QStringLiteral("SELECT COD_MUNIC_IBGE AS Codigo, MUNICIPIO AS Nome FROM "
                                                        "GRLAMUNI ORDER BY MUNICIPIO, COD_MUNIC_IBGE")
                                       : QStringLiteral("SELECT COD_MUNIC_IBGE AS Codigo, MUNICIPIO AS Nome FROM "
                                                        "GRLAMUNI WHERE UNIDADE_FEDERACAO = ? ORDER BY MUNICIPIO, "
                                                        "COD_MUNIC_IBGE"),
                          uf.isEmpty() ? QVariantList{} : QVariantList{uf});
             });
    registra(cmdLimpar, QString());

    connectButtons(this);
    connect(grdConsultaT, &FlexGrid::rowDoubleClicked, this, [this](int r) { escolheProcesso(r); });
    connect(grdConsulta, &FlexGrid::rowDoubleClicked, this, [this](int r) { abreSuspensao(r); });

    runReportingErrors(nullptr, [this] {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO"));
        while (q.next()) txtEstado->addItem(q.value(0).toString());
        // A combo box selects its first item as soon as one is added. Without this the form would
        // open with a state nobody chose.
        txtEstado->setCurrentIndex(-1);
    });
    desabilitaManutencao();
    resize(860, 640);
    limpa();
}

void frmMovQZRPr::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// Coming back to a key field withdraws the maintenance buttons, because the key may be about to
// change. The unit also unmarks the number, which is only meaningful within a unit; the number
// leaves the unit marked. For the other fields the helper gets the chance to reload the
// suspensions after a return from their window.
void frmMovQZRPr::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade) {
        desabilitaManutencao();
        marcaRotulo(lblUnidade, false);
        marcaRotulo(lblNumeroProc, false);
        proposeFirstUnit(txtUnidade);
    } else if (campo == txtNumeroProc) {
        desabilitaManutencao();
        marcaRotulo(lblNumeroProc, false);
    } else {
        reloadOnReturn(campo, cmdLimpar, txtPChave, [this] { CarregaGridSuspensoes(); });
    }
}

// Builds the key from the form at the moment of the call. validaNumero must have brought the
// number to its stored width first, and m_tipo must match the option shown, or another process is
// addressed.
ChaveProcesso frmMovQZRPr::chave() const {
    return {gSessao().gCodigoEmp, txtUnidade->text(), m_tipo, txtNumeroProc->text()};
}

// Sets member and option button together. Anything other than "2" counts as "1", so an empty or
// unknown type becomes administrative.
void frmMovQZRPr::defineTipo(const QString& tipo) {
    m_tipo = tipo == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    OptEmissão.at(m_tipo == QLatin1String("1") ? 0 : 1)->setChecked(true);
}

// Adds to the base class check what this form needs. Only on the user's own entry does it load the
// unit's processes and move to the number; in the recheck before a save it must leave grid and
// focus alone.
bool frmMovQZRPr::validaUnidade() {
    if (!ReinfWindow::validaUnidade(txtUnidade, lblDescUnidade, nullptr)) return false;
    marcaRotulo(lblUnidade, true);
    if (m_modo.isEmpty()) {
        CarregaGridProcessos();
        txtNumeroProc->setFocus();
    }
    return true;
}

// Looks the process up by unit, type and number, and decides between adding and changing. The type
// has to be set before the call, since the same number under the other type is a different
// process.
bool frmMovQZRPr::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo."), MsgIcon::Warning);
    // The field is rewritten at the full 21 characters before the read, because chave() takes the
    // number from it.
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 21));
    std::optional<QSqlRecord> r;
    if (!runReportingErrors(nullptr, [&] { r = leProcesso(chave()); })) return false;
    // In the recheck before a save the stored row is not shown, as it would replace the changes
    // about to be written.
    if (m_modo.isEmpty()) {
        if (r) MostraProcesso(*r);
        // Called for a missing process as well, so that a row read earlier is not taken for this
        // one.
        lembraLeitura(r);
    }
    // Set in both modes: a stored process can be changed or deleted, an unknown one only added.
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    marcaRotulo(lblNumeroProc, true);
    if (m_modo.isEmpty()) {
        // A stored process shows its unit's and city's names; a new one has no city yet to
        // refuse (its message would take the focus from the start of validity).
        if (r) revalidaUnidadeCidade();
        CarregaGridSuspensoes();
        txtDtIniVal->setFocus();
    }
    return true;
}

// The start date is required. It is written back as eight digits, so 5 March 2024 becomes 05032024
// whichever accepted form was typed.
bool frmMovQZRPr::validaDtIniVal() {
    const QString t = txtDtIniVal->typedText().trimmed();
    if (t.isEmpty()) return recusa(txtDtIniVal, QStringLiteral("Informe a data."), MsgIcon::Warning);
    const QDate d = dataDigitada(t);
    if (!d.isValid()) return recusa(txtDtIniVal, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    txtDtIniVal->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    avanca(txtDtFimVal);
    return true;
}

// The end date may stay blank, for a process still valid. A date given must not lie after the
// current day of DataServidor() nor before the start; both limits are inclusive, so a process may
// begin and end today.
bool frmMovQZRPr::validaDtFimVal() {
    const QString t = txtDtFimVal->typedText().trimmed();
    if (t.isEmpty()) {
        avanca(txtIDVara);
        return true;
    }
    const QDate d = dataDigitada(t);
    if (!d.isValid()) return recusa(txtDtFimVal, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    txtDtFimVal->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(txtDtFimVal, QStringLiteral("Data não pode ser a futuro. Verifique e corrija."), MsgIcon::Warning);
    // The start is checked first, since the comparison below needs a valid date on both sides.
    if (!emValidacao([this] { return validaDtIniVal(); })) return false;
    if (d < dataDigitada(txtDtIniVal->typedText()))
        return recusa(txtDtFimVal,
                      QStringLiteral("Data de término não pode ser menor que a de inicío. Verifique e corrija."),
                      MsgIcon::Warning);
    avanca(txtIDVara);
    return true;
}

// Only the first character counts: a text beginning with 3 gives status "3". It must be one of 1
// to 5.
bool frmMovQZRPr::validaStatus() {
    const QString t = listTextToCheck(txtStatusEv).trimmed();
    if (t.isEmpty()) return recusa(txtStatusEv, QStringLiteral("Status deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("12345").contains(t.at(0)))
        return recusa(txtStatusEv, QStringLiteral("Status inválido, verifique e corrija"), MsgIcon::Warning);
    // processo() writes this member and not the text of the list, so a status that skipped this
    // check would not be saved.
    m_status = t.left(1);
    avanca(txtIDVara);
    return true;
}

// The court identification is required and is brought to four characters before the focus moves
// on.
bool frmMovQZRPr::validaVara() {
    if (txtIDVara->text().trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Informe a identificação da vara"), MsgIcon::None);
        return false;
    }
    txtIDVara->setText(padTexto(TiraApostrofo(txtIDVara->text()), 4));
    avanca(txtEstado);
    return true;
}

// Cuts the text to two characters and accepts it only if the state table has it. The accepted
// state is put back into the list, where validaCidade reads it as half of its lookup.
bool frmMovQZRPr::validaEstado() {
    const QString uf = TiraApostrofo(listTextToCheck(txtEstado)).left(2);
    bool existe = false;
    if (!runReportingErrors(nullptr, [&] {
            existe = gBancoDados().exists(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE "
                                                         "UNIDADE_FEDERACAO = ?"),
                                          {uf});
        }))
        return false;
    if (!existe) return recusa(txtEstado, QStringLiteral("UF inválida"), MsgIcon::Warning);
    txtEstado->setCurrentText(uf);
    avanca(txtCidade);
    return true;
}

// The city is looked up by state and code together, so a valid code from another state is refused.
// The state therefore has to be settled first. The old name is cleared at the start and returns
// only when the lookup succeeds.
bool frmMovQZRPr::validaCidade() {
    lblNomeCidade->clear();
    if (txtCidade->text().trimmed().isEmpty())
        return recusa(txtEstado, QStringLiteral("Código do IBGE para cidade inválido"), MsgIcon::Warning);
    txtCidade->setText(padTexto(TiraApostrofo(txtCidade->text()).trimmed(), 7));
    std::optional<QSqlRecord> r;
    if (!runReportingErrors(nullptr, [&] {
            r = gBancoDados().first(QStringLiteral("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND "
                                                   "COD_MUNIC_IBGE = ?"),
                                    {listCode(txtEstado), txtCidade->text()});
        }))
        return false;
    if (!r)
        return recusa(txtCidade, QStringLiteral("Código do IBGE para cidade inválido, verifique e corrija."),
                      MsgIcon::Warning);
    lblNomeCidade->setText(r->value(0).toString().trimmed());
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Repeats every check before a write and stops at the first refusal. The order matters: the type
// must be known before the number, which is looked up with it, and the state before the city.
bool frmMovQZRPr::ValidaProcesso() {
    // Runs one check of this class under emValidacao, so that it behaves as part of a save and not
    // as the user's Enter in that field.
    auto v = [this](bool (frmMovQZRPr::*f)()) { return emValidacao([this, f] { return (this->*f)(); }); };
    if (!v(&frmMovQZRPr::validaUnidade)) return false;
    if (!OptEmissão.at(0)->isChecked() && !OptEmissão.at(1)->isChecked()) {
        DialogService::instance().message(this, QStringLiteral("Informe o tipo de processo"), MsgIcon::None);
        return false;
    }
    if (!v(&frmMovQZRPr::validaNumero) || !v(&frmMovQZRPr::validaDtIniVal) || !v(&frmMovQZRPr::validaDtFimVal) ||
        !v(&frmMovQZRPr::validaStatus))
        return false;
    if (!OptAutoria.at(0)->isChecked() && !OptAutoria.at(1)->isChecked()) {
        DialogService::instance().message(this, QStringLiteral("Informe a autoria do processo"), MsgIcon::None);
        return false;
    }
    return v(&frmMovQZRPr::validaVara) && v(&frmMovQZRPr::validaEstado) && v(&frmMovQZRPr::validaCidade);
}

// Gathers the record to be written. It checks nothing itself and relies on ValidaProcesso having
// just rewritten the fields to their stored widths. Type, authorship and status come from the
// members.
Processo frmMovQZRPr::processo() const {
    Processo p;
    p.chave = chave();
    p.inicio = dataDigitada(txtDtIniVal->typedText());
    // Can come from an empty field, since validaDtFimVal lets a process have no end date.
    p.fim = dataDigitada(txtDtFimVal->typedText());
    p.autoria = m_autoria;
    p.uf = listCode(txtEstado);
    p.municipio = txtCidade->text();
    p.vara = txtIDVara->text();
    p.status = m_status;
    return p;
}

// Hands over both ways of writing, with inclusao telling which one applies. processo() is called
// inside the lambdas, so it sees the fields after validation. The grids are reloaded only when the
// write reports success.
void frmMovQZRPr::grava(bool inclusao) {
    gravaValidado([this] { return ValidaProcesso(); },
                  [&] {
                      if (gravaPorChave(
                              linhaGravada(), inclusao, [&] { incluiProcesso(processo()); }, [&] { return alteraProcesso(processo()); })) {
                          CarregaGridProcessos();
                          CarregaGridSuspensoes();
                      }
                  },
                  txtUnidade);
}

// Names the row for the shared write and delete steps. The condition's placeholders and
// chave().params() must agree in number and order.
auto frmMovQZRPr::linhaGravada() const -> LinhaGravada {
    return {QStringLiteral("QZSRfContPr"), condicaoProcesso(), chave().params()};
}

void frmMovQZRPr::inclui() { grava(true); }
void frmMovQZRPr::altera() { grava(false); }

void frmMovQZRPr::exclui() {
    // One copy of the key serves both the count of references and the deletion, so the two concern
    // the same process even if a field changes in between.
    const ChaveProcesso k = chave();
    // recarregada() is asked only when the deletion did not go through. In every other case the
    // form is cleared below.
    if (!excluiPerguntando(linhaGravada(), [&] { return contaReferencias(k).total(); }, [&] { excluiProcesso(k); },
                           [this] {
                               CarregaGridProcessos();
                               CarregaGridSuspensoes();
                           }) &&
        recarregada())
        return;  // another station's change stays on show
    limpa();
}

// Empties the form and sets the defaults of a new process: type "1", authorship "1" and status
// "1". Members and widgets are set side by side, because changes made by program do not reach the
// handlers that normally keep them equal.
void frmMovQZRPr::limpa() {
    marcaRotulo(lblUnidade, false);
    marcaRotulo(lblNumeroProc, false);
    for (QLineEdit* e : {txtUnidade, txtNumeroProc, txtIDVara, txtCidade}) e->clear();
    lblDescUnidade->clear();
    lblNomeCidade->clear();
    txtDtIniVal->setTypedText(QString());
    txtDtFimVal->setTypedText(QString());
    defineTipo(QStringLiteral("1"));
    OptAutoria.at(0)->setChecked(true);
    m_autoria = QStringLiteral("1");
    // A new process is one to send: the status of the row shown before would leave it out of R-1070.
    m_status = QStringLiteral("1");
    // The list position is found through the status text, so it does not depend on codes and
    // positions running in step.
    txtStatusEv->setCurrentIndex(textosStatus().indexOf(textoStatus(m_status)));
    lembraLeitura(std::nullopt);
    // Loaded after the key fields are cleared: both queries read those fields, and earlier they
    // would bring back the rows of the previous unit and process.
    CarregaGridProcessos();
    CarregaGridSuspensoes();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

// Copies a stored row into the form under mode "V", which keeps m_modo from being empty while the
// fields change. Dates that are not valid are shown blank, and an authorship other than "2" counts
// as "1". The names of unit and city are not filled here; callers follow with
// revalidaUnidadeCidade.
void frmMovQZRPr::MostraProcesso(const QSqlRecord& r) {
    comModo(QStringLiteral("V"), [&] {
        txtUnidade->setText(r.value(QStringLiteral("CODIGOUNIDADE")).toString());
        defineTipo(r.value(QStringLiteral("TipoProcesso")).toString());
        txtNumeroProc->setText(r.value(QStringLiteral("NumeroProc")).toString());
        const QDate ini = dataDoBanco(r.value(QStringLiteral("DtIniVal")));
        const QDate fim = dataDoBanco(r.value(QStringLiteral("DtFimVal")));
        txtDtIniVal->setTypedText(ini.isValid() ? ini.toString(QStringLiteral("ddMMyyyy")) : QString());
        txtDtFimVal->setTypedText(fim.isValid() ? fim.toString(QStringLiteral("ddMMyyyy")) : QString());
        m_status = r.value(QStringLiteral("StatusEv")).toString().trimmed();
        showCode(txtStatusEv, m_status);
        m_autoria = r.value(QStringLiteral("Autoria")).toString() == QLatin1String("2") ? QStringLiteral("2")
                                                                                         : QStringLiteral("1");
        OptAutoria.at(m_autoria == QLatin1String("1") ? 0 : 1)->setChecked(true);
        txtIDVara->setText(r.value(QStringLiteral("idVara")).toString());
        txtCidade->setText(r.value(QStringLiteral("MunVara")).toString());
        showCode(txtEstado, r.value(QStringLiteral("UfVara")).toString());
    });
}

// Fetches the names of unit and city by running their checks. It calls the base class version of
// the unit check, because the one of this class would also mark the label and, on the user's
// entry, reload the grid.
void frmMovQZRPr::revalidaUnidadeCidade() {
    emValidacao([this] { return ReinfWindow::validaUnidade(txtUnidade, lblDescUnidade, nullptr); });
    // A state no item carries names no city: the write tells the state, not the showing of the row.
    if (listItem(txtEstado) >= 0) emValidacao([this] { return validaCidade(); });
}

// Lists the processes of the unit in the field, latest start first. The unit is padded to eight
// characters here, so the method also works before validaUnidade has run. Rows are collected first
// and handed over in one go; after a failed query the grid is filled with an empty list, not left
// with the rows of another unit.
void frmMovQZRPr::CarregaGridProcessos() {
    QList<QStringList> linhas;
    runReportingErrors(nullptr, [&] {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT TipoProcesso, NumeroProc, DtIniVal, DtFimVal, Autoria, UfVara, MunVara, idVara, "
                           "StatusEv, UltEnvio FROM QZSRfContPr WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                           "ORDER BY DtIniVal DESC"),
            {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8)});
        // The cells do not follow the order of the SELECT: court, city and state come from its
        // positions 7, 6 and 5. Cells 10 to 12 repeat the three dates as chaveData values.
        while (q.next())
            linhas << QStringList{letraTipoProcesso(q.value(0).toString()),
                                  nfp::semBrancosFinais(q.value(1).toString()),
                                  dataGrade(q.value(2)),
                                  dataGrade(q.value(3)),
                                  q.value(4).toString() == QLatin1String("1") ? QStringLiteral("Contribuinte")
                                                                              : QStringLiteral("Outro"),
                                  nfp::semBrancosFinais(q.value(7).toString()),
                                  q.value(6).toString(),
                                  q.value(5).toString(),
                                  textoStatus(q.value(8).toString()),
                                  dataGrade(q.value(9)),
                                  chaveData(q.value(2)),
                                  chaveData(q.value(3)),
                                  chaveData(q.value(9))};
    });
    // The last number of a date column names the cell it sorts by: start uses 10, end 11 and last
    // sending 12. Sorted by the displayed text, the dates would not come out in time order. Adding
    // or removing a column means renumbering these.
    enche(grdConsultaT,
          {{QStringLiteral("Tipo"), 4}, {QStringLiteral("Nº Processo"), 1}, {QStringLiteral("Inicio Val."), 4, false, 10},
           {QStringLiteral("Fim Val."), 4, false, 11}, {QStringLiteral("Autoria"), 4}, {QStringLiteral("Id Vara"), 1},
           {QStringLiteral("Cidade"), 1}, {QStringLiteral("UF"), 1}, {QStringLiteral("Status"), 1},
           {QStringLiteral("Ult. Envio"), 4, false, 12}, {{}, 1, true}, {{}, 1, true}, {{}, 1, true}},
          linhas, 1);
}

// Lists the suspensions of the process in the key fields, by code and then indicator. With an
// incomplete key the query finds nothing and the grid is emptied, which limpa relies on.
void frmMovQZRPr::CarregaGridSuspensoes() {
    QList<QStringList> linhas;
    runReportingErrors(nullptr, [&] {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT CodSusp, IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio FROM QZSRfContPrSu "
                           "WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TipoProcesso = ? AND NumeroProc = ? "
                           "ORDER BY 1, 2"),
            chave().params());
        // itemOrCode gets the list of texts and the stored code for indicator and status. Cells 6
        // and 7 repeat the two dates as sort values.
        while (q.next())
            linhas << QStringList{nfp::semBrancosFinais(q.value(0).toString()),
                                  itemOrCode(textosIndicativoSuspensao(), q.value(1).toString()),
                                  dataGrade(q.value(2)),
                                  q.value(3).toString(),
                                  itemOrCode(textosStatus(), q.value(4).toString()),
                                  dataGrade(q.value(5)),
                                  chaveData(q.value(2)),
                                  chaveData(q.value(5))};
    });
    // Decision date and last sending sort by cells 6 and 7, as in the process grid.
    enche(grdConsulta,
          {{QStringLiteral("Código"), 1}, {QStringLiteral("Indicativo"), 1}, {QStringLiteral("Data"), 4, false, 6},
           {QStringLiteral("Dep. Montante Integral"), 4}, {QStringLiteral("Status do Evento"), 1},
           {QStringLiteral("Ult. Envio"), 4, false, 7}, {{}, 1, true}, {{}, 1, true}},
          linhas, 1);
}

// Takes only type and number from the grid row and lets validaNumero read the rest from the
// database, so the form shows the current record and not the list's copy. "A" in the first cell
// means type "1", any other letter "2". The type goes first because the lookup uses it. Rows with
// an empty first cell are ignored.
void frmMovQZRPr::escolheProcesso(int linha) {
    if (linha < 0 || grdConsultaT->textMatrix(linha, 0).trimmed().isEmpty()) return;
    defineTipo(grdConsultaT->textMatrix(linha, 0) == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"));
    txtNumeroProc->setText(grdConsultaT->textMatrix(linha, 1));
    validaNumero();
}

// Opens the suspension window for the row double-clicked, or blank for a new suspension. The blank
// form needs cmdAlterar to be on, which means that the process is stored and validated; otherwise
// nothing opens and null is returned.
QWidget* frmMovQZRPr::abreSuspensao(int linha) {
    const bool comLinha = linha >= 0 && !grdConsulta->textMatrix(linha, 1).trimmed().isEmpty();
    if (!comLinha && !cmdAlterar->isEnabled()) return nullptr;
    auto* s = new frmMovQZRPrS;
    // The process is handed over before the row, since a suspension belongs to the key given here.
    s->defineProcesso(chave(), lblDescUnidade->text());
    if (comLinha) {
        grdConsulta->setCurrentRow(linha);
        s->preencheDaGrade(grdConsulta->textMatrix(linha, 0), grdConsulta->textMatrix(linha, 1),
                           grdConsulta->textMatrix(linha, 2), grdConsulta->textMatrix(linha, 3) == QLatin1String("S"),
                           grdConsulta->textMatrix(linha, 4));
    }
    // The callback may run after this window is gone. QPointer turns null when its object is
    // destroyed, so the return is then simply skipped.
    QPointer<frmMovQZRPr> eu(this);
    abreDetalheDocumento(this, s, [eu] {
        if (eu) eu->retornoSuspensao();
    });
    s->txtCodSuspensao->setFocus();
    return s;
}

// Called when the suspension window returns. It passes the same hidden field and button as
// focoRecebido, so both routes end in the same reload of the suspensions.
void frmMovQZRPr::retornoSuspensao() {
    reinf::returnFromSubwindow(txtPChave, cmdLimpar, [this] { CarregaGridSuspensoes(); });
}

QWidget* frmMovQZRPr::fieldAfterKey() const { return txtDtIniVal; }

// Browses by unit, not by process: the comparison is strict on the unit, so all other processes of
// the current one are passed over. From a unit with three processes, next shows the first process
// of the following unit by type and number. Going back reverses only the unit, so there too the
// first process is shown.
void frmMovQZRPr::navega(bool proximo) {
    desabilitaManutencao();
    // Brought to the full eight characters, the width the grid query also uses, so that the
    // comparison works on complete codes.
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    const QString sql = proximo ? QStringLiteral("SELECT * FROM QZSRfContPr WHERE CODIGOEMP = ? AND CODIGOUNIDADE > ? "
                                                 "ORDER BY CODIGOUNIDADE, TipoProcesso, NumeroProc")
                                : QStringLiteral("SELECT * FROM QZSRfContPr WHERE CODIGOEMP = ? AND CODIGOUNIDADE < ? "
                                                 "ORDER BY CODIGOUNIDADE DESC, TipoProcesso, NumeroProc");
    runReportingErrors(nullptr, [&] {
        auto r = gBancoDados().first(sql, {gSessao().gCodigoEmp, txtUnidade->text()});
        if (!r) {
            // Past either end the search starts over from the opposite one: eight blanks for next,
            // eight Zs for previous. After the last unit, next therefore shows the first again.
            txtUnidade->setText(proximo ? QString(8, QLatin1Char(' ')) : QStringLiteral("ZZZZZZZZ"));
            r = gBancoDados().first(sql, {gSessao().gCodigoEmp, txtUnidade->text()});
        }
        if (r) MostraProcesso(*r);
        lembraLeitura(r);
    });
    // Names and grids follow the record, because all three read the key fields MostraProcesso has
    // just filled.
    revalidaUnidadeCidade();
    CarregaGridProcessos();
    CarregaGridSuspensoes();
    // The buttons turned off at the start are not set from the record shown. The number has to
    // pass validaNumero before this process can be changed or deleted.
    txtUnidade->setFocus();
}

}  // namespace vexqz
