// The plan register's run over the sample project: which fields and plans it lists by
// scope, a stopped run's still well-formed files, the field selection's bits and where
// the output may go.
#include "docoutput/plan_register.h"
#include "../dialogs/plan_number_dialog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "docoutput/collection_registry.h"
#include "docoutput/doc_output_state.h"
#include "stores/project_services.h"
#include "cp1250.h"
#include "external_tools.h"
#include "frame/worker.h"
#include "message_pump.h"
#include "plandata/field_groups.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "docfiles/plan_kinds.h"
#include "platform_file_faults.h"
#include "win32_automation.h"
#include "docoutput/register_field_selection.h"
#include "docfiles/selected_pages.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

class PlanRegisterTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    SelectionTest::TearDown();
  }
  static docoutput::PlanRegisterSettings Settings(int scope, int output) {
    docoutput::PlanRegisterSettings s;
    s.scope = scope;
    s.output = output;
    std::strcpy(s.name, "Jegyzek");
    return s;
  }
  std::string Table() { return ReadDbf(Linux(std::string(kAll) + "/Jegyzek.Dbf")); }
  std::string Text() { return cp1250::ToUtf8(FileBytes(Linux(std::string(kAll) + "/Jegyzek.Txt"))); }
  static size_t Records(const std::string& table) {
    size_t n = 0;
    for (size_t at = table.find('\n'); at != std::string::npos && at + 1 < table.size(); at = table.find('\n', at + 1)) ++n;
    return n;
  }
  static std::string Field(int index) { return std::string(ProjectFieldNames().designation[index]); }
  // The common part's circuit plan with the texts the plan data dialog gives it, stored
  // with two pages; the field unit is closed again.
  static void CommonCircuitPlanSave(const char* name, const char* kind = "?", const char* type = "?") {
    docoutput::FieldUnitClose();
    ASSERT_EQ(CurrentFieldOpen(nullptr, 255), 0);
    SelectCircuitPlanPages(2);
    const PageStoreSelector& at = CurrentPageStoreSelector();
    int have = 0, lengths[32];
    DataBaseGetSegmens(at.unit, at.level, at.element, &have, lengths, 32);
    if (have < 16) {
      ASSERT_EQ(DataBaseSetSegmens(at.unit, at.level, at.element, 16), 0);
    }
    docoutput::SelectedKindPlanDataLoad();
    PlanDataClear(PlanData().record);
    std::strcpy(PlanData().record.planName, name);
    std::strcpy(PlanData().record.planKind, kind);
    std::strcpy(PlanData().record.planType, type);
    ASSERT_EQ(SavePlanDataList(), 0);
    PageCountsLoad();
    PageList().currentCount = 2;
    PageCountsSave();
    docoutput::FieldUnitClose();
    ASSERT_EQ(FieldUnit().currentField, 255);
  }
};

TEST_F(PlanRegisterTest, TheScopeDecidesWhichFieldsAreListed) {
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, 2), nullptr), 0);
  const std::string all = Table();
  const size_t allRecords = Records(all);
  ASSERT_GT(allRecords, 0u) << all;
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, 1), nullptr), 0);
  const std::string text = Text();
  EXPECT_NE(text.find("Létesítmény neve:"), std::string::npos);
  EXPECT_NE(text.find("Áramutas rajz:"), std::string::npos) << text;

  // Selected fields with none selected list nothing; with field 1 selected only its plans.
  for (int f = 0; f < 255; ++f) docoutput::RegisterFieldSelectedSet(f, 0);
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(1, 2), nullptr), 0);
  EXPECT_EQ(Records(Table()), 0u);
  docoutput::RegisterFieldSelectedSet(0, 1);
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(1, 2), nullptr), 0);
  const std::string one = Table();
  EXPECT_GT(Records(one), 0u);
  EXPECT_LE(Records(one), allRecords);
  for (size_t at = one.find('\n'); at != std::string::npos && at + 1 < one.size(); at = one.find('\n', at + 1))
    EXPECT_EQ(one.compare(one.find('|', one.find('|', at) + 1) + 1, Field(0).size() + 1, Field(0) + "|"), 0) << one;
  // The current field alone gives the same rows as field 1 selected.
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(0, 2), nullptr), 0);
  EXPECT_EQ(Table(), one);
  EXPECT_EQ(FieldUnit().currentField, 1);
}

