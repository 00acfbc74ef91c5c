// The menu bar and toolbar classes, the main and default menus, and the command routing of
// the main window, through the real main window and forms.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "frame/forms/ProbeForms.h"
#include "frame/BMNUBAR_MOD.h"
#include "frame/BQZM_MOD.h"
#include "frame/MainForm.h"
#include "frame/QZMenuBar.h"
#include "frame/QZToolBar.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"

namespace {

// Any name other than "WFREEPROBE" selects the QZMENUPROBE instance. The kind and own entries are
// set before the display because the menu is built from them when the form shows. The returned
// reference is the form's single instance.
ProbeForm& showFree(const QString& which, QzMenuKind kind, QList<QzOwnMenuEntry> own = {}) {
    ProbeForm* f = which == "WFREEPROBE" ? static_cast<ProbeForm*>(&QzForm::instance<WFREEPROBE>())
                                         : static_cast<ProbeForm*>(&QzForm::instance<QZMENUPROBE>());
    f->kind = kind;
    f->own = std::move(own);
    if (which == "WFREEPROBE")
        WFREEPROBE::QZObjDsp();
    else
        QZMENUPROBE::QZObjDsp();
    return *f;
}

QStringList topLevelTitles(MainForm& m) {
    QStringList titles;
    for (QAction* a : m.menuBar()->actions()) {
        if (a->isVisible()) titles << a->text();
    }
    return titles;
}

QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    // A separator is listed as "-", so the expected lists show where separators sit.
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

// Returns the first top-level menu with that exact title, caption mark included, or nullptr when
// there is none.
QMenu* topMenu(MainForm& m, const QString& title) {
    for (QAction* a : m.menuBar()->actions()) {
        if (a->text() == title && a->menu()) return a->menu();
    }
    return nullptr;
}

}  // namespace

TEST(MainMenu, TheMenuFormBuildsTheWholeMainMenuWithItsCaptions) {
    FormDriver d;
    FormDriver::openMenuForm();
    MainForm& m = d.main();
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
    EXPECT_EQ(Qz_ToolName, "BMNUBAR");
    EXPECT_EQ(topLevelTitles(m),
              (QStringList{"&Padrón", "&Liquidación", "Ma&ntenimiento", "Consulta", "Ayuda", " "}));
    EXPECT_EQ(itemTexts(topMenu(m, "&Padrón")), (QStringList{"&Contribuyentes", "&Salir"}));
    EXPECT_EQ(itemTexts(topMenu(m, "&Liquidación")),
              (QStringList{"&Determinación", "&Retenciones/Percepciones", "Pago a Cuenta/Crédito Fiscal",
                           "Generacion DDJJ"}));
    EXPECT_EQ(itemTexts(topMenu(m, "Ma&ntenimiento")),
              (QStringList{"&Localidades", "Tablas de Agentes", "Tabla de Vencimientos",
                           "Actualiza Tasas de Interes", "Salvar Datos del Sistema",
                           "Restaurar Datos del Sistema"}));
    EXPECT_EQ(itemTexts(topMenu(m, "Consulta")),
              (QStringList{"Normativa", "Contenido de Nueva Version", "Nomenclador de Actividades",
                           "Links de Utilidad"}));
    EXPECT_EQ(itemTexts(topMenu(m, "Ayuda")), (QStringList{"Manual", "Visual", "Acerca de"}));
    // "Id_visual" has its own QMenu, and the three visual programs sit under it.
    QMenu* visual = Qz_MenuBar->GetHandle("Id_visual");
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(itemTexts(visual), (QStringList{"Alta de Contribuyente", "Nueva DDJJ", "Generación DDJJ"}));
    // The mnuQZ menu is present in the main menu, but its entry is disabled.
    EXPECT_FALSE(m.mnuQZ()->menuAction()->isEnabled());
    EXPECT_EQ(Qz_MenuBar->ItemTotal(), 28);
    EXPECT_EQ(Qz_MenuBar->CurrentForm, "VAVEREZ");
    // GetLevel returns 0 for an id with no entry. Qz_actions belongs only to the default menu.
    EXPECT_EQ(Qz_MenuBar->GetLevel("Qz_actions"), 0);
    EXPECT_EQ(Qz_MenuBar->entry(1).state, 0);  // index 1 stays empty
    // The main toolbar: three placeholders and two separators, hidden at start.
    EXPECT_EQ(m.qztbr()->actions().size(), 5);
    EXPECT_TRUE(m.qztbr()->isHidden());
}

