// Where the view's picture goes on a full screen. The camera's picture is
// 4:3, and so are the effects' meshes: on a screen of other proportions it
// would be stretched. It is drawn as large as the screen allows instead,
// centred, with black beside or above it.
#pragma once

#include <wx/gdicmn.h>

// The largest area of exactly 4:3 (whole steps of 4 by 3 pixels) centred in
// space, so that a picture taken of it, or a recording's cut to 4:3, keeps
// all of it. The whole space when it is too small to hold one step.
wxRect FourByThreeAreaIn(const wxSize& space);
