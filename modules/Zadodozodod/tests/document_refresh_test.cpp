// The documentation refresh on a project of the test's: every field with data is walked
// and its plans are listed from their title block data in the configured order; the
// list is compared with the version before; and the page-state bits of a field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "docoutput/attached_documents.h"
#include "cp1250.h"
#include "documents/document_refresh.h"
#include "base/document_versions.h"
#include "base/field_page_state.h"
#include "projects/fields.h"
#include "plandata/plan_data.h"
#include "plandata/technical_plan_database.h"
#include "project_drive.h"
#include "base/zadodozodod_project_records.h"
#include "segbase.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/project_services.h"
#include "stores/record_text.h"
#include "stores/project_settings.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "win32_automation.h"

#include <fstream>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"

using namespace modulekit;

namespace {

constexpr int kPlanElement = 5;        // the circuit pages' element of level 0
constexpr int kSingleLineElement = 6;
constexpr int kRegisterElement = 7;

class DocumentRefreshTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    // The versions' level with its slots, as the first version leaves it.
    ASSERT_EQ(DataBaseUnitClose(kProjectUnit), 0);
    std::filesystem::remove(Linux("Uj.All/Uj.Let"));
    const int16_t levels[5] = {1, 8, 255, 999, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kProjectUnit, "C:\\Data\\Uj.All\\Uj.Let", levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(kProjectUnit, 1, 1, 8), 0);
    Documents() = DocumentState{};
    DocumentSettings() = DocumentOptions{};
    LoadDocumentOptions();
  }
  // A field in the project's tables; with data, its data file and its plan database are
  // made, the plan database closed, the data file left open for its plans.
  void Field(int field, const char* ident, const char* title, int state, bool planDatabase = true) {
    CurrentFieldSet(field);
    CurrentFieldHeader() = FieldHeaderRecord{};
    RecordTextSet(CurrentFieldHeader().designation, ident);
    CurrentFieldHeader().state = static_cast<uint8_t>(state);
    ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
    RecordTextSet(ProjectFieldNames().designation[field - 1], ident);
    RecordTextSet(ProjectFieldTitles().title[field - 1], title);
    ProjectFieldTitles().flag[field - 1] = static_cast<uint8_t>(state);
    if (state != 2) return;
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    if (!planDatabase) return;
    ASSERT_EQ(OpenTechnicalPlanDatabase(nullptr, 1, 1), 0);
    CloseTechnicalPlanDatabase();
  }
  // Pages of one plan in the open field's element: its count in the slot of the kind, the
  // length of its titles, and its plan data record (segment 1).
  static void Plan(int element, int countSlot, int pages, const char* number, const char* mark) {
    ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 0, element, 16), 0);
    int16_t counts[5] = {};
    counts[countSlot] = static_cast<int16_t>(pages);
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, 2, counts, sizeof counts), 0);
    PlanDataRecord record{};
    PlanDataClear(record);
    RecordTextSet(record.version, "V8.10");
    record.size = kPlanDataSize;
    RecordTextSet(record.drawingNumber, number);
    RecordTextSet(record.date, "2024.03.01");
    if (mark) {
      record.revisionCount = 1;
      RecordTextSet(record.revisions[0].mark, mark);
      RecordTextSet(record.revisions[0].date, "2024.04.02");
      RecordTextSet(record.revisions[0].content, "Kiegészítés");
    }
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, 1, &record, sizeof record), 0);
  }
  static void FieldDone() {
    ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
    FieldUnit().fieldOpen = 0;
  }
  // The walk ends on its worker while the window thread goes on.
  static void WalkWait() {
    for (int i = 0; i < 10000 && DocumentRefreshBusy(); ++i) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(1);
    }
  }
  // The refresh dialog run with the user's answer, and the resources given back.
  static void ReadyDialogRun(HMODULE resources, int (*answer)(HWND, const char*, void*)) {
    AutomationAnswerDialog("DokumentRedyBox", answer, nullptr);
    ShowDocumentReadyDlg(nullptr);
    AutomationAnswerDialog("DokumentRedyBox", nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources);
  }
  static std::string Entries() {
    std::string out;
    const DocumentList& list = Documents().list();
    for (int i = 0; i < list.count; ++i) {
      const DocumentListEntry& e = list.entries[i];
      out += std::to_string(e.kind) + ":" + std::to_string(e.field) + ":" +
             (e.kind == kDocumentKindFieldHeader ? std::string(e.designation) + "/" + e.title4
                                                  : std::string(e.title1) + "/" + std::to_string(e.pages) + "/" +
                                                        e.changeMark + "/" + std::to_string(e.unchanged)) +
             " ";
    }
    return out;
  }
};

