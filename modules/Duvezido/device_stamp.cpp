// The device stamp: its settings kept in the user settings, the dialog with the live
// preview and the state of the sheets already placed, and the placing, either anew at
// points given or as an update of every placed sheet where it lies.
#include "device_stamp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
#include "duvezido_frame.h"
#include "frame/module_shell.h"
#include "layout_removal.h"
#include "message_box.h"
#include "stores/catalogues.h"
#include "frame/previews.h"
#include "frame/user_settings.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "paste_factors.h"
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
#include "table_kit.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

namespace {

constexpr int32_t kCommand = 13704;
// The frame line and the inner line go through the same line reader, and the header and row texts
// through the same text reader, so the second of each pair is kept in a section of its own and
// does not overwrite the first.
constexpr char kSection[] = "KeszulekBelyeg", kInnerSection[] = "KeszulekBelyeg2";
enum : int {
  kPlace = 6, kDivided = 1823, kDefaults = 4001, kPlaceAnew = 4002, kUpdate = 4003, kPartCombo = 12006,
  kAutoCount = 12009, kFixedCount = 12010, kCountEdit = 12011, kCountUp = 12012, kCountDown = 12013,
  kAutoWidths = 12014, kFixedWidths = 12015, kFrameLine = 12019, kInnerLine = 12020, kHeaderText = 12021,
  kRowText = 12022, kHeadEdit = 12024, kRowEdit = 12027, kPlanMarkEdit = 32103, kTypeEdit = 32106,
  kNominalEdit = 32109, kNameEdit = 32112, kStatusEdit = 32115, kPlanMarkShown = 32101, kTypeShown = 32104,
  kNominalShown = 32107, kNameShown = 32110, kStatusShown = 32113, kCharacteristics = 32207, kPreview = 1673,
  kStatusText = 10502, kGoToPage = 10504, kHelpButton = 2082,
};
// Texts of the electrical string table.
constexpr int32_t kSame = 1537, kNoSheet = 1538, kDataChanged = 1539, kSettingsDiffer = 1540, kBothDiffer = 1541,
                  kPlaceText = 1547, kUpdateText = 1548, kPlaceAgain = 1551;
// The module's texts.
constexpr int32_t kPartMessage = 722, kPrompt = 723, kPromptAgain = 724, kPageAt = 725;
// The prompt that shows the text set for the message line.
constexpr int32_t kPromptPart = 32000;
constexpr int32_t kDoneMessage = 114, kHelpTopic = 103;
constexpr int32_t kStopIcon = 16, kQuestionIcon = 32, kYesNo = 4, kYes = 6;

// What the command keeps between the dialog, the page walks and the point input. It outlives a
// single command, which is why PlaceDeviceStamp and WM_INITDIALOG set part of it afresh.
struct StampRun {
  // `entry` is what Cancel puts back, `user` what is saved, `sheet` the settings carried by the
  // placed sheet read last, and `asRead` the state of the settings file that a save is compared
  // with.
  DeviceStampSettings entry{}, user{}, sheet{}, asRead{};
  // 0 updates the placed sheets where they lie, 1 places anew. A stored 0 falls back to placing
  // anew while no sheet exists.
  int32_t placeStyle = 0, placeStyleRead = 0;
  // `scanned` turns true after the pages were searched once for this dialog; `showing` is true
  // while the program itself writes into a value field.
  bool settingsRead = false, dataUnchanged = false, scanned = false, showing = false;
  // Set at the start of each command and cleared by the first deletion, so the parts placed one
  // after another do not remove each other.
  bool deleteFirst = false;
  int32_t statusText = kNoSheet;
};
StampRun& R() {
  static StampRun run;
  return run;
}
// The settings being edited are the ones the sheet is built from, so a change in the dialog takes
// effect at the next build without copying.
DeviceStampSettings& Current() { return DeviceSheet().current; }

std::string Electrical(int32_t id) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text;
}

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
// The keys do not follow the field names: "Keszulekkod" holds statusShown, for instance. Renaming
// a key would leave the value users have already stored unread.
constexpr IntKey kIntKeys[] = {
    {"Hasabszam", &DeviceStampSettings::autoColumns, 0, 1},   {"Hasabszamdb", &DeviceStampSettings::columnCount, 1, 3},
    {"Hasabszel", &DeviceStampSettings::autoWidths, 0, 1},    {"Keszuleknev", &DeviceStampSettings::nameShown, 0, 1},
    {"Keszulekkod", &DeviceStampSettings::statusShown, 0, 1}, {"Tobblap", &DeviceStampSettings::divided, 0, 1},
    {"FeatureHandling", &DeviceStampSettings::ownSettings, 0, 1},
    {"DeviceAttribution", &DeviceStampSettings::characteristicNames, 0, 1},
};
// These ranges must agree with Least and Most, otherwise a value accepted in the dialog could fall
// outside the range when it is read back.
constexpr DoubleKey kDoubleKeys[] = {
    {"HeadSize", &DeviceStampSettings::headHeight, 2, 30},     {"Rowsize", &DeviceStampSettings::rowHeight, 2, 30},
    {"Tervjel", &DeviceStampSettings::planMarkWidth, 10, 100}, {"KeszulekTipus", &DeviceStampSettings::typeWidth, 10, 100},
    {"NevlegesAdat", &DeviceStampSettings::nominalWidth, 10, 100}, {"Megjegyzes", &DeviceStampSettings::nameWidth, 10, 100},
    {"Koltsegkod", &DeviceStampSettings::statusWidth, 10, 100},
};

