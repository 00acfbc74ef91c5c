// Inside the common dialogs: how a dialog takes its answer from the test seam.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "runtime/QZCMDDLG_MOD.h"

namespace QZCMDDLG_MOD::seam {

struct Answer {
    enum Kind { File, Folder, Color, Font, Printer, Cancel };
    Kind kind = Cancel;
    QString text;  // file, folder or printer
    Long color = 0;
    QFont font;
};

// Outside test mode: nullopt, and the caller shows the real dialog. In test mode: records the
// request and returns the next queued answer, or a cancel (reported as unexpected) when none is
// queued or the queued one is of another kind than `expected`.
std::optional<Answer> take(const DialogRequest& request, Answer::Kind expected);

}  // namespace QZCMDDLG_MOD::seam
