// The data grid over a scratch table, measured as a work panel uses it: the first page shown,
// scrolling to the end of 100,000 rows, and a header-click sort of 10,000 rows. Also the copy
// of 100,000 source rows into the scratch table, which a panel's loader does before the grid
// can show them.
// Targets: first page < 100 ms, to the end < 2 s, sort < 300 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CaseCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "runtime/QZSUBOR.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace {

namespace sf = qz_stdfu_mod;
using qzdb::FieldType;
using qzdb::Value;

const QList<qzdb::FieldDef> LocalityColumns = {
    {QStringLiteral("LocCod"), FieldType::Long, 0},
    {QStringLiteral("LocProv"), FieldType::Integer, 0},
    {QStringLiteral("LocDes"), FieldType::Text, 30},
    {QStringLiteral("LocPos"), FieldType::Text, 10},
};

QString nameOf(int i) {
    // Scrambled so that a sort by name really moves rows.
    return QStringLiteral("LOCALIDAD %1").arg((i * 7919) % 100003, 6, 10, QLatin1Char('0'));
}

// The scratch database lives in a folder of its own for the whole run.
QTemporaryDir& tempFolder() {
    static QTemporaryDir dir;
    static const bool set = [] {
        qputenv("TEMP", dir.path().toUtf8());
        return true;
    }();
    (void)set;
    return dir;
}

struct ScratchGrid {
    QString table;
    std::unique_ptr<qzdb::Recordset> rs;
    qzgrid::DataGrid grid;

    explicit ScratchGrid(int rows) {
        tempFolder();
        if (!sf::CreateGridTable(LocalityColumns, table, rs)) throw std::runtime_error("no scratch table");
        Qz_tmpdb->BeginTrans();
        for (int i = 0; i < rows; ++i) addRow(i);
        Qz_tmpdb->CommitTrans();
        for (const auto& c : LocalityColumns) grid.AddColumn(c.name);
        grid.onUnboundReadData = [this](qzgrid::RowBuffer& b, const qzgrid::Bookmark& start, bool back) {
            read(b, start, back);
        };
        grid.resize(900, 600);
        grid.show();
        QApplication::processEvents();
    }

    ~ScratchGrid() {
        rs.reset();
        try {
            Qz_tmpdb->DeleteTable(table);
        } catch (...) {}
    }

    void addRow(int i) {
        rs->AddNew();
        rs->SetField(sf::LineField, Value(i));
        rs->SetField(QStringLiteral("LocCod"), Value(i));
        rs->SetField(QStringLiteral("LocProv"), Value(1 + i % 23));
        rs->SetField(QStringLiteral("LocDes"), Value(nameOf(i)));
        rs->SetField(QStringLiteral("LocPos"), Value(QString::number(1000 + i % 9000)));
        rs->Update();
    }

    // The panel's read event: cell texts from the scratch rows, from the bookmark on.
    void read(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
        qzdb::Recordset& r = *rs;
        if (r.RecordCount() == 0) {
            buffer.setRowCount(0);
            return;
        }
        if (start.isNull()) {
            backwards ? r.MoveLast() : r.MoveFirst();
        } else {
            r.SetBookmark(QZ_GRIDS::RecordBookmark(start));
            backwards ? r.MovePrevious() : r.MoveNext();
        }
        QZ_GRIDS::CopyRowsToBuffer(buffer, r, backwards, [&](int row, qzdb::Recordset& c) {
            buffer.setValue(row, 0, QString::number(c.Field(QStringLiteral("LocCod")).toLong()));
            buffer.setValue(row, 1, QString::number(c.Field(QStringLiteral("LocProv")).toInteger()));
            buffer.setValue(row, 2, c.Field(QStringLiteral("LocDes")).toText());
            buffer.setValue(row, 3, c.Field(QStringLiteral("LocPos")).toText());
        });
    }
};

