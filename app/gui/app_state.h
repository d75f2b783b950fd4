// The objects one run of the window program works on: the settings, the texts, the sheet and the Qt host,
// bundled into the session every part of the program is handed, and the Qt side's own state (AppWindows).
#pragma once

#include "app/gui/app_windows.h"
#include "app/gui/qt_host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

struct AppState {
    AppWindows windows;
    zorvik::TSettings settings;
    zorvik::LangTexts texts;
    zorvik::Sheet sheet;
    QtHost host;
    zorvik::UndoHistory undo;
    zorvik::Session session{settings, texts, sheet, host, &undo};
};

// The same with a host of the caller's (tests answer the questions themselves).
struct AppStateWithHost {
    explicit AppStateWithHost(zorvik::Host& h) : session{settings, texts, sheet, h, &undo} {}
    AppWindows windows;
    zorvik::TSettings settings;
    zorvik::LangTexts texts;
    zorvik::Sheet sheet;
    zorvik::UndoHistory undo;
    zorvik::Session session;
};
