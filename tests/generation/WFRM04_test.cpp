// The main menu's generation panel through its real widgets on a real data file with the worked
// return: the grid of the taxpayer's returns, the look-up, the widths, the checks and the three
// actions, each of them only on a return that exists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>

#include "frame/Registry.h"
#include "generation/GenerationPanelFixture.h"
#include "generation/PGENERAARCHIVO_MOD.h"
#include "generation/WFRM04.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reference/PanelTestSupport.h"
#include "runtime/Globals.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/clsQZShell.h"
#include "support/RealFolderBrowser.h"
#include "support/RealMessageBox.h"
#include "support/ReportJobs.h"

using namespace qztest;
using generation_test::PanelFixture;
using QZCMDDLG_MOD::DialogSeam;
using qztest::runTool;

namespace {

const QString GenerationForm = QStringLiteral("WFRM04");
const QString WorkedName = QString::fromUtf8("Pérez Juan Martín");

// Reaches the panel's widgets and size through QzForm::instance; used by width() and the geometry
// checks.
WFRM04& panel() {
    return QzForm::instance<WFRM04>();
}

// Drives the panel as a user would: choosing from the taxpayer box, typing into the period boxes
// and clicking buttons. Each step is followed by FormDriver::settle before anything is read back.
class PanelTest : public PanelFixture {
protected:
    static void open() {
        WFRM04::QZObjDsp();
        FormDriver::settle();
    }
    // Closes any panel a test left open, so that the next test opens a new one rather than
    // displaying the old one again.
    ~PanelTest() override {
        if (FormDriver::form(GenerationForm)) FormDriver::click(GenerationForm, "Btn_cancel");
        FormDriver::settle();
    }

    static void choose(const QString& name) {
        auto* combo = FormDriver::control<QComboBox>(GenerationForm, "dynQZVIbcuit");
        // MatchStartsWith lets a shorter text pick the taxpayer; the first match is used.
        const int index = combo->findText(name, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, the signal the panel reacts to, so it is
        // emitted by hand.
        emit combo->activated(index);
        FormDriver::settle();
    }
    static void typeInto(const char* box, int value) {
        auto* b = FormDriver::control<QLineEdit>(GenerationForm, QString::fromLatin1(box));
        b->setFocus(Qt::OtherFocusReason);
        FormDriver::settle();
        // Selects all so the typed digits replace the box's text instead of adding to it.
        // keyClicks then sends real key events.
        b->selectAll();
        QTest::keyClicks(b, QString::number(value));
    }
    // Types month, year and sequence and leaves the sequence box, as Tab does.
    static void typePeriod(int month, int year, int sequence) {
        typeInto("edtQZVDjmmes", month);
        typeInto("edtQZVDjmano", year);
        typeInto("edtQZVDjmsec", sequence);
        // Focus moves back to the month box so the sequence box sees its focus leave.
        FormDriver::focus(GenerationForm, "edtQZVDjmmes");
        FormDriver::settle();
    }
    static QString shown(const char* box) { return text(GenerationForm, box); }
    // Reads as month/year-sequence, for example "3/2013-0".
    static QString period() {
        return shown("edtQZVDjmmes") + "/" + shown("edtQZVDjmano") + "-" + shown("edtQZVDjmsec");
    }
    static int width() { return panel().subWindow()->width(); }
    // Clicks a button with `answers` message boxes answered; the texts shown.
    static QStringList press(const char* button, int answers = 0) {
        for (int i = 0; i < answers; ++i) FormDriver::answer(qzui::vbOK);
        FormDriver::click(GenerationForm, QString::fromLatin1(button));
        FormDriver::settle();
        return FormDriver::takeMessages();
    }
};

TEST_F(PanelTest, PeriodoShowsTheWholeSequenceAndTheLookUpFillsOnlyWhenFound) {
    // A second March 2013 return, with sequence 10 and a total of 5.
    data.addHeader({key.cuit, 2013, 3, 10}, {{"DJMTotal", money("5")}, {"DJMDepTotal", money("5")}});
    open();
    EXPECT_EQ(qzreftest::column(GenerationForm, 0), QStringList()) << "no taxpayer yet";
    EXPECT_EQ(period(), "0/0-0");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "0.00");
    choose(WorkedName);
    EXPECT_EQ(shown("edtQZVIbcuit2"), "20-12345678-9");
    // Rows read year/month-sequence with the month padded to two places, as in "2013/ 3-10".
    EXPECT_EQ(qzreftest::column(GenerationForm, 0), (QStringList{"2013/ 3-0", "2013/ 3-10"}));
    EXPECT_EQ(qzreftest::column(GenerationForm, 1), (QStringList{"24.50", "5.00"}));

