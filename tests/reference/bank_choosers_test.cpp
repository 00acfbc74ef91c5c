// The bank chooser and the two bank-account choosers driven through their widgets on a real
// data file: what each lists, its filters, and what it hands back on selection and on cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "reference/WBANCOS.h"
#include "reference/WBANCOS2.h"
#include "reference/WQZ00Z1.h"
#include "support/DataFolder.h"
#include "PanelTestSupport.h"

namespace {

using qzreftest::addAccount;
using qzreftest::addAgent;
using qzreftest::column;

// Two distinct CUITs: accounts stored under Other must stay out of every list filtered by
// Taxpayer, while the mode-one test expects one of Other's accounts to be listed.
const Currency Taxpayer(20123456786LL);
const Currency Other(27999999990LL);

// Each test gets a new fixture, so the agents added in SetUp and the accounts a test adds go
// together into that test's data folder.
class BankChoosers : public ::testing::Test {
protected:
    // Three agents of type AR, one AS and one RB: the bank chooser lists only the three AR ones,
    // and mode one of the account chooser lists only accounts at AR banks. AR-003 alone carries a
    // date, and it is still listed.
    void SetUp() override {
        addAgent("AR-001", "BANCO PROVINCIA", "AR");
        addAgent("AR-002", "BANCO NACION", "AR");
        addAgent("AR-003", "Banco Provincia Viejo", "AR", Currency(), Date::fromYmd(2010, 1, 1));
        addAgent("AS-001", "BANCO ASOCIADO", "AS");
        addAgent("RB-001", "RETENEDOR", "RB");
    }

