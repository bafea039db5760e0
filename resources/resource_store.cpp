/*
 * Looks up compiled-in resources by id and kind in the generated table and decodes them with wx
 * into images, bitmaps, bitmap bundles and icon bundles. Every lookup scans the whole table, and
 * every decode goes through DecodePng. A failure at any step comes back as an invalid or empty wx
 * object, not an error, so callers test IsOk() or emptiness.
 */
#include "resources/resource_store.h"

#include "resources/builtin_resource_table.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

namespace {

ResourceData DataOf(const BuiltInResource& entry)
{
    // The size is end minus begin, and begin itself becomes the data pointer, so the bytes stay in
    // the table.
    return {entry.begin, static_cast<std::size_t>(entry.end - entry.begin)};
}

// PNG decoding needs wx's PNG handler, which an application registers only when
// it asks for it (wxInitAllImageHandlers); register it on first use.
void EnsurePngHandler()
{
    // Checked on every decode, so the handler is added only once per process.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

wxImage DecodePng(const ResourceData& resource)
{
    EnsurePngHandler();
    wxLogNull quiet; // a damaged resource is reported by the result, not a log dialog
    wxMemoryInputStream stream(resource.data, resource.size);
    wxImage image;
    // A fresh default image is returned rather than the one LoadFile worked on, so a failed decode
    // always gives IsOk() false.
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return wxImage();
    return image;
}

} // namespace

std::optional<ResourceData> FindBuiltInResource(int id, ResourceKind kind)
{
    const BuiltInResource* found = nullptr;
    // The scan does not stop at the first match: an icon id has one entry per size and the largest
    // iconEdge wins. Other kinds have iconEdge 0, so a later equal entry never replaces the first
    // match.
    for (std::size_t i = 0; i < kBuiltInResourceCount; ++i) {
        const BuiltInResource& entry = kBuiltInResources[i];
        if (entry.id != id || entry.kind != kind)
            continue;
        if (!found || entry.iconEdge > found->iconEdge)
            found = &entry;
    }
    if (!found)
        return std::nullopt;
    return DataOf(*found);
}

std::vector<ResourceData> FindIconResources(int id)
{
    std::vector<const BuiltInResource*> sizes;
    for (std::size_t i = 0; i < kBuiltInResourceCount; ++i)
        if (kBuiltInResources[i].kind == ResourceKind::Icon && kBuiltInResources[i].id == id)
            sizes.push_back(&kBuiltInResources[i]);
    // Sorting by iconEdge puts the smallest size first. std::sort is not stable, so two entries
    // with equal edges may come in either order.
    std::sort(sizes.begin(), sizes.end(),
              [](const BuiltInResource* a, const BuiltInResource* b) { return a->iconEdge < b->iconEdge; });
    std::vector<ResourceData> result;
    for (const BuiltInResource* entry : sizes)
        result.push_back(DataOf(*entry));
    return result;
}

wxImage LoadImageResource(int id)
{
    const std::optional<ResourceData> resource = FindBuiltInResource(id, ResourceKind::Bitmap);
    if (!resource)
        return wxImage();
    return DecodePng(*resource);
}

wxBitmap LoadBitmapResource(int id)
{
    const wxImage image = LoadImageResource(id);
    if (!image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

namespace {

// The double-size copy of a bitmap at its own pixel size; invalid when there is none.
wxBitmap LoadDoubleBitmap(int id)
{
    const wxImage image = LoadDoubleImageResource(id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

} // namespace

wxImage LoadDoubleImageResource(int id)
{
    const std::optional<ResourceData> resource = FindBuiltInResource(id, ResourceKind::DoubleBitmap);
    if (!resource)
        return wxImage();
    return DecodePng(*resource);
}

wxBitmapBundle LoadBitmapBundle(int id)
{
    const wxBitmap normal = LoadBitmapResource(id);
    if (!normal.IsOk())
        return wxBitmapBundle();
    const wxBitmap twice = LoadDoubleBitmap(id);
    // The copy is used only at exactly twice the size on both axes. For example, a 62 x 45 bitmap
    // needs a 124 x 90 copy; otherwise the bundle holds the normal bitmap alone.
    if (!twice.IsOk() || twice.GetSize() != 2 * normal.GetSize())
        return wxBitmapBundle(normal);
    wxVector<wxBitmap> sizes;
    sizes.push_back(normal);
    sizes.push_back(twice);
    return wxBitmapBundle::FromBitmaps(sizes);
}

wxBitmap LoadBitmapForScale(int id, double scaleFactor)
{
    const wxBitmap normal = LoadBitmapResource(id);
    // A scale such as 1.5 gets the normal bitmap. A missing normal bitmap is returned invalid,
    // without looking for the copy.
    if (scaleFactor < 2.0 || !normal.IsOk())
        return normal;
    const wxBitmap twice = LoadDoubleBitmap(id);
    if (!twice.IsOk() || twice.GetSize() != 2 * normal.GetSize())
        return normal;
    // Measures as the small one in logical pixels, drawn with all its pixels.
    wxBitmap scaled(twice.ConvertToImage(), -1, 2.0);
    return scaled;
}

wxIconBundle LoadIconResource(int id)
{
    wxIconBundle bundle;
    for (const ResourceData& size : FindIconResources(id)) {
        const wxImage image = DecodePng(size);
        // A size that fails to decode is skipped, so the bundle can hold fewer icons than the
        // table, or none.
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}
