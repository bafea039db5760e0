// morfello-contact-sheet PICTURE OUT.png [--zoom]
// Shows the picture to the effect view as a camera frame, renders every effect
// for real and writes them side by side (four to a row) into one PNG, so the
// effects can be looked at together. Needs a display (xvfb-run works).
#include "gl_host/event_pump.h"
#include "gl_host/gl_view_harness.h"
#include "render/bgr_rows.h"
#include "render/meshes/effect_catalogue.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdio>

namespace {

constexpr int kFrameWidth = 640, kFrameHeight = 480;
constexpr int kTileWidth = 320, kTileHeight = 240, kColumns = 4;
// Rounds up, so a row that is only partly used still gets room: with 10 effects, (10 + 3) / 4 = 3
// rows.
constexpr int kRows = (kEffectCount + kColumns - 1) / kColumns;

// Crops the picture to 4:3 around its centre and scales it to the frame size.
wxImage ToCameraFrame(const wxImage& picture)
{
    int w = picture.GetWidth(), h = picture.GetHeight();
    // Keeps the widest 4:3 area. For 1920 x 1080, 5760 > 4320, so w becomes 1440 and the crop
    // starts at x = 240. For 1000 x 2000, h becomes 750.
    if (w * 3 > h * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;
    const wxRect crop((picture.GetWidth() - w) / 2, (picture.GetHeight() - h) / 2, w, h);
    return picture.GetSubImage(crop).Scale(kFrameWidth, kFrameHeight, wxIMAGE_QUALITY_HIGH);
}

wxImage BottomUpBgrToImage(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    wxImage image(width, height);
    // Rows are padded to a multiple of 4 bytes: width 321 has 963 bytes of pixels and a stride of
    // 964.
    const int rowBytes = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        // The rows are stored bottom-up and in blue, green, red order, so image row y comes from
        // stored row height - 1 - y and byte +2 is red.
        const std::uint8_t* row = &pixels[static_cast<size_t>(height - 1 - y) * rowBytes];
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return image;
}

int MakeSheet(const wxString& input, const wxString& output, bool zoom)
{
    wxImage picture;
    if (!picture.LoadFile(input) || !picture.IsOk()) {
        std::fprintf(stderr, "cannot read picture %s\n", static_cast<const char*>(input.utf8_str()));
        return 1;
    }
    // 640 * 3 = 1920 is already a multiple of 4, so this unpadded stride agrees with the padded
    // layout read back below.
    std::vector<std::uint8_t> frame(kFrameWidth * kFrameHeight * 3);
    CopyImageToBottomUpBgr(ToCameraFrame(picture), frame.data(), kFrameWidth * 3);

    GLViewHarness host;
    if (!host.Start(kFrameWidth, kFrameHeight)) {
        std::fprintf(stderr, "no OpenGL window could be made (is DISPLAY set?)\n");
        return 1;
    }
    host.View().SetZoom(zoom);

    wxBitmap sheet(kTileWidth * kColumns, kTileHeight * kRows, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetTextForeground(wxColour(255, 225, 0));
    for (int effect = 0; effect < kEffectCount; ++effect) {
        host.View().SetEffect(effect);
        // The same camera frame is delivered again after each effect change, so every tile shows
        // the same picture through its effect.
        host.Deliver(frame);
        int width = 0, height = 0;
        // The tile is rebuilt at whatever size the read-back reports, then scaled down to 320 x
        // 240.
        const auto shot = host.RenderAndRead(width, height);
        const wxImage tile = BottomUpBgrToImage(shot, width, height).Scale(kTileWidth, kTileHeight,
                                                                           wxIMAGE_QUALITY_HIGH);
        // Tiles fill the sheet row by row: effect 5 lands in column 1 of row 1, at x 320 and y
        // 240.
        const int x = (effect % kColumns) * kTileWidth, y = (effect / kColumns) * kTileHeight;
        dc.DrawBitmap(wxBitmap(tile), x, y);
        dc.DrawText(wxString::Format("%d %s", effect, wxString::FromUTF8(kEffectCatalogue[effect].name)),
                    x + 6, y + 4);
    }
    // The bitmap must be released from the memory DC before it can be turned into an image and
    // saved.
    dc.SelectObject(wxNullBitmap);
    if (!sheet.ConvertToImage().SaveFile(output, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(output.utf8_str()));
        return 1;
    }
    return 0;
}

class ContactSheetApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        // A usage error exits with 2; a failure while making the sheet exits with 1.
        if (argc < 3) {
            std::fprintf(stderr, "usage: morfello-contact-sheet PICTURE OUT.png [--zoom]\n");
            return 2;
        }
        delete wxLog::SetActiveTarget(new wxLogStderr); // a tool never pops up log dialogs
        wxInitAllImageHandlers();
        // Only the fourth argument is looked at, and it must be exactly "--zoom".
        const bool zoom = argc > 3 && argv[3] == "--zoom";
        return MakeSheet(argv[1], argv[2], zoom);
    }
};

} // namespace

// With NO_MAIN, wx defines no entry point of its own, so the main below hands control to wxEntry,
// which runs OnInit and then OnRun.
wxIMPLEMENT_APP_NO_MAIN(ContactSheetApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
