// Test support for the page selection: a copy of the sample project open on field 1,
// a resource library with the documentation output's dialogs (DOC_OUTPUT_RC: the
// library's test one or the documentation module's), and helpers that store page
// counts, titles and difference words of a plan kind into the open field.
#pragma once

#include <cstring>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/sql_access.h"
#include "../dialogs/page_selection_dialogs.h"
#include "docoutput/doc_output_state.h"
#include "docfiles/selected_pages.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "moduleentry/project_open.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

// The line the shell logged (the help file and topic) when the dialog `name`, opened
// by `open`, had its help button pressed and was cancelled; "" unless it logged one.
inline std::string HelpOpenedBy(const char* name, const std::function<void()>& open) {
  bool shown = false;
  AutomationAnswerDialog(
      name,
      [](HWND dialog, const char*, void* context) {
        *static_cast<bool*>(context) = true;
        AutomationClick(dialog, 2082);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      &shown);
  ShellLogClear();
  open();
  AutomationAnswerDialog(name, nullptr, nullptr);
  char line[512] = "";
  if (!shown || ShellLogCount() != 1) return "";
  ShellLogGet(0, line, sizeof line);
  return line;
}

// The topic at the end of a logged help line.
inline std::string HelpTopicOf(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

class SelectionTest : public SegbaseTest {
 protected:
  static constexpr const char* kAll = "Mintaprojekt.All";

  void SetUp() override {
    namespace fs = std::filesystem;
    SegbaseTest::SetUp();
    modulekit::ModuleSystemLogSet([](const char*, const char*) {});
    modulekit::ModuleInstallRootSet("C:\\");
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    modulekit::FieldProject() = modulekit::FieldProjectState{};
    modulekit::ProjectState() = modulekit::ProjectStateFlags{};
    modulekit::ProjectServicesReset();
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + kAll, Linux(kAll), fs::copy_options::recursive);
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(modulekit::FieldProject().projectName, "Mintaprojekt");
    modulekit::ProjectSettingsRecord settings;
    modulekit::ProjectSettingsDefaults(settings);
    settings.currentField = 1;
    settings.changed = 1;
    SaveDataState("C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Sta", &settings, sizeof settings);
    std::memset(ell_.get(), 0, sizeof(modulekit::Ell));
    modulekit::ModuleGlobalsRecord().ell = ell_.get();
    modulekit::ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&modulekit::CurrentProjectSettings());
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    const std::string rc = fs::path(DOC_OUTPUT_RC).filename().string();
    fs::copy_file(DOC_OUTPUT_RC, drive_.Linux("TarvoWin32/Volmark/" + rc));
    resources_ = LoadLibraryA(("C:\\TarvoWin32\\Volmark\\" + rc).c_str());
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    ASSERT_EQ(modulelib::ProjectOpen(), 0);
    docoutput::DocumentProject() = docoutput::DocumentProjectState{};
    docoutput::DocumentProject().currentField = 1;
    modulekit::SelectedPages() = modulekit::SelectedPagesState{};
    docoutput::CircuitDialog() = docoutput::CircuitDialogState{};
    AutomationLogClear();
  }
  void TearDown() override {
    modulelib::ProjectClose();
    for (int slot = 0; slot < modulekit::kSqlSlotCount; ++slot) modulekit::SqlClose(slot);
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    modulekit::ModuleGlobalsRecord() = modulekit::ModuleGlobals{};
    modulekit::ProjectServicesReset();
    modulekit::ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }

  // The page counts of field element `element` (segment 2) of the open field.
  static void Counts(int element, std::vector<int16_t> counts) {
    counts.resize(5, 0);
    SegmentsAtLeast(element, 16);
    ASSERT_EQ(DataBaseSegmensWrite(modulekit::FieldUnit().unit, 0, element, 2, counts.data(), 10), 0);
  }
  // Titles (one line each) into the title length and title segments.
  static void Titles(int element, int lengthSegment, const std::string& lines) {
    SegmentsAtLeast(element, 16);
    const int32_t length = static_cast<int32_t>(lines.size());
    ASSERT_EQ(DataBaseSegmensWrite(modulekit::FieldUnit().unit, 0, element, lengthSegment, &length, 4), 0);
    ASSERT_EQ(DataBaseSegmensWrite(modulekit::FieldUnit().unit, 0, element, lengthSegment + 1, lines.data(), length), 0);
  }
  // "V9.10" and one difference word per page into the title index segment.
  static void Differences(int element, int segment, const std::vector<int32_t>& flags) {
    SegmentsAtLeast(element, 16);
    std::vector<uint8_t> data(modulekit::kPageCompanionSize, 0);
    std::memcpy(data.data(), "V9.10", 6);
    std::memcpy(data.data() + 6, flags.data(), flags.size() * 4);
    ASSERT_EQ(DataBaseSegmensWrite(modulekit::FieldUnit().unit, 0, element, segment, data.data(), 6 + 4 * 512), 0);
  }
  static void SegmentsAtLeast(int element, int count) {
    int have = 0;
    int lengths[32];
    DataBaseGetSegmens(modulekit::FieldUnit().unit, 0, element, &have, lengths, 32);
    if (have < count) {
      ASSERT_EQ(DataBaseSetSegmens(modulekit::FieldUnit().unit, 0, element, count), 0);
    }
  }
  // Difference marking on: the page store reads the difference words.
  static void MarkingOn() {
    modulekit::ProjectServices().isDifferent = [](int32_t) { return 1; };
  }
  // Loads field 1's selections as the field operations do.
  static void LoadField() {
    modulekit::SelectedPages().fieldIndex = 0;
    modulekit::PlacesRead(0, 0);
    modulekit::PlaceOrderIndexBuild();
    ASSERT_EQ(modulekit::SelectedPagesLoad(true), 0);
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static std::string Text(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  static int Logged(int kind, const char* name = nullptr) {
    int count = 0;
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent e{};
      if (AutomationLogGet(i, &e) && e.kind == kind && (!name || std::strcmp(e.name, name) == 0)) ++count;
    }
    return count;
  }
  static bool Beeped() { return Logged(AUTOMATION_BEEP) > 0; }
  static bool Opened(const char* name) { return Logged(AUTOMATION_DIALOG, name) > 0; }

  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  HINSTANCE resources_ = nullptr;
};
