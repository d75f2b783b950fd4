#include "app/cli/batch_print.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorvik::batch {
namespace {

bool NonEmpty(const listRec& line) {
    return !line.OpLabel.caption.empty() || !line.ValueEdit.text.empty();
}

} // namespace

std::string EscapeLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text) {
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
    for (const LabelState* l : {&line.IndexLabel, &line.PowerLabel, &line.NotationLabel}) {
        if (!l->visible || l->caption.empty()) continue;
        if (!small.empty()) small += ',';
        small += l->caption;
    }
    std::string flags;
    if (line.ValueEdit.readOnly) flags += 'R';
    if (line.Marked) flags += 'M';
    if (line.MarkImage.visible) flags += 'V';
    return line.NumberLabel.caption + "|" + line.OpLabel.caption + "|" + EscapeLineBreaks(line.ValueEdit.text) + "|" +
           line.OpCode + "|" + line.Notation + "|" + std::to_string(line.LinkedLine) + "|" +
           std::to_string(line.SourceLine) + "|" + small + "|" + flags + "|";
}

void PrintSheet(std::ostream& out, const Sheet& sheet) {
    const LineList& lines = sheet.InputLines;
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
    // Only a plain file is read: a device or a pipe could block the driver or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        out << "file " << path << ": none\n";
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out << "file " << path << ": none\n";
        return;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << "file " << path << ": " << EscapeLineBreaks(content) << '\n';
}

} // namespace zorvik::batch
