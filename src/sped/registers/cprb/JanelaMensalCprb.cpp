/*
 * Base for windows whose record is one unit and one month of the session's company. The derived
 * window supplies the table, its own fields and the write actions; this code builds the key rows
 * and the footer, checks the key and browses. The month check reads the row, shows it, sets the
 * maintenance buttons and fills the grid; focus back on a key field switches those buttons off
 * again. montaJanela must come before montaRodape. lembraLeitura is called whenever the row on
 * show changes, so that a later write can be compared with it.
 */
#include "sped/registers/cprb/JanelaMensalCprb.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/ButtonBar.h"
#include "tools/Consulta.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/cprb/CprbGateway.h"
#include "sped/registers/cprb/RegrasCprb.h"
#include "platform/Keys.h"
#include "run/LongRun.h"

namespace vexqz {

void JanelaMensalCprb::carregaGrade() {
    // putOff answers true when it has taken the fill for later; otherwise the grid is filled at
    // once.
    if (!LongRun::putOff(this, "grade", [this] { preencheGrade(); })) preencheGrade();
}

JanelaMensalCprb::JanelaMensalCprb(QWidget* parent) : CprbWindow(parent) {
    txtUnidade = novoCampo(QStringLiteral("txtUnidade"), 8);
    txtMesApuracao = new MaskedEdit(QStringLiteral("##/####"), this);
    txtMesApuracao->setObjectName(QStringLiteral("txtMesApuracao"));
    txtMesApuracao->setPromptChar(QLatin1Char(' '));
    txtPChave = novoCampo(QStringLiteral("txtPChave"), 10);
    txtPChave->hide();
    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    lblMesApuracao = novoRotulo(QStringLiteral("lblMesApuracao"), QStringLiteral("Mês de Apuração"));
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    grdConsulta = new FlexGrid(this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"));
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
}

QVBoxLayout* JanelaMensalCprb::montaJanela(const QString& nome, const QString& titulo, const QString& dicaMes) {
    setObjectName(nome);
    setWindowTitle(CaptionJanela(titulo));
    auto* raiz = new QVBoxLayout(this);
    // Creates corpo, which is null until now, so a window can add its own fields only after this
    // call, from row 2 on, below unit and month.
    montaChave(dicaMes);
    raiz->addLayout(corpo);
    return raiz;
}

QComboBox* JanelaMensalCprb::novaLista(const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->addItems(itens);
    // Qt selects the first item when an empty box gets its items, so the choice is removed
    // afterwards.
    c->setCurrentIndex(-1);
    return c;
}

void JanelaMensalCprb::montaChave(const QString& dicaMes) {
    corpo = new QGridLayout;
    corpo->addWidget(lblUnidade, 0, 0);
    corpo->addWidget(txtUnidade, 0, 1);
    corpo->addWidget(lblDescUnidade, 0, 2, 1, 2);
    corpo->addWidget(lblMesApuracao, 1, 0);
    corpo->addWidget(txtMesApuracao, 1, 1);
    corpo->setColumnStretch(3, 1);
    const int w = txtUnidade->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12 + 12;
    txtUnidade->setFixedWidth(w);
    txtMesApuracao->setFixedWidth(w);
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this] {
                 consultaCodigo(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                                     QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                                     {gSessao().gCodigoEmp});
             });
    registra(txtMesApuracao, dicaMes, [this] { validaMes(); });
}

void JanelaMensalCprb::montaRodape(QVBoxLayout* raiz, const QString& dicaGrade, const QList<QPushButton*>& botoes) {
    registra(grdConsulta, dicaGrade, {}, [this] { grdConsulta->copySelectionToClipboard(); });
    grdConsulta->setPreferredHeight(fontMetrics().height() * 8);
    raiz->addWidget(grdConsulta, 1);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : botoes) linha->addWidget(b);
    raiz->addLayout(linha);
    // A window's own button, made after the frame's, is walked by Tab where it is seen.
    encadeiaTab(QList<QWidget*>(botoes.cbegin(), botoes.cend()));
    novoComentario(raiz);
    registraBotao(cmdLimpar, QString());
    // Goes through the virtual manutencao, so the maintenance buttons, with any a window adds to
    // that list, must exist by now.
    desabilitaManutencao();
}

void JanelaMensalCprb::wireRecordButtons() {
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
}

// existe tells whether the key has a row. Found: Alterar and Excluir on, Incluir off. Not found:
// the reverse. Incluir is in manutencao too, so its own line has to come after the loop.
void JanelaMensalCprb::defineBotoes(bool existe) {
    for (QPushButton* b : manutencao()) b->setEnabled(existe);
    cmdIncluir->setEnabled(!existe);
}

