#include "config/core/host.h"
