// The byte view TForm12: loading a binary line into the group edits, the transfer back and the keys.
#include "main_window_fixture.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/session_fixture.h"
#include "ui/common/picture_set.h"
#include "windows/ui/byte_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives one byte view form through a chain of tests, then opens it again from the main window.
// The slots of the first class share the form, the sheet fixture and the refresh counter, so each
// starts from what the slots before it left behind and their order matters: the refusal is tested
// while no form exists, the layout test opens the form, and later tests read and edit it through
// Form12. Values reach the sheet directly through the fixture, while the form is worked with real
// key and mouse events. The second class goes the whole way by keyboard in a fresh main window.
struct Fixture : zorvik::testing_support::SessionFixture<> {
    void SetBinary(int i, const std::string& text) {
        sheet.InputLines[i].ValueEdit.text = text;
        sheet.InputLines[i].OpCode = "<#01>";
        sheet.InputLines[i].Notation = "<#01>";
    }
};

} // namespace

class TestByteView : public QObject {
    Q_OBJECT

    PictureSet pictures_;
    std::unique_ptr<Fixture> f_;
    // Counts the calls of the callback given to the view, so a test can tell that a transfer
    // reported its change.
    int refreshes_ = 0;

    // The callback captures this object, so the object has to outlive the form; main deletes the
    // form while the object still exists.
    TForm12* Open() {
        return OpenByteView(
            nullptr, f_->s, [this] { ++refreshes_; }, pictures_);
    }

private slots:
    // Qt Test runs this once, before the first test slot. The empty reporter is set before the
    // pictures are registered, so one that is not found causes no report.
    void initTestCase() {
        pictures_.SetNotFoundReporter([](const QString&) {});
        RegisterPictures(pictures_);
        f_ = std::make_unique<Fixture>();
    }

    void opensOnlyOnABinaryLine() {
        f_->sheet.CurLineIndex = 5;
        f_->sheet.InputLines[5].OpCode = "<#10>";
        QVERIFY(Open() == nullptr);
        QVERIFY(Form12 == nullptr);
    }

    // Group 0 holds the lowest digits and sits at the bottom right; group 15 sits at the top left,
    // 171 pixels further left and 72 higher. An edit takes at most four characters, one group of
    // binary digits.
    void layoutOfTheWindow() {
        f_->SetBinary(0, "10 1101 1001");
        f_->sheet.CurLineIndex = 0;
        TForm12* view = Open();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QString("Байты"));
        QCOMPARE(view->size(), QSize(234, 120));
        QCOMPARE(view->GroupEdits[15]->geometry(), QRect(23, 2, 34, 20));
        QCOMPARE(view->GroupEdits[0]->geometry(), QRect(171 + 23, 74, 34, 20));
        QCOMPARE(view->GroupLabels[12]->text(), QString("12-"));
        QCOMPARE(view->TransferButton->geometry(), QRect(23, 98, 90, 20));
        QCOMPARE(view->CloseButton->geometry(), QRect(118, 98, 90, 20));
        QCOMPARE(view->GroupEdits[0]->maxLength(), 4);
        view->grab().save("byte_view.png");
    }

    void loadsTheGroupsFromTheRight() {
        TForm12* view = Form12;
        QCOMPARE(view->GroupEdits[0]->text(), QString("1001"));
        QCOMPARE(view->GroupEdits[1]->text(), QString("1101"));
        QCOMPARE(view->GroupEdits[2]->text(), QString("10"));
        QCOMPARE(view->GroupEdits[3]->text(), QString(""));
        QCOMPARE(view->ByteViewLine(), 0);
    }

    void keysOfTheGroupEdits() {
        TForm12* view = Form12;
        // An edit has the focus only while its window is active, so the hasFocus checks below need
        // this wait.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        view->GroupEdits[15]->setFocus();
        // Minus moves to the next lower group and plus to the next higher one, and the sign does
        // not enter the text. At group 0 and group 15 there is nowhere further to go, so the focus
        // stays.
        QTest::keyClick(view->GroupEdits[15], '-');
        QVERIFY(view->GroupEdits[14]->hasFocus());
        QCOMPARE(view->GroupEdits[15]->text(), QString(""));
        // Characters other than 0 and 1 are refused, so the edit is still empty when the valid
        // digits follow.
        QTest::keyClick(view->GroupEdits[14], '2');
        QTest::keyClick(view->GroupEdits[14], 'a');
        QCOMPARE(view->GroupEdits[14]->text(), QString(""));
        QTest::keyClick(view->GroupEdits[14], '1');
        QTest::keyClick(view->GroupEdits[14], '0');
        QCOMPARE(view->GroupEdits[14]->text(), QString("10"));
        // Emptying group 14 again matters beyond this test: the next slot transfers the groups and
        // expects digits only in the lowest three.
        QTest::keyClick(view->GroupEdits[14], Qt::Key_Backspace);
        QTest::keyClick(view->GroupEdits[14], Qt::Key_Backspace);
        QCOMPARE(view->GroupEdits[14]->text(), QString(""));
        view->GroupEdits[3]->setFocus();
        QTest::keyClick(view->GroupEdits[3], '+');
        QVERIFY(view->GroupEdits[4]->hasFocus());
        view->GroupEdits[0]->setFocus();
        QTest::keyClick(view->GroupEdits[0], '-');
        QVERIFY(view->GroupEdits[0]->hasFocus());
        view->GroupEdits[15]->setFocus();
        QTest::keyClick(view->GroupEdits[15], '+');
        QVERIFY(view->GroupEdits[15]->hasFocus());
    }

    // The transfer writes the groups into the line that was loaded last, even when another line is
    // current by then, in the line's display form.
    void transferWritesTheLoadedLine() {
        TForm12* view = Form12;
        view->GroupEdits[2]->setText("11");
        f_->sheet.CurLineIndex = 7;
        refreshes_ = 0;
        QTest::mouseClick(view->TransferButton, Qt::LeftButton);
        const zorvik::listRec& line = f_->sheet.InputLines.Peek(0);
        QCOMPARE(QString::fromStdString(line.ValueEdit.text), QString("11 1101 1001"));
        QVERIFY(line.ValueEdit.modified);
        QCOMPARE(refreshes_, 1);
        QCOMPARE(QString::fromStdString(f_->sheet.InputLines.Peek(7).ValueEdit.text), QString(""));
    }

    void closeHidesAndTheNextOpeningReloads() {
        TForm12* view = Form12;
        QTest::mouseClick(view->CloseButton, Qt::LeftButton);
        QVERIFY(!view->isVisible());
        f_->SetBinary(3, "101");
        f_->sheet.CurLineIndex = 3;
        QCOMPARE(Open(), view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->ByteViewLine(), 3);
        QCOMPARE(view->GroupEdits[0]->text(), QString("101"));
        // The edits above the shorter value are emptied, so a transfer gives the value back unchanged.
        QCOMPARE(view->GroupEdits[1]->text(), QString(""));
        QCOMPARE(view->GroupEdits[2]->text(), QString(""));
        QTest::mouseClick(view->TransferButton, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(f_->sheet.InputLines.Peek(3).ValueEdit.text), QString("101"));
    }
};