    typePeriod(3, 2013, 0);
    EXPECT_EQ(shown("edtQZVDjmidet"), "350.00");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "24.50");
    EXPECT_EQ(shown("edtQZVDjmfecpago"), "15/04/2013");
    typePeriod(3, 2013, 10);
    EXPECT_EQ(shown("edtQZVDjmtotal"), "5.00");
    // The sequence-10 header has no payment date, so that box empties.
    EXPECT_EQ(shown("edtQZVDjmfecpago"), "");
    typePeriod(5, 2013, 0);
    EXPECT_EQ(period(), "5/2013-0");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "5.00") << "a period not found keeps the boxes";
    // No message is shown, even for the missing period.
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

// Each amount of the header, every one a different value, shows in the box beside its own
// caption: the box nearest to the right of the caption, on its line.
TEST_F(PanelTest, EachHeaderAmountShowsBesideItsOwnCaption) {
    const struct {
        const char* field;
        const char* amount;
        const char* caption;
    } cases[] = {{"DJMBImp", "101.01", "Base Imponible"},
                 {"DJMExenta", "102.02", "Base Exenta"},
                 {"DJMIDet", "103.03", "Impuesto Determinado"},
                 {"DJMReten", "104.04", "Retenciones"},
                 {"DJMPercep", "105.05", "Percepciones"},
                 {"DJMBanca", "106.06", "Retencion Bancaria"},
                 {"DJMDesg", "107.07", "Desgravaciones"},
                 {"DJMSAnt", "108.08", "Saldo Anterior"},
                 {"DJMPagACta", "109.09", "Pagos a Cuentas"},
                 {"DJMCredFiscal", "110.10", "Credito Fiscal"},
                 {"DJMTotal", "111.11", "Subtotal"},
                 {"DJMInteres", "112.12", "Interes"},
                 {"DJMDepTotal", "113.13", "Saldo a Pagar"}};
    // Thirteen distinct amounts, so two swapped boxes, or a box fed from the wrong field, show a
    // wrong text.
    for (const auto& c : cases) data.setHeaderField(key, c.field, money(c.amount));
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    // The text of the box nearest to the right of the caption whose middle is on its line.
    const auto besideCaption = [](const QString& caption) {
        QLabel* label = nullptr;
        for (QLabel* l : panel().findChildren<QLabel*>())
            if (l->text() == caption) label = l;
        // A missing caption or box comes back as a marker text that no amount can equal, so the
        // failure names what was not found.
        if (!label) return QStringLiteral("no caption ") + caption;
        const QRect at(label->mapTo(&panel(), QPoint(0, 0)), label->size());
        QLineEdit* nearest = nullptr;
        int nearestLeft = 0;
        for (QLineEdit* box : panel().findChildren<QLineEdit*>()) {
            const QRect r(box->mapTo(&panel(), QPoint(0, 0)), box->size());
            if (r.center().y() < at.top() || r.center().y() > at.bottom() || r.left() < at.left()) continue;
            if (!nearest || r.left() < nearestLeft) nearest = box, nearestLeft = r.left();
        }
        return nearest ? nearest->text().trimmed() : QStringLiteral("no box");
    };
    for (const auto& c : cases) EXPECT_EQ(besideCaption(c.caption), c.amount) << c.field;
    EXPECT_EQ(besideCaption("Fecha de Pago"), "15/04/2013");
}

