// The byte view as it is used: every group edit shows a full group of digits without clipping it.
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/session_fixture.h"
#include "ui/common/picture_set.h"
#include "windows/ui/byte_view.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

namespace {

using Fixture = zorvik::testing_support::SessionFixture<>;

// The width a line edit has for its text: its contents rectangle less its text margins and the edit's own
// fixed inner margin of 2 pixels on each side.
int TextRoom(QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

} // namespace

class TestQaByteView : public QObject {
    Q_OBJECT

    PictureSet pictures_;

private slots:
    void initTestCase() {
        pictures_.SetNotFoundReporter([](const QString&) {});
        RegisterPictures(pictures_);
    }

    void aFullGroupFitsItsEdit() {
        Fixture f;
        f.sheet.CurLineIndex = 0;
        f.sheet.InputLines[0].ValueEdit.text = "0011 1111 0010";
        f.sheet.InputLines[0].OpCode = "<#01>";
        f.sheet.InputLines[0].Notation = "<#01>";
        TForm12* form = OpenByteView(
            nullptr, f.s, [] {}, pictures_);
        QVERIFY(form != nullptr);
        for (QLineEdit* edit : form->GroupEdits) {
            const int needed = edit->fontMetrics().horizontalAdvance(QString(edit->maxLength(), QChar('0')));
            QVERIFY2(needed <= TextRoom(edit),
                     qPrintable(QString("needs %1, has %2").arg(needed).arg(TextRoom(edit))));
        }
        QCOMPARE(form->GroupEdits[2]->text(), QString("0011"));
        delete form;
    }
};

QTEST_MAIN(TestQaByteView)
#include "test_qa_byte_view.moc"
