// Where "Sett" is read and written: beside a writable program, else in the user's configuration folder.
#include "ui/common/settings_location.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The test table stores its cells by meta type, so addColumn and QFETCH need SettingsPlace to be
// registered.
Q_DECLARE_METATYPE(SettingsPlace)

namespace {

// The content is one valid settings line, though the tests here look only at whether the file
// exists. QVERIFY returns from this helper alone, so after a failed open the calling test still
// runs on.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("num_edit|40|\r");
}

} // namespace

class TestSettingsLocation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Test mode has to be on before the first removal: it redirects the standard paths, so the
        // recursive delete hits a test folder and not the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
        QDir(UserSettingsFolder()).removeRecursively();
    }
    // Runs after each test and each data row, since several tests start from the state in which
    // the user has no file.
    void cleanup() { QDir(UserSettingsFolder()).removeRecursively(); }

    void places_data() {
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<bool>("programHasSett");
        QTest::addColumn<bool>("userHasSett");
        QTest::addColumn<SettingsPlace>("read");
        QTest::addColumn<SettingsPlace>("write");
        const auto P = SettingsPlace::ProgramFolder;
        const auto U = SettingsPlace::UserFolder;
        QTest::newRow("portable copy with its file") << true << true << false << P << P;
        QTest::newRow("portable copy, first start") << true << false << false << P << P;
        QTest::newRow("portable copy ignores a user file") << true << false << true << P << P;
        QTest::newRow("installed, first start") << false << false << false << U << U;
        // The one row where the two places differ: the defaults are read beside the program, but a
        // save goes to the user's folder.
        QTest::newRow("installed with a file beside it") << false << true << false << P << U;
        QTest::newRow("installed, the user saved") << false << false << true << U << U;
        QTest::newRow("installed, the user's file wins") << false << true << true << U << U;
    }
    // A writable program folder decides both places at once. Otherwise reading prefers the user's
    // file, then the program's, and falls back to the user folder when neither exists, while
    // writing goes to the user folder.
    void places() {
        QFETCH(bool, programWritable);
        QFETCH(bool, programHasSett);
        QFETCH(bool, userHasSett);
        QFETCH(SettingsPlace, read);
        QFETCH(SettingsPlace, write);
        QCOMPARE(SettingsReadPlace(programWritable, programHasSett, userHasSett), read);
        QCOMPARE(SettingsWritePlace(programWritable), write);
    }

    void writableProgramFolderKeepsTheFileBesideIt() {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QCOMPARE(SettingsReadFolder(program.path()), program.path());
        QCOMPARE(SettingsWriteFolder(program.path()), program.path());
        // Asking for either folder must not create the user folder as a side effect when the
        // program folder is used.
        QVERIFY(!QDir(UserSettingsFolder()).exists());
    }

    // An installed program's folder may be writable (root runs it): it is read, never written.
    void installedProgramReadsItsFolderAndWritesTheUserFolder() {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        // The temporary folder is writable, so it is the marker file alone that turns it into an
        // installed one.
        Touch(QDir(program.path()).filePath(kInstalledMarker));
        QVERIFY(IsInstalledFolder(program.path()));
        QCOMPARE(SettingsReadFolder(program.path()), UserSettingsFolder()); // nothing anywhere yet
        Touch(QDir(program.path()).filePath("Sett"));
        QCOMPARE(SettingsReadFolder(program.path()), program.path()); // the defaults beside it
        const QString user = SettingsWriteFolder(program.path());
        QCOMPARE(user, UserSettingsFolder());
        Touch(QDir(user).filePath("Sett"));
        QCOMPARE(SettingsReadFolder(program.path()), user);
        // Only the two files made by this test may be there. Sorting without regard to case puts
        // "installed" before "Sett"; by character code the capital S would come first.
        QCOMPARE(QDir(program.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"installed", "Sett"}));
    }
    void portableFolderIsNotInstalled() { QVERIFY(!IsInstalledFolder(QDir::tempPath() + "/no-such-folder")); }

    void programFolderThatCannotBeWrittenUsesTheUserFolder() {
        QTemporaryDir base;
        const QString program = base.filePath("missing"); // no folder there: nothing can be written
        QCOMPARE(SettingsReadFolder(program), UserSettingsFolder()); // no file yet: built-in settings
        const QString user = SettingsWriteFolder(program);
        QCOMPARE(user, UserSettingsFolder());
        // SettingsWriteFolder has to create the folder, because QFile does not create missing
        // folders and the write below would fail.
        QVERIFY(QDir(user).exists());
        Touch(QDir(user).filePath("Sett"));
        QCOMPARE(SettingsReadFolder(program), user);
    }
};

QTEST_MAIN(TestSettingsLocation)
#include "test_settings_location.moc"
