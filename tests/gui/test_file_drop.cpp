// A file dropped on the main window loads as "Загрузить расчёт" loads it: on the window or on one of its
// fields, asking first when the sheet has changed; drops of anything but one local file are not taken.
#include "main_window_fixture.h"

#include "app/gui/main_window.h"
#include "sheet/ui/line_row.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

namespace {

const QString kCalcFile = QStringLiteral(ZORVIK_TESTS_DIR "/data/calc/sum_cr.txt");

QMimeData* FileUrls(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    data->setText(paths.join('\n')); // file managers offer the names as text too
    return data;
}

// A drag over `target` and its drop, as the platform delivers them; returns whether the drop was taken.
bool DragAndDrop(QWidget* target, const QMimeData* data) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class TestFileDrop : public QObject {
    Q_OBJECT

private slots:
    void oneFileLoads_data() {
        QTest::addColumn<QString>("target"); // "window", "value field", "label"
        QTest::newRow("on the window") << "window";
        QTest::newRow("on a value field: loaded, not pasted") << "value field";
        QTest::newRow("on a line's number label") << "label";
    }
    void oneFileLoads() {
        QFETCH(QString, target);
        MainWindowFixture w;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QWidget* on = w.window.get();
        if (target == "value field") on = w.Row(0).ValueEdit;
        if (target == "label") on = w.Row(3).NumberLabel;
        const std::unique_ptr<QMimeData> data(FileUrls({kCalcFile}));
        QVERIFY(DragAndDrop(on, data.get()));

        QCOMPARE(w.Row(2).ValueEdit->text(), QString("5"));
        QCOMPARE(w.Row(3).ValueEdit->text(), QString("7"));
        QCOMPARE(w.Row(4).ValueEdit->text(), QString("12"));
        QCOMPARE(w.Row(0).ValueEdit->text(), QString()); // the name was not pasted into the field
        QCOMPARE(w.window->CalcLabel->text(), kCalcFile);
        QCOMPARE(w.Sheet().CalcFileName, std::string("sum_cr.txt"));
        QVERIFY(w.host.questions.empty());
        QVERIFY(w.host.messages.empty());
    }

    // A changed sheet asks first; "Нет" keeps it, "Да...!" loads.
    void aChangedSheetAsksFirst() {
        MainWindowFixture w;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QTest::mouseClick(w.Row(0).ValueEdit, Qt::LeftButton);
        QTest::keyClicks(w.Row(0).ValueEdit, "42");
        const std::unique_ptr<QMimeData> data(FileUrls({kCalcFile}));

        w.host.answers = {zorvik::Answer::No};
        QVERIFY(DragAndDrop(w.window.get(), data.get()));
        QCOMPARE(w.host.questions, std::vector<std::string>{"Данные будут уничтожены!Продолжаем?"});
        QCOMPARE(w.Row(0).ValueEdit->text(), QString("42"));
        QCOMPARE(w.Row(4).ValueEdit->text(), QString());

        w.host.answers = {zorvik::Answer::Yes};
        QVERIFY(DragAndDrop(w.window.get(), data.get()));
        QCOMPARE(w.host.questions.size(), std::size_t(2));
        QCOMPARE(w.Row(0).ValueEdit->text(), QString());
        QCOMPARE(w.Row(4).ValueEdit->text(), QString("12"));
    }

    // Several files, a remote address, plain text: the window does not take them and nothing loads.
    void otherDropsAreNotTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("two files") << "two files";
        QTest::newRow("a remote address") << "remote";
        QTest::newRow("plain text") << "text";
    }
    void otherDropsAreNotTaken() {
        QFETCH(QString, kind);
        MainWindowFixture w;
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        std::unique_ptr<QMimeData> data;
        if (kind == "two files") {
            data.reset(FileUrls({kCalcFile, kCalcFile}));
        } else {
            data = std::make_unique<QMimeData>();
            if (kind == "remote")
                data->setUrls({QUrl("https://example.org/sum_cr.txt")});
            else
                data->setText(kCalcFile);
        }
        QVERIFY(!DragAndDrop(w.window.get(), data.get()));
        QCOMPARE(w.Row(4).ValueEdit->text(), QString());
        QCOMPARE(w.Sheet().CalcFileName, std::string());
        QVERIFY(w.host.questions.empty());
        QVERIFY(w.host.messages.empty());
    }
};

QTEST_MAIN(TestFileDrop)
#include "test_file_drop.moc"
