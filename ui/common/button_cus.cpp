/*
 * Turns mouse events on a child label into button states and click reports. Three hidden labels
 * hold the pictures, and ShowState copies one of them onto Face, the label that is painted. A
 * press on Face shows the pressed picture; a release goes back to hover, then tells the
 * dispatcher, then emits the signal. SetupPictureButton must run before a button can show
 * anything, since the constructor creates no picture controls.
 */
#include "ui/common/button_cus.h"

#include "ui/common/picture_set.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

QLabel* NewPictureControl(QWidget* parent, bool visible) {
    auto* label = new QLabel(parent);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::NoFrame);
    label->setMargin(0);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    label->setVisible(visible);
    return label;
}

} // namespace

ButGFace::ButGFace(ButG* button) : QLabel(button), button_(button) {
    setScaledContents(true);
    setFrameShape(QFrame::NoFrame);
    setMargin(0);
}

void ButGFace::mousePressEvent(QMouseEvent* event) {
    button_->FacePressed(event->button());
    event->accept();
}

void ButGFace::mouseReleaseEvent(QMouseEvent* event) {
    button_->FaceReleased(event->button());
    event->accept();
}

// Face is one pixel wider than the button, as the held pictures are; its picture is stretched over the
// button's visible width, so a picture of the button's own size shows pixel for pixel instead of blurred.
void ButGFace::paintEvent(QPaintEvent*) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // With a button 100 wide, Face is 101 wide but the picture is drawn into 100, so a 100-pixel
    // picture is not scaled horizontally.
    painter.drawPixmap(QRect(0, 0, std::min(width(), button_->width()), height()), picture);
}

ButG::ButG(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

void ButtonDispatcher::SetCommand(const ButG* button, Command command) {
    commands_[button] = std::move(command);
}

void ButtonDispatcher::RemoveCommand(const ButG* button) {
    commands_.erase(button);
}

// A button with an empty command counts as having none, so the result is false just as for an
// unregistered button.
bool ButtonDispatcher::RunCommand(const ButG* button) const {
    auto it = commands_.find(button);
    if (it == commands_.end() || !it->second) return false;
    const Command command = it->second; // the command may replace itself
    command();
    return true;
}

void ButG::ShowState(State state) {
    state_ = state;
    // The state is recorded even before Face exists; a held control without a picture clears Face.
    if (!Face) return;
    const QLabel* held = state == State::Hover     ? HoverPicture
                         : state == State::Pressed ? PressedPicture
                                                   : NormalPicture;
    Face->setPixmap(held ? held->pixmap() : QPixmap());
}

void ButG::SetPictures(const QString& path) {
    path_ = path;
    if (!NormalPicture || !pictures_) return;
    NormalPicture->setPixmap(pictures_->Load(path));
    HoverPicture->setPixmap(pictures_->Load(StatePicturePath(path, QStringLiteral("_s"))));
    PressedPicture->setPixmap(pictures_->Load(StatePicturePath(path, QStringLiteral("_p"))));
    // Face holds its own copy of the pixmap, so it would keep the old picture without this call.
    ShowState(state_);
}

void ButG::enterEvent(QEnterEvent* event) {
    ShowState(State::Hover);
    QFrame::enterEvent(event);
}

void ButG::leaveEvent(QEvent* event) {
    ShowState(State::Normal);
    QFrame::leaveEvent(event);
}

void ButG::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // During first setup the resize can arrive before the controls exist, hence the null check
    // below.
    for (QLabel* picture : {static_cast<QLabel*>(Face), NormalPicture, HoverPicture, PressedPicture})
        if (picture) picture->setGeometry(0, 0, width() + 1, height());
}

void ButG::FacePressed(Qt::MouseButton) {
    ShowState(State::Pressed);
}

void ButG::FaceReleased(Qt::MouseButton mouseButton) {
    // This has to precede the dispatch, after which the button may no longer exist.
    ShowState(State::Hover);
    // The dispatcher may close the window that holds the button; emit only while the button lives.
    QPointer<ButG> self(this);
    if (dispatcher_) dispatcher_->Dispatch(this, mouseButton);
    if (self) emit clicked(this, mouseButton);
}

void SetupPictureButton(ButG* button, QWidget* parent, int left, int top, int width, int height,
                        const QString& path, PictureSet& pictures, const ButtonDispatcher* dispatcher) {
    button->setParent(parent);
    button->SetDispatcher(dispatcher);
    button->SetPictureSet(&pictures);
    button->resize(width, height);
    button->setFrameShape(QFrame::NoFrame);
    button->move(left, top);

    // Setting up the same button again reuses its controls instead of stacking new ones.
    if (!button->Face) {
        button->Face = new ButGFace(button);
        button->NormalPicture = NewPictureControl(button, false);
        button->HoverPicture = NewPictureControl(button, false);
        button->PressedPicture = NewPictureControl(button, false);
    }
    // The earlier resize came before new controls were created, so they get their geometry here: a
    // width of 80 gives 81.
    for (QLabel* picture : {static_cast<QLabel*>(button->Face), button->NormalPicture, button->HoverPicture,
                            button->PressedPicture})
        picture->setGeometry(0, 0, width + 1, height);
    button->Face->raise();
    button->SetPictures(path);
    // On a repeated setup SetPictures redraws the last state, which may be hover or pressed; this
    // resets it.
    button->ShowState(ButG::State::Normal);
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    if (parent && parent->isVisible()) button->show();
}
