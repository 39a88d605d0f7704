// Text blocks shown on one line and stored back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text_services.h"

namespace {

TEST(ChangeTextBlokkChars, BreaksAndTabsShowAsMarksAndGoBack) {
  struct Case {
    std::string in;
    int32_t direction;
    std::string out;
  } cases[] = {
      {"a\r\nb\tc", 1, "a||b\xBB" "c"},
      {"a||b|c", 0, "a\r\nb\nc"},
      {"a\rb", 1, "a\rb"},           // a CR alone stays
      {"\xBB" "x", 0, "\xBB" "x"},   // the tab mark is not changed back
      {"abc", 0, ""},                // no length: emptied
  };
  for (const Case& c : cases) {
    char buffer[32] = {};
    std::memcpy(buffer, c.in.data(), c.in.size());
    const int32_t length = c.out.empty() ? 0 : static_cast<int32_t>(c.in.size());
    ChangeTextBlokkChars(buffer, length, c.direction);
    EXPECT_EQ(std::string(buffer), c.out) << c.in;
  }
}

}  // namespace
