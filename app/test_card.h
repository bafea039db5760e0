// A moving test picture in the frame buffer layout, shown while no camera
// source is wired to the view.
#pragma once

#include <cstdint>

// Draws frame number `tick` of the test card, width x height BGR bottom-up.
void DrawTestCard(std::uint8_t* pixels, int width, int height, int tick);
