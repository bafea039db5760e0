// A top-level window and the frame a window manager puts around it (title
// bar, borders): its size asked for before the window shows, so that the
// window can be placed as a person sees it, frame and all.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// How much a window manager's frame adds on each side of a window.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Asks the window manager what frame it will put around the window, before
// the window is shown (_NET_REQUEST_FRAME_EXTENTS), and waits a little for
// the answer, in the toolkit's pixels (as window sizes and positions are). No frame without a window manager, or with one that cannot
// tell or does not answer in time.
FrameExtents AskFrameExtents(wxTopLevelWindow& window);

// The top-left corner of a window of this outer size centred in area. A
// window larger than the area keeps its top-left corner (and so its caption)
// inside it.
wxPoint CentreIn(const wxRect& area, const wxSize& size);

// Moves a window that is not shown yet so that it stands in the middle of
// area with its frame: the window manager puts the frame's top-left corner
// at the window's given position.
void CentreWithFrameIn(wxTopLevelWindow& window, const wxRect& area);

// The window's own size (its client area and menu bar), without the frame
// of a window manager, which the toolkit may already guess from an earlier window.
wxSize OwnSize(wxTopLevelWindow& window);

// Where a shown window stands on the screen with its frame.
wxRect OuterRect(wxTopLevelWindow& window);
