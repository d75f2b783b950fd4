// ButG: the picture button. A borderless panel whose only visible child, Face, shows one of three held
// pictures: normal, hover ("_s") or pressed ("_p"). A click is the mouse-up on Face, of any mouse button.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include <functional>
#include <map>
#include <string>

class ButG;
class PictureSet;

// The receiver of the clicks of a program's picture buttons (the main window's button dispatcher), and the
// commands of the buttons of other windows, which the receiver runs by identity. One per program, owned by
// the program's windows (AppWindows); every button set up with it reports its clicks to it.
class ButtonDispatcher {
public:
    using Receiver = std::function<void(ButG* button, Qt::MouseButton mouseButton)>;
    using Command = std::function<void()>;

    // The receiver of every click; none: clicks go nowhere but to the buttons' `clicked` signal.
    void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    void Dispatch(ButG* button, Qt::MouseButton mouseButton) const {
        if (receiver_) receiver_(button, mouseButton);
    }

    // The command of a button of another window (settings, search).
    void SetCommand(const ButG* button, Command command);
    void RemoveCommand(const ButG* button);
    // Runs the command of a button; false when it has none.
    bool RunCommand(const ButG* button) const;

private:
    Receiver receiver_;
    std::map<const ButG*, Command> commands_;
};

// Face: the picture control that shows the button's state and takes its presses and releases.
class ButGFace : public QLabel {
    Q_OBJECT
public:
    explicit ButGFace(ButG* button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ButG* button_;
};

class ButG : public QFrame {
    Q_OBJECT
public:
    explicit ButG(QWidget* parent = nullptr);

    // The picture states, in the order Face may show them.
    enum class State { Normal, Hover, Pressed };

    // Fields, as every picture button has them. The picture controls are children of the button and live
    // as long as it; SetupPictureButton creates them.
    ButGFace* Face = nullptr;
    QLabel* NormalPicture = nullptr;
    QLabel* HoverPicture = nullptr;
    QLabel* PressedPicture = nullptr;
    std::string OpCode; // the operation code of a function panel button; empty for other buttons

    // The state Face shows now.
    State CurrentState() const { return state_; }
    // Makes Face show a copy of the held picture of a state.
    void ShowState(State state);
    // Replaces the three held pictures by those of another normal path (and its "_s", "_p" variants) of
    // the set the button was set up with, as the marks button of the main window does; Face shows the
    // new picture of the current state.
    void SetPictures(const QString& path);
    // The picture path the button was set up with.
    const QString& PicturePath() const { return path_; }

    // The dispatcher this button's clicks go to (none: only the signal). It tells the buttons apart by
    // identity or by OpCode, and outlives the button.
    void SetDispatcher(const ButtonDispatcher* dispatcher) { dispatcher_ = dispatcher; }
    // The set the held pictures come from; it outlives the button.
    void SetPictureSet(PictureSet* pictures) { pictures_ = pictures; }

signals:
    // Emitted on every click (mouse-up on Face), after the dispatcher has been told.
    void clicked(ButG* button, Qt::MouseButton mouseButton);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ButGFace;
    void FacePressed(Qt::MouseButton mouseButton);
    void FaceReleased(Qt::MouseButton mouseButton);

    State state_ = State::Normal;
    QString path_;
    const ButtonDispatcher* dispatcher_ = nullptr;
    PictureSet* pictures_ = nullptr;
};

// Builds an already created button: parent, size, no bevels, position; creates Face and the three held
// pictures ((width + 1) x height, stretched) from `path`, its "_s" and its "_p" variant in `pictures`, and
// shows the normal picture. Its clicks go to `dispatcher` when one is given. Both outlive the button.
void SetupPictureButton(ButG* button, QWidget* parent, int left, int top, int width, int height,
                        const QString& path, PictureSet& pictures,
                        const ButtonDispatcher* dispatcher = nullptr);
