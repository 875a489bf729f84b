/*
 * Supplies register windows with ready-made column and field descriptions, wires their import and
 * generate buttons, and hangs a drop-down list of codes on a line edit. The column and field
 * functions just fill a structure and return it, so nothing happens until a window puts it in its
 * configuration. The drop-down works by itself once attached: a pick writes the code into the
 * field and sends it an Enter key, so the field's check runs as after typing.
 */
#include "in86/auxiliary/RegistroAuxiliar.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include "sped/registers/participants/DataAtualizacao.h"
#include "tools/frmGridSele.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

RegisterWindow::GridColumn colunaDataAtualizacao(int sortKey) {
    return colunaData(u"Inclusão/Ult. Atualização"_s, sortKey);
}

RegisterWindow::GridColumn colunaData(const QString& heading, int sortKey) {
    RegisterWindow::GridColumn c;
    c.heading = heading;
    c.align = 4;
    // Zeros fill a short text up to eight characters before it is cut: 20240315 shows as
    // 15/03/2024, and an empty value as 00/00/0000.
    c.format = [](const QVariant& v) {
        const QString t = v.toString().leftJustified(8, u'0');
        return t.mid(6, 2) + u'/' + t.mid(4, 2) + u'/' + t.left(4);
    };
    c.sortKey = sortKey;
    c.numericSort = true;
    return c;
}

RegisterWindow::GridColumn colunaOculta() { return RegisterWindow::GridColumn{}; }

RegisterWindow::Field campoTexto(const QString& name, const QString& label, int width, const QString& hint, int row,
                                 int col, int span) {
    RegisterWindow::Field f;
    f.name = name;
    f.label = label;
    f.width = width;
    f.hint = hint;
    f.row = row;
    f.col = col;
    f.span = span;
    return f;
}

RegisterWindow::Field campoDataAtualizacao(int row, int col) {
    RegisterWindow::Field data = campoTexto(u"txtDataAtual"_s, u"Inclusão / Ult. Atualização"_s, 8,
                                            u"Informe a data de inclusão/alteração para o registro. F2 - Consulta o Calendário."_s,
                                            row, col);
    data.calendar = true;
    data.validator = [](QString& v) { return validaDataAtualizacao(v); };
    data = storedDate(data, u"DATAATUALIZACAO"_s);
    // These two come after storedDate so that they hold whatever it put into the field it
    // returned.
    data.pad = Pad::None;
    data.shownAs = [](const QVariant& v) { return dataAtualizacaoMostrada(v.toString()); };
    return data;
}

void adicionaImportacaoGeracao(RegisterWindow* janela, QPushButton* importar, QPushButton* gerar,
                               std::function<QWidget*()> gerador) {
    // The window is the context of both connections, so they end with it. The generator is built
    // inside the click, a new one at each.
    QObject::connect(importar, &QPushButton::clicked, janela, [janela] { frmGridSele::abre(janela); });
    QObject::connect(gerar, &QPushButton::clicked, janela, [janela, gerador] { abreSubJanela(janela, gerador()); });
}

namespace {

class ListaOpcoes : public QObject {
public:
    // The helper is a child of the field and is deleted with it, so the caller keeps no pointer.
    ListaOpcoes(QLineEdit* campo, const QStringList& opcoes) : QObject(campo), m_campo(campo) {
        m_menu = new QMenu(campo);
        m_menu->setObjectName(u"mnuOpções"_s);
        for (const QString& o : opcoes)
            connect(m_menu->addAction(o), &QAction::triggered, this, [this, o] { escolhe(o); });
        QAction* abre =
            campo->addAction(campo->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        connect(abre, &QAction::triggered, this, [this] { mostra(); });
        // Room for the code beside the drop-down's arrow.
        campo->setMinimumWidth(qMax(campo->minimumWidth(), campo->fontMetrics().horizontalAdvance(u"0000"_s) + 32));
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && k->modifiers().testFlag(Qt::AltModifier))) {
                mostra();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    void mostra() {
        m_campo->setFocus();
        m_menu->popup(m_campo->mapToGlobal(QPoint(0, m_campo->height())));
    }
    void escolhe(const QString& opcao) {
        m_campo->setFocus();
        m_campo->setText(opcao);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack. The text must be set before it, so that the check sees the new code.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_campo, &enter);
    }
    QLineEdit* m_campo;
    QMenu* m_menu;
};

}  // namespace

void ofereceOpcoes(QWidget* campo, const QStringList& opcoes) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) new ListaOpcoes(e, opcoes);
}

}  // namespace vexqz::in86
