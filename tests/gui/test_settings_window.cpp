// The settings window TForm5: its pages and controls, the enabling rules, the limit check, the notation
// lists, the font and colour mapping, the language list, the close question, and a save whose file the
// next start reads.
#include "main_window_fixture.h"

#include "ui/common/settings_location.h"

#include "config/core/text_file.h"
#include "config/ui/settings_window.h"
#include "ui/common/button_cus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Goes through the same window registry as the program, with the main window as the owner, and
// returns the global Form5, which is valid until the window is closed and deleted.
TForm5* Open(MainWindowFixture& f) {
    f.state->windows.Open(zorvik::WindowId::Settings, *f.window);
    return Form5;
}

// The mouse event must go to Face, the child widget that handles clicks, not to the ButG around
// it.
void Click(ButG* button) {
    QTest::mouseClick(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
}

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Returns the raw lines of "Sett" in the given folder, so that the tests can check what was
// written without going through the settings parser.
std::vector<std::string> SettFile(const QString& folder) {
    return zorvik::ReadTextFile(QDir(folder).filePath("Sett").toStdString()).lines;
}

// The key counts only at the start of a line and together with its "|". So "num_edit" matches
// "num_edit|50|" but would not match a longer key that begins with the same letters.
bool HasKey(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines)
        if (line.rfind(key + "|", 0) == 0) return true;
    return false;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// This source lies two folders below the project root, so "../../" leads from it to the root and
// then to the given file, independently of the fixture's temporary folder.
QString ProjectFile(const char* relative) {
    return QFileInfo(QString(__FILE__)).dir().absoluteFilePath(QString("../../") + relative);
}

// The tests run without an event loop between closing a window and checking it, so pending
// deleteLater requests are delivered here by hand. Form5 is expected to be null only after this
// call.
void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT
private slots:
    void pagesAndControls();
    void oneWindowAtATimeFromTheMenu();
    void limitFieldsEnabling_data();
    void limitFieldsEnabling();
    void limitCheck_data();
    void limitCheck();
    void notationLists();
    void fontsFollowTheColumn();
    void coloursFollowTheColumn();
    void languageList();
    void closeQuestion_data();
    void closeQuestion();
    void saveAndRestart();
    void installedProgramSavesIntoTheUserFolder();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
};

void TestSettingsWindow::pagesAndControls() {
    MainWindowFixture f;
    f.window->show();
    TForm5* w = Open(f);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Настройка"));
    QCOMPARE(w->size(), QSize(400, 430));
    // The window opens at the left edge of the main window's frame and 40 pixels below its top.
    QCOMPARE(w->pos(), f.window->frameGeometry().topLeft() + QPoint(0, 40));
    QCOMPARE(w->Pages->count(), 2);
    QCOMPARE(w->Pages->tabText(0), QString("Общее"));
    QCOMPARE(w->Pages->tabText(1), QString("Оформление"));
    QCOMPARE(w->NumEditField->text(), QString("45"));
    QCOMPARE(w->NumEditField->maxLength(), 3);
    QCOMPARE(w->NumEditField->toolTip(), QString("Число полей ввода <= 333."));
    QCOMPARE(w->MaxLenField->maxLength(), 2);
    QCOMPARE(w->PointField->maxLength(), 15);
    QCOMPARE(w->DataPathField->maxLength(), 160);
    QCOMPARE(w->PdfPathField->maxLength(), 170);
    QCOMPARE(w->DataSeparatorField->maxLength(), 12);
    QCOMPARE(Items(w->ViewChoice).first(), QString("24"));
    QCOMPARE(Items(w->ViewChoice).last(), QString("32"));
    // With the default settings no entry of the list is chosen, although the list itself runs from
    // "24" to "32".
    QCOMPARE(w->ViewChoice->currentIndex(), -1);
    QVERIFY(w->TabSheetCheck->isChecked());
    QCOMPARE(w->DateCheck->toolTip(), QString("Вкл. 1-й день периода в диапазон"));
    // The order matters to the other tests, which choose columns by index: 1 and 2 are the two
    // function entries, 3 and 4 the two input entries.
    QCOMPARE(Items(w->ColumnChoice),
             QStringList({"Нумерации", "Функций", "Функций-отметка", "Ввода", "Ввода-отметка"}));
    // This text stands there until a column is chosen; for a chosen column without a font of its
    // own the label is empty.
    QCOMPARE(w->FontLabel->text(), QString("По умолчанию"));
    QCOMPARE(w->ScaleField->minimum(), -50);
    QCOMPARE(w->ScaleField->maximum(), 100);
    QVERIFY(!w->ScaleField->isEnabled());
    // The scale field follows its check box: disabled at the start, enabled by the first click.
    w->ScaleCheck->click();
    QVERIFY(w->ScaleField->isEnabled());
    w->grab().save("settings_general.png");
    w->Pages->setCurrentIndex(1);
    w->grab().save("settings_decor.png");
}

