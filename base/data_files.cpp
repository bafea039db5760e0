/*
 * Builds absolute candidate paths for a data file from the executable's folder and returns the
 * first one that exists, else the bare name.
 */
#include "base/data_files.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

std::vector<std::string> DataFilePlaces(const std::string& name)
{
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    const wxString programFolder = executable.GetPath();
    std::vector<std::string> places;
    for (const wxString& candidate : {programFolder + wxFILE_SEP_PATH + name,
                                      programFolder + wxFILE_SEP_PATH + kInstalledDataFolder + wxFILE_SEP_PATH + name}) {
        wxFileName normalised(candidate);
        // Normalising resolves the "../" in the installed folder, so
        // /usr/bin/../share/morfello/512.fnt becomes /usr/share/morfello/512.fnt.
        normalised.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        places.push_back(normalised.GetFullPath().utf8_string());
    }
    return places;
}

std::string FindDataFile(const std::string& name)
{
    for (const std::string& place : DataFilePlaces(name))
        if (wxFileName::FileExists(wxString::FromUTF8(place)))
            return place;
    // The bare name is relative, so opening it looks in the current directory.
    return name;
}
