// Replays every golden script of tests/golden through the real main window and compares what it shows
// with the script's expected output, the one zorvik-batch prints. The window is driven as a user drives
// it: typed characters and keys go to whichever widget has the keyboard focus at that moment, "line N" is
// a mouse click at the centre of line N's value field, "code" a click on the function panel's button
// (after the panel's window was activated, as a window manager does on a click), the tool bar's buttons
// and marks are clicked, questions and file dialogs are answered by clicking their buttons. The sheet is
// printed from the window's model in the driver's format. On an X server (xvfb-run) the named keys are
// real X key events sent with xdotool; typed text is sent as key events to the focus widget everywhere.
// The runner never acts ahead of the window system: a box is answered once it is the active window (as a
// user can answer only a box on show), and a real key is sent once the X server's input focus is on the
// window the program has active, so that the key goes where the program expects it.
#include "app/cli/batch_print.h"
#include "app/gui/app_state.h"
#include "app/gui/main_window.h"
#include "app/gui/qt_host.h"
#include "config/core/settings.h"
#include "panel/func_panel.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"
#include "windows/ui/message_window.h"
#include "windows/ui/notes_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Scripts whose steps the window's dialogs cannot take as the driver does. They run through zorvik-batch
// only (the golden tests); the replay names them as skipped with the reason.
struct DriverOnly {
    const char* script;
    const char* reason;
};
constexpr DriverOnly kDriverOnly[] = {
    {"calcfile_errors",
     "opens a calculation file that does not exist: the open dialog takes only existing files"},
    {"datafile_refusals",
     "chooses a data file that does not exist: the open dialog takes only existing files"},
    {"datafile_hostile", "chooses a folder and a device as data files: the open dialog enters a folder and "
                         "lists no device"},
};

const char* DriverOnlyReason(const QString& script) {
    for (const DriverOnly& d : kDriverOnly)
        if (script == QLatin1String(d.script)) return d.reason;
    return nullptr;
}

void ClickCentre(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, {}, w->rect().center());
}

// Lets queued events, activations and timers of zero delay run.
void Settle() {
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// How long the runner waits for the window system to catch up (activations, focus): the wait ends as
// soon as the condition holds, the time is only a bound for a condition that never comes.
constexpr int kWindowSystemMs = 5000;

// The program's connection to the X server; none off X11 (the offscreen platform may offer the X11
// interface without a connection).
xcb_connection_t* XConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window that has the X server's input focus now (a round trip to the server); none off X11.
xcb_window_t XFocus() {
    xcb_connection_t* connection = XConnection();
    if (!connection) return XCB_NONE;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    free(reply);
    return focus;
}

bool OnX11() {
    return XConnection() != nullptr;
}

// The X input focus is on the window the program has active: a real key goes where the program expects.
bool FocusAgrees() {
    const QWindow* active = QGuiApplication::focusWindow();
    return active && active->handle() && XFocus() == static_cast<xcb_window_t>(active->winId());
}

// The program has seen every change of the X input focus so far: it has active the window that has the
// X focus, or none when the X focus is on no window of the program. The X server changes the focus when
// it is asked to (activateWindow, a window that goes away); the program learns of it by events later.
bool ActivationSettled() {
    if (!OnX11()) return true;
    const xcb_window_t focus = XFocus();
    if (const QWindow* active = QGuiApplication::focusWindow())
        return active->handle() && focus == static_cast<xcb_window_t>(active->winId());
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && focus == static_cast<xcb_window_t>(w->winId())) return false;
    return true;
}

// The window's side of the host with what the driver prints: every text shown ("> TEXT") and every
// question with the button clicked ("? TEXT -> ANSWER"). The boxes and dialogs themselves are the
// window's own; the runner's dialog answerer clicks their buttons.
class ReplayHost : public QtHost {
public:
    std::ostringstream out;
    bool asking = false; // a question is on show (its box takes a queued answer)

