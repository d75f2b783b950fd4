/*
 * Keeps the openers and refresh hooks as replaceable functions, so callers can ask for a window or
 * run a hook without knowing whether one is registered.
 */
#include "app/gui/app_windows.h"

void AppWindows::SetOpener(zorvik::WindowId window, WindowOpener opener) {
    openers_[window] = std::move(opener);
}

bool AppWindows::Open(zorvik::WindowId window, MainView& main) const {
    auto it = openers_.find(window);
    // An empty function counts as no opener, so storing one with SetOpener turns a window off.
    if (it == openers_.end() || !it->second) return false;
    const WindowOpener opener = it->second; // an opener may register another
    opener(main);
    return true;
}

bool AppWindows::HasOpener(zorvik::WindowId window) const {
    auto it = openers_.find(window);
    return it != openers_.end() && it->second;
}

void AppWindows::SetRefreshHooks(RefreshHook before, RefreshHook after) {
    beforeRefresh_ = std::move(before);
    afterRefresh_ = std::move(after);
}

void AppWindows::RunRefreshHooksBefore(MainView& main) const {
    // Calling an empty std::function throws, hence the test.
    if (beforeRefresh_) beforeRefresh_(main);
}

void AppWindows::RunRefreshHooksAfter(MainView& main) const {
    if (afterRefresh_) afterRefresh_(main);
}
