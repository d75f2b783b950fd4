/*
 * Lays the tape out in the units of a paged device and paints the result with QPainter. Font
 * metrics taken on that device become a page frame and a text-measuring callback for
 * zorvik::LayoutTape, and the painting helpers turn the returned columns, pages and placed rows
 * into text and rules. Layout and painting have to see the same resolution, page size and margins,
 * so the device is fully set up before either starts. PDF export runs this path into memory and
 * writes the bytes to disk afterwards, while printing runs it on the printer set up in the dialog.
 */
#include "windows/ui/tape_print.h"

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/text_file.h"
#include "windows/core/tape.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <array>

namespace {

// Point sizes of the tape's fonts, in the order of zorvik::TapeFont.
constexpr std::array<double, 5> kPointSizes = {9.0, 9.0, 11.0, 6.0, 11.0};
// Taken off all four sides: A4 is 210 mm wide, which leaves 180 mm, or about 2126 units at 300
// dots per inch.
constexpr double kPdfMarginMm = 15.0;
constexpr int kPdfResolution = 300;

// Both arrays are indexed by the numeric value of zorvik::TapeFont, so the constructor's lists
// must keep the order of that enum and of kPointSizes.
struct TapeFonts {
    std::array<QFont, 5> fonts;
    std::array<QFontMetricsF, 5> metrics;

    static QFont Make(zorvik::TapeFont which) {
        QFont f = QGuiApplication::font();
        f.setPointSizeF(kPointSizes[static_cast<std::size_t>(which)]);
        f.setBold(which == zorvik::TapeFont::Bold || which == zorvik::TapeFont::Heading ||
                  which == zorvik::TapeFont::Title);
        return f;
    }
    // Measuring against the device gives sizes in its own units; metrics made without it would
    // follow the screen's resolution and not fit the page.
    static QFontMetricsF Metrics(zorvik::TapeFont which, QPaintDevice* device) {
        return QFontMetricsF(Make(which), device);
    }

    explicit TapeFonts(QPaintDevice* device)
        : fonts{Make(zorvik::TapeFont::Normal), Make(zorvik::TapeFont::Bold), Make(zorvik::TapeFont::Heading),
                Make(zorvik::TapeFont::Small), Make(zorvik::TapeFont::Title)},
          metrics{Metrics(zorvik::TapeFont::Normal, device), Metrics(zorvik::TapeFont::Bold, device),
                  Metrics(zorvik::TapeFont::Heading, device), Metrics(zorvik::TapeFont::Small, device),
                  Metrics(zorvik::TapeFont::Title, device)} {}

