// Shared set-up of the main window tests: a program folder of its own, a host that answers questions from
// a queue and records what it showed, and a fresh main window.
#pragma once

#include "app/gui/app_state.h"
#include "app/gui/main_window.h"
#include "app/gui/qt_host.h"
#include "ui/common/picture_set.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RecordingHost : public QtHost {
public:
    std::deque<zorvik::Answer> answers;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::optional<std::string> savePath; // what the save dialog answers; nothing = cancelled
    std::optional<std::string> openPath; // what the open dialog answers

    zorvik::Answer Ask(const std::string& text, zorvik::QuestionButtons,
                       zorvik::Answer defaultAnswer) override {
        questions.push_back(text);
        if (answers.empty()) return defaultAnswer;
        const zorvik::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    zorvik::Answer AskWithCaption(const std::string& text, const std::string&,
                                  zorvik::QuestionButtons buttons, zorvik::Answer defaultAnswer) override {
        return Ask(text, buttons, defaultAnswer);
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowFileErrorMessage(const std::string& text) override { messages.push_back(text); }
    void ReportError(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> SaveFileDialog(const zorvik::FileDialogRequest&) override { return savePath; }
    std::optional<std::string> OpenFileDialog(const zorvik::FileDialogRequest&) override { return openPath; }
};

// A fresh main window over a host of the test's choosing, in a program folder of its own.
template <class HostT> struct MainWindowFixtureWith {
    QTemporaryDir folder;
    HostT host;
    std::unique_ptr<AppStateWithHost> state;
    std::unique_ptr<TForm1> window;

    // `settingsLines` go into the folder's "Sett" file (key|value| each); none: no file at all.
    explicit MainWindowFixtureWith(const std::vector<std::string>& settingsLines = {}) {
        // The user's own language folder is the test's too.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath("share")));
        if (!settingsLines.empty()) {
            QFile sett(folder.filePath("Sett"));
            sett.open(QIODevice::WriteOnly);
            for (const std::string& line : settingsLines)
                sett.write((line + "\r").c_str());
        }
        state = std::make_unique<AppStateWithHost>(host);
        RegisterPictures(state->windows.Pictures());
        state->windows.Pictures().SetNotFoundReporter([](const QString&) {});
        window = std::make_unique<TForm1>(state->windows, state->session, folder.path());
    }
    ~MainWindowFixtureWith() {
        window.reset();
        state.reset();
    }

    // Shows the window and makes it the active one, as a window manager does with a new window (a bare X
    // server leaves it inactive).
    bool ShowActive() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    zorvik::Sheet& Sheet() { return state->sheet; }
    LineRow& Row(int i) { return *window->Rows()[static_cast<std::size_t>(i)]; }
    // Makes the sheet count as changed, as typing does.
    void MarkChanged() {
        state->sheet.InputLines[0].ValueEdit.modified = true;
        window->RefreshView();
    }
};

using MainWindowFixture = MainWindowFixtureWith<RecordingHost>;
