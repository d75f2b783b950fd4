// The search window TForm6: hits in the value and notes columns, the result entries, the column switch,
// the scroll to a hit and the window's lifecycle.
#include "main_window_fixture.h"

#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "windows/ui/notes_window.h"
#include "windows/ui/search_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

void SetValue(MainWindowFixture& f, int line, const char* text) {
    zorvik::listRec& l = f.Sheet().InputLines[line];
    l.ValueEdit.text = text;
    l.OpCode = "<#10>";
    l.Notation = "<#10>";
    l.OpLabel.caption = "<10>";
}

// Form6 has to exist already, so OpenSearchWindow comes first. The click goes to the button's
// Face, the child widget that takes the mouse.
void Search(const char* text) {
    Form6->SearchEdit->setText(text);
    QTest::mouseClick(Form6->SearchButton->Face, Qt::LeftButton, {}, QPoint(3, 3));
}

// Keeps the order of ResultLabels, so a comparison with a list checks the order of the hits as
// well as their texts.
QStringList Captions() {
    QStringList captions;
    for (QLabel* label : Form6->ResultLabels)
        captions << label->text();
    return captions;
}

} // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT
private slots:
    void windowLayout();
    void hitsOfTheValueColumn();
    void notesColumnAndTheColumnSwitch();
    void clickScrollsTheSheet_data();
    void clickScrollsTheSheet();
};

void TestSearchWindow::windowLayout() {
    MainWindowFixture f;
    f.window->show();
    f.window->OpenSearchWindow();
    QVERIFY(Form6 && Form6->isVisible());
    QCOMPARE(Form6->windowTitle(), QString("Поиск"));
    QCOMPARE(Form6->size(), QSize(200, 305));
    const QRect frame = f.window->frameGeometry();
    // The window is 200 pixels wide, so an offset of 215 leaves 15 pixels between it and the main
    // window's frame, not counting its own frame.
    QCOMPARE(Form6->pos(), QPoint(frame.left() - 215, frame.top()));
    QCOMPARE(Form6->ColumnChoice->count(), 2);
    QCOMPARE(Form6->ColumnChoice->itemText(0), QString("Колонка расчёта"));
    QCOMPARE(Form6->ColumnChoice->itemText(1), QString("Колонка пояснений"));
    QCOMPARE(Form6->SearchEdit->geometry(), QRect(5, 50, 150, 25));
    QCOMPARE(Form6->SearchButton->geometry(), QRect(160, 50, 30, 20));
    QCOMPARE(Form6->Panel->geometry(), QRect(1, 75, 198, 220));
    // Closing hides it; the toolbar button shows the same window again where it was.
    TForm6* window = Form6;
    // Moves the window away from its opening place, so that the last check can tell a kept
    // position from a newly computed one.
    window->move(40, 40);
    window->close();
    QVERIFY(!window->isVisible());
    QTest::mouseClick(f.window->ToolButtonOf(ToolButton::Search)->Face, Qt::LeftButton, {}, QPoint(3, 3));
    // The same pointer proves that closing hid the window rather than deleting it.
    QCOMPARE(Form6, window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), QPoint(40, 40));
}

void TestSearchWindow::hitsOfTheValueColumn() {
    MainWindowFixture f;
    f.window->show();
    SetValue(f, 0, "12.5");
    SetValue(f, 2, "7");
    SetValue(f, 9, "312");
    SetValue(f, 30, "1 120");
    f.window->RefreshView();
    f.window->OpenSearchWindow();
    Search("12");
    QCOMPARE(Captions(), QStringList({"001| 12.5", "010| 312", "031| 1 120"}));
    for (int k = 0; k < 3; ++k)
        QCOMPARE(Form6->ResultLabels[k]->geometry(), QRect(2, 20 * k + 2, 100, 20));
    // Straight after a search with three hits the selected index is 2, the last entry.
    QCOMPARE(Form6->State().selected, 2);
    Form6->grab().save("search_window.png");
    // An empty text keeps the old results; a search without hits leaves none.
    Search("");
    QCOMPARE(Form6->ResultLabels.size(), size_t(3));
    Search("99");
    QVERIFY(Form6->ResultLabels.empty());
    // Enter in the text searches as the button does.
    Form6->SearchEdit->setText("31");
    QTest::keyClick(Form6->SearchEdit, Qt::Key_Return);
    // "31" occurs in "312" alone; in "1 120" no 3 precedes a 1.
    QCOMPARE(Captions(), QStringList({"010| 312"}));
}

