/*
 * Writes the sheet, the clipboard, the label and files as text in which each item takes one output
 * line. Everything variable passes through ValidUtf8, directly or by EscapeLineBreaks, so stray
 * bytes and line breaks cannot split or spoil a line.
 */
#include "app/cli/batch_print.h"

#include "config/core/file_io.h"
#include "config/core/lang.h"

namespace zorvik::batch {
namespace {

// Only the caption and the value count; a line with nothing but a note or a mark is empty here.
bool NonEmpty(const listRec& line) {
    return !line.OpLabel.caption.empty() || !line.ValueEdit.text.empty();
}

} // namespace

std::string EscapeLineBreaks(const std::string& text) {
    std::string out;
    // Backslashes are not doubled, so a typed "\n" and a real line feed print alike.
    for (char c : ValidUtf8(text)) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string SheetLineText(const listRec& line) {
    std::string small;
    // Hidden or empty labels leave no gap: visible captions "2" and "5" around a hidden one give
    // "2,5".
    for (const LabelState* l : {&line.IndexLabel, &line.PowerLabel, &line.NotationLabel}) {
        if (!l->visible || l->caption.empty()) continue;
        if (!small.empty()) small += ',';
        small += l->caption;
    }
    std::string flags;
    if (line.ValueEdit.readOnly) flags += 'R';
    if (line.Marked) flags += 'M';
    if (line.MarkImage.visible) flags += 'V';
    return ValidUtf8(line.NumberLabel.caption + "|" + line.OpLabel.caption + "|") +
           EscapeLineBreaks(line.ValueEdit.text) + "|" +
           ValidUtf8(line.OpCode + "|" + line.Notation + "|" + std::to_string(line.LinkedLine) + "|" +
                     std::to_string(line.SourceLine) + "|" + small + "|" + flags + "|");
}

void PrintSheet(std::ostream& out, const Sheet& sheet) {
    const LineList& lines = sheet.InputLines;
    // The line count serves as "none found yet", as no index can equal it. Empty lines between the
    // first and last filled ones are still printed.
    std::size_t first = lines.size(), last = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!NonEmpty(lines.Peek(i))) continue;
        if (first == lines.size()) first = i;
        last = i;
    }
    if (first == lines.size()) return;
    for (std::size_t i = first; i <= last; ++i)
        out << SheetLineText(lines.Peek(i)) << '\n';
}

void PrintClipboard(std::ostream& out, const std::string& text) {
    out << "clipboard: " << EscapeLineBreaks(text) << '\n';
}

void PrintLabel(std::ostream& out, const std::string& text) {
    out << "label: " << EscapeLineBreaks(text) << '\n';
}

void PrintFile(std::ostream& out, const std::string& path) {
    // Read as the program reads its files: a plain file only, so that a device or a pipe cannot block
    // the driver or never end.
    const FileBytes file = ReadFileBounded(path, kCalcFileBytes);
    out << "file " << EscapeLineBreaks(path) << ": ";
    if (!file.exists || file.error != 0) {
        out << "none\n";
        return;
    }
    out << EscapeLineBreaks(file.bytes) << '\n';
}

} // namespace zorvik::batch
