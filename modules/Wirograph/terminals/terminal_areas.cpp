// The terminal area command, its dialog and the terminal remove command.
#include "terminals/terminal_areas.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attribute_samples.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "highlight.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "record_render.h"
#include "output_targets.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "settings/terminal_list_edit.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_cells.h"
#include "terminals/terminal_placing.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "raster/wires/raster_point_input.h"
#include "work_area.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "TerminalArea";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kAreaCommand = IDM_WIROGRAPH_TERMINAL_AREA, kRemoveCommand = IDM_WIROGRAPH_TERMINAL_REMOVE;
constexpr int kPromptFirst = 369, kPromptSecond = 400, kPromptRemove = 366;
constexpr int kTypeList = 1652;
constexpr int kJunction = 10301, kScrew = 10302, kCatalogue = 10303;
constexpr int kPriority = 10307, kBlock = 10311, kTypeSwitch = 10312, kPlanSignSwitch = 10313, kPlanSign = 1511;
constexpr int kDirectionSwitch = 32107, kCostSwitch = 32108, kFloorSwitch = 32109;
constexpr int kStrip = 10207, kCost = 10410, kFloor = 2104, kTypeGroup = 10208;
constexpr int kNumbering = 10211, kRowWise = 32110, kColumnWise = 32111, kRowPicture = 10327, kColumnPicture = 10329;
constexpr int kStart = 10308, kUp = 10309, kDown = 10310, kOffset = 10215, kStripText = 32113;
constexpr int kHighest = 1022;
constexpr UINT kLogicalSample = 10320, kFittingSample = 10321;
constexpr int kTypeListEdit = 1616, kTypeListEditTip = 4612, kRestoreWidths = 1006, kHelpTopic = 186;

ToolTipList g_areaTips;

const char* const kCostStates[5] = {"Új........"_cp, "Meglévő......."_cp, "Felhasznált......."_cp,
                                    "Bontandó........"_cp, "Cserélendő........"_cp};

