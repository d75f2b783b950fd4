// AppWindows: the Qt side's own state, one per run of the window program (main() makes it, AppState holds
// it): how the other windows (function panel, notes, search, byte view, settings, reference, About) are
// opened, what the core asks of them through the host, the hooks the main window's refresh runs, the
// dispatcher of every picture button's click and the pictures. The main window's menu, tool bar and the
// core's requests reach the other windows through it; a window that has no opener is simply not opened. Tests
// make their own and may replace an opener after the main window has registered the program's.
#pragma once

#include "config/core/host.h"
#include "ui/common/button_cus.h"
#include "ui/common/picture_set.h"

#include <functional>
#include <map>

class MainView;

using WindowOpener = std::function<void(MainView& main)>;

// What the core asks of the other windows through the host: the function panel's target marking, the
// notes window's rows.
struct WindowHooks {
    std::function<void()> renewPanelTarget;
    std::function<bool()> notesWindowExists;
    std::function<void(int lineIndex)> addNoteRow;
    std::function<void(int position)> notesFollowScroll; // the notes area takes the line area's position
    std::function<void()> createNotesWindow;             // a loaded calculation has a note
};

// Run by the main window's RefreshView: `before` ahead of showing the changed lines (the function panel's
// target mark changes the model), `after` once the lines are shown (the notes window follows).
using RefreshHook = std::function<void(MainView& main)>;

class AppWindows {
public:
    AppWindows() = default;
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    // The main window sets itself while it lives.
    void SetMain(MainView* main) { main_ = main; }
    MainView* Main() const { return main_; }

    // Registers the openers of the program's own windows, their hooks and the refresh hooks, in place of
    // any registered before.
    void RegisterProgramWindows();

    void SetOpener(zorvik::WindowId window, WindowOpener opener);
    // Opens (creates, shows or toggles, as the window does) a window; false when it has no opener.
    bool Open(zorvik::WindowId window, MainView& main) const;
    bool HasOpener(zorvik::WindowId window) const;

    WindowHooks& Hooks() { return hooks_; }

    void SetRefreshHooks(RefreshHook before, RefreshHook after);
    void RunRefreshHooksBefore(MainView& main) const;
    void RunRefreshHooksAfter(MainView& main) const;

    ButtonDispatcher& Buttons() { return buttons_; }
    // The program's pictures (RegisterPictures fills them).
    PictureSet& Pictures() { return pictures_; }

private:
    MainView* main_ = nullptr;
    std::map<zorvik::WindowId, WindowOpener> openers_;
    WindowHooks hooks_;
    RefreshHook beforeRefresh_;
    RefreshHook afterRefresh_;
    ButtonDispatcher buttons_;
    PictureSet pictures_;
};
