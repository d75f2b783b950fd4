// The one receiver of every picture button's click, and the tool bar's commands.
#include "app/gui/main_window.h"

#include "app/gui/app_windows.h"
#include "config/core/lang.h"
#include "panel/func_panel.h"
#include "sheet/core/commands.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"

#include "document/calc_file.h"

void TForm1::DispatchButtonClick(ButG* button) {
    if (!button) return;
    zorvik::Session& s = session_;

    auto is = [button, this](ToolButton which) { return button == ToolButtonOf(which); };
    if (is(ToolButton::Notes)) {
        ToggleNotesWindow();
    } else if (is(ToolButton::Save)) {
        SaveCalculationCommand(false);
    } else if (is(ToolButton::RememberBlock)) {
        zorvik::RememberBlock(s);
    } else if (is(ToolButton::CopyBlock)) {
        zorvik::CopyBlockToClipboard(s);
    } else if (is(ToolButton::RememberLine)) {
        zorvik::RememberLine(s);
    } else if (is(ToolButton::CopyLine)) {
        zorvik::CopyLineToClipboard(s);
    } else if (is(ToolButton::PasteLines)) {
        zorvik::PasteLines(s);
    } else if (is(ToolButton::Search)) {
        OpenSearchWindow();
    } else if (button == BarsUpButton) {
        ShowModeBar(true);
    } else if (button == BarsDownButton) {
        ShowModeBar(false);
    } else if (button == MarksButton) {
        zorvik::ToggleMarkLinks(s);
        MarksButton->SetPictures(s.sheet.ShowMarkLinks ? "im\\vvod_metka.png" : "im\\vvod.png");
    } else if (windows_.Buttons().RunCommand(button)) {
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
    windows_.Open(zorvik::WindowId::Notes, *this);
}

void TForm1::OpenSearchWindow() {
    windows_.Open(zorvik::WindowId::Search, *this);
}
