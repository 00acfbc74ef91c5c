/*
 * Implements the common dialogs. Each function builds a DialogRequest and first offers it to
 * QZCMDDLG_MOD::seam::take; only when no prepared answer comes back does it open the real Qt
 * dialog. It then writes the result and a RetCode of 1 or 0 into its reference parameters. The
 * file dialogs share fileRequest, which fills in the caption, start folder and filter entries, and
 * runFileDialog, which shows the dialog with those entries in Qt's filter form. Colours travel as
 * integers with red in the low byte, and file copies go through copyReplacing inside a retry loop.
 */
#include "runtime/CMDDLGS.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>

#include "platform/forms/MsgBox.h"
#include "runtime/DialogSeamAnswers.h"
#include "runtime/QZCMDDLG_MOD.h"

namespace CMDDLGS {
namespace {

using QZCMDDLG_MOD::DialogRequest;
using QZCMDDLG_MOD::seam::Answer;

// Every dialog is parented to whichever window is active when it opens; when none is active this
// is null and the dialog opens without a parent.
QWidget* owner() {
    return QApplication::activeWindow();
}

// Only a blank or whitespace-only value falls back; any other value is returned untrimmed, so "  x
// " comes back with its spaces.
QString orDefault(const QString& value, const QString& fallback) {
    return value.trimmed().isEmpty() ? fallback : value;
}

// Qt's form of the filter entries: "label (patterns)". Name filters of the file dialog compare
// without regard to case, but both spellings of the extension are listed to be sure; "*.*"
// stands for every file, also those without an extension.
QStringList qtFilters(const QStringList& entries) {
    QStringList out;
    for (const QString& entry : entries) {
        // An entry without '|' gives the whole entry as label and an empty pattern, which becomes
        // "label ()".
        const QString label = entry.section(u'|', 0, 0);
        const QString pattern = entry.section(u'|', 1, 1);
        QString patterns = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
        // Example: "*.DBF|*.DBF" becomes "*.DBF (*.DBF *.dbf)", while an already lower-case
        // "*.txt" is listed once.
        if (pattern != QStringLiteral("*.*") && pattern.toLower() != pattern)
            patterns += u' ' + pattern.toLower();
        out << label + QStringLiteral(" (") + patterns + u')';
    }
    return out;
}

// Example: Extensions "txt" and a blank caption give caption "File Name: " and the filters
// "*.txt|*.txt" and "All Files (*.*)|*.*".
DialogRequest fileRequest(DialogRequest::Kind kind, const QString& initialPath, const QString& extensions,
                          const QString& caption) {
    DialogRequest r;
    r.kind = kind;
    r.caption = orDefault(caption, QStringLiteral("File Name: "));
    r.startFolder = QZCMDDLG_MOD::DialogStartFolder(initialPath);
    r.filters = FileFilters(extensions);
    return r;
}

// Returns the first selected path, or an empty string when the dialog is cancelled or closed;
// callers turn that empty string into RetCode 0.
QString runFileDialog(const DialogRequest& r, bool save) {
    // The folder is set on its own: given with the constructor, a path that is no folder would
    // be typed into the file-name box.
    QFileDialog dialog(owner(), r.caption);
    // This runs before the settings below, so for any property both touch, the settings made here
    // win.
    QZCMDDLG_MOD::PrepareFileDialog(&dialog);
    dialog.setDirectory(r.startFolder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only an existing file, while save also accepts a name that does not exist yet.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters(r.filters));
    if (save) {
        dialog.setOption(QFileDialog::ReadOnly, false);
        // Puts the proposed name into the file-name box of the save dialog.
        dialog.selectFile(r.proposedName);
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

// Red goes in the low byte, green next and blue above: pure red (255,0,0) gives 0xFF and pure blue
// gives 0xFF0000.
Long toBgr(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
// Bits above the blue byte are masked off, so 0x01FF0000 gives pure blue.
QColor fromBgr(Long bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Copies the file whole into a temporary file beside the target and then puts it in the
// target's place, so that a failed copy never leaves a half-written target behind.
bool copyReplacing(const QString& source, const QString& target, QString& error) {
    const QFileInfo from(source);
    if (!from.isFile()) {
        error = QStringLiteral("No se encontró el archivo %1").arg(QDir::toNativeSeparators(source));
        return false;
    }
    const QFileInfo to(target);
    // Canonical paths resolve links, so the same file reached by two paths counts as already
    // copied and is left untouched.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath()) return true;  // nothing to copy
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    // Until commit, QSaveFile writes to a temporary file, and every early return below discards
    // that file without touching the target.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("No se puede escribir %1: %2")
                    .arg(QDir::toNativeSeparators(target), out.errorString());
        return false;
    }
    // The copy is no more readable than its source (a data file copied stays owner-only).
    out.setPermissions(in.permissions());
    while (!in.atEnd()) {
        // Reads in 1 MiB blocks so that a large file never has to fit in memory at once.
        const QByteArray block = in.read(1 << 20);
        // An empty block counts as a failure only when the device reports an error.
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            error = in.errorString();
            return false;
        }
        if (out.write(block) != block.size()) {
            error = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace

// The extension is trimmed after the fallback, so blank Extensions give "*.*|*.*" as the first
// entry, and " dbf " gives "*.dbf|*.dbf".
QStringList FileFilters(const QString& Extensions) {
    const QString ext = orDefault(Extensions, QStringLiteral("*")).trimmed();
    const QString pattern = QStringLiteral("*.") + ext;
    return {pattern + u'|' + pattern, QStringLiteral("All Files (*.*)|*.*")};
}

void QzSelFile(QString& Selected, const QString& InitialPath, const QString& Extensions,
               const QString& Caption, const QString&, Integer, Integer& RetCode) {
    const DialogRequest r = fileRequest(DialogRequest::OpenFile, InitialPath, Extensions, Caption);
    QString chosen;
    if (const auto answer = QZCMDDLG_MOD::seam::take(r, Answer::File)) {
        // A prepared answer of another kind counts as a cancel: chosen stays empty and RetCode
        // becomes 0.
        if (answer->kind == Answer::File) chosen = answer->text;
    } else {
        chosen = runFileDialog(r, false);
    }
    // An empty path stays empty; a chosen one is returned with the platform's separators.
    Selected = QDir::toNativeSeparators(chosen);
    RetCode = chosen.isEmpty() ? 0 : 1;
}

void QzNewFile(QString& Selected, const QString& InitialPath, const QString& Default,
               const QString& Extensions, const QString& Caption, Integer& RetCode) {
    DialogRequest r = fileRequest(DialogRequest::SaveFile, InitialPath, Extensions, Caption);
    // A blank Default proposes "NONAME.EXT".
    r.proposedName = orDefault(Default, QStringLiteral("NONAME.EXT"));
    QString chosen;
    if (const auto answer = QZCMDDLG_MOD::seam::take(r, Answer::File)) {
        if (answer->kind == Answer::File) chosen = answer->text;
    } else {
        chosen = runFileDialog(r, true);
    }
    Selected = QDir::toNativeSeparators(chosen);
    RetCode = chosen.isEmpty() ? 0 : 1;
}

void QzSelColor(Long& Selected, Long Default, Integer& RetCode) {
    DialogRequest r;
    r.kind = DialogRequest::Color;
    QColor chosen;
    if (const auto answer = QZCMDDLG_MOD::seam::take(r, Answer::Color)) {
        if (answer->kind == Answer::Color) chosen = fromBgr(answer->color);
    } else {
        chosen = QColorDialog::getColor(fromBgr(Default), owner());
    }
    // A cancelled colour dialog gives an invalid QColor, so Selected is 0 with RetCode 0; a chosen
    // black is also 0 but comes with RetCode 1.
    Selected = chosen.isValid() ? toBgr(chosen) : 0;
    RetCode = chosen.isValid() ? 1 : 0;
}

void QzSelFont(QString& SelectedFont, float& SelectedSize, QString& SelectedStyle, Integer& RetCode) {
    DialogRequest r;
    r.kind = DialogRequest::Font;
    bool ok = false;
    QFont font;
    if (const auto answer = QZCMDDLG_MOD::seam::take(r, Answer::Font)) {
        ok = answer->kind == Answer::Font;
        // The answer's font is taken even when its kind differs, but then ok is false and the font
        // is discarded below.
        font = answer->font;
    } else {
        font = QFontDialog::getFont(&ok, owner());
    }
    if (!ok) {
        SelectedFont.clear();
        SelectedSize = 0;
        SelectedStyle.clear();
        RetCode = 0;
        return;
    }
    SelectedFont = font.family();
    SelectedSize = static_cast<float>(font.pointSizeF());
    // Style letters always come in the order B, I, U, S; a bold italic font gives "BI".
    SelectedStyle.clear();
    if (font.bold()) SelectedStyle += u'B';
    if (font.italic()) SelectedStyle += u'I';
    if (font.underline()) SelectedStyle += u'U';
    if (font.strikeOut()) SelectedStyle += u'S';
    RetCode = 1;
}

void QzSelPrn(QString& Selected, Integer& RetCode) {
    DialogRequest r;
    r.kind = DialogRequest::Printer;
    QString name;
    if (const auto answer = QZCMDDLG_MOD::seam::take(r, Answer::Printer)) {
        if (answer->kind == Answer::Printer) name = answer->text;
    } else {
        QPrinter printer;
        QPrintDialog dialog(&printer, owner());
        // The dialog offers no print-to-file choice, so the name handed back is that of a printer.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() == QDialog::Accepted) name = printer.printerName();
    }
    // "QZCANCEL" is treated as a cancel whether it comes from a prepared answer or from a printer
    // of that name.
    if (name.isEmpty() || name == QStringLiteral("QZCANCEL")) {
        Selected.clear();
        RetCode = 0;
        return;
    }
    Selected = name;
    RetCode = 1;
}

void QzCopyFile(const QString& Source, const QString& Target, Integer& RetCode) {
    // Each pass retries the whole copy with a fresh error text, until the copy succeeds or the
    // user answers anything but Yes.
    for (;;) {
        QString error;
        if (copyReplacing(Source, Target, error)) {
            RetCode = 1;
            return;
        }
        const int answer =
            qzui::MsgBox(error + QStringLiteral("\n\nRetry ?"), qzui::vbYesNo + qzui::vbCritical,
                         QStringLiteral("[Vorlant] Copy File Error"));
        if (answer != qzui::vbYes) {
            RetCode = 0;
            return;
        }
    }
}

void QzSelPict(QString&, const QString&, const QString&, const QString&, Integer&) {}

void QzCalculator(Integer& RetCode) {
    // The program comes from key Calculator in section [Programs] of the settings file, with a
    // built-in name when the key is missing; a blank value skips the launch and goes straight to
    // the error.
    QSettings settings(QZCMDDLG_MOD::SettingsFile(), QSettings::IniFormat);
    const QString program =
        settings.value(QStringLiteral("Programs/Calculator"), QStringLiteral("gnome-calculator"))
            .toString()
            .trimmed();
    // startDetached returns once the process is started and does not wait for it to end.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) {
        RetCode = 1;
        return;
    }
    qzui::MsgBox(QStringLiteral("No se pudo iniciar el programa %1").arg(program),
                 qzui::vbYesNo + qzui::vbCritical, QStringLiteral("[Vorlant] Error starting calculator"));
    RetCode = 0;
}

}  // namespace CMDDLGS