// The value fields: the two heights and the five widths, the table column count.
enum Value : int32_t { kHead, kRow, kPlanMark, kType, kNominal, kName, kStatus, kCount };
// Each row gives the value, its edit field, and its up and down buttons. EnablesShow relies on
// this order when it greys a width together with its buttons.
constexpr TableValueControl kValues[] = {
    {kHead, kHeadEdit, 12025, 12026},          {kRow, kRowEdit, 12028, 12029},
    {kPlanMark, kPlanMarkEdit, 32203, 32303},  {kType, kTypeEdit, 32206, 32306},
    {kNominal, kNominalEdit, 32209, 32309},    {kName, kNameEdit, 32212, 32312},
    {kStatus, kStatusEdit, 32215, 32315},      {kCount, kCountEdit, kCountUp, kCountDown},
};
// The array is indexed by Value, so its order must follow the enum. The column count is an integer
// and has no entry; callers handle kCount before they come here.
double* ValueField(DeviceStampSettings& s, int32_t v) {
  double* fields[] = {&s.headHeight, &s.rowHeight, &s.planMarkWidth, &s.typeWidth, &s.nominalWidth, &s.nameWidth,
                      &s.statusWidth};
  return v >= 0 && v < kCount ? fields[v] : nullptr;
}
// The comparison with kRow works because the two heights stand first in the enum: heights start at
// 2, widths at 10, the column count at 1.
double Least(int32_t v) { return v == kCount ? 1 : v <= kRow ? 2 : 10; }
double Most(int32_t v) { return v == kCount ? 3 : v <= kRow ? 30 : 100; }
// The const_cast lets one field table serve reading and writing; nothing is changed through it
// here.
double ValueGet(const DeviceStampSettings& s, int32_t v) {
  if (v == kCount) return s.columnCount;
  return *ValueField(const_cast<DeviceStampSettings&>(s), v);
}
// While typing only a value below the least a field takes at all is corrected.
void ValueSet(DeviceStampSettings& s, int32_t v, double number) {
  if (v == kCount) {
    // The count is held within 1 to 3 even while typing, so 7 becomes 3 at once, unlike the
    // heights and widths, which may stay out of range until ValueCorrect.
    s.columnCount = static_cast<int32_t>(std::clamp(std::lround(number), 1L, 3L));
    return;
  }
  *ValueField(s, v) = std::max(number, 1.0);
}
// Brings a typed value into its full range and tells whether it had to change. A width typed as 4
// passes ValueSet unchanged and becomes 10 here.
bool ValueCorrect(DeviceStampSettings& s, int32_t v) {
  const double was = ValueGet(s, v), within = std::clamp(was, Least(v), Most(v));
  if (within == was) return false;
  if (v == kCount) s.columnCount = static_cast<int32_t>(within);
  else *ValueField(s, v) = within;
  return true;
}
bool ValueStep(DeviceStampSettings& s, int32_t v, int32_t direction) {
  // A step is one column or half a unit of size. A step that would leave the range is refused, not
  // shortened: from 29.8 upwards gives 30.3, so the value stays 29.8.
  const double next = ValueGet(s, v) + direction * (v == kCount ? 1.0 : 0.5);
  // The small tolerance lets a step land on the limit itself despite rounding in the sum.
  if (next < Least(v) - 1e-9 || next > Most(v) + 1e-9) return false;
  if (v == kCount) s.columnCount = static_cast<int32_t>(next);
  else *ValueField(s, v) = next;
  return true;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ValueShow(HWND dialog, const TableValueControl& v) {
  // Setting the text of an edit field sends a change notification at once. The flag is handed to
  // TableValueCommand, which can so tell this text from one the user types.
  R().showing = true;
  SetDlgItemTextA(dialog, v.edit, TableValueText(ValueGet(Current(), v.value), v.value == kCount).c_str());
  R().showing = false;
}

// Greys the fields the present choices make meaningless. It reads the settings and not the
// controls, so it must run after a setting has changed.
void EnablesShow(HWND dialog) {
  const DeviceStampSettings& s = Current();
  const bool fixedCount = !s.autoColumns, fixedWidths = !s.autoWidths;
  Enable(dialog, kCountEdit, fixedCount);
  // The arrows stop at the ends of the range: with 3 columns only the down arrow is live, with 1
  // only the up arrow.
  Enable(dialog, kCountUp, fixedCount && s.columnCount < 3);
  Enable(dialog, kCountDown, fixedCount && s.columnCount > 1);
  for (const TableValueControl& v : kValues) {
    // Only the five widths depend on the automatic widths; the heights and the column count are
    // passed over here.
    if (v.value < kPlanMark || v.value > kStatus) continue;
    // The width of a hidden name or status column stays greyed even when the widths are fixed.
    const bool on = fixedWidths && (v.value != kName || s.nameShown) && (v.value != kStatus || s.statusShown);
    for (int id : {v.edit, v.up, v.down}) Enable(dialog, id, on);
  }
  Enable(dialog, kPartCombo, s.divided != 0);
}

void ControlsFill(HWND dialog) {
  const DeviceStampSettings& s = Current();
  for (const TableValueControl& v : kValues) ValueShow(dialog, v);
  Check(dialog, kAutoCount, s.autoColumns);
  Check(dialog, kFixedCount, !s.autoColumns);
  Check(dialog, kAutoWidths, s.autoWidths);
  Check(dialog, kFixedWidths, !s.autoWidths);
  // Plan mark, type and nominal data are shown on every sheet, so their boxes are ticked and
  // cannot be changed.
  for (int id : {kPlanMarkShown, kTypeShown, kNominalShown}) {
    Check(dialog, id, true);
    Enable(dialog, id, false);
  }
  Check(dialog, kNameShown, s.nameShown);
  Check(dialog, kStatusShown, s.statusShown);
  Check(dialog, kCharacteristics, s.characteristicNames);
  Check(dialog, kDivided, s.divided);
  EnablesShow(dialog);
}

// Combines two questions, whether the device data still match and whether the settings do, into
// one of four texts. Without a placed sheet neither matters.
int32_t StatusOf() {
  const StampRun& r = R();
  if (!DeviceSheet().sheetsExist) return kNoSheet;
  // The settings are compared byte for byte as a whole, so a difference in any field counts,
  // including ones with no control in the dialog.
  const bool same = std::memcmp(&r.sheet, &Current(), sizeof r.sheet) == 0;
  if (r.dataUnchanged) return same ? kSame : kSettingsDiffer;
  return same ? kDataChanged : kBothDiffer;
}

void StatusShow(HWND dialog) {
  R().statusText = StatusOf();
  SetDlgItemTextA(dialog, kStatusText, Electrical(R().statusText).c_str());
  InvalidateRect(GetDlgItem(dialog, kStatusIconItem), nullptr, TRUE);
}

// Run after a setting changes. The status waits for the scan, because before it there is no placed
// sheet's state to compare with.
void Changed(HWND dialog) {
  EnablesShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
  if (R().scanned) StatusShow(dialog);
}

const TableValueActions kValueActions =
    TableValueActionsOf<DeviceStampSettings, Current, ValueGet, ValueSet, ValueCorrect, ValueStep>(ValueShow, Changed);

void PlaceButtonShow(HWND dialog) {
  // The choice shown is worked out, not stored: with placeStyle 0 and no sheet found the dialog
  // offers placing anew, yet placeStyle keeps the user's preference for a later run.
  const bool update = R().placeStyle == 0 && DeviceSheet().sheetsExist;
  Enable(dialog, kUpdate, DeviceSheet().sheetsExist);
  Check(dialog, kUpdate, update);
  Check(dialog, kPlaceAnew, !update);
  SetDlgItemTextA(dialog, kPlace, Electrical(update ? kUpdateText : kPlaceText).c_str());
}

// A group of the current page read as a placed sheet; false when it is none.
bool SheetRead(int32_t address, int32_t page, DeviceStampList& copy) {
  DeviceSheetState& sheet = DeviceSheet();
  if (DbElemReadAt(address) != 1) return false;
  char name[64] = "";
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, kDeviceStampName) != 0) return false;
  DeviceStampSettings settings{};
  // A settings block of another size than today's structure is not taken. Such a group is not
  // listed as placed, and the current settings stand in for the sheet's.
  if (JellOlvAdat_Nev(kDeviceStampSettingsBlock, reinterpret_cast<uint8_t*>(&settings), sizeof settings) !=
      static_cast<int32_t>(sizeof settings)) {
    R().sheet = sheet.current;
    return false;
  }
  // Each sheet read overwrites this, so with several sheets the last one read gives the settings
  // for the comparison and for ownSettings.
  R().sheet = settings;
  // The preset range of -1 fails the test below, so a sheet whose part block yields nothing is
  // listed with state 2 and its data are not read.
  DeviceStampPart part{1, 0, -1, -1};
  JellOlvAdat_Nev(kDeviceStampPartBlock, reinterpret_cast<uint8_t*>(&part), sizeof part);
  DeviceSheetPlaced placed;
  placed.page = page;
  placed.address = address;
  placed.part = part.index;
  placed.first = part.first;
  placed.last = part.last;
  // State 1 means the sheet's devices equal the current list, 2 that they differ or could not be
  // compared.
  placed.state = 1;
  const int32_t current = static_cast<int32_t>(sheet.list.entries.size());
  // The stored range must fit into today's list, because both the copy and the list are indexed
  // with it below. With 30 devices now, a sheet holding 20 to 34 is marked changed without reading
  // its entries.
  if (part.first >= 0 && part.last >= part.first && current >= part.last + 1) {
    const size_t n = static_cast<size_t>(part.last - part.first + 1);
    std::vector<uint8_t> data(sizeof(DeviceStampListHeader) + n * sizeof(DeviceStampEntry));
    const int32_t read = JellOlvAdat_Nev(kDeviceStampDataBlock, data.data(), static_cast<int32_t>(data.size()));
    if (read == static_cast<int32_t>(data.size())) {
      // The first four bytes, the stored count, are skipped: DeviceStampWrite puts the part's own
      // number of devices there, not that of the whole list.
      std::memcpy(&copy.header.title, data.data() + 4, sizeof copy.header.title);
      std::memcpy(copy.entries.data() + part.first, data.data() + sizeof(DeviceStampListHeader),
                  n * sizeof(DeviceStampEntry));
      // Only the last part knows where the whole list ended. Of three parts, the one with index 2
      // and last device 49 sets the count to 50; an undivided sheet, index 0 of 1, does the same.
      if (part.count == part.index + 1) copy.header.count = part.last + 1;
      const bool differs =
          std::memcmp(copy.header.title, sheet.list.header.title, sizeof copy.header.title) != 0 ||
          std::memcmp(copy.entries.data() + part.first, sheet.list.entries.data() + part.first,
                      n * sizeof(DeviceStampEntry)) != 0;
      if (differs) placed.state = 2;
    } else {
      placed.state = 2;
    }
  } else {
    placed.state = 2;
  }
  // The layer is read from the record selected here, so the address has to be set first.
  set_record_adress(address);
  placed.layer = get_record_layer();
  double reference[3] = {};
  // Position and angle come from the group's reference; UpdateOnPage hands them back to
  // DeviceStampWrite to put the new sheet in the same place.
  DbElemFrameGet(nullptr, reference);
  placed.x = reference[0];
  placed.y = reference[1];
  placed.angle = reference[2];
  sheet.placed.push_back(placed);
  sheet.sheetsExist = true;
  // Bit 0 marks a page that holds a sheet; DeleteOnPage clears it again. Pages count from 1, the
  // array from 0.
  if (page >= 1 && page <= kPageMemoryPages) PageMemory().selection[page - 1] |= 1;
  return true;
}

