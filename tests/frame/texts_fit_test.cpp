// Every form and panel the program opens shows its captions, grid headers and button texts
// whole with the fonts in use here. The walk takes every form a subsystem registered, by name
// or as an entry of the menu form, so a form registered later is checked without a change
// here; only the forms reached from another form are listed by hand.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "deductions/records/TIBDESGRA.h"
#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/records/TIBSALDO.h"
#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "deductions/records/WPERCEPCIONES.h"
#include "deductions/records/WRETENCIONES.h"
#include "deductions/workspace/WNUESEC.h"
#include "frame/forms/ListGrid.h"
#include "frame/forms/FormHost.h"
#include "frame/forms/QzForm.h"
#include "generation/WDJFORM16.h"
#include "generation/WFRM04CP.h"
#include "monthly_return/forms/TIBDJACT.h"
#include "monthly_return/forms/WFRM02.h"
#include "monthly_return/lists/WFRM01P.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "payments/TIBBENEF.h"
#include "payments/TIBPAGACUE.h"
#include "payments/WNUEVOPC.h"
#include "platform/db/Database.h"
#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"
#include "platform/types/Currency.h"
#include "platform/types/Date.h"
#include "reference/TFECVENCI.h"
#include "reference/TLOCALIDAD.h"
#include "reference/WBANCOS.h"
#include "reference/WBANCOS2.h"
#include "reference/WQZ00Z1.h"
#include "runtime/FieldValue.h"
#include "runtime/FieldWidth.h"
#include "runtime/Globals.h"
#include "runtime/QZDCJET.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/FormWalk.h"
#include "support/ReachedForms.h"
#include "taxpayer/TIBACTIV.h"
#include "taxpayer/TIBCBU.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/TIBUNIDAD.h"
#include "taxpayer/WMUESTRADATOS.h"
#include "support/TableRows.h"
#include "BuildPaths.h"

