// A recording file may use the layers below it.
#include "controls/down.h"
#include "base/own.h"