    const QFont& Font(zorvik::TapeFont f) const { return fonts[static_cast<std::size_t>(f)]; }
    const QFontMetricsF& Of(zorvik::TapeFont f) const { return metrics[static_cast<std::size_t>(f)]; }
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Derives every measure from the device size and font heights, so the layout scales with
// resolution. Labels and result values are bold, hence the bold height as the common line step; a
// height of 40 gives a row gap of 10. The title and footer bands are two text lines high, which
// leaves room for the rule under the title and for space above the footer text.
zorvik::PageFrame FrameOf(QPagedPaintDevice& device, const TapeFonts& fonts) {
    zorvik::PageFrame frame;
    frame.width = device.width();
    frame.height = device.height();
    frame.lineHeight = fonts.Of(zorvik::TapeFont::Bold).height();
    frame.headingHeight = fonts.Of(zorvik::TapeFont::Heading).height();
    frame.titleHeight = fonts.Of(zorvik::TapeFont::Title).height() * 2;
    frame.footerHeight = fonts.Of(zorvik::TapeFont::Normal).height() * 2;
    frame.rowGap = frame.lineHeight * 0.25;
    frame.columnGap = fonts.Of(zorvik::TapeFont::Normal).horizontalAdvance(QStringLiteral("  "));
    return frame;
}

zorvik::TapeLayout Layout(QPagedPaintDevice& device, const TapeFonts& fonts, const zorvik::Session& s,
                          const QDate& date) {
    // The view need not end in a zero byte, so its length is passed along. The fonts are held by
    // reference and must outlive every use of this callback.
    const zorvik::TextWidth measure = [&fonts](std::string_view text, zorvik::TapeFont font) {
        return fonts.Of(font).horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    return zorvik::LayoutTape(zorvik::TapeRows(s.sheet), FrameOf(device, fonts), measure,
                              zorvik::TapeTitle(s),
                              date.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
}

// Line i sits at top + i * lineHeight: with top 100 and a height of 40, three lines start at 100,
// 140 and 180. Nothing is wrapped here, and an empty list draws nothing but still leaves `font`
// set on the painter.
void PaintLines(QPainter& p, const std::vector<std::string>& lines, const QFont& font, double left,
                double top, double width, double lineHeight, Qt::Alignment align) {
    p.setFont(font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QRectF box(left, top + static_cast<double>(i) * lineHeight, width, lineHeight);
        p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, Q(lines[i]));
    }
}

void PaintLabel(QPainter& p, const TapeFonts& fonts, const zorvik::TapeRow& row,
                const zorvik::PlacedRow& placed, const zorvik::TapeColumns& c, double top, double line) {
    const QFont& small = fonts.Font(zorvik::TapeFont::Small);
    const QFontMetricsF& sm = fonts.Of(zorvik::TapeFont::Small);
    const double indexWidth = row.index.empty() ? 0 : sm.horizontalAdvance(Q(row.index));
    const double powerWidth = row.power.empty() ? 0 : sm.horizontalAdvance(Q(row.power));
    // The caption is centred in what the index and power leave over: a label column at 100, 200
    // wide, with an index of 20 and a power of 10, gives a caption box from 120, 170 wide.
    const double captionLeft = c.labelLeft + indexWidth;
    const double captionWidth = c.labelWidth - indexWidth - powerWidth;
    PaintLines(p, placed.label, fonts.Font(zorvik::TapeFont::Bold), captionLeft, top, captionWidth, line,
               Qt::AlignHCenter);
    // A continued row repeats its caption lines only; index, power and notation belong to the part
    // that is not continued, as do the row number and result rule in PaintPage.
    if (placed.continued) return;
    // PaintLines has left the bold font on the painter.
    p.setFont(small);
    if (!row.index.empty())
        p.drawText(QRectF(c.labelLeft, top, indexWidth, line), Qt::AlignLeft | Qt::AlignTop, Q(row.index));
    if (!row.power.empty())
        p.drawText(QRectF(c.labelLeft + c.labelWidth - powerWidth, top, powerWidth, line),
                   Qt::AlignRight | Qt::AlignTop, Q(row.power));
    if (!row.notation.empty())
        p.drawText(QRectF(c.labelLeft, top, c.labelWidth, line), Qt::AlignLeft | Qt::AlignBottom,
                   Q(row.notation));
}

void PaintPage(QPainter& p, const TapeFonts& fonts, const zorvik::TapeLayout& layout,
               const zorvik::TapePage& page, const zorvik::PageFrame& frame) {
    using zorvik::TapeFont;
    const zorvik::TapeColumns& c = layout.columns;
    const double line = frame.lineHeight;

    // The calculation's name and the date, with a rule below them.
    const double titleLine = fonts.Of(TapeFont::Title).height();
    p.setFont(fonts.Font(TapeFont::Title));
    // Title and date split the width 70 to 30, and a long title loses its middle so that it cannot
    // run into the date.
    p.drawText(QRectF(0, 0, frame.width * 0.7, titleLine),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fonts.Of(TapeFont::Title).elidedText(Q(layout.title), Qt::ElideMiddle, frame.width * 0.7));
    p.setFont(fonts.Font(TapeFont::Normal));
    p.drawText(QRectF(frame.width * 0.7, 0, frame.width * 0.3, titleLine),
               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Q(layout.date));
    // This pen stays in force for the rest of the page, so the rules above result rows get the
    // same thickness.
    p.setPen(QPen(Qt::black, line * 0.05));
    p.drawLine(QPointF(0, titleLine * 1.3), QPointF(frame.width, titleLine * 1.3));

    for (const zorvik::PlacedRow& placed : page.rows) {
        const zorvik::TapeRow& row = layout.rows[placed.row];
        // Placed tops count from the start of the rows area, not from the top of the page.
        const double top = layout.rowsTop + placed.top;
        if (row.result && !placed.continued) {
            // Halfway into the gap above the row: with a gap of 10 and a top of 300, the rule lies
            // at 295.
            const double y = top - frame.rowGap * 0.5;
            p.drawLine(QPointF(c.labelLeft, y), QPointF(c.valueLeft + c.valueWidth, y));
        }
        if (!placed.continued)
            PaintLines(p, {row.number}, fonts.Font(TapeFont::Normal), c.numberLeft, top, c.numberWidth, line,
                       Qt::AlignLeft);
        // A heading has no label of its own, so its text runs across the label and value columns
        // and the gap between them, stepping by the heading height.
        if (row.heading) {
            const double h = frame.headingHeight;
            PaintLines(p, placed.value, fonts.Font(TapeFont::Heading), c.labelLeft, top,
                       c.labelWidth + frame.columnGap + c.valueWidth, h, Qt::AlignLeft);
        } else {
            PaintLabel(p, fonts, row, placed, c, top, line);
            PaintLines(p, placed.value, fonts.Font(row.result ? TapeFont::Bold : TapeFont::Normal),
                       c.valueLeft, top, c.valueWidth, line, Qt::AlignRight);
        }
        PaintLines(p, placed.note, fonts.Font(TapeFont::Normal), c.noteLeft, top, c.noteWidth, line,
                   Qt::AlignLeft);
    }

    p.setFont(fonts.Font(TapeFont::Normal));
    p.drawText(QRectF(0, frame.height - line, frame.width, line), Qt::AlignHCenter | Qt::AlignVCenter,
               Q(page.footer));
}

} // namespace

zorvik::TapeLayout LayoutTapeOn(QPagedPaintDevice& device, const zorvik::Session& s, const QDate& date) {
    const TapeFonts fonts(&device);
    return Layout(device, fonts, s, date);
}

// The layout is finished before painting begins, and any failure to begin, change page or end
// yields false.
bool PaintTape(QPagedPaintDevice& device, const zorvik::Session& s, const QDate& date) {
    const TapeFonts fonts(&device);
    const zorvik::PageFrame frame = FrameOf(device, fonts);
    const zorvik::TapeLayout layout = Layout(device, fonts, s, date);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // Called between pages only, so three pages need two calls and no blank sheet follows the
        // last. The painter must already be active, since QPrinter refuses a new page otherwise.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        PaintPage(painter, fonts, layout, layout.pages[i], frame);
    }
    return painter.end();
}

QByteArray TapePdf(const zorvik::Session& s, const QPageSize& size, const QDate& date, int* pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(size);
        writer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                              QPageLayout::Millimeter);
        writer.setTitle(Q(zorvik::TapeTitle(s)));
        writer.setCreator(QStringLiteral("Zorvik"));
        // Counted by a separate layout pass with the same settings as the painting, so `pages` is
        // filled in even when painting then fails.
        if (pages) *pages = static_cast<int>(LayoutTapeOn(writer, s, date).pages.size());
        // Drops whatever was already written, so callers can take an empty array as failure.
        if (!PaintTape(writer, s, date)) return {};
    }
    return bytes;
}

