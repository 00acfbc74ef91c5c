// The nomenclature browser driven through its real widgets over a real data file: the search
// (anywhere in the description, wildcards, no case folding), the boxes of the current line,
// the prompt that hands back the chosen code, the menu's browse-only use, and the update panel
// opened from it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "reference/WACTIVIDADES.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

namespace {

// The form name that every FormDriver lookup in this file passes for the nomenclature browser.
const char* const Form = "WACTIVIDADES";

// Turns hundredths of a unit into a Currency. The raw value is in ten-thousandths, so pct(150)
// gives raw 15000, which the browser shows as "1.50", and pct(100) shows as "1.00".
Currency pct(int hundredths) {
    return Currency::fromRaw(int64_t(hundredths) * 100);
}

// One ACTIVIDADES row as the tests write it. The base rate and the four by-year rates are in
// hundredths and go through pct; marca is the mark that decides whether the by-year rates show;
// rubLet and sRubCod point at the heading tables.
struct Activity {
    int code;
    QString des;
    int alic, a09, a10, a11, a12;
    QString marca, rubLet;
    int sRubCod;
    QString obs;
};

// Rebuilds the three tables from scratch so that each test starts from exactly these rows,
// whatever the data folder already held.
void fillNomenclature() {
    for (const char* t : {"ACTIVIDADES", "ACTRUBRO", "ACTSRUBRO"}) Qz_db->DeleteAllRows(t);
    // Each row covers one case. 11130 has a small-letter description, which the case-sensitive
    // search skips. 15111 holds a "[" for the wildcard case. 523110 points at heading Z, which has
    // no ACTRUBRO row, so its heading and subheading boxes come out empty. Only the first row is
    // marked "A".
    const Activity rows[] = {
        {11121, "CULTIVO DE CEREALES", 100, 50, 75, 80, 150, "A", "A", 1, "Excepto forrajeros"},
        {11122, "CULTIVO DE TRIGO", 100, 0, 0, 0, 175, "", "A", 2, ""},
        {11130, "cultivo de papa", 120, 0, 0, 0, 175, "", "A", 1, ""},
        {15111, "MATANZA DE GANADO [BOVINO]", 300, 0, 0, 0, 350, " ", "B", 9, ""},
        {523110, "VENTA AL POR MENOR", 350, 0, 0, 0, 500, "", "Z", 1, ""},
    };
    // Each row goes in as an AddNew, then its fields, then an Update; without the Update the row
    // is not stored.
    auto rs = Qz_db->OpenRecordset("ACTIVIDADES");
    for (const Activity& a : rows) {
        rs->AddNew();
        rs->SetField("ActCod", a.code);
        rs->SetField("ActDes", a.des);
        rs->SetField("ActAlic", pct(a.alic));
        rs->SetField("ActAlic09", pct(a.a09));
        rs->SetField("ActAlic10", pct(a.a10));
        rs->SetField("ActAlic11", pct(a.a11));
        rs->SetField("ActAlic12", pct(a.a12));
        rs->SetField("ActMarca", a.marca);
        rs->SetField("RubLet", a.rubLet);
        rs->SetField("SRubCod", a.sRubCod);
        rs->SetField("ActObs", a.obs);
        rs->Update();
    }
    // Heading A carries a note and heading B has none, so the note box can be checked both ways.
    auto rub = Qz_db->OpenRecordset("ACTRUBRO");
    for (auto [let, det, nota] :
         {std::tuple{"A", "AGRICULTURA", "Ver ley impositiva"}, std::tuple{"B", "PESCA", ""}}) {
        rub->AddNew();
        rub->SetField("RubLet", let);
        rub->SetField("RubDet", det);
        rub->SetField("RubNota", nota);
        rub->Update();
    }
    auto srub = Qz_db->OpenRecordset("ACTSRUBRO");
    // Subheading code 1 appears under both A and B, so a subheading is only found by code together
    // with letter. For example, 11121 (A, 1) shows "Cultivos agricolas", while 523110 (Z, 1) shows
    // nothing.
    for (auto [cod, let, det] : {std::tuple{1, "A", "Cultivos agricolas"}, std::tuple{2, "A", "Cereales"},
                                 std::tuple{1, "B", "Pesca de altura"}}) {
        srub->AddNew();
        srub->SetField("SRubCod", cod);
        srub->SetField("RubLet", let);
        srub->SetField("SRubDet", det);
        srub->Update();
    }
}

// The one live browser instance; the helpers below read its widgets while its window is open.
WACTIVIDADES& panel() {
    return QzForm::instance<WACTIVIDADES>();
}
qzgrid::DataGrid& grid() {
    return *panel().grid();
}
QString box(const char* name) {
    return FormDriver::control<QLineEdit>(Form, name)->text();
}
QString memo(const char* name) {
    return FormDriver::control<QPlainTextEdit>(Form, name)->toPlainText();
}
// Visibility is judged relative to the panel, so the check follows the show/hide logic even when
// the test window is not on screen.
bool shown(const char* name) {
    return FormDriver::control(Form, name)->isVisibleTo(&panel());
}

// Collects column c's text for every row the grid holds, in display order.
QStringList column(int c) {
    QStringList texts;
    for (int r = 0; r < grid().Rows(); ++r) texts << grid().Columns(c).CellText(r);
    return texts;
}

// The box is cleared before typing so each call replaces the previous search instead of adding to
// it; Return is what runs the search.
void search(const QString& text) {
    FormDriver::focus(Form, "edtQZVActdes1");
    FormDriver::control<QLineEdit>(Form, "edtQZVActdes1")->clear();
    FormDriver::type(Form, "edtQZVActdes1", text);
    FormDriver::key(Form, "edtQZVActdes1", Qt::Key_Return);
}

// The menu form's count of open forms: closing the browser must not end the run.
void keepRunning() {
    Qz_FormCount = 1;
}

// SetUp refills the tables before every test. TearDown discards all forms so no browser left open
// by a failed test leaks into the next one.
class WACTIVIDADESTest : public ::testing::Test {
protected:
    void SetUp() override { fillNomenclature(); }
    void TearDown() override { QzForm::discardAll(); }
    qztest::DataFolder folder;
};

TEST_F(WACTIVIDADESTest, AnEmptySearchListsEveryActivityInCodeOrderAndShowsTheCurrentLine) {
    FormDriver d;
    keepRunning();
    // The callback runs once the browser is shown, and it closes the browser itself; the QZObjDsp
    // call below only returns after that close.
    d.whenShown(Form, [&] {
        EXPECT_EQ(FormDriver::form(Form)->windowTitle(), "Consulta de Actividades");
        // Lines come in ascending code order, and column 1 holds the base rate through pct: for
        // example, 120 hundredths shows as "1.20".
        EXPECT_EQ(column(0), (QStringList{"11121", "11122", "11130", "15111", "523110"}));
        EXPECT_EQ(column(1), (QStringList{"1.00", "1.00", "1.20", "3.00", "3.50"}));
        // The count box matches the number of listed lines, five with no search.
        EXPECT_EQ(box("edtQZVContt"), "5");
        // Columns 8 to 11 are kept hidden.
        for (int c = 8; c < 12; ++c) EXPECT_FALSE(grid().Columns(c).Visible()) << c;

        // The first line: marked "A", so the by-year rates show.
        EXPECT_EQ(memo("edtQZVActdes"), "CULTIVO DE CEREALES");
        EXPECT_EQ(memo("edtQZVActobs"), "Excepto forrajeros");
        EXPECT_EQ(box("edtQZVRubdet"), "AGRICULTURA");
        EXPECT_EQ(box("edtQZVRubnota"), "Ver ley impositiva");
        EXPECT_EQ(box("edtQZVSrubdet"), "Cultivos agricolas");
        EXPECT_EQ(box("edtQZVActalic"), "1.00");
        EXPECT_EQ(box("edtQZVActalic09"), "0.50");
        EXPECT_EQ(box("edtQZVActalic10"), "0.75");
        EXPECT_EQ(box("edtQZVActalic11"), "0.80");
        EXPECT_EQ(box("edtQZVActalic12"), "1.50");
        for (const char* w :
             {"Ali2009", "Ali2010", "Ali2011", "edtQZVActalic09", "edtQZVActalic10", "edtQZVActalic11"})
            EXPECT_TRUE(shown(w)) << w;

        // An unmarked line hides them; a heading that is missing gives empty texts.
        grid().setFocus();
        // Row 4 is 523110, the last line: unmarked, with heading Z missing from ACTRUBRO.
        grid().setRow(4);
        FormDriver::settle();
        EXPECT_EQ(memo("edtQZVActdes"), "VENTA AL POR MENOR");
        EXPECT_EQ(box("edtQZVRubdet"), "");
        EXPECT_EQ(box("edtQZVSrubdet"), "");
        // pct(500) for the 2012 rate of 523110 gives "5.00".
        EXPECT_EQ(box("edtQZVActalic12"), "5.00");
        for (const char* w :
             {"Ali2009", "Ali2010", "Ali2011", "edtQZVActalic09", "edtQZVActalic10", "edtQZVActalic11"})
            EXPECT_FALSE(shown(w)) << w;
        FormDriver::click(Form, "Btn_cancel");
    });
    Long code = 0;
    // An option of 1 opens the browser for browsing only.
    Integer opcion = 1;
    WACTIVIDADES::QZObjDsp(code, opcion);
    // The form closed through its own Cancel button, without the driver's watchdog having to step
    // in.
    EXPECT_FALSE(d.watchdogFired());
}

TEST_F(WACTIVIDADESTest, SearchMatchesAnywhereWithWildcardsAndWithoutFoldingCase) {
    FormDriver d;
    keepRunning();
    d.whenShown(Form, [&] {
        struct Case {
            const char* typed;
            QStringList codes;
        };
        const Case cases[] = {
            {"cultivo", {"11121", "11122"}},  // typed in capitals: the small-letter row does not match
            {"DE", {"11121", "11122", "15111"}},
            {"TRI_O", {"11122"}},          // "_" one character
            {"CULTIVO%TRIGO", {"11122"}},  // "%" any run
            {"[BOV", {"15111"}},           // an unclosed "[" is matched as it stands
            {"NADA", {}},
            {"", {"11121", "11122", "11130", "15111", "523110"}},
        };
        // SCOPED_TRACE tags any failure inside the loop with the text that was typed.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            search(QString::fromUtf8(c.typed));
            EXPECT_EQ(column(0), c.codes);
            // The count box follows each search, including 0 when nothing matches.
            EXPECT_EQ(box("edtQZVContt"), QString::number(c.codes.size()));
        }
        // Enter without a change reloads nothing and never selects.
        search("TRIGO");
        // Focus moves to the grid before Return is sent to the unchanged search box. The form must
        // stay open and the list stay as it was, so Return neither selects nor reloads.
        grid().setFocus();
        FormDriver::key(Form, "edtQZVActdes1", Qt::Key_Return);
        EXPECT_NE(FormDriver::form(Form), nullptr);
        EXPECT_EQ(column(0), QStringList{"11122"});
        FormDriver::click(Form, "Btn_cancel");
    });
    Long code = 0;
    // An option of 0 is the prompt mode; the cancel that ends the callback leaves the incoming
    // code of 0 untouched.
    Integer opcion = 0;
    WACTIVIDADES::QZObjDsp(code, opcion);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(d.watchdogFired());
}

