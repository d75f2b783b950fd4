// The numeric core of the data-file maximum and minimum: the separator of the values, a linear reader
// of the values of a file's content, the sort and the text of the sorted file.
//
// A data file may hold millions of values: the content is scanned once to count its values and once
// to read them, each value is parsed in place, the values are sorted with an O(n log n) sort (which
// gives the same order as an exchange sort, since equal values are the same number) and the file is
// rewritten through a temporary file beside it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// The separator of a data file as the setting razd_data gives it: a setting containing "#13#10" or "#13"
// is a line break (CR LF, LF and CR all read as one), an empty setting one space, anything else the
// setting's text itself.
struct DataSeparator {
    bool lineBreak = false;
    std::string text; // the literal separator when not a line break
};
DataSeparator NormaliseDataSeparator(std::string_view setting);

// Calls f(field) for every value field of content, in order. Line ends and blanks around a field are not
// part of it, and fields left empty are no values (so a final separator or line end adds nothing).
// Spaces inside a field (digit groups) stay in the field; ParseDataValue ignores them.
void ForEachDataField(std::string_view content, const DataSeparator& separator,
                      const std::function<void(std::string_view)>& f);

// The number of value fields of content (as ForEachDataField walks them).
std::size_t CountDataFields(std::string_view content, const DataSeparator& separator);

// Reads one value field in the notation of the data-file line ("#01", "#7", "#8", "#16" digits, or a
// decimal / exponential number with "." or "," as its point). Spaces are ignored. Nothing when the text
// is no number of that notation. A negative zero reads as 0.
std::optional<double> ParseDataValue(std::string_view field, std::string_view notation);

// The values of a data file's content.
struct DataFileValues {
    std::vector<double> values;         // a value that cannot be read counts as 0
    std::vector<std::string> badFields; // the first few fields that could not be read
    std::size_t badCount = 0;
    bool commaDecimal = false;          // a value was written with "," as its decimal point
};
inline constexpr std::size_t kKeptBadFields = 16;

// Reads every value of content. progress(k) is called now and then with the number of values read so
// far (at a human pace, never once per value).
DataFileValues ReadDataValues(std::string_view content, const DataSeparator& separator,
                              std::string_view notation, std::size_t expected,
                              const std::function<void(std::size_t)>& progress);

// Sorts for the maximum (ascending: the maximum ends up last) or the minimum (descending: the minimum
// ends up last).
void SortDataValues(std::vector<double>& values, bool forMaximum);

// The text that ends every value of a rewritten file: the platform's line end for a line-break
// separator, else the separator's text.
std::string DataValueTerminator(const DataSeparator& separator);

// Writes content to path through a temporary file beside it, then renames it over path: a failure
// leaves the old file whole. A symbolic link is followed (the file it names is replaced). Returns 0 on
// success, else the errno of the failure.
int WriteFileAtomically(const std::string& path, std::string_view content);

// A 64-bit value in the general format: at most 15 significant digits, trailing zeros dropped, no
// exponent unless the magnitude is 10^15 or more or below 10^-5 («1.5E20», «1E-6»), "." as the point.
std::string GeneralText64(double v);

// Reads a whole file. Nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

} // namespace zorvik
