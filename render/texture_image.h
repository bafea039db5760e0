// An image file loaded once into a GL texture (the overlay font).
#pragma once

#include "render/texture_record.h"

#include <string>

class CTextureImage {
public:
    CTextureImage(std::string fileName, bool uploadNow, bool mipmaps)
        : fileName_(std::move(fileName)), uploadNow_(uploadNow), mipmaps_(mipmaps) {}

    // Reads the file (a GL context must be current when uploading). On failure
    // the reader's placeholder picture stands in and this returns false.
    bool Load();

    bool IsLoaded() const { return loaded_; }
    const TextureRecord& Record() const { return record_; }
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    bool uploadNow_;
    bool mipmaps_;
    TextureRecord record_;
    bool loaded_ = false;
};
