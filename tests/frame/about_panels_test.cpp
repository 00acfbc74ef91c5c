// The about, legal-documents and links panels: opened from the menus, their buttons and
// menu entries ask the shell for the right document or address, and they close as panels do.
// The generic about box and its system-information button.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "frame/BQZM_MOD.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/StartupHooks.h"
#include "frame/VAVEREZ.h"
#include "frame/WACERCA.h"
#include "frame/WFRM03.h"
#include "frame/WLEYES.h"
#include "frame/WQZABOUT.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Settings.h"
#include "runtime/Globals.h"
#include "runtime/QZRegAcc.h"
#include "runtime/clsQZShell.h"
#include "support/FormDriver.h"
#include "BuildPaths.h"

namespace {

// Fixture: each test gets a fresh temporary folder with a docs subfolder and a settings file that
// points the program's Documents folder at it; TearDown undoes the process-wide settings file and
// picture path so later tests do not inherit them.
class Panels : public ::testing::Test {
protected:
    // Order matters: the folder must exist before writeIni names docs() in it, and the picture
    // path is set so the panels can load the icons and pictures the tests require to be non-null.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("docs");
        // The base settings give two link addresses, a general resolution number of 54 and a
        // product name; a test needing other links calls writeIni again, which replaces the whole
        // file.
        writeIni(
            "[Links]\nGobierno=https://gobierno.example/index2/\nANSES=https://anses.example/\n"
            "[Documents]\nGeneralResolutionNumber=54\n[About]\nProductName=Programa de prueba\n");
        Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    }
    void TearDown() override {
        // An empty file name stops the program reading this test's settings file, which is deleted
        // with the folder.
        qzsys::UseSettingsFile(QString());
        Qz_GraphPath.clear();
    }

    // Writes the Folders section first, then the given sections, and makes that file the active
    // settings; WriteOnly truncates, so any section not repeated in a later call is gone, which is
    // why the web-links test restates two addresses.
    void writeIni(const QString& more) {
        const QString ini = dir.path() + "/ddjjib.INI";
        QFile f(ini);
        // An ASSERT inside this void helper only leaves writeIni, not the test, so a failed open
        // leaves the previous settings file in use.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out << "[Folders]\nDocuments=" << docs() << "\n" << more;
        f.close();
        qzsys::UseSettingsFile(ini);
    }