// The page walk passes its callback only two numbers, so the list being filled reaches ReadOnPage
// through this pointer. It is set only during the walk in DeviceStampScanSheets.
DeviceStampList* g_copy = nullptr;

void ReadOnPage(int32_t pageIndex, int32_t) {
  for (int32_t address : TableGroupsOfType(kDeviceStampGraphicType)) SheetRead(address, pageIndex + 1, *g_copy);
}

// Every sheet of the current page removed: how many.
int32_t RemoveHere() {
  std::vector<TableMember> members;
  const int32_t removed = TableGroupMembers(kDeviceStampGraphicType, members);
  // A record is removed by setting its sign to 0, and a sheet is gone only when all its members
  // are marked.
  for (const TableMember& m : members) set_record_sign(0, m.address);
  return removed;
}

// The open page is only marked as changed, while any other page is saved straight away. Pages on
// which nothing was removed are not written.
void DeleteOnPage(int32_t pageIndex, int32_t) {
  const int32_t page = pageIndex + 1;
  const bool here = page == CurrentFieldState().pageNumber;
  if (here) CommandTypeChange();
  if (RemoveHere() > 0) {
    if (here) CurrentFieldState().changed = 1;
    else SavePageDrawing(page);
  }
  PageMemory().selection[pageIndex] &= static_cast<uint8_t>(~1);
}

