// The function panel's catalogue and geometry: the 69 picture buttons in their order, the five groups,
// the placement of titles, separators and buttons in both layouts, and the window's own bounds.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// How a row of buttons starts: the first row of a group follows the group's own separator; a later row
// either gets a separator of its own or continues directly below the row above it.
enum class PanelRowStart { GroupStart, Separator, NoSeparator };

struct PanelGroupSpec {
    std::string_view title; // shown in bold ("Счисление" ...): the default of titleKey
    std::string_view titleKey;
    int titleWidth; // 50, or 70 for the two long titles
    int tabPage;    // page of the tab layout: 0 "Общее", 1 "Мат. операции"
};

struct PanelButtonSpec {
    int group;                 // index into PanelGroups()
    int row;                   // row within the group, from 0
    PanelRowStart start;       // meaningful on the first button of a row
    std::string_view picture;  // base name; the path is "im\" + picture + ".png"
    std::string_view opCode;   // handed to ApplyCode
    std::string_view hintKey;  // LangTexts key
    std::string_view hintText; // the built-in hint
};

inline constexpr int kPanelButtonCount = 69;
inline constexpr int kPanelGroupCount = 5;

const std::array<PanelGroupSpec, kPanelGroupCount>& PanelGroups();
// The buttons of the panel in creation order.
const std::array<PanelButtonSpec, kPanelButtonCount>& PanelButtonTable();

// "im\n01.png" for the picture n01.
std::string PanelPicturePath(const PanelButtonSpec& button);
// The index of the button with this OpCode, or -1.
int FindPanelButton(std::string_view opCode);
// The OpCode as the click hands it on: at most 12 characters.
std::string PanelClickCode(const PanelButtonSpec& button);

struct PanelRect {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
    int right() const { return left + width; }
    bool operator==(const PanelRect&) const = default;
};

// The panel's window: 320 wide, 250 high with tabs and 400 without.
inline constexpr int kPanelWidth = 320;
inline constexpr int kPanelPageHeight = 220;
int PanelWindowHeight(bool tabs);

// FrameWidth = main window outer width − width of the line area; the panel stands at
// left = main left − PanelWidth − 2 × FrameWidth and at the main window's top.
PanelRect PanelWindowRect(int mainLeft, int mainTop, int mainOuterWidth, int lineAreaWidth, bool tabs);

struct PanelTitlePlace {
    int group;
    int page;
    PanelRect rect;
};
struct PanelSeparatorPlace {
    int group;
    int page;
    PanelRect rect;
};
struct PanelButtonPlace {
    int button; // index into PanelButtonTable()
    int page;
    PanelRect rect;
};

struct PanelLayout {
    bool tabs = true;
    int pageCount = 1; // 2 with tabs, 1 (the single picture panel) without
    std::vector<PanelTitlePlace> titles;
    std::vector<PanelSeparatorPlace> separators;
    std::vector<PanelButtonPlace> buttons; // in table order
};

// The positions of every control of the panel, relative to its page (tabs) or to the single panel.
PanelLayout ComputePanelLayout(bool tabs, int windowWidth = kPanelWidth);

} // namespace zorvik
