#include "app/gui/qt_host.h"

#include "app/gui/app_windows.h"
#include "config/core/lang.h"
#include "windows/ui/message_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

using zorvik::Answer;
using zorvik::QuestionButtons;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The window a box or a dialog belongs to: the program's window the user works in (the settings window
// saving its file, the panel whose button raised a fault), so that window is in front again once the box
// is closed; the main window when none is active. Never the message window: it only reports, and hiding
// it would take the box along.
QWidget* OwnerWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != Form11) return active;
    return fallback;
}

// A question or a modal box stands above every window of the program, the message window (which stays on
// top of the others) included.
void StandAbove(QWidget* dialog) {
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Shows a box or a dialog modally; afterwards the window it belongs to is the active one again (no
// window manager may be there to do it).
int ExecAbove(QDialog& dialog) {
    StandAbove(&dialog);
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible() && QApplication::activeWindow() != owner &&
        !QApplication::activeModalWidget())
        owner->activateWindow();
    return result;
}

} // namespace

static const zorvik::LangTexts& BuiltInTexts() {
    static const zorvik::LangTexts texts;
    return texts;
}

QString AnswerCaption(Answer answer) {
    return AnswerCaption(answer, BuiltInTexts());
}

QString AnswerCaption(Answer answer, const zorvik::LangTexts& texts) {
    switch (answer) {
    case Answer::Yes:
        return Q(texts.Get("ask_yes_but"));
    case Answer::No:
        return Q(texts.Get("ask_no_but"));
    case Answer::Cancel:
        return Q(texts.Get("ask_cancel_but"));
    }
    return {};
}

QtHost::QtHost(QWidget* parentWindow) : parent_(parentWindow) {}

const zorvik::LangTexts& QtHost::Texts() const {
    return texts_ ? *texts_ : BuiltInTexts();
}

void QtHost::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), Q(text), QMessageBox::Ok,
                    OwnerWindow(parent_));
    ExecAbove(box);
}

void QtHost::ShowFileErrorMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), Q(text), QMessageBox::Yes,
                    OwnerWindow(parent_));
    ExecAbove(box);
}

Answer QtHost::Ask(const std::string& text, QuestionButtons buttons, Answer defaultAnswer) {
    return AskWithCaption(text, std::string(), buttons, defaultAnswer);
}

Answer QtHost::AskWithCaption(const std::string& text, const std::string& caption, QuestionButtons buttons,
                              Answer defaultAnswer) {
    QMessageBox box(OwnerWindow(parent_));
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(Q(caption));
    box.setText(Q(text));

    // Every button has the action role, so the buttons stand in the order given whatever the desktop's
    // dialog layout; Enter and Escape are set explicitly below.
    struct Choice {
        Answer answer;
        QString caption;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case QuestionButtons::YesNoCancel:
        choices = {{Answer::Yes, AnswerCaption(Answer::Yes, Texts())},
                   {Answer::No, AnswerCaption(Answer::No, Texts())},
                   {Answer::Cancel, AnswerCaption(Answer::Cancel, Texts())}};
        break;
    case QuestionButtons::YesNo:
        choices = {{Answer::Yes, AnswerCaption(Answer::Yes, Texts())},
                   {Answer::No, AnswerCaption(Answer::No, Texts())}};
        break;
    case QuestionButtons::OkCancel:
        choices = {{Answer::Yes, QStringLiteral("OK")},
                   {Answer::Cancel, AnswerCaption(Answer::Cancel, Texts())}};
        break;
    case QuestionButtons::Ok:
        choices = {{Answer::Yes, QStringLiteral("OK")}};
        break;
    }

    std::vector<std::pair<QAbstractButton*, Answer>> made;
    QAbstractButton* escape = nullptr;
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(c.caption, QMessageBox::ActionRole);
        made.emplace_back(b, c.answer);
        if (c.answer == defaultAnswer) box.setDefaultButton(b);
        if (c.answer == Answer::Cancel || (c.answer == Answer::No && !escape)) escape = b;
    }
    if (escape) box.setEscapeButton(escape);
    ExecAbove(box);

    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : made)
        if (button == clicked) return answer;
    // Closed without a button: the question counts as not answered yes.
    return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
}