ListControlDesc& AreaList() {
  static const int32_t widths[11] = {40, 90, 110, 80, 0, 0, 60, 0, 0, 0, 0};
  static ListControlDesc record = ListCtrlRecordMake("AreaModList", 11, 20985, kTypeList, widths);
  return record;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The numbering direction pictures, loaded for one opening of the area dialog: along the
// rows and down the columns, each as it stands, chosen and not to be chosen.
enum AreaPicture { kHorN, kHorNh, kHorR, kVerN, kVerNh, kVerR, kAreaPictures };
HBITMAP g_areaPictures[kAreaPictures] = {};

void AreaPicturesLoad() {
  static const char* const names[kAreaPictures] = {"TerminalAreaHorN", "TerminalAreaHorNh", "TerminalAreaHorR",
                                                   "TerminalAreaVerN", "TerminalAreaVerNh", "TerminalAreaVerR"};
  for (int i = 0; i < kAreaPictures; ++i) g_areaPictures[i] = LoadBitmapA(ModuleResourceInstance(), names[i]);
}

void AreaPicturesFree() {
  for (HBITMAP& picture : g_areaPictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void AreaPictureShow(HWND dialog, int id, AreaPicture picture) {
  if (g_areaPictures[picture])
    SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_areaPictures[picture]));
}
void Tick(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

const PlaceRecord* AreaPlace() {
  const TerminalAreaState& a = TerminalArea();
  const PlaceStore& places = Places();
  const int index = a.placeIndex >= 0 ? a.placeIndex : places.currentPlace - 1;
  return index >= 0 && index < static_cast<int>(places.records.size()) ? &places.records[index] : nullptr;
}

std::string StripTitle(int strip) { return PlaceStripTitle(AreaPlace(), strip); }

int StripStart(int strip) {
  const PlaceRecord* place = AreaPlace();
  return place && strip >= 0 && strip < kPlaceRails ? place->railValue[strip] : 0;
}

// The settings of the section, each flag a bit of one word.
struct FlagKey {
  const char* key;
  int32_t TerminalAreaSettings::*field;
};
const FlagKey kFlags[] = {{"Numbering", &TerminalAreaSettings::numbering},
                          {"NumberingHorizontal", &TerminalAreaSettings::numberingHorizontal},
                          {"PlanSign", &TerminalAreaSettings::planSign},
                          {"Direction", &TerminalAreaSettings::direction},
                          {"TypeChange", &TerminalAreaSettings::typeChange},
                          {"PlanSignChange", &TerminalAreaSettings::planSignChange},
                          {"PrioritChange", &TerminalAreaSettings::prioritChange},
                          {"BlockChange", &TerminalAreaSettings::blockChange},
                          {"PlanSignDirection", &TerminalAreaSettings::planSignDirection},
                          {"CostCodeChange", &TerminalAreaSettings::costCodeChange},
                          {"FloorChange", &TerminalAreaSettings::floorChange}};

void SettingsExchange(TerminalAreaSettings& s, bool write) {
  for (const FlagKey& flag : kFlags) {
    int32_t bits = s.*flag.field ? 1 : 0;
    SettingFlagExchange(kSection, flag.key, '-', &bits, write ? 1 : 0, 1);
    s.*flag.field = bits & 1;
  }
  struct IntKey {
    const char* key;
    int32_t TerminalAreaSettings::*field;
    int32_t minimum, maximum;
  };
  static const IntKey kInts[] = {{"NumberingStart", &TerminalAreaSettings::numberingStart, 1, kHighest},
                                 {"Type", &TerminalAreaSettings::type, 0, 2},
                                 {"Block", &TerminalAreaSettings::block, 1, 62},
                                 {"PlanSignMode", &TerminalAreaSettings::planSignMode, 0, 3},
                                 {"CostCode", &TerminalAreaSettings::costCode, 0, 4},
                                 {"Floor", &TerminalAreaSettings::floor, 0, 4}};
  static TerminalAreaSettings saved;
  for (const IntKey& k : kInts) {
    if (write) SettingIntWrite(kSection, k.key, saved.*k.field, s.*k.field);
    else SettingIntRead(kSection, k.key, &(s.*k.field), &(saved.*k.field), k.minimum, k.maximum);
    if (write) saved.*k.field = s.*k.field;
  }
  if (s.direction) s.direction = 2;
}

int16_t& Grid(int16_t* grid, int c, int r) { return grid[r * logical::kLogicalColumns + c]; }

int CellLevel(int c, int r) {
  const uint32_t flags = CellWord(kFlagPlane, c, r);
  if (flags & (1u << 22)) return 3;
  return static_cast<int>((flags >> 20) & 3u);
}

int TypeFloors(int code) {
  const int t = code - 2;
  return t >= 0 && t < kTerminalTypes ? FieldRecords().terminalTypes.values9[t][0] : 0;
}

void GridFill(int16_t* grid, int32_t* count, int x1, int y1, int x2, int y2, bool byRows) {
  std::memset(grid, 0, sizeof(int16_t) * logical::kLogicalCells);
  int n = 0;
  auto inside = [&](int c, int r) { return c >= x1 && c <= x2 && r >= y1 && r <= y2; };
  auto visit = [&](int c, int r) {
    if (!logical::IsLogicalCellTerminal(c, r) || Grid(grid, c, r)) return;
    const int code = logical::LogicalCellTerminalType(c, r);
    if (code < 2) return;
    Grid(grid, c, r) = static_cast<int16_t>(++n);
    int pc = 0, pr = 0;
    if (logical::LogicalCellPartner(c, r, &pc, &pr) && inside(pc, pr)) Grid(grid, pc, pr) = static_cast<int16_t>(n);
    if (TypeFloors(code) < 2) return;
    // A multi-level type drawn as consecutive cells: the run takes one number.
    bool seen[4] = {};
    seen[CellLevel(c, r)] = true;
    for (int k = 1;; ++k) {
      const int nc = byRows ? c + k : c, nr = byRows ? r : r + k;
      if (!inside(nc, nr) || !logical::IsLogicalCellTerminal(nc, nr) || logical::LogicalCellTerminalType(nc, nr) != code) break;
      const int level = CellLevel(nc, nr);
      if (seen[level] || Grid(grid, nc, nr)) break;
      int qc = 0, qr = 0;
      if (logical::LogicalCellPartner(nc, nr, &qc, &qr) && !inside(qc, qr)) break;
      seen[level] = true;
      Grid(grid, nc, nr) = static_cast<int16_t>(n);
    }
  };
  if (byRows) {
    for (int r = y1; r <= y2; ++r)
      for (int c = x1; c <= x2; ++c) visit(c, r);
  } else {
    for (int c = x1; c <= x2; ++c)
      for (int r = y1; r <= y2; ++r) visit(c, r);
  }
  *count = n;
}

template <typename Each>
void ForEachAreaTerminal(int x1, int y1, int x2, int y2, Each each) {
  auto inside = [&](int c, int r) { return c >= x1 && c <= x2 && r >= y1 && r <= y2; };
  for (int r = y1; r <= y2; ++r)
    for (int c = x1; c <= x2; ++c) {
      if (!logical::IsLogicalCellTerminal(c, r)) continue;
      each(c, r);
      int pc = 0, pr = 0;
      if (logical::LogicalCellPartner(c, r, &pc, &pr) && !inside(pc, pr) && logical::IsLogicalCellTerminal(pc, pr)) each(pc, pr);
    }
}

void AreaDraw(int x1, int y1, int x2, int y2, bool highlighted) {
  if (highlighted) SetHighLight();
  ForEachAreaTerminal(x1, y1, x2, y2, [](int c, int r) { logical::LogicalCellDraw(3, c, r, 0); });
  if (highlighted) SetDrawLight();
}

void CellSettingsFromDialog(const TerminalAreaSettings& s) {
  TerminalCellSettings& cell = ActiveTerminalCellSettings();
  cell = TerminalCellSettings{};
  cell.type = s.typeChange != 0;
  cell.typeCode = s.type < 2 ? s.type : s.typeIndex + 2;
  cell.priority = s.prioritChange != 0;
  cell.planSign = s.planSignChange != 0;
  cell.planSignOn = s.planSign != 0;
  cell.strip = s.blockChange != 0;
  cell.stripIndex = s.block - 1;
  cell.state = s.costCodeChange != 0;
  cell.stateValue = s.costCode;
  cell.sign = s.planSignDirection != 0;
  cell.signOrientation = s.direction;
  cell.signPosition = s.planSignMode;
  cell.level = s.floorChange != 0;
  cell.levelIndex = s.floor;
}

int ShownStart(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kStart, text, sizeof text);
  return std::atoi(text);
}

int AreaStripIndex() {
  const TerminalAreaState& a = TerminalArea();
  return a.dialog.blockChange ? a.dialog.block - 1 : a.stripNumber - 1;
}

// The logical and the fitting symbol of the area's catalogue type; cleared for the
// built-in kinds.
void AreaSymbolSampleDraw(HWND dialog, int control) {
  const TerminalAreaSettings& s = TerminalArea().dialog;
  if (s.type < 2) {
    DlgItemAreaClear(dialog, control, 0);
    return;
  }
  settings::TerminalSelect().current = s.typeIndex;
  settings::TerminalSymbolPreviewDraw(dialog, control);
}

void AreaSymbolSamplesRedraw(HWND dialog) {
  for (UINT id : {kLogicalSample, kFittingSample}) InvalidateRect(GetDlgItem(dialog, static_cast<int>(id)), nullptr, TRUE);
}

// The field's terminal type list edited from the area dialog: the area's catalogue type
// is the editor's current entry, and the type list shows what the editor left.
void AreaTypeListEdit(HWND dialog, HWND list) {
  TerminalAreaSettings& s = TerminalArea().dialog;
  settings::TerminalSelect().current = s.typeIndex;
  if (settings::TerminalListEditBox(dialog, 1) != IDOK) return;
  if (settings::TerminalEntryInUse(FieldRecords().terminalTypes, settings::TerminalSelect().current))
    s.typeIndex = settings::TerminalSelect().current;
  TerminalListColumnOrderBuild();
  TerminalTypeChoice().currentType = s.typeIndex;
  TerminalTypeChoice().currentCode = s.type >= 2 ? s.typeIndex + 2 : s.type;
  FillTerminalTypeRows(list, &AreaList(), 1, 0);
}

}  // namespace

