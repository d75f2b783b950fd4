// The calculation file: saving the sheet to a plain text file and loading it back.
#include "document/calc_file.h"

#include "config/core/file_errors.h"
#include "config/core/file_io.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "document/calc_file_format.h"
#include "engine/code_kind.h"
#include "engine/notation.h"
#include "sheet/core/commands.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <cerrno>
#include <string>
#include <vector>

namespace zorvik {

namespace {

// The most characters the rounding-digits field holds.
constexpr std::size_t kRoundDigitsChars = 16;

// A line the file must keep: one whose operation label or value holds text, and also one that holds only
// a note (a note below the last value would otherwise be lost).
bool LineHoldsText(const listRec& line) {
    return !line.OpLabel.caption.empty() || !line.ValueEdit.text.empty() ||
           (line.HasNoteEdit && !line.NoteText.empty());
}

FileDialogRequest CalcDialog(const Session& s, std::string_view titleKey) {
    FileDialogRequest request;
    request.title = s.texts.Get(titleKey);
    request.filter = s.texts.Get("calc_filter");
    request.folder = DataFolder(s);
    request.defaultExt = "txt";
    return request;
}

// Takes the folder and the name of a chosen path as the current calculation's. The name is kept whole,
// however long: a shortened name would save into another file than the one chosen.
void TakeChosenPath(Session& s, const std::string& path) {
    SetDataFolder(s, FolderOfPath(path));
    s.sheet.CalcFileName = FileNameOfPath(path);
}

void ClearChangedState(Sheet& sheet) {
    for (std::size_t i = 0; i < sheet.InputLines.size(); ++i) {
        const listRec& peek = sheet.InputLines.Peek(i);
        if (!peek.ValueEdit.modified && !peek.NoteModified) continue;
        listRec& line = sheet.InputLines[i];
        line.ValueEdit.modified = false;
        line.NoteModified = false;
    }
    sheet.ChangeShown = false;
    sheet.ReformatPending = false;
}

// Loads a file the user named and, when the load went ahead, makes it the calculation's file.
bool LoadChosenPath(Session& s, const std::string& path) {
    bool whole = false;
    {
        const ChangeStep step(s); // the load is one step with the file name it takes
        if (!ReadCalculation(s, path, &whole)) return false;
        TakeChosenPath(s, path);
        // A file that did not load whole is not taken as the calculation's file: saving the part that was
        // read over it would lose the rest, so the next save asks for a name.
        if (!whole) s.sheet.CalcFileName.clear();
        ClearChangedState(s.sheet);
    }
    if (whole && s.undo) s.undo->MarkClean(s, UndoHistory::Clean::Loaded);
    return true;
}

std::string LoadErrorText(const Session& s, std::size_t fileLine, std::string_view reason) {
    return s.texts.Get("soob_error_load") + s.texts.Get("soob_file_line") + std::to_string(fileLine) + ": " +
           std::string(reason) + ".";
}

} // namespace

std::string DataFolder(const Session& s) {
    return NormalizeDataFolder(s.settings.path_data);
}

void SetDataFolder(Session& s, std::string_view folder) {
    s.settings.path_data = NormalizeDataFolder(folder);
}

std::string CalcFilePath(const Session& s) {
    return DataFolder(s) + s.sheet.CalcFileName;
}

CalcRecord RecordOfLine(const listRec& line) {
    CalcRecord r;
    r.number = line.NumberLabel.caption;
    r.opLabel = line.OpLabel.caption;
    r.indexText = line.IndexLabel.caption;
    r.indexLeft = line.IndexLabel.left;
    r.indexTop = line.IndexLabel.top;
    r.powerText = line.PowerLabel.caption;
    r.powerLeft = line.PowerLabel.left;
    r.powerTop = line.PowerLabel.top;
    r.notationText = line.NotationLabel.caption;
    r.value = line.ValueEdit.text;
    r.note = line.HasNoteEdit ? line.NoteText : std::string();
    r.linkedLine = line.LinkedLine;
    r.sourceLine = line.SourceLine;
    r.opCode = CutToBytes(line.OpCode, kMaxCodeBytes);
    r.notation = CutToBytes(line.Notation, kMaxCodeBytes);
    r.marked = line.Marked;
    return r;
}

void ApplyRecord(Session& s, std::uint16_t lineIndex, const CalcRecord& r) {
    listRec& line = s.sheet.InputLines[lineIndex];
    // The number label stays the line's own: a record's number that disagrees would misnumber the sheet.
    line.OpLabel.caption = r.opLabel;
    if (!r.indexText.empty()) {
        line.IndexLabel.caption = r.indexText;
        line.IndexLabel.left = r.indexLeft;
        line.IndexLabel.top = r.indexTop;
        line.IndexLabel.visible = true;
    }
    if (!r.powerText.empty()) {
        line.PowerLabel.caption = r.powerText;
        line.PowerLabel.left = r.powerLeft;
        line.PowerLabel.top = r.powerTop;
        line.PowerLabel.visible = true;
    }
    if (!r.notationText.empty()) {
        line.NotationLabel.caption = r.notationText;
        line.NotationLabel.visible = true;
    }
    line.ValueEdit.text = r.value;
    if (!r.note.empty()) {
        line.HasNoteEdit = true;
        line.NoteText = r.note;
    }
    line.LinkedLine = r.linkedLine;
    line.SourceLine = r.sourceLine;
    // A clear or break code in a file is no line's code (see IsCommandCode): the line loads without it.
    line.OpCode = IsCommandCode(r.opCode) ? std::string() : CutToBytes(r.opCode, kMaxCodeBytes);
    line.Notation = CutToBytes(r.notation, kMaxCodeBytes);
    line.Marked = r.marked;
    line.MarkImage.picture = r.marked ? MarkPicture::Counted : MarkPicture::Excluded;
    line.MarkImage.visible = line.LinkedLine != 0 || line.SourceLine != 0;
    if (Contains(line.OpCode, kCodeResult)) {
        line.ValueEdit.bold = true;
        line.ValueEdit.background = s.settings.color_sel_vvod;
        line.ValueEdit.readOnly = true;
    }
}

std::vector<std::string> CalculationLines(const Session& s) {
    const Sheet& sheet = s.sheet;
    const std::size_t count = sheet.InputLines.size();
    std::size_t first = 0;
    while (first < count && !LineHoldsText(sheet.InputLines.Peek(first)))
        ++first;
    const bool anyText = first < count;
    std::size_t last = count;
    while (last > 0 && !LineHoldsText(sheet.InputLines.Peek(last - 1)))
        --last;

    std::vector<std::string> lines;
    const std::string end(1, kCalcFileLineEnd);
    lines.push_back(std::string(kCountMarker) + std::to_string(count) + end);
    if (sheet.Notations.RoundSwitch)
        lines.push_back(std::string(kRoundMarker) + sheet.Args.roundDigits + end);
    // A sheet without any text writes its three header lines only, starting at line 001.
    lines.push_back(std::string(kStartMarker) + std::to_string(anyText ? first : 0) + end);
    if (anyText) {
        for (std::size_t i = first; i < last; ++i) {
            lines.push_back(FormatCalcRecord(RecordOfLine(sheet.InputLines.Peek(i))) + end);
        }
    }
    return lines;
}

bool WriteCalculation(Session& s) {
    return WriteTextFile(CalculationLines(s), CalcFilePath(s), s.host, s.texts);
}

bool SaveCalculation(Session& s, bool chooseName) {
    Sheet& sheet = s.sheet;
    const std::string previousName = sheet.CalcFileName;
    if (chooseName) sheet.CalcFileName.clear();
    if (sheet.CalcFileName.empty()) {
        std::optional<std::string> path = s.host.SaveFileDialog(CalcDialog(s, "save_title"));
        if (!path || FileNameOfPath(*path).empty()) {
            sheet.CalcFileName = previousName; // a cancelled "save as" keeps the calculation's file
            return false;
        }
        TakeChosenPath(s, *path);
    }
    if (!WriteCalculation(s)) return false;
    ClearChangedState(sheet);
    sheet.CalcLabel = s.texts.Get("soob_lb_save") + " (" + sheet.CalcFileName + ")";
    s.host.CalcLabelChanged(sheet.CalcLabel);
    if (s.undo) s.undo->MarkClean(s, UndoHistory::Clean::Saved);
    return true;
}

void OpenCalculation(Session& s) {
    std::optional<std::string> path = s.host.OpenFileDialog(CalcDialog(s, "open_title"));
    if (!path || FileNameOfPath(*path).empty()) return;
    LoadChosenPath(s, *path);
}

bool OpenCalculationFile(Session& s, const std::string& path) {
    // The open dialog only gives files that are there; a name from outside may be mistyped, gone or no
    // plain file, and clearing the sheet for it without a word would look like a load of an empty
    // calculation. The file layer says whether it can be read, as it will when it is loaded.
    int error = 0;
    {
        const InputFile probe(path);
        if (probe.Missing())
            error = FileErrorFromErrno(ENOENT, IoDirection::Read, path);
        else if (!probe.IsOpen())
            error = probe.Error();
    }
    if (error != 0) {
        ShowFileError(error, s.host, s.texts);
        return false;
    }
    return LoadChosenPath(s, path);
}

bool ReadCalculation(Session& s, const std::string& path, bool* whole) {
    if (whole) *whole = false;
    Sheet& sheet = s.sheet;
    if (sheet.AnyModified() &&
        s.host.Ask(s.texts.Get("soob_yes_data"), QuestionButtons::YesNo, Answer::No) != Answer::Yes) {
        return false;
    }
    const ChangeStep step(s);
    ClearCommand(s, "clearall", false);

    TextFileContent content = ReadTextFile(path, kCalcFileBytes);
    if (!content.exists) return true;

    CalcLoad load;
    for (const std::string& text : content.lines) {
        ParseCalculationLine(s, load, text);
        if (load.state == CalcLoad::State::Failed) break;
    }
    CheckLinks(sheet);
    sheet.CalcLabel = path;
    sheet.CalcLabelHint = path;
    s.host.CalcLabelChanged(sheet.CalcLabel);
    if (content.error != 0 && load.state != CalcLoad::State::Failed && !load.reported) {
        ShowFileError(content.error, s.host, s.texts);
    }
    if (whole) *whole = content.error == 0 && load.state != CalcLoad::State::Failed && !load.reported;
    return true;
}

void ParseCalculationLine(Session& s, CalcLoad& load, std::string_view line) {
    Sheet& sheet = s.sheet;
    ++load.fileLine;
    if (load.state == CalcLoad::State::Failed) return;
    // A NUL byte is no part of any text (the toolkit would end a text there); it is dropped.
    const bool hasNul = line.find('\0') != std::string_view::npos;
    const std::string withoutNul = hasNul ? WithoutNul(line) : std::string();
    const std::string_view text = hasNul ? std::string_view(withoutNul) : line;
    auto fail = [&](std::string_view reason) {
        load.state = CalcLoad::State::Failed;
        if (!load.reported) s.host.ShowMessage(LoadErrorText(s, load.fileLine, reason));
        load.reported = true;
    };

    const CalcLineKind kind = ClassifyCalcLine(text);
    if (load.state == CalcLoad::State::AwaitingHeader) {
        if (kind != CalcLineKind::Count) {
            load.state = CalcLoad::State::Failed;
            load.reported = true;
            s.host.ShowMessage(s.texts.Get("soob_error_load"));
            return;
        }
        load.state = CalcLoad::State::Reading;
    }
    if (text.empty()) return; // a blank line (a file edited by hand) carries nothing

    switch (kind) {
    case CalcLineKind::Count: {
        std::optional<int> count = ParseCalcInteger(HeaderValue(text));
        if (!count || *count < 0) return fail(s.texts.Get("soob_load_count"));
        std::size_t wanted = static_cast<std::size_t>(*count);
        if (wanted > MaxLineCount()) {
            // More lines than the sheet can hold: load up to the limit, say so once.
            wanted = MaxLineCount();
            if (!load.reported) {
                s.host.ShowMessage(LoadErrorText(
                    s, load.fileLine, s.texts.Get("soob_load_many") + std::to_string(MaxLineCount())));
            }
            load.reported = true;
        }
        while (sheet.InputLines.size() < wanted && AddLine(s)) {
        }
        return;
    }
    case CalcLineKind::Round: {
        sheet.Args.roundDigits = CutToBytes(HeaderValue(text), kRoundDigitsChars);
        sheet.Notations.RoundSwitch = true;
        ApplyRoundingDigits(sheet.Args.roundDigits, s.settings, sheet.Notations);
        return;
    }
    case CalcLineKind::Start: {
        std::optional<int> start = ParseCalcInteger(HeaderValue(text));
        if (!start || *start < 0 || *start > 65535) return fail(s.texts.Get("soob_load_start"));
        load.target = static_cast<std::size_t>(*start);
        return;
    }
    case CalcLineKind::Record:
        break;
    }

    RecordParse parse = ParseCalcRecord(text);
    if (parse.fault == RecordFault::Truncated) return fail(s.texts.Get("soob_load_cut"));
    if (parse.fault == RecordFault::BadNumber) {
        return fail(s.texts.Get("soob_load_field") + std::to_string(parse.field) +
                    s.texts.Get("soob_load_nan"));
    }
    if (load.target >= sheet.InputLines.size()) return fail(s.texts.Get("soob_load_beyond"));
    if (!parse.record.note.empty() && !load.notesOpened) {
        // A note needs the notes window, which gives every line its note field.
        if (!s.host.NotesWindowExists()) s.host.OpenWindow(WindowId::Notes);
        for (std::size_t i = 0; i < sheet.InputLines.size(); ++i) {
            if (!sheet.InputLines.Peek(i).HasNoteEdit) sheet.InputLines[i].HasNoteEdit = true;
        }
        load.notesOpened = true;
    }
    ApplyRecord(s, static_cast<std::uint16_t>(load.target), parse.record);
    ++load.target;
}

int CheckLinks(Sheet& sheet) {
    int cleared = 0;
    const std::size_t count = sheet.InputLines.size();
    auto bad = [count](std::size_t from, std::uint16_t to) { return to != 0 && (to <= from || to >= count); };
    for (std::size_t i = 0; i < count; ++i) {
        const listRec& peek = sheet.InputLines.Peek(i);
        if (!bad(i, peek.LinkedLine) && !bad(i, peek.SourceLine)) continue;
        listRec& line = sheet.InputLines[i];
        if (bad(i, line.LinkedLine)) {
            line.LinkedLine = 0;
            ++cleared;
        }
        if (bad(i, line.SourceLine)) {
            line.SourceLine = 0;
            ++cleared;
        }
        line.MarkImage.visible = line.LinkedLine != 0 || line.SourceLine != 0;
    }
    return cleared;
}

} // namespace zorvik
