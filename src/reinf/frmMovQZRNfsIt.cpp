/*
 * Edits the lines of one service note, each identified by the note's six-part key plus a service
 * code. defineNota has to run before any lookup, because the read, write, delete and browse steps
 * all build their key on m_nota. Enter on the code runs validaServico, which finds the stored
 * line, if there is one, and decides which maintenance buttons are on. The nine amounts are then
 * checked one after the other, and a save repeats the whole chain before it writes.
 * m_codigoValidado remembers which code the buttons belong to, so that they cannot act on another
 * code typed later.
 */
#include "reinf/frmMovQZRNfsIt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "reinf/ReinfGateway.h"
#include "reinf/ReinfRegras.h"

namespace vexqz {

using reinf::codigoServico;
using reinf::itensNotaServico;
using reinf::kMsgCodigoServicoInvalido;
using reinf::Recusa;
using reinf::ReinfWindow;
using reinf::validaValor;
using reinf::valorDigitado;
using reinf::valorGrade;

namespace {
// One amount field of the form. nome becomes the widget's object name and, with its prefix
// changed, that of its label. The texts are UTF-8 literals, which is why the constructor converts
// them with fromUtf8.
struct Montante {
    const char* nome;
    const char* rotulo;
    const char* dica;
    bool semMilhar;  // shown without thousands separators
};
// The order of the rows is a contract: row i is valores[i], grid cell i + 2 and column i of
// itensNotaServico().config(). Moving a row alone would put amounts in the wrong column. Two
// positions also have a meaning of their own: row 0 is validated with a special flag and row 4
// gets the heading of the special services above it.
const Montante kMontantes[] = {
    {"txtValorBaseRet", "Valor da Base de cálculo da retenção da contribuição previdenciária",
     "Informe o Valor da Base de cálculo da retenção da contribuição previdenciária.", false},
    {"txtValorRetencao", "Valor da retenção apurada (Não pode ser maior que 11% da base de retenção )",
     "Informe o valor da retenção apurada (Não pode ser maior que 11% da base de retenção).", false},
    {"txtValorRetSub",
     "Valor da retenção relativo aos serviços subcontratados (Não pode ser superior ao valor de retenção)",
     "Informe o Valor da retenção destacada na nota fiscal relativo aos serviços subcontratados.", true},
    {"txtValorNRetPrinc",
     "Valor da retenção principal que deixou de ser efetuada (Não pode ser superior ao valor de retenção)",
     "Informe o Valor da retenção principal que deixou de ser efetuada pelo contratante ou que foi depositada em juízo "
     "em decorrência de decisão judicial/administrativa.",
     false},
    {"txtValorServ15", "Após 15 anos",
     "Informe o Valor dos Serviços prestados por segurados em condições especiais (15 anos).", false},
    {"txtValorServ20", "Após 20 anos",
     "Informe o Valor dos Serviços prestados por segurados em condições especiais (20 anos).", true},
    {"txtValorServ25", "Após 25 anos",
     "Informe o Valor dos Serviços prestados por segurados em condições especiais (25 anos).", false},
    {"txtValorAdicional", "Adicional apurado de retenção em condições especiais",
     "Informe o Adicional apurado de retenção da nota fiscal, caso os serviços tenham sido prestados sob condições "
     "especiais.",
     false},
    {"txtValorNRetAdic", "Valor da retenção adicional que deixou de ser efetuada",
     "Informe o Adicional apurado de retenção da nota fiscal que deixou de ser efetuada, caso os serviços tenham sido "
     "prestados sob condições especiais.",
     false}};
}  // namespace

// Builds the form from top to bottom and ends with limpa, which touches the code field, its label,
// the amounts and the buttons, so all of them must exist by then.
frmMovQZRNfsIt::frmMovQZRNfsIt(QWidget* parent) : ReinfWindow(parent) {
    auto [raiz, g] = iniciaLayout(QStringLiteral("frmMovQZRNfsIt"), titulo());
    noteHeaderRows(g, txtUnidade, lblDescUnidade, xTipoNota, txtCnpjPrestador, lblNomeCnpjPrestador);
    txtNumeroNota = novoCampo(QStringLiteral("txtNumeroNota"), 15);
    txtSerie = novoCampo(QStringLiteral("txtSerie"), 5);
    // Number and series belong to the note's key, so they are only displayed here. defineNota
    // fills them.
    for (QLineEdit* e : {txtNumeroNota, txtSerie}) e->setEnabled(false);
    g->addWidget(novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número do Documento")), 2, 0);
    g->addWidget(txtNumeroNota, 2, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série")), 2, 2);
    g->addWidget(txtSerie, 2, 3);
    lblMercadoria = novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código do Serviço"));
    txtMercadoria = novoCampo(QStringLiteral("txtMercadoria"), 9);
    lblDescriçãoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    g->addWidget(lblMercadoria, 3, 0);
    g->addWidget(txtMercadoria, 3, 1);
    g->addWidget(lblDescriçãoMercadoria, 3, 2, 1, 3);
    // Next free layout row. Amounts 0 to 3 take rows 4 to 7, the heading takes row 8, and amounts
    // 4 to 8 take rows 9 to 13.
    int linha = 4;
    for (int i = 0; i < 9; ++i) {
        const Montante& m = kMontantes[i];
        QLineEdit* e = novoCampo(QLatin1String(m.nome), 23, true);
        valores << e;
        if (i == 4) {
            QLabel* especiais = novoRotulo(
                QStringLiteral("lblServEsp"),
                QStringLiteral("Valor dos Serviços prestados por segurados em condições especiais, cuja atividade "
                               "permita concessão de aposentadoria especial após 15, 20 25 anos de contribuição (Total "
                               "nas faixas não pode ser maior a base de retenção)"));
            especiais->setWordWrap(true);
            g->addWidget(especiais, linha++, 0, 1, 5);
        }
        // mid(3) drops the "txt" prefix: txtValorServ15 gets the label lblValorServ15.
        QLabel* l = novoRotulo(QStringLiteral("lbl") + QLatin1String(m.nome).mid(3), QString::fromUtf8(m.rotulo));
        l->setWordWrap(true);
        g->addWidget(l, linha, 0, 1, 3);
        g->addWidget(e, linha++, 3);
        // i is captured by value because the action runs long after the loop has ended. The index
        // is all validaValor needs to find both the field and its table row.
        registra(e, QString::fromUtf8(m.dica), [this, i] { validaValor(i); });
    }
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);

    montaBotoes(raiz, {.dicas = {QStringLiteral("Incluir um novo item da Nota Fiscal de Serviço no cadastro"),
                                 QStringLiteral("Alterar os dados do item da Nota Fiscal de Serviço"),
                                 QStringLiteral("Excluir Item da Nota Fiscal de Serviço no cadastro")},
                       .dicaLimpar = false});
    // A code typed over the one validated leaves the buttons until its own Enter.
    connect(txtMercadoria, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from the user's typing and not from setText, so codes written by
        // validaServico, MostraRegistro or navega do not take the buttons away.
        m_codigoValidado.clear();
        desabilitaManutencao();
        marcaRotulo(lblMercadoria, false);
    });
    registra(txtMercadoria, QStringLiteral("Informe o Código de Serviço. F2 - Consulta tipos de serviço"),
             [this] { validaServico(); },
             [this] {
                 consulta(txtMercadoria, QStringLiteral("Selecione uma Código de Serviço"),
                          QStringLiteral("SELECT CodServico AS Codigo, Descricao AS Nome FROM QZSRfServico ORDER BY 1"));
             });
    connectButtons(this);
    resize(760, 560);
    limpa();
}

// Takes the note the lines belong to. Position 0, the company, is kept in m_nota but not shown.
// value() returns an empty variant past the end of the list, so a short key leaves fields blank
// instead of failing.
void frmMovQZRNfsIt::defineNota(const QVariantList& chave, const QString& nomeUnidade, const QString& nomePrestador) {
    m_nota = chave;
    txtUnidade->setText(chave.value(1).toString());
    lblDescUnidade->setText(nomeUnidade);
    xTipoNota->setText(chave.value(2).toString());
    txtCnpjPrestador->setText(chave.value(3).toString());
    lblNomeCnpjPrestador->setText(nomePrestador);
    txtNumeroNota->setText(chave.value(4).toString());
    txtSerie->setText(chave.value(5).toString());
}

// Shows a row as the grid had it, without reading the database: cell 0 is the code, cell 1 the
// description, cells 2 to 10 the amounts. It neither sets m_codigoValidado nor enables a button,
// so the code still has to pass validaServico before the line can be changed.
void frmMovQZRNfsIt::preencheDaGrade(const QStringList& celulas) {
    txtMercadoria->setText(celulas.value(0));
    lblDescriçãoMercadoria->setText(celulas.value(1));
    for (int i = 0; i < 9; ++i) valores[i]->setText(celulas.value(i + 2));
}

void frmMovQZRNfsIt::focoRecebido(QWidget* campo) {
    // The buttons of the line shown (after a browse) stay; another code waits for its Enter.
    if (campo == txtMercadoria && txtMercadoria->text() != m_codigoValidado) {
        desabilitaManutencao();
        marcaRotulo(lblMercadoria, false);
    }
}

// Appends the code to a copy, so m_nota keeps just the note's parts. The code is taken from the
// field as it stands, so it must already be in the form validaServico writes back.
QVariantList frmMovQZRNfsIt::chaveLinha() const { return QVariantList(m_nota) << txtMercadoria->text(); }

// Checks the code and settles what can be done with it. The validated code and the description are
// dropped first, so a refusal at any step leaves neither of them from an earlier code.
bool frmMovQZRNfsIt::validaServico() {
    m_codigoValidado.clear();
    lblDescriçãoMercadoria->clear();
    if (txtMercadoria->text().trimmed().isEmpty())
        return recusa(txtMercadoria, QStringLiteral("Código de Item deverá ser informado"), MsgIcon::Warning);
    const std::optional<QString> codigo = codigoServico(TiraApostrofo(txtMercadoria->text()));
    if (!codigo) return recusa(txtMercadoria, kMsgCodigoServicoInvalido, MsgIcon::Warning);
    // Written back before the read below, because chaveLinha takes the code from the field.
    txtMercadoria->setText(*codigo);
    std::optional<QSqlRecord> servico, linha;
    if (!runReportingErrors(nullptr, [&] {
            // The stored line is looked up only for a code the service table knows. An error in
            // either query ends the check before the buttons are touched.
            servico = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRfServico WHERE CodServico = ?"),
                                          {*codigo});
            if (servico) linha = itensNotaServico().read(gBancoDados(), chaveLinha());
        }))
        return false;
    if (!servico)
        return recusa(txtMercadoria, QStringLiteral("Código de Serviço não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescriçãoMercadoria->setText(servico->value(0).toString().trimmed());
    // Only the user's own entry loads the stored amounts. In the recheck before a save they would
    // overwrite what was typed, and MostraRegistro, which calls this method in turn, would go
    // round without end.
    if (m_modo.isEmpty()) {
        if (linha) MostraRegistro(*linha);
        else lembraLeitura(std::nullopt);
    }
    // A stored line can be changed or deleted, a missing one can only be added, so the two sets
    // are never on together.
    cmdIncluir->setEnabled(!linha);
    cmdAlterar->setEnabled(linha.has_value());
    cmdExcluir->setEnabled(linha.has_value());
    m_codigoValidado = *codigo;
    marcaRotulo(lblMercadoria, true);
    avanca(valores.first());
    return true;
}

// Checks one amount and moves on to the next. The reinf:: prefix is needed below, since the bare
// name would find this member. Only index 0, the retention base, passes true to the shared rule.
bool frmMovQZRNfsIt::validaValor(int indice) {
    QLineEdit* e = valores.at(indice);
    QString t = e->text();
    const Recusa r = reinf::validaValor(t, indice == 0);
    if (!r.ok()) return recusa(e, r.mensagem, r.icone);
    // For the rows marked semMilhar, 1.234,50 is shown as 1234,50.
    if (kMontantes[indice].semMilhar) t.remove(QLatin1Char('.'));
    e->setText(t);
    if (indice + 1 < valores.size()) avanca(valores.at(indice + 1));
    else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Repeats the code check and then the amounts in table order, stopping at the first refusal so
// that the user gets one message at a time.
bool frmMovQZRNfsIt::ValidaCampos() {
    if (!emValidacao([this] { return validaServico(); })) return false;
    for (int i = 0; i < valores.size(); ++i)
        if (!emValidacao([this, i] { return validaValor(i); })) return false;
    return true;
}

// Amounts in table order, the order in which gravaDocumento receives them.
QVariantList frmMovQZRNfsIt::valoresLinha() const {
    QVariantList out;
    for (QLineEdit* e : valores) out << valorDigitado(e->text()).toVariant(2);
    return out;
}

// Key and amounts are collected inside the second lambda, not before the call, so that they carry
// the text as validation rewrote it.
void frmMovQZRNfsIt::grava(bool inclusao) {
    gravaValidado([this] { return ValidaCampos(); },
                  [&] { gravaDocumento(itensNotaServico(), inclusao, chaveLinha(), valoresLinha()); },
                  txtMercadoria);
}

void frmMovQZRNfsIt::inclui() { grava(true); }
void frmMovQZRNfsIt::altera() { grava(false); }

void frmMovQZRNfsIt::exclui() {
    // The buttons are off while the deletion runs, so no second action can start on the same line.
    botoesLimparFim(false);
    desabilitaManutencao();
    const Exclusao fim = excluiDocumento(itensNotaServico(), chaveLinha());
    botoesLimparFim(true);
    // A line another station changed is shown again, not cleared away.
    if (fim != Exclusao::Fatal && !recarregada()) limpa();
}

// Reads the line again by its key, and the outcome of that read decides the buttons.
void frmMovQZRNfsIt::recarregaLinha() {
    defineBotoes(mostraDocumento(itensNotaServico(), chaveLinha(), [this](const QSqlRecord& r) { MostraRegistro(r); }));
}

// Returns to an empty line of the same note, as m_nota and the header stay. Amounts restart at
// "0", not blank. m_codigoValidado is cleared by hand because clearing the field by program does
// not emit textEdited.
void frmMovQZRNfsIt::limpa() {
    marcaRotulo(lblMercadoria, false);
    txtMercadoria->clear();
    m_codigoValidado.clear();
    lblDescriçãoMercadoria->clear();
    for (QLineEdit* e : valores) e->setText(QStringLiteral("0"));
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    txtMercadoria->setFocus();
}

// Fills the form from a stored record, taking the amounts by configured column name. The record is
// remembered here because the validation that follows, which brings the description and the
// buttons, skips that step outside the user's own entry.
void frmMovQZRNfsIt::MostraRegistro(const QSqlRecord& r) {
    txtMercadoria->setText(r.value(QStringLiteral("Servico")).toString());
    const auto& cols = itensNotaServico().config().columns;
    for (int i = 0; i < 9; ++i) valores[i]->setText(valorGrade(r.value(cols[i].name)));
    lembraLeitura(r);
    emValidacao([this] { return validaServico(); });
}

void frmMovQZRNfsIt::navega(bool proximo) {
    desabilitaManutencao();
    // Text that is no valid code counts as nine zeros, so next begins at the lowest code.
    const QString atual = codigoServico(TiraApostrofo(txtMercadoria->text())).value_or(QString(9, QLatin1Char('0')));
    // Only the operator and the sort direction are inserted into the text; values are bound. The
    // first six placeholders follow the order of m_nota.
    const QString sql = QStringLiteral("SELECT * FROM QZSRfNFSrIt WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                                       "TIPONOTA = ? AND CnpjPrestador = ? AND NUMERO = ? AND SERIE = ? AND Servico %1 ? "
                                       "ORDER BY Servico %2")
                            .arg(proximo ? QStringLiteral(">") : QStringLiteral("<"),
                                 proximo ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    runReportingErrors(nullptr, [&] {
        auto r = gBancoDados().first(sql, QVariantList(m_nota) << atual);
        if (!r) {
            // Round the end: from the first code for the next line, the last for the previous.
            txtMercadoria->setText(proximo ? QStringLiteral("000000000") : QStringLiteral("999999999"));
            r = gBancoDados().first(sql, QVariantList(m_nota) << txtMercadoria->text());
        }
        // The line shown is validated again: its description and its buttons.
        if (r) MostraRegistro(*r);
    });
    txtMercadoria->setFocus();
}

}  // namespace vexqz
