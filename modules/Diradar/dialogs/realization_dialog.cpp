// The realization plan box and its name pair picker.
#include "realization_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "base_utils.h"
#include "frame/ell.h"
#include "field_select.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "output_targets.h"
#include "plans/field_group_dialogs.h"
#include "plan_nature_dialog.h"
#include "runs/realization_run.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kHelpTopic = 114, kStampHelpTopic = 118;
constexpr int kPairChoiceByte = 3937;
constexpr int kFieldNotInUse = 54;
constexpr int kFieldList = 1819;
// The system paths record's label of message 54: the name of the project.
constexpr size_t kPathsProjectName = 848, kPathsProjectNameSize = 33;
constexpr char kHistoryFile[] = "TervNevLista.ini";

enum Picture { kConnect, kConnectNot, kNature, kNatureNot, kBracket, kBracketNot, kPictures };
const char* const kPictureNames[kPictures] = {"Connect", "ConnectNot", "Nature", "NatureNot", "Bracket", "BracketNot"};

// The five text combos: control, history section, history text size, the block's text.
struct TextCombo {
  int control;
  const char* section;
  int size;
  int minus, plus;
};
const TextCombo kCombos[] = {{6032, "Realization_Boss", 31, 32201, 32301},
                             {6034, "Realization_Controller", 31, 32202, 32302},
                             {6037, "Realization_Change", 73, 32203, 32303},
                             {6040, "Realization_Code", 25, 32204, 32304},
                             {6043, "Realization_Nature", 73, 32205, 32305}};

struct RealizationBoxState {
  PlanNatureRealization working{};
  PlanNatureRecord snapshot{};
  ToolTipList tips{};
  HBITMAP pictures[kPictures] = {};
  bool showing = false;
};
RealizationBoxState g_box;

PlanNatureRecord* Record() {
  const Ell* ell = ModuleEll();
  return ell && ell->PlanNature ? reinterpret_cast<PlanNatureRecord*>(ell->PlanNature) : nullptr;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Show(HWND dialog, int id, Picture on, Picture off, bool state) {
  SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_box.pictures[state ? on : off]));
}

// The block's texts by their controls.
char* TextOf(int control, size_t* size) {
  PlanNatureRealization& w = g_box.working;
  switch (control) {
    case 6025: *size = sizeof w.Sign; return w.Sign;
    case 6028: *size = sizeof w.Date; return w.Date;
    case 6032: *size = sizeof w.Boss; return w.Boss;
    case 6034: *size = sizeof w.Controller; return w.Controller;
    case 6037: *size = sizeof w.Description; return w.Description;
    case 6040: *size = sizeof w.Code; return w.Code;
    case 6043: *size = sizeof w.Nature; return w.Nature;
    default: *size = 0; return nullptr;
  }
}

