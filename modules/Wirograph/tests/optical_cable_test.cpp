// The optical data of a cable: the flags in the parent's check boxes, OK only after a
// change, and Catstore missing leaving the connector code as it was.
#include "cables/optical_cable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace circuit;

TEST(OpticalCable, FlagsChecksAndOkFollowTheRecord) {
  auto saved = std::make_unique<CableRecord>(Cables().record);
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
  for (int id : {1, 2105, 2106, 2107})
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_CHECKBOX, 0, 0, 10, 10, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  struct Case {
    uint8_t flags;
    bool optical, patch, bitmap;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {3, true, true, false}, {0xB, true, true, true},
               {0x9, true, false, false}};
  for (const Case& c : cases) {
    Cables().record.flags = c.flags;
    OpticalCableFlagsShow(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2105) == BST_CHECKED, c.optical) << +c.flags;
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2106) == BST_CHECKED, c.patch) << +c.flags;
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2107) == BST_CHECKED, c.bitmap) << +c.flags;
  }
  OpticalRecordAtStart() = Cables().record;
  OpticalDialogOkState(dialog);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  Cables().record.end[1].connection[0].text15[0] = 'X';
  OpticalDialogOkState(dialog);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  DestroyWindow(dialog);
  Cables().record = *saved;
}

TEST(OpticalCable, WithoutCatstoreTheConnectorStays) {
  TempDrive drive;
  uint8_t code[12] = {1, 2, 2, 0, 5, 6, 7, 8, 9, 10, 11, 12};
  uint8_t before[12];
  std::memcpy(before, code, sizeof code);
  EXPECT_EQ(CallCatstoreOptical(nullptr, nullptr, code), 0);
  EXPECT_EQ(std::memcmp(before, code, sizeof code), 0);
}

}  // namespace