TEST_F(WACTIVIDADESTest, AsThePromptTheSelectedLineIsHandedBackAndEscKeepsTheCodeThatCameIn) {
    {
        FormDriver d;
        keepRunning();
        d.whenShown(Form, [&] {
            // In prompt mode the select button is enabled, unlike in the menu's browse-only use.
            EXPECT_TRUE(FormDriver::control<QPushButton>(Form, "Btn_seleccionar")->isEnabled());
            search("CULTIVO");
            grid().setFocus();
            // After searching "CULTIVO", the list holds 11121 and 11122, so row 1 is 11122, the
            // code expected back.
            grid().setRow(1);
            FormDriver::settle();
            FormDriver::click(Form, "Btn_seleccionar");
        });
        // 77 is a marker: a changed value shows that the browser wrote the code back through the
        // reference.
        Long code = 77;
        Integer opcion = 0;
        WACTIVIDADES::QZObjDsp(code, opcion);
        EXPECT_EQ(code, 11122);
        EXPECT_EQ(opcion, 0);
    }
    {
        FormDriver d;
        keepRunning();
        // Escape in the search box closes the prompt without writing the code, so the 77 survives.
        d.whenShown(Form, [&] { FormDriver::key(Form, "edtQZVActdes1", Qt::Key_Escape); });
        Long code = 77;
        Integer opcion = 0;
        WACTIVIDADES::QZObjDsp(code, opcion);
        EXPECT_EQ(code, 77);
    }
    {
        // Nothing listed: select hands back 0.
        FormDriver d;
        keepRunning();
        d.whenShown(Form, [&] {
            search("NADA");
            FormDriver::click(Form, "Btn_seleccionar");
        });
        // With nothing listed, the same 77 marker is overwritten with 0 by the select button.
        Long code = 77;
        Integer opcion = 0;
        WACTIVIDADES::QZObjDsp(code, opcion);
        EXPECT_EQ(code, 0);
    }
}

