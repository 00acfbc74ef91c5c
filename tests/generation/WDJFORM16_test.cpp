// The folder chooser through its real widgets, and the generation that asks it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>

#include "generation/PGENERAARCHIVO_MOD.h"
#include "generation/WDJFORM16.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/system/Settings.h"
#include "support/FormDriver.h"
#include "runtime/Globals.h"
#include "support/ReturnFixture.h"
#include "support/WorkedReturn.h"

using namespace qztest;

namespace {

// The chooser is opened with this title, and the first test checks that it comes back unchanged.
const QString kTitle = QStringLiteral("Seleccione una Carpeta para GRABAR el Archivo");
const QString kForm = QStringLiteral("WDJFORM16");

// Each test starts with a settings file whose import folder does not exist yet, and with the menu
// form open.
class ChooserTest : public ::testing::Test {
protected:
    ChooserTest() {
        // This folder is not created here; the first test checks that the chooser makes it.
        defaultFolder = data.folder().root() + "/Norbik";
        ini = data.folder().root() + "/chooser.ini";
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write(("[Folders]\nImportFolder=" + defaultFolder + "\n").toUtf8());
        f.close();
        // The chooser reads its starting folder from this file. The destructor switches back to
        // the default settings.
        qzsys::UseSettingsFile(ini);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::openMenuForm();
        // Drops any answers still queued, so they cannot answer a box during the test.
        qzui::MsgBoxSeam::clear();
    }
    ~ChooserTest() override { qzsys::UseSettingsFile(QString()); }

    // Opens the chooser, runs `steps` once it shows, and hands back the folder.
    QString choose(std::function<void()> steps, QString* title = nullptr) {
        // The steps are registered before the display call, because they run while the chooser is
        // showing inside that call.
        d.whenShown(kForm, std::move(steps));
        // A marker value: a result equal to it would show that the chooser never set the folder.
        // Cancel and Esc must turn it into an empty string.
        QString folder = "no usado";
        const QString t = kTitle;
        WDJFORM16::QZObjDsp(t, folder);
        if (title) *title = t;
        return folder;
    }
    // Entry texts in display order, with ".." included.
    static QStringList listed() {
        QStringList out;
        auto* list = FormDriver::control<QListWidget>(kForm, "lstQZVFoldername");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static void clickEntry(const QString& text) {
        auto* list = FormDriver::control<QListWidget>(kForm, "lstQZVFoldername");
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        // Emits itemClicked directly rather than clicking with the mouse. The assertion above
        // stops only this helper, not the test, when the text is missing or appears twice.
        emit list->itemClicked(items[0]);
    }

    ReturnFixture data;
    FormDriver d;
    QString defaultFolder;
    QString ini;
};

TEST_F(ChooserTest, GenerarAtOnceGivesTheDefaultFolderMadeWhenMissing) {
    QString title;
    // The default folder comes back with a trailing slash, unlike a folder entered from the list
    // in the tests below.
    EXPECT_EQ(choose([] { FormDriver::click(kForm, "Btn_enter"); }, &title), defaultFolder + "/");
    EXPECT_TRUE(QDir(defaultFolder).exists());
    EXPECT_EQ(title, kTitle);
}

TEST_F(ChooserTest, CancelGivesNothing) {
    EXPECT_EQ(choose([] { FormDriver::click(kForm, "Btn_cancel"); }), QString());
}

TEST_F(ChooserTest, EscapeGivesNothing) {
    EXPECT_EQ(choose([] { FormDriver::key(kForm, "lstQZVFoldername", Qt::Key_Escape); }), QString());
}

// The drive list dropped from the keyboard, as the user does: the first Esc closes the list
// only, the second one the chooser (which then hands nothing back, as Esc does).
TEST_F(ChooserTest, EscapeInTheDroppedDriveListClosesTheListOnly) {
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } drops[] = {{"F4", Qt::Key_F4, Qt::NoModifier}, {"Alt+Down", Qt::Key_Down, Qt::AltModifier}};
    // Each way of dropping the list runs a fresh chooser.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.how);
        // These flags are filled inside the steps, which run within choose, and are checked after
        // choose returns.
        bool dropped = false, listClosed = false, stayed = false, focusBack = false, closed = false;
        const QString got = choose([&] {
            auto* drives = FormDriver::control<QComboBox>(kForm, "cmbQZVDriveletter");
            drives->setFocus(Qt::OtherFocusReason);
            FormDriver::settle();
            // Keys go to the focused window, which hands them to an open list.
            QWindow* window = drives->window()->windowHandle();
            QTest::keyClick(window, drop.key, drop.mods);
            FormDriver::settle();
            QWidget* list = QApplication::activePopupWidget();
            dropped = list && list->isVisible() && drives->view()->isVisible();
            // If no popup opened, Esc goes to the window itself, and the checks below catch that.
            QTest::keyClick(list ? list->windowHandle() : window, Qt::Key_Escape);
            FormDriver::settle();
            listClosed = !QApplication::activePopupWidget() && !drives->view()->isVisible();
            stayed = FormDriver::form(kForm) && FormDriver::form(kForm)->isVisible();
            focusBack = QApplication::focusWidget() == drives;
            // If the first Esc already closed the chooser, nothing is left to press.
            if (!stayed) return;
            QTest::keyClick(window, Qt::Key_Escape);
            FormDriver::settle();
            closed = FormDriver::form(kForm) == nullptr;
            // Closes the chooser by hand when the second Esc did not, so that choose can return.
            if (!closed) FormDriver::click(kForm, "Btn_cancel");
        });
        EXPECT_TRUE(dropped);
        EXPECT_TRUE(listClosed);
        EXPECT_TRUE(stayed) << "the first Esc closed the chooser";
        EXPECT_TRUE(focusBack);
        EXPECT_TRUE(closed) << "the second Esc left the chooser open";
        EXPECT_EQ(got, QString());
    }
}