void TextSet(char* to, size_t size, const char* from) {
  std::memset(to, 0, size);
  std::memcpy(to, from, strnlen(from, size - 1));
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void ControlText(HWND dialog, int id, const char* text) {
  g_box.showing = true;
  SetDlgItemTextA(dialog, id, text);
  g_box.showing = false;
}

// The flags of a check box by its control.
uint8_t* FlagOf(int control) {
  PlanNatureRealization& w = g_box.working;
  if (control >= 32111 && control <= 32118) return &w.Plans[control - 32111];
  switch (control) {
    case 6001: return &w.SignDelete[0];
    case 6005: return &w.SignDelete[1];
    case 6006: return &w.SignDelete[2];
    case 6007: return &w.SignDelete[3];
    case 6008: return &w.SignDelete[4];
    case 6044: return &w.SignDelete[5];
    case 6045: return &w.SignDelete[6];
    case 6009: return &w.CostCode[0];
    case 6011: return &w.CostCode[1];
    case 6012: return &w.CostCode[2];
    case 6013: return &w.CostCode[3];
    case 6049: return &w.CostCode[4];
    case 6014: return &w.Fixed[0];
    case 6016: return &w.Fixed[1];
    case 6017: return &w.Fixed[2];
    case 6018: return &w.DataSet;
    case 6021: return &w.ChangeSet;
    case 32130: return &w.DeleteSet;
    case 6039: return &w.CodeSet;
    case 6042: return &w.NatureSet;
    default: return nullptr;
  }
}

bool PlansEnabled(const PlanNatureRealization& w) { return w.SignDelete[0] || w.DataSet; }

void PlansShow(HWND dialog) {
  const PlanNatureRealization& w = g_box.working;
  const bool on = PlansEnabled(w);
  for (int id = 32110; id <= 32118; ++id) Enable(dialog, id, on);
  for (int id = 32111; id <= 32118; ++id) Check(dialog, id, on && w.Plans[id - 32111]);
  const bool scope = on && (w.Plans[2] || w.Plans[3]);
  Show(dialog, 32210, kBracket, kBracketNot, scope);
  for (int id : {32310, 32213, 32214}) Enable(dialog, id, scope);
  Enable(dialog, 32314, scope && w.Plans[8] == 1);
  CheckRadioButton(dialog, 32213, 32214, w.Plans[8] ? 32214 : 32213);
}

void MarkerListShow(HWND dialog) {
  const bool allowed = RealizationMarkerListAllowed(g_box.working);
  Enable(dialog, 6045, allowed);
  Check(dialog, 6045, allowed && g_box.working.SignDelete[6]);
}

void SignsShow(HWND dialog) {
  PlanNatureRealization& w = g_box.working;
  const bool set = w.SignDelete[0] != 0;
  Check(dialog, 6001, set);
  for (int id : {6002, 6005, 6006, 6007, 6008}) Enable(dialog, id, set);
  RealizationSignsRepair(w);
  for (int id : {6005, 6006, 6007, 6008}) Check(dialog, id, set && *FlagOf(id));
  const bool hand = set && w.SignDelete[4];
  const bool mark = hand && w.SignDelete[5];
  Enable(dialog, 6044, hand);
  Check(dialog, 6044, mark);
  Enable(dialog, 6046, mark);
  Enable(dialog, 6047, mark);
  Enable(dialog, 6048, mark && w.SignDelete[7] == 1);
  CheckRadioButton(dialog, 6046, 6047, w.SignDelete[7] ? 6047 : 6046);
  Show(dialog, 32101, kNature, kNatureNot, set);
  Show(dialog, 32102, kConnect, kConnectNot, set);
  Show(dialog, 32120, kConnect, kConnectNot, mark);
  MarkerListShow(dialog);
}

void CostCodeShow(HWND dialog) {
  PlanNatureRealization& w = g_box.working;
  const bool set = w.CostCode[0] != 0;
  Check(dialog, 6009, set);
  for (int id : {6010, 6011, 6012, 6013, 6049}) Enable(dialog, id, set);
  RealizationCostCodeRepair(w);
  for (int id : {6011, 6012, 6013, 6049}) Check(dialog, id, set && *FlagOf(id));
}

void FixedShow(HWND dialog) {
  PlanNatureRealization& w = g_box.working;
  const bool set = w.Fixed[0] != 0;
  Check(dialog, 6014, set);
  for (int id : {6015, 6016, 6017}) Enable(dialog, id, set);
  RealizationFixedRepair(w);
  for (int id : {6016, 6017}) Check(dialog, id, set && *FlagOf(id));
}

void TodayInto(char* date, size_t size) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64] = "";
  DateString(text, now, 4);
  TextSet(date, size, text);
}

// The pair a new change entry takes: the user's, the project's or the current field's,
// as the project settings choose.
void DefaultPair(PlanNatureRealization& w) {
  const uint8_t* settings = ModuleSettingsRecord();
  const uint8_t choice = settings ? settings[kPairChoiceByte] : 0;
  RealizationPairTake(w, choice == 0 ? 0 : choice == 1 ? 1 : 2);
}

