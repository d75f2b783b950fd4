// Start-up work that runs beside the main thread.
//
// Listing the system's fonts (reading the font configuration, its files and the font cache, then filling
// Qt's font database) is the largest single cost of the first font the window asks for, and the main thread
// would otherwise do it in the middle of building the window. A second thread lists them while the main
// thread builds; the database takes requests from any thread and makes a second one wait until the list
// is complete.
//
// The thread starts only once the application object exists: making it sets the process's locale and, on
// X11, takes the start-up id out of the environment, and the font configuration reads both.
#pragma once

#include <thread>

// Made right after the application object by the code that owns it, and let go before it: the destructor
// waits until the list is complete.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::thread thread_;
};
