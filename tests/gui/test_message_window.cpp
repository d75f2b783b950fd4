// The message window: its layout on show, the lines it rebuilds, SetMsgLine and the closing button.
#include "windows/ui/message_window.h"

#include "ui/common/picture_set.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// The distance between two lines' tops: 10 pixels, or the window font's taller line spacing.
int Pitch() {
    // The font is read on each call, so Form11 must exist. A line spacing of 17 gives 17, one of 8
    // gives 10.
    return std::max(10, QFontMetrics(Form11->font()).lineSpacing());
}

} // namespace

// Checks one shared window, reached through the global Form11, which lives from initTestCase to
// cleanupTestCase. Each test calls ShowMsg and compares the labels, the sizes and the button with
// values worked out from the font, since fonts differ between machines. HideMsg runs after every
// test and data row, so a message left open does not reach the next one.
class TestMessageWindow : public QObject {
    Q_OBJECT

    PictureSet pictures_;

private slots:
    void initTestCase() {
        // The reporter is set before the pictures are registered, so a missing one reported from
        // then on aborts the whole run. The "%s" keeps percent signs in the message from being
        // read as formats.
        pictures_.SetNotFoundReporter([](const QString& message) { qFatal("%s", qPrintable(message)); });
        RegisterPictures(pictures_);
        // The pointer is not kept here: the constructor sets Form11, which the next check
        // confirms. The window is deleted in cleanupTestCase, before the pictures_ member it was
        // given goes away.
        new TForm11(nullptr, &pictures_);
        QVERIFY(Form11 != nullptr);
    }
    void cleanupTestCase() { delete Form11; }
    void cleanup() { Form11->HideMsg(); }

