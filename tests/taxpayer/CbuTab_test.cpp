// The "Nro. CBU" tab of the taxpayer sheet through its real widgets: what it lists and in which
// order, its header sort, its pages, and its buttons opening the bank-account form.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "support/FormDriver.h"
#include "taxpayer/CbuTab.h"
#include "taxpayer/TaxpayerFixture.h"
#include "taxpayer/WDATOS2.h"
#include "BuildPaths.h"

using namespace taxpayer_test;

namespace {

// Form names as FormDriver and QzForm look them up; CbuForm is the bank-account form that the
// tab's buttons open.
const QString Sheet = QStringLiteral("WDATOS2");
const QString CbuForm = QStringLiteral("TIBCBU");
const Currency Taxpayer = cuit(20123456786LL);

// Finds the tab among the sheet's list tabs by type, not by position; the throw fails the running
// test when the sheet has no such tab.
CbuTab& tab() {
    for (ListTab* t : QzForm::instance<WDATOS2>().tabs())
        if (auto* c = qobject_cast<CbuTab*>(t)) return *c;
    throw std::logic_error("no CBU tab");
}
qzgrid::DataGrid& cbuGrid() {
    return *tab().ctrS130gs;
}

// The visible cells of every row the grid holds: CBU and bank name.
QStringList listed() {
    QStringList rows;
    for (int r = 0; r < cbuGrid().Rows(); ++r)
        rows << cbuGrid().Columns(CbuTab::ColCbu).CellText(r) + "|" +
                    cbuGrid().Columns(CbuTab::ColBankName).CellText(r);
    return rows;
}

// active becomes CBUEst (1 unless given), and TipoCuenta is always 1.
void addAccount(const Currency& c, const QString& cbu, const QString& bank, int active = 1) {
    addRow("IBCBU",
           {{"IbCuit", c}, {"CBUNro", cbu}, {"AGAgente", bank}, {"CBUEst", active}, {"TipoCuenta", 1}});
}

// Runs a menu command by its id through the sheet's QZDspMnu, the same route a menu entry takes,
// bypassing the buttons.
void command(const char* id) {
    QString i = QString::fromLatin1(id);
    QzForm::instance<WDATOS2>().QZDspMnu(i);
}

// Clicks the centre of the header section in viewport coordinates, so the click lands on the
// wanted column whatever its width or the horizontal scroll.
void clickCbuHeader(int column) {
    QHeaderView* head = cbuGrid().horizontalHeader();
    const QPoint middle(head->sectionViewportPosition(column) + head->sectionSize(column) / 2,
                        head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, middle);
}

class CbuTabTest : public ::testing::Test {
protected:
    // Each case starts with no queued message answers, one taxpayer with one activity, and two
    // banks in AGENTES.
    void SetUp() override {
        qzui::MsgBoxSeam::clear();
        addRow("IBMAE", {{"IbCuit", Taxpayer}, {"IbRazon", "PEREZ JUAN"}, {"IbLetra", "A"}, {"IbPers", 1}});
        // An activity, so that closing the sheet has nothing to warn about.
        addRow("IBACTIV", {{"IbCuit", Taxpayer}, {"IbActivNro", 1}, {"ActCod", 11111}});
        // Only AR-003 and AR-009 have names, so an account on any other bank code, such as AR-099,
        // lists an empty bank name.
        addRow("AGENTES", {{"AGAgente", "AR-003"}, {"AGNombre", "BANCO TRES"}, {"AGGrupo", "AR"}});
        addRow("AGENTES", {{"AGAgente", "AR-009"}, {"AGNombre", "BANCO NUEVE"}, {"AGGrupo", "AR"}});
    }
    // Discards any form still open, so a failing case leaves no sheet or bank form behind, and
    // drops message answers nobody consumed.
    void TearDown() override {
        QzForm::discardAll();
        qzui::MsgBoxSeam::clear();
    }

    // Opens the sheet on the taxpayer with the CBU tab shown, runs the steps, closes it.
    void open(const std::function<void()>& steps) { openSheetOnTab(d, Taxpayer, 4, steps); }

    // Declared before d, so the data folder is built first and destroyed last.
    qztest::DataFolder folder;
    FormDriver d;
};

}  // namespace