void DataShow(HWND dialog) {
  PlanNatureRealization& w = g_box.working;
  const bool set = w.DataSet != 0;
  if (set && !w.Date[0] && !w.Boss[0] && !w.Controller[0]) {
    TodayInto(w.Date, sizeof w.Date);
    DefaultPair(w);
  }
  Check(dialog, 6018, set);
  for (int id : {6019, 6021, 32130, 6039, 6042}) Enable(dialog, id, set);
  const bool change = set && w.ChangeSet;
  Check(dialog, 6021, change);
  for (int id : {6022, 6023, 6024, 6026, 6027, 6028, 6029, 6030, 6031, 6032, 6033, 6034, 6035, 6036, 6037, 32201,
                 32202, 32203, 32301, 32302, 32303})
    Enable(dialog, id, change);
  Enable(dialog, 6025, change && w.ChangeMode == 1);
  CheckRadioButton(dialog, 6023, 6024, w.ChangeMode ? 6024 : 6023);
  const Ell* ell = ModuleEll();
  const std::string designer = ell ? Bounded(ell->Identification.UserName, sizeof ell->Identification.UserName) : "";
  ControlText(dialog, 6025, change && w.ChangeMode == 1 ? Bounded(w.Sign, sizeof w.Sign).c_str() : "");
  ControlText(dialog, 6028, change ? Bounded(w.Date, sizeof w.Date).c_str() : "");
  ControlText(dialog, 6030, change ? designer.c_str() : "");
  ControlText(dialog, 6032, change ? Bounded(w.Boss, sizeof w.Boss).c_str() : "");
  ControlText(dialog, 6034, change ? Bounded(w.Controller, sizeof w.Controller).c_str() : "");
  ControlText(dialog, 6037, change ? Bounded(w.Description, sizeof w.Description).c_str() : "");
  Check(dialog, 32130, w.DeleteSet);
  Enable(dialog, 32131, set && w.DeleteSet);
  Enable(dialog, 32132, set && w.DeleteSet);
  CheckRadioButton(dialog, 32131, 32132, w.DeleteLast ? 32132 : 32131);
  const bool code = set && w.CodeSet;
  Check(dialog, 6039, w.CodeSet);
  for (int id : {32104, 32204, 32304, 6040}) Enable(dialog, id, code);
  Show(dialog, 32104, kConnect, kConnectNot, code);
  ControlText(dialog, 6040, code ? Bounded(w.Code, sizeof w.Code).c_str() : "");
  const bool nature = set && w.NatureSet;
  Check(dialog, 6042, w.NatureSet);
  for (int id : {32105, 32205, 32305, 6043}) Enable(dialog, id, nature);
  Show(dialog, 32105, kConnect, kConnectNot, nature);
  ControlText(dialog, 6043, nature ? Bounded(w.Nature, sizeof w.Nature).c_str() : "");
  Show(dialog, 32103, kConnect, kConnectNot, change);
}

void AllShow(HWND dialog) {
  PlansShow(dialog);
  SignsShow(dialog);
  CostCodeShow(dialog);
  FixedShow(dialog);
  DataShow(dialog);
}

// The part a text control belongs to acts.
bool TextActive(int control) {
  const PlanNatureRealization& w = g_box.working;
  switch (control) {
    case 6025: return w.DataSet && w.ChangeSet && w.ChangeMode == 1;
    case 6028:
    case 6032:
    case 6034:
    case 6037: return w.DataSet && w.ChangeSet;
    case 6040: return w.DataSet && w.CodeSet;
    case 6043: return w.DataSet && w.NatureSet;
    default: return false;
  }
}

void TextRead(HWND dialog, int control, int code) {
  if (g_box.showing || !TextActive(control)) return;
  size_t size = 0;
  char* text = TextOf(control, &size);
  if (!text) return;
  char read[128] = "";
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(dialog, control, CB_GETCURSEL, 0, 0);
    if (at < 0 || SendDlgItemMessageA(dialog, control, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >=
                      static_cast<LRESULT>(sizeof read))
      return;
    SendDlgItemMessageA(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(read));
  } else {
    GetDlgItemTextA(dialog, control, read, static_cast<int>(size));
  }
  TextSet(text, size, read);
}

