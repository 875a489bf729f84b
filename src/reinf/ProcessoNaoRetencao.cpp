/*
 * Runs the form that keeps one reference row, with m_adicional choosing the table, the amount
 * column and one hint. The caller fills the fixed part first, through defineDocumento and then
 * defineTomador or preencheDaGrade, because chave() joins that part with the typed month, type and
 * number to reach a row. The fields are then checked in order: validaMes, validaNumero, which
 * looks up the process and the stored row and sets the buttons, validaSuspensao and validaValor.
 * grava goes through the same checks before it writes, while exclui, navega and recarregaLinha
 * work from the same key.
 */
#include "reinf/ProcessoNaoRetencao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "platform/MaskedEdit.h"
#include "reinf/ReinfGateway.h"
#include "reinf/ReinfRegras.h"

namespace vexqz {

using reinf::colunaValorNaoRetencao;
using reinf::existeProcesso;
using reinf::mesDoBanco;
using reinf::mesParaBanco;
using reinf::Processo;
using reinf::processosNaoRetencao;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::validaMes;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;

// In here adicional changes only the hint of the amount. The table and its amount column are
// looked up again by each method that needs them, so m_adicional has to stay as it was set.
ProcessoNaoRetencao::ProcessoNaoRetencao(bool adicional, const QString& nome, QWidget* parent)
    : ReinfWindow(parent), m_adicional(adicional) {
    auto [raiz, g] = iniciaLayout(nome, titulo());
    noteHeaderRows(g, txtUnidade, lblDescUnidade, xTipoNota, txtCnpjPrestador, lblNomeCnpjPrestador);
    txtTInscTomador = novoCampo(QStringLiteral("txtTInscTomador"), 4);
    txtCGCCPFCNO = novoCampo(QStringLiteral("txtCGCCPFCNO"), 14);
    lblNomeCGCCPFCNO = novaDescricao(QStringLiteral("lblNomeCGCCPFCNO"));
    // The taker is part of the key but comes from the caller through defineTomador, so both of its
    // fields are closed to typing.
    for (QLineEdit* e : {txtTInscTomador, txtCGCCPFCNO}) e->setEnabled(false);
    g->addWidget(novoRotulo(QStringLiteral("lblCGCCPFCNO"), QStringLiteral("Tomador dos Serviços")), 2, 0);
    g->addWidget(txtTInscTomador, 2, 1);
    g->addWidget(txtCGCCPFCNO, 2, 2);
    g->addWidget(lblNomeCGCCPFCNO, 2, 3, 1, 2);
    lblMesApuracao = novoRotulo(QStringLiteral("lblMesApuracao"), QStringLiteral("Período Apuração"));
    txtMesApuracao = novoMes(QStringLiteral("txtMesApuracao"));
    g->addWidget(lblMesApuracao, 3, 0);
    g->addWidget(txtMesApuracao, 3, 1);
    auto* tipo = novasOpcoes(QStringLiteral("Tipo de Processo"), QStringLiteral("OptEmissão"),
                             {QStringLiteral("Administrativo"), QStringLiteral("Judicial")}, OptEmissão);
    g->addWidget(tipo, 4, 0, 1, 3);
    // The hidden field holds the type that the keys are built from, "1" for administrative and "2"
    // for judicial; the radio buttons only show and change it through defineTipo.
    xTipoProc = novoCampo(QStringLiteral("xTipoProc"), 1);
    xTipoProc->hide();
    xTipoProc->setText(QStringLiteral("1"));
    lblNumeroProc = novoRotulo(QStringLiteral("lblNumeroProc"), QStringLiteral("Número do processo"));
    txtNumeroProc = novoCampo(QStringLiteral("txtNumeroProc"), 21);
    g->addWidget(lblNumeroProc, 5, 0);
    g->addWidget(txtNumeroProc, 5, 1, 1, 2);
    txtCodSuspensao = novoCampo(QStringLiteral("txtCodSuspensao"), 14);
    g->addWidget(novoRotulo(QStringLiteral("lblCodSuspensao"), QStringLiteral("Código do Ind. da Suspensão")), 6, 0);
    g->addWidget(txtCodSuspensao, 6, 1, 1, 2);
    txtValorRetencao = novoCampo(QStringLiteral("txtValorRetencao"), 23, true);
    g->addWidget(novoRotulo(QStringLiteral("lblValorRetencao"), QStringLiteral("Valor da retenção")), 7, 0);
    g->addWidget(txtValorRetencao, 7, 1);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);

    montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir informações do processo"),
                                 QStringLiteral("Alterar os dados do processo"),
                                 QStringLiteral("Excluir Informação do processo")},
                       .dicaLimpar = false});

    registra(txtMesApuracao, QStringLiteral("Informe o mês e o ano da apuração dos valores de retenção não efetuados."),
             [this] { validaMes(); });
    // The index is captured by value, so button 0 gives type "1" and button 1 gives type "2". The
    // order of the captions in OptEmissão must therefore stay administrative, judicial.
    for (int i = 0; i < 2; ++i) {
        QRadioButton* o = OptEmissão.at(i);
        registra(o, QStringLiteral("Selecione o tipo de processo"), [o] { o->click(); });
        connect(o, &QRadioButton::clicked, this, [this, i] { defineTipo(QString::number(i + 1)); });
    }
    // The start of the process key is passed as a function because m_nota is still empty here and
    // the type can change later; it has to be read at the moment of use.
    registerProcessFields(
        txtNumeroProc, txtCodSuspensao, [this] { return QVariantList{m_nota.value(0), m_nota.value(1), xTipoProc->text()}; },
        [this] { validaNumero(); }, [this] { validaSuspensao(); });
    registra(txtValorRetencao,
             adicional ? QStringLiteral("Informe o valor da retenção adicional de contribuição previdenciária principal "
                                        "que deixou de ser efetuada em função de processo administrativo ou judicial.")
                       : QStringLiteral("Informe o valor da retenção de contribuição previdenciária principal que deixou "
                                        "de ser efetuada em função de processo administrativo ou judicial."),
             [this] { validaValor(); });
    connectButtons(this);
    desabilitaManutencao();
    resize(760, 380);
}

// Keeps only the first four values of the key (company, unit, kind, provider). A document's number
// and series are dropped, since a reference belongs to the month and not to one document, and
// chave() counts on exactly these four coming first.
void ProcessoNaoRetencao::defineDocumento(const QVariantList& chaveNota, const QString& nomeUnidade,
                                          const QString& nomePrestador) {
    m_nota = chaveNota.mid(0, 4);
    txtUnidade->setText(m_nota.value(1).toString());
    lblDescUnidade->setText(nomeUnidade);
    xTipoNota->setText(m_nota.value(2).toString());
    txtCnpjPrestador->setText(m_nota.value(3).toString());
    lblNomeCnpjPrestador->setText(nomePrestador);
}

void ProcessoNaoRetencao::defineTomador(const QString& tipo, const QString& inscricao, const QString& nome,
                                        const QString& mes) {
    txtTInscTomador->setText(tipo);
    txtCGCCPFCNO->setText(inscricao.trimmed());
    lblNomeCGCCPFCNO->setText(nome);
    txtMesApuracao->setTypedText(mes);
}

