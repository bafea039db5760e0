// Pictures as JPEG files: the program's snapshots are written here and read
// back by the picture viewer.
//
// Writing: 24-bit pictures in colour, quality 85, colour sampled 4:2:2; 8-bit
// (grey) pictures as grey JPEGs. The file appears under its name only when it
// is complete (see staged_file.h).
//
// Reading: a grey JPEG gives an 8-bit picture with the 256-entry grey palette,
// a colour JPEG a 24-bit one; progressive files are read like any other. A
// CMYK file, a damaged or cut-short file, an empty or oversized file, or one
// declaring absurd dimensions is refused, with nothing allocated for the
// pixels it claims.
#pragma once

#include "base/jpeg_codec.h"
#include "base/picture.h"

#include <string>

// Encodes a picture (24-bit colour or 8-bit grey, bottom-up) in memory.
bool EncodePictureJpeg(const CPicture& picture, JpegCodec::EncodedJpeg& out);

// Writes the picture as a JPEG file at path, replacing what was there.
bool EncodeJpegFile(const std::string& path, const CPicture& picture);

// Reads the JPEG file at path. False, and an empty picture, on any failure.
bool DecodeJpegFile(const std::string& path, CPicture& picture);

// Reads a whole file of at most maxBytes. False for a missing, unreadable,
// empty or larger file.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