// ".oculta" is hidden and left out, and the entries sort by name although "b" was made first.
// "interior" shows only inside "b".
TEST_F(ChooserTest, WalksFoldersInNameOrderWithoutHiddenOnes) {
    QDir().mkpath(defaultFolder + "/b/interior");
    QDir().mkpath(defaultFolder + "/a");
    QDir().mkpath(defaultFolder + "/.oculta");
    const QString got = choose([this] {
        EXPECT_EQ(listed(), (QStringList{"..", "a", "b"}));
        clickEntry("b");
        EXPECT_EQ(listed(), (QStringList{"..", "interior"}));
        clickEntry("..");
        EXPECT_EQ(listed(), (QStringList{"..", "a", "b"}));
        clickEntry("b");
        FormDriver::click(kForm, "Btn_enter");
    });
    // A folder entered from the list comes back with no trailing slash.
    EXPECT_EQ(got, defaultFolder + "/b");
}

// Clicked twice in a row as one double click, through the window system, as the user does.
void doubleClickEntry(const QString& text) {
    auto* list = FormDriver::control<QListWidget>(kForm, "lstQZVFoldername");
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QWidget* viewport = list->viewport();
    // Maps the item's centre from the viewport into the top-level window's coordinates, because
    // the double click is sent to the window handle, not to the list.
    const QPoint at = viewport->mapTo(viewport->window(), list->visualItemRect(items[0]).center());
    QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {}, at);
    FormDriver::settle();
}