    qztest::DataFolder folder_;
    FormDriver d_;
    // Another form counted open (the menu form, in the program): closing a panel then does
    // not end the program, and the panel hands its values back.
    bool counted_ = (FormDriver::keepProgramOpen(), true);
};

// Closes a shown panel without choosing: its cancel button, Esc, or the window's close box.
void closeWithoutChoosing(const QString& form, const QString& how) {
    // The focus, the settle and a current row of 0 give the panel a row that could be chosen, so
    // each test proves that closing without choosing does not hand that row back.
    auto* panel = static_cast<WorkPanel*>(FormDriver::form(form));
    panel->grid()->setFocus();
    FormDriver::settle();
    panel->grid()->setRow(0);
    if (how == "Btn_cancel")
        FormDriver::click(form, "Btn_cancel");
    else if (how == "Esc")
        QTest::keyClick(panel->grid(), Qt::Key_Escape);
    else
        FormDriver::clickCloseBox(form);
}

// One account is added so the account choosers open on a non-empty list. Each of the three closing
// ways is run on all three choosers, and each chooser's in/out argument starts with a caller value
// that must come back unchanged.
TEST_F(BankChoosers, EveryChooserClosedWithoutChoosingKeepsTheCallersValue) {
    addAccount(Taxpayer, "0110000000000000000002", "AR-001", Currency(1234), 1, 1);
    for (const char* how : {"Btn_cancel", "Esc", "window"}) {
        QString code = "AR-014";
        // The handler given to whenShown drives the panel once it appears; QZObjDsp returns only
        // after the panel closes, so the checks follow the call.
        d_.whenShown("WBANCOS2", [&] { closeWithoutChoosing("WBANCOS2", how); });
        WBANCOS2::QZObjDsp(code);
        EXPECT_EQ(code, "AR-014") << how;

        Currency cuit = Taxpayer;
        QString cbu = "CALLER";
        Integer mode = 0;
        d_.whenShown("WBANCOS", [&] { closeWithoutChoosing("WBANCOS", how); });
        WBANCOS::QZObjDsp(cuit, cbu, mode);
        EXPECT_EQ(cbu, "CALLER") << how;

        QString listed = "CALLER";
        d_.whenShown("WQZ00Z1", [&] { closeWithoutChoosing("WQZ00Z1", how); });
        WQZ00Z1::QZObjDsp(Taxpayer, listed);
        EXPECT_EQ(listed, "CALLER") << how;
    }
}

// ---------------------------------------------------------------- WBANCOS2

TEST_F(BankChoosers, BankChooserListsEveryBankAndSelects) {
    QStringList all;
    QStringList fragment;
    QString count;
    QString code = "CALLER";
    d_.whenShown("WBANCOS2", [&] {
        all = column("WBANCOS2", 0);
        // Return in the name box reloads the list before any refresh button is clicked, so
        // fragment and count show the filtered list.
        FormDriver::type("WBANCOS2", "edtQZVAgnombre2", "provincia");
        FormDriver::key("WBANCOS2", "edtQZVAgnombre2", Qt::Key_Return);
        FormDriver::settle();
        fragment = column("WBANCOS2", 0);
        count = FormDriver::control<QLineEdit>("WBANCOS2", "edtQZVCantidad")->text().trimmed();
        FormDriver::click("WBANCOS2", "Btn_refresh");
        // After the box is cleared and the list refreshed, the three banks are listed again;
        // goToRow counts from zero, so row 2 is the third code, AR-003, which Btn_seleccionar
        // hands back.
        FormDriver::control<QLineEdit>("WBANCOS2", "edtQZVAgnombre2")->clear();
        FormDriver::click("WBANCOS2", "Btn_refresh");
        qzreftest::goToRow("WBANCOS2", 2);
        FormDriver::click("WBANCOS2", "Btn_seleccionar");
    });
    WBANCOS2::QZObjDsp(code);
    EXPECT_EQ(all, (QStringList{"AR-001", "AR-002", "AR-003"})) << "ended banks are listed too";
    EXPECT_EQ(fragment, QStringList{"AR-001"}) << "letters are compared exactly";
    EXPECT_EQ(count, "1");
    EXPECT_EQ(code, "AR-003");
}

TEST_F(BankChoosers, BankChooserCancelKeepsTheCallersCode) {
    struct Case {
        // With "NINGUNO" nothing is listed, so goToRow 1 points past an empty list and cancel must
        // still keep the caller's code.
        const char* typed;  // a fragment, so that the list may be empty
    };
    for (const Case& c : {Case{""}, Case{"NINGUNO"}}) {
        QString code = "AR-014";
        d_.whenShown("WBANCOS2", [&] {
            FormDriver::type("WBANCOS2", "edtQZVAgnombre2", c.typed);
            FormDriver::click("WBANCOS2", "Btn_refresh");
            qzreftest::goToRow("WBANCOS2", 1);
            FormDriver::click("WBANCOS2", "Btn_cancel");
        });
        WBANCOS2::QZObjDsp(code);
        EXPECT_EQ(code, "AR-014") << c.typed;
    }
}

// ---------------------------------------------------------------- WBANCOS

TEST_F(BankChoosers, AccountChooserHidesInactiveAccountsUntilUnticked) {
    // The sixth argument is the account type shown as "Cuenta tipo N" and the seventh the active
    // flag: CBU ...0001 has flag 0 and is hidden at first. AR-099 is not an agent, so its name
    // column is empty.
    addAccount(Taxpayer, "0110000000000000000002", "AR-001", Currency(1234), 1, 1);
    addAccount(Taxpayer, "0110000000000000000001", "AR-002", Currency(999), 2, 0);
    addAccount(Taxpayer, "0720000000000000000003", "AR-099", Currency(5), 3, 1);
    addAccount(Other, "0110000000000000000009", "AR-001", Currency(7), 1, 1);

    QStringList active;
    QStringList all;
    QStringList ticks;
    QStringList names;
    QStringList types;
    QStringList searched;
    Currency cuit = Taxpayer;
    QString cbu = "CALLER";
    Integer mode = 0;
    d_.whenShown("WBANCOS", [&] {
        active = column("WBANCOS", 5);
        // Clicking the box unticks it, which shows inactive accounts too, but only once the grid
        // reloads.
        FormDriver::click("WBANCOS", "chkQZVCbuest");
        EXPECT_EQ(column("WBANCOS", 5), active) << "the box takes effect at the next reload";
        FormDriver::focus("WBANCOS", "ctrS7gs");  // the grid getting the focus reloads
        FormDriver::settle();
        all = column("WBANCOS", 5);
        names = column("WBANCOS", 2);
        types = column("WBANCOS", 4);
        auto* panel = static_cast<WorkPanel*>(FormDriver::form("WBANCOS"));
        // Column 8 reports Qt check states: 0 is unchecked and 2 is checked. In CBU order this
        // gives 0 for the inactive ...0001 and 2 for the two active accounts.
        for (int r = 0; r < panel->grid()->Rows(); ++r) {
            ticks << panel->grid()->model()->index(r, 8).data(Qt::CheckStateRole).toString();
        }
        // The search runs with the box still unticked, so NACION finds AR-002's account even
        // though that account is inactive.
        FormDriver::type("WBANCOS", "edtQZVAgnombre2", "NACION");
        FormDriver::click("WBANCOS", "Btn_refresh");
        searched = column("WBANCOS", 5);
        FormDriver::control<QLineEdit>("WBANCOS", "edtQZVAgnombre2")->clear();
        FormDriver::click("WBANCOS", "Btn_refresh");
        // The list is in CBU order (...0001, ...0002, ...0720...), so row 1 is ...0002.
        qzreftest::goToRow("WBANCOS", 1);
        FormDriver::click("WBANCOS", "Btn_seleccionar");
    });
    // cuit and mode are passed by reference too, and selecting must leave both as the caller set
    // them.
    WBANCOS::QZObjDsp(cuit, cbu, mode);
    EXPECT_EQ(active, (QStringList{"0110000000000000000002", "0720000000000000000003"}));
    EXPECT_EQ(all,
              (QStringList{"0110000000000000000001", "0110000000000000000002", "0720000000000000000003"}));
    EXPECT_EQ(names, (QStringList{"BANCO NACION", "BANCO PROVINCIA", ""})) << "a bank missing from AGENTES";
    EXPECT_EQ(types, (QStringList{"Cuenta tipo 2", "Cuenta tipo 1", "Cuenta tipo 3"}));
    EXPECT_EQ(ticks, (QStringList{"0", "2", "2"})) << "column 8 ticked only for an active account";
    EXPECT_EQ(searched, QStringList{"0110000000000000000001"});
    EXPECT_EQ(cbu, "0110000000000000000002");
    EXPECT_EQ(cuit, Taxpayer);
    EXPECT_EQ(mode, 0);
}

// Taxpayer has one account here and Other has none, so the count box reads "1" and then "0".
// Cancel keeps the caller's CBU in both cases.
TEST_F(BankChoosers, AccountChooserCancelKeepsTheCallersCbu) {
    addAccount(Taxpayer, "0110000000000000000002", "AR-001", Currency(1234), 1, 1);
    const struct {
        Currency cuit;
        const char* what;
    } cases[] = {{Taxpayer, "accounts listed"}, {Other, "no accounts"}};
    for (const auto& c : cases) {
        Currency cuit = c.cuit;
        QString cbu = "CALLER";
        Integer mode = 0;
        QString count;
        d_.whenShown("WBANCOS", [&] {
            count = FormDriver::control<QLineEdit>("WBANCOS", "edtQZVXcontt")->text().trimmed();
            FormDriver::click("WBANCOS", "Btn_cancel");
        });
        WBANCOS::QZObjDsp(cuit, cbu, mode);
        EXPECT_EQ(cbu, "CALLER") << c.what;
        EXPECT_EQ(count, c.cuit == Taxpayer ? "1" : "0") << c.what;
    }
}

// Mode one ignores the CUIT passed in but keeps only AR banks. Of Other's three accounts, the ones
// at AS-001 and RB-001 are dropped, leaving ...0002 and ...0009 in CBU order.
TEST_F(BankChoosers, AccountChooserModeOneListsBankAccountsOfEveryTaxpayer) {
    addAccount(Taxpayer, "0110000000000000000002", "AR-001", Currency(1234), 1, 1);
    addAccount(Other, "0110000000000000000009", "AR-002", Currency(7), 1, 1);
    addAccount(Other, "0110000000000000000008", "AS-001", Currency(7), 1, 1);
    addAccount(Other, "0110000000000000000007", "RB-001", Currency(7), 1, 1);
    QStringList listed;
    Currency cuit = Taxpayer;
    QString cbu;
    Integer mode = 1;
    d_.whenShown("WBANCOS", [&] {
        listed = column("WBANCOS", 5);
        FormDriver::click("WBANCOS", "Btn_cancel");
    });
    WBANCOS::QZObjDsp(cuit, cbu, mode);
    EXPECT_EQ(listed, (QStringList{"0110000000000000000002", "0110000000000000000009"}));
}

// ---------------------------------------------------------------- WQZ00Z1

class AccountList : public BankChoosers {
protected:
    // Taxpayer gets three accounts that differ in bank, amount, type, active flag and letter.
    // Other's ...0004 must never appear in any case, even where its fields would match a filter.
    void SetUp() override {
        BankChoosers::SetUp();
        addAccount(Taxpayer, "0110000000000000000001", "AR-001", Currency(100), 2, 1, "A", 12);
        addAccount(Taxpayer, "0110000000000000000002", "AR-002", Currency(200), 10, 0, "B", 0);
        addAccount(Taxpayer, "0110000000000000000003", "AR-012", Currency(300), 11, 1, "A", 0);
        addAccount(Other, "0110000000000000000004", "AR-001", Currency(400), 12, 1, "A", 0);
    }