void TestSettingsWindow::oneWindowAtATimeFromTheMenu() {
    MainWindowFixture f;
    f.window->show();
    QAction* item = nullptr;
    // Looks for the action by its object name, not its caption, so the search does not depend on
    // the language of the menu.
    for (QMenu* menu : f.window->menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->objectName() == "set_sub") item = a;
    QVERIFY(item);
    item->trigger();
    TForm5* first = Form5;
    QVERIFY(first);
    item->trigger();
    QCOMPARE(Form5, first);
    // The pointer alone would not reveal a second window that never reached Form5, so the main
    // window's children are counted too.
    QCOMPARE(f.window->findChildren<TForm5*>().size(), 1);
    first->close();
    DeleteClosed();
    // Deleting the window must reset Form5; the next trigger then builds a new one instead of
    // reusing a dangling pointer.
    QVERIFY(Form5 == nullptr);
    item->trigger();
    QVERIFY(Form5 != nullptr);
}

void TestSettingsWindow::limitFieldsEnabling_data() {
    QTest::addColumn<bool>("lenWidth");
    QTest::addColumn<bool>("maxlenAfter");
    QTest::addColumn<bool>("pointAfter");
    QTest::newRow("checking the control enables both") << false << true << true;
    // With len_width on, the total length field stays disabled even while the control is checked.
    QTest::newRow("with width control only the point field") << true << false << true;
}

void TestSettingsWindow::limitFieldsEnabling() {
    QFETCH(bool, lenWidth);
    QFETCH(bool, maxlenAfter);
    QFETCH(bool, pointAfter);
    // The fixture's lines are the content of "Sett" at the start, so each row begins with the
    // wanted len_width already loaded.
    MainWindowFixture f({lenWidth ? "len_width|true|" : "len_width|false|"});
    TForm5* w = Open(f);
    QVERIFY(!w->ControlLenCheck->isChecked());
    QVERIFY(!w->MaxLenField->isEnabled());
    QVERIFY(!w->PointField->isEnabled());
    w->ControlLenCheck->click();
    QCOMPARE(w->MaxLenField->isEnabled(), maxlenAfter);
    QCOMPARE(w->PointField->isEnabled(), pointAfter);
    // The second click unchecks the control and must disable both fields, whichever of them the
    // first click had enabled.
    w->ControlLenCheck->click();
    QVERIFY(!w->MaxLenField->isEnabled());
    QVERIFY(!w->PointField->isEnabled());
}

void TestSettingsWindow::limitCheck_data() {
    QTest::addColumn<bool>("intoMaxLen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    // 15 + 20 > 27.
    QTest::newRow("refused in Всего-") << true << "1"
                                       << "20"
                                       << "5"
                                       << "1"
                                       << "Число символов не более 27!, ";
    // 9 + 20 = 29 is over 27, yet the digit is accepted, because the field was empty before it.
    QTest::newRow("first digit never refused") << true << ""
                                               << "20"
                                               << "9"
                                               << "9"
                                               << "";
    // The 6 makes 16, and 16 + 0 stays within 27.
    QTest::newRow("within the limit") << true << "1"
                                      << "0"
                                      << "6"
                                      << "16"
                                      << "";
    // The other field has its own limit, 25: the typed 0 would make 10, and 10 + 16 = 26, so the
    // field keeps "1".
    QTest::newRow("refused in После точки-") << false << "1"
                                             << "16"
                                             << "0"
                                             << "1"
                                             << "Число символов не более 25!, ";
    // A letter is ignored without a message, unlike a digit that goes over the limit.
    QTest::newRow("a non-digit is dropped") << true << "1"
                                            << ""
                                            << "x"
                                            << "1"
                                            << "";
}

void TestSettingsWindow::limitCheck() {
    QFETCH(bool, intoMaxLen);
    QFETCH(QString, field);
    QFETCH(QString, other);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, message);
    // The control must be on from the start, since a disabled field takes no key presses.
    MainWindowFixture f({"control_len|true|"});
    TForm5* w = Open(f);
    QLineEdit* into = intoMaxLen ? w->MaxLenField : w->PointField;
    QLineEdit* second = intoMaxLen ? w->PointField : w->MaxLenField;
    into->setText(field);
    second->setText(other);
    // The cursor goes to the end, so the typed digit is appended: "1" and "6" give "16", not "61".
    into->setCursorPosition(into->text().size());
    QTest::keyClicks(into, typed);
    QCOMPARE(into->text(), after);
    if (message.isEmpty()) {
        // Covers the two setText calls as well: filling the fields from code must not raise a
        // message either.
        QVERIFY(f.host.messages.empty());
    } else {
        QCOMPARE(f.host.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(f.host.messages[0]), message);
    }
}

