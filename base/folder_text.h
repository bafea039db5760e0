// A folder path kept as UTF-8 text in a fixed-size buffer, as the settings
// store holds the save folder.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Room for a folder path as UTF-8 text, terminating zero included.
constexpr std::size_t kFolderBufferBytes = 260;
using FolderBuffer = char[kFolderBufferBytes];

// Copies text into the buffer when it fits with its terminating zero and
// returns true. Longer text leaves the buffer unchanged and returns false:
// a path cut short would name some other folder.
bool SetFolderText(FolderBuffer& folder, const wxString& text);

// The buffer's text; reads at most the whole buffer even without a terminator.
wxString GetFolderText(const FolderBuffer& folder);
