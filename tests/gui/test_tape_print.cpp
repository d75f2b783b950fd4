// The tape on paper: the PDF of a sheet with a header, two blocks, a hexadecimal line and notes holds
// every number, label, value and note in order (read back with pdftotext), on A4 and on Letter without
// any text leaving the page; the menu's print and export items write their files or report the failure.
#include "main_window_fixture.h"

#include "document/calc_file.h"
#include "windows/core/tape.h"
#include "windows/ui/tape_print.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

class TestTapePrint : public QObject {
    Q_OBJECT
private slots:
    void menuItemsCarryTheirTexts();
    void pdfHoldsTheTapeInOrderOnThePage_data();
    void pdfHoldsTheTapeInOrderOnThePage();
    void printerGetsTheSamePages();
    void exportItemsWriteTheirFiles_data();
    void exportItemsWriteTheirFiles();
};

namespace {

using Fixture = MainWindowFixtureWith<RecordingHost>;

const QDate kDate(2026, 12, 21);

// A long note of numbered words, so that it wraps inside its column.
QString LongNote() {
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("слово%1").arg(i);
    return words.join(' ');
}

void LoadTape(Fixture& f) {
    const std::string path = std::string(ZORVIK_TESTS_DIR) + "/golden/export_csv.files/tape.txt";
    bool whole = false;
    zorvik::ReadCalculation(f.state->session, path, &whole);
    QVERIFY(whole);
    f.Sheet().CalcFileName = "tape.txt";
    zorvik::listRec& last = f.Sheet().InputLines[8];
    last.HasNoteEdit = true;
    last.NoteText = LongNote().toStdString();
}

QAction* MenuItem(TForm1& w, const char* name) {
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
    return nullptr;
}

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext places the blanks by the glyphs' positions; the order is compared without them.
QString Simplified(const QString& text) {
    return QString(text).remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

void TestTapePrint::menuItemsCarryTheirTexts() {
    Fixture f;
    QMenu* oper = f.window->menuBar()->findChild<QMenu*>("mnu_oper");
    QVERIFY(oper);
    const std::pair<const char*, const char*> items[] = {
        {"print_sub", "Печать..."}, {"expdf_sub", "Экспорт в PDF..."}, {"excsv_sub", "Экспорт в CSV..."}};
    for (const auto& [key, text] : items) {
        QAction* item = MenuItem(*f.window, key);
        QVERIFY2(item, key);
        QCOMPARE(item->text().remove('&'), QString::fromUtf8(text));
        QVERIFY(oper->actions().contains(item));
    }
}

void TestTapePrint::pdfHoldsTheTapeInOrderOnThePage_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
}

void TestTapePrint::pdfHoldsTheTapeInOrderOnThePage() {
    QFETCH(int, paper);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, script/bootstrap) is needed");
    Fixture f;
    LoadTape(f);
    int pages = 0;
    const QByteArray pdf = TapePdf(f.state->session, QPageSize(QPageSize::PageSizeId(paper)), kDate, &pages);
    QVERIFY(pdf.startsWith("%PDF-"));
    QCOMPARE(pages, 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("tape.pdf");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf);
    }

    // Every text of the tape, in the order of the page: the title, then line by line the number, the
    // label, the value and the note; a header shows its title as a heading, without its label.
    const QString text = Simplified(Run(pdftotext, {"-layout", file, "-"}));
    QStringList expected = {"tape.txt", "21.12.2026"};
    for (const zorvik::TapeRow& row : zorvik::TapeRows(f.Sheet())) {
        for (const std::string* part : {&row.number, &row.label, &row.value}) {
            if (!part->empty() && !(row.heading && part == &row.label))
                expected << QString::fromStdString(*part);
        }
        if (!row.note.empty() && row.number != "009") expected << QString::fromStdString(row.note);
    }
    expected << LongNote().split(' ') << "1 / 1";
    qsizetype at = 0;
    for (const QString& part : expected) {
        const qsizetype found = text.indexOf(Simplified(part), at);
        QVERIFY2(
            found >= 0,
            qPrintable(QStringLiteral("'%1' not found after offset %2 in:\n%3").arg(part).arg(at).arg(text)));
        at = found + Simplified(part).size();
    }

    // No word leaves the page's printable area (15 mm margins: 42.5 points).
    const QString boxes = Run(pdftotext, {"-bbox", file, "-"});
    const QRegularExpression pageBox(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const auto pageMatch = pageBox.match(boxes);
    QVERIFY(pageMatch.hasMatch());
    const double width = pageMatch.captured(1).toDouble();
    const QSizeF points = QPageSize(QPageSize::PageSizeId(paper)).size(QPageSize::Point);
    QVERIFY(qAbs(width - points.width()) < 1);
    const QRegularExpression wordBox(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\""));
    int words = 0;
    for (auto it = wordBox.globalMatch(boxes); it.hasNext(); ++words) {
        const auto m = it.next();
        QVERIFY2(m.captured(1).toDouble() >= 42.0, qPrintable(m.captured(0)));
        QVERIFY2(m.captured(2).toDouble() <= width - 42.0, qPrintable(m.captured(0)));
    }
    QVERIFY(words > 50);
}

// What "Печать..." sends to the printer the dialog chose: here a printer that prints into a file.
void TestTapePrint::printerGetsTheSamePages() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils, script/bootstrap) is needed");
    Fixture f;
    LoadTape(f);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(PaintTape(printer, f.state->session, kDate));
    const QString text = Simplified(Run(pdftotext, {"-layout", dir.filePath("printed.pdf"), "-"}));
    for (const char* part : {"tape.txt", "Счёт17,март", "1234540.391", "Итого,\"безНДС\"", "1A3B2", "1/1"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(text.indexOf("1234540.391") < text.indexOf("1A3B2"));
}

void TestTapePrint::exportItemsWriteTheirFiles_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf") << "expdf_sub" << QByteArray("%PDF-");
    QTest::newRow("csv") << "excsv_sub" << QByteArray("line,label,value,notation,note\r\n001,");
}

void TestTapePrint::exportItemsWriteTheirFiles() {
    QFETCH(QString, item);
    QFETCH(QByteArray, start);
    Fixture f;
    LoadTape(f);
    QAction* action = MenuItem(*f.window, item.toUtf8().constData());
    QVERIFY(action);
    QTemporaryDir dir;

    // Cancelled: nothing written, nothing shown.
    f.host.savePath.reset();
    action->trigger();
    QVERIFY(f.host.messages.empty());
    QVERIFY(QDir(dir.path()).isEmpty());

    // Written whole, over an older file.
    const QString file = dir.filePath("out");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older and longer content than the header of anything, to be replaced whole");
    }
    f.host.savePath = file.toStdString();
    action->trigger();
    QCOMPARE(f.host.messages, (std::vector<std::string>{"Данные сохранены!"}));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(60).constData());
    if (item == "excsv_sub") QCOMPARE(bytes.toStdString(), zorvik::TapeCsv(f.Sheet(), f.state->settings));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left

    // A folder that does not exist: the file error, once, and no success message.
    f.host.messages.clear();
    f.host.savePath = dir.filePath("gone/out").toStdString();
    action->trigger();
    QCOMPARE(f.host.messages, (std::vector<std::string>{"Путь не найден!"}));
}

QTEST_MAIN(TestTapePrint)
#include "test_tape_print.moc"
