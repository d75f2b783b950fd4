// MainView: what the other windows use of the main window. They are handed this, never the main window's
// class: the session, the refresh of the view, the layout quantities, the line area's size and scroll
// position, the program's picture buttons' dispatcher and its pictures.
#pragma once

#include "ui/common/layout.h"

#include <QSize>
#include <QString>

class ButtonDispatcher;
class PictureSet;
class QScrollArea;
class QWidget;

namespace zorvik {
struct Session;
}

class MainView {
public:
    virtual ~MainView() = default;

    // The main window as a widget: the owner of the other windows and what they are placed by.
    virtual QWidget& Window() = 0;
    virtual zorvik::Session& Session() = 0;
    // The program's folder (settings file, language files).
    virtual const QString& ProgramFolder() const = 0;
    virtual const Layout& LayoutQuantities() const = 0;
    // Shows every line that changed in the model since the last call, and the sheet's scroll position.
    virtual void RefreshView() = 0;

    // The line area: its size (invalid while there is none), the height of the menu, the tool bar and the
    // argument bar above it, and its scroll position.
    virtual QSize LineAreaSize() const = 0;
    virtual int BarsHeight() const = 0;
    virtual int LineAreaScrollPosition() const = 0;
    // Moves the line area without telling the sheet's scroll follower.
    virtual void SetLineAreaScrollPosition(int position) = 0;
    // Links a scroll area to the line area (the notes area): it takes the line area's position after
    // every scroll of it.
    virtual void LinkScrollArea(QScrollArea* area) = 0;

    // The receiver of the clicks of every picture button of the program, and the program's pictures.
    virtual ButtonDispatcher& Buttons() = 0;
    virtual PictureSet& Pictures() = 0;
};
