// CPictureViewerDialog: the modal dialog that shows the saved pictures one at
// a time, as the strip lists them. Prev. and Next step through the strip's
// pictures and wrap around at both ends; Print prints the picture on view;
// Delete (and the Delete key) moves it to the desktop's trash, takes it out
// of the strip and shows the next one, or ends the dialog when none is left;
// Close, Esc and Enter end the dialog. (The keys: picture_viewer_keys.h.)
//
// Pictures are read back from their JPEG files in the save folder (the
// SaveFolder setting at the moment of reading), found by the names the strip
// holds. A picture larger than 640 x 480 in either direction is squeezed to
// exactly 640 x 480; a smaller one is shown at its own size at the top left of
// the picture area. Grey pictures are shown (and printed) in colour.
//
// Use: construct, Load the picture the user chose, and only when that
// succeeded, ShowModal. A name that is empty, or a file that is missing or
// cannot be read, is reported with a message box; while stepping, the
// picture shown before stays on screen and the title shows the new position.
#pragma once

#include "base/picture.h"
#include "pictures/snapshot_file.h"

#include <wx/dialog.h>

class CPictureArea;
class CSkinButton;
class IPictureNames;

class CPictureViewerDialog : public wxDialog {
public:
    // saveFolder tells where the pictures' files are, asked at each picture.
    CPictureViewerDialog(wxWindow* parent, SaveFolderSource saveFolder);
    ~CPictureViewerDialog() override;

    // Reads picture index of names (or of the names given before, when null).
    // The names are not owned and must outlive the dialog. Any picture held
    // before is released first. False, without a picture, when the index is
    // negative, there are no names, or the file name is empty or its file
    // cannot be read (the last two with a message).
    bool Load(int index, IPictureNames* names = nullptr);

    // Steps to the previous / next picture, wrapping around, and shows it.
    void ShowPrevious();
    void ShowNext();
    // Prints the picture held; nothing without one.
    void PrintPicture();
    // Moves the file of the picture on view to the trash without asking (it
    // can be brought back from there), takes it out of the names and shows
    // the next picture; ends the dialog when none is left. A file that is
    // gone already leaves the names quietly; one that cannot be moved is
    // reported and stays.
    void DeletePicture();

    // Ends the dialog (modal or not), releasing the picture.
    void EndModal(int returnCode) override;

    int GetCurrentIndex() const { return currentIndex_; }
    bool HasPicture() const { return !picture_.IsEmpty(); }
    const CPicture& GetPicture() const { return picture_; }
    CPictureArea* GetPictureArea() const { return area_; }
    CSkinButton* GetButton(int id) const;

private:
    void ReleasePicture();
    // Hands the picture held (if any) to the picture area.
    void ShowPicture();
    // The number of pictures to step through: the names' count (0 without
    // names). The strip's names are its list, so this is the strip's count.
    int PictureCount() const;
    // "Viewing picture <index + 1> of <picture count>".
    void UpdateTitle();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    int currentIndex_ = -1;
    SaveFolderSource saveFolder_;
    IPictureNames* names_ = nullptr;
    CPicture picture_;
    CPictureArea* area_ = nullptr;
    CSkinButton* close_ = nullptr;
    CSkinButton* prev_ = nullptr;
    CSkinButton* next_ = nullptr;
    CSkinButton* print_ = nullptr;
    CSkinButton* delete_ = nullptr;
};