    // Ends with a slash so a file name appends directly; the expected document requests are built
    // from it, e.g. dir + "/docs/CODIGO.pdf".
    QString docs() const { return dir.path() + "/docs/"; }
    // Creates a small file with a PDF header only so the document exists: the legal panel asks the
    // shell for nothing when a file is missing.
    void touch(const QString& name) const {
        QFile f(docs() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    // The one request the shell saw, as "kind:target"; "" when none, "many" when more.
    static QString onlyRequest() {
        // takeRequests drains the shell seam, so each check sees only the requests made since the
        // last take.
        const QList<ShellRequest> r = ShellSeam::takeRequests();
        if (r.isEmpty()) return QString();
        if (r.size() > 1) return "many";
        // Every request these panels make must be fire-and-forget; a request that waits fails
        // here.
        EXPECT_FALSE(r[0].wait);
        // Encodes the request as the kind's integer value, a colon and the target, the same form
        // doc() and web() build for the expected values.
        return QString("%1:%2").arg(int(r[0].kind)).arg(r[0].target);
    }
    static QString doc(const QString& path) {
        return QString("%1:%2").arg(int(ShellRequest::OpenDocument)).arg(path);
    }
    static QString web(const QString& address) {
        return QString("%1:%2").arg(int(ShellRequest::OpenAddress)).arg(address);
    }

    // Counts the MDI subwindows whose widget carries the form's object name, to prove a second
    // display did not add a duplicate.
    static int subWindowsOf(FormDriver& d, const QString& name) {
        int n = 0;
        for (QMdiSubWindow* s : d.main().mdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == name) ++n;
        return n;
    }

    // Removed with its contents when the fixture is destroyed, after TearDown has already dropped
    // the settings file.
    QTemporaryDir dir;
};

TEST_F(Panels, LegalDocumentsOpenFromTheirButtonsAndMenuIdsAndThePanelStays) {
    // The resolution file's name carries the settings' number, 54, so "RG 54 4.0.pdf" is the one
    // the panel asks for.
    for (const char* f :
         {"CODIGO.pdf", "LEY.pdf", "DECRETO.pdf", "RG 54 4.0.pdf", "NOMENCLADOR.pdf", "ANEXO.pdf"})
        touch(f);
    FormDriver d;
    FormDriver::openMenuForm();
    struct Case {
        const char* button;
        const char* menuId;
        const char* file;
        const char* tip;
    };
    const Case cases[] = {
        {"Btn_codigo", "Codigo", "CODIGO.pdf", "Código Fiscal"},
        {"Btn_ley", "Ley", "LEY.pdf", "Ley Fiscal"},
        {"Btn_decreto", "Decreto Reglamentario", "DECRETO.pdf", ""},
        {"Btn_resolucion", "Resolucion General", "RG 54 4.0.pdf", "Resolución Fiscal"},
        {"Btn_estructura1", "Nomenclador", "NOMENCLADOR.pdf", ""},
        {"Btn_estructura", "Estructuras de Importación", "ANEXO.pdf",
         "Diseños de Registros para Importación de datos de Retenciones/Percepciones"},
    };
    bool ran = false;
    // The callback runs inside the routeCommand below, while the panel is shown; that call only
    // returns once the panel closes, so every check on the open panel lives here.
    d.whenShown("WLEYES", [&] {
        QzForm* menu = FormDriver::form("VAVEREZ");
        EXPECT_FALSE(menu->subWindow()->isEnabled());  // the menu form waits for the panel
        EXPECT_EQ(d.main().activeForm(), FormDriver::form("WLEYES"));
        for (const Case& c : cases) {
            auto* b = FormDriver::control<QPushButton>("WLEYES", c.button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->toolTip(), QString(c.tip)) << c.button;
            EXPECT_FALSE(b->icon().isNull()) << c.button;
            FormDriver::click("WLEYES", c.button);
            EXPECT_EQ(onlyRequest(), doc(docs() + c.file)) << c.button;
            // With the panel active, its menu id reaches the panel's handler and must ask for the
            // same document as the button.
            d.main().routeCommand(c.menuId);
            EXPECT_EQ(onlyRequest(), doc(docs() + c.file)) << c.menuId;
        }
        // The law twice: two requests, the panel still open.
        FormDriver::click("WLEYES", "Btn_ley");
        FormDriver::click("WLEYES", "Btn_ley");
        EXPECT_EQ(ShellSeam::takeRequests().size(), 2);
        EXPECT_NE(FormDriver::form("WLEYES"), nullptr);
        // A second display while shown does nothing.
        EXPECT_EQ(WLEYES::QZObjDsp(), 0);
        EXPECT_EQ(subWindowsOf(d, "WLEYES"), 1);
        EXPECT_EQ(FormDriver::control<QPushButton>("WLEYES", "Btn_cancel")->toolTip(), "Cancelar");
        ran = true;
        // Esc on any button closes the panel, which lets the routeCommand below return.
        FormDriver::key("WLEYES", "Btn_codigo", Qt::Key_Escape);
    });
    // Opening and closing the panel must leave the global form count exactly as it was.
    const Integer before = Qz_FormCount;
    d.main().routeCommand("Id_normativa");
    EXPECT_TRUE(ran);
    EXPECT_EQ(FormDriver::form("WLEYES"), nullptr);
    EXPECT_EQ(Qz_FormCount, before);
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
    EXPECT_EQ(FormDriver::form("VAVEREZ")->actionFlag, QzFalse);
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// With no documents in the folder, every button does nothing: no shell request, no message, and
// the panel stays until Cancel.
TEST_F(Panels, AMissingDocumentGivesNothingAndNoMessage) {
    FormDriver d;
    FormDriver::openMenuForm();
    d.whenShown("WLEYES", [&] {
        for (const char* b :
             {"Btn_codigo", "Btn_ley", "Btn_decreto", "Btn_resolucion", "Btn_estructura1", "Btn_estructura"})
            FormDriver::click("WLEYES", b);
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
        EXPECT_NE(FormDriver::form("WLEYES"), nullptr);
        FormDriver::click("WLEYES", "Btn_cancel");
    });
    d.main().routeCommand("Id_normativa");
    EXPECT_EQ(FormDriver::form("WLEYES"), nullptr);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// The Korvat setting is a program path, not a web address, so its button and menu id open nothing;
// the AFIP entry has no setting and uses the program's own address.
TEST_F(Panels, WebLinksOpenTheirSettingsAndAnEmptyOrNonWebAddressOpensNothing) {
    writeIni(
        "[Links]\nGobierno=https://gobierno.example/index2/\nANSES=https://anses.example/\nKorvat=/usr/bin/"
        "true\n");
    FormDriver d;
    FormDriver::openMenuForm();
    struct Case {
        const char* button;
        const char* menuId;
        QString opens;
        const char* tip;
    };
    const Case cases[] = {
        {"Btn1", "Gobierno", web("https://gobierno.example/index2/"),
         "Sitio del Gobierno de la Pcia de Tarel"},
        {"Btn2", "Korvat", QString(), "Sitio de La Dirección Provincial de Korvat de Tarel"},
        {"Btn3", "AFIP", web("https://www.afip.gob.ar/"), "Sitio de la AFIP"},
        {"Btn4", "ANSES", web("https://anses.example/"), "Sitio de ANSES"},
    };
    d.whenShown("WFRM03", [&] {
        EXPECT_FALSE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
        for (const Case& c : cases) {
            auto* b = FormDriver::control<QPushButton>("WFRM03", c.button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->toolTip(), QString(c.tip)) << c.button;
            EXPECT_FALSE(b->icon().isNull()) << c.button;
            FormDriver::click("WFRM03", c.button);
            EXPECT_EQ(onlyRequest(), c.opens) << c.button;
            d.main().routeCommand(c.menuId);
            EXPECT_EQ(onlyRequest(), c.opens) << c.menuId;
        }
        // Menu ids that are not links reach no link and make no request.
        d.main().routeCommand("Prueba");
        d.main().routeCommand("Otra");  // goes to the main menu's fallback, which does nothing
        EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
        EXPECT_NE(FormDriver::form("WFRM03"), nullptr);
        FormDriver::key("WFRM03", "Btn1", Qt::Key_Escape);
    });
    d.main().routeCommand("Id_links_de_utilidad");
    EXPECT_EQ(FormDriver::form("WFRM03"), nullptr);
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// With only the Folders section, the provincial links have no address, the national ones fall back
// to built-in addresses, and the resolution file falls back to number 1.
TEST_F(Panels, WithoutSettingsOnlyTheNationalSitesHaveAnAddress) {
    writeIni("");
    EXPECT_EQ(WFRM03::LinkAddress("Gobierno"), "");
    EXPECT_EQ(WFRM03::LinkAddress("Korvat"), "");
    EXPECT_EQ(WFRM03::LinkAddress("AFIP"), "https://www.afip.gob.ar/");
    EXPECT_EQ(WFRM03::LinkAddress("ANSES"), "https://www.anses.gob.ar/");
    EXPECT_EQ(WLEYES::GeneralResolutionFile(), "RG 1 4.0.pdf");
}

// The navigation codes and Enter are checked to leave the panel open; the later single request
// shows the moves themselves asked for nothing.
TEST_F(Panels, EnterAndTheNavigationCodesKeepThePanelOpen) {
    touch("CODIGO.pdf");
    FormDriver d;
    FormDriver::openMenuForm();
    d.whenShown("WLEYES", [&] {
        auto* f = static_cast<WLEYES*>(FormDriver::form("WLEYES"));
        f->QZMoveMnu(4);
        f->QZMoveMnu(7);
        f->QZMoveMnu(1);
        // Enter on a focused button presses it; the confirm it also runs changes nothing.
        FormDriver::key("WLEYES", "Btn_codigo", Qt::Key_Return);
        EXPECT_EQ(onlyRequest(), doc(docs() + "CODIGO.pdf"));
        // While one of the panel's routines runs, a further press does nothing.
        f->eventGuard = QzTrue;
        FormDriver::click("WLEYES", "Btn_codigo");
        EXPECT_EQ(onlyRequest(), QString());
        f->eventGuard = QzFalse;
        EXPECT_NE(FormDriver::form("WLEYES"), nullptr);
        FormDriver::click("WLEYES", "Btn_cancel");
    });
    // Opened straight through QZObjDsp rather than a menu command; it still blocks until the panel
    // closes.
    WLEYES::QZObjDsp();
    EXPECT_EQ(FormDriver::form("WLEYES"), nullptr);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(Panels, AboutPanelShowsItsTextsAndPicturesOnceAndClosesWithItsButtonOrEsc) {
    FormDriver d;
    FormDriver::openMenuForm();
    // Runs twice, closing by button and then by Esc, so the second pass also proves a reopened
    // panel shows again with its texts and pictures.
    for (const bool byEsc : {false, true}) {
        d.whenShown("WACERCA", [&] {
            QzForm* f = FormDriver::form("WACERCA");
            EXPECT_EQ(f->windowTitle(), "Acerca de ...");
            EXPECT_TRUE(f->isVisible());  // also when shown a second time
            struct Case {
                const char* label;
                const char* text;
            };
            for (const Case& c :
                 {Case{"lbl6", "Impuesto Sobre los Ingresos Brutos"}, Case{"lbl8", "No.Rb.Ik."},
                  Case{"lbl9", "Programa de prueba"}, Case{"lbl7", "Versión 4.00"}, Case{"lbl17", "Año 2013"},
                  Case{"lbl10", "Dirección Provincial de Korvat"},
                  Case{"lbl11", "Gobierno de la Provincia de Tarel"}}) {
                auto* l = FormDriver::control<QLabel>("WACERCA", c.label);
                ASSERT_NE(l, nullptr);
                EXPECT_EQ(l->text(), QString::fromUtf8(c.text)) << c.label;
            }
            for (const char* image : {"bmp14", "bmp15", "bmp_background"})
                EXPECT_FALSE(FormDriver::control<QLabel>("WACERCA", image)->pixmap().isNull()) << image;
            EXPECT_FALSE(f->windowIcon().isNull());
            EXPECT_FALSE(FormDriver::control<QPushButton>("WACERCA", "Btn_cancel")->icon().isNull());
            EXPECT_EQ(FormDriver::control<QPushButton>("WACERCA", "Btn_cancel")->toolTip(), "Cancelar");
            // The main menu's own command for this panel, sent while it is open, must not open a
            // second one.
            d.main().routeCommand("Id_a_cerca");  // the main menu on the panel: nothing
            EXPECT_EQ(WACERCA::QZObjDsp(), 0);    // already shown: nothing
            EXPECT_EQ(subWindowsOf(d, "WACERCA"), 1);
            if (byEsc)
                FormDriver::key("WACERCA", "Btn_cancel", Qt::Key_Escape);
            else
                FormDriver::click("WACERCA", "Btn_cancel");
        });
        d.main().routeCommand("Id_a_cerca");
        EXPECT_EQ(FormDriver::form("WACERCA"), nullptr) << byEsc;
        EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(Panels, PanelsOpenByName) {
    FormDriver d;
    FormDriver::openMenuForm();
    for (const char* name : {"WACERCA", "WLEYES", "WFRM03"}) {
        // Each callback cancels its panel, so OpenObjectByName returns with the panel already
        // closed.
        d.whenShown(name, [name] { FormDriver::click(name, "Btn_cancel"); });
        EXPECT_TRUE(qzframe::OpenObjectByName(name)) << name;
        EXPECT_EQ(FormDriver::form(name), nullptr) << name;
    }
    // The generic about box does not block: it is still open on return, so it is closed here and
    // settle lets the close finish.
    EXPECT_TRUE(qzframe::OpenObjectByName("WQZABOUT"));
    ASSERT_NE(WQZABOUT::current(), nullptr);
    WQZABOUT::current()->close();
    FormDriver::settle();
}

// Adds cleanup for the generic about box: any box left open is closed and the application version
// cleared before the base TearDown runs.
class AboutBox : public Panels {
protected:
    void TearDown() override {
        if (WQZABOUT::current()) WQZABOUT::current()->close();
        FormDriver::settle();
        QCoreApplication::setApplicationVersion(QString());
        Panels::TearDown();
    }
    // Writes a shell script that exits 0 and makes it owner-executable, returning its path for use
    // as a startable program.
    QString program(const QString& name) const {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(AboutBox, OpensFromTheDefaultMenuWithTitleAndVersionWithoutCountingAsAForm) {
    QCoreApplication::setApplicationVersion("1.0.0");
    FormDriver d;
    const Integer before = Qz_FormCount;
    QZMenuBar* mbr = nullptr;
    QString id = "Qz_about";
    // The default menu's command, reached with no menu bar; the box opens without touching the
    // global form count.
    BQZM_MOD::ExecCommand(&d.main(), mbr, id);
    WQZABOUT* box = WQZABOUT::current();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "Acerca de");
    EXPECT_EQ(box->lblVersion->text(), "Version 1.0.0");
    EXPECT_EQ(box->lblTitle->text(), WQZABOUT::ApplicationTitle());
    EXPECT_FALSE(box->lblTitle->text().isEmpty());
    EXPECT_EQ(box->lblDescription->text(), "");
    EXPECT_EQ(box->cmdOK->text(), "&Aceptar");
    EXPECT_EQ(box->cmdSysInfo->text(), "&Info. del Sistema...");
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(Qz_FormCount, before);
    // A second call shows the same box.
    d.main().routeCommand("Qz_about");
    EXPECT_EQ(WQZABOUT::current(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    FormDriver::settle();
    EXPECT_EQ(WQZABOUT::current(), nullptr);
    // With no application version set, the box's text falls back to "Version 4.0.0".
    QCoreApplication::setApplicationVersion("");
    EXPECT_EQ(WQZABOUT::VersionText(), "Version 4.0.0");
}

TEST_F(AboutBox, SystemInformationStartsTheRegisteredProgramOrSaysItIsNotAvailable) {
    const QString good = program("sysinfo");
    const QString folder = dir.path() + "/msinfo";
    QDir().mkpath(folder);
    QFile::copy(good, folder + "/MSINFO32.EXE");
    QFile::setPermissions(folder + "/MSINFO32.EXE", QFile::ReadOwner | QFile::ExeOwner);
    const QString pathKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH";
    const QString locationKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO";
    struct Case {
        const char* what;
        QString path;      // "" leaves the value out
        QString location;  // "" leaves the value out
        QString started;   // "" for the message
    };
    // The path value is used when that file can start; a path that cannot start gives the message
    // even when a valid folder is registered; otherwise the folder is tried with MSINFO32.EXE
    // appended.
    const Case cases[] = {
        {"nothing registered", "", "", ""},
        {"the program's path", good, "", good},
        {"a path that cannot start", dir.path() + "/missing", folder, ""},
        {"the program's folder", "", folder, folder + "/MSINFO32.EXE"},
        {"a folder without the program", "", dir.path(), ""},
    };
    FormDriver d;
    WQZABOUT::QZObjDsp();
    for (const Case& c : cases) {
        // The registry file is removed before each case so values written by an earlier case do
        // not carry over.
        QFile::remove(QZRegAcc::RegistryFile());
        QZRegAcc reg;
        if (!c.path.isEmpty()) {
            ASSERT_EQ(reg.WriteRegKey(pathKey, c.path), ERROR_SUCCESS);
        }
        if (!c.location.isEmpty()) {
            ASSERT_EQ(reg.WriteRegKey(locationKey, c.location), ERROR_SUCCESS);
        }
        // A message answer is queued only for the cases expected to show the not-available
        // message.
        if (c.started.isEmpty()) FormDriver::answer(qzui::vbOK);
        QTest::mouseClick(WQZABOUT::current()->cmdSysInfo, Qt::LeftButton);
        const QList<ShellRequest> r = ShellSeam::takeRequests();
        const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
        if (c.started.isEmpty()) {
            EXPECT_TRUE(r.isEmpty()) << c.what;
            ASSERT_EQ(shown.size(), 1) << c.what;
            EXPECT_EQ(shown[0].prompt, "Información del Sistema no disponible");
            EXPECT_EQ(shown[0].style, qzui::vbOKOnly);
            EXPECT_EQ(shown[0].title, WQZABOUT::ApplicationTitle());
        } else {
            ASSERT_EQ(r.size(), 1) << c.what;
            EXPECT_EQ(r[0].kind, ShellRequest::StartProgram) << c.what;
            EXPECT_EQ(r[0].target, c.started) << c.what;
            EXPECT_TRUE(r[0].arguments.isEmpty());
            EXPECT_FALSE(r[0].wait);
            EXPECT_TRUE(shown.isEmpty()) << c.what;
        }
    }
}

TEST_F(AboutBox, GetKeyValueReadsTextsAndFailsForMissingKeysOrValues) {
    QZRegAcc reg;
    ASSERT_EQ(reg.WriteRegKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\Text", QString("valor")), ERROR_SUCCESS);
    ASSERT_EQ(reg.WriteRegKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\Number", 9), ERROR_SUCCESS);
    struct Case {
        const char* key;
        const char* value;
        bool ok;
        const char* read;
    };
    // Key and value names match ignoring letter case; a numeric value reads as empty text but
    // succeeds; a missing value or key fails; in every case the "stale" output is overwritten.
    for (const Case& c :
         {Case{"SOFTWARE\\T", "Text", true, "valor"}, Case{"software\\t", "TEXT", true, "valor"},
          Case{"SOFTWARE\\T", "Number", true, ""}, Case{"SOFTWARE\\T", "None", false, ""},
          Case{"SOFTWARE\\None", "Text", false, ""}}) {
        QString v = "stale";
        EXPECT_EQ(WQZABOUT::GetKeyValue(HKEY_LOCAL_MACHINE, c.key, c.value, v), c.ok) << c.key << c.value;
        EXPECT_EQ(v, QString(c.read)) << c.key << c.value;
    }
    QString v;
    // A value written under the local-machine key is not found under the current-user key.
    EXPECT_FALSE(WQZABOUT::GetKeyValue(HKEY_CURRENT_USER, "SOFTWARE\\T", "Text", v));
}

}  // namespace
