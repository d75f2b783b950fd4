#include "sheet/core/host.h"