TEST_F(DocumentRefreshTest, ListsThePlansOfTheFieldsWithDataAndFindsThemUnchangedInTheNextVersion) {
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 4, "T-101", "A");
  Plan(kSingleLineElement, 0, 2, "?", nullptr);   // no drawing number: not a plan
  Plan(kRegisterElement, 0, 1, "TJ-1", nullptr);
  FieldDone();
  Field(5, "ME05", "Tartalek", 1);                 // defined without data: nothing
  Field(7, "ME07", "Kimeno", 2);
  Plan(kPlanElement, 1, 0, "T-701", nullptr);     // no pages: not listed, nor its field
  FieldDone();
  CurrentFieldSet(3);

  EXPECT_EQ(DocumentRefreshRun(nullptr), 1) << "a first version is all new";
  // The plan register first, then the circuit diagrams, as the default order has them.
  EXPECT_EQ(Entries(), "255:3:=ME03/Betap 1:3:TJ-1/1//0 2:3:T-101/4/A/0 ");
  const DocumentState& s = Documents();
  EXPECT_EQ(+s.kinds.count, 9);
  EXPECT_STREQ(s.kinds.names[1], cp1250::FromUtf8("Áramutas tervek").c_str());
  EXPECT_EQ(CurrentField(), 3);

  Documents().versionCount = 1;
  ASSERT_EQ(StoreDocumentVersionElement(), 0);
  EXPECT_EQ(DocumentRefreshRun(nullptr), 0);
  EXPECT_EQ(Entries(), "255:3:=ME03/Betap 1:3:TJ-1/1//1 2:3:T-101/4/A/1 ");

  // A new change entry makes the circuit diagrams a changed plan.
  CurrentFieldSet(3);
  ASSERT_EQ(ReadFieldDataHeader(nullptr, 3), 0);
  Plan(kPlanElement, 1, 4, "T-101", "B");
  FieldDone();
  EXPECT_EQ(DocumentRefreshRun(nullptr), 1);
  EXPECT_EQ(Entries(), "255:3:=ME03/Betap 1:3:TJ-1/1//1 2:3:T-101/4/B/0 ");
}

TEST_F(DocumentRefreshTest, TheConfiguredOrderListsTheKindsAndACancelledWalkReportsIt) {
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 4, "T-101", nullptr);
  Plan(kRegisterElement, 0, 1, "TJ-1", nullptr);
  FieldDone();
  // Circuit diagrams first; the register's collector named twice runs twice.
  const int order[8] = {1, 0, 2, 3, 4, 5, 6, 0};
  std::memcpy(DocumentSettings().planTypeSort, order, sizeof order);
  EXPECT_EQ(DocumentRefreshRun(nullptr), 1);
  EXPECT_EQ(Entries(), "255:3:=ME03/Betap 2:3:T-101/4//0 1:3:TJ-1/1//0 1:3:TJ-1/1//0 ");

  KeepRunningSet(0);
  EXPECT_EQ(DocumentRefreshRun(nullptr), -1);
}

// The field's attached documents: those placed before the plans right after the plan
// register (or first of all when the register is not first), those after the plans
// last; each kind's documents together under a kind of their own from 10 on, one
// without a kind name under the documents' name; one without pages or drawing number
// is not listed.
TEST_F(DocumentRefreshTest, AttachedDocumentsAreListedByPlacementAndKind) {
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 4, "T-101", nullptr);
  Plan(kRegisterElement, 0, 1, "TJ-1", nullptr);
  struct Document {
    int16_t number, group, pages;
    const char* kind;
    const char* drawing;
  };
  const Document documents[] = {{2, 0, 3, "Leiras", "L-1"}, {4, 1, 2, "Szamitas", "S-1"}, {6, 0, 0, "Ures", "U-1"},
                                {8, 0, 1, "Fotok", "F-1"},  {9, 0, 1, "Leiras", "L-2"},   {10, 0, 1, "", "N-1"},
                                {11, 0, 1, "Leiras", "?"}};
  docoutput::AttachedDocuments() = docoutput::AttachedDocumentState{};
  ASSERT_EQ(docoutput::OpenAttachedDocuments(0), 0);
  int16_t numbers[8];
  int16_t count = 0;
  for (const Document& d : documents) {
    docoutput::AttachedDocumentRecord record{};
    std::strcpy(record.version, "V7.10");
    std::strcpy(record.groupingKey, d.kind);
    record.registerGroup = d.group;
    record.pageCount = d.pages;
    ASSERT_EQ(DataBaseSetSegmens(docoutput::kAttachedDocumentUnit, 1, d.number, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, d.number, 1, &record, sizeof record), 0);
    PlanDataRecord plan{};
    PlanDataClear(plan);
    RecordTextSet(plan.version, "V8.10");
    plan.size = kPlanDataSize;
    RecordTextSet(plan.drawingNumber, d.drawing);
    ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 1, d.number, 2, &plan, sizeof plan), 0);
    numbers[count++] = d.number;
  }
  ASSERT_EQ(DataBaseJellemzoWrite(docoutput::kAttachedDocumentUnit, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(docoutput::kAttachedDocumentUnit, 0, 1, 1, numbers, sizeof numbers), 0);
  docoutput::CloseAttachedDocuments();
  FieldDone();

  EXPECT_EQ(DocumentRefreshRun(nullptr), 1);
  EXPECT_EQ(Entries(),
            "255:3:=ME03/Betap 1:3:TJ-1/1//0 10:3:L-1/3//0 10:3:L-2/1//0 11:3:F-1/1//0 12:3:N-1/1//0 "
            "2:3:T-101/4//0 13:3:S-1/2//0 ");
  const DocumentState& s = Documents();
  EXPECT_STREQ(s.kinds.names[9], "Leiras");
  EXPECT_EQ(std::string(s.kinds.names[11]), "'" + cp1250::FromUtf8("'Csatolt dokumentum'......") + "''");
  EXPECT_EQ(docoutput::AttachedDocuments().open, 0);

  // The circuit diagrams first: the documents before the plans lead.
  const int order[8] = {1, 0, 2, 3, 4, 5, 6, 7};
  std::memcpy(DocumentSettings().planTypeSort, order, sizeof order);
  EXPECT_EQ(DocumentRefreshRun(nullptr), 1);
  EXPECT_EQ(Entries().substr(0, 58), "255:3:=ME03/Betap 10:3:L-1/3//0 10:3:L-2/1//0 11:3:F-1/1//");
}

