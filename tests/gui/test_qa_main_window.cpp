// The main window as it is used: what it shows after the everyday commands can be read whole.
#include "main_window_fixture.h"

#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

// Each test function builds its own window, so no sheet contents pass from one to the next.
// Whether a text can be read whole is decided by its width in the widget's own font against the
// room the widget has.
class TestQaMainWindow : public QObject {
    Q_OBJECT

private slots:
    void calcLabelShowsTheSavedFileName_data();
    void calcLabelShowsTheSavedFileName();
    void insertedLineKeepsLabelsWhole();
    void argumentFieldsShowTheirLongestText_data();
    void argumentFieldsShowTheirLongestText();
};

void TestQaMainWindow::calcLabelShowsTheSavedFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("short name") << "calc1.txt";
    QTest::newRow("longer name") << "budget_2026.txt";
}

void TestQaMainWindow::calcLabelShowsTheSavedFileName() {
    QFETCH(QString, name);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    // Has to be set before the click, since the save runs during it. The label is expected to show
    // the bare file name without the folder.
    f.host.savePath = f.folder.filePath(name).toStdString();
    // The click goes to the Face label, which lies over the button and receives the mouse.
    QTest::mouseClick(f.window->findChild<ButG*>("SaveButton")->Face, Qt::LeftButton);
    QLabel* label = f.window->CalcLabel;
    QCOMPARE(label->text(), "Расчёт сохранён. (" + name + ")");
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(QString("text %1 px, label %2 px")
                            .arg(label->fontMetrics().horizontalAdvance(label->text()))
                            .arg(label->contentsRect().width())));
    // A label that is wide enough could still reach past the window's edge and be cut there, so
    // its place is checked as well.
    QVERIFY(f.window->centralWidget()->rect().contains(label->geometry()));
}

namespace {

// The small labels of a row that are shown over its operation label with no text in them.
QStringList EmptySmallLabelsShown(LineRow& row) {
    // Only a label that is both visible and empty counts; a hidden one covers nothing. isVisible
    // is false while the window is hidden, so the window must be shown first or the list would
    // always come out empty.
    QStringList shown;
    for (QLabel* small : {row.IndexLabel, row.PowerLabel, row.NotationLabel})
        if (small->isVisible() && small->text().isEmpty()) shown << small->objectName();
    return shown;
}

} // namespace

void TestQaMainWindow::insertedLineKeepsLabelsWhole() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Checked before any typing too, so that a later failure can be put down to the inserted line.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(EmptySmallLabelsShown(f.Row(i)), QStringList());

    auto type = [&](int row, const QString& text) {
        QTest::mouseClick(f.Row(row).ValueEdit, Qt::LeftButton);
        QTest::keyClicks(f.Row(row).ValueEdit, text);
        QTest::keyClick(f.Row(row).ValueEdit, Qt::Key_Return);
    };
    type(0, "5");
    type(1, "6");
    type(2, "7");
    QTest::mouseClick(f.Row(0).ValueEdit, Qt::LeftButton);
    // Ctrl+Insert on row 0 pushes the lines down by one, so the 7 typed into row 2 has to turn up
    // in row 3.
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Insert, Qt::ControlModifier);
    // The lines moved down onto rows that had never held anything.
    QCOMPARE(f.Row(3).ValueEdit->text(), QString("7"));
    QCOMPARE(f.Row(4).OpLabel->text(), QString("<10>"));
    for (int i = 0; i < 5; ++i)
        QVERIFY2(EmptySmallLabelsShown(f.Row(i)).isEmpty(),
                 qPrintable(QString("row %1: %2").arg(i).arg(EmptySmallLabelsShown(f.Row(i)).join(","))));

    // A result's notation label still shows.
    QTest::mouseClick(f.Row(5).ValueEdit, Qt::LeftButton);
    QTest::keyClicks(f.Row(5).ValueEdit, "+");
    QCOMPARE(f.Row(5).NotationLabel->text(), QString("10"));
    QVERIFY(f.Row(5).NotationLabel->isVisible());
    // The sum is 5 + 6 + 7 = 18, so the inserted empty line has not cut the block or changed its
    // result.
    QCOMPARE(f.Row(5).ValueEdit->text(), QString("18"));
}

void TestQaMainWindow::argumentFieldsShowTheirLongestText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("x-") << "PowerXEdit"
                        << "99";
    QTest::newRow("y-") << "PowerYEdit"
                        << "99";
    QTest::newRow("%- of 100") << "PercentEdit"
                               << "100";
    // As many digits as 100, but in many fonts an 8 is wider than a 1, so this row may need more
    // room.
    QTest::newRow("%- of 888") << "PercentEdit"
                               << "888";
}

void TestQaMainWindow::argumentFieldsShowTheirLongestText() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* edit = f.window->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(text);
    // setText cuts a text that is longer than the field allows. Without this check the width of
    // the full text would be measured against a field that cannot hold it.
    QCOMPARE(edit->text(), text);
    // The room for the text: the contents rectangle less the edit's inner margin of 2 pixels a side.
    QStyleOptionFrame option;
    // The call that fills this option inside QLineEdit is protected, so it is filled by hand.
    // initFrom does not set the line width, and without it the contents rectangle would ignore the
    // frame and come out too wide.
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    // For example, a contents rectangle 30 wide with no text margins leaves 30 - 4 = 26 pixels for
    // the text.
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                     edit->textMargins().left() - edit->textMargins().right() - 4;
    const int needed = edit->fontMetrics().horizontalAdvance(text);
    QVERIFY2(needed <= room, qPrintable(QString("needs %1, has %2").arg(needed).arg(room)));
    // The marks button stays to the right of the percentage field, inside the bar.
    auto* marks = f.window->findChild<QWidget*>("MarksButton");
    QVERIFY(marks != nullptr);
    auto* percent = f.window->findChild<QLineEdit*>("PercentEdit");
    // Runs for every row, whichever field is tested, so widening a field cannot push the button
    // over its neighbour. The next check keeps at least 12 pixels free at the right end of the
    // bar.
    QVERIFY(marks->x() >= percent->x() + percent->width());
    QVERIFY(marks->x() + marks->width() <= marks->parentWidget()->width() - 12);
}

QTEST_MAIN(TestQaMainWindow)
#include "test_qa_main_window.moc"