// Reads the cells by position: 0 to 2 the taker, 4 the type, 5 the number, 6 the suspension, 7 the
// amount and 8 the month as stored. A cell that is missing reads as empty text, and a type other
// than "A" is taken as judicial.
void ProcessoNaoRetencao::preencheDaGrade(const QStringList& c) {
    defineTomador(c.value(0), c.value(1), c.value(2), mesDoBanco(c.value(8)));
    defineTipo(c.value(4) == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"));
    txtNumeroProc->setText(c.value(5));
    txtCodSuspensao->setText(c.value(6));
    txtValorRetencao->setText(c.value(7));
}

// A form opened without a process starts at the month; one filled from the grid already has its
// month and starts at the number, whose check looks for the stored row.
void ProcessoNaoRetencao::focoInicial() {
    if (txtNumeroProc->text().trimmed().isEmpty()) txtMesApuracao->setFocus();
    else txtNumeroProc->setFocus();
}

// Whatever is not "2" becomes "1", so the key never carries another type. setChecked does not emit
// clicked, so marking the button does not call this method again.
void ProcessoNaoRetencao::defineTipo(const QString& tipo) {
    xTipoProc->setText(tipo == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
    OptEmissão.at(xTipoProc->text() == QLatin1String("1") ? 0 : 1)->setChecked(true);
}

// Going back to the month or the number reopens the key, so the maintenance buttons are withdrawn
// until validaNumero has looked the row up again. Returning to the month also unmarks the number,
// whose check depended on that month.
void ProcessoNaoRetencao::focoRecebido(QWidget* campo) {
    if (campo == txtMesApuracao) {
        desabilitaManutencao();
        marcaRotulo(lblMesApuracao, false);
        marcaRotulo(lblNumeroProc, false);
    } else if (campo == txtNumeroProc) {
        desabilitaManutencao();
        marcaRotulo(lblNumeroProc, false);
    }
}

// The key of the process itself, which has neither provider, taker nor month; the number is padded
// to 21 characters like the stored column.
QVariantList ProcessoNaoRetencao::chaveProcesso() const {
    return {m_nota.value(0), m_nota.value(1), xTipoProc->text(), padTexto(txtNumeroProc->text(), 21)};
}

// Nine values in the order of the key columns in processosNaoRetencao: the four of m_nota, then
// taker type, taker, month, process type and number. The taker type shown as "CNPJ" is stored as
// "1" and any other text as "4".
QVariantList ProcessoNaoRetencao::chave() const {
    return QVariantList(m_nota) << (txtTInscTomador->text().trimmed() == QLatin1String("CNPJ") ? QStringLiteral("1")
                                                                                             : QStringLiteral("4"))
                                << padTexto(TiraApostrofo(txtCGCCPFCNO->text()), 14)
                                << mesParaBanco(txtMesApuracao->typedText()) << xTipoProc->text()
                                << padTexto(txtNumeroProc->text(), 21);
}

// The month is passed to the shared rule as a variable and written back to the field afterwards,
// so the field shows the text the rule left in it.
bool ProcessoNaoRetencao::validaMes() {
    QString mes = txtMesApuracao->typedText();
    const Recusa r = reinf::validaMes(mes);
    if (!r.ok()) return recusa(txtMesApuracao, r.mensagem, r.icone);
    txtMesApuracao->setTypedText(mes);
    marcaRotulo(lblMesApuracao, true);
    avanca(txtNumeroProc);
    return true;
}

// Settles the key: the process must exist in its own table, and the reference may or may not exist
// yet. The number is padded in the field first, because both keys are built from that field.
bool ProcessoNaoRetencao::validaNumero() {
    if (txtNumeroProc->text().trimmed().isEmpty())
        return recusa(txtNumeroProc, QStringLiteral("Informe a identificação do processo."), MsgIcon::Warning);
    txtNumeroProc->setText(padTexto(TiraApostrofo(txtNumeroProc->text()), 21));
    bool existe = false;
    std::optional<QSqlRecord> r;
    // The reference is read only when the process exists. A database error is reported and refuses
    // the field, leaving the buttons as they were.
    if (!runReportingErrors(nullptr, [&] {
            const QVariantList k = chaveProcesso();
            existe = existeProcesso({k[0].toString(), k[1].toString(), k[2].toString(), k[3].toString()});
            if (existe) r = processosNaoRetencao(m_adicional).read(gBancoDados(), chave());
        }))
        return false;
    if (!existe)
        return recusa(txtNumeroProc, QStringLiteral("Identificação do processo deverá existir na tabela de processos."),
                      MsgIcon::Warning);
    // Showing the stored row overwrites the typed suspension and amount, so it is done only while
    // m_modo is empty; otherwise the values about to be saved would be lost.
    if (m_modo.isEmpty()) {
        if (r) MostraRegistro(*r);
        else lembraLeitura(std::nullopt);
    }
    // A row already there can be changed or deleted but not included again; without one, including
    // is the only choice.
    cmdIncluir->setEnabled(!r);
    cmdAlterar->setEnabled(r.has_value());
    cmdExcluir->setEnabled(r.has_value());
    marcaRotulo(lblNumeroProc, true);
    avanca(txtCodSuspensao);
    return true;
}

// Calls the base class check by its full name, since the bare name would find this method. It gets
// the process key too, because a suspension code has meaning only within its process.
bool ProcessoNaoRetencao::validaSuspensao() {
    const QVariantList k = chaveProcesso();
    return ReinfWindow::validaSuspensao(
        txtCodSuspensao, {k[0].toString(), k[1].toString(), k[2].toString(), k[3].toString()}, txtValorRetencao);
}

bool ProcessoNaoRetencao::validaValor() {
    QString t = txtValorRetencao->text();
    const Recusa r =
        reinf::validaValor(t, true, QStringLiteral("Valor total de serviços inválido, verifique e corrija"));
    if (!r.ok()) return recusa(txtValorRetencao, r.mensagem, r.icone);
    txtValorRetencao->setText(t);
    // Goes to the first button that validaNumero left enabled: include for a new reference, change
    // for a stored one, and the closing button when neither is available.
    avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Stops at the first refusal. The order matters: the number's lookup uses the month in chave(),
// and the suspension is looked up under the process just confirmed.
bool ProcessoNaoRetencao::ValidaCampos() {
    return emValidacao([this] { return validaMes(); }) && emValidacao([this] { return validaNumero(); }) &&
           emValidacao([this] { return validaSuspensao(); }) && emValidacao([this] { return validaValor(); });
}

void ProcessoNaoRetencao::grava(bool inclusao) {
    gravaValidado([this] { return ValidaCampos(); },
                  [&] {
                      // The two values follow the order of the table's columns, suspension and
                      // then amount, and the amount goes in with two decimals.
                      gravaDocumento(processosNaoRetencao(m_adicional), inclusao, chave(),
                                     {txtCodSuspensao->text(), valorDigitado(txtValorRetencao->text()).toVariant(2)});
                  },
                  txtMesApuracao);
}

void ProcessoNaoRetencao::inclui() { grava(true); }
void ProcessoNaoRetencao::altera() { grava(false); }

// The key is taken from the fields as they stand, without the checks grava makes. After a fatal
// result the form keeps its contents.
void ProcessoNaoRetencao::exclui() {
    botoesLimparFim(false);
    desabilitaManutencao();
    const Exclusao fim = excluiDocumento(processosNaoRetencao(m_adicional), chave());
    botoesLimparFim(true);
    // A row another station changed is shown again, not cleared away.
    if (fim != Exclusao::Fatal && !recarregada()) limpa();
}

// Reads the row again under the current key and lets the outcome of that reading decide which
// buttons are available.
void ProcessoNaoRetencao::recarregaLinha() {
    defineBotoes(mostraDocumento(processosNaoRetencao(m_adicional), chave(), [this](const QSqlRecord& r) { MostraRegistro(r); }));
}

// Prepares for another reference of the same provider and taker: both stay, while month, type,
// number, suspension and amount start over. The remembered row is dropped too, so that it is not
// taken for the next one.
void ProcessoNaoRetencao::limpa() {
    desabilitaManutencao();
    marcaRotulo(lblMesApuracao, false);
    marcaRotulo(lblNumeroProc, false);
    txtMesApuracao->setTypedText(QString());
    defineTipo(QStringLiteral("1"));
    for (QLineEdit* e : {txtNumeroProc, txtCodSuspensao, txtValorRetencao}) e->clear();
    lembraLeitura(std::nullopt);
    txtMesApuracao->setFocus();
}

// Every field from the month down is replaced by the stored row. Only the name of the amount
// column differs between the two tables, so it is asked for by m_adicional.
void ProcessoNaoRetencao::MostraRegistro(const QSqlRecord& r) {
    txtMesApuracao->setTypedText(mesDoBanco(r.value(QStringLiteral("MesApuracao")).toString()));
    defineTipo(r.value(QStringLiteral("TipoProcesso")).toString());
    txtNumeroProc->setText(r.value(QStringLiteral("NumeroProc")).toString());
    txtCodSuspensao->setText(r.value(QStringLiteral("CodSusp")).toString());
    txtValorRetencao->setText(valorGrade(r.value(colunaValorNaoRetencao(m_adicional))));
    lembraLeitura(r);
}

// Type and number are compared as one text, which works because the type is a single character.
// From type "1" and number "500" the next may be "1600" or, after the last administrative one,
// "2100". Descending order with "<" makes the first row the nearest one before.
void ProcessoNaoRetencao::navega(bool proximo) {
    desabilitaManutencao();
    const DocumentTable& tabela = processosNaoRetencao(m_adicional);
    const QVariantList k = chave();
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND "
                                       "CnpjPrestador = ? AND TInscEstabTom = ? AND InscEstabTom = ? AND MesApuracao = ? "
                                       "AND TipoProcesso %2 NumeroProc %3 ? ORDER BY TipoProcesso %4, NumeroProc %4")
                            .arg(tabela.config().table, OperadorConcatenacao(),
                                 proximo ? QStringLiteral(">") : QStringLiteral("<"),
                                 proximo ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // The first seven key values, up to the month, fix the set being walked; type and number are
    // left to the comparison.
    const QVariantList filtro = tabela.keyParams(k).mid(0, 7);
    runReportingErrors(nullptr, [&] {
        auto r = gBancoDados().first(sql, QVariantList(filtro) << (xTipoProc->text() + padTexto(txtNumeroProc->text(), 21)));
        if (!r) {
            // At the end of the list the search starts over from the other side: blanks sort
            // before the numbers and a run of "Z" after them. The type is kept, so the second
            // search begins at that end of the current type.
            txtNumeroProc->setText(proximo ? QString(21, QLatin1Char(' ')) : QString(21, QLatin1Char('Z')));
            r = gBancoDados().first(sql, QVariantList(filtro) << (xTipoProc->text() + txtNumeroProc->text()));
        }
        if (r) MostraRegistro(*r);
    });
    // Leaves the focus on the month, so the key passes through its checks again before the row
    // shown can be changed.
    txtMesApuracao->setFocus();
}

}  // namespace vexqz
