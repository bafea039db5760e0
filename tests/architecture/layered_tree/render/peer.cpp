// A peer of pictures: not allowed.
#include "pictures/picture_area.h"
