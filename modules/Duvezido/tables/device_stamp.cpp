// The device stamp: its settings kept in the user settings, the dialog with the live
// preview and the state of the sheets already placed, and the placing, either anew at
// points given or as an update of every placed sheet where it lies.
#include "tables/device_stamp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "designation.h"
#include "drawing_settings_record.h"
#include "base/duvezido_module_state.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "dialog_place.h"
#include "plans/technical_plan_pages.h"
#include "layout/layout_removal.h"
#include "message_box.h"
#include "stores/catalogues.h"
#include "frame/previews.h"
#include "frame/user_settings.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paste_buffer.h"
#include "cableentry/layout_scale.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "pointfiles/point_files.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/project_state.h"
#include "logicalnodes/table_kit.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCommand = IDM_DUVEZIDO_DEVICE_STAMP;
constexpr char kSection[] = "KeszulekBelyeg", kInnerSection[] = "KeszulekBelyeg2";
enum : int {
  kPlace = 6, kDivided = 1823, kDefaults = 4001, kPlaceAnew = 4002, kUpdate = 4003, kPartCombo = 12006,
  kAutoCount = 12009, kFixedCount = 12010, kCountEdit = 12011, kCountUp = 12012, kCountDown = 12013,
  kAutoWidths = 12014, kFixedWidths = 12015, kFrameLine = 12019, kInnerLine = 12020, kHeaderText = 12021,
  kRowText = 12022, kHeadEdit = 12024, kRowEdit = 12027, kPlanMarkEdit = 32103, kTypeEdit = 32106,
  kNominalEdit = 32109, kNameEdit = 32112, kStatusEdit = 32115, kPlanMarkShown = 32101, kTypeShown = 32104,
  kNominalShown = 32107, kNameShown = 32110, kStatusShown = 32113, kCharacteristics = 32207, kPreview = 1673,
  kStatusText = 10502, kGoToPage = 10504, kHelpButton = 2082, kOwnOn = 4004, kOwnOff = 4005, kToUser = 4006,
  kFromUser = 4007, kDefaultSize = 397,
};
// Texts of the electrical string table, the tooltips of the copy buttons and of the
// button to a sheet's page among them.
constexpr int32_t kNoSheet = 1538, kDefaultSizeText = 1536, kOnThisPage = 1545;
constexpr int32_t kFromUserTip = 1552, kToUserTip = 1553, kGoToTip = 1546;
// The module's texts.
constexpr int32_t kPartMessage = 722, kPrompt = 723, kPromptAgain = 724;
constexpr int32_t kDoneMessage = 114, kHelpTopic = 103;

struct StampRun {
  DeviceStampSettings entry{}, user{}, sheet{}, asRead{};
  int32_t placeStyle = 0, placeStyleRead = 0;
  bool settingsRead = false, dataUnchanged = false, scanned = false, showing = false;
  bool deleteFirst = false;
  int32_t statusText = kNoSheet;
  ToolTipList tips{};
  // The dialog's position and size in the user settings ("Point.X" .. "Size.Y") and its
  // rectangle as it opened, which the system menu's item gives back.
  bool windowRead = false;
  DialogPosRecord posWritten{}, pos{}, sizeWritten{}, size{};
  RECT opening{}, client{};
  bool placed = false;
  PlacedTable remembered{};
  bool rememberedSet = false;
};
StampRun& R() {
  static StampRun run;
  return run;
}
DeviceStampSettings& Current() { return DeviceSheet().current; }


// The ini keys with their fields and ranges.
struct IntKey {
  const char* key;
  int32_t DeviceStampSettings::* field;
  int32_t least, most;
};
struct DoubleKey {
  const char* key;
  double DeviceStampSettings::* field;
  double least, most;
};
constexpr IntKey kIntKeys[] = {
    {"Hasabszam", &DeviceStampSettings::autoColumns, 0, 1},   {"Hasabszamdb", &DeviceStampSettings::columnCount, 1, 3},
    {"Hasabszel", &DeviceStampSettings::autoWidths, 0, 1},    {"Keszuleknev", &DeviceStampSettings::nameShown, 0, 1},
    {"Keszulekkod", &DeviceStampSettings::statusShown, 0, 1}, {"Tobblap", &DeviceStampSettings::divided, 0, 1},
    {"FeatureHandling", &DeviceStampSettings::ownSettings, 0, 1},
    {"DeviceAttribution", &DeviceStampSettings::characteristicNames, 0, 1},
};
constexpr DoubleKey kDoubleKeys[] = {
    {"HeadSize", &DeviceStampSettings::headHeight, 2, 30},     {"Rowsize", &DeviceStampSettings::rowHeight, 2, 30},
    {"Tervjel", &DeviceStampSettings::planMarkWidth, 10, 100}, {"KeszulekTipus", &DeviceStampSettings::typeWidth, 10, 100},
    {"NevlegesAdat", &DeviceStampSettings::nominalWidth, 10, 100}, {"Megjegyzes", &DeviceStampSettings::nameWidth, 10, 100},
    {"Koltsegkod", &DeviceStampSettings::statusWidth, 10, 100},
};

