// The one receiver of every picture button's click, and the tool bar's commands.
#include "app/gui/main_window.h"

#include "app/gui/window_registry.h"
#include "config/core/lang.h"
#include "panel/button_cus.h"
#include "panel/func_panel.h"
#include "sheet/core/commands.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"

#include "document/calc_file.h"

void TForm1::DispatchButtonClick(ButG* button) {
    if (!button) return;
    zorvik::Session& s = session_;

    auto is = [button, this](int order) { return button == ToolButtons[order - 1]; };
    if (is(7)) {
        ToggleNotesWindow();
    } else if (is(1)) {
        SaveCalculationCommand(false);
    } else if (is(2)) {
        zorvik::RememberBlock(s);
    } else if (is(6)) {
        zorvik::CopyBlockToClipboard(s);
    } else if (is(3)) {
        zorvik::RememberLine(s);
    } else if (is(5)) {
        zorvik::CopyLineToClipboard(s);
    } else if (is(4)) {
        zorvik::PasteLines(s);
    } else if (is(8)) {
        OpenSearchWindow();
    } else if (button == BarsUpButton) {
        ShowModeBar(true);
    } else if (button == BarsDownButton) {
        ShowModeBar(false);
    } else if (button == MarksButton) {
        zorvik::ToggleMarkLinks(s);
        MarksButton->SetPictures(s.sheet.ShowMarkLinks ? "im\\vvod_metka.png" : "im\\vvod.png");
    } else if (RunButtonCommand(button)) {
        // a button of the settings or the search window
    } else if (!button->OpCode.empty()) {
        // a button of the function panel
        zorvik::ApplyCode(s, zorvik::CutCode(button->OpCode));
    } else {
        return;
    }
    RefreshView();
    // After a button of the main window or of the function panel the keys go to the current line again.
    if (button->window() == this || IsPanelButton(button)) FocusLine(s.sheet.CurLineIndex);
}

bool TForm1::SaveCalculationCommand(bool chooseName) {
    const bool saved = zorvik::SaveCalculation(session_, chooseName);
    RefreshView();
    return saved;
}

void TForm1::OpenCalculationCommand() {
    zorvik::OpenCalculation(session_);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::ToggleNotesWindow() {
    OpenRegisteredWindow(zorvik::WindowId::Notes, *this);
}

void TForm1::OpenSearchWindow() {
    OpenRegisteredWindow(zorvik::WindowId::Search, *this);
}
