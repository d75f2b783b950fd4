// The host of the core's tests: it records, in order, everything the core shows and asks, answers the
// questions and the file dialogs from what the test queued, and keeps a clipboard. A test derives from it
// only for a behaviour of its own.
#pragma once

#include "config/core/host.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::testing_support {

class RecordingHost : public Host {
public:
    // Everything shown and asked, in order, as "KIND: TEXT": "message" (a message box), "file error" (the
    // report of a failed file operation), "ask" (a question), "error" (a reported fault), "msg" (the message
    // window), "line N" (line N of the message window replaced), "open" and "save" (a file dialog, by its
    // title).
    std::vector<std::string> events;
    // The texts alone, kind by kind: the message boxes (file error reports included), the questions, the
    // reported errors.
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> errors;

    // The last question: its caption (empty when asked without one), its buttons and its default.
    std::string caption;
    QuestionButtons buttons = QuestionButtons::Ok;
    Answer defaultAnswer = Answer::Cancel;
    // The answers to the coming questions, in turn; when none is left, `standingAnswer`, or else the
    // question's default.
    std::deque<Answer> answers;
    std::optional<Answer> standingAnswer;

    // The requests of the file dialogs, in order. A dialog chooses the queued paths in turn; when none is
    // left, `dialogPath` (none: the dialog is cancelled).
    std::vector<FileDialogRequest> dialogs;
    std::deque<std::string> paths;
    std::optional<std::string> dialogPath;

    std::string clipboard;
    std::vector<int> focused;     // the lines given the keyboard focus
    std::vector<WindowId> opened; // the windows asked for
    int panelRenewals = 0;        // how often the function panel marked its target again

    void ShowMessage(const std::string& text) override {
        events.push_back("message: " + text);
        messages.push_back(text);
    }
    void ShowFileErrorMessage(const std::string& text) override {
        events.push_back("file error: " + text);
        messages.push_back(text);
    }
    Answer Ask(const std::string& text, QuestionButtons questionButtons, Answer questionDefault) override {
        return AskWithCaption(text, "", questionButtons, questionDefault);
    }
    Answer AskWithCaption(const std::string& text, const std::string& questionCaption,
                          QuestionButtons questionButtons, Answer questionDefault) override {
        events.push_back("ask: " + text);
        questions.push_back(text);
        caption = questionCaption;
        buttons = questionButtons;
        defaultAnswer = questionDefault;
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return standingAnswer.value_or(questionDefault);
    }
    void ReportError(const std::string& text) override {
        events.push_back("error: " + text);
        errors.push_back(text);
    }
    void ShowMsg(const std::string& text) override { events.push_back("msg: " + text); }
    void SetMsgLine(int line, const std::string& text) override {
        events.push_back("line " + std::to_string(line) + ": " + text);
    }
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override {
        events.push_back("open: " + request.title);
        return Chosen(request);
    }
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override {
        events.push_back("save: " + request.title);
        return Chosen(request);
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void FocusLine(int lineIndex) override { focused.push_back(lineIndex); }
    void OpenWindow(WindowId window) override { opened.push_back(window); }
    void RenewPanelTarget() override { ++panelRenewals; }

private:
    std::optional<std::string> Chosen(const FileDialogRequest& request) {
        dialogs.push_back(request);
        if (paths.empty()) return dialogPath;
        std::string path = paths.front();
        paths.pop_front();
        return path;
    }
};

} // namespace zorvik::testing_support
