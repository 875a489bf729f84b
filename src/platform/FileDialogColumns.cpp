/*
 * Shows the size and date cells of a QFileDialog's detail list in Brazilian Portuguese and widens
 * the dialog to fit its columns. A delegate on those two columns asks fileListText for the text as
 * a cell is laid out, so the model's own data stays as it is. Widening waits for the Show event: a
 * filter on the dialog handles one prepared by showsPortugueseColumns, and a filter on the
 * application prepares and widens whichever file dialog appears. Both steps find the list by its
 * object name and do nothing when the dialog has none.
 */
#include "platform/FileDialogColumns.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace vexqz {

namespace {

constexpr int kSizeColumn = 1, kDateColumn = 3;  // QFileSystemModel's

class PortugueseFileColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A null text means "not ours": the text the base class took from the model then stays.
        if (const QString text = fileListText(index); !text.isNull()) option->text = text;
    }
};

// Widens the dialog it watches when it is shown (the program's own dialogs).
class WidensOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) opensWideEnough(*dialog);
        return false;
    }
};

class FileDialogShown : public QObject {
public:
    FileDialogShown(QAbstractFileIconProvider* icons, QObject* parent) : QObject(parent), m_icons(icons) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                showsPortugueseColumns(*dialog);
                // The provider is borrowed, not owned, so it must live as long as this filter;
                // with none given, the dialog keeps its own.
                if (m_icons && dialog->iconProvider() != m_icons) dialog->setIconProvider(m_icons);
                opensWideEnough(*dialog);
            }
        return false;
    }

private:
    QAbstractFileIconProvider* m_icons;
};

}  // namespace

QString fileListText(const QModelIndex& index) {
    // The view's index may belong to a proxy, so it is mapped down to the file model first; the
    // column is compared after that, in the file model's own numbering.
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model())) source = proxy->mapToSource(source);
    const auto* files = qobject_cast<const QFileSystemModel*>(source.model());
    if (!files) return {};
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    if (source.column() == kDateColumn) return portugues.toString(files->lastModified(source), QLocale::ShortFormat);
    // 1536 bytes read 1,50 in units of 1024, with a decimal comma. A folder falls through to the
    // null text.
    if (source.column() == kSizeColumn && !files->isDir(source)) return portugues.formattedDataSize(files->size(source));
    return {};
}

void showsPortugueseColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    // The delegate doubles as the mark of a dialog already set up, so a second call adds no second
    // filter.
    if (!list || dynamic_cast<PortugueseFileColumns*>(list->itemDelegateForColumn(kDateColumn))) return;
    // The view does not take ownership of a column's delegate; as children of the list, the
    // delegate and the filter below go when it does.
    auto* columns = new PortugueseFileColumns(list);
    list->setItemDelegateForColumn(kSizeColumn, columns);
    list->setItemDelegateForColumn(kDateColumn, columns);
    dialog.installEventFilter(new WidensOnShow(list));
}

void opensWideEnough(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || !list->model()) return;
    QHeaderView* header = list->header();
    const QFontMetrics texto(list->font()), titulo(header->font());
    // Room for the sort arrow and the margins on both sides of a heading.
    const int margem = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                       list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + texto.averageCharWidth();
    const auto largura = [&](int coluna, const QStringList& amostras) {
        int l = titulo.horizontalAdvance(list->model()->headerData(coluna, Qt::Horizontal).toString());
        for (const QString& a : amostras) l = qMax(l, texto.horizontalAdvance(a));
        return l + margem;
    };
    // The widest texts the columns show for the files the program writes and reads.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    const QMimeDatabase tipos;
    // Indexed by the model's column number: name, size, type, date. The loop below stops at 4 for
    // that reason.
    const int larguras[] = {
        texto.averageCharWidth() * 32 + list->iconSize().width(),
        largura(kSizeColumn, {portugues.formattedDataSize(qint64(999.9 * 1024 * 1024))}),
        largura(2, {tipos.mimeTypeForName(QStringLiteral("text/plain")).comment(),
                    tipos.mimeTypeForName(QStringLiteral("application/xml")).comment()}),
        largura(kDateColumn, {portugues.toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59)), QLocale::ShortFormat)}),
    };
    int soma = 0;
    const int ultima = header->count() - 1;
    for (int c = 0; c < header->count() && c < 4; ++c) {
        if (header->isSectionHidden(c)) continue;
        // A last column that stretches to the list's edge needs only its own width.
        const bool estica = c == ultima && header->stretchLastSection();
        // With needs of 300, 90, 110 and 130 and a last column stretched to 260, the sum is 630,
        // not 760.
        if (!estica) header->resizeSection(c, qMax(header->sectionSize(c), larguras[c]));
        soma += estica ? larguras[c] : header->sectionSize(c);
    }
    const int precisa = soma + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    // The list gets only its share of a wider dialog (the side bar takes the rest): widen
    // again until it has its width, or the screen's edge is reached.
    for (int vez = 0; vez < 4; ++vez) {
        const int falta = precisa - list->width();
        if (falta <= 0) break;
        // If the list needs 520 and has 400, a dialog of 600 goes to 720; should the list gain
        // just 90 of that, the next round adds the missing 30.
        int alvo = dialog.width() + falta;
        if (const QScreen* tela = dialog.screen()) alvo = qMin(alvo, tela->availableGeometry().width());
        // Also leaves alone a dialog already wider than the screen, which the limit above would
        // otherwise shrink.
        if (alvo <= dialog.width()) break;
        dialog.resize(alvo, dialog.height());
        // Carries out a pending layout now, because the next round reads the list's width again.
        if (dialog.layout()) dialog.layout()->activate();
    }
}

void setsUpEveryFileDialog(QAbstractFileIconProvider* icons) {
    const QString name = QStringLiteral("fileDialogShown");
    QCoreApplication* app = QCoreApplication::instance();
    // The application must exist before this call. The named child marks the work as done, so a
    // later call with other icons changes nothing.
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new FileDialogShown(icons, app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

}  // namespace vexqz