// The value fields: the two heights and the five widths, the table column count.
enum Value : int32_t { kHead, kRow, kPlanMark, kType, kNominal, kName, kStatus, kCount };
constexpr logicalnodes::TableValueControl kValues[] = {
    {kHead, kHeadEdit, 12025, 12026},          {kRow, kRowEdit, 12028, 12029},
    {kPlanMark, kPlanMarkEdit, 32203, 32303},  {kType, kTypeEdit, 32206, 32306},
    {kNominal, kNominalEdit, 32209, 32309},    {kName, kNameEdit, 32212, 32312},
    {kStatus, kStatusEdit, 32215, 32315},      {kCount, kCountEdit, kCountUp, kCountDown},
};
// The fields lie packed: they are reached through their bytes.
void* ValueField(DeviceStampSettings& s, int32_t v) {
  void* fields[] = {&s.headHeight, &s.rowHeight, &s.planMarkWidth, &s.typeWidth, &s.nominalWidth, &s.nameWidth,
                      &s.statusWidth};
  return v >= 0 && v < kCount ? fields[v] : nullptr;
}
double Least(int32_t v) { return v == kCount ? 1 : v <= kRow ? 2 : 10; }
double Most(int32_t v) { return v == kCount ? 3 : v <= kRow ? 30 : 100; }
double ValueGet(const DeviceStampSettings& s, int32_t v) {
  if (v == kCount) return s.columnCount;
  return PackedLoad<double>(ValueField(const_cast<DeviceStampSettings&>(s), v));
}
// While typing a count is kept within 1 to 3 and a length at 1 or more: true when the
// typed number had to be corrected.
bool ValueSet(DeviceStampSettings& s, int32_t v, double number) {
  if (v == kCount) {
    s.columnCount = static_cast<int32_t>(std::clamp(std::lround(number), 1L, 3L));
    return number < 1 || number > 3;
  }
  PackedStore<double>(ValueField(s, v), std::max(number, 1.0));
  return number < 1;
}
bool ValueCorrect(DeviceStampSettings& s, int32_t v) {
  const double was = ValueGet(s, v), within = std::clamp(was, Least(v), Most(v));
  if (within == was) return false;
  if (v == kCount) s.columnCount = static_cast<int32_t>(within);
  else PackedStore<double>(ValueField(s, v), within);
  return true;
}
bool ValueStep(DeviceStampSettings& s, int32_t v, int32_t direction) {
  const double next = ValueGet(s, v) + direction * (v == kCount ? 1.0 : 0.5);
  if (next < Least(v) - 1e-9 || next > Most(v) + 1e-9) return false;
  if (v == kCount) s.columnCount = static_cast<int32_t>(next);
  else PackedStore<double>(ValueField(s, v), next);
  return true;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ValueShow(HWND dialog, const logicalnodes::TableValueControl& v) {
  R().showing = true;
  SetDlgItemTextA(dialog, v.edit, logicalnodes::TableValueText(ValueGet(Current(), v.value), v.value == kCount).c_str());
  R().showing = false;
}

void EnablesShow(HWND dialog) {
  const DeviceStampSettings& s = Current();
  const bool fixedCount = !s.autoColumns, fixedWidths = !s.autoWidths;
  Enable(dialog, kCountEdit, fixedCount);
  Enable(dialog, kCountUp, fixedCount && s.columnCount < 3);
  Enable(dialog, kCountDown, fixedCount && s.columnCount > 1);
  for (const logicalnodes::TableValueControl& v : kValues) {
    if (v.value < kPlanMark || v.value > kStatus) continue;
    const bool on = fixedWidths && (v.value != kName || s.nameShown) && (v.value != kStatus || s.statusShown);
    for (int id : {v.edit, v.up, v.down}) Enable(dialog, id, on);
  }
  Enable(dialog, kPartCombo, s.divided != 0);
}

}  // namespace

void DeviceStampControlsFill(HWND dialog) {
  const DeviceStampSettings& s = Current();
  for (const logicalnodes::TableValueControl& v : kValues) ValueShow(dialog, v);
  Check(dialog, kAutoCount, s.autoColumns);
  Check(dialog, kFixedCount, !s.autoColumns);
  Check(dialog, kAutoWidths, s.autoWidths);
  Check(dialog, kFixedWidths, !s.autoWidths);
  for (int id : {kPlanMarkShown, kTypeShown, kNominalShown}) {
    Check(dialog, id, true);
    Enable(dialog, id, false);
  }
  Check(dialog, kNameShown, s.nameShown);
  Check(dialog, kStatusShown, s.statusShown);
  Check(dialog, kCharacteristics, s.characteristicNames);
  Check(dialog, kDivided, s.divided);
  CheckRadioButton(dialog, kOwnOn, kOwnOff, s.ownSettings ? kOwnOn : kOwnOff);
  Enable(dialog, kToUser, s.ownSettings != 0);
  Enable(dialog, kFromUser, s.ownSettings != 0);
  EnablesShow(dialog);
}

