// The agents query panel driven through its widgets on a real data file: search by CUIT and
// by name, the group preset and the active-only box, selection, cancel and the import button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "platform/forms/MsgBox.h"
#include "reference/WTABLAAGENTE.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "frame/MainForm.h"
#include "frame/VAVEREZ.h"
#include "support/DataFolder.h"
#include "PanelTestSupport.h"

namespace {

using qzreftest::addAgent;
using qzreftest::column;
// The form name FormDriver uses to find this panel and its controls, and the name whenShown waits
// for.
const char* const Panel = "WTABLAAGENTE";
// Column indexes for column(). cFecFin is 4, where RB-002's end date shows as "30/06/2015" in the
// expected lists.
enum { cAgente, cCuit, cNombre, cFecIni, cFecFin, cGrupo };

class AgentsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Five agents in three groups, added out of code order so the sorted lists show the
        // panel's own ordering. RB-001 and PB-001 share a CUIT, so one CUIT search finds both.
        // RB-002 is the only one with an end date, so the active-only box hides it.
        addAgent("RB-003", "RETENEDOR TRES", "RB", Currency(30333333338LL));
        addAgent("RB-001", "RETENEDOR UNO", "RB", Currency(30111111118LL));
        addAgent("RB-002", "RETENEDOR DOS VIEJO", "RB", Currency(30222222223LL), Date::fromYmd(2015, 6, 30));
        addAgent("PB-001", "Percibe Uno", "PB", Currency(30111111118LL));
        addAgent("AR-009", "BANCO NUEVE", "AR", Currency(30999999995LL));
    }

    // Opens the panel, runs `steps` once it is shown, and returns when it has closed.
    QString open(Integer tipo, Integer grupo, const QString& code, const std::function<void()>& steps) {
        // QZObjDsp takes the code by reference and writes the chosen code back. Working on a copy
        // lets each test compare what comes back with what it passed in.
        QString agagen = code;
        // The steps must be registered before QZObjDsp, because that call only returns after the
        // panel has closed.
        d_.whenShown(Panel, steps);
        WTABLAAGENTE::QZObjDsp(agagen, tipo, grupo);
        return agagen;
    }

    // Short form of FormDriver::control for this panel, giving a plain QWidget for visibility and
    // enabled checks.
    static QWidget* control(const char* name) { return FormDriver::control(Panel, name); }

    // Members are built in declaration order, so the data folder exists before the driver and
    // before SetUp writes agents into it.
    qztest::DataFolder folder_;
    FormDriver d_;
    // Another form counted open (the menu form, in the program): closing a panel then does
    // not end the program, and the panel hands its values back.
    bool counted_ = (FormDriver::keepProgramOpen(), true);
};

TEST_F(AgentsPanel, FromTheMenuItListsNothingUntilACuitIsTyped) {
    QString shownCount;
    QStringList byCuit;
    QStringList afterSecondEnter;
    QStringList afterRefresh;
    // "CALLER" is no agent code, so its coming back unchanged can only mean nothing was selected.
    const QString code = open(0, 0, "CALLER", [&] {
        EXPECT_FALSE(control("Btnselec")->isVisible());
        auto* groups = FormDriver::control<QComboBox>(Panel, "cmbQZVXgrupo");
        EXPECT_TRUE(groups->isEnabled());
        EXPECT_EQ(groups->currentText(), "Todos");
        EXPECT_TRUE(FormDriver::control<QCheckBox>(Panel, "chkQZVActivos")->isChecked());
        EXPECT_TRUE(control("edtQZVAgcuit")->isVisible());
        EXPECT_FALSE(control("edtQZVAgnombre")->isVisible());
        // Opened from the menu, the grid starts with no rows, even though five agents exist.
        EXPECT_TRUE(column(Panel, cAgente).isEmpty());

        // The box gets focus and pending events run before typing, as when a user moves into it.
        FormDriver::focus(Panel, "edtQZVAgcuit");
        FormDriver::settle();
        FormDriver::type(Panel, "edtQZVAgcuit", "30111111118");  // replaces the CUIT shown
        // Return starts the search. settle lets the queued reload finish before the grid is read.
        FormDriver::key(Panel, "edtQZVAgcuit", Qt::Key_Return);
        FormDriver::settle();
        byCuit = column(Panel, cAgente);
        shownCount = FormDriver::control<QLineEdit>(Panel, "edtQZVCantidad")->text().trimmed();
        // The typed digits come back in the dashed CUIT form, and the grid shows the same form.
        EXPECT_EQ(FormDriver::control<QLineEdit>(Panel, "edtQZVAgcuit")->text(), "30-11111111-8");
        EXPECT_EQ(column(Panel, cCuit).value(0), "30-11111111-8");

        // Enter without a change does not read the table again; the refresh button does.
        addAgent("RB-050", "OTRO CON EL MISMO CUIT", "RB", Currency(30111111118LL));
        // The text is unchanged since the last search, so this Enter leaves the list as it was.
        // RB-050 only appears after the refresh below.
        FormDriver::key(Panel, "edtQZVAgcuit", Qt::Key_Return);
        FormDriver::settle();
        afterSecondEnter = column(Panel, cAgente);
        FormDriver::click(Panel, "Btn_refresh");
        afterRefresh = column(Panel, cAgente);
        // Cancel closes the panel, which lets QZObjDsp return and the checks below run.
        FormDriver::click(Panel, "Btn_cancel");
    });
    EXPECT_EQ(byCuit, (QStringList{"PB-001", "RB-001"}));
    EXPECT_EQ(shownCount, "2");
    EXPECT_EQ(afterSecondEnter, byCuit);
    EXPECT_EQ(afterRefresh, (QStringList{"PB-001", "RB-001", "RB-050"}));
    EXPECT_EQ(code, "CALLER") << "closing without Seleccionar keeps the caller's code";
}

