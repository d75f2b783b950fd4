// The function panel TForm3: both layouts and their geometry, the 69 buttons with their codes, pictures
// and hints, the placement beside the main window, the target mark, a click reaching ApplyCode, and the
// panel hidden while the search window is open.
#include "main_window_fixture.h"

#include "panel/func_panel.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/line_row.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "ui/common/colours.h"
#include "ui/common/panel_but.h"
#include "windows/core/func_panel.h"
#include "windows/ui/search_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

void TypeLine(MainWindowFixture& f, int line, const char* text) {
    QLineEdit* edit = f.Row(line).ValueEdit;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
}

QRect Rect(const zorvik::PanelRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

} // namespace

class TestFuncPanel : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void buttonsCarryTheirCodesPicturesAndHints();
    void reopeningPlacesThePanelAgain();
    void markFollowsTheCurrentLine();
    void clickAppliesTheCodeToTheCurrentLine();
    void searchWindowHidesThePanel();
};

void TestFuncPanel::layouts_data() {
    QTest::addColumn<bool>("tabs");
    QTest::newRow("tabs") << true;
    QTest::newRow("single panel") << false;
}

// The first F5 creates the panel, visible, 320 wide, 250 high with tabs and 400 without, to the left of
// the main window at its top; the buttons stand where the layout puts them.
void TestFuncPanel::layouts() {
    QFETCH(bool, tabs);
    MainWindowFixture f({tabs ? "func_tabsheet|true|" : "func_tabsheet|false|"});
    f.window->show();
    f.window->move(400, f.window->y()); // room for the panel on its left
    QVERIFY(Form3 == nullptr);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_F5);
    QVERIFY(Form3);
    QVERIFY(Form3->isVisible());
    QCOMPARE(Form3->size(), QSize(320, tabs ? 250 : 400));
    QCOMPARE(Form3->windowTitle(), QString("Операции"));
    const QRect frame = f.window->frameGeometry();
    const int frameWidth = frame.width() - f.window->LineArea->width();
    QCOMPARE(Form3->FrameWidth, frameWidth);
    QCOMPARE(Form3->pos(), QPoint(frame.left() - 320 - 2 * frameWidth, frame.top()));
    QCOMPARE(static_cast<int>(Form3->Buttons.size()), 69);

    const zorvik::PanelLayout layout = zorvik::ComputePanelLayout(tabs);
    for (int i = 0; i < 69; ++i) {
        ButG* button = Form3->Buttons[i];
        QCOMPARE(button->geometry(), Rect(layout.buttons[i].rect));
        QCOMPARE(button->parentWidget(), Form3->Pages[layout.buttons[i].page]);
    }
    QCOMPARE(Form3->GroupTitles.size(), size_t(5));
    if (tabs) {
        QCOMPARE(Form3->PageControl->count(), 2);
        QCOMPARE(Form3->PageControl->tabText(0), QString("Общее"));
        QCOMPARE(Form3->PageControl->tabText(1), QString("Мат. операции"));
        QVERIFY(Form3->SinglePanel == nullptr);
        // The maths title starts its page at the top.
        QCOMPARE(Form3->GroupTitles[3]->parentWidget(), Form3->Pages[1]);
        QCOMPARE(Form3->GroupTitles[3]->y() + 2, 5);
        Form3->grab().save("func_panel_tabs.png");
        Form3->PageControl->setCurrentIndex(1);
        Form3->grab().save("func_panel_tabs_math.png");
    } else {
        QVERIFY(Form3->SinglePanel);
        QCOMPARE(Form3->SinglePanel->geometry(), QRect(0, 0, 320, 400));
        QCOMPARE(Form3->PageControl->count(), 0);
        // The maths title follows the second row of "Разное".
        QCOMPARE(Form3->GroupTitles[3]->y() + 2,
                 Form3->Buttons[zorvik::FindPanelButton("procsv_f")]->geometry().bottom() + 1 + 5);
        Form3->grab().save("func_panel_single.png");
    }
}

void TestFuncPanel::buttonsCarryTheirCodesPicturesAndHints() {
    MainWindowFixture f;
    f.window->show();
    // Texts from a language file reach the panel built afterwards.
    QVERIFY(f.state->texts.Set("but7_hint", "Base 7"));
    QVERIFY(f.state->texts.Set("tform3_cap", "Operations"));
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_F5);
    QVERIFY(Form3);
    const auto& table = zorvik::PanelButtonTable();
    for (int i = 0; i < 69; ++i) {
        QCOMPARE(QString::fromStdString(Form3->Buttons[i]->OpCode),
                 QString::fromUtf8(table[i].opCode.data(), int(table[i].opCode.size())));
        QCOMPARE(Form3->Buttons[i]->PicturePath(),
                 QString::fromStdString(zorvik::PanelPicturePath(table[i])));
        QVERIFY(!Form3->Buttons[i]->Face->pixmap().isNull());
    }
    QCOMPARE(Form3->Buttons[0]->toolTip(), QString("Двоичное счисление"));
    QCOMPARE(Form3->Buttons[1]->toolTip(), QString("Base 7"));
    QCOMPARE(Form3->windowTitle(), QString("Operations"));
    QCOMPARE(Form3->Buttons[zorvik::FindPanelButton("sqrX$_f")]->toolTip(), QString("Число в степени x"));
    // The picture named ne finds the one stored as nE.
    QCOMPARE(Form3->Buttons[zorvik::FindPanelButton("<#E>")]->PicturePath(), QString("im\\ne.png"));
    QVERIFY(IsPanelButton(Form3->Buttons[5]));
    QVERIFY(!IsPanelButton(f.window->ToolButtonOf(ToolButton::Save)));
}