// The only account belongs to Other, so the taxpayer's list is empty. Modify and Delete, by button
// and by command, must then open no bank form and show no message.
TEST_F(CbuTabTest, AnEmptyListOpensNoFormOnModifyOrDelete) {
    addAccount(Other, "0070123450000001234567", "AR-003");
    open([&] {
        EXPECT_EQ(cbuGrid().Rows(), 0);
        EXPECT_EQ(tab().selectedCbu, "");
        FormDriver::click(Sheet, "Btn_modificar4");
        FormDriver::click(Sheet, "Btn_borrar4");
        command("ModficaCBU");
        command("BorrarCBU");
    });
    for (const QzForm* f : QzForm::all()) EXPECT_NE(f->formName(), CbuForm);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// The accounts are inserted out of CBU order. The inactive one (CBUEst 0) is still listed, and
// Other's account is not.
TEST_F(CbuTabTest, TheTaxpayersAccountsAreListedInCbuOrderWithTheirBanksNames) {
    addAccount(Taxpayer, "2850590940090418135201", "AR-099");  // a bank no longer in AGENTES
    addAccount(Taxpayer, "0110000040000000000002", "AR-009", 0);
    addAccount(Taxpayer, "0070123450000001234567", "AR-003");
    addAccount(Other, "0010000000000000000000", "AR-003");
    open([&] {
        EXPECT_EQ(listed(), QStringList({"0070123450000001234567|BANCO TRES",
                                         "0110000040000000000002|BANCO NUEVE", "2850590940090418135201|"}));
        EXPECT_FALSE(cbuGrid().Columns(CbuTab::ColCuit).Visible());
        EXPECT_FALSE(cbuGrid().Columns(CbuTab::ColBank).Visible());
        EXPECT_TRUE(cbuGrid().Columns(CbuTab::ColCbu).Visible());
        EXPECT_TRUE(cbuGrid().Columns(CbuTab::ColBankName).Visible());
        EXPECT_EQ(cbuGrid().Columns(CbuTab::ColCbu).Caption(), "Nro CBU");
        EXPECT_EQ(cbuGrid().Columns(CbuTab::ColBankName).Caption(), "Nombre de Banco");
        // After loading, the selection is the first row's CBU.
        EXPECT_EQ(tab().selectedCbu, "0070123450000001234567");
        EXPECT_EQ(FormDriver::control<QPushButton>(Sheet, "Btn_agregar4")->toolTip(),
                  "Agregar Nuevo \"CBU\"");
        EXPECT_EQ(FormDriver::control<QPushButton>(Sheet, "Btn_modificar4")->toolTip(),
                  "Modificar datos \"CBU\"");
        EXPECT_EQ(FormDriver::control<QPushButton>(Sheet, "Btn_borrar4")->toolTip(), "Eliminar \"CBU\"");

        // A header click sorts by its column, a second one the other way.
        clickCbuHeader(CbuTab::ColBankName);
        // Ascending by bank name puts the empty name first, then BANCO NUEVE, then BANCO TRES.
        EXPECT_EQ(listed().first(), "2850590940090418135201|");
        clickCbuHeader(CbuTab::ColBankName);
        // Descending brings BANCO TRES to the top; the selected CBU is unchanged by either sort.
        EXPECT_EQ(listed().first(), "0070123450000001234567|BANCO TRES");
        EXPECT_EQ(tab().selectedCbu, "0070123450000001234567");
    });
}

// Agregar opens the form with an empty CBU field. The new account sorts last in CBU order (0070…,
// 0110…, 2850…).
TEST_F(CbuTabTest, AgregarReloadsTheListsAndModificarThisListFromItsFirstRow) {
    addAccount(Taxpayer, "0110000040000000000002", "AR-009");
    addAccount(Taxpayer, "0070123450000001234567", "AR-003");
    open([&] {
        // Agregar hands an empty CBU, and every list reloads afterwards.
        QString cbuShown = "?";
        d.whenShown(CbuForm, [&] {
            cbuShown = FormDriver::control<QLineEdit>(CbuForm, "edtQZA149")->text();
            FormDriver::type(CbuForm, "edtQZA149", "2850590940090418135201");
            FormDriver::focus(CbuForm, "chkQZA284");
            FormDriver::type(CbuForm, "edtQZA115", "AR-009");
            FormDriver::click(CbuForm, "Btn_enter");
        });
        FormDriver::click(Sheet, "Btn_agregar4");
        EXPECT_EQ(cbuShown, "");
        EXPECT_EQ(listed().size(), 3);
        EXPECT_EQ(listed().last(), "2850590940090418135201|BANCO NUEVE");
        // reloadPending false shows the reload after the form already ran before the click
        // returned.
        EXPECT_FALSE(QzForm::instance<WDATOS2>().reloadPending());

        // Modificar acts on the selected row; the list then starts again at its first row.
        cbuGrid().setFocus();
        // In CBU order row 1 is 0110…, so Modificar edits that account, moving it from AR-009 to
        // AR-003.
        cbuGrid().setRow(1);
        EXPECT_EQ(tab().selectedCbu, "0110000040000000000002");
        d.whenShown(CbuForm, [] {
            FormDriver::type(CbuForm, "edtQZA115", "AR-003");
            FormDriver::click(CbuForm, "Btn_enter");
        });
        FormDriver::click(Sheet, "Btn_modificar4");
        EXPECT_EQ(listed().at(1), "0110000040000000000002|BANCO TRES");
        // After the form, the reload puts the cursor back on row 0, and the selection follows it
        // to 0070….
        EXPECT_EQ(cbuGrid().Row(), 0);
        EXPECT_EQ(tab().selectedCbu, "0070123450000001234567");

        // Eliminar through its command, answered Yes.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbYes);
        command("BorrarCBU");
        EXPECT_EQ(listed().first(), "0110000040000000000002|BANCO TRES");
    });
    // Counted after the sheet closes: three accounts added here, minus the one deleted.
    EXPECT_EQ(countOf("IBCBU", Taxpayer), 2);
}

// CBUs differ only in a nine-digit zero-padded counter, so text order equals number order. The
// first load stops at ListGrid::PageSize and is not exhausted.
TEST_F(CbuTabTest, MoreThanAPageOfAccountsLoadsPageByPage) {
    for (int i = 0; i < 150; ++i)
        addAccount(Taxpayer, QString("0070123450000%1").arg(i, 9, 10, QChar('0')), "AR-003");
    open([&] {
        EXPECT_EQ(tab().lastLine(), ListGrid::PageSize);
        EXPECT_FALSE(tab().exhausted());
        cbuGrid().setFocus();
        // Ctrl+End goes to the end of the list, which loads the remaining pages; settle lets the
        // queued events run before the counts are read.
        QTest::keyClick(&cbuGrid(), Qt::Key_End, Qt::ControlModifier);
        FormDriver::settle();
        EXPECT_EQ(tab().lastLine(), 149);
        EXPECT_EQ(cbuGrid().Rows(), 150);
        EXPECT_EQ(listed().last(), "0070123450000000000149|BANCO TRES");
    });
}

// The tab with the shipped pictures; the sheet is saved when QZ_SCREENSHOT_DIR names a folder.
TEST_F(CbuTabTest, TheTabShowsItsPicturesAndWholeTexts) {
    addAccount(Taxpayer, "0070123450000001234567", "AR-003");
    // Points the picture path at the shipped pictures so the buttons can find their icons; it is
    // cleared after the sheet closes so later cases start without it.
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    QStringList withoutPicture, clipped;
    QPixmap shot;
    open([&] {
        for (const char* b : {"Btn_agregar4", "Btn_modificar4", "Btn_borrar4"})
            if (FormDriver::control<QPushButton>(Sheet, b)->icon().isNull()) withoutPicture << b;
        FormDriver::settle();
        // clippedTexts lists texts in the tab's frame that do not fit their widgets; the list must
        // be empty.
        clipped = qzui::clippedTexts(tab().frame());
        shot = d.main().grab();
    });
    Qz_GraphPath.clear();
    EXPECT_TRUE(withoutPicture.isEmpty()) << withoutPicture.join(", ").toStdString();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(", ").toStdString();
    const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
    // The screenshot is written only when QZ_SCREENSHOT_DIR is set.
    if (!dir.isEmpty()) shot.save(QDir(dir).filePath("bank-accounts-tab.png"));
}
