#include "resources/resource_ids.h"
#include "base/picture.h"
