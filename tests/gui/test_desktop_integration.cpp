// What the desktop learns about the program: the desktop entry the window belongs to, the MIME type of
// calculation files, and the screenshot the AppStream metainfo shows (made here: run with
// ZORVIK_WRITE_SCREENSHOT=1 to draw docs/screenshot.png again).
#include "main_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ProjectFile(const char* relative) {
    return QFileInfo(QString(__FILE__)).dir().absoluteFilePath(QString("../../") + relative);
}

QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestDesktopIntegration : public QObject {
    Q_OBJECT

    QTemporaryDir data_; // an XDG data folder holding the program's MIME package

private slots:
    void initTestCase() {
        // Before the first look into the MIME database, which reads the folders once.
        QVERIFY(QDir().mkpath(data_.filePath("mime/packages")));
        QVERIFY(QFile::copy(ProjectFile("resources/zorvik-mime.xml"),
                            data_.filePath("mime/packages/zorvik.xml")));
        qputenv("XDG_DATA_DIRS", (data_.path() + ":/usr/local/share:/usr/share").toUtf8());
    }

    void windowBelongsToTheDesktopEntry() {
        MainWindowFixture f;
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("zorvik"));
        const QString entry = ReadAll(ProjectFile("resources/zorvik.desktop"));
        QVERIFY(entry.contains(QRegularExpression("^Exec=zorvik %f$", QRegularExpression::MultilineOption)));
        QVERIFY(entry.contains(QRegularExpression("^Icon=zorvik$", QRegularExpression::MultilineOption)));
        QVERIFY(entry.contains(QRegularExpression("^MimeType=application/x-zorvik-calculation;$",
                                                  QRegularExpression::MultilineOption)));
    }

    // A calculation file is told from other text by its first bytes "cou->". A known extension decides
    // by itself, as the desktop's own rules want: "sum.txt" stays plain text to every reader of the
    // database (a "*.txt" pattern of the program's own would make Qt take every text file for a
    // calculation).
    void calculationFilesHaveTheirOwnType_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        QTest::newRow("a saved calculation")
            << "sum" << QByteArray("cou->3\rround->false|2\rstart->\r") << "application/x-zorvik-calculation";
        QTest::newRow("an unknown extension")
            << "sum.calc" << QByteArray("cou->1\r") << "application/x-zorvik-calculation";
        QTest::newRow("plain text") << "notes" << QByteArray("cou- is not enough\n") << "text/plain";
        QTest::newRow("the header later in the file") << "late" << QByteArray(" cou->1\r") << "text/plain";
        QTest::newRow("the .txt name decides") << "sum.txt" << QByteArray("cou->1\r") << "text/plain";
    }
    void calculationFilesHaveTheirOwnType() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QTemporaryDir folder;
        Write(folder.filePath(name), content);
        const QMimeType found = QMimeDatabase().mimeTypeForFile(folder.filePath(name));
        QCOMPARE(found.name(), type);
        QVERIFY(found.inherits("text/plain"));
        if (type == "application/x-zorvik-calculation")
            QCOMPARE(found.comment(), QStringLiteral("Zorvik calculation"));
    }

    // The screenshot of the metainfo: a sum of two numbers, drawn by the window itself.
    void screenshotIsTheWindowsOwn() {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::keyClicks(f.Row(0).ValueEdit, "12.5");
        QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
        QTest::keyClicks(f.Row(1).ValueEdit, "7.5");
        QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
        QTest::keyClicks(f.Row(2).ValueEdit, "+");
        QCoreApplication::processEvents();
        QCOMPARE(f.Row(2).ValueEdit->text(), QStringLiteral("20"));
        const QImage shot = f.window->grab().toImage();
        const QString path = ProjectFile("docs/screenshot.png");
        if (qEnvironmentVariableIntValue("ZORVIK_WRITE_SCREENSHOT") == 1) QVERIFY(shot.save(path, "PNG"));
        const QImage committed(path);
        QVERIFY2(!committed.isNull(), "docs/screenshot.png: run with ZORVIK_WRITE_SCREENSHOT=1");
        QCOMPARE(committed.size(), shot.size());
        const QString metainfo = ReadAll(ProjectFile("resources/zorvik.metainfo.xml"));
        QVERIFY(
            metainfo.contains(QString("width=\"%1\" height=\"%2\"").arg(shot.width()).arg(shot.height())));
    }
};

QTEST_MAIN(TestDesktopIntegration)
#include "test_desktop_integration.moc"
