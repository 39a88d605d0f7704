// The communication plan page of the field and the question that settles which page it is.
#include "baydevices/communication_plan_page.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "baydevices/station_bus_run.h"
#include "db_elem_group.h"
#include "docfiles/plan_kinds.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "baydevices/communication_devices.h"
#include "baydevices/communication_elements.h"
#include "baydevices/tiny_apparat.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "identify.h"
#include "packed_field.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/plan_pages.h"
#include "plans/technical_plan_pages.h"
#include "record_api.h"
#include "segbase.h"
#include "view.h"
#include "stores/apparatus.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int32_t kNoPageQuestion = 2061, kRecordedText = 2063, kGoToText = 2064, kCurrentText = 2065;
constexpr int32_t kMakeText = 2066, kMakeNote = 2067;
constexpr int kGoToRadio = 32101, kMakeRadio = 32102, kRecordedLine = 1823, kCurrentLine = 1824, kHelpButton = 2082;
constexpr int32_t kHelpTopic = 207;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4;
constexpr int32_t kSupersededType = 642010;
constexpr char kCopiedSuffix[] = "-Copyd";
constexpr int32_t kPageSwitchBit = 0x80;
constexpr int kDeviceLevel = 3;
constexpr int kOtherFieldUnit = 127;
constexpr uint8_t kLastField = 254;

CommunicationPlanLocation g_recorded;
int g_choice = 0;

std::string PlanName() {
  const PlanDataRecord& r = PlanData().record;
  return std::string(r.planName, strnlen(r.planName, sizeof r.planName));
}

// "<plan> / <page>."; a plan still without a name (its plan data hold "?" or nothing)
// is called by its number, so that the designer knows which page is meant.
std::string PlanPageText(const std::string& plan, int32_t page) {
  char text[160];
  if (plan.find_first_not_of("? ") == std::string::npos)
    std::snprintf(text, sizeof text, "%i. terv / %i. lap"_cp.c_str(), static_cast<int>(CurrentFieldState().subNumber),
                  static_cast<int>(page));
  else
    std::snprintf(text, sizeof text, "%s / %i.", plan.c_str(), static_cast<int>(page));
  return text;
}

std::string Formatted(int32_t id, const std::string& argument) {
  const std::string format = ModuleString(id, "%s");
  char text[320];
  std::snprintf(text, sizeof text, format.c_str(), argument.c_str());
  return text;
}

// The recorded plan's name: its plan data list loaded for the name, the current one's
// loaded again afterwards.
std::string RecordedPlanName() {
  FieldStateRecord& state = CurrentFieldState();
  if (g_recorded.plan == state.subNumber) return PlanName();
  const int16_t current = state.subNumber;
  TechnicalPlanSelect(g_recorded.plan);
  LoadPlanDataList();
  const std::string name = PlanName();
  TechnicalPlanSelect(current);
  LoadPlanDataList();
  return name;
}

// Goes to a plan and page with the page jump of command 8805, the difference display
// told of the page switch while it runs.
bool PageGoTold(int32_t plan, int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  const bool differences = IsDiffrent(4) != 0 && host;
  if (differences) host->ModuleOptionBits |= kPageSwitchBit;
  const bool gone = TechnicalPlanPageJump(MAKELPARAM(plan, page));
  if (differences) host->ModuleOptionBits &= ~kPageSwitchBit;
  return gone;
}

// Supersedes the devices of the recorded page and comes back.
void RecordedPageSupersede() {
  const FieldStateRecord& state = CurrentFieldState();
  const int32_t plan = state.subNumber, page = state.pageNumber;
  PageNumberRegister(page);
  // The copies are marked on the recorded page only.
  if (!PageGoTold(g_recorded.plan, g_recorded.page)) return;
  MarkCommunicationPageCopies();
  PageNumberRegister(CurrentFieldState().pageNumber);
  PageGoTold(plan, page);
}

