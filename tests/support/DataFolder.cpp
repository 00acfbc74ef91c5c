// Fresh data folders for tests; see DataFolder.h.
#include "support/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>

#include "frame/DataFile.h"
#include "runtime/Globals.h"
#include "BuildPaths.h"

namespace qztest {

namespace {

// Matches the table and field case-insensitively against the three columns that the schema upgrade
// adds.
bool isUpgradeColumn(const QString& table, const QString& field) {
    static const QList<QPair<QString, QString>> columns = {
        {"MINESP", "MINIMP2013"},
        {"IBACTIV", "IBACTIVMINANUAL2013"},
        {"IBUNIDAD", "UNIMINIMO2013"},
    };
    for (const auto& [t, f] : columns)
        if (t.compare(table, Qt::CaseInsensitive) == 0 && f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A data file of the layout, made once per process in a folder that lives as long as it.
QString templateFile(DataFolder::Layout layout) {
    // One static folder per process holds both layouts in the subfolders old/ and current/; the
    // first call for a layout creates its file, and later calls reuse it.
    static QTemporaryDir templates;
    if (!templates.isValid()) throw std::runtime_error("cannot make a temporary folder for test data files");
    const QString path =
        templates.filePath(layout == DataFolder::Layout::Old ? "old/QZ_DATA.MDB" : "current/QZ_DATA.MDB");
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        qzdatafile::CreateDataFile(
            path, qzdatafile::defaultPassword(),
            layout == DataFolder::Layout::Old ? oldLayoutTables() : qzdatafile::allTables());
    }
    return path;
}

// The data files that fixtures hold open, newest last: a fixture made while another is open
// hands the program the other's file back when it closes its own.
QList<qzdb::Database*>& openFixtureFiles() {
    static QList<qzdb::Database*> files;
    return files;
}

}  // namespace

// Every DataFolder installs these options for its lifetime, and its destructor puts back the
// options saved at construction.
qzdb::OpenOptions fastOpenOptions() {
    qzdb::OpenOptions o;
    o.kdfIterations = 64;
    o.writeWaitMs = 200;
    return o;
}

QList<qzdb::TableDef> oldLayoutTables() {
    QList<qzdb::TableDef> tables;
    // The loop takes each table by value, so removing fields changes only the copy, never
    // qzdatafile::allTables().
    for (qzdb::TableDef t : qzdatafile::allTables()) {
        if (t.name.compare("IBANOS", Qt::CaseInsensitive) == 0) continue;
        t.fields.removeIf([&](const qzdb::FieldDef& f) { return isUpgradeColumn(t.name, f.name); });
        tables.append(t);
    }
    return tables;
}

// The saved options are read in the initialiser list, before the fast ones replace them, so the
// destructor can restore the caller's options.
DataFolder::DataFolder(Layout layout, Open open) : savedOptions_(qzdatafile::openOptions()) {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary data folder");
    qzdatafile::setOpenOptions(fastOpenOptions());

    QDir(dir_.path()).mkpath("data");
    if (!QFile::copy(templateFile(layout), dataFile()))
        throw std::runtime_error("cannot copy the test data file");
    QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);

    QFile ini(iniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write the test INI file");
    QTextStream out(&ini);
    out << "[QZFiles]\n"
        << "DataPath=" << dataPath() << "\n"
        << "GraphPath=" << graphPath() << "\n";
    ini.close();

    // The globals point at this folder before the open, and only Open::Yes opens the file and
    // pushes it as the newest fixture file.
    Qz_DataPath = dataPath();
    Qz_GraphPath = graphPath();
    if (open == Open::Yes) {
        db_ = qzdatafile::OpenOrCreateDataFile(dataPath(), qzdatafile::defaultPassword()).release();
        openFixtureFiles().append(db_);
        Qz_db = db_;
    }
}

// The data file is closed before the paths are cleared and the open options restored.
DataFolder::~DataFolder() {
    close();
    Qz_DataPath.clear();
    Qz_GraphPath.clear();
    qzdatafile::setOpenOptions(savedOptions_);
}

std::unique_ptr<qzdb::Database> DataFolder::secondConnection() const {
    return openDataFileAt(dataFile());
}

std::unique_ptr<qzdb::Database> openDataFileAt(const QString& path) {
    return qzdb::Database::Open(path, qzdatafile::defaultPassword(), qzdatafile::openOptions());
}

// The file leaves the stack first, then is deleted only if Qz_db still points at it; Qz_db then
// falls back to the newest remaining fixture file. Example: fixtures A then B are open, and
// closing B sets Qz_db to A.
void DataFolder::close() {
    openFixtureFiles().removeOne(db_);
    if (db_ && Qz_db == db_) {
        delete db_;
        Qz_db = openFixtureFiles().isEmpty() ? nullptr : openFixtureFiles().last();
    }
    db_ = nullptr;
}

// The new connection uses the open options in force and becomes the newest fixture file.
void DataFolder::reopen() {
    close();
    db_ = openDataFileAt(dataFile()).release();
    openFixtureFiles().append(db_);
    Qz_db = db_;
}

QString DataFolder::root() const {
    return dir_.path();
}

QString DataFolder::dataPath() const {
    return dir_.path() + "/data/";
}

QString DataFolder::dataFile() const {
    return dataPath() + qzdatafile::dataFileName();
}

// Named after the executable's complete base name plus ".INI", in the temporary root.
QString DataFolder::iniPath() const {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().trimmed();
    return dir_.path() + "/" + program + ".INI";
}

// With QZ_PICTURE_DIR defined, the build's picture folder; otherwise the temporary root.
QString DataFolder::graphPath() const {
#ifdef QZ_PICTURE_DIR
    return QString(QZ_PICTURE_DIR) + "/";
#else
    return dir_.path() + "/";
#endif
}

// Null once Qz_db points elsewhere, for example after a newer fixture opened its own file.
qzdb::Database* DataFolder::db() const {
    return Qz_db == db_ ? db_ : nullptr;
}

}  // namespace qztest
