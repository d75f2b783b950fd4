// A shared helper that reaches up into the main window: the check must name it.
#pragma once

#include "app/gui/main_window.h"
