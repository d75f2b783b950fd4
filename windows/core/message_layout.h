// The layout of the message window, as plain arithmetic: how a message text splits into lines and where
// the lines, the window and its button go. The window (windows/ui/message_window.h) measures the texts
// with its font and applies the result.
#pragma once

#include <string>
#include <vector>

namespace zorvik {

// The lines of a message. An empty separator gives the whole text as one line. Otherwise the lines are
// the fields between separators (GetField, with the field reader's separator forms); the field after the
// last separator counts only when it is not empty, and an empty text is one empty line.
std::vector<std::string> SplitMessageLines(const std::string& text, const std::string& separator);

struct MessageRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const MessageRect&) const = default;
};

struct MessageLayoutInput {
    std::vector<int> lineWidths; // the pixel width of each line, in order (at least one)
    int captionWidth = 0;        // the pixel width of the caption
    int textBytes = 0;           // the length of the whole message text in bytes (UTF-8)
    int screenWidth = 0;
    int screenHeight = 0;
    bool withButton = false;
    int lineSpacing = 10; // the distance between the tops of two lines; at least 10
};

struct MessageLayout {
    std::vector<MessageRect> lines; // the label of each line
    MessageRect window;             // the window's client bounds
    bool hasButton = false;
    MessageRect button; // valid when hasButton
};

inline constexpr int kMessageMinWidth = 200;
inline constexpr int kMessageLineHeight = 20;

// Lays the message window out. One line sits at top 12; with two or more, line i (1-based) sits at top
// 12 + spacing * (i - 1), the spacing being 10 or the font's taller line spacing, so lines never overlap. The
// window is as wide as the widest of the lines and the caption (at least 200) plus 4, and as high as the last
// line's top plus 53; its top-left corner is near the screen's centre, moved left by half the text's length
// in bytes. The button (50 x 20) is centred under the last line.
MessageLayout LayoutMessage(const MessageLayoutInput& input);

// Half a screen dimension, rounded half to even as the window system's placement does (511.5 -> 512).
int HalfRoundedToEven(int size);

} // namespace zorvik
