// The recovery file: the unsaved calculation, kept in the user's state folder while the sheet holds
// changes, so that a run that did not end cleanly loses nothing.
//
// The folder holds two files: "unsaved.txt", the sheet in the calculation file's own format, and
// "unsaved-origin.txt", one line naming the calculation file the sheet belongs to (empty when none). Both
// are replaced atomically. The program writes them after completed changes, removes them on a clean exit,
// a save and "Новый расчёт", and offers them at the next start when they are still there.
#pragma once

#include "sheet/core/session.h"

#include <string>
#include <string_view>

namespace zorvik {

inline constexpr std::string_view kRecoveryFileName = "unsaved.txt";
inline constexpr std::string_view kRecoveryOriginFileName = "unsaved-origin.txt";

// The recovery folder, ending with "/": "$XDG_STATE_HOME/zorvik/" when that is an absolute path, else
// "$HOME/.local/state/zorvik/"; empty when neither is known.
std::string RecoveryFolder(std::string_view stateHome, std::string_view home);

// Whether a recovery file is in `folder`.
bool RecoveryFileExists(const std::string& folder);

// Writes the sheet and the name of its calculation file into `folder` (made, private to the user, when
// missing). Shows nothing; returns 0 or the file error code.
int WriteRecoveryFile(const Session& s, const std::string& folder);
// Removes both files (nothing when they are not there).
void RemoveRecoveryFile(const std::string& folder);
// Keeps the folder in step with the sheet: the recovery file is written while the sheet holds changes
// and removed when it does not. Returns 0 or the file error code of a failed write.
int UpdateRecoveryFile(const Session& s, const std::string& folder);

// At start-up: when a recovery file is there, asks "Восстановить несохранённый расчёт?" under the caption
// "Вопрос" (yes is the default). Yes loads it: the sheet counts as changed and belongs to the calculation
// file it came from; the files stay until the next change or exit replaces or removes them. No removes
// them. A damaged or empty file is reported as a calculation file that does not load and is removed.
// Returns whether a calculation was restored.
bool OfferRecovery(Session& s, const std::string& folder);

} // namespace zorvik
