// The picture viewer's keys: what each one does in the viewer, and how the
// program's key lists (the Keyboard Shortcuts box, the help book's key page)
// tell of it. The viewer answers exactly the keys of this table.
#pragma once

#include "base/key_help.h"

#include <wx/defs.h>

enum class ViewerKeyAction {
    Cancel, // ends the viewer as Close does
    Accept, // ends the viewer as done
    Delete, // the Delete button: the picture on view goes to the trash
};

struct ViewerKey {
    int code;
    // The same key on the number pad, or 0.
    int numpadCode;
    ViewerKeyAction action;
    KeyHelp help;
};

inline constexpr ViewerKey kViewerKeys[] = {
    // code, number pad, action, {key, does, place, in the box, full-screen line and place, help page}
    {WXK_ESCAPE, 0, ViewerKeyAction::Cancel, {"ESC", "Close the viewer", 1, false, nullptr, 0, nullptr}},
    {WXK_RETURN, WXK_NUMPAD_ENTER, ViewerKeyAction::Accept,
     {"Enter", "Close the viewer", 2, false, nullptr, 0, nullptr}},
    {WXK_DELETE, WXK_NUMPAD_DELETE, ViewerKeyAction::Delete,
     {"Delete", "Delete a picture in the viewer", 3, true, nullptr, 0,
      "Move the picture on view to the trash (it can be brought back from there)"}},
};

// The row of a key code, or null.
inline const ViewerKey* FindViewerKey(int code)
{
    for (const ViewerKey& key : kViewerKeys)
        if (key.code == code || (key.numpadCode != 0 && key.numpadCode == code))
            return &key;
    return nullptr;
}
