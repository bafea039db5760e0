// Program entry point.
#include "app/host_frame.h"

#include <wx/app.h>

class CMorfelloApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new CHostFrame;
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(CMorfelloApp);
