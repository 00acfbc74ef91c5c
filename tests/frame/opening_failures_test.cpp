// A form whose opening fails says why once and closes: whatever a form meets while it opens (a
// read of the data file that fails, a scratch write refused as a full temporary folder refuses
// it), the form is gone afterwards or closes on Esc, its caller is enabled again, its scratch
// table is dropped, and the program still ends normally from the main window. Every form is
// walked: those registered by name, every panel of the main menu through the real menu, and
// the forms reached from another form. The messages are the real boxes, answered by Enter as
// the user answers them, with the mouse moving and clicking over the workspace while each box
// is up and right after it; the main menu's panels are chosen from the menu itself.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <sqlite3.h>

#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/QzForm.h"
#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/types/Currency.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/ReachedForms.h"
#include "support/RealMessageBox.h"
#include "support/RefusedStatements.h"
#include "support/TableRows.h"

namespace {

using qztest::RefusedStatements;

// Runs `arm` once, the moment a form's window joins the workspace: what it injects then meets
// the form while it opens, not the caller before.
class OnFormLoad : public QObject {
public:
    OnFormLoad(QWidget* workspace, std::function<void()> arm) : workspace_(workspace), arm_(std::move(arm)) {
        workspace_->installEventFilter(this);
    }
    ~OnFormLoad() override { workspace_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildAdded && arm_) std::exchange(arm_, nullptr)();
        return false;
    }

private:
    QWidget* workspace_;
    std::function<void()> arm_;
};

// The panels of the main menu, as the user opens them.
const char* const MenuPanels[] = {
    "Datos",     "Determina",    "Retper", "Id_pagocta", "Id_generacion_ddjj",
    "Localidad", "Tablaagentes", "Vencim", "Id_tasas",   "Id_nomenclador_de_actvidades"};

class OpeningFailures : public ::testing::Test {
protected:
    enum class Fault { SourceRead, ScratchWrite };

    void SetUp() override {
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::keepProgramOpen();
        VAVEREZ::QZObjDsp();
        qzui::MsgBoxSeam::clear();
        qz_stdfu_mod::OpenTempDb(1);
        // Forms meeting a failure may say more than one thing: every message is answered with its
        // default button, and the test reads them all afterwards.
        boxes.emplace();
        boxes->whileUp(qztest::RealMessageBox::moveAndClickOverWorkspace);
        boxes->afterUp(qztest::RealMessageBox::moveAndClickOverWorkspace);
        FormDriver::settle();
    }
    void TearDown() override {
        boxes.reset();
        QzForm::discardAll();
    }

    // A row in every table of the data file, so that every list has one to copy into its
    // scratch table (a table whose rows forbid a blank one keeps those it has).
    static void oneRowEverywhere() {
        for (const qzdb::TableDef& t : qzregistry::tables()) {
            try {
                qztest::addRow(*Qz_db, t.name, {});
            } catch (const qzdb::DbError&) {}
        }
    }

    static int scratchTables() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(Qz_tmpdb->handle(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1,
                           &st, nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

    static QzForm* activeForm() {
        QMdiSubWindow* s = MainForm::instance()->mdiArea()->activeSubWindow();
        return s ? qobject_cast<QzForm*>(s->widget()) : nullptr;
    }

    static void pressEscape(QzForm* f) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : static_cast<QWidget*>(f), Qt::Key_Escape);
    }

    // The messages shown more than once.
    QStringList repeatedMessages() const {
        QStringList repeated;
        for (int i = 0; i < shown.size(); ++i)
            if (shown.indexOf(shown[i]) != i && !repeated.contains(shown[i])) repeated << shown[i];
        return repeated;
    }

