// A form opened again in the same run starts as it started the first time: every control of
// every form is changed (boxes typed into, boxes ticked, options and list entries chosen, a grid
// row chosen), the form is closed by its close box (Esc when it has none) and opened again
// through the same main window; each control then shows what it showed at the first opening.
// The walk takes every form a subsystem registered, by name or as an entry of the menu form,
// and the forms reached from another form.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <functional>

#include "frame/MainForm.h"
#include "frame/QZMenuBar.h"
#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/DesignedState.h"
#include "frame/forms/QzForm.h"
#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/FormWalk.h"
#include "support/FrameButtons.h"
#include "support/ReachedForms.h"

namespace {

QList<QWidget*> controls(QWidget& form) {
    QList<QWidget*> found;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // The disk's free space changes between two openings under every program writing.
        if (w->objectName() == QLatin1String("Lblespaciolibre")) continue;
        if (qzforms::isPlacedControl(*w, form)) found << w;
    }
    return found;
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

// What each control shows, one line each.
QStringList shown(QWidget& form) {
    QStringList lines;
    int n = 0;
    for (QWidget* w : controls(form)) {
        QString s = QStringLiteral("#%1 %2 %3: ").arg(n++).arg(w->metaObject()->className(), w->objectName());
        s += w->isEnabled() ? "enabled" : "disabled";
        s += w->isVisibleTo(&form) ? " visible" : " hidden";
        if (auto* line = qobject_cast<QLineEdit*>(w))
            s += QStringLiteral(" text=[%1]%2").arg(line->text(), line->isReadOnly() ? " locked" : "");
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            s += QStringLiteral(" caption=[%1]").arg(button->text());
            if (button->isCheckable()) s += button->isChecked() ? " ticked" : " unticked";
        }
        if (auto* label = qobject_cast<QLabel*>(w)) s += QStringLiteral(" caption=[%1]").arg(label->text());
        if (auto* box = qobject_cast<QGroupBox*>(w); box && box->isCheckable())
            s += box->isChecked() ? " ticked" : " unticked";
        if (auto* combo = qobject_cast<QComboBox*>(w))
            s += QStringLiteral(" items=[%1] chosen=%2 text=[%3]")
                     .arg(itemsOf(*combo).join('|'))
                     .arg(combo->currentIndex())
                     .arg(combo->currentText());
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
            s += QStringLiteral(" items=[%1] chosen=%2").arg(items.join('|')).arg(list->currentRow());
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            s += QStringLiteral(" text=[%1]").arg(plain->toPlainText());
        if (auto* rich = qobject_cast<QTextEdit*>(w))
            s += QStringLiteral(" text=[%1]").arg(rich->toPlainText());
        if (auto* grid = qobject_cast<qzgrid::DataGrid*>(w); grid && grid->model()) {
            QStringList firstRow;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                firstRow << grid->model()->index(0, c).data().toString();
            s += QStringLiteral(" rows=%1 row=%2 first=[%3]")
                     .arg(grid->model()->rowCount())
                     .arg(grid->currentIndex().row())
                     .arg(firstRow.join('|'));
        }
        lines << s;
    }
    return lines;
}

// Every control the user can change, changed: a box typed into, a box ticked or unticked,
// each option chosen in turn, another entry of a list chosen, the last row of a grid. Those of
// a part of the form hidden or locked until a later step (the modify form's payment options)
// are set as the form's own steps set them: what they hold shows when the part does.
void changeEveryControl(QWidget& form) {
    for (QWidget* w : controls(form)) {
        if (w->testAttribute(Qt::WA_ForceDisabled)) continue;
        const bool byHand = w->isEnabled();
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly()) line->setText(line->text() == "7" ? "8" : "7");
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            if (byHand)
                check->click();
            else
                check->setChecked(!check->isChecked());
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            if (option->isChecked()) continue;
            if (byHand)
                option->click();
            else
                option->setChecked(true);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->count() > 0) combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
            if (combo->isEditable()) combo->setEditText("7");
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            if (list->count() > 0) list->setCurrentRow(list->count() - 1);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) plain->setPlainText("7");
        } else if (auto* grid = qobject_cast<qzgrid::DataGrid*>(w)) {
            // Sorted by its last column's header, then its last row chosen.
            if (grid->model() && grid->model()->columnCount() > 1 && grid->horizontalHeader()->isVisible()) {
                const int last = grid->model()->columnCount() - 1;
                QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                  QPoint(grid->horizontalHeader()->sectionViewportPosition(last) + 3, 3));
            }
            if (grid->model() && grid->model()->rowCount() > 1)
                grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        }
        FormDriver::settle();
    }
}

// The form closed as the user closes it: its close box, or Esc when it has none.
void closeAsTheUserDoes(const QString& name) {
    QzForm* f = FormDriver::form(name);
    if (!f || !f->subWindow()) return;
    for (int i = 0; i < 8; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // questions on leaving
    if (qztest::titleBarButton(*f->subWindow(), QStyle::SC_TitleBarCloseButton).isValid()) {
        FormDriver::clickCloseBox(name);
    } else {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && f->isAncestorOf(focus) ? focus : f, Qt::Key_Escape);
    }
    FormDriver::settle();
    qzui::MsgBoxSeam::clear();
}

