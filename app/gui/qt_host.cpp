#include "app/gui/qt_host.h"

#include "app/gui/window_registry.h"
#include "config/core/lang.h"
#include "windows/ui/message_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

using zorvik::Answer;
using zorvik::QuestionButtons;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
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
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), Q(text), QMessageBox::Ok, parent_);
    box.exec();
}

void QtHost::ShowFileErrorMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), Q(text), QMessageBox::Yes,
                    parent_);
    box.exec();
}

Answer QtHost::Ask(const std::string& text, QuestionButtons buttons, Answer defaultAnswer) {
    return AskWithCaption(text, std::string(), buttons, defaultAnswer);
}

Answer QtHost::AskWithCaption(const std::string& text, const std::string& caption, QuestionButtons buttons,
                              Answer defaultAnswer) {
    QMessageBox box(parent_);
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
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : made)
        if (button == clicked) return answer;
    // Closed without a button: the question counts as not answered yes.
    return buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
}

void QtHost::ReportError(const std::string& text) {
    QMessageBox::critical(parent_, QApplication::applicationName(), Q(text));
}

void CreateMessageWindow(QWidget* owner) {
    if (!Form11) new TForm11(owner);
}

void QtHost::ShowMsg(const std::string& text) {
    // The core's two uses: a progress notice of several "|"-separated lines that its caller rewrites as
    // the work goes on (not modal), and a one-line notice the user closes before the work goes on (modal).
    const bool progress = text.find('|') != std::string::npos;
    ShowMsgWindow(text, Texts().Get("tform11_cap"), true, progress ? "|" : "", !progress);
}

void QtHost::ShowMsgWindow(const std::string& text, const std::string& caption, bool withButton,
                           const std::string& separator, bool modal) {
    if (!Form11) CreateMessageWindow(parent_);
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
    const QString path =
        QFileDialog::getOpenFileName(parent_, Q(request.title), start, ToQtFilter(request.filter));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtHost::SaveFileDialog(const zorvik::FileDialogRequest& request) {
    QString start = Q(request.folder);
    if (!request.fileName.empty()) start = QDir(start).filePath(Q(request.fileName));
    QFileDialog dialog(parent_, Q(request.title), start, ToQtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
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
    if (Hooks().renewPanelTarget) Hooks().renewPanelTarget();
}

bool QtHost::NotesWindowExists() {
    return Hooks().notesWindowExists && Hooks().notesWindowExists();
}

void QtHost::AddNoteRow(int lineIndex) {
    if (Hooks().addNoteRow) Hooks().addNoteRow(lineIndex);
}

void QtHost::ScrollPositionChanged(int position) {
    if (Hooks().notesFollowScroll) Hooks().notesFollowScroll(position);
}

void QtHost::CreateNotesWindow() {
    if (Hooks().createNotesWindow) Hooks().createNotesWindow();
}