void DeleteAllPlaced() {
  ForEachLoadedPage(ModuleMainWindow(), DeleteOnPage, 1);
  // Cleared so that the next parts of a divided sheet, placed in the same command, do not delete
  // those just put down.
  R().deleteFirst = false;
}

}  // namespace

void DeviceStampSettingsRead() {
  StampRun& r = R();
  // The file is read once; later runs of the command go on with the settings in memory.
  if (r.settingsRead) return;
  r.settingsRead = true;
  SettingsDefaultFile();
  DeviceStampSettings& c = Current();
  c = DeviceStampDefaults();
  // `asRead` starts from the defaults too, so it is filled throughout before the readers set the
  // single values.
  r.asRead = c;
  LineAttribSettingsRead(kSection, &c.frame, &r.asRead.frame);
  TextAttribSettingsRead(kSection, &c.header, &r.asRead.header);
  LineAttribSettingsRead(kInnerSection, &c.inner, &r.asRead.inner);
  TextAttribSettingsRead(kInnerSection, &c.rows, &r.asRead.rows);
  for (const IntKey& k : kIntKeys) SettingIntRead(kSection, k.key, &(c.*k.field), &(r.asRead.*k.field), k.least, k.most);
  for (const DoubleKey& k : kDoubleKeys)
    SettingDoubleRead(kSection, k.key, &(c.*k.field), &(r.asRead.*k.field), k.least, k.most);
  int32_t style = 0;
  SettingIntRead(kSection, "PlaceStyle", &style, &r.placeStyleRead, 0, 1);
  r.placeStyle = style;
  r.user = c;
}

void DeviceStampSettingsSave() {
  StampRun& r = R();
  // With ownSettings on, the current settings may have come from a placed sheet. They are then not
  // taken over, and the user's earlier ones are saved instead.
  if (!Current().ownSettings) r.user = Current();
  SettingsDefaultFile();
  const DeviceStampSettings& u = r.user;
  LineAttribSettingsWrite(kSection, &r.asRead.frame, &u.frame);
  TextAttribSettingsWrite(kSection, &r.asRead.header, &u.header);
  LineAttribSettingsWrite(kInnerSection, &r.asRead.inner, &u.inner);
  TextAttribSettingsWrite(kInnerSection, &r.asRead.rows, &u.rows);
  for (const IntKey& k : kIntKeys) SettingIntWrite(kSection, k.key, r.asRead.*k.field, u.*k.field);
  for (const DoubleKey& k : kDoubleKeys) SettingDoubleWrite(kSection, k.key, r.asRead.*k.field, u.*k.field);
  SettingIntWrite(kSection, "PlaceStyle", r.placeStyleRead, r.placeStyle);
  // The file now holds these values, so the next save has to be compared with them.
  r.asRead = u;
  r.placeStyleRead = r.placeStyle;
}