TEST(DefaultMenu, BuildsItsMenusAndTheFormsOwnEntriesUnderActions) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f =
        showFree("WFREEPROBE", QzMenuKind::Default,
                 {{"&Seleccionar", "Seleccionar"}, {"&Nuevo", "Nuevo"}, {"&Modificar", "Modificar"}});
    MainForm& m = d.main();
    // Showing a Default-kind form replaces the main menu with QZDefMenu.
    EXPECT_EQ(Qz_MenuName, "QZDefMenu");
    EXPECT_EQ(topLevelTitles(m),
              (QStringList{"&Archivo", "&Editar", "&Ver", "A&cciones", "Ven&tana", "A&yuda", " "}));
    EXPECT_EQ(itemTexts(topMenu(m, "&Archivo")), (QStringList{"C&errar", "Sa&lir"}));
    EXPECT_EQ(itemTexts(topMenu(m, "&Editar")),
              (QStringList{"Cor&tar\tCtrl+X", "&Copiar\tCtrl+C", "&Pegar\tCtrl+V", "Suprimir", "-",
                           "Seleccionar &Todo"}));
    EXPECT_EQ(itemTexts(topMenu(m, "&Ver")), (QStringList{"&Anterior", "&Siguiente", "&Primero", "&Ultimo",
                                                          "-", "Barra de Botones", "Barra de Estado"}));
    EXPECT_EQ(itemTexts(topMenu(m, "A&cciones")),
              (QStringList{"Confir&mar", "Seleccionar", "Renovar", "Eliminar Registro", "&Seleccionar",
                           "&Nuevo", "&Modificar"}));
    EXPECT_EQ(itemTexts(topMenu(m, "Ven&tana")), (QStringList{"&Cascada", "Ordenar &Iconos"}));
    EXPECT_EQ(itemTexts(topMenu(m, "A&yuda")),
              (QStringList{"&Contenido", "&Buscar ...", "-", "&Acerca de "}));
    // Entry 18 is "Barra de Botones" and entry 19 is "Barra de Estado", the same indices the
    // toolbar and status bar toggles use below.
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzTrue);  // "Barra de Estado" starts checked
    EXPECT_EQ(Qz_MenuBar->entry(18).checked, QzFalse);
    EXPECT_EQ(Qz_MenuBar->GetLevel("Qz_sep"), 9);  // the first of the three
    EXPECT_EQ(Qz_MenuBar->ItemCount(), 35);
    // The form's three own entries follow the built-in ones, the first at index 33.
    EXPECT_EQ(Qz_MenuBar->entry(33).id, "Seleccionar");
    EXPECT_EQ(Qz_MenuBar->CurrentForm, f.formName());

    // An own entry reaches the form's QZDspMnu.
    f.ownIds = QStringList{"Nuevo"};
    // Only ids listed in ownIds are recorded by the probe. "Nuevo" is listed, so it must arrive
    // once in commands.
    FormDriver::clickMenu("Nuevo");
    EXPECT_EQ(f.commands, QStringList{"Nuevo"});
}

// A form that declares its own commands and leaves them to the base.
class WCMDPROBE : public QzForm {
public:
    WCMDPROBE() : QzForm("WCMDPROBE") {
        // When reenter is set, this command sends itself again while it is still running. The
        // nested call must be dropped.
        addMenuCommand("&Uno", "Uno", [this] {
            ++runs;
            QString again = "Uno";  // the same command arriving while this one runs
            if (reenter) QZDspMnu(again);
        });
        // Dos only sets closeRequest. The base class unloads the form after the command returns.
        addMenuCommand("&Dos", "Dos", [this] { closeRequest = QzTrue; });
    }
    static void QZObjDsp() { instance<WCMDPROBE>().displayFree(); }
    int runs = 0;
    bool reenter = false;

protected:
    // The Default kind puts the declared commands under A&cciones.
    QzMenuKind menuKind() const override { return QzMenuKind::Default; }
};