void DeviceStampStatusShow(HWND dialog, ToolTipList* tips) {
  StampRun& r = R();
  r.statusText = PlacedTableStatus(DeviceSheet().sheetsExist, r.dataUnchanged,
                                 std::memcmp(&r.sheet, &Current(), sizeof r.sheet) == 0);
  PlacedTableStatusShow(dialog, r.statusText);
  // The state text is the tooltip of the preview and of the state picture.
  if (tips) {
    SetToolTipWindowTextKind(tips, GetDlgItem(dialog, kPreview), r.statusText, 1);
    SetToolTipWindowTextKind(tips, GetDlgItem(dialog, kStatusIconItem), r.statusText, 1);
  }
}

namespace {

void StatusShow(HWND dialog) { DeviceStampStatusShow(dialog, &R().tips); }

void Changed(HWND dialog) {
  EnablesShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  if (R().scanned) StatusShow(dialog);
}

const logicalnodes::TableValueActions kValueActions =
    logicalnodes::TableValueActionsOf<DeviceStampSettings, Current, ValueGet, ValueSet, ValueCorrect, ValueStep>(ValueShow, Changed);

void PlaceButtonShow(HWND dialog) {
  PlacedTablePlaceButtonShow(dialog, R().placeStyle == 0 && DeviceSheet().sheetsExist, DeviceSheet().sheetsExist);
}

DeviceStampList* g_copy = nullptr;

// A sheet found on a page; false when it carries no settings.
bool SheetFound(int32_t page, int32_t address) {
  DeviceSheetState& sheet = DeviceSheet();
  DeviceStampList& copy = *g_copy;
  DeviceStampSettings settings{};
  if (JellOlvAdat_Nev(kDeviceStampSettingsBlock, reinterpret_cast<uint8_t*>(&settings), sizeof settings) !=
      static_cast<int32_t>(sizeof settings)) {
    R().sheet = sheet.current;
    return false;
  }
  R().sheet = settings;
  PlacedTablePart part{1, 0, -1, -1};
  JellOlvAdat_Nev(kDeviceStampPartBlock, reinterpret_cast<uint8_t*>(&part), sizeof part);
  PlacedTable placed;
  placed.page = page;
  placed.part = part.index;
  placed.first = part.first;
  placed.last = part.last;
  placed.state = 2;
  const int32_t current = static_cast<int32_t>(sheet.list.entries.size());
  if (part.first >= 0 && part.last >= part.first && current >= part.last + 1) {
    const size_t n = static_cast<size_t>(part.last - part.first + 1);
    std::vector<uint8_t> data(sizeof(DeviceStampListHeader) + n * sizeof(DeviceStampEntry));
    const int32_t read = JellOlvAdat_Nev(kDeviceStampDataBlock, data.data(), static_cast<int32_t>(data.size()));
    if (read == static_cast<int32_t>(data.size())) {
      std::memcpy(&copy.header.title, data.data() + 4, sizeof copy.header.title);
      std::memcpy(copy.entries.data() + part.first, data.data() + sizeof(DeviceStampListHeader),
                  n * sizeof(DeviceStampEntry));
      if (part.count == part.index + 1) copy.header.count = part.last + 1;
      const bool differs =
          std::memcmp(copy.header.title, sheet.list.header.title, sizeof copy.header.title) != 0 ||
          std::memcmp(copy.entries.data() + part.first, sheet.list.entries.data() + part.first,
                      n * sizeof(DeviceStampEntry)) != 0;
      placed.state = differs ? 2 : 1;
    }
  }
  PlacedTableWhere(address, placed);
  sheet.placed.push_back(placed);
  sheet.sheetsExist = true;
  return true;
}

}  // namespace

void DeviceStampSettingsRead() {
  StampRun& r = R();
  if (r.settingsRead) return;
  r.settingsRead = true;
  SettingsDefaultFile();
  DeviceStampSettings& c = Current();
  c = DeviceStampDefaults();
  r.asRead = c;
  LineAttribSettingsRead(kSection, &c.frame, &r.asRead.frame);
  TextAttribSettingsRead(kSection, &c.header, &r.asRead.header);
  LineAttribSettingsRead(kInnerSection, &c.inner, &r.asRead.inner);
  TextAttribSettingsRead(kInnerSection, &c.rows, &r.asRead.rows);
  for (const IntKey& k : kIntKeys) SettingFieldRead(kSection, k.key, c, r.asRead, k.field, k.least, k.most);
  for (const DoubleKey& k : kDoubleKeys) SettingFieldRead(kSection, k.key, c, r.asRead, k.field, k.least, k.most);
  int32_t style = 0;
  SettingIntRead(kSection, "PlaceStyle", &style, &r.placeStyleRead, 0, 1);
  r.placeStyle = style;
  r.user = c;
}

