/*
 * Builds and runs the parameter prompt. AskParameters lays out one row per parameter on an
 * AskDia2, sets the tab order, shows the dialog modally and copies the answers back into values.
 * Choice rows take their label and items from the "|"-separated label text, which NextPart
 * consumes piece by piece. A function-static SeamState, driven through AskSeam, holds queued test
 * steps, the test-mode flag, the unexpected-prompt handler and a counter. AskParameters takes the
 * next queued step before showing the dialog and runs it from the dialog's event loop.
 */
#include "runtime/qz_askm_mod.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/forms/Twips.h"
#include "runtime/AskDia2.h"

namespace qz_askm_mod {

namespace {

int px(double twips) {
    return qzui::twipsToPixels(twips);
}
int twips(int pixels) {
    return qzui::pixelsToTwips(pixels);
}

// Layout constants in twips. Boxes start at BoxLeft and must stop 50 twips short of DialogWidth.
constexpr int DialogWidth = 7365;
constexpr int BoxLeft = 4000, LabelLeft = 800;
// Combo index i answers AnswerCodes[i]. Choice combos always get exactly three items to match.
const QStringList AnswerCodes = {QStringLiteral("SCR"), QStringLiteral("PRN"), QStringLiteral("FIL")};

struct SeamState {
    bool testMode = false;
    std::function<void(const QString&)> unexpectedHandler;
    std::deque<AskSeam::Step> steps;
    int unexpected = 0;
};

SeamState& seam() {
    static SeamState s;
    return s;
}

}  // namespace

// For example, "Dest|Screen|Printer" returns "Dest" and leaves "Screen|Printer". With no bar the
// whole text is returned and text becomes empty, so later calls return "".
QString NextPart(QString& text) {
    const qsizetype bar = text.indexOf('|');
    if (bar < 0) {
        const QString whole = text;
        text.clear();
        return whole;
    }
    const QString part = text.left(bar);
    text = text.mid(bar + 1);
    return part;
}

void AskParameters(Integer n, const QString& title, const QList<Integer>& types,
                   const QList<Integer>& lengths, QStringList& labels, QStringList& values,
                   const QStringList& pictures, const QList<Integer>& kinds, Integer& cancelled) {
    // Set first, so every early return, including n < 1 and an unanswered test prompt, reports
    // cancelled.
    cancelled = QzTrue;
    // labels and values are padded to n so that labels[i] and values[i] below stay in range. The
    // other lists are read with value(), which gives 0 or "" past their end.
    if (n < 1) return;
    while (labels.size() < n) labels << QString();
    while (values.size() < n) values << QString();
    // Built from at most eight title characters plus the count: title "Sales report" with n 3
    // gives "QZ_ASKSales re3".
    const QString key = QStringLiteral("QZ_ASK") + title.left(8).trimmed() + QString::number(n);

    AskDia2 dialog;
    dialog.loadElements(n);
    // Row spacing comes from the first box's height in twips. Row i sits at (1 + 1.5·i)·h, so with
    // h = 300 the rows are at 300, 750 and 1200.
    const int h = twips(dialog.AskTBox(0)->height());
    const QFontMetrics fm(dialog.font());
    // Keyed by position, so the map's order becomes the tab order: the shown controls take 0..n-1,
    // the hidden ones n+3..2n+2, then OK and Cancel.
    std::map<int, QWidget*> tabOrder;
    int lastTop = 0;
    for (int i = 0; i < n; ++i) {
        QLabel* label = dialog.AskLabel(i);
        QLineEdit* box = dialog.AskTBox(i);
        QComboBox* combo = dialog.AskCombo(i);
        if (kinds.value(i) == 1) {
            box->hide();
            combo->show();
            tabOrder[i] = combo;
            tabOrder[i + n + 3] = box;
            // For a choice the label text is consumed: the first part becomes the label and the
            // next three become the items. Missing parts give empty items.
            label->setText(NextPart(labels[i]));
            combo->clear();
            for (int c = 0; c < 3; ++c) combo->addItem(NextPart(labels[i]));
            combo->setCurrentIndex(0);
        } else {
            box->show();
            combo->hide();
            tabOrder[i] = box;
            tabOrder[i + n + 3] = combo;
            label->setText(labels[i]);
        }
        const int length = lengths.value(i);
        box->setText(values[i]);
        // A length of 0 or less gives the limit 32767.
        box->setMaxLength(length > 0 ? length : 32767);
        const int top = qRound((1 + 1.5 * i) * h);
        lastTop = top;
        // The box is sized to fit length+1 "N" characters in the dialog font, but capped so it
        // ends 50 twips short of the right edge. A negative length counts as 0.
        const int fitWidth = twips(fm.horizontalAdvance(QString(std::max(length, 0) + 1, QChar('N'))));
        box->setGeometry(px(BoxLeft), px(top), px(std::min(DialogWidth - BoxLeft - 50, fitWidth)),
                         box->height());
        combo->move(px(BoxLeft), px(top));
        label->adjustSize();
        label->move(px(LabelLeft), px(top));
        label->show();
        // The type and picture reach the dialog as text on the row's LType and LPic.
        dialog.LType(i)->setText(QString::number(types.value(i)));
        dialog.LPic(i)->setText(pictures.value(i));
    }
    dialog.setWindowTitle(title);
    dialog.setObjectName(key);

    const int buttonH = twips(dialog.AskBtn(0)->height());
    const int buttonW = twips(dialog.AskBtn(0)->width());
    // Two row heights are left below the last row, then 400 twips and two button heights. The
    // buttons sit half a button height below those two rows, one on each side of the centre, 240
    // twips apart.
    const int dialogHeight = lastTop + 2 * h + 400 + 2 * buttonH;
    const int buttonTop = lastTop + 2 * h + buttonH / 2;
    dialog.setFixedSize(px(DialogWidth), px(dialogHeight));
    dialog.AskBtn(0)->move(px(DialogWidth / 2 - buttonW - 120), px(buttonTop));
    dialog.AskBtn(1)->move(px(DialogWidth / 2 + 120), px(buttonTop));
    tabOrder[2 * n + 3] = dialog.AskBtn(0);
    tabOrder[2 * n + 4] = dialog.AskBtn(1);
    QWidget* previous = nullptr;
    for (const auto& [index, widget] : tabOrder) {
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    // The map is not empty because n ≥ 1, so focus goes to the first row's shown control.
    tabOrder.begin()->second->setFocus();

    auto& s = seam();
    // A queued step is used even outside test mode. The zero-delay timer fires only once exec
    // below has entered its event loop, so the step finds the dialog already shown.
    if (!s.steps.empty()) {
        AskSeam::Step step = std::move(s.steps.front());
        s.steps.pop_front();
        // step is captured by value, because the local goes out of scope before exec runs the
        // timer.
        QTimer::singleShot(0, &dialog, [&dialog, step] { step(dialog); });
    } else if (s.testMode) {
        // Under test nobody answers: report it and take it as cancelled rather than hang.
        ++s.unexpected;
        if (s.unexpectedHandler) s.unexpectedHandler(title);
        return;
    }
    // Anything other than accept, such as Cancel or closing the window, leaves cancelled true and
    // values untouched.
    if (dialog.exec() != QDialog::Accepted) return;

    cancelled = QzFalse;
    for (int i = 0; i < n; ++i) {
        if (kinds.value(i) == 1) {
            // The index is clamped, so an empty combo (index -1) answers "SCR".
            const int chosen = std::clamp(dialog.AskCombo(i)->currentIndex(), 0, 2);
            values[i] = AnswerCodes[chosen];
        } else {
            values[i] = dialog.AskTBox(i)->text();
        }
    }
}

void AskSeam::queueStep(Step step) {
    seam().steps.push_back(std::move(step));
}

void AskSeam::queueAnswers(const QStringList& answers) {
    queueStep([answers](AskDia2& dialog) {
        // Rows beyond the answers keep what they show and OK is still clicked, so they are
        // accepted as they stand.
        for (int i = 0; i < dialog.elementCount() && i < answers.size(); ++i) {
            if (!dialog.AskCombo(i)->isHidden()) {
                // An answer that matches a code in any case picks that place. Otherwise the item
                // text is looked up; a text that is not found sets index -1, which AskParameters
                // turns into "SCR".
                const qsizetype code = AnswerCodes.indexOf(answers[i].toUpper());
                dialog.AskCombo(i)->setCurrentIndex(code >= 0 ? int(code)
                                                              : dialog.AskCombo(i)->findText(answers[i]));
            } else if (!dialog.AskTBox(i)->isHidden()) {
                dialog.AskTBox(i)->setText(answers[i]);
            }
        }
        dialog.AskBtn(0)->click();
    });
}

void AskSeam::queueCancel() {
    // Clicking Cancel makes exec return something other than Accepted, so the prompt reports
    // cancelled.
    queueStep([](AskDia2& dialog) { dialog.AskBtn(1)->click(); });
}

int AskSeam::pending() {
    return int(seam().steps.size());
}

int AskSeam::unexpected() {
    return seam().unexpected;
}

void AskSeam::setTestMode(bool on) {
    seam().testMode = on;
}

bool AskSeam::testMode() {
    return seam().testMode;
}

void AskSeam::setUnexpectedHandler(std::function<void(const QString&)> handler) {
    seam().unexpectedHandler = std::move(handler);
}

void AskSeam::clear() {
    seam().steps.clear();
    seam().unexpected = 0;
}

}  // namespace qz_askm_mod