TEST(DefaultMenu, DeclaredOwnCommandsAreListedAndRunOnceUnderTheEventGuard) {
    FormDriver d;
    FormDriver::openMenuForm();
    WCMDPROBE::QZObjDsp();
    auto& f = QzForm::instance<WCMDPROBE>();
    // mid(4) skips the four built-in action entries, so only the declared ones are compared.
    EXPECT_EQ(itemTexts(topMenu(d.main(), "A&cciones")).mid(4), (QStringList{"&Uno", "&Dos"}));
    f.reenter = true;
    FormDriver::clickMenu("Uno");
    EXPECT_EQ(f.runs, 1);  // the nested one was dropped
    // The guard is back to QzFalse once the outer command ends, so the next click runs normally.
    EXPECT_EQ(f.eventGuard, QzFalse);
    f.reenter = false;
    FormDriver::clickMenu("Uno");
    EXPECT_EQ(f.runs, 2);
    FormDriver::clickMenu("Dos");  // a command that asks to close: the form unloads after it
    EXPECT_EQ(FormDriver::form("WCMDPROBE"), nullptr);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(MainMenu, OwnEntriesOfAFormUnderTheMainMenuDoNotShow) {
    FormDriver d;
    FormDriver::openMenuForm();
    showFree("WFREEPROBE", QzMenuKind::Main, {{"&Seleccionar", "Seleccionar"}});
    // Under the main menu the own entry gets no index; GetLevel returning 0 shows that.
    EXPECT_EQ(Qz_MenuBar->ItemCount(), 29);
    EXPECT_EQ(Qz_MenuBar->GetLevel("Seleccionar"), 0);
}

TEST(MenuSwitch, SameKindKeepsTheMenusOtherKindRebuildsThem) {
    FormDriver d;
    FormDriver::openMenuForm();
    // The handle is kept so that reference equality can show whether the same-kind switch rebuilt
    // the menu.
    QMenu* padron = Qz_MenuBar->GetHandle("Qz_file");
    ASSERT_NE(padron, nullptr);
    ProbeForm& mainKind = showFree("qz_menu", QzMenuKind::Main);
    EXPECT_EQ(Qz_MenuBar->GetHandle("Qz_file"), padron);  // not rebuilt
    EXPECT_EQ(Qz_MenuBar->CurrentForm, mainKind.formName());

    showFree("WFREEPROBE", QzMenuKind::Default);
    EXPECT_EQ(Qz_MenuName, "QZDefMenu");
    // "Datos" exists only in the main menu, so 0 here shows the menu was rebuilt as the default
    // one, and a value above 0 later shows the main menu is back.
    EXPECT_EQ(Qz_MenuBar->GetLevel("Datos"), 0);
    EXPECT_GT(Qz_MenuBar->GetLevel("Qz_actions"), 0);

    // Back to the menu form: the main menu comes back.
    d.main().mdiArea()->setActiveSubWindow(FormDriver::form("VAVEREZ")->subWindow());
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
    EXPECT_GT(Qz_MenuBar->GetLevel("Datos"), 0);
    EXPECT_EQ(Qz_MenuBar->CurrentForm, "VAVEREZ");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(MenuStates, EachFormFindsItsMenuAsItLeftItAcrossActivation) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& a = showFree("WFREEPROBE", QzMenuKind::Default);
    ProbeForm& b = showFree("qz_menu", QzMenuKind::Default);
    MainForm& m = d.main();
    // B is active: hide the status bar from its menu; the mark goes off.
    FormDriver::clickMenu("Qz_statusbar");
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzFalse);
    Qz_MenuBar->Enable("Qz_delrec", QzFalse);

    m.mdiArea()->setActiveSubWindow(a.subWindow());
    EXPECT_EQ(Qz_MenuBar->CurrentForm, a.formName());
    // A never disabled entry 23, so its own saved state shows it enabled.
    EXPECT_EQ(Qz_MenuBar->entry(23).enabled, QzTrue);  // A's own state
    // The bar's mark shows the bar, hidden under B, whatever A's menu held.
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzFalse);

    m.mdiArea()->setActiveSubWindow(b.subWindow());
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzFalse);  // B's state restored
    EXPECT_EQ(Qz_MenuBar->entry(23).enabled, QzFalse);
    // The restored state reaches the QAction as well as the entry record.
    EXPECT_FALSE(Qz_MenuBar->entry(23).action->isEnabled());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(MenuStates, LoadStatusWhileTheUserFormIsMaximisedChangesNothing) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& a = showFree("WFREEPROBE", QzMenuKind::Default);
    // The toolbar mark is saved as checked and then cleared. A load while the user form is
    // maximised must leave it cleared, and a load after showNormal brings the checked state back.
    Qz_MenuBar->Check("Qz_toolbar", QzTrue);
    Qz_MenuBar->SaveStatus("SAVED");
    Qz_MenuBar->Check("Qz_toolbar", QzFalse);
    a.subWindow()->showMaximized();
    Qz_MenuBar->LoadStatus("SAVED");
    EXPECT_EQ(Qz_MenuBar->entry(18).checked, QzFalse);
    a.subWindow()->showNormal();
    Qz_MenuBar->LoadStatus("SAVED");
    EXPECT_EQ(Qz_MenuBar->entry(18).checked, QzTrue);
}

