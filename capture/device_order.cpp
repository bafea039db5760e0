/*
 * Gives capture devices a listing order that stays the same from run to run. NaturalCompare walks
 * both strings together, comparing runs of digits by their numeric value and other characters by
 * byte. StableDeviceOrder first drops repeated non-empty paths, keeping the earliest. It then
 * stable-sorts the remaining indices by path and, when paths are equal, by name.
 */
#include "capture/device_order.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// -1, 0 or 1.
int NaturalCompare(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA]))
                ++endA;
            while (endB < b.size() && IsDigit(b[endB]))
                ++endB;
            // Compare the numbers without converting them: strip leading zeros,
            // then the longer number is larger, else compare digit by digit.
            std::size_t startA = i;
            std::size_t startB = j;
            // The +1 keeps the last digit, so a run made only of zeros becomes "0" rather than
            // empty.
            while (startA + 1 < endA && a[startA] == '0')
                ++startA;
            while (startB + 1 < endB && b[startB] == '0')
                ++startB;
            const std::size_t lengthA = endA - startA;
            const std::size_t lengthB = endB - startB;
            // For "video2" against "video10", the lengths are 1 and 2, so "video2" sorts first.
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            const int digits = a.compare(startA, lengthA, b, startB, lengthB);
            if (digits != 0)
                return digits < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        // Non-digits, or a digit met by a non-digit, compare as unsigned bytes.
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one string runs out first and everything so far was equal, the shorter string sorts
    // first.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    // Equal as numbers ("video01" and "video1"): fall back to plain order.
    const int plain = a.compare(b);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

} // namespace

bool NaturalLess(const std::string& a, const std::string& b) { return NaturalCompare(a, b) < 0; }

std::vector<std::size_t> StableDeviceOrder(const std::vector<ListedDevice>& devices)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::string& path = devices[i].path;
        // An empty path never counts as a duplicate, so every device without a node is kept.
        const bool seen = !path.empty() && std::any_of(order.begin(), order.end(), [&](std::size_t kept) {
            return devices[kept].path == path;
        });
        if (!seen)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const int byPath = NaturalCompare(devices[x].path, devices[y].path);
        if (byPath != 0)
            return byPath < 0;
        return NaturalCompare(devices[x].name, devices[y].name) < 0;
    });
    return order;
}
