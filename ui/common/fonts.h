// Fonts of the windows: "Arial" when the system has it, otherwise the system's sans-serif face, which
// must carry Cyrillic; and the settings' column fonts as Qt fonts (their colours: ui/common/colours.h).
#pragma once

#include "config/core/style.h"

#include <QFont>
#include <QString>

// The family used for "Arial": Arial itself, or a metric-compatible or sans-serif stand-in.
QString UiFontFamily();

// "Arial" (or its stand-in) at `points`, optionally bold.
QFont UiFont(int points, bool bold = false);

// A font of the settings (name, size, style); a missing face falls back like UiFont.
QFont FontFromSpec(const zorvik::FontSpec& spec);