TEST(MenuBarClass, EntriesItemsAndLookups) {
    FormDriver d;
    MainForm& m = d.main();
    // The command menu is shown without the menu form, so the test builds and binds its own
    // entries.
    m.showCommandMenu();
    QZMenuBar& mb = *Qz_MenuBar;
    mb.setItemCount(12);
    mb.setItemTotal(12);
    mb.setTargetForm(&m);
    mb.AddMnu(0, 1, "&Top", "top", QzTrue, QzTrue, QzTrue, QzFalse, QzFalse, "");
    // A second AddMnu at an index that is already used is ignored, so entry 1 keeps "top".
    mb.AddMnu(0, 1, "&Again", "again", QzTrue, QzTrue, QzTrue, QzFalse, QzFalse, "");  // same index: once
    EXPECT_EQ(mb.entry(1).id, "top");
    for (Integer i = 0; i < 10; ++i) {
        // The ten items take entries 2 to 11 and get item indices 0 to 9. QZMnuId maps an item
        // index back to its id, and nextItem becomes 10.
        mb.AddMnu(1, Integer(2 + i), QString("Item %1").arg(i), QString("id%1").arg(i), QzFalse, QzTrue,
                  QzTrue, QzFalse, QzFalse, "");
    }
    for (Integer i = 0; i < 10; ++i) {
        EXPECT_EQ(mb.entry(Integer(2 + i)).itemIndex, i);
        EXPECT_EQ(mb.QZMnuId(i), QString("id%1").arg(i));
    }
    EXPECT_EQ(mb.nextItem(), 10);
    // An item index with no item gives an empty id.
    EXPECT_EQ(mb.QZMnuId(57), "");
    EXPECT_EQ(mb.GetLevel("nothing"), 0);
    mb.Check("nothing", QzTrue);  // no such entry: nothing happens
    // The items are deleted from the last one back. nextItem then drops to 0, but each entry keeps
    // its id with state 0, and its item index no longer resolves.
    for (Integer i = 11; i >= 2; --i) mb.DelMnu(i, 0);
    EXPECT_EQ(mb.nextItem(), 0);
    EXPECT_EQ(mb.entry(5).id, "id3");  // the id stays after deletion
    EXPECT_EQ(mb.entry(5).state, 0);
    EXPECT_EQ(mb.QZMnuId(3), "");
    // Entries are only created while bound.
    mb.ClearMenu(QzTrue);
    EXPECT_FALSE(mb.bound());
    mb.setItemCount(2);
    mb.AddMnu(0, 1, "X", "x", QzTrue, QzTrue, QzTrue, QzFalse, QzFalse, "");
    EXPECT_EQ(mb.entry(1).state, 0);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(MenuStates, AMismatchOfSavedIdsIsReportedPerEntry) {
    FormDriver d;
    MainForm& m = d.main();
    m.showCommandMenu();
    QZMenuBar& mb = *Qz_MenuBar;
    mb.setItemCount(3);
    mb.setTargetForm(&m);
    mb.AddMnu(0, 1, "A", "a", QzTrue, QzTrue, QzTrue, QzFalse, QzFalse, "");
    mb.AddMnu(1, 2, "B", "b", QzFalse, QzTrue, QzTrue, QzTrue, QzFalse, "");
    mb.AddMnu(1, 3, "C", "c", QzFalse, QzTrue, QzTrue, QzFalse, QzFalse, "");
    // The status is saved as "F" and the same three indices are rebuilt. Entry 2 now has the id
    // "other", and entry 3 differs in one flag.
    mb.SaveStatus("F");
    mb.setItemCount(3);
    mb.setTargetForm(&m);
    mb.AddMnu(0, 1, "A", "a", QzTrue, QzTrue, QzTrue, QzFalse, QzFalse, "");
    mb.AddMnu(1, 2, "B2", "other", QzFalse, QzTrue, QzTrue, QzFalse, QzFalse, "");
    mb.AddMnu(1, 3, "C", "c", QzFalse, QzTrue, QzFalse, QzFalse, QzFalse, "");
    // LoadStatus reports the id mismatch in a single message box, so one answer is queued for it.
    FormDriver::answer(qzui::vbOK);
    mb.LoadStatus("F");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Menu Bar exception: No matching data"});
    // The mismatch is limited to entry 2. Entry 3 still gets its saved enabled value back.
    EXPECT_EQ(mb.entry(3).enabled, QzTrue);  // the others are restored
}

TEST(Routing, MenuIdsReachTheActiveFormAndQzIdsTheBuiltInCommands) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Main);
    // The probe records only ids listed in ownIds. "Determina" has no "QZ" prefix, so it goes to
    // the active form.
    f.ownIds = QStringList{"Determina"};
    FormDriver::clickMenu("Determina");
    EXPECT_EQ(f.commands, QStringList{"Determina"});

    // Ids beginning "QZ" in any case go to the built-in commands, which match exactly.
    d.main().routeCommand("qz_prev");
    // These two ids have the QZ prefix in a different case. The built-ins match exactly, so
    // neither one moves the form nor ends the program.
    d.main().routeCommand("QZ_EXIT");
    EXPECT_TRUE(f.moves.isEmpty());
    EXPECT_EQ(f.commands, QStringList{"Determina"});
    EXPECT_EQ(FormDriver::endCount(), 0);
    d.main().routeCommand("Qz_next");
    d.main().routeCommand("Qz_confirm");
    // Qz_next gives code 1 and Qz_confirm gives code 7, the codes listed in the next test.
    EXPECT_EQ(f.moves, (QList<int>{1, 7}));
}

