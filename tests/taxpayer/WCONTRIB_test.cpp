// The taxpayer roll through its real widgets on a real data file: the name filter and its
// wildcards, the counters and title, the registration text, the reload rules, the actions with
// the forms they open, and the menus that open the roll.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "frame/MainForm.h"
#include "platform/types/Date.h"
#include "reference/PanelTestSupport.h"
#include "frame/Registry.h"
#include "runtime/clsQZShell.h"
#include "taxpayer/TaxpayerFixture.h"
#include "monthly_return/lists/WFRM01P.h"
#include "taxpayer/WCONTRIB.h"
#include "taxpayer/WDATOS2.h"

using namespace taxpayer_test;
using qzreftest::column;
using qzreftest::goToRow;

namespace {

const QString Roll = QStringLiteral("WCONTRIB");
const int ThisYear = Date::today().year();

WCONTRIB& roll() {
    return QzForm::instance<WCONTRIB>();
}
QLineEdit* rollBox(const char* name) {
    return FormDriver::control<QLineEdit>(Roll, QString::fromLatin1(name));
}
QStringList names() {
    return column(Roll, 1);
}
QString counters() {
    return rollBox("edtQZVCantidad")->text().trimmed() + "/" + rollBox("edtQZVTcantidad")->text().trimmed() +
           "/" + rollBox("edtQZVAcantidad")->text().trimmed();
}

void addTaxpayer(int64_t cuitNumber, const QString& name, const QString& letter = "A", int mop = 1,
                 int reg = 1) {
    addRow("IBMAE", {{"IbCuit", cuit(cuitNumber)},
                     {"IbRazon", name},
                     {"IbLetra", letter},
                     {"IbMop", mop},
                     {"IbReg", reg}});
}

void addReturn(const Currency& c, int year, int month, int sequence) {
    addRow("IBDJMAE", {{"IbCuit", c}, {"DJMAno", year}, {"DJMMes", month}, {"DJMSec", sequence}});
}

// Types a filter over what the box held and confirms it with Enter.
void filterBy(const QString& text) {
    QLineEdit* b = rollBox("edtQZVIbrazon");
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    b->del();
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
    FormDriver::settle();
}

class RollTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        addTaxpayer(20123456786LL, "GOMEZ JUAN", "B", 3, 1234);
        addTaxpayer(20200000002LL, "GIMEZ SA");
        addTaxpayer(27300000003LL, "ALVAREZ", "OZ", 7, 123456);
        addTaxpayer(27700000007LL, "PAZ MARIA");
        addTaxpayer(30400000004LL, "LA ESTRELLA SA");
        addTaxpayer(30600000006LL, "SANTOS HNOS");
        addTaxpayer(30800000008LL, "BAR [SAN JOSE]");
        // Two returns of last year, and a month of this year with its rectification.
        addReturn(Person, ThisYear - 1, 3, 0);
        addReturn(Person, ThisYear - 1, 4, 0);
        addReturn(Person, ThisYear, 1, 0);
        addReturn(Person, ThisYear, 1, 1);
        addReturn(cuit(20200000002LL), ThisYear, 2, 0);
    }

    // Opens the roll, runs the steps in it and closes it with its cancel button.
    void open(const std::function<void()>& steps) {
        FormDriver d;
        driver = &d;
        d.whenShown(Roll, [&] {
            steps();
            if (roll().isLoaded()) FormDriver::click(Roll, "Btn_cancelar");
        });
        FormDriver::keepProgramOpen();
        WCONTRIB::QZObjDsp();
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_FALSE(roll().isLoaded());
        driver = nullptr;
    }
    FormDriver* driver = nullptr;
};

}  // namespace

TEST_F(RollTest, TheFilterListsMatchingNamesInCuitOrderWithItsWildcards) {
    struct Case {
        const char* typed;
        QStringList listed;
    };
    const QStringList everyone = {"GOMEZ JUAN",     "GIMEZ SA",    "ALVAREZ",       "PAZ MARIA",
                                  "LA ESTRELLA SA", "SANTOS HNOS", "BAR [SAN JOSE]"};
    const Case cases[] = {
        {"", everyone},
        {"SA", {"GIMEZ SA", "LA ESTRELLA SA", "SANTOS HNOS", "BAR [SAN JOSE]"}},
        {"G_MEZ", {"GOMEZ JUAN", "GIMEZ SA"}},
        {"A%Z", {"ALVAREZ", "PAZ MARIA"}},
        {"%", everyone},
        {"gimez", {"GIMEZ SA"}},  // typed in upper case
        {"SA   ",
         {"GIMEZ SA", "LA ESTRELLA SA", "SANTOS HNOS", "BAR [SAN JOSE]"}},  // trailing blanks dropped
        {" SA", {"GIMEZ SA", "LA ESTRELLA SA"}},                            // a leading blank is sought
        {"[SAN", {"BAR [SAN JOSE]"}},                                       // an unbalanced "[" is itself
        {"[GP]A", {"PAZ MARIA"}},                                           // a list
        {"EZ?S", {"GIMEZ SA"}},
        {"#", {}},
        {"NADIE", {}},
    };
    open([&] {
        for (const Case& c : cases) {
            filterBy(QString::fromUtf8(c.typed));
            EXPECT_EQ(names(), c.listed) << c.typed;
            EXPECT_EQ(rollBox("edtQZVCantidad")->text().trimmed(), QString::number(c.listed.size()))
                << c.typed;
        }
        filterBy("");
        EXPECT_EQ(column(Roll, 0).first(), "20-12345678-6");
    });
}

