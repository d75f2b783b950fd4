// Typing into a line and the keys of the sheet. The window (and the headless driver) forward the events of
// a line's value field here; the field's own editing (inserting a passed character, caret moves, Delete)
// is done by FieldKey / InsertIntoField when the host has no edit control of its own.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// The most characters a value field holds; typing beyond it is refused by the field.
inline constexpr int kMaxFieldChars = 1024;

// The keys the sheet reacts to. Digit0 … Digit9 and the letters are the keys themselves (also the
// numeric keypad's digits); Other is any key the sheet has no rule for.
enum class Key {
    Enter,
    Up,
    Down,
    Tab,
    Delete,
    Backspace,
    Home,
    End,
    Left,
    Right,
    Insert,
    F4,
    F5,
    F6,
    Digit0,
    Digit1,
    Digit6,
    Digit7,
    Digit8,
    LetterU,
    LetterH,
    LetterZ, // Ctrl+Z undoes, Ctrl+Shift+Z redoes
    LetterY, // Ctrl+Y redoes
    Other,
};

// Shift state: Ctrl means exactly Ctrl (no Shift, no Alt).
struct KeyMods {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool CtrlOnly() const { return ctrl && !shift && !alt; }
};

// The characters a line accepts, by its OpCode (an unknown code leaves the set as it was).
void SetAllowedChars(Session& s, std::string_view opCode);

// The character filter of a key press in line `lineIndex`: the character (one UTF-8 character) passed on
// to the field, or nothing when the key is swallowed. May change the line (completions, operations).
std::optional<std::string> FilterKey(Session& s, std::uint16_t lineIndex, std::string_view key);

// A key press with character `ch` in the current line's field: FilterKey, then (when passed) the field
// inserts it at the caret, replacing a selection; ReformatPending is set.
void TypeCharacter(Session& s, std::string_view ch);

// Key down in the current line's field (navigation, shortcuts, function keys). Returns true when the
// sheet handled the key (the field must not act on it as well).
bool KeyDown(Session& s, Key key, KeyMods mods);
// The field's own action for a key that KeyDown left to it (caret moves, Delete). For hosts without an
// edit control of their own.
void FieldKey(Session& s, Key key);
// Key up in the current line's field (Backspace, Ctrl+Right).
void KeyUp(Session& s, Key key, KeyMods mods);

// Leaves the current line: re-shows an edited value in display form and re-evaluates its dependants.
void LeaveLine(Session& s);
// A click into the value field of line `lineIndex`: leaves the previous line and enters this one.
void ClickLine(Session& s, std::uint16_t lineIndex);
// A click on the operation label of a line (also F5 on the current line): opens the function panel.
void ClickOpLabel(Session& s, std::uint16_t lineIndex);

// Inserts text at the caret of the current line's field (replacing the selection), as the field does.
void InsertIntoField(Session& s, std::string_view text);

} // namespace zorvik
