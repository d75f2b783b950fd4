// The pictures compiled into the program, the picture button ButG and the picture panel CPanelBut.
#include "ui/common/button_cus.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"
#include "ui/common/picture_table.h"
#include "windows/core/func_panel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Goes to QImage because QPixmap has no comparison by content, while QImage compares pixel by
// pixel. A label with no picture gives a null image, and two null images are equal, so a
// comparison alone does not show that a picture was found; a null check or a look at notFound_ has
// to cover that.
QImage ImageOf(const QLabel* label) {
    return label->pixmap().toImage();
}

} // namespace

// The picture set is filled once and shared by the test functions, so a test that changes its
// scale or registers the pictures again leaves that to the tests after it. Only the list of
// missing pictures starts afresh.
class TestPictures : public QObject {
    Q_OBJECT

    QStringList notFound_;
    // Declared after notFound_ and so destroyed before it: the reporter kept in the set appends to
    // that list through the captured this.
    PictureSet pictures_;

    // Sends the event straight to the button, so the real mouse pointer plays no part and the new
    // state can be checked on return. The three points are the local, window and global positions.
    // Crossing events go to the button itself, while the tests send presses and releases to its
    // Face label.
    void enter(ButG* button) {
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(button, &event);
    }
    // A leave event carries no position, so a plain QEvent of that type is enough.
    void leave(ButG* button) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(button, &event);
    }

