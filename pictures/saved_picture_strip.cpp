/*
 * Keeps a list control's items, a thumbnail store and a name-to-path map of recordings in step as
 * pictures and recordings are appended or removed. Item i always shows thumbnail i, and its
 * position comes from its index alone. So removal renumbers the images and moves every later item,
 * then refits the custom scroll bar. CPictureItems presents only the non-recording items, in
 * order, to the picture viewer, mapping its picture indexes to list items by counting past
 * recordings.
 */
#include "pictures/saved_picture_strip.h"

#include "base/dialog_owner.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_scroll_bar.h"
#include "pictures/film_mark.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_resize.h"
#include "pictures/picture_viewer_dialog.h"

#include <wx/wupdlock.h>

namespace {

// Placement of the thumbnails in columns of three. A column is as wide as
// the strip (146 pixels), the thumbnail in its middle, so that the strip shows
// one whole column and nothing of its neighbours.
constexpr int kPerColumn = 3;
constexpr int kColumnSpacing = 146;
constexpr int kRowSpacing = 126;
// Centres the thumbnail within the column's width.
constexpr int kFirstX = (kColumnSpacing - PictureConst::kThumbnailWidth) / 2;
constexpr int kFirstY = 30;
// The scroll bar appears with this picture.
constexpr int kCountShowingBar = 4;

// The strip's thumbnail of a picture; empty (shown black) when it cannot be
// made small.
CPicture StripThumbnail(const CPicture& picture, const ThumbnailSize& size, bool film = false)
{
    CPicture thumbnail = MakeThumbnail(picture, size);
    if (film) {
        if (thumbnail.IsEmpty())
            thumbnail = CPicture::MakeBgr(size.width, size.height);
        MarkAsFilm(thumbnail);
    }
    return thumbnail;
}

} // namespace

CSavedPictureStrip::CSavedPictureStrip(CNoScrollListCtrl& list, CSkinScrollBar& bar)
    : list_(list),
      bar_(bar),
      names_(*this)
{
    // The list draws straight from thumbnails_, so the store and the list must change together.
    list_.SetPictures(&thumbnails_);
}

int CSavedPictureStrip::GetCount() const { return list_.GetItemCount(); }

ThumbnailSize CSavedPictureStrip::ThumbnailPixels() const
{
    return ThumbnailSizeAt(list_.GetContentScaleFactor());
}

wxPoint CSavedPictureStrip::ItemPosition(int item)
{
    // Fills each column top to bottom before starting the next. Example: item 4 lies in column 1,
    // row 1, at x = 146 + kFirstX and y = 126 + 30 = 156.
    return wxPoint(kColumnSpacing * (item / kPerColumn) + kFirstX, kRowSpacing * (item % kPerColumn) + kFirstY);
}

void CSavedPictureStrip::AddThumbnail(const CPicture& picture, const std::string& label)
{
    wxWindowUpdateLocker noRedraw(&list_);
    const int index = list_.GetItemCount();
    const ThumbnailSize size = ThumbnailPixels();
    thumbnails_.Add(StripThumbnail(picture, size), size);
    // The image index is the thumbnail just added, which equals the new item's index as long as
    // both are only appended.
    list_.InsertItem(index, wxString::FromUTF8(label), thumbnails_.PictureCount() - 1);
    const int newest = list_.GetItemCount() - 1;
    list_.SetItemPosition(newest, ItemPosition(newest));
}

void CSavedPictureStrip::AddRecording(const CPicture& firstPicture, const std::string& label,
                                      const std::string& path)
{
    // A label already present keeps one map entry, now holding the newer path.
    recordings_[label] = path;
    wxWindowUpdateLocker noRedraw(&list_);
    const int index = list_.GetItemCount();
    const ThumbnailSize size = ThumbnailPixels();
    thumbnails_.Add(StripThumbnail(firstPicture, size, true), size);
    list_.InsertItem(index, wxString::FromUTF8(label), thumbnails_.PictureCount() - 1);
    const int newest = list_.GetItemCount() - 1;
    list_.SetItemPosition(newest, ItemPosition(newest));
}

bool CSavedPictureStrip::IsRecording(int item) const
{
    if (item < 0 || item >= list_.GetItemCount() || recordings_.empty())
        return false;
    return recordings_.count(list_.GetItemText(item).utf8_string()) != 0;
}

