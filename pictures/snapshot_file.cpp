/*
 * Builds snapshot file names from a time in seconds and saves an encoded picture under the first
 * of them that is free. SaveSnapshotFile encodes the picture first, then makes the folder and
 * stages the JPEG in a temporary file there. It then offers the copy names in turn to PlaceIfFree
 * and stops at the first that is placed or fails. The result's error code is what SaveErrorText
 * turns into the user's message.
 */
#include "pictures/snapshot_file.h"

#include "base/folder_error_text.h"
#include "base/user_folders.h"
#include "pictures/picture_constants.h"
#include "pictures/picture_jpeg.h"
#include "pictures/staged_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

std::uint32_t SnapshotTime() { return static_cast<std::uint32_t>(std::time(nullptr)); }

std::string SnapshotFileName(std::uint32_t seconds, int copy)
{
    char name[32];
    // Copy 1 or less gets the plain name; by the header's pattern, seconds 500 with copy 3 gives
    // "500-3.jpg".
    if (copy <= 1)
        std::snprintf(name, sizeof name, PictureConst::kSnapshotNameFormat, static_cast<unsigned>(seconds));
    else
        std::snprintf(name, sizeof name, PictureConst::kSnapshotCopyNameFormat, static_cast<unsigned>(seconds), copy);
    return name;
}

std::string JoinSaveFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder + "/" + name;
}

SnapshotSaveResult SaveSnapshotFile(const std::string& folder, std::uint32_t seconds, const CPicture& picture)
{
    SnapshotSaveResult result;
    // Set before any step can fail, so a failure still reports the name the picture would have
    // had.
    result.label = SnapshotFileName(seconds);

    JpegCodec::EncodedJpeg jpeg;
    if (!EncodePictureJpeg(picture, jpeg)) {
        // A failed encode is reported as ENOMEM, before any folder is made or file is written.
        result.error = ENOMEM;
        return result;
    }
    result.error = MakeFolder(folder);
    if (result.error != 0)
        return result;
    CStagedFile file;
    if (!file.Write(folder, jpeg.data.get(), jpeg.size)) {
        result.error = file.Error();
        return result;
    }
    // NameTaken leaves the file staged, so the next copy number is tried with the same bytes; when
    // every name is taken, the CStagedFile destructor removes the temporary file.
    for (int copy = 1; copy <= PictureConst::kMaxSnapshotCopies; ++copy) {
        const std::string name = SnapshotFileName(seconds, copy);
        switch (file.PlaceIfFree(JoinSaveFolder(folder, name))) {
        case CStagedFile::PlaceResult::Placed:
            result.written = true;
            result.label = name;
            return result;
        case CStagedFile::PlaceResult::NameTaken:
            continue;
        case CStagedFile::PlaceResult::Failed:
            result.error = file.Error();
            return result;
        }
    }
    result.error = EEXIST;
    return result;
}

std::string SaveErrorText(const std::string& folder, int error)
{
    return FolderErrorText(PictureConst::kErrorSavingPicture, folder, error);
}
