// DbError: the one exception type of the database engine. It carries the original engine's
// error number, so that the error-status handler and the forms can act on it as before, and
// the engine's description of it.
// Every operation that fails throws it; none returns an error code.
#pragma once

#include <QString>
#include <stdexcept>

namespace qzdb {

// The engine's error numbers that callers test for.
namespace err {
constexpr int InvalidArgument = 3001;      // bad Seek operator, too many key values...
constexpr int TooManyTransactions = 3003;  // BeginTrans nested deeper than five
constexpr int TableLocked = 3008;          // lock group
constexpr int TableInUse = 3009;           // lock group
constexpr int TableExists = 3010;
constexpr int NoCurrentIndex = 3019;  // Seek with no index set
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;  // write on a read-only recordset
constexpr int WrongPassword = 3031;
constexpr int CommitWithoutBegin = 3034;
constexpr int DiskIo = 3043;
constexpr int InvalidPath = 3044;   // the folder of a file does not exist
constexpr int CouldNotLock = 3046;  // lock group
constexpr int CorruptFile = 3049;
constexpr int CannotOpenFile = 3051;  // no permission, or in use
constexpr int TableNotFound = 3078;
constexpr int InvalidName = 3125;
constexpr int RecordLockedByOther = 3158;  // lock group
constexpr int InvalidBookmark = 3159;
constexpr int FieldTooSmall = 3163;  // text longer than its field
constexpr int RecordDeleted = 3167;
constexpr int LockedFirst = 3186;  // 3186..3189: lock group
constexpr int LockedSameMachine = 3188;
constexpr int LockedLast = 3189;
constexpr int FieldExists = 3191;
constexpr int DataChanged = 3197;         // row changed by another since Edit
constexpr int TableLockedByOther = 3202;  // lock group
constexpr int DatabaseExists = 3204;
constexpr int TableLockedExclusive = 3211;  // lock group; also: table in use by an open recordset
constexpr int TableLockedShared = 3212;     // lock group
constexpr int LockedByUser = 3260;          // lock group: the write lock is held by another copy
constexpr int NoFields = 3264;
constexpr int ItemNotFound = 3265;  // unknown field, index or table in a collection
constexpr int PrimaryKeyExists = 3283;
constexpr int IndexExists = 3284;
constexpr int RequiredNull = 3314;
constexpr int ZeroLengthNotAllowed = 3315;
constexpr int NotADataFile = 3343;  // unrecognised database format
constexpr int NumericOverflow = 3349;
constexpr int ObjectClosed = 3420;  // recordset or database already closed
constexpr int TypeConversion = 3421;
constexpr int NotAnIndex = 3800;
constexpr int EngineFailure = 3000;  // reserved error: anything the engine cannot name
}  // namespace err

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description);

    int number() const { return number_; }
    const QString& description() const { return description_; }

    // Builds the error with the engine's standard description of the number; `detail` is
    // substituted for the name the description mentions (a table, field or file).
    static DbError fromNumber(int number, const QString& detail = QString());

    // The standard description of a number (Spanish, as the program's other texts).
    static QString describe(int number, const QString& detail = QString());

    // The lock-conflict group: 3008, 3009, 3046, 3158, 3202, 3211, 3212, 3260, 3186..3189.
    static bool isLockConflict(int number);

private:
    int number_;
    QString description_;
};

}  // namespace qzdb
