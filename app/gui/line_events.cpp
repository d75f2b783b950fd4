// The events of the lines' controls, handed to the core's key and line handling.
#include "app/gui/main_window.h"
#include "sheet/core/keys.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace {

using zorvik::Key;

zorvik::KeyMods ModsOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    zorvik::KeyMods mods;
    mods.ctrl = m.testFlag(Qt::ControlModifier);
    mods.shift = m.testFlag(Qt::ShiftModifier);
    mods.alt = m.testFlag(Qt::AltModifier) || m.testFlag(Qt::MetaModifier);
    return mods;
}

// The sheet's key for a Qt key; letters also by the Cyrillic letter on the same key ("г" is on U,
// "р" on H).
Key KeyOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::Tab;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Insert:
        return Key::Insert;
    case Qt::Key_F4:
        return Key::F4;
    case Qt::Key_F5:
        return Key::F5;
    case Qt::Key_F6:
        return Key::F6;
    case Qt::Key_0:
        return Key::Digit0;
    case Qt::Key_1:
        return Key::Digit1;
    case Qt::Key_6:
        return Key::Digit6;
    case Qt::Key_7:
        return Key::Digit7;
    case Qt::Key_8:
        return Key::Digit8;
    case Qt::Key_U:
    case 0x0413: // Г
        return Key::LetterU;
    case Qt::Key_H:
    case 0x0420: // Р
        return Key::LetterH;
    case Qt::Key_Z:
    case 0x042F: // Я
        return Key::LetterZ;
    case Qt::Key_Y:
    case 0x041D: // Н
        return Key::LetterY;
    default:
        break;
    }
    // Ctrl with a digit on some layouts reports the shifted character; the native key decides then.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        switch (event->nativeVirtualKey()) {
        case 'u':
        case 'U':
            return Key::LetterU;
        case 'h':
        case 'H':
            return Key::LetterH;
        case 'z':
        case 'Z':
            return Key::LetterZ;
        case 'y':
        case 'Y':
            return Key::LetterY;
        default:
            break;
        }
    }
    return Key::Other;
}

// A key whose text is a character the field would type (with any modifiers: AltGr and Ctrl+Alt type
// characters too, and every typed character goes through the line's filter).
bool IsTypedCharacter(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    if (event->key() == Qt::Key_Backspace) return true; // the filter swallows it, key up deletes
    const QChar c = text.at(0);
    return c.isPrint();
}

} // namespace

void TForm1::PullField(std::uint16_t line) {
    // The field's own editing (caret moves, selections, Delete) is copied into the model.
    if (line >= rows_.size()) return;
    const ValueField* field = rows_[line]->ValueEdit;
    zorvik::Sheet& sheet = session_.sheet;
    const zorvik::ValueState& v = sheet.InputLines.Peek(line).ValueEdit;
    const std::string text = field->text().toStdString();
    const int caret = field->cursorPosition();
    const int selStart = field->hasSelectedText() ? field->selectionStart() : 0;
    const int selLength = field->hasSelectedText() ? static_cast<int>(field->selectedText().size()) : 0;
    if (v.text == text && v.caret == caret && v.selectionStart == selStart && v.selectionLength == selLength)
        return;
    zorvik::ValueState& w = sheet.InputLines[line].ValueEdit;
    if (w.text != text) w.modified = true;
    w.text = text;
    w.caret = caret;
    w.selectionStart = selStart;
    w.selectionLength = selLength;
}

bool TForm1::ValueKeyPress(std::uint16_t line, QKeyEvent* event) {
    zorvik::Sheet& sheet = session_.sheet;
    PullField(line);
    sheet.CurLineIndex = line;
    sheet.ScrollPosition = LineArea->ScrollPosition();

    const zorvik::KeyMods mods = ModsOf(event);
    const Key key = KeyOf(event);
    // The key-up of this key acts on the modifiers held now: Ctrl and the key are often let go together,
    // and Ctrl's own release may come first.
    if (key == Key::Backspace || key == Key::Right) keyDownMods_[key] = mods;
    bool handled = zorvik::KeyDown(session_, key, mods);
    if (!handled && mods.ctrl && !mods.alt && IsTypedCharacter(event)) {
        // Ctrl with a key the sheet has no command for types nothing (Ctrl+Alt is AltGr and types).
        handled = true;
    } else if (!handled && IsTypedCharacter(event)) {
        const QString text = event->key() == Qt::Key_Backspace ? QString("\b") : event->text();
        zorvik::TypeCharacter(session_, text.toStdString());
        handled = true;
    }
    RefreshView();
    FocusLine(sheet.CurLineIndex);
    return handled;
}

bool TForm1::ValueKeyRelease(std::uint16_t line, QKeyEvent* event) {
    const Key key = KeyOf(event);
    if (key != Key::Backspace && key != Key::Right) return false;
    zorvik::Sheet& sheet = session_.sheet;
    PullField(line);
    sheet.CurLineIndex = line;
    zorvik::KeyMods mods = ModsOf(event);
    if (const auto down = keyDownMods_.find(key); down != keyDownMods_.end()) {
        if (!event->isAutoRepeat()) {
            mods = down->second;
            keyDownMods_.erase(down);
        }
    }
    zorvik::KeyUp(session_, key, mods);
    RefreshView();
    FocusLine(sheet.CurLineIndex);
    return true;
}

void TForm1::ValueClicked(std::uint16_t line) {
    PullField(line);
    zorvik::ClickLine(session_, line);
    RefreshView();
    // Leaving the previous line may have re-evaluated results above, each taking the focus on the way:
    // the line clicked (or the one the click ended on) keeps it.
    FocusLine(session_.sheet.CurLineIndex);
}

// A right-click does not change the current line.
void TForm1::ValueContextMenu(std::uint16_t, const QPoint& globalPos) {
    NotationMenu->exec(globalPos);
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::ValueTextCommitted(std::uint16_t line, const QString& text) {
    zorvik::Sheet& sheet = session_.sheet;
    PullField(line);
    sheet.CurLineIndex = line;
    for (const QChar c : text) {
        if (c.isPrint()) zorvik::TypeCharacter(session_, QString(c).toStdString());
        sheet.CurLineIndex = line;
    }
    RefreshView();
    FocusLine(sheet.CurLineIndex);
}

void TForm1::ValueEditedNatively(std::uint16_t line) {
    PullField(line);
    RefreshView();
}

void TForm1::OpLabelClicked(std::uint16_t line) {
    zorvik::ClickOpLabel(session_, line);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::MarkClicked(std::uint16_t line) {
    zorvik::ClickMark(session_, line);
    RefreshView();
}

void TForm1::MarkReleased(std::uint16_t) {
    zorvik::ReleaseMark(session_);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}
