// The process environment the window program starts with, and the one it hands to programs it starts.
//
// Two things are set before the application object exists, each only when the user has not set it:
// - QT_XCB_GL_INTEGRATION=none: a widget program needs no OpenGL, and the xcb platform would otherwise
//   load a GL driver at the first window (a software renderer on virtual displays);
// - DBUS_SESSION_BUS_ADDRESS, only when no session bus exists (no address, no socket in the runtime
//   folder): the accessibility bridge asks the bus at the first widget and would otherwise start
//   `dbus-launch` to make a bus nobody listens on. A socket that is not there makes the question fail at
//   once.
#pragma once

#include <QProcessEnvironment>

void PrepareEnvironment();

// The environment as the program found it, for the programs it starts (the description reader).
QProcessEnvironment OriginalEnvironment();
