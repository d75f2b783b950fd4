// The other windows of the program (function panel, notes, search, byte view, settings, reference,
// About) register here how they are opened; the main window's menu, tool bar and the core's requests
// reach them through it. A window that has not registered is simply not opened.
#pragma once

#include "sheet/core/host.h"

#include <functional>

class ButG;
class TForm1;

using WindowOpener = std::function<void(TForm1& mainWindow)>;

void SetWindowOpener(zorvik::WindowId window, WindowOpener opener);
// Opens (creates, shows or toggles, as the window does) a registered window; false when none is registered.
bool OpenRegisteredWindow(zorvik::WindowId window, TForm1& mainWindow);

// Buttons of other windows (settings, search) whose clicks the dispatcher hands to their window's action.
using ButtonCommand = std::function<void()>;
void SetButtonCommand(const ButG* button, ButtonCommand command);
void RemoveButtonCommand(const ButG* button);
// Runs the command of a registered button; false when the button has none.
bool RunButtonCommand(const ButG* button);
