// The collating sort of text tables: the order of the Hungarian alphabet with digit runs
// by value, both directions, the refusals, the stop of the text services, and the same
// result as the exchange of neighbours that the sort stands for, on random tables.
#include "text_table_sort.h"
#include "text_services.h"
#include "../../shell/tests/shell_fixture.h"
#include "second_process.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cp1250.h"

namespace {

// Each table here is a flat array of 16-byte entries, entry k starting at byte k * 16. The sort
// gets the table as const data and reorders only an index of entry numbers.
constexpr int32_t kWidth = 16;

// The buffer starts as zeros, so a short text ends in a zero. A text of 16 bytes or more is cut to
// 16 and has no terminating zero.
std::vector<uint8_t> Table(const std::vector<std::string>& texts) {
  std::vector<uint8_t> table(texts.size() * kWidth, 0);
  for (size_t k = 0; k < texts.size(); ++k)
    std::memcpy(&table[k * kWidth], texts[k].data(), std::min<size_t>(texts[k].size(), kWidth));
  return table;
}

// The index starts as 0, 1, 2 and so on, so texts that compare equal should come back in input
// order.
std::vector<std::string> Sorted(const std::vector<std::string>& texts, int32_t direction,
                                int32_t* result = nullptr) {
  std::vector<uint8_t> table = Table(texts);
  std::vector<int32_t> index(texts.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int32_t>(i);
  const int32_t r = TextTableSort(table.data(), index.data(), static_cast<int32_t>(texts.size()),
                                  kWidth, direction, nullptr);
  if (result) *result = r;
  std::vector<std::string> out;
  for (int32_t i : index) out.push_back(texts[static_cast<size_t>(i)]);
  return out;
}

TEST(TextTableSort, HungarianAlphabetDigitRunsAndTheEndOfTheText) {
  const std::string aAcute = "áb"_cp.c_str(), capitalAAcute = "Áb"_cp.c_str();
  const std::vector<std::string> texts = {"a11", "b",   "a9",   "1x",          "a10", "ab ",
                                          "a07", "a 1", "a007", capitalAAcute, "a7",  "abc",
                                          "x1",  "ab",  aAcute};
  // By value 9 comes before 10 and 11. Equal values put more leading zeros first: "a007", "a07",
  // "a7". The end of a text sorts after a letter, so "abc" precedes "ab".
  const std::vector<std::string> ascending = {"1x",  "a007", "a07", "a7",          "a9",
                                              "a10", "a11",  "abc", "ab",          "ab ",
                                              "a 1", capitalAAcute, aAcute, "b", "x1"};
  int32_t r = 1;
  EXPECT_EQ(Sorted(texts, 1, &r), ascending);
  EXPECT_EQ(r, 0);
  std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
  // The reversed list has "áb" at 2 and "Áb" at 3, but the input has the capital first, and a
  // stable sort keeps that in both directions.
  std::swap(descending[2], descending[3]);   // equal letters keep their order
  EXPECT_EQ(Sorted(texts, -1), descending);

  EXPECT_EQ(CollateCharCompare('a', 'A'), 0);
  EXPECT_EQ(CollateCharCompare('a', static_cast<uint8_t>("á"_cp.c_str()[0])), 1);
  EXPECT_EQ(CollateCharCompare('z', ' '), 1);   // letters before everything else
  uint8_t x[8] = "a10", y[8] = "a9";
  // 1 means the first text comes earlier, -1 that it comes later: 10 is more than 9. Equal texts
  // give 2 here, whereas CollateCharCompare gives 0 for equal letters.
  EXPECT_EQ(NaturalTextCompare(x, y, 3), -1);
  EXPECT_EQ(NaturalTextCompare(x, x, 3), 2);
}

TEST(TextTableSort, RefusalsLeaveTheIndexAlone) {
  std::vector<uint8_t> table = Table({"b", "a"});
  // "b" before "a" is out of order, so a sort that ran in spite of a refusal would turn this index
  // into 1, 0.
  int32_t index[2] = {0, 1};
  EXPECT_EQ(TextTableSort(table.data(), index, 2, kWidth, 0, nullptr), -1);
  EXPECT_EQ(TextTableSort(nullptr, index, 2, kWidth, 1, nullptr), -1);
  EXPECT_EQ(TextTableSort(table.data(), index, 2, 0, 1, nullptr), -1);
  EXPECT_EQ(TextTableSort(table.data(), index, 1, kWidth, 1, nullptr), -2);
  EXPECT_EQ(index[0], 0);
  EXPECT_EQ(index[1], 1);
  // An entry that fills its width is read within it, not into its neighbour.
  std::vector<uint8_t> full(2 * kWidth, 'z');
  full[kWidth] = 'a';
  // Entry 1 becomes "a" with leftover 'z' bytes behind its zero, while entry 0 is sixteen 'z' with
  // no zero at all.
  full[kWidth + 1] = 0;
  EXPECT_EQ(TextTableSort(full.data(), index, 2, kWidth, 1, nullptr), 0);
  EXPECT_EQ(index[0], 1);
}

// The exchange of neighbours in both directions that never swaps equal entries.
void ShakerReference(const std::vector<uint8_t>& table, std::vector<int32_t>& index,
                     int32_t direction) {
  // Takes positions in the index, not entry numbers.
  auto compare = [&](int32_t a, int32_t b) {
    // Two spare zero bytes end even an entry that fills all 16.
    uint8_t x[kWidth + 2] = {}, y[kWidth + 2] = {};
    std::memcpy(x, &table[static_cast<size_t>(index[a]) * kWidth], kWidth);
    std::memcpy(y, &table[static_cast<size_t>(index[b]) * kWidth], kWidth);
    // The longer of the two lengths, so for "a10" and "a9" it is 3 and the end of the shorter text
    // takes part.
    const int32_t n = static_cast<int32_t>(std::max(strnlen(reinterpret_cast<char*>(x), kWidth),
                                                    strnlen(reinterpret_cast<char*>(y), kWidth)));
    return NaturalTextCompare(x, y, n);
  };
  const int32_t count = static_cast<int32_t>(index.size());
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int32_t p = 0; p + 1 < count; ++p) {
      const int32_t r = compare(p, p + 1);
      // Ascending, "a10" before "a9" gives -1 and is exchanged. Exchanging on 2 would swap equal
      // neighbours in every pass, and the loop would not end.
      if (r != 2 && r != direction) {
        std::swap(index[p], index[p + 1]);
        swapped = true;
      }
    }
  }
}

