/*
 * Draws the overlays over the view's picture and drives their timers. countdownTimer_ steps the
 * countdown, helpTimer_ hides the help lines, and the recording time is read from the steady clock
 * at draw time. GL objects are made only in the set-up calls, with a context current.
 * CreateBannerTexture uploads the picture the constructor prepared, and SetUpFont loads the font
 * image once and builds the font from its texture. Each drawing routine sets an identity
 * projection, then restores the matrices, the depth test and a white colour.
 */
#include "render/view_overlays.h"

#include "base/data_files.h"
#include "render/bgr_rows.h"
#include "render/gl_font.h"
#include "render/gl_state_cache.h"
#include "render/render_constants.h"
#include "render/texture_image.h"
#include "resources/resource_ids.h"
#include "resources/resource_store.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace RenderConst;

CViewOverlays::CViewOverlays(CGLStateCache& stateCache) : stateCache_(stateCache)
{
    // The banner fills the lowest 32 rows of a black 256x256 picture.
    bannerImage_.assign(kBannerTextureSide * kBannerTextureSide * 3, 0);
    // A banner that fails to load or has another size leaves the picture all black.
    const wxImage banner = LoadImageResource(ResourceId::kNoCameraBanner);
    if (banner.IsOk() && banner.GetWidth() == kBannerWidth && banner.GetHeight() == kBannerHeight)
        CopyImageToBottomUpBgr(banner, bannerImage_.data(), kBannerWidth * 3);
}

CViewOverlays::~CViewOverlays()
{
    countdownTimer_.Stop();
    helpTimer_.Stop();
}

// ---------------------------------------------------------------- set-up

void CViewOverlays::CreateBannerTexture()
{
    glGenTextures(1, &bannerTexture_);
    glBindTexture(GL_TEXTURE_2D, bannerTexture_);
    // GL_BGR_EXT matches the byte order CopyImageToBottomUpBgr writes. The upload reads side x
    // side x 3 bytes, exactly the size allocated.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kBannerTextureSide, kBannerTextureSide, 0, GL_BGR_EXT,
                 GL_UNSIGNED_BYTE, bannerImage_.data());
    // Both filters are linear because no mipmaps are built; the default minifying filter would
    // need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void CViewOverlays::SetUpFont(int viewWidth, int viewHeight)
{
    // The image is loaded once and kept across set-ups, uploaded at once with mipmaps.
    if (!fontImage_) {
        fontImage_ = std::make_unique<CTextureImage>(FindDataFile(kFontFileName), true, true);
        fontImage_->Load();
    }
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    // The font is built once, from the texture and width of that first load.
    if (!font_) {
        font_ = std::make_unique<CGLFont>(stateCache_);
        font_->SetFontTexture(fontImage_->Record().texture, fontImage_->Record().width);
        font_->SetFontViewSize(viewWidth, viewHeight);
        font_->SetTextScale(kCountdownScale);
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kCountdownAlpha, true);
        font_->SetTextAdvance(kCountdownAdvance);
    }
}

void CViewOverlays::SetViewSize(int width, int height)
{
    viewWidth_ = width;
    viewHeight_ = height;
    if (font_)
        font_->SetFontViewSize(width, height);
}

void CViewOverlays::DeleteTextures()
{
    if (bannerTexture_)
        glDeleteTextures(1, &bannerTexture_);
    bannerTexture_ = 0;
}

void CViewOverlays::ReleaseFont()
{
    // The font goes first, then the image that holds its texture.
    font_.reset();
    fontImage_.reset();
}

// ---------------------------------------------------------------- shown

void CViewOverlays::StartCountdown()
{
    countdownNumber_ = 3;
    countdownVisible_ = true;
    countdownTimer_.Start(kCountdownStepMs);
}

void CViewOverlays::HideCountdown()
{
    countdownTimer_.Stop();
    countdownNumber_ = 0;
    countdownVisible_ = false;
}

// From 3, ticks give 2 and 1 one step apart, then 0 (the click text) for the last step, then -1,
// which hides the countdown.
void CViewOverlays::OnCountdownTimer()
{
    // Stopped and restarted so that the last interval can differ from the others.
    countdownTimer_.Stop();
    --countdownNumber_;
    if (countdownNumber_ > 0)
        countdownTimer_.Start(kCountdownStepMs);
    else if (countdownNumber_ == 0)
        countdownTimer_.Start(kCountdownLastStepMs);
    else
        HideCountdown();
}

void CViewOverlays::ShowHelp()
{
    helpVisible_ = true;
    // Restarting gives every ShowHelp the full time, even while the help is already shown.
    helpTimer_.Start(kHelpVisibleMs);
}

void CViewOverlays::HideHelp()
{
    helpVisible_ = false;
    helpTimer_.Stop();
}

void CViewOverlays::OnHelpTimer() { HideHelp(); }

void CViewOverlays::SetRecordingMark(bool on)
{
    // The start time is set only when the mark switches on, so repeated calls with on do not reset
    // the count.
    if (on && !recordingMark_)
        recordingSince_ = std::chrono::steady_clock::now();
    recordingMark_ = on;
}

std::string CViewOverlays::RecordingMarkText() const
{
    // Whole seconds, truncated: 125 s gives "2:05".
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - recordingSince_).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// ---------------------------------------------------------------- drawing

void CViewOverlays::Draw(Purpose purpose)
{
    if (noCamera_)
        DrawBanner();
    DrawTexts();
    if (recordingMark_ && purpose == Purpose::Screen)
        DrawRecordingMark();
}