std::string PlaceStripTitle(const PlaceRecord* place, int strip) {
  char text[96];
  std::snprintf(text, sizeof text, "%-2i.%s", strip + 1, "léc......."_cp.c_str());
  std::string title = text;
  if (place && strip >= 0 && strip < kPlaceRails) {
    const std::string name(place->stripName[strip], strnlen(place->stripName[strip], 17));
    const std::string second(reinterpret_cast<const char*>(place->railEntry[strip]),
                             strnlen(reinterpret_cast<const char*>(place->railEntry[strip]), 38));
    title += " - " + name;
    if (!second.empty()) title += " -" + second;
  }
  return title;
}

TerminalAreaState& TerminalArea() {
  static TerminalAreaState state;
  return state;
}

void TerminalAreaCollect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TerminalAreaState& a = TerminalArea();
  a.placeIndex = -1;
  a.stripNumber = 0;
  a.terminals = 0;
  int place = 0, strip = 0;
  bool onePlace = true, oneStrip = true;
  for (int r = y1; r <= y2; ++r)
    for (int c = x1; c <= x2; ++c) {
      if (!logical::IsLogicalCellTerminal(c, r)) continue;
      const int p = logical::LogicalCellPlaceNumber(c, r, nullptr, nullptr), s = LogicalCellFieldPart(c, r);
      if (a.terminals++ == 0) {
        place = p;
        strip = s;
        continue;
      }
      if (p != place) onePlace = oneStrip = false;
      else if (s != strip) oneStrip = false;
    }
  if (a.terminals == 0) return;
  if (onePlace) a.placeIndex = place - 1;
  if (onePlace && oneStrip) a.stripNumber = strip;
}

