// The line area: the scroll follower fed by the real scroll bar, a line appended by Enter on the last
// line, and repainting only the lines a change touched.
#include "main_window_fixture.h"

#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QtTest>

#include <map>

class TestMainWindowLines : public QObject {
    Q_OBJECT
private slots:
    void lineStepsMoveTheVisibleRange();
    void draggingTheThumbToTheTop();
    void wheelScrollsByRows();
    void rowsBelowTheFirstViewFollowOnTheirOwn();
    void enterOnTheLastLineAppendsALine();
    void reevaluationRepaintsOnlyChangedLines();
    void pasteAndUndoGoThroughTheLineFilter();
};

namespace {

// Counts the paint events of every widget of the rows.
class PaintCounter : public QObject {
public:
    std::map<int, int> paintsPerRow;
    void Watch(TForm1& window) {
        for (std::size_t i = 0; i < window.Rows().size(); ++i) {
            LineRow& r = *window.Rows()[i];
            for (QWidget* w :
                 std::initializer_list<QWidget*>{r.NumberLabel, r.OpLabel, r.IndexLabel, r.PowerLabel,
                                                 r.NotationLabel, r.MarkImage, r.ValueEdit}) {
                w->setProperty("row", static_cast<int>(i));
                w->installEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paintsPerRow[watched->property("row").toInt()];
        return false;
    }
};

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

void TestMainWindowLines::lineStepsMoveTheVisibleRange() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QScrollBar* bar = f.window->LineArea->verticalScrollBar();
    QCOMPARE(bar->maximum(), 44 * 22 + 20 - (22 * 28 + 2));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Settle();
    QCOMPARE(bar->value(), 22);
    QCOMPARE(f.Sheet().FirstVisibleLine, 1);
    QCOMPARE(f.Sheet().LastVisibleLine, 28);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // already at the top: no change
    Settle();
    QCOMPARE(f.Sheet().FirstVisibleLine, 0);
    QCOMPARE(f.Sheet().LastVisibleLine, 27);
    QCOMPARE(f.Sheet().ScrollPosition, 0);
}

void TestMainWindowLines::draggingTheThumbToTheTop() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QScrollBar* bar = f.window->LineArea->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(200);
    Settle();
    bar->setSliderPosition(0);
    Settle();
    bar->setSliderDown(false);
    Settle();
    QCOMPARE(f.Sheet().FirstVisibleLine, 0);
    QCOMPARE(f.Sheet().LastVisibleLine, 26);

    bar->setSliderDown(true);
    bar->setSliderPosition(5 * 22);
    Settle();
    bar->setSliderDown(false);
    Settle();
    QCOMPARE(f.Sheet().FirstVisibleLine, 6);
    QCOMPARE(f.Sheet().LastVisibleLine, 32);
}

void TestMainWindowLines::wheelScrollsByRows() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QWidget* viewport = f.window->LineArea->viewport();
    const QPoint at(50, 50);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    Settle();
    const int steps = QApplication::wheelScrollLines();
    QCOMPARE(f.window->LineArea->ScrollPosition(), 22 * steps);
    QCOMPARE(f.Sheet().FirstVisibleLine, steps);
    QCOMPARE(f.Sheet().LastVisibleLine, 27 + steps);
}

// The window is shown with the rows in sight; the rest are made once the event loop runs, without anybody
// asking for them, and look like rows made at once.
void TestMainWindowLines::rowsBelowTheFirstViewFollowOnTheirOwn() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    Settle();
    const QList<ValueField*> fields = f.window->LineArea->Lines()->findChildren<ValueField*>();
    QCOMPARE(fields.size(), 45);
    f.window->LineArea->verticalScrollBar()->setValue(f.window->LineArea->verticalScrollBar()->maximum());
    Settle();
    for (int line : {28, 29, 44}) {
        const LineRow& row = f.Row(line);
        QCOMPARE(row.NumberLabel->text(), QString::asprintf("%03d", line + 1));
        QCOMPARE(row.NumberLabel->y(), line * 22);
        QVERIFY(row.NumberLabel->isVisible());
        QVERIFY(row.ValueEdit->isVisible());
        QCOMPARE(row.ValueEdit->geometry().top(), f.Row(0).ValueEdit->geometry().top() + line * 22);
    }
}

void TestMainWindowLines::enterOnTheLastLineAppendsALine() {
    MainWindowFixture f({"num_edit|30|"});
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(static_cast<int>(f.window->Rows().size()), 30);
    // Walk down to the last line, then Enter appends line 031 and moves into it.
    for (int i = 0; i < 29; ++i)
        QTest::keyClick(f.Row(i).ValueEdit, Qt::Key_Down);
    QCOMPARE(f.Sheet().CurLineIndex, 29);
    QTest::keyClicks(f.Row(29).ValueEdit, "4");
    QTest::keyClick(f.Row(29).ValueEdit, Qt::Key_Return);
    Settle();
    QCOMPARE(static_cast<int>(f.window->Rows().size()), 31);
    QCOMPARE(f.Sheet().CurLineIndex, 30);
    QCOMPARE(f.Row(30).NumberLabel->text(), QString("031"));
    QCOMPARE(f.Row(30).NumberLabel->y(), 30 * 22);
    QVERIFY(f.Row(30).ValueEdit->hasFocus());
    QVERIFY(f.Row(30).ValueEdit->isVisible());
    QCOMPARE(f.window->LineArea->Lines()->height(), 30 * 22 + 20);
    // The view follows to the new last line.
    const int bottom = f.window->LineArea->ScrollPosition() + f.window->LineArea->viewport()->height();
    QVERIFY(bottom >= 30 * 22 + 20);
}

void TestMainWindowLines::reevaluationRepaintsOnlyChangedLines() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "12.5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    QTest::keyClicks(f.Row(1).ValueEdit, "7.5");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    QTest::keyClicks(f.Row(2).ValueEdit, "+");
    QTest::mouseClick(f.Row(0).ValueEdit, Qt::LeftButton);
    Settle();

    PaintCounter counter;
    counter.Watch(*f.window);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_End);
    QTest::keyClicks(f.Row(0).ValueEdit, "1");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Down); // leaves line 001: line 003 is computed again
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("12.51"));
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("20.01"));
    for (const auto& [row, paints] : counter.paintsPerRow)
        QVERIFY2(row <= 2, qPrintable(QString("line %1 was repainted").arg(row + 1)));
    QVERIFY(counter.paintsPerRow[2] > 0);
}

// Ctrl+V types the clipboard through the line's filter (a decimal line takes digits and one point, ","
// becomes "."), and Ctrl+Z is the sheet's undo, not the field's: it reverts the unfinished edit whole and
// never brings back a text the filter did not see.
void TestMainWindowLines::pasteAndUndoGoThroughTheLineFilter() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "1");
    QGuiApplication::clipboard()->setText("2x,5A,7");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_V, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("12.57"));
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString());
    QGuiApplication::clipboard()->setText("9,5e");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Insert, Qt::ShiftModifier);
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("9.5"));
}

QTEST_MAIN(TestMainWindowLines)
#include "test_main_window_lines.moc"
