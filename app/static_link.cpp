/*
 * Makes a generic text label act as a hyperlink. Create styles it and binds a left click to
 * FollowLink, which hands the target to the desktop launcher. The launcher's answer comes later
 * through Opened, which marks the label visited or beeps. Every beep goes through one process-wide
 * hook, or the toolkit bell when the hook is empty.
 */
#include "app/static_link.h"

#include "app/about_constants.h"
#include "app/desktop_launch.h"

#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

CStaticLink::BeepHook& BeepHookSlot()
{
    static CStaticLink::BeepHook hook;
    return hook;
}

} // namespace

CStaticLink::CStaticLink(const wxString& target) : target_(target), colour_(AboutConst::UnvisitedLinkColour()) {}

bool CStaticLink::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size)
{
    if (!wxGenericStaticText::Create(parent, id, label, pos, size))
        return false;
    // The parent's background shows through: the label has no box of its own.
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(colour_);
    SetFont(GetFont().Underlined());
    if (const wxCursor* cursor = LinkCursor())
        SetCursor(*cursor);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { FollowLink(); });
    return true;
}

const wxCursor* CStaticLink::LinkCursor()
{
    // The lookup runs once per process; a failed one is never retried, so later calls also return
    // null.
    static bool lookedFor = false;
    static wxCursor cursor;
    if (!lookedFor) {
        lookedFor = true;
        cursor = wxCursor(wxCURSOR_HAND);
    }
    return cursor.IsOk() ? &cursor : nullptr;
}

CStaticLink::BeepHook CStaticLink::SetBeepHook(BeepHook hook)
{
    BeepHook previous = std::move(BeepHookSlot());
    BeepHookSlot() = std::move(hook);
    return previous;
}

void CStaticLink::Beep()
{
    if (BeepHookSlot())
        BeepHookSlot()();
    else
        wxBell();
}

void CStaticLink::FollowLink()
{
    // The label's text is copied into target_ and kept, so later label changes are not followed.
    if (target_.empty())
        target_ = GetLabel();
    if (target_.empty())
        return;
    // The answer comes when xdg-open ends, maybe after this label is gone.
    wxWeakRef<CStaticLink> self(this);
    const bool started = LaunchWithDesktop(target_, [self](bool opened) {
        if (self)
            self->Opened(opened);
    });
    // A launch that could not even start beeps at once.
    if (!started)
        Beep();
}

void CStaticLink::Opened(bool opened)
{
    if (!opened) {
        Beep();
        return;
    }
    // Nothing resets visited_, so the label stays in the visited colour.
    visited_ = true;
    colour_ = AboutConst::VisitedLinkColour();
    SetForegroundColour(colour_);
    Refresh();
}
