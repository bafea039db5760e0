#include "pictures/picture_area.h"
#include "render/gl_view.h"
