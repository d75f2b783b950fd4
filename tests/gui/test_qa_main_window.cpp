// The main window as it is used: what it shows after the everyday commands can be read whole.
#include "main_window_fixture.h"

#include "panel/button_cus.h"
#include "sheet/core/sheet.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

class TestQaMainWindow : public QObject {
    Q_OBJECT

private slots:
    void calcLabelShowsTheSavedFileName_data();
    void calcLabelShowsTheSavedFileName();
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
    f.host.savePath = f.folder.filePath(name).toStdString();
    QTest::mouseClick(f.window->findChild<ButG*>("SaveButton")->Face, Qt::LeftButton);
    QLabel* label = f.window->CalcLabel;
    QCOMPARE(label->text(), "Расчёт сохранён. (" + name + ")");
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(QString("text %1 px, label %2 px")
                            .arg(label->fontMetrics().horizontalAdvance(label->text()))
                            .arg(label->contentsRect().width())));
    QVERIFY(f.window->centralWidget()->rect().contains(label->geometry()));
}

QTEST_MAIN(TestQaMainWindow)
#include "test_qa_main_window.moc"