TEST_F(PanelTest, VisualizaWidensAndSeleccionarTakesTheRowsOwnKey) {
    data.addHeader({key.cuit, 2013, 3, 10}, {{"DJMTotal", money("5")}});
    open();
    EXPECT_EQ(width(), WFRM04::NarrowWidth);
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    // Btnbuscar widens the panel to WideWidth and clears the period to 0/0-0, while the amount
    // boxes keep the last return.
    press("Btnbuscar");
    EXPECT_EQ(width(), WFRM04::WideWidth);
    EXPECT_EQ(period(), "0/0-0");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "24.50") << "the amounts stay";

    // Row 1 is the second row, the sequence-10 return.
    qzreftest::goToRow(GenerationForm, 1);
    // Btn_refresh1 narrows the panel and loads the row's own period and total.
    press("Btn_refresh1");
    EXPECT_EQ(width(), WFRM04::NarrowWidth);
    EXPECT_EQ(period(), "3/2013-10");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "5.00");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

TEST_F(PanelTest, TheGridCaptionIsDrawnWithAShadowBehindIt) {
    open();
    press("Btnbuscar");
    QList<QLabel*> copies;
    for (QLabel* l : panel().findChildren<QLabel*>())
        if (l->text() == "Detalle de DDJJ Generadas" && l->isVisible()) copies << l;
    // Two visible copies of the caption text, one of them the shadow.
    ASSERT_EQ(copies.size(), 2);
    const QList<QObject*> stacking = panel().children();
    // children() lists siblings in stacking order, so the first is drawn first and lies under the
    // second.
    if (stacking.indexOf(copies[0]) > stacking.indexOf(copies[1])) copies.swapItemsAt(0, 1);
    QLabel* shadow = copies[0];
    QLabel* caption = copies[1];  // drawn last, over its shadow
    // 15 twips: one pixel on the screen.
    EXPECT_EQ(shadow->pos() - caption->pos(), QPoint(1, 1));
    EXPECT_EQ(shadow->size(), caption->size());
    EXPECT_NE(shadow->palette().color(QPalette::WindowText), caption->palette().color(QPalette::WindowText));
    // To look at: saved when QZ_SCREENSHOT_DIR names a folder.
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    if (!dir.isEmpty()) panel().subWindow()->grab().save(QDir(dir).filePath("generation-panel-wide.png"));
}

TEST_F(PanelTest, ASecondDisplayLeavesThePanelAsItWas) {
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    press("Btnbuscar");
    typePeriod(3, 2013, 0);
    // Displaying the panel again while it is open must not reset it. The taxpayer, period, total,
    // width and single row all stay.
    WFRM04::QZObjDsp();
    FormDriver::settle();
    EXPECT_EQ(FormDriver::control<QComboBox>(GenerationForm, "dynQZVIbcuit")->currentText(), WorkedName);
    EXPECT_EQ(period(), "3/2013-0");
    EXPECT_EQ(shown("edtQZVDjmtotal"), "24.50");
    EXPECT_EQ(width(), WFRM04::WideWidth);
    EXPECT_EQ(qzreftest::column(GenerationForm, 0).size(), 1);
}

