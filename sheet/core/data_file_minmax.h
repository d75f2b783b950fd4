// The maximum and minimum of a data file: reading, sorting, the progress in the message window, the
// question and the rewrite of the sorted file. Independent of the sheet: the caller gives the data-file
// line's path, code and notation.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "config/core/file_io.h"

namespace zorvik {

class Host;
class LangTexts;
struct TSettings;

// The texts of the data-file operations.
inline constexpr const char* kTextNoNotation = "Отсутствует начальное счисление!";
inline constexpr const char* kTextDataFileTitle = "Файл данных";
inline constexpr const char* kTextDataFileFilter = "Все файлы|*.txt";
inline constexpr const char* kTextDataFileExt = "*.txt";
inline constexpr const char* kTextSaveData = "Сохранить данные?А?!";
inline constexpr const char* kTextQuestionCaption = "Вопрос";
inline constexpr const char* kTextFound = "Обнаруженно объектов ";
inline constexpr const char* kTextProcessed = "Обработано - ";
inline constexpr const char* kTextWait = "Ожидайте!";
inline constexpr const char* kTextDone = "Готово!";
// Up to this many unreadable values are reported one message each; more are reported in one message.
inline constexpr std::size_t kBadValuesShownOneByOne = 3;

struct DataFileLine {
    std::string path;     // the data-file line's value
    std::string opCode;   // its OpCode ("#fdata")
    std::string notation; // the notation of the values in the file
};

// The maximum (isMax) or minimum of the file's values as the result text in the line's notation; empty
// when there is none. Messages, progress and the question go through host; a file that cannot be read
// or written is reported once with its file error. Throws CalcFault when the result cannot be written
// in the notation.
// The texts are the built-in ones, or those of `texts`.
std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings, Host& host);
std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings,
                           const LangTexts& texts, Host& host);

// When the message window of a long reading comes up and how often its progress line is renewed; the
// pieces the file is read and written in.
struct DataFilePace {
    // A file read within this time shows its window when it is read; a longer reading counts the rest
    // of the file at this moment and shows the window then.
    std::chrono::milliseconds countFirstAfter{500};
    std::chrono::milliseconds progressEvery{250};
    std::size_t pieceBytes = kDataFilePieceBytes;
};
std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings,
                           const LangTexts& texts, Host& host, const DataFilePace& pace);

// The text of one value in a notation: the general format for decimal values (and for notations of no
// base), the digits of the base or the exponential form otherwise; `point` replaces the ".".
std::string DataValueText(double value, const std::string& notation, char point = '.');

} // namespace zorvik
