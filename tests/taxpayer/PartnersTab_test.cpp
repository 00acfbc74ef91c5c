// The "Socios" tab of the taxpayer sheet through its real widgets on a real data file: the
// list of a taxpayer's partners, the three buttons and their commands opening the partner
// form, the refusal for a natural person, the reload after the form and the number limit.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "taxpayer/PartnersTab.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/TaxpayerFixture.h"
#include "taxpayer/WDATOS2.h"
#include "BuildPaths.h"

using namespace taxpayer_test;
using qzui::MsgBoxSeam;

namespace {

// Entity and Person are the two taxpayers; PartnerCuit is the CUIT stored on every partner row
// that addPartner writes.
const QString Sheet = QStringLiteral("WDATOS2");
const QString Form = QStringLiteral("TIBSOCIOS");
const Currency Entity = cuit(30123456781LL);
// Also the CUIT typed, with dashes, in the add case, whose stored SocioCuit must equal it.
const Currency Person = cuit(20123456786LL);
const Currency PartnerCuit = cuit(27123456780LL);

WDATOS2& sheet() {
    return QzForm::instance<WDATOS2>();
}
PartnersTab& tab() {
    return *sheet().partners();
}
qzgrid::DataGrid& grid() {
    return *tab().ctrS115gs;
}

// A taxpayer that opens and closes without warnings; `role` is its stored signer role.
void addTaxpayer(const Currency& c, int role) {
    // role is stored as CarCod; the single activity lets the sheet close without a warning.
    addRow("IBMAE", {{"IbCuit", c}, {"IbLetra", "A"}, {"CarCod", role}, {"PJurCod", 2}});
    addRow("IBACTIV", {{"IbCuit", c}, {"IbActivNro", 1}, {"ActCod", 11111}});
}

// SocioCargo is stored lower-case with a trailing space. The list shows it as "SOCIO", and a row
// nobody edits keeps it as stored.
void addPartner(const Currency& c, int nro, const QString& name) {
    addRow("IBSOCIOS", {{"IbCuit", c},
                        {"SocioNro", nro},
                        {"SocioCuit", PartnerCuit},
                        {"SocioNom", name},
                        {"SocioCargo", "socio "},
                        {"SocioFecIni", Date::fromYmd(2001, 2, 3)}});
}

// The "Nro" cells of the list, top to bottom.
QStringList numbersShown() {
    QStringList n;
    // Column 1 holds Nro; column 0 is hidden.
    for (int r = 0; r < grid().Rows(); ++r) n << grid().Columns(1).CellText(r);
    return n;
}

class PartnersTabTest : public ::testing::Test {
protected:
    // The body runs after folder and d are built; the destructor runs before they are torn down,
    // so forms close while the data folder still exists.
    PartnersTabTest() { FormDriver::keepProgramOpen(); }
    ~PartnersTabTest() override {
        QzForm::discardAll();
        MsgBoxSeam::clear();
    }

    // Opens the sheet on `c` with the partners tab showing, runs `steps` and closes it.
    void open(Currency c, const std::function<void()>& steps) { openSheetOnTab(d, c, 3, steps); }

    // Clicks a button of the tab; the partner form, when it opens and waits for the user, runs
    // `inForm`. Returns the mode and number the form was opened with ("" when it did not wait).
    std::pair<QString, QString> press(const char* button, const std::function<void()>& inForm = {}) {
        // Stays a pair of empty strings when the form never shows.
        std::pair<QString, QString> opened;
        // The handler can stay registered after press returns. The shared flag lives as long as
        // the handler and stops it from writing into this call's locals, which by then are gone.
        auto seen = std::make_shared<bool>(false);
        d.whenShown(Form, [&, seen] {
            if (*seen) return;
            *seen = true;
            auto* f = static_cast<TIBSOCIOS*>(FormDriver::form(Form));
            // modeText gives "INS" for an add and "UPD" for a modify; edtQZA92 shows the partner
            // number the form was opened with.
            opened = {TransactionForm::modeText(f->mode()),
                      FormDriver::control<QLineEdit>(Form, "edtQZA92")->text()};
            if (inForm) inForm();
            // Cancels only when inForm left the form open; Btn_enter may already have closed it.
            if (FormDriver::form(Form)) FormDriver::click(Form, "Btn_cancel");
        });
        FormDriver::click(Sheet, QString::fromLatin1(button));
        *seen = true;  // a form that never opened must not take a later one's place
        // Whatever happened inside, no partner form may remain after the click.
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        return opened;
    }

