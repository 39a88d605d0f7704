// The device type change check, its comparison dialogs and the redirection of pairs.
#include "devices/type_change_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "devices/symbol_part_draw.h"
#include "devices/type_change_rows.h"
#include "frame/ell.h"
#include "raster/base/module_run.h"
#include "devices/module_settings.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/name_lists.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "plans/box_layout_preview.h"
#include "qualified_db.h"
#include "settings/circuit_option_boxes.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_settings.h"
#include "volmarkmain.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kSection[] = "DeviceTypeChange";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kProjectSymbolUnit = 4;
constexpr int32_t kQualifiedBase = 2048;
constexpr int32_t kPartList = 1663;
constexpr int32_t kAlwaysBox = 32102, kModeButton = 32103;
constexpr int32_t kDialogAlways = 32112, kRedirectButton = 32122, kDialogModeButton = 32123;
constexpr int32_t kHelp = 2082;
constexpr int32_t kQuestionTopic = 282, kDialogTopic = 280, kRedirectTopic = 281;
constexpr int32_t kLookAlwaysText = 457;
constexpr int32_t kColumns = 10;
constexpr int32_t kCheckMode = 1;

TypeChangeComparison& C() { return TypeChangeComparisonState(); }
TypeChangeMatch& M() { return TypeChangeMatchState(); }

ListControlDesc* ListRecord(bool redirect) {
  static const int32_t kWidths[kColumns] = {82, 164, 220, 92, 55, 55, 82, 164, 220, 92};
  static ListControlDesc records[2] = {ListCtrlRecordMake("DeviceTypeChangeLis", kColumns, 21081, kPartList, kWidths),
                                       ListCtrlRecordMake("DeviceTypeChangeLisR", kColumns, 21081, kPartList, kWidths)};
  return &records[redirect ? 1 : 0];
}

