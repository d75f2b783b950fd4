#include "windows/core/message_layout.h"

#include <algorithm>

namespace zorvik {

std::vector<std::string> SplitMessageLines(const std::string& text, const std::string& separator) {
    if (separator.empty())
        return {text};
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type found = text.find(separator, start);
        if (found == std::string::npos)
            break;
        lines.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The piece after the last separator counts only when it holds something; a text with no line at all
    // (the empty text) still shows one empty line.
    if (start < text.size() || lines.empty())
        lines.push_back(text.substr(start));
    return lines;
}

int HalfRoundedToEven(int size) {
    const int half = size / 2;
    if (size % 2 == 0)
        return half;
    // size = 2 * half + 1 (or 2 * half - 1 when negative): the exact half lies midway; take the even one.
    const int other = size > 0 ? half + 1 : half - 1;
    return half % 2 == 0 ? half : other;
}

MessageLayout LayoutMessage(const MessageLayoutInput& input) {
    MessageLayout layout;
    const std::vector<int>& widths = input.lineWidths;
    const int count = std::max<int>(1, static_cast<int>(widths.size()));
    for (int i = 1; i <= count; ++i) {
        const int width = i <= static_cast<int>(widths.size()) ? widths[i - 1] : 0;
        const int top = count == 1 ? 12 : 10 * i + 2;
        layout.lines.push_back({2, top, width, kMessageLineHeight});
    }
    int w = 0;
    for (int width : widths)
        w = std::max(w, width);
    w = std::max(w, input.captionWidth);
    w = std::max(w, kMessageMinWidth);

    const int lastTop = layout.lines.back().top;
    layout.window.left = HalfRoundedToEven(input.screenWidth) - input.textBytes / 2;
    layout.window.top = HalfRoundedToEven(input.screenHeight);
    layout.window.width = w + 4;
    layout.window.height = lastTop + 53;

    layout.hasButton = input.withButton;
    if (input.withButton)
        layout.button = {layout.window.width / 2 - 15, lastTop + 23, 50, 20};
    return layout;
}

}  // namespace zorvik
