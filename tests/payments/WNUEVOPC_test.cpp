// The per-return payments and credit panel through its real widgets on a real data file: the
// tab shown first, what each list holds and in which order, the payment form opened on the
// right line and both lists read again whatever it did, the pages of a long list, F5, the
// main menu held off, and the six values handed back.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "frame/MainForm.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "payments/PaymentEntry.h"
#include "payments/TIBBENEF.h"
#include "payments/TIBPAGACUE.h"
#include "payments/WNUEVOPC.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"

using namespace qztest;

namespace {

// Form names FormDriver uses to find the per-return panel and the payment form it opens.
const QString P = QStringLiteral("WNUEVOPC");
const QString T = QStringLiteral("TIBPAGACUE");
using qztest::CompanyCuit;
// The return most cases open; SetUp gives it a header with DJMIDet and DJMTotal of 1000 and no
// payments.
const ReturnKey March{CompanyCuit, 2013, 3, 0};

WNUEVOPC& paymentPanel() {
    return QzForm::instance<WNUEVOPC>();
}
qzgrid::DataGrid& paymentsGrid() {
    return *FormDriver::control<qzgrid::DataGrid>(P, "ctrS21gs");
}
qzgrid::DataGrid& grantsGrid() {
    return *FormDriver::control<qzgrid::DataGrid>(P, "ctrS41gs");
}

// The shown cells of every row a grid holds, "|" between them.
QStringList rows(qzgrid::DataGrid& grid, const QList<int>& columns) {
    QStringList out;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c : columns) cells << grid.Columns(c).CellText(r);
        out << cells.join('|');
    }
    return out;
}
// Only column 4, the payment's line number, so lists compare as line numbers such as 1, 2, 5, 6.
QStringList paymentLines() {
    return rows(paymentsGrid(), {4});
}
// Year, annual tax, columns 5 and 6, the regime's value and the regime's name; a 2011 grant under
// regime 1 reads 2011|500.00|10.00|50.00|10|REGIMEN 1.
QStringList grantRows() {
    return rows(grantsGrid(), {0, 1, 5, 6, 7, 8});
}

// Writes the IBBENEF row straight into the data file, so IbBenefUsado is stored as given rather
// than summed from uses, and no form is involved.
void addGrant(int year, int regime, const char* tax, const char* used, const char* granted) {
    addRow(*Qz_db, "IBBENEF",
           {{"IbCuit", CompanyCuit},
            {"IbBenefAno", year},
            {"IbCredFisNro", regime},
            {"IbBenefImpu", money(tax)},
            {"IbBenefUsado", money(used)},
            {"IbBenefCredFisImp", money(granted)}});
}

class WnuevopcTest : public ::testing::Test {
protected:
    WnuevopcTest() { FormDriver::keepProgramOpen(); }
    ~WnuevopcTest() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    void SetUp() override {
        data.addTaxpayer(CompanyCuit);
        data.addHeader(March, {{"DJMIDet", money("1000")}, {"DJMTotal", money("1000")}});
        // Regime 1 is defined from 2010; its 10 is what column 7 of the grants list shows, while a
        // grant under a regime not defined here shows 0 and a blank name.
        data.addRegime(1, 2010, 0, 10);
    }

    // Opens the panel on `key` with `page`, runs `steps` once it is shown, closes it if the
    // steps left it open, and checks the six values came back as handed in.
    void open(const ReturnKey& key, Integer page, const std::function<void()>& steps) {
        d.whenShown(P, [&] {
            steps();
            if (FormDriver::form(P)) FormDriver::click(P, "Btn_cancel");
        });
        // The six values go in as locals so the checks after the call can tell whether the panel
        // changed any of them.
        Currency cuit = key.cuit;
        QString name = QStringLiteral("La Empresa SA");
        Integer month = key.month, year = key.year, sequence = key.sequence, p = page;
        WNUEVOPC::QZObjDsp(cuit, name, month, year, sequence, p);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(P), nullptr);
        EXPECT_EQ(cuit, key.cuit);
        EXPECT_EQ(name, QStringLiteral("La Empresa SA"));
        EXPECT_EQ(month, key.month);
        EXPECT_EQ(year, key.year);
        EXPECT_EQ(sequence, key.sequence);
        EXPECT_EQ(p, page);
    }

    // While the payment form is up: its mode and line, then `inside`, then it is cancelled.
    void whenPaymentForm(QString& mode, Integer& line, const std::function<void()>& inside = {}) {
        // inside is copied into the handler because it runs after this function has returned; mode
        // and line are captured by reference, so the caller's variables must outlive the handler.
        d.whenShown(T, [&, inside] {
            auto& f = QzForm::instance<TIBPAGACUE>();
            // Read as soon as the form is shown, before inside runs or the form is cancelled.
            mode = f.frQz_mode;
            line = f.frAV11Ibpaga;
            if (inside) inside();
            if (FormDriver::form(T)) FormDriver::click(T, "Btn_cancel");
        });
    }

    ReturnFixture data;
    FormDriver d;
};

}  // namespace

