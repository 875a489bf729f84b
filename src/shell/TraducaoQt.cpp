/*
 * Loads Qt's own texts in Brazilian Portuguese and installs them in the application object, which
 * must already exist.
 */
#include "shell/TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vexqz {

bool carregaTraducaoQt() {
    auto* tradutor = new QTranslator(QCoreApplication::instance());
    if (!tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tradutor;
        return false;
    }
    // installTranslator takes no ownership; the application, as parent, deletes the translator.
    QCoreApplication::installTranslator(tradutor);
    return true;
}

}  // namespace vexqz
