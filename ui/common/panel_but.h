// CPanelBut: a panel with a picture background (the tool bar, the argument bars, the function panel
// without tabs). Background is stretched over the panel, two pixels wider than it, beneath every other child.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

class PictureSet;

class CPanelBut : public QFrame {
    Q_OBJECT
public:
    explicit CPanelBut(QWidget* parent = nullptr);

    QLabel* Background = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A control drawn over one of the program's pictures (all of them light) writes its text in black, whatever
// the style or palette: labels, check boxes and radio buttons take it from their parent.
void SetTextOnPictureColour(QWidget* widget);

// Builds an already created panel: parent, bounds, no bevels, and Background with the picture of `path`
// in `pictures`.
void SetupPicturePanel(CPanelBut* panel, QWidget* parent, int left, int top, int width, int height,
                       const QString& path, PictureSet& pictures);