void HelpShow(int32_t topic) {
  HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void AlwaysRead() {
  TypeChangeComparison& c = C();
  if (c.alwaysRead) return;
  int32_t bits = 0;
  SettingFlagExchange(kSection, "AlwaysCheck", '-', &bits, 0, 1);
  SettingFlagExchange(kSection, "AlwaysLook", '-', &bits, 0, 2);
  c.always[0] = bits & 1 ? 1 : 0;
  c.always[1] = bits & 2 ? 1 : 0;
  c.alwaysSaved[0] = c.always[0];
  c.alwaysSaved[1] = c.always[1];
  c.alwaysRead = true;
}

int32_t& Always(int32_t mode) { return C().always[mode == kCheckMode ? 1 : 0]; }

// --- the type change mode settings ---

// The settings library's box edits the four switches and writes those that changed; the
// module takes what it stored.
int32_t TypeChangeModeBox(HWND owner) {
  TypeChangeSettingsRead();
  TypeChangeMatch& m = M();
  if (settings::DeviceTypeChangeModeBoxOpen(owner) != IDOK) return 0;
  const int32_t stored = settings::DeviceTypeChangeModeFlags();
  if (stored < 0 || stored == m.settings) return 0;
  m.settings = stored;
  return 1;
}

// --- the short question ---

int32_t g_questionMode = 1;

INT_PTR CALLBACK QuestionProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckDlgButton(box, kAlwaysBox, Always(g_questionMode) ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_HELP: HelpShow(kQuestionTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(box, 1); return TRUE;
        case 6: EndDialog(box, 6); return TRUE;
        case IDCANCEL: EndDialog(box, 0); return TRUE;
        case 7: EndDialog(box, 2); return TRUE;
        case kAlwaysBox: Always(g_questionMode) ^= 1; return TRUE;
        case kModeButton:
          if (TypeChangeModeBox(box)) EndDialog(box, 7);
          return TRUE;
        case kHelp: HelpShow(kQuestionTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// --- the comparison dialogs ---

HWND g_list = nullptr;
bool g_redirect = false;
int32_t g_redirectChoice = -1;

constexpr int32_t kOldLogo = 4104, kNewLogo = 4109, kOldSheet = 4103, kNewSheet = 4108;

ManufacturerReference Reference(bool old) {
  ManufacturerReference reference{};
  std::memcpy(&reference, old ? TypeChangeDevice().record.manufacturer : TypeChangeNewTypeData().manufacturer,
              sizeof reference);
  return reference;
}

int32_t TypeId(bool old) { return old ? TypeChangeDevice().record.typeNumber : TypeChangeNewTypeData().catalogueType; }

bool OkAllowed() {
  const TypeChangeComparison& c = C();
  for (int32_t i = 0; i < M().oldCount; ++i)
    if (c.oldTable[i].symbolNumber > 0 && c.oldTable[i].placed > 0 && M().oldTarget[i] < 0) return false;
  return true;
}

void PanelsAndList(HWND dialog, bool redirect) {
  ShowTypeChangeComparison(dialog);
  g_list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), ListRecord(redirect), kUserList);
  // One row per symbol index of either type (the device list's rows of a type change,
  // from the comparison's own counts).
  const int32_t rows = std::min<int32_t>(std::max(M().oldCount, M().newCount), kTypeChangeParts);
  const int32_t part = redirect ? C().current : C().currentPart;
  ListCtrlRowsReset(g_list, ListRecord(redirect), rows, part >= 0 && part < rows ? part : 0);
}

int32_t SelectedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

void MainSelection(HWND dialog) {
  const int32_t row = SelectedRow(g_list);
  const bool redirectable = row >= 0 && row < M().oldCount && C().oldTable[row].placed > 0 &&
                            (C().oldMatrix[row].rowByte & kPairAmbiguous);
  EnableWindow(GetDlgItem(dialog, kRedirectButton), redirectable);
  if (row >= 0) C().current = row;
}

INT_PTR CALLBACK ComparisonProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_redirect = lParam != 0;
      PanelsAndList(dialog, g_redirect);
      CheckDlgButton(dialog, kDialogAlways, Always(C().lookMode ? 0 : 1) ? BST_CHECKED : BST_UNCHECKED);
      if (C().lookMode && !g_redirect) {
        char text[128] = "";
        LoadStringA(ModuleResourceInstance(), kLookAlwaysText, text, sizeof text);
        if (text[0]) SetDlgItemTextA(dialog, kDialogAlways, text);
      }
      if (g_redirect) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      else EnableWindow(GetDlgItem(dialog, IDOK), OkAllowed());
      EnableWindow(GetDlgItem(dialog, kRedirectButton), FALSE);
      return TRUE;
    }
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(14 * C().largestTerminals + 2);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kOldLogo) || item->CtlID == static_cast<UINT>(kNewLogo)) {
        const bool old = item->CtlID == static_cast<UINT>(kOldLogo);
        DrawManufacturerLogoButton(dialog, static_cast<int32_t>(item->CtlID), Reference(old), 5, TypeId(old));
        return TRUE;
      }
      TypeChangeRowDraw(item, g_list, ListRecord(g_redirect), g_redirect ? 1 : 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kPartList)) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const int32_t row = SelectedRow(g_list);
        if (row >= kTypeChangeParts) MessageBeep(0);
        if (g_redirect) {
          g_redirectChoice = row;
          const bool allowed = row >= 0 && row < M().newCount && C().newMatrix[row].pair[C().current] != 0;
          EnableWindow(GetDlgItem(dialog, IDOK), allowed);
        } else {
          MainSelection(dialog);
        }
      } else if (n->code == NM_DBLCLK && !g_redirect) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(n);
        if ((click->iSubItem == 4 || click->iSubItem == 5) && IsWindowEnabled(GetDlgItem(dialog, kRedirectButton)))
          PostMessageA(dialog, WM_COMMAND, kRedirectButton, 0);
      }
      return TRUE;
    }
    case WM_HELP: HelpShow(g_redirect ? kRedirectTopic : kDialogTopic); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != 1006) return FALSE;
      ListCtrlColumnWidthsSet(g_list, ListRecord(g_redirect)->storedWidths, kColumns);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 7: EndDialog(dialog, 2); return TRUE;
        case kDialogAlways: Always(C().lookMode ? 0 : 1) ^= 1; return TRUE;
        case kRedirectButton: {
          HWND list = g_list;
          RedirectTypeChangePair(dialog);
          g_list = list;
          g_redirect = false;
          EnableWindow(GetDlgItem(dialog, IDOK), OkAllowed());
          InvalidateRect(g_list, nullptr, FALSE);
          return TRUE;
        }
        case kDialogModeButton:
          if (TypeChangeModeBox(dialog)) EndDialog(dialog, 4);
          return TRUE;
        case kOldSheet:
        case kNewSheet:
          GetQualifiedDataBase_Property(dialog, Reference(LOWORD(wParam) == kOldSheet), 5, LOWORD(wParam));
          return TRUE;
        case kHelp: HelpShow(g_redirect ? kRedirectTopic : kDialogTopic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_list, ListRecord(g_redirect), kUserList); return FALSE;
    default: return FALSE;
  }
}

