// The main window as the user sees it: grabbed at start and after a small calculation. With
// ZORVIK_SCREENSHOT_DIR set, the pictures are saved there to be looked at.
#include "main_window_fixture.h"

#include "sheet/core/evaluate.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Drives the main window with simulated keys and clicks, checks a few results and grabs pictures
// for the eye. QTest runs the two slots in declaration order, and each builds its own fixture or
// host, so neither relies on the other. The first checks the fresh layout, types a sum, applies
// function codes to later lines and grabs again. The second answers a modal question from a timer.
// Both pass their pictures to one helper, whose outcome never affects the checks.
class TestMainWindowScreens : public QObject {
    Q_OBJECT
private slots:
    void startAndAfterCalculation();
    void closeQuestion();
};

namespace {

void Save(const QPixmap& pixmap, const char* name) {
    // An unset and an empty variable both end here. The results of mkpath and save are ignored, so
    // a picture that cannot be written does not fail a test.
    const QString dir = qEnvironmentVariable("ZORVIK_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    pixmap.save(QDir(dir).filePath(name));
}

// Whether a picture shows more than one colour inside `rect`.
bool HasContent(const QImage& image, const QRect& rect) {
    // The top left pixel is the reference, so one flat colour gives false. QRect's right() and
    // bottom() are the last pixels inside, hence <=: a width of 270 from x 0 is read from 0 to
    // 269. The rectangle must lie within the image.
    const QRgb first = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

} // namespace

void TestMainWindowScreens::startAndAfterCalculation() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

    const QPixmap start = f.window->grab();
    // The grab is sized in device pixels: at a ratio of 2, a 400 by 300 window gives 800 by 600.
    QCOMPARE(start.size(), f.window->size() * start.devicePixelRatio());
    Save(start, "main_start.png");
    const QImage image = start.toImage();
    // The tool bar, the number column and the calculation label show something.
    QVERIFY(HasContent(image, QRect(0, f.window->menuBar()->height(), 270, 30)));
    QWidget* label = f.window->CalcLabel;
    // geometry() is relative to the parent, so these checks hold only while the label and LineArea
    // sit directly in the central widget.
    QVERIFY(f.window->centralWidget()->rect().contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(f.window->LineArea->geometry()));

    QTest::keyClicks(f.Row(0).ValueEdit, "12.5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    QTest::keyClicks(f.Row(1).ValueEdit, "7.5");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    QTest::keyClicks(f.Row(2).ValueEdit, "+");
    QTest::keyClick(f.Row(2).ValueEdit, Qt::Key_Down);
    QTest::keyClicks(f.Row(3).ValueEdit, "255");
    QTest::keyClick(f.Row(3).ValueEdit, Qt::Key_6, Qt::ControlModifier);
    // 12.5 + 7.5 = 20, and the result takes the place of the + typed in row 2.
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("20"));
    // A header, a square root and a logarithm show the small labels of the operation column.
    auto apply = [&](int line, const char* code) {
        // The line is chosen in the model before the code runs. ApplyCode gets the session and not
        // the window, so the view is refreshed afterwards.
        f.Sheet().CurLineIndex = static_cast<std::uint16_t>(line);
        zorvik::ApplyCode(f.state->session, code);
        f.window->RefreshView();
    };
    QTest::mouseClick(f.Row(5).ValueEdit, Qt::LeftButton);
    apply(5, "zag");
    for (QChar c : QString("Итог")) {
        // keyClicks maps characters to keys through Latin-1, which has no Cyrillic, so each letter
        // is sent as event text with key code 0.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.Row(5).ValueEdit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.Row(5).ValueEdit, &release);
    }
    QCOMPARE(f.Row(5).ValueEdit->text(), QString("Итог"));
    QTest::mouseClick(f.Row(6).ValueEdit, Qt::LeftButton);
    QTest::keyClicks(f.Row(6).ValueEdit, "16");
    QTest::keyClick(f.Row(6).ValueEdit, Qt::Key_Down);
    apply(7, "sqrt$_f");
    QTest::mouseClick(f.Row(8).ValueEdit, Qt::LeftButton);
    QTest::keyClicks(f.Row(8).ValueEdit, "1000");
    QTest::keyClick(f.Row(8).ValueEdit, Qt::Key_Down);
    apply(9, "log10$_f");
    const QPixmap calculation = f.window->grab();
    Save(calculation, "main_calculation.png");
    const int top = f.window->menuBar()->height();
    // Both sides grow by three: with a menu bar of 22 pixels, 270 by 86 becomes 810 by 258.
    Save(calculation.copy(0, 0, 270, top + 64).scaled(810, (top + 64) * 3), "main_bars_zoom.png");
    Save(calculation.copy(0, top + 60, 270, 230).scaled(810, 690), "main_rows_zoom.png");
    f.window->ShowModeBar(true);
    const QPixmap modes = f.window->grab();
    Save(modes.copy(0, 0, 270, top + 64).scaled(810, (top + 64) * 3), "main_modebar_zoom.png");
}

void TestMainWindowScreens::closeQuestion() {
    QtHost host;
    QSize size;
    // Ask blocks until it is answered, so the timer is queued first and fires inside the dialog's
    // own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        size = box->size();
        Save(box->grab(), "close_question.png");
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == "Отмена") b->click();
    });
    const zorvik::Answer a = host.Ask("Данные изменены!Сохранить изволите?Или ну их.(нет это-ну их).",
                                      zorvik::QuestionButtons::YesNoCancel, zorvik::Answer::Cancel);
    QCOMPARE(a, zorvik::Answer::Cancel);
    // A default QSize has width -1, so this also fails if the timer never found a dialog.
    QVERIFY(size.width() > 200);
}

QTEST_MAIN(TestMainWindowScreens)
#include "test_main_window_screens.moc"
