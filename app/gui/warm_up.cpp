/*
 * Lists the font families on a second thread, discarding the result; the destructor joins it.
 */
#include "app/gui/warm_up.h"

#include <QFontDatabase>
#include <QStringList>

FontDatabaseWarmUp::FontDatabaseWarmUp() : thread_([] { QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    if (thread_.joinable()) thread_.join();
}
