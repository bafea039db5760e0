#include "base/folder_text.h"

#include <cstring>

bool SetFolderText(FolderBuffer& folder, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (bytes.length() + 1 > kFolderBufferBytes)
        return false;
    std::memcpy(folder, bytes.data(), bytes.length() + 1);
    return true;
}

wxString GetFolderText(const FolderBuffer& folder)
{
    return wxString::FromUTF8(folder, strnlen(folder, kFolderBufferBytes));
}
