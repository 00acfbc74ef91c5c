// QZ_WINF: the character set of the forms' fonts.
//
// The program's single-byte code page is Windows-1252 (the agency's files), whose character
// set is ANSI_CHARSET. Qt's fonts are Unicode and draw every character whatever the set, so
// setting it changes nothing that shows; the walk over the controls is kept so that a form
// calls it as it always did.
#pragma once

#include "platform/types/VbTypes.h"

class QWidget;

namespace QZ_WINF {

inline constexpr Integer ANSI_CHARSET = 0;

// The character set of the code page in use: ANSI_CHARSET.
Integer AnsiCharset();
// Sets that character set on the form's font and its text controls; any other control goes
// to QZ_GRIDS::SetCharset. Returns how many controls were visited (the form included).
int SetFormCharset(QWidget* form);

}  // namespace QZ_WINF
