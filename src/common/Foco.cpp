/*
 * Gives the fields of a form their focus look and its buttons their state, finding the hint label
 * and the buttons by object name. RecebeFoco paints the field, locates its window through the hint
 * label, then trims and selects the text; PerdeFoco undoes only the colour. The button routines
 * pass lists of names to one helper, so a window takes part by naming its buttons alike. Nothing
 * is remembered here between calls: colours, texts and enabled states live in the widgets.
 */
#include "common/Foco.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVariant>

#include "common/Session.h"
#include "common/Texto.h"
#include "platform/DialogService.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "platform/Screen.h"

namespace vexqz {

namespace {

const QString kLabelDica = QStringLiteral("lblComentário");

// The colour of an enabled control only: a disabled one keeps the greyed look.
void pintaTexto(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    // Three roles are set because a text box draws with Text, a label with WindowText and a button
    // with ButtonText.
    for (auto grupo : {QPalette::Active, QPalette::Inactive})
        for (auto papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) p.setColor(grupo, papel, cor);
    w->setPalette(p);
}

// The window of a field: the nearest ancestor holding the hint label, else its top-level widget.
QWidget* janelaDe(QWidget* controle, QLabel** dica) {
    // Each ancestor is searched through all its descendants, so a label outside the field's own
    // frame is found one or more levels up. Where nested containers each hold such a label, the
    // innermost one around the field wins.
    for (QWidget* w = controle->parentWidget(); w; w = w->parentWidget()) {
        if (auto* l = w->findChild<QLabel*>(kLabelDica)) {
            if (dica) *dica = l;
            return w;
        }
    }
    if (dica) *dica = nullptr;
    return controle->window();
}

int ordemTabulacao(QWidget* controle, QWidget* janela) {
    // An explicit TabIndex wins over the focus chain. A value that is not a number reads as 0,
    // which counts as first and so turns the trimming off.
    const QVariant prop = controle->property("TabIndex");
    if (prop.isValid()) return prop.toInt();
    int indice = 0;
    QWidget* w = janela;
    // The focus chain is a ring, normally ending back at the window; the bound stops the walk if
    // it does not. Only widgets reachable by Tab inside the window count: in the chain window,
    // label, edit A, edit B, A answers 0 and B answers 1.
    for (int guarda = 0; guarda < 10000; ++guarda) {
        w = w->nextInFocusChain();
        if (!w || w == janela) break;
        if (w == controle) return indice;
        if (janela->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) ++indice;
    }
    return indice;
}

// Leading blanks stay: "  ab  " becomes "  ab", and a text of blanks alone becomes empty.
QString aparaDireita(const QString& t) {
    qsizetype fim = t.size();
    while (fim > 0 && t.at(fim - 1).isSpace()) --fim;
    return t.left(fim);
}

// Changes every widget that has the name, at whatever depth, and the window itself if it matches.
void habilita(QWidget* janela, std::initializer_list<const char*> nomes, bool ativo) {
    if (!janela) return;
    for (const char* nome : nomes) {
        const QString n = QString::fromUtf8(nome);
        if (janela->objectName() == n) janela->setEnabled(ativo);
        for (QWidget* w : janela->findChildren<QWidget*>(n)) w->setEnabled(ativo);
    }
}

}  // namespace

void RecebeFoco(QWidget* controle, const QString& dica) {
    if (!controle) return;
    pintaTexto(controle, kCorFoco);
    QLabel* rotulo = nullptr;
    QWidget* janela = janelaDe(controle, &rotulo);
    if (rotulo) rotulo->setText(dica);
    // Tested ahead of QLineEdit so that a masked box is selected without being trimmed.
    if (auto* masked = qobject_cast<MaskedEdit*>(controle)) {
        masked->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(controle)) {
        // Trim first: replacing the text would drop a selection made before it.
        if (ordemTabulacao(controle, janela) > 0) {
            const QString aparado = aparaDireita(edit->text());
            // Written only when trimming changed something, because setText also clears the undo
            // history and the modified mark.
            if (aparado != edit->text()) edit->setText(aparado);
        }
        edit->selectAll();
    } else if (auto* texto = qobject_cast<QPlainTextEdit*>(controle)) {
        if (ordemTabulacao(controle, janela) > 0) {
            const QString aparado = aparaDireita(texto->toPlainText());
            if (aparado != texto->toPlainText()) texto->setPlainText(aparado);
        }
        texto->selectAll();
    }
}

void SoDigitos(QLineEdit* campo) {
    if (!campo) return;
    // The field is the validator's parent because setValidator takes no ownership. The pattern
    // accepts an empty field, and text set by code through setText is not checked against it.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), campo));
}

void PerdeFoco(QWidget* controle) {
    if (controle) pintaTexto(controle, kCorSemFoco);
}

void DesabilitaBotoesManutencao(QWidget* janela) {
    habilita(janela, {"cmdIncluir", "cmdAlterar", "cmdExcluir"}, false);
}

void HabilitaBotoesLimparFim(QWidget* janela, const QString& flag) {
    habilita(janela, {"cmdLimpar", "cmdFim"}, true);
    // A flag other than exactly "S" leaves these two buttons as they were; it does not disable
    // them.
    if (flag == QLatin1String("S")) habilita(janela, {"cmdAnterior", "cmdPróximo"}, true);
}

void DesabilitaBotoesLimparFim(QWidget* janela, const QString& flag) {
    habilita(janela, {"cmdLimpar", "cmdFim"}, false);
    if (flag == QLatin1String("S")) habilita(janela, {"cmdAnterior", "cmdPróximo"}, false);
}

void HabilitaBotoesConsulta(QWidget* janela, const QString&) {
    habilita(janela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, true);
}

void DesabilitaBotoesConsulta(QWidget* janela, const QString&) {
    habilita(janela, {"cmdConsultar", "cmdImprimir", "cmdGeraArq"}, false);
}

bool RemontaTela(QWidget*) {
    // Checked before the screen, so "N" answers true even on a screen of the design size.
    if (gSessao().gAjustaResolucao == QLatin1String("N")) return true;
    const QRect tela = screenGeometry();
    if (tela.width() == kLarguraProjeto && tela.height() == kAlturaProjeto) return false;
    return true;
}

void AbreAjuda(const QString& codigo) {
    if (codigo.trimmed().isEmpty() || helpFolder().isEmpty()) return;
    const QString arquivo = helpFileFor(codigo);
    if (arquivo.isEmpty()) return;
    if (!openHelpFile(arquivo))
        MostraErro(ErroExecucao{QStringLiteral("53"),
                                QStringLiteral("Não foi possível abrir o arquivo ") + QDir::toNativeSeparators(arquivo),
                                tituloAplicacao()},
                   QStringLiteral("Erro na Instalação do Aplicativo"));
}

}  // namespace vexqz
