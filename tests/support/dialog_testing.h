// Running modal dialogs in tests without blocking: wx's wxTEST_DIALOG, with
// its failures (a dialog that did not appear, or an unexpected one) reported
// to GoogleTest instead of as wx assertions.
//
//   wxTEST_DIALOG(dialog.ShowModal(),
//                 ExpectModalRun<CSomeDialog>([](CSomeDialog* d) { ...; return d->GetReturnCode(); }),
//                 wxExpectDismissableModal<COtherDialog>(wxID_OK));
//
// A dialog caught like this is constructed but never shown: ShowModal returns
// what the expectation returns.
#pragma once

#include <gtest/gtest.h>

#include <functional>

class CGTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS CGTestModalHook
#include <wx/testing.h>

class CGTestModalHook : public wxTestingModalHook {
public:
    CGTestModalHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// Expects a modal dialog of type T and runs `run` on it in place of its modal
// loop; ShowModal returns what `run` returns (must not be wxID_NONE).
template <class T>
class ExpectModalRun : public wxExpectModalBase<T, ExpectModalRun<T>> {
public:
    explicit ExpectModalRun(std::function<int(T*)> run) : run_(std::move(run)) {}

protected:
    int OnInvoked(T* dialog) const override { return run_(dialog); }

private:
    std::function<int(T*)> run_;
};

// Counts the modal dialogs that would have been shown while it lives, and
// dismisses each at once with wxID_CANCEL (for checking that nothing shows).
class CModalDialogCounter : public wxModalDialogHook {
public:
    CModalDialogCounter() { Register(); }
    ~CModalDialogCounter() override { Unregister(); }
    CModalDialogCounter(const CModalDialogCounter&) = delete;
    CModalDialogCounter& operator=(const CModalDialogCounter&) = delete;

    int count = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++count;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};