// With only the selected pages, a kind whose selection holds none gets no row, and one
// selected whole is listed.
TEST_F(PlanRegisterTest, OnlyKindsWithSelectedPagesAreListedInSelectedPagesMode) {
  LoadField();
  SelectedPagesState& sel = SelectedPages();
  const auto none = [](PageSelectionSet& set) { PageSelectionSetAll(kSelectionNone, set); };
  for (PageSelectionSet& set : sel.circuit) none(set);
  for (PageSelectionSet& set : sel.layout) none(set);
  for (PageSelectionSet& set : sel.fitting) none(set);
  for (PageSelectionSet& set : sel.general) none(set);
  for (PageSelectionSet* set : {&sel.singleLine, &sel.planRegister, &sel.cablePlan, &sel.materialList}) none(*set);
  PageSelectionSetAll(kSelectionAll, sel.circuit[1]);
  SelectedPagesFieldTotals();
  SelectedPagesSave();
  docoutput::PlanRegisterSettings s = Settings(0, 2);
  s.selectedPages = 1;
  ASSERT_EQ(docoutput::PlanRegisterWrite(s, nullptr), 0);
  const std::string table = Table();
  EXPECT_EQ(Records(table), 1u) << table;
  EXPECT_NE(table.find("ramutas rajz|"), std::string::npos) << table;
  s.selectedPages = 0;
  ASSERT_EQ(docoutput::PlanRegisterWrite(s, nullptr), 0);
  EXPECT_GT(Records(Table()), 1u);
}

// A general plan's selection is the one at its place in the field's plan index, not
// the one its plan number would give. A plan with only some pages selected, page 1 not
// among them, is listed when the plan before it was: a run of such plans after a plan
// selected whole is listed to its end, and a plan selected not at all ends the run.
TEST_F(PlanRegisterTest, AGeneralPlanIsListedByTheSelectionAtItsPlaceInTheIndex) {
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  CurrentPageStoreSelector().technicalPlanUnit = kPlanDatabaseUnit;
  TechnicalPlanState& plans = TechnicalPlans();
  const struct {
    int16_t number;
    const char* name;
    int state;  // all, none, or some with page 2 alone
    bool listed;
  } general[] = {{5, "Elso altalanos", kSelectionAll, true},       {2, "Masodik altalanos", kSelectionSome, true},
                 {8, "Harmadik altalanos", kSelectionSome, true}, {3, "Negyedik altalanos", kSelectionNone, false},
                 {6, "Otodik altalanos", kSelectionSome, false}};
  const int count = static_cast<int>(std::size(general));
  plans.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    plans.numbers[i] = general[i].number;
    SelectGeneralPlanPages(general[i].number);
    const PageStoreSelector& at = CurrentPageStoreSelector();
    ASSERT_EQ(DataBaseSetSegmens(at.unit, at.level, at.element, 16), 0);
    docoutput::SelectedKindPlanDataLoad();
    PlanDataClear(PlanData().record);
    std::strcpy(PlanData().record.planName, general[i].name);
    ASSERT_EQ(SavePlanDataList(), 0);
    PageCountsLoad();
    PageList().currentCount = 2;
    PageCountsSave();
  }
  WriteTechnicalPlanIndex();
  LoadField();
  SelectedPagesState& sel = SelectedPages();
  ASSERT_EQ(+sel.generalCount, count);
  const auto none = [](PageSelectionSet& set) { PageSelectionSetAll(kSelectionNone, set); };
  for (PageSelectionSet& set : sel.circuit) none(set);
  for (PageSelectionSet& set : sel.layout) none(set);
  for (PageSelectionSet& set : sel.fitting) none(set);
  for (PageSelectionSet& set : sel.general) none(set);
  for (PageSelectionSet* set : {&sel.singleLine, &sel.planRegister, &sel.cablePlan, &sel.materialList}) none(*set);
  for (int i = 0; i < count; ++i) {
    PageSelectionSet& set = sel.general[i];
    PageSelectionResize(set, 2);
    if (general[i].state == kSelectionAll) PageSelectionSetAll(kSelectionAll, set);
    if (general[i].state == kSelectionSome) SetPageSelected(1, true, set);
    PageSelectionRecount(set);
    ASSERT_EQ(+set.state, general[i].state) << general[i].name;
  }
  SelectedPagesFieldTotals();
  SelectedPagesSave();
  CloseTechnicalPlanDatabase();
  docoutput::FieldUnitClose();

  docoutput::PlanRegisterSettings s = Settings(0, 2);
  s.selectedPages = 1;
  ASSERT_EQ(docoutput::PlanRegisterWrite(s, nullptr), 0);
  const std::string table = Table();
  for (const auto& g : general) EXPECT_EQ(table.find(g.name) != std::string::npos, g.listed) << g.name << "\n" << table;
}

