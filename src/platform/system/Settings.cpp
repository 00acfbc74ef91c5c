/*
 * Reads values from an INI file beside the executable, or from the one UseSettingsFile named, and
 * resolves folder and program settings against the program's folder. Each read opens the file anew
 * through QSettings, and a missing file gives the default.
 */
#include "platform/system/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace qzsys {
namespace {

QString g_settingsFile;

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString withTrailingSlash(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

// A path of the settings, made absolute against the program's folder (never the working
// folder) and cleaned.
QString absolutePath(const QString& path) {
    return QDir::cleanPath(QDir(programFolder()).absoluteFilePath(QDir::fromNativeSeparators(path)));
}

}  // namespace

QString SettingsFile() {
    if (!g_settingsFile.isEmpty()) return g_settingsFile;
    // A program file named qz.v2.bin gives qz.v2.INI, since completeBaseName drops only the last
    // suffix.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().trimmed();
    return programFolder() + '/' + program + ".INI";
}

void UseSettingsFile(const QString& path) {
    g_settingsFile = path;
}

QString ReadSetting(const QString& section, const QString& key, const QString& def) {
    const QString file = SettingsFile();
    // A missing file is answered here, before QSettings is ever made for it.
    if (!QFileInfo::exists(file)) return def;
    QSettings ini(file, QSettings::IniFormat);
    const QString value = ini.value(section + '/' + key).toString().trimmed();
    return value.isEmpty() ? def : value;
}

QString DocumentsFolder() {
    const QString folder = ReadSetting("Folders", "Documents", programFolder());
    return withTrailingSlash(absolutePath(folder));
}

QString ProgramPath(const QString& name) {
    const QString path = ReadSetting("Programs", name);
    if (!path.isEmpty()) return absolutePath(path);
    // Without a setting the name is simply joined to the program's folder, so it is not cleaned as
    // a set path would be.
    return programFolder() + '/' + name;
}

bool HasProgramSetting(const QString& name) {
    return !ReadSetting("Programs", name).isEmpty();
}

}  // namespace qzsys
