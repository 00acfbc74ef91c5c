// The return's calls into its neighbours' panels: the answers given until the panels exist, the
// real "Nueva Secuencia" dialog, and, with stand-ins, the parameters each receives in its own
// order and the totals a panel stores before it closes.
#include <gtest/gtest.h>

#include "monthly_return/forms/ReturnNeighbours.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

// Drives the return_neighbours entry points that open the panels around a monthly return. Values
// holds one set of arguments, and callEach hands them to the deductions, payments and generation
// panels, each in its own parameter order. The first test seeds sequences 0 and 1 of March 2013,
// answers the WNUESEC dialog by ticking chkQZVXopc and pressing Btn_grabar, and checks what each
// header keeps. The second sets StandInPanels with fixed totals, records every call as a form name
// followed by its arguments, and checks the totals written into sequence 0's header.
struct Values {
    Currency cuit = CompanyCuit;
    QString name = QStringLiteral("LA EMPRESA SA");
    Integer type = 1, year = 2013, month = 3, sequence = 0, page = 2, pram = 3, stop = 1;
    Date due = ymd(2013, 4, 18);
};

// The same fields go out in a different order for each panel: type comes first only for the
// deductions panel, and the generation panel takes year before month.
void callEach(Values& v) {
    return_neighbours::openDeductionsPanel(v.type, v.cuit, v.name, v.month, v.year, v.sequence, v.page, v.due,
                                           v.pram);
    return_neighbours::openPaymentsPanel(v.cuit, v.name, v.month, v.year, v.sequence, v.page);
    return_neighbours::openGenerationPanel(v.cuit, v.year, v.month, v.sequence);
}

}  // namespace

TEST(ReturnNeighbours, TheDialogsStartResetsTheNewHeader) {
    ReturnFixture data;
    FormDriver driver;
    FormDriver::keepProgramOpen();
    // Sequence 0 sits beside the header the dialog works on, and its DJMTotal of 100 must come
    // through unchanged.
    data.addHeader({CompanyCuit, 2013, 3, 0}, {{"DJMIDet", money("500")}, {"DJMTotal", money("100")}});
    data.addHeader({CompanyCuit, 2013, 3, 1}, {{"DJMIDet", money("700")},
                                               {"DJMTotal", money("400")},
                                               {"DJMInteres", money("12")},
                                               {"DJMDepTotal", money("412")}});
    Values v;
    // The payments, deductions and generation panels are built: only the dialog answers here.
    // The real dialog: its start resets the header; taking over nothing closes it.
    driver.whenShown("WNUESEC", [] {
        FormDriver::click("WNUESEC", "chkQZVXopc");
        FormDriver::click("WNUESEC", "Btn_grabar");
    });
    // The call passes sequence 0, yet the header reset is sequence 1's: its DJMTotal becomes its
    // own DJMIDet of 700 in place of 400, and its DJMInteres and DJMDepTotal go back to an empty
    // Currency.
    return_neighbours::openNewSequenceDialog(v.cuit, v.name, v.year, v.month, v.sequence, v.stop);
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 1}, "DJMTotal").toCurrency(), money("700"));
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 1}, "DJMInteres").toCurrency(), Currency());
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 1}, "DJMDepTotal").toCurrency(), Currency());
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 0}, "DJMTotal").toCurrency(), money("100"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(ReturnNeighbours, StandInsReceiveTheParametersInTheirPanelsOrderAndStoreTheirTotals) {
    ReturnFixture data;
    data.addHeader({CompanyCuit, 2013, 3, 0}, {{"DJMIDet", money("1000")}});
    StandInPanels panels;
    panels.deductionsTotal = money("300");
    panels.paymentsTotal = money("100");
    Values v;
    callEach(v);
    return_neighbours::openNewSequenceDialog(v.cuit, v.name, v.year, v.month, v.sequence, v.stop);
    const QString cuit = CompanyCuit.toString();
    // Each entry is the form name, a space, then the arguments joined by "|", in the order that
    // panel takes them; the due date appears as 2013-04-18.
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("WNUEVARPB 1|%1|LA EMPRESA SA|3|2013|0|2|2013-04-18|3").arg(cuit),
                           QStringLiteral("WNUEVOPC %1|LA EMPRESA SA|3|2013|0|2").arg(cuit),
                           QStringLiteral("WFRM04CP %1|2013|3|0").arg(cuit),
                           QStringLiteral("WNUESEC %1|LA EMPRESA SA|2013|3|0|1").arg(cuit)}));
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 0}, "DJMReten").toCurrency(), money("300"));
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 0}, "DJMPagACta").toCurrency(), money("100"));
    // 600 is DJMIDet 1000 less the 300 stored as DJMReten and the 100 stored as DJMPagACta.
    EXPECT_EQ(data.headerField({CompanyCuit, 2013, 3, 0}, "DJMTotal").toCurrency(), money("600"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}