// Toggling a check box, with the rules that keep one choice of each group.
void Toggle(HWND dialog, int id) {
  PlanNatureRealization& w = g_box.working;
  uint8_t* flag = FlagOf(id);
  *flag = *flag ? 0 : 1;
  if (id >= 32111 && id <= 32118 && !*flag) {
    bool any = false;
    for (int i = 0; i < 8; ++i) any = any || w.Plans[i];
    if (!any) w.Plans[id == 32112 ? 3 : 1] = 1;
  }
  if (id == 6005 && !w.SignDelete[1] && !w.SignDelete[2] && (!w.SignDelete[5] || !w.SignDelete[4])) w.SignDelete[2] = 1;
  if (id == 6007 && !w.SignDelete[3]) w.SignDelete[4] = 1;
  if (id == 6011 && !w.CostCode[1] && !w.CostCode[2] && !w.CostCode[3] && !w.CostCode[4]) w.CostCode[2] = 1;
  if (id == 6016 && !w.Fixed[1]) w.Fixed[2] = 1;
  if (id == 6021 && w.ChangeSet) w.DeleteSet = 0;
  if (id == 32130 && w.DeleteSet) w.ChangeSet = 0;
  AllShow(dialog);
}

void Store() {
  PlanNatureRecord* r = Record();
  if (!r) return;
  r->Realization = g_box.working;
  if (IsDifferenceInThis(r, &g_box.snapshot, sizeof *r) != 1) SavePlanNatureState(1, r);
}

void History(HWND dialog, int id) {
  for (const TextCombo& c : kCombos) {
    if (id != c.minus && id != c.plus) continue;
    int changed = 0;
    if (id == c.minus) ComboHistoryRemoveText(dialog, c.control, c.section, kHistoryFile, c.size, &changed);
    else ComboHistoryAddText(dialog, c.control, c.section, kHistoryFile, c.size, &changed);
    return;
  }
}

// The field group window takes no input while a box of this one is open over it.
struct FieldGroupWindowHeld {
  HWND group = FieldGroupWindow();
  FieldGroupWindowHeld() {
    if (group) EnableWindow(group, FALSE);
  }
  ~FieldGroupWindowHeld() {
    if (group) EnableWindow(group, TRUE);
  }
  FieldGroupWindowHeld(const FieldGroupWindowHeld&) = delete;
  FieldGroupWindowHeld& operator=(const FieldGroupWindowHeld&) = delete;
};

void MarkerChoose(HWND dialog) {
  int field = FieldListBoxCurrentField();
  if (field < 1 || field > 255) field = FieldUnit().currentField;
  if (field >= 1 && field <= 254 && ProjectFieldTitles().flag[field - 1] == 2) {
    const FieldGroupWindowHeld held;
    Markered_Select(dialog, field, FieldUnit().unit, 6048);
    return;
  }
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kFieldNotInUse, RealizationFieldNotInUseText(field).c_str(),
                     16, 0);
}

void PlacesChoose(HWND dialog) {
  if (g_box.working.Plans[8] != 1) {
    MessageBeep(MB_OK);
    return;
  }
  const FieldGroupWindowHeld held;
  OpenMultiPlaceCheck(dialog, FieldListBoxCurrentField());
}

void PairChoose(HWND dialog) {
  INT_PTR chosen = 0;
  {
    const FieldGroupWindowHeld held;
    chosen = DialogBoxParamA(ModuleResourceInstance(), "Realization_Plan_Stamp_Set_Box", dialog,
                             RealizationStampSetDlgProc, 0);
  }
  if (chosen == 1) DataShow(dialog);
}