void DeviceStampScanSheets(HWND dialog) {
  DeviceSheetState& sheet = DeviceSheet();
  StampRun& r = R();
  // The copy starts as today's list and each placed sheet overwrites its own range, so a
  // difference can come only from what a sheet holds. The count starts at 0 and is restored only
  // by a sheet that is the last part.
  DeviceStampList copy = sheet.list;
  copy.header.count = 0;
  sheet.placed.clear();
  sheet.sheetsExist = false;
  LoadPlanPagesToMemory(dialog, 0, nullptr, nullptr);
  g_copy = &copy;
  ForEachPageInMemory(ReadOnPage);
  g_copy = nullptr;
  r.dataUnchanged = copy.header.count == sheet.list.header.count &&
                    std::memcmp(&copy.header, &sheet.list.header, sizeof copy.header) == 0 &&
                    std::memcmp(copy.entries.data(), sheet.list.entries.data(),
                                copy.entries.size() * sizeof(DeviceStampEntry)) == 0;
  // The part lying on the open page becomes the selected one, so the preview opens with what the
  // user has before them.
  for (const DeviceSheetPlaced& p : sheet.placed)
    if (p.page == CurrentFieldState().pageNumber) sheet.selectedPart = p.part;
  if (sheet.sheetsExist) {
    // A sheet with its own settings brings them into the dialog. Otherwise the present settings
    // count as the sheet's, and the status reports a difference only after the user changes
    // something.
    if (r.sheet.ownSettings) {
      Current() = r.sheet;
      if (dialog) ControlsFill(dialog);
    } else {
      r.sheet = Current();
    }
  }
  if (dialog) {
    ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
    // Whether updating is possible is known only now, so the choice and the button text set at
    // opening are worked out again.
    PlaceButtonShow(dialog);
  }
  r.scanned = true;
}

INT_PTR CALLBACK DeviceStampSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StampRun& r = R();
  DeviceSheetState& sheet = DeviceSheet();
  if (TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DeviceStampSettingsRead();
      r.dataUnchanged = false;
      r.scanned = false;
      sheet.selectedPart = 0;
      // Taken before the scan, which may replace the current settings with a sheet's, so Cancel
      // returns to the state before the dialog.
      r.entry = r.sheet = Current();
      ControlsFill(dialog);
      PlaceButtonShow(dialog);
      SetDlgItemTextA(dialog, kStatusText, "");
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TableValueDrawItem(dialog, item, kValues, std::size(kValues))) return TRUE;
      if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        const int32_t t = r.statusText;
        StatusIconDraw(dialog, t == kNoSheet ? 4 : t == kSame ? 1 : t == kSettingsDiffer ? 2 : 3);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPartCombo)) {
        // Windows passes -1 for the item when the combo box has nothing selected; there is no part
        // to draw then.
        if (item->itemID == static_cast<UINT>(-1) || item->itemID >= sheet.parts.size()) return TRUE;
        const DeviceSheetPart& part = sheet.parts[item->itemID];
        const bool selected = (item->itemState & ODS_SELECTED) != 0;
        SetBkColor(item->hDC, selected ? RGB(0, 0, 127) : GetSysColor(COLOR_WINDOW));
        SetTextColor(item->hDC, selected ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT));
        ExtTextOutA(item->hDC, 0, 0, ETO_OPAQUE, &item->rcItem, nullptr, 0, nullptr);
        char text[128];
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(item->itemID + 1), static_cast<int>(sheet.parts.size()));
        TextOutA(item->hDC, item->rcItem.left + 18, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
        if (part.page > 0) std::snprintf(text, sizeof text, "%i.Lap", static_cast<int>(part.page));
        else std::snprintf(text, sizeof text, "-");
        TextOutA(item->hDC, item->rcItem.left + 42, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
        const DeviceStampEntry& a = sheet.list.entries[static_cast<size_t>(part.first)];
        const DeviceStampEntry& b = sheet.list.entries[static_cast<size_t>(part.last)];
        std::snprintf(text, sizeof text, "%.17s - %.17s", a.planMark, b.planMark);
        TextOutA(item->hDC, item->rcItem.left + 80, item->rcItem.top, text, static_cast<int>(std::strlen(text)));
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kPreview)) {
        // The pages are loaded at the first drawing of the preview, not at opening. The scan comes
        // before the build because it can change both the settings and the selected part.
        if (!r.scanned) {
          DeviceStampScanSheets(dialog);
          StatusShow(dialog);
        }
        DeviceSheetPreviewBuild(dialog);
        BlokkExamplePaint(dialog, kPreview, 1);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, r.showing)) return TRUE;
      DeviceStampSettings& c = Current();
      switch (id) {
        case kPlace:
          DeviceStampSettingsSave();
          // Only this button ends with 1, which lets PlaceDeviceStamp go on to placing; OK saves
          // and ends with 0.
          EndDialog(dialog, 1);
          return TRUE;
        case IDOK:
          DeviceStampSettingsSave();
          EndDialog(dialog, 0);
          return TRUE;
        case IDCANCEL:
          c = r.entry;
          EndDialog(dialog, 0);
          return TRUE;
        case kDivided: c.divided = !c.divided; break;
        case kDefaults: c = DeviceStampDefaults(); ControlsFill(dialog); break;
        case kPlaceAnew:
        case kUpdate:
          // The way of placing does not alter the sheet itself, so neither the preview nor the
          // status is refreshed.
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
          if (!TableLineAttribEdit(dialog, id == kFrameLine ? c.frame : c.inner)) return TRUE;
          break;
        case kHeaderText:
        case kRowText: {
          TextAttrib& t = id == kHeaderText ? c.header : c.rows;
          if (!TableTextAttribEdit(dialog, t)) return TRUE;
          // The alignment belongs to the sheet's layout: whatever the text dialog returned, it is
          // set back to 4 for the header and 3 for the rows.
          t.alignment = id == kHeaderText ? 4 : 3;
          break;
        }
        case kGoToPage: MessageBeep(0); return TRUE;
        case kHelpButton: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
        default: return FALSE;
      }
      ControlsFill(dialog);
      Changed(dialog);
      return TRUE;
    }
    case WM_HELP: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

