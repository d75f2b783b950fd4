/*
 * Turns script lines into calls on one Session, so a script can type, press keys, click and pick
 * menu items without a window. Run splits off the first word and either carries out the command or
 * hands the rest to Type, PressKey, Set, Button or Menu. Answers and file paths are only queued,
 * so a script must give them before the command whose dialog takes them. A line that is not
 * understood comes back as a failed CommandResult, while a std::exception thrown by a command goes
 * to the host and the result stays ok.
 */
#include "app/cli/batch_commands.h"

#include "app/cli/batch_print.h"
#include "document/calc_file.h"
#include "engine/utf8.h"
#include "sheet/core/commands.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/keys.h"
#include "sheet/core/lines.h"
#include "sheet/core/menu_commands.h"
#include "windows/core/tape.h"

#include <charconv>
#include <exception>

namespace zorvik::batch {
namespace {

CommandResult Bad(std::string message) {
    return {false, std::move(message)};
}

// Splits "word rest" at the first space; the rest is kept verbatim.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
    // "set x 12" gives "set" and "x 12", and splitting that rest again gives "x" and "12". Only
    // one space is dropped, so further spaces stay at the front of the rest. Both views point into
    // the given line and are valid only as long as its text.
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

// The number must fill the whole text: "12" passes, while "12a", "+5", " 5" and a number too large
// for int fail. A minus sign is accepted, so callers check the lower bound. After "12a" the value
// already holds 12, so it may be used only when the result is true.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

struct KeyName {
    std::string_view name;
    Key key;
    bool ctrl;
    bool shift = false;
};

constexpr KeyName kKeys[] = {
    {"Enter", Key::Enter, false},
    {"Up", Key::Up, false},
    {"Down", Key::Down, false},
    {"Tab", Key::Tab, false},
    {"Delete", Key::Delete, false},
    {"Backspace", Key::Backspace, false},
    {"Home", Key::Home, false},
    {"End", Key::End, false},
    {"Left", Key::Left, false},
    {"Right", Key::Right, false},
    {"F4", Key::F4, false},
    {"F5", Key::F5, false},
    {"F6", Key::F6, false},
    {"Ctrl+Insert", Key::Insert, true},
    {"Ctrl+Right", Key::Right, true},
    {"Ctrl+0", Key::Digit0, true},
    {"Ctrl+1", Key::Digit1, true},
    {"Ctrl+6", Key::Digit6, true},
    {"Ctrl+7", Key::Digit7, true},
    {"Ctrl+8", Key::Digit8, true},
    {"Ctrl+U", Key::LetterU, true},
    {"Ctrl+H", Key::LetterH, true},
    {"Ctrl+Z", Key::LetterZ, true},
    {"Ctrl+Y", Key::LetterY, true},
    {"Ctrl+Shift+Z", Key::LetterZ, true, true},
};

// A selector item by its text or its 0-based index.
template <std::size_t N>
bool SelectorItem(const std::array<std::string_view, N>& items, std::string_view value, int& index) {
    // Texts are compared before the value is read as an index, so an item whose own text is a
    // number is found by that text. On failure the index is left as it was, which lets Set pass a
    // field of the sheet directly.
    for (std::size_t i = 0; i < N; ++i) {
        if (items[i] == value) {
            index = static_cast<int>(i);
            return true;
        }
    }
    int n = 0;
    if (ParseInt(value, n) && n >= 0 && n < static_cast<int>(N)) {
        index = n;
        return true;
    }
    return false;
}

bool OnOff(std::string_view value, bool& on) {
    if (value == "on") {
        on = true;
        return true;
    }
    if (value == "off") {
        on = false;
        return true;
    }
    return false;
}

// An empty text passes, so "set x" without a value empties the field.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

Driver::Driver(std::ostream& out, const TSettings& settings)
    : Driver(out, settings, std::make_unique<BatchHost>(out)) {}

// The references to the host are bound in the delegated constructor, before the pointer is moved
// into ownHost_. Moving a unique_ptr does not move the object it owns, so host_ and queue_ stay
// valid.
Driver::Driver(std::ostream& out, const TSettings& settings, std::unique_ptr<BatchHost> ownHost)
    : Driver(out, settings, *ownHost, *ownHost) {
    ownHost_ = std::move(ownHost);
}

// Members are built in the order the class declares them, and session_ is declared last because it
// is made from the settings, texts, sheet, host and undo history before it. A host and queue given
// by the caller are held by reference and must outlive the driver.
Driver::Driver(std::ostream& out, const TSettings& settings, Host& host, DialogQueue& queue)
    : out_(out), settings_(settings), host_(host),
      queue_(queue), session_{settings_, texts_, sheet_, host_, &undo_} {
    // The undo history is reset last, after the lines, the separator and the label have their
    // starting values. The result of TakeChangedLines is dropped, so the changes made by this
    // setup are not carried into the first command.
    SetupLines(session_);
    sheet_.Args.dataSeparator = settings_.razd_data;
    sheet_.CalcLabel = texts_.Get("soob_lb_nload");
    sheet_.TakeChangedLines();
    undo_.Reset(session_);
}

void Driver::PrintSheet() {
    batch::PrintSheet(out_, sheet_);
}

// Scripts count lines from 1 and the sheet from 0: "1" gives index 0, and in a sheet of 50 lines
// "50" gives 49 while "0" and "51" are refused. The index is written only on success.
bool Driver::LineNumber(std::string_view text, std::uint16_t& index) const {
    int n = 0;
    if (!ParseInt(text, n) || n < 1 || n > static_cast<int>(sheet_.InputLines.size())) return false;
    index = static_cast<std::uint16_t>(n - 1);
    return true;
}

CommandResult Driver::Run(std::string_view line) {
    // A script with CR LF line ends leaves the CR here, because getline removes only the LF;
    // without this step it would become part of the last argument.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return {};
    const auto [word, rest] = SplitWord(line);
    try {
        if (word == "type") return Type(rest);
        if (word == "key") return PressKey(rest);
        if (word == "code") {
            if (rest.empty()) return Bad("code: a code is needed");
            ApplyCode(session_, CutCode(rest));
            return {};
        }
        if (word == "line" || word == "mark") {
            std::uint16_t index = 0;
            if (!LineNumber(rest, index))
                return Bad(std::string(word) + ": no line '" + std::string(rest) + "'");
            if (word == "line") {
                ClickLine(session_, index);
            } else {
                // A mark takes the press and the release together, so no mark is left held down
                // when the next command runs.
                ClickMark(session_, index);
                ReleaseMark(session_);
            }
            return {};
        }
        if (word == "set") {
            const auto [what, value] = SplitWord(rest);
            return Set(what, value);
        }
        if (word == "setting") {
            const auto [key, value] = SplitWord(rest);
            if (key.empty()) return Bad("setting: a key is needed");
            // The entry is tried with a closing bar first and without one only if that is refused:
            // "setting razd_data ;" tries "razd_data|;|" and then "razd_data|;".
            const std::string entry = std::string(key) + "|" + std::string(value);
            if (!ApplySettingsLine(settings_, entry + "|") && !ApplySettingsLine(settings_, entry))
                return Bad("setting: '" + std::string(key) + "' does not take '" + std::string(value) + "'");
            return {};
        }
        if (word == "answer") {
            if (rest == "yes")
                queue_.QueueAnswer(Answer::Yes);
            else if (rest == "no")
                queue_.QueueAnswer(Answer::No);
            else if (rest == "cancel")
                queue_.QueueAnswer(Answer::Cancel);
            else
                return Bad("answer: yes, no or cancel");
            return {};
        }
        if (word == "file") {
            if (rest.empty()) return Bad("file: a path is needed");
            queue_.QueuePath(std::string(rest));
            return {};
        }
        if (word == "clip") {
            host_.SetClipboardText(std::string(rest));
            return {};
        }
        if (word == "button") return Button(rest);
        if (word == "menu") return Menu(rest);
        if (word == "note") {
            const auto [number, text] = SplitWord(rest);
            std::uint16_t index = 0;
            // The number is checked before the line is touched, so a bad one changes nothing. An
            // empty text is still stored as an edited note, and CompleteChange has to come after
            // the fields are set.
            if (!LineNumber(number, index)) return Bad("note: no line '" + std::string(number) + "'");
            listRec& l = sheet_.InputLines[index];
            l.HasNoteEdit = true;
            l.NoteText = std::string(text);
            l.NoteModified = true;
            CompleteChange(session_);
            return {};
        }
        // What follows "file " is taken whole, so a path may contain spaces. A rest shorter than
        // five characters is simply compared as it is, since substr shortens its count.
        if (word == "print") {
            if (rest.empty())
                PrintSheet();
            else if (rest == "clipboard")
                PrintClipboard(out_, host_.ClipboardText());
            else if (rest == "label")
                PrintLabel(out_, sheet_.CalcLabel);
            else if (rest.substr(0, 5) == "file ")
                PrintFile(out_, std::string(rest.substr(5)));
            else
                return Bad("print: nothing, 'clipboard', 'label' or 'file PATH'");
            return {};
        }
    } catch (const std::exception& fault) {
        // Whatever escapes a command is reported like any fault; the script goes on.
        host_.ReportError(fault.what());
        // The default result is ok, so the caller does not stop as it would for a bad line.
        return {};
    }
    return Bad("unknown command '" + std::string(word) + "'");
}

CommandResult Driver::Type(std::string_view text) {
    // Steps by whole UTF-8 characters, since TypeCharacter takes one at a time: "aé" is three
    // bytes but two key presses. The key itself is sent as Key::Other, and the text travels only
    // through TypeCharacter, between the press and the release.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = Utf8CharLength(text, i);
        const std::string_view ch = text.substr(i, len);
        i += len;
        KeyDown(session_, Key::Other, {});
        TypeCharacter(session_, ch);
        KeyUp(session_, Key::Other, {});
    }
    return {};
}

CommandResult Driver::PressKey(std::string_view name) {
    for (const KeyName& k : kKeys) {
        if (k.name != name) continue;
        KeyMods mods;
        mods.ctrl = k.ctrl;
        mods.shift = k.shift;
        const bool handled = KeyDown(session_, k.key, mods);
        // The field gets the key only if the sheet did not handle it, and a Ctrl combination is
        // not passed on at all.
        if (!handled && !k.ctrl) FieldKey(session_, k.key);
        // Backspace also arrives as a typed character, whether or not KeyDown handled it.
        if (k.key == Key::Backspace) TypeCharacter(session_, "\b");
        KeyUp(session_, k.key, mods);
        return {};
    }
    return Bad("key: unknown key '" + std::string(name) + "'");
}

// Values are stored as text, with the length limits of the window's fields: 2 for x and y, 3 for
// percent and 16 for rounddigits. Each check comes before the assignment, so a refused value
// leaves the old one in place.
CommandResult Driver::Set(std::string_view what, std::string_view value) {
    ArgumentFields& args = sheet_.Args;
    if (what == "x" || what == "y") {
        if (value.size() > 2 || !AllDigits(value))
            return Bad("set " + std::string(what) + ": at most two digits");
        (what == "x" ? args.x : args.y) = std::string(value);
        return {};
    }
    if (what == "percent") {
        if (value.size() > 3) return Bad("set percent: at most three characters");
        args.percent = std::string(value);
        return {};
    }
    if (what == "rounddigits") {
        if (value.size() > 16) return Bad("set rounddigits: at most 16 characters");
        args.roundDigits = std::string(value);
        return {};
    }
    if (what == "round" || what == "marks") {
        bool on = false;
        if (!OnOff(value, on)) return Bad("set " + std::string(what) + ": on or off");
        // The calls for both switches toggle, so they are made only when the wanted state differs
        // from the present one. A second "set round on" therefore leaves the switch on.
        if (what == "round") {
            if (on != sheet_.Notations.RoundSwitch) ClickRoundSwitch(session_);
        } else if (on != sheet_.ShowMarkLinks) {
            ToggleMarkLinks(session_);
        }
        return {};
    }
    if (what == "date") {
        if (!SelectorItem(kDateModeItems, value, args.dateMode))
            return Bad("set date: no item '" + std::string(value) + "'");
        return {};
    }
    if (what == "trig") {
        if (!SelectorItem(kTrigModeItems, value, args.trigMode))
            return Bad("set trig: no item '" + std::string(value) + "'");
        return {};
    }
    return Bad("set: unknown field '" + std::string(what) + "'");
}

CommandResult Driver::Button(std::string_view name) {
    if (name == "save")
        SaveCalculation(session_, false);
    else if (name == "cut")
        RememberBlock(session_);
    else if (name == "cuts")
        RememberLine(session_);
    else if (name == "paste")
        PasteLines(session_);
    else if (name == "cutb")
        CopyLineToClipboard(session_);
    else if (name == "cutsb")
        CopyBlockToClipboard(session_);
    else
        return Bad("button: unknown button '" + std::string(name) + "'");
    return {};
}

// "write" makes the same call as the save button; "write_as" differs only in passing true.
CommandResult Driver::Menu(std::string_view name) {
    if (name == "open") {
        OpenCalculation(session_);
    } else if (name == "write") {
        SaveCalculation(session_, false);
    } else if (name == "write_as") {
        SaveCalculation(session_, true);
    } else if (name == "new") {
        NewCalculation(session_);
    } else if (name == "export_csv") {
        ExportCsv(session_);
    } else {
        return Bad("menu: unknown item '" + std::string(name) + "'");
    }
    return {};
}

} // namespace zorvik::batch
