// The common dialogs themselves, one member per dialog, each handing its result back through
// its parameters (RetCode 1 confirmed, 0 cancelled or failed; outputs cleared then).
// QZCMDDLG_MOD forwards to these; the rest of the program calls QZCMDDLG_MOD.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/types/VbTypes.h"

namespace CMDDLGS {

// Open dialog for an existing file; filter from Extensions; title Caption; start InitialPath.
void QzSelFile(QString& Selected, const QString& InitialPath, const QString& Extensions,
               const QString& Caption, const QString& ButtonCaption, Integer ButtonsType, Integer& RetCode);
// Save-as dialog: asks before overwriting; proposes Default.
void QzNewFile(QString& Selected, const QString& InitialPath, const QString& Default,
               const QString& Extensions, const QString& Caption, Integer& RetCode);
// Colour dialog starting on Default (0x00BBGGRR).
void QzSelColor(Long& Selected, Long Default, Integer& RetCode);
// Font dialog: face name, size and the style letters "BIUS".
void QzSelFont(QString& SelectedFont, float& SelectedSize, QString& SelectedStyle, Integer& RetCode);
// Print dialog: the chosen printer's name; an empty name or "QZCANCEL" counts as cancelled.
void QzSelPrn(QString& Selected, Integer& RetCode);
// Copies Source onto Target; on failure the user is asked to retry.
void QzCopyFile(const QString& Source, const QString& Target, Integer& RetCode);
// Kept for its callers: returns at once and changes nothing.
void QzSelPict(QString& Selected, const QString& Extensions, const QString& Caption,
               const QString& ButtonCaption, Integer& RetCode);
// Starts the desktop calculator program (setting Calculator of section [Programs]) without
// waiting.
void QzCalculator(Integer& RetCode);

// The filter entries of the file dialogs for an extension, as "label|pattern" texts.
QStringList FileFilters(const QString& Extensions);

}  // namespace CMDDLGS