QString JanelaMensalCprb::mes() const { return cprb::mesArmazenado(txtMesApuracao->typedText()); }

void JanelaMensalCprb::focoRecebido(QWidget* campo) {
    if (cprb::keyFieldFocused(campo, {txtUnidade, txtMesApuracao}, {lblUnidade, lblMesApuracao}, txtUnidade)) {
        // A key being edited may no longer match the row read, so the maintenance buttons stay off
        // until validaMes has looked it up again.
        desabilitaManutencao();
    } else {
        // Back from a sub-window: its rows may have changed.
        cprb::reloadOnReturn(campo, cmdLimpar, txtPChave, [this] { carregaGrade(); });
    }
}

void JanelaMensalCprb::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) AbreAjuda(WindowHost::functionCode(this));
}

bool JanelaMensalCprb::validaUnidade() {
    const bool ok = validaUnidadeEm(txtUnidade, lblDescUnidade, txtMesApuracao);
    if (ok) marcaRotulo(lblUnidade, true);
    return ok;
}

bool JanelaMensalCprb::validaMes() {
    QString m = txtMesApuracao->typedText();
    const cprb::Checagem c = cprb::validaMes(m, DataServidor().date(), mensagemMesInvalido());
    // cprb::validaMes rewrites m before it refuses a future month, so a month typed with a
    // two-digit year is then shown with the full one.
    if (!c.ok()) {
        // The month as far as it was read stays in the field.
        if (m.size() == 6 && m != txtMesApuracao->typedText()) txtMesApuracao->setTypedText(m);
        return recusa(txtMesApuracao, c.mensagem, c.icone);
    }
    // The field must hold the full MMYYYY before the query, since mes() reads it from there:
    // 032024 is looked up as 202403.
    txtMesApuracao->setTypedText(m);
    marcaRotulo(lblMesApuracao, true);
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(
            QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ?").arg(tabela()),
            {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8), mes()});
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return false;
    }
    // In validation mode m_modo is not empty. The row is then not shown, which would overwrite
    // what the user typed, nor remembered, which would replace the reading a write is checked
    // against.
    if (m_modo.isEmpty()) {
        if (r) mostraRegistro(*r);
        lembraLeitura(r);
    }
    defineBotoes(bool(r));
    if (m_modo.isEmpty()) carregaGrade();
    emValidacao([this] { return validaUnidade(); });
    // The focus moves on in the validation pass too.
    if (QWidget* w = aposMes()) w->setFocus();
    return true;
}

auto JanelaMensalCprb::linhaGravada() const -> LinhaGravada {
    // Same condition and value order as the look-up in validaMes, so a write reaches the row that
    // was read; the values fill the question marks from left to right.
    return {tabela(), QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ?"),
            {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8), mes()}};
}

void JanelaMensalCprb::limpa() {
    {
        WaitCursor c;
        marcaRotulo(lblUnidade, false);
        marcaRotulo(lblMesApuracao, false);
        txtUnidade->clear();
        lblDescUnidade->clear();
        txtMesApuracao->setTypedText(QString());
        limpaCampos();
        // With the fields empty there is no row left to compare a write with. The key is cleared
        // before the grid is loaded, so mes() already gives 000000 there.
        lembraLeitura(std::nullopt);
        carregaGrade();
        desabilitaManutencao();
    }
    txtUnidade->setFocus();
}

void JanelaMensalCprb::navega(bool proximo) {
    WaitCursor c;
    desabilitaManutencao();
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    try {
        // Próximo on the last row finds nothing, so the search restarts from eight blanks and
        // 000000 and reaches the first row; Anterior on the first row restarts from ZZZZZZZZ and
        // 999999 and reaches the last.
        auto r = cprb::vizinhaMensal(tabela(), txtUnidade->text(), mes(), proximo);
        if (!r) {
            // Past either end: from the other end of the company's rows. With none at all the
            // unit keeps that end's key, and its check below says so.
            txtUnidade->setText(QString(8, proximo ? QLatin1Char(' ') : QLatin1Char('Z')));
            r = cprb::vizinhaMensal(tabela(), txtUnidade->text(), proximo ? QStringLiteral("000000")
                                                                          : QStringLiteral("999999"), proximo);
        }
        if (r) mostraRegistro(*r);
        lembraLeitura(r);
    } catch (const DatabaseError& e) {
        relataGravacao(e);
        return;
    }
    emValidacao([this] { return validaUnidade(); });
    carregaGrade();
    txtUnidade->setFocus();
    // The row has only been browsed to: the month check has to run again before defineBotoes turns
    // these buttons on.
    desabilitaManutencao();
}

}  // namespace vexqz
