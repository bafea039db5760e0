// Adjusts the GTK print job that wx creates for each print, for as long as
// this object lives: the job gets the program's document name, and every
// page's margins are set to 0 so that the page's device pixels start at the
// paper's corner (with GTK's default margins wx shifts landscape pages by
// the margin and clips the picture), and the queue is asked not to turn the
// page by an orientation of its own.
//
// wx makes the job inside wxPrinter::Print and hands it to GTK at once; the
// only moment to reach it before GTK reads the name is the modal-dialog hook
// that wx calls just before that.
#pragma once

#include <wx/modalhook.h>

#include <string>

class CPrintJobHook : public wxModalDialogHook {
public:
    explicit CPrintJobHook(std::string documentName);
    ~CPrintJobHook() override;
    CPrintJobHook(const CPrintJobHook&) = delete;
    CPrintJobHook& operator=(const CPrintJobHook&) = delete;

    // Whether a print job went past the hook.
    bool SawJob() const { return sawJob_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::string documentName_;
    bool sawJob_ = false;
};