// The first click of a double click opens the folder; the second, on the new list, opens nothing.
TEST_F(ChooserTest, ADoubleClickOpensOneFolderOnly) {
    // The nested "mas" means that opening "interior" would show a listing different from the one
    // expected.
    QDir().mkpath(defaultFolder + "/b/interior/mas");
    const QString got = choose([this] {
        doubleClickEntry("b");
        EXPECT_EQ(listed(), (QStringList{"..", "interior"}));
        doubleClickEntry("..");
        EXPECT_EQ(listed(), (QStringList{"..", "b"}));
        FormDriver::click(kForm, "Btn_enter");
    });
    // Going back up with ".." gives the default folder without a trailing slash.
    EXPECT_EQ(got, defaultFolder);
}

// The default folder is no entry of the drive box, which starts with none chosen, but the free
// space of its volume shows beside the box, clear of it.
TEST_F(ChooserTest, StartsWithTheFreeSpaceOfTheDefaultFolderBesideTheDriveBox) {
    QString freeSpace;
    int chosen = 0;
    QRect box, label;
    choose([&] {
        FormDriver::settle();
        auto* drives = FormDriver::control<QComboBox>(kForm, "cmbQZVDriveletter");
        auto* free = FormDriver::control<QLabel>(kForm, "Lblespaciolibre");
        chosen = drives->currentIndex();
        freeSpace = free->text();
        box = drives->geometry();
        label = free->geometry();
        EXPECT_TRUE(qzui::clippedTexts(FormDriver::form(kForm)).isEmpty())
            << qzui::clippedTexts(FormDriver::form(kForm)).join(", ").toStdString();
        FormDriver::click(kForm, "Btn_cancel");
    });
    // -1 means that no drive entry is chosen at the start.
    EXPECT_EQ(chosen, -1);
    // The free space is shown in megabytes with two decimals, for example "Libres 1234.56 MB".
    EXPECT_TRUE(QRegularExpression(R"(^Libres \d+\.\d\d MB$)").match(freeSpace).hasMatch())
        << freeSpace.toStdString();
    EXPECT_FALSE(box.intersects(label)) << "the drive box runs under its free space";
}

TEST_F(ChooserTest, AVolumeRootEndsInASlashAndHasNoParentEntry) {
    const QString got = choose([] {
        auto* drives = FormDriver::control<QComboBox>(kForm, "cmbQZVDriveletter");
        int root = -1;
        // The root entry reads "/" or starts with "/ " followed by more text; the last one found
        // is used.
        for (int i = 0; i < drives->count(); ++i)
            if (drives->itemText(i) == "/" || drives->itemText(i).startsWith("/ ")) root = i;
        ASSERT_GE(root, 0);
        drives->setCurrentIndex(root);
        // setCurrentIndex alone does not emit activated, the signal the chooser reacts to, so the
        // test emits it by hand.
        emit drives->activated(root);
        EXPECT_FALSE(listed().contains(".."));
        FormDriver::click(kForm, "Btn_enter");
    });
    // A volume root comes back as "/" itself.
    EXPECT_EQ(got, "/");
}

TEST_F(ChooserTest, CreatesOneFolderNamedAsTypedInsideTheListedOne) {
    QDir().mkpath(defaultFolder + "/Existe");
    const QString got = choose([this] {
        // Only "Envíos" should be made. "Existe" already exists, and the empty name, "x/y" with
        // its separator and ".." are all refused. Each attempt opens the new-folder box first.
        for (const QString& name : {QStringLiteral("Envíos"), QStringLiteral("Existe"), QString(),
                                    QStringLiteral("x/y"), QStringLiteral("..")}) {
            FormDriver::click(kForm, "Btn_newfolder");
            FormDriver::control<QLineEdit>(kForm, "edtQZVNewfoldername")->setText(name);
            FormDriver::click(kForm, "Btn_createfolder");
        }
        EXPECT_EQ(listed(), (QStringList{"..", "Envíos", "Existe"}));
        FormDriver::click(kForm, "Btn_enter");
    });
    // Creating a folder does not move into it, so the result is still the default folder.
    EXPECT_EQ(got, defaultFolder + "/");
    // "x/y" must not have been made as a path either.
    EXPECT_FALSE(QDir(defaultFolder + "/x").exists());
}

