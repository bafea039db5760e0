// Helpers shared by the picture tests: pictures with known pixels, files,
// and ImageMagick's view of a file (an independent reader).
#pragma once

#include "base/picture.h"
#include "support/test_environment.h"

#include <cstdint>
#include <string>
#include <vector>

struct Bgr {
    int b, g, r;
};

// A 24-bit picture whose rows are filled from a function of (x, yFromTop);
// padding bytes are set to 0xEE, so that a reader that takes them for pixels
// shows it.
template <class Fill>
CPicture MakeFilledPicture(int width, int height, Fill fill)
{
    CPicture picture = CPicture::MakeBgr(width, height);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0xEE);
    for (int top = 0; top < height; ++top) {
        std::uint8_t* row = picture.Row(height - 1 - top);
        for (int x = 0; x < width; ++x) {
            const Bgr c = fill(x, top);
            row[3 * x] = static_cast<std::uint8_t>(c.b);
            row[3 * x + 1] = static_cast<std::uint8_t>(c.g);
            row[3 * x + 2] = static_cast<std::uint8_t>(c.r);
        }
    }
    return picture;
}

// One colour all over.
CPicture MakePlainPicture(int width, int height, Bgr colour);

// A picture that JPEG keeps closely even at 4:2:2: brightness grows to the
// right, the colour (more red) downwards, so that the colour never changes
// between the two pixels that share their colour samples.
CPicture MakeGradientPicture(int width, int height);

// The pixel at x, counted from the left, and y, counted from the top.
Bgr PixelAt(const CPicture& picture, int x, int yFromTop);

bool Near(const Bgr& want, const Bgr& got, int tolerance = 8);
std::string ToText(const Bgr& colour);

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);

std::string FixturePath(const std::string& name); // tests/data/jpeg/<name>

// Runs a command and returns its standard output (without a final newline).
std::string CommandOutput(const std::string& command);
