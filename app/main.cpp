// Program entry point.
#include "app/morfello_app.h"

wxIMPLEMENT_APP(CMorfelloApp);
