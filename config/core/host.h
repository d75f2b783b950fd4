// The core's only way out to the user. The Qt program, the headless driver and the tests implement it.
//
// Every method has a harmless default, so a host implements only what it shows. New needs of the core
// are added here as virtual methods with a default body, never as calls into a toolkit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvik {

// The answer to a question or confirmation.
enum class Answer { Yes, No, Cancel };

// The buttons a question offers; the default button is the answer taken when the user just presses Enter
// (and, in the headless driver, when no answer is queued).
enum class QuestionButtons { YesNo, YesNoCancel, OkCancel, Ok };

// Windows other than the main window that the core can ask the host to open.
enum class WindowId { FunctionPanel, Notes, Search, ByteView, Settings, Reference, About };

struct FileDialogRequest {
    std::string title;
    std::string filter; // "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*" style, as the caller gives it
    std::string folder;     // initial folder, may be empty
    std::string fileName;   // proposed file name, may be empty
    std::string defaultExt; // "txt" or empty
};

class Host {
public:
    virtual ~Host() = default;

    // A plain message box with one OK button.
    virtual void ShowMessage(const std::string& /*text*/) {}
    // The report of a failed file operation: an information box whose one button is the yes button.
    // By default shown as ShowMessage.
    virtual void ShowFileErrorMessage(const std::string& text) { ShowMessage(text); }
    // A question with the given buttons and default; returns the button chosen.
    virtual Answer Ask(const std::string& /*text*/, QuestionButtons /*buttons*/, Answer defaultAnswer) {
        return defaultAnswer;
    }
    // The same question under a window caption (Ask shows none); by default asked as Ask.
    virtual Answer AskWithCaption(const std::string& text, const std::string& /*caption*/,
                                  QuestionButtons buttons, Answer defaultAnswer) {
        return Ask(text, buttons, defaultAnswer);
    }
    // The general error report: a fault that ended an evaluation ("Floating point division by zero").
    virtual void ReportError(const std::string& /*text*/) {}

    // The message window: ShowMsg shows a "|"-separated text of one or more lines; SetMsgLine replaces
    // the text of one line (0-based) of the window as it is shown.
    virtual void ShowMsg(const std::string& /*text*/) {}
    virtual void SetMsgLine(int /*line*/, const std::string& /*text*/) {}
    virtual void HideMsg() {}
    // The message window with all its parameters: the caption, the closing button, the line separator
    // (empty: one line, not split) and whether it is shown modally. The default shows the text as ShowMsg.
    virtual void ShowMsgWindow(const std::string& text, const std::string& /*caption*/, bool /*withButton*/,
                               const std::string& /*separator*/, bool /*modal*/) {
        ShowMsg(text);
    }

    // File dialogs: the chosen path, or nothing when the dialog is cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& /*request*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& /*request*/) {
        return std::nullopt;
    }

    // The clipboard's text.
    virtual std::string ClipboardText() { return {}; }
    virtual void SetClipboardText(const std::string& /*text*/) {}

    // Moves the keyboard focus to the value field of a line (0-based index).
    virtual void FocusLine(int /*lineIndex*/) {}

    // Asks the host to open (create or show) another window.
    virtual void OpenWindow(WindowId /*window*/) {}

    // The function panel marks its target line (the current line) again.
    virtual void RenewPanelTarget() {}
    // Whether the notes window has been created; AddNoteRow builds the note row of a new line.
    virtual bool NotesWindowExists() { return false; }
    virtual void AddNoteRow(int /*lineIndex*/) {}
    // Creates the notes window when it does not exist yet, and leaves it as it is otherwise (loading a
    // calculation that has a note).
    virtual void CreateNotesWindow() {}
    // The calculation label's caption changed (the text is also in Sheet::CalcLabel).
    virtual void CalcLabelChanged(const std::string& /*text*/) {}
    // The line area's vertical scroll position changed (Sheet::ScrollPosition); the notes area follows.
    virtual void ScrollPositionChanged(int /*position*/) {}
};

} // namespace zorvik
