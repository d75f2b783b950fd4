// The calculation file: saving the sheet to and loading it from a plain text file.
#pragma once

#include "sheet/core/session.h"

namespace zorvik {

// Saves the sheet; with chooseName (or no file name yet) asks for a file through the host's save dialog.
// Returns true when the file was written.
bool SaveCalculation(Session& s, bool chooseName);
// Asks for a file through the host's open dialog and loads it into the sheet.
void OpenCalculation(Session& s);

} // namespace zorvik
