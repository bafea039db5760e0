// What the picture viewer makes of a saved picture's file: the decoded
// picture, squeezed to the viewer's picture area when it is larger, in colour.
// Kept apart from the dialog so that the whole road from a file's bytes to the
// picture shown can be driven without a window (the fuzz target does).
#pragma once

#include "base/picture.h"

#include <string>

// Reads the JPEG file at path for showing. False, and an empty picture, when
// the file cannot be read or decoded. A picture larger than 640 x 480 is
// squeezed to exactly that size (kept as it is when there is no memory for
// the copy); a grey picture is turned into colour (kept grey if that fails).
bool LoadViewerPicture(const std::string& path, CPicture& picture);
