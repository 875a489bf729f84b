#pragma once
// The numbered menu tree of the main window. The function code of an entry is its
// menu number without dots; it is also the help id and the key of its rights.
#include <QSet>
#include <QString>
#include <QVector>

namespace vexqz {

struct MenuEntry {
    QString number;   // "1.1.4.1"
    QString caption;  // exact caption, "&" marks and trailing blanks kept
    QString control;  // "mnuTabPai"
    QString window;   // "frmtabPai"; empty for a group
    bool group = false;

    QString functionCode() const;   // "1141"
    QString parentNumber() const;   // "1.1.4"; "1" for a top-level branch
    int depth() const;              // 1 for "1.1"
};

// Every entry, parents before their children, in menu order.
const QVector<MenuEntry>& menuTree();
const MenuEntry* findMenuEntry(const QString& control);

// Rights over the tree: an entry is visible when the user is not restricted, or when
// its code is granted and every level above it is visible.
QSet<QString> visibleEntries(bool restricted, const QSet<QString>& grantedCodes);

}  // namespace vexqz