class GenerationChooserTest : public ChooserTest {
protected:
    // Puts the worked return into the open database and generates its file with a total of 24.50.
    // The key fields are copied into typed locals, the form in which Execute receives them.
    void generate() {
        addWorkedReturn(*Qz_db);
        const WorkedReturnKey k = workedReturn();
        Currency cuit = k.cuit, total = money("24.50");
        Integer year = k.year, month = k.month, sequence = k.sequence;
        PGENERAARCHIVO_MOD::Execute(cuit, year, month, sequence, total);
    }
    // The name of the file generated for the worked return in the default folder, for March 2013
    // with sequence 0.
    QString file() const { return defaultFolder + "/IB201234567892013030D.txt"; }
};

TEST_F(GenerationChooserTest, CancelWritesNothingAndKeepsTheLines) {
    d.whenShown(kForm, [] { FormDriver::click(kForm, "Btn_cancel"); });
    generate();
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
    // The 13 lines built for the worked return stay in IBARCHIVO when the folder is cancelled.
    EXPECT_EQ(Qz_db->Select("SELECT COUNT(*) FROM IBARCHIVO")->Field(0).toLong(), 13);
}

TEST_F(GenerationChooserTest, GenerarWritesTheFileAndSaysSo) {
    d.whenShown(kForm, [] { FormDriver::click(kForm, "Btn_enter"); });
    // One OK answer, for the box that reports the file as generated.
    FormDriver::answer(qzui::vbOK);
    generate();
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Generado"});
    EXPECT_TRUE(QFile::exists(file()));
}

TEST_F(GenerationChooserTest, MissingReturnAsksNoFolder) {
    bool asked = false;
    d.whenShown(kForm, [&asked] {
        asked = true;
        FormDriver::click(kForm, "Btn_cancel");
    });
    FormDriver::answer(qzui::vbOK);
    Currency cuit = workedReturn().cuit, total = money("1");
    Integer year = 2013, month = 5, sequence = 0;
    // May 2013 has no return for this CUIT.
    PGENERAARCHIVO_MOD::Execute(cuit, year, month, sequence, total);
    FormDriver::settle();
    EXPECT_FALSE(asked);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{"Periodo Inexistente"});
    EXPECT_EQ(Qz_db->Select("SELECT COUNT(*) FROM IBARCHIVO")->Field(0).toLong(), 1);
}

TEST_F(GenerationChooserTest, FullDiskKeepsTheOlderFileAndSaysWhy) {
    QDir().mkpath(defaultFolder);
    QFile older(file());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("anterior\r\n");
    older.close();
    // Once the folder is chosen the disk takes only a few hundred bytes more of any file (the
    // worked return's file has more); the data file is no longer written by then.
    rlimit saved{};
    // The current limits are saved so they can be restored after the generation, whatever it did.
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of ending
    // the test process.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Captured by value because the lambda runs later, within generate, after this frame's setup.
    d.whenShown(kForm, [saved] {
        rlimit small = saved;
        small.rlim_cur = 300;
        setrlimit(RLIMIT_FSIZE, &small);
        FormDriver::click(kForm, "Btn_enter");
    });
    FormDriver::answer(qzui::vbOK);
    generate();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    const QStringList messages = FormDriver::takeMessages();
    // Exactly one message: the failure with the file's path, and no "Generado" after it.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("No se pudo grabar el archivo " + file() + ": "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("disco")) << messages[0].toStdString();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "anterior\r\n");
    // Hidden files are listed too, so a leftover partial copy would fail this check.
    EXPECT_EQ(QDir(defaultFolder).entryList(QDir::Files | QDir::Hidden),
              QStringList{"IB201234567892013030D.txt"});
    EXPECT_EQ(Qz_db->Select("SELECT COUNT(*) FROM IBARCHIVO")->Field(0).toLong(), 13);
}

}  // namespace
