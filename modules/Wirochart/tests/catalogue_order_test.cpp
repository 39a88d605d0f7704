// The catalogue order read from a device database whose list segments are written byte
// by byte as the catalogue stores them: the version tag, then the entries, the first
// entry's element at the tag's length (15 for the name and type lists, 18 for the
// nominal list) and its text two bytes later.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "catalogue_order.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 20;

class CatalogueOrderRead : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(kUnit, "Gyarto.Msf", {16, 16, 16, 16, 16});
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    DataBaseUnitClose(kUnit);
    SegbaseTest::TearDown();
  }
  // A list segment: the tag, then per entry its element and its text.
  static void List(int level, int element, const char* tag, size_t entrySize,
                   const std::vector<std::pair<int16_t, const char*>>& entries) {
    const size_t tagLength = std::strlen(tag) + 1;
    std::vector<uint8_t> bytes(tagLength + entrySize * entries.size(), 0);
    std::memcpy(bytes.data(), tag, tagLength);
    for (size_t i = 0; i < entries.size(); ++i) {
      const size_t at = tagLength + i * entrySize;
      PutI16(bytes, at, entries[i].first);
      std::memcpy(bytes.data() + at + 2, entries[i].second, std::strlen(entries[i].second));
    }
    ASSERT_GE(DataNameListKI_Version(kUnit, level, static_cast<int>(entrySize), bytes.data(), element,
                                     static_cast<int>(entries.size()), tag, static_cast<int>(tagLength)),
              0);
  }
};

TEST_F(CatalogueOrderRead, TheListsAreWalkedDepthFirstInTheirStoredLayout) {
  List(0, 1, "NameList_V10.0", 39, {{2, "Kapcsolók"}});
  List(0, 2, "NameList_V10.0", 39, {{3, "Mágneskapcsolók"}});
  List(1, 3, "NameList_V10.0", 39, {{4, "Segédkapcsolók"}});
  List(2, 4, "TypeList_V10.0", 43, {{7, "DIL1"}, {8, "DIL2"}});
  List(3, 7, "NominalList_V10.0", 69, {{11, "24V\t10A"}, {12, "230V\t16A"}});
  // Where the Part counts from the segment's start the entry's element stands.
  std::vector<uint8_t> segment(400);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 3, 7, 1, segment.data(), 400, &length), 0);
  EXPECT_EQ(I16(segment, 18), 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(segment.data()) + 20, 3), "24V");
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 2, 4, 1, segment.data(), 400, &length), 0);
  EXPECT_EQ(I16(segment, 15), 7);

  LoadNameTypeNominalLists("Gyarto", kUnit);
  const std::vector<CatalogueOrderEntry>& list = CatalogueOrderList();
  ASSERT_EQ(list.size(), 3u);
  const int16_t expected[3][2] = {{7, 11}, {7, 12}, {8, -1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list[i].type, expected[i][0]) << i;
    EXPECT_EQ(list[i].nominal, expected[i][1]) << i << ": a type without nominal list takes one place";
  }
}

std::vector<std::string> g_statusLines;
LRESULT CALLBACK StatusLineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && lParam) g_statusLines.emplace_back(reinterpret_cast<const char*>(lParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// With detailed progress the status line follows the walk: the manufacturer, each type
// and each nominal row's values joined by "; " up to an empty or unknown ("?") one.
TEST_F(CatalogueOrderRead, DetailedProgressShowsEachTypeAndNominalRow) {
  List(0, 1, "NameList_V10.0", 39, {{2, "Kapcsolók"}});
  List(0, 2, "NameList_V10.0", 39, {{3, "Mágneskapcsolók"}});
  List(1, 3, "NameList_V10.0", 39, {{4, "Segédkapcsolók"}});
  List(2, 4, "TypeList_V10.0", 43, {{7, "DIL1"}});
  List(3, 7, "NominalList_V10.0", 69, {{11, "24V\t10A\t1NO"}, {12, "230V\t?\t1NC"}, {13, "400V\t\t2NO"}});
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StatusLineProc;
  windowClass.lpszClassName = "CatalogueStatusLine";
  RegisterClassA(&windowClass);
  HWND dialog = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  HWND line = CreateWindowExA(0, "CatalogueStatusLine", "", WS_CHILD, 0, 0, 100, 20, dialog,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kProgressStatusItem)), nullptr, nullptr);
  ASSERT_NE(line, nullptr);
  auto ell = std::make_unique<Ell>();
  ell->KeepRunning = 1;
  ell->ModuleScreenWords[1] = 1;  // detailed progress
  ModuleGlobalsRecord().ell = ell.get();
  Worker().progressDialog = dialog;
  g_statusLines.clear();
  LoadNameTypeNominalLists("Gyarto", kUnit);
  Worker().progressDialog = nullptr;
  ModuleGlobalsRecord().ell = nullptr;
  DestroyWindow(dialog);
  auto shown = [&](const std::string& tail) {
    for (const std::string& l : g_statusLines)
      if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
    return false;
  };
  for (const char* tail : {" [Gyarto]", " [Gyarto]-DIL1", " [Gyarto]-24V; 10A; 1NO", " [Gyarto]-230V", " [Gyarto]-400V"})
    EXPECT_TRUE(shown(tail)) << tail;
  EXPECT_EQ(CatalogueOrderList().size(), 3u);
}

}  // namespace