    // Being the first test slot, it sees the window as the constructor left it, before any ShowMsg
    // or HideMsg.
    void startsHiddenWithItsFixedTraits() {
        QVERIFY(!Form11->isVisible());
        QVERIFY(Form11->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(Form11->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(Form11->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form11->OkButton->text(), QString::fromUtf8("Да...!"));
        QVERIFY(!Form11->windowIcon().isNull());
        QVERIFY(Form11->MsgLines.isEmpty());
    }

    // The heights and button tops assume a pitch of 10 pixels: 65 and 35 for one line, and 10 more
    // for each further line. workedSizes corrects them for the real font.
    void workedSizes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("buttonTop");
        QTest::newRow("one line") << QString::fromUtf8("Ошибка в данных!") << QString()
                                  << QStringList{QString::fromUtf8("Ошибка в данных!")} << 65 << 35;
        // The closing bar ends the second line and does not start an empty third one. An empty
        // piece between two bars, as in a||c below, does count as a line.
        QTest::newRow("two lines") << QString::fromUtf8("первая|вторая|") << QStringLiteral("|")
                                   << QStringList{QString::fromUtf8("первая"), QString::fromUtf8("вторая")}
                                   << 75 << 45;
        QTest::newRow("empty separator keeps the bar")
            << QStringLiteral("a|b") << QString() << QStringList{QStringLiteral("a|b")} << 65 << 35;
        QTest::newRow("empty piece between")
            << QStringLiteral("a||c") << QStringLiteral("|") << QStringList{"a", "", "c"} << 85 << 55;
        QTest::newRow("no separator in text shown once")
            << QStringLiteral("abc") << QStringLiteral("|") << QStringList{"abc"} << 65 << 35;
    }
    void workedSizes() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, lines);
        QFETCH(int, height);
        QFETCH(int, buttonTop);
        // The third argument decides whether the button shows: 1 here, 0 in the tests that expect
        // it hidden. The last one is 0 for a call that returns at once and 1 for a modal one.
        Form11->ShowMsg(text, QString::fromUtf8("Сообщение"), 1, separator, 0);
        QVERIFY(Form11->isVisible());
        QCOMPARE(Form11->MsgLines.size(), lines.size());
        const QFontMetrics metrics(Form11->font());
        for (int i = 0; i < lines.size(); ++i) {
            QLabel* label = Form11->MsgLines[i];
            QCOMPARE(label->text(), lines[i]);
            // Only the width follows the text, so an empty line has width 0. With a pitch of 17
            // the second label starts at 12 + 17 = 29.
            QCOMPARE(label->geometry(), QRect(2, 12 + Pitch() * i, metrics.horizontalAdvance(lines[i]), 20));
        }
        // Each line after the first adds the pitch's excess over 10: two lines at a pitch of 17
        // give 75 + 7 = 82.
        QCOMPARE(Form11->height(), height + (Pitch() - 10) * (lines.size() - 1));
        QCOMPARE(Form11->width(), 204);
        QVERIFY(Form11->OkButton->isVisible());
        QCOMPARE(Form11->OkButton->geometry(),
                 QRect(204 / 2 - 15, buttonTop + (Pitch() - 10) * (lines.size() - 1), 50, 20));
        QCOMPARE(Form11->windowTitle(), QString::fromUtf8("Сообщение"));
    }

    void placesTheCornerNearTheScreenCentre() {
        // In UTF-8 this is 10 digits, 2 bars and 3 letters of two bytes, 18 in all, so the shift
        // is 9. Counting characters would give 15 / 2 = 7.
        const QString text = QString::fromUtf8("0123456789|абв|");
        Form11->ShowMsg(text, QString(), 0, QStringLiteral("|"), 0);
        const QSize screen = Form11->screen()->size();
        // The shift is half the length in bytes: the Cyrillic letters count twice.
        QCOMPARE(Form11->Layout().window.left, zorvik::HalfRoundedToEven(screen.width()) - 18 / 2);
        QCOMPARE(Form11->Layout().window.top, zorvik::HalfRoundedToEven(screen.height()));
        QVERIFY(!Form11->OkButton->isVisible());
    }

    void wideCaptionWidensTheWindow() {
        const QString caption(60, QLatin1Char('W'));
        Form11->ShowMsg(QStringLiteral("x"), caption, 1, QString(), 0);
        // The caption is wider than the text here and sets the width, with 4 pixels added. A
        // caption of 660 pixels gives 664, and the button starts at 332 - 15 = 317.
        QCOMPARE(Form11->width(), QFontMetrics(Form11->font()).horizontalAdvance(caption) + 4);
        QCOMPARE(Form11->OkButton->x(), Form11->width() / 2 - 15);
    }

    void setMsgLineChangesOnlyAnExistingLine() {
        Form11->ShowMsg(QString::fromUtf8("Обнаруженно объектов 3|Обработано - 0|Ожидайте!|"), QString(), 0,
                        QStringLiteral("|"), 0);
        QCOMPARE(Form11->MsgLines.size(), 3);
        Form11->SetMsgLine(QString::fromUtf8("Готово!"), 2);
        QCOMPARE(Form11->MsgLines[2]->text(), QString::fromUtf8("Готово!"));
        // Indexes start at 0, so 3 is just past the last of three lines and must neither change
        // nor add a label. The next call uses the overload that takes the index first.
        Form11->SetMsgLine(QStringLiteral("nothing"), 3);
        Form11->SetMsgLine(1, QString::fromUtf8("Обработано - 123456789"));
        QCOMPARE(Form11->MsgLines[0]->text(), QString::fromUtf8("Обнаруженно объектов 3"));
        QCOMPARE(Form11->MsgLines[1]->text(), QString::fromUtf8("Обработано - 123456789"));
        QCOMPARE(Form11->findChildren<QLabel*>().size(), 3);
        // A longer progress text is not cut.
        QVERIFY(Form11->MsgLines[1]->width() >=
                QFontMetrics(Form11->font()).horizontalAdvance(Form11->MsgLines[1]->text()));
    }

    // The progress notice of a data file's maximum: each line's text lies clear of the next line's.
    void progressLinesDoNotOverlap() {
        Form11->ShowMsg(QString::fromUtf8("Обнаруженно объектов 3|Обработано - 3|Готово!|"),
                        QString::fromUtf8("Сообщение"), 1, QStringLiteral("|"), 0);
        QCOMPARE(Form11->MsgLines.size(), 3);
        // The text height is used and not the label's fixed height of 20, because the label boxes
        // may overlap while the text does not: a pitch of 17 puts the next box 3 pixels into the
        // one above.
        const int textHeight = QFontMetrics(Form11->font()).height();
        for (int i = 0; i + 1 < Form11->MsgLines.size(); ++i)
            QVERIFY2(Form11->MsgLines[i]->y() + textHeight <= Form11->MsgLines[i + 1]->y(),
                     qPrintable(QString("line %1 at %2, %3 px high; next at %4")
                                    .arg(i)
                                    .arg(Form11->MsgLines[i]->y())
                                    .arg(textHeight)
                                    .arg(Form11->MsgLines[i + 1]->y())));
        QVERIFY(Form11->OkButton->y() >= Form11->MsgLines.back()->y() + textHeight);
        QVERIFY(Form11->rect().contains(Form11->OkButton->geometry()));
    }

    void secondShowReplacesTheLines() {
        Form11->ShowMsg(QStringLiteral("a|b|c|"), QString(), 0, QStringLiteral("|"), 0);
        QCOMPARE(Form11->MsgLines.size(), 3);
        // The last line's top is at 12 + 2 * Pitch(), and 53 pixels follow it: 85 in all at a
        // pitch of 10. A single line leaves 12 + 53 = 65.
        QCOMPARE(Form11->height(), 12 + 2 * Pitch() + 53);
        Form11->ShowMsg(QStringLiteral("only"), QString(), 1, QStringLiteral("|"), 0);
        QCOMPARE(Form11->MsgLines.size(), 1);
        // Counting child labels catches old ones that were dropped from MsgLines but still belong
        // to the window.
        QCOMPARE(Form11->findChildren<QLabel*>().size(), 1);
        QCOMPARE(Form11->height(), 65);
    }

    void okButtonRemovesTheLinesAndCloses() {
        Form11->ShowMsg(QStringLiteral("a|b"), QString(), 1, QStringLiteral("|"), 0);
        QTest::mouseClick(Form11->OkButton, Qt::LeftButton);
        QVERIFY(!Form11->isVisible());
        QVERIFY(Form11->MsgLines.isEmpty());
        QCOMPARE(Form11->findChildren<QLabel*>().size(), 0);
    }

    void closeBoxThenNewShowStartsWithoutOldLines() {
        Form11->ShowMsg(QStringLiteral("a|b|c"), QString(), 1, QStringLiteral("|"), 0);
        // Closing skips the button, so the lines are not checked here, only that the next message
        // shows a single label.
        Form11->close();
        QVERIFY(!Form11->isVisible());
        Form11->ShowMsg(QStringLiteral("z"), QString(), 1, QStringLiteral("|"), 0);
        QCOMPARE(Form11->findChildren<QLabel*>().size(), 1);
    }

    void modalShowReturnsWhenClosed() {
        bool seen = false;
        // The modal ShowMsg does not return until the window closes, so the click is queued
        // beforehand and runs in its event loop. The captured seen outlives that call, and it
        // stays false if the callback did not run before ShowMsg returned.
        QTimer::singleShot(0, Form11, [&seen] {
            seen = Form11->isVisible() && Form11->MsgLines.size() == 1;
            Form11->OkButton->click();
        });
        Form11->ShowMsg(QString::fromUtf8("Ошибка в данных!"), QString::fromUtf8("Сообщение"), 1, QString(),
                        1);
        QVERIFY(seen);
        QVERIFY(!Form11->isVisible());
        QVERIFY(Form11->MsgLines.isEmpty());
    }
};

QTEST_MAIN(TestMessageWindow)
#include "test_message_window.moc"