TEST_F(DocumentRefreshTest, APagesStateBitsAreThoseOfItsFieldsPagesOfEveryKind) {
  const auto before = ProjectServices().isDifferent;
  ProjectServices().isDifferent = [](int32_t) -> int32_t { return 1; };
  // The state words: "V9.10", then one word per page in the last 8192 bytes.
  const auto words = [](int element, int segment, std::initializer_list<int32_t> values) {
    std::vector<uint8_t> companion(kPageCompanionSize);
    std::memcpy(companion.data(), "V9.10", 6);
    int page = 0;
    for (int32_t v : values) std::memcpy(companion.data() + 6 + 4 * page++, &v, 4);
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, segment, companion.data(), kPageCompanionSize), 0);
    const int32_t length = 0;
    ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, element, segment == 14 ? 5 : 3, &length, 4), 0);
  };
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 2, "T-101", nullptr);
  words(kPlanElement, 14, {0x1, 0x100 | 0x4});    // the circuit pages (kind 2)
  Plan(kSingleLineElement, 0, 1, "E-1", nullptr);
  words(kSingleLineElement, 5, {0x10});            // beyond the four bits
  EXPECT_EQ(FieldPageStateScan(), 0x5);
  words(kSingleLineElement, 5, {0x8});
  // The scan leaves the plan kind the field's state had.
  CurrentFieldState().pageKind = 2;
  EXPECT_EQ(FieldPageStateScan(), 0xD);
  EXPECT_EQ(CurrentFieldState().pageKind, 2);
  FieldDone();

  // The common part has no circuit pages of its own.
  Field(255, "KOZOS", "Kozos", 2);
  Plan(kPlanElement, 1, 2, "T-1", nullptr);
  words(kPlanElement, 14, {0x2});
  EXPECT_EQ(FieldPageStateScan(), 0);
  FieldDone();
  ProjectServices().isDifferent = before;
}

// The Errors box of the refresh dialog is the user's choice for the project: it stays in
// the project settings when the dialog gives back the error list options it borrowed.
TEST_F(DocumentRefreshTest, TheErrorsBoxToggledInTheDialogStaysInTheProjectSettings) {
  HMODULE resources = ModuleResourcesLoad();
  ASSERT_NE(resources, nullptr);
  constexpr int kEchoSwitch = 2;
  CurrentProjectSettings().moduleSwitches[kEchoSwitch] = 0;
  DocumentSettings().errors = 0;
  ReadyDialogRun(
      resources, [](HWND dialog, const char*, void*) -> int {
        AutomationClick(dialog, 1812);
        AutomationClick(dialog, IDCANCEL);
        WalkWait();
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      });
  EXPECT_FALSE(DocumentRefreshBusy());
  EXPECT_EQ(DocumentSettings().errors, 1);
  EXPECT_EQ(CurrentProjectSettings().moduleSwitches[kEchoSwitch], 1);
}

