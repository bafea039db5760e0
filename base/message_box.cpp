/*
 * Shows the user a message and logs it first. A hook set by SetMessageHook takes the message in
 * place of the box; otherwise a box opens with the owner DialogOwner picks.
 */
#include "base/message_box.h"

#include "base/dialog_owner.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include <utility>

namespace {
MessageHook& Hook()
{
    // A single hook for the whole program, made on first use.
    static MessageHook hook;
    return hook;
}
} // namespace

void ShowMessage(const std::string& text, MessageIcon icon, const std::string& caption, wxWindow* owner)
{
    // What the user was told is part of the trace: every failure they saw.
    wxString shown = wxString::FromUTF8(text);
    // Line breaks become spaces, so each message is one log line.
    shown.Replace("\n", " ");
    wxLogVerbose("Message shown (%s): %s", wxString::FromUTF8(caption), shown);
    // An empty hook tests false, and then the box is shown.
    if (const MessageHook& hook = Hook()) {
        hook(text, caption, icon);
        return;
    }
    const long style = wxOK | (icon == MessageIcon::Information ? wxICON_INFORMATION : wxICON_EXCLAMATION);
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), style, DialogOwner(owner));
}

MessageHook SetMessageHook(MessageHook hook)
{
    // The previous hook is returned, so a caller can put it back.
    return std::exchange(Hook(), std::move(hook));
}
