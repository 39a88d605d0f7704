// The terminal row drawing's look: its record read from and written to the project
// settings, the per-part states, and the placed drawings as named groups on the pages.
#include "strips/terminal_row_state.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base_utils.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "layout/layout_removal.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "TerminalMod";

// Where each field of the state sits in the project settings record.
struct FieldPlace {
  size_t state, settings, size;
};
constexpr FieldPlace kFields[] = {
    {6, 3376, 12},   {18, 3388, 12},  {30, 3400, 12},  {42, 3412, 12},  {54, 3424, 52},  {106, 3476, 52},
    {158, 3528, 4},  {162, 3532, 4},  {166, 5651, 12}, {178, 5663, 12}, {190, 5675, 12}, {202, 5687, 16},
    {218, 5703, 16}, {234, 5719, 1},  {235, 5720, 1},  {236, 5721, 1},  {237, 5722, 1},  {238, 5723, 1},
    {239, 5724, 1},  {240, 5725, 1},  {241, 5726, 1},  {242, 5727, 1},  {243, 5947, 1},  {244, 5948, 16},
    {260, 5964, 1},  {261, 5965, 16}, {277, 5981, 1},  {278, 5982, 16}, {294, 5998, 1},  {295, 5999, 16},
    {311, 6015, 12}, {323, 6081, 1},  {324, 6082, 1},  {325, 6083, 1},  {326, 6084, 1},  {327, 6027, 1},
    {328, 6028, 1},  {329, 6029, 52},
};
constexpr size_t kHideAt = 3536;
constexpr int32_t kStatusText = 1670, kSearchText = 1203, kSearchTextBuffer = 17;
constexpr int32_t kTopDownText = 484, kBottomUpText = 485, kNoStripText = 489;

// The window's status line names the page being searched, as the page list numbers it.
void PageSearchShow(HWND dialog, int16_t page) {
  if (!dialog) return;
  static const std::string words = ModuleString(kSearchText, "lapon keres.....", kSearchTextBuffer);
  char text[48];
  std::snprintf(text, sizeof text, "%3i. %s", PageList().firstPage + page, words.c_str());
  SetDlgItemTextA(dialog, kStatusText, text);
}

uint8_t* SettingsBytes() { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()); }

// A label without a height would not be seen; such a record was never set.
void TextDefault(TextAttrib& text, int32_t alignment) {
  if (text.height > 0.0) return;
  text = TextAttrib{};
  text.alignment = alignment;
  text.paperSize = 1;
  text.width = 2.0;
  text.height = 2.5;
}

bool LineUnset(const LineAttrib& line) { return line.lineType == 0 && line.color == 0 && line.width == 0; }

void LooksDefault(TerminalRowDrawState& s) {
  const bool unset = s.railText.height <= 0.0 && s.labelText.height <= 0.0 && LineUnset(s.terminalLine) &&
                     LineUnset(s.railLine) && !s.railTextShown && !s.startLabel && !s.endLabel;
  TextDefault(s.railText, 5);
  TextDefault(s.labelText, 3);
  TextDefault(s.deviceText, 4);
  if (!unset) return;
  // A project that never chose a look: the first and last terminal named above the
  // row's ends, the strip's name before it, devices with their designations.
  s.railTextShown = 1;
  s.startLabel = 1;
  s.endLabel = 1;
  s.startParallel = 0;
  s.endParallel = 2;
  s.deviceDesignations = 1;
  s.deviceSymbols = 1;
}

}  // namespace

TerminalRowTable& TerminalRows() {
  static TerminalRowTable table;
  return table;
}

void TerminalRowStateFromSettings(TerminalRowDrawState& state) {
  uint8_t* to = reinterpret_cast<uint8_t*>(&state);
  const uint8_t* from = SettingsBytes();
  for (const FieldPlace& f : kFields) std::memcpy(to + f.state, from + f.settings, f.size);
  std::memcpy(state.version, kTerminalRowStateVersion, sizeof kTerminalRowStateVersion);
  LooksDefault(state);
}

