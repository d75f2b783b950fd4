// A host that keeps the texts of the message boxes it is asked to show, in order; everything else is the
// host's default.
#pragma once

#include "config/core/host.h"

#include <string>
#include <vector>

namespace zorvik::testing_support {

struct MessageHost : Host {
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

} // namespace zorvik::testing_support