    // Opens a form with `fault` injected from its load on; a form that opens all the same is
    // closed with Esc. Then: the form is gone, the menu form behind it is enabled and idle, the
    // count of open forms and the scratch tables are as before, no failure was told twice.
    void openFailing(const QString& name, const std::function<void()>& open, Fault fault) {
        SCOPED_TRACE(name.toStdString() +
                     (fault == Fault::SourceRead ? ", a read failing" : ", a scratch write refused"));
        QzForm* menu = FormDriver::form("VAVEREZ");
        ASSERT_NE(menu, nullptr);
        const Integer forms = Qz_FormCount;
        const int tables = scratchTables();
        shown.clear();
        std::optional<RefusedStatements> refusal;
        int refused = 0;
        const auto lift = [&] {
            if (!refusal) return;
            refused += refusal->refused();
            refusal.reset();
        };
        {
            OnFormLoad arm(MainForm::instance()->mdiArea()->viewport(), [&] {
                if (fault == Fault::SourceRead)
                    refusal.emplace(*Qz_db, RefusedStatements::Reads);
                else
                    refusal.emplace(*Qz_tmpdb, RefusedStatements::Inserts);
            });
            // A form that opened after all waits in its display: Esc, as the user closes it.
            int escapes = 0;
            QTimer poll;
            poll.setInterval(1);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QzForm* f = activeForm();
                if (QApplication::activeModalWidget()) return;  // a message is up: the user answers it first
                if (!f || f == menu || !f->shownFlag || escapes >= 8) return;
                lift();
                ++escapes;
                pressEscape(f);
            });
            poll.start();
            qzui::MsgBoxSeam::clear();
            open();
            poll.stop();
            lift();
            FormDriver::settle();
            // A form that does not wait is up now; a window of its own (the about box) too.
            for (QzForm* f = activeForm(); f && f != menu && escapes < 8; f = activeForm(), ++escapes) {
                pressEscape(f);
                FormDriver::settle();
            }
            QList<QPointer<QWidget>> windows;
            for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
            for (const QPointer<QWidget>& w : windows) {
                if (!w || !w->isVisible() || w == MainForm::instance()) continue;
                QTest::keyClick(w, Qt::Key_Escape);
                FormDriver::settle();
                // A window deleted on closing (the about box) is gone by now.
                if (w && w->isVisible()) w->close();
                // The window system gives the activation back to the main window; offscreen, the test does.
                MainForm::instance()->activateWindow();
                (void)QTest::qWaitForWindowActive(MainForm::instance(), 2000);
            }
        }
        for (const qzui::ShownMessage& m : qzui::MsgBoxSeam::takeShown()) shown << m.prompt;
        EXPECT_EQ(FormDriver::form(name), nullptr) << "stays open";
        for (QzForm* f : QzForm::all()) {
            if (f == menu || !f->isLoaded()) continue;
            ADD_FAILURE() << f->formName().toStdString() << " cannot be closed";
            f->shownFlag = QzTrue;  // so that the next form starts from a clean workspace
            f->actionFlag = QzFalse;
            f->UnloadForm();
        }
        EXPECT_EQ(Qz_FormCount, forms);
        EXPECT_TRUE(menu->subWindow()->isEnabled()) << "the menu form stays disabled";
        EXPECT_EQ(menu->actionFlag, QzFalse) << "the menu form stays busy";
        EXPECT_EQ(scratchTables(), tables) << "a scratch table is left";
        // A failure is told once; a form that traps one read as designed may meet another.
        EXPECT_TRUE(repeatedMessages().isEmpty()) << shown.join(" | ").toStdString();
        if (refused > 0) ++failedOpenings;
    }

    void walkEveryForm(Fault fault) {
        for (const QString& name : qzregistry::formNames())
            openFailing(
                name, [name] { qzregistry::openForm(name); }, fault);
        for (const char* id : MenuPanels)
            openFailing(
                QString(),
                [id] {
                    EXPECT_TRUE(FormDriver::chooseMenu(id)) << id << ": its menu went while its command ran";
                },
                fault);
        for (const qztest::ReachedForms::Form& f : reached.list()) {
            reached.mode = "INS";
            openFailing(QString::fromLatin1(f.name), f.open, fault);
        }
    }

    // The main window's exit ends the program, as a normal end.
    void expectTheProgramEnds() {
        FormDriver::clickMenu("Qz_exit");
        FormDriver::settle();
        EXPECT_EQ(FormDriver::endCount(), 1);
        EXPECT_FALSE(QZ_DISP_MOD::EndSeam::lastEndFailed());
    }

    qztest::DataFolder data;
    FormDriver driver;
    std::optional<qztest::RealMessageBox> boxes;
    qztest::ReachedForms reached;
    QStringList shown;
    int failedOpenings = 0;
};

TEST_F(OpeningFailures, AReadFailingWhileAnyFormOpensLeavesNoFormOpenAndTheProgramEnds) {
    walkEveryForm(Fault::SourceRead);
    EXPECT_GT(failedOpenings, 20);  // the walk met the failure in most forms
    expectTheProgramEnds();
}

TEST_F(OpeningFailures, AScratchWriteRefusedWhileAnyListLoadsLeavesNoFormOpenAndTheProgramEnds) {
    oneRowEverywhere();
    walkEveryForm(Fault::ScratchWrite);
    EXPECT_GT(failedOpenings, 10);
    expectTheProgramEnds();
}

// A text another program stored longer than its field (and with control characters) in a
// listed table: the list opens all the same, shows the text as far as its column goes, says
// nothing, closes on Esc, and the program ends normally.
TEST_F(OpeningFailures, AListOpensOverATextStoredLongerThanItsField) {
    struct Case {
        const char* menuId;
        const char* form;
        const char* table;
        const char* field;
        QList<QPair<QString, qzdb::Value>> row;
        int column;
    };
    const Case cases[] = {
        {"Datos", "WCONTRIB", "IBMAE", "IbRazon", {{"IbCuit", Currency::fromRaw(203333333340000LL)}}, 1},
        {"Tablaagentes",
         "WTABLAAGENTE",
         "AGENTES",
         "AGNombre",
         {{"AGAgente", "0000000001"}, {"AGGrupo", "RB"}},
         2},
        {"Id_nomenclador_de_actvidades", "WACTIVIDADES", "ACTIVIDADES", "ActDes", {{"ActCod", 11111}}, 2},
    };
    const QString stored = QStringLiteral("NOMBRE\tCON\x01CONTROL ") + QString(240, u'Z');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        qztest::addRow(*Qz_db, c.table, c.row);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(c.table, c.field).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(Qz_db->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
        const QByteArray text = stored.toUtf8();
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);

        QString listed;
        bool wasShown = false;
        driver.whenShown(c.form, [&] {
            wasShown = true;
            auto* grid = FormDriver::form(c.form)->findChild<QAbstractItemView*>();
            if (grid && grid->model()->rowCount() > 0)
                listed = grid->model()->index(0, c.column).data().toString();
            pressEscape(FormDriver::form(c.form));
        });
        qzui::MsgBoxSeam::clear();
        FormDriver::clickMenu(c.menuId);
        FormDriver::settle();
        EXPECT_TRUE(wasShown);
        EXPECT_TRUE(qzui::MsgBoxSeam::takeShown().isEmpty());
        EXPECT_TRUE(listed.startsWith(stored.left(30))) << listed.toStdString();
        EXPECT_EQ(FormDriver::form(c.form), nullptr);
    }
    expectTheProgramEnds();
}

}  // namespace
