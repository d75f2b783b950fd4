// Placeholder body: date counts are not built yet; "date_f" gives no result.
#include "engine/dates.h"

namespace zorvik {

DateStepResult DateStep(Session&, DateWalk&, const std::string&, double&) {
    return DateStepResult::NotAvailable;
}

}  // namespace zorvik