// The field selection, the page selection and the plan numbering each change what the
// registry would collect: after any of them the next collection is made afresh.
TEST_F(PlanRegisterTest, TheSelectionsAndThePlanNumberingMakeTheRegistryCollectAfresh) {
  docoutput::RegistryListOpt() = docoutput::RegistryListDefaults();
  docoutput::RegisterPageClear();
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  docoutput::RegisterPageClear();
  ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
  ASSERT_EQ(docoutput::RegisterPageRewind(), 0);  // unchanged: the collection is kept
  // Selected fields and selected pages enable their buttons; Cancel keeps the settings.
  const auto press = [](HWND dialog, const char*, void* context) {
    AutomationClick(dialog, 23002);
    AutomationClick(dialog, 32102);
    AutomationClick(dialog, *static_cast<int*>(context));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  const auto ok = [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  AutomationAnswerDialog("PlanNumberBox", ok, nullptr);
  AutomationAnswerDialog("PlanNumberGenBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  for (int button : {2025, 32103, 29401}) {
    AutomationAnswerDialog("RajzjegyzekBox", press, &button);
    docoutput::ShowPlanRegisterDialog(nullptr);
    // A list worker cancelled in a dialog leaves the stop asked; the register's run
    // lets its collection run again, as here.
    WorkerKeepRunningSet(1);
    ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
    EXPECT_GT(docoutput::RegisterPageRewind(), 0) << button;
    docoutput::RegisterPageClear();
    ASSERT_EQ(docoutput::CollectRegisterPages(1), 0);
    EXPECT_EQ(docoutput::RegisterPageRewind(), 0) << button;
  }
  AutomationReset();
  docoutput::RegisterPageClear();
}

// The register made from its dialog ends by naming the file it was written into.
TEST_F(PlanRegisterTest, AFinishedRegisterNamesItsFile) {
  docoutput::PlanRegisterSettings settings = Settings(2, 1);
  docoutput::PlanRegisterSettingsStore(settings);
  static std::string shown;
  shown.clear();
  AutomationAnswerDialog("RajzjegyzekGenBox", [](HWND dialog, const char*, void*) {
    PumpUntil([] { return Worker().busy == 0; }, 20000);
    char text[512] = "";
    AutomationGetText(dialog, kProgressInfoItem, text, sizeof text);
    shown = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("RajzjegyzekBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1651);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  docoutput::ShowPlanRegisterDialog(nullptr);
  AutomationReset();
  const std::string path = cp1250::ToUtf8(docoutput::PlanRegisterPath(settings));
  EXPECT_EQ(shown, "A tervjegyzék elkészült: " + path);
  EXPECT_TRUE(std::filesystem::exists(Linux(std::string(kAll) + "/Jegyzek.Txt"))) << path;
}

// A mounting place that holds an order number but was never made (its defined word is
// 0) has no layout or fitting plan in the register.
TEST_F(PlanRegisterTest, APlaceNeverMadeListsNoLayoutOrFittingPlan) {
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(0, 1), nullptr), 0);
  const std::string layout = "Elrendezési rajz:";
  ASSERT_NE(Text().find(layout), std::string::npos) << Text();
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  for (PlaceRecord& place : Places().records)
    if (place.order > 0) place.planned = 0;
  ASSERT_EQ(PlacesWrite(1), 0);
  docoutput::FieldUnitClose();
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(0, 1), nullptr), 0);
  EXPECT_EQ(Text().find(layout), std::string::npos) << Text();
  EXPECT_NE(Text().find("Áramutas rajz:"), std::string::npos) << Text();
}

// The project's common plans are walked through every plan kind as a field's are: a
// circuit plan of the common part is listed.
TEST_F(PlanRegisterTest, TheCommonPartListsItsCircuitPlan) {
  CommonCircuitPlanSave("Kozos aramut");
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(0, 2), nullptr), 0);
  EXPECT_NE(Table().find("Kozos aramut"), std::string::npos) << Table();
}

