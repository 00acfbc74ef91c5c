// The report-parameter prompt: a modal dialog (AskDia2) with one row per parameter, each a
// text box or a destination choice, answered or cancelled by the user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/types/VbTypes.h"

class AskDia2;

namespace qz_askm_mod {

// Parameters are described by parallel lists; element i describes parameter i + 1.
// types: 0 number, 1 date, 2 character (the key filter); lengths: maximum lengths;
// labels: the label, or for a choice (kind 1) "label|choice 1|choice 2|choice 3", consumed
// by NextPart as the dialog is built; values: in, the boxes' texts; out, the answers (only
// when confirmed; a choice answers "SCR", "PRN" or "FIL" by the place chosen); pictures: "@!"
// or a run of "!" upper-cases a character box; kinds: 1 a destination choice, else a box.
// cancelled: -1 when the dialog was cancelled or closed, 0 when confirmed.
void AskParameters(Integer n, const QString& title, const QList<Integer>& types,
                   const QList<Integer>& lengths, QStringList& labels, QStringList& values,
                   const QStringList& pictures, const QList<Integer>& kinds, Integer& cancelled);

// The part of text before its first "|"; text keeps what follows that "|" (or becomes empty).
QString NextPart(QString& text);

// Test seam: what the next prompts are answered with, run against the real dialog while it is
// shown. In test mode a prompt with nothing queued is reported to the unexpected handler and
// taken as cancelled instead of waiting for a person.
class AskSeam {
public:
    using Step = std::function<void(AskDia2&)>;
    static void setTestMode(bool on);
    static bool testMode();
    static void setUnexpectedHandler(std::function<void(const QString& title)> handler);
    static void queueStep(Step step);                      // must close the dialog
    static void queueAnswers(const QStringList& answers);  // fill every row in, then OK
    static void queueCancel();
    static int pending();
    static int unexpected();  // prompts met in test mode with nothing queued
    static void clear();      // forgets queued steps and the count (not the mode or handler)
};

}  // namespace qz_askm_mod
