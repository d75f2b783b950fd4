// The commands of the main menu that act on the sheet alone.
#pragma once

#include "sheet/core/session.h"

namespace zorvik {

// "Новый расчёт": asks "Вы уверены?"; on yes empties every line and forgets the calculation file.
void NewCalculation(Session& s);

// The rounding switch clicked: off → on applies the rounding digits, on → off.
void ClickRoundSwitch(Session& s);

} // namespace zorvik