TEST_F(WnuevopcTest, ThePageHandedInIsTheTabShownFirstAndBothListsAreRead) {
    data.addPayment(March, 1);
    addGrant(2012, 1, "1000", "40", "100");
    struct Case {
        Integer page;
        int tab;
    };
    // Page 2 shows the second tab, while pages 1 and 7 both show the first, and both lists are
    // read whichever tab is in front.
    for (const Case& k : {Case{1, 0}, Case{2, 1}, Case{7, 0}}) {
        open(March, k.page, [&] {
            EXPECT_EQ(FormDriver::control<QTabBar>(P, "Paginas")->currentIndex(), k.tab) << k.page;
            EXPECT_EQ(FormDriver::control<QFrame>(P, "qzfrPaginas(1)")->isVisible(), k.tab == 0) << k.page;
            EXPECT_EQ(FormDriver::control<QFrame>(P, "qzfrPaginas(2)")->isVisible(), k.tab == 1) << k.page;
            EXPECT_EQ(paymentPanel().currentPage, k.tab);
            EXPECT_EQ(paymentLines(), QStringList{"1"});
            EXPECT_EQ(grantsGrid().Rows(), 1);
        });
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WnuevopcTest, TheHeaderShowsTheReturnAndTheNameInCapitals) {
    // Sequence 2 has no header of its own, yet its key is shown; the name appears in capitals
    // while open checks it comes back in the mixed case handed in.
    open({CompanyCuit, 2013, 3, 2}, 1, [&] {
        EXPECT_EQ(FormDriver::control<QLineEdit>(P, "edtQZVIbcuit")->text(), "30-71234567-7");
        EXPECT_EQ(FormDriver::control<QLineEdit>(P, "edtQZVIbrazon")->text(), "LA EMPRESA SA");
        EXPECT_EQ(FormDriver::control<QLineEdit>(P, "edtQZVDjmmes2")->text(), "3");
        EXPECT_EQ(FormDriver::control<QLineEdit>(P, "edtQZVDjmano2")->text(), "2013");
        EXPECT_EQ(FormDriver::control<QLineEdit>(P, "edtQZVDjmsec2")->text(), "2");
        EXPECT_EQ(FormDriver::form(P)->windowTitle(), "Carga Pago a Cuenta y Crédito Fiscal");
    });
}

TEST_F(WnuevopcTest, PaymentsOfTheReturnOnlyWithTheirCodesCaptionsAndDates) {
    data.addPayment(March, 2,
                    {{"IbPagaCueTipo", 2},
                     {"IbPagaCueLiqDel", 99},
                     {"IbPagaCueImp", money("1234.5")},
                     {"IbPagaCueLiqNro", 777},
                     {"IbPagaCueLiqAno", 2012},
                     {"IbPagaCueFecPag", ymd(2013, 3, 15)},
                     {"IbPagaCueConcep", "Pago de marzo"}});
    data.addPayment(March, 1, {{"IbPagaCueTipo", 9}, {"IbPagaCueLiqDel", 50}});
    data.addPayment({CompanyCuit, 2013, 3, 1}, 1);
    data.addPayment({CompanyCuit, 2013, 4, 0}, 3);
    data.addPayment({cuitOf(20123456786), 2013, 3, 0}, 4);
    open(March, 1, [&] {
        // Columns 4 to 11: line, type caption, amount, delegation caption, settlement number and
        // year, payment date, concept. Type 2 and delegation 99 show captions, while type 9 and
        // delegation 50 show blanks.
        EXPECT_EQ(rows(paymentsGrid(), {4, 5, 6, 7, 8, 9, 10, 11}),
                  (QStringList{
                      "1||1.00||1|2013||",
                      "2|Espectáculos Públicos|1234.50|Sin Determinar|777|2012|15/03/2013|Pago de marzo"}));
        for (int c : {0, 1, 2, 3}) EXPECT_FALSE(paymentsGrid().Columns(c).Visible()) << c;
        EXPECT_EQ(paymentsGrid().Columns(7).Caption(), "Deleg.");
        EXPECT_EQ(paymentsGrid().Columns(8).Caption(), "Nro Liquidación");
    });
}

TEST_F(WnuevopcTest, GrantsOfEveryYearInAscendingYearWithTheirRegimesOrBlankWhenMissing) {
    addGrant(2012, 1, "12000", "150.25", "1200");
    addGrant(2009, 5, "800", "0", "80");
    addGrant(2011, 1, "500", "10", "50");
    addRow(*Qz_db, "IBBENEF", {{"IbCuit", cuitOf(20123456786)}, {"IbBenefAno", 2010}, {"IbCredFisNro", 1}});
    // Added as 2012, 2009, 2011 and listed in ascending year; the other taxpayer's 2010 grant
    // stays out, and regime 5 is not defined, so the 2009 row shows 0 and a blank name.
    open(March, 2, [&] {
        EXPECT_EQ(grantRows(),
                  (QStringList{"2009|800.00|0.00|80.00|0|", "2011|500.00|10.00|50.00|10|REGIMEN 1",
                               "2012|12000.00|150.25|1200.00|10|REGIMEN 1"}));
        EXPECT_EQ(grantsGrid().Columns(5).Caption(), "Crédito disponible");
        EXPECT_EQ(grantsGrid().Columns(6).Caption(), "Aplicado");
        for (int c : {2, 3, 4, 9}) EXPECT_FALSE(grantsGrid().Columns(c).Visible()) << c;
    });
}

TEST_F(WnuevopcTest, ModifyOnAReturnWithoutPaymentsOpensLineZeroWhichIsReportedMissing) {
    QString mode;
    Integer line = -1;
    open(March, 1, [&] {
        EXPECT_EQ(paymentsGrid().Rows(), 0);
        // The form's refusal of the missing line comes up as a message box, answered in advance
        // and then found among the taken messages.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(P, "Btn_modificar1");
        mode = QzForm::instance<TIBPAGACUE>().frQz_mode;
        line = QzForm::instance<TIBPAGACUE>().frAV11Ibpaga;
    });
    EXPECT_EQ(mode, "UPD");
    EXPECT_EQ(line, 0);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
}

TEST_F(WnuevopcTest, AddingAfterLineFiveOpensSixAndBothListsStartAgainWithTheNewLine) {
    for (int n : {1, 2, 5}) data.addPayment(March, n);
    addGrant(2012, 1, "1000", "0", "100");
    QString mode;
    Integer line = 0;
    open(March, 1, [&] {
        paymentsGrid().setFocus();
        QTest::keyClick(&paymentsGrid(), Qt::Key_Down);
        whenPaymentForm(mode, line, [&] {
            // Another copy stores a line meanwhile: the lists show what the data file holds.
            data.addPayment(March, 6, {{"IbPagaCueImp", money("10")}});
            addGrant(2011, 1, "500", "0", "50");
        });
        FormDriver::click(P, "Btn_agregar1");
        EXPECT_EQ(paymentLines(), (QStringList{"1", "2", "5", "6"}));
        EXPECT_EQ(paymentsGrid().Row(), 0);
        EXPECT_EQ(grantsGrid().Rows(), 2);
        EXPECT_EQ(grantsGrid().Row(), 0);
    });
    EXPECT_EQ(mode, "INS");
    EXPECT_EQ(line, 6);
}

TEST_F(WnuevopcTest, ModifyAndDeleteOpenTheCurrentLine) {
    for (int n : {3, 4}) data.addPayment(March, n);
    struct Case {
        const char* button;
        const char* mode;
    };
    for (const Case& k : {Case{"Btn_modificar1", "UPD"}, Case{"Btn_borrar1", "DLT"}}) {
        QString mode;
        Integer line = 0;
        open(March, 1, [&] {
            paymentsGrid().setFocus();
            QTest::keyClick(&paymentsGrid(), Qt::Key_Down);
            whenPaymentForm(mode, line);
            // A message box on the delete path is answered No in advance.
            if (QString(k.mode) == "DLT") FormDriver::answer(qzui::vbNo);
            FormDriver::click(P, k.button);
        });
        EXPECT_EQ(mode, k.mode);
        EXPECT_EQ(line, 4);
        // Each pass's messages are discarded so they do not mix with the next pass's.
        FormDriver::takeMessages();
    }
    // Both payments are still stored after both passes.
    EXPECT_EQ(data.rowsOfReturn("IBPAGACUE", March), 2);
}

TEST_F(WnuevopcTest, F5AndTheRefreshButtonReadBothListsAgain) {
    open(March, 1, [&] {
        // Rows stored straight into the data file stay unseen until a refresh; F5 on the payments
        // grid reads both lists again, and the button reads the payments again.
        data.addPayment(March, 1);
        addGrant(2012, 1, "1000", "0", "100");
        paymentsGrid().setFocus();
        QTest::keyClick(&paymentsGrid(), Qt::Key_F5);
        EXPECT_EQ(paymentLines(), QStringList{"1"});
        EXPECT_EQ(grantsGrid().Rows(), 1);
        data.addPayment(March, 2);
        FormDriver::click(P, "Btn_refresh");
        EXPECT_EQ(paymentLines(), (QStringList{"1", "2"}));
    });
}

TEST_F(WnuevopcTest, ManyPaymentsLoadAPageFirstAndTheRestOnScrolling) {
    for (int n = 1; n <= 250; ++n) data.addPayment(March, n);
    open(March, 1, [&] {
        // The first read holds 101 of the 250 rows; Ctrl+End makes the rest load, after settle
        // lets that loading run.
        EXPECT_EQ(paymentPanel().paymentsList()->scratchRowCount(), 101);
        paymentsGrid().setFocus();
        QTest::keyClick(&paymentsGrid(), Qt::Key_End, Qt::ControlModifier);
        FormDriver::settle();
        EXPECT_EQ(paymentPanel().paymentsList()->scratchRowCount(), 250);
        EXPECT_EQ(paymentsGrid().Rows(), 250);
        EXPECT_EQ(paymentLines().last(), "250");
    });
}

TEST_F(WnuevopcTest, AMainMenuCommandWhileThePanelIsActiveDoesNothing) {
    open(March, 1, [&] {
        // Commands that would open other forms are ignored while the panel is open: it stays
        // loaded and no other form is.
        for (const char* id : {"Datos", "Id_pagocta", "Retper"}) d.main().routeCommand(id);
        EXPECT_NE(FormDriver::form(P), nullptr);
        for (const QzForm* f : QzForm::all()) {
            if (f->isLoaded()) {
                EXPECT_EQ(f->formName(), P);
            }
        }
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WnuevopcTest, TheTabStripSwitchesPagesAndCloseIsRefusedWhileAFormIsOpen) {
    open(March, 1, [&] {
        // Switching tabs hides one frame, shows the other and updates currentPage.
        FormDriver::control<QTabBar>(P, "Paginas")->setCurrentIndex(1);
        EXPECT_TRUE(FormDriver::control<QFrame>(P, "qzfrPaginas(2)")->isVisible());
        EXPECT_FALSE(FormDriver::control<QFrame>(P, "qzfrPaginas(1)")->isVisible());
        EXPECT_EQ(paymentPanel().currentPage, 1);
        bool refused = false;
        d.whenShown(T, [&] {
            // Asking the panel to close from its control menu while the payment form is open is
            // refused, and the panel stays loaded.
            refused = !paymentPanel().UnloadForm(vbFormControlMenu) && FormDriver::form(P) != nullptr;
            FormDriver::click(T, "Btn_cancel");
        });
        FormDriver::click(P, "Btn_agregar1");
        EXPECT_TRUE(refused);
    });
}

TEST_F(WnuevopcTest, FromTheReturnsBoxesThePaymentsTabStoresIntoTheHeaderAndTheCreditBoxShowsTab2) {
    data.addPayment(March, 1, {{"IbPagaCueImp", money("100")}, {"IbPagaCueLiqNro", 1}});
    struct Case {
        Integer page;
        int tab;
    };
    for (const Case& k : {Case{1, 0}, Case{2, 1}}) {
        int tab = -1;
        d.whenShown(P, [&] {
            tab = FormDriver::control<QTabBar>(P, "Paginas")->currentIndex();
            if (k.page == 1) {
                d.whenShown(T, [] { enterPayment("4321", "20/03/2013", "10"); });
                FormDriver::click(P, "Btn_agregar1");
                EXPECT_EQ(paymentLines(), (QStringList{"1", "2"}));
            }
            FormDriver::click(P, "Btn_cancel");
        });
        Currency cuit = CompanyCuit;
        QString name = QStringLiteral("LA EMPRESA SA");
        Integer month = 3, year = 2013, sequence = 0, page = k.page;
        // Opened through the return's own path rather than QZObjDsp; the page must come back
        // unchanged.
        return_neighbours::openPaymentsPanel(cuit, name, month, year, sequence, page);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(tab, k.tab);
        EXPECT_EQ(page, k.page);
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    // On page 1 a payment of 10 joins the stored 100, so the header's DJMPagACta becomes 110 and
    // DJMTotal 1000 - 110 = 890; the page 2 pass adds nothing.
    EXPECT_EQ(data.headerField(March, "DJMPagACta").toCurrency(), money("110"));
    EXPECT_EQ(data.headerField(March, "DJMTotal").toCurrency(), money("890"));
}

TEST_F(WnuevopcTest, GrantCommandsOpenTheGrantFormAndReadOnlyTheGrantsAgainTheDetailNothing) {
    addGrant(2011, 1, "500", "0", "50");
    addGrant(2012, 1, "1000", "0", "100");
    struct Case {
        const char* button;
        const char* mode;
        int year;
        int grantsAfter;  // rows the grants list shows afterwards
    };
    const Case cases[] = {
        {"Btn_nuevo2", "INS", 0, 3}, {"Btn_modificar2", "UPD", 2012, 3}, {"Btn_detalle", "DSP", 2012, 2}};
    // Each case adds a payment line and a grant year of its own, 2000, 2001, 2002, so the
    // additions never collide.
    int extra = 2000;
    for (const Case& k : cases) {
        QString mode;
        int year = -1;
        open(March, 2, [&] {
            grantsGrid().setFocus();
            // Down makes the 2012 grant current, the year Modify and Detail open; New opens with
            // year 0.
            QTest::keyClick(&grantsGrid(), Qt::Key_Down);
            d.whenShown("TIBBENEF", [&] {
                auto& f = QzForm::instance<TIBBENEF>();
                mode = f.frQz_mode;
                year = f.frAV9Ibbenef;
                // Stored meanwhile by another copy: only what the command reads again shows.
                data.addPayment(March, extra);
                addGrant(extra++, 1, "1", "0", "1");
                FormDriver::click("TIBBENEF", "Btn_cancel");
            });
            FormDriver::click(P, k.button);
            // New and Modify read the grants again, so the grant added meanwhile makes a third
            // row; Detail reads nothing again and stays at 2. None reads the payments again, so
            // that list stays empty.
            EXPECT_EQ(grantsGrid().Rows(), k.grantsAfter) << k.button;
            EXPECT_EQ(paymentsGrid().Rows(), 0) << k.button;
        });
        EXPECT_EQ(mode, k.mode);
        EXPECT_EQ(year, k.year);
        // Grants before 2011, the added ones, and all payments are removed so each case starts
        // from the two grants and no payments.
        data.db().Execute("DELETE FROM IBBENEF WHERE IbBenefAno < 2011", {});
        data.db().Execute("DELETE FROM IBPAGACUE", {});
    }
    FormDriver::takeMessages();
}
