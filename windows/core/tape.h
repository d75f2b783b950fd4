// The tape: the lines of the sheet as they go onto paper or into a spreadsheet, from the first line that
// holds something to the last one. The CSV export is built here; the page layout is in tape_pages.h.
#pragma once

#include "sheet/core/session.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class Sheet;
struct TSettings;

// One line of the tape as the window shows it.
struct TapeRow {
    std::string number;   // "001"
    std::string label;    // the operation label ("+", "R+", "<10>", "АВС" …)
    std::string index;    // the visible small labels of the operation label: upper left …
    std::string power;    // … upper right …
    std::string notation; // … lower left (the notation of a result, "16")
    std::string value;    // the value in its display form (digit groups), or a header's title
    std::string note;
    bool heading = false; // a header ("zag")
    bool result = false;  // a result the window marks (bold, with a rule above it on paper)
    std::string marker;   // the line's notation marker, as the sheet holds it ("<#16>")
};

// The rows from the first line that holds text (operation label, value or note) to the last one; the
// empty lines between them are rows too. No such line: no rows.
std::vector<TapeRow> TapeRows(const Sheet& sheet);

// The CSV of the tape (RFC 4180, UTF-8 without byte-order mark, CR LF after every record), with the
// header record "line,label,value,notation,note". `value` is the plain number of a decimal line (digit
// groups removed, "." as the point, "0.5" for ".5") and the display text for every other line;
// `notation` is the notation's name without its brackets ("10", "16", "E", "grad" …), empty for a
// header and an empty line.
std::string TapeCsv(const Sheet& sheet, const TSettings& settings);

// One field as RFC 4180 writes it: quoted (with its quotes doubled) when it holds a comma, a quote, a
// CR or an LF, unchanged otherwise.
std::string CsvField(std::string_view text);

// The plain number of a decimal value text in its display form: "1 234.5" → "1234.5", ".50" → "0.50",
// "12." → "12".
std::string PlainDecimal(std::string_view display, std::string_view marker, const TSettings& settings);

// The dialogs' filters and the name proposed for an export ("sum.txt" → "sum.csv").
inline constexpr std::string_view kCsvFileFilter = "Файлы CSV|*.csv|Все файлы|*.*";
inline constexpr std::string_view kPdfFileFilter = "Файлы PDF|*.pdf|Все файлы|*.*";
std::string ExportFileName(std::string_view calcFileName, std::string_view extension);

// Asks for a file through the host's save dialog titled `titleKey`'s text (a .`extension` name proposed
// beside the calculation); the chosen path, or empty when the dialog is cancelled.
std::string AskExportPath(Session& s, const char* titleKey, std::string_view filter,
                          std::string_view extension);

// "Экспорт в CSV...": asks for the file and writes the tape's CSV to it atomically ("Данные
// сохранены!" or the file error). Returns whether a file was written; a cancelled dialog writes nothing.
bool ExportCsv(Session& s);

// The title of the printed tape: the calculation's file name, or the text "print_noname".
std::string TapeTitle(const Session& s);

} // namespace zorvik