// Expects the sheet to be built in the work drawing already, and for a divided sheet selectedPart
// to name the part that was built, since the stored range is taken from it.
void DeviceStampWrite(int32_t layer, double x, double y, double angle, int32_t draw) {
  DeviceSheetState& sheet = DeviceSheet();
  DrawingDataAdress(0);
  DbElemHeaderReset();
  JellDataAppend(kDeviceStampSettingsBlock, reinterpret_cast<const uint8_t*>(&sheet.current), sizeof sheet.current);
  const bool divided = sheet.current.divided && sheet.parts.size() > 1;
  // An undivided sheet is stored as part 0 of 1 over the whole list. An empty list gives the range
  // 0 to -1, so n is 0 and only the list header is written.
  DeviceStampPart part{1, 0, 0, static_cast<int32_t>(sheet.list.entries.size()) - 1};
  if (divided) {
    const DeviceSheetPart& p = sheet.parts[static_cast<size_t>(sheet.selectedPart)];
    part = {static_cast<int32_t>(sheet.parts.size()), sheet.selectedPart, p.first, p.last};
  }
  JellDataAppend(kDeviceStampPartBlock, reinterpret_cast<const uint8_t*>(&part), sizeof part);
  const size_t n = part.last >= part.first ? static_cast<size_t>(part.last - part.first + 1) : 0;
  std::vector<uint8_t> data(sizeof(DeviceStampListHeader) + n * sizeof(DeviceStampEntry));
  DeviceStampListHeader header = sheet.list.header;
  // The count stored is that of this part: devices 20 to 39 give 20, followed by those 20 entries.
  header.count = static_cast<int32_t>(n);
  std::memcpy(data.data(), &header, sizeof header);
  if (n) std::memcpy(data.data() + sizeof header, sheet.list.entries.data() + part.first, n * sizeof(DeviceStampEntry));
  JellDataAppend(kDeviceStampDataBlock, data.data(), static_cast<int32_t>(data.size()));
  double frame[4] = {};
  if (const BaseState* b = LayoutBaseState()) std::memcpy(frame, b->PasteFrame, sizeof frame);
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kDeviceStampName, "", "");
  RecordsToDbElem(kDeviceStampGraphicType);
  DrawingDataAdress(1);

  CommandTypeChange();
  PasteFactorsHeld factors(1.0);
  // The sheet goes onto the layer asked for, which on an update is its old one; the user's writing
  // layer is put back afterwards.
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(layer);
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  // Mode 20 keeps the records' graphic types, the group's among them.
  if (draw) {
    set_draw_maszk(1);
    ScreenON();
    PastePlaceDraw(1, 20, 1);
    ScreenOFF();
  } else {
    // Drawing is switched off for the paste and on again straight after, so a sheet for a page
    // that is not open does not appear on the screen.
    set_draw_maszk(0);
    PastePlaceDraw(1, 20, 1);
    set_draw_maszk(1);
  }
  SetWriteLayer(keptLayer);
  DrawingDataAdress(1);
  CurrentFieldState().changed = 1;
}