// F6 in a binary line of the main window opens the view on that line; in another line it does not.
class TestByteViewFromTheSheet : public QObject {
    Q_OBJECT
private slots:
    void f6OpensTheViewOnABinaryLine() {
        MainWindowFixture f;
        f.window->show();
        QLineEdit* edit = f.Row(0).ValueEdit;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_F6);
        // The first line is decimal, so F6 must not create a form. This also relies on main having
        // deleted the form of the first class.
        QVERIFY(Form12 == nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
        QLineEdit* second = f.Row(1).ValueEdit;
        // Ctrl with the keypad 0 turns the second line binary, as the code check below confirms.
        QTest::keyClick(second, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(QString::fromStdString(f.Sheet().InputLines.Peek(1).OpCode), QString("<#01>"));
        // The digits are typed without spaces and not confirmed with Return, yet the view must
        // find them: 1011011001 splits into 10, 1101 and 1001.
        QTest::keyClicks(second, "1011011001");
        QTest::keyClick(second, Qt::Key_F6);
        QVERIFY(Form12);
        QVERIFY(Form12->isVisible());
        QCOMPARE(Form12->ByteViewLine(), 1);
        QCOMPARE(Form12->y(), f.window->frameGeometry().top());
        QCOMPARE(Form12->GroupEdits[0]->text(), QString("1001"));
        QCOMPARE(Form12->GroupEdits[1]->text(), QString("1101"));
        QCOMPARE(Form12->GroupEdits[2]->text(), QString("10"));
        Form12->GroupEdits[2]->setText("11");
        QTest::mouseClick(Form12->TransferButton, Qt::LeftButton);
        QCOMPARE(second->text(), QString("11 1101 1001"));
    }
};

// Two test classes run in one program, hence a main of its own. The application object comes first
// because widgets need it. The form is deleted between the runs so that the second class starts
// without one, and the summed failures make the exit code nonzero if either class fails.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestByteView view;
    TestByteViewFromTheSheet sheet;
    int failures = QTest::qExec(&view, argc, argv);
    delete Form12;
    failures += QTest::qExec(&sheet, argc, argv);
    return failures;
}

#include "test_byte_view.moc"
