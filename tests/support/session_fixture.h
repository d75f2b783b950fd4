// One run's objects over fresh defaults: settings, texts, sheet, a host of the test's choosing, and the
// session that ties them, with `lines` input lines created.
#pragma once

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"

#include <cstdint>

namespace zorvik::testing_support {

template <class HostT = Host> struct SessionFixture {
    TSettings settings;
    LangTexts texts;
    Sheet sheet;
    HostT host;
    Session s{settings, texts, sheet, host};

    explicit SessionFixture(int lines = 45) {
        settings.num_edit = static_cast<std::uint16_t>(lines);
        SetupLines(s);
    }
};

} // namespace zorvik::testing_support
