/*
 * Turns the tape's rows into finished pages, measuring text only through the caller's function, so
 * no window or printer is needed here. LayoutTape drives the work: it fixes the column widths from
 * all rows first, then wraps each row to them and stacks the rows down the page, opening a new
 * page when one does not fit. A row taller than a page is cut into parts. The footers come last
 * because they carry the total page count.
 */
#include "windows/core/tape_pages.h"
#include "engine/utf8.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

namespace {

// Share of the page's width the label and value columns take at most, and the value column at least.
constexpr double kLabelShare = 0.16;
constexpr double kValueShare = 0.40;
constexpr double kValueMinShare = 0.18;

// Breaks one word that is wider than a line into pieces between whole characters.
void BreakWord(std::string_view word, double width, TapeFont font, const TextWidth& measure,
               std::vector<std::string>& lines) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
        const std::size_t n = Utf8CharLength(word, i);
        std::string longer = piece + std::string(word.substr(i, n));
        // The test on piece lets a single character wider than the line stand alone; without it an
        // empty piece would be pushed first.
        if (!piece.empty() && measure(longer, font) > width) {
            lines.push_back(std::move(piece));
            piece = std::string(word.substr(i, n));
        } else {
            piece = std::move(longer);
        }
        i += n;
    }
    if (!piece.empty()) lines.push_back(std::move(piece));
}

// Takes the index and power labels as standing side by side and leaves row.notation out.
// TapeColumnsFor adds this width to the label and LayoutTape subtracts it before wrapping, so both
// must use the same sum.
double SmallLabelsWidth(const TapeRow& row, const TextWidth& measure) {
    double w = 0;
    if (!row.index.empty()) w += measure(row.index, TapeFont::Small);
    if (!row.power.empty()) w += measure(row.power, TapeFont::Small);
    return w;
}

TapeFont ValueFont(const TapeRow& row) {
    if (row.heading) return TapeFont::Heading;
    return row.result ? TapeFont::Bold : TapeFont::Normal;
}

// A row's wrapped texts, before they are placed.
struct RowLines {
    std::vector<std::string> label, value, note;
    double valueLine = 0; // the line height of the value column
};

std::vector<std::string> Take(std::vector<std::string>& lines, std::size_t count) {
    count = std::min(count, lines.size());
    std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    return part;
}

} // namespace

