// The TGA reader: uncompressed (type 2) and run-length (type 10) true-colour
// images of 24 or 32 bits, rows taken bottom-up as stored.
#pragma once

#include "render/texture_record.h"

#include <string>

// Reads the file into record's pixels (red-green-blue(-alpha), bottom-up),
// sizes, format and components, and sets loaded. On any failure it writes
// "<message> - <fileName>" on the standard output, turns the record into the
// 128x128 luminance checkerboard (ReadTgaFallback) and returns false.
bool ReadTgaFile(const std::string& fileName, TextureRecord& record);

// The fallback picture: 128x128, one byte per pixel, 255 where bit 4 of
// (row xor column) is clear and 0 elsewhere (squares of 16 pixels).
void MakeCheckerboard(TextureRecord& record);
