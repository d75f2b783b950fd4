// A session over fresh objects and the recording host, for the tests of the line commands and the
// calculation file.
#pragma once

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/recording_host.h"
#include "support/session_fixture.h"
#include "support/temp_folder.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::testing_support {

// One run's objects: settings, texts, sheet and host, with `lines` lines created.
using TestSession = SessionFixture<RecordingHost>;

inline std::string Fixture(const std::string& name) {
    return std::string(ZORVIK_TEST_DATA) + "/calc/" + name;
}

} // namespace zorvik::testing_support