// The name of a symbol from its database (nothing for 0 or less).
void SymbolNameRead(ApparatusSymbolRecord& record) {
  std::memset(record.terminalList, 0, sizeof record.terminalList);
  const int32_t number = record.symbolNumber;
  if (number <= 0) return;
  const int32_t unit = number > kQualifiedBase ? UnitNumber_From_SymbolNumber(kProjectSymbolUnit, number, 0) : kProjectSymbolUnit;
  char name[37] = {};
  if (unit > 0 && DataBaseNameRead(unit, 1, SymbolNumber_From_SymbolNumber(number), name, 36) >= 0)
    std::memcpy(record.terminalList, name, sizeof record.terminalList);
}

// The connection geometry of the record's symbol for a variant.
void GeometryLoad(ApparatusSymbolRecord& record, int32_t variant, bool withCountAndLooks) {
  // A symbol without a frame keeps zero geometry.
  SymbolDataRecord frame{};
  const int32_t number = record.symbolNumber;
  const int32_t unit = number > kQualifiedBase ? UnitNumber_From_SymbolNumber(kProjectSymbolUnit, number, 0) : kProjectSymbolUnit;
  if (unit > 0) CircuitSymbolFrameLoad(unit, 1, SymbolNumber_From_SymbolNumber(number), &frame);
  const int32_t v = std::clamp(variant, 0, 3);
  record.rotation = static_cast<int16_t>(v);
  if (withCountAndLooks) {
    record.terminalTextCount = std::clamp<int16_t>(frame.terminalCount, 0, 16);
    // The module's current looks: the default designation visibility, no label layout.
    record.designationMark = static_cast<int8_t>(SymbolPartDefaultVisibility());
    record.pageNumberMark = 0;
    record.labelBits = 0;
  }
  record.frame[0] = frame.x1[v];
  record.frame[1] = frame.y1[v];
  record.frame[2] = frame.x2[v];
  record.frame[3] = frame.y2[v];
  // The record's text places are unaligned packed fields: write them byte-wise, never through a float pointer.
  const auto place = [](void* out, void* alignment, const SymbolTextPlace& p) {
    const float values[3] = {p.x, p.y, p.angle};
    const int16_t align = p.alignment;
    std::memcpy(out, values, sizeof values);
    std::memcpy(alignment, &align, sizeof align);
  };
  place(record.designation, &record.designationAlignment, frame.designation[v]);
  place(record.pageNumberText, &record.pageNumberAlignment, frame.reference[v]);
  place(record.freeTextPosition, &record.freeTextAlignment, frame.typeText[v]);
  for (int32_t k = 0; k < 16; ++k) {
    ApparatusTerminalText& t = record.terminalText[k];
    t.pointX = frame.terminal[k].point[v][0];
    t.pointY = frame.terminal[k].point[v][1];
    t.textX = frame.terminal[k].label[v].x;
    t.textY = frame.terminal[k].label[v].y;
    t.textAngle = frame.terminal[k].label[v].angle;
    t.alignment = frame.terminal[k].label[v].alignment;
  }
}

// --- symbol or box parts ---

constexpr int32_t kSymbolsRadio = 32101, kBoxesRadio = 32102, kSettingsButton = 32135;
constexpr int32_t kFixed = 1, kBoxes = 4;
constexpr int32_t kChoiceTopic = 402;

struct SymbolOrBoxLevels {
  int32_t project = 0;  // 0: not fixed (a project of an older kind never fixes it)
  int32_t user = 0;
};

SymbolOrBoxLevels LevelsRead() {
  const FieldProjectState& project = FieldProject();
  const Ell* ell = ModuleEll();
  const int32_t kind = ell ? ell->ProjectDataVersion : project.versionCode;
  SymbolOrBoxLevels levels;
  levels.project = kind == 39 ? SymbolOrBoxSetting(0, kind, project.dataDirectory) : 0;
  levels.user = SymbolOrBoxSetting(1, kind, project.dataDirectory);
  return levels;
}

