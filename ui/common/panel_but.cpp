/*
 * Keeps a picture label stretched beneath a panel's other children. SetupPicturePanel creates the
 * label on its first call and reuses it on later ones, while resizeEvent makes it follow the
 * panel's size.
 */
#include "ui/common/panel_but.h"

#include "ui/common/picture_set.h"

CPanelBut::CPanelBut(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
}

void CPanelBut::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A resize may come before SetupPicturePanel has made the label. A panel 200 wide gets a label
    // of 202, and the panel clips the excess.
    if (Background) Background->setGeometry(0, 0, width() + 2, height());
}

void SetTextOnPictureColour(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

void SetupPicturePanel(CPanelBut* panel, QWidget* parent, int left, int top, int width, int height,
                       const QString& path, PictureSet& pictures) {
    panel->setParent(parent);
    panel->setGeometry(left, top, width, height);
    panel->setFrameShape(QFrame::NoFrame);
    if (!panel->Background) {
        panel->Background = new QLabel(panel);
        panel->Background->setScaledContents(true);
        panel->Background->setFrameShape(QFrame::NoFrame);
        panel->Background->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    panel->Background->setGeometry(0, 0, width + 2, height);
    panel->Background->setPixmap(pictures.Load(path));
    SetTextOnPictureColour(panel);
    // Children made before the label would otherwise lie under it.
    panel->Background->lower();
    panel->Background->show();
    // Changing the parent hides a widget, and a child added to a window already on screen stays
    // hidden until it is shown.
    if (parent && parent->isVisible()) panel->show();
}