// The form's error count is the run's: the electrical record's counter, cleared when the
// refresh starts and raised by the Segbase errors the walk routes into the error list.
TEST_F(DocumentRefreshTest, TheFormShowsTheRunsErrorCountOfTheElectricalRecord) {
  HMODULE resources = ModuleResourcesLoad();
  ASSERT_NE(resources, nullptr);
  auto ell = std::make_unique<Ell>();
  ell->RunErrorCount = 9;   // left over from an earlier job of the run
  Ell* const kept = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = ell.get();
  KeepRunningSet(1);
  // A field that says it has data but whose data file is gone: opening it is a Segbase
  // error, which ends the walk with what was collected.
  Field(3, "ME03", "Betap", 2);
  FieldDone();
  int removed = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(Linux("Uj.All")))
    if (file.path().filename().string().rfind("Mezo", 0) == 0) removed += std::filesystem::remove(file.path());
  ASSERT_EQ(removed, 1);
  static std::string shown;
  shown.clear();
  ReadyDialogRun(
      resources, [](HWND dialog, const char*, void*) -> int {
        WalkWait();
        char text[128] = "";
        GetDlgItemTextA(dialog, 1824, text, sizeof text);
        shown = text;
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      });
  ModuleGlobalsRecord().ell = kept;
  EXPECT_GE(ell->RunErrorCount, 1);
  EXPECT_LT(ell->RunErrorCount, 9);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.substr(shown.rfind(':')), ": " + std::to_string(ell->RunErrorCount) + ".");
}

// Once the walk is done, Cancel only leaves: it is labelled with the graphic base's word
// for it, not with a text of the shell's own table that happens to share its number.
TEST_F(DocumentRefreshTest, AfterTheWalkCancelIsLabelledWithTheGraphicBasesText) {
  HMODULE resources = ModuleResourcesLoad();
  ASSERT_NE(resources, nullptr);
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
  HMODULE base = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(base, nullptr);
  auto host = std::make_unique<ApplDllVezMu>();
  host->BaseResourceInstance = base;
  ApplDllVezMu* const kept = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = host.get();
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 2, "T-101", nullptr);
  FieldDone();
  static std::string before, after;
  before.clear();
  after.clear();
  ReadyDialogRun(
      resources, [](HWND dialog, const char*, void*) -> int {
        char text[64] = "";
        GetDlgItemTextA(dialog, IDCANCEL, text, sizeof text);
        before = text;
        WalkWait();
        GetDlgItemTextA(dialog, IDCANCEL, text, sizeof text);
        after = text;
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      });
  ModuleGlobalsRecord().host = kept;
  FreeLibrary(base);
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, std::string("Elvetés"_cp.c_str()));
}

// A field with data but without general plans has no plan database: its other plans are
// listed and the walk goes on to the next field.
TEST_F(DocumentRefreshTest, AFieldWithoutGeneralPlansIsWalkedPast) {
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 4, "T-101", nullptr);
  FieldDone();
  Field(5, "ME05", "Tartalek", 2, false);
  Plan(kPlanElement, 1, 2, "T-501", nullptr);
  FieldDone();
  Field(7, "ME07", "Kimeno", 2);
  Plan(kPlanElement, 1, 3, "T-701", nullptr);
  FieldDone();
  CurrentFieldSet(3);
  EXPECT_EQ(DocumentRefreshRun(nullptr), 1);
  EXPECT_EQ(Entries(), "255:3:=ME03/Betap 2:3:T-101/4//0 255:5:=ME05/Tartalek 2:5:T-501/2//0 "
                       "255:7:=ME07/Kimeno 2:7:T-701/3//0 ");
}

// The refresh dialog runs over the version form: its Messages and Errors boxes show the
// choice made in the dialog, and its log button follows the log, which this walk does
// not leave; the walk counts the plans it listed.
TEST_F(DocumentRefreshTest, TheVersionFormFollowsTheDialog) {
  HMODULE resources = ModuleResourcesLoad();
  ASSERT_NE(resources, nullptr);
  Field(3, "ME03", "Betap", 2);
  Plan(kPlanElement, 1, 4, "T-101", nullptr);
  Plan(kRegisterElement, 0, 1, "TJ-1", nullptr);
  FieldDone();
  CurrentFieldSet(3);
  DocumentOptions& o = DocumentSettings();
  o.messages = 1;
  o.writeErrorMap = 1;
  HWND form = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  for (int id : {1811, 1812, 1816})
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 20, 20, form,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  CheckDlgButton(form, 1811, BST_CHECKED);
  AutomationAnswerDialog("DokumentRedyBox", [](HWND dialog, const char*, void*) -> int {
    WalkWait();
    AutomationClick(dialog, 1811);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ShowDocumentReadyDlg(form);
  AutomationAnswerDialog("DokumentRedyBox", nullptr, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(form, 1811), BST_UNCHECKED);
  EXPECT_EQ(o.messages, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(form, 1816))) << "no log was written under the log's name";
  EXPECT_EQ(Worker().count, 2) << "the two plans listed";
  DestroyWindow(form);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
