// Test support for the plan pages: field 1 of a copy of the sample project open as the
// current field, Drawcore32 started on the same drive, and this library's page entries
// in the project services.
#pragma once

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sample_field_clear.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_commands.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "grafik_record.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "moduleentry/project_open.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

class FieldPagesTest : public SegbaseTest {
 protected:
  static constexpr const char* kAll = "Mintaprojekt.All";

  // `childDrive`: the drive of a second program instance, which holds the project.
  void FieldPagesSetUp(const char* childDrive) {
    SegbaseTest::SetUp();
    if (childDrive) PlatformSetDriveRoot(childDrive);
    modulekit::ModuleSystemLogSet([](const char*, const char*) {});
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(ell_.get(), 0, sizeof(modulekit::Ell));
    ell_->DifferenceBlock = difference_.data();
    std::strcpy(reinterpret_cast<char*>(difference_.data()), "C:\\Elteres\\");
    std::strcpy(ell_->Identification.UserName, "Kovács Péter"_cp);
    keptUserRecord_ = TitleBlockHost()->RecordWriteBlock;
    UserNameSet("Kovács Péter"_cp);
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
    modulekit::ModuleShellReset();
    ShellSet();
    modulelib::PlanPagesInstall();
    modulekit::ProjectServicesReset();
    modulelib::PageDifference() = modulelib::PageDifferenceState{};
    modulekit::DifferenceWordSet(0);
    modulekit::Stamp().perPageSettings = 0;
    if (!childDrive)
      std::filesystem::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + kAll, Linux(kAll),
                            std::filesystem::copy_options::recursive);
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Mintaprojekt");
    modulekit::FieldProject().versionCode = modulekit::kCurrentProjectVersion;
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().currentField = 1;
    ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
    if (!childDrive) SampleFieldPagesClear(Linux(std::string(kAll) + "/MEZO__1"), 1);
    modulekit::FieldUnit().fieldOpen = 1;
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::FieldStateDefaults(modulekit::CurrentFieldState());
    modulekit::CurrentFieldState().pageKind = 2;
    modulekit::PageList() = modulekit::PageListState{};
    modulekit::PageCountsLoad();
    modulekit::PageList().currentCount = 0;
    TitleBlockHost()->EditAllowed = 1;
    BeforeFirstPage();
    modulekit::CurrentPageSet(1);
  }
  void TearDown() override {
    modulelib::ReleasePageLock();
    DataBaseUnitClose(1);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    modulekit::ProjectServicesDefaultsExtend(nullptr);
    modulekit::ProjectServicesReset();
    modulekit::ModuleShellReset();
    TitleBlockHost()->RecordWriteBlock = keptUserRecord_;
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    modulekit::ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  // The module's own shell entries, set right after the reset.
  virtual void ShellSet() {}
  virtual void BeforeFirstPage() {}

  // Draws a line into the page shown, as an edit does.
  static void DrawLine(double y) {
    const LineAttrib attrib{0, 7, 1};
    const double points[4] = {10.0, y, 80.0, y};
    SetLine(&attrib, 2, points);
    ASSERT_NE(record_write(REC_POLYLINE), 0);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
  // The live lines of the page shown (or, with buffer 0, of the paste buffer), by their
  // y; the drawing is current afterwards.
  static std::vector<double> Lines(int32_t buffer = 1) {
    std::vector<double> ys;
    DrawingDataAdress(buffer);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_POLYLINE) continue;
      record_data_read(type);
      LineAttrib a{};
      int32_t count = 0;
      double points[64];
      GetLine(&a, &count, points);
      ys.push_back(points[1]);
    }
    DrawingDataAdress(1);
    return ys;
  }
  std::string PageFile(int page) const {
    return Linux(std::string(kAll) + "/MEZO__1/Aram_" + std::to_string(page) + ".Grf");
  }
  // The page's difference drawing file in the difference tree of the electrical record.
  std::string DifferenceFile(int page) const {
    char folder[512], name[512];
    EXPECT_TRUE(modulelib::DifferencePathMake("C:\\Elteres\\", page, folder, name));
    char linux[4096] = {};
    PlatformMapPath((std::string(folder) + "E-" + name).c_str(), linux, sizeof linux);
    return linux;
  }
  std::vector<char> PageFileBytes(int page) const {
    std::ifstream in(PageFile(page), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Pages 1 (a line at 10) and 2 (a line at 20) stored; page 1 shown, with a line at 15
  // drawn since.
  static void TwoPagesFirstChanged() {
    DrawLine(10.0);
    ASSERT_EQ(modulekit::PageNumberRegister(1), 1);
    modulekit::PageList().currentCount = 2;
    modulekit::CurrentPageSet(2);
    DrawLine(20.0);
    ASSERT_EQ(modulekit::PageNumberRegister(2), 1);
    modulekit::CurrentPageSet(1);
    ASSERT_EQ(Lines(), std::vector<double>{10.0});
    DrawLine(15.0);
  }
  // The page's file as another program holds it, without sharing: it cannot be replaced.
  static HANDLE PageFileHeld(int page) {
    const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Aram_" + std::to_string(page) + ".Grf";
    return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  // A page switch of a module, asked to go to the page given.
  using PageSwitch = std::pair<const char*, std::function<void(int)>>;
  // Each switch, asked for page 2 while page 1's changes cannot be written, stays on page
  // 1 with them and says so, its file untouched; once the file is free the first switch
  // goes to page 2 and back to page 1 with the changes.
  void SwitchesStayWhileThePageCannotBeStored(const std::vector<PageSwitch>& switches) {
    TwoPagesFirstChanged();
    const std::vector<double> changed{10.0, 15.0};
    const std::vector<char> before = PageFileBytes(1);
    const HANDLE held = PageFileHeld(1);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (const auto& [what, go] : switches) {
      AutomationLogClear();
      go(2);
      EXPECT_EQ(+modulekit::CurrentFieldState().pageNumber, 1) << what;
      EXPECT_EQ(Lines(), changed) << what;
      EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "1. lap nem tárolható", 0), 0) << what;
    }
    CloseHandle(held);
    EXPECT_EQ(PageFileBytes(1), before);
    AutomationLogClear();
    switches.front().second(2);
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem tárolható", 0), 0);
    ASSERT_EQ(+modulekit::CurrentFieldState().pageNumber, 2);
    EXPECT_EQ(Lines(), std::vector<double>{20.0});
    switches.front().second(1);
    EXPECT_EQ(Lines(), changed);
  }
  // The row of a module's command table run as its window procedure runs it.
  static void CommandRun(const modulelib::ModuleCommand* c, int32_t id, LPARAM lParam) {
    ASSERT_NE(c, nullptr) << id;
    modulelib::ModuleCommandRun(*c, nullptr, id, lParam);
  }

  // The host's user record: the logged-on user's name from +4.
  void UserNameSet(const char* name) {
    std::memset(user_, 0, sizeof user_);
    std::snprintf(reinterpret_cast<char*>(user_ + 4), sizeof user_ - 4, "%s", name);
    TitleBlockHost()->RecordWriteBlock = user_;
  }

  uint8_t user_[40] = {};
  uint8_t* keptUserRecord_ = nullptr;
  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  std::vector<uint8_t> difference_ = std::vector<uint8_t>(ELL_DIFFERENCE_BLOCK_SIZE);
};
