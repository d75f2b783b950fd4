// Undo and redo of the sheet's changes.
//
// The history keeps states of the sheet's model as plain data: one state per completed change (leaving an
// edited line, a code applied, a line or block command, a notation change, a load, "Новый расчёт"). A
// state holds every line as a compact byte image of what the user made of it (texts, codes, notations,
// links, marks, notes, small labels, value styling; not whether the notes window has made its note field) and
// the sheet-wide part (the current line, the calculation file, the rounding switch, the changed state). Lines
// that a change did not touch share their image with the state before, so a step costs the sheet's line table
// and the changed lines only.
//
// Changes are recorded where they complete: each command opens a ChangeStep, and the outermost one records
// a step when it ends and the sheet differs from the last state. A typed value is part of no step until the
// line is left; while it is being edited, the first undo reverts the unfinished edit.
//
// The images hold only the lines' own fields, never a cache the engine may keep beside a line, and
// restoring a state writes the fields back without evaluating anything: the sheet is exactly as it was.
#pragma once

#include "config/core/style.h"
#include "sheet/core/session.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvik {

struct listRec;

// The steps the history keeps; older ones are dropped.
inline constexpr std::size_t kUndoSteps = 200;

class UndoHistory {
public:
    explicit UndoHistory(std::size_t steps = kUndoSteps);

    // Forgets every step and takes the sheet as it is as the first state, unchanged against its file.
    void Reset(const Session& s);

    // Records a step when the sheet differs from the last state; returns whether it did.
    bool Record(Session& s);
    // Takes what changed since the last state into that state without a new step (the notation a line
    // takes from above when Enter moves to it belongs to the move that recorded the step before).
    void Amend(Session& s);
    // The sheet now matches its calculation file (saved, loaded) or is a new, empty calculation: a pending
    // change is recorded first, then this state counts as unchanged whenever it is brought back, and any
    // other state that matched the same file no longer does. A load or a new calculation starts another
    // calculation; a save gives its file to every state of the calculation it belongs to, so that undoing
    // past a save keeps saving into the file the user chose.
    enum class Clean { Saved, Loaded, NewCalculation };
    void MarkClean(Session& s, Clean reason);

    // Ctrl+Z: reverts an unfinished change, else goes back one step. Returns whether anything happened.
    bool Undo(Session& s);
    // Ctrl+Y, Ctrl+Shift+Z: goes forward one step. Nothing while a change is unfinished.
    bool Redo(Session& s);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    std::size_t UndoSteps() const { return current_; }
    std::size_t RedoSteps() const { return states_.empty() ? 0 : states_.size() - current_ - 1; }
    // Whether the sheet holds a change that no step has recorded yet.
    bool HasUnfinishedChange(const Session& s) const;

    // Grows with every step recorded, undone or redone and with every clean mark.
    std::uint64_t Generation() const { return generation_; }
    // Called after the generation grew (the program schedules its recovery file with it).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // The bytes the kept states take (line images counted once however many states share them).
    std::size_t MemoryBytes() const;

    // The scopes of ChangeStep.
    void Enter() { ++depth_; }
    void Leave(Session& s, bool record);

private:
    using LineImage = std::shared_ptr<const std::string>;
    struct SheetPart {
        std::uint16_t curLine = 0;
        std::uint16_t firstVisible = 0;
        std::uint16_t lastVisible = 0;
        int scroll = 0;
        std::string calcFileName;
        std::string dataFolder;
        std::string calcLabel;
        std::string calcLabelHint;
        bool roundSwitch = false;
        std::string roundDigits;
        std::string roundFormat;
        std::vector<std::uint16_t> modifiedValues;
        std::vector<std::uint16_t> modifiedNotes;
    };
    struct State {
        std::vector<LineImage> lines;
        SheetPart sheet;
        std::uint64_t id = 0;
        std::optional<std::string> cleanFor; // matches this calculation file ("" = a new calculation)
        bool startsCalculation = false;      // the first state, a load, a new calculation
    };

    State Capture(const Session& s, const State* like);
    bool Differs(const Session& s, const State& state) const;
    void Restore(Session& s, const State& state, std::uint16_t curLine);
    void Changed();
    void Encode(const listRec& line, std::string& out) const;
    void Decode(const std::string& image, listRec& line) const;
    std::uint16_t FontIndex(const FontSpec& font) const;

    std::size_t steps_;
    std::deque<State> states_;
    std::size_t current_ = 0;
    int depth_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t generation_ = 0;
    std::function<void()> listener_;
    mutable std::vector<FontSpec> fonts_; // the value fonts the images name by index
    mutable std::string scratch_;
};

// One command's change: the outermost step records when it ends (a session without a history records
// nothing). `record` false makes a scope that only holds back the steps of the commands inside it.
class ChangeStep {
public:
    explicit ChangeStep(Session& s, bool record = true);
    ~ChangeStep();
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

private:
    Session& s_;
    bool record_;
};

// A change made outside the commands is complete (a note typed into the notes window and left): it is
// recorded as a step.
void CompleteChange(Session& s);

// The undo and redo commands of a session (nothing without a history).
bool UndoChange(Session& s);
bool RedoChange(Session& s);

} // namespace zorvik