int32_t g_boxChoice = 0;

void ChoiceShow(HWND box) {
  const SymbolOrBoxLevels levels = LevelsRead();
  const int32_t fixed = (levels.project & kFixed) ? levels.project : (levels.user & kFixed) ? levels.user : 0;
  if (fixed) g_boxChoice = fixed & kBoxes;
  CheckRadioButton(box, kSymbolsRadio, kBoxesRadio, g_boxChoice ? kBoxesRadio : kSymbolsRadio);
  EnableWindow(GetDlgItem(box, kSymbolsRadio), fixed == 0);
  EnableWindow(GetDlgItem(box, kBoxesRadio), fixed == 0);
}

INT_PTR CALLBACK ChoiceProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      if (const Ell* ell = ModuleEll())
        if (HBITMAP bitmap = LoadBitmapA(ell->ResourceInstance, "SetUpTool"))
          SendDlgItemMessageA(box, kSettingsButton, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
      ChoiceShow(box);
      return TRUE;
    }
    case WM_HELP: HelpShow(kChoiceTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSymbolsRadio: g_boxChoice = 0; return TRUE;
        case kBoxesRadio: g_boxChoice = kBoxes; return TRUE;
        case kSettingsButton:
          ModuleSettingsBox(box);
          ChoiceShow(box);
          return TRUE;
        case IDOK: EndDialog(box, 6); return TRUE;
        case IDCANCEL: EndDialog(box, 2); return TRUE;
        case kHelp: HelpShow(kChoiceTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

HWND TypeChangeComparisonShow(HWND dialog) {
  PanelsAndList(dialog, false);
  return g_list;
}

ListControlDesc* TypeChangeComparisonList() { return ListRecord(false); }

int32_t DeviceTypeChangeModeBox(HWND owner) { return TypeChangeModeBox(owner); }

int32_t ChooseSymbolOrBoxParts(HWND owner) {
  const SymbolOrBoxLevels levels = LevelsRead();
  if (levels.project & kFixed) return (levels.project & kBoxes) ? 7 : 6;
  if ((levels.user & kFixed) || !owner) return (levels.user & kBoxes) ? 7 : 6;
  g_boxChoice = levels.user & kBoxes;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "OnlySymbolBoxPartUsedBox", owner, ChoiceProc, 0);
  if (answer != 6) return 2;
  const SymbolOrBoxLevels after = LevelsRead();
  if ((after.project & kFixed)) return (after.project & kBoxes) ? 7 : 6;
  if ((after.user & kFixed)) return (after.user & kBoxes) ? 7 : 6;
  const int32_t chosen = (after.user & kFixed) | (g_boxChoice ? kBoxes : 2);
  if (chosen != after.user) {
    const FieldProjectState& project = FieldProject();
    const Ell* ell = ModuleEll();
    SymbolOrBoxSettingWrite(1, after.user, chosen, ell ? ell->ProjectDataVersion : project.versionCode,
                            project.dataDirectory);
  }
  return g_boxChoice ? 7 : 6;
}

TypeChangeNewType& TypeChangeNewTypeData() {
  static TypeChangeNewType type;
  return type;
}

TypeChangeComparison& TypeChangeComparisonState() {
  static TypeChangeComparison state;
  return state;
}

ApparatusStore& TypeChangeDevice() { return C().device ? *C().device : Apparatus(); }

uint8_t PairQualityCode(uint8_t pair) {
  if (pair & kPairSameNumber) return 0;
  if (pair & kPairSameClass) return 1;
  if (pair & kPairSameShape) return 2;
  for (uint8_t bit : {kShiftLeft, kShiftRight, kShiftUp, kShiftDown})
    if (pair & bit) return bit;
  return 0;
}

int32_t TypeChangeAlwaysFlag(int32_t mode) {
  AlwaysRead();
  return Always(mode);
}

void TypeChangeAlwaysFlagsSave() {
  TypeChangeComparison& c = C();
  const char* keys[2] = {"AlwaysCheck", "AlwaysLook"};
  for (int32_t i = 0; i < 2; ++i) {
    if (c.always[i] == c.alwaysSaved[i]) continue;
    int32_t bits = c.always[i];
    SettingFlagExchange(kSection, keys[i], '-', &bits, 1, 1);
    c.alwaysSaved[i] = c.always[i];
  }
}

int32_t TypeChangeComparisonBuild(const ApparatusStore& device) {
  TypeChangeComparison& c = C();
  try {
    c.oldTable.assign(kTypeChangeParts, ApparatusSymbolRecord{});
    c.newTable.assign(kTypeChangeParts, ApparatusSymbolRecord{});
    c.oldMatrix.assign(kTypeChangeParts, SymbolComparisonEntry{});
    c.newMatrix.assign(kTypeChangeParts, SymbolComparisonEntry{});
  } catch (...) {
    TypeChangeComparisonFree();
    return 1;
  }
  const TypeChangeNewType& type = TypeChangeNewTypeData();
  int16_t count = 0;
  if (type.symbolList.size() >= 2) std::memcpy(&count, type.symbolList.data(), 2);
  const int32_t fits = type.symbolList.size() > kTypeListFirst
                           ? static_cast<int32_t>((type.symbolList.size() - kTypeListFirst) / kTypeListEntry)
                           : 0;
  const int32_t newCount = std::clamp<int32_t>(std::min<int32_t>(count, fits), 0, kTypeChangeParts);
  for (int32_t i = 0; i < newCount; ++i) {
    const uint8_t* entry = type.symbolList.data() + kTypeListFirst + kTypeListEntry * i;
    ApparatusSymbolRecord& r = c.newTable[i];
    int16_t terminals = 0;
    std::memcpy(&r.symbolNumber, entry + 214, 2);
    std::memcpy(&terminals, entry + 212, 2);
    r.terminalTextCount = std::clamp<int16_t>(terminals, 0, 16);
    for (int32_t k = 0; k < r.terminalTextCount; ++k) {
      std::memset(r.terminalText[k].text, 0, sizeof r.terminalText[k].text);
      std::memcpy(r.terminalText[k].text, entry + 36 + 11 * k, strnlen(reinterpret_cast<const char*>(entry + 36 + 11 * k), 8));
    }
    std::memcpy(r.freeText, entry + 216, sizeof r.freeText);
    r.freeText[sizeof r.freeText - 1] = 0;
    const int16_t keep = r.terminalTextCount;
    GeometryLoad(r, 0, false);
    r.terminalTextCount = keep;
    SymbolNameRead(r);
  }
  const int32_t oldCount = std::clamp<int32_t>(device.record.symbolCount, 0, kTypeChangeParts);
  c.largestTerminals = 8;
  for (int32_t i = 0; i < oldCount; ++i) {
    c.oldTable[i] = device.symbols.symbol[i];
    LoadSymbolConnectionGeometry(c.oldTable.data(), i, 0);
    SymbolNameRead(c.oldTable[i]);
    c.largestTerminals = std::max<int32_t>(c.largestTerminals, c.oldTable[i].terminalTextCount);
  }
  TypeChangeMatch& m = M();
  m.oldParts = c.oldTable.data();
  m.oldCount = oldCount;
  m.newParts = c.newTable.data();
  m.newCount = newCount;
  m.oldEntries = c.oldMatrix.data();
  m.newEntries = c.newMatrix.data();
  return 0;
}

void TypeChangeComparisonFree() {
  TypeChangeComparison& c = C();
  c.oldTable = {};
  c.newTable = {};
  c.oldMatrix = {};
  c.newMatrix = {};
}

void LoadSymbolConnectionGeometry(ApparatusSymbolRecord* table, int32_t index, int32_t variant) {
  if (!table || index < 0 || index >= kTypeChangeParts) return;
  GeometryLoad(table[index], variant, true);
}

void RefreshPlacedSymbolGeometry(ApparatusSymbolBlock& symbols, int32_t count) {
  const int32_t parts = std::clamp<int32_t>(count, 0, kApparatusSymbols);
  for (int32_t i = 0; i < parts; ++i) {
    ApparatusSymbolRecord& record = symbols.symbol[i];
    if (record.placed <= 0) continue;
    const int16_t terminals = record.terminalTextCount;
    GeometryLoad(record, record.rotation, false);
    record.terminalTextCount = terminals;
  }
}

int32_t DeviceTypeChangeCheck(HWND owner, int32_t mode) {
  TypeChangeComparison& c = C();
  c.owner = owner;
  c.cancelled = c.repeat = 0;
  AlwaysRead();
  if (!Always(mode)) {
    g_questionMode = mode;
    const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(),
                                           mode == kCheckMode ? "CheckDeviceTypeChangeBox" : "LookDeviceTypeChangeBox",
                                           owner, QuestionProc, 0);
    if (answer >= 1) TypeChangeAlwaysFlagsSave();
    switch (answer) {
      case 2: c.cancelled = 1; return 1;
      case 7: c.repeat = 1; return 1;
      case 6: return 0;
      case 1: break;
      default: return 1;
    }
  }
  // The old side is the device as it is; the passes the settings choose run again on
  // the comparison's own tables.
  TypeChangeMatch saved = M();
  if (TypeChangeComparisonBuild(TypeChangeDevice()) != 0) {
    M() = saved;
    return 0;
  }
  TypeChangeMatch& m = M();
  for (int32_t i = 0; i < kTypeChangeParts; ++i) {
    m.oldTarget[i] = saved.oldTarget[i];
    m.newOld[i] = saved.newOld[i];
    m.oldUnassigned[i] = saved.oldUnassigned[i];
    m.newSymbol[i] = saved.newSymbol[i];
    m.oldKind[i] = saved.oldKind[i];
  }
  if (LoadCatalogueIds() == 0) {
    LoadOldSymbolFrames();
    if (m.settings & kMatchFrameId) {
      MatchPartsByTerminalNames();
      if (m.settings & kMatchFrameSame) {
        MatchPartsByFrameShape();
        if (m.settings & kMatchFrameReference) MatchPartsByRotatedShape();
      }
    }
    TransferPartPlacements();
  }
  for (int32_t i = 0; i < m.oldCount; ++i)
    c.quality[i] = m.oldTarget[i] >= 0 ? PairQualityCode(c.oldMatrix[i].pair[m.oldTarget[i]]) : 0;
  for (int32_t j = 0; j < m.newCount; ++j)
    c.newMatrix[j].rowByte = m.newOld[j] >= 0 ? PairQualityCode(c.newMatrix[j].pair[m.newOld[j]]) : 0;
  ManufacturerReference reference{};
  GetSelectedQualifiedDataBase_ManufacturerUnit(owner, 5, &reference);
  c.lookMode = mode == 0 ? 1 : 0;
  ApparatusRecord& record = TypeChangeDevice().record;
  const int16_t firstAppended = record.groupType[0];
  record.groupType[0] = 0;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "DeviceTypeChangeBox", owner, ComparisonProc, 0);
  record.groupType[0] = firstAppended;
  int32_t result = 1;
  if (answer >= 1) TypeChangeAlwaysFlagsSave();
  if (answer == 2) c.cancelled = 1;
  if (answer == 4) c.repeat = 1;
  if (answer == 1) result = 0;
  // The pairs found stay with the correspondence; the tables go.
  saved = M();
  TypeChangeComparisonFree();
  M() = saved;
  M().oldParts = M().newParts = nullptr;
  M().oldEntries = M().newEntries = nullptr;
  return result;
}