void TestSettingsWindow::notationLists() {
    MainWindowFixture f;
    TForm5* w = Open(f);
    // The position in this list is also the index into razdel and triad, so "<8>" is entry 2 and
    // "<16>" is entry 4.
    QCOMPARE(Items(w->NotationChoice), QStringList({"<01>", "<7>", "<8>", "<10>", "<16>"}));
    // Both lists edit the entry of the chosen notation, so they stay disabled until one is chosen.
    QVERIFY(!w->GroupSizeChoice->isEnabled());
    QVERIFY(!w->SeparatorChoice->isEnabled());
    w->NotationChoice->setCurrentIndex(4);
    QVERIFY(w->GroupSizeChoice->isEnabled());
    QVERIFY(w->SeparatorChoice->isEnabled());
    QCOMPARE(w->SeparatorLabel->text(), QString("__"));
    QCOMPARE(w->GroupSizeLabel->text(), QString("4"));
    w->NotationChoice->setCurrentIndex(2);
    QCOMPARE(w->SeparatorLabel->text(), QString("'"));
    QCOMPARE(w->GroupSizeLabel->text(), QString("3"));
    // Choosing a separator and a size changes the working entry of the chosen notation only.
    emit w->SeparatorChoice->activated(3);
    emit w->GroupSizeChoice->activated(3);
    QCOMPARE(w->SeparatorLabel->text(), QString("`"));
    QCOMPARE(w->GroupSizeLabel->text(), QString("5"));
    const zorvik::TSettings saved = w->SettingsFromControls();
    QCOMPARE(QString::fromStdString(saved.razdel[2]), QString("`"));
    QCOMPARE(int(saved.triad[2]), 5);
    // The entry of "<16>" keeps its 4, although that notation was the chosen one a moment ago.
    QCOMPARE(int(saved.triad[4]), 4);
    // The running settings do not change until the next start.
    QCOMPARE(QString::fromStdString(f.state->settings.razdel[2]), QString("'"));
}

// A font chosen for "Функций-отметка" is the font of the whole operation column; the reset removes it.
void TestSettingsWindow::fontsFollowTheColumn() {
    MainWindowFixture f;
    TForm5* w = Open(f);
    std::optional<QFont> offered;
    // Replaces the font dialog, which would wait for a user. The lambda stores the font it was
    // offered, so the test can check what the window passes in, and always answers with the same
    // bold font.
    w->SetFontChooser([&offered](const std::optional<QFont>& initial, QWidget*) {
        offered = initial;
        QFont font("DejaVu Serif");
        font.setPointSize(11);
        font.setBold(true);
        return std::optional<QFont>(font);
    });
    w->ColumnChoice->setCurrentIndex(2);
    QCOMPARE(w->FontLabel->text(), QString());
    Click(w->FontButton);
    // No font was set for this column yet, so the chooser got an empty value rather than some
    // default font.
    QVERIFY(!offered.has_value());
    // Unlike the colours and notations, a chosen font goes into the running settings at once,
    // without a save.
    QVERIFY(f.state->settings.font_func.has_value());
    QCOMPARE(QString::fromStdString(f.state->settings.font_func->name), QString("DejaVu Serif"));
    QCOMPARE(f.state->settings.font_func->size, 11);
    QVERIFY(f.state->settings.font_func->Bold());
    QVERIFY(!f.state->settings.font_num.has_value());
    QVERIFY(!f.state->settings.font_vvod.has_value());
    // Lines created from now on take the new font.
    QCOMPARE(QString::fromStdString(f.Sheet().Style.opFont.name), QString("DejaVu Serif"));
    QCOMPARE(w->FontLabel->text(), QString("DejaVu Serif"));
    // Entries 1 and 2 share font_func, so the font chosen under 2 is shown under 1 and is the one
    // offered to the chooser there.
    w->ColumnChoice->setCurrentIndex(1);
    QCOMPARE(w->FontLabel->text(), QString("DejaVu Serif"));
    Click(w->FontButton);
    QVERIFY(offered.has_value());
    // The input column has a font setting of its own, which is still empty.
    w->ColumnChoice->setCurrentIndex(3);
    QCOMPARE(w->FontLabel->text(), QString());
    w->ColumnChoice->setCurrentIndex(2);
    Click(w->FontResetButton);
    // The reset empties the setting instead of storing a default font, so the column counts again
    // as having none.
    QVERIFY(!f.state->settings.font_func.has_value());
    QCOMPARE(w->FontLabel->text(), QString());
}

