/*
 * Turns a sheet into rows of plain text and writes them out as CSV. TapeRows copies what is needed
 * from the lines, TapeCsv formats those rows, and ExportCsv asks for a path before building and
 * writing the text. Values in decimal notation are rewritten with a point and without digit
 * groups; other values go out as displayed.
 */
#include "windows/core/tape.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "document/calc_file.h"
#include "engine/notation.h"
#include "sheet/core/sheet.h"

namespace zorvik {

namespace {

bool HoldsText(const listRec& line) {
    // Note text counts only while the line has a note field.
    return !line.OpLabel.caption.empty() || !line.ValueEdit.text.empty() ||
           (line.HasNoteEdit && !line.NoteText.empty());
}

std::string VisibleCaption(const LabelState& label) {
    // A hidden label may still carry a caption, which must not reach the rows.
    return label.visible ? label.caption : std::string();
}

// "<#16>" → "16", "#E" → "E".
std::string NotationName(std::string_view marker) {
    std::string name;
    for (char c : marker)
        if (c != '<' && c != '>' && c != '#') name += c;
    return name;
}

} // namespace

std::vector<TapeRow> TapeRows(const Sheet& sheet) {
    const LineList& lines = sheet.InputLines;
    std::size_t first = 0;
    // Only blank lines at the two ends are dropped; those between filled lines stay, so the
    // spacing of blocks survives. On a blank sheet first reaches the size and no rows result.
    while (first < lines.size() && !HoldsText(lines.Peek(first)))
        ++first;
    std::size_t end = lines.size();
    // Testing end > first beforehand keeps end - 1 from wrapping around at zero.
    while (end > first && !HoldsText(lines.Peek(end - 1)))
        --end;

    std::vector<TapeRow> rows;
    rows.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const listRec& line = lines.Peek(i);
        TapeRow row;
        row.number = line.NumberLabel.caption;
        row.label = line.OpLabel.caption;
        row.index = VisibleCaption(line.IndexLabel);
        row.power = VisibleCaption(line.PowerLabel);
        row.notation = VisibleCaption(line.NotationLabel);
        row.value = line.ValueEdit.text;
        if (line.HasNoteEdit) row.note = line.NoteText;
        row.heading = IsHeader(line);
        row.result = line.ValueEdit.bold;
        // The raw marker is kept beside the visible notation caption, because TapeCsv decides by
        // the marker even when the label is hidden.
        row.marker = line.Notation;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CsvField(std::string_view text) {
    // Only a field with a comma, quote or line break is quoted, its inner quotes doubled: a"b,c
    // becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string PlainDecimal(std::string_view display, std::string_view marker, const TSettings& settings) {
    // Group separators go first, while the text still has its displayed form with the comma.
    std::string text = RemoveGroupSeparators(display, marker, settings);
    for (char& c : text)
        if (c == ',') c = '.';
    std::string out;
    out.reserve(text.size() + 1);
    for (char c : text)
        if (c != ' ') out += c; // blanks of digit groups made under an earlier separator setting
    const bool negative = !out.empty() && out[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    // The zero goes after a minus sign: "-.5" becomes "-0.5".
    if (out.size() > digits && out[digits] == '.') out.insert(digits, "0");
    // Runs after the zero is inserted, so a lone "." becomes "0." and then "0".
    if (out.size() > digits + 1 && out.back() == '.') out.pop_back();
    return out;
}

std::string TapeCsv(const Sheet& sheet, const TSettings& settings) {
    // The column order here must match the order of the appends in the loop.
    std::string csv = "line,label,value,notation,note\r\n";
    for (const TapeRow& row : TapeRows(sheet)) {
        const bool decimal = !row.heading && Contains(row.marker, "#10");
        const std::string value = decimal ? PlainDecimal(row.value, row.marker, settings) : row.value;
        // Headings and lines without a label get an empty notation field, but its comma is still
        // written, so each record keeps five fields.
        const bool hasNotation = !row.heading && !row.label.empty();
        csv += CsvField(row.number);
        csv += ',';
        csv += CsvField(row.label);
        csv += ',';
        csv += CsvField(value);
        csv += ',';
        csv += CsvField(hasNotation ? NotationName(row.marker) : std::string());
        csv += ',';
        csv += CsvField(row.note);
        csv += "\r\n";
    }
    return csv;
}

std::string ExportFileName(std::string_view calcFileName, std::string_view extension) {
    // An empty name stays empty instead of turning into a bare extension.
    if (calcFileName.empty()) return {};
    std::string name(calcFileName);
    const auto dot = name.rfind('.');
    // Only the last extension is replaced: "a.b.txt" gives "a.b.csv". A dot at the very start is
    // kept, so ".txt" gives ".txt.csv".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name + "." + std::string(extension);
}

std::string AskExportPath(Session& s, const char* titleKey, std::string_view filter,
                          std::string_view extension) {
    FileDialogRequest request;
    request.title = s.texts.Get(titleKey);
    request.filter = std::string(filter);
    request.folder = DataFolder(s);
    request.fileName = ExportFileName(s.sheet.CalcFileName, extension);
    request.defaultExt = std::string(extension);
    const auto chosen = s.host.SaveFileDialog(request);
    // A dialog closed without a choice is reported as an empty path.
    return chosen ? *chosen : std::string();
}

bool ExportCsv(Session& s) {
    const std::string path = AskExportPath(s, "excsv_cap", kCsvFileFilter, "csv");
    // False therefore also means that no file was chosen, and nothing has been written.
    if (path.empty()) return false;
    return WriteTextFile({TapeCsv(s.sheet, s.settings)}, path, s.host, s.texts);
}

std::string TapeTitle(const Session& s) {
    return s.sheet.CalcFileName.empty() ? s.texts.Get("print_noname") : s.sheet.CalcFileName;
}

} // namespace zorvik
