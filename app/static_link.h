// CStaticLink: a text label that looks and acts like a hyperlink - light blue
// and underlined, the hand cursor over it, and a click opens its target with
// the desktop (a web page, a "mailto:" link). Once the desktop reports that
// it opened the target, the label turns white (visited) for the rest of its
// life; when the desktop cannot open it, the label beeps and keeps its colour.
#pragma once

// The port's own label first: once the generic one is included, it can no longer be.
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include <functional>

class CStaticLink : public wxGenericStaticText {
public:
    // target: what a click opens; empty means the label's own text.
    explicit CStaticLink(const wxString& target = wxString());
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    void SetTarget(const wxString& target) { target_ = target; }
    const wxString& GetTarget() const { return target_; }
    bool IsVisited() const { return visited_; }
    // The colour the text is drawn in now.
    const wxColour& GetLinkColour() const { return colour_; }

    // What a click does: opens the target (the label's text when no target
    // was set; nothing when both are empty).
    void FollowLink();

    // The program's cursor over links, looked for once per process; null
    // when the desktop has none (the cursor then stays as it is).
    static const wxCursor* LinkCursor();

    // Every later beep goes to the hook instead of the speaker (an empty hook
    // brings the speaker back). Returns the hook it replaces.
    using BeepHook = std::function<void()>;
    static BeepHook SetBeepHook(BeepHook hook);

private:
    void Opened(bool opened);
    static void Beep();

    wxString target_;
    wxColour colour_;
    bool visited_ = false;
};