void CopyPlacementToNewSymbol(int32_t n, int32_t o) {
  TypeChangeMatch& m = M();
  if (n < 0 || n >= m.newCount || !m.newParts) return;
  ApparatusSymbolRecord& to = m.newParts[n];
  const int32_t terminals = std::clamp<int32_t>(to.terminalTextCount, 0, 16);
  to.placed = to.page = to.column = to.row = 0;
  to.kept4 = 0;
  to.kept6 = 0;
  to.rotation = 0;
  to.designationMark = 0;
  to.pageNumberMark = 0;
  to.kept641 = 0;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&to);
  std::memset(bytes + 642, 0, 98);
  std::memset(to.nominalText, 0, sizeof to.nominalText);
  to.labelBits = 0;
  for (int32_t k = 0; k < terminals; ++k) std::memset(to.terminalLabel[k], 0, sizeof to.terminalLabel[k]);
  if (o < 0 || o >= m.oldCount) return;
  const ApparatusSymbolRecord& from = m.oldParts[o];
  if (from.placed > 0) {
    to.placed = from.placed;
    to.page = from.page;
    to.column = from.column;
    to.row = from.row;
  }
  to.kept4 = from.kept4;
  to.kept6 = from.kept6;
  to.rotation = from.rotation;
  to.designationMark = from.designationMark;
  to.pageNumberMark = from.pageNumberMark;
  to.kept641 = from.kept641;
  std::memcpy(bytes + 642, reinterpret_cast<const uint8_t*>(&from) + 642, 98);
  std::memcpy(to.nominalText, from.nominalText, sizeof to.nominalText);
  to.labelBits = from.labelBits;
  const int32_t fromTerminals = std::clamp<int32_t>(from.terminalTextCount, 0, 16);
  for (int32_t k = 0; k < fromTerminals; ++k) std::memcpy(to.terminalLabel[k], from.terminalLabel[k], sizeof to.terminalLabel[k]);
}

