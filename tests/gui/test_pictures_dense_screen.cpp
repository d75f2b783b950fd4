// On a screen of two device pixels per pixel (QT_SCALE_FACTOR=2, set by the test's CTest entry) the
// main window's buttons show the pictures drawn at twice the size, at the place and size of the others.
#include "main_window_fixture.h"

#include "ui/common/button_cus.h"

#include "ui/common/picture_table.h"

#include <QTest>

namespace {

const zorvik::PictureEntry* EntryOf(const QString& name) {
    for (const zorvik::PictureEntry& entry : zorvik::PictureCatalogue())
        if (QString::fromUtf8(entry.name.data(), entry.name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

class TestPicturesDenseScreen : public QObject {
    Q_OBJECT

private slots:
    void toolBarAndBarPicturesAreTheSharpOnes() {
        QVERIFY2(qApp->devicePixelRatio() > 1.0, "run with QT_SCALE_FACTOR=2");
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QList<ButG*> buttons = f.window->findChildren<ButG*>();
        QVERIFY(buttons.size() >= 8);
        for (const ButG* button : buttons) {
            const QPixmap face = button->Face->pixmap();
            QVERIFY2(!face.isNull(), qPrintable(button->objectName()));
            QCOMPARE(face.devicePixelRatio(), 2.0);
            // On the screen the picture is as big as its ordinary drawing.
            const zorvik::PictureEntry* entry = EntryOf(PictureNameOfPath(button->PicturePath()));
            QVERIFY2(entry, qPrintable(button->PicturePath()));
            QCOMPARE(face.deviceIndependentSize().toSize(), QSize(entry->width, entry->height));
        }
    }
};

QTEST_MAIN(TestPicturesDenseScreen)
#include "test_pictures_dense_screen.moc"
