// The locality list driven through its real widgets over a real data file: paging, the name
// filter, header sort, the locality form called from it, the refused close, and what it hands
// back in selection mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QPixmap>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "frame/MainForm.h"
#include "frame/VAVEREZ.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "reference/WLOCALIDAD.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "BuildPaths.h"

namespace {

// One LOCALIDAD row as the tests write it: code, province number, name and postal code.
struct Locality {
    int code;
    int province;
    QString name;
    QString postal;
};

// Empties the table, then writes the rows inside one transaction, which is committed at the end.
// An empty list leaves the table empty.
void replaceLocalities(const QList<Locality>& rows) {
    Qz_db->DeleteAllRows("LOCALIDAD");
    auto rs = Qz_db->OpenRecordset("LOCALIDAD");
    Qz_db->BeginTrans();
    for (const Locality& l : rows) {
        rs->AddNew();
        rs->SetField("LocCod", l.code);
        rs->SetField("LocProv", l.province);
        rs->SetField("LocDes", l.name);
        rs->SetField("LocPos", l.postal);
        rs->Update();
    }
    Qz_db->CommitTrans();
}

// Makes codes 1 to count with names zero-padded to three digits, so name order matches code order.
// For example, i = 1 gives province 1 + 1 % 23 = 2, name "LOC 001" and postal "4001".
QList<Locality> numbered(int count) {
    QList<Locality> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(
            {i, 1 + i % 23, QString("LOC %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(4000 + i)});
    return rows;
}

WLOCALIDAD& panel() {
    return QzForm::instance<WLOCALIDAD>();
}
qzgrid::DataGrid& grid() {
    return *panel().grid();
}
QString counter() {
    return FormDriver::control<QLineEdit>("WLOCALIDAD", "edtQZVCantidad")->text();
}

// Text of column c for every row the grid currently holds.
QStringList column(int c) {
    QStringList texts;
    for (int r = 0; r < grid().Rows(); ++r) texts << grid().Columns(c).CellText(r);
    return texts;
}

// Clicks the middle of header section c, in viewport coordinates, as a user would to sort by that
// column.
void clickHeader(int c) {
    QHeaderView* header = grid().horizontalHeader();
    const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Mirrors the by-reference arguments of WLOCALIDAD::QZObjDsp. An xforma of 1 is selection mode
// (Seleccionar visible); 0 is browse mode.
struct Params {
    QString locpos;
    Integer xforma = 0;
    Integer loccod = 0;
    QString locdes;
    Integer locprov = 0;
};

// Opened as from another form: the open-form counter stays above zero when the list closes,
// so the program does not end (and close the data file) with it.
void open(Params& p) {
    FormDriver::keepProgramOpen();
    WLOCALIDAD::QZObjDsp(p.locpos, p.xforma, p.loccod, p.locdes, p.locprov);
}

class WLOCALIDADTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Puts back the default locality form, so a probe installed by one test does not serve the
        // next.
        WLOCALIDAD::setLocalityForm({});
        QzForm::discardAll();
    }
    qztest::DataFolder folder;
};

}  // namespace

TEST_F(WLOCALIDADTest, PagedListLoadsOnePageAndOneRowThenMoreAsTheGridAsks) {
    replaceLocalities(numbered(250));
    FormDriver d;
    QList<int> loadedSteps;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_EQ(panel().windowTitle(), "Consulta de Localidades");
        // The list opens with 101 rows in its scratch table and the counter shows the same number,
        // while the grid itself holds fewer rows.
        EXPECT_EQ(panel().scratchRowCount(), 101);
        EXPECT_EQ(counter(), "101");
        EXPECT_FALSE(panel().exhausted());
        EXPECT_EQ(grid().Columns(0).CellText(0), "1");
        // Province 2 is the province of code 1 in numbered: 1 + 1 % 23 = 2.
        EXPECT_EQ(grid().Columns(1).CellText(0), "Provincia 2");
        EXPECT_EQ(grid().Columns(2).CellText(0), "LOC 001");
        EXPECT_EQ(grid().Columns(3).CellText(0), "4001");
        EXPECT_LT(grid().Rows(), 101);  // the grid holds only what it has asked for

        // Walking down the list reads on; the scratch table grows about a page at a time.
        grid().setFocus();
        grid().setRow(0);
        int last = 101;
        // Pages down until the last row is current. The loop stops after 400 growth steps or more
        // than 10, so a list that never reaches the end cannot hang the test.
        while (grid().Row() < 249 && loadedSteps.size() < 400) {
            QTest::keyClick(&grid(), Qt::Key_PageDown);
            // A new entry is recorded only when the scratch table has grown.
            if (panel().scratchRowCount() != last) {
                last = panel().scratchRowCount();
                loadedSteps << last;
            }
            if (loadedSteps.size() > 10) break;
        }
        EXPECT_EQ(grid().Columns(2).CellText(grid().Row()), "LOC 250");
        EXPECT_EQ(counter(), "250");
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    Params p;
    open(p);
    ASSERT_FALSE(loadedSteps.isEmpty());
    EXPECT_GT(loadedSteps.size(), 1) << "more rows came in steps";
    // The first growth stays below the full 250 rows, and the last one reaches it, so the rows
    // came in steps.
    EXPECT_LT(loadedSteps.first(), 250);
    EXPECT_EQ(loadedSteps.last(), 250);
}

TEST_F(WLOCALIDADTest, TheEndOfTheListLoadsEverythingAndShowsTheLastRows) {
    replaceLocalities(numbered(250));
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_EQ(panel().scratchRowCount(), 101);
        grid().setFocus();
        // Ctrl+End jumps to the last row, which forces everything to load: 250 rows, the end
        // reached, and the last row current.
        QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(panel().scratchRowCount(), 250);
        EXPECT_TRUE(panel().exhausted());
        EXPECT_EQ(grid().Rows(), 250);
        EXPECT_EQ(grid().Row(), 249);
        EXPECT_EQ(grid().Columns(2).CellText(249), "LOC 250");
        EXPECT_EQ(counter(), "250");
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    Params p;
    open(p);
    // Browse mode hands back the row current when the list closed.
    EXPECT_EQ(p.loccod, 250);
    EXPECT_EQ(p.locdes, "LOC 250");
    EXPECT_EQ(p.locpos, "4250");
    // 1 + 250 % 23 = 1 + 20 = 21, the province numbered gave code 250.
    EXPECT_EQ(p.locprov, 1 + 250 % 23);
}

TEST_F(WLOCALIDADTest, NameFilterAndEnterReloadOnlyMatchingRows) {
    QList<Locality> rows = numbered(150);
    rows.append({201, 1, "SAN JUAN", "5400"});
    rows.append({202, 1, "VILLA SAN MARTIN", "5401"});
    rows.append({203, 3, "SANTA ROSA", "6300"});
    rows.append({204, 3, "ROSARIO", "2000"});
    replaceLocalities(rows);
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_EQ(counter(), "101");
        // The filter box turns what is typed into capitals before it is used.
        FormDriver::type("WLOCALIDAD", "edtQZVLocdes2", "san");
        EXPECT_EQ(FormDriver::control<QLineEdit>("WLOCALIDAD", "edtQZVLocdes2")->text(), "SAN");
        FormDriver::key("WLOCALIDAD", "edtQZVLocdes2", Qt::Key_Return);
        EXPECT_EQ(panel().AV10Locdes, "SAN");
        // The filter matches anywhere in the name (VILLA SAN MARTIN, but not ROSARIO), and the
        // filtered rows come in name order: code 203 comes before 202.
        EXPECT_EQ(column(2), (QStringList{"SAN JUAN", "SANTA ROSA", "VILLA SAN MARTIN"}));
        EXPECT_EQ(panel().scratchRowCount(), 3);
        EXPECT_EQ(counter(), "3");

        // A filter nothing matches: an empty list, a count of 0.
        FormDriver::focus("WLOCALIDAD", "edtQZVLocdes2");
        FormDriver::control<QLineEdit>("WLOCALIDAD", "edtQZVLocdes2")->clear();
        FormDriver::type("WLOCALIDAD", "edtQZVLocdes2", "ZZZ");
        FormDriver::key("WLOCALIDAD", "edtQZVLocdes2", Qt::Key_Return);
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(counter(), "0");
        // With no row, the current-row fields fall back to 0 and an empty name.
        EXPECT_EQ(panel().frAV5Loccod, 0);
        EXPECT_EQ(panel().frAV6Locdes, "");

        // Emptied again, F5 lists every row.
        FormDriver::focus("WLOCALIDAD", "edtQZVLocdes2");
        FormDriver::control<QLineEdit>("WLOCALIDAD", "edtQZVLocdes2")->clear();
        // F5 with an empty filter reloads the first page of 101 rows out of 154.
        FormDriver::key("WLOCALIDAD", "edtQZVLocdes2", Qt::Key_F5);
        EXPECT_EQ(counter(), "101");
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    Params p;
    open(p);
}

TEST_F(WLOCALIDADTest, HeaderClickSortsAscendingThenDescendingWithoutReadingTheDataFile) {
    replaceLocalities({{3, 1, "ALFA", "1"}, {1, 2, "BETA", "2"}, {2, 3, "GAMMA", "3"}});
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_EQ(column(2), (QStringList{"ALFA", "BETA", "GAMMA"}));
        // Rows added to the data file now are not in the loaded list: a sort must not show them.
        replaceLocalities({{9, 1, "OTRA", "9"}});
        clickHeader(0);
        // The first click on the code header sorts up, the second sorts down; the postal header
        // then orders by postal code, which here gives the same order as the names.
        EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
        // After a sort, the first row of the new order becomes the current row.
        EXPECT_EQ(panel().frAV6Locdes, "BETA");  // the first row of the new order is current
        clickHeader(0);
        EXPECT_EQ(column(0), (QStringList{"3", "2", "1"}));
        clickHeader(3);
        EXPECT_EQ(column(2), (QStringList{"ALFA", "BETA", "GAMMA"}));
        // The counter stays at 3: OTRA, written after loading, never appears because sorting works
        // on the loaded rows.
        EXPECT_EQ(counter(), "3");
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    Params p;
    open(p);
}

namespace {

// Stands in for the locality form: a waiting form that writes the row when its steps say so.
class TLOCPROBE : public QzForm {
public:
    // Registers under the real form's name "TLOCALIDAD", so whenShown and form lookups aimed at
    // the locality form find the probe.
    TLOCPROBE() : QzForm("TLOCALIDAD") { setWindowTitle("Localidad"); }
    // Records the mode and code it was called with, then waits in displayWaiting until the test
    // unloads it.
    static Integer show(QString& mode, Integer& code) {
        auto& f = instance<TLOCPROBE>();
        f.seenMode = mode;
        f.seenCode = code;
        return f.displayWaiting();
    }
    QString seenMode;
    Integer seenCode = 0;

protected:
    void startRoutine() override { closeRequest = QzFalse; }
};

}  // namespace

TEST_F(WLOCALIDADTest, NuevoAndModificarOpenTheLocalityFormAndTheListShowsTheChange) {
    replaceLocalities({{57, 1, "ALFA", "1000"}, {12, 2, "BETA", "2000"}});
    // The list opens this probe instead of the real locality form for Nuevo and Modificar.
    WLOCALIDAD::setLocalityForm([](QString& mode, Integer& code) { return TLOCPROBE::show(mode, code); });
    FormDriver d;
    bool closeRefused = false;
    int step = 0;
    d.whenShown("WLOCALIDAD", [&] {
        d.whenShown("TLOCALIDAD", [&] {
            auto& form = QzForm::instance<TLOCPROBE>();
            EXPECT_EQ(form.seenMode, "INS");
            // The code offered for a new row is one above the highest code in the table: 57 + 1 =
            // 58.
            EXPECT_EQ(form.seenCode, 58);
            // The list cannot be closed while the form it opened is open.
            EXPECT_FALSE(panel().UnloadForm(vbFormControlMenu));
            panel().subWindow()->close();
            closeRefused = FormDriver::form("WLOCALIDAD") != nullptr;
            // The probe adds the new row itself, standing in for what the real form would save,
            // before it unloads.
            replaceLocalities({{57, 1, "ALFA", "1000"}, {12, 2, "BETA", "2000"}, {58, 4, "CELTA", "3000"}});
            form.UnloadForm();
        });
        FormDriver::click("WLOCALIDAD", "Btn_nuevo");
        step = 1;  // the click returns once the form has closed and the list reloaded
    });
    // d.when runs its callback once the condition holds, after the Nuevo click has returned.
    d.when([&] { return step == 1; },
           [&] {
               EXPECT_EQ(column(2), (QStringList{"ALFA", "BETA", "CELTA"}));
               EXPECT_EQ(counter(), "3");
               grid().setFocus();
               // Rows are listed by name, so row 1 is BETA, code 12, which Modificar passes with
               // mode "UPD".
               grid().setRow(1);
               d.whenShown("TLOCALIDAD", [&] {
                   auto& form = QzForm::instance<TLOCPROBE>();
                   EXPECT_EQ(form.seenMode, "UPD");
                   EXPECT_EQ(form.seenCode, 12);
                   auto rs = Qz_db->OpenRecordset("LOCALIDAD");
                   rs->SetIndex("ILOCALIDAD");
                   // Finds code 12 through the ILOCALIDAD index and renames it ZETA, so the
                   // reloaded list reads ALFA, CELTA, ZETA.
                   rs->Seek("=", {12});
                   rs->Edit();
                   rs->SetField("LocDes", "ZETA");
                   rs->Update();
                   form.UnloadForm();
               });
               FormDriver::click("WLOCALIDAD", "Btn_modificar");
               step = 2;
           });
    d.when([&] { return step == 2; },
           [&] {
               EXPECT_EQ(column(2), (QStringList{"ALFA", "CELTA", "ZETA"}));
               FormDriver::click("WLOCALIDAD", "Btn_cancel");
           });
    Params p;
    open(p);
    // The close was refused, both steps ran, and the final Cancel closed the list.
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(FormDriver::form("WLOCALIDAD"), nullptr);
}

TEST_F(WLOCALIDADTest, SelectionModeHandsBackTheChosenRowAndCancelTheCallersValues) {
    replaceLocalities({{3, 1, "ALFA", "1000"}, {7, 5, "BETA", "2000"}, {9, 2, "GAMMA", "3000"}});
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_TRUE(FormDriver::control("WLOCALIDAD", "Seleci")->isVisible());
        grid().setFocus();
        // Row 1 is BETA (code 7, province 5, postal 2000), whose fields Seleccionar writes back.
        grid().setRow(1);
        FormDriver::click("WLOCALIDAD", "Seleci");
    });
    // The caller's values, with xforma 1 for selection mode.
    Params p{"4600", 1, 44, "CALLER", 6};
    open(p);
    EXPECT_EQ(p.loccod, 7);
    EXPECT_EQ(p.locdes, "BETA");
    EXPECT_EQ(p.locpos, "2000");
    EXPECT_EQ(p.locprov, 5);