void BM_Grid_FirstPageOf100k(benchmark::State& state) {
    ScratchGrid s(100000);
    for (auto _ : state) {
        s.grid.ReBind();
        s.grid.repaint();
        benchmark::DoNotOptimize(s.grid.Rows());
    }
    state.counters["rows_held"] = s.grid.Rows();
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_Grid_FirstPageOf100k)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Grid_ScrollToEndOf100k(benchmark::State& state) {
    bench_check::CaseCheck check(state);
    ScratchGrid s(100000);
    for (auto _ : state) {
        s.grid.ReBind();
        s.grid.MoveLast();
        s.grid.repaint();
        check.expect(s.grid.Rows() == 100000, "not every row was read");
    }
    state.counters["rows_held"] = s.grid.Rows();
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_Grid_ScrollToEndOf100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Grid_HeaderSortOf10k(benchmark::State& state) {
    ScratchGrid s(10000);
    s.grid.ReBind();
    for (auto _ : state) {
        // Every click is measured as the first one on its column: the index is made too.
        state.PauseTiming();
        if (Qz_tmpdb->IndexExists(s.table, QStringLiteral("LocDes")))
            Qz_tmpdb->DeleteIndex(s.table, QStringLiteral("LocDes"));
        QZSUBOR sorter;
        sorter.SubControl(s.grid);
        sorter.SubBase(*Qz_tmpdb);
        sorter.SubTName(s.table);
        Integer column = 2;
        state.ResumeTiming();
        sorter.Reorder(s.rs, column);
        s.grid.ReBind();
        s.grid.repaint();
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_Grid_HeaderSortOf10k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Grid_SecondHeaderClickOf10k(benchmark::State& state) {
    ScratchGrid s(10000);
    s.grid.ReBind();
    QZSUBOR sorter;
    sorter.SubControl(s.grid);
    sorter.SubBase(*Qz_tmpdb);
    sorter.SubTName(s.table);
    Integer column = 2;
    sorter.Reorder(s.rs, column);
    for (auto _ : state) {
        sorter.Reorder(s.rs, column);
        s.grid.ReBind();
        s.grid.repaint();
    }
}
BENCHMARK(BM_Grid_SecondHeaderClickOf10k)->Unit(benchmark::kMillisecond)->Iterations(5);

// A data file with a LOCALIDAD of 100,000 rows, listed by name (ILOC1).
qzdb::Database& sourceFile() {
    static std::unique_ptr<qzdb::Database> data;
    if (data) return *data;
    tempFolder();
    const QString dataPath = QDir(tempFolder().path()).filePath(QStringLiteral("source.db"));
    QFile::remove(dataPath);
    data = qzdb::Database::Create(dataPath, QStringLiteral("bench"));
    qzdb::TableDef def;
    def.name = QStringLiteral("LOCALIDAD");
    def.fields = LocalityColumns;
    def.indexes = {qzdb::IndexDef{
        QStringLiteral("ILOC1"), {qzdb::IndexField{QStringLiteral("LocDes"), false}}, false, false, false}};
    data->CreateTable(def);
    {
        auto src = data->OpenRecordset(QStringLiteral("LOCALIDAD"));
        data->BeginTrans();
        for (int i = 0; i < 100000; ++i) {
            src->AddNew();
            src->SetField(QStringLiteral("LocCod"), Value(i));
            src->SetField(QStringLiteral("LocProv"), Value(1 + i % 23));
            src->SetField(QStringLiteral("LocDes"), Value(nameOf(i)));
            src->SetField(QStringLiteral("LocPos"), Value(QString::number(1000 + i % 9000)));
            src->Update();
        }
        data->CommitTrans();
    }
    return *data;
}

// What a panel's loader pays to copy a whole source table into its scratch table, one row
// at a time as the per-row load event does, in one scratch transaction as the loader does.
void BM_Grid_CopySource100kIntoScratch(benchmark::State& state) {
    qzdb::Database& data = sourceFile();
    ScratchGrid s(0);
    for (auto _ : state) {
        Qz_tmpdb->DeleteAllRows(s.table);
        Qz_tmpdb->BeginTrans();
        auto src = data.OpenRecordset(QStringLiteral("LOCALIDAD"), qzdb::dbReadOnly);
        src->SetIndex(QStringLiteral("ILOC1"));
        src->MoveFirst();
        Long line = 0;
        while (!src->isEOF()) {
            s.rs->AddNew();
            s.rs->SetField(sf::LineField, Value(line++));
            for (const auto& c : LocalityColumns) s.rs->SetField(c.name, src->Field(c.name));
            s.rs->Update();
            src->MoveNext();
        }
        Qz_tmpdb->CommitTrans();
    }
}
BENCHMARK(BM_Grid_CopySource100kIntoScratch)->Unit(benchmark::kMillisecond)->Iterations(1);

// The source side of that copy alone: 100,000 rows read in the order of a text index.
void BM_Grid_ReadSource100kByName(benchmark::State& state) {
    qzdb::Database& data = sourceFile();
    for (auto _ : state) {
        auto src = data.OpenRecordset(QStringLiteral("LOCALIDAD"), qzdb::dbReadOnly);
        src->SetIndex(QStringLiteral("ILOC1"));
        src->MoveFirst();
        while (!src->isEOF()) {
            for (const auto& c : LocalityColumns) benchmark::DoNotOptimize(src->Field(c.name));
            src->MoveNext();
        }
    }
}
BENCHMARK(BM_Grid_ReadSource100kByName)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
