// Shows the skinned controls with the program's pictures in one window, laid
// out as the main form uses them, for a person to look at:
//   controls_gallery [milliseconds]   closes itself after that long (default: stays open)
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_button.h"
#include "controls/skin_scroll_bar.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdlib>

namespace {

// An 80 x 94 effect picture: a coloured "preview" above the effect's label.
wxBitmap EffectPicture(int effect)
{
    wxImage picture(80, 94);
    picture.SetRGB(wxRect(0, 0, 80, 60), 40 + effect * 12, 90, 200 - effect * 10);
    const wxImage label = LoadImageResource(ResourceId::kFirstEffectLabel + effect);
    if (label.IsOk())
        picture.Paste(label, 0, 60);
    return wxBitmap(picture);
}

class GalleryFrame : public wxFrame {
public:
    GalleryFrame() : wxFrame(nullptr, wxID_ANY, "Morfello controls", wxPoint(0, 0), wxDefaultSize)
    {
        SetBackgroundColour(*wxBLACK);
        SetClientSize(812, 260);

        // Photo button at rest, and a disabled one (shows its pressed picture).
        auto* photo = new CSkinButton(this, 1019, wxPoint(26, 10));
        photo->SetBitmaps(ResourceId::kPhotoNormal, ResourceId::kPhotoHover, ResourceId::kPhotoPressed);
        auto* disabled = new CSkinButton(this, 1020, wxPoint(150, 10));
        disabled->SetBitmaps(ResourceId::kPhotoNormal, ResourceId::kPhotoHover, ResourceId::kPhotoPressed);
        disabled->Disable();
        // The viewer's and the options dialog's buttons.
        int x = 280;
        const int sets[][3] = {
            {ResourceId::kCloseNormal, ResourceId::kCloseHover, ResourceId::kClosePressed},
            {ResourceId::kPrevNormal, ResourceId::kPrevHover, ResourceId::kPrevPressed},
            {ResourceId::kNextNormal, ResourceId::kNextHover, ResourceId::kNextPressed},
            {ResourceId::kPrintNormal, ResourceId::kPrintHover, ResourceId::kPrintPressed},
            {ResourceId::kOkNormal, ResourceId::kOkHover, ResourceId::kOkPressed},
            {ResourceId::kCancelNormal, ResourceId::kCancelHover, ResourceId::kCancelPressed},
        };
        for (const auto& set : sets) {
            auto* button = new CSkinButton(this, wxID_ANY, wxPoint(x, 20));
            button->SetBitmaps(set[0], set[1], set[2]);
            x += button->GetSize().x + 8;
        }

        // The effect list with its bar, as on the main form.
        images_.Create(80, 94, false, 0);
        for (int i = 0; i < 16; ++i)
            images_.Add(EffectPicture(i));
        auto* list = new CNoScrollListCtrl(this, 1016, wxPoint(193, 125), wxSize(608, 100));
        list->SetImageList(&images_);
        list->SetBackgroundColour(wxColour(255, 225, 0));
        list->SetTextBackgroundColour(wxColour(255, 225, 0));
        for (int i = 0; i < 16; ++i) {
            list->InsertItem(i, "", i);
            list->SetItemPosition(i, wxPoint(88 * i + 8, 1));
        }
        list->SelectItem(2);
        list->ScrollList(100, 0);

        auto* effectBar = new CSkinScrollBar;
        effectBar->Create(this, 11020, wxRect(165, 228, 646, 12));
        effectBar->SetRange(0, 800);
        effectBar->SetScrollPosition(100);
        effectBar->SetThumbColours(wxColour(255, 161, 45), wxColour(255, 200, 0));
        effectBar->SetRecolourThumb(true);

        // The strip's bar, 146 wide, range 1000.
        auto* stripBar = new CSkinScrollBar;
        stripBar->Create(this, 11023, wxRect(2, 140, 146, 12));
        stripBar->SetRange(0, 1000);
        stripBar->SetScrollPosition(500);
        stripBar->SetThumbColours(wxColour(255, 225, 0), wxColour(255, 200, 0));
        stripBar->SetRecolourThumb(true);
    }

private:
    wxImageList images_;
};

class GalleryApp : public wxApp {
public:
    bool OnInit() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        auto* frame = new GalleryFrame;
        frame->Show();
        if (argc > 1) {
            const long milliseconds = std::strtol(argv[1].mb_str(), nullptr, 10);
            closer_.Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); });
            closer_.StartOnce(milliseconds > 0 ? static_cast<int>(milliseconds) : 1);
        }
        return true;
    }

private:
    wxTimer closer_;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(GalleryApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
