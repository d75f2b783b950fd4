// How the program opens its other windows: the function panel, notes, search, byte view, settings, quick
// reference and About, and the hooks that keep the panel's mark and the notes window in step with the
// sheet.
#include "app/gui/app_windows.h"
#include "config/ui/settings_window.h"
#include "panel/func_panel.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "ui/common/main_view.h"
#include "windows/ui/byte_view.h"
#include "windows/ui/notes_window.h"
#include "windows/ui/reference.h"
#include "windows/ui/search_window.h"

using zorvik::WindowId;

void AppWindows::RegisterProgramWindows() {
    SetOpener(WindowId::FunctionPanel, [](MainView& main) { OpenFunctionPanel(main); });
    SetOpener(WindowId::Notes, [](MainView& main) { ToggleNotesWindow(main); });
    SetOpener(WindowId::Search, [](MainView& main) {
        TForm6* search = OpenSearchWindow(main);
        // While the search window is open the function panel is hidden, and nothing is marked; the
        // search window's closing shows it again.
        if (!Form3) return;
        search->PanelWasVisible = Form3->isVisible();
        search->ShowPanelAgain = [&main] {
            if (!Form3) return;
            ShowFunctionPanelAgain();
            main.RefreshView();
        };
        if (Form3->isVisible()) {
            Form3->Unmark();
            Form3->hide();
            main.RefreshView();
        }
    });
    SetOpener(WindowId::ByteView, [](MainView& main) {
        OpenByteView(
            &main.Window(), main.Session(), [&main] { main.RefreshView(); }, main.Pictures());
    });
    SetOpener(WindowId::Settings, [](MainView& main) {
        zorvik::Session& s = main.Session();
        // A column font chosen in the settings window is the font of the lines created from then on.
        OpenSettingsWindow(&main.Window(), s.settings, s.texts, s.host, main.ProgramFolder(), main.Pictures(),
                           main.Buttons(), [&main] { zorvik::ApplyLineStyle(main.Session()); });
    });
    SetOpener(WindowId::Reference, [](MainView& main) {
        OpenReferenceWindow(&main.Window(), main.Session().settings, main.Session().texts, main.Pictures());
    });
    SetOpener(WindowId::About,
              [](MainView& main) { OpenAboutWindow(&main.Window(), main.Session().texts, main.Pictures()); });

    SetRefreshHooks(
        [](MainView&) {
            // The panel's target follows the current line and survives evaluations.
            if (Form3 && Form3->isVisible()) Form3->MarkTarget();
        },
        [](MainView&) {
            if (Form2) Form2->SyncFromModel();
        });

    hooks_.renewPanelTarget = [] {
        if (Form3 && Form3->isVisible()) Form3->MarkTarget();
    };
    hooks_.notesWindowExists = [] { return Form2 != nullptr; };
    hooks_.addNoteRow = [](int lineIndex) {
        if (Form2) Form2->AddNoteRow(lineIndex);
    };
    hooks_.notesFollowScroll = [](int position) {
        if (Form2) Form2->Panel->SetPosition(position);
    };
    hooks_.createNotesWindow = [this] {
        if (main_) EnsureNotesWindow(*main_);
    };
}