void CViewOverlays::DrawBanner()
{
    glBindTexture(GL_TEXTURE_2D, bannerTexture_);
    // Clearing depth lets the banner pass the depth test over whatever the picture left.
    glClear(GL_DEPTH_BUFFER_BIT);
    // The banner fills the lowest 32 of the texture's 256 rows.
    const float top = 0.124f;
    glBegin(GL_QUADS);
    // Texture coordinate (0, 0) is the banner's bottom-left, because its rows are stored
    // bottom-up.
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.7f, -0.6f, -1.0f);
    glTexCoord2f(0.0f, top);
    glVertex3f(-0.7f, -0.5f, -1.0f);
    glTexCoord2f(1.0f, top);
    glVertex3f(0.0f, -0.5f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.0f, -0.6f, -1.0f);
    glEnd();
    glFlush();
}

void CViewOverlays::DrawTexts()
{
    if (!font_ || (!countdownVisible_ && !helpVisible_))
        return;
    // Text lands directly in normalised device coordinates: identity projection.
    auto begin = [this] {
        stateCache_.SetDepthTest(false);
        // Assumes modelview is the current mode: begin pushes it before switching to the
        // projection, and end pops both in reverse and leaves modelview current.
        glPushMatrix();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
    };
    auto end = [this] {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        stateCache_.SetDepthTest(true);
        // White again, so later drawing is not tinted by the text colour.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    };
    if (countdownVisible_) {
        begin();
        // Colour, advance and scale are set again each time because the help and the recording
        // mark change them.
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kCountdownAlpha, true);
        font_->SetTextAdvance(kCountdownAdvance);
        font_->SetTextScale(kCountdownScale);
        // Zero is the last step, which shows the click text instead of a number.
        if (countdownNumber_ != 0)
            font_->PrintText(kCountdownX, kCountdownY, 1, "%i", countdownNumber_);
        else
            font_->PrintText(kCountdownX, kCountdownY, 1, "%s", kClickText);
        end();
    }
    if (helpVisible_) {
        begin();
        font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kHelpAlpha, true);
        font_->SetTextAdvance(kHelpAdvance);
        font_->SetTextScale(kHelpScale);
        // Worked case: five lines give four gaps, so the spacing is the smaller of
        // kHelpLineSpacing and a quarter of the span from the first line to kHelpLastLineMaxY. The
        // last line then stays within that limit.
        const int gaps = static_cast<int>(helpLines_.size()) - 1;
        const int spacing =
            gaps > 0 ? std::min(kHelpLineSpacing, (kHelpLastLineMaxY - kHelpFirstLineY) / gaps) : kHelpLineSpacing;
        int y = kHelpFirstLineY;
        for (const std::string& line : helpLines_) {
            font_->PrintText(kHelpLineX, y, 1, "%s", line.c_str());
            y += spacing;
        }
        end();
    }
}

void CViewOverlays::DrawRecordingMark()
{
    // Zero sizes are skipped; they would divide by zero below.
    if (!font_ || viewWidth_ <= 0 || viewHeight_ <= 0)
        return;
    const std::string text = RecordingMarkText();
    // The font measures its advance in pixels of the reference view, the
    // same at any view size: the text's width is known before it is drawn.
    const float pixelsPerAdvance = kRecordingMarkAdvance * kRecordingMarkScale * kFontReferenceWidth / 2.0f;
    // Right-aligns the text: "0:00" ends kRecordingMarkMargin from the right edge, four advances
    // after textX.
    const int textX = viewWidth_ - kRecordingMarkMargin - static_cast<int>(pixelsPerAdvance * static_cast<float>(text.size()));

    stateCache_.SetDepthTest(false);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();

    // The dot: a red disc left of the time, drawn untextured in device units.
    stateCache_.SetTexture2D(false);
    // Device coordinates span 2 across the view, so 800 pixels wide gives 0.0025 per pixel.
    const float pixel = 2.0f / static_cast<float>(viewWidth_);
    const float centreX = -1.0f + static_cast<float>(textX - kRecordingDotGap) * pixel;
    const float pixelY = 2.0f / static_cast<float>(viewHeight_);
    // Pixel rows count down from the top, hence 1 minus.
    const float centreY = 1.0f - static_cast<float>(kRecordingMarkY) * pixelY;
    glColor4f(kRecordingDotRed, kRecordingDotGreen, kRecordingDotBlue, 1.0f);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centreX, centreY, 0.5f);
    // Running i up to kRecordingDotSegments repeats the first rim point and closes the fan.
    for (int i = 0; i <= kRecordingDotSegments; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRecordingDotSegments);
        // The radius is scaled separately in x and y, so the dot stays round in pixels on a view
        // that is not square.
        glVertex3f(centreX + std::cos(angle) * kRecordingDotRadius * pixel,
                   centreY + std::sin(angle) * kRecordingDotRadius * pixelY, 0.5f);
    }
    glEnd();
    // Texturing is back on for the font's glyphs.
    stateCache_.SetTexture2D(true);

    font_->SetTextColour(kTextRed, kTextGreen, kTextBlue, kRecordingMarkAlpha, true);
    font_->SetTextAdvance(kRecordingMarkAdvance);
    font_->SetTextScale(kRecordingMarkScale);
    font_->PrintText(textX, kRecordingMarkY - kRecordingMarkTextRise, 1, "%s", text.c_str());

    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    stateCache_.SetDepthTest(true);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
