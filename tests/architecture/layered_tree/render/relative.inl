// A path from this file's own folder up into app.
#include "../app/main_frame.h"