BOOL Command(HWND dialog, int id, int code) {
  for (const TextCombo& c : kCombos)
    if (id == c.control && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
      TextRead(dialog, id, code);
      return TRUE;
    }
  if ((id == 6025 || id == 6028) && code == EN_CHANGE) {
    TextRead(dialog, id, code);
    return TRUE;
  }
  if (FlagOf(id) && code == BN_CLICKED) {
    Toggle(dialog, id);
    return TRUE;
  }
  PlanNatureRealization& w = g_box.working;
  switch (id) {
    case 32213:
    case 32214: w.Plans[8] = id == 32214 ? 1 : 0; AllShow(dialog); return TRUE;
    case 6046:
    case 6047: w.SignDelete[7] = id == 6047 ? 1 : 0; SignsShow(dialog); return TRUE;
    case 6023:
    case 6024: w.ChangeMode = id == 6024 ? 1 : 0; DataShow(dialog); return TRUE;
    case 32131:
    case 32132: w.DeleteLast = id == 32132 ? 1 : 0; DataShow(dialog); return TRUE;
    case 6027:
      TodayInto(w.Date, sizeof w.Date);
      DataShow(dialog);
      return TRUE;
    case 6035: PairChoose(dialog); return TRUE;
    case 6048: MarkerChoose(dialog); return TRUE;
    case 32314: PlacesChoose(dialog); return TRUE;
    case IDOK: Store(); EndDialog(dialog, kRealizationRunAll); return TRUE;
    case 6002: Store(); EndDialog(dialog, kRealizationRunSigns); return TRUE;
    case 6010: Store(); EndDialog(dialog, kRealizationRunCostCodes); return TRUE;
    case 6015: Store(); EndDialog(dialog, kRealizationRunFixed); return TRUE;
    case 6019: Store(); EndDialog(dialog, kRealizationRunData); return TRUE;
    case 7: Store(); EndDialog(dialog, kRealizationRunNone); return TRUE;
    case IDCANCEL: EndDialog(dialog, kRealizationRunNone); return TRUE;
    case 2082: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    default:
      if (id >= 32201 && id <= 32305) {
        History(dialog, id);
        return TRUE;
      }
      return FALSE;
  }
}

void Init(HWND dialog) {
  SetDlgSysMenu(dialog);
  if (PlanNatureRecord* r = Record()) {
    g_box.snapshot = *r;
    g_box.working = r->Realization;
  } else {
    g_box.working = PlanNatureRealization{};
  }
  FieldListBoxWithGroupsCreate(dialog);
  if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
  for (int i = 0; i < kPictures; ++i) {
    g_box.pictures[i] = LoadBitmapA(ModuleResourceInstance(), kPictureNames[i]);
    if (g_box.pictures[i]) SetBmpBackColor(dialog, g_box.pictures[i]);
  }
  for (const TextCombo& c : kCombos) {
    ComboHistoryLoad(dialog, c.control, c.section, kHistoryFile);
    SendDlgItemMessageA(dialog, c.control, CB_LIMITTEXT, static_cast<WPARAM>(c.size - 1), 0);
  }
  SendDlgItemMessageA(dialog, 6025, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dialog, 6028, EM_LIMITTEXT, 15, 0);
  AllShow(dialog);
  g_box.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  for (int id = 32201; id <= 32205; ++id) SetToolTipWindow(&g_box.tips, dialog, id, 15002, 0);
  for (int id = 32301; id <= 32305; ++id) SetToolTipWindow(&g_box.tips, dialog, id, 15001, 0);
  const int tips[][2] = {{6002, 5046}, {6010, 5047}, {6015, 5048}, {6019, 5049}, {6035, 5050}, {32314, 550}, {6048, 554}};
  for (const auto& t : tips) SetToolTipWindow(&g_box.tips, dialog, t[0], t[1], 0);
}

