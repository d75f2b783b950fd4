// A session over fresh objects and a host that records what the core shows, for the tests of the line
// commands and the calculation file.
#pragma once

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/session_fixture.h"
#include "support/temp_folder.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::testing_support {

class RecordingHost : public Host {
public:
    std::vector<std::string> messages; // message boxes, file errors and questions, in order
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::deque<Answer> answers; // queued answers; the default is taken when none is left
    std::vector<FileDialogRequest> dialogs;
    std::optional<std::string> dialogPath; // the path every file dialog chooses (none: cancelled)
    std::string clipboard;
    std::vector<int> focused;
    std::vector<WindowId> opened;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    Answer Ask(const std::string& text, QuestionButtons, Answer defaultAnswer) override {
        questions.push_back(text);
        if (answers.empty()) return defaultAnswer;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ReportError(const std::string& text) override { errors.push_back(text); }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        return dialogPath;
    }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        return dialogPath;
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void FocusLine(int lineIndex) override { focused.push_back(lineIndex); }
    void OpenWindow(WindowId window) override { opened.push_back(window); }
    int panelRenewals = 0;
    void RenewPanelTarget() override { ++panelRenewals; }
};

// One run's objects: settings, texts, sheet and host, with `lines` lines created.
using TestSession = SessionFixture<RecordingHost>;

inline std::string Fixture(const std::string& name) {
    return std::string(ZORVIK_TEST_DATA) + "/calc/" + name;
}

} // namespace zorvik::testing_support