// The plan's name, kind and type go into the register's fields of those names, as the
// plan data dialog stored them.
TEST_F(PlanRegisterTest, ThePlanTextsStandInTheFieldsOfTheirNames) {
  CommonCircuitPlanSave("Alallomas", "Aramutas terv", "Kiviteli terv");
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(0, 2), nullptr), 0);
  const std::string table = Table();
  const auto cells = [](const std::string& line, char separator) {
    std::vector<std::string> out;
    for (size_t from = 0;;) {
      const size_t bar = line.find(separator, from);
      out.push_back(line.substr(from, bar - from));
      if (bar == std::string::npos) return out;
      from = bar + 1;
    }
  };
  const std::vector<std::string> names = cells(table.substr(0, table.find('\n')), ' ');
  const size_t row = table.find("Alallomas");
  ASSERT_NE(row, std::string::npos) << table;
  const size_t start = table.rfind('\n', row) + 1;
  const std::vector<std::string> values = cells(table.substr(start, table.find('\n', start) - start), '|');
  ASSERT_EQ(values.size(), names.size()) << table;
  std::map<std::string, std::string> byName;
  for (size_t i = 0; i < names.size(); ++i) byName[names[i].substr(0, names[i].find(':'))] = values[i];
  EXPECT_EQ(byName["tervtipus"], "Kiviteli terv") << table;
  EXPECT_EQ(byName["tervfajta"], "Aramutas terv") << table;
  EXPECT_EQ(byName["tervnev"], "Alallomas") << table;
}

// The pages of layout and general plans load while the page-walk flag is set; other
// pages, and everything after the walk, see it clear.
struct PageLoad {
  int kind, walk;
};
std::vector<PageLoad> g_loads;

TEST_F(PlanRegisterTest, LayoutAndGeneralPagesLoadUnderThePageWalkFlag) {
  g_loads.clear();
  ProjectServices().modulePageHook = [](int32_t) {
    g_loads.push_back({CurrentFieldState().pageKind, docoutput::PageWalkFlag()});
    return 0;
  };
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, 1), nullptr), 0);
  ProjectServicesReset();
  bool layout = false;
  for (const PageLoad& load : g_loads) {
    const bool walked = load.kind == kPlanKindLayout || load.kind == kPlanKindGeneral;
    layout |= load.kind == kPlanKindLayout;
    EXPECT_EQ(load.walk, walked ? 1 : 0) << "kind " << load.kind;
  }
  EXPECT_TRUE(layout);
  EXPECT_EQ(docoutput::PageWalkFlag(), 0);
}

