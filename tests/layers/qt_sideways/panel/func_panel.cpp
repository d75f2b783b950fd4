// A window that includes another window's folder: the check must name it.
#include "windows/ui/notes_window.h"
