// The table of compiled-in resource files, generated at build time from the
// files under resources/ (see resources/CMakeLists.txt). Read it through
// resource_store.h.
#pragma once

#include "resources/resource_store.h"

#include <cstddef>

struct BuiltInResource {
    ResourceKind kind;
    int id;
    int iconEdge; // side in pixels of an icon picture; 0 for other kinds
    const unsigned char* begin;
    const unsigned char* end;
};

extern const BuiltInResource kBuiltInResources[];
extern const std::size_t kBuiltInResourceCount;