void DeviceStampSettingsSave() {
  StampRun& r = R();
  if (!Current().ownSettings) r.user = Current();
  SettingsDefaultFile();
  const DeviceStampSettings& u = r.user;
  LineAttribSettingsWrite(kSection, &r.asRead.frame, &u.frame);
  TextAttribSettingsWrite(kSection, &r.asRead.header, &u.header);
  LineAttribSettingsWrite(kInnerSection, &r.asRead.inner, &u.inner);
  TextAttribSettingsWrite(kInnerSection, &r.asRead.rows, &u.rows);
  for (const IntKey& k : kIntKeys) SettingFieldWrite(kSection, k.key, r.asRead, u, k.field);
  for (const DoubleKey& k : kDoubleKeys) SettingFieldWrite(kSection, k.key, r.asRead, u, k.field);
  SettingIntWrite(kSection, "PlaceStyle", r.placeStyleRead, r.placeStyle);
  r.asRead = u;
  r.placeStyleRead = r.placeStyle;
}

void DeviceStampScanSheets(HWND dialog) {
  DeviceSheetState& sheet = DeviceSheet();
  StampRun& r = R();
  DeviceStampList copy = sheet.list;
  copy.header.count = 0;
  sheet.placed.clear();
  sheet.sheetsExist = false;
  PageMemoryInit(dialog, 0, nullptr, nullptr);
  g_copy = &copy;
  PlacedTablesWalk(kDeviceStampGraphicType, kDeviceStampName, SheetFound);
  g_copy = nullptr;
  r.dataUnchanged = copy.header.count == sheet.list.header.count &&
                    std::memcmp(&copy.header, &sheet.list.header, sizeof copy.header) == 0 &&
                    std::memcmp(copy.entries.data(), sheet.list.entries.data(),
                                copy.entries.size() * sizeof(DeviceStampEntry)) == 0;
  // The sheet on the page open in the editor is the remembered one and is shown
  // highlighted; its part becomes the selected one.
  r.rememberedSet = false;
  for (const PlacedTable& p : sheet.placed)
    if (p.page == CurrentFieldState().pageNumber) {
      sheet.selectedPart = p.part;
      r.remembered = p;
      r.rememberedSet = true;
    }
  if (sheet.sheetsExist) {
    if (r.sheet.ownSettings) {
      Current() = r.sheet;
      if (dialog) DeviceStampControlsFill(dialog);
    } else {
      r.sheet = Current();
    }
  }
  if (dialog) {
    ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
    PlaceButtonShow(dialog);
  }
  RememberedSheetHighlight(true);
  r.scanned = true;
}

void DeviceStampWindowRead() {
  StampRun& r = R();
  if (r.windowRead) return;
  r.windowRead = true;
  SettingsDefaultFile();
  DialogPosRead(kSection, &r.posWritten, &r.pos);
  DialogSizeRead(kSection, &r.sizeWritten, &r.size);
  if (r.size.width < 0 || r.size.height < 0) r.size.width = r.size.height = DIALOG_POS_UNSET;
}

void DeviceStampWindowSave() {
  StampRun& r = R();
  SettingsDefaultFile();
  DialogPosWrite(kSection, &r.posWritten, &r.pos);
  DialogSizeWrite(kSection, &r.sizeWritten, &r.size);
  r.posWritten = r.pos;
  r.sizeWritten = r.size;
}

void DeviceStampPreview(HWND dialog, int32_t control) {
  DeviceSheetPreviewBuild(dialog);
  BlokkExamplePaint(dialog, control, 1);
}

