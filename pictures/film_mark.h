// The mark that tells a recording's thumbnail from a picture's in the strip:
// a strip of film along both sides, black with a row of light holes.
#pragma once

#include "base/picture.h"

// Draws the mark into a 24-bit picture (a thumbnail); other depths are left
// as they are.
void MarkAsFilm(CPicture& thumbnail);
