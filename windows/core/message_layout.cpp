#include "windows/core/message_layout.h"

#include "engine/notation.h"

#include <algorithm>

namespace zorvik {

std::vector<std::string> SplitMessageLines(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    // The lines are the fields of the text; the field after the last separator counts only when it holds
    // something, and a text without any separator (the empty one too) is one line.
    const int separators = CountSeparators(separator, text);
    const std::string sep = NormaliseSeparator(separator);
    const bool endsWithSeparator =
        text.size() >= sep.size() && text.compare(text.size() - sep.size(), sep.size(), sep) == 0;
    const int count = separators == 0 ? 1 : (endsWithSeparator ? separators : separators + 1);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i)
        lines.push_back(GetField(text, separator, i));
    return lines;
}

int HalfRoundedToEven(int size) {
    const int half = size / 2;
    if (size % 2 == 0) return half;
    // size = 2 * half + 1 (or 2 * half - 1 when negative): the exact half lies midway; take the even one.
    const int other = size > 0 ? half + 1 : half - 1;
    return half % 2 == 0 ? half : other;
}

MessageLayout LayoutMessage(const MessageLayoutInput& input) {
    MessageLayout layout;
    const std::vector<int>& widths = input.lineWidths;
    const int count = std::max<int>(1, static_cast<int>(widths.size()));
    const int spacing = std::max(10, input.lineSpacing);
    for (int i = 1; i <= count; ++i) {
        const int width = i <= static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(i - 1)] : 0;
        const int top = 12 + spacing * (i - 1);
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
    if (input.withButton) layout.button = {layout.window.width / 2 - 15, lastTop + 23, 50, 20};
    return layout;
}

} // namespace zorvik
