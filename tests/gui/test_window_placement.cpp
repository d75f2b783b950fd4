// Where the program's windows stand and which is on top: a window its placement puts partly off the
// screen is moved just inside the work area, one that fits stays where its placement puts it; questions,
// message boxes and the settings window after a save stand above the program's other windows.
#include "main_window_fixture.h"

#include "config/ui/settings_window.h"
#include "panel/func_panel.h"
#include "ui/common/button_cus.h"
#include "ui/common/placement.h"
#include "windows/ui/message_window.h"
#include "windows/ui/reference.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// What a modal box looked like when it came up, and the click that closed it.
struct BoxSeen {
    bool shown = false;
    bool onTop = false;
    bool active = false;
    QWidget* parent = nullptr;
};

// Watches for the next modal box; once it is the active window (or has waited for it), notes its state
// and clicks the button with `caption` (any button when empty).
void AnswerNextBox(BoxSeen& seen, const QString& caption) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, caption, waited] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (QApplication::activeWindow() != box && ++*waited < 100) return;
        timer->stop();
        timer->deleteLater();
        seen.shown = true;
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.active = QApplication::activeWindow() == box;
        seen.parent = box->parentWidget();
        QAbstractButton* button = box->buttons().value(0);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) button = b;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    timer->start();
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void insideArea_data();
    void insideArea();
    void windowsBesideTheMainWindow_data();
    void windowsBesideTheMainWindow();
    void mainWindowTallerThanTheWorkArea();
    void questionAboveTheMessageWindow();
    void settingsWindowInFrontAfterSaving();
};

void TestWindowPlacement::insideArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("place");
    const QRect area(0, 30, 800, 570);
    QTest::newRow("fits: stays") << QRect(100, 40, 300, 200) << QPoint(100, 40);
    QTest::newRow("off the left edge") << QRect(-315, 46, 300, 200) << QPoint(0, 46);
    QTest::newRow("off the right edge") << QRect(700, 46, 300, 200) << QPoint(500, 46);
    QTest::newRow("above the work area") << QRect(100, -60, 300, 200) << QPoint(100, 30);
    QTest::newRow("below the work area") << QRect(100, 500, 300, 200) << QPoint(100, 400);
    QTest::newRow("taller than the area: top in sight") << QRect(100, -60, 300, 700) << QPoint(100, 30);
    QTest::newRow("wider than the area: left in sight") << QRect(-20, 40, 900, 200) << QPoint(0, 40);
}

void TestWindowPlacement::insideArea() {
    QFETCH(QRect, frame);
    QFETCH(QPoint, place);
    QCOMPARE(InsideArea(frame, QRect(0, 30, 800, 570)), place);
}

void TestWindowPlacement::windowsBesideTheMainWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("atLeftEdge");
    for (const char* w : {"function panel", "quick reference"}) {
        QTest::newRow(qPrintable(QString(w) + ", main window at the left edge")) << QString(w) << true;
        QTest::newRow(qPrintable(QString(w) + ", room on the left")) << QString(w) << false;
    }
}

// The function panel (320 wide) and the quick reference (315 to the left) stand to the left of the main
// window at its top; with the main window at the screen's left edge they would start at x = -320 / -315.
void TestWindowPlacement::windowsBesideTheMainWindow() {
    QFETCH(QString, window);
    QFETCH(bool, atLeftEdge);
    MainWindowFixture f;
    f.window->show();
    const QRect area = WorkArea();
    // The quick reference is as wide as its rows: room on its left means room for that width.
    int room = 400;
    if (window != "function panel") {
        QWidget* probe = OpenReferenceWindow(f.window.get(), f.state->settings, f.state->texts,
                                             f.state->windows.Pictures());
        QVERIFY(probe);
        room = std::max(room, probe->width() + 15 + 20);
        probe->close();
    }
    f.window->move(atLeftEdge ? area.left() : area.left() + room, area.top() + 10);
    const QRect frame = f.window->frameGeometry();
    QWidget* w = nullptr;
    int placed = 0;
    if (window == "function panel") {
        w = OpenFunctionPanel(*f.window);
        placed = frame.left() - 320 - 2 * Form3->FrameWidth;
    } else {
        w = OpenReferenceWindow(f.window.get(), f.state->settings, f.state->texts,
                                f.state->windows.Pictures());
        placed = frame.left() - 15 - w->width();
    }
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->y(), frame.top());
    QCOMPARE(w->x(), atLeftEdge ? area.left() : placed);
    QVERIFY(area.contains(w->frameGeometry()));
}

// At a large scale the main window is taller than the work area: centred, its top (menu and title) would
// be above the screen; it stands at the work area's top instead.
void TestWindowPlacement::mainWindowTallerThanTheWorkArea() {
    MainWindowFixture f({"yes_mash|true|", "edit_up|100|", "num_view|32|"});
    const QRect area = WorkArea();
    QVERIFY2(f.window->height() > area.height(), "the scaled window is taller than the offscreen screen");
    QCOMPARE(f.window->frameGeometry().top(), area.top());
    QVERIFY(f.window->frameGeometry().left() >= area.left());
}

// A progress notice in the message window (which stays on top of the program's windows) and then a
// question: the question stands above the notice, active, so its buttons can be seen and clicked.
void TestWindowPlacement::questionAboveTheMessageWindow() {
    MainWindowFixtureWith<QtHost> f;
    QVERIFY(f.ShowActive());
    f.host.ShowMsg("Сортировка|строка 1");
    QVERIFY(Form11 && Form11->isVisible());
    QVERIFY(Form11->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    BoxSeen seen;
    AnswerNextBox(seen, "Нет");
    const zorvik::Answer answer =
        f.host.Ask("Сохранить данные?А?!", zorvik::QuestionButtons::YesNo, zorvik::Answer::Yes);
    QCOMPARE(answer, zorvik::Answer::No);
    QVERIFY(seen.shown);
    QVERIFY(seen.onTop);
    QVERIFY(seen.active);
    f.host.HideMsg();
}

// Saving the settings reports it in a box; once the box is closed, the settings window is in front
// again, not behind the main window.
void TestWindowPlacement::settingsWindowInFrontAfterSaving() {
    MainWindowFixtureWith<QtHost> f;
    QVERIFY(f.ShowActive());
    QVERIFY(f.state->windows.Open(zorvik::WindowId::Settings, *f.window));
    TForm5* settings = Form5;
    settings->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(settings));

    BoxSeen seen;
    AnswerNextBox(seen, QString());
    ButG* save = settings->SaveButtons[0];
    QTest::mouseClick(save->Face, Qt::LeftButton, {}, save->Face->rect().center());
    QVERIFY(seen.shown);
    QVERIFY(seen.onTop);
    QCOMPARE(seen.parent, static_cast<QWidget*>(settings));
    QTest::qWait(50);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(settings));
    settings->close();
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
