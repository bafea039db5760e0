/*
 * Builds test pictures with known pixels, reads single pixels back by position counted from the
 * top, compares colours within a tolerance, and wraps file access and shell commands for the
 * picture tests. PixelAt turns the top-down row into a stored row with Height() - 1 - y, the same
 * mapping MakeFilledPicture uses when it writes, so a colour written at (x, y) is read back at (x,
 * y).
 */
#include "picture_test_util.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

CPicture MakePlainPicture(int width, int height, Bgr colour)
{
    return MakeFilledPicture(width, height, [colour](int, int) { return colour; });
}

CPicture MakeGradientPicture(int width, int height)
{
    return MakeFilledPicture(width, height, [=](int x, int y) {
        // std::max keeps a one-pixel-wide or one-pixel-high picture from dividing by zero; at
        // width 640, x 0 gives 40 and x 639 gives 180.
        const int grey = 40 + x * 140 / std::max(1, width - 1);
        // Blue and green stay grey while red adds up to 70 towards the bottom, so red tops out at
        // 250 and fits a byte.
        return Bgr{grey, grey, grey + y * 70 / std::max(1, height - 1)};
    });
}

Bgr PixelAt(const CPicture& picture, int x, int yFromTop)
{
    const std::uint8_t* row = picture.Row(picture.Height() - 1 - yFromTop);
    // An 8-bit picture holds one grey byte per pixel, so the same byte is returned for all three
    // channels.
    if (picture.header.bitCount == 8)
        return Bgr{row[x], row[x], row[x]};
    return Bgr{row[3 * x], row[3 * x + 1], row[3 * x + 2]};
}

bool Near(const Bgr& want, const Bgr& got, int tolerance)
{
    return std::abs(want.b - got.b) <= tolerance && std::abs(want.g - got.g) <= tolerance &&
           std::abs(want.r - got.r) <= tolerance;
}

std::string ToText(const Bgr& c)
{
    return "(b " + std::to_string(c.b) + ", g " + std::to_string(c.g) + ", r " + std::to_string(c.r) + ")";
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector rather than an error.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // The error_code overload turns a failing check into false instead of an exception.
    return fs::exists(path, error);
}

std::string FixturePath(const std::string& name) { return std::string(MORFELLO_TEST_DATA_DIR) + "/jpeg/" + name; }

std::string CommandOutput(const std::string& command)
{
    std::string output;
    // pclose runs when the pointer goes out of scope, on every return path; if popen fails, the
    // output is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    // Strips every trailing newline and carriage return, not just one.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}
