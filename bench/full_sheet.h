// The full sheet the benchmarks work on: blocks of eight decimal numbers, the ninth line of each block
// their sum, a note on every line.
#pragma once

#include "sheet/core/evaluate.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"

#include <cstdint>
#include <string>

namespace zorvik::bench_support {

inline void FillBlocksOfEight(Session& s) {
    Sheet& sheet = s.sheet;
    const auto lines = static_cast<std::uint16_t>(sheet.InputLines.size());
    for (std::uint16_t i = 0; i < lines; ++i) {
        sheet.CurLineIndex = i;
        if (i % 9 == 8) {
            ApplyCode(s, "plus_f");
        } else {
            ApplyCode(s, "<#10>");
            sheet.InputLines[i].ValueEdit.text =
                std::to_string(i * 37 % 1000) + "." + std::to_string(i % 100);
        }
        sheet.InputLines[i].HasNoteEdit = true;
        sheet.InputLines[i].NoteText = "строка " + std::to_string(i + 1);
    }
}

} // namespace zorvik::bench_support