TEST_F(AgentsPanel, FromARetentionFormItChoosesAmongRetentionAgents) {
    QStringList active;
    QStringList all;
    QStringList endDates;
    // "RB-777" is in no row, so the "RB-003" expected at the end can only come from the selection.
    const QString code = open(1, 1, "RB-777", [&] {
        EXPECT_TRUE(control("Btnselec")->isVisible());
        auto* groups = FormDriver::control<QComboBox>(Panel, "cmbQZVXgrupo");
        EXPECT_FALSE(groups->isEnabled());
        EXPECT_EQ(groups->currentText(), "Retenciones");

        // The first option switches to name search, swapping the CUIT box for the name box.
        FormDriver::click(Panel, "radQZVXopc1");
        EXPECT_TRUE(control("edtQZVAgnombre")->isVisible());
        EXPECT_FALSE(control("edtQZVAgcuit")->isVisible());
        // Enter on an empty name lists the whole locked group. Only RB-001 and RB-003 appear,
        // because RB-002 has an end date and PB/AR are other groups.
        FormDriver::key(Panel, "edtQZVAgnombre", Qt::Key_Return);
        FormDriver::settle();
        active = column(Panel, cAgente);

        // Clearing the active-only box and refreshing adds RB-002, with its end date.
        FormDriver::click(Panel, "chkQZVActivos");
        FormDriver::click(Panel, "Btn_refresh");
        all = column(Panel, cAgente);
        endDates = column(Panel, cFecFin);

        // Row indexes count from zero: in RB-001, RB-002, RB-003, row 2 is RB-003, the code
        // expected back.
        qzreftest::goToRow(Panel, 2);
        FormDriver::click(Panel, "Btnselec");
    });
    EXPECT_EQ(active, (QStringList{"RB-001", "RB-003"}));
    EXPECT_EQ(all, (QStringList{"RB-001", "RB-002", "RB-003"}));
    EXPECT_EQ(endDates, (QStringList{"", "30/06/2015", ""}));
    EXPECT_EQ(code, "RB-003");
}

// Its window has a close box, which closes it as its cancel button does, from the menu and
// from a retention form alike.
TEST_F(AgentsPanel, TheWindowsCloseBoxClosesItKeepingTheCallersCode) {
    // Both modes are tried: tipo 0 as from the menu, tipo 1 as from a retention form.
    for (Integer tipo : {0, 1}) {
        const QString code = open(tipo, tipo, "RB-777", [&] { FormDriver::clickCloseBox(Panel); });
        EXPECT_EQ(code, "RB-777") << tipo;
        // After the close box, the driver no longer finds the form.
        EXPECT_EQ(FormDriver::form(Panel), nullptr);
    }
}

