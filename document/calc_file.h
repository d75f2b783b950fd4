// The calculation file: saving the sheet to and loading it from a plain text file.
//
// The current calculation is the folder DataFolder (the settings' path_data, always ending with a
// separator when not empty) and the file name Sheet::CalcFileName (empty: no file yet).
#pragma once

#include "document/calc_file_format.h"
#include "sheet/core/session.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

struct listRec;

// The dialogs' titles and their filter ("name|pattern|name|pattern").
inline constexpr std::string_view kSaveDialogTitle = "Сохранить расчёт в файл";
inline constexpr std::string_view kOpenDialogTitle = "Выбор файла расчёта для открытия";
inline constexpr std::string_view kCalcFileFilter = "Текстовые файлы|*.txt|Все файлы|*.*";

// Saves the sheet; with chooseName (or no file name yet) asks for a file through the host's save dialog.
// Returns true when the file was written. A cancelled dialog changes nothing.
bool SaveCalculation(Session& s, bool chooseName);
// Asks for a file through the host's open dialog and loads it into the sheet.
void OpenCalculation(Session& s);
// Loads the file at `path` as OpenCalculation does once its dialog has given the path: a file named from
// outside the program (its command line, a later start, a drop on the window). A path that names no file
// is reported as a file error and leaves the sheet as it is, asking nothing. Returns whether the load went
// ahead.
bool OpenCalculationFile(Session& s, const std::string& path);

// Writes the sheet to DataFolder + CalcFileName (atomically; the old file stays whole on failure).
// Shows "Данные сохранены!" or the file error; returns whether the file was written.
bool WriteCalculation(Session& s);
// Replaces the sheet by the content of the file at `path`. Asks first when the sheet holds changes;
// returns false when the user keeps the sheet (nothing changed), true when the load went ahead (also
// when the file is missing or faulty: the sheet is then cleared or holds what was applied). `whole`, when
// given, tells whether the file was there and read without any fault.
bool ReadCalculation(Session& s, const std::string& path, bool* whole = nullptr);

// The state of one load.
struct CalcLoad {
    enum class State { AwaitingHeader, Reading, Failed };
    State state = State::AwaitingHeader;
    std::size_t target = 0;   // the line the next record fills; a record before "start->" fills 001
    std::size_t fileLine = 0; // 1-based number of the file's line being applied
    bool reported = false;    // a fault of this load was shown already
    bool notesOpened = false; // a note asked for the notes window
};
// Applies one line of the file.
void ParseCalculationLine(Session& s, CalcLoad& load, std::string_view text);

// The file's lines for the current sheet, each ending with CR.
std::vector<std::string> CalculationLines(const Session& s);
// A line as a record, and a record applied to line `lineIndex`.
CalcRecord RecordOfLine(const listRec& line);
void ApplyRecord(Session& s, std::uint16_t lineIndex, const CalcRecord& record);
// Clears every link that does not point to a later, existing line (a loop or a walk off the sheet
// otherwise); returns how many were cleared.
int CheckLinks(Sheet& sheet);

// The folder of the current calculation (ends with a separator when not empty), and its full path.
std::string DataFolder(const Session& s);
void SetDataFolder(Session& s, std::string_view folder);
std::string CalcFilePath(const Session& s);

} // namespace zorvik