namespace {

using qztest::shownWindow;

class TextsFit : public qztest::WindowWalk {
protected:
    static void expectWhole(QWidget* window, const QString& name) {
        ASSERT_NE(window, nullptr) << name.toStdString();
        FormDriver::settle();
        const QStringList clipped = qzui::clippedTexts(window);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " cuts: " << clipped.join(", ").toStdString();
        const QStringList overlaps = qzui::overlappingTexts(window);
        EXPECT_TRUE(overlaps.isEmpty())
            << name.toStdString() << " overlaps: " << overlaps.join(", ").toStdString();
        const QStringList touching = qzui::touchingTexts(window);
        EXPECT_TRUE(touching.isEmpty())
            << name.toStdString() << " touches its boxes: " << touching.join(", ").toStdString();
        const QStringList overhangs = qzui::overhangingControls(window);
        EXPECT_TRUE(overhangs.isEmpty())
            << name.toStdString() << " sticks out: " << overhangs.join(", ").toStdString();
        expectDisplayBoxesShowTheirWidestValue(window, name);
        expectGridsShowTheirWidestRowWhole(window, name);
        // To look at: saved when QZ_SCREENSHOT_DIR names a folder.
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + ".png"));
    }

    // Every box shows the widest value of its field whole; a locked box (read-only or disabled)
    // only shows, so it has no maximum length that would cut what the program writes into it.
    static void expectDisplayBoxesShowTheirWidestValue(QWidget* window, const QString& name) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isVisibleTo(window)) continue;
            if (qobject_cast<QComboBox*>(box->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            const std::string where = (name + "." + box->objectName()).toStdString();
            const bool locked = box->isReadOnly() || !box->isEnabled();
            if (locked) {
                EXPECT_EQ(box->maxLength(), 32767) << where << " is locked with a maximum length";
            }
            const QString widest = qzui::widestText(box);
            if (widest.isEmpty()) continue;
            EXPECT_LE(qzui::neededSize(box).width(), box->width())
                << where << " too narrow for " << widest.toStdString();
            if (!locked) continue;
            const QSignalBlocker quiet(box);
            const QString shown = box->text();
            box->setText(widest);
            EXPECT_EQ(box->text(), widest) << where;
            box->setText(shown);
        }
    }

    // The text columns of the program's lists that hold names, descriptions and concepts: each
    // may be cut at its designed width. Every other text holds a code (an agent, a group, a CBU,
    // a period, a category, a postal code, a mark), which tells nothing cut.
    static bool isFreeText(const PanelColumn& column) {
        static const QStringList fields = {
            "AGNombre", "IbRazon",  "SocioNom",    "SocioCargo",  "ActDes",        "Actdes",
            "ActObs",   "RubDet",   "SRubDet",     "RubNota",     "IPTDesc",       "IbPagaCueConcep",
            "LocDes",   "TipoDesc", "IbSaldoDesc", "IbDesgraLey", "IbCredFisDesc", "Descrip"};
        return column.valueSpec.kind == qzfield::ValueKind::Text && !column.source &&
               fields.contains(column.field);
    }

    // Every grid of the window, filled with the widest row its fields can hold, shows each number,
    // date and code whole, and each name or description at least at the smaller of its designed
    // width and its value; and when the columns' widths fit the grid together, every column is
    // in view.
    static void expectGridsShowTheirWidestRowWhole(QWidget* window, const QString& name) {
        for (ListGrid* list : window->findChildren<ListGrid*>()) {
            qzgrid::DataGrid* grid = list->grid();
            if (!grid || list->scratchTableName().isEmpty()) continue;
            const std::string where = (name + "." + grid->objectName()).toStdString();
            fillWithWidestRow(*list);
            FormDriver::settle();
            ASSERT_EQ(grid->Rows(), 1) << where;
            // The text's margins on both sides, and the grid line that the cell gives up.
            const int margins =
                2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                (grid->showGrid() ? 1 : 0);
            int wanted = 0;
            for (int c = 0; c < list->columns().size(); ++c) {
                if (!grid->Columns(c).Visible()) continue;
                const PanelColumn& column = list->columns()[c];
                const QString shown = grid->Columns(c).CellText(0);
                const QVariant cellFont = grid->model()->index(0, c).data(Qt::FontRole);
                // Fractions count: a cell a fraction too narrow shows its text cut with an ellipsis.
                const QFontMetricsF fm(cellFont.isValid() ? cellFont.value<QFont>() : grid->font());
                const int valueWidth = qCeil(fm.horizontalAdvance(shown)) + margins;
                const bool freeText = isFreeText(column);
                const bool check = !column.checkedWhen.isEmpty();
                const int designed = grid->Columns(c).DesignedWidth();
                // A name longer than its designed width may be cut there; anything shorter, and
                // any code, shows whole. No column is wider than the grid shows at once.
                const int need =
                    std::min(check                      ? 0
                             : freeText && designed > 0 ? std::min(designed, valueWidth)
                                                        : valueWidth,
                             std::max(grid->viewport()->width(), grid->width() - 2 * grid->frameWidth()));
                wanted += std::max({designed, grid->horizontalHeader()->sectionSizeHint(c), need});
                if (check) continue;
                if (freeText && designed > 0) {
                    // Nor is a long name shown whole at the expense of the others.
                    EXPECT_LE(grid->columnWidth(c),
                              std::max(designed, grid->horizontalHeader()->sectionSizeHint(c)))
                        << where << " widens \"" << column.caption.toStdString() << "\" past its design";
                }
                EXPECT_LE(need, grid->columnWidth(c))
                    << where << " cuts \"" << shown.toStdString() << "\" under \""
                    << column.caption.toStdString() << "\"";
            }
            if (!grid->isVisibleTo(window) || wanted > grid->viewport()->width()) continue;
            int used = 0;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (grid->Columns(c).Visible()) used += grid->columnWidth(c);
            EXPECT_LE(used, grid->viewport()->width()) << where << ": columns that fit out of view";
        }
    }

    // The scratch rows of the list replaced by one row of the widest values of its columns: a
    // number at all its digits below zero, a name at its length in wide letters, a text code at
    // its length in the widest character it may hold (capitals, unless it says digits only), a
    // coded column at its longest description.
    static void fillWithWidestRow(ListGrid& list) {
        const QFontMetrics fm(list.grid()->font());
        const QFontMetricsF exact(list.grid()->font());
        QList<QPair<QString, qzdb::Value>> row = {{qz_stdfu_mod::LineField, qzdb::Value(0)}};
        for (const PanelColumn& c : list.columns()) {
            qzdb::Value value;
            if (c.source) {
                int widest = -1;
                for (Integer k = 1; k <= c.source->Count(); ++k) {
                    if (widest < 0 || fm.horizontalAdvance(c.source->iText(k)) >
                                          fm.horizontalAdvance(c.source->iText(Integer(widest))))
                        widest = k;
                }
                value =
                    widest < 0 ? qzfield::emptyValue(c.valueSpec.kind) : c.source->iValue(Integer(widest));
            } else if (!c.checkedWhen.isEmpty()) {
                value = qzdb::Value(c.checkedWhen);
            } else if (isFreeText(c)) {
                value = qzdb::Value(QString(std::max(c.valueSpec.size, 1), u'W'));
            } else if (c.valueSpec.kind == qzfield::ValueKind::Text) {
                qzfield::ValueSpec asCode = c.valueSpec;
                if (asCode.codeChars == qzfield::CodeChars::None)
                    asCode.codeChars = qzfield::CodeChars::Capitals;
                const QStringList texts = qzfield::widestCodeTexts(asCode);
                value = qzdb::Value(
                    *std::max_element(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
                        return exact.horizontalAdvance(a) < exact.horizontalAdvance(b);
                    }));
            } else if (c.valueSpec.kind == qzfield::ValueKind::Date) {
                value = qzdb::Value(Date::fromYmd(2000, 12, 28));
            } else {
                const int decimals = c.valueSpec.isWholeNumber() ? 0 : c.valueSpec.decimals;
                const int whole = decimals > 0 ? c.valueSpec.size - decimals - 1 : c.valueSpec.size;
                QString digits = QString(whole, u'9');
                if (decimals > 0) digits += u'.' + QString(decimals, u'9');
                // A CUIT is never below zero.
                value = qzfield::fromText(c.valueSpec,
                                          c.valueSpec.typedPicture.isEmpty() ? u'-' + digits : digits);
            }
            row.append({c.field, value});
        }
        Qz_tmpdb->DeleteAllRows(list.scratchTableName());
        qztest::addRow(*Qz_tmpdb, list.scratchTableName(), row);
        list.showScratchRows();
    }

    // Opens the window, checks it once it is up (a waiting form from inside its wait) and
    // closes it again.
    void walk(const QString& name, const std::function<void()>& open) {
        qztest::walkWindow(driver, name, open, [name](QWidget* w) { expectWhole(w, name); });
    }

    // What the keyboard and the mouse meet as a form opens: one of its controls has the focus,
    // so that its keys work at once, and Tab keeps it inside the form; a locked box ignores the
    // right click (no edit menu) and a double click; Esc in a dropped list closes the list only,
    // and Esc then closes the form.
    void walkKeys(const QString& name, const std::function<void()>& open) {
        qztest::walkWindow(driver, name, open, [this, name](QWidget* w) {
            FormDriver::settle();
            // A field left empty is refused when the focus moves on: those answers are not
            // what this walk is about.
            for (int i = 0; i < 16; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            expectFirstFocus(w, name);
            expectLockedBoxesIgnoreTheMouse(w, name);
            expectEscClosesDroppedListsFirst(w, name);
            expectEscCloses(w, name);
            qzui::MsgBoxSeam::clear();
            // Here no window manager hands the activation back when a window of its own closes.
            if (!QApplication::activeWindow()) qzforms::host()->hostWindow()->activateWindow();
        });
    }

    static QString focusName(QWidget* window) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return QStringLiteral("nothing");
        return (window->isAncestorOf(focus) ? QString() : QStringLiteral("outside: ")) + focus->objectName() +
               " (" + focus->metaObject()->className() + ")";
    }

    static void expectFirstFocus(QWidget* window, const QString& name) {
        const std::string where = name.toStdString();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && window->isAncestorOf(focus))
            << where << " opens with the focus on " << focusName(window).toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
        FormDriver::settle();
        focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && window->isAncestorOf(focus))
            << where << ": Tab leaves the focus on " << focusName(window).toStdString();
    }

    static void expectLockedBoxesIgnoreTheMouse(QWidget* window, const QString& name) {
        for (QWidget* box : window->findChildren<QWidget*>()) {
            if (!box->isVisibleTo(window) || !box->isEnabled()) continue;
            QWidget* target = box;
            bool locked = false;
            if (auto* line = qobject_cast<QLineEdit*>(box)) {
                locked = line->isReadOnly();
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
                locked = plain->isReadOnly();
                target = plain->viewport();
            } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
                locked = rich->isReadOnly();
                target = rich->viewport();
            }
            if (!locked) continue;
            const std::string where = (name + "." + box->objectName()).toStdString();
            const QPoint centre = target->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
            QApplication::sendEvent(target, &menu);
            QWidget* popup = QApplication::activePopupWidget();
            EXPECT_EQ(popup, nullptr) << where << " shows a menu on a right click";
            if (popup) popup->close();
            const auto text = [box] {
                const QVariant plain = box->property("plainText");
                return plain.isValid() ? plain.toString() : box->property("text").toString();
            };
            const QString shown = text();
            QTest::mouseDClick(target, Qt::LeftButton, {}, centre);
            FormDriver::settle();
            EXPECT_EQ(text(), shown) << where << " changed on a double click";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where;
        }
    }

    // Each drop-down list dropped in turn; the key goes where the user's would, to the open list.
    void expectEscClosesDroppedListsFirst(QWidget* window, const QString& name) {
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisibleTo(window) || !combo->isEnabled()) continue;
            combo->showPopup();
            FormDriver::settle();
            QWidget* list = QApplication::activePopupWidget();
            if (!list) continue;  // an empty list does not drop
            ++droppedLists;
            const std::string where = (name + "." + combo->objectName()).toStdString();
            QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
            FormDriver::settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where << " stays dropped on Esc";
            if (QWidget* open = QApplication::activePopupWidget()) open->close();
            EXPECT_NE(shownWindow(name), nullptr) << where << ": Esc in the dropped list closed the form";
            if (!shownWindow(name)) return;
        }
    }

    static void expectEscCloses(QWidget* window, const QString& name) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
        FormDriver::settle();
        const bool closed = shownWindow(name) == nullptr;
        EXPECT_TRUE(closed) << name.toStdString() << " stays open on Esc";
        if (!closed) {
            if (auto* f = qobject_cast<QzForm*>(window))
                f->UnloadForm();
            else
                window->close();
        }
    }

    using Reached = qztest::ReachedForms::Form;
    std::vector<Reached> reachedForms() { return reached.list(); }

    int droppedLists = 0;
};

