// The order in which capture devices are listed. The device monitor's own
// order depends on provider ranks and on the order in which the system found
// the devices, so the list is sorted by a key that stays the same from one run
// to the next: the device node's path, then the name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ListedDevice {
    std::string path; // device node ("/dev/video0"); may be empty
    std::string name;
};

// Compares strings with runs of digits taken as numbers ("video2" < "video10").
bool NaturalLess(const std::string& a, const std::string& b);

// Indices into `devices` in listing order: sorted by path, then name, ties
// keeping their given order. A device with the same non-empty path as one
// already kept is the same camera seen through another provider and is left out.
std::vector<std::size_t> StableDeviceOrder(const std::vector<ListedDevice>& devices);