// F5 while the panel is visible moves it back beside the main window; the close box hides it.
void TestFuncPanel::reopeningPlacesThePanelAgain() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(400, f.window->y()); // room for the panel on its left
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_F5);
    TForm3* panel = Form3;
    panel->move(10, 10);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_F5);
    QCOMPARE(Form3, panel);
    QVERIFY(panel->isVisible());
    const QRect frame = f.window->frameGeometry();
    QCOMPARE(panel->pos(), QPoint(frame.left() - 320 - 2 * panel->FrameWidth, frame.top()));
    panel->close();
    QVERIFY(!panel->isVisible());
    QVERIFY(Form3 == panel);
    // A click on a line's operation label opens it again for that line.
    QTest::mouseClick(f.Row(4).OpLabel, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(f.Sheet().CurLineIndex, 4);
    QCOMPARE(panel->MarkedLine(), 4);
}

void TestFuncPanel::markFollowsTheCurrentLine() {
    MainWindowFixture f;
    f.window->show();
    const zorvik::Colour norm = f.state->settings.color_norm_func;
    const zorvik::Colour sel = f.state->settings.color_sel_func;
    QTest::mouseClick(f.Row(2).ValueEdit, Qt::LeftButton);
    QTest::keyClick(f.Row(2).ValueEdit, Qt::Key_F5);
    QCOMPARE(Form3->MarkedLine(), 2);
    QCOMPARE(f.Sheet().InputLines.Peek(2).OpLabel.background, sel);
    QCOMPARE(f.Row(2).OpLabel->palette().color(QPalette::Window), ToQColor(sel));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f.Row(f.Sheet().CurLineIndex).ValueEdit, Qt::Key_Down);
    QCOMPARE(f.Sheet().CurLineIndex, 6);
    QCOMPARE(Form3->MarkedLine(), 6);
    QCOMPARE(f.Sheet().InputLines.Peek(2).OpLabel.background, norm);
    QCOMPARE(f.Sheet().InputLines.Peek(6).OpLabel.background, sel);
    Form3->close();
    QCOMPARE(Form3->MarkedLine(), -1);
    for (std::size_t i = 0; i < f.Sheet().InputLines.size(); ++i)
        QCOMPARE(f.Sheet().InputLines.Peek(i).OpLabel.background, norm);
    QCOMPARE(f.Row(6).OpLabel->palette().color(QPalette::Window), ToQColor(norm));
    // Nothing is marked while the panel is hidden.
    QTest::keyClick(f.Row(f.Sheet().CurLineIndex).ValueEdit, Qt::Key_Up);
    QCOMPARE(f.Sheet().InputLines.Peek(5).OpLabel.background, norm);
}

void TestFuncPanel::clickAppliesTheCodeToTheCurrentLine() {
    MainWindowFixture f;
    f.window->show();
    TypeLine(f, 0, "12.5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    QTest::keyClicks(f.Row(1).ValueEdit, "7.5");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    QCOMPARE(f.Sheet().CurLineIndex, 2);
    QTest::keyClick(f.Row(2).ValueEdit, Qt::Key_F5);
    ButG* plus = Form3->Buttons[zorvik::FindPanelButton("plus_f")];
    QTest::mouseClick(plus->Face, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QString::fromStdString(f.Sheet().InputLines.Peek(2).OpCode), QString("plus_f"));
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("20"));
    QCOMPARE(f.Row(2).OpLabel->text(), QString("+"));
    // The evaluation keeps the line marked as the panel's target.
    QCOMPARE(f.Sheet().InputLines.Peek(2).OpLabel.background, f.state->settings.color_sel_func);
}

void TestFuncPanel::searchWindowHidesThePanel() {
    MainWindowFixture f;
    f.window->show();
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_F5);
    QVERIFY(Form3->isVisible());
    f.window->OpenSearchWindow();
    QVERIFY(Form6);
    QVERIFY(Form6->PanelWasVisible);
    QVERIFY(!Form3->isVisible());
    QCOMPARE(Form3->MarkedLine(), -1);
    QCOMPARE(f.Sheet().InputLines.Peek(0).OpLabel.background, f.state->settings.color_norm_func);
    Form6->close();
    QVERIFY(Form3->isVisible());
    QCOMPARE(Form3->MarkedLine(), 0);
    QCOMPARE(f.Sheet().InputLines.Peek(0).OpLabel.background, f.state->settings.color_sel_func);
    // With the panel closed, the search window leaves it closed.
    Form3->close();
    f.window->OpenSearchWindow();
    QVERIFY(!Form6->PanelWasVisible);
    Form6->close();
    QVERIFY(!Form3->isVisible());
}

QTEST_MAIN(TestFuncPanel)
#include "test_func_panel.moc"
