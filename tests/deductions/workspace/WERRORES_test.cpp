// The import's error list and its report, on a real data file: the CUIT's errors counted at
// once, sorting by a header, F5; the recorded report's pages and destinations.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "deductions/workspace/RIMPORTA_MOD.h"
#include "deductions/workspace/WERRORES.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PreviewWindow.h"
#include <QTemporaryDir>
#include <QFile>
#include "runtime/AskDia2.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/qz_askm_mod.h"
#include "support/FormDriver.h"
#include "CertificateImportData.h"

namespace {

using namespace certificate_test;
// The error list's form name, used to find its widgets and grid.
const char* const ErrorsPanel = "WERRORES";

// `count` errors of the CUIT, their codes falling as the numbers rise, and one of another.
void addErrors(qztest::ReturnFixture& data, int count) {
    // The code falls from 21 down to 3 and then starts again at 22, so among 150 rows the lowest
    // code, 3, belongs to seven rows (19, 39 … 139) and the highest, 22, to seven (20 … 140). The
    // first two rows after sorting either way are therefore equal.
    for (int n = 1; n <= count; ++n)
        qztest::addRow(data.db(), "IMPORTA",
                       {{"IbCuit", Cuit},
                        {"IPTNro", n},
                        {"IPTTipo", "RET"},
                        {"IPTError", 22 - n % 20},
                        {"IPTLinea", n},
                        {"IPTDesc", "Importe Incorrecto"}});
    // A single row for another CUIT, so a count of 150 shows the list keeps to the CUIT it was
    // given.
    qztest::addRow(data.db(), "IMPORTA",
                   {{"IbCuit", qztest::cuitOf(20999999995LL)},
                    {"IPTNro", 1},
                    {"IPTTipo", "PER"},
                    {"IPTError", 1},
                    {"IPTLinea", 1},
                    {"IPTDesc", "No Coincide CUIT de Contribuyente"}});
}

qzgrid::DataGrid* errorsGrid() {
    // The form is reached as a WorkPanel to get at its grid and its loaded-row count.
    return static_cast<WorkPanel*>(FormDriver::form(ErrorsPanel))->grid();
}

QString count() {
    return FormDriver::control<QLineEdit>(ErrorsPanel, "edtQZVCantidad")->text().trimmed();
}

QStringList firstCells(int col, int rows) {
    QStringList out;
    for (int r = 0; r < rows; ++r) out << errorsGrid()->Columns(col).CellText(r).trimmed();
    return out;
}

void clickHeader(int column) {
    QHeaderView* head = errorsGrid()->horizontalHeader();
    // The click point is the middle of the column's section, in the header viewport's coordinates,
    // which is where the mouse click is delivered.
    const QPoint middle(head->sectionViewportPosition(column) + head->sectionSize(column) / 2,
                        head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, middle);
    FormDriver::settle();
}

TEST(ErrorList, CountsAllTheCuitsErrorsAtOnceSortsAndReloads) {
    qztest::ReturnFixture data;
    addErrors(data, 150);
    FormDriver d;
    FormDriver::keepProgramOpen();
    QString atOpen, afterF5;
    QStringList numbers, byError, reversed, afterReload;
    Long loaded = 0;
    d.whenShown(ErrorsPanel, [&] {
        atOpen = count();
        // The rows loaded so far are read next to the count, so the test can show the count covers
        // every error while the grid holds fewer.
        loaded = static_cast<WorkPanel*>(FormDriver::form(ErrorsPanel))->scratchRowCount();
        numbers = firstCells(1, 3);
        clickHeader(4);
        byError = firstCells(4, 2);
        // A second click on the same header reverses the order, putting the code 22 rows first.
        clickHeader(4);
        reversed = firstCells(4, 2);
        // F5 on the grid reloads the list, bringing back the number order and the same count.
        FormDriver::key(ErrorsPanel, "ctrS6gs", Qt::Key_F5);
        FormDriver::settle();
        afterF5 = count();
        afterReload = firstCells(1, 3);
        FormDriver::click(ErrorsPanel, "Btn_cancel");
    });
    Currency cuit = Cuit;
    WERRORES::QZObjDsp(cuit);
    EXPECT_EQ(atOpen, "150");
    EXPECT_LT(loaded, 150) << "the list still loads in pages";
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(byError, (QStringList{"3", "3"}));
    EXPECT_EQ(reversed, (QStringList{"22", "22"}));
    EXPECT_EQ(afterF5, "150");
    EXPECT_EQ(afterReload, (QStringList{"1", "2", "3"}));
    // The CUIT is passed by reference, and the test checks that showing the list leaves it
    // unchanged.
    EXPECT_EQ(cuit, Cuit);
}

// The rows drawn on each page (Courier texts right-aligned at 0..34: the running numbers).
QList<int> rowsPerPage(const qzrpt::JobRecord& job) {
    // Each page's count is the number of text operations boxed from 0 to 34, one per printed row.
    QList<int> out;
    for (const auto& page : job.pages) {
        int rows = 0;
        for (const auto& op : page.ops)
            if (const auto* t = std::get_if<qzrpt::TextOp>(&op); t && t->box.L == 0 && t->box.R == 34) ++rows;
        out << rows;
    }
    return out;
}

std::shared_ptr<const qzrpt::JobRecord> printTo(int downs) {
    // The queued step presses Down on the prompt's first combo `downs` times and then Return. In
    // these tests 0 goes to the screen, 1 to the printer and 2 to a file.
    qz_askm_mod::AskSeam::queueStep([downs](AskDia2& dialog) {
        for (int i = 0; i < downs; ++i) QTest::keyClick(dialog.AskCombo(0), Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    Currency cuit = Cuit;
    RIMPORTA_MOD::Execute(cuit);
    // The result is the last job closed, whatever its destination; it is null if no job was ever
    // closed.
    return qzrpt::lastClosedJob();
}

TEST(ErrorReport, PagesOf51RowsToEachDestination) {
    qztest::ReturnFixture data;
    addErrors(data, 150);
    QTemporaryDir dir;
    // The printer's output goes to a PDF in the temporary folder, and the redirect is cleared
    // right after so it does not reach the later jobs.
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("printed.pdf"));
    const auto printed = printTo(1);
    qzrpt::PrinterSeam::clear();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->destination, qzrpt::Destination::Printer);
    EXPECT_EQ(printed->documentName, "Importa");
    // The 150 rows fill two pages of 51 and leave 48 for the third.
    EXPECT_EQ(rowsPerPage(*printed), (QList<int>{51, 51, 48}));

    // The file dialog seam gives the path, and the file must exist once the job closes.
    QZCMDDLG_MOD::DialogSeam::queueFile(dir.filePath("errores.pdf"));
    const auto filed = printTo(2);
    ASSERT_TRUE(filed);
    EXPECT_EQ(filed->destination, qzrpt::Destination::File);
    EXPECT_TRUE(QFile::exists(dir.filePath("errores.pdf")));

    const auto shown = printTo(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->destination, qzrpt::Destination::Screen);
    // The preview is closed and the queue settled so the window does not outlive the test.
    if (auto* preview = qzrpt::PreviewWindow::latest()) preview->close();
    FormDriver::settle();

    // With the prompt cancelled no new job closes, so the last job is still the screen job.
    qz_askm_mod::AskSeam::queueCancel();
    Currency cuit = Cuit;
    RIMPORTA_MOD::Execute(cuit);
    EXPECT_EQ(qzrpt::lastClosedJob(), shown) << "a cancelled prompt prints nothing";
}

TEST(ErrorReport, NoRowsNoPage) {
    qztest::ReturnFixture data;
    QTemporaryDir dir;
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("printed.pdf"));
    const auto job = printTo(1);
    qzrpt::PrinterSeam::clear();
    ASSERT_TRUE(job);
    // With no errors the job still closes, but it has no page.
    EXPECT_TRUE(job->pages.empty());
}

}  // namespace