void TerminalAreaGridsFree() {
  TerminalAreaState& a = TerminalArea();
  TarvoMemFree(&a.rowHandle);
  TarvoMemFree(&a.columnHandle);
  a.rowGrid = a.columnGrid = nullptr;
}

bool TerminalAreaGridsBuild(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TerminalAreaState& a = TerminalArea();
  TerminalAreaGridsFree();
  constexpr size_t kGridBytes = sizeof(int16_t) * logical::kLogicalCells;
  a.rowGrid = static_cast<int16_t*>(TarvoMemLock(&a.rowHandle, kGridBytes));
  a.columnGrid = a.rowGrid ? static_cast<int16_t*>(TarvoMemLock(&a.columnHandle, kGridBytes)) : nullptr;
  if (!a.rowGrid || !a.columnGrid) {
    TerminalAreaGridsFree();
    return false;
  }
  GridFill(a.rowGrid, &a.rowCount, x1, y1, x2, y2, true);
  GridFill(a.columnGrid, &a.columnCount, x1, y1, x2, y2, false);
  return true;
}

int32_t TerminalAreaNumber(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TerminalAreaState& a = TerminalArea();
  int16_t* grid = a.dialog.numberingHorizontal ? a.columnGrid : a.rowGrid;
  if (!grid) return a.dialog.numberingStart;
  int highest = 0;
  auto number = [&](int c, int r) {
    const int n = Grid(grid, c, r);
    if (n <= 0) return;
    const int index = n + a.dialog.numberingStart - 1;
    set_draw_maszk(0);
    logical::LogicalCellDraw(3, c, r, 0);
    set_draw_maszk(1);
    uint32_t content = CellWord(kContentPlane, c, r);
    content = (content & ~kContentNumber) | ((static_cast<uint32_t>(index) << kContentNumberShift) & kContentNumber);
    CellWordSet(kContentPlane, c, r, content | kContentPriority);
    logical::LogicalCellDraw(3, c, r, 0);
    logical::LogicalPageMarkChanged();
    if (index > highest) highest = index;
  };
  (void)x1, (void)y1, (void)x2, (void)y2;
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) number(c, r);
  if (highest > 0) a.dialog.numberingStart = highest + 1 > kHighest ? kHighest : highest + 1;
  return a.dialog.numberingStart;
}

