// The deductions entry form through its real widgets on a real data file: the five pages (line
// numbers, running totals and their boxes, lookups, coded cells, sorting, scratch tables), the
// actions with the panels and forms they open and what they reload, the period checks of a
// period typed in, and the values handed back.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/workspace/WNUEVARPB.h"
#include "frame/MainForm.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Calc.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;

namespace {

const QString F = QStringLiteral("WNUEVARPB");
using qztest::CompanyCuit;
// The return every test works on unless it passes its own key: company CUIT, year 2013, month 3,
// sequence 0.
const ReturnKey March{CompanyCuit, 2013, 3, 0};
// The due date SetUp stores for March. The retention loop test expects it back in the `due`
// argument after an add on March.
const Date MarchDue = ymd(2013, 4, 18);

WNUEVARPB& form() {
    return QzForm::instance<WNUEVARPB>();
}
// Finds a grid on the form by its object name.
qzgrid::DataGrid& grid(const char* name) {
    return *FormDriver::control<qzgrid::DataGrid>(F, QString::fromLatin1(name));
}
QString box(const char* name) {
    return FormDriver::control<QLineEdit>(F, QString::fromLatin1(name))->text();
}
// The shown cells of every row a grid holds, "|" between them.
QStringList rows(qzgrid::DataGrid& g, const QList<int>& columns) {
    // Builds one string per grid row, joining the chosen columns with "|". For example, columns
    // {0, 11} on the first retention give "1|100.00".
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c : columns) cells << g.Columns(c).CellText(r);
        out << cells.join('|');
    }
    return out;
}
// A transaction form as opened: its mode, key and line number.
QString opened(const QString& name) {
    // Returns "not open" when no transaction form of that name is shown. Otherwise it returns the
    // form's mode followed by the screen text of fields 1 to 5, for example
    // "UPD|<cuit>|2013|3|0|2".
    auto* f = qobject_cast<TransactionForm*>(FormDriver::form(name));
    if (!f) return QStringLiteral("not open");
    QStringList parts{f->frQz_mode};
    for (int k = 1; k <= 5; ++k) parts << f->field(k).screen.toText();
    return parts.join('|');
}
// Right-clicks a period box and, when the calculator opens, presses `keys` in it (the last one
// closes it); true when it opened.
bool calculate(const char* boxName, const QStringList& keys) {
    bool opened = false;
    // The timer is queued before the right click, so it fires inside the calculator's modal loop.
    // There it clicks the named buttons. When the box is locked, no Calc is modal and `opened`
    // stays false.
    QTimer::singleShot(0, [&] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        if (!calc) return;
        opened = true;
        for (const QString& key : keys) QTest::mouseClick(calc->findChild<QPushButton*>(key), Qt::LeftButton);
    });
    QTest::mouseClick(FormDriver::control<QLineEdit>(F, QString::fromLatin1(boxName)), Qt::RightButton);
    // The short wait lets the queued click and the calculator's replies run. Any modal window
    // still up is then closed so it cannot block the next step.
    QTest::qWait(20);
    if (QWidget* stray = QApplication::activeModalWidget()) stray->close();
    return opened;
}
// Queues `n` OK answers, so each message box the form raises returns at once instead of waiting.
// Tests that expect messages call this before opening the form.
void okAll(int n = 12) {
    for (int i = 0; i < n; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
}

class WnuevarpbTest : public ::testing::Test {
protected:
    WnuevarpbTest() { FormDriver::keepProgramOpen(); }
    // Discards every form and clears unused queued answers. This keeps leftover forms and answers
    // from reaching the next test.
    ~WnuevarpbTest() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    void SetUp() override {
        // Each test starts with the taxpayer, March's header row and one March due date for each
        // digit 0 to 9. There are two agents, R1 and B1, whose CUITs the grids show formatted as
        // 30-11111111-8 and 30-22222222-6.
        data.addTaxpayer(CompanyCuit);
        data.addHeader(March);
        for (int digit = 0; digit <= 9; ++digit) data.addDueDate(3, digit, 2013, 3, MarchDue);
        addAgent("R1", 30111111118, "AGENTE UNO");
        addAgent("B1", 30222222226, "BANCO UNO");
    }

    void addAgent(const char* code, int64_t cuit, const char* name) {
        // Creates one agent row from its code, its CUIT in stored form and its name.
        addRow(data.db(), "AGENTES", {{"AGAgente", code}, {"AGCuit", cuitOf(cuit)}, {"AGNombre", name}});
    }
    void retention(int number, const char* amount, const ReturnKey& key = March) {
        // Adds a retention for agent R1 with a fixed certificate number, year and date. Only the
        // line number, the amount and, optionally, the return key vary.
        data.addReturnRow("IBDJRETEN", key,
                          {{"DJRETNro", number},
                           {"DJRETAgente", "R1"},
                           {"DJRETNCons", money("10")},
                           {"DJRETACons", 2013},
                           {"DJRETFec", ymd(2013, 3, 10)},
                           {"DJRETImp", money(amount)}});
    }

    // The arguments of a display call. They are passed as variables, so after the call a test can
    // read back what the form changed. By default the call is a type-1 display of March 2013,
    // sequence 0, page 1. The due date carries half a day of time, which the page test expects
    // dropped, and `pram` is 9.
    struct Call {
        Integer type = 1;
        Currency cuit = CompanyCuit;
        QString name = QStringLiteral("La Empresa SA");
        Integer month = 3, year = 2013, sequence = 0, page = 1;
        Date due = Date::fromDayAndTime(ymd(2000, 1, 1).dayNumber(), 0.5);
        Integer pram = 9;
    };

    // Opens the form with `c`, runs `steps` once shown, closes it if still open.
    void open(Call& c, const std::function<void()>& steps) {
        // `steps` runs once the form is shown. Cancel then closes the form, unless `steps` already
        // closed it.
        d.whenShown(F, [&] {
            steps();
            if (FormDriver::form(F)) FormDriver::click(F, "Btn_cancel");
        });
        // The display call returns only after the form has gone. The watchdog check catches a form
        // that never closed, and the null check confirms it was unloaded.
        WNUEVARPB::QZObjDsp(c.type, c.cuit, c.name, c.month, c.year, c.sequence, c.page, c.due, c.pram);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(F), nullptr);
    }
    void open(const std::function<void()>& steps) {
        Call c;
        open(c, steps);
    }

    ReturnFixture data;
    FormDriver d;
};

}  // namespace