// The register's conversion and numbering buttons and the numbering's list buttons
// arm their tips under the mouse; a button without a tip does not.
TEST_F(PlanRegisterTest, TheRegisterAndNumberingButtonsHaveTheirTips) {
  const int32_t tipsWere = GetToolTipState();
  SetToolTipState(1);
  struct Seen {
    std::vector<int> armed;
  };
  const auto hover = [](HWND dialog, const char*, void* context) {
    for (int id : {1516, 29401, 1651, 32103, 32104, 32105, 32106, 32107}) {
      HWND control = GetDlgItem(dialog, id);
      if (!control) continue;
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      if (AutomationTimerInterval(dialog, TOOLTIP_TIMER) > 0) static_cast<Seen*>(context)->armed.push_back(id);
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  Seen registerSeen, numberSeen;
  AutomationAnswerDialog("RajzjegyzekBox", hover, &registerSeen);
  docoutput::ShowPlanRegisterDialog(nullptr);
  AutomationAnswerDialog("PlanNumberBox", hover, &numberSeen);
  docoutput::ShowPlanNumberDialog(nullptr, 0);
  AutomationReset();
  SetToolTipState(tipsWere);
  EXPECT_EQ(registerSeen.armed, (std::vector<int>{1516, 29401}));
  EXPECT_EQ(numberSeen.armed, (std::vector<int>{32103, 32104, 32105, 32106}));
}

// The line count shows with its unit, steps within 10..256 and the step buttons follow
// the limits; the count reaches the settings when the dialog closes with OK.
TEST_F(PlanRegisterTest, TheLineCountStepsWithItsUnitWithinItsLimits) {
  docoutput::PlanRegisterSettings s = docoutput::PlanRegisterSettingsRead();
  s.lines = 255;
  s.output = 1;
  docoutput::PlanRegisterSettingsStore(s);
  struct Seen {
    std::string shown, stepped;
    bool upAfter = true, downAfter = false;
  } seen;
  AutomationAnswerDialog(
      "RajzjegyzekBox",
      [](HWND dialog, const char*, void* context) {
        Seen& seen = *static_cast<Seen*>(context);
        char text[32] = "";
        GetDlgItemTextA(dialog, 1851, text, sizeof text);
        seen.shown = text;
        AutomationClick(dialog, 1853);
        AutomationClick(dialog, 1853);
        GetDlgItemTextA(dialog, 1851, text, sizeof text);
        seen.stepped = text;
        seen.upAfter = IsWindowEnabled(GetDlgItem(dialog, 1853)) != FALSE;
        seen.downAfter = IsWindowEnabled(GetDlgItem(dialog, 1852)) != FALSE;
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      &seen);
  EXPECT_EQ(docoutput::ShowPlanRegisterDialog(nullptr), 1);
  AutomationReset();
  EXPECT_EQ(seen.shown, "255 sor");
  EXPECT_EQ(seen.stepped, "256 sor");
  EXPECT_FALSE(seen.upAfter);
  EXPECT_TRUE(seen.downAfter);
  EXPECT_EQ(docoutput::PlanRegisterSettingsRead().lines, 256);
}

TEST_F(PlanRegisterTest, AStoppedRunStillClosesWellFormedFiles) {
  WorkerKeepRunningSet(0);
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, 2), nullptr), 0);
  const std::string bytes = FileBytes(Linux(std::string(kAll) + "/Jegyzek.Dbf"));
  ASSERT_EQ(bytes.size(), 674u);
  EXPECT_EQ(bytes.back(), 0x19);
  EXPECT_EQ(Records(Table()), 0u);
  ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, 1), nullptr), 0);
  EXPECT_NE(Text().find("TarvoCAD VOLMARK V10.1"), std::string::npos);
}

