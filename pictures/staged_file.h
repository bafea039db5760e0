// Writing a file so that its name never shows a half-written file: the bytes
// go to a temporary file in the same folder first, and only a complete file is
// moved to its name (a rename within one folder, which the file system does
// in one step). A write that fails half way - disk full, folder removed, no
// permission - leaves the name as it was: absent, or the older file whole.
#pragma once

#include <cstddef>
#include <string>

class CStagedFile {
public:
    enum class PlaceResult {
        Placed,    // the file now has the name
        NameTaken, // another file has the name; the staged file stays staged
        Failed,    // it could not be moved; the staged file stays staged
    };

    CStagedFile() = default;
    // Removes the temporary file unless it was placed.
    ~CStagedFile();
    CStagedFile(const CStagedFile&) = delete;
    CStagedFile& operator=(const CStagedFile&) = delete;

    // Writes size bytes to a new temporary file in folder (the current
    // directory when empty), flushed to the disk. False, leaving nothing
    // behind, when the file cannot be created or written in full.
    bool Write(const std::string& folder, const void* data, std::size_t size);

    // Gives the staged file its final name, replacing a file of that name.
    bool PlaceReplacing(const std::string& path);
    // The same, but never replaces an existing file.
    PlaceResult PlaceIfFree(const std::string& path);

    bool IsStaged() const { return !tempPath_.empty(); }
    // The system's error code of the last Write or Place that failed (0 before any).
    int Error() const { return error_; }
    const std::string& TempPath() const { return tempPath_; }

    // Removes the staged file now.
    void Discard();

private:
    bool Fail(int error);

    std::string tempPath_;
    int error_ = 0;
};

// Writes a whole file through a staged file, replacing what was there.
bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size);

// The folder part of a path ("" for a bare name, "/" for a file in the root).
std::string FolderOfPath(const std::string& path);