TEST_F(WACTIVIDADESTest, FromTheMenuItOnlyBrowsesWithTheMenuFormDisabled) {
    FormDriver d;
    // Opens the menu form without its upgrade prompts, so routeCommand has a menu form to launch
    // the browser from.
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    bool menuDisabled = false;
    d.whenShown(Form, [&] {
        EXPECT_FALSE(FormDriver::control<QPushButton>(Form, "Btn_seleccionar")->isEnabled());
        // The menu form's window is read while the browser is open; it must be disabled for as
        // long as the browser is shown.
        menuDisabled = !FormDriver::form("VAVEREZ")->subWindow()->isEnabled();
        FormDriver::click(Form, "Btn_cancel");
    });
    // The command returns only after the browser has closed, so the checks below see the state
    // after the close.
    d.main().routeCommand("Id_nomenclador_de_actvidades");
    EXPECT_TRUE(menuDisabled);
    auto* menu = static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->subWindow()->isEnabled());
    // The menu form passes code 0 and option 1; Cancel leaves the code at 0 and the option as it
    // went in.
    EXPECT_EQ(menu->AV10Actcod, 0);
    EXPECT_EQ(menu->AV23Opcion, 1);
    // Neither opening nor closing the browser raised a message box.
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_FALSE(d.watchdogFired());
}

