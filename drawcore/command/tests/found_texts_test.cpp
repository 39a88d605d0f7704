// The found texts of search and replace keep their texts at their own length: the
// 256,000 entries a search may collect fit in a few dozen megabytes, and the walk still
// hands each one out whole, long texts included.
#include <malloc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection_lists.h"

namespace {

TEST(FoundTexts, AFullListOfShortTextsTakesMegabytesNotGigabytes) {
  TextsElemListaReset();
  const size_t before = mallinfo2().uordblks;
  for (int32_t i = 0; i < 256000; ++i) {
    const std::string text = std::string(1, 'K').append(std::to_string(i));
    TextsElemListaAdd(i, 1, 1, 0, text.c_str(), static_cast<int32_t>(text.size()), "Arial", 0,
                      nullptr, nullptr, 0, 0, nullptr, i, -i, 0, 3);
  }
  const size_t used = mallinfo2().uordblks - before;
  EXPECT_LT(used, 128u << 20) << used;   // as fixed records they took 2.1 GB
  ASSERT_EQ(GetTextsElemNumber(), 256000);

  // A long text and its replacement come out whole, cut only to the record's field.
  TextsElemListaReset();
  const std::string longText(5000, 'x');
  TextsElemListaAdd(7, 2, 1, 0, longText.c_str(), static_cast<int32_t>(longText.size()), nullptr,
                    0, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0, 0);
  std::vector<char> text(TEXTS_ELEM_TEXT_SIZE, '#'), second(TEXTS_ELEM_TEXT_SIZE, '#');
  SetNextTextsElem(0);
  ASSERT_EQ(GetNextTextsElem(nullptr, nullptr, nullptr, nullptr, text.data(), second.data(),
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(std::string(text.data()), longText.substr(0, TEXTS_ELEM_TEXT_SIZE - 1));
  EXPECT_EQ(second[0], 0);
  SetTextsElemText(longText.c_str(), 2);
  SetNextTextsElem(0);
  GetNextTextsElem(nullptr, nullptr, nullptr, nullptr, text.data(), second.data(), nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(std::string(second.data()), longText.substr(0, TEXTS_ELEM_TEXT_SIZE - 1));
  TextsElemListaReset();
}

}  // namespace