void DeviceStampPartDrawItem(const DRAWITEMSTRUCT* item) {
  const DeviceSheetState& sheet = DeviceSheet();
  if (!item || !sheet.current.divided || item->itemID == static_cast<UINT>(-1) || item->itemID >= sheet.parts.size()) return;
  const DeviceSheetPart& part = sheet.parts[item->itemID];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool greyed = (item->itemState & (ODS_DISABLED | ODS_FOCUS)) != 0;
  SetBkColor(item->hDC, selected ? RGB(0, 0, 127) : greyed ? RGB(192, 192, 192) : GetSysColor(COLOR_WINDOW));
  SetTextColor(item->hDC, selected ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT));
  ExtTextOutA(item->hDC, 0, 0, ETO_OPAQUE, &item->rcItem, nullptr, 0, nullptr);
  // The part's state: as its placed sheet was found, else not placed.
  int32_t state = 0;
  for (const PlacedTable& p : sheet.placed)
    if (p.part == static_cast<int32_t>(item->itemID)) state = p.state;
  DrawImageStripCell(item->hDC, item->rcItem.left + 1, item->rcItem.top, 0, item->rcItem.bottom,
                     state == 1 ? 7 : state == 2 ? 9 : 3);
  char text[128];
  std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(item->itemID + 1), static_cast<int>(sheet.parts.size()));
  TextOutA(item->hDC, item->rcItem.left + 18, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
  if (part.page > 0) std::snprintf(text, sizeof text, "%i.Lap", static_cast<int>(part.page));
  else std::snprintf(text, sizeof text, "-");
  TextOutA(item->hDC, item->rcItem.left + 42, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
  if (part.first < 0 || part.last < part.first || static_cast<size_t>(part.last) >= sheet.list.entries.size()) return;
  const DeviceStampEntry& a = sheet.list.entries[static_cast<size_t>(part.first)];
  const DeviceStampEntry& b = sheet.list.entries[static_cast<size_t>(part.last)];
  std::snprintf(text, sizeof text, "%.17s - %.17s", a.planMark, b.planMark);
  TextOutA(item->hDC, item->rcItem.left + 80, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
}

namespace {

// The controls below the preview follow the dialog's bottom edge, the preview takes the
// room that a larger dialog gives it.
void DialogLayoutAdapt(HWND dialog) {
  StampRun& r = R();
  RECT now{};
  GetClientRect(dialog, &now);
  const int dx = (now.right - now.left) - (r.client.right - r.client.left);
  const int dy = (now.bottom - now.top) - (r.client.bottom - r.client.top);
  if (dx == 0 && dy == 0) return;
  r.client = now;
  auto shift = [&](int id, int mx, int my, int grow_x, int grow_y) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return;
    RECT w{};
    GetWindowRect(c, &w);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&w), 2);
    MoveWindow(c, w.left + mx, w.top + my, w.right - w.left + grow_x, w.bottom - w.top + grow_y, TRUE);
  };
  shift(kPreview, 0, 0, dx, dy);
  shift(kPartCombo, 0, 0, dx, 0);
  for (int32_t id : {int32_t{kStatusIconItem}, int32_t{kGoToPage}, int32_t{kPageMemoryLogItem}}) shift(id, 0, dy, 0, 0);
  shift(kStatusText, 0, dy, dx, 0);
  for (int id : {kPlaceAnew, kUpdate, kOwnOn, kOwnOff, kToUser, kFromUser, kHelpButton}) shift(id, 0, dy, 0, 0);
  for (int32_t id : {int32_t{kPlace}, int32_t{IDOK}, int32_t{IDCANCEL}}) shift(id, dx, dy, 0, 0);
  InvalidateRect(dialog, nullptr, TRUE);
}

void WindowKept(HWND dialog) {
  StampRun& r = R();
  if (!r.placed) return;
  RECT w{};
  GetWindowRect(dialog, &w);
  r.pos.x = w.left;
  r.pos.y = w.top;
  r.size.width = w.right - w.left;
  r.size.height = w.bottom - w.top;
}

}  // namespace

void RememberedSheetHighlight(bool on) {
  const StampRun& r = R();
  const bool shown = r.rememberedSet && DeviceSheet().sheetsExist && r.remembered.page == CurrentFieldState().pageNumber;
  SetHighLightElemAdress(0);
  if (!shown) return;
  SetHighLightElemAdress(r.remembered.address);
  // Drawn in the highlight colours, or again in its own to take the highlight away.
  DrawHighLightElem(on ? 2 : 0, 3);
  if (!on) SetHighLightElemAdress(0);
}

