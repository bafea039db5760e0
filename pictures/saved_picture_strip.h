// The saved-picture strip on the left of the main form: a 128 x 96 thumbnail
// (made at the screen's real pixels on a scaled display) and the file name of
// every picture taken since the program started, three to a column from top
// to bottom, columns 134 pixels apart, growing to the right. Its bitmap
// scroll bar appears with the fourth picture. The thumbnails are kept
// compactly (CThumbnailStore) and drawn from there. A double click on a
// thumbnail opens the picture viewer on it.
//
// Recordings share the strip, in their place among the pictures: the
// thumbnail of their first picture with a film strip down its sides, under
// the file's name. A double click on one hands its file to the recording
// opener (the desktop's video player); the picture viewer never shows them.
//
// The strip never scans the save folder. It loses an item only when the
// picture viewer deleted its picture: the items after it move up into its
// place.
#pragma once

#include "base/picture.h"
#include "pictures/picture_names.h"
#include "pictures/snapshot_file.h"
#include "pictures/thumbnail_store.h"

#include <functional>
#include <map>
#include <string>

class CNoScrollListCtrl;
class CSkinScrollBar;
class wxWindow;

class CSavedPictureStrip {
public:
    // list and bar are the form's (the bar hidden with range 0 .. 0).
    CSavedPictureStrip(CNoScrollListCtrl& list, CSkinScrollBar& bar);

    // Appends a thumbnail of the picture (squeezed to 128 x 96 whatever its
    // proportions, ThumbnailPixels in real pixels) with the label under it, and places it: item n at
    // x = 134 (n div 3) + 6, y = 126 (n mod 3) + 30. A picture that cannot be
    // made small gets a black thumbnail.
    void AddThumbnail(const CPicture& picture, const std::string& label);
    // The same for a finished recording: its first picture (a black
    // thumbnail when there is none), its file name and its full path.
    void AddRecording(const CPicture& firstPicture, const std::string& label, const std::string& path);
    // Told the path of a recording double-clicked in the strip.
    void SetRecordingOpener(std::function<void(const std::string& path)> open) { openRecording_ = std::move(open); }
    // Where the viewer finds the pictures' files.
    void SetSaveFolderSource(SaveFolderSource saveFolder) { saveFolder_ = std::move(saveFolder); }
    bool IsRecording(int item) const;
    // Takes an item out; the items after it move up one place each, and the
    // scroll bar goes when three or fewer are left. False for no such item.
    bool RemoveItem(int item);

    // After an insertion: shows the bar with the fourth picture and, from
    // then on, sets its range to the part of the strip that is out of sight
    // and moves it to the end. True when the caller is to scroll the list by
    // the bar (the form's scroll rule), which brings the newest column in.
    bool UpdateScrollBar();

    // A double click at a point of the list: opens the viewer (modal, owned
    // by owner) on the picture there. Nothing beside the items.
    void OpenViewerAt(const wxPoint& point, wxWindow* owner);
    // The same for an item index.
    void OpenViewer(int item, wxWindow* owner);

    // The number of items: pictures and recordings.
    int GetCount() const;
    static wxPoint ItemPosition(int item);
    const CThumbnailStore& Thumbnails() const { return thumbnails_; }
    const IPictureNames& Names() const { return names_; }
    IPictureNames& Names() { return names_; }

    // The size thumbnails are made at: 128 x 96 of the list's logical pixels
    // in its real ones. A thumbnail handed to AddThumbnail at this size is
    // kept as it is.
    ThumbnailSize ThumbnailPixels() const;

private:
    CNoScrollListCtrl& list_;
    CSkinScrollBar& bar_;
    CThumbnailStore thumbnails_;
    // The pictures among the items, which the viewer pages through.
    class CPictureItems : public IPictureNames {
    public:
        explicit CPictureItems(CSavedPictureStrip& strip) : strip_(strip) {}
        int GetItemCount() const override;
        std::string GetItemText(int index) const override;
        bool RemoveItem(int index) override;
        // The list item of picture index, or -1.
        int ItemOf(int index) const;
        // The picture index of a list item (which is not a recording).
        int IndexOf(int item) const;

    private:
        CSavedPictureStrip& strip_;
    };

    CPictureItems names_{*this};
    // The recordings' paths, by their file names (each name is used once).
    std::map<std::string, std::string> recordings_;
    std::function<void(const std::string& path)> openRecording_;
    SaveFolderSource saveFolder_ = [] { return std::string(); };
};
