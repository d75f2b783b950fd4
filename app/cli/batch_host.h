// The host of the headless driver: prints every text shown to the user, answers questions and file
// dialogs from queues filled by the script, and keeps the clipboard in memory.
#pragma once

#include "config/core/host.h"

#include <deque>
#include <ostream>
#include <string>

namespace zorvik::batch {

// Where a script's answers go ahead of the dialogs that take them: the answers to the coming questions and
// the paths the coming file dialogs choose, each in turn.
class DialogQueue {
public:
    virtual ~DialogQueue() = default;
    virtual void QueueAnswer(Answer answer) = 0;
    virtual void QueuePath(std::string path) = 0;
};

class BatchHost : public Host, public DialogQueue {
public:
    explicit BatchHost(std::ostream& out) : out_(out) {}

    void ShowMessage(const std::string& text) override;
    Answer Ask(const std::string& text, QuestionButtons buttons, Answer defaultAnswer) override;
    void ReportError(const std::string& text) override;
    void ShowMsg(const std::string& text) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }

    void QueueAnswer(Answer answer) override { answers_.push_back(answer); }
    void QueuePath(std::string path) override { paths_.push_back(std::move(path)); }

private:
    void Shown(const std::string& text);
    std::optional<std::string> NextPath();

    std::ostream& out_;
    std::deque<Answer> answers_;
    std::deque<std::string> paths_;
    std::string clipboard_;
};

// "yes", "no", "cancel".
const char* AnswerName(Answer answer);

} // namespace zorvik::batch
