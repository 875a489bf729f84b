/*
 * Builds the locked block that heads the detail windows of a contribution, and names the key
 * columns by which those windows restrict their rows. The block is filled once from a
 * ContribuicaoAberta, using the key codes together with the descriptions, date digits and rate
 * text already prepared by the caller; nothing is read from the database here. Three small lambdas
 * make the labels, the locked boxes and the masked dates, and the rest places them on a grid.
 */
#include "sped/registers/cprb/CabecalhoContribuicao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/MaskedEdit.h"
#include "frame/FieldControls.h"

namespace vexqz::cprb {

// The order is that of ChaveContribuicao::params(), company first and account last. A detail
// window that pairs these names with those values by position would compare the wrong columns if
// either list were reordered alone.
QStringList colunasContribuicao() {
    return {QStringLiteral("CODIGOEMP"),    QStringLiteral("CODIGOUNIDADE"), QStringLiteral("DATAINICIAL"),
            QStringLiteral("DATAFINAL"),    QStringLiteral("CODATIVIDADE"),  QStringLiteral("ALIQUOTA"),
            QStringLiteral("CODIGOCONTA")};
}

// The widgets become children of janela, but the returned layout has no parent yet: the caller has
// to add it to a layout or set it on a widget.
QGridLayout* cabecalhoContribuicao(QWidget* janela, const ContribuicaoAberta& c) {
    auto* g = new QGridLayout;
    auto rotulo = [janela](const QString& nome, const QString& texto, bool descricao = false) {
        // A description shows a long text wrapped, its width the layout's.
        QLabel* l = descricao ? newDescriptionLabel(janela, nome, 0) : new QLabel(janela);
        l->setObjectName(nome);
        l->setText(texto);
        if (descricao) {
            // The frame style is set before the height is worked out below, since frameWidth()
            // depends on it.
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(120);
            // As tall as the boxes beside it: a squeezed window would put the text on the border.
            setLeastHeight(l, l->fontMetrics().height() + 2 * l->frameWidth() + 6);
        }
        return l;
    };
    // Works on a plain line edit as well as on a masked one. The width is that of largura zeros
    // plus two, and 12 pixels more: with zeros 8 pixels wide, a box for 8 characters gets 8 * 10 +
    // 12 = 92 pixels.
    auto travado = [janela](QLineEdit* e, const QString& nome, const QString& texto, int largura) {
        e->setParent(janela);
        e->setObjectName(nome);
        e->setText(texto);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (largura + 2) + 12);
        return e;
    };
    auto data = [&](const QString& nome, const QString& digitos) {
        auto* m = new MaskedEdit(QStringLiteral("##/##/####"), janela);
        m->setPromptChar(QLatin1Char(' '));
        // The text is left empty here because the value comes as bare digits; setTypedText on the
        // next line passes them through the mask, which supplies the slashes.
        travado(m, nome, QString(), 10);
        m->setTypedText(digitos);
        m->setEnabled(false);
        return m;
    };
    g->addWidget(rotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(travado(new QLineEdit, QStringLiteral("txtUnidade"), c.chave.unidade, 8), 0, 1);
    // Spans columns 2 to 4, so the description reaches into the column that stretches.
    g->addWidget(rotulo(QStringLiteral("lblDescUnidade"), c.descUnidade, true), 0, 2, 1, 3);
    g->addWidget(rotulo(QStringLiteral("lblInicial"), QStringLiteral("Data Inicial")), 1, 0);
    g->addWidget(data(QStringLiteral("txtInicial"), c.inicialDigitos), 1, 1);
    g->addWidget(rotulo(QStringLiteral("lblFinal"), QStringLiteral("Data Final")), 1, 2, Qt::AlignRight);
    g->addWidget(data(QStringLiteral("txtFinal"), c.finalDigitos), 1, 3, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("lblCodAtividade"), QStringLiteral("Código da Atividade")), 2, 0);
    g->addWidget(travado(new QLineEdit, QStringLiteral("txtCodAtividade"), c.chave.atividade, 8), 2, 1);
    g->addWidget(rotulo(QStringLiteral("lblDescCodAtividade"), c.descAtividade, true), 2, 2, 1, 3);
    g->addWidget(rotulo(QStringLiteral("lblAliquota"), QStringLiteral("Aliquota")), 3, 0);
    auto* aliquota = travado(new QLineEdit, QStringLiteral("txtAliquota"), c.aliquotaTexto, 10);
    aliquota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(aliquota, 3, 1);
    g->addWidget(rotulo(QStringLiteral("lblCódigoConta"), QStringLiteral("Código da Conta Contábil")), 4, 0);
    g->addWidget(travado(new QLineEdit, QStringLiteral("txtCódigoConta"), c.chave.conta, 28), 4, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("txtDescriçãoConta"), c.descConta, true), 5, 1, 1, 4);
    // Column 4 alone takes the spare width: the descriptions grow with the window while the boxes
    // keep their fixed size.
    g->setColumnStretch(4, 1);
    return g;
}

}  // namespace vexqz::cprb