namespace {

// The sheet of the selected part (else the first) shown: its page made the drawing's.
void GoToSheet(HWND dialog) {
  DeviceSheetState& sheet = DeviceSheet();
  StampRun& r = R();
  if (!sheet.sheetsExist || sheet.placed.empty()) {
    MessageBeep(0);
    return;
  }
  const PlacedTable* chosen = &sheet.placed.front();
  for (const PlacedTable& p : sheet.placed)
    if (p.part == sheet.selectedPart) chosen = &p;
  RememberedSheetHighlight(false);
  r.remembered = *chosen;
  r.rememberedSet = true;
  const int32_t current = CurrentFieldState().pageNumber;
  if (chosen->page == current) {
    MessageBeep(0);
  } else if (const int32_t from = PageJumpBegin(chosen->page)) {
    PageJumpEnd(from, chosen->page);
  }
  RememberedSheetHighlight(true);
  EnableWindow(GetDlgItem(dialog, kGoToPage), FALSE);
  SetDlgItemTextA(dialog, kGoToPage, ElectricalString(kOnThisPage).c_str());
}

void GoToButtonShow(HWND dialog) {
  const DeviceSheetState& sheet = DeviceSheet();
  const bool elsewhere = sheet.sheetsExist &&
                         std::any_of(sheet.placed.begin(), sheet.placed.end(), [](const PlacedTable& p) {
                           return p.page != CurrentFieldState().pageNumber;
                         });
  EnableWindow(GetDlgItem(dialog, kGoToPage), sheet.sheetsExist ? TRUE : FALSE);
  if (!elsewhere && sheet.sheetsExist) {
    SetDlgItemTextA(dialog, kGoToPage, ElectricalString(kOnThisPage).c_str());
    return;
  }
  char text[128] = "";
  const int32_t page = sheet.placed.empty() ? 0 : sheet.placed.front().page;
  std::snprintf(text, sizeof text, ElectricalString(1544).c_str(), static_cast<int>(page));
  SetDlgItemTextA(dialog, kGoToPage, text);
}

void DialogInit(HWND dialog) {
  StampRun& r = R();
  DeviceSheetState& sheet = DeviceSheet();
  DeviceStampSettingsRead();
  DeviceStampWindowRead();
  r.dataUnchanged = false;
  r.scanned = false;
  r.rememberedSet = false;
  sheet.selectedPart = 0;
  r.entry = r.sheet = Current();
  GetWindowRect(dialog, &r.opening);
  GetClientRect(dialog, &r.client);
  if (r.size.width > 0 && r.size.height > 0) {
    int32_t x = r.pos.x != DIALOG_POS_UNSET ? r.pos.x : r.opening.left;
    int32_t y = r.pos.y != DIALOG_POS_UNSET ? r.pos.y : r.opening.top;
    MoveDialogBoxToPoint(&x, &y, r.size.width, r.size.height);
    MoveWindow(dialog, x, y, r.size.width, r.size.height, TRUE);
  } else if (r.pos.x != DIALOG_POS_UNSET && r.pos.y != DIALOG_POS_UNSET) {
    int32_t x = r.pos.x, y = r.pos.y;
    MoveDialogBoxToPoint(&x, &y, r.opening.right - r.opening.left, r.opening.bottom - r.opening.top);
    MoveWindow(dialog, x, y, r.opening.right - r.opening.left, r.opening.bottom - r.opening.top, TRUE);
  }
  DialogLayoutAdapt(dialog);
  r.placed = true;
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kDefaultSize, ElectricalString(kDefaultSizeText).c_str());
  }
  const ApplDllVezMu* host = ModuleHost();
  HINSTANCE base = host ? host->BaseResourceInstance : nullptr;
  SendDlgItemMessageA(dialog, kFromUser, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconA(base, "SaveSablonIco")));
  SendDlgItemMessageA(dialog, kToUser, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconA(base, "LoadSablonIco")));
  DeviceStampControlsFill(dialog);
  PlaceButtonShow(dialog);
  GoToButtonShow(dialog);
  SetDlgItemTextA(dialog, kStatusText, "");
  r.tips = ToolTipList{};
  SetToolTipWindow(&r.tips, dialog, kFromUser, kFromUserTip, 1);
  SetToolTipWindow(&r.tips, dialog, kToUser, kToUserTip, 1);
  SetToolTipWindow(&r.tips, dialog, kPreview, kNoSheet, 1);
  SetToolTipWindow(&r.tips, dialog, kStatusIconItem, kNoSheet, 1);
  SetToolTipWindow(&r.tips, dialog, kGoToPage, kGoToTip, 1);
}

// The system menu's item: the size the dialog opened with, the kept place and size
// forgotten.
void DefaultSizeRestore(HWND dialog) {
  StampRun& r = R();
  r.placed = false;
  MoveWindow(dialog, r.opening.left, r.opening.top, r.opening.right - r.opening.left,
             r.opening.bottom - r.opening.top, TRUE);
  DialogLayoutAdapt(dialog);
  r.pos = r.size = {DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
  r.placed = true;
}

}  // namespace

