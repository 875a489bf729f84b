/*
 * Finds the help document of a code in a folder beside the program and hands it to the desktop.
 * abreAjuda chains the steps: helpFolder supplies the folder, helpFileFor picks a file in it, and
 * an empty path from either travels on until openHelpFile turns it into false.
 */
#include "platform/Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vexqz {

QStringList helpExtensions() {
    return {QStringLiteral("pdf"), QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("txt"),
            QStringLiteral("doc"), QStringLiteral("chm")};
}

// The search starts from the executable's folder, not from the working directory.
QString helpFolder() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QStringList dirs = programDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : dirs)
        if (name.compare(QLatin1String("HELP"), Qt::CaseInsensitive) == 0) return programDir.filePath(name);
    return {};
}

QString helpFileFor(const QString& code, const QString& folder) {
    const QString id = code.trimmed();
    if (id.isEmpty()) return {};
    const QString where = folder.isEmpty() ? helpFolder() : folder;
    if (where.isEmpty()) return {};
    const QFileInfoList files = QDir(where).entryInfoList(QDir::Files | QDir::Readable);
    // Extensions form the outer loop, so preference beats directory order: with both 10.txt and
    // 10.pdf present, 10.pdf is returned.
    for (const QString& ext : helpExtensions()) {
        for (const QFileInfo& file : files) {
            // completeBaseName: a code such as "1.2.3" keeps its points.
            if (file.completeBaseName().compare(id, Qt::CaseInsensitive) == 0 &&
                file.suffix().compare(ext, Qt::CaseInsensitive) == 0)
                return file.absoluteFilePath();
        }
    }
    return {};
}

bool openHelpFile(const QString& path) {
    if (path.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool abreAjuda(const QString& code) { return openHelpFile(helpFileFor(code)); }

}  // namespace vexqz
