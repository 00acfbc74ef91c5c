/*
 * Resolves a picture name to an existing file: an absolute name is checked as given, and any other
 * name is looked up in the picture folder, first by its exact name and then in any letter case.
 */
#include "frame/FramePictures.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/Globals.h"

namespace qzframe {

QString ResolvePicture(const QString& name) {
    QString n = name.trimmed();
    if (n.isEmpty()) return QString();
    if (n.startsWith(".\\") || n.startsWith("./")) n = n.mid(2);
    n.replace('\\', '/');
    QFileInfo fi(n);
    if (fi.isAbsolute()) return fi.isFile() ? fi.absoluteFilePath() : QString();
    QDir dir(Qz_GraphPath.isEmpty() ? QString(".") : Qz_GraphPath);
    if (dir.exists(n) && QFileInfo(dir.filePath(n)).isFile()) return dir.filePath(n);
    // Only plain files directly in the folder are compared, so a name that includes a subfolder
    // can match only through the exact lookup above.
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(n, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return QString();
}

}  // namespace qzframe
