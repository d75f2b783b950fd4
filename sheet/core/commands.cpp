// Placeholder bodies: the line and block commands are not built yet; they do nothing.
#include "sheet/core/commands.h"

namespace zorvik {

void ClearLine(Session&, std::uint16_t, bool) {}
void ClearCommand(Session&, std::string_view, bool) {}
std::uint16_t BreakBlock(Session&) { return 0; }
void InsertLineInBlock(Session&) {}
void DeleteLineInBlock(Session&) {}
void RememberBlock(Session&) {}
void RememberLine(Session&) {}
void PasteLines(Session&) {}
void CopyLineToClipboard(Session&) {}
void CopyBlockToClipboard(Session&) {}

}  // namespace zorvik