std::vector<std::string> WrapText(std::string_view text, double width, TapeFont font,
                                  const TextWidth& measure) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        // The next word with the blanks before it.
        std::size_t start = i;
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::string_view blanks = text.substr(start, i - start);
        start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        const std::string_view word = text.substr(start, i - start);
        if (word.empty()) break; // blanks at the end are not shown

        // The blanks count only when the word stays on this line; at a break they are dropped.
        // Blanks before the first word are kept as an indent if they fit together with it.
        std::string joined = line + std::string(blanks) + std::string(word);
        if (measure(joined, font) <= width) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        if (measure(word, font) <= width) {
            line = std::string(word);
        } else {
            BreakWord(word, width, font, measure, lines);
            if (!lines.empty()) {
                // The last piece stays open so that the following words can join it. With room for
                // five equally wide characters, "ab cdefghij k" gives "ab", "cdefg" and "hij k".
                line = std::move(lines.back());
                lines.pop_back();
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

TapeColumns TapeColumnsFor(const std::vector<TapeRow>& rows, const PageFrame& frame,
                           const TextWidth& measure) {
    const double gap = frame.columnGap;
    double number = measure("000", TapeFont::Normal);
    double label = measure("R+", TapeFont::Bold);
    double value = 0;
    for (const TapeRow& row : rows) {
        number = std::max(number, measure(row.number, TapeFont::Normal));
        label = std::max(label, measure(row.label, TapeFont::Bold) + SmallLabelsWidth(row, measure));
        // A title spans the label and value columns, so a long one must not widen the value
        // column.
        if (!row.heading) value = std::max(value, measure(row.value, ValueFont(row)));
    }
    const double w = frame.width;
    // With width 1000, gap 10, a number width of 30, a widest label of 250 and a widest value of
    // 100, the label is cut to 160 and the value raised to 180. The columns then start at 0, 40,
    // 210 and 400, and the note gets 600.
    label = std::min(label, kLabelShare * w);
    value = std::clamp(value, kValueMinShare * w, kValueShare * w);
    // On a page too narrow for those widths each column keeps at most a fixed share of it.
    if (number + label + value + 3 * gap > w * 0.8) {
        number = std::min(number, w * 0.1);
        label = std::min(label, w * 0.15);
        value = std::min(value, w * 0.35);
    }

    TapeColumns c;
    c.numberLeft = 0;
    c.numberWidth = number;
    c.labelLeft = number + gap;
    c.labelWidth = label;
    c.valueLeft = c.labelLeft + label + gap;
    c.valueWidth = value;
    c.noteLeft = c.valueLeft + value + gap;
    c.noteWidth = std::max(0.0, w - c.noteLeft);
    return c;
}

TapeLayout LayoutTape(std::vector<TapeRow> rows, const PageFrame& frame, const TextWidth& measure,
                      std::string title, std::string date) {
    TapeLayout layout;
    layout.columns = TapeColumnsFor(rows, frame, measure);
    layout.rows = std::move(rows);
    layout.title = std::move(title);
    layout.date = std::move(date);
    layout.rowsTop = frame.titleHeight;
    const TapeColumns& c = layout.columns;
    const double area = std::max(frame.height - frame.titleHeight - frame.footerHeight, frame.lineHeight);
    const double line = std::max(frame.lineHeight, 1e-9);

    layout.pages.emplace_back();
    double y = 0;
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        const TapeRow& row = layout.rows[r];
        RowLines lines;
        lines.valueLine = row.heading ? std::max(frame.headingHeight, line) : line;
        // The small labels can use up a capped column; the floor of 1 keeps the width positive,
        // and the label then breaks into very short lines.
        lines.label = WrapText(row.label, std::max(c.labelWidth - SmallLabelsWidth(row, measure), 1.0),
                               TapeFont::Bold, measure);
        const double valueWidth = row.heading ? c.labelWidth + frame.columnGap + c.valueWidth : c.valueWidth;
        lines.value = WrapText(row.value, valueWidth, ValueFont(row), measure);
        lines.note = WrapText(row.note, c.noteWidth, TapeFont::Normal, measure);

        bool continued = false;
        for (;;) {
            const double height = std::max({static_cast<double>(lines.label.size()) * line,
                                            static_cast<double>(lines.value.size()) * lines.valueLine,
                                            static_cast<double>(lines.note.size()) * line, line});
            TapePage* page = &layout.pages.back();
            // A page that is still empty takes the row whatever its height; otherwise a row taller
            // than the page would leave a blank page before its parts. Such a row therefore begins
            // at the top of a page.
            if (y + height > area && !page->rows.empty()) {
                layout.pages.emplace_back();
                page = &layout.pages.back();
                y = 0;
            }
            PlacedRow placed;
            placed.row = r;
            placed.continued = continued;
            placed.top = y;
            if (height <= area - y) {
                placed.height = height;
                placed.label = std::move(lines.label);
                placed.value = std::move(lines.value);
                placed.note = std::move(lines.note);
                page->rows.push_back(std::move(placed));
                y += height + frame.rowGap;
                break;
            }
            // Longer than a whole page: as many lines of each column as fit, the rest on the next page.
            const auto fit = [&](double h) {
                // At least one line is taken even when it is taller than the area, so each pass
                // shortens the row and the loop ends. With an area of 100 and lines of 10, a note
                // of 25 lines gives parts of 10, 10 and 5 lines.
                return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor((area - y) / h)));
            };
            placed.label = Take(lines.label, fit(line));
            placed.value = Take(lines.value, fit(lines.valueLine));
            placed.note = Take(lines.note, fit(line));
            placed.height = area - y;
            page->rows.push_back(std::move(placed));
            layout.pages.emplace_back();
            y = 0;
            continued = true;
            if (lines.label.empty() && lines.value.empty() && lines.note.empty()) break;
        }
    }
    // Splitting opens the next page in advance, so a last row that has just used up its lines
    // leaves an empty one. A lone empty page stays, for an empty tape.
    if (layout.pages.size() > 1 && layout.pages.back().rows.empty()) layout.pages.pop_back();

    const std::string count = std::to_string(layout.pages.size());
    for (std::size_t p = 0; p < layout.pages.size(); ++p)
        layout.pages[p].footer = std::to_string(p + 1) + " / " + count;
    return layout;
}

} // namespace zorvik