TEST_F(TextsFit, EveryRegisteredFormShowsItsTextsWhole) {
    const QStringList forms = qzregistry::formNames();
    ASSERT_FALSE(forms.isEmpty());
    for (const QString& name : forms) walk(name, [name] { qzregistry::openForm(name); });

    auto* menu = static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"));
    ASSERT_NE(menu, nullptr);
    expectWhole(menu, "VAVEREZ");
    const QStringList entries = qzregistry::menuEntryNames();
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& name : entries) walk(name, [menu, name] { qzregistry::menuEntry(name)(*menu); });
}

TEST_F(TextsFit, TheFormsReachedFromOtherFormsShowTheirTextsWhole) {
    const QStringList registered = qzregistry::formNames() + qzregistry::menuEntryNames();
    for (const Reached& k : reachedForms()) {
        const QString name = QString::fromLatin1(k.name);
        // Once registered, the form is walked with the others and leaves this list.
        EXPECT_FALSE(registered.contains(name)) << k.name;
        reached.mode = "INS";
        walk(name, k.open);
    }
}

TEST_F(TextsFit, EveryFormOpensWithTheFocusOnAControlAndItsLockedBoxesIgnoreTheMouse) {
    forEveryWindow([this](const QString& name, const std::function<void()>& open) { walkKeys(name, open); });
    EXPECT_GT(droppedLists, 10);  // the walk meets the program's drop-down lists
}