    void ShowMessage(const std::string& text) override {
        Shown(text);
        QtHost::ShowMessage(text);
    }
    void ShowFileErrorMessage(const std::string& text) override {
        Shown(text);
        QtHost::ShowFileErrorMessage(text);
    }
    void ReportError(const std::string& text) override {
        Shown(text);
        QtHost::ReportError(text);
    }
    void ShowMsgWindow(const std::string& text, const std::string& caption, bool withButton,
                       const std::string& separator, bool modal) override {
        Shown(text);
        QtHost::ShowMsgWindow(text, caption, withButton, separator, modal);
    }
    zorvik::Answer AskWithCaption(const std::string& text, const std::string& caption,
                                  zorvik::QuestionButtons buttons, zorvik::Answer defaultAnswer) override {
        asking = true;
        const zorvik::Answer answer = QtHost::AskWithCaption(text, caption, buttons, defaultAnswer);
        asking = false;
        out << "? " << zorvik::batch::EscapeLineBreaks(text) << " -> " << Name(answer) << '\n';
        return answer;
    }

private:
    void Shown(const std::string& text) { out << "> " << zorvik::batch::EscapeLineBreaks(text) << '\n'; }
    static const char* Name(zorvik::Answer a) {
        return a == zorvik::Answer::Yes ? "yes" : a == zorvik::Answer::No ? "no" : "cancel";
    }
};

// Answers the boxes and file dialogs as they come up, from the script's queued answers and paths; a box
// without a queued answer gets its default button, a file dialog without a path is cancelled. The clicks
// are posted, so a box that a click brings up (the file dialog's own warnings) is answered in its turn.
// A box is answered only once it is the active window: on X11 its activation comes from the X server
// later than the box is shown, and a box closed before then leaves the program believing the window
// under it is still active while the X focus has gone with the box.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(ReplayHost& host) : host_(host) {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }
    std::deque<zorvik::Answer> answers;
    std::deque<QString> paths;
    QString refusal; // a file dialog that did not take its path

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_) return;
        if (modal != waiting_) {
            waiting_ = modal;
            shown_.start();
        }
        if (QApplication::activeWindow() != modal) {
            if (shown_.elapsed() < kWindowSystemMs) return;
            // Answered all the same, so the script goes on and says where it stopped.
            if (refusal.isEmpty()) refusal = "the window '" + modal->windowTitle() + "' never became active";
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            handled_ = box;
            Click(ButtonFor(box));
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            handled_ = dialog;
            Fill(dialog);
        } else if (modal == Form11 && Form11->OkButton->isVisible()) {
            handled_ = modal;
            Click(Form11->OkButton);
        }
    }

    static QAbstractButton* ByCaption(QMessageBox* box, const QString& caption) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) return b;
        return nullptr;
    }

    QAbstractButton* ButtonFor(QMessageBox* box) {
        if (qobject_cast<QFileDialog*>(box->parentWidget())) {
            // The file dialog's own box: replacing a file the script names is what it asked for; any other
            // (a file that does not exist) means the dialog refuses the path.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes;
            refusal = box->text();
            return box->buttons().value(0);
        }
        QAbstractButton* chosen = nullptr;
        if (host_.asking && !answers.empty()) {
            const zorvik::Answer a = answers.front();
            answers.pop_front();
            chosen = ByCaption(box, AnswerCaption(a));
            if (!chosen && a == zorvik::Answer::Yes) chosen = ByCaption(box, QStringLiteral("OK"));
        }
        if (!chosen) chosen = box->defaultButton();
        if (!chosen) chosen = box->buttons().value(0);
        return chosen;
    }

    void Fill(QFileDialog* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (paths.empty()) {
            Click(buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr, dialog);
            return;
        }
        const QString path = QDir::current().absoluteFilePath(paths.front());
        paths.pop_front();
        // A file the chosen filter hides is reached by the filter that shows it, as the user picks it.
        const QString fileName = QFileInfo(path).fileName();
        for (const QString& filter : dialog->nameFilters()) {
            const QString patterns = filter.section('(', 1).section(')', 0, 0);
            if (QDir::match(patterns.split(' ', Qt::SkipEmptyParts), fileName)) {
                if (filter != dialog->selectedNameFilter()) dialog->selectNameFilter(filter);
                break;
            }
        }
        // The dialog's file list follows the filter when the event loop runs; then the name is typed.
        QPointer<QFileDialog> guard(dialog);
        QTimer::singleShot(20, this, [this, guard, buttons, path, fileName] {
            if (guard) TypeName(guard, buttons, path, fileName);
        });
    }

    void TypeName(QFileDialog* dialog, QDialogButtonBox* buttons, const QString& path,
                  const QString& fileName) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name) name->setText(path);
        QAbstractButton* accept = nullptr;
        if (buttons)
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = b;
        if (!accept || !accept->isEnabled()) {
            refusal = "the dialog offers no button to take " + fileName;
            Click(nullptr, dialog);
            return;
        }
        QPointer<QFileDialog> guard(dialog);
        Click(accept, dialog);
        // A dialog still open once its click and any box it raised are done did not take the path.
        QTimer::singleShot(50, this, [this, guard, path] {
            if (!guard || !guard->isVisible() || QApplication::activeModalWidget() != guard) return;
            if (refusal.isEmpty()) refusal = "the dialog did not take " + path;
            guard->reject();
        });
    }

    void Click(QAbstractButton* button, QWidget* orClose = nullptr) {
        QPointer<QAbstractButton> b(button);
        QPointer<QWidget> other(orClose);
        QTimer::singleShot(0, this, [b, other] {
            if (b && b->isVisible())
                ClickCentre(b);
            else if (auto* d = qobject_cast<QDialog*>(other.data()))
                d->reject();
        });
    }

    ReplayHost& host_;
    QTimer timer_;
    QPointer<QWidget> handled_;
    QPointer<QWidget> waiting_; // the modal window waited for, since shown_
    QElapsedTimer shown_;
};

