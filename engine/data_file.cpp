// Choosing the data file of a line.
#include "engine/data_file.h"

#include "engine/catalogue.h"
#include "engine/data_file_minmax.h"
#include "sheet/core/host.h"
#include "sheet/core/sheet.h"

namespace zorvik {

// False comes back only when the line has no notation; a cancelled dialog returns true and leaves
// the line as it was.
bool ApplyDataFileChoice(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    if (sh.CurLine().Notation.empty()) {
        // The notation of the values is chosen first.
        s.host.ShowMessage(kTextNoNotation);
        return false;
    }
    FileDialogRequest request;
    request.title = kTextDataFileTitle;
    request.filter = kTextDataFileFilter;
    request.defaultExt = kTextDataFileExt;
    const auto path = s.host.OpenFileDialog(request);
    if (!path) return true;
    listRec& line = sh.CurLine();
    line.ValueEdit.text = *path;
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    SetOpLabel(s, code);
    // The stored code is this literal, whatever `code` held, so that ClassifyCode gives DataFile
    // for it and, for all its "#", not Notation.
    sh.CurLine().OpCode = "#fdata";
    sh.ReformatPending = true;
    return true;
}

} // namespace zorvik