namespace {

void End() {
  EnabledToolBarAll();
  LoadedPagesMemoryRelease();
  DeviceSheetRelease();
}

// The next part (after `after`) without a page: -1 when every part lies somewhere.
int32_t NextUnplaced(int32_t after) {
  // Searches forward only. With pages 1, 2, 0, 0 and `after` 1 the answer is 2; parts are handed
  // out in rising order, so none before `after` is left waiting.
  const std::vector<DeviceSheetPart>& parts = DeviceSheet().parts;
  for (int32_t n = after + 1; n < static_cast<int32_t>(parts.size()); ++n)
    if (parts[static_cast<size_t>(n)].page == 0) return n;
  return -1;
}

void PartBuild(int32_t n) {
  DeviceSheetState& sheet = DeviceSheet();
  // DeviceStampWrite and PlaceStep read the part from here, so building and selecting have to stay
  // together.
  sheet.selectedPart = n;
  const DeviceSheetPart& p = sheet.parts[static_cast<size_t>(n)];
  BuildDeviceDataSheet(p.first, p.last, p.height, 1);
}

void PartMessage(int32_t n) {
  const DeviceSheetState& sheet = DeviceSheet();
  const DeviceSheetPart& p = sheet.parts[static_cast<size_t>(n)];
  char text[256];
  // The plan marks are cut at 17 characters, and strnlen stops there even if the field has no
  // closing zero.
  std::snprintf(text, sizeof text, ModuleString(kPartMessage).c_str(), static_cast<int>(n + 1),
                std::string(sheet.list.entries[static_cast<size_t>(p.first)].planMark, strnlen(sheet.list.entries[static_cast<size_t>(p.first)].planMark, 17)).c_str(),
                std::string(sheet.list.entries[static_cast<size_t>(p.last)].planMark, strnlen(sheet.list.entries[static_cast<size_t>(p.last)].planMark, 17)).c_str());
  SetMessageText(text);
}

// The sheet follows the cursor; built again when the page's scale changed meanwhile.
void Rubber(int32_t flags) {
  DeviceSheetState& sheet = DeviceSheet();
  if ((flags & 2) && sheet.builtScale > 0 && LayoutDrawingScale() != sheet.builtScale)
    BuildDeviceDataSheet(sheet.builtFirst, sheet.builtLast, sheet.builtHeight, 1);
  rubber_paste(flags);
}

// Declared ahead because PointInput queues PlaceStep, and PlaceStep calls PointInput for the next
// part or another try.
int32_t PlaceStep();

void PointInput(int32_t prompt) {
  ProcessClear();
  PressedToolBar(-kCommand);
  if (const BaseState* b = LayoutBaseState())
    SetBlokkRubberSize(b->PasteFrame[0], b->PasteFrame[1], b->PasteFrame[2], b->PasteFrame[3]);
  ProcessParam(1);
  ProcessItem(Point, Rubber, prompt, prompt == kPromptPart ? nullptr : ModuleResourceInstance(), 0);
  // Queued behind the point, so it runs when the point input has ended and fetches the result with
  // GetPoint.
  ProcessItem(PlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

int32_t PlaceStep() {
  DeviceSheetState& sheet = DeviceSheet();
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kDoneMessage, host->BaseResourceInstance);
  // Breaking off ends the whole command; parts already placed stay, the rest are not asked for.
  if (status != 1) {
    End();
    return 0;
  }
  PressedToolBar(-kCommand);
  // The old sheets go only when the first point has been given, so breaking off before that leaves
  // them untouched.
  if (R().deleteFirst) DeleteAllPlaced();
  DeviceStampWrite(GetWriteLayer(), point[0], point[1], 0, 1);
  const bool divided = sheet.current.divided && sheet.parts.size() > 1;
  // The check needs the sheet on the page, so it is written first and taken away again if the user
  // wants another place. Any answer but Yes keeps it.
  const int32_t problem = BlockPlacementCheck(kDeviceStampGraphicType, CurrentFieldState().pageNumber);
  if (problem != 0) {
    const std::string question = Electrical(problem) + "\n" + Electrical(kPlaceAgain);
    if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, question.c_str(), kQuestionIcon | kStopIcon,
                           kYesNo) == kYes) {
      // The sheet just written is the page's last of its kind.
      std::vector<TableMember> members;
      TableGroupMembers(kDeviceStampGraphicType, members);
      std::vector<int32_t> starts = TableGroupsOfType(kDeviceStampGraphicType);
      if (!starts.empty()) {
        bool inLast = false;
        for (const TableMember& m : members) {
          // From the last group's address onwards the members belong to the sheet just written;
          // earlier sheets on the page are left alone.
          if (m.address == starts.back()) inLast = true;
          if (inLast) set_record_sign(0, m.address);
        }
      }
      RefreshScreenGrafiks();
      if (divided && sheet.selectedPart > 0) PartMessage(sheet.selectedPart);
      // The work drawing still holds the same part, so it is not built again. From the second part
      // on, the prompt names the part once more.
      PointInput(divided && sheet.selectedPart > 0 ? kPromptPart : kPromptAgain);
      return 1;
    }
  }
  if (divided) {
    sheet.parts[static_cast<size_t>(sheet.selectedPart)].page = CurrentFieldState().pageNumber;
    const int32_t next = NextUnplaced(sheet.selectedPart);
    if (next >= 0) {
      PartBuild(next);
      PartMessage(next);
      PointInput(kPromptPart);
      return 1;
    }
  }
  End();
  return 1;
}

// A placed sheet rebuilt where it lies (its page the current one of the walk).
const DeviceSheetPlaced* g_update = nullptr;
int32_t g_problem = 0, g_problemPage = 0;

void UpdateOnPage(int32_t pageIndex, int32_t) {
  const DeviceSheetPlaced& p = *g_update;
  if (pageIndex + 1 != p.page) return;
  DeviceSheetState& sheet = DeviceSheet();
  // Pages after the first have more room in height: with the limits of PageLimitsSet, 242 on page
  // 1 and 242 + 24 = 266 on the others.
  const double h = sheet.firstHeight + (p.page > 1 ? sheet.nextHeight : 0);
  if (sheet.current.divided && sheet.parts.size() > 1) {
    PartBuild(std::clamp<int32_t>(p.part, 0, static_cast<int32_t>(sheet.parts.size()) - 1));
  } else {
    BuildDeviceDataSheet(0, static_cast<int32_t>(sheet.list.entries.size()) - 1, h, 1);
  }
  DeviceStampWrite(p.layer, p.x, p.y, p.angle, p.page == CurrentFieldState().pageNumber);
  // Keeps the first problem met, with its page, for ProblemShow once the walk is over.
  if (const int32_t problem = BlockPlacementCheck(kDeviceStampGraphicType, p.page); problem && !g_problem) {
    g_problem = problem;
    g_problemPage = p.page;
  }
  if (p.page != CurrentFieldState().pageNumber) SavePageDrawing(p.page);
}