struct KeyName {
    const char* name;
    Qt::Key key;
    bool ctrl;
    const char* text;
    const char* xName; // the key as xdotool names it
    bool shift = false;
};
constexpr KeyName kKeys[] = {
    {"Enter", Qt::Key_Return, false, "\r", "Return"},
    {"Up", Qt::Key_Up, false, "", "Up"},
    {"Down", Qt::Key_Down, false, "", "Down"},
    {"Tab", Qt::Key_Tab, false, "\t", "Tab"},
    {"Delete", Qt::Key_Delete, false, "", "Delete"},
    {"Backspace", Qt::Key_Backspace, false, "\b", "BackSpace"},
    {"Home", Qt::Key_Home, false, "", "Home"},
    {"End", Qt::Key_End, false, "", "End"},
    {"Left", Qt::Key_Left, false, "", "Left"},
    {"Right", Qt::Key_Right, false, "", "Right"},
    {"F4", Qt::Key_F4, false, "", "F4"},
    {"F5", Qt::Key_F5, false, "", "F5"},
    {"F6", Qt::Key_F6, false, "", "F6"},
    {"Ctrl+Insert", Qt::Key_Insert, true, "", "ctrl+Insert"},
    {"Ctrl+Right", Qt::Key_Right, true, "", "ctrl+Right"},
    {"Ctrl+0", Qt::Key_0, true, "0", "ctrl+0"},
    {"Ctrl+1", Qt::Key_1, true, "1", "ctrl+1"},
    {"Ctrl+6", Qt::Key_6, true, "6", "ctrl+6"},
    {"Ctrl+7", Qt::Key_7, true, "7", "ctrl+7"},
    {"Ctrl+8", Qt::Key_8, true, "8", "ctrl+8"},
    {"Ctrl+U", Qt::Key_U, true, "\x15", "ctrl+u"},
    {"Ctrl+H", Qt::Key_H, true, "\x08", "ctrl+h"},
    {"Ctrl+Z", Qt::Key_Z, true, "\x1a", "ctrl+z"},
    {"Ctrl+Y", Qt::Key_Y, true, "\x19", "ctrl+y"},
    {"Ctrl+Shift+Z", Qt::Key_Z, true, "\x1a", "ctrl+shift+z", true},
};

// On an X server with xdotool at hand, named keys are real X key events: they reach whichever X window
// has the input focus and whichever widget Qt gives them to, with the modifiers the X server reports.
class XKeyboard : public QObject {
public:
    XKeyboard() {
        if (QGuiApplication::platformName() == "xcb") tool_ = QStandardPaths::findExecutable("xdotool");
        if (!tool_.isEmpty()) qApp->installEventFilter(this);
    }
    ~XKeyboard() override {
        if (!tool_.isEmpty()) qApp->removeEventFilter(this);
    }
    bool Available() const { return !tool_.isEmpty(); }

