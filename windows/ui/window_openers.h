// How the main window opens the other windows: the function panel, notes, search, byte view, settings,
// quick reference and About, and the hooks that keep the panel's mark and the notes window in step with
// the sheet.
#pragma once

class TForm1;

// Registers every window's opener and the refresh hooks for this main window.
void RegisterOtherWindows(TForm1& mainWindow);
