// The page moves of a module whose pages carry device symbols and compound placements:
// field 1 of the sample with page 1 holding device 1's symbol and page 2 entry 2 of
// device 2's compound placements, the page list's insert and delete run as the module's
// page list runs them, and what each device's record says of its page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "platform_paths.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_moves.h"
#include "single_line_groups.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"

class PagePlacementsTest : public FieldPagesTest {
 protected:
  static constexpr int32_t kSymbolDevice = 1, kPlacedDevice = 2, kEntry = 2;

  // `resources`: the module's resource library, whose page dialogs and questions the
  // moves open.
  void PagePlacementsSetUp(const char* resources) {
    FieldPagesSetUp(nullptr);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(resources, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    modulekit::ModuleGlobalsRecord().resource = resources_;
    modulelib::PageChoice() = modulelib::PageChoiceState{};
  }
  void TearDown() override {
    modulekit::ModuleResourceInstance() = nullptr;
    modulekit::ModuleGlobalsRecord().resource = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
    FieldPagesTest::TearDown();
  }

  // The device's record, placed on `page` by its symbol or by the placement's entry.
  static void DeviceRecordWrite(int32_t device, int32_t page) {
    modulekit::ApparatusRecord& r = modulekit::Apparatus().record;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.designation, sizeof r.designation, "-Q%i", device);
    if (device == kSymbolDevice) {
      r.singleLineSymbol = 12;
      r.singleLinePage = static_cast<int16_t>(page);
    } else {
      std::memcpy(r.placedPart + (kEntry - 1) * singleline::kCompoundPlacementBytes, &page, sizeof page);
    }
    ASSERT_EQ(modulekit::ApparatusRecordWrite(modulekit::FieldUnit().unit, device, 1, 0, 0), 0);
  }
  // Page 1 with the symbol, page 2 with the placement; page 1 shown.
  static void PagesWithPlacements() {
    DeviceRecordWrite(kSymbolDevice, 1);
    DeviceRecordWrite(kPlacedDevice, 2);
    modulekit::CurrentPageSet(1);
    DeviceElementGroup(kSymbolDevice, 50, 60, 12);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
    ASSERT_EQ(modulekit::PageNumberRegister(1), 1);
    modulekit::PageList().currentCount = 2;
    modulekit::CurrentPageSet(2);
    CompoundPlacementGroup(kPlacedDevice, kEntry, 120, 80, 90);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
    ASSERT_EQ(modulekit::PageNumberRegister(2), 1);
    modulekit::CurrentPageSet(1);
  }
  // The page the symbol's device records for its symbol, 0 none.
  static int32_t SymbolPage() {
    if (modulekit::ApparatusRecordRead(modulekit::FieldUnit().unit, kSymbolDevice, 0, 0) < 0) return -1;
    return modulekit::Apparatus().record.singleLinePage;
  }
  // The cover page the placement's entry records, 0 none.
  static int32_t PlacementPage() {
    if (modulekit::ApparatusRecordRead(modulekit::FieldUnit().unit, kPlacedDevice, 0, 0) < 0) return -1;
    int32_t page = 0;
    std::memcpy(&page, modulekit::Apparatus().record.placedPart + (kEntry - 1) * singleline::kCompoundPlacementBytes, sizeof page);
    return page;
  }
  // The page list's insert of one page before the page shown, and its delete of the page
  // shown, each confirmed.
  static int InsertOnePage() {
    AutomationAnswerDialog("LapBeszurBox", [](HWND dialog, const char*, void*) {
      AutomationSetText(dialog, 12006, "1");
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    return modulelib::PageListModuleActions().insert(nullptr);
  }
  static int DeleteShownPage() {
    AutomationAnswerMessageBox("", IDYES);
    return modulelib::PageListModuleActions().remove(nullptr);
  }

  // An insert before page 1 moves both pages up, and both devices say so; the symbol's
  // page deleted, its device is released and the placement's page comes back down.
  static void PlacementsFollowTheirPage() {
    PagesWithPlacements();
    ASSERT_EQ(InsertOnePage(), 1);
    EXPECT_EQ(SymbolPage(), 2);
    EXPECT_EQ(PlacementPage(), 3);
    modulekit::CurrentPageSet(2);
    ASSERT_EQ(DeleteShownPage(), 1);
    EXPECT_EQ(SymbolPage(), 0);
    EXPECT_EQ(PlacementPage(), 2);
  }

  // Page 1 shown, exchanged with page 2 through the page list's exchange: each device
  // follows its page to the other number.
  static void PlacementsFollowAnExchange() {
    PagesWithPlacements();
    AutomationAnswerDialog("SLapKijelolBox", [](HWND dialog, const char*, void*) {
      AutomationSelect(dialog, modulelib::kPageListControl, 1);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    ASSERT_EQ(modulelib::PageListModuleActions().swap(nullptr), 1);
    EXPECT_EQ(SymbolPage(), 2);
    EXPECT_EQ(PlacementPage(), 1);
  }

  HINSTANCE resources_ = nullptr;
};
