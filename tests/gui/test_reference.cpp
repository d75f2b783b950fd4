// The quick reference TForm7 and the About window TForm9: a new window on every choice, the reference's
// size formula and coloured rows, About's six labels.
#include "main_window_fixture.h"

#include "ui/common/placement.h"
#include "windows/core/reference.h"
#include "windows/ui/reference.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

namespace {

// Looks through the menus at any depth below the menu bar and goes by object name, so the wording
// or language of the entries does not matter. The result is null when no action has that name, and
// callers have to check it.
QAction* MenuItem(TForm1& w, const char* name) {
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
    return nullptr;
}

// A cursor reports the format of the character before it, hence the + 1. For a block that starts
// at 100, offset 0 sets the cursor to 101 and reads the character at 100.
QColor ColourAt(QTextEdit* memo, int block, int offset) {
    QTextCursor cursor(memo->document()->findBlockByNumber(block));
    cursor.setPosition(cursor.block().position() + offset + 1);
    return cursor.charFormat().foreground().color();
}

} // namespace

class TestReference : public QObject {
    Q_OBJECT
private slots:
    void everyChoiceOpensANewWindow();
    void sizeFollowsTheScale_data();
    void sizeFollowsTheScale();
    void rowsInTwoColours();
    void languageTextsOfTheNextWindow();
    void aboutLabels();
};

void TestReference::everyChoiceOpensANewWindow() {
    MainWindowFixture f;
    f.window->show();
    QAction* ref = MenuItem(*f.window, "ref_sub");
    QAction* about = MenuItem(*f.window, "prog_sub");
    QVERIFY(ref && about);
    ref->trigger();
    ref->trigger();
    QCOMPARE(f.window->findChildren<TForm7*>().size(), 2);
    about->trigger();
    about->trigger();
    QCOMPARE(f.window->findChildren<TForm9*>().size(), 2);
    // Closing hides a window; it stays until the program ends.
    TForm7* last = Form7;
    last->close();
    // A window marked for deletion on closing would go only when the event loop handles that
    // event. Handling it here makes such a deletion visible; without this line the count of 2
    // could hold for a window about to vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!last->isVisible());
    QCOMPARE(f.window->findChildren<TForm7*>().size(), 2);
}

// The base size is 8 points and edit_up is a percentage: 8 + 50% = 12 and 8 - 50% = 4. In the
// first row yes_mash is "false", so the 50 has no effect.
void TestReference::sizeFollowsTheScale_data() {
    QTest::addColumn<QString>("yesMash");
    QTest::addColumn<int>("editUp");
    QTest::addColumn<int>("size");
    QTest::newRow("unscaled") << "false" << 50 << 8;
    QTest::newRow("plus 50 percent") << "true" << 50 << 12;
    QTest::newRow("minus 50 percent") << "true" << -50 << 4;
}