void TestSearchWindow::notesColumnAndTheColumnSwitch() {
    MainWindowFixture f;
    f.window->show();
    SetValue(f, 4, "5");
    f.Sheet().InputLines[4].NoteText = "rent 12";
    f.window->RefreshView();
    f.window->OpenSearchWindow();
    Search("5");
    QCOMPARE(Captions(), QStringList({"005| 5"}));
    // Choosing the same column again keeps the results; switching clears them.
    Form6->ColumnChoice->setCurrentIndex(0);
    // Index 0 is already current, so the combo box sends no change signal and the hit stays.
    QCOMPARE(Form6->ResultLabels.size(), size_t(1));
    Form6->ColumnChoice->setCurrentIndex(1);
    QVERIFY(Form6->ResultLabels.empty());
    // Before the notes window was ever opened no line has a note field: nothing is found.
    Search("rent");
    QVERIFY(Form6->ResultLabels.empty());
    f.window->ToggleNotesWindow();
    Search("rent");
    // The match is in the note "rent 12", but the caption still shows the line's value, "5". The
    // note text was set before the notes window existed and is found once that window has been
    // opened.
    QCOMPARE(Captions(), QStringList({"005| 5"}));
}

void TestSearchWindow::clickScrollsTheSheet_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("first");
    QTest::newRow("below the view: becomes the last visible line") << 0 << 40 << 13;
    QTest::newRow("above the view: becomes the first visible line") << 10 << 3 << 3;
    QTest::newRow("in view: no scroll") << 0 << 20 << 0;
}

void TestSearchWindow::clickScrollsTheSheet() {
    QFETCH(int, start);
    QFETCH(int, line);
    QFETCH(int, first);
    MainWindowFixture f;
    f.window->show();
    f.window->ToggleNotesWindow();
    f.window->LineArea->SetScrollPosition(start * 22);
    f.Sheet().ScrollPosition = start * 22;
    f.Sheet().FirstVisibleLine = static_cast<std::uint16_t>(start);
    f.Sheet().LastVisibleLine = static_cast<std::uint16_t>(start + 27);
    SetValue(f, line, "77");
    f.window->RefreshView();
    f.window->OpenSearchWindow();
    Search("77");
    QCOMPARE(Form6->ResultLabels.size(), size_t(1));
    // Remembered because a click on a hit may move the view but must leave the current line as it
    // was.
    const int current = f.Sheet().CurLineIndex;
    QTest::mouseClick(Form6->ResultLabels[0], Qt::LeftButton);
    QCOMPARE(int(f.Sheet().FirstVisibleLine), first);
    QCOMPARE(int(f.Sheet().LastVisibleLine), first + 27);
    QCOMPARE(f.window->LineArea->ScrollPosition(), first * 22);
    // The notes panel has to scroll together with the sheet. Form2 is there because the notes
    // window was toggled on above.
    QCOMPARE(Form2->Panel->Position(), first * 22);
    QCOMPARE(int(f.Sheet().CurLineIndex), current);
    // The clicked entry is marked with the selection colour of the input column, taken from the
    // settings and split into its three channels.
    QCOMPARE(Form6->ResultLabels[0]->palette().color(QPalette::Window),
             QColor(zorvik::RedOf(f.state->settings.color_sel_vvod),
                    zorvik::GreenOf(f.state->settings.color_sel_vvod),
                    zorvik::BlueOf(f.state->settings.color_sel_vvod)));
}

QTEST_MAIN(TestSearchWindow)
#include "test_search_window.moc"