TEST_F(PanelTest, ChecksRefuseEveryActionWithTheirMessages) {
    // Three more taxpayers whose extra arguments differ. The test expects "SIN ACTIVIDAD" to lack
    // an activity, both "SOCIEDAD" taxpayers to need partners, and "SOCIEDAD VACIA" to lack both.
    addTaxpayerWithReturn(20000000001LL, "SOCIEDAD SIN SOCIOS", "1", {{"PJurCod", 9}});
    addTaxpayerWithReturn(20000000002LL, "SIN ACTIVIDAD", "1", {}, false);
    addTaxpayerWithReturn(20000000003LL, "SOCIEDAD VACIA", "1", {{"PJurCod", 9}}, false);
    open();
    const QString partners = QStringLiteral("Debe ingresar Socios");
    const QString activity = QStringLiteral("Debe cargar actividad del Contribuyente");
    struct Case {
        const char* taxpayer;  // nullptr: none chosen
        QStringList messages;
    };
    const Case cases[] = {{nullptr, {activity}},
                          {"SOCIEDAD SIN SOCIOS", {partners}},
                          {"SIN ACTIVIDAD", {activity}},
                          {"SOCIEDAD VACIA", {partners, activity}}};
    // The cases share one open panel and run in order. The first runs with no taxpayer chosen, and
    // each later one switches taxpayer.
    for (const Case& c : cases) {
        if (c.taxpayer) choose(QString::fromLatin1(c.taxpayer));
        typePeriod(3, 2013, 0);
        for (const char* button : {"Btn_enter", "Btn_refresh", "Btn_enter1"}) {
            // As many OK answers as messages expected, so every box shows and closes.
            EXPECT_EQ(press(button, int(c.messages.size())), c.messages) << c.taxpayer << " " << button;
        }
    }
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 0);
    EXPECT_EQ(DialogSeam::requests().size(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    // Refusals leave the panel open.
    EXPECT_TRUE(FormDriver::form(GenerationForm));
}

TEST_F(PanelTest, APeriodWithoutReturnStopsEveryActionAtPeriodoInexistente) {
    open();
    choose(WorkedName);
    // Two routes to a missing period: typing May 2013 first, then Btnbuscar, which sets the period
    // to 0/0-0.
    for (const bool afterVisualiza : {false, true}) {
        if (afterVisualiza)
            press("Btnbuscar");
        else
            typePeriod(5, 2013, 0);
        for (const char* button : {"Btn_enter", "Btn_refresh", "Btn_enter1"}) {
            EXPECT_EQ(press(button, 1), QStringList{"Periodo Inexistente"}) << button << afterVisualiza;
        }
    }
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 0);
    EXPECT_EQ(DialogSeam::requests().size(), 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(PanelTest, PrintSendsTheWorkedReturnToThePrinter) {
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    EXPECT_EQ(press("Btn_enter"), QStringList());
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    // The printer seam's redirect file must exist after the job.
    EXPECT_TRUE(QFile::exists(qzrpt::PrinterSeam::redirectPath()));
}

// No printer installed: the return form goes to the PDF file the user names, asked for in the
// outputs' folder; read back, it holds both copies with their amounts and the amount in words.
TEST_F(PanelTest, WithoutAPrinterTheFormIsPrintedToThePdfFileTheUserNames) {
    qzrpt::PrinterSeam::clear();
    // Runs only where Qt finds no installed printer.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    DialogSeam::queueCancel();
    EXPECT_EQ(press("Btn_enter"), QStringList()) << "a cancelled file prints nothing and says nothing";
    // Hidden files are counted too, so a partial PDF would show here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString pdf = QDir(folder).filePath("declaracion.pdf");
    DialogSeam::clear();
    DialogSeam::queueFile(pdf);
    EXPECT_EQ(press("Btn_enter"), QStringList());
    const auto asked = DialogSeam::requests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, QZCMDDLG_MOD::DialogRequest::SaveFile);
    // Canonical paths are compared, so that symbolic links or trailing slashes do not make the
    // same folder look different.
    EXPECT_EQ(QDir(asked[0].startFolder).canonicalPath(), QDir(folder).canonicalPath());
    bool missing = false;
    // -layout keeps each caption on the same line as its amount, which the patterns below rely on.
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"}, &missing);
    if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    // Each text appears twice, once for each copy.
    for (const char* expected : {"20-12345678-9", "ORIGINAL", "PÉREZ JUAN MARTÍN"})
        EXPECT_EQ(text.count(QString::fromUtf8(expected)), 2) << expected << "\n" << text.toStdString();
    struct Amount {
        const char* line;
        int count;
    };
    const Amount amounts[] = {{"IV - Imp Determinado\\s+350[.,]00", 2},
                              {"VI - Total Deducciones\\s+325[.,]50", 2},
                              {"Pago a Cuenta\\s+100[.,]00", 2},
                              {"Saldo a Favor de la KTV\\s+(\\$\\s+)?24[.,]50", 6}};
    for (const Amount& a : amounts)
        EXPECT_EQ(text.count(QRegularExpression(QString::fromLatin1(a.line))), a.count) << a.line;
    EXPECT_EQ(text.count(QRegularExpression("Son Pesos:\\s+VEINTICUATRO CON 50/100")), 2)
        << text.toStdString();
    QFile::remove(pdf);
}

TEST_F(PanelTest, SubmissionFileCarriesTheControlLineOfTheTaxpayerNowChosen) {
    // A second taxpayer with a March 2013 return whose total is 77.
    const ReturnKey other = addTaxpayerWithReturn(20000000001LL, "OTRO CONTRIBUYENTE", "77");
    open();
    d.whenShown("WDJFORM16", [] { FormDriver::click("WDJFORM16", "Btn_enter"); });
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    EXPECT_EQ(press("Btn_refresh", 1), QStringList{"Generado"});
    EXPECT_TRUE(fileIn("IB201234567892013030D.txt"));

    // Another taxpayer after the look-up: its own return and balance, not the one shown before.
    choose("OTRO CONTRIBUYENTE");
    d.whenShown("WDJFORM16", [] { FormDriver::click("WDJFORM16", "Btn_enter"); });
    EXPECT_EQ(press("Btn_refresh", 1), QStringList{"Generado"});
    // The total box now shows the other taxpayer's 77.00.
    EXPECT_EQ(shown("edtQZVDjmtotal"), "77.00");
    QFile written(QDir(folder).filePath("IB200000000012013030D.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString controlLine = QString::fromLatin1(written.readLine()).trimmed();
    // Builds the other taxpayer's lines into IBARCHIVO again, so that the file's first line can be
    // compared with row 1.
    ASSERT_EQ(PGENERAARCHIVO_MOD::BuildLines(other.cuit, 2013, 3, 0, money("77")),
              PGENERAARCHIVO_MOD::Built::Lines);
    const auto q = Qz_db->Select("SELECT IbArch FROM IBARCHIVO WHERE IbArchNro = 1");
    // The file's first line is the row number and a semicolon, followed by the stored IbArch text.
    EXPECT_EQ(controlLine, "1;" + q->Field(0).toText());
    EXPECT_FALSE(controlLine.contains("0542")) << "the worked return's balance";
}

TEST_F(PanelTest, RtfNamesTheFileAfterTheWholePeriod) {
    data.addHeader({key.cuit, 2013, 1, 10}, {{"DJMTotal", money("5")}});
    data.addHeader({key.cuit, 2013, 11, 0}, {{"DJMTotal", money("6")}});
    open();
    choose(WorkedName);
    struct Case {
        int month, sequence;
        const char* file;
    };
    // Months 3, 1 and 11 with sequences 0 and 10; each name carries the whole period.
    for (const Case& c : {Case{3, 0, "IB20123456789201330W.rtf"}, Case{1, 10, "IB2012345678920130110W.rtf"},
                          Case{11, 0, "IB201234567892013110W.rtf"}}) {
        typePeriod(c.month, 2013, c.sequence);
        // One folder answer is queued for each action.
        DialogSeam::queueFolder(folder);
        EXPECT_EQ(press("Btn_enter1"), QStringList()) << c.file;
        EXPECT_TRUE(fileIn(c.file)) << c.file;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    const auto requests = DialogSeam::takeRequests();
    ASSERT_EQ(requests.size(), 3);
    // The first folder request carries the chooser's title and starts in the fixture's folder.
    EXPECT_EQ(requests[0].caption, "Seleccione una Carpeta para GRABAR el Archivo");
    EXPECT_EQ(requests[0].startFolder, folder);
}

// Through Qt's own folder browser, with keys: the form goes to the folder typed after a refused
// one, not to the folder both were typed in.
TEST_F(PanelTest, RtfGoesToTheFolderTypedAfterARefusedOne) {
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    const QString chosen = folder + "/RTF";
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Collects the texts of the real message boxes shown meanwhile.
    RealMessageBox boxes;
    {
        // The browser is given two folders to type in order, the first one missing. The block ends
        // the browser's life before the boxes are read.
        RealFolderBrowser browser({folder + "/NOEXISTE", chosen});
        FormDriver::click(GenerationForm, "Btn_enter1");
        FormDriver::settle();
        EXPECT_TRUE(browser.met());
    }
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains("Directorio no encontrado")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(QFile::exists(chosen + "/IB20123456789201330W.rtf"));
    // Nothing lands in the folder both paths were typed in.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(PanelTest, RtfInAFolderThatCannotBeWrittenLeavesNoFile) {
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    // A folder that does not exist, queued without a browser to refuse it.
    DialogSeam::queueFolder(folder + "/no-existe");
    EXPECT_EQ(press("Btn_enter1", 1).size(), 1) << "the engine's message";
    // The action does not create the folder.
    EXPECT_FALSE(QDir(folder + "/no-existe").exists());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(FormDriver::form(GenerationForm));
}

TEST_F(PanelTest, CancelledFolderSaysCanceladoAndClosesThePanel) {
    open();
    choose(WorkedName);
    typePeriod(3, 2013, 0);
    DialogSeam::queueCancel();
    // One answer, for "Cancelado"; unlike a folder that cannot be written, cancelling closes the
    // panel.
    EXPECT_EQ(press("Btn_enter1", 1), QStringList{"Cancelado"});
    EXPECT_FALSE(FormDriver::form(GenerationForm));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST_F(PanelTest, F1OnThePeriodoColumnOpensTheTopic) {
    open();
    choose(WorkedName);
    qzgrid::DataGrid* grid = panel().grid();
    grid->setFocus();
    FormDriver::settle();
    // Earlier requests are cleared, so only the F1 presses are counted.
    ShellSeam::clear();
    grid->setCol(1);
    QTest::keyClick(grid, Qt::Key_F1);
    // Column 1 opens no help topic.
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
    grid->setCol(0);
    QTest::keyClick(grid, Qt::Key_F1);
    const auto opened = ShellSeam::takeRequests();
    ASSERT_EQ(opened.size(), 1);
    // Column 0 opens the panel's help page; the comparison ignores case.
    EXPECT_TRUE(opened[0].target.endsWith("HLP_WFrm04.htm", Qt::CaseInsensitive))
        << opened[0].target.toStdString();
}

TEST(GenerationMenuEntry, OpensThePanelWithoutWaitingOrDisablingTheMenuForm) {
    // Runs without the fixture: it builds its own data and opens the menu form with the upgrade
    // checks skipped.
    ReturnFixture data;
    FormDriver d;
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    QString id = QStringLiteral("Id_generacion_ddjj");
    FormDriver::form("VAVEREZ")->QZDspMnu(id);
    FormDriver::settle();
    ASSERT_TRUE(FormDriver::form(GenerationForm)) << "the display returned with the panel open";
    // The display call has returned with the panel open, and the menu form is still enabled.
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->isEnabled());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_TRUE(qzregistry::formNames().contains(GenerationForm));
    FormDriver::click(GenerationForm, "Btn_cancel");
    FormDriver::settle();
    EXPECT_FALSE(FormDriver::form(GenerationForm));
}

}  // namespace