    // Presses and lets go the key (with Ctrl for "ctrl+KEY") and waits until the application has seen
    // it. False with `why` set when the X focus is not where the program has its active window, xdotool
    // failed or the key never arrived.
    bool Press(const KeyName& k, QString& why) {
        // The X server sends a key to the window that has its input focus. The program's activation
        // follows that focus through events of its own, so after a change of windows the two agree only
        // once those events are in; a key sent before would go elsewhere than the program expects.
        if (!QTest::qWaitFor([] { return FocusAgrees(); }, kWindowSystemMs)) {
            why = QString("the X input focus is on window 0x%1, the program's active window is %2")
                      .arg(XFocus(), 0, 16)
                      .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                                          : QStringLiteral("none"));
            return false;
        }
        const int pressesBefore = presses_;
        const int before = releases_;
        QProcess xdotool;
        // "key ctrl+Right" lets Ctrl go before Right, as quick fingers do.
        xdotool.start(tool_, {"key", QString::fromLatin1(k.xName)});
        if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0) {
            why = "xdotool failed";
            return false;
        }
        // Ctrl is a key of its own: its events count too. The key-up of F4 does not come through from
        // Xvfb; a key whose press arrived is taken once its release is in or has had time to come. The
        // sheet acts on the key-up of Backspace and Right: the next step waits for it.
        const int keys = 1 + (k.ctrl ? 1 : 0) + (k.shift ? 1 : 0);
        const bool actsOnRelease = k.key == Qt::Key_Backspace || k.key == Qt::Key_Right;
        const auto pressed = [this, pressesBefore, keys] { return presses_ >= pressesBefore + keys; };
        if (!QTest::qWaitFor(pressed, 2000)) {
            why = "the key never reached the program";
            return false;
        }
        const bool released = QTest::qWaitFor([this, before, keys] { return releases_ >= before + keys; },
                                              actsOnRelease ? kWindowSystemMs : 300);
        if (!released && actsOnRelease) {
            why = "the key-up never reached the program";
            return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every key event passes the application's filter once per receiver on its way up: count the
        // releases the window system delivered (those reaching a top-level window), once each.
        if (watched->isWindowType()) {
            if (event->type() == QEvent::KeyPress) ++presses_;
            if (event->type() == QEvent::KeyRelease) ++releases_;
        }
        // A key that a menu's shortcut takes (Ctrl+Z, Ctrl+Y) reaches no window as a key press: its
        // action gets the shortcut instead.
        if (event->type() == QEvent::Shortcut) ++presses_;
        return false;
    }

private:
    QString tool_;
    int presses_ = 0;
    int releases_ = 0;
};

// A key event to the widget that has the focus now; with no focus the key is lost, as on a keyboard.
void SendKey(QTest::KeyAction action, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods) {
    if (QWidget* w = QApplication::focusWidget()) QTest::sendKeyEvent(action, w, key, text, mods);
}

