/*
 * Emulates registry reads and writes over an INI file, with one section per root key and each
 * value stored as tagged text. A path call runs ParseKey, then OpenKey or CreateKey for a handle,
 * then QueryValue or a Set call, then CloseRegKey. Handles are numbers from a counter in the
 * object, mapped to the root's section and the key path in settings form. No file state is kept
 * between steps, because each step opens the file anew. Names match without regard to case by
 * scanning every key in the root's section, and writes reuse a spelling that is already stored.
 */
#include "runtime/QZRegAcc.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cmath>
#include <limits>

#include "platform/forms/MsgBox.h"
#include "platform/system/Settings.h"

namespace {

// Parallel to kRootHandles: entry i of each array names the same root, and every loop over them
// counts 4 entries.
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                  "HKEY_USERS"};
const Long kRootHandles[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};

// The prefix of the stored text tells a text value from a number; a line with neither prefix
// counts as another type.
const QString kTextTag = QStringLiteral("sz:");
const QString kNumberTag = QStringLiteral("dword:");

QString rootName(Long hRoot) {
    for (int i = 0; i < 4; ++i)
        if (kRootHandles[i] == hRoot) return QString::fromLatin1(kRootNames[i]);
    // An unknown handle gives an empty name, which OpenKey and CreateKey turn into
    // ERROR_INVALID_HANDLE.
    return QString();
}

// One part of a key path or a value name as a settings key part: "/" would split it and the
// empty name needs a spelling of its own ("@", as registry exports write the default value).
QString encodePart(const QString& part) {
    if (part.isEmpty()) return QStringLiteral("@");
    QString s = part;
    // '%' is escaped first so that the escapes added for '/' and '@' are not escaped again: "a/b"
    // becomes "a%2Fb", and a literal "@" becomes "%40" so it cannot clash with the default value's
    // "@".
    s.replace('%', "%25").replace('/', "%2F").replace('@', "%40");
    return s;
}

// The key path ("A\B") as settings key parts ("A/B"); false when a part inside is empty.
bool encodeKey(const QString& key, QString& encoded) {
    encoded.clear();
    // An empty key path means the value lies directly under the root.
    if (key.isEmpty()) return true;
    const QStringList parts = key.split('\\');
    QStringList out;
    for (const QString& p : parts) {
        // A doubled or leading backslash gives an empty part: key "\X" splits into "" and "X" and
        // is refused.
        if (p.isEmpty()) return false;
        out << encodePart(p);
    }
    encoded = out.join('/');
    return true;
}

QString settingsKey(const QString& encodedKey, const QString& valueName) {
    const QString value = encodePart(valueName);
    // For example, key "A/B" with an empty value name gives "A/B/@".
    return encodedKey.isEmpty() ? value : encodedKey + '/' + value;
}

// The stored key that equals `wanted` without regard to case, or "".
QString findKey(QSettings& ini, const QString& wanted) {
    for (const QString& k : ini.allKeys())
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    return QString();
}