TEST(Routing, NavigationIdsMapToTheirCodes) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Default);
    // The codes follow the order of this list: Qz_prev is 0 and Qz_confirm is 7.
    const QStringList ids = {"Qz_prev",    "Qz_next",   "Qz_first",  "Qz_last",
                             "Qz_refresh", "Qz_select", "Qz_delrec", "Qz_confirm"};
    for (const QString& id : ids) FormDriver::clickMenu(id);
    EXPECT_EQ(f.moves, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(Routing, AChildWindowThatIsNotAFormAnswersOpcionNoDisponible) {
    FormDriver d;
    auto* plain = new QWidget;
    // The active child is a plain widget rather than a QzForm. Both a form id and a QZ id
    // therefore answer with one message each, and one answer is queued before each command.
    QMdiSubWindow* sub = d.main().mdiArea()->addSubWindow(plain);
    sub->show();
    d.main().mdiArea()->setActiveSubWindow(sub);
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Datos");
    FormDriver::answer(qzui::vbOK);
    d.main().routeCommand("Qz_next");
    EXPECT_EQ(FormDriver::takeMessages(), (QStringList{"Opcion no disponible", "Opcion no disponible"}));
    // Deleting the subwindow also deletes the plain widget it holds.
    delete sub;
}

TEST(Routing, CommandsWithNoActiveFormDoNothing) {
    FormDriver d;
    // No subwindow is active, so every command is dropped silently.
    d.main().routeCommand("Datos");
    d.main().routeCommand("Qz_next");
    d.main().routeCommand("Qz_cut");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// Every panel of the menu form is part of the program now; each entry is tested with the panel
// it opens.
TEST(MenuForm, ASubmenuSendsNoCommandOfItsOwn) {
    FormDriver d;
    FormDriver::openMenuForm();
    // "Visual" is a submenu: choosing it sends no command of its own.
    FormDriver::clickMenu("Id_visual");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST(MenuForm, SalirEndsTheProgram) {
    FormDriver d;
    FormDriver::openMenuForm();
    FormDriver::clickMenu("Qz_exit");
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_EQ(FormDriver::form("VAVEREZ"), nullptr);
}

TEST(MenuForm, EscOnTheMenuFormWithNoOtherFormEndsTheProgram) {
    FormDriver d;
    FormDriver::openMenuForm();
    // The menu form is the only form counted, so Escape on it brings the count to 0 and ends the
    // program once.
    EXPECT_EQ(Qz_FormCount, 1);
    QzForm* menu = FormDriver::form("VAVEREZ");
    menu->setFocus();
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(Qz_FormCount, 0);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(MenuForm, ClosingIsRefusedWhileAPanelItOpenedIsOpen) {
    FormDriver d;
    FormDriver::openMenuForm();
    auto* menu = static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"));
    bool refused = false;
    d.whenShown("TPROBE", [&] {
        refused = !menu->UnloadForm(vbFormControlMenu);
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    // As a command member does: the action flag around a waiting panel.
    menu->actionFlag = QzTrue;
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    menu->actionFlag = QzFalse;
    EXPECT_TRUE(refused);
    EXPECT_EQ(FormDriver::endCount(), 0);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(MenuForm, SecondDisplayDoesNothingAndEnterRunsTheLoadCycle) {
    FormDriver d;
    FormDriver::openMenuForm();
    // A second display returns 0 and adds no form. Return on the menu form runs its load cycle and
    // leaves it loaded.
    EXPECT_EQ(VAVEREZ::QZObjDsp(), 0);
    EXPECT_EQ(d.main().loadedForms().size(), 1);
    QTest::keyClick(FormDriver::form("VAVEREZ"), Qt::Key_Return);
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(Qz_FormCount, 1);
}

TEST(MenuForm, TheStartUpUpgradesRunOnEveryStart) {
    int runs = 0;
    // The hook runs on every openMenuForm. Two separate FormDriver scopes therefore give two runs.
    // It is reset to nullptr so later tests run without it.
    VAVEREZ::setStartupUpgrades([&] { ++runs; });
    {
        FormDriver d;
        FormDriver::openMenuForm();
    }
    {
        FormDriver d;
        FormDriver::openMenuForm();
    }
    VAVEREZ::setStartupUpgrades(nullptr);
    EXPECT_EQ(runs, 2);
}

TEST(Accelerators, KeysGoThroughTheMainMenuKeyHookToTheActiveForm) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Main);
    f.setFocus();
    // F2 has no binding in the main menu, so the form receives an empty id.
    QTest::keyClick(f.findChild<QLineEdit*>("edtA"), Qt::Key_F2);
    // The main menu binds no key: the empty id reaches the form and matches nothing.
    EXPECT_EQ(f.commands, QStringList{""});
    QTest::keyClick(f.findChild<QLineEdit*>("edtA"), Qt::Key_Shift);
    EXPECT_EQ(f.commands.size(), 1);  // Shift, Ctrl and Alt alone are not looked up
    EXPECT_EQ(FormDriver::form("WFREEPROBE"), &f);
}

TEST(Accelerators, TheDefaultMenuKeyHookDoesNothing) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Default);
    // Under the default menu the same F2 reaches no command at all.
    QTest::keyClick(f.findChild<QLineEdit*>("edtA"), Qt::Key_F2);
    EXPECT_TRUE(f.commands.isEmpty());
}

TEST(Accelerators, MenuCaptionsCarryTheirAltLetters) {
    FormDriver d;
    FormDriver::openMenuForm();
    // "&" marks the Alt letter of each caption; the bar opens the menu on Alt+letter.
    QMenu* padron = Qz_MenuBar->GetHandle("Qz_file");
    ASSERT_NE(padron, nullptr);
    // The title and the menu action both keep the "&" mark. The menu bar uses it for the Alt
    // letter.
    EXPECT_EQ(padron->title(), "&Padrón");
    EXPECT_EQ(padron->menuAction()->text(), "&Padrón");
}

TEST(BuiltIns, ToolbarAndStatusBarTogglesKeepTheirChecksInStep) {
    FormDriver d;
    FormDriver::openMenuForm();
    showFree("WFREEPROBE", QzMenuKind::Default);
    MainForm& m = d.main();
    EXPECT_TRUE(m.qztbr()->isHidden());
    // Each toggle must change three things together: the bar's visibility, the entry's checked
    // record and the QAction's check mark.
    FormDriver::clickMenu("Qz_toolbar");
    EXPECT_FALSE(m.qztbr()->isHidden());
    EXPECT_EQ(Qz_MenuBar->entry(18).checked, QzTrue);
    EXPECT_TRUE(Qz_MenuBar->entry(18).action->isChecked());
    FormDriver::clickMenu("Qz_toolbar");
    EXPECT_TRUE(m.qztbr()->isHidden());
    EXPECT_EQ(Qz_MenuBar->entry(18).checked, QzFalse);
    EXPECT_FALSE(Qz_MenuBar->entry(18).action->isChecked());
    FormDriver::clickMenu("Qz_statusbar");
    EXPECT_TRUE(m.QzStatusBar()->isHidden());
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzFalse);
    FormDriver::clickMenu("Qz_statusbar");
    EXPECT_FALSE(m.QzStatusBar()->isHidden());
    EXPECT_EQ(Qz_MenuBar->entry(19).checked, QzTrue);
}

TEST(BuiltIns, EditCommandsActOnTheActiveTextBoxOnly) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Default);
    auto* edit = f.findChild<QLineEdit*>("edtA");
    edit->setText("HOLA MUNDO");
    edit->setFocus();
    // The selection (0, 4) covers "HOLA". Cutting it leaves " MUNDO", and pasting at position 0
    // rebuilds "HOLA MUNDO".
    edit->setSelection(0, 4);
    FormDriver::clickMenu("Qz_cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "HOLA");
    EXPECT_EQ(edit->text(), " MUNDO");
    edit->setCursorPosition(0);
    FormDriver::clickMenu("Qz_paste");
    EXPECT_EQ(edit->text(), "HOLA MUNDO");
    FormDriver::clickMenu("Qz_selectall");
    EXPECT_EQ(edit->selectedText(), "HOLA MUNDO");
    FormDriver::clickMenu("Qz_copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "HOLA MUNDO");
    // The selection starts at 4 and is 6 characters long, covering " MUNDO". Deleting it leaves
    // "HOLA".
    edit->setSelection(4, 6);
    FormDriver::clickMenu("Qz_delete");
    EXPECT_EQ(edit->text(), "HOLA");
    // Nothing selected: cutting empties the clipboard text.
    edit->deselect();
    FormDriver::clickMenu("Qz_cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "");
    // A combo box focused: nothing happens.
    QApplication::clipboard()->setText("KEEP");
    f.findChild<QComboBox*>("cmbC")->setFocus();
    FormDriver::clickMenu("Qz_cut");
    FormDriver::clickMenu("Qz_paste");
    EXPECT_EQ(QApplication::clipboard()->text(), "KEEP");
    EXPECT_EQ(f.findChild<QComboBox*>("cmbC")->currentText(), "UNO");
}

TEST(BuiltIns, CloseUnloadsTheActiveFormAndWindowCommandsArrange) {
    FormDriver d;
    FormDriver::openMenuForm();
    showFree("WFREEPROBE", QzMenuKind::Default);
    FormDriver::clickMenu("Qz_cascade");
    FormDriver::clickMenu("Qz_arrange");
    FormDriver::clickMenu("Qz_help");  // not a command
    FormDriver::clickMenu("Qz_close");
    EXPECT_EQ(FormDriver::form("WFREEPROBE"), nullptr);
    // Closing the probe leaves only the menu form counted. The menu form becomes active again and
    // brings back the main menu.
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(d.main().activeForm(), FormDriver::form("VAVEREZ"));
    EXPECT_EQ(Qz_MenuName, "BMNUBAR");
}

TEST(Toolbar, TheDefaultToolbarLoadsItsPicturesOnceAndSkipsMissingOnes) {
    QTemporaryDir pictures;
    // Four of the five default pictures are written, and "Help.bmp" is left out. The list
    // therefore holds 4 images, and the help button gets a null icon.
    for (const char* name : {"Cut.bmp", "Copy.bmp", "Paste.bmp", "Paint.bmp"}) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(pictures.filePath(name), "BMP"));
    }
    Qz_GraphPath = pictures.path() + "/";
    FormDriver d;
    FormDriver::openMenuForm();
    showFree("WFREEPROBE", QzMenuKind::Default);
    MainForm& m = d.main();
    EXPECT_EQ(Qz_ToolName, "QZDefMenu");
    EXPECT_EQ(m.qzImL()->count(), 4);  // "Help.bmp" is missing
    QStringList keys;
    for (QAction* a : m.qztbr()->actions()) keys << a->objectName();
    // Empty names are the two separators. The three grips come first, ahead of the command
    // buttons.
    EXPECT_EQ(keys, (QStringList{"qzgrip0", "qzgrip1", "qzgrip2", "Qz_cut", "Qz_copy", "Qz_paste", "",
                                 "Qz_refresh", "", "Qz_help"}));
    EXPECT_FALSE(Qz_ToolBar->button("Qz_cut")->icon().isNull());
    EXPECT_TRUE(Qz_ToolBar->button("Qz_help")->icon().isNull());
    EXPECT_EQ(Qz_ToolBar->button("Qz_paste")->toolTip(), "Pegar");  // a tip shows no accelerator mark

    // Back to the main toolbar and again to the default one: the pictures are not loaded again.
    m.mdiArea()->setActiveSubWindow(FormDriver::form("VAVEREZ")->subWindow());
    EXPECT_EQ(Qz_ToolName, "BMNUBAR");
    // The image list is emptied by hand while the main toolbar shows. It must still be empty after
    // the default toolbar returns, which proves the pictures were loaded only once.
    m.qzImL()->clear();
    m.mdiArea()->setActiveSubWindow(FormDriver::form("WFREEPROBE")->subWindow());
    EXPECT_EQ(Qz_ToolName, "QZDefMenu");
    EXPECT_EQ(m.qzImL()->count(), 0);

    // A toolbar button's key is its command id.
    auto* f = static_cast<ProbeForm*>(FormDriver::form("WFREEPROBE"));
    FormDriver::clickToolbar("Qz_refresh");
    EXPECT_EQ(f->moves, QList<int>{4});
    Qz_GraphPath.clear();
}

TEST(Toolbar, DockEdgeByTheDropPoint) {
    struct Case {
        double x, y;
        Integer edge;
    };
    // Each near-edge case lies 1999 from its edge: y 1999 from the top, 9000 − 7001 = 1999 from
    // the bottom, x 1999 from the left and 12000 − 10001 = 1999 from the right. The centre gives
    // 0. (1000, 1000) is near both the top and the left and gives 1.
    const double w = 12000, h = 9000;
    const Case cases[] = {
        {5000, 1999, 1},  {5000, 8000, 2}, {5000, 7001, 2}, {1999, 4500, 3},
        {10001, 4500, 4}, {5000, 4500, 0}, {1000, 1000, 1},  // top wins over left
    };
    for (const Case& c : cases) EXPECT_EQ(MainForm::DockEdge(c.x, c.y, w, h), c.edge) << c.x << "," << c.y;
}

TEST(Toolbar, DroppingOnTheLeftDocksItThereAsWideAsItWasHigh) {
    FormDriver d;
    MainForm& m = d.main();
    m.qztbr()->show();
    const int height = m.qztbr()->height();
    // The point is in pixels, twips divided by 15: 1999 / 15 = 133. After docking on the left, the
    // width must equal the height the bar had before.
    const QPoint left(1999 / 15, m.height() / 2);
    m.dockToolbarAt(left);
    EXPECT_EQ(m.toolbarArea(), Qt::LeftToolBarArea);
    EXPECT_EQ(m.qztbr()->width(), height);
    m.dockToolbarAt(QPoint(m.width() / 2, m.height() - 1000 / 15));
    EXPECT_EQ(m.toolbarArea(), Qt::BottomToolBarArea);
    // The centre is near no edge, so the bar stays where it was docked last.
    m.dockToolbarAt(QPoint(m.width() / 2, m.height() / 2));  // no edge: stays
    EXPECT_EQ(m.toolbarArea(), Qt::BottomToolBarArea);
}

TEST(Toolbar, OnlyAPressOnTheGripStartsADrag) {
    FormDriver d;
    MainForm& m = d.main();
    m.qztbr()->show();
    QApplication::processEvents();
    // Pressing 125 twips or more from the leading edge starts nothing.
    QTest::mousePress(m.qztbr(), Qt::LeftButton, {}, QPoint(125 / 15 + 2, 5));
    QTest::mouseRelease(m.qztbr(), Qt::LeftButton, {}, QPoint(125 / 15 + 2, 5));
    EXPECT_EQ(m.toolbarArea(), Qt::TopToolBarArea);
    // From the grip, a drop near the bottom docks it there.
    QTest::mousePress(m.qztbr(), Qt::LeftButton, {}, QPoint(2, 5));
    // The drop point is taken in main-window coordinates 20 pixels above the bottom and mapped
    // into the toolbar, because the release event is sent to the toolbar.
    const QPoint bottom = m.qztbr()->mapFrom(&m, QPoint(m.width() / 2, m.height() - 20));
    QTest::mouseRelease(m.qztbr(), Qt::LeftButton, {}, bottom);
    EXPECT_EQ(m.toolbarArea(), Qt::BottomToolBarArea);
}

#include "platform/db/DbError.h"

TEST(Routing, ACommandThatFailsIsShownAndTheWindowStaysUsable) {
    FormDriver d;
    FormDriver::openMenuForm();
    ProbeForm& f = showFree("WFREEPROBE", QzMenuKind::Main);
    // One command throws a DbError and another throws a std::runtime_error. Each failure must
    // appear as one message box, so one answer is queued for each.
    f.onCommand = [](const QString& id) {
        if (id == "Determina") throw qzdb::DbError(3022, "Duplicado");
        if (id == "Retper") throw std::runtime_error("falla");
    };
    FormDriver::answer(qzui::vbOK);
    FormDriver::clickMenu("Determina");
    FormDriver::answer(qzui::vbOK);
    FormDriver::clickMenu("Retper");
    const QStringList shown = FormDriver::takeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], "falla");
    // After both failures, a plain command still reaches the form, and Qz_ErrNo is back to 0.
    f.ownIds = QStringList{"Vencim"};
    FormDriver::clickMenu("Vencim");
    EXPECT_EQ(f.commands.last(), "Vencim");
    EXPECT_EQ(Qz_ErrNo, 0);
}
