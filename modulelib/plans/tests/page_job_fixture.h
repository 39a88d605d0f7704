// Test support for the page jobs: field 1 of the sample project open in unit 1, with
// Drawcore32 started on the same drive and this library's page entries in the project
// services; texts written onto a page and read back.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sample_field_clear.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "work_area.h"

namespace page_jobs {

namespace fs = std::filesystem;
constexpr char kAll[] = "Mintaprojekt.All";

struct TextSeen {
  std::string text;
  int32_t type;
  int32_t layer;
  double x;
  double height = 0;
  TextAttrib attrib{};
  double y = 0;
};

class PageJobTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    modulekit::ModuleSystemLogSet([](const char*, const char*) {});
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    std::memset(ell_.get(), 0, sizeof(modulekit::Ell));
    ell_->DifferenceBlock = difference_.data();
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
    modulekit::ModuleShellReset();
    modulelib::PlanPagesInstall();
    modulekit::ProjectServicesReset();
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + kAll, Linux(kAll), fs::copy_options::recursive);
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Mintaprojekt");
    modulekit::FieldProject().versionCode = modulekit::kCurrentProjectVersion;
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldUnit().currentField = 1;
    ASSERT_GE(DataBaseUnitOpen(1, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
    SampleFieldPagesClear(Linux(std::string(kAll) + "/MEZO__1"), 1);
    modulekit::FieldUnit().fieldOpen = 1;
    modulekit::FieldUnit().fieldWritable = 1;
    modulekit::FieldStateDefaults(modulekit::CurrentFieldState());
    modulekit::CurrentFieldState().pageKind = 2;
    modulekit::PageList() = modulekit::PageListState{};
    modulekit::PageCountsLoad();
    modulekit::PageList().currentCount = 0;
    TitleBlockHost()->EditAllowed = 1;
    modulelib::AutoTitle() = modulelib::AutoTitleState{};
    modulelib::ProgressOptionSet(modulelib::kOptionShowPages, 0);
    modulelib::ProgressOptionSet(modulelib::kOptionPagesShown, 0);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    modulekit::ProjectServicesDefaultsExtend(nullptr);
    modulekit::ProjectServicesReset();
    modulekit::ModuleGlobalsRecord().host = nullptr;
    modulekit::ModuleGlobalsRecord().ell = nullptr;
    modulekit::ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  static void TextWrite(const char* text, double x, int32_t type) {
    SetWriteLayer(1);
    SetWriteGrafikType(type);
    TextAttrib attrib{};
    attrib.height = 3.0;
    attrib.width = 2.0;
    const double position[2] = {x, 10.0};
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
    ASSERT_NE(record_write(REC_TEXT), 0);
    SetWriteGrafikType(0);
    TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
  }
 public:
  static std::vector<TextSeen> Texts() {
    std::vector<TextSeen> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) {
      if (type != REC_TEXT) continue;
      const int32_t grafik = GetGrafikType();
      const int32_t layer = get_record_layer();
      record_data_read(type);
      TextAttrib a{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&a, &count, position, characters);
      out.push_back({std::string(characters, static_cast<size_t>(count)), grafik, layer, position[0], a.height, a,
                     position[1]});
    }
    return out;
  }
 protected:
  static std::string TitleList() {
    const modulekit::PageListState& list = modulekit::PageList();
    return std::string(list.titles.data(), static_cast<size_t>(list.titleLength));
  }
  std::string PageFile(int page) const {
    return Linux(std::string(kAll) + "/MEZO__1/Aram_" + std::to_string(page) + ".Grf");
  }
  // The title blocks are the sample project's own, read from and stored into its folder.
  static void ProjectTitleBlocksUse() {
    std::snprintf(modulekit::FieldProject().dataDirectory, sizeof modulekit::FieldProject().dataDirectory, "C:\\Data\\%s\\", kAll);
  }
  // Title blocks made before their pages had a generated layer keep layer 3 hidden and
  // unnamed, so that a page job switches it on and stores the block it shows.
  static void ProjectTitleBlocksWithoutGeneratedLayer(int kind) {
    // The blocks are written as such a project holds them, whatever field is open.
    const auto writable = modulekit::FieldUnit().fieldWritable;
    modulekit::FieldUnit().fieldWritable = 1;
    for (int page : {1, 2}) {
      ASSERT_NE(modulekit::StampFileLoad(kind, page, 1), 0);
      DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
      settings->Layers.States[2] = 0;
      std::memset(settings->Layers.Names[2], 0, sizeof settings->Layers.Names[2]);
      settings->Modified = 1;
      EXPECT_EQ(modulekit::StampFileSave(kind, page, 1), 0) << "0: stored";
    }
    modulekit::FieldUnit().fieldWritable = writable;
  }
  std::string ProjectFileBytes(const char* name) const {
    std::ifstream in(Linux(std::string(kAll) + "/" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  std::vector<uint8_t> difference_ = std::vector<uint8_t>(ELL_DIFFERENCE_BLOCK_SIZE);
};

}  // namespace page_jobs