void TerminalRowStateToSettings(const TerminalRowDrawState& state) {
  const uint8_t* from = reinterpret_cast<const uint8_t*>(&state);
  uint8_t* to = SettingsBytes();
  for (const FieldPlace& f : kFields) std::memcpy(to + f.settings, from + f.state, f.size);
  CurrentProjectSettings().changed = 1;
}

void TerminalRowStateInit() {
  TerminalRowTable& t = TerminalRows();
  t.topDownText = ModuleString(kTopDownText, cp1250::FromUtf8("Fentről lefelé..").c_str(), 17);
  t.bottomUpText = ModuleString(kBottomUpText, cp1250::FromUtf8("Alulról felfelé..").c_str(), 18);
  t.noStripText = ModuleString(kNoStripText, cp1250::FromUtf8("Nincs sorkapocsléc..").c_str(), 21);
  t.placeMode = t.placeModeRead = 0;
  t.tabNumber = t.tabNumberRead = 0;
  SettingIntRead(kSection, "PlaceMod", &t.placeMode, &t.placeModeRead, 0, 6);
  SettingIntRead(kSection, "TabNumber", &t.tabNumber, &t.tabNumberRead, 0, 6);
  std::memset(&t.edited, 0, sizeof t.edited);
  TerminalRowStateFromSettings(t.edited);
  t.common = t.edited;
  t.atOpen = t.edited;
  t.ownerRail = t.ownerPart = -1;
  std::memcpy(&t.hide, SettingsBytes() + kHideAt, sizeof t.hide);
  for (auto& rail : t.entries)
    for (TerminalRowPlacement& entry : rail) entry = TerminalRowPlacement{};
}

void TerminalModSave() {
  const TerminalRowTable& t = TerminalRows();
  SettingIntWrite(kSection, "PlaceMod", t.placeModeRead, t.placeMode);
  SettingIntWrite(kSection, "TabNumber", t.tabNumberRead, t.tabNumber);
}

void TerminalRowStateSwitch(int32_t rail, int32_t part) {
  if (rail < 0 || rail >= kTerminalRowRails || part < 0 || part >= terminalcatalogue::kStripPartsMost) return;
  TerminalRowTable& t = TerminalRows();
  const bool owned = t.ownerRail >= 0 && t.ownerPart >= 0;
  if (owned && t.entries[t.ownerRail][t.ownerPart].ownState) t.entries[t.ownerRail][t.ownerPart].state = t.edited;
  else t.common = t.edited;
  TerminalRowPlacement& entry = t.entries[rail][part];
  if (!entry.ownState) {
    t.edited = t.common;
    t.ownerRail = t.ownerPart = -1;
    return;
  }
  if (!entry.ownInitialised) {
    entry.state = t.edited;
    entry.ownInitialised = 1;
  } else {
    t.edited = entry.state;
  }
  t.ownerRail = rail;
  t.ownerPart = part;
}

void TerminalRowDrawStateWrite(double xmin, double ymin, double xmax, double ymax, int32_t rail, int32_t part) {
  TerminalRowTable& t = TerminalRows();
  DrawingDataAdress(0);
  DbElemHeaderReset();
  char code[16] = "";
  std::snprintf(code, sizeof code, "%3i, %3i", static_cast<int>(rail), static_cast<int>(part));
  DbElemNamesSet(kTerminalRowGroupName, code, "");
  JellDataAppend("TerminalRowDrawState", reinterpret_cast<const uint8_t*>(&t.edited), sizeof t.edited);
  TerminalRowDrawData data{};
  std::memcpy(data.version, kTerminalRowStateVersion, sizeof kTerminalRowStateVersion);
  const TerminalRowPlacement& entry = t.entries[rail][part < 0 ? 0 : part];
  data.ownState = entry.ownState;
  data.length = entry.length;
  data.height = entry.height;
  JellDataAppend("TerminalRowDrawData", reinterpret_cast<const uint8_t*>(&data), sizeof data);
  const double frame[4] = {xmin, ymin, xmax, ymax};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(0);
  DrawingDataAdress(1);
}