void TestSettingsWindow::coloursFollowTheColumn() {
    MainWindowFixture f;
    TForm5* w = Open(f);
    // Stands in for the colour dialog: it ignores the colour offered and always returns 1, 2, 3,
    // which appears as #010203 in the style sheet.
    w->SetColourChooser([](const QColor&, QWidget*) { return std::optional<QColor>(QColor(1, 2, 3)); });
    w->ColumnChoice->setCurrentIndex(4);
    Click(w->ColourButton);
    // The slots are numbered like the entries of the column list, so entry 4 fills slot 4, which
    // becomes color_sel_vvod in the settings.
    QCOMPARE(w->ColourSlots()[4], zorvik::RgbColour(1, 2, 3));
    QCOMPARE(w->SettingsFromControls().color_sel_vvod, zorvik::RgbColour(1, 2, 3));
    QVERIFY(w->ColourLabel->styleSheet().contains("#010203"));
    // The in-use colour is untouched until the next start.
    QCOMPARE(f.state->settings.color_sel_vvod, zorvik::kDefaultColorSelVvod);
    w->ColumnChoice->setCurrentIndex(0);
    // An empty style sheet means the column still has its default colour. Going back to entry 4
    // must bring the chosen one back from its slot.
    QCOMPARE(w->ColourLabel->styleSheet(), QString());
    w->ColumnChoice->setCurrentIndex(4);
    QVERIFY(w->ColourLabel->styleSheet().contains("#010203"));
    Click(w->ColourResetButton);
    QCOMPARE(w->ColourSlots()[4], zorvik::kDefaultColorSelVvod);
    QCOMPARE(w->ColourLabel->styleSheet(), QString());
    w->ColumnChoice->setCurrentIndex(2);
    Click(w->ColourButton);
    // Entry 2 fills a different setting, color_sel_func, and must leave the slot that was just
    // reset at its default.
    QCOMPARE(w->SettingsFromControls().color_sel_func, zorvik::RgbColour(1, 2, 3));
    QCOMPARE(w->SettingsFromControls().color_sel_vvod, zorvik::kDefaultColorSelVvod);
}

void TestSettingsWindow::languageList() {
    {
        // No "langf.txt": the list is empty and the save writes no name_lang line.
        MainWindowFixture f;
        TForm5* w = Open(f);
        QCOMPARE(w->LanguageChoice->count(), 0);
        QVERIFY(w->Save());
        QVERIFY(!HasKey(SettFile(f.folder.path()), "name_lang"));
        // Shows that the save really wrote a file; otherwise the missing name_lang line above
        // would prove nothing.
        QVERIFY(HasKey(SettFile(f.folder.path()), "num_edit"));
    }
    {
        MainWindowFixture f;
        // The file has to be in place before the window opens, because the list is filled from it
        // then.
        WriteFile(f.folder.filePath("langf.txt"), "english.txt\r\ndeutsch.txt\r\n");
        TForm5* w = Open(f);
        // "X" is put in front of the names from the file, so the first name has index 1.
        QCOMPARE(Items(w->LanguageChoice), QStringList({"X", "english.txt", "deutsch.txt"}));
        QCOMPARE(w->LanguageChoice->currentIndex(), 0);
        QCOMPARE(QString::fromStdString(f.state->settings.name_lang), QString("X"));
        QVERIFY(w->Save());
        QVERIFY(HasKey(SettFile(f.folder.path()), "name_lang"));
    }
}

