#include "core.h"
#include "gate.h"