// The forms of the program are the classes of its sources that derive from the form base; each
// is walked above, as registered, as a menu entry or as reached from another form.
TEST_F(TextsFit, TheWalksCoverEveryFormOfTheProgram) {
    QHash<QString, QString> baseOf;
    const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"));
    QDirIterator it(QString(QZ_PICTURE_DIR) + "/../src", {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile header(it.next());
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        QString source = QString::fromUtf8(header.readAll());
        source.remove(QRegularExpression(QStringLiteral("//[^\n]*")));  // examples in comments
        for (auto m = declaration.globalMatch(source); m.hasNext();) {
            const auto found = m.next();
            baseOf.insert(found.captured(1), found.captured(2));
        }
    }
    const auto isForm = [&](QString c) {
        for (int depth = 0; depth < 8 && baseOf.contains(c); ++depth) {
            c = baseOf.value(c);
            if (c == QLatin1String("QzForm")) return true;
        }
        return false;
    };
    const QList<QString> bases = baseOf.values();
    QStringList walked = qzregistry::formNames() + qzregistry::menuEntryNames() + QStringList{"VAVEREZ"};
    for (const Reached& k : reachedForms()) walked << QString::fromLatin1(k.name);
    int forms = 0;
    for (auto c = baseOf.cbegin(); c != baseOf.cend(); ++c) {
        if (!isForm(c.key()) || bases.contains(c.key())) continue;  // a base of other forms
        ++forms;
        EXPECT_TRUE(walked.contains(c.key())) << c.key().toStdString() << " is walked nowhere";
    }
    EXPECT_GT(forms, 40);
}

}  // namespace
