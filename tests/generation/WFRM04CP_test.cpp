// The return lists' generation panel, opened as the lists open it (their call into the
// neighbouring panels) on the worked return: its lines and amounts, the three actions on the
// key received, and the key handed back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiSubWindow>

#include "generation/GenerationPanelFixture.h"
#include "generation/WFRM04CP.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "reference/PanelTestSupport.h"
#include "platform/grid/DataGrid.h"
#include "runtime/QZCMDDLG_MOD.h"

using namespace qztest;
using generation_test::PanelFixture;
using QZCMDDLG_MOD::DialogSeam;

namespace {

const QString Form = QStringLiteral("WFRM04CP");

class OneReturnTest : public PanelFixture {
protected:
    // Opens the panel as a list does with its row's key, runs `steps` in it, closes it and
    // hands back the key that came back into the row.
    ReturnKey openOn(ReturnKey row, const std::function<void()>& steps) {
        // Captured by reference because the steps run while openGenerationPanel has the panel
        // showing. The panel is closed afterwards only if the steps left it open, since the
        // cancelled-folder case closes it itself.
        d.whenShown(Form, [&] {
            steps();
            if (FormDriver::form(Form)) FormDriver::click(Form, "Btn_cancel");
        });
        // The four fields of the local copy are passed in. Whatever they hold once the call
        // returns is the key handed back and compared by the tests.
        return_neighbours::openGenerationPanel(row.cuit, row.year, row.month, row.sequence);
        return row;
    }
    static QString shown(const char* box) { return text(Form, box); }
    // Queues one OK answer for each message box expected, clicks, and returns the texts shown.
    static QStringList press(const char* button, int answers = 0) {
        for (int i = 0; i < answers; ++i) FormDriver::answer(qzui::vbOK);
        FormDriver::click(Form, QString::fromLatin1(button));
        FormDriver::settle();
        return FormDriver::takeMessages();
    }
    // Compares the four parts of the key, the only parts the tests look at.
    static bool sameKey(const ReturnKey& a, const ReturnKey& b) {
        return a.cuit == b.cuit && a.year == b.year && a.month == b.month && a.sequence == b.sequence;
    }
};

TEST_F(OneReturnTest, WorkedReturnShowsItsLinesAndRunsTheThreeActions) {
    bool ran = false;
    const ReturnKey back = openOn(key, [&] {
        ran = true;
        EXPECT_EQ(FormDriver::control<QComboBox>(Form, "dynQZVIbcuit")->currentText(),
                  QString::fromUtf8("Pérez Juan Martín"));
        EXPECT_EQ(shown("edtQZVIbcuit2"), "20-12345678-9");
        EXPECT_EQ(shown("edtQZVDjmmes") + "/" + shown("edtQZVDjmano") + "-" + shown("edtQZVDjmsec"),
                  "3/2013-0");
        // One line: activity 620100 with a base of 10000.00 and a tax of 350.00.
        EXPECT_EQ(qzreftest::column(Form, 0), QStringList{"620100"});
        EXPECT_EQ(qzreftest::column(Form, 2), QStringList{"10000.00"});
        EXPECT_EQ(qzreftest::column(Form, 3), QStringList{"350.00"});
        EXPECT_FALSE(qzreftest::column(Form, 1).value(0).isEmpty()) << "the activity's description";
        EXPECT_EQ(shown("edtQZA261"), "350.00");
        EXPECT_EQ(shown("edtQZA43"), "24.50");
        EXPECT_EQ(shown("edtQZA45"), "24.50");
        EXPECT_EQ(shown("edtQZA41"), "15/04/2013");

        // Printing shows no message and makes one print job.
        EXPECT_EQ(press("Btn_enter"), QStringList());
        EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
        d.whenShown("WDJFORM16", [] { FormDriver::click("WDJFORM16", "Btn_enter"); });
        // Generar is run through the chooser's Enter, with one answer for the "Generado" box.
        EXPECT_EQ(press("Btn_refresh", 1), QStringList{"Generado"});
        EXPECT_TRUE(fileIn("IB201234567892013030D.txt"));
        // The RTF action asks for a folder through the dialog seam, which is answered with the
        // fixture's folder.
        DialogSeam::queueFolder(folder);
        EXPECT_EQ(press("Btn_enter1"), QStringList());
        EXPECT_TRUE(fileIn("IB20123456789201330W.rtf"));
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sameKey(back, key));
}

TEST_F(OneReturnTest, TheKeyComesBackEvenAfterBuscarSetThePeriodToZero) {
    const ReturnKey back = openOn(key, [] {
        QString id = QStringLiteral("Buscar");
        // Buscar widens the panel to 704 and sets the year box to 0.
        FormDriver::form(Form)->QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(Form)->subWindow()->width(), 704);
        EXPECT_EQ(shown("edtQZVDjmano"), "0");
        // The next action takes the key received again.
        EXPECT_EQ(press("Btn_enter"), QStringList());
        EXPECT_EQ(shown("edtQZVDjmano"), "2013");
        id = QStringLiteral("Buscar");
        FormDriver::form(Form)->QZDspMnu(id);
        id = QStringLiteral("Seleccionar");
        // Buscar and then Seleccionar narrow the panel back to 470 with the key's month.
        FormDriver::form(Form)->QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(Form)->subWindow()->width(), 470);
        EXPECT_EQ(shown("edtQZVDjmmes"), "3");
    });
    // Only the one print, from Btn_enter.
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    EXPECT_TRUE(sameKey(back, key));
}

