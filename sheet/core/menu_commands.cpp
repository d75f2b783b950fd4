#include "sheet/core/menu_commands.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/notation.h"
#include "sheet/core/commands.h"
#include "sheet/core/host.h"
#include "sheet/core/sheet.h"

namespace zorvik {

void NewCalculation(Session& s) {
    if (s.host.Ask(s.texts.Get("soob_clear"), QuestionButtons::YesNo, Answer::Yes) != Answer::Yes) return;
    ClearCommand(s, "clearall", false);
    Sheet& sh = s.sheet;
    sh.CalcFileName.clear();
    sh.CalcLabel = s.texts.Get("soob_lb_nload");
    s.host.CalcLabelChanged(sh.CalcLabel);
}

void ClickRoundSwitch(Session& s) {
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
