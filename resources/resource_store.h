// The program's built-in resources: pictures compiled into the program and
// found by their numeric ids (resource_ids.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class wxBitmap;
class wxBitmapBundle;
class wxIconBundle;
class wxImage;

enum class ResourceKind {
    Bitmap, // a PNG picture (24-bit, no alpha)
    DoubleBitmap, // the same picture at twice the size, for displays scaled by 2 or more
    Jpeg,   // a JPEG picture
    Icon,   // one size of an icon (32-bit PNG); an icon id holds several sizes
};

// The bytes of one resource as it is stored: a PNG or JPEG file.
struct ResourceData {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The resource of that id and kind, or nothing. For an icon id, its largest size.
std::optional<ResourceData> FindBuiltInResource(int id, ResourceKind kind);

// Every size of an icon, smallest first; empty for an unknown id.
std::vector<ResourceData> FindIconResources(int id);

// A bitmap resource decoded into a picture; an invalid image (IsOk() false)
// when there is no such bitmap or it cannot be decoded.
wxImage LoadImageResource(int id);

// The same as a bitmap for drawing; an invalid bitmap on failure.
wxBitmap LoadBitmapResource(int id);

// The double-size copy of a bitmap resource as a picture; invalid when there is none.
wxImage LoadDoubleImageResource(int id);

// The bitmap and, where there is one, its double-size copy: a window picks the
// copy when its display is scaled by 2 or more (GDK_SCALE), so skinned artwork
// stays sharp there; both have the same size in logical pixels. An empty
// bundle when there is no such bitmap.
wxBitmapBundle LoadBitmapBundle(int id);
// The bitmap a window of that scale factor draws with: the double-size copy
// (its scale factor set to 2, so it measures as the small one) from a scale of
// 2 on, else the bitmap itself.
wxBitmap LoadBitmapForScale(int id, double scaleFactor);

// All sizes of an icon; an empty bundle for an unknown id.
wxIconBundle LoadIconResource(int id);
