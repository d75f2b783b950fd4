#include "sheet/core/menu_commands.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/notation.h"
#include "sheet/core/commands.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

namespace zorvik {

void NewCalculation(Session& s) {
    if (s.host.Ask(s.texts.Get("soob_clear"), QuestionButtons::YesNo, Answer::Yes) != Answer::Yes) return;
    {
        const ChangeStep step(s);
        ClearCommand(s, "clearall", false);
        Sheet& sh = s.sheet;
        sh.CalcFileName.clear();
        sh.CalcLabel = s.texts.Get("soob_lb_nload");
        s.host.CalcLabelChanged(sh.CalcLabel);
    }
    // A new calculation has nothing to lose: brought back by undo or redo, it counts as unchanged.
    if (s.undo) s.undo->MarkClean(s, UndoHistory::Clean::NewCalculation);
}

void ClickRoundSwitch(Session& s) {
    const ChangeStep step(s); // the switch is part of the calculation file
    Sheet& sh = s.sheet;
    if (!sh.Notations.RoundSwitch) {
        sh.Notations.RoundSwitch = true;
        std::string digits = sh.Args.roundDigits.substr(0, 20);
        ApplyRoundingDigits(digits, s.settings, sh.Notations);
    } else {
        sh.Notations.RoundSwitch = false;
    }
}

} // namespace zorvik
