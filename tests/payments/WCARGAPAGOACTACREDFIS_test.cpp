// The payments and credit selection panel through its real widgets on a real data file: the
// taxpayer list, the taxpayer's returns in key order with their totals, "Cargar" refused
// without a taxpayer or a return, a payment added through the per-return panel showing at
// once, and the menu form's entry opening it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "frame/MainForm.h"
#include "payments/PaymentEntry.h"
#include "payments/WCARGAPAGOACTACREDFIS.h"
#include "payments/WNUEVOPC.h"
#include "platform/forms/MsgBox.h"
#include "runtime/clsQZShell.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using W = WCARGAPAGOACTACREDFIS;

namespace {

// Name the panel's form is found by: FormDriver looks up the shown form and each of its controls
// through it, so every helper below works only while that form is loaded.
const QString P = QStringLiteral("WCARGAPAGOACTACREDFIS");
using qztest::CompanyCuit;
// Other gets a single return in SetUp and NoReturns none, so choosing NoReturns leaves the list
// empty and lets the refusal for a missing return be reached.
const Currency Other = cuitOf(20123456786);
const Currency NoReturns = cuitOf(27111111116);

qzgrid::DataGrid& grid() {
    return *FormDriver::control<qzgrid::DataGrid>(P, "ctrS5gs");
}
QComboBox* taxpayers() {
    return FormDriver::control<QComboBox>(P, "dynQZVIbcuit");
}
// The formatted taxpayer key the panel shows; before any taxpayer is chosen it reads
// 00-00000000-0.
QString cuitBox() {
    return FormDriver::control<QLineEdit>(P, "edtQZVIbcuit2")->text();
}

// Chooses the taxpayer by name as the user does.
void choose(const QString& name) {
    const int i = taxpayers()->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    // Focus goes first and activated is emitted by hand because setCurrentIndex alone does not
    // emit it; Qt sends activated only for a user's choice, so the panel gets the same signal a
    // pick would send.
    taxpayers()->setFocus(Qt::OtherFocusReason);
    taxpayers()->setCurrentIndex(i);
    emit taxpayers()->activated(i);
}

// One string per row with the cells in the order month, year, sequence, payments, credit, total,
// so a row reads like 12|2012|0|100.00|25.50|125.50.
QStringList listed() {
    QStringList out;
    for (int r = 0; r < grid().Rows(); ++r) {
        QStringList cells;
        for (int c : {W::CMes, W::CAno, W::CSec, W::CPagACta, W::CCredFiscal, W::CXtotal})
            cells << grid().Columns(c).CellText(r);
        out << cells.join('|');
    }
    return out;
}

class WcargaTest : public ::testing::Test {
protected:
    WcargaTest() { FormDriver::keepProgramOpen(); }
    ~WcargaTest() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    void SetUp() override {
        // The returns are added out of key order (2013/1/1, then 2012/12/0, then 2013/1/0), so the
        // order the list shows comes from the panel and not from insertion.
        data.addTaxpayer(CompanyCuit, {{"IbRazon", "ZAPATA HNOS"}});
        data.addTaxpayer(Other, {{"IbRazon", "ACOSTA LUIS"}});
        data.addTaxpayer(NoReturns, {{"IbRazon", "MENDEZ ANA"}});
        data.addHeader({CompanyCuit, 2013, 1, 1}, {{"DJMPagACta", money("5")}});
        data.addHeader(
            {CompanyCuit, 2012, 12, 0},
            {{"DJMPagACta", money("100")}, {"DJMCredFiscal", money("25.5")}, {"DJMIDet", money("500")}});
        data.addHeader({CompanyCuit, 2013, 1, 0}, {{"DJMIDet", money("300")}});
        data.addHeader({Other, 2013, 2, 0}, {{"DJMPagACta", money("7")}});
    }

    // The checks after QZObjDsp expect it to return only once the panel has closed; steps run
    // while it is shown, and a cancel click closes it if they did not, so the call can return.
    void open(const std::function<void()>& steps) {
        d.whenShown(P, [&] {
            steps();
            if (FormDriver::form(P)) FormDriver::click(P, "Btn_cancel");
        });
        W::QZObjDsp();
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form(P), nullptr);
    }

    ReturnFixture data;
    FormDriver d;
};

}  // namespace

TEST_F(WcargaTest, OpensWithNoTaxpayerAndCargarAsksForOne) {
    open([&] {
        EXPECT_EQ(taxpayers()->currentIndex(), -1);
        // All three taxpayers are offered, and the first is ACOSTA LUIS although ZAPATA HNOS was
        // added first.
        EXPECT_EQ(taxpayers()->count(), 3);
        EXPECT_EQ(taxpayers()->itemText(0), "ACOSTA LUIS");
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(cuitBox(), "00-00000000-0");
        // The answer is queued before the click because the message box comes up inside it.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(P, "Btn_agregar");
        EXPECT_EQ(FormDriver::form("WNUEVOPC"), nullptr);
    });
    // Message boxes are recorded while the panel runs; exactly one must have been shown, the
    // request for a taxpayer.
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, "Seleccione Contribuyente");
    EXPECT_TRUE(shown[0].style & qzui::vbInformation);
}

