// The camera's picture and the effects' meshes are 4:3. On a screen of other
// proportions the full-screen view draws the largest 4:3 part of it, centred
// on black, and a recording keeps just that part of what the view drew: the
// one rule for both.
#pragma once

// The picture's proportions.
constexpr int kPictureAspectWidth = 4;
constexpr int kPictureAspectHeight = 3;

// A part of a picture or a screen, from its top left.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureArea& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// The largest area of exactly 4:3 (whole steps of 4 by 3 pixels) centred in
// width x height, so that a picture taken of it, or a recording's cut to
// 4:3, keeps all of it. All of it when it is too small to hold one step.
PictureArea FourByThreeArea(int width, int height);
