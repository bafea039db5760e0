// Ending one of the program's dialogs: the modal run ends with the code; a
// dialog that is not running modally (built and driven directly, as the
// tests do) keeps the code as its return code and hides.
#pragma once

#include <wx/dialog.h>

inline void FinishDialog(wxDialog& dialog, int code)
{
    if (dialog.IsModal()) {
        dialog.wxDialog::EndModal(code);
    } else {
        dialog.SetReturnCode(code);
        dialog.Hide();
    }
}
