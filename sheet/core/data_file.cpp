// Choosing the data file of a line.
#include "sheet/core/data_file.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "engine/code_kind.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/data_file_minmax.h"
#include "sheet/core/sheet.h"

namespace zorvik {

// Puts the path picked in the host's dialog into the current line as its value and gives the line
// the data file code; the file itself is not opened here.
bool ApplyDataFileChoice(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    if (sh.CurLine().Notation.empty()) {
        // The notation of the values is chosen first.
        s.host.ShowMessage(s.texts.Get("soob_no_notation"));
        return false;
    }
    FileDialogRequest request;
    request.title = s.texts.Get("data_title");
    request.filter = s.texts.Get("data_filter");
    request.defaultExt = kTextDataFileExt;
    const auto path = s.host.OpenFileDialog(request);
    // A cancelled dialog leaves value, label and code as they were, yet ApplyCode still runs its
    // completion steps.
    if (!path) return true;
    listRec& line = sh.CurLine();
    line.ValueEdit.text = *path;
    // Old caret and selection positions could lie beyond the end of a shorter path.
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    SetOpLabel(s, code);
    sh.CurLine().OpCode = kCodeDataFile;
    sh.ReformatPending = true;
    return true;
}

} // namespace zorvik