bool CSavedPictureStrip::RemoveItem(int item)
{
    if (item < 0 || item >= list_.GetItemCount())
        return false;
    wxWindowUpdateLocker noRedraw(&list_);
    // The erase has no effect for a picture, whose label is not in recordings_.
    recordings_.erase(list_.GetItemText(item).utf8_string());
    list_.DeleteItem(item);
    // Items and thumbnails are appended together, so item i shows thumbnail
    // i: the thumbnail goes too, and the items after it follow theirs up.
    thumbnails_.Remove(item);
    for (int later = item; later < list_.GetItemCount(); ++later) {
        list_.SetItemImage(later, later);
        list_.SetItemPosition(later, ItemPosition(later));
    }
    // With fewer columns the view may reach past the last one: back within them.
    list_.ScrollList(0, 0);
    if (list_.GetItemCount() < kCountShowingBar) {
        bar_.SetRange(0, 0, true);
        bar_.SetScrollPosition(0, true);
        bar_.Hide();
    } else {
        // The strip's width lying outside the visible part, clamped to zero, is the bar's whole
        // travel.
        const int hidden = list_.GetViewRect().GetWidth() - list_.GetViewSize().GetWidth();
        const int range = hidden > 0 ? hidden : 0;
        bar_.SetRange(0, range, true);
        // Pulls the thumb back when the shorter range no longer reaches its old position.
        if (bar_.GetScrollPosition() > range)
            bar_.SetScrollPosition(range, true);
    }
    return true;
}

bool CSavedPictureStrip::UpdateScrollBar()
{
    const int count = list_.GetItemCount();
    // Shown only at exactly the fourth item, so later insertions leave the bar's visibility alone.
    // After a removal hides it, it returns when the count reaches four again.
    if (count == kCountShowingBar)
        bar_.Show();
    if (count < kCountShowingBar)
        return false;
    const int hidden = list_.GetViewRect().GetWidth() - list_.GetViewSize().GetWidth();
    const int range = hidden > 0 ? hidden : 0;
    bar_.SetRange(0, range, true);
    // Moves to the end so that the caller, scrolling by the bar, brings the newest column into
    // view.
    bar_.SetScrollPosition(range, true);
    return true;
}

void CSavedPictureStrip::OpenViewerAt(const wxPoint& point, wxWindow* owner)
{
    // HitTest gives a negative item off the thumbnails, which OpenViewer's range check turns away.
    OpenViewer(list_.HitTest(point), owner);
}

void CSavedPictureStrip::OpenViewer(int item, wxWindow* owner)
{
    if (item < 0 || item >= list_.GetItemCount())
        return;
    if (IsRecording(item)) {
        const auto found = recordings_.find(list_.GetItemText(item).utf8_string());
        // With no opener set, a double-clicked recording does nothing.
        if (openRecording_ && found != recordings_.end())
            openRecording_(found->second);
        return;
    }
    CPictureViewerDialog viewer(DialogOwner(owner), saveFolder_);
    // The viewer is given the picture's index among pictures only, not its list index. It is shown
    // only when loading succeeds.
    if (viewer.Load(names_.IndexOf(item), &names_))
        viewer.ShowModal();
}

// ---------------------------------------------------------------- pictures only

int CSavedPictureStrip::CPictureItems::GetItemCount() const
{
    // Every map entry stands for one list item, so what is left over is the number of pictures.
    return strip_.GetCount() - static_cast<int>(strip_.recordings_.size());
}

int CSavedPictureStrip::CPictureItems::ItemOf(int index) const
{
    if (index < 0)
        return -1;
    // A linear scan counting pictures. Example: items [picture, recording, picture] map index 1 to
    // item 2.
    for (int item = 0, seen = 0; item < strip_.GetCount(); ++item)
        if (!strip_.IsRecording(item) && seen++ == index)
            return item;
    return -1;
}

int CSavedPictureStrip::CPictureItems::IndexOf(int item) const
{
    int index = 0;
    // The inverse of ItemOf: with the same items, item 2 has one picture before it, so its index
    // is 1.
    for (int before = 0; before < item; ++before)
        if (!strip_.IsRecording(before))
            ++index;
    return index;
}

// An index with no picture gives -1, which strip_.RemoveItem rejects with false.
bool CSavedPictureStrip::CPictureItems::RemoveItem(int index) { return strip_.RemoveItem(ItemOf(index)); }

std::string CSavedPictureStrip::CPictureItems::GetItemText(int index) const
{
    const int item = ItemOf(index);
    return item < 0 ? std::string() : strip_.list_.GetItemText(item).utf8_string();
}
