// Under a dark palette (as a dark desktop style gives) every text the program writes on a background of
// its own — the bars' pictures, the argument fields, the calculation label, the lines, the settings
// pages — stays readable: the rendered text keeps a contrast of at least 3 : 1 with its background (the
// least for text one reads at a glance; light on light gives about 1.2).
#include "main_window_fixture.h"

#include "config/ui/settings_window.h"
#include "ui/common/panel_but.h"
#include "windows/ui/reference.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <map>

namespace {

// Judges readability from rendered pixels rather than from the colours set on the widgets. The
// dark palette is installed on the application before the first window is built, so the windows
// start out with it. A test then brings a widget into view, the window is grabbed as an image, and
// the widget's part of it is reduced to a background and the colour furthest from it. The
// luminance of the two gives the ratio that the tests compare with 3.
double Luminance(QRgb rgb) {
    // Turns a channel of 0 to 255 into linear light, because the stored values are gamma coded;
    // the darkest ones follow a straight line instead of the power. For example 53 gives about
    // 0.036 and 238 about 0.855.
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter, since the lighter colour always goes on top. The
// result runs from 1 for equal colours to 21 for black and white; the palette's 238 on 53 gives
// 0.905 / 0.0856, about 10.6.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in `area` of `image`: its commonest colour is the background, the pixel
// that differs most from it the ink.
double TextContrast(const QImage& image, const QRect& area) {
    // Keys are forced opaque, so equal colours cannot be counted apart through their alpha.
    std::map<QRgb, int> counts;
    // Cutting the area to the image keeps the pixel reads in range. If nothing is left, no colour
    // is counted and the result is 1, which fails the tests.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, background = colour;
    // An area of one colour keeps this 1, so text that was not drawn fails as well. Smoothed
    // letter edges lie between ink and background, and taking the maximum passes over them.
    double best = 1.0;
    for (const auto& [colour, n] : counts)
        best = std::max(best, Contrast(colour, background));
    return best;
}

// Setting a role without naming a group covers active, inactive and disabled widgets alike. Text
// roles are light and background roles dark, so a widget that paints its own light background but
// takes its text colour from the palette ends up light on light.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(238, 238, 238));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(238, 238, 238));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    return p;
}

// The rendered contrast of a visible widget with text, in the window that holds it.
double ContrastOf(QWidget* window, QWidget* widget) {
    // The whole window is grabbed, not the widget alone, so a background painted by a parent is
    // measured too.
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Widget geometry is in logical pixels, the image in device pixels. At a ratio of 2 a label at
    // (10, 20) sized 50 by 16 is found at (20, 40) sized 100 by 32.
    const qreal ratio = image.devicePixelRatio();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return TextContrast(image, QRect(place.topLeft() * ratio, place.size() * ratio));
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setPalette(DarkPalette()); }

    // Qt Test calls this for the test of the same name and runs that test once per row, so each
    // widget gets a fresh window and its own result.
    void mainWindowTexts_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"XLabel", "YLabel", "PointLabel", "PercentLabel", "PowerXEdit", "PowerYEdit",
                                 "RoundDigitsEdit", "PercentEdit", "CalcLabel", "NumberLabel1", "ValueEdit1"})
            QTest::newRow(name) << name;
        for (const char* name : {"DaysLabel", "TrigLabel", "SeparatorLabel", "DataSeparatorEdit"})
            QTest::newRow(name) << name;
    }
    void mainWindowTexts() {
        QFETCH(QString, name);
        MainWindowFixture f({"razd_data|;|"});
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCoreApplication::processEvents(); // the mode bar is built once the event loop runs
        QWidget* widget = f.window->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        // Widgets of the mode bar are visible only while the bar is shown, and the visibility
        // check below would fail without this.
        if (widget->parentWidget() == static_cast<QWidget*>(f.window->ModeBar)) f.window->ShowModeBar(true);
        // An empty edit draws no ink and would measure 1, so it gets a sample text.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->text().isEmpty())
            edit->setText("12.5");
        QVERIFY(widget->isVisible());
        const double contrast = ContrastOf(f.window.get(), widget);
        QVERIFY2(contrast >= 3.0, qPrintable(QString("%1: %2 : 1").arg(name).arg(contrast)));
    }

    void quickReferenceAndAboutTexts() {
        MainWindowFixture f;
        auto* reference =
            new TForm7(f.window.get(), f.state->settings, f.state->texts, f.state->windows.Pictures());
        QVERIFY(QTest::qWaitForWindowExposed(reference));
        // The viewport leaves out the frame and scroll bars, whose colours could pass for ink.
        const double memo = ContrastOf(reference, reference->Memo->viewport());
        QVERIFY2(memo >= 3.0, qPrintable(QString("quick reference: %1 : 1").arg(memo)));
        delete reference;
        auto* about = new TForm9(f.window.get(), f.state->texts, f.state->windows.Pictures());
        QVERIFY(QTest::qWaitForWindowExposed(about));
        for (QLabel* line : about->Lines) {
            const double contrast = ContrastOf(about, line);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QString("About, \"%1\": %2 : 1").arg(line->text()).arg(contrast)));
        }
        delete about;
    }

    void settingsPageTexts() {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(f.state->windows.Open(zorvik::WindowId::Settings, *f.window));
        TForm5* w = Form5;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int page = 0; page < w->Pages->count(); ++page) {
            // Only the widgets of the current tab page are visible, so each page has to be brought
            // forward before it is measured.
            w->Pages->setCurrentIndex(page);
            int checked = 0;
            for (QWidget* widget : w->Pages->widget(page)->findChildren<QWidget*>()) {
                const auto* label = qobject_cast<QLabel*>(widget);
                const auto* check = qobject_cast<QCheckBox*>(widget);
                // Labels without text have nothing to measure. Hidden widgets and those narrower
                // than 8 pixels are passed over next.
                if (!(label && !label->text().isEmpty()) && !check) continue;
                if (!widget->isVisible() || widget->width() < 8) continue;
                const double contrast = ContrastOf(w, widget);
                QVERIFY2(contrast >= 3.0, qPrintable(QString("page %1, \"%2\": %3 : 1")
                                                         .arg(page)
                                                         .arg(label ? label->text() : check->text())
                                                         .arg(contrast)));
                ++checked;
            }
            // Guards against a page that passes because the filters skipped nearly everything: at
            // least four texts must have been measured.
            QVERIFY(checked > 3);
        }
        w->close();
    }
};

QTEST_MAIN(TestDarkPalette)
#include "test_dark_palette.moc"