namespace {

// The rail and part a group's first code names; false outside the table.
bool CodesRead(int32_t* rail, int32_t* part) {
  char name[64] = "", code1[64] = "", code2[64] = "";
  DbElemNamesGet(name, code1, code2);
  if (std::strcmp(name, kTerminalRowGroupName) != 0) return false;
  int r = -1, p = -1;
  if (std::sscanf(code1, "%d, %d", &r, &p) != 2) return false;
  if (r < 0 || r >= kTerminalRowRails || p < 0 || p >= terminalcatalogue::kStripPartsMost) return false;
  *rail = r;
  *part = p;
  return true;
}

}  // namespace

void TerminalRowDrawingRemove(int32_t kinds, int32_t remove, int32_t rail, int32_t part) {
  if (rail < 0 || rail >= kTerminalRowRails || part < 0 || part >= terminalcatalogue::kStripPartsMost) return;
  // The later groups go first, so that the addresses of the earlier ones stay valid.
  int32_t found[64];
  int count = 0;
  rewind_record();
  while (uint8_t type = next_record(kinds, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    int32_t r = -1, p = -1;
    if (DbElemReadAt(address) == 1 && CodesRead(&r, &p) && r == rail && p == part && count < 64) found[count++] = address;
    set_record_adress(address);
    next_record(kinds, 1);
  }
  for (int i = count - 1; i >= 0; --i) {
    set_record_adress(found[i]);
    DelNextDataBase(remove);
  }
  TerminalRowPlacement& entry = TerminalRows().entries[rail][part];
  entry.page = 0;
  entry.mark = 0;
}

void PlacedTerminalRowsRead(HWND dialog, int16_t page) {
  PageSearchShow(dialog, page);
  TerminalRowTable& t = TerminalRows();
  DrawingDataAdress(1);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    const uint8_t layer = get_record_layer();
    int32_t rail = -1, part = -1;
    TerminalRowDrawState state{};
    TerminalRowDrawData data{};
    if (DbElemReadAt(address) == 1 && CodesRead(&rail, &part) &&
        JellOlvAdat_Nev("TerminalRowDrawState", reinterpret_cast<uint8_t*>(&state), sizeof state) ==
            static_cast<int32_t>(sizeof state) &&
        std::memcmp(state.version, kTerminalRowStateVersion, sizeof kTerminalRowStateVersion) == 0 &&
        JellOlvAdat_Nev("TerminalRowDrawData", reinterpret_cast<uint8_t*>(&data), sizeof data) ==
            static_cast<int32_t>(sizeof data) &&
        std::memcmp(data.version, kTerminalRowStateVersion, sizeof kTerminalRowStateVersion) == 0) {
      TerminalRowPlacement& entry = t.entries[rail][part];
      double reference[3] = {};
      DbElemFrameGet(nullptr, reference);
      entry.state = state;
      entry.page = page;
      entry.mark = 1;
      entry.x = reference[0];
      entry.y = reference[1];
      entry.length = data.length;
      entry.height = data.height;
      entry.ownState = data.ownState;
      entry.ownInitialised = 1;
      entry.layer = layer;
    }
    set_record_adress(address);
    next_record(252, 1);
  }
}

void PlacedTerminalRowsScan(HWND dialog) {
  WaitCursorBegin();
  DrawingDataAdress(1);
  const int16_t current = CurrentFieldState().pageNumber;
  const int pages = PageList().currentCount;
  if (pages <= 1) {
    PlacedTerminalRowsRead(dialog, current);
  } else {
    ViewWindowSave();
    PageNumberRegister(current);
    for (int page = 1; page <= pages; ++page) {
      LayoutPageLoad(page);
      PlacedTerminalRowsRead(dialog, static_cast<int16_t>(page));
    }
    LayoutPageLoad(current);
    ViewWindowRestore();
  }
  DrawingDataAdress(0);
  WaitCursorEnd();
}