// A register that cannot be written whole (a full disk at its start or on the way, a
// file that may not be written) in each of its forms: the run says which file and why,
// gives 1, and the register of the last run stays as it was with nothing beside it.
TEST_F(PlanRegisterTest, AFailingWriteIsToldAndKeepsTheLastRegister) {
  struct Form {
    int output;
    const char* name;
  } const forms[] = {{1, "Jegyzek.Txt"}, {2, "Jegyzek.Dbf"}, {3, "Jegyzek.Html"}};
  struct Fault {
    DWORD error;
    DWORD bytesBefore;
    const char* why;
  } const faults[] = {{ERROR_DISK_FULL, 0, "Megtelt a lemez."},
                      {ERROR_DISK_FULL, 700, "Megtelt a lemez."},
                      {ERROR_ACCESS_DENIED, 0, "Nincs írási jog"}};
  for (const Form& form : forms) {
    const std::string path = Linux(std::string(kAll) + "/" + form.name);
    ASSERT_EQ(docoutput::PlanRegisterWrite(Settings(2, form.output), nullptr), 0) << form.name;
    const std::string last = FileBytes(path);
    ASSERT_GT(last.size(), 700u) << form.name;
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(form.name) + " " + std::to_string(fault.error) + " " + std::to_string(fault.bytesBefore));
      AutomationLogClear();
      WorkerKeepRunningSet(1);  // as each run's start sets it
      PlatformFileFaultSet(form.name, fault.error, fault.bytesBefore);
      EXPECT_EQ(docoutput::PlanRegisterWrite(Settings(2, form.output), nullptr), 1);
      PlatformFileFaultSet(nullptr, 0, 0);
      EXPECT_EQ(FileBytes(path), last);
      const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "A fájl nem írható:", 0);
      ASSERT_GE(box, 0);
      AutomationEvent event{};
      ASSERT_TRUE(AutomationLogGet(box, &event));
      EXPECT_NE(std::string(event.text).find(form.name), std::string::npos) << event.text;
      EXPECT_NE(std::string(event.text).find(fault.why), std::string::npos) << event.text;
      for (const auto& entry : std::filesystem::directory_iterator(Linux(kAll)))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
  }
}

// A run killed at any point of its writing leaves the last register whole, and the next
// run (a process of its own, as after a kill) removes what the killed one left beside it
// and writes its register.
TEST_F(PlanRegisterTest, AKillWhileTheRegisterIsWrittenLeavesTheLastOneWhole) {
  // Each run in a child process: past `limit` bytes of a file its write kills it, as a
  // kill -9 stops it mid-file; 0 lets it run through.
  const auto run = [this](rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_DFL);
      if (limit > 0) {
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
      }
      _exit(docoutput::PlanRegisterWrite(Settings(2, 1), nullptr));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  };
  ASSERT_EQ(run(0), 0);
  const std::string path = Linux(std::string(kAll) + "/Jegyzek.Txt");
  const std::string last = FileBytes(path);
  ASSERT_GT(last.size(), 1000u);
  for (rlim_t limit = 100; limit < last.size(); limit += last.size() / 6) {
    SCOPED_TRACE("killed past byte " + std::to_string(limit));
    ASSERT_TRUE(WIFSIGNALED(run(limit))) << "the run went through";
    EXPECT_EQ(FileBytes(path), last);
    ASSERT_EQ(run(0), 0);
    EXPECT_EQ(FileBytes(path).size(), last.size());
    for (const auto& entry : std::filesystem::directory_iterator(Linux(kAll)))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

LRESULT CALLBACK StopOnFieldLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) WorkerKeepRunningSet(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A stop that arrives while a field is collected in selected-pages mode still closes
// the field's technical plan database, which that mode opens before the first kind.
TEST_F(PlanRegisterTest, AStopDuringAFieldClosesItsPlanDatabase) {
  docoutput::FieldUnitClose();
  ASSERT_EQ(CurrentFieldOpen(nullptr, 1), 0);
  ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
  CloseTechnicalPlanDatabase();
  WNDCLASSA type{};
  type.lpfnWndProc = StopOnFieldLine;
  type.lpszClassName = "PlanRegisterStopLine";
  RegisterClassA(&type);
  HWND progress = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(progress, nullptr);
  ASSERT_NE(CreateWindowExA(0, "PlanRegisterStopLine", "", WS_CHILD, 0, 0, 100, 20, progress,
                            reinterpret_cast<HMENU>(29016), nullptr, nullptr),
            nullptr);
  docoutput::PlanRegisterSettings s = Settings(0, 2);
  s.selectedPages = 1;
  ASSERT_EQ(docoutput::PlanRegisterWrite(s, progress), 0);
  DestroyWindow(progress);
  EXPECT_EQ(+TechnicalPlans().databaseOpen, 0);
  EXPECT_EQ(Records(Table()), 0u);
}

TEST_F(PlanRegisterTest, TheFieldBitsLieInTheSettingsRecordAndOnlyForFields1To255) {
  uint8_t* record = ModuleSettingsRecord();
  ASSERT_NE(record, nullptr);
  for (int f : {-1, 255, 300}) {
    docoutput::RegisterFieldSelectedSet(f, 1);
    EXPECT_EQ(docoutput::IsRegisterFieldSelected(f), 0) << f;
  }
  docoutput::RegisterFieldSelectedSet(9, 1);
  docoutput::RegisterFieldSelectedSet(254, 1);
  EXPECT_EQ(record[docoutput::kRegisterFieldBitsOffset + 1] & 0x02, 0x02);
  EXPECT_EQ(record[docoutput::kRegisterFieldBitsOffset + 31] & 0x40, 0x40);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(254), 1);
  docoutput::RegisterFieldSelectedSet(9, 0);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(9), 0);
}

