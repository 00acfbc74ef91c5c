// The registry through which subsystems join the program: a name a subsystem registers is
// what the menu form's entry and the open by name reach; an unregistered name still answers
// as a panel that is not part of the program.
#include <gtest/gtest.h>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/ProbeForms.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "taxpayer/Registration.h"

namespace {

void showMenuForm() {
    QZ_DISP_MOD::ChangeFormCount(1);
    VAVEREZ::QZObjDsp();
    QZ_DISP_MOD::ChangeFormCount(-1);
}

// Opens the probe form as a registered panel would, and says whether it was shown.
struct ProbePanel {
    bool shown = false;
    void open(FormDriver& d) {
        d.whenShown("TPROBE", [this] {
            shown = true;
            FormDriver::click("TPROBE", "Btn_cancel");
        });
        QString text;
        Integer num = 0;
        TPROBE::QZObjDsp(text, num);
    }
};

TEST(Registry, TheMenuEntryOpensTheFormItsSubsystemRegisteredUnderTheName) {
    // The program's own roll is registered again afterwards, for the tests that follow.
    struct RestoreRoll {
        ~RestoreRoll() { qzregistry::registerTaxpayer(); }
    } restoreRoll;
    FormDriver d;
    showMenuForm();
    ProbePanel panel;
    qzregistry::addForm("WCONTRIB", [&] { panel.open(d); });
    d.main().routeCommand("Datos");
    EXPECT_TRUE(panel.shown);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());

    panel.shown = false;
    QZ_DISP_MOD::OpenByName("WCONTRIB");
    EXPECT_TRUE(panel.shown);

    qzregistry::removeForm("WCONTRIB");
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Datos");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Opcion no disponible"});
    EXPECT_EQ(FormDriver::form("VAVEREZ")->actionFlag, QzFalse);
    EXPECT_FALSE(d.watchdogFired());
}

TEST(Registry, AMenuEntryGetsTheMenuFormAndRunsUnderItsActionFlag) {
    FormDriver d;
    showMenuForm();
    VAVEREZ* seen = nullptr;
    Integer actionWhileOpen = QzFalse;
    qzregistry::addMenuEntry("WFRM01", [&](VAVEREZ& menu) {
        seen = &menu;
        actionWhileOpen = menu.actionFlag;
    });
    d.main().routeCommand("Determina");
    qzregistry::removeMenuEntry("WFRM01");
    EXPECT_EQ(seen, FormDriver::form("VAVEREZ"));
    EXPECT_EQ(actionWhileOpen, QzTrue);  // the menu form cannot be closed while its panel is open
    EXPECT_EQ(FormDriver::form("VAVEREZ")->actionFlag, QzFalse);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(Registry, ProceduresOpenByNameButOnlyFormsAreListedAsForms) {
    int runs = 0;
    qzregistry::addProcedure("PPROBE", [&] { ++runs; });
    EXPECT_TRUE(qzregistry::openForm("PPROBE"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(qzregistry::formNames().contains("PPROBE"));
    qzregistry::addForm("PPROBE", [&] { ++runs; });  // the same name again, now a form
    EXPECT_TRUE(qzregistry::formNames().contains("PPROBE"));
    qzregistry::removeForm("PPROBE");
    EXPECT_FALSE(qzregistry::openForm("PPROBE"));
    EXPECT_FALSE(qzregistry::formNames().contains("PPROBE"));

    const QStringList forms = qzregistry::formNames();
    EXPECT_TRUE(forms.contains("WVENCIMIENTOS"));
    EXPECT_FALSE(forms.contains("PACTVENCIM"));  // a procedure: it rebuilds a table
    EXPECT_TRUE(qzregistry::menuEntryNames().contains("WLOCALIDAD"));
}

TEST(Registry, EverySubsystemsTablesAreDeclaredOnceInRegistrationOrder) {
    const QList<qzdb::TableDef> tables = qzregistry::tables();
    QStringList names;
    for (const qzdb::TableDef& t : tables) names << t.name.toUpper();
    EXPECT_EQ(names.removeDuplicates(), 0);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), "IBANOS");  // the frame registers first
    EXPECT_TRUE(names.contains("IBMAE"));
}

}  // namespace