// Whether any value lies in the key or below it.
bool keyHasContent(QSettings& ini, const QString& encodedKey) {
    if (encodedKey.isEmpty()) return true;  // a root always exists
    const QString prefix = encodedKey + '/';
    for (const QString& k : ini.allKeys())
        if (k.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

// The key path as stored when another spelling of it already holds values, so that one key
// keeps one spelling.
QString storedSpelling(QSettings& ini, const QString& encodedKey) {
    if (encodedKey.isEmpty()) return encodedKey;
    const QString prefix = encodedKey + '/';
    for (const QString& k : ini.allKeys())
        if (k.startsWith(prefix, Qt::CaseInsensitive)) return k.left(encodedKey.size());
    return encodedKey;
}

Long writeResult(QSettings& ini) {
    ini.sync();
    // Any status other than NoError after writing to disk is reported as ERROR_ACCESS_DENIED.
    return ini.status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

QString QZRegAcc::RegistryFile() {
    const QFileInfo settings(qzsys::SettingsFile());
    // For example, settings file "/home/u/qz.ini" gives "/home/u/qz-registry.INI".
    return settings.absolutePath() + '/' + settings.completeBaseName() + "-registry.INI";
}

bool QZRegAcc::ParseKey(const QString& sKey, Long& hRoot, QString& keyName, QString& valueName) {
    const QString path = sKey.trimmed();
    hRoot = 0;
    keyName.clear();
    valueName.clear();
    const qsizetype slash = path.indexOf('\\');
    // Requiring slash > 0 rejects a path without a backslash (-1) and one that begins with a
    // backslash (0); both leave hRoot at 0 and lead to the message.
    if (slash > 0) {
        const QString root = path.left(slash);
        for (int i = 0; i < 4; ++i) {
            // The four names differ from one another, so at most one of them matches.
            if (root.compare(QLatin1String(kRootNames[i]), Qt::CaseInsensitive) == 0) hRoot = kRootHandles[i];
        }
    }
    if (hRoot == 0) {
        qzui::MsgBox("Invalid Registry Key", qzui::vbOKOnly);
        return false;
    }
    const QString rest = path.mid(slash + 1);
    const qsizetype last = rest.lastIndexOf('\\');
    // "HKEY_CURRENT_USER\Software\X\Count" gives key "Software\X" and value "Count";
    // "HKEY_CURRENT_USER\Count" gives an empty key; a trailing backslash gives an empty value
    // name, which is the default value.
    if (last >= 0) {
        keyName = rest.left(last);
        valueName = rest.mid(last + 1);
    } else {
        valueName = rest;
    }
    return true;
}

Long QZRegAcc::handleFor(const QString& root, const QString& key) {
    // Handles count up from 1 and are not reused within the object, so 0 always means no handle.
    const Long h = nextHandle_++;
    open_.insert(h, {root, key});
    return h;
}

Long QZRegAcc::OpenKey(Long hRoot, const QString& keyName, Long& hKey) {
    hKey = 0;
    const QString root = rootName(hRoot);
    if (root.isEmpty()) return ERROR_INVALID_HANDLE;
    QString encoded;
    if (!encodeKey(keyName, encoded)) return ERROR_BADKEY;
    QSettings ini(RegistryFile(), QSettings::IniFormat);
    ini.beginGroup(root);
    // Whether the key exists is judged only by the values stored under its path.
    if (!keyHasContent(ini, encoded)) return ERROR_FILE_NOT_FOUND;
    // The stored spelling is kept, so later reads and writes through this handle use the case
    // already in the file.
    hKey = handleFor(root, storedSpelling(ini, encoded));
    return ERROR_SUCCESS;
}

Long QZRegAcc::CreateKey(Long hRoot, const QString& keyName, Long& hKey) {
    hKey = 0;
    const QString root = rootName(hRoot);
    if (root.isEmpty()) return ERROR_INVALID_HANDLE;
    QString encoded;
    if (!encodeKey(keyName, encoded)) return ERROR_BADKEY;
    QSettings ini(RegistryFile(), QSettings::IniFormat);
    ini.beginGroup(root);
    // Hands out a handle without writing to the file; the key appears in the file only once a
    // value is set under it.
    hKey = handleFor(root, storedSpelling(ini, encoded));
    return ERROR_SUCCESS;
}

Long QZRegAcc::CloseRegKey(Long hKey) {
    // remove returns the number of entries removed, so an unknown or already closed handle reports
    // ERROR_INVALID_HANDLE.
    return open_.remove(hKey) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

Long QZRegAcc::QueryValue(Long hKey, const QString& valueName, QString& text, Long& number, Long& type) {
    text.clear();
    number = 0;
    type = 0;
    const auto it = open_.constFind(hKey);
    if (it == open_.constEnd()) return ERROR_INVALID_HANDLE;
    QSettings ini(RegistryFile(), QSettings::IniFormat);
    ini.beginGroup(it->root);
    const QString key = findKey(ini, settingsKey(it->key, valueName));
    if (key.isEmpty()) return ERROR_FILE_NOT_FOUND;
    // A line written by hand with a comma outside quotes reads back as a list.
    const QVariant raw = ini.value(key);
    // For example, an unquoted line "sz:a,b" reads as the list "sz:a", "b" and is joined back into
    // "sz:a,b".
    const QString stored =
        raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(',') : raw.toString();
    if (stored.startsWith(kTextTag)) {
        type = REG_SZ;
        text = stored.mid(kTextTag.size());
        return ERROR_SUCCESS;
    }
    if (stored.startsWith(kNumberTag)) {
        bool ok = false;
        const qlonglong n = stored.mid(kNumberTag.size()).trimmed().toLongLong(&ok);
        // A number outside Long's range is not cut down; it falls through to the other-type
        // result.
        if (ok && n >= std::numeric_limits<Long>::min() && n <= std::numeric_limits<Long>::max()) {
            type = REG_DWORD;
            number = Long(n);
            return ERROR_SUCCESS;
        }
    }
    // Reached for a line without a known tag, or for a number that does not parse or does not fit;
    // type stays 0.
    return -1;
}

Long QZRegAcc::QueryValueType(Long hKey, const QString& valueName, Long& type, Long& size) {
    QString text;
    Long number = 0;
    size = 0;
    const Long rc = QueryValue(hKey, valueName, text, number, type);
    if (rc != ERROR_SUCCESS) return rc;
    // The registry keeps a text as UTF-16 with its closing zero; a number is 4 bytes.
    size = type == REG_SZ ? Long((text.size() + 1) * 2) : 4;
    return ERROR_SUCCESS;
}

Long QZRegAcc::SetTextValue(Long hKey, const QString& valueName, const QString& text) {
    const auto it = open_.constFind(hKey);
    if (it == open_.constEnd()) return ERROR_INVALID_HANDLE;
    QSettings ini(RegistryFile(), QSettings::IniFormat);
    ini.beginGroup(it->root);
    const QString wanted = settingsKey(it->key, valueName);
    const QString existing = findKey(ini, wanted);
    // Reusing the stored spelling means writing "count" overwrites an existing "Count" line
    // instead of adding a second one.
    ini.setValue(existing.isEmpty() ? wanted : existing, kTextTag + text);
    ini.endGroup();
    return writeResult(ini);
}

Long QZRegAcc::SetNumberValue(Long hKey, const QString& valueName, Long number) {
    const auto it = open_.constFind(hKey);
    if (it == open_.constEnd()) return ERROR_INVALID_HANDLE;
    QSettings ini(RegistryFile(), QSettings::IniFormat);
    ini.beginGroup(it->root);
    const QString wanted = settingsKey(it->key, valueName);
    const QString existing = findKey(ini, wanted);
    ini.setValue(existing.isEmpty() ? wanted : existing, kNumberTag + QString::number(number));
    ini.endGroup();
    return writeResult(ini);
}

QString QZRegAcc::ReadRegKey(const QString& sKey) {
    Long hRoot = 0;
    QString keyName, valueName;
    if (!ParseKey(sKey, hRoot, keyName, valueName)) return QString();
    Long hKey = 0;
    if (OpenKey(hRoot, keyName, hKey) != ERROR_SUCCESS) return QString();
    QString text;
    Long number = 0, type = 0;
    const Long rc = QueryValue(hKey, valueName, text, number, type);
    // The handle is closed before the result is checked, so a failed read does not leave it open.
    CloseRegKey(hKey);
    if (rc != ERROR_SUCCESS) return QString();
    // A number comes back as decimal text: 5 gives "5".
    return type == REG_SZ ? text : QString::number(number);
}

Long QZRegAcc::CreateRegKeyNoCl(const QString& sKey, Long& hKey) {
    hKey = 0;
    Long hRoot = 0;
    QString keyName, valueName;
    // A path that does not parse is reported as ERROR_INVALID_HANDLE, after ParseKey has shown its
    // message.
    if (!ParseKey(sKey, hRoot, keyName, valueName)) return ERROR_INVALID_HANDLE;
    return CreateKey(hRoot, keyName, hKey);
}

Long QZRegAcc::CreateRegKey(const QString& sKey) {
    Long hKey = 0;
    const Long rc = CreateRegKeyNoCl(sKey, hKey);
    // Closed only on success; on failure hKey is still 0 and there is nothing to close.
    if (rc == ERROR_SUCCESS) CloseRegKey(hKey);
    return rc;
}

Long QZRegAcc::WriteRegKey(const QString& sKey, const QVariant& vValue) {
    Long hRoot = 0;
    QString keyName, valueName;
    if (!ParseKey(sKey, hRoot, keyName, valueName)) return ERROR_INVALID_HANDLE;
    Long hKey = 0;
    Long rc = OpenKey(hRoot, keyName, hKey);
    // If opening fails because no value is stored under the key yet, creating the key gives a
    // handle anyway.
    if (rc != ERROR_SUCCESS) rc = CreateKey(hRoot, keyName, hKey);
    if (rc != ERROR_SUCCESS) return rc;
    const int typeId = vValue.typeId();
    // Only texts, single characters and byte arrays are stored as text; every other type goes down
    // the number branches.
    if (typeId == QMetaType::QString || typeId == QMetaType::QChar || typeId == QMetaType::QByteArray) {
        rc = SetTextValue(hKey, valueName, vValue.toString());
    } else if (!vValue.isValid()) {
        rc = SetNumberValue(hKey, valueName, 0);  // an empty value converts to 0
    } else if (typeId == QMetaType::Bool) {
        rc = SetNumberValue(hKey, valueName, vValue.toBool() ? QzTrue : QzFalse);
    } else {
        // A number rounds to the nearest whole number, half to even, as the conversion to a
        // 32-bit number does; one that does not fit is refused rather than cut.
        bool ok = false;
        const double d = vValue.toDouble(&ok);
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; 1e10 does not fit and is
        // refused, as is a value that does not convert to a number at all.
        const double r = std::nearbyint(d);
        if (!ok || !std::isfinite(r) || r < std::numeric_limits<Long>::min() ||
            r > std::numeric_limits<Long>::max()) {
            rc = ERROR_INVALID_PARAMETER;
        } else {
            rc = SetNumberValue(hKey, valueName, Long(r));
        }
    }
    // Reached on every path after a handle was obtained, so the handle is released whichever
    // branch ran.
    CloseRegKey(hKey);
    return rc;
}