class ReopenedForms : public qztest::WindowWalk {
protected:
    // Opens the form, reads its controls, changes them all and closes it; opens it again and
    // reads them again.
    void walk(const QString& name, const std::function<void()>& open) {
        QStringList first, second;
        for (QStringList* seen : {&first, &second}) {
            prepare();
            qztest::walkWindow(driver, name, open, [name, seen, &first](QWidget* w) {
                FormDriver::settle();
                QWidget* form = FormDriver::form(name) ? FormDriver::form(name) : w;
                *seen = shown(*form);
                if (seen == &first) {
                    for (int i = 0; i < 8; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
                    changeEveryControl(*form);
                    qzui::MsgBoxSeam::clear();
                    if (FormDriver::form(name)) closeAsTheUserDoes(name);
                }
            });
            FormDriver::takeMessages();
        }
        ASSERT_EQ(first.size(), second.size()) << name.toStdString();
        QStringList changed;
        for (int i = 0; i < first.size(); ++i) {
            if (first[i] != second[i]) changed << first[i] + "\n    again: " + second[i];
        }
        EXPECT_TRUE(changed.isEmpty())
            << name.toStdString() << " opened again:\n  " << changed.join("\n  ").toStdString();
        walked << name;
    }

    // The rows a reached form's opener adds, gone again, so that each opening adds them anew.
    void prepare() {
        for (const char* table : {"IBDJACT", "IBDJRETEN", "IBDJMAE"}) Qz_db->DeleteAllRows(table);
        reached.mode = "INS";
    }

    QStringList walked;
};

TEST_F(ReopenedForms, EveryFormOpenedAgainStartsAsTheFirstTime) {
    forEveryWindow([this](const QString& name, const std::function<void()>& open) { walk(name, open); });
    for (const char* name : {"WIMPORTACION", "WCONTRIB", "WBANCOS2", "WFRM02"})
        EXPECT_TRUE(walked.contains(name)) << name << " was not walked";
}

}  // namespace

namespace {

// The check mark of an entry of the installed menu, on the entry and on its menu item.
bool marked(const char* id) {
    const QZMenuEntry& e = Qz_MenuBar->entry(Qz_MenuBar->GetLevel(id));
    EXPECT_EQ(e.action && e.action->isChecked(), e.checked == QzTrue) << id;
    return e.checked == QzTrue;
}

// A data folder and the menu form as the program starts it; every form gone afterwards.
class OnTheMenuForm : public ::testing::Test {
protected:
    void SetUp() override {
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
    }
    void TearDown() override { QzForm::discardAll(); }

    qztest::DataFolder data;
    FormDriver d;
};

class ReopenedDefaultMenuForm : public OnTheMenuForm {};
class FormChosenAgain : public OnTheMenuForm {};

// A form under the default menu, opened again after the bars were switched from its "Ver"
// menu, marks the bars as they are, both ways.
TEST_F(ReopenedDefaultMenuForm, MarksTheToolbarAndTheStatusBarAsTheyAre) {
    const QString name = QStringLiteral("WACTUALTASA");
    for (bool switched : {true, false}) {
        SCOPED_TRACE(switched ? "toolbar shown, status bar hidden" : "both back");
        qzregistry::openForm(name);
        FormDriver::settle();
        ASSERT_NE(FormDriver::form(name), nullptr);
        FormDriver::clickMenu("Qz_toolbar");
        FormDriver::clickMenu("Qz_statusbar");
        EXPECT_EQ(d.main().qztbr()->isHidden(), !switched);
        EXPECT_EQ(d.main().QzStatusBar()->isHidden(), switched);
        FormDriver::clickCloseBox(name);
        FormDriver::settle();
        ASSERT_EQ(FormDriver::form(name), nullptr);

        qzregistry::openForm(name);
        FormDriver::settle();
        ASSERT_NE(FormDriver::form(name), nullptr);
        EXPECT_EQ(marked("Qz_toolbar"), switched);
        EXPECT_EQ(marked("Qz_statusbar"), !switched);
        FormDriver::clickCloseBox(name);
        FormDriver::settle();
    }
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

}  // namespace

namespace {

// A form chosen again while it is shown is only brought to the front: what the user typed stays.
TEST_F(FormChosenAgain, WhileShownKeepsWhatItShows) {
    const QString name = QStringLiteral("WCONTRIB");
    bool seen = false;
    d.whenShown(name, [&] {
        seen = true;
        FormDriver::control<QLineEdit>(name, "edtQZVIbrazon")->setText("XYZ");
        qzregistry::openForm(name);
        FormDriver::settle();
        EXPECT_EQ(FormDriver::control<QLineEdit>(name, "edtQZVIbrazon")->text(), "XYZ");
        FormDriver::clickCloseBox(name);
    });
    qzregistry::openForm(name);
    FormDriver::settle();
    EXPECT_TRUE(seen);
    EXPECT_EQ(FormDriver::form(name), nullptr);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList());
}

}  // namespace
