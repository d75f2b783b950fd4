/*
 * Fills the window registry with an opener for each window and installs the hooks that reach the
 * function panel through Form3 and the notes window through Form2. These global pointers are
 * tested when a hook runs, not when it is installed, so registration may come before either window
 * exists. Openers get the main window as an argument, while the notes-creating hook and the font
 * handler take it from Form1.
 */
#include "windows/ui/window_openers.h"

#include "app/gui/main_window.h"
#include "app/gui/window_registry.h"
#include "config/ui/settings_window.h"
#include "panel/func_panel.h"
#include "sheet/core/lines.h"
#include "windows/ui/byte_view.h"
#include "windows/ui/notes_window.h"
#include "windows/ui/reference.h"
#include "windows/ui/search_window.h"

using zorvik::WindowId;

namespace {

// An opener registered before (a test's own) stays.
void Offer(WindowId window, WindowOpener opener) {
    if (!HasWindowOpener(window)) SetWindowOpener(window, std::move(opener));
}

} // namespace

void RegisterOtherWindows(TForm1&) {
    Offer(WindowId::FunctionPanel, [](TForm1& main) { OpenFunctionPanel(main); });
    Offer(WindowId::Notes, [](TForm1& main) { ToggleNotesWindow(main); });
    Offer(WindowId::Search, [](TForm1& main) { OpenSearchWindow(main); });
    // The refresh callback keeps a reference to the main window, which must outlive any use the
    // byte view makes of it.
    Offer(WindowId::ByteView,
          [](TForm1& main) { OpenByteView(&main, main.Session(), [&main] { main.RefreshView(); }); });
    Offer(WindowId::Settings, [](TForm1& main) {
        zorvik::Session& s = main.Session();
        OpenSettingsWindow(&main, s.settings, s.texts, s.host, main.ProgramFolder());
    });
    Offer(WindowId::Reference,
          [](TForm1& main) { OpenReferenceWindow(&main, main.Session().settings, main.Session().texts); });
    Offer(WindowId::About, [](TForm1& main) { OpenAboutWindow(&main, main.Session().texts); });

    SetRefreshHooks(
        [](TForm1&) {
            // The panel's target follows the current line and survives evaluations.
            if (Form3 && Form3->isVisible()) Form3->MarkTarget();
        },
        [](TForm1&) {
            if (Form2) Form2->SyncFromModel();
        });

    // Unlike the openers, these fields are overwritten on every call, so a hook set earlier does
    // not survive registration.
    WindowHooks& hooks = Hooks();
    hooks.renewPanelTarget = [] {
        if (Form3 && Form3->isVisible()) Form3->MarkTarget();
    };
    hooks.notesWindowExists = [] { return Form2 != nullptr; };
    hooks.addNoteRow = [](int lineIndex) {
        if (Form2) Form2->AddNoteRow(lineIndex);
    };
    hooks.notesFollowScroll = [](int position) {
        if (Form2) Form2->Panel->SetPosition(position);
    };
    hooks.createNotesWindow = [] {
        if (Form1) EnsureNotesWindow(*Form1);
    };
    // A column font chosen in the settings window is the font of the lines created from then on.
    TForm5::SetFontsChangedHandler([] {
        // The handler is given no window, and without a main window there is no session to
        // restyle.
        if (Form1) zorvik::ApplyLineStyle(Form1->Session());
    });
}