TEST_F(AgentsPanel, NameSearchComparesLettersExactlyAndTheGroupBoxReloads) {
    QStringList capitals;
    QStringList perception;
    open(0, 0, "", [&] {
        FormDriver::click(Panel, "radQZVXopc1");
        // The search is case-sensitive, so the typed capitals "UNO" match "RETENEDOR UNO" but not
        // "Percibe Uno".
        FormDriver::type(Panel, "edtQZVAgnombre", "uno");  // typed letters become capitals
        FormDriver::key(Panel, "edtQZVAgnombre", Qt::Key_Return);
        FormDriver::settle();
        capitals = column(Panel, cAgente);

        auto* groups = FormDriver::control<QComboBox>(Panel, "cmbQZVXgrupo");
        // The name box is emptied first, so the reload depends on the group alone and PB-001 is
        // not filtered out by "UNO".
        FormDriver::control<QLineEdit>(Panel, "edtQZVAgnombre")->clear();
        // setCurrentIndex does not emit activated, which Qt sends only on user choice. The signal
        // is emitted by hand, as the panel reloads on activated. Index 2 is the group holding
        // PB-001.
        groups->setCurrentIndex(2);
        Q_EMIT groups->activated(2);
        FormDriver::settle();
        perception = column(Panel, cAgente);
        FormDriver::click(Panel, "Btn_cancel");
    });
    EXPECT_EQ(capitals, QStringList{"RB-001"}) << "\"Percibe Uno\" holds \"Uno\", not \"UNO\"";
    EXPECT_EQ(perception, QStringList{"PB-001"});
}

TEST_F(AgentsPanel, SeleccionarOnAnEmptyListHandsBackAnEmptyCode) {
    // Nothing has been searched, so the list is empty, and Seleccionar hands back "" in place of
    // "PB-777".
    const QString code = open(1, 2, "PB-777", [&] { FormDriver::click(Panel, "Btnselec"); });
    EXPECT_EQ(code, "");
}

TEST_F(AgentsPanel, ActualizarLoadsAnAgentsFileAndReloads) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("agentes.dat");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One agent line with six comma-separated fields: code, CUIT, group, start date, empty end
    // date and name.
    f.write("\"RB-100\",30100000009,\"RB\",\"20200101\",\"\",\"NUEVO RETENEDOR\"\n");
    f.close();

    QStringList cancelled;
    QStringList loaded;
    QStringList messages;
    open(1, 1, "", [&] {
        // Name search plus refresh fills the list, showing what the cancelled import leaves in
        // place.
        FormDriver::click(Panel, "radQZVXopc1");
        FormDriver::click(Panel, "Btn_refresh");

        // The file dialog is told to report cancel. The queued OK answers the "Cancela" message,
        // and the list stays RB-001, RB-003.
        QZCMDDLG_MOD::DialogSeam::queueCancel();
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Panel, "Btn_actualizar");
        cancelled = column(Panel, cAgente);
        messages << FormDriver::takeMessages();

        // This time the dialog returns the file. The table is replaced as a whole, so only RB-100
        // is left after the reload.
        QZCMDDLG_MOD::DialogSeam::queueFile(path);
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Panel, "Btn_actualizar");
        loaded = column(Panel, cAgente);
        messages << FormDriver::takeMessages();
        FormDriver::click(Panel, "Btn_cancel");
    });
    EXPECT_EQ(cancelled, (QStringList{"RB-001", "RB-003"}));
    EXPECT_EQ(loaded, QStringList{"RB-100"});
    EXPECT_EQ(messages, (QStringList{"Cancela", "Tabla Actualizada"}));
}

TEST(AgentsPanelMenu, TheMenuEntryOpensThePanelToConsult) {
    qztest::DataFolder folder;
    FormDriver d;
    // The menu form is opened first, so the panel can be reached through the menu's command
    // routing.
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    bool opened = false;
    d.whenShown(Panel, [&] {
        opened = true;
        EXPECT_EQ(FormDriver::form(Panel)->windowTitle(), "Consulta de Agentes");
        EXPECT_FALSE(FormDriver::control(Panel, "Btnselec")->isVisible());
        EXPECT_TRUE(FormDriver::control(Panel, "cmbQZVXgrupo")->isEnabled());
        EXPECT_FALSE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
        FormDriver::click(Panel, "Btn_cancel");
    });
    // routeCommand returns only after the panel has closed, so opened is already set when it is
    // checked.
    d.main().routeCommand("Tablaagentes");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
}

}  // namespace
