/*
 * Keeps window openers, button commands and refresh hooks in function-local statics, built on
 * first use, so registering works even during static initialisation. Setting an entry replaces the
 * earlier one, and running an empty function counts as having none. Nothing here locks, so calls
 * belong on one thread.
 */
#include "app/gui/window_registry.h"

#include <map>

namespace {

std::map<zorvik::WindowId, WindowOpener>& Openers() {
    static std::map<zorvik::WindowId, WindowOpener> openers;
    return openers;
}

// Keyed by address alone: remove a button's entry before the button dies, or a later one at that
// address inherits its command.
std::map<const ButG*, ButtonCommand>& Commands() {
    static std::map<const ButG*, ButtonCommand> commands;
    return commands;
}

} // namespace

WindowHooks& Hooks() {
    static WindowHooks hooks;
    return hooks;
}

void SetWindowOpener(zorvik::WindowId window, WindowOpener opener) {
    Openers()[window] = std::move(opener);
}

bool OpenRegisteredWindow(zorvik::WindowId window, TForm1& mainWindow) {
    auto it = Openers().find(window);
    if (it == Openers().end() || !it->second) return false;
    // Runs in place, without a copy, so an opener must not replace its own entry.
    it->second(mainWindow);
    return true;
}

bool HasWindowOpener(zorvik::WindowId window) {
    auto it = Openers().find(window);
    return it != Openers().end() && it->second;
}

void SetButtonCommand(const ButG* button, ButtonCommand command) {
    Commands()[button] = std::move(command);
}

void RemoveButtonCommand(const ButG* button) {
    Commands().erase(button);
}

bool RunButtonCommand(const ButG* button) {
    auto it = Commands().find(button);
    if (it == Commands().end() || !it->second) return false;
    ButtonCommand command = it->second; // the command may replace itself
    command();
    return true;
}

namespace {

RefreshHook& BeforeHook() {
    static RefreshHook hook;
    return hook;
}

RefreshHook& AfterHook() {
    static RefreshHook hook;
    return hook;
}

} // namespace

// Both hooks change together; an empty function switches its side off.
void SetRefreshHooks(RefreshHook before, RefreshHook after) {
    BeforeHook() = std::move(before);
    AfterHook() = std::move(after);
}

void RunRefreshHooksBefore(TForm1& mainWindow) {
    if (BeforeHook()) BeforeHook()(mainWindow);
}

void RunRefreshHooksAfter(TForm1& mainWindow) {
    if (AfterHook()) AfterHook()(mainWindow);
}
