#include "controls/skin_button.h"
#include <gst/gst.h>