int32_t TerminalAreaModify(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  TerminalAreaState& a = TerminalArea();
  TerminalAreaCollect(x1, y1, x2, y2);
  AreaDraw(x1, y1, x2, y2, true);
  if (a.terminals == 0) {
    MessageBeep(0);
    return 1;
  }
  if (!a.read) {
    SettingsExchange(a.remembered, false);
    a.read = true;
  }
  a.dialog = a.remembered;
  a.dialog.typeIndex = a.remembered.type >= 2 ? a.remembered.typeIndex : 0;
  TerminalAreaGridsFree();
  a.rowCount = a.columnCount = 0;
  if (a.stripNumber > 0) TerminalAreaGridsBuild(x1, y1, x2, y2);
  AreaPicturesLoad();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsTerModBox", ModuleMainWindow(), TerminalAreaDlgProc, 0);
  AreaPicturesFree();
  if (result != IDOK) {
    TerminalAreaGridsFree();
    AreaDraw(x1, y1, x2, y2, false);
    return 0;
  }
  a.remembered = a.dialog;
  if (a.stripNumber > 0 && a.rowGrid && a.dialog.numbering && (a.dialog.type >= 2 || !a.dialog.typeChange)) {
    TerminalAreaNumber(x1, y1, x2, y2);
    a.remembered.numberingStart = a.dialog.numberingStart;
  }
  SettingsExchange(a.remembered, true);
  TerminalAreaGridsFree();
  CellSettingsFromDialog(a.dialog);
  ForEachAreaTerminal(x1, y1, x2, y2, [](int c, int r) { ApplyTerminalSettingsToCell(c, r); });
  logical::LogicalPageMarkChanged();
  return static_cast<int32_t>(result);
}

void TerminalAreaRubber(int32_t flags) {
  if (!(flags & 4) && !(flags & 2)) {
    GumiModHiba("030.014");
    return;
  }
  rubber_rect(flags);
}

int32_t TerminalAreaStep() {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!raster::RasterAreaTaken(&x1, &y1, &x2, &y2)) return 0;
  if (TerminalAreaModify(x1, y1, x2, y2)) TerminalAreaCommandStart();
  else EnabledToolBarAll();
  return 0;
}

void TerminalAreaCommandStart() {
  raster::RasterAreaStart(kAreaCommand, TerminalAreaRubber, kPromptFirst, kPromptSecond, TerminalAreaStep);
}

int32_t TerminalRemoveStep() {
  int column = 0, row = 0;
  if (!raster::RasterPickedCell(kRemoveCommand, &column, &row)) return 0;
  if (logical::IsLogicalCellTerminal(column, row)) RemoveLogicalTerminal(column, row);
  else MessageBeep(0);
  TerminalRemoveCommandStart();
  return 0;
}

void TerminalRemoveCommandStart() { raster::RasterPickStart(kRemoveCommand, kPromptRemove, 11, TerminalRemoveStep); }