// The dialog lists the fields in use with their marks; Cancel keeps the bits, OK writes
// the marks back, and a field not in use leaves unmarked.
TEST_F(PlanRegisterTest, TheFieldSelectionDialogWritesItsMarksOnlyOnOk) {
  uint8_t* record = ModuleSettingsRecord();
  ASSERT_NE(record, nullptr);
  for (int f = 0; f < 255; ++f) docoutput::RegisterFieldSelectedSet(f, 0);
  docoutput::RegisterFieldSelectedSet(0, 1);
  docoutput::RegisterFieldSelectedSet(100, 1);  // a field the project does not use
  ASSERT_NE(FieldState(0), 0);
  ASSERT_EQ(FieldState(100), 0);
  struct Seen {
    int button;
    int rows = 0, firstMarked = 0;
  };
  const auto act = [](HWND dialog, const char*, void* context) {
    Seen& seen = *static_cast<Seen*>(context);
    HWND list = GetDlgItem(dialog, 1651);
    seen.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    seen.firstMarked = FieldGroups().marks[0];
    AutomationClick(dialog, 2064);  // invert: field 1 off, the others on
    AutomationClick(dialog, seen.button);
    return AUTOMATION_DIALOG_DONE;
  };
  record[0] = 0;
  Seen cancelled{IDCANCEL};
  AutomationAnswerDialog("SelectedField", act, &cancelled);
  EXPECT_EQ(docoutput::RegisterFieldSelectDialog(nullptr), 0);
  EXPECT_GT(cancelled.rows, 1);
  EXPECT_GT(cancelled.firstMarked, 0);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(0), 1);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(100), 1);
  EXPECT_EQ(record[0], 0);

  Seen taken{IDOK};
  AutomationAnswerDialog("SelectedField", act, &taken);
  EXPECT_EQ(docoutput::RegisterFieldSelectDialog(nullptr), 1);
  AutomationReset();
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(0), 0);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(1), 1);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(100), 0);
  EXPECT_EQ(docoutput::IsRegisterFieldSelected(254), 0);  // the common plans are not in the list
  EXPECT_EQ(record[0], 1);
}

TEST_F(PlanRegisterTest, SettingsRoundTripAndANameCannotLeadOutOfTheFolder) {
  docoutput::PlanRegisterSettings s = Settings(1, 3);
  s.lines = 300;
  docoutput::PlanRegisterSettingsStore(s);
  const docoutput::PlanRegisterSettings read = docoutput::PlanRegisterSettingsRead();
  EXPECT_EQ(read.scope, 1);
  EXPECT_EQ(read.output, 3);
  EXPECT_EQ(read.lines, 256);
  EXPECT_STREQ(read.name, "Jegyzek");
  EXPECT_EQ(docoutput::PlanRegisterPath(read), "C:\\Data\\Mintaprojekt.All\\Jegyzek.Html");
  for (const char* name : {"..\\..\\Regi", "C:\\Regi", "../Regi"}) {
    std::strcpy(s.name, name);
    const std::string path = docoutput::PlanRegisterPath(s);
    EXPECT_EQ(path.rfind("C:\\Data\\Mintaprojekt.All\\", 0), 0u) << path;
    EXPECT_EQ(path.find('\\', std::strlen("C:\\Data\\Mintaprojekt.All\\")), std::string::npos) << path;
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
  }
}

}  // namespace
