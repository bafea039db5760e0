// Where the picture viewer gets the file names of the pictures it pages
// through: the saved-picture strip, seen only as a count of items and the
// text of each. Tests feed names without a strip.
#pragma once

#include <wx/string.h>

#include <string>

class IPictureNames {
public:
    virtual ~IPictureNames() = default;
    virtual int GetItemCount() const = 0;
    // The file name of item index (without folder); empty for no such item.
    virtual std::string GetItemText(int index) const = 0;
    // Takes item index out of the list (its picture was deleted); the items
    // after it move up by one. False when the list cannot lose items.
    virtual bool RemoveItem(int /*index*/) { return false; }
};

// The names of any list control with GetItemCount() and GetItemText(int)
// returning a wxString (the strip's CNoScrollListCtrl). The list is not
// owned and must outlive this object.
template <class List>
class CListPictureNames : public IPictureNames {
public:
    explicit CListPictureNames(const List& list) : list_(list) {}
    int GetItemCount() const override { return list_.GetItemCount(); }
    std::string GetItemText(int index) const override
    {
        if (index < 0 || index >= list_.GetItemCount())
            return std::string();
        return list_.GetItemText(index).utf8_string();
    }

private:
    const List& list_;
};
