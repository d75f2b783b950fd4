/*
 * Stands in for the user of a window program: texts are printed with "> ", questions with "? " and
 * the answer given. Ask and the file dialogs take their replies from the front of two separate
 * queues, so the order of queueing decides which dialog gets which reply.
 */
#include "app/cli/batch_host.h"

#include "app/cli/batch_print.h"

namespace zorvik::batch {
namespace {

// A dialog with only an OK button, or with OK and Cancel, takes Yes as its OK.
bool Offers(QuestionButtons buttons, Answer answer) {
    switch (buttons) {
    case QuestionButtons::YesNo:
        return answer != Answer::Cancel;
    case QuestionButtons::YesNoCancel:
        return true;
    case QuestionButtons::OkCancel:
        return answer != Answer::No;
    case QuestionButtons::Ok:
        return answer == Answer::Yes;
    }
    return false;
}

} // namespace

const char* AnswerName(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return "yes";
    case Answer::No:
        return "no";
    case Answer::Cancel:
        return "cancel";
    }
    return "cancel";
}

void BatchHost::Shown(const std::string& text) {
    out_ << "> " << EscapeLineBreaks(text) << '\n';
}

void BatchHost::ShowMessage(const std::string& text) {
    Shown(text);
}

void BatchHost::ReportError(const std::string& text) {
    Shown(text);
}

void BatchHost::ShowMsg(const std::string& text) {
    Shown(text);
}

Answer BatchHost::Ask(const std::string& text, QuestionButtons buttons, Answer defaultAnswer) {
    Answer answer = defaultAnswer;
    if (!answers_.empty()) {
        // The answer leaves the queue even if the dialog does not offer it, so it cannot reach a
        // later question.
        answer = answers_.front();
        answers_.pop_front();
        // An answer the dialog does not offer is the dialog's default.
        if (!Offers(buttons, answer)) answer = defaultAnswer;
    }
    out_ << "? " << EscapeLineBreaks(text) << " -> " << AnswerName(answer) << '\n';
    return answer;
}

std::optional<std::string> BatchHost::NextPath() {
    // Open and save dialogs share this queue, and an empty one gives no path.
    if (paths_.empty()) return std::nullopt;
    std::string path = paths_.front();
    paths_.pop_front();
    return path;
}

std::optional<std::string> BatchHost::OpenFileDialog(const FileDialogRequest&) {
    return NextPath();
}

std::optional<std::string> BatchHost::SaveFileDialog(const FileDialogRequest&) {
    return NextPath();
}

} // namespace zorvik::batch
