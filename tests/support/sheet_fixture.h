// A fresh session on a sheet of default settings, with a host that records what it is shown.
#pragma once

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/keys.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/recording_host.h"
#include "support/session_fixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvik::testing {

using testing_support::RecordingHost;

struct SheetFixture : testing_support::SessionFixture<RecordingHost> {
    explicit SheetFixture(int lines = 45) : SessionFixture(lines) {}

    listRec& Line(int number) { return sheet.InputLines[static_cast<std::size_t>(number - 1)]; }
    const std::string& Value(int number) { return sheet.InputLines.Peek(number - 1).ValueEdit.text; }
    void Go(int number) { sheet.CurLineIndex = static_cast<std::uint16_t>(number - 1); }

    // Types text into the current line as the keyboard does.
    void Type(std::string_view text) {
        for (char c : text) {
            KeyDown(s, Key::Other, {});
            TypeCharacter(s, std::string_view(&c, 1));
        }
    }
    void Press(Key key, bool ctrl = false) {
        KeyMods mods;
        mods.ctrl = ctrl;
        if (!KeyDown(s, key, mods) && !ctrl) FieldKey(s, key);
        if (key == Key::Backspace) TypeCharacter(s, "\b");
        KeyUp(s, key, mods);
    }
    // Types each value on its own line from line `first` on (Enter after each).
    void Numbers(int first, std::initializer_list<std::string_view> values, std::string_view notation = "") {
        Go(first);
        for (std::string_view v : values) {
            if (!notation.empty() && sheet.CurLine().OpCode.empty()) ApplyCode(s, notation);
            Type(v);
            Press(Key::Enter);
        }
    }
    void Apply(int number, std::string_view code) {
        Go(number);
        ApplyCode(s, code);
    }
    // Lines 001 and 002 hold 5 and 6 with their sum on 003, lines 004 and 005 hold 2 and 4 with their sum on
    // 006, and line 007 adds up the previous results (17).
    void TwoSumsAndTheirPreviousResults() {
        Numbers(1, {"5", "6"});
        Apply(3, "plus_f");
        Numbers(4, {"2", "4"});
        Apply(6, "plus_f");
        Apply(7, "plusp2_f");
    }
};

} // namespace zorvik::testing
