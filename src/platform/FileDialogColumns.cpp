#include "platform/FileDialogColumns.h"

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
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
        if (const QString text = fileListText(index); !text.isNull()) option->text = text;
    }
};

class FileDialogShown : public QObject {
public:
    FileDialogShown(QAbstractFileIconProvider* icons, QObject* parent) : QObject(parent), m_icons(icons) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                showsPortugueseColumns(*dialog);
                if (m_icons && dialog->iconProvider() != m_icons) dialog->setIconProvider(m_icons);
            }
        return false;
    }

private:
    QAbstractFileIconProvider* m_icons;
};

}  // namespace

QString fileListText(const QModelIndex& index) {
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model())) source = proxy->mapToSource(source);
    const auto* files = qobject_cast<const QFileSystemModel*>(source.model());
    if (!files) return {};
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    if (source.column() == kDateColumn) return portugues.toString(files->lastModified(source), QLocale::ShortFormat);
    if (source.column() == kSizeColumn && !files->isDir(source)) return portugues.formattedDataSize(files->size(source));
    return {};
}

void showsPortugueseColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || dynamic_cast<PortugueseFileColumns*>(list->itemDelegateForColumn(kDateColumn))) return;
    auto* columns = new PortugueseFileColumns(list);
    list->setItemDelegateForColumn(kSizeColumn, columns);
    list->setItemDelegateForColumn(kDateColumn, columns);
}

void setsUpEveryFileDialog(QAbstractFileIconProvider* icons) {
    const QString name = QStringLiteral("fileDialogShown");
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new FileDialogShown(icons, app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

}  // namespace vexqz
