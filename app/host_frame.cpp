#include "app/host_frame.h"

#include "app/test_card.h"
#include "render/meshes/warp_mesh.h"

#include <wx/accel.h>
#include <wx/panel.h>

namespace {
enum { ID_PREVIOUS_EFFECT = wxID_HIGHEST + 1, ID_NEXT_EFFECT, ID_FULL_SCREEN, ID_COUNTDOWN };
constexpr int kFramePeriodMs = 40;
constexpr int kFrameBufferBytes = 1024 * 1024 * 3;
} // namespace

CHostFrame::CHostFrame()
    : wxFrame(nullptr, wxID_ANY, "Morfello", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      frameBuffer_(kFrameBufferBytes, 0), frameTimer_(this)
{
    SetBackgroundColour(*wxBLACK);
    videoArea_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), wxSize(640, 480));
    videoArea_->SetBackgroundColour(*wxBLACK);
    SetClientSize(640, 480);

    wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_LEFT, ID_PREVIOUS_EFFECT},
        {wxACCEL_NORMAL, WXK_RIGHT, ID_NEXT_EFFECT},
        {wxACCEL_NORMAL, WXK_ESCAPE, ID_FULL_SCREEN},
        {wxACCEL_NORMAL, WXK_SPACE, ID_COUNTDOWN},
    };
    const wxAcceleratorTable table(WXSIZEOF(entries), entries);
    SetAcceleratorTable(table);
    view_.SetAccelerators(table, GetEventHandler());

    Bind(wxEVT_MENU, &CHostFrame::OnCommand, this);
    Bind(wxEVT_TIMER, &CHostFrame::OnFrameTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &CHostFrame::OnClose, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !started_)
            CallAfter(&CHostFrame::StartView);
    });
}

CHostFrame::~CHostFrame() { frameTimer_.Stop(); }

void CHostFrame::StartView()
{
    if (started_)
        return;
    started_ = true;
    view_.SetFrameSize(640, 480);
    view_.CreateViewWindow(wxRect(0, 0, 640, 480), videoArea_, this, false);
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
    frameTimer_.Start(kFramePeriodMs);
}

void CHostFrame::OnFrameTimer(wxTimerEvent&)
{
    const wxSize size = view_.GetFrameSize();
    {
        std::lock_guard<std::mutex> hold(view_.FrameLock());
        DrawTestCard(frameBuffer_.data(), size.x, size.y, tick_++);
    }
    view_.NewFrame(frameBuffer_.data(), size.x, size.y);
}

void CHostFrame::OnCommand(wxCommandEvent& event)
{
    const int effect = view_.GetEffect();
    switch (event.GetId()) {
    case ID_PREVIOUS_EFFECT:
        view_.SetEffect(effect > 0 ? effect - 1 : kEffectCount - 1);
        break;
    case ID_NEXT_EFFECT:
        view_.SetEffect(effect < kEffectCount - 1 ? effect + 1 : 0);
        break;
    case ID_FULL_SCREEN:
        ToggleFullScreen();
        break;
    case ID_COUNTDOWN:
        view_.StartCountdown();
        break;
    default:
        event.Skip();
    }
}

void CHostFrame::ToggleFullScreen()
{
    view_.SetSuspended(true);
    view_.StopTimer(RenderConst::kRenderTimerId);
    view_.StopTimer(RenderConst::kUnfreezeTimerId);
    if (fullScreen_)
        view_.LeaveFullScreen();
    else
        view_.EnterFullScreen();
    view_.SetSuspended(false);
    view_.StartRenderTimer(RenderConst::kRenderPeriodMs);
    fullScreen_ = !fullScreen_;
}

void CHostFrame::OnClose(wxCloseEvent& event)
{
    frameTimer_.Stop();
    if (fullScreen_)
        ToggleFullScreen();
    event.Skip();
}