void AreaDlgRefresh(HWND dialog) {
  const TerminalAreaSettings& s = TerminalArea().dialog;
  const bool typed = s.type >= 2;
  for (int id : {kTypeGroup, kPlanSign, kPriority, kBlock, kPlanSignSwitch, kStrip, kCost, kFloor})
    Enable(dialog, id, typed);
  for (int id = 32101; id <= 32109; ++id) Enable(dialog, id, typed);
  Tick(dialog, 32101, s.direction != 2);
  Tick(dialog, 32102, s.direction == 2);
  for (int id = 32103; id <= 32106; ++id) Tick(dialog, id, id - 32103 == s.planSignMode);
  Tick(dialog, kPlanSign, s.planSign);
  Tick(dialog, kPriority, s.prioritChange);
  Tick(dialog, kTypeSwitch, s.typeChange);
  Tick(dialog, kBlock, s.blockChange);
  Tick(dialog, kPlanSignSwitch, s.planSignChange);
  Tick(dialog, kDirectionSwitch, s.planSignDirection);
  Tick(dialog, kCostSwitch, s.costCodeChange);
  Tick(dialog, kFloorSwitch, s.floorChange);
  Tick(dialog, kJunction, s.type == 0);
  Tick(dialog, kScrew, s.type == 1);
  Tick(dialog, kCatalogue, s.type >= 2);
  SendDlgItemMessageA(dialog, kStrip, CB_RESETCONTENT, 0, 0);
  for (int strip = 0; strip < kPlaceRails; ++strip) {
    const std::string text = typed ? StripTitle(strip) : "-";
    SendDlgItemMessageA(dialog, kStrip, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, kStrip, CB_SETCURSEL, static_cast<WPARAM>(s.block - 1), 0);
  AreaSymbolSamplesRedraw(dialog);
}

void AreaDlgOkState(HWND dialog) {
  const TerminalAreaSettings& s = TerminalArea().dialog;
  Enable(dialog, IDOK,
         s.prioritChange || s.typeChange || s.blockChange || s.planSignChange || s.planSignDirection ||
             s.costCodeChange || s.floorChange || s.numbering);
}

void AreaNumberingRefresh(HWND dialog) {
  TerminalAreaState& a = TerminalArea();
  const TerminalAreaSettings& s = a.dialog;
  const bool allowed = !(s.type < 2 && s.typeChange) && a.stripNumber >= 0;
  Enable(dialog, kNumbering, allowed);
  Tick(dialog, kNumbering, s.numbering);
  int offset = 1;
  std::string stripText = "Különbözőek!"_cp.c_str();
  if (a.stripNumber >= 1 || s.blockChange) {
    const int strip = AreaStripIndex();
    if (strip >= 0 && strip < kPlaceRails) {
      offset = StripStart(strip) + 1;
      stripText = StripTitle(strip);
    }
  }
  SetDlgItemTextA(dialog, kStripText, stripText.c_str());
  char text[16];
  std::snprintf(text, sizeof text, "%i", offset);
  SetDlgItemTextA(dialog, kOffset, text);
  std::snprintf(text, sizeof text, "%i", s.numberingStart + offset - 1);
  SetDlgItemTextA(dialog, kStart, text);
  const bool active = allowed && s.numbering;
  Enable(dialog, kOffset, active);
  Enable(dialog, kStart, active);
  Enable(dialog, kUp, active && s.numberingStart <= kHighest - 1);
  Enable(dialog, kDown, active && s.numberingStart > 1);
  for (int id = 32110; id <= 32114; ++id) Enable(dialog, id, active);
  Tick(dialog, kRowWise, !s.numberingHorizontal);
  Tick(dialog, kColumnWise, s.numberingHorizontal);
  Tick(dialog, kRowPicture, allowed && !s.numberingHorizontal);
  Tick(dialog, kColumnPicture, allowed && s.numberingHorizontal);
  AreaPictureShow(dialog, kColumnPicture, !allowed ? kVerR : s.numberingHorizontal ? kVerNh : kVerN);
  AreaPictureShow(dialog, kRowPicture, !allowed ? kHorR : s.numberingHorizontal ? kHorN : kHorNh);
}

void AreaTypeRowChosen(HWND dialog, intptr_t row) {
  TerminalAreaSettings& s = TerminalArea().dialog;
  const std::vector<int>& order = TerminalTypeChoice().order;
  if (row < 0 || row >= static_cast<intptr_t>(order.size())) {
    MessageBeep(0);
    return;
  }
  const int type = order[static_cast<size_t>(row)];
  if (s.type >= 2 && type == s.typeIndex) return;
  s.typeIndex = type;
  s.type = 2;
  s.typeChange = 1;
  if (HWND list = GetDlgItem(dialog, kTypeList)) ListCtrlSelectRow(list, &AreaList(), static_cast<int32_t>(row), 1);
  AreaDlgRefresh(dialog);
  AreaDlgOkState(dialog);
}

bool AreaStartNumberCheck(HWND dialog) {
  TerminalAreaState& a = TerminalArea();
  TerminalAreaSettings& s = a.dialog;
  const int strip = AreaStripIndex();
  const int base = strip >= 0 && strip < kPlaceRails ? StripStart(strip) : 0;
  const int count = s.numberingHorizontal ? a.columnCount : a.rowCount;
  char text[512];
  if (s.numberingStart < 1) {
    std::snprintf(text, sizeof text,
                  "Az induló sorkapocsszám [%i] nem lehet kisebb, mint a sorkapocsléc kezdő sorszáma: %i!"_cp.c_str(),
                  s.numberingStart + base, base + 1);
    s.numberingStart = 1;
  } else if (s.numberingStart >= kHighest + 1) {
    std::snprintf(text, sizeof text,
                  "Az induló sorkapocsszám [%i] nem lehet nagyobb mint a sorkapocsléc lehetséges legnagyobb "
                  "sorszáma: %i!"_cp.c_str(),
                  s.numberingStart + base, kHighest + base);
    s.numberingStart = kHighest;
  } else if (s.numbering && s.numberingStart + count >= kHighest + 1) {
    std::snprintf(text, sizeof text,
                  "A számozandó sorkapcsok száma: [%i.]\nAz utolsó számozandó sorkapocsszáma nagyobb lesz, mint a "
                  "sorkapocsléc lehetséges legnagyobb sorszáma: %i !\nCsökkentsd az induló sorkapocsszámot, vagy "
                  "válasz más megoldást!"_cp.c_str(),
                  count, kHighest + base);
    s.numberingStart = kHighest;
  } else {
    return true;
  }
  MessageBoxA(dialog, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONEXCLAMATION);
  AreaNumberingRefresh(dialog);
  return false;
}

INT_PTR CALLBACK TerminalAreaDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static HWND list = nullptr;
  TerminalAreaState& a = TerminalArea();
  TerminalAreaSettings& s = a.dialog;
  switch (message) {
    case WM_INITDIALOG: {
      for (const char* state : kCostStates)
        SendDlgItemMessageA(dialog, kCost, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(state).c_str()));
      SendDlgItemMessageA(dialog, kCost, CB_SETCURSEL, static_cast<WPARAM>(s.costCode), 0);
      for (int floor = 1; floor <= 4; ++floor) {
        char text[32];
        std::snprintf(text, sizeof text, "%i - %s", floor, "szint");
        SendDlgItemMessageA(dialog, kFloor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      SendDlgItemMessageA(dialog, kFloor, CB_SETCURSEL, static_cast<WPARAM>(s.floor), 0);
      SendDlgItemMessageA(dialog, kStart, EM_LIMITTEXT, 4, 0);
      TerminalListColumnOrderBuild();
      TerminalTypeChoice().currentType = s.typeIndex;
      TerminalTypeChoice().currentCode = s.type >= 2 ? s.typeIndex + 2 : s.type;
      list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &AreaList(), kUserList);
      FillTerminalTypeRows(list, &AreaList(), 1, 0);
      SetDlgSysMenu(dialog);
      for (HBITMAP picture : g_areaPictures)
        if (picture) SetBmpBackColor(dialog, picture);
      {
        POINT cursor{};
        GetCursorPos(&cursor);
        DialogBoxPontMelleIgazit(dialog, &cursor, nullptr, nullptr);
      }
      AreaDlgRefresh(dialog);
      AreaNumberingRefresh(dialog);
      AreaDlgOkState(dialog);
      SetModulRc(ModuleResourceInstance());
      g_areaTips = ToolTipList{};
      SetToolTipWindow(&g_areaTips, dialog, kTypeListEdit, kTypeListEditTip, 0);
      return TRUE;
    }
    case WM_SETCURSOR:
      CallToolTipWindow(&g_areaTips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_areaTips, dialog);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&g_areaTips, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != kRestoreWidths && wParam != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(list, AreaList().storedWidths, AreaList().columnCount);
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && (item->CtlID == kLogicalSample || item->CtlID == kFittingSample)) {
        AreaSymbolSampleDraw(dialog, static_cast<int>(item->CtlID));
        return TRUE;
      }
      if (!item || static_cast<int>(item->CtlID) != kTypeList) return FALSE;
      TerminalTypeListRowPaint(item, &AreaList(), 1);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTypeList) return FALSE;
      ListControlNotify(dialog, kTypeList, n, &AreaList(), AreaTypeRowChosen, nullptr, nullptr, nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_areaTips, dialog);
      ListCtrlColumnWidthsSave(&list, &AreaList(), kUserList);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      auto toggle = [&](int32_t& value) { value = !value; };
      switch (id) {
        case kNumbering: toggle(s.numbering); break;
        case kJunction: case kScrew: case kCatalogue:
          s.type = id == kJunction ? 0 : id == kScrew ? 1 : 2;
          s.typeChange = 1;
          FillTerminalTypeRows(list, &AreaList(), 1, 0);
          break;
        case kPriority: toggle(s.prioritChange); break;
        case kBlock: toggle(s.blockChange); break;
        case kTypeSwitch: toggle(s.typeChange); break;
        case kPlanSignSwitch: toggle(s.planSignChange); break;
        case kPlanSign:
          toggle(s.planSign);
          s.planSignChange = 1;
          SetDlgItemTextA(dialog, kPlanSign,
                          s.planSign ? "Tervjel megjelenik!...."_cp.c_str() : "Tervjel nem jelenik meg!....."_cp.c_str());
          break;
        case kStrip: {
          if (code != CBN_SELCHANGE) return FALSE;
          const LRESULT strip = SendDlgItemMessageA(dialog, kStrip, CB_GETCURSEL, 0, 0);
          if (strip < 0 || strip >= kPlaceRails) {
            MessageBeep(0);
            return TRUE;
          }
          s.block = static_cast<int32_t>(strip) + 1;
          s.blockChange = 1;
          break;
        }
        case kCost: {
          if (code != CBN_SELCHANGE) return FALSE;
          const LRESULT cost = SendDlgItemMessageA(dialog, kCost, CB_GETCURSEL, 0, 0);
          if (cost < 0 || cost > 4) return TRUE;
          s.costCode = static_cast<int32_t>(cost);
          s.costCodeChange = 1;
          break;
        }
        case kFloor: {
          if (code != CBN_SELCHANGE) return FALSE;
          const LRESULT floor = SendDlgItemMessageA(dialog, kFloor, CB_GETCURSEL, 0, 0);
          if (floor < 0 || floor > 3) return TRUE;
          s.floor = static_cast<int32_t>(floor);
          s.floorChange = 1;
          break;
        }
        case 32101: case 32102:
          s.direction = id == 32101 ? 0 : 2;
          s.planSignDirection = 1;
          break;
        case 32103: case 32104: case 32105: case 32106:
          s.planSignMode = id - 32103;
          s.planSignDirection = 1;
          break;
        case kDirectionSwitch: toggle(s.planSignDirection); break;
        case kCostSwitch: toggle(s.costCodeChange); break;
        case kFloorSwitch: toggle(s.floorChange); break;
        case kRowPicture: case kRowWise: case kColumnPicture: case kColumnWise:
          if ((s.type < 2 && s.typeChange) || a.stripNumber < 1) {
            SetFocus(GetDlgItem(dialog, kTypeGroup));
            return TRUE;
          }
          s.numberingHorizontal = id == kColumnPicture || id == kColumnWise;
          break;
        case kUp: case kDown: {
          const int step = id == kUp ? 1 : -1;
          if (s.numberingStart + step >= 1 && s.numberingStart + step <= kHighest) s.numberingStart += step;
          break;
        }
        case kStart: {
          if (code == EN_KILLFOCUS) {
            AreaStartNumberCheck(dialog);
            return TRUE;
          }
          if (code != EN_CHANGE) return FALSE;
          char offset[16] = "";
          GetDlgItemTextA(dialog, kOffset, offset, sizeof offset);
          s.numberingStart = ShownStart(dialog) - std::atoi(offset) + 1;
          Enable(dialog, kUp, s.numberingStart < kHighest);
          Enable(dialog, kDown, s.numberingStart >= 2);
          return TRUE;
        }
        case IDOK:
          if (AreaStartNumberCheck(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          if (!(s.prioritChange || s.typeChange || s.blockChange || s.planSignChange || s.planSignDirection)) {
            TerminalAreaSettings& r = a.remembered;
            r.prioritChange = r.typeChange = r.blockChange = r.planSignChange = r.planSignDirection = 0;
            r.costCodeChange = r.floorChange = 0;
          }
          EndDialog(dialog, 0);
          return TRUE;
        case 2082: LogicalHelpShow(GetDesktopWindow(), kHelpTopic); return TRUE;
        case kTypeListEdit:
          AreaTypeListEdit(dialog, list);
          break;
        default: return FALSE;
      }
      AreaDlgRefresh(dialog);
      AreaNumberingRefresh(dialog);
      AreaDlgOkState(dialog);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