    qztest::DataFolder folder;
    FormDriver d;
};

// The only partner belongs to the CUIT just below Entity, so Entity's list is empty. Add then
// proposes number 1.
TEST_F(PartnersTabTest, WithoutPartnersModifyAndDeleteDoNothingAndAddProposesOne) {
    addTaxpayer(Entity, 6);
    addPartner(Entity - cuit(1), 4, "VECINO");
    open(Entity, [&] {
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(tab().selectedNumber, 0);
        EXPECT_EQ(press("Btn_modificar3").first, "");
        EXPECT_EQ(press("Btn_borrar3").first, "");
        EXPECT_EQ(press("Btn_agregar3"), std::make_pair(QString("INS"), QString("1")));
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(PartnersTabTest, TheListShowsOnlyTheTaxpayersPartnersInNumberOrder) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    addTaxpayer(Entity, 6);
    addPartner(Entity - cuit(1), 1, "ANTES");
    // Partners of the CUITs on either side of Entity must not appear; Entity's own, inserted as 3,
    // 1, 2, must show as 1, 2, 3.
    for (int n : {3, 1, 2}) addPartner(Entity, n, QString("socio %1  ").arg(n));
    addPartner(Entity + cuit(1), 1, "DESPUES");
    open(Entity, [&] {
        EXPECT_EQ(numbersShown(), QStringList({"1", "2", "3"}));
        EXPECT_EQ(tab().selectedNumber, 1);
        EXPECT_FALSE(grid().Columns(0).Visible());
        const QStringList shown = {grid().Columns(2).CellText(0), grid().Columns(3).CellText(0),
                                   grid().Columns(4).CellText(0), grid().Columns(5).CellText(0),
                                   grid().Columns(6).CellText(0)};
        // The CUIT shows with dashes, the name and the role upper-cased and trimmed, and the date
        // as dd/mm/yyyy. The last column is empty because no value for it is stored.
        EXPECT_EQ(shown, QStringList({"27-12345678-0", "SOCIO 1", "SOCIO", "03/02/2001", ""}));
        // All seven columns are locked, so no cell can be edited in the grid.
        for (int c = 0; c < 7; ++c) EXPECT_TRUE(grid().Columns(c).Locked()) << c;
        EXPECT_FALSE(tab().Btn_agregar3->icon().isNull());
        EXPECT_EQ(tab().Btn_borrar3->toolTip(), "Eliminar Socio");
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) sheet().subWindow()->grab().save(QDir(dir).filePath("partners-tab.png"));
    });
    Qz_GraphPath.clear();
}

TEST_F(PartnersTabTest, TheListLoadsAPageOfAHundredAtATime) {
    addTaxpayer(Entity, 6);
    for (int n = 1; n <= 150; ++n) addPartner(Entity, n, "SOCIO");
    open(Entity, [&] {
        // The first load holds at most 101 rows out of 150.
        EXPECT_LE(tab().lastLine() + 1, 101);
        EXPECT_FALSE(tab().exhausted());
        // MoveLast loads every remaining page, up to partner 150.
        grid().MoveLast();
        EXPECT_EQ(tab().lastLine() + 1, 150);
        EXPECT_EQ(grid().Columns(1).Text(), "150");
    });
}

// With partner 1 present, Add proposes 2. The name typed in lower case is stored and listed
// upper-cased.
TEST_F(PartnersTabTest, AnAddThroughTheTabIsStoredAndListed) {
    addTaxpayer(Entity, 6);
    addPartner(Entity, 1, "PRIMERO");
    open(Entity, [&] {
        EXPECT_EQ(press("Btn_agregar3",
                        [] {
                            FormDriver::type(Form, "edtQZA93", "20-12345678-6");
                            FormDriver::type(Form, "edtQZA94", "gomez ana");
                            FormDriver::click(Form, "Btn_enter");
                        }),
                  std::make_pair(QString("INS"), QString("2")));
        EXPECT_EQ(numbersShown(), QStringList({"1", "2"}));
        EXPECT_EQ(grid().Columns(3).CellText(1), "GOMEZ ANA");
    });
    EXPECT_EQ(
        valueOf("SELECT SocioCuit FROM IBSOCIOS WHERE IbCuit = ? AND SocioNro = 2", {Entity}).toCurrency(),
        Person);
}

// Numbers past two digits, stored by another way: the partner acted on is the selected row's
// own, never 99 as a two-digit cell would read.
TEST_F(PartnersTabTest, ModifyAndDeleteActOnTheSelectedPartnersOwnNumber) {
    // Partner 99 is inserted after 100, so insertion order differs from number order. The list
    // shows 1, 2, 99, 100, and row 3 is partner 100.
    addTaxpayer(Entity, 6);
    for (int n : {1, 2, 100}) addPartner(Entity, n, QString("SOCIO %1").arg(n));
    addPartner(Entity, 99, "SOCIO 99");
    open(Entity, [&] {
        grid().setRow(3);
        FormDriver::settle();
        EXPECT_EQ(tab().selectedNumber, 100);
        EXPECT_EQ(press("Btn_modificar3",
                        [] {
                            FormDriver::type(Form, "edtQZA95", "gerente");
                            FormDriver::click(Form, "Btn_enter");
                        }),
                  std::make_pair(QString("UPD"), QString("100")));
        EXPECT_EQ(grid().Row(), 0);  // the reload starts at the first row again
        // Row 1 is partner 2, so the delete that follows removes 2 and leaves 1, 99 and 100.
        grid().setRow(1);
        FormDriver::settle();
        FormDriver::answer(qzui::vbYes);
        press("Btn_borrar3");  // the delete asks at once and closes: it never waits for the user
        EXPECT_EQ(numbersShown(), QStringList({"1", "99", "100"}));
    });
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"¿Realmente desea eliminar estos datos? "});
    // Partner 100 gets the upper-cased role, and 99 keeps its stored "socio ", so the update
    // touched only the selected number.
    EXPECT_EQ(
        valueOf("SELECT SocioCargo FROM IBSOCIOS WHERE IbCuit = ? AND SocioNro = 100", {Entity}).toText(),
        "GERENTE");
    EXPECT_EQ(
        valueOf("SELECT SocioCargo FROM IBSOCIOS WHERE IbCuit = ? AND SocioNro = 99", {Entity}).toText(),
        "socio ");
}

