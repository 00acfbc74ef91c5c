// BQZM_MOD: the default menu (file, edit, view, actions, window, help) and its toolbar, and
// the built-in commands that every id beginning with "QZ" reaches.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class MainForm;
class QZMenuBar;
class QZToolBar;
class QToolBar;
class QzImageList;

namespace BQZM_MOD {

constexpr Integer MenuTotal = 32;

void BuildMenu(QZMenuBar& qzMbr, MainForm& qzForm, Integer n);
void BuildToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL);
void ExecCommand(MainForm* qzForm, QZMenuBar*& qzMbr, QString& OId);
void HandleKeyDown(Integer& KeyCode, Integer& Shift, MainForm* qzForm, QZMenuBar*& qzMbr);

// Resets the modules' pictures-loaded flags (a new main window).
void ResetPicturesLoaded();

}  // namespace BQZM_MOD
