// The tape on pages, as plain data: the columns, the wrapped texts of every row and the rows of every
// page. The window only paints what this gives; the widths of texts come from the painter's fonts through
// a measuring function, in the units of the page.
#pragma once

#include "windows/core/tape.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// The fonts of the printed tape.
enum class TapeFont {
    Normal,  // line numbers, values, notes
    Bold,    // operation labels and results
    Heading, // the titles of headers
    Small,   // the small labels of an operation label
    Title,   // the calculation's name at the top of a page
};

// The width of a text in a font, in page units.
using TextWidth = std::function<double(std::string_view text, TapeFont font)>;

// The printable area of a page and the heights of the fonts' lines, in page units.
struct PageFrame {
    double width = 0;
    double height = 0;
    double lineHeight = 0;    // one line of Normal or Bold text
    double headingHeight = 0; // one line of Heading text
    double titleHeight = 0;   // the title line at the top
    double footerHeight = 0;  // the page number at the bottom
    double rowGap = 0;        // between two rows
    double columnGap = 0;     // between two columns
};

// The left edges and widths of the four columns.
struct TapeColumns {
    double numberLeft = 0, numberWidth = 0;
    double labelLeft = 0, labelWidth = 0;
    double valueLeft = 0, valueWidth = 0;
    double noteLeft = 0, noteWidth = 0;
};

// One row (or, for a row longer than a page, one part of it) placed on a page. A header's title lines
// are in `value` and span the label and value columns.
struct PlacedRow {
    std::size_t row = 0;    // index into TapeLayout::rows
    bool continued = false; // a later part of a row that began on an earlier page
    double top = 0;         // from the top of the rows' area (below the title)
    double height = 0;      // the lines' height, without the gap below
    std::vector<std::string> label, value, note;
};

struct TapePage {
    std::vector<PlacedRow> rows;
    std::string footer; // "2 / 5"
};

struct TapeLayout {
    std::vector<TapeRow> rows;
    TapeColumns columns;
    std::string title; // the calculation's name
    std::string date;
    double rowsTop = 0; // where the rows' area begins, below the title
    std::vector<TapePage> pages;
};

// Splits `text` into lines no wider than `width`: at blanks where it can, inside a word too long for a
// line of its own (between whole UTF-8 characters). An empty text gives no lines.
std::vector<std::string> WrapText(std::string_view text, double width, TapeFont font,
                                  const TextWidth& measure);

// The columns for the rows on a page `frame.width` wide: the number column as wide as its widest
// number, the label and value columns as wide as their widest texts up to a share of the page, the note
// column the rest.
TapeColumns TapeColumnsFor(const std::vector<TapeRow>& rows, const PageFrame& frame,
                           const TextWidth& measure);

// Lays the rows out on pages. Every page holds at least one row (or a part of one); an empty tape gives
// one page without rows.
TapeLayout LayoutTape(std::vector<TapeRow> rows, const PageFrame& frame, const TextWidth& measure,
                      std::string title, std::string date);

} // namespace zorvik