TEST_F(RollTest, CountersTitleAndRegistrationFollowTheCurrentRow) {
    open([&] {
        EXPECT_EQ(counters(), "7/4/2");
        EXPECT_EQ(rollBox("edtQZVTitu")->text(), "C.U.I.T. 20123456786");
        EXPECT_EQ(column(Roll, 2)[0], "B-3-1234");
        EXPECT_EQ(column(Roll, 2)[2], "OZ-7-123456");  // 11 characters, whole

        goToRow(Roll, 1);
        EXPECT_EQ(counters(), "7/1/1");
        EXPECT_EQ(rollBox("edtQZVTitu")->text(), "C.U.I.T. 20200000002");
        goToRow(Roll, 2);
        EXPECT_EQ(counters(), "7/0/0");

        filterBy("NADIE");
        EXPECT_EQ(counters(), "0/0/0");
        EXPECT_EQ(rollBox("edtQZVTitu")->text(), "C.U.I.T. " + QString(10, ' ') + "0");
        EXPECT_EQ(roll().currentCuit(), Currency());
    });
}

TEST_F(RollTest, EnterReloadsOnlyAfterAFilterChangeAndRefreshAlways) {
    open([&] {
        addTaxpayer(20100000001LL, "ZETA");
        filterBy("");
        EXPECT_EQ(names().size(), 7) << "the filter did not change";
        QTest::keyClick(roll().grid(), Qt::Key_F5);
        EXPECT_EQ(names().first(), "ZETA");

        addTaxpayer(20100000000LL, "ZETA DOS");
        filterBy("ZETA");
        EXPECT_EQ(names(), (QStringList{"ZETA DOS", "ZETA"}));
        addTaxpayer(20000000000LL, "ZETA TRES");
        FormDriver::click(Roll, "Btn_actualizar");
        EXPECT_EQ(names(), (QStringList{"ZETA TRES", "ZETA DOS", "ZETA"}));
        roll().QZMoveMnu(4);
        roll().QZMoveMnu(7);
        EXPECT_EQ(names().size(), 3);
    });
}

TEST_F(RollTest, ATypedRegistrationIsOnlyShownAndGoneAfterAReload) {
    open([&] {
        qzgrid::DataGrid* grid = roll().grid();
        grid->setFocus();
        FormDriver::settle();
        grid->setRow(0);
        grid->setCol(2);
        // Each key goes where the focus is, the cell's editor once it is open.
        for (QChar ch : QString("x-9-1  ")) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        FormDriver::settle();
        goToRow(Roll, 1);
        EXPECT_EQ(column(Roll, 2)[0], "X-9-1");
        FormDriver::click(Roll, "Btn_actualizar");
        EXPECT_EQ(column(Roll, 2)[0], "B-3-1234");
        EXPECT_EQ(valueOf("SELECT IbLetra FROM IBMAE WHERE IbCuit = ?", {Person}).toText(), "B");
    });
}

TEST_F(RollTest, TrabajarConDdjjOpensTheReturnsOfTheCurrentTaxpayerAndReloadsNothing) {
    open([&] {
        addReturn(Person, ThisYear, 5, 0);
        QList<Currency> listed;
        const auto closeReturns = [&] {
            driver->whenShown("WFRM01P", [&] {
                listed.append(QzForm::instance<WFRM01P>().shownCuit());
                EXPECT_FALSE(roll().UnloadForm()) << "the roll waits for the returns";
                FormDriver::click("WFRM01P", "Btn_cancel");
            });
        };
        closeReturns();
        FormDriver::click(Roll, "Btn_trabajar");
        closeReturns();
        QString id = "DDJJ";
        roll().QZDspMnu(id);
        EXPECT_EQ(listed, (QList<Currency>{Person, Person}));
        EXPECT_EQ(roll().currentCuit(), Person) << "the roll gets its CUIT back";
        EXPECT_EQ(counters(), "7/4/2") << "the counters wait for a row change";
        goToRow(Roll, 1);
        goToRow(Roll, 0);
        EXPECT_EQ(counters(), "7/5/3");
    });
}

