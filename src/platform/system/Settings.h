// The program's own settings: what the original found in the registry, in fixed folders or by
// bare name in its working folder (the documents it opens, the helper programs it starts),
// read from the program's INI file so that an installation can say where they are.
// A missing or empty value gives the default; nothing here writes the file.
#pragma once

#include <QString>

namespace qzsys {

// The program's INI file: the program's folder + its file name without extension + ".INI",
// unless UseSettingsFile named another.
QString SettingsFile();
// Names another settings file (tests); an empty path returns to the program's INI file.
void UseSettingsFile(const QString& path);

// One value of the settings file, blanks around it removed; `def` when missing or empty.
QString ReadSetting(const QString& section, const QString& key, const QString& def = QString());

// The folder of the documents the menus open (manual, version notes, legal texts): setting
// Documents of section [Folders], by default the program's folder. Ends in "/". A relative
// setting is taken from the program's folder, as are the program paths below.
QString DocumentsFolder();

// The path of a helper program the menus start, by the name the program knows it by
// ("zeroda01.exe"): setting <name> of section [Programs], by default that name in the
// program's folder.
QString ProgramPath(const QString& name);
// Whether the settings name a path for that program.
bool HasProgramSetting(const QString& name);

}  // namespace qzsys