void Destroy() {
  for (HBITMAP& picture : g_box.pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

// The three name pairs of the picker: the user's, the project header's and the current
// field header's; the headers keep the "Controller" and "Boss" role names where the
// project manager writes them.
struct NamePair {
  std::string boss, controller;
};
constexpr size_t kRoleWidth = 31;
constexpr size_t kProjectControllerAt = 126, kProjectBossAt = 219;
constexpr size_t kFieldControllerAt = 144, kFieldBossAt = 237;
static_assert(kProjectBossAt + kRoleWidth <= sizeof(ProjectHeaderRecord));
static_assert(kFieldBossAt + kRoleWidth <= sizeof(FieldHeaderRecord));
constexpr int kProjectUnit = 0;

NamePair PairOf(int which) {
  NamePair pair;
  if (which == 0) {
    if (const Ell* ell = ModuleEll()) {
      pair.boss = Bounded(ell->Identification.Boss, sizeof ell->Identification.Boss);
      pair.controller = Bounded(ell->Identification.Controller, sizeof ell->Identification.Controller);
    }
    return pair;
  }
  // The headers as the open project stores them now: the box can be opened before any
  // field of this module's run has been.
  if (ProjectState().projectOpen) {
    if (which == 1) ProjectHeaderRead(kProjectUnit);
    else FieldHeaderRead(kProjectUnit);
  }
  const char* header = which == 1 ? reinterpret_cast<const char*>(&ProjectHeader())
                                  : reinterpret_cast<const char*>(&CurrentFieldHeader());
  pair.boss = Bounded(header + (which == 1 ? kProjectBossAt : kFieldBossAt), kRoleWidth);
  pair.controller = Bounded(header + (which == 1 ? kProjectControllerAt : kFieldControllerAt), kRoleWidth);
  return pair;
}

void PairTake(int which) { RealizationPairTake(g_box.working, which); }

}  // namespace

std::string RealizationFieldNotInUseText(int field) {
  const Ell* ell = ModuleEll();
  std::string text;
  if (ell && ell->SystemPaths) {
    const char* label = reinterpret_cast<const char*>(ell->SystemPaths) + kPathsProjectName;
    text.assign(label, strnlen(label, kPathsProjectNameSize));
  }
  text += " =";
  if (field >= 1 && field <= 254) {
    const char* name = ProjectFieldNames().designation[field - 1];
    text.append(name, strnlen(name, sizeof ProjectFieldNames().designation[0]));
  }
  return text;
}

void RealizationPairTake(PlanNatureRealization& w, int which) {
  const NamePair pair = PairOf(which);
  // The designer's press takes the pair as its source holds it, a name it lacks too.
  TextSet(w.Boss, sizeof w.Boss, pair.boss.c_str());
  TextSet(w.Controller, sizeof w.Controller, pair.controller.c_str());
}

void RealizationSignsRepair(PlanNatureRealization& w) {
  if (!w.SignDelete[1] && !w.SignDelete[2] && (!w.SignDelete[5] || !w.SignDelete[4])) w.SignDelete[1] = 1;
  if (!w.SignDelete[3] && !w.SignDelete[4]) w.SignDelete[3] = 1;
}

void RealizationCostCodeRepair(PlanNatureRealization& w) {
  if (!w.CostCode[1] && !w.CostCode[2] && !w.CostCode[3] && !w.CostCode[4]) w.CostCode[1] = 1;
}

void RealizationFixedRepair(PlanNatureRealization& w) {
  if (!w.Fixed[1] && !w.Fixed[2]) w.Fixed[1] = 1;
}

INT_PTR CALLBACK RealizationPlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The field list takes the box's end for its columns: the pictures go first.
  if (message == WM_DESTROY) Destroy();
  INT_PTR result = FALSE;
  // The field group window beside the list, the column reset it takes part in, and its
  // close with the box, before what every box with the list shares.
  if (message != WM_INITDIALOG && FieldListBoxGroupMessage(dialog, message, wParam)) return TRUE;
  if (FieldListBoxCommonMessage(dialog, message, wParam, lParam, &g_box.tips, &result)) return result;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    default: return FALSE;
  }
}

INT_PTR CALLBACK RealizationStampSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (int which = 0; which < 3; ++which) {
        const NamePair pair = PairOf(which);
        const int first = which == 0 ? 32101 : which == 1 ? 32103 : 32106;
        SetDlgItemTextA(dialog, first, pair.boss.c_str());
        SetDlgItemTextA(dialog, first + 1, pair.controller.c_str());
      }
      return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kStampHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: PairTake(0); EndDialog(dialog, 1); return TRUE;
        case 32105: PairTake(1); EndDialog(dialog, 1); return TRUE;
        case 32108: PairTake(2); EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void OpenRealizationPlanBox(HWND parent) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return;
  HBITMAP picture = FieldMarksTake(settings);
  const INT_PTR kind = DialogBoxParamA(ModuleResourceInstance(), "Realization_Plan_Box", parent, RealizationPlanDlgProc, 0);
  FieldMarksForRun();
  if (kind > 0) RunRealizationPlan(static_cast<int32_t>(kind));
  FieldMarksGiveBack(settings, picture);
}