// An installed program (its folder holds the marker, and may well be writable, as for root) saves the
// settings into the user's configuration folder and leaves its own folder as it was.
void TestSettingsWindow::installedProgramSavesIntoTheUserFolder() {
    // From here the user's configuration folder is a test folder, so removing it and saving into
    // it leave real settings alone.
    QStandardPaths::setTestModeEnabled(true);
    QDir(UserSettingsFolder()).removeRecursively();
    MainWindowFixture f({"num_edit|50|"});
    // The marker is added after the fixture has started the main window, so the place for the save
    // cannot have been fixed by a marker seen at that start.
    WriteFile(f.folder.filePath(kInstalledMarker), "installed\n");
    // Taken after the marker is written, so a later difference can come only from the window or
    // its save.
    const QStringList before = QDir(f.folder.path()).entryList(QDir::Files);
    TForm5* w = Open(f);
    QCOMPARE(w->NumEditField->text(), QString("50")); // the file beside the program gives the defaults
    w->NumEditField->setText("60");
    QVERIFY(w->Save());
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), before);
    QVERIFY(HasKey(SettFile(f.folder.path()), "num_edit"));
    const std::vector<std::string> user = SettFile(UserSettingsFolder());
    // Compares the whole line, so the new value must have arrived and not just the key.
    QVERIFY(std::find(user.begin(), user.end(), "num_edit|60|") != user.end());
    QDir(UserSettingsFolder()).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

void TestSettingsWindow::closeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("saved");
    // One row for each answer; only Cancel keeps the window open and only Yes writes the file.
    QTest::newRow("cancel keeps the window") << int(zorvik::Answer::Cancel) << true << false;
    QTest::newRow("no closes without saving") << int(zorvik::Answer::No) << false << false;
    QTest::newRow("yes saves and closes") << int(zorvik::Answer::Yes) << false << true;
}

void TestSettingsWindow::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, staysOpen);
    QFETCH(bool, saved);
    MainWindowFixture f;
    f.window->show();
    TForm5* w = Open(f);
    // Without changes the window closes without a question.
    w->close();
    DeleteClosed();
    QVERIFY(f.host.questions.empty());
    QVERIFY(Form5 == nullptr);

    w = Open(f);
    // One typed digit is enough to count as a change, so the next close has to ask.
    QTest::keyClicks(w->NumEditField, "7");
    QVERIFY(w->HasUnsavedChanges());
    // The answer must be queued before close, because the question is asked and answered inside
    // that call.
    f.host.answers.push_back(static_cast<zorvik::Answer>(answer));
    w->close();
    DeleteClosed();
    QCOMPARE(f.host.questions.size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.host.questions[0]), QString("Сохранить изменения?, "));
    // On Cancel the close is refused, so there is nothing to delete and Form5 still points to the
    // window.
    QCOMPARE(Form5 != nullptr, staysOpen);
    // The fixture starts without a "Sett" file here, so its presence shows that the save took
    // place.
    QCOMPARE(QFile::exists(f.folder.filePath("Sett")), saved);
}