INT_PTR CALLBACK DeviceStampSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StampRun& r = R();
  DeviceSheetState& sheet = DeviceSheet();
  if (logicalnodes::TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (logicalnodes::TableValueDrawItem(dialog, item, kValues, std::size(kValues))) return TRUE;
      if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        PlacedTableStatusIconDraw(dialog, r.statusText);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPartCombo)) {
        DeviceStampPartDrawItem(item);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPreview)) {
        if (!r.scanned) {
          DeviceStampScanSheets(dialog);
          StatusShow(dialog);
          GoToButtonShow(dialog);
        }
        DeviceStampPreview(dialog, kPreview);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MEASUREITEM: {
      // The part lines hold the 16-pixel state pictures of the "Select" strip.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kPartCombo)) return FALSE;
      BITMAP strip{};
      const HBITMAP select = ModuleImageStrip().bitmap;
      item->itemHeight = select && GetObjectA(select, sizeof strip, &strip) ? static_cast<UINT>(strip.bmHeight) : 16;
      return TRUE;
    }
    case WM_SIZE:
      DialogLayoutAdapt(dialog);
      WindowKept(dialog);
      return TRUE;
    case WM_MOVE: WindowKept(dialog); return FALSE;
    case WM_GETMINMAXINFO: SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultSize)) return FALSE;
      DefaultSizeRestore(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&r.tips, dialog);
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&r.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&r.tips, dialog); return FALSE;
    case WM_DESTROY:
      KillTimer(dialog, 32000);
      DestroyToolTipWindow(&r.tips, dialog);
      r.placed = false;
      DeviceStampWindowSave();
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, r.showing)) return TRUE;
      // What the placing works on is known only after the pages were read.
      if (id == kPlace && !r.scanned) DeviceStampScanSheets(dialog);
      if (PlacedTableDialogEnds(dialog, id, DeviceStampSettingsSave, [] { Current() = R().entry; })) return TRUE;
      DeviceStampSettings& c = Current();
      switch (id) {
        case kDivided: c.divided = !c.divided; break;
        case kDefaults: c = DeviceStampDefaults(); DeviceStampControlsFill(dialog); break;
        case kPlaceAnew:
        case kUpdate:
          r.placeStyle = id == kPlaceAnew ? 1 : 0;
          PlaceButtonShow(dialog);
          return TRUE;
        case kPartCombo:
          if (code != CBN_SELCHANGE) return TRUE;
          sheet.selectedPart = static_cast<int32_t>(SendDlgItemMessageA(dialog, kPartCombo, CB_GETCURSEL, 0, 0));
          break;
        case kAutoCount:
        case kFixedCount: c.autoColumns = id == kAutoCount; break;
        case kAutoWidths:
        case kFixedWidths: c.autoWidths = id == kAutoWidths; break;
        case kNameShown: c.nameShown = !c.nameShown; break;
        case kStatusShown: c.statusShown = !c.statusShown; break;
        case kCharacteristics: c.characteristicNames = !c.characteristicNames; break;
        case kFrameLine:
        case kInnerLine:
          if (!logicalnodes::TableLineAttribEdit(dialog, id == kFrameLine ? c.frame : c.inner)) return TRUE;
          break;
        case kHeaderText:
        case kRowText: {
          TextAttrib& t = id == kHeaderText ? c.header : c.rows;
          if (!logicalnodes::TableTextAttribEdit(dialog, t)) return TRUE;
          t.alignment = id == kHeaderText ? 4 : 3;
          break;
        }
        case kGoToPage: GoToSheet(dialog); return TRUE;
        case kOwnOn:
          if (!c.ownSettings) {
            r.user = c;
            c = r.sheet;
            c.ownSettings = 1;
          }
          break;
        case kOwnOff:
          if (c.ownSettings) {
            r.sheet = c;
            c = r.user;
            c.ownSettings = 0;
          }
          break;
        case kToUser:
          if (!c.ownSettings) return TRUE;
          r.user = c;
          r.user.ownSettings = 0;
          return TRUE;
        case kFromUser:
          if (!c.ownSettings) return TRUE;
          c = r.user;
          c.ownSettings = 1;
          break;
        case kHelpButton: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
        default: return FALSE;
      }
      DeviceStampControlsFill(dialog);
      Changed(dialog);
      return TRUE;
    }
    case WM_HELP: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

void DeviceStampWrite(int32_t layer, double x, double y, double angle, int32_t draw) {
  DeviceSheetState& sheet = DeviceSheet();
  const bool divided = sheet.current.divided && sheet.parts.size() > 1;
  PlacedTablePart part{1, 0, 0, static_cast<int32_t>(sheet.list.entries.size()) - 1};
  if (divided) {
    const DeviceSheetPart& p = sheet.parts[static_cast<size_t>(sheet.selectedPart)];
    part = {static_cast<int32_t>(sheet.parts.size()), sheet.selectedPart, p.first, p.last};
  }
  const size_t n = part.last >= part.first ? static_cast<size_t>(part.last - part.first + 1) : 0;
  std::vector<uint8_t> data(sizeof(DeviceStampListHeader) + n * sizeof(DeviceStampEntry));
  DeviceStampListHeader header = sheet.list.header;
  header.count = static_cast<int32_t>(n);
  std::memcpy(data.data(), &header, sizeof header);
  if (n) std::memcpy(data.data() + sizeof header, sheet.list.entries.data() + part.first, n * sizeof(DeviceStampEntry));
  const auto* settings = reinterpret_cast<const uint8_t*>(&sheet.current);
  const auto* partBytes = reinterpret_cast<const uint8_t*>(&part);
  PlacedTableWrite(kDeviceStampName, kDeviceStampGraphicType,
                   {{kDeviceStampSettingsBlock, {settings, settings + sizeof sheet.current}},
                    {kDeviceStampPartBlock, {partBytes, partBytes + sizeof part}},
                    {kDeviceStampDataBlock, std::move(data)}},
                   layer, x, y, angle, draw);
}

