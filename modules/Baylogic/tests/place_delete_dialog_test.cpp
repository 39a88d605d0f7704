// The tidying dialog "SzerhelyDeleteBox" on its real template: the place texts under the
// place list stand one under each column.
#include "places/place_delete_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/module_root.h"
#include "module_resources.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kPlaceList = 10201, kFirstText = 13101, kColumns = 7;

struct Seen {
  bool opened = false;
  int left[kColumns] = {};
  int width[kColumns] = {};
  int rowLeft = 0;
  int listLeft = 0;
};

int LeftInDialog(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT p{r.left, r.top};
  ScreenToClient(dialog, &p);
  return p.x;
}

int Look(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.opened = true;
  HWND list = GetDlgItem(dialog, kPlaceList);
  seen.listLeft = LeftInDialog(dialog, list);
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  seen.rowLeft = row.left;
  for (int i = 0; i < kColumns; ++i) {
    seen.left[i] = LeftInDialog(dialog, GetDlgItem(dialog, kFirstText + i));
    seen.width[i] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  }
  EndDialog(dialog, 0);
  return 1;
}

TEST(PlaceDeleteDialog, ThePlaceTextsStandUnderTheirColumns) {
  TempDrive drive;
  AutomationReset();
  ModuleInstallRootSet("C:\\");
  ModuleResourcesHeld resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  FieldUnit() = FieldUnitState{};
  PlaceStore& places = Places();
  places = PlaceStore{};
  places.records.assign(3, PlaceRecord{});
  places.count = 2;
  for (int i = 0; i < 2; ++i) {
    places.records[static_cast<size_t>(i)].planned = 1;
    places.records[static_cast<size_t>(i)].order = i + 1;
    std::strcpy(places.records[static_cast<size_t>(i)].name, i == 0 ? "A1" : "A2");
  }
  PlaceOrderIndexBuild();
  Seen seen;
  AutomationAnswerDialog("SzerhelyDeleteBox", Look, &seen);
  DialogBoxParamA(ModuleResourceInstance(), "SzerhelyDeleteBox", nullptr, SetPlaceDelListDlgProc, 0);
  ASSERT_TRUE(seen.opened);
  int expected = seen.left[0];
  EXPECT_EQ(expected, seen.listLeft + seen.rowLeft);
  for (int i = 0; i < kColumns; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen.left[i], expected);
    expected += seen.width[i];
  }
  Places() = PlaceStore{};
}

}  // namespace
