#include "platform/system/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qzsys {
namespace {

QString g_settingsFile;

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString withTrailingSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

}  // namespace

QString SettingsFile() {
    if (!g_settingsFile.isEmpty()) return g_settingsFile;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().trimmed();
    return programFolder() + '/' + program + ".INI";
}

void UseSettingsFile(const QString& path) { g_settingsFile = path; }

QString ReadSetting(const QString& section, const QString& key, const QString& def) {
    const QString file = SettingsFile();
    if (!QFileInfo::exists(file)) return def;
    QSettings ini(file, QSettings::IniFormat);
    const QString value = ini.value(section + '/' + key).toString().trimmed();
    return value.isEmpty() ? def : value;
}

QString DocumentsFolder() {
    const QString folder = ReadSetting("Folders", "Documents", programFolder());
    return withTrailingSlash(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

QString ProgramPath(const QString& name) {
    const QString path = ReadSetting("Programs", name);
    if (!path.isEmpty()) return QDir::cleanPath(QDir::fromNativeSeparators(path));
    return programFolder() + '/' + name;
}

bool HasProgramSetting(const QString& name) { return !ReadSetting("Programs", name).isEmpty(); }

}  // namespace qzsys