// One script through one fresh main window.
class Replay {
public:
    Replay(const QString& folder) : folder_(folder) {
        state_ = std::make_unique<AppStateWithHost>(host_);
        RegisterPictures(state_->windows.Pictures());
        state_->windows.Pictures().SetNotFoundReporter([](const QString&) {});
        window_ = std::make_unique<TForm1>(state_->windows, state_->session, folder);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == window_.get(), 5000);
        Settle();
    }
    ~Replay() {
        window_.reset();
        state_.reset();
    }

    // Runs one script line; false with `error` set for a line the runner cannot take.
    bool Run(const QString& line, QString& error) {
        if (line.isEmpty() || line.startsWith('#')) return true;
        const int space = line.indexOf(' ');
        const QString word = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1);
        bool ok = true;
        QString why;
        if (word == "type")
            Type(rest);
        else if (word == "key")
            ok = Key(rest, why);
        else if (word == "code")
            ok = Code(rest, why);
        else if (word == "line")
            ok = ClickLine(rest.toInt());
        else if (word == "mark")
            ok = ClickMark(rest.toInt());
        else if (word == "set")
            ok = Set(rest.section(' ', 0, 0), rest.section(' ', 1));
        else if (word == "setting") {
            // The settings the script starts from, as a settings file line; not a step of the user's.
            const std::string entry =
                rest.section(' ', 0, 0).toStdString() + "|" + rest.section(' ', 1).toStdString();
            ok = zorvik::ApplySettingsLine(state_->settings, entry + "|") ||
                 zorvik::ApplySettingsLine(state_->settings, entry);
        } else if (word == "answer")
            answerer_.answers.push_back(rest == "yes"  ? zorvik::Answer::Yes
                                        : rest == "no" ? zorvik::Answer::No
                                                       : zorvik::Answer::Cancel);
        else if (word == "file")
            answerer_.paths.push_back(rest);
        else if (word == "clip")
            QApplication::clipboard()->setText(rest);
        else if (word == "button")
            ok = Button(rest);
        else if (word == "menu")
            ok = Menu(rest);
        else if (word == "note")
            ok = Note(rest.section(' ', 0, 0).toInt(), rest.section(' ', 1));
        else if (word == "print")
            Print(rest);
        else
            ok = false;
        if (!ok) error = "cannot take '" + line + "'" + (why.isEmpty() ? QString() : ": " + why);
        AfterStep();
        if (ok && !answerer_.refusal.isEmpty()) {
            error = "the dialog refused a step at '" + line + "': " + answerer_.refusal;
            ok = false;
        }
        return ok;
    }

    std::string Output() {
        zorvik::batch::PrintSheet(host_.out, state_->sheet);
        return host_.out.str();
    }

