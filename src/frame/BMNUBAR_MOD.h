// BMNUBAR_MOD: the main menu (the system's own commands) and its toolbar, which the menu
// form and almost every form install, with the command fallback and the key hook.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class MainForm;
class QZMenuBar;
class QZToolBar;
class QToolBar;
class QzImageList;

extern QString Qz_MenuName;  // the menu on the bar: "BMNUBAR", "QZDefMenu" or empty
extern QString Qz_ToolName;  // the toolbar shown: the same names

namespace BMNUBAR_MOD {

constexpr Integer MenuTotal = 28;

void BuildMenu(QZMenuBar& qzMbr, MainForm& qzForm, Integer n);
void BuildToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL);
void ExecCommand(MainForm* qzForm, QZMenuBar*& qzMbr, QString& OId);
void HandleKeyDown(Integer& KeyCode, Integer& Shift, MainForm* qzForm, QZMenuBar*& qzMbr);
void ClearModule();

}  // namespace BMNUBAR_MOD
