// Start-up work that runs beside the main thread.
//
// Reading the font configuration (its files and the font cache) is the largest single cost of the first
// font the window asks for, and the main thread would otherwise do it in the middle of building the window.
// A second thread reads it while the main thread builds the application object. Fontconfig keeps one
// configuration per process and lets any thread make it, so Qt's own request later finds it made; when
// the thread is late, Qt's request waits for nothing and simply reads it too.
#pragma once

#include <thread>

// Reads the font configuration; made before the application object.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();  // starts reading the configuration
    ~FontConfigWarmUp(); // waits until the read has ended
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread thread_;
};

// Lists the system's fonts into Qt's font database, which the window's first font needs; made once the
// application object exists (the database belongs to it) and ended before it goes. The database takes
// requests from any thread and makes a second one wait until the list is complete.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::thread thread_;
};
