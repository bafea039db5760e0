// What the view draws over the picture: the no-camera banner at the lower
// left, the countdown number (or "clic!") that the snapshot sequence shows
// before a picture, and the help lines of the full-screen view (their texts
// are given by the program: the keys it has), which go by themselves 5 s
// after they were shown, and while a video is recorded
// a red dot with the time recorded (m:ss) in the top-right corner. Also the
// bitmap font the texts are drawn with.
#pragma once

#include "render/render_constants.h"

#include <wx/timer.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGLFont;
class CGLStateCache;
class CTextureImage;

class CViewOverlays {
public:
    // The owner binds the countdown and help timers to OnCountdownTimer and
    // OnHelpTimer (the view holds them back while it is suspended).
    explicit CViewOverlays(CGLStateCache& stateCache);
    ~CViewOverlays();
    CViewOverlays(const CViewOverlays&) = delete;
    CViewOverlays& operator=(const CViewOverlays&) = delete;

    // --- GL set-up (context current) ---
    // Once, at the first set-up: the banner's texture.
    void CreateBannerTexture();
    // At every set-up: the font, made the first time.
    void SetUpFont(int viewWidth, int viewHeight);
    void SetViewSize(int width, int height);
    void DeleteTextures();
    // The font's objects go before the GL context does.
    void ReleaseFont();

    // --- What is shown ---
    void SetNoCamera(bool on) { noCamera_ = on; }
    // 3, 2 and 1 for a second each, then "clic!" for half a second, then nothing.
    void StartCountdown();
    void HideCountdown();
    int CountdownNumber() const { return countdownNumber_; }
    bool IsCountdownVisible() const { return countdownVisible_; }
    // The help lines shown in full screen, top to bottom (none until given).
    void SetHelpLines(std::vector<std::string> lines) { helpLines_ = std::move(lines); }
    const std::vector<std::string>& HelpLines() const { return helpLines_; }
    void ShowHelp();
    void HideHelp();
    bool IsHelpVisible() const { return helpVisible_; }
    wxTimer& CountdownTimer() { return countdownTimer_; }
    wxTimer& HelpTimer() { return helpTimer_; }
    void OnCountdownTimer();
    void OnHelpTimer();
    // The recording mark, counting from now while on.
    void SetRecordingMark(bool on);
    bool IsRecordingMarkShown() const { return recordingMark_; }
    // The time it shows ("0:00" when it was just switched on).
    std::string RecordingMarkText() const;

    // Draws the banner and the texts over the picture just drawn; a picture
    // being taken leaves the recording mark out (it belongs to the screen).
    enum class Purpose { Screen, Picture };
    void Draw(Purpose purpose = Purpose::Screen);

    CGLFont* Font() { return font_.get(); }
    const CTextureImage* FontImage() const { return fontImage_.get(); }

private:
    void DrawBanner();
    void DrawTexts();
    void DrawRecordingMark();

    CGLStateCache& stateCache_;
    std::vector<std::uint8_t> bannerImage_;
    GLuint bannerTexture_ = 0;
    bool noCamera_ = false;
    int countdownNumber_ = 0;
    bool countdownVisible_ = false;
    bool helpVisible_ = false;
    std::vector<std::string> helpLines_;
    bool recordingMark_ = false;
    std::chrono::steady_clock::time_point recordingSince_;
    int viewWidth_ = RenderConst::kWindowedWidth;
    int viewHeight_ = RenderConst::kWindowedHeight;
    wxTimer countdownTimer_;
    wxTimer helpTimer_;
    std::unique_ptr<CTextureImage> fontImage_;
    std::unique_ptr<CGLFont> font_;
};
