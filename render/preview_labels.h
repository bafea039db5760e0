// The label pictures under each effect preview and the no-camera banner, in
// the view's bottom-up BGR layout.
#pragma once

#include <cstdint>

// Fills the 80x34 label rows at the start of an effect's preview buffer.
void RenderPreviewLabel(int effect, std::uint8_t* previewBuffer);

// Fills the first 32 rows (256 pixels wide) of the banner image.
void RenderNoCameraBanner(std::uint8_t* bannerImage);