TEST_F(RollTest, ActionsOpenTheirFormsWithTheCurrentCuitAndRebuildTheList) {
    open([&] {
        filterBy("EZ");
        goToRow(Roll, 1);  // GIMEZ SA

        // Modificar: the sheet on the current taxpayer; closing is refused meanwhile.
        Currency seen;
        driver->whenShown("WDATOS2", [&] {
            seen = QzForm::instance<WDATOS2>().page()->row.IbCuit;
            EXPECT_FALSE(roll().UnloadForm());
            messagesOf(1, [] { FormDriver::click("WDATOS2", "Btn_cancel"); });
        });
        FormDriver::click(Roll, "Btn_modificar");
        EXPECT_EQ(seen, cuit(20200000002LL));
        EXPECT_TRUE(roll().isLoaded());
        EXPECT_EQ(roll().currentCuit(), Person) << "the first row is current again";

        // Nuevo: a taxpayer saved through the new-taxpayer sheet is listed in CUIT order.
        driver->whenShown("WDATOS", [&] {
            fillNewTaxpayer("27123456780", "perez");
            driver->whenShown("WDATOS2",
                              [] { messagesOf(1, [] { FormDriver::click("WDATOS2", "Btn_cancel"); }); });
            FormDriver::click("WDATOS", "Grabo");
        });
        FormDriver::click(Roll, "Btn_nuevo");
        EXPECT_EQ(names(), (QStringList{"GOMEZ JUAN", "GIMEZ SA", "PEREZ", "ALVAREZ"}));
        EXPECT_EQ(rollBox("edtQZVIbrazon")->text(), "EZ");

        // Eliminar: the deletion panel with the current CUIT; the deleted taxpayer is gone.
        goToRow(Roll, 2);
        QString shownCuit;
        driver->whenShown("WMUESTRADATOS", [&] {
            shownCuit = FormDriver::control<QLineEdit>("WMUESTRADATOS", "edtQZVIbcuit2")->text();
            EXPECT_FALSE(roll().UnloadForm());
            FormDriver::click("WMUESTRADATOS", "Btn_borrar");
        });
        QString id = "Eliminar";
        roll().QZDspMnu(id);
        EXPECT_EQ(shownCuit, "27-12345678-0");
        EXPECT_EQ(roll().currentCuit(), Person);
        EXPECT_EQ(names(), (QStringList{"GOMEZ JUAN", "GIMEZ SA", "ALVAREZ"}));
        EXPECT_EQ(countOf("IBMAE", Other), 0);

        // An empty list hands CUIT 0 on.
        filterBy("NADIE");
        driver->whenShown("WMUESTRADATOS", [&] {
            shownCuit = FormDriver::control<QLineEdit>("WMUESTRADATOS", "edtQZVIbcuit2")->text();
            FormDriver::click("WMUESTRADATOS", "Btn_cancel");
        });
        FormDriver::click(Roll, "Btn_eliminar");
        EXPECT_EQ(shownCuit, "00-00000000-0");
        EXPECT_EQ(rollBox("edtQZVIbrazon")->text(), "NADIE");
        EXPECT_EQ(dump("IBMAE").size(), 7);
    });
}

TEST_F(RollTest, F1OpensTheHelpTopicOnlyInTheRegistrationColumn) {
    open([&] {
        qzgrid::DataGrid* grid = roll().grid();
        grid->setFocus();
        FormDriver::settle();
        grid->setCol(1);
        QTest::keyClick(grid, Qt::Key_F1);
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
        grid->setCol(2);
        QTest::keyClick(grid, Qt::Key_F1);
        const QList<ShellRequest> opened = ShellSeam::takeRequests();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().target.endsWith("HLP_WContrib.htm"))
            << opened.first().target.toStdString();
    });
}

TEST_F(RollTest, TheMenuFormsEntryAndTheMainMenuOpenTheRoll) {
    FormDriver d;
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    for (const char* how : {"menu form", "main menu"}) {
        bool shown = false;
        d.whenShown(Roll, [&] {
            shown = true;
            EXPECT_EQ(names().size(), 7);
            FormDriver::click(Roll, "Btn_cancelar");
        });
        if (QString(how) == "menu form") {
            QString id = "Datos";
            FormDriver::form("VAVEREZ")->QZDspMnu(id);
        } else {
            FormDriver::clickMenu("Datos");
        }
        EXPECT_TRUE(shown) << how;
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty()) << how;
    }
    EXPECT_TRUE(qzregistry::formNames().contains("WCONTRIB"));
    EXPECT_FALSE(d.watchdogFired());
}
