// Memory blocks with their one error message, the wait cursor, bounded copies, the
// "IEC_" prefix, the page grid cells and the device-function record reader.
#include "frame/frame_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::vector<std::string> g_boxes;

TEST(FrameUtilsTest, MemoryBlocksAreZeroFilledAndAFailureIsShownOnce) {
  ModuleShellReset();
  g_boxes.clear();
  ModuleShell().messageBox = [](HWND, const char* text, const char* caption, uint32_t flags) -> int32_t {
    g_boxes.push_back(std::string(caption) + "|" + text + "|" + std::to_string(flags));
    return IDOK;
  };
  HGLOBAL handle = nullptr;
  auto* block = static_cast<uint8_t*>(TarvoMemLock(&handle, 4096));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(std::count(block, block + 4096, 0), 4096);
  TarvoMemFree(&handle);
  EXPECT_EQ(handle, nullptr);
  TarvoMemFree(&handle);  // a freed handle is left alone

  EXPECT_EQ(TarvoMemLock(&handle, static_cast<size_t>(1) << 62), nullptr);
  EXPECT_EQ(handle, nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR|Memory Allocation Error:1|16");
  ModuleShellReset();

  uint8_t bytes[4] = {1, 2, 3, 4};
  SafeMemset(bytes, 0, -1);
  SafeMemset(nullptr, 0, 4);
  EXPECT_EQ(bytes[0], 1);
  SafeMemset(bytes, 0, 2);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 3);
}

TEST(FrameUtilsTest, NestedWaitCursorsNeedOneEnd) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  WaitCursorBegin();
  WaitCursorBegin();
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  WaitCursorEnd();
  EXPECT_EQ(GetCursor(), arrow);
  SetCursor(nullptr);
  WaitCursorEnd();
  EXPECT_EQ(GetCursor(), nullptr) << "a second end changes nothing";
}

TEST(FrameUtilsTest, BoundedCopiesAlwaysEndWithAZero) {
  char target[8];
  std::memset(target, 'x', sizeof target);
  char* end = BoundedStrCopy(target, "0123456789", sizeof target);
  EXPECT_STREQ(target, "0123456");
  EXPECT_EQ(end, target + 7);
  EXPECT_EQ(BoundedStrCopy(nullptr, "a", 8), nullptr);
  EXPECT_EQ(BoundedStrCopy(target, nullptr, 8), nullptr);

  char cat[8] = "abc";
  EXPECT_EQ(BoundedStrCat(cat, "defghij", sizeof cat), 7u);
  EXPECT_STREQ(cat, "abcdefg");
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(BoundedStrCat(full, "x", sizeof full), 3u);
  EXPECT_EQ(full[3], '\0') << "a full target is only terminated";
  char tail[8] = "ab";
  std::memset(tail + 3, 'x', 5);
  BoundedStrCat(tail, "c", sizeof tail);
  EXPECT_EQ(std::string(tail, 8), std::string("abc\0\0\0\0\0", 8));
}

TEST(FrameUtilsTest, IecPrefixFollowsTheSystemOption) {
  auto host = std::make_unique<ApplDllVezMu>();
  ModuleGlobalsRecord().host = host.get();
  char name[16];
  IecName(name, "Kapcsolo", sizeof name);
  EXPECT_STREQ(name, "Kapcsolo");
  host->SystemOptionBits = 0x400;
  IecName(name, "Kapcsolo", sizeof name);
  EXPECT_STREQ(name, "IEC_Kapcsolo");
  IecName(name, "Nagyonhosszunev", sizeof name);
  EXPECT_STREQ(name, "IEC_Nagyonhossz") << "cut to the buffer";
  ModuleGlobalsRecord().host = nullptr;
}

TEST(FrameUtilsTest, PageGridCellsAreClampedToTheSheet) {
  struct Case {
    double x, y;
    int32_t column, row;
  };
  for (const Case& c : {Case{-10, 300, 0, 0}, Case{402, -1, 79, 49}, Case{52, 247, 10, 0}, Case{7.4, 7.4, 1, 48},
                        Case{1e300, -1e300, 79, 49}, Case{-1e300, 1e300, 0, 0}}) {
    int32_t column = -1, row = -1;
    PointToGridCell(c.x, c.y, &column, &row);
    EXPECT_EQ(column, c.column) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
  double x, y;
  GridCellToPoint(10, 0, &x, &y);
  EXPECT_EQ(x, 50.0);
  EXPECT_EQ(y, 245.0);
}

TEST(FrameUtilsTest, DeviceFunctionRecordIsClearedUnlessReadWhole) {
  std::memcpy(DeviceFunctionRecord(), "ANSI V8.50\0maradek", 18);
  EXPECT_NE(ReadDeviceFunctionRecord(99, 3, 1, 5), 0) << "no such unit";
  EXPECT_EQ(DeviceFunctionRecord()[0], 0);
  EXPECT_EQ(DeviceFunctionRecord()[12], 0);
}

}  // namespace
