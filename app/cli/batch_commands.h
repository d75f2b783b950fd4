// The commands of a zorvik-batch script, one a line, run against one session.
#pragma once

#include "app/cli/batch_host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace zorvik::batch {

// What a script line did.
struct CommandResult {
    bool ok = true;
    std::string error; // for a bad line: what was wrong
};

class Driver {
public:
    // Builds the sheet from `settings` (which the caller may have read from a file); what the program shows
    // is printed to `out` (BatchHost).
    Driver(std::ostream& out, const TSettings& settings);
    // The same with a host of the caller's, which takes the script's answers and file paths from `queue`
    // (the tests' recording host). Only the "print" commands write to `out`.
    Driver(std::ostream& out, const TSettings& settings, Host& host, DialogQueue& queue);

    // Runs one script line (without its line end). Empty lines and "#" comments do nothing.
    CommandResult Run(std::string_view line);

    // Prints the sheet (also done at the end of a script).
    void PrintSheet();

    Session& session() { return session_; }

private:
    Driver(std::ostream& out, const TSettings& settings, std::unique_ptr<BatchHost> ownHost);
    CommandResult Type(std::string_view text);
    CommandResult PressKey(std::string_view name);
    CommandResult Set(std::string_view what, std::string_view value);
    CommandResult Button(std::string_view name);
    CommandResult Menu(std::string_view name);
    bool LineNumber(std::string_view text, std::uint16_t& index) const;

    std::ostream& out_;
    TSettings settings_;
    LangTexts texts_;
    Sheet sheet_;
    std::unique_ptr<BatchHost> ownHost_; // the host, unless the caller gave one
    Host& host_;
    DialogQueue& queue_;
    UndoHistory undo_;
    Session session_;
};

} // namespace zorvik::batch
