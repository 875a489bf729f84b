#pragma once
// What the CPRB register windows share: the maintenance buttons and their states, the
// include or change after every check, the delete that asks first when the row has
// dependent rows, the return from a child window, and the listing grids filled cell by
// cell. The Reinf CPRB windows use the free routines below as well.
#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "frame/FieldControls.h"
#include "frame/FormWindow.h"


class QEvent;

namespace vexqz {

class DatabaseError;
class FlexGrid;
class MaskedEdit;

class CprbWindow : public FormWindow {
    Q_OBJECT
public:
    explicit CprbWindow(QWidget* parent = nullptr);

    // Every check of the window in validation mode; the first failure shows its message.
    virtual bool validaTudo() = 0;
    virtual void limpa() = 0;

    QLineEdit *txtUnidade = nullptr, *txtPChave = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdExcluir = nullptr, *cmdAlterar = nullptr, *cmdLimpar = nullptr,
                *cmdFim = nullptr, *cmdProximo = nullptr, *cmdAnterior = nullptr;

protected:
    // The window's grids read again (after a write, a delete, a child window).
    virtual void reload() = 0;
    // The row on screen that a change or a delete writes (checked against the row as read).
    LinhaGravada linhaGravada() const override = 0;
    // The maintenance buttons: Incluir, Alterar, Excluir and any of the window's own.
    virtual QList<QPushButton*> manutencao() const;

    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    // Runs body (a write) once every check passed, with the buttons held and the wait cursor
    // on; false when a check failed or body answered false (an unexpected error ending the
    // program).
    bool writeChecked(const std::function<bool()>& body);
    // Include (insert) or change (update) once every check passed; the unit gets the focus.
    void saveChecked(bool inclusao, const std::function<void()>& insert, const std::function<int()>& update);
    // Deletes the row on screen (erase); with dependent rows (children) the question first.
    void deleteAsking(const QString& question, const std::function<int()>& children,
                      const std::function<void()>& erase);
    // Back from a child window: its rows may have changed.
    void backFromChild();
};

namespace cprb {

// A listing grid as the CPRB windows fill it: every column at width 0, the headings sized
// with their alignment codes, each row's cells with theirs, a blank row when there is
// none, and one column taking the width the others leave.
struct Listing {
    int columns = 0;              // all columns, hidden sort keys included
    QStringList headings = {};    // set on the grid when given
    QList<int> headingAlign = {}; // of the headings, from column 0; -1 leaves a heading alone
    QList<int> cellAlign = {};    // of the cells, from column 0
    int stretch = 0;              // takes the spare width when last shown (FlexGrid::giveSpareWidth)
    struct Fit {
        int column, align;
        QString text;
    };
    QList<Fit> fits = {};         // texts a column holds even while the grid is empty
};
using AddRow = std::function<void(const QStringList&)>;
// Refills g; read adds the rows through the callback it gets. A database error from read
// goes to report and the grid is left as far as it got.
void fillListing(FlexGrid* g, const Listing& l, const std::function<void(const AddRow&)>& read,
                 const std::function<void(const DatabaseError&)>& report);
// The headings part of fillListing alone: an empty grid (a window just opened) shows whole
// headings and no blank columns.
void fitListingHeadings(FlexGrid* g, const Listing& l);

// A key field got the focus: the captions of it and of the key fields after it lose their
// mark (a changed key needs a new Enter) and a blank unit gets the first one. False when
// field is no key field.
bool keyFieldFocused(QWidget* field, const QList<QWidget*>& keys, const QList<QLabel*>& captions, QLineEdit* unit);
using vexqz::reloadOnReturn;
// A date typed with six digits gets its century when the box is left.
void centuryOnLeave(QObject* obj, QEvent* ev, std::initializer_list<MaskedEdit*> dates);

}  // namespace cprb
}  // namespace vexqz