TEST_F(WACTIVIDADESTest, TheUpdatePanelOpensBesideItAndNewRowsShowOnlyAfterAReload) {
    QTemporaryDir files;
    const QString path = files.filePath("act.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The string is split after the escape so that the hex escape does not swallow the next letter
    // "A". The line uses semicolon-separated fields, the same layout the update panel's own tests
    // import.
    f.write(
        "700000;PANADER\xCD"
        "A ARTESANAL;1;0;0;0;0;;0;0;0;2;;A;1\r\n");
    f.close();

    FormDriver d;
    keepRunning();
    d.whenShown(Form, [&] {
        // The update button opens WACTUALNOMEN beside the browser without closing it.
        FormDriver::click(Form, "Btn_actual");
        ASSERT_NE(FormDriver::form("WACTUALNOMEN"), nullptr);
        FormDriver::click("WACTUALNOMEN", "chkQZVXactnom");
        // The queued path answers the panel's file dialog, and the queued OK answers the
        // "Actualizado!" box that follows the import.
        QZCMDDLG_MOD::DialogSeam::queueFile(path);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click("WACTUALNOMEN", "Btn_actual");
        FormDriver::settle();
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Actualizado!"});
        EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr);
        // The import does not refresh the browser: the count stays at 5 until F5 reloads the list.
        EXPECT_EQ(box("edtQZVContt"), "5");
        FormDriver::key(Form, "edtQZVActdes1", Qt::Key_F5);
        EXPECT_EQ(box("edtQZVContt"), "6");
        // 700000 is the highest code, so the imported activity is the last line, and its
        // description is shown decoded.
        EXPECT_EQ(column(2).last(), "PANADERÍA ARTESANAL");
        FormDriver::click(Form, "Btn_cancel");
    });
    Long code = 0;
    Integer opcion = 1;
    WACTIVIDADES::QZObjDsp(code, opcion);
    EXPECT_FALSE(d.watchdogFired());
}

TEST_F(WACTIVIDADESTest, TheUpdatePanelClosesEachTimeItIsOpenedAndTheProgramStillEnds) {
    FormDriver d;
    keepRunning();
    d.whenShown(Form, [&] {
        // The panel is opened and closed twice, so a close that only works the first time would
        // fail on round 2.
        for (int round = 1; round <= 2; ++round) {
            FormDriver::click(Form, "Btn_actual");
            QzForm* update = FormDriver::form("WACTUALNOMEN");
            ASSERT_NE(update, nullptr) << round;
            update->subWindow()->close();
            FormDriver::settle();
            EXPECT_EQ(FormDriver::form("WACTUALNOMEN"), nullptr) << "still open after close " << round;
        }
        // Closing the main window while the browser waits must still end the program.
        d.main().close();
    });
    Long code = 0;
    Integer opcion = 1;
    WACTIVIDADES::QZObjDsp(code, opcion);
    // The program ended exactly once, and the browser is gone after QZObjDsp returns.
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_EQ(FormDriver::form(Form), nullptr);
    EXPECT_FALSE(d.watchdogFired());
}

}  // namespace