    // Each way of leaving without selecting is tried: the Cancel button, Escape in the grid
    // control, and closing the window.
    for (const char* how : {"Btn_cancel", "Esc", "window"}) {
        d.whenShown("WLOCALIDAD", [&] {
            grid().setFocus();
            grid().setRow(2);
            if (QString(how) == "Btn_cancel")
                FormDriver::click("WLOCALIDAD", "Btn_cancel");
            else if (QString(how) == "Esc")
                FormDriver::key("WLOCALIDAD", "ctrS7gs", Qt::Key_Escape);
            else
                panel().subWindow()->close();
        });
        Params q{"4600", 1, 44, "CALLER", 6};
        open(q);
        // In selection mode, leaving without a choice restores every value the caller passed, even
        // though row 2 was current.
        EXPECT_EQ(q.loccod, 44) << how;
        EXPECT_EQ(q.locdes, "CALLER") << how;
        EXPECT_EQ(q.locpos, "4600") << how;
        EXPECT_EQ(q.locprov, 6) << how;
    }
}

TEST_F(WLOCALIDADTest, BrowseModeHidesSeleccionarAndTheMenuEntryOpensTheList) {
    replaceLocalities(numbered(3));
    FormDriver d;
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    bool opened = false;
    d.whenShown("WLOCALIDAD", [&] {
        opened = true;
        // Browse mode from the menu hides Seleccionar and disables the menu form while the list is
        // open.
        EXPECT_FALSE(FormDriver::control("WLOCALIDAD", "Seleci")->isVisible());
        EXPECT_FALSE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    d.main().routeCommand("Localidad");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    // The menu form is enabled again once the list has closed.
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
}

TEST_F(WLOCALIDADTest, AnEmptyTableShowsAnEmptyListAndACountOfZero) {
    replaceLocalities({});
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(counter(), "0");
        // Seleccionar on an empty list does nothing, and the list stays open.
        FormDriver::click("WLOCALIDAD", "Seleci");  // nothing chosen: the list stays open
        EXPECT_NE(FormDriver::form("WLOCALIDAD"), nullptr);
        FormDriver::click("WLOCALIDAD", "Btn_refresh");
        EXPECT_EQ(counter(), "0");
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    // Opened in selection mode with empty values; closing by Cancel leaves them empty.
    Params p{"", 1, 0, "", 0};
    open(p);
    EXPECT_EQ(p.loccod, 0);
    EXPECT_EQ(p.locdes, "");
}

// The list filled, as the user sees it in the main window. Saved when QZ_SCREENSHOT_DIR names
// a folder (run under a real X server to look at it).
TEST_F(WLOCALIDADTest, ScreenshotOfTheFilledList) {
    // Points the picture path at the build's picture folder so the window draws as the user sees
    // it; it is cleared at the end so later tests do not see it.
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    QList<Locality> rows;
    const char* names[] = {"CAPITAL",   "SAN ROQUE",  "VILLA NUEVA", "PUERTO ALTO",
                           "LAS LOMAS", "EL CRUCE",   "SANTA ANA",   "LOS PINOS",
                           "RIO CLARO", "CERRO AZUL", "LA ESTANCIA", "BAJO GRANDE"};
    int code = 1;
    for (const char* n : names) {
        // Every fifth code is put in province 4, the rest in 1, and postal codes are 4600 + 7 ×
        // code; for example, code 3 gets 4621.
        rows.append({code, code % 5 == 0 ? 4 : 1, n, QString::number(4600 + code * 7)});
        ++code;
    }
    replaceLocalities(rows);
    FormDriver d;
    d.whenShown("WLOCALIDAD", [&] {
        grid().setFocus();
        grid().setRow(2);
        FormDriver::settle();
        // Grabs the whole main window; a saved file is written only when the variable names a
        // folder.
        const QPixmap shot = d.main().grab();
        EXPECT_FALSE(shot.isNull());
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(shot.save(QDir(dir).filePath("locality-list.png")));
        }
        FormDriver::click("WLOCALIDAD", "Btn_cancel");
    });
    Params p;
    open(p);
    Qz_GraphPath.clear();
}

TEST_F(WLOCALIDADTest, NuevoAndModificarWithTheRealLocalityForm) {
    replaceLocalities({{57, 1, "ALFA", "1000"}, {12, 2, "BETA", "2000"}});
    FormDriver d;
    int step = 0;
    d.whenShown("WLOCALIDAD", [&] {
        d.whenShown("TLOCALIDAD", [&] {
            // The real form shows the proposed code 58, one above the highest existing code, 57.
            EXPECT_EQ(FormDriver::control<QLineEdit>("TLOCALIDAD", "edtQZA74")->text(), "58");
            FormDriver::type("TLOCALIDAD", "edtQZA75", "celta");
            FormDriver::type("TLOCALIDAD", "edtQZA76", "3000");
            FormDriver::click("TLOCALIDAD", "Btn_enter");
        });
        FormDriver::click("WLOCALIDAD", "Btn_nuevo");
        step = 1;
    });
    d.when([&] { return step == 1; },
           [&] {
               EXPECT_EQ(column(2), (QStringList{"ALFA", "BETA", "CELTA"}));
               EXPECT_EQ(counter(), "3");
               grid().setFocus();
               // Row 0 is ALFA (code 57), which the real form shows when opened by Modificar.
               grid().setRow(0);
               d.whenShown("TLOCALIDAD", [&] {
                   EXPECT_EQ(FormDriver::control<QLineEdit>("TLOCALIDAD", "edtQZA74")->text(), "57");
                   auto* name = FormDriver::control<QLineEdit>("TLOCALIDAD", "edtQZA75");
                   name->clear();
                   FormDriver::type("TLOCALIDAD", "edtQZA75", "OMEGA");
                   FormDriver::click("TLOCALIDAD", "Btn_enter");
               });
               FormDriver::click("WLOCALIDAD", "Btn_modificar");
               // Renaming ALFA to OMEGA moves it to the end of the name order: BETA, CELTA, OMEGA.
               EXPECT_EQ(column(2), (QStringList{"BETA", "CELTA", "OMEGA"}));
               FormDriver::click("WLOCALIDAD", "Btn_cancel");
           });
    Params p;
    open(p);
    // Neither save raised a message box, and the second callback ran everything, so the step count
    // stays at 1.
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{});
    EXPECT_EQ(step, 1);
}