void TestReference::sizeFollowsTheScale() {
    QFETCH(QString, yesMash);
    QFETCH(int, editUp);
    QFETCH(int, size);
    // The settings are passed as lines of key and value, each closed by a bar, and are in place
    // before the reference window works out its size.
    MainWindowFixture f(
        {"yes_mash|" + yesMash.toStdString() + "|", "edit_up|" + std::to_string(editUp) + "|"});
    f.window->show();
    f.window->move(400, f.window->y()); // room for the quick reference on its left
    TForm7* w =
        OpenReferenceWindow(f.window.get(), f.state->settings, f.state->texts, f.state->windows.Pictures());
    QCOMPARE(w->FontSize(), size);
    QCOMPARE(w->font().pointSize(), size);
    // Points become pixels by whole-number division, which drops the fraction: 8 points at 96 dpi
    // is 768 / 72 = 10, and 12 points is 16. The window has to calculate it the same way, as the
    // comparison is exact.
    const int h = size * w->logicalDpiY() / 72;
    QCOMPARE(w->LineHeight(), h);
    // 300 × 22 h at the least, larger when the rows need it: every row stands whole in sight.
    QVERIFY(w->width() >= 300);
    QVERIFY(w->height() >= 22 * h);
    // At this size and resolution h is 10, so 22 * h makes 220. The plain number guards against an
    // error shared by the formula in the test and the one in the window.
    if (w->logicalDpiY() == 96 && size == 8) QVERIFY(w->height() >= 220);
    const QRect frame = f.window->frameGeometry();
    // Beside the main window, moved just inside the work area when that place is off the screen.
    const QPoint beside(frame.left() - 15 - w->width(), frame.top());
    QCOMPARE(w->pos(),
             InsideArea(QRect(beside, w->frameGeometry().size()), w->screen()->availableGeometry()));
    QCOMPARE(w->Memo->geometry(), QRect(0, 0, w->width() - 2, w->height() - 2));
    QCOMPARE(w->Memo->lineWrapMode(), QTextEdit::NoWrap);
    // A maximum of 0 means there is nothing to scroll to, so the longest row and the last row are
    // both in view.
    QCOMPARE(w->Memo->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(w->Memo->verticalScrollBar()->maximum(), 0);
    QVERIFY(w->Memo->isReadOnly());
    QCOMPARE(w->windowTitle(), QString("Коротко о главном"));
}

void TestReference::rowsInTwoColours() {
    MainWindowFixture f;
    TForm7* w =
        OpenReferenceWindow(f.window.get(), f.state->settings, f.state->texts, f.state->windows.Pictures());
    const QStringList lines = w->Memo->toPlainText().split('\n');
    // Nine rows of text and an empty tenth, which comes from the line break after the last row.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QString("Начало и конец блока - это либо пустая строка, либо заголовок"));
    QCOMPARE(lines[5],
             QString("Ctrl+клавиша с символом \"г\" или \"р\") - соответственно градусная,радианная мера"));
    QCOMPARE(lines[7], QString("Символ разделитель градусной меры и даты -\" ` \""));
    QCOMPARE(lines[8], QString("Функциональная клавиша F4 - очистка строки."));
    QCOMPARE(lines[9], QString());
    QCOMPARE(ColourAt(w->Memo, 6, 0), QColor(0, 0, 255));
    // The offset is the length of the row's first part, so it points at the first character of the
    // second part, where the colour changes from blue to dark blue.
    QCOMPARE(ColourAt(w->Memo, 6, QString("Функциональная клавиша F5 - ").size()), QColor(0, 0, 128));
    w->grab().save("reference.png");
}

// A language text set before the window is built shows in the next window opened.
void TestReference::languageTextsOfTheNextWindow() {
    MainWindowFixture f;
    // Must come before the window is opened. The text replaces only the second part of row 6; the
    // name of the key in front of it stays.
    QVERIFY(f.state->texts.Set("ref_lab6", "opens the operations panel"));
    TForm7* w =
        OpenReferenceWindow(f.window.get(), f.state->settings, f.state->texts, f.state->windows.Pictures());
    QCOMPARE(w->Memo->toPlainText().split('\n')[6],
             QString("Функциональная клавиша F5 - opens the operations panel"));
}

void TestReference::aboutLabels() {
    MainWindowFixture f;
    f.window->show();
    TForm9* w = OpenAboutWindow(f.window.get(), f.state->texts, f.state->windows.Pictures());
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString("О программе"));
    // 123 × 105 at the least; wide enough for the caption beside the title bar's button.
    QVERIFY(w->width() >= 123);
    QVERIFY(w->height() >= 105);
    // The width of the title is measured in the font Qt keeps for the title bars of inner windows,
    // with 40 pixels added for the button.
    QVERIFY(w->width() >=
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(w->windowTitle()) +
                40);
    const QRect frame = f.window->frameGeometry();
    // About goes to the right of the main window, the quick reference to its left. The width is
    // added to left() because QRect::right() is one less than that sum.
    QCOMPARE(w->pos(), QPoint(frame.left() + frame.width() + 15, frame.top()));
    const QStringList expected = {"Явил миру", "Zorvik", "расчётный", "лист", "Версия 1.0.0", "2026"};
    const auto& colours = zorvik::AboutColours();
    for (int k = 0; k < 6; ++k) {
        QLabel* label = w->Lines[k];
        QCOMPARE(label->text(), expected[k]);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 QColor(colours[k][0], colours[k][1], colours[k][2]));
        QCOMPARE(label->width(), w->width() - 2);
        QCOMPARE(label->height(), 25);
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY(textWidth <= w->width());
        // Each label begins where its text has to begin to look centred. In a window 200 wide a
        // text of 81 starts at 119 / 2 = 59. The label itself is 198 wide and so runs past the
        // right edge, which is why the width of the text is measured and not that of the label.
        QCOMPARE(label->x(), (w->width() - textWidth) / 2);
        // Only the height of the font has to fit above the bottom edge, not the full 25 pixels of
        // the label.
        QVERIFY(label->y() + QFontMetrics(label->font()).height() <= w->height());
        if (k > 0) QVERIFY(label->y() > w->Lines[k - 1]->y());
    }
    w->grab().save("about.png");
}

QTEST_MAIN(TestReference)
#include "test_reference.moc"
