/*
 * Checks that Widen and Narrow turn UTF-8 into wide text and back without loss, even for
 * characters no single code page holds, and that empty text stays empty.
 */
#include "ui/wide.h"

#include <gtest/gtest.h>

namespace plumo::ui {
namespace {

TEST(Wide, RoundTripsTextOutsideTheSystemCodePage) {
  const std::string name = "C:\\Video\\\xE5\xBD\xB1\xE7\x89\x87 \xC3\xA9t\xC3\xA9.flv";
  const std::wstring wide = Widen(name);
  EXPECT_EQ(wide, L"C:\\Video\\\u5F71\u7247 \u00E9t\u00E9.flv");
  EXPECT_EQ(Narrow(wide), name);
  EXPECT_EQ(Widen(""), L"");
}

}  // namespace
}  // namespace plumo::ui
