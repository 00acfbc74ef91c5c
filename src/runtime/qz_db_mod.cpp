/*
 * Opens and closes a database held in the caller's unique_ptr. OpenDb passes on the PWD value that
 * ConnectPassword takes from the connect text.
 */
#include "runtime/qz_db_mod.h"

#include <QStringList>

namespace qz_db_mod {

QString ConnectPassword(const QString& connect) {
    for (const QString& part : connect.split(';')) {
        const qsizetype eq = part.indexOf('=');
        // Parts without "=" are skipped. The key is trimmed but the value is not, so ";PWD= x "
        // gives " x ".
        if (eq < 0) continue;
        if (part.left(eq).trimmed().compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1);
    }
    return QString();
}

void OpenDb(std::unique_ptr<qzdb::Database>& db, const QString& path, Integer, Integer,
            const QString& connect) {
    if (db) return;
    db = qzdb::Database::Open(path.trimmed(), ConnectPassword(connect));
}

void CloseDb(std::unique_ptr<qzdb::Database>& db) {
    if (!db) return;
    db->Close();
    db.reset();
}

}  // namespace qz_db_mod
