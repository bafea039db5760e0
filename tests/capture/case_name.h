// Readable, stable names for table-driven tests: the case's description with
// everything but letters and digits turned into underscores. (The default
// names would print the case's bytes, pointers included, which differ from
// one run to the next and so cannot be listed once and run later.)
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    }
};