// CarCod 1 on a natural person is refused by all three buttons and by the three menu commands.
// Each shows the same single message and opens no form; an OK answer is queued before every try.
TEST_F(PartnersTabTest, ANaturalPersonWithARoleIsRefusedOnEveryButtonAndCommand) {
    addTaxpayer(Person, 1);
    addPartner(Person, 1, "SOCIO");
    open(Person, [&] {
        for (const char* button : {"Btn_agregar3", "Btn_modificar3", "Btn_borrar3"}) {
            FormDriver::answer(qzui::vbOK);
            EXPECT_EQ(press(button).first, "") << button;
            EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Solo para Personas Jurídicas"}) << button;
        }
        for (QString id : {"AgregaSoc", "ModificaSoc", "BorraSoc"}) {
            FormDriver::answer(qzui::vbOK);
            sheet().QZDspMnu(id);
            EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Solo para Personas Jurídicas"})
                << id.toStdString();
        }
    });
}

// The same person with CarCod 0 passes: the page reads Carcod 0, and Add and Modify open the form
// in INS and UPD modes.
TEST_F(PartnersTabTest, ANaturalPersonStoredWithRoleZeroIsLetThrough) {
    addTaxpayer(Person, 0);
    addPartner(Person, 1, "SOCIO");
    open(Person, [&] {
        EXPECT_EQ(sheet().page()->Carcod, 0);
        EXPECT_EQ(press("Btn_agregar3").first, "INS");
        EXPECT_EQ(press("Btn_modificar3").first, "UPD");
    });
}

TEST_F(PartnersTabTest, ACancelledAddStillReloadsTheLists) {
    addTaxpayer(Entity, 6);
    open(Entity, [&] {
        // While the form is open, a second connection inserts partner 5. After the cancel the list
        // shows it, so the lists reload even when the form is cancelled.
        press("Btn_agregar3", [&] {
            folder.secondConnection()->Execute("INSERT INTO IBSOCIOS (IbCuit, SocioNro) VALUES (?, 5)",
                                               {Entity});
        });
        EXPECT_EQ(numbersShown(), QStringList{"5"});
        EXPECT_EQ(tab().selectedNumber, 5);
        EXPECT_FALSE(sheet().reloadPending());
    });
}

TEST_F(PartnersTabTest, AfterSortingByNombreAnAddShowsThePartnersInNumberOrderAgain) {
    addTaxpayer(Entity, 6);
    addPartner(Entity, 1, "ZETA");
    addPartner(Entity, 2, "ALFA");
    open(Entity, [&] {
        QHeaderView* head = grid().horizontalHeader();
        // Clicks 5 pixels into the Nombre header (column 3): ALFA, partner 2, then sorts before
        // ZETA, partner 1.
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                          QPoint(head->sectionViewportPosition(3) + 5, head->height() / 2));
        EXPECT_EQ(numbersShown(), QStringList({"2", "1"}));
        EXPECT_EQ(tab().selectedNumber, 2);
        press("Btn_agregar3", [] {
            FormDriver::type(Form, "edtQZA93", "20123456786");
            FormDriver::click(Form, "Btn_enter");
        });
        // After the add, the reload lists by number again, not by the sorted name.
        EXPECT_EQ(numbersShown(), QStringList({"1", "2", "3"}));
    });
}

// With partner 99 stored, Add shows the limit message and opens no form, the selection stays on
// 99, and IBSOCIOS is unchanged.
TEST_F(PartnersTabTest, WithPartner99StoredAddRefusesAndOpensNothing) {
    addTaxpayer(Entity, 6);
    addPartner(Entity, 99, "ULTIMO");
    const QStringList before = dump("IBSOCIOS");
    open(Entity, [&] {
        FormDriver::answer(qzui::vbOK);
        EXPECT_EQ(press("Btn_agregar3").first, "");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se pueden cargar más de 99 Socios"});
        EXPECT_EQ(tab().selectedNumber, 99);
    });
    EXPECT_EQ(dump("IBSOCIOS"), before);
}

}  // namespace
