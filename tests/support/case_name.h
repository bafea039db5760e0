// Readable, stable names for table-driven tests, from the case's description
// (its "what" field, or "name" where it has none): everything but letters and
// digits turned into underscores. (The default names would be the case's
// bytes, pointers included, which differ from one run to the next and so
// cannot be listed once and run later.)
//
// The value printed after a test's name is readable too when the case type
// has a PrintTo beside it, e.g.
//     void PrintTo(const MyCase& c, std::ostream* out) { *out << c.what; }
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>
#include <utility>

namespace case_name_detail {

template <typename Case, typename = void>
struct HasWhat : std::false_type {};
template <typename Case>
struct HasWhat<Case, std::void_t<decltype(std::declval<const Case&>().what)>> : std::true_type {};

} // namespace case_name_detail

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string text;
        if constexpr (case_name_detail::HasWhat<Case>::value)
            text = info.param.what;
        else
            text = info.param.name;
        for (char& c : text)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return text;
    }
};
