// The saved-picture strip on the left of the main form: a 128 x 96 thumbnail
// and the file name of every picture taken since the program started, three
// to a column from top to bottom, columns 134 pixels apart, growing to the
// right. Its bitmap scroll bar appears with the fourth picture. A double
// click on a thumbnail opens the picture viewer on it.
//
// The strip never scans the save folder and never loses an item.
#pragma once

#include "base/picture.h"
#include "pictures/picture_names.h"

#include <wx/imaglist.h>

#include <string>

class CNoScrollListCtrl;
class CSkinScrollBar;
class wxWindow;

class CSavedPictureStrip {
public:
    // list and bar are the form's (the bar hidden with range 0 .. 0).
    CSavedPictureStrip(CNoScrollListCtrl& list, CSkinScrollBar& bar);

    // Appends a thumbnail of the picture (squeezed to 128 x 96 whatever its
    // proportions) with the label under it, and places it: item n at
    // x = 134 (n div 3) + 6, y = 126 (n mod 3) + 30. A picture that cannot be
    // made small gets a black thumbnail.
    void AddThumbnail(const CPicture& picture, const std::string& label);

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

    // The number of saved pictures: the list's items, the one count there is
    // (the viewer's title and paging read it through Names()).
    int GetCount() const;
    static wxPoint ItemPosition(int item);
    wxImageList& Images() { return images_; }
    const IPictureNames& Names() const { return names_; }

private:
    CNoScrollListCtrl& list_;
    CSkinScrollBar& bar_;
    wxImageList images_;
    CListPictureNames<CNoScrollListCtrl> names_;
};
