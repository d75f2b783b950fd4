/*
 * Keeps a copy of an unsaved calculation in a state folder and offers it back at start-up.
 * UpdateRecoveryFile chooses between writing and clearing by whether the sheet is modified. The
 * calculation file alone decides whether there is something to offer; the origin file beside it
 * only tells which calculation the sheet belongs to. OfferRecovery asks, loads the copy into the
 * sheet and then ties the sheet to that origin.
 */
#include "document/calc_file_recovery.h"

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "document/calc_file.h"
#include "document/calc_file_format.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace zorvik {
namespace {

std::string RecoveryPath(const std::string& folder) {
    return JoinPath(folder, kRecoveryFileName);
}

std::string OriginPath(const std::string& folder) {
    return JoinPath(folder, kRecoveryOriginFileName);
}

// Tells a partly read calculation from one that gave nothing: a single label, value or note on
// some line is enough.
bool HoldsText(const Sheet& sheet) {
    for (std::size_t i = 0; i < sheet.InputLines.size(); ++i) {
        const listRec& l = sheet.InputLines.Peek(i);
        if (!l.OpLabel.caption.empty() || !l.ValueEdit.text.empty() || !l.NoteText.empty()) return true;
    }
    return false;
}

bool EnsureFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    // create_directories also returns false when it had nothing to create, for instance because
    // another process made the folder in between, so the folder is looked for once more.
    // Permissions are set only on a folder made here; an existing one returned above.
    if (!fs::create_directories(folder, ec) && !fs::is_directory(folder, ec)) return false;
    // The state folder is the user's own (other users must not read an unsaved calculation).
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

} // namespace

// A relative `stateHome` counts as not set. "/x" gives "/x/zorvik/"; without it the home "/home/u"
// gives "/home/u/.local/state/zorvik/". With an empty result nothing is found or removed, and a
// write returns kErrPathNotFound.
std::string RecoveryFolder(std::string_view stateHome, std::string_view home) {
    std::string base;
    if (!stateHome.empty() && stateHome.front() == '/') {
        base = std::string(stateHome);
    } else if (!home.empty()) {
        base = std::string(home);
        if (base.back() != '/') base += '/';
        base += ".local/state";
    } else {
        return {};
    }
    if (base.back() != '/') base += '/';
    return base + "zorvik/";
}

bool RecoveryFileExists(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::exists(RecoveryPath(folder), ec);
}

int WriteRecoveryFile(const Session& s, const std::string& folder) {
    if (folder.empty() || !EnsureFolder(folder)) return kErrPathNotFound;
    // A sheet without a file name still writes a line, an empty one, so the origin of an earlier
    // calculation does not remain beside the new copy.
    const std::string origin = s.sheet.CalcFileName.empty() ? std::string() : CalcFilePath(s);
    // The origin first: a recovery file is never there with the name of another calculation.
    if (int code = WriteTextFileQuietly({origin + std::string(1, kCalcFileLineEnd)}, OriginPath(folder)))
        return code;
    return WriteTextFileQuietly(CalculationLines(s), RecoveryPath(folder));
}

void RemoveRecoveryFile(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    // The calculation goes first: if the run stops between the two removals, the origin left alone
    // is not offered by RecoveryFileExists.
    std::filesystem::remove(RecoveryPath(folder), ec);
    std::filesystem::remove(OriginPath(folder), ec);
}

int UpdateRecoveryFile(const Session& s, const std::string& folder) {
    if (s.sheet.AnyModified()) return WriteRecoveryFile(s, folder);
    RemoveRecoveryFile(folder);
    return 0;
}

bool OfferRecovery(Session& s, const std::string& folder) {
    if (!RecoveryFileExists(folder)) return false;
    const Answer answer = s.host.AskWithCaption(s.texts.Get("soob_restore"), s.texts.Get("restore_cap"),
                                                QuestionButtons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) {
        RemoveRecoveryFile(folder);
        return false;
    }
    const std::string path = RecoveryPath(folder);
    std::error_code ec;
    // file_size returns the largest value on failure, not 0, so `ec` has to be tested after it.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec) {
        s.host.ShowMessage(s.texts.Get("soob_error_load"));
        RemoveRecoveryFile(folder);
        return false;
    }
    const TextFileContent originFile = ReadTextFile(OriginPath(folder));
    const std::string origin = originFile.lines.empty() ? std::string() : originFile.lines.front();

    Sheet& sheet = s.sheet;
    bool whole = false;
    {
        // The step spans the load and the changes to the sheet's fields, and ends with this block,
        // before a damaged file is removed.
        const ChangeStep step(s);
        if (!ReadCalculation(s, path, &whole)) return false;
        if (!whole && !HoldsText(sheet)) {
            // Nothing could be read (the load has said so): the sheet stays a new, unchanged one.
            sheet.CalcLabel = s.texts.Get("soob_lb_nload");
            sheet.CalcLabelHint.clear();
            s.host.CalcLabelChanged(sheet.CalcLabel);
            RemoveRecoveryFile(folder);
            return false;
        }
        // The sheet belongs to the file it was made from, and holds changes not saved there.
        if (!origin.empty()) SetDataFolder(s, FolderOfPath(origin));
        // Folder and name are stored apart: "/d/a.txt" sets the data folder "/d/" and the name
        // "a.txt". An empty origin leaves the data folder alone and the sheet without a name.
        sheet.CalcFileName = origin.empty() ? std::string() : FileNameOfPath(origin);
        if (!sheet.InputLines.empty()) sheet.CurLine().ValueEdit.modified = true;
        sheet.ChangeShown = true;
        sheet.CalcLabel = s.texts.Get("soob_lb_chan") + "(" + sheet.CalcFileName + ")";
        sheet.CalcLabelHint = origin;
        s.host.CalcLabelChanged(sheet.CalcLabel);
    }
    // A damaged file has been reported by the load; what it held is on the sheet, the file goes.
    if (!whole) RemoveRecoveryFile(folder);
    // False also covers a damaged file whose readable lines stay on the sheet, so a caller must
    // not take it to mean an untouched sheet.
    return whole;
}

} // namespace zorvik
