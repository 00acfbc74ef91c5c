// The accountant-scale data file that the benchmarks run on, made once and kept.
//
// A complete data file made through the program's own data-file creation, holding what an
// accountant's office carries after twenty years: 2,000 taxpayers with their activities,
// special-unit lines, partners and bank accounts; 240,000 monthly returns (some taxpayers
// with twenty years of them) with a line per activity; 1,000,000 deduction rows over the five
// deduction tables, three returns alone holding 1,000, 10,000 and 100,000 of them (to see how
// a return's cost grows with its rows); the due dates and the interest tranches for every
// period the returns cover; and the reference rows all of that names.
//
// The file lives in $QZ_BENCH_DATA when set, else in the build folder's bench-data. It is
// built under a work name and renamed only when complete, so a run that is stopped leaves no
// half-filled file behind to be taken for a complete one. Its name carries the generator's
// version: a change to what it holds must bump Version, so that a kept older file is not used.
// A benchmark that lacks rows adds them here, never in a generator of its own.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Database.h"
#include "platform/types/VbTypes.h"

struct sqlite3;

namespace accountant_data {

constexpr int Version = 6;
constexpr int Taxpayers = 2000;
constexpr int Returns = 240000;
constexpr int DeductionRows = 1000000;
constexpr int FirstYear = 2005;  // the returns cover FirstYear-01 .. LastYear-12
constexpr int LastYear = 2024;
constexpr int BigReturnRows = 1000;
// The big returns, each the last return (LastYear-12) of a taxpayer with twenty years of them.
struct BigReturn {
    int taxpayer;
    int rows;
};
constexpr BigReturn BigReturns[] = {{0, BigReturnRows}, {20, 10 * BigReturnRows}, {40, 100 * BigReturnRows}};
// Of every 100 rows of a big return, this many are retentions (as many perceptions and bank
// collections; the rest previous balances and law deductions).
constexpr int BigReturnRetentionsPer100 = 32;

// The data file's path (it may not exist yet).
QString dataFile();

// Opens the kept file, making it first when it is missing. seconds gets the time the making
// took, 0 when the file was kept from an earlier run.
std::unique_ptr<qzdb::Database> open(double* seconds = nullptr);

// The CUIT of taxpayer i (0 .. Taxpayers-1), in ascending order of i.
Currency cuitOf(int i);

// The taxpayer, year and month of the return holding BigReturnRows deduction rows.
int bigReturnTaxpayer();

// A copy of the kept file in a temporary folder, open, for the cases that write: the kept file
// never changes. The folder and the copy go when it ends.
struct Copy {
    Copy();
    ~Copy();
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<qzdb::Database> db;
};

// A raw SQLite connection on a data file of the generator's (flags as sqlite3_open_v2 takes
// them), keyed as the program keys it and with the program's text order, for the yardsticks.
sqlite3* openRaw(const QString& path, int flags);

// The taxpayer with ten activities (every one of its returns has ten lines).
int tenActivitiesTaxpayer();

// Taxpayer-only data files for seeing how the roll grows: scale (1, 10 or 100) times the
// taxpayers of the accountant-scale file, each with its own row only, and the reference rows.
// Made once and kept beside the accountant-scale file, under a name that carries the scale and
// RollVersion (bump it on a change to what they hold); made and kept as that file is.
constexpr int RollVersion = 2;
constexpr int RollScales[] = {1, 10, 100};
QString rollFile(int scale);
std::unique_ptr<qzdb::Database> openRoll(int scale, double* seconds = nullptr);
int rollTaxpayers(int scale);
// The CUIT of taxpayer i of the file of that scale, in ascending order of i.
Currency rollCuitOf(int scale, int i);

}  // namespace accountant_data
