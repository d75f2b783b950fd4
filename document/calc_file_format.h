// The calculation file as text: its header lines, its 16-field records, the line ends it accepts and the
// folder and file name of a chosen path. Nothing here touches the sheet or the disk.
//
// A file is: "cou->" N, optionally "round->" D, "start->" K, then one record per line from index K to the
// last non-empty line. Every line ends with a single CR; a reader accepts CR, LF and CR LF. A record is 16
// fields, each followed by "|".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

inline constexpr int kCalcRecordFieldCount = 16;
inline constexpr char kCalcFileLineEnd = '\r';
inline constexpr std::string_view kCountMarker = "cou->";
inline constexpr std::string_view kRoundMarker = "round->";
inline constexpr std::string_view kStartMarker = "start->";
// The longest operation code and notation marker a line keeps.
inline constexpr std::size_t kMaxCodeBytes = 12;

// One line of the sheet as the file holds it, in the order of the fields.
struct CalcRecord {
    std::string number;           // 1: the line's number label ("001")
    std::string opLabel;          // 2: the operation label ("+", "<10>")
    std::string indexText;        // 3: the small label at the upper left
    int indexLeft = 0;            // 4
    int indexTop = 0;             // 5
    std::string powerText;        // 6: the small label at the upper right
    int powerLeft = 0;            // 7
    int powerTop = 0;             // 8
    std::string notationText;     // 9: the small notation label ("16")
    std::string value;            // 10: the value, date or header title
    std::string note;             // 11: the note
    std::uint16_t linkedLine = 0; // 12
    std::uint16_t sourceLine = 0; // 13
    std::string opCode;           // 14: at most 12 bytes
    std::string notation;         // 15: at most 12 bytes
    bool marked = false;          // 16: "true" exactly, anything else is false

    bool operator==(const CalcRecord&) const = default;
};

// The record's line, without the line end: 16 fields, each followed by "|".
std::string FormatCalcRecord(const CalcRecord& record);

enum class RecordFault {
    None,
    Truncated, // fewer than 16 fields
    BadNumber, // a position or link field that is not a decimal integer in range
};

struct RecordParse {
    RecordFault fault = RecordFault::None;
    int field = 0; // 1-based field of a BadNumber fault
    CalcRecord record;
};

// Reads one record line. A position field must be a number only when its label's text is not empty (the
// position of an empty label is not applied, so a bad one there is ignored). A text that holds "|" shifts the
// fields after it; such a record (more than 16 fields) is read from both ends: fields 1-9 from the left,
// 12-16 from the right, and the pieces between them are shared by the value and the note: a header's title
// takes all but the last piece, any other value (a number never holds a bar) only the first. No text is lost.
RecordParse ParseCalcRecord(std::string_view line);

// A decimal integer: optional sign and digits only, nothing around them, within int.
std::optional<int> ParseCalcInteger(std::string_view text);

// The kind of a line of the file. Header lines carry their marker and no "|"; records always hold "|", so
// a note or title that mentions a marker stays part of its record.
enum class CalcLineKind { Count, Round, Start, Record };
CalcLineKind ClassifyCalcLine(std::string_view line);

// The text after the first ">" of a header line ("cou->45" gives "45").
std::string HeaderValue(std::string_view line);

// Cuts a text to at most `bytes` bytes without splitting a UTF-8 character.
std::string CutToBytes(std::string_view text, std::size_t bytes);

// The folder of a chosen path, with its trailing separator ("" when the path names no folder), and the
// file name after it.
std::string FolderOfPath(std::string_view path);
std::string FileNameOfPath(std::string_view path);
// A folder as the dialogs and the file operations use it: empty, or ending with a separator.
std::string NormalizeDataFolder(std::string_view folder);

} // namespace zorvik
