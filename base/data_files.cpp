#include "base/data_files.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

std::string FindDataFile(const std::string& name)
{
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    const wxString programFolder = executable.GetPath();
    const wxString candidates[] = {
        programFolder + wxFILE_SEP_PATH + name,
        programFolder + wxFILE_SEP_PATH + kInstalledDataFolder + wxFILE_SEP_PATH + name,
    };
    for (const wxString& candidate : candidates)
        if (wxFileName::FileExists(candidate)) {
            wxFileName normalised(candidate);
            normalised.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            return normalised.GetFullPath().utf8_string();
        }
    return name;
}