TEST_F(WcargaTest, TheTaxpayersReturnsInKeyOrderWithTheSumOfTheirTotals) {
    open([&] {
        choose("ZAPATA HNOS");
        EXPECT_EQ(cuitBox(), "30-71234567-7");
        // Sorted by year, month and sequence; each total is payments plus credit, 100.00 + 25.50 =
        // 125.50, while DJMIDet leaves the 2013/1/0 row at 0.00.
        EXPECT_EQ(listed(), (QStringList{"12|2012|0|100.00|25.50|125.50", "1|2013|0|0.00|0.00|0.00",
                                         "1|2013|1|5.00|0.00|5.00"}));
        EXPECT_EQ(grid().Row(), 0);
        auto& w = QzForm::instance<W>();
        // The panel's fields follow the current row, the first one, 12/2012.
        EXPECT_EQ(w.DJMMes, 12);
        EXPECT_EQ(w.DJMAno, 2012);
        EXPECT_EQ(w.IbRazon, "ZAPATA HNOS");
        EXPECT_FALSE(grid().Columns(W::CCuit).Visible());
        EXPECT_EQ(grid().Columns(W::CXtotal).Caption(), "Total CF");
        choose("ACOSTA LUIS");
        EXPECT_EQ(listed(), QStringList{"2|2013|0|7.00|0.00|7.00"});
    });
}

TEST_F(WcargaTest, CargarForATaxpayerWithoutReturnsOpensNothing) {
    open([&] {
        choose("MENDEZ ANA");
        EXPECT_EQ(grid().Rows(), 0);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(P, "Btn_agregar");
        EXPECT_EQ(FormDriver::form("WNUEVOPC"), nullptr);
    });
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    // With a taxpayer but no return the refusal asks for a return instead, and no per-return panel
    // opens.
    EXPECT_EQ(shown[0].prompt, "Seleccione una DDJJ");
    EXPECT_TRUE(shown[0].style & qzui::vbInformation);
}

TEST_F(WcargaTest, APaymentAddedThroughThePanelsShowsInTheTotalsAtOnce) {
    int tab = -1;
    QString period;
    open([&] {
        choose("ZAPATA HNOS");
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key_Down);  // 2013/01 sequence 0
        d.whenShown("WNUEVOPC", [&] {
            tab = FormDriver::control<QTabBar>("WNUEVOPC", "Paginas")->currentIndex();
            period = FormDriver::control<QLineEdit>("WNUEVOPC", "edtQZVDjmmes2")->text() + "/" +
                     FormDriver::control<QLineEdit>("WNUEVOPC", "edtQZVDjmano2")->text();
            // Registered inside the per-return panel's handler so it waits for the payment form
            // that Btn_agregar1 opens; enterPayment stores an amount of 10.
            d.whenShown("TIBPAGACUE", [] { enterPayment("4321", "20/01/2013", "10"); });
            FormDriver::click("WNUEVOPC", "Btn_agregar1");
            FormDriver::click("WNUEVOPC", "Btn_cancel");
        });
        FormDriver::click(P, "Btn_agregar");
        // The 2013/1/0 row now shows the payment of 10 and a total of 10.00 with no refresh asked
        // for, and the current row is back at the first.
        EXPECT_EQ(listed(), (QStringList{"12|2012|0|100.00|25.50|125.50", "1|2013|0|10.00|0.00|10.00",
                                         "1|2013|1|5.00|0.00|5.00"}));
        EXPECT_EQ(grid().Row(), 0);
    });
    // The per-return panel got the current row's period, not the first row's 12/2012, and opened
    // on tab 0.
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(period, "1/2013");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WcargaTest, TheMenuFormsEntryOpensThePanel) {
    // The start-up's notice about a data file without the nomenclature, answered first.
    FormDriver::answer(qzui::vbOK);
    FormDriver::openMenuForm();
    FormDriver::takeMessages();
    bool opened = false;
    d.whenShown(P, [&] {
        opened = true;
        FormDriver::click(P, "Btn_cancel");
    });
    d.main().routeCommand("Id_pagocta");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(WcargaTest, F1OpensTheHelpTopicOnlyInTheTotalColumn) {
    open([&] {
        choose("ZAPATA HNOS");
        grid().setFocus();
        FormDriver::settle();
        grid().setCol(W::CCredFiscal);
        QTest::keyClick(&grid(), Qt::Key_F1);
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
        grid().setCol(W::CXtotal);
        QTest::keyClick(&grid(), Qt::Key_F1);
        // In the total column exactly one shell request is recorded, its target the panel's help
        // page.
        const QList<ShellRequest> opened = ShellSeam::takeRequests();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().target.endsWith("HLP_WCargaPagoaCtaCredFis.htm"))
            << opened.first().target.toStdString();
    });
}