    // Types into one filter box, reloads, and returns the CBUs listed; then confirms or closes.
    QStringList filtered(const char* box, const QString& text, const char* closeWith, QString& result) {
        QStringList listed;
        // result is reset to CALLER before each run, so a cancel that wrongly wrote back a CBU
        // would show.
        result = "CALLER";
        d_.whenShown("WQZ00Z1", [&] {
            // A null box types nothing, so the list holds all three of Taxpayer's accounts.
            if (box) FormDriver::type("WQZ00Z1", box, text);
            FormDriver::click("WQZ00Z1", "Btn_refresh");
            listed = column("WQZ00Z1", 0);
            FormDriver::click("WQZ00Z1", closeWith);
        });
        WQZ00Z1::QZObjDsp(Taxpayer, result);
        return listed;
    }
};

TEST_F(AccountList, FiltersByEachField) {
    struct Case {
        const char* box;
        QString text;
        QStringList expected;
    };
    // The bank box matches "ar-00" against AR-001 and AR-002 regardless of case, while the letter
    // box matches "B" but not "b". Each case reopens the panel, so filters never carry over from
    // one case to the next.
    const Case cases[] = {
        {nullptr, "", {"0110000000000000000001", "0110000000000000000002", "0110000000000000000003"}},
        {"edtQZVC285", "10", {"0110000000000000000002", "0110000000000000000003"}},
        {"edtQZVC115", "01", {"0110000000000000000001", "0110000000000000000003"}},
        {"edtQZVC115", "ar-00", {"0110000000000000000001", "0110000000000000000002"}},
        {"edtQZVC283", "250", {"0110000000000000000003"}},
        {"edtQZVC149", "3", {"0110000000000000000003"}},
        {"edtQZVC315", "B", {"0110000000000000000002"}},
        {"edtQZVC315", "b", {}},
    };
    for (const Case& c : cases) {
        QString result;
        EXPECT_EQ(filtered(c.box, c.text, "Btn_cancel", result), c.expected)
            << (c.box ? c.box : "none") << " " << c.text.toStdString();
        // Btn_cancel is the Cerrar button, and it leaves the caller's CBU as it was after every
        // filter, including one that lists nothing.
        EXPECT_EQ(result, "CALLER") << "Cerrar hands back the caller's CBU";
    }
}

TEST_F(AccountList, ActiveBoxAndConfirm) {
    QStringList active;
    QString result = "CALLER";
    d_.whenShown("WQZ00Z1", [&] {
        // Here the box works the other way: clicking it and refreshing keeps only active accounts,
        // which drops ...0002 (flag 0).
        FormDriver::click("WQZ00Z1", "chkQZVC284");
        FormDriver::click("WQZ00Z1", "Btn_refresh");
        active = column("WQZ00Z1", 0);
        // Row 1 of the active list, counting from zero, is ...0003, which Btn_enter hands back.
        qzreftest::goToRow("WQZ00Z1", 1);
        FormDriver::click("WQZ00Z1", "Btn_enter");
    });
    WQZ00Z1::QZObjDsp(Taxpayer, result);
    EXPECT_EQ(active, (QStringList{"0110000000000000000001", "0110000000000000000003"}));
    EXPECT_EQ(result, "0110000000000000000003");
}

TEST_F(AccountList, ConfirmingAnEmptyListHandsBackAnEmptyText) {
    QString result = "CALLER";
    d_.whenShown("WQZ00Z1", [&] { FormDriver::click("WQZ00Z1", "Btn_enter"); });
    // This CUIT has no accounts, so nothing is listed. Unlike cancelling, confirming with no row
    // writes an empty text over the caller's value.
    WQZ00Z1::QZObjDsp(Currency(30000000000LL), result);
    EXPECT_EQ(result, "");
}

}  // namespace