TEST_F(OneReturnTest, SeleccionarBindsTheGridAgainOnTheRowThatWasCurrentAtItsHeight) {
    for (int activity = 2; activity <= 9; ++activity) {
        // Eight more activities give nine lines, enough for row 6 to exist.
        data.addActivity(key.cuit, activity, 620100);
        data.addLine(key, activity, {{"DJAImp", money("100")}, {"DJAImpDet", money("3.50")}});
    }
    openOn(key, [] {
        auto* panel = static_cast<WorkPanel*>(FormDriver::form(Form));
        qzgrid::DataGrid& grid = *panel->grid();
        qzreftest::goToRow(Form, 6);
        const int top = grid.RowTop(6);
        ASSERT_GE(top, 0);
        // Every row the grid reads again comes in through its row-loaded event.
        int rowsRead = 0;
        // The panel's own handler is kept and called from the wrapper, then put back, so only the
        // counting is added.
        const auto loaded = grid.onRowLoaded;
        grid.onRowLoaded = [&rowsRead, loaded](const qzgrid::Bookmark& row) {
            ++rowsRead;
            if (loaded) loaded(row);
        };
        QString id = QStringLiteral("Seleccionar");
        panel->QZDspMnu(id);
        grid.onRowLoaded = loaded;
        EXPECT_GT(rowsRead, 0);
        // The same row stays current, at the same height on screen.
        EXPECT_EQ(grid.Row(), 6);
        EXPECT_EQ(grid.RowTop(6), top);
        EXPECT_EQ(panel->subWindow()->width(), 470);
    });
}

TEST_F(OneReturnTest, AReturnWithoutLinesIsActedOnByTheKeyReceived) {
    const ReturnKey april{key.cuit, 2013, 4, 0};
    // A header with no lines, for April 2013.
    data.addHeader(april, {{"DJMTotal", money("12")}, {"DJMDepTotal", money("12")}});
    const ReturnKey back = openOn(april, [&] {
        EXPECT_EQ(qzreftest::column(Form, 0), QStringList());
        EXPECT_EQ(shown("edtQZA43"), "12.00");
        EXPECT_EQ(press("Btn_enter"), QStringList());
        EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
        DialogSeam::queueFolder(folder);
        EXPECT_EQ(press("Btn_enter1"), QStringList());
        // Its RTF name carries month 4.
        EXPECT_TRUE(fileIn("IB20123456789201340W.rtf"));
    });
    EXPECT_TRUE(sameKey(back, april));
}

TEST_F(OneReturnTest, CancelledFolderClosesThePanelAndTheListKeepsItsKey) {
    const ReturnKey back = openOn(key, [] {
        DialogSeam::queueCancel();
        // One answer, for the "Cancelado" box.
        EXPECT_EQ(press("Btn_enter1", 1), QStringList{"Cancelado"});
        // The panel closes, which is why openOn clicks Cancel only on a form that is still open.
        EXPECT_FALSE(FormDriver::form(Form));
    });
    EXPECT_TRUE(sameKey(back, key));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(OneReturnTest, ARowWhoseReturnIsGoneStopsAtPeriodoInexistente) {
    const ReturnKey gone{key.cuit, 2013, 6, 0};
    openOn(gone, [] {
        // Each action gets one answer and stops at the same message.
        for (const char* button : {"Btn_enter", "Btn_refresh", "Btn_enter1"})
            EXPECT_EQ(press(button, 1), QStringList{"Periodo Inexistente"}) << button;
    });
    // Nothing is printed and no folder is asked for.
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 0);
    EXPECT_EQ(DialogSeam::requests().size(), 0);
}

}  // namespace