void QtHost::ReportError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), Q(text), QMessageBox::Ok,
                    OwnerWindow(parent_));
    ExecAbove(box);
}

void CreateMessageWindow(QWidget* owner, PictureSet* pictures) {
    if (!Form11) new TForm11(owner, pictures);
}

void QtHost::ShowMsg(const std::string& text) {
    // The core's two uses: a progress notice of several "|"-separated lines that its caller rewrites as
    // the work goes on (not modal), and a one-line notice the user closes before the work goes on (modal).
    const bool progress = text.find('|') != std::string::npos;
    ShowMsgWindow(text, Texts().Get("tform11_cap"), true, progress ? "|" : "", !progress);
}

void QtHost::ShowMsgWindow(const std::string& text, const std::string& caption, bool withButton,
                           const std::string& separator, bool modal) {
    if (!Form11) CreateMessageWindow(parent_, pictures_);
    Form11->OkButton->setText(Q(Texts().Get("ask_yes_but")));
    Form11->ShowMsg(Q(text), Q(caption), withButton ? 1 : 0, Q(separator), modal ? 1 : 0);
}

void QtHost::SetMsgLine(int line, const std::string& text) {
    if (Form11) Form11->SetMsgLine(Q(text), line);
}

void QtHost::HideMsg() {
    if (Form11) Form11->HideMsg();
}

QString QtHost::ToQtFilter(const std::string& filter) {
    // Qt takes a filter's patterns from the parentheses of its name, and a name without them as the
    // patterns themselves ("Текстовые файлы" would list only files so named), so the patterns of each
    // pair go into the name, ";"-separated patterns space-separated; "*.*", every file on Windows, is "*"
    // here (a program without an extension is a file too).
    const QStringList parts = Q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList list = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : list)
            if (pattern == "*.*") pattern = "*";
        const QString patterns = list.join(' ');
        if (parts[i].contains('(') || patterns.isEmpty())
            out << parts[i];
        else
            out << parts[i] + " (" + patterns + ")";
    }
    if (parts.size() == 1 && !parts[0].isEmpty()) out << parts[0];
    return out.join(";;");
}

std::optional<std::string> QtHost::OpenFileDialog(const zorvik::FileDialogRequest& request) {
    QString start = Q(request.folder);
    if (!request.fileName.empty()) start = QDir(start).filePath(Q(request.fileName));
    QFileDialog dialog(OwnerWindow(parent_), Q(request.title), start, ToQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecAbove(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtHost::SaveFileDialog(const zorvik::FileDialogRequest& request) {
    QString start = Q(request.folder);
    if (!request.fileName.empty()) start = QDir(start).filePath(Q(request.fileName));
    QFileDialog dialog(OwnerWindow(parent_), Q(request.title), start, ToQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
    if (ExecAbove(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::string QtHost::ClipboardText() {
    return QApplication::clipboard()->text().toStdString();
}

void QtHost::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(Q(text));
}

void QtHost::FocusLine(int lineIndex) {
    if (focusLine_) focusLine_(lineIndex);
}

void QtHost::OpenWindow(zorvik::WindowId window) {
    if (openWindow_) openWindow_(window);
}

void QtHost::RenewPanelTarget() {
    if (hooks_ && hooks_->renewPanelTarget) hooks_->renewPanelTarget();
}

bool QtHost::NotesWindowExists() {
    return hooks_ && hooks_->notesWindowExists && hooks_->notesWindowExists();
}

void QtHost::AddNoteRow(int lineIndex) {
    if (hooks_ && hooks_->addNoteRow) hooks_->addNoteRow(lineIndex);
}

void QtHost::ScrollPositionChanged(int position) {
    if (hooks_ && hooks_->notesFollowScroll) hooks_->notesFollowScroll(position);
}

void QtHost::CreateNotesWindow() {
    if (hooks_ && hooks_->createNotesWindow) hooks_->createNotesWindow();
}