void RedirectPairApply(int32_t o, int32_t n) {
  TypeChangeMatch& m = M();
  TypeChangeComparison& c = C();
  if (o < 0 || o >= m.oldCount || n < 0 || n >= m.newCount || !m.newEntries || !m.oldEntries) return;
  const int32_t p = m.newOld[n], q = m.oldTarget[o];
  if (p == o || m.newEntries[n].pair[o] == 0) return;
  if (q >= 0 && m.newOld[q] >= 0) {
    m.newOld[q] = -1;
    m.oldTarget[o] = -1;
    CopyPlacementToNewSymbol(q, -1);
  }
  if (p >= 0) {
    m.oldTarget[p] = static_cast<int16_t>(q);
    if (q >= 0) {
      m.newOld[q] = static_cast<int16_t>(p);
      CopyPlacementToNewSymbol(q, p);
    }
  }
  m.oldTarget[o] = static_cast<int16_t>(n);
  m.newOld[n] = static_cast<int16_t>(o);
  c.quality[o] = PairQualityCode(m.oldEntries[o].pair[n]);
  m.newEntries[n].rowByte = n < kTypeChangeParts ? PairQualityCode(m.newEntries[n].pair[o]) : 0;
  if (p >= 0) c.quality[p] = q >= 0 ? PairQualityCode(m.oldEntries[p].pair[q]) : 0;
  if (q >= 0) m.newEntries[q].rowByte = p >= 0 ? PairQualityCode(m.newEntries[q].pair[p]) : 0;
  CopyPlacementToNewSymbol(n, o);
}

