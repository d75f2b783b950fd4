// Fonts of the windows: "Arial" when the system has it, otherwise the system's sans-serif face, which
// must carry Cyrillic; and the settings' column fonts as Qt fonts.
#pragma once

#include "config/core/style.h"

#include <QColor>
#include <QFont>
#include <QString>

// The family used for "Arial": Arial itself, or a metric-compatible or sans-serif stand-in.
QString UiFontFamily();

// "Arial" (or its stand-in) at `points`, optionally bold.
QFont UiFont(int points, bool bold = false);

// A font of the settings (name, size, style); a missing face falls back like UiFont.
QFont FontFromSpec(const zorvik::FontSpec& spec);

// A settings colour (0x00BBGGRR) as a QColor.
inline QColor ToQColor(zorvik::Colour c) {
    return QColor(zorvik::RedOf(c), zorvik::GreenOf(c), zorvik::BlueOf(c));
}
