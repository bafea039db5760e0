// Where the thumb of the bitmap scroll bar sits for a position, and which
// position a thumb place stands for. Pure arithmetic, shared by the bar and
// its tests.
//
// Horizontal layout in client pixels (client width W, arrow width A, thumb
// width T): left arrow 0 .. A, right arrow W - A .. W, thumb x .. x + T; the
// thumb's left edge travels over the track length L = W - 2A - T, from A to
// W - A - T. Positions run from 0 to the range.
#pragma once

struct SkinScrollGeometry {
    int clientWidth = 0;
    int arrowWidth = 0;
    int thumbWidth = 0;

    int TrackLength() const { return clientWidth - 2 * arrowWidth - thumbWidth; }

    // Keeps the thumb between the arrows (the left arrow wins on a bar too
    // short for both).
    int ClampThumbX(int thumbX) const;

    // x = (int)(position * L / range + 0.5) + A, then clamped; A for range 0.
    int ThumbXFromPosition(int position, int range) const;

    // The thumb is clamped first; position = (int)((x - A) * range / L + 0.5),
    // limited to 0 .. range (0 on a bar without a track).
    int PositionFromThumbX(int thumbX, int range) const;
};
