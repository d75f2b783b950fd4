// The other windows of the program (function panel, notes, search, byte view, settings, reference,
// About) register here how they are opened; the main window's menu, tool bar and the core's requests
// reach them through it. A window that has not registered is simply not opened.
#pragma once

#include "config/core/host.h"

#include <functional>

class ButG;
class TForm1;

using WindowOpener = std::function<void(TForm1& mainWindow)>;

void SetWindowOpener(zorvik::WindowId window, WindowOpener opener);
// Opens (creates, shows or toggles, as the window does) a registered window; false when none is registered.
bool OpenRegisteredWindow(zorvik::WindowId window, TForm1& mainWindow);
// Whether an opener is registered for a window.
bool HasWindowOpener(zorvik::WindowId window);

// What the core asks of the other windows through the host: the function panel's target marking, the
// notes window's rows. Each window sets the hooks it answers when it is created.
struct WindowHooks {
    std::function<void()> renewPanelTarget;
    std::function<bool()> notesWindowExists;
    std::function<void(int lineIndex)> addNoteRow;
    std::function<void(int position)> notesFollowScroll; // the notes area takes the line area's position
    std::function<void()> createNotesWindow;             // a loaded calculation has a note
};
WindowHooks& Hooks();

// Buttons of other windows (settings, search) whose clicks the dispatcher hands to their window's action.
using ButtonCommand = std::function<void()>;
void SetButtonCommand(const ButG* button, ButtonCommand command);
void RemoveButtonCommand(const ButG* button);
// Runs the command of a registered button; false when the button has none.
bool RunButtonCommand(const ButG* button);

// Hooks run by the main window's RefreshView: `before` ahead of showing the changed lines (the function
// panel's target mark changes the model), `after` once the lines are shown (the notes window follows).
using RefreshHook = std::function<void(TForm1& mainWindow)>;
void SetRefreshHooks(RefreshHook before, RefreshHook after);
void RunRefreshHooksBefore(TForm1& mainWindow);
void RunRefreshHooksAfter(TForm1& mainWindow);
