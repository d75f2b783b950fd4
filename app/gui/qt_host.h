// The window program's side of the core's Host: message boxes, questions, file dialogs, the clipboard,
// the message window and the requests to open other windows.
#pragma once

#include "config/core/host.h"

#include <QString>
#include <functional>

class PictureSet;
class QWidget;
struct WindowHooks;

namespace zorvik {
class LangTexts;
}

class QtHost : public zorvik::Host {
public:
    explicit QtHost(QWidget* parentWindow = nullptr);

    void SetParentWindow(QWidget* window) { parent_ = window; }
    // What the core asks of the other windows (the program's AppWindows hooks; none: nothing is asked).
    void SetWindowHooks(const WindowHooks* hooks) { hooks_ = hooks; }
    // The program's pictures, for the message window's icon (none: it has none).
    void SetPictures(PictureSet* pictures) { pictures_ = pictures; }
    // Hooks set by the main window: focus a line, open another window.
    void SetFocusLineHandler(std::function<void(int)> handler) { focusLine_ = std::move(handler); }
    void SetOpenWindowHandler(std::function<void(zorvik::WindowId)> handler) {
        openWindow_ = std::move(handler);
    }
    // The texts of the question buttons and the message window's caption; the built-in ones until set.
    void SetTexts(const zorvik::LangTexts* texts) { texts_ = texts; }
    const zorvik::LangTexts& Texts() const;

    void ShowMessage(const std::string& text) override;
    void ShowFileErrorMessage(const std::string& text) override;
    zorvik::Answer Ask(const std::string& text, zorvik::QuestionButtons buttons,
                       zorvik::Answer defaultAnswer) override;
    zorvik::Answer AskWithCaption(const std::string& text, const std::string& caption,
                                  zorvik::QuestionButtons buttons, zorvik::Answer defaultAnswer) override;
    void ReportError(const std::string& text) override;

    // A text with "|" is a progress notice (its lines, not modal); any other text a modal one-line notice.
    void ShowMsg(const std::string& text) override;
    void SetMsgLine(int line, const std::string& text) override;
    void HideMsg() override;
    void ShowMsgWindow(const std::string& text, const std::string& caption, bool withButton,
                       const std::string& separator, bool modal) override;

    std::optional<std::string> OpenFileDialog(const zorvik::FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const zorvik::FileDialogRequest& request) override;

    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    void FocusLine(int lineIndex) override;
    void OpenWindow(zorvik::WindowId window) override;
    void RenewPanelTarget() override;
    bool NotesWindowExists() override;
    void AddNoteRow(int lineIndex) override;
    void ScrollPositionChanged(int position) override;
    void CreateNotesWindow() override;

    // "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*" → "Текстовые файлы (*.txt);;Все файлы (*.*)".
    static QString ToQtFilter(const std::string& filter);

private:
    QWidget* parent_;
    const zorvik::LangTexts* texts_ = nullptr;
    const WindowHooks* hooks_ = nullptr;
    PictureSet* pictures_ = nullptr;
    std::function<void(int)> focusLine_;
    std::function<void(zorvik::WindowId)> openWindow_;
};

// Creates the message window (owned by the main window) that ShowMsg and SetMsgLine go to, with the icon of
// `pictures` when there are.
void CreateMessageWindow(QWidget* owner, PictureSet* pictures);

// The captions of the question buttons: the built-in ones, or those of the language texts.
QString AnswerCaption(zorvik::Answer answer);
QString AnswerCaption(zorvik::Answer answer, const zorvik::LangTexts& texts);
