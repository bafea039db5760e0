// Reading what the view drew back from the back buffer (the context current):
// a snapshot's pixels, and what the tests compare. The rows come bottom-up in
// blue-green-red order, each padded to a multiple of 4 bytes, as in a 24-bit
// bitmap and a CPicture.
#pragma once

#include <cstdint>
#include <vector>

class IViewFrameTap;

// Into pixels, which holds height rows of the padded row size.
void ReadBackPixelsInto(std::uint8_t* pixels, int width, int height);
std::vector<std::uint8_t> ReadBackPixels(int width, int height);

// Hands the picture to tap when it wants one now (the video recorder).
void ReadBackForTap(IViewFrameTap& tap, int width, int height);