namespace {

void End() {
  EnabledToolBarAll();
  PageMemoryFree();
  DeviceSheetRelease();
}

int32_t Parts() {
  const DeviceSheetState& sheet = DeviceSheet();
  return sheet.current.divided ? static_cast<int32_t>(sheet.parts.size()) : 1;
}
int32_t& PartPage(int32_t n) { return DeviceSheet().parts[static_cast<size_t>(n)].page; }
int32_t& CurrentPart() { return DeviceSheet().selectedPart; }

std::string PlanMark(int32_t entry) {
  const DeviceStampEntry& e = DeviceSheet().list.entries[static_cast<size_t>(entry)];
  return std::string(e.planMark, strnlen(e.planMark, sizeof e.planMark));
}

// Part `n` built, its prompt naming its first and last device.
void PartBuild(int32_t n) {
  DeviceSheetState& sheet = DeviceSheet();
  sheet.selectedPart = n;
  const DeviceSheetPart& p = sheet.parts[static_cast<size_t>(n)];
  BuildDeviceDataSheet(p.first, p.last, p.height, 1);
  char text[256];
  std::snprintf(text, sizeof text, ModuleString(kPartMessage).c_str(), static_cast<int>(n + 1), PlanMark(p.first).c_str(),
                PlanMark(p.last).c_str());
  SetMessageText(text);
}

void WholeBuild(const PlacedTable& at) {
  DeviceSheetState& sheet = DeviceSheet();
  BuildDeviceDataSheet(0, static_cast<int32_t>(sheet.list.entries.size()) - 1,
                       sheet.firstHeight + (at.page > 1 ? sheet.nextHeight : 0), 1);
}

bool& RemoveFirst() { return R().deleteFirst; }
double BuiltScale() { return DeviceSheet().builtScale; }
void Rebuild() {
  const DeviceSheetState& sheet = DeviceSheet();
  BuildDeviceDataSheet(sheet.builtFirst, sheet.builtLast, sheet.builtHeight, 1);
}

const PlacedTableKind kStamp = {kCommand,  kDeviceStampGraphicType, kPromptAgain, Parts,   PartPage,
                                CurrentPart, PartBuild,           WholeBuild,   DeviceStampWrite, RemoveFirst,
                                BuiltScale, Rebuild,             End,          DeviceStampPlaceStep, DeviceStampRubber};

void PageLimitsSet() {
  DeviceSheetState& sheet = DeviceSheet();
  const cableentry::LayoutPageLimits limits = cableentry::LayoutPageLimitsGet();
  sheet.firstHeight = limits.firstHeight;
  sheet.nextHeight = limits.nextHeight;
  sheet.widthMost = limits.widthMost;
}

}  // namespace

int32_t DeviceStampPlaceStep() {
  SetHighLightElemAdress(0);
  return PlacedTablePlaceStep(kStamp);
}

void DeviceStampRubber(int32_t flags) { PlacedTableRubber(kStamp, flags); }

void PlaceDeviceStamp() {
  if (OpenPlaceAparatsFile(1) > 0) return;
  // The part list's state pictures: the square cells of the "Select" strip.
  ModuleImageStripLoad(ModuleResourceInstance(), "Select");
  PressedToolBar(-kCommand);
  SetHighLightElemAdress(0);
  R().rememberedSet = false;
  PageLimitsSet();
  const bool listed = DeviceStampListBuild();
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  if (!listed) {  // without memory the command ends as cancelled
    End();
    return;
  }
  DeviceSheetState& sheet = DeviceSheet();
  sheet.parts.clear();
  sheet.placed.clear();
  sheet.builtScale = 0;
  R().deleteFirst = true;
  const INT_PTR result = PlacedTableDialogRun("KeszulekBelyegBox", DeviceStampSettingsDlgProc);
  if (result != 1) {
    RememberedSheetHighlight(false);
    End();
    return;
  }
  SetHighLightElemAdress(0);
  if (R().placeStyle == 0 && sheet.sheetsExist) {
    PlacedTablesUpdate(kStamp, sheet.placed);
    return;
  }
  // A later part chosen places the whole sheet again from its first part; with the first
  // chosen the parts keep the pages they were found on.
  if (Parts() > 1 && CurrentPart() != 0) {
    for (DeviceSheetPart& p : sheet.parts) p.page = 0;
    PartBuild(0);
    PlacedTablePointInput(kStamp, kPlacedTablePartPrompt);
    return;
  }
  DeviceSheetPreviewBuild(nullptr);
  PlacedTablePointInput(kStamp, kPrompt);
}
