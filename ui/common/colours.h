// The settings' colours (0x00BBGGRR, config/core/style.h) as Qt colours and back.
#pragma once

#include "config/core/style.h"

#include <QColor>

#include <cstdint>

inline QColor ToQColor(zorvik::Colour c) {
    return QColor(zorvik::RedOf(c), zorvik::GreenOf(c), zorvik::BlueOf(c));
}

inline zorvik::Colour FromQColor(const QColor& c) {
    return zorvik::RgbColour(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                             static_cast<std::uint8_t>(c.blue()));
}