// The recorded plan and page made current; the window is drawn once the page's titles
// and the module's toolbar are the new page's.
void RecordedPageGo() {
  FieldStateRecord& state = CurrentFieldState();
  const int32_t from = PageJumpBegin(g_recorded.page);
  if (!from) return;
  if (g_recorded.plan > 0 && g_recorded.plan != state.subNumber && TechnicalPlanInIndex(g_recorded.plan)) {
    state.subNumber = static_cast<int16_t>(g_recorded.plan);
    SelectGeneralPlanPages(g_recorded.plan);
    TechnicalPlanSelect(g_recorded.plan);
    PageCountsLoad();
    LoadPlanDataList();
  }
  if (TitleBlockKindChanges(from, g_recorded.page)) StampFileLoad(state.pageKind, g_recorded.page, 1);
  CurrentPageSet(g_recorded.page);
  state.changed = 1;
  PageTitlesLoad();
  if (StationBusRun().currentPageChanged) StationBusRun().currentPageChanged(ModuleMainWindow());
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

// The device of a superseded box, in the field the box names: once nothing of it is
// placed, its element and its entry in the letter's list are removed.
void DeviceOfSupersededGroup(int32_t address) {
  if (DbElemReadAt(address) != 1) return;
  // The graphic type is already the superseded one: the name tells the layout.
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  const CommunicationGroup kind =
      std::strcmp(name, kCommunicateElemName) == 0 ? CommunicationGroup::kPlaced : CommunicationGroup::kGenerated;
  CommunicationBoxDevice data;
  if (!CommunicationBoxDeviceRead(kind, data) || data.apparatus <= 0) return;
  InFieldOfBox(data.field, [&](int unit) {
    if (ApparatusRecordRead(unit, data.apparatus, 1, 1) < 0 || DeviceHasPlacedParts()) return;
    const ApparatusRecord& r = Apparatus().record;
    const char code[4] = {r.letterCode[0], r.letterCode[1], r.letterCode[2], 0};
    DataBaseDeleteElem(unit, kDeviceLevel, data.apparatus);
    RemoveDeviceFromSignList(code, data.apparatus);
  });
}

void HelpShow() {
  HtmlHelpA(GetDesktopWindow(), StationBusRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

}  // namespace

bool InFieldOfBox(uint8_t field, const std::function<void(int unit)>& work) {
  FieldUnitState& fieldUnit = FieldUnit();
  const bool other = field != 0 && field != fieldUnit.currentField;
  if (!other) {
    work(fieldUnit.unit);
    return true;
  }
  if (field > kLastField || FieldDataUnitOpenWrite(field, kOtherFieldUnit) != 0) return false;
  const int keptUnit = fieldUnit.unit;
  const auto keptLists = std::make_unique<LetterListStore>(LetterLists());
  fieldUnit.unit = kOtherFieldUnit;
  work(kOtherFieldUnit);
  fieldUnit.unit = keptUnit;
  LetterLists() = *keptLists;
  DataBaseUnitClose(kOtherFieldUnit);
  return true;
}

int32_t CommunicationPlanPageRead(CommunicationPlanLocation* out) {
  uint8_t tag[kPlanDatabaseTagSize] = {};
  const int32_t result = ReadPlanDatabaseTag(kPlanDatabaseUnit, tag);
  *out = CommunicationPlanLocation{PackedLoad<int32_t>(tag + 23), PackedLoad<int32_t>(tag + 27)};
  return result;
}

int32_t CommunicationPlanPageWrite(const CommunicationPlanLocation& location) {
  uint8_t tag[kPlanDatabaseTagSize] = {};
  ReadPlanDatabaseTag(kPlanDatabaseUnit, tag);
  PackedStore<int32_t>(tag + 23, location.plan);
  PackedStore<int32_t>(tag + 27, location.page);
  return WritePlanDatabaseTag(kPlanDatabaseUnit, tag);
}

int32_t CheckCommunicationPlanPage(HWND owner) {
  if (CommunicationPlanPageRead(&g_recorded) != 0) return 1;
  const FieldStateRecord& state = CurrentFieldState();
  if (g_recorded.plan == state.subNumber && g_recorded.page == state.pageNumber) return 0;
  if (g_recorded.plan == 0) {
    LoadPlanDataList();
    const std::string text = PlanPageText(PlanName(), state.pageNumber);
    if (VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoPageQuestion, text.c_str(), kQuestionIcon, kYesNo) !=
        IDYES)
      return 1;
  } else {
    g_choice = 0;
    if (DialogBoxParamA(ModuleResourceInstance(), "IsThisPageKommnunikationPlanBox", owner,
                        CommunicationPlanPageDlgProc, 0) != IDOK)
      return 1;
    if (g_choice == kMakeRadio) RecordedPageSupersede();
    else if (g_choice == kGoToRadio) RecordedPageGo();
  }
  StationBusRun().selection = CommunicationSelection{};
  return 0;
}

INT_PTR CALLBACK CommunicationPlanPageDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const FieldStateRecord& state = CurrentFieldState();
      const std::string recorded = PlanPageText(RecordedPlanName(), g_recorded.page);
      const std::string current = PlanPageText(PlanName(), state.pageNumber);
      SetDlgItemTextA(dialog, kRecordedLine, Formatted(kRecordedText, recorded).c_str());
      SetDlgItemTextA(dialog, kGoToRadio, ModuleString(kGoToText).c_str());
      SetDlgItemTextA(dialog, kCurrentLine, Formatted(kCurrentText, current).c_str());
      const std::string make = ModuleString(kMakeText) + "\n" + Formatted(kMakeNote, recorded);
      SetDlgItemTextA(dialog, kMakeRadio, make.c_str());
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      DialogBoxKozepre(ModuleMainWindow(), dialog);
      return TRUE;
    }
    case WM_HELP: HelpShow(); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kGoToRadio:
        case kMakeRadio:
          g_choice = LOWORD(wParam);
          EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
          return TRUE;
        case kHelpButton: HelpShow(); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

namespace {

// "-Copyd" after the name of a superseded group, written where the group stands.
void GroupNameMarkCopied(int32_t address) {
  if (DbElemReadAt(address) != 1) return;
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  DbElemNameRewriteAt(address, (std::string(name) + kCopiedSuffix).c_str());
}

}  // namespace

void MarkCommunicationPageCopies() {
  rewind_record();
  int32_t end = 0;
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) end = get_record_adress(1002);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address > end) break;
    if (GetGrafikType() != kCommunicationDeviceGraphicType) continue;
    SetRecordElemType(kSupersededType, address);
    if (t == REC_GROUP_START) {
      DeviceOfSupersededGroup(address);
      GroupNameMarkCopied(address);
    }
    set_record_adress(address);
  }
  CurrentFieldState().changed = 1;
}

}  // namespace baydevices