private:
    // Activations and focus changes arrive as events (from the X server under X11): a step is done
    // when they have been handled.
    void AfterStep() {
        Settle();
        (void)QTest::qWaitFor([] { return ActivationSettled(); }, kWindowSystemMs);
        if (QApplication::activeWindow() != window_.get())
            (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); }, 300);
        Settle();
    }

    void Type(const QString& text) {
        for (const QChar c : text) {
            const QString one(c);
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            SendKey(QTest::Press, key, one, {});
            SendKey(QTest::Release, key, one, {});
        }
    }

    bool Key(const QString& name, QString& why) {
        for (const KeyName& k : kKeys) {
            if (name != QLatin1String(k.name)) continue;
            const QString text = QString::fromLatin1(k.text);
            if (keyboard_.Available()) return keyboard_.Press(k, why);
            if (!k.ctrl) {
                SendKey(QTest::Press, k.key, text, {});
                SendKey(QTest::Release, k.key, text, {});
            } else if (k.shift) {
                const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
                SendKey(QTest::Press, Qt::Key_Control, QString(), Qt::ControlModifier);
                SendKey(QTest::Press, Qt::Key_Shift, QString(), both);
                SendKey(QTest::Press, k.key, text, both);
                SendKey(QTest::Release, k.key, text, both);
                SendKey(QTest::Release, Qt::Key_Shift, QString(), Qt::ControlModifier);
                SendKey(QTest::Release, Qt::Key_Control, QString(), Qt::NoModifier);
            } else {
                // As xdotool's "ctrl+KEY" and quick fingers do: Ctrl comes up before the key.
                SendKey(QTest::Press, Qt::Key_Control, QString(), Qt::ControlModifier);
                SendKey(QTest::Press, k.key, text, Qt::ControlModifier);
                SendKey(QTest::Release, Qt::Key_Control, QString(), Qt::NoModifier);
                SendKey(QTest::Release, k.key, text, Qt::NoModifier);
            }
            return true;
        }
        return false;
    }

    bool Code(const QString& code, QString& why) {
        const std::string wanted = code.toStdString();
        ButG* button = nullptr;
        if (!Form3) OpenFunctionPanel(*window_);
        for (ButG* b : Form3->Buttons)
            if (b->OpCode == wanted) button = b;
        if (button) {
            if (!Form3->isVisible()) OpenFunctionPanel(*window_);
            // The page that holds the button is brought up as the user would, by its tab.
            if (Form3->PageControl && Form3->PageControl->count() > 0)
                for (int i = 0; i < Form3->PageControl->count(); ++i)
                    if (Form3->PageControl->widget(i)->isAncestorOf(button))
                        Form3->PageControl->setCurrentIndex(i);
            Form3->activateWindow();
            if (!QTest::qWaitFor([] { return QApplication::activeWindow() == Form3; }, kWindowSystemMs)) {
                why = "the function panel never became active";
                return false;
            }
            ClickCentre(button->Face);
            return true;
        }
        // A notation code without a button of its own: the value field's notation menu.
        if (QAction* item = window_->NotationMenu->findChild<QAction*>("NotationItem" + code)) {
            item->trigger();
            return true;
        }
        return false;
    }

    LineRow* Row(int number) {
        auto& rows = window_->Rows();
        if (number < 1 || number > static_cast<int>(rows.size())) return nullptr;
        return rows[static_cast<std::size_t>(number - 1)].get();
    }

    // A line out of sight is scrolled into view first, as the user scrolls to it.
    void BringIntoView(QWidget* w) {
        CPanelEdit* area = window_->LineArea;
        const QRect inArea(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        if (area->viewport()->rect().contains(inArea)) return;
        area->ensureWidgetVisible(w, 0, 0);
        Settle();
    }

    bool ClickLine(int number) {
        LineRow* row = Row(number);
        if (!row) return false;
        BringIntoView(row->ValueEdit);
        ClickCentre(row->ValueEdit);
        return true;
    }

    bool ClickMark(int number) {
        LineRow* row = Row(number);
        if (!row) return false;
        if (!row->MarkImage->isVisible()) return true; // a hidden mark cannot be clicked
        BringIntoView(row->MarkImage);
        ClickCentre(row->MarkImage);
        return true;
    }

    bool Set(const QString& what, const QString& value) {
        QLineEdit* field = what == "x"             ? window_->PowerXEdit
                           : what == "y"           ? window_->PowerYEdit
                           : what == "percent"     ? window_->PercentEdit
                           : what == "rounddigits" ? window_->RoundDigitsEdit
                                                   : nullptr;
        if (field) {
            // Typed into the field as it stands; the line keeps the keyboard focus.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            for (const QChar c : value)
                QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()),
                                    QString(c), {});
            return field->text() == value;
        }
        if (what == "round" || what == "marks") {
            if (value != "on" && value != "off") return false;
            const bool on = value == "on";
            const zorvik::Sheet& sheet = state_->sheet;
            const bool now = what == "round" ? sheet.Notations.RoundSwitch : sheet.ShowMarkLinks;
            if (on != now)
                ClickCentre(what == "round" ? static_cast<QWidget*>(window_->RoundSwitch)
                                            : static_cast<QWidget*>(window_->MarksButton->Face));
            return true;
        }
        if (what == "date" || what == "trig") {
            Settle(); // the mode bar is made once the event loop runs
            QComboBox* choice = what == "date" ? window_->DaysChoice : window_->TrigChoice;
            if (!choice) return false;
            int index = choice->findText(value);
            bool number = false;
            if (index < 0) index = value.toInt(&number);
            if (index < 0 || index >= choice->count()) return false;
            choice->setCurrentIndex(index);
            return true;
        }
        return false;
    }

    bool Button(const QString& name) {
        static const char* const kNames[] = {"save", "cut", "cuts", "paste", "cutb", "cutsb"};
        for (int i = 0; i < 6; ++i) {
            if (name != QLatin1String(kNames[i])) continue;
            ClickCentre(window_->ToolButtons[i]->Face);
            return true;
        }
        return false;
    }

    bool Menu(const QString& name) {
        const QString item = name == "open"         ? "open_sub"
                             : name == "write"      ? "write_sub"
                             : name == "write_as"   ? "write_as_sub"
                             : name == "new"        ? "new_sub"
                             : name == "export_csv" ? "excsv_sub"
                                                    : QString();
        QAction* action = item.isEmpty() ? nullptr : window_->findChild<QAction*>(item);
        if (!action) return false;
        action->trigger();
        return true;
    }

    // The note typed into the notes window's row of the line; then the user comes back to the sheet.
    bool Note(int number, const QString& text) {
        if (number < 1 || number > static_cast<int>(state_->sheet.InputLines.size())) return false;
        if (!Form2 || !Form2->isVisible()) ClickCentre(window_->ToolButtonOf(ToolButton::Notes)->Face);
        Settle();
        if (!Form2 || static_cast<int>(Form2->NoteEdits.size()) < number) return false;
        QLineEdit* edit = Form2->NoteEdits[static_cast<std::size_t>(number - 1)];
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                {});
        window_->activateWindow();
        return true;
    }

    void Print(const QString& what) {
        std::ostream& out = host_.out;
        if (what.isEmpty())
            zorvik::batch::PrintSheet(out, state_->sheet);
        else if (what == "clipboard")
            zorvik::batch::PrintClipboard(out, QApplication::clipboard()->text().toStdString());
        else if (what == "label")
            zorvik::batch::PrintLabel(out, window_->CalcLabel->text().toStdString());
        else if (what.startsWith("file "))
            zorvik::batch::PrintFile(out, what.mid(5).toStdString());
    }

    QString folder_;
    XKeyboard keyboard_;
    ReplayHost host_;
    DialogAnswerer answerer_{host_};
    std::unique_ptr<AppStateWithHost> state_;
    std::unique_ptr<TForm1> window_;
};