void RedirectTypeChangePair(HWND owner) {
  g_redirectChoice = -1;
  HWND mainList = g_list;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "RedirectDeviceTypeChangeBox", owner, ComparisonProc, 1);
  g_list = mainList;
  if (answer != 1 || g_redirectChoice < 0) return;
  RedirectPairApply(C().current, g_redirectChoice);
  ListCtrlRedrawVisible(g_list);
}

void ShiftSymbolOrigin(ApparatusSymbolBlock& symbols, int32_t index) {
  if (index < 0 || index >= kApparatusSymbols) return;
  ApparatusSymbolRecord& part = symbols.symbol[index];
  uint8_t& shift = reinterpret_cast<uint8_t*>(&part)[2517];
  if (shift < kShiftLeft || part.placed <= 0) {
    shift = 0;
    return;
  }
  // The one-cell step of each code, for variant 0; each variant turns it a quarter.
  int32_t dc = 0, dr = 0;
  if (shift == kShiftLeft) dc = 1;
  else if (shift == kShiftRight) dc = -1;
  else if (shift == kShiftUp) dr = 1;
  else dr = -1;
  const int32_t variant = part.rotation & 3;
  for (int32_t v = 0; v < variant; ++v) {
    const int32_t turnedColumn = dr, turnedRow = -dc;
    dc = turnedColumn;
    dr = turnedRow;
  }
  const int32_t column = part.column + dc, row = part.row + dr;
  if (column >= 0 && column < logical::kLogicalColumns && row >= 0 && row < logical::kLogicalRows) {
    ApplDllVezMu* host = ModuleHost();
    if (int32_t* word = logical::LogicalWordRef(1, part.column, part.row)) *word &= ~static_cast<int32_t>(raster::kCellOrigin);
    if (host) host->ChangeCountWord = 2;
    part.column = static_cast<int16_t>(column);
    part.row = static_cast<int16_t>(row);
    if (int32_t* word = logical::LogicalWordRef(1, column, row)) *word |= static_cast<int32_t>(raster::kCellOrigin);
    if (host) host->ChangeCountWord = 2;
  }
  shift = 0;
}