TEST(TextTableSort, SameOrderAsTheExchangeOfNeighbours) {
  // The fixed seed gives the same tables on each run, so a failing round can be repeated.
  std::mt19937 random(20261218);
  // Runs of zeros alone compare equal whatever their length ("0" = "00" = "0b", yet
  // "0" after "0b"), which no order can follow: the tables leave them out.
  const std::string letters = std::string("aAbBzZ19 -") + "áÁöőŐű"_cp.c_str();
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> texts(300);
    for (std::string& t : texts) {
      // Lengths run from 0 to 6, which lets empty and repeated texts into the tables.
      const int length = static_cast<int>(random() % 7);
      for (int i = 0; i < length; ++i) t += letters[random() % letters.size()];
    }
    const std::vector<uint8_t> table = Table(texts);
    for (int32_t direction : {1, -1}) {
      std::vector<int32_t> index(texts.size()), expected;
      for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int32_t>(i);
      expected = index;
      ShakerReference(table, expected, direction);
      ASSERT_EQ(TextTableSort(table.data(), index.data(), static_cast<int32_t>(index.size()),
                              kWidth, direction, nullptr),
                0);
      // Entry numbers are compared, not texts, so a different order among equal texts fails too.
      EXPECT_EQ(index, expected) << round << " " << direction;
    }
  }
}

struct StopRun {
  std::vector<uint8_t> table;
  std::vector<int32_t> index;
  int32_t result = 0;
};
// The worker reaches the test's local data through this pointer, so it must be set before the work
// starts.
StopRun* g_run = nullptr;

DWORD WINAPI SortWorker(LPVOID) {
  g_run->result = TextTableSort(g_run->table.data(), g_run->index.data(),
                                static_cast<int32_t>(g_run->index.size()), kWidth, 1, nullptr);
  return TextServiceWorkerEnd();
}

using TextTableSortStop = ShellResourcesTest;

TEST_F(TextTableSortStop, CancelEndsTheSortWithAPermutation) {
  // A worker's end leaves the stop word set for the program's later sorts on this thread,
  // which the other tests are.
  if (!InAProgramOfItsOwn()) return;
  StopRun run;
  // The table is large so that the sort is still running when the cancel arrives; a completed sort
  // would return 0.
  std::vector<std::string> texts(200000);
  // 7919 and 200003 share no factor, so all the numbers differ, and they come out of order: i = 25
  // gives 197975, i = 26 gives 5891.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = std::to_string((i * 7919) % 200003);
  run.table = Table(texts);
  run.index.resize(texts.size());
  for (size_t i = 0; i < run.index.size(); ++i) run.index[i] = static_cast<int32_t>(i);
  g_run = &run;
  AutomationAnswerDialog(
      "MadeTextReplaceing",
      [](HWND dialog, const char*, void*) {
        // Posted rather than sent, so the callback does not wait for the dialog to handle the
        // cancel.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return AUTOMATION_DIALOG_WAIT;
      },
      nullptr);
  TextServiceWorkerSet(SortWorker, 0, 0);
  TextServiceWorkStart(window_, 0);
  // The result is read as soon as the start call returns, which relies on the worker having ended
  // by then. The arguments are valid, so -1 here means the stop.
  EXPECT_EQ(run.result, -1);
  std::vector<int32_t> seen(run.index);
  // A stopped sort may leave any order, but sorting a copy must give 0, 1, 2 and so on, with no
  // entry lost or doubled.
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int32_t>(i));
}

}  // namespace
