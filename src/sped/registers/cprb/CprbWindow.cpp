/*
 * Runs the steps the CPRB windows have in common: holding the buttons during a write, saving and
 * deleting the row on screen, and filling listing grids. saveChecked goes through writeChecked,
 * which runs validaTudo before the write; deleteAsking counts the dependent rows and asks before
 * it erases. After a write the grids are read again through reload. The buttons, txtUnidade and
 * txtPChave start as null, so the derived window must create them before these methods run.
 */
#include "sped/registers/cprb/CprbWindow.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Consultas.h"
#include "frame/FieldControls.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

CprbWindow::CprbWindow(QWidget* parent) : FormWindow(parent) {}

QList<QPushButton*> CprbWindow::manutencao() const { return {cmdIncluir, cmdAlterar, cmdExcluir}; }

void CprbWindow::desabilitaManutencao() {
    for (QPushButton* b : manutencao()) b->setEnabled(false);
}

void CprbWindow::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

// Only a failed check turns Limpar, Fim and the browse buttons back on here. Once body has run
// they stay off whatever it answered, so the caller must call botoesLimparFim(true) when the
// window goes on.
bool CprbWindow::writeChecked(const std::function<bool()>& body) {
    botoesLimparFim(false);
    if (!validaTudo()) {
        botoesLimparFim(true);
        return false;
    }
    WaitCursor c;
    // Done after the checks, since a key check can set these buttons itself, as validaMes of the
    // monthly windows does.
    desabilitaManutencao();
    return body();
}

void CprbWindow::saveChecked(bool inclusao, const std::function<void()>& insert, const std::function<int()>& update) {
    if (!writeChecked([&] { return gravaRegistro(linhaGravada(), inclusao, insert, update, [this] { reload(); }); })) return;
    // A row reloaded after another station's change stays on show, ready to be changed again.
    if (!recarregada()) txtUnidade->setFocus();
    botoesLimparFim(true);
}

void CprbWindow::deleteAsking(const QString& question, const std::function<int()>& children,
                              const std::function<void()>& erase) {
    botoesLimparFim(false);
    {
        WaitCursor c;
        desabilitaManutencao();
        try {
            bool apaga = true;
            if (children() > 0) {
                WaitCursor::Pause p;
                apaga = DialogService::instance().message(this, question, MsgIcon::Warning, MsgButtons::YesNo,
                                                          MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) ==
                        MsgAnswer::Yes;
            }
            if (apaga) {
                // The row was found as read under its lock, so the window's statements delete it.
                const Exclusao fim = excluiRegistro(linhaGravada(), [&] {
                    erase();
                    return 1;
                });
                if (fim == Exclusao::Fatal) return;
                reload();
                // A row another station changed stays on show as it now stands.
                if (recarregada()) {
                    botoesLimparFim(true);
                    return;
                }
            }
        } catch (const DatabaseError& e) {
            WaitCursor::Pause p;
            if (!relataGravacao(e)) return;
        }
    }
    // Reached after a delete, but also after a No to the question or a reported database error
    // that lets the window go on: the form is emptied in those cases too.
    botoesLimparFim(true);
    limpa();
}

// The text in txtPChave marks a return still to be handled. If it is still there after the focus
// was moved, the window's focus handling has not reloaded the grids, so it is done here.
void CprbWindow::backFromChild() {
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // Without a visible window the focus never arrives: the grids are reloaded all the same.
    if (!txtPChave->text().isEmpty()) {
        reload();
        txtPChave->clear();
    }
}

namespace cprb {

void fillListing(FlexGrid* g, const Listing& l, const std::function<void(const AddRow&)>& read,
                 const std::function<void(const DatabaseError&)>& report) {
    g->setUpdatesEnabled(false);
    g->clearRows();
    fitListingHeadings(g, l);
    try {
        // Each row needs at least as many cells as cellAlign has codes, because cells.at(c) is
        // read for each code.
        read([&](const QStringList& cells) {
            const int row = g->addRow(cells);
            for (int c = 0; c < l.cellAlign.size(); ++c) g->ajustaCelula(row, c, l.cellAlign.at(c), cells.at(c));
        });
    } catch (const DatabaseError& e) {
        g->setUpdatesEnabled(true);
        report(e);
        return;
    }
    // An empty listing gets one blank row, so setCurrentCell below has a cell to land on.
    if (g->rows() == 0) g->addRow(QStringList(l.columns, QString()));
    g->giveSpareWidth(l.stretch, g->viewport()->width() - 27);
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void fitListingHeadings(FlexGrid* g, const Listing& l) {
    for (int c = 0; c < l.columns; ++c) g->setColWidth(c, 0);
    if (!l.headings.isEmpty()) g->setHeadings(l.headings);
    for (int c = 0; c < l.headingAlign.size(); ++c)
        if (l.headingAlign.at(c) >= 0) g->ajustaCelula(-1, c, l.headingAlign.at(c), g->heading(c));
    for (const Listing::Fit& f : l.fits) g->ajustaCelula(-1, f.column, f.align, f.text);
}

// keys and captions must be in the same order. With unit and month as keys, focus on the month
// gives i = 1 and unmarks only the month; focus on the unit gives i = 0 and unmarks both.
bool keyFieldFocused(QWidget* field, const QList<QWidget*>& keys, const QList<QLabel*>& captions, QLineEdit* unit) {
    const qsizetype i = keys.indexOf(field);
    if (i < 0) return false;
    for (qsizetype j = i; j < captions.size(); ++j) marcaRotulo(captions.at(j), false);
    if (field == unit) proposeFirstUnit(unit);
    return true;
}

void centuryOnLeave(QObject* obj, QEvent* ev, std::initializer_list<MaskedEdit*> dates) {
    if (ev->type() != QEvent::FocusOut) return;
    for (MaskedEdit* m : dates)
        if (obj == m) {
            const QString t = m->typedText();
            if (t.size() == 6) m->setTypedText(DataComSeculo(t));
        }
}

}  // namespace cprb
}  // namespace vexqz
