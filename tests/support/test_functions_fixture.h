// A fresh sheet with the recording host for the tests of the functions on the sheet: lines are typed as a
// user types them (the notation chosen on the empty line, then the value), codes go through ApplyCode.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/recording_host.h"

namespace zorvik::testing_functions {

using testing_support::RecordingHost;

class SheetTest : public ::testing::Test {
protected:
    SheetTest() : session{settings, texts, sheet, host} { sheet.CreateLines(1, 20); }

    // Types `value` into line `index` (0-based) in `notation`.
    void Type(std::uint16_t index, const std::string& notation, const std::string& value) {
        sheet.CurLineIndex = index;
        ApplyCode(session, notation);
        sheet.InputLines[index].ValueEdit.text = value;
    }
    // Types decimal values into the lines from `from` on.
    void TypeDecimals(std::uint16_t from, const std::vector<std::string>& values) {
        for (std::size_t k = 0; k < values.size(); ++k)
            Type(static_cast<std::uint16_t>(from + k), "<#10>", values[k]);
    }
    // Applies `code` on line `index` and returns the line's value.
    std::string Apply(std::uint16_t index, const std::string& code) {
        sheet.CurLineIndex = index;
        ApplyCode(session, code);
        return sheet.InputLines.Peek(index).ValueEdit.text;
    }
    const listRec& Line(std::uint16_t index) const { return sheet.InputLines.Peek(index); }
    std::vector<std::string> Events() {
        std::vector<std::string> e;
        e.swap(host.events);
        return e;
    }

    TSettings settings;
    LangTexts texts;
    Sheet sheet;
    RecordingHost host;
    Session session;
};

} // namespace zorvik::testing_functions
