// A host that keeps, in order, what the core shows: message boxes ("message: …"), reported errors
// ("error: …") and the progress window's texts ("msg: …").
#pragma once

#include "config/core/host.h"

#include <string>
#include <vector>

namespace zorvik::testing_support {

class ShownHost : public Host {
public:
    void ShowMessage(const std::string& text) override { shown.push_back("message: " + text); }
    void ReportError(const std::string& text) override { shown.push_back("error: " + text); }
    void ShowMsg(const std::string& text) override { shown.push_back("msg: " + text); }
    std::vector<std::string> shown;
};

} // namespace zorvik::testing_support