void CopyFixtures(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

// The first line where two outputs part, for the failure message.
QString FirstDifference(const QString& expected, const QString& actual) {
    const QStringList e = expected.split('\n'), a = actual.split('\n');
    for (int i = 0; i < std::max(e.size(), a.size()); ++i)
        if (e.value(i) != a.value(i))
            return QString("line %1\n  driver: %2\n  window: %3").arg(i + 1).arg(e.value(i), a.value(i));
    return {};
}

} // namespace

class ReplayRunner : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void ReplayRunner::replay_data() {
    QTest::addColumn<QString>("script");
    const QDir golden(ZORVIK_GOLDEN_DIR);
    const QStringList scripts = golden.entryList({"*.zv"}, QDir::Files, QDir::Name);
    QVERIFY(!scripts.isEmpty());
    for (const QString& s : scripts)
        QTest::newRow(qPrintable(s.chopped(3))) << golden.filePath(s);
}

void ReplayRunner::replay() {
    QFETCH(QString, script);
    const QFileInfo info(script);
    const QString name = info.completeBaseName();
    if (const char* reason = DriverOnlyReason(name)) QSKIP(qPrintable("driver-only: " + QString(reason)));

    QFile file(script);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QFile expectedFile(info.path() + "/" + name + ".out");
    QVERIFY(expectedFile.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(expectedFile.readAll());

    // The script's own folder: the program's folder (a fixture "Sett" is its settings file) and the
    // working folder of its relative paths.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    CopyFixtures(info.path() + "/" + name + ".files", work.path());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    QApplication::clipboard()->clear();

    QString output, error;
    {
        Replay replay(work.path());
        if (QTest::currentTestFailed()) {
            QDir::setCurrent(previous);
            return;
        }
        int number = 0;
        for (QString line : lines) {
            ++number;
            if (line.endsWith('\r')) line.chop(1);
            if (!replay.Run(line, error)) {
                error = QString("%1:%2: %3").arg(info.fileName()).arg(number).arg(error);
                break;
            }
        }
        output = QString::fromStdString(replay.Output());
    }
    QDir::setCurrent(previous);
    // The file dialog hands on absolute paths where the driver keeps the script's relative ones.
    output.replace(QDir(work.path()).canonicalPath() + "/", QString());
    output.replace(work.path() + "/", QString());
    if (!error.isEmpty()) QFAIL(qPrintable(error));
    // The output's own last line break is left out of the message: the test log ends the message with
    // one, and an empty line there would read as a line of the output.
    if (output != expected)
        QFAIL(qPrintable("the window shows otherwise than the driver at " +
                         FirstDifference(expected, output) + "\n--- window\n" +
                         (output.endsWith('\n') ? output.chopped(1) : output)));
}

int main(int argc, char** argv) {
    // The program's own dialogs, the same on every platform, so their buttons can be clicked.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    ReplayRunner runner;
    return QTest::qExec(&runner, argc, argv);
}

#include "replay_runner.moc"
