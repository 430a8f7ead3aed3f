#pragma once
// Names each case of a parameterised test after the `name` field of its
// table, so that ctest lists it by what it tests, the same in every build
// (left to itself, GoogleTest names a case by its index and shows the case
// as a dump of its bytes, heap addresses included). Blanks and other
// characters a test name cannot hold become underscores.
#include <gtest/gtest.h>

#include <string>

namespace kirrik::testing {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.name;
    for (char& c : name) {
      const bool letterOrDigit =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!letterOrDigit) c = '_';
    }
    return name;
  }
};

}  // namespace kirrik::testing