// The window's save writes "Sett"; a new main window started from that folder shows the new settings.
void TestSettingsWindow::saveAndRestart() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QFile::copy(ProjectFile("resources/lang/english.txt"), f.folder.filePath("english.txt")));
    WriteFile(f.folder.filePath("langf.txt"), "english.txt\r\n");
    TForm5* w = Open(f);
    w->NumEditField->setText("50");
    w->ViewChoice->setCurrentIndex(w->ViewChoice->findText("30"));
    w->TabSheetCheck->setChecked(false);
    // Index 0 is "X", so 1 chooses english.txt, the file copied into the folder above.
    w->LanguageChoice->setCurrentIndex(1);
    // The scale field is disabled until its check box is clicked, but a value set from code is
    // kept and saved all the same, as the edit_up of 10 below shows.
    w->ScaleField->setValue(10);
    w->NotationChoice->setCurrentIndex(3);
    // Index 2 of the size list means groups of 4, and it goes to the chosen notation "<10>", entry
    // 3 of triad.
    emit w->GroupSizeChoice->activated(2);
    Click(w->SaveButtons[1]);
    QCOMPARE(f.host.messages.back(), std::string("Данные сохранены!"));
    // After a save the window stays open but counts as unchanged, so closing it now would not ask.
    QVERIFY(!w->HasUnsavedChanges());
    QVERIFY(w->isVisible());

    // The second main window gets its own host and state, so whatever it shows must have come from
    // the files in the folder and not from memory.
    RecordingHost host;
    AppStateWithHost next(host);
    {
        TForm1 restarted(next.windows, next.session, f.folder.path());
        QCOMPARE(int(next.settings.num_edit), 50);
        QCOMPARE(static_cast<int>(restarted.Rows().size()), 50);
        QCOMPARE(int(next.settings.num_view), 30);
        QVERIFY(!next.settings.func_tabsheet);
        QCOMPARE(next.settings.edit_up, 10);
        QCOMPARE(int(next.settings.triad[3]), 4);
        QCOMPARE(QString::fromStdString(next.settings.name_lang), QString("english.txt"));
        // The title comes from the chosen language file, so this proves that the file was loaded
        // at the start and not just its name read.
        QCOMPARE(restarted.windowTitle(), QString("Calculator"));
        // Everything else as it was.
        zorvik::TSettings expected = f.state->settings;
        expected.num_edit = 50;
        expected.num_view = 30;
        expected.func_tabsheet = false;
        expected.edit_up = 10;
        expected.triad[3] = 4;
        expected.name_lang = "english.txt";
        QVERIFY(next.settings == expected);
    }
}

void TestSettingsWindow::textsFitTheirControls_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << QString();
    QTest::newRow("English") << "english.txt";
}

// Every caption of both pages is shown whole: a label's or check box's text fits inside the control, and
// a label does not run under the control beside it.
void TestSettingsWindow::textsFitTheirControls() {
    QFETCH(QString, language);
    MainWindowFixture f;
    if (!language.isEmpty()) {
        QVERIFY(QFile::copy(ProjectFile("resources/lang/english.txt"), f.folder.filePath(language)));
        // The texts are loaded before the window opens, so its controls are built with the English
        // captions. The check after it makes sure the row does not measure Russian ones by
        // mistake.
        zorvik::LoadLanguage(f.state->texts, f.folder.path().toStdString(), language.toStdString(), f.host);
        QCOMPARE(f.state->texts.Get("set_lb_lang"), std::string("Language file-"));
    }
    TForm5* w = Open(f);
    w->show();
    // The measuring waits until the window is really shown, so that the controls have their final
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Misfits are collected rather than failing at the first, so one run names them together with
    // their widths.
    QStringList clipped;
    for (QLabel* label : w->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->parentWidget()) continue;
        // A caption may have several lines, so the widest of them decides.
        int needed = 0;
        for (const QString& line : label->text().split('\n'))
            needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
        if (needed > label->contentsRect().width())
            clipped << QString("%1 (%2 of %3 px)")
                           .arg(label->text())
                           .arg(needed)
                           .arg(label->contentsRect().width());
        // Covers the text rather than the label: a label may be wider than its caption and reach
        // under a neighbour without hiding anything. The height is that of one line.
        QRect textRect = label->geometry();
        textRect.setWidth(needed);
        textRect.setHeight(label->fontMetrics().height());
        // Direct children of the same parent share one coordinate system, so their geometries can
        // be compared as they are.
        for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (sibling != label && !qobject_cast<QLabel*>(sibling) &&
                QString(sibling->metaObject()->className()) != "QFrame" && sibling->isVisibleTo(w) &&
                sibling->geometry().intersects(textRect))
                clipped << label->text() + " under " + sibling->metaObject()->className();
    }
    for (QCheckBox* check : w->findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(check);
        // The text begins after the box and the gap behind it. Both come from the style in use, so
        // the sum is right for whichever style the test runs with.
        const int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, check) +
                              check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, check);
        if (indicator + check->fontMetrics().horizontalAdvance(check->text()) > check->width())
            clipped << check->text();
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(" | ")));
    // Nothing was changed, so the window closes without a question, and it is deleted here while
    // the fixture that owns its main window is still alive.
    w->close();
    DeleteClosed();
}

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
