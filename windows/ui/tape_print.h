// The tape on paper: paints the page layout of the core (windows/core/tape_pages.h) on a printer or into
// a PDF, and the menu's print and PDF export commands.
#pragma once

#include "sheet/core/session.h"
#include "windows/core/tape_pages.h"

#include <QByteArray>
#include <QDate>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QWidget;

// The page layout of the session's tape on `device` (its page size, margins and resolution).
zorvik::TapeLayout LayoutTapeOn(QPagedPaintDevice& device, const zorvik::Session& s, const QDate& date);

// Paints the tape on `device`, one page after another. Returns false when the device could not be
// painted on.
bool PaintTape(QPagedPaintDevice& device, const zorvik::Session& s, const QDate& date);

// The PDF of the tape on paper of `size` (nothing when it could not be made); `pages`, when given,
// receives the number of pages.
QByteArray TapePdf(const zorvik::Session& s, const QPageSize& size, const QDate& date, int* pages = nullptr);

// The paper the PDF export uses: Letter where the locale measures in United States units, else A4.
QPageSize DefaultPaperSize();

// "Печать...": the platform's print dialog, then the tape on the chosen printer.
void PrintTapeWithDialog(zorvik::Session& s, QWidget* parent);

// "Экспорт в PDF...": asks for a .pdf file and writes the tape into it atomically ("Данные сохранены!"
// or the file error). Returns whether a file was written.
bool ExportTapePdf(zorvik::Session& s, const QDate& date);