TEST_F(WnuevarpbTest, RetentionLinesAndRunningTotalsShowInTheBoxesOnlyForTheCurrentRow) {
    retention(1, "100.00");
    retention(2, "50.00");
    retention(3, "25.50");
    open([&] {
        auto& g = grid("ctrS14gs");
        EXPECT_EQ(rows(g, {0, 6, 7, 11}),
                  (QStringList{"1|R1|30-11111111-8|100.00", "2|R1|30-11111111-8|50.00",
                               "3|R1|30-11111111-8|25.50"}));
        // No row is current yet, so both boxes read zero.
        EXPECT_EQ(box("edtQZVXretcant"), "0");
        EXPECT_EQ(box("edtQZVXretimp"), "0.00");
        g.setRow(2);
        // The boxes show a running total up to the current row. Row 2 gives 3 lines and 100.00 +
        // 50.00 + 25.50 = 175.50. Row 1 gives 2 lines and 150.00.
        EXPECT_EQ(box("edtQZVXretcant"), "3");
        EXPECT_EQ(box("edtQZVXretimp"), "175.50");
        g.setRow(1);
        EXPECT_EQ(box("edtQZVXretcant"), "2");
        EXPECT_EQ(box("edtQZVXretimp"), "150.00");
        // Deleting on the empty perception page reloads that page alone; every box reads 0.
        FormDriver::click(F, "Btn_borrar2");
        EXPECT_EQ(box("edtQZVXretcant"), "0");
        EXPECT_EQ(box("edtQZVXretimp"), "0.00");
        // The retention grid was not reloaded: it still lists its three rows.
        EXPECT_EQ(rows(g, {0}).size(), 3);

        // "Importe" up, then down; the line numbers stay those of the load.
        g.onHeadClick(11);
        EXPECT_EQ(rows(g, {0, 11}), (QStringList{"3|25.50", "2|50.00", "1|100.00"}));
        g.onHeadClick(11);
        EXPECT_EQ(rows(g, {0, 11}), (QStringList{"1|100.00", "2|50.00", "3|25.50"}));
    });
    // Cancelling and the perception delete left all three stored retentions in place.
    EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", March), 3);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WnuevarpbTest, OnlyTheReturnsRowsAreListedWithTheirLookupsAndCodedCells) {
    retention(1, "1.00");
    retention(1, "9.00", {CompanyCuit, 2013, 4, 0});
    retention(1, "8.00", {CompanyCuit, 2013, 3, 1});
    data.addReturnRow("IBDJPERCEP", March,
                      {{"DJPERNro", 1}, {"DJPERAgente", "NOPE"}, {"DJPERTipo", 4}, {"DJPERImp", money("2")}});
    data.addReturnRow("IBDJPERCEP", March, {{"DJPERNro", 2}, {"DJPERAgente", "R1"}, {"DJPERTipo", 2}});
    addRow(data.db(), "IBCBU", {{"IbCuit", CompanyCuit}, {"CBUNro", "111"}, {"AGAgente", "B1"}});
    data.addReturnRow("IBDJBANCA", March, {{"DJBANNro", 1}, {"CBUNro", "111"}, {"DJBANImp", money("3")}});
    data.addReturnRow("IBDJBANCA", March, {{"DJBANNro", 2}, {"CBUNro", "999"}, {"DJBANImp", money("4")}});
    data.addReturnRow("IBSALDO", March, {{"IbSaldoNro", 1}, {"IbSaldoCompensa", 1}});
    data.addReturnRow("IBSALDO", March, {{"IbSaldoNro", 2}, {"IbSaldoCompensa", 2}});
    data.addReturnRow("IBDESGRA", March, {{"IbDesgraNro", 1}, {"IbDesgraLey", "LEY 1"}});
    open([&] {
        // The April row and the sequence-1 row belong to other returns and are not listed.
        EXPECT_EQ(rows(grid("ctrS14gs"), {0, 11}), QStringList{"1|1.00"});
        // Agent NOPE is not in AGENTES, so its CUIT shows as zeros. Type 4 shows an empty type
        // cell, while type 2 reads "De Proveedor".
        EXPECT_EQ(rows(grid("ctrS39gs"), {0, 6, 7, 8}),
                  (QStringList{"1|NOPE|00-00000000-0|", "2|R1|30-11111111-8|De Proveedor"}));
        // Bank row 111 reaches agent B1 through the IBCBU row. CBU 999 has no IBCBU row, so its
        // agent, CUIT and name cells are blank or zero.
        EXPECT_EQ(rows(grid("ctrS69gs"), {0, 6, 7, 8, 12}),
                  (QStringList{"1|B1|30-22222222-6|BANCO UNO|111", "2||00-00000000-0||999"}));
        auto& balance = grid("ctrS94gs");
        QAbstractItemModel* m = balance.model();
        // A compensation value of 1 shows as a checked box in column 10, and 2 shows as unchecked.
        EXPECT_EQ(m->data(m->index(0, 10), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(m->data(m->index(1, 10), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(rows(grid("ctrS113gs"), {4, 6}), QStringList{"1|LEY 1"});
        EXPECT_EQ(grid("ctrS39gs").Columns(12).Caption(), " ");
        // Every column of all five grids is locked against editing.
        for (const char* g : {"ctrS14gs", "ctrS39gs", "ctrS69gs", "ctrS94gs", "ctrS113gs"})
            for (int c = 0; c < grid(g).ColumnCount(); ++c)
                EXPECT_TRUE(grid(g).Columns(c).Locked()) << g << c;
    });
}

TEST_F(WnuevarpbTest, ClosingDeletesTheFiveScratchTablesAndReopeningMakesNewOnes) {
    QStringList first, second;
    const auto names = [](QStringList& out) {
        // Reads each page's scratch table name while the form is open.
        for (int p = 1; p <= 5; ++p) out << form().page(p)->scratchTableName();
    };
    open([&] { names(first); });
    // Closing dropped every scratch table. The second open then gets five names that are all new.
    for (const QString& t : first) EXPECT_FALSE(Qz_tmpdb->TableExists(t)) << t.toStdString();
    open([&] { names(second); });
    EXPECT_EQ(first.size(), 5);
    for (const QString& t : second) EXPECT_FALSE(first.contains(t));
}

TEST_F(WnuevarpbTest, TheClickedTabShowsFirstAndOnlyDueDateAndSystemComeBackChanged) {
    for (Integer page : {1, 3, 5}) {
        Call c;
        c.page = page;
        // The return forms' deduction boxes reach the form through their neighbour call.
        d.whenShown(F, [&] {
            // The tab index is zero-based, so page 3 is index 2. Of the five page panels, only the
            // requested one is visible.
            EXPECT_EQ(FormDriver::control<QTabBar>(F, "Paginas")->currentIndex(), page - 1);
            for (int p = 1; p <= 5; ++p)
                EXPECT_EQ(
                    FormDriver::control<QWidget>(F, QStringLiteral("qzfrPaginas(%1)").arg(p))->isVisible(),
                    p == page);
            EXPECT_TRUE(FormDriver::control<QLineEdit>(F, "edtQZVDjmmes")->isReadOnly());
            // The name passed in as "La Empresa SA" shows upper-cased.
            EXPECT_EQ(box("edtQZVIbrazon"), "LA EMPRESA SA");
            // A second display while shown returns at once and changes nothing.
            Call other;
            other.month = 7;
            WNUEVARPB::QZObjDsp(other.type, other.cuit, other.name, other.month, other.year, other.sequence,
                                other.page, other.due, other.pram);
            // The second call left its own month at 7, and the shown form still reads March.
            EXPECT_EQ(other.month, 7);
            EXPECT_EQ(box("edtQZVDjmmes"), "3");
            FormDriver::click(F, "Btn_cancel");
        });
        return_neighbours::openDeductionsPanel(c.type, c.cuit, c.name, c.month, c.year, c.sequence, c.page,
                                               c.due, c.pram);
        EXPECT_EQ(FormDriver::form(F), nullptr);
        // After the form closes, page, month, year and `pram` come back as passed in. The due date
        // comes back as 2000-01-01 with its time of day removed.
        EXPECT_EQ(c.page, page);
        EXPECT_EQ(c.month, 3);
        EXPECT_EQ(c.year, 2013);
        EXPECT_EQ(c.due, ymd(2000, 1, 1));  // without its time of day
        EXPECT_EQ(c.pram, 9);
    }
}

TEST_F(WnuevarpbTest, RetentionLoopReopensThePanelAfterEscapeWithAFreshNumberAndEndsOnSalir) {
    const QString W = QStringLiteral("WRETENCIONES");
    QStringList numbers;
    bool refused = false;
    std::function<void()> onPanel = [&] {
        numbers << FormDriver::control<QLineEdit>(W, "edtQZVDjretnro")->text();
        if (numbers.size() == 1) {
            // A close while the panel is open is refused.
            refused = !form().UnloadForm(vbFormControlMenu);
            retention(1, "5.00");
            FormDriver::key(W, "edtQZVDjretagente", Qt::Key_Escape);
            // Re-arming is deferred with `later` so that it registers the handler for the panel's
            // next showing.
            d.later([&] { d.whenShown(W, onPanel); });
        } else {
            FormDriver::click(W, "Btn_cancel1");
        }
    };
    Call c;
    open(c, [&] {
        d.whenShown(W, onPanel);
        FormDriver::click(F, "Btn_agregar1");
        // After the loop ends, the page has been reloaded with the line added during the first
        // panel.
        EXPECT_EQ(rows(grid("ctrS14gs"), {0, 11}), QStringList{"1|5.00"});
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(numbers, (QStringList{"1", "2"}));
    // After an add, the due date comes back as March's stored one, and `pram` comes back as 3.
    EXPECT_EQ(c.due, MarchDue);
    EXPECT_EQ(c.pram, 3);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WnuevarpbTest, TheSelectedRetentionsAreDeletedWithoutAQuestionAndTheTotalsFollow) {
    retention(1, "1.00");
    retention(2, "2.00");
    retention(3, "3.00");
    retention(4, "7.00");
    open([&] {
        auto& g = grid("ctrS14gs");
        for (int r : {0, 1, 2})
            g.selectionModel()->select(g.model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        FormDriver::click(F, "Btn_borrar1");
        // The grid's first column is a line number counted from 1, not the stored number. The kept
        // retention is stored as number 4 but reads "1".
        EXPECT_EQ(rows(g, {0, 11}), QStringList{"1|7.00"});
        // Nothing selected: nothing goes.
        g.clearSelection();
        FormDriver::click(F, "Btn_borrar1");
        EXPECT_EQ(g.Rows(), 1);
    });
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", March), QList<int>{4});
    // The header's retention total follows the delete and keeps only the 7.00 left.
    EXPECT_EQ(
        data.headerField(March, deduction_records::describe(deduction_records::Kind::Retention).headerTotal)
            .toCurrency(),
        money("7"));
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WnuevarpbTest, TheModifyActionsOpenTheirFormsOnTheCurrentRowsKey) {
    retention(1, "1.00");
    retention(2, "2.00");
    data.addReturnRow("IBDJPERCEP", March, {{"DJPERNro", 5}, {"DJPERAgente", "R1"}, {"DJPERTipo", 2}});
    addRow(data.db(), "IBCBU", {{"IbCuit", CompanyCuit}, {"CBUNro", "111"}, {"AGAgente", "B1"}});
    data.addReturnRow("IBDJBANCA", March, {{"DJBANNro", 6}, {"CBUNro", "111"}});
    // The key each transaction form should show: the company CUIT in stored text form, then 2013,
    // 3 and 0, joined by "|".
    const QString key = QStringList{qzdb::Value(CompanyCuit).toText(), "2013", "3", "0"}.join('|');
    struct Case {
        const char* button;
        const char* formName;
        QString expected;
    };
    // Modify actions open in UPD mode on the current row's number. Setting the row to 1 makes the
    // retention 2, while the perception and bank pages have only 5 and 6. Add actions open in INS
    // mode on the next number: bank 6 + 1 = 7, and law 1 because no law rows exist.
    const Case cases[] = {{"Btn_modificar", "TIBDJRETEN", "UPD|" + key + "|2"},
                          {"Btn_modiper", "TIBDJPERCEP", "UPD|" + key + "|5"},
                          {"Btn_modiban", "TIBDJBANCA", "UPD|" + key + "|6"},
                          {"Btn_agregar3", "TIBDJBANCA", "INS|" + key + "|7"},
                          {"Btn_agregar5", "TIBDESGRA", "INS|" + key + "|1"}};
    okAll();
    for (const Case& k : cases) {
        QString seen;
        open([&] {
            // Only the retention grid's current row is moved. The other pages keep their single
            // row as current.
            grid("ctrS14gs").setRow(1);
            const QString name = QString::fromLatin1(k.formName);
            d.whenShown(name, [&, name] {
                seen = opened(name);
                FormDriver::click(name, "Btn_cancel");
            });
            FormDriver::click(F, k.button);
        });
        EXPECT_EQ(seen, k.expected) << k.button;
    }
}

TEST_F(WnuevarpbTest, AnAddRefusesABadMonthAndYearWithBothMessagesAndOpensNothing) {
    Call c;
    c.type = 0;
    c.month = c.year = 0;
    okAll();
    open(c, [&] {
        // Type 0 opens an empty period to type in. Month and year are editable, but the sequence
        // is not.
        EXPECT_FALSE(FormDriver::control<QLineEdit>(F, "edtQZVDjmmes")->isReadOnly());
        EXPECT_TRUE(FormDriver::control<QLineEdit>(F, "edtQZVDjmsec")->isReadOnly());
        FormDriver::type(F, "edtQZVDjmmes", "13");
        FormDriver::focus(F, "edtQZVDjmano");
        // The month is checked when the focus leaves the month box.
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Mes Incorrecto"});
        FormDriver::type(F, "edtQZVDjmano", "1998");
        FormDriver::control<QPushButton>(F, "Btn_agregar1")->click();
        // The add checks both boxes and shows both messages before opening anything.
        EXPECT_EQ(FormDriver::takeMessages(),
                  (QStringList{"Mes Incorrecto", QString::fromUtf8("Año Incorrecto")}));
        // The balance and law adds check the period too: nothing is created for 13/1998.
        for (const char* add : {"Btn_agregar4", "Btn_agregar5"}) {
            FormDriver::control<QPushButton>(F, add)->click();
            EXPECT_EQ(FormDriver::takeMessages(),
                      (QStringList{"Mes Incorrecto", QString::fromUtf8("Año Incorrecto")}))
                << add;
        }
    });
    // No add started: its next-number step would have made the period's return.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
}

TEST_F(WnuevarpbTest, ANewPeriodThatHasAReturnIsRefusedWhicheverBoxIsTypedFirst) {
    retention(1, "1.00");
    // March already has its header from SetUp. The period must be refused whether it is completed
    // in the month box or the year box.
    for (bool yearFirst : {false, true}) {
        okAll();
        Call c;
        c.type = 0;
        c.month = c.year = 0;
        open(c, [&] {
            if (yearFirst) {
                FormDriver::type(F, "edtQZVDjmano", "2013");
                FormDriver::focus(F, "edtQZVDjmmes");
                FormDriver::type(F, "edtQZVDjmmes", "3");
                FormDriver::focus(F, "edtQZVDjmano");
            } else {
                FormDriver::type(F, "edtQZVDjmmes", "3");
                FormDriver::focus(F, "edtQZVDjmano");
                FormDriver::type(F, "edtQZVDjmano", "2013");
                FormDriver::focus(F, "edtQZVDjmmes");
            }
            EXPECT_TRUE(FormDriver::takeMessages().contains("Ya existe el Periodo!")) << yearFirst;
            // The refusal clears both boxes back to 0, and the retention page stays empty.
            EXPECT_EQ(box("edtQZVDjmmes"), "0");
            EXPECT_EQ(box("edtQZVDjmano"), "0");
            EXPECT_EQ(grid("ctrS14gs").Rows(), 0);
            // The balance and law adds on period 0/0 create nothing.
            for (const char* add : {"Btn_agregar4", "Btn_agregar5"})
                FormDriver::control<QPushButton>(F, add)->click();
            FormDriver::takeMessages();
        });
        EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
        // The month handed back is the cleared 0, not the typed 3.
        EXPECT_EQ(c.month, 0);
    }
}

TEST_F(WnuevarpbTest, TheCalculatorOnAnUnlockedPeriodBoxSetsThePeriodWithoutMarkingThePages) {
    Call typed;
    typed.type = 0;
    typed.month = typed.year = 0;
    open(typed, [&] {
        // On a typed period, the calculator's value goes into both the box and the form's field.
        // No reload is pending afterwards.
        EXPECT_TRUE(calculate("edtQZVDjmmes", {"Digit_4", "Select"}));
        EXPECT_EQ(box("edtQZVDjmmes"), "4");
        EXPECT_EQ(form().Djmmes, 4);
        EXPECT_TRUE(calculate("edtQZVDjmano", {"Digit_2", "Digit_0", "Digit_1", "Digit_3", "Select"}));
        EXPECT_EQ(box("edtQZVDjmano"), "2013");
        EXPECT_EQ(form().Djmano, 2013);
        EXPECT_FALSE(form().reloadPending());
        // The sequence of a typed period is locked.
        EXPECT_FALSE(calculate("edtQZVDjmsec", {"Digit_5", "Select"}));
        EXPECT_EQ(form().Djmsec, 0);
        // A year typed and then left for the month's calculator is taken as well.
        FormDriver::type(F, "edtQZVDjmano", "2012");
        EXPECT_TRUE(calculate("edtQZVDjmmes", {"Digit_5", "Select"}));
        // The year typed as text was taken into the field when the month's calculator opened.
        EXPECT_EQ(form().Djmano, 2012);
        EXPECT_EQ(form().Djmmes, 5);
        EXPECT_EQ(box("edtQZVDjmano"), "2012");
        // Each box's check ran on leaving it: May 2012 has no return yet.
        FormDriver::focus(F, "edtQZVDjmano");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{});
    });
    // Typing a period and checking it created no return.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 1);
    // A return opened for its own period locks all three boxes.
    open([&] {
        // In a type-1 display, none of the three boxes opens a calculator, and March stays in
        // place.
        for (const char* name : {"edtQZVDjmmes", "edtQZVDjmano", "edtQZVDjmsec"})
            EXPECT_FALSE(calculate(name, {"Digit_5", "Select"})) << name;
        EXPECT_EQ(box("edtQZVDjmmes"), "3");
        EXPECT_EQ(form().Djmmes, 3);
    });
}

TEST_F(WnuevarpbTest, TheFirstPreviousBalanceOpensTheBalanceFormAndASecondIsRefused) {
    okAll();
    open([&] {
        QString seen;
        d.whenShown(QStringLiteral("TIBSALDO"), [&] {
            seen = opened(QStringLiteral("TIBSALDO"));
            FormDriver::click(QStringLiteral("TIBSALDO"), "Btn_cancel");
        });
        FormDriver::click(F, "Btn_agregar4");
        // The first balance opens TIBSALDO in INS mode, numbered 1.
        EXPECT_EQ(seen,
                  QStringList({"INS", qzdb::Value(CompanyCuit).toText(), "2013", "3", "0", "1"}).join('|'));
        FormDriver::takeMessages();
        // A balance row is now stored directly, so the next add finds one and refuses.
        data.addReturnRow("IBSALDO", March, {{"IbSaldoNro", 1}});
        FormDriver::click(F, "Btn_agregar4");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Ya ingreso Saldo Anterior"});
        // The balance grid lists the row stored directly in the data file.
        EXPECT_EQ(grid("ctrS94gs").Rows(), 1);
    });
}

TEST_F(WnuevarpbTest, ATypedPeriodTakesOnlyItsOwnDueDateAndIsNotRefusedAfterItsFirstAdd) {
    const QString W = QStringLiteral("WRETENCIONES");
    Call c;
    c.type = 0;
    c.month = c.year = 0;
    // The caller passes March's due date. The typed April period must not keep it.
    c.due = MarchDue;
    int panels = 0;
    std::function<void()> leave = [&] {
        ++panels;
        FormDriver::click(W, "Btn_cancel1");
    };
    okAll(20);
    open(c, [&] {
        FormDriver::type(F, "edtQZVDjmmes", "4");
        FormDriver::focus(F, "edtQZVDjmano");
        FormDriver::type(F, "edtQZVDjmano", "2013");
        FormDriver::focus(F, "edtQZVDjmmes");
        // Typing April 2013 raises no message, because only March has a return.
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty());  // April has no return yet
        for (int add = 0; add < 2; ++add) {
            d.whenShown(W, leave);
            // Each add opens the retention panel once. The handler then leaves through
            // Btn_cancel1.
            FormDriver::click(F, "Btn_agregar1");
        }
        // April has no due date: the lookup's message on each add, never "Ya existe el Periodo!".
        const QStringList shown = FormDriver::takeMessages();
        // Both adds show the due-date lookup's message. The first add created April's return, yet
        // the second add is not refused as an existing period.
        EXPECT_EQ(shown.size(), 2);
        EXPECT_FALSE(shown.contains("Ya existe el Periodo!"));
    });
    EXPECT_EQ(panels, 2);
    // Exactly one return was created for April 2013.
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", {CompanyCuit, 2013, 4, 0}), 1);
    // March's due date was not kept for April.
    EXPECT_TRUE(c.due.isEmpty());
}
