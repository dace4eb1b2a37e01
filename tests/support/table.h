// Tables of cases: each case a struct (its label first), checked one after another by one
// function, every failure naming the case it came from.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>

namespace kt {

// What a failure calls a case: its label, else its name, else its text, else the case itself
// printed.
template <class Case>
std::string case_name(const Case& c) {
  if constexpr (requires { std::string(c.label); }) {
    return std::string(c.label);
  } else if constexpr (requires { std::string(c.name); }) {
    return std::string(c.name);
  } else if constexpr (requires { std::string(c.text); }) {
    return std::string(c.text);
  } else {
    std::ostringstream out;
    out << ::testing::PrintToString(c);
    return out.str();
  }
}

// Runs check(case) for every case of the table; a failure inside says "case N: NAME". An
// ASSERT in check ends that case only; the next one still runs.
template <class Cases, class Check>
void each_case(const Cases& cases, Check check) {
  std::size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++) + ": " + case_name(c));
    check(c);
  }
}

// The same, the case named by `name` (a member such as &Case::code, or a function of it).
template <class Cases, class Name, class Check>
void each_case(const Cases& cases, Name name, Check check) {
  std::size_t n = 0;
  for (const auto& c : cases) {
    std::ostringstream named;
    named << std::invoke(name, c);
    SCOPED_TRACE("case " + std::to_string(n++) + ": " + named.str());
    check(c);
  }
}

}  // namespace kt
