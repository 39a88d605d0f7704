// Test support for the database lists module: the module as its entry leaves it, with
// the workplace as the data source ("C:\Munka\"), the list unit open, the module's
// resource library loaded and a project of one field open, whose folder no list reaches.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/module_words.h"
#include "pages/list_page_moves.h"
#include "pages/rowlister_list_pages.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "plans/plan_pages.h"
#include "platform_paths.h"
#include "record_api.h"
#include "frame/rowlister_frame.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "system_paths_fixture.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

class ListModuleTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(ell_.get(), 0, sizeof(modulekit::Ell));
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
    // The words the module entry binds: the list unit's write word is the field's.
    modulekit::ModuleWordsBind(&ell_->FieldDataWritable, &TitleBlockHost()->EditAllowed, &ell_->ProjectChanged,
                    &ell_->ProjectWritable);
    paths_ = std::make_unique<SystemPathsFixture>();
    std::strcpy(reinterpret_cast<char*>(const_cast<uint8_t*>(paths_->Record()) + 82), "C:\\Munka\\");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ROWLISTER_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    modulekit::ModuleResourceInstance() = resources_;
    // The module library's page services are in place, as the module entry leaves them;
    // a project with field 1 is open, whose folder a list page must never reach.
    modulekit::ModuleShellReset();
    modulelib::PlanPagesInstall();
    modulekit::ProjectServicesReset();
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Mintaprojekt");
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().currentField = 1;
    std::filesystem::create_directories(Linux("Mintaprojekt.All/MEZO__1"));
    modulekit::FieldStateDefaults(modulekit::CurrentFieldState());
    modulekit::PageList() = modulekit::PageListState{};
    ListPageMoves() = ListPageMoveState{};
    ListSettings() = ListSettingsDefaults();
    RowlisterModule().source = ModuleSourceStateDefaults();
    RowlisterModule().source.sourceKind = kSourceWorkplace;
    TitleBlockHost()->ChangeCountWord = -1;
    ASSERT_EQ(ListGraphicSetUp(), 0);
    ASSERT_EQ(ListUnitOpen(), 0);
    ASSERT_EQ(TitleBlockHost()->EditAllowed, 1);
    AutomationLogClear();
  }
  void TearDown() override {
    DataBaseUnitClose(kListUnit);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    modulekit::ProjectServicesReset();
    modulekit::ModuleShellReset();
    modulekit::ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    paths_.reset();
    modulekit::ModuleWordsBind(nullptr, nullptr, nullptr, nullptr);
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    SegbaseTest::TearDown();
  }

  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  std::unique_ptr<SystemPathsFixture> paths_;
  HINSTANCE resources_ = nullptr;
};