QPageSize DefaultPaperSize() {
    // Qt keeps the British imperial system as a separate value, so that locale gets A4.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

void PrintTapeWithDialog(zorvik::Session& s, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Q(zorvik::TapeTitle(s)));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(Q(s.texts.Get("print_cap")));
    // Cancelling ends quietly. The tape is laid out only after this point, because the dialog can
    // change the printer's paper and resolution.
    if (dialog.exec() != QDialog::Accepted) return;
    // A printer that cannot be painted on is reported like a file that cannot be written.
    if (!PaintTape(printer, s, QDate::currentDate()))
        zorvik::ShowFileError(zorvik::kErrWrite, s.host, s.texts);
}

bool ExportTapePdf(zorvik::Session& s, const QDate& date) {
    const std::string path = zorvik::AskExportPath(s, "expdf_cap", zorvik::kPdfFileFilter, "pdf");
    // An empty path ends the export without a message.
    if (path.empty()) return false;
    const QByteArray pdf = TapePdf(s, DefaultPaperSize(), date);
    if (pdf.isEmpty()) {
        zorvik::ShowFileError(zorvik::kErrWrite, s.host, s.texts);
        return false;
    }
    // The conversion keeps the full length, so zero bytes inside the PDF survive.
    return zorvik::WriteTextFile({pdf.toStdString()}, path, s.host, s.texts);
}