private slots:
    void initTestCase() {
        // The messages are collected instead of shown, so tests can compare their exact text,
        // order and number. The reporter is set once here; later calls of RegisterPictures on the
        // same set do not set it again, and tests that run after them still count on it.
        pictures_.SetNotFoundReporter([this](const QString& message) { notFound_ << message; });
        RegisterPictures(pictures_);
    }
    // Qt Test calls this before each test function and each data row, so an empty list later on
    // speaks for that row alone.
    void init() { notFound_.clear(); }

    // ---- The set and the loader ----

    void everyCataloguePictureLoadsWithItsSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // An entry with three states yields three rows of one size: a name x gives x, x_p and x_s.
        // An entry without them yields a single row.
        for (const zorvik::PictureEntry& entry : zorvik::PictureCatalogue()) {
            // The length is passed along with the pointer, so the conversion does not depend on a
            // terminating zero after the name.
            const QString base = QString::fromUtf8(entry.name.data(), entry.name.size());
            const QSize size(entry.width, entry.height);
            QTest::newRow(qPrintable(base)) << base << size;
            if (entry.threeStates) {
                QTest::newRow(qPrintable(base + "_p")) << base + "_p" << size;
                QTest::newRow(qPrintable(base + "_s")) << base + "_s" << size;
            }
        }
    }
    void everyCataloguePictureLoadsWithItsSize() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // The loader takes a path and cuts the name out of it, while Find below takes the bare
        // name. Using both shows that the two ways lead to the same entry.
        const QPixmap picture = pictures_.Load(QStringLiteral("im\\") + name + QStringLiteral(".png"));
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), size);
        QVERIFY(notFound_.isEmpty());
        const PictureSetEntry* entry = pictures_.Find(name);
        QVERIFY(entry);
        QCOMPARE(entry->type, QStringLiteral("PNG"));
        // These are the first four bytes of a PNG file. The hex escape ends at 89 because P is not
        // a hexadecimal digit. The check looks at the stored bytes, not at the decoded picture.
        QVERIFY(pictures_.Bytes(*entry).startsWith("\x89PNG"));
    }

    // Pictures decoded on the second thread are the pictures the loader decodes itself, pixel for pixel;
    // names the set lacks are left out, and the names are found without regard to case.
    // At scale 2 (screens above 1 device pixel per pixel) every picture comes from its drawing at twice
    // the size and keeps its size on the screen.
    void everyPictureHasItsDrawingAtTwiceTheSize_data() { everyCataloguePictureLoadsWithItsSize_data(); }
    // A 30 x 20 picture has to arrive as 60 x 40 pixels with ratio 2.0, which again makes 30 x 20
    // on the screen. With the ratio missing, the same pixels would be laid out at twice the size.
    void everyPictureHasItsDrawingAtTwiceTheSize() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        pictures_.SetScale(2);
        const QPixmap picture = pictures_.Load(QStringLiteral("im\\") + name + QStringLiteral(".png"));
        // Set back before the first check, because a failing check returns from the function at
        // once and would leave the shared set at scale 2 for the tests that follow.
        pictures_.SetScale(1);
        QVERIFY(notFound_.isEmpty());
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), size * 2);
        QCOMPARE(picture.deviceIndependentSize().toSize(), size);
        // Loading the same name again at scale 1 must give the ordinary drawing, so a picture
        // decoded for one scale may not be handed out for the other.
        QCOMPARE(pictures_.Load(QStringLiteral("im\\") + name + QStringLiteral(".png")).devicePixelRatio(),
                 1.0);
    }
    // A ratio of 1 keeps the ordinary drawings, and the larger ratios tried here all lead to 2:
    // 1.25 is not rounded down to 1, and 3.0 does not ask for a scale of 3.
    void scaleFollowsTheDevicePixelRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 2;
    }
    void scaleFollowsTheDevicePixelRatio() {
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        QCOMPARE(PictureSet::ScaleForRatio(ratio), scale);
    }

    // Loads the same five pictures twice, first with the decoder at work and then without it, and
    // compares the results. The missing name goes to the decoder only and is never loaded, so the
    // empty list at the end also shows that decoding ahead does not report a name it cannot find.
    void picturesDecodedAheadMatchTheLoader() {
        const QStringList paths = {"im\\plus.png", "im\\plus_s.png",  "im\\no_such_picture.png",
                                   "im\\main.ico", "im\\bgr_fun.png", "im\\PLUS_P.png"};
        const QStringList known = {"im\\plus.png", "im\\plus_s.png", "im\\main.ico", "im\\bgr_fun.png",
                                   "im\\PLUS_P.png"};
        RegisterPictures(pictures_); // a fresh table: nothing decoded
        // Has to exist before the loads below, or the first pass would be decoded by the loader as
        // well and the comparison would prove nothing.
        const PicturesAhead decoding(pictures_, paths);
        std::vector<QPixmap> ahead;
        for (const QString& path : known)
            ahead.push_back(pictures_.Load(path));
        // Equal cache keys mean that both pixmaps share the same data, which is more than having
        // equal pixels.
        QCOMPARE(pictures_.Load("im\\plus.png").cacheKey(), ahead[0].cacheKey()); // decoded once, then shared

        RegisterPictures(pictures_); // the loader decodes by itself again
        for (int i = 0; i < known.size(); ++i) {
            const QImage own = pictures_.Load(known[i]).toImage();
            QVERIFY2(!ahead[i].isNull(), qPrintable(known[i]));
            // QImage treats images of different formats as unequal even when they look the same,
            // so both sides are brought to one format first.
            QCOMPARE(ahead[i].toImage().convertToFormat(QImage::Format_ARGB32),
                     own.convertToFormat(QImage::Format_ARGB32));
        }
        QVERIFY(notFound_.isEmpty());
    }

    void catalogueHoldsTheButtonsOfThePanelAndUniqueNames() {
        int panelButtons = 0;
        // The catalogue has no mark for panel buttons; they are recognised by their size of 30 x
        // 20 together with the three states. A new picture with both traits changes this count,
        // whichever window it belongs to.
        for (const zorvik::PictureEntry& entry : zorvik::PictureCatalogue())
            if (entry.width == 30 && entry.height == 20 && entry.threeStates) ++panelButtons;
        // 69 function panel buttons, plus the settings window's three and the search window's one.
        QCOMPARE(panelButtons, 69 + 4);
        const std::vector<std::string> names = zorvik::AllPictureNames();
        QSet<QString> lower;
        for (const std::string& name : names)
            lower.insert(QString::fromStdString(name).toLower());
        // Names are looked up without regard to case, so two names that differ only in case would
        // collide. With both "nE" and "ne" in the list, the lowered set would be one shorter than
        // the list. The casts give QCOMPARE the same type on both sides.
        QCOMPARE(qsizetype(lower.size()), qsizetype(names.size()));
        // The filled table must hold exactly as many entries as there are names, state pictures
        // included.
        QCOMPARE(qsizetype(pictures_.Entries().size()), qsizetype(names.size()));
    }

    // Every button of the function panel finds its three pictures, as 30 x 20 images.
    void functionPanelPicturesExist() {
        // Starts from the panel's own button table instead of the catalogue, so a button that
        // names a picture the set lacks is caught here. A picture that fails to load has size 0 x
        // 0 and already fails the size check.
        for (const zorvik::PanelButtonSpec& button : zorvik::PanelButtonTable()) {
            const QString path = QString::fromStdString(zorvik::PanelPicturePath(button));
            for (const QString& statePath : {path, StatePicturePath(path, QStringLiteral("_s")),
                                             StatePicturePath(path, QStringLiteral("_p"))})
                QCOMPARE(pictures_.Load(statePath).size(), QSize(30, 20));
        }
        QVERIFY2(notFound_.isEmpty(), qPrintable(notFound_.join(QLatin1Char(' '))));
    }

    // The three states of every button differ, or hovering and pressing would show nothing.
    void statesOfEveryButtonDiffer() {
        for (const zorvik::PictureEntry& entry : zorvik::PictureCatalogue()) {
            if (!entry.threeStates) continue;
            const QString path = QStringLiteral("im\\") +
                                 QString::fromUtf8(entry.name.data(), entry.name.size()) +
                                 QStringLiteral(".png");
            const QImage normal = pictures_.Load(path).toImage();
            const QImage hover = pictures_.Load(StatePicturePath(path, QStringLiteral("_s"))).toImage();
            const QImage pressed = pictures_.Load(StatePicturePath(path, QStringLiteral("_p"))).toImage();
            // All three pairs are needed: normal may differ from both others while hover and
            // pressed are still the same image. Two missing pictures would be equal null images
            // and fail here too.
            QVERIFY2(normal != hover, qPrintable(path));
            QVERIFY2(normal != pressed, qPrintable(path));
            QVERIFY2(hover != pressed, qPrintable(path));
        }
    }

    // The name runs from after the first backslash to the first point. "a\b\c.png" loses "a\" and
    // then ".png", leaving "b\c"; "im\x.y.png" stops at its first point and gives "x". Without a
    // backslash the name starts at the beginning, and without a point it is empty, not the rest of
    // the path.
    void pathNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder and point") << "im\\n01.png"
                                          << "n01";
        QTest::newRow("state") << "im\\vvod_p.png"
                               << "vvod_p";
        QTest::newRow("no backslash") << "plus.png"
                                      << "plus";
        QTest::newRow("icon") << "\\main.ico"
                              << "main";
        QTest::newRow("first backslash only") << "a\\b\\c.png"
                                              << "b\\c";
        QTest::newRow("first point only") << "im\\x.y.png"
                                          << "x";
        QTest::newRow("no point") << "im\\plus"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void pathNames() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(PictureNameOfPath(path), name);
    }

    // The suffix goes in front of the point and the folder stays. Underscores already in the name
    // make no difference: "vvod_metka" becomes "vvod_metka_p".
    void statePaths() {
        QCOMPARE(StatePicturePath("im\\plus.png", "_s"), QStringLiteral("im\\plus_s.png"));
        QCOMPARE(StatePicturePath("im\\vvod_metka.png", "_p"), QStringLiteral("im\\vvod_metka_p.png"));
    }

    void namesIgnoreAsciiCase() {
        const QImage nee = pictures_.Load(QStringLiteral("im\\nee.png")).toImage();
        QCOMPARE(pictures_.Load(QStringLiteral("IM\\NEE.PNG")).toImage(), nee);
        // Without this the comparison above could pass with both loads failing, since two null
        // images are equal.
        QVERIFY(!nee.isNull());
        // "ne" finds the picture stored as "nE".
        QCOMPARE(pictures_.Load(QStringLiteral("im\\ne.png")).toImage(),
                 pictures_.Load(QStringLiteral("im\\nE.png")).toImage());
        QVERIFY(notFound_.isEmpty());
    }

    void iconIsTheMainPicture() {
        // With the backslash in front there is no folder, and the name is "main" as it would be
        // for "im\main.ico".
        const QPixmap icon = pictures_.Load(QStringLiteral("\\main.ico"));
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(!ProgramIcon(pictures_).isNull());
    }

    void missingPictureIsReportedOncePerLoad() {
        // This path has no point, so its name comes out empty and the message ends right after the
        // hyphen, although a picture called plus exists.
        QVERIFY(pictures_.Load(QStringLiteral("im\\plus")).isNull());
        QCOMPARE(notFound_, QStringList{QStringLiteral("Not found-")});
        QVERIFY(pictures_.Load(QStringLiteral("im\\nothing.png")).isNull());
        // The second failing load of the same name must report again: a failure is not remembered
        // and silenced. The list grows over the whole test, hence three messages for three loads.
        QVERIFY(pictures_.Load(QStringLiteral("im\\nothing.png")).isNull());
        QCOMPARE(notFound_, (QStringList{"Not found-", "Not found-nothing", "Not found-nothing"}));
    }

    // ---- ButG ----

    void setupBuildsTheButton() {
        QWidget window;
        auto* button = new ButG();
        // The button is created without a parent and gets the window as its parent here. From then
        // on the window owns it and deletes it at the end of the test.
        SetupPictureButton(button, &window, 7, 9, 30, 20, QStringLiteral("im\\plus.png"), pictures_);
        QCOMPARE(button->parentWidget(), &window);
        QCOMPARE(button->geometry(), QRect(7, 9, 30, 20));
        QCOMPARE(button->frameShape(), QFrame::NoFrame);
        // The cast brings Face to the type of the other three labels, as the loop needs one
        // element type for the list.
        for (QLabel* picture : {static_cast<QLabel*>(button->Face), button->NormalPicture,
                                button->HoverPicture, button->PressedPicture}) {
            QVERIFY(picture);
            QCOMPARE(picture->parentWidget(), button);
            // The labels are one pixel wider than the button, 31 for 30, with the height
            // unchanged; the pictures are scaled to fill that.
            QCOMPARE(picture->geometry(), QRect(0, 0, 31, 20));
            QVERIFY(picture->hasScaledContents());
        }
        // isHidden is asked because the window has not been shown: isVisible would be false for
        // all four labels, Face included, and could not tell them apart.
        QVERIFY(button->NormalPicture->isHidden());
        QVERIFY(button->HoverPicture->isHidden());
        QVERIFY(button->PressedPicture->isHidden());
        QVERIFY(!button->Face->isHidden());
        QCOMPARE(ImageOf(button->NormalPicture), pictures_.Load("im\\plus.png").toImage());
        QCOMPARE(ImageOf(button->HoverPicture), pictures_.Load("im\\plus_s.png").toImage());
        QCOMPARE(ImageOf(button->PressedPicture), pictures_.Load("im\\plus_p.png").toImage());
        QCOMPARE(ImageOf(button->Face), ImageOf(button->NormalPicture));
        QVERIFY(button->OpCode.empty());
        QVERIFY(notFound_.isEmpty());
    }

    void pictureStatesAndClicks_data() {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void pictureStatesAndClicks() {
        QFETCH(Qt::MouseButton, mouseButton);
        QWidget window;
        window.resize(100, 60);
        std::vector<std::pair<ButG*, Qt::MouseButton>> dispatched;
        ButtonDispatcher dispatcher;
        // Keeps the button and the mouse button of each call in order, so the checks can tell one
        // call from two and see which button was meant.
        dispatcher.SetReceiver([&](ButG* b, Qt::MouseButton m) { dispatched.emplace_back(b, m); });
        auto* button = new ButG();
        SetupPictureButton(button, &window, 10, 10, 30, 20, QStringLiteral("im\\sin.png"), pictures_,
                           &dispatcher);
        // Setup leaves the code empty; the owner of the button fills it in afterwards, and the
        // receiver reads it from the button it is handed.
        button->OpCode = "sin$_f";
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QSignalSpy clicks(button, &ButG::clicked);

        // Taken before the first event. The three hidden labels serve as the store of pictures,
        // and only what Face shows is expected to change with the state.
        const QImage normal = ImageOf(button->NormalPicture);
        const QImage hover = ImageOf(button->HoverPicture);
        const QImage pressed = ImageOf(button->PressedPicture);

        enter(button);
        QCOMPARE(ImageOf(button->Face), hover);
        QCOMPARE(button->CurrentState(), ButG::State::Hover);

        QTest::mousePress(button->Face, mouseButton, {}, QPoint(5, 5));
        QCOMPARE(ImageOf(button->Face), pressed);
        QCOMPARE(button->CurrentState(), ButG::State::Pressed);
        // A press changes the picture and nothing else; neither the receiver nor the signal may be
        // reached before the release.
        QVERIFY(dispatched.empty());
        QCOMPARE(clicks.count(), 0);

        QTest::mouseRelease(button->Face, mouseButton, {}, QPoint(5, 5));
        // The pointer is still over the button after the release, so the picture goes back to
        // hover and not to normal. Only the leave event below brings the normal one.
        QCOMPARE(ImageOf(button->Face), hover);
        QCOMPARE(dispatched.size(), size_t(1));
        QCOMPARE(dispatched[0].first, button);
        QCOMPARE(dispatched[0].second, mouseButton);
        QCOMPARE(dispatched[0].first->OpCode, std::string("sin$_f"));
        QCOMPARE(clicks.count(), 1);

        leave(button);
        QCOMPARE(ImageOf(button->Face), normal);
        QCOMPARE(button->CurrentState(), ButG::State::Normal);

        // A second press and release: one more click, not two.
        QTest::mousePress(button->Face, mouseButton, {}, QPoint(5, 5));
        QTest::mouseRelease(button->Face, mouseButton, {}, QPoint(5, 5));
        QCOMPARE(dispatched.size(), size_t(2));
        QCOMPARE(clicks.count(), 2);
    }

    void doubleClickGivesAClickPerRelease() {
        QWidget window;
        auto* button = new ButG();
        SetupPictureButton(button, &window, 0, 0, 30, 20, QStringLiteral("im\\div.png"), pictures_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &ButG::clicked);
        // What the window system delivers for a double click: press, release, double click, release.
        QTest::mousePress(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        // Built by hand so that the second press reaches Face only as a double click event. Such
        // an event has to act as a press: the pressed picture appears, and the release after it
        // gives the second click.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(3, 3),
                          button->Face->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button->Face, &twice);
        QCOMPARE(ImageOf(button->Face), ImageOf(button->PressedPicture));
        QTest::mouseRelease(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(ImageOf(button->Face), ImageOf(button->HoverPicture));
    }

    void loadsShareTheDecodedPicture() {
        const QPixmap first = pictures_.Load(QStringLiteral("im\\cos.png"));
        const QPixmap second = pictures_.Load(QStringLiteral("im\\COS.png"));
        QCOMPARE(first.cacheKey(), second.cacheKey());
        // A caller that paints on its copy does not change the stored picture.
        QPixmap mine = first;
        // Assigning a pixmap shares its data, and filling it first makes a private copy, so only
        // this one turns red. The last check makes sure the fill really changed something;
        // otherwise the one before it would say little.
        mine.fill(Qt::red);
        QCOMPARE(pictures_.Load(QStringLiteral("im\\cos.png")).toImage(), second.toImage());
        QVERIFY(mine.toImage() != second.toImage());
    }

    void clickIsTheReleaseAlone() {
        QWidget window;
        auto* button = new ButG();
        SetupPictureButton(button, &window, 0, 0, 27, 27, QStringLiteral("im\\save_01.png"), pictures_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &ButG::clicked);
        QTest::mousePress(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        // Two presses in a row with a single release give one click: clicks are counted by
        // releases, not by pairs.
        QTest::mousePress(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks.count(), 0);
        QTest::mouseRelease(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);
    }

    void dispatcherMayDeleteTheButton() {
        // On the heap because the receiver deletes it, and the button with it, while the button is
        // still handling the release. After calling the receiver the button must not touch its own
        // members. Once the release is sent, window and button both dangle, so the test looks only
        // at its local counter.
        auto* window = new QWidget;
        int count = 0;
        ButtonDispatcher dispatcher;
        dispatcher.SetReceiver([&](ButG*, Qt::MouseButton) {
            ++count;
            delete window;
        });
        auto* button = new ButG();
        SetupPictureButton(button, window, 0, 0, 30, 20, QStringLiteral("im\\plus.png"), pictures_,
                           &dispatcher);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mousePress(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(count, 1);
    }

    void missingPictureStillGivesAWorkingButton() {
        QWidget window;
        auto* button = new ButG();
        SetupPictureButton(button, &window, 0, 0, 30, 20, QStringLiteral("im\\nosuch.png"), pictures_);
        // The order of the messages is the order of loading: normal, hover, pressed. Each missing
        // state is reported by itself.
        QCOMPARE(notFound_, (QStringList{"Not found-nosuch", "Not found-nosuch_s", "Not found-nosuch_p"}));
        QVERIFY(button->Face->pixmap().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(button, &ButG::clicked);
        // The size of the button comes from the setup call and not from the picture, so there is
        // still an area to click. mouseClick sends a press and a release.
        QTest::mouseClick(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);
    }

    void setPicturesSwapsTheHeldPictures() {
        QWidget window;
        auto* button = new ButG();
        SetupPictureButton(button, &window, 0, 0, 15, 16, QStringLiteral("im\\vvod.png"), pictures_);
        enter(button);
        // The pictures are changed while the button is in its hover state. Face must take the new
        // hover picture at once, without waiting for the next enter or leave, and must not fall
        // back to normal.
        button->SetPictures(QStringLiteral("im\\vvod_metka.png"));
        QCOMPARE(ImageOf(button->Face), pictures_.Load("im\\vvod_metka_s.png").toImage());
        QCOMPARE(ImageOf(button->NormalPicture), pictures_.Load("im\\vvod_metka.png").toImage());
        QCOMPARE(button->PicturePath(), QStringLiteral("im\\vvod_metka.png"));
    }

    // ---- CPanelBut ----

    void picturePanel() {
        QWidget window;
        auto* panel = new CPanelBut();
        SetupPicturePanel(panel, &window, 0, 3, 270, 34, QStringLiteral("im\\but_bar.png"), pictures_);
        QCOMPARE(panel->parentWidget(), &window);
        QCOMPARE(panel->geometry(), QRect(0, 3, 270, 34));
        QCOMPARE(panel->frameShape(), QFrame::NoFrame);
        QVERIFY(panel->Background);
        // The background is two pixels wider than the panel, 272 for 270, where the labels of a
        // button are one pixel wider.
        QCOMPARE(panel->Background->geometry(), QRect(0, 0, 272, 34));
        QVERIFY(panel->Background->hasScaledContents());
        QCOMPARE(ImageOf(panel->Background), pictures_.Load("im\\but_bar.png").toImage());

        // Controls placed on the panel stay above its background.
        auto* button = new ButG();
        SetupPictureButton(button, panel, 4, 2, 25, 25, QStringLiteral("im\\save_01.png"), pictures_);
        // Qt paints children in the order of this list, so the first one lies lowest and a button
        // added later covers it.
        QCOMPARE(panel->children().indexOf(panel->Background), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Done after the window is shown, because a hidden widget gets its resize event only when
        // it appears. The background follows with the same two extra pixels: 300 gives 302.
        panel->resize(300, 34);
        QCOMPARE(panel->Background->geometry(), QRect(0, 0, 302, 34));
        QVERIFY(notFound_.isEmpty());
    }
};

// Creates the application object before the test object, which QPixmap needs. The included moc
// file belongs to the class above, as it is declared in a source file and not in a header.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