// A message only: an updated sheet stays where it is. For a page that is not open, the page number
// and position are added so the user can find it.
void ProblemShow(const DeviceSheetPlaced& at) {
  if (!g_problem) return;
  std::string text = Electrical(g_problem);
  if (g_problemPage != CurrentFieldState().pageNumber) {
    char where[160];
    std::snprintf(where, sizeof where, "\n%s %i. X=%.1f Y=%.1f", ModuleString(kPageAt).c_str(), g_problemPage, at.x, at.y);
    text += where;
  }
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), 0, text.c_str(), kStopIcon, 0);
}

// Update mode: every placed sheet rebuilt where it lies; then the parts not placed yet
// are asked for at points.
void UpdatePlaced() {
  DeviceSheetState& sheet = DeviceSheet();
  // The positions are copied before the sheets are deleted, as the rebuilding below depends on
  // them.
  const std::vector<DeviceSheetPlaced> placed = sheet.placed;
  DeleteAllPlaced();
  const bool divided = sheet.current.divided && sheet.parts.size() > 1;
  std::vector<DeviceSheetPlaced> order;
  for (const DeviceSheetPlaced& p : placed)
    if (p.page == CurrentFieldState().pageNumber) order.push_back(p);
  for (const DeviceSheetPlaced& p : placed)
    if (p.page != CurrentFieldState().pageNumber) order.push_back(p);
  // An undivided sheet is wanted once. With sheets on pages 3, 1 and 2 and page 2 open, the order
  // is 2, 3, 1 and only the one on page 2 is rebuilt.
  if (!divided) order.resize(std::min<size_t>(order.size(), 1));
  for (const DeviceSheetPlaced& p : order) {
    // When the list now gives fewer parts, a sheet whose part no longer exists is not rebuilt; its
    // old group is already deleted.
    if (divided && (p.part < 0 || p.part >= static_cast<int32_t>(sheet.parts.size()))) continue;
    g_update = &p;
    g_problem = 0;
    ForEachPageInMemory(UpdateOnPage);
    g_update = nullptr;
    ProblemShow(p);
    if (divided) sheet.parts[static_cast<size_t>(p.part)].page = p.page;
  }
  if (divided) {
    const int32_t next = NextUnplaced(-1);
    if (next >= 0) {
      PartBuild(next);
      PartMessage(next);
      // The walks over the pages are done, so their memory is given back before waiting for the
      // user's points.
      LoadedPagesMemoryRelease();
      PointInput(kPromptPart);
      return;
    }
  }
  End();
}

// Without the title block's data of the pages, the limits of an A3 landscape sheet.
void PageLimitsSet() {
  DeviceSheetState& sheet = DeviceSheet();
  sheet.firstHeight = 242;
  sheet.nextHeight = 24;
  sheet.widthMost = 410;
}

}  // namespace

void PlaceDeviceStamp() {
  // Without the device file nothing has been set up yet, so the command leaves without calling
  // End.
  if (OpenPlaceAparatsFile(1) > 0) return;
  PressedToolBar(-kCommand);
  PageLimitsSet();
  DeviceStampListBuild();
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  DeviceSheetState& sheet = DeviceSheet();
  sheet.parts.clear();
  sheet.placed.clear();
  // 0 stands for no sheet built yet, and keeps Rubber from rebuilding one left from an earlier
  // run.
  sheet.builtScale = 0;
  R().deleteFirst = true;
  // The attribute dialogs work on the base's current line and text; the preview moves
  // the view.
  LineAttrib line{};
  TextAttrib text{};
  GetLineAttrib(&line);
  GetTextAttrib(&text);
  ViewWindowSave();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KeszulekBelyegBox", ModuleMainWindow(), DeviceStampSettingsDlgProc, 0);
  PutLineAttrib(&line);
  PutTextAttrib(&text);
  ViewWindowRestore();
  // Takes in OK, Cancel and a dialog that could not be opened, since only the placing button
  // returns 1.
  if (result != 1) {
    End();
    return;
  }
  if (R().placeStyle == 0 && sheet.sheetsExist) {
    UpdatePlaced();
    return;
  }
  const bool divided = sheet.current.divided && sheet.parts.size() > 1;
  int32_t prompt = kPrompt;
  if (divided) {
    // All old sheets will be deleted at the first point, so every part counts as unplaced,
    // whatever page it had.
    for (DeviceSheetPart& p : sheet.parts) p.page = 0;
    PartBuild(0);
    PartMessage(0);
    prompt = kPromptPart;
  } else {
    // An undivided sheet is built by the preview's own routine, here without a dialog, so the work
    // drawing holds it before the point is asked for.
    DeviceSheetPreviewBuild(nullptr);
  }
  PointInput(prompt);
}
