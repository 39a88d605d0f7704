// The terminal strip settings of the current place. The dialog edits a copy of the
// place's settings record; in all-strips mode strip 0's values stand for every strip and
// are copied to all of them before the list is shown and when OK writes the record.
#include "strip_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fittingplans/fitting_plans.h"
#include "frame/file_beside.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "placed_devices.h"
#include "pointfiles/point_files.h"
#include "stores/field_database.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "qualified_db.h"
#include "pointfiles/field_settings.h"
#include "spin_buttons.h"
#include "stores/places.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kStrips = kSettingsPages, kAllStrips = 255, kCountMost = 1022;
constexpr int kRailList = 10207, kPMark = 520, kHelp = 2082, kHelpTopic = 102, kRangeMessage = 442;
constexpr int kColumnEdit = 503, kReserveEdit = 510, kEmptyEdit = 513;
constexpr int kMakerSheet = 4103, kMakerLogo = 4104, kStateArea = 32103, kMovesKept = 1308;
// The qualified database kind of the terminal catalogues.
constexpr int32_t kTerminalMakerKind = 7;
constexpr int32_t kQuestionIcon = 32, kYesNoBox = 4;

// The five bridge heights in the lists' order (bottom to top) and the code each stores.
constexpr uint8_t kTrackCodes[5] = {0, 3, 1, 4, 2};

// A track list: the byte (H1, H2 or H3) and its half (false low, true high).
struct TrackCombo {
  int id;
  int byte;
  bool high;
};
constexpr TrackCombo kTracks[] = {{516, 0, false}, {522, 0, true}, {518, 1, false}, {517, 2, false}, {523, 2, true}};
constexpr TrackCombo kKinds[] = {{519, 3, false}, {524, 3, true}};

// A number of a strip with its edit, step buttons, limits and range text.
struct Number {
  int edit, up, down;
  int table;  // pageValue16 row
  int32_t least;
  bool listed;  // the rail list shows it
};
constexpr Number kNumbers[] = {{kColumnEdit, 504, 505, 1, 1, true},
                               {kReserveEdit, 511, 512, 2, 0, true},
                               {kEmptyEdit, 514, 515, 0, 0, false}};

// Per strip: moved connections are stored, and no longer match the strip's settings; a
// kept connection state exists, and restoring it put a connection back.
struct StripFlags {
  bool movesExist = false;
  bool movesDiffer = false;
  bool keptExists = false;
  bool keptLoaded = false;
};

struct State {
  FieldSettingsRecord record{};
  StripFlags flags[kPlaceStrips]{};
  bool wiresOpen = false;     // the connection-wire unit is open
  int32_t movesKept = 0;
  int32_t movesKeptRead = 0;
  int32_t keptCleared = 0;
  int32_t keptClearedRead = 0;
  int strip = 0;  // the strip shown (0..61)
  int32_t columnMost = 60;
  int16_t counts[kPlaceStrips] = {};
  bool changed = false;
};
State g;
ToolTipList g_tips;

bool AllStrips() { return g.record.value7 == kAllStrips; }

int32_t Most(const Number& n) { return n.table == 1 ? g.columnMost : kCountMost; }
int32_t Value(const Number& n, int strip) { return g.record.pageValue16[n.table][strip]; }
void ValueSet(const Number& n, int strip, int32_t v) { g.record.pageValue16[n.table][strip] = static_cast<int16_t>(v); }

uint8_t Half(uint8_t byte, bool high) { return high ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 15); }

void HalfSet(uint8_t& byte, bool high, uint8_t code) {
  byte = high ? static_cast<uint8_t>((byte & 0x0F) | (code << 4)) : static_cast<uint8_t>((byte & 0xF0) | code);
}

int TrackRow(uint8_t code) {
  if (code > 4) code = 0;
  for (int i = 0; i < 5; ++i)
    if (kTrackCodes[i] == code) return i;
  return 0;
}

void Changed() {
  g.record.changed = 1;
  g.changed = true;
}

// Strip 0's values over every strip, as all-strips mode means them.
void CopyToAllStrips() {
  FieldSettingsRecord& r = g.record;
  for (int s = 1; s < kStrips; ++s) {
    for (int t = 0; t < 3; ++t) r.pageValue16[t][s] = r.pageValue16[t][0];
    for (int b = 0; b < 4; ++b) r.wireDefault[b][s] = r.wireDefault[b][0];
    r.pageValue8[s] = r.pageValue8[0];
    r.pageValue32[s] = r.pageValue32[0];
  }
}


void NumberShow(HWND dialog, const Number& n) {
  char text[16];
  std::snprintf(text, sizeof text, "%-3i", static_cast<int>(Value(n, g.strip)));
  for (size_t l = std::strlen(text); l > 0 && text[l - 1] == ' '; --l) text[l - 1] = '\0';
  SetDlgItemTextA(dialog, n.edit, text);
  EnableWindow(GetDlgItem(dialog, n.down), Value(n, g.strip) > n.least ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, n.up), Value(n, g.strip) < Most(n) ? TRUE : FALSE);
}

}  // namespace

bool StripMovesDiffer(const FieldSettingsRecord& settings, int strip) {
  if (strip < 0 || strip >= kStrips) return false;
  const ConnectionPointTable& points = ConnectionPoints();
  const ConnectionWireTable& wires = ConnectionWires();
  const int count = std::min<int>({wires.count, points.count, kConnectionWiresMaximum});
  const uint8_t group = settings.wireDefault[0][strip], plugIn = settings.wireDefault[1][strip];
  const uint8_t code = settings.wireDefault[2][strip], kind = settings.wireDefault[3][strip];
  for (int i = 0; i < count; ++i) {
    const ConnectionPointEntry& point = points.entries[i];
    if (point.inUse <= 0) continue;
    for (int l = 0; l < 4; ++l) {
      if (point.sub[l].values9[0] <= 0) continue;
      const ConnectionWireSlot level = wires.entries[i].slot[l];
      if (level.end != plugIn || level.value3 != kind) return true;
      for (uint8_t r = 0; r < 4; ++r)
        if (level.order[r] != r) return true;
      // A level whose tracks its terminal fixes keeps its own group and code tracks.
      if (point.sub[l].marker == 0 && (level.sides != group || level.positions != code)) return true;
    }
  }
  return false;
}

void StripStateSummary(HWND dialog) {
  for (StripFlags& f : g.flags) f = StripFlags{};
  const int place = fittingplans::FittingGeneration().currentPlace;
  if (g.wiresOpen && place >= 1 && OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) == -1) {
    for (int rail = 1; rail <= kPlaceStrips; ++rail) {
      ReadFieldConnectionPoints(kConnectionPointsUnit, place, rail);
      if (ConnectionPoints().count < 1) continue;
      StripFlags& f = g.flags[rail - 1];
      const fittingplans::KeptStripState kept = fittingplans::StripKeptState(kConnectionWiresUnit, place, rail);
      f.keptExists = kept.exists;
      f.keptLoaded = kept.loaded;
      ReadFieldConnectionWires(kConnectionWiresUnit, place, rail, 0);
      if (ConnectionWires().count < 1) continue;
      f.movesExist = true;
      f.movesDiffer = StripMovesDiffer(g.record, rail - 1);
    }
    DataBaseUnitClose(kConnectionPointsUnit);
  }
  ClearStateButtonsShow(dialog);
}

void ClearStateButtonsShow(HWND dialog) {
  StripFlags any;
  for (int s = 0; s < kPlaceStrips; ++s) {
    if (!AllStrips() && s != g.strip) continue;
    any.movesExist = any.movesExist || g.flags[s].movesExist;
    any.movesDiffer = any.movesDiffer || g.flags[s].movesDiffer;
    any.keptExists = any.keptExists || g.flags[s].keptExists;
    any.keptLoaded = any.keptLoaded || g.flags[s].keptLoaded;
  }
  CheckDlgButton(dialog, 32201, any.movesExist ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32301, any.movesDiffer ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 32101), any.movesExist ? TRUE : FALSE);
  CheckDlgButton(dialog, 32202, any.keptExists ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32302, any.keptLoaded ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, 32102), any.keptExists ? TRUE : FALSE);
  CheckDlgButton(dialog, 1308, g.movesKept ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1110, g.keptCleared ? BST_UNCHECKED : BST_CHECKED);
}

namespace {

std::string StripNameOf(const PlaceRecord& p, int strip) {
  return std::string(p.stripName[strip], strnlen(p.stripName[strip], sizeof p.stripName[strip]));
}

// The strips a deletion asks about: in all-strips mode each strip with the flag, until
// the text passes `most` characters; else the shown strip.
std::string StripNamesOf(const PlaceRecord& p, bool StripFlags::*flag, size_t most) {
  if (!AllStrips()) return StripNameOf(p, g.strip);
  bool flagged[kPlaceStrips] = {};
  for (int s = 0; s < kPlaceStrips; ++s) flagged[s] = g.flags[s].*flag;
  return StripDeletionNames(p, flagged, most);
}

bool DeletionAsked(HWND dialog, const char* questionUtf8, const std::string& names) {
  const std::string question = cp1250::FromUtf8(questionUtf8);
  char text[512];
  std::snprintf(text, sizeof text, question.c_str(), names.c_str());
    return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, text, kQuestionIcon, kYesNoBox) == IDYES;
}

std::string ConnectionWireFilePath() {
  char path[MAX_PATH] = "";
  FieldFilePathMake(ConnectionWireFile.name, ".Inf", path);
  return path;
}

// What could not be written to the connection-wire file; the designer is told with the
// file's name.
constexpr const char* kMovesNotDeleted = "A sorkapocsléc bekötés áthelyezései nem törölhetők";
constexpr const char* kKeptNotDeleted = "A sorkapocsléc megőrzött bekötési állapota nem törölhető";
constexpr const char* kFlagsNotWritten = "A szerelési hely bekötési állapotjelzői nem menthetők";

void ConnectionWireFileUnwritten(HWND dialog, const char* whatUtf8) {
  const std::string text =
      cp1250::FromUtf8(std::string(whatUtf8) + ", a fájl nem írható:\n") + FilePlaceText(ConnectionWireFilePath());
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 0, text.c_str(), MB_ICONEXCLAMATION, 0);
}

}  // namespace

std::string StripDeletionNames(const PlaceRecord& place, const bool* flagged, size_t most) {
  std::string names;
  for (int s = 0; s < kPlaceStrips; ++s) {
    if (!flagged[s]) continue;
    names += (names.empty() ? "-" : ", -") + StripNameOf(place, s);
    // The list stops at the name that passes the limit, and always says so.
    if (names.size() > most) {
      names += ", ...";
      break;
    }
  }
  return names;
}

void ClearMovedConnections(HWND dialog) {
  const int place = fittingplans::FittingGeneration().currentPlace;
  const PlaceRecord* p = CurrentFittingPlace();
  if (place < 1 || !p || !g.wiresOpen) return;
  if (!DeletionAsked(dialog,
                     "Törlöd a\n'%s'\nsorkapocslécek bekötés áthelyezések módosított állapotát?\n"
                     "Törlés esetén a szerelésterv újra generálása szükséges!!!",
                     StripNamesOf(*p, &StripFlags::movesExist, 124)))
    return;
  if (AllStrips()) {
    // The flag first: it is the deleted element's own characteristic. Written at once,
    // as the deletion is: Cancel cannot bring the moves back.
    const bool flagWritten = SetConnectionWiresValid(place, 0);
    if (flagWritten) g.movesKept = g.movesKeptRead = 0;
    if (!flagWritten || !DeleteFieldConnectionWires(place)) {
      ConnectionWireFileUnwritten(dialog, kMovesNotDeleted);
    } else {
      for (StripFlags& f : g.flags) f.movesExist = f.movesDiffer = false;
    }
  } else {
    ConnectionWires().count = 0;
    if (!WriteFieldConnectionWires(place, g.strip + 1)) {
      ConnectionWireFileUnwritten(dialog, kMovesNotDeleted);
    } else {
      g.flags[g.strip].movesExist = g.flags[g.strip].movesDiffer = false;
      FieldUnit().projectChanged = 1;
    }
  }
  ClearStateButtonsShow(dialog);
}

void ClearKeptConnections(HWND dialog) {
  const int place = fittingplans::FittingGeneration().currentPlace;
  const PlaceRecord* p = CurrentFittingPlace();
  if (place < 1 || !p || !g.wiresOpen) return;
  if (!DeletionAsked(dialog,
                     "Törlöd a\n'%s'\nsorkapocslécek korábbi elemzésből megőrzött bekötési állapotát?\n"
                     "Törlés esetén a szerelésterv újra generálása szükséges!!!",
                     StripNamesOf(*p, &StripFlags::keptExists, 118)))
    return;
  if (AllStrips()) {
    const int32_t deleted = fittingplans::KeptStatesDelete(kConnectionWiresUnit, place);
    if (deleted < 0) {
      ConnectionWireFileUnwritten(dialog, kKeptNotDeleted);
    } else {
      for (StripFlags& f : g.flags) f.keptExists = f.keptLoaded = false;
      // Written at once, as the deletion is: Cancel cannot bring the states back. A place
      // without a kept element has no flags to mark.
      if (deleted == 1) {
        if (fittingplans::SetKeptStateClearedFlag(kConnectionWiresUnit, place, 1) < 0)
          ConnectionWireFileUnwritten(dialog, kFlagsNotWritten);
        else
          g.keptCleared = g.keptClearedRead = 1;
      }
    }
  } else if (fittingplans::KeptStripStateClear(kConnectionWiresUnit, place, g.strip + 1) != 1) {
    ConnectionWireFileUnwritten(dialog, kKeptNotDeleted);
  } else {
    g.flags[g.strip].keptExists = g.flags[g.strip].keptLoaded = false;
  }
  ClearStateButtonsShow(dialog);
}

void StripListFill(HWND dialog) {
  if (AllStrips()) CopyToAllStrips();
  const PlaceRecord* p = CurrentFittingPlace();
  const fittingplans::FittingTexts& t = FittingModule().texts;
  const std::string all = ModuleString(471, "Minden léc.........", 21);
  SendDlgItemMessageA(dialog, kRailList, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, kRailList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(all.c_str()));
  for (int s = 0; s < kStrips; ++s) {
    const int32_t column = std::clamp<int32_t>(g.record.pageValue16[1][s], 1, g.columnMost);
    g.record.pageValue16[1][s] = static_cast<int16_t>(column);
    char line[160];
    char name[18] = "";
    if (p) std::memcpy(name, p->stripName[s], 17);
    int used = std::snprintf(line, sizeof line, "%-2i.%s:  %s", s + 1, t.rail, name);
    if (g.counts[s] < 1)
      used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "  -");
    else
      used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), " (%i+(%i) %s)", g.counts[s],
                            static_cast<int>(g.record.pageValue16[2][s]), t.quantity);
    std::snprintf(line + used, sizeof line - static_cast<size_t>(used), " -[ %i ]", static_cast<int>(column));
    SendDlgItemMessageA(dialog, kRailList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendDlgItemMessageA(dialog, kRailList, LB_SETCURSEL, static_cast<WPARAM>(AllStrips() ? 0 : g.strip + 1), 0);
}

namespace {

// The reserve terminal type of a strip: the type's entry + 2, below 2 none.
int32_t ReserveEntry(int strip) {
  const int32_t entry = static_cast<int32_t>(g.record.pageValue8[strip]) - 2;
  return entry >= 0 && entry < kTerminalTypes ? entry : -1;
}

// The manufacturer of the shown strip's reserve type; `qualified` when it has a qualified
// database of its own (an empty name is the system's catalogue).
ManufacturerReference ReserveMaker(bool* qualified) {
  ManufacturerReference reference{};
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const int32_t entry = ReserveEntry(g.strip);
  if (entry >= 0 && types.catalogueId1[entry] > 0) std::memcpy(&reference, types.manufacturer[entry], sizeof reference);
  reference.Name[sizeof reference.Name - 1] = '\0';
  if (qualified) *qualified = reference.Name[0] != '\0';
  return reference;
}

void ReserveTypeShow(HWND dialog) {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const fittingplans::FittingTexts& t = FittingModule().texts;
  const int32_t entry = ReserveEntry(g.strip);
  const std::string maker = entry >= 0 ? settings::TerminalManufacturerText(types, entry) : std::string();
  SetDlgItemTextA(dialog, 4102, maker.empty() ? "-" : maker.c_str());
  bool qualified = false;
  ReserveMaker(&qualified);
  EnableWindow(GetDlgItem(dialog, kMakerSheet), qualified ? TRUE : FALSE);
  InvalidateRect(GetDlgItem(dialog, kMakerLogo), nullptr, TRUE);
  const std::string name = entry >= 0 ? settings::TerminalTypeNameText(types, entry) : std::string();
  SetDlgItemTextA(dialog, 1690, name.empty() ? t.noTypeSet : name.c_str());
  const std::string article = entry >= 0 ? settings::TerminalArticleText(types, entry) : std::string();
  SetDlgItemTextA(dialog, 10305, article.empty() ? t.none : article.c_str());
}

// The chooser "GetTerminalList": the field's terminal types in the order of their order
// numbers, one row each (item data: the entry), with the chosen one's details beside.
constexpr int kChooserList = 1652, kRestoreWidths = 1006;
constexpr int kLogicalSample = 10320, kFittingSample = 10321;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
// Kind, manufacturer, type, article, the catalogue extra count (the terminal type's own
// code column: the first byte of its 9-byte catalogue value) and the optical connector.
constexpr int kChooserColumns = 6;
constexpr int32_t kChooserWidths[kChooserColumns] = {58, 127, 127, 102, 60, 81};

struct Chooser {
  int32_t chosen = -1;
  ListControlDesc list = ListCtrlRecordMake("GetTerminalList", kChooserColumns, 20451, kChooserList, kChooserWidths);
  HWND window = nullptr;
};
Chooser g_chooser;

std::string TextOr(const std::string& text, const char* none) { return text.empty() ? std::string(none) : text; }

void ChooserRowsFill() {
  HWND list = g_chooser.window;
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const fittingplans::FittingTexts& t = FittingModule().texts;
  settings::TerminalTypeOrderBuild();
  int32_t row = 0, selected = -1;
  for (int32_t entry : settings::TerminalSelect().order) {
    if (entry < 0) continue;
    const std::string texts[kChooserColumns] = {settings::TerminalFunctionName(types.secondNumber[entry]),
                                                settings::TerminalManufacturerText(types, entry),
                                                TextOr(settings::TerminalTypeNameText(types, entry), t.noTypeSet),
                                                settings::TerminalArticleText(types, entry),
                                                settings::TerminalExtraCountText(types, entry),
                                                settings::TerminalOpticalText(types, entry)};
    ListRowTextsInsert(list, row, entry, texts, kChooserColumns);
    if (entry == g_chooser.chosen) selected = row;
    ++row;
  }
  g_chooser.list.rowCount = row;
  g_chooser.list.currentRow = selected;
  if (selected >= 0) ListRowFocus(list, selected);
}

void ChooserDetailsShow(HWND dialog) {
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const fittingplans::FittingTexts& t = FittingModule().texts;
  const int32_t e = g_chooser.chosen;
  const bool chosen = e >= 0 && e < kTerminalTypes;
  SetDlgItemTextA(dialog, 10317, chosen ? settings::TerminalManufacturerText(types, e).c_str() : "-");
  SetDlgItemTextA(dialog, 10316, chosen ? TextOr(settings::TerminalFunctionName(types.secondNumber[e]), t.none).c_str() : t.none);
  SetDlgItemTextA(dialog, 10318, TextOr(chosen ? settings::TerminalTypeNameText(types, e) : std::string(), t.noTypeSet).c_str());
  SetDlgItemTextA(dialog, 10319, chosen ? settings::TerminalArticleText(types, e).c_str() : t.none);
  SetDlgItemTextA(dialog, 10322, TextOr(chosen ? settings::TerminalExtraCountText(types, e) : std::string(), "-").c_str());
  SetDlgItemTextA(dialog, 10323, TextOr(chosen ? settings::TerminalOpticalText(types, e) : std::string(), "-").c_str());
  InvalidateRect(GetDlgItem(dialog, kLogicalSample), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kFittingSample), nullptr, TRUE);
}

void ChooserRowChosen(HWND dialog, int32_t row) {
  if (row < 0 || row >= g_chooser.list.rowCount) return;
  g_chooser.chosen = static_cast<int32_t>(ListRowData(g_chooser.window, row));
  g_chooser.list.currentRow = row;
  ChooserDetailsShow(dialog);
}

}  // namespace

INT_PTR CALLBACK GetTerminalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_chooser.window = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_chooser.list, kUserList);
      ChooserRowsFill();
      ChooserDetailsShow(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kChooserList || n->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        ChooserRowChosen(dialog, static_cast<int32_t>(change->iItem));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      if (id == kChooserList) {
        ListCtrlRowDraw(item, g_chooser.window, &g_chooser.list, GetFocus() == g_chooser.window ? 1 : 0);
        return TRUE;
      }
      if (id != kLogicalSample && id != kFittingSample) return FALSE;
      settings::TerminalSymbolSampleDraw(dialog, id, g_chooser.chosen);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestoreWidths)) return FALSE;
      ListCtrlColumnWidthsSet(g_chooser.window, kChooserWidths, kChooserColumns);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: ListCtrlColumnWidthsSave(&g_chooser.window, &g_chooser.list, kUserList); return FALSE;
    default: return FALSE;
  }
}

void ChooseReserveTerminalType(HWND dialog) {
  const int32_t before = ReserveEntry(g.strip);
  g_chooser.chosen = before;
  if (DialogBoxParamA(ModuleResourceInstance(), "SorkapocsValasztBox", dialog, GetTerminalListDlgProc, 0) != 1) return;
  if (g_chooser.chosen < 0 || g_chooser.chosen == before) return;
  g.record.pageValue8[g.strip] = static_cast<uint8_t>(g_chooser.chosen + 2);
  Changed();
  ReserveTypeShow(dialog);
}

void StripSettingsShow(HWND dialog) {
  ReserveTypeShow(dialog);
  for (const Number& n : kNumbers) NumberShow(dialog, n);
  for (const TrackCombo& c : kTracks)
    SendDlgItemMessageA(dialog, c.id, CB_SETCURSEL,
                        static_cast<WPARAM>(TrackRow(Half(g.record.wireDefault[c.byte][g.strip], c.high))), 0);
  for (const TrackCombo& c : kKinds)
    SendDlgItemMessageA(dialog, c.id, CB_SETCURSEL,
                        static_cast<WPARAM>(Half(g.record.wireDefault[c.byte][g.strip], c.high) == 1 ? 1 : 0), 0);
  CheckDlgButton(dialog, kPMark, g.record.pageValue32[g.strip] ? BST_CHECKED : BST_UNCHECKED);
}

namespace {

void CombosFill(HWND dialog) {
  const fittingplans::FittingTexts& t = FittingModule().texts;
  const char* tracks[5] = {t.bottom, t.bottomMiddle, t.middle, t.topMiddle, t.top};
  for (const TrackCombo& c : kTracks) {
    SendDlgItemMessageA(dialog, c.id, CB_RESETCONTENT, 0, 0);
    for (const char* text : tracks) SendDlgItemMessageA(dialog, c.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  for (const TrackCombo& c : kKinds) {
    SendDlgItemMessageA(dialog, c.id, CB_RESETCONTENT, 0, 0);
    for (const char* text : {t.open, t.closed})
      SendDlgItemMessageA(dialog, c.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

void Init(HWND dialog) {
  CombosFill(dialog);
  SendDlgItemMessageA(dialog, kColumnEdit, EM_LIMITTEXT, 3, 0);
  SendDlgItemMessageA(dialog, kReserveEdit, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessageA(dialog, kEmptyEdit, EM_LIMITTEXT, 4, 0);
  StripListFill(dialog);
  StripSettingsShow(dialog);
  StripStateSummary(dialog);
  g_tips = ToolTipList{};
  SetToolTipWindow(&g_tips, dialog, 521, 15009, 1);
  SetToolTipWindow(&g_tips, dialog, kMakerSheet, 1673, 0);
  SetToolTipWindow(&g_tips, dialog, kMovesKept, 201, 0);
  SetToolTipWindow(&g_tips, dialog, 1110, 200, 0);
  SetToolTipWindow(&g_tips, dialog, 32101, 199, 0);
  SetToolTipWindow(&g_tips, dialog, 32102, 198, 0);
}

int32_t Typed(HWND dialog, int edit) {
  char text[16] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  return std::atoi(text);
}

void NumberStore(HWND dialog, const Number& n, int32_t value) {
  if (Value(n, g.strip) == value) return;
  ValueSet(n, g.strip, value);
  Changed();
  if (n.listed) StripListFill(dialog);
}

// A typed number is taken on every change; one out of range is shown with its range and
// clamped when the edit is left.
bool NumberCommand(HWND dialog, int id, int notification) {
  for (const Number& n : kNumbers) {
    if (id == n.edit) {
      const int32_t typed = Typed(dialog, n.edit);
      if (notification == EN_CHANGE && typed >= n.least && typed <= Most(n)) {
        NumberStore(dialog, n, typed);
        EnableWindow(GetDlgItem(dialog, n.down), typed > n.least ? TRUE : FALSE);
        EnableWindow(GetDlgItem(dialog, n.up), typed < Most(n) ? TRUE : FALSE);
      } else if (notification == EN_KILLFOCUS && (typed < n.least || typed > Most(n))) {
        char range[64];
        std::snprintf(range, sizeof range, "%i -%i- %i", static_cast<int>(n.least), static_cast<int>(typed),
                      static_cast<int>(Most(n)));
        VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kRangeMessage, range, MB_ICONEXCLAMATION, 0);
        NumberStore(dialog, n, std::clamp(typed, n.least, Most(n)));
        NumberShow(dialog, n);
      }
      return true;
    }
    if (id == n.up || id == n.down) {
      const int32_t value = Value(n, g.strip) + (id == n.up ? 1 : -1);
      if (value < n.least || value > Most(n)) {
        MessageBeep(0);
        return true;
      }
      NumberStore(dialog, n, value);
      NumberShow(dialog, n);
      return true;
    }
  }
  return false;
}

bool ComboCommand(HWND dialog, int id, int notification) {
  if (notification != CBN_SELCHANGE) return false;
  const int row = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
  if (row < 0) return true;
  auto store = [&](const TrackCombo& c, uint8_t code) {
    uint8_t& byte = g.record.wireDefault[c.byte][g.strip];
    if (Half(byte, c.high) == code) return;
    HalfSet(byte, c.high, code);
    Changed();
  };
  for (const TrackCombo& c : kTracks)
    if (c.id == id) {
      store(c, kTrackCodes[std::min(row, 4)]);
      return true;
    }
  for (const TrackCombo& c : kKinds)
    if (c.id == id) {
      store(c, row == 1 ? 1 : 0);
      return true;
    }
  return false;
}

void RailChosen(HWND dialog) {
  const int row = static_cast<int>(SendDlgItemMessageA(dialog, kRailList, LB_GETCURSEL, 0, 0));
  if (row < 0) return;
  if (row == 0) {
    if (!AllStrips()) {
      // The shown strip's values become those of every strip.
      if (g.strip != 0) {
        FieldSettingsRecord& r = g.record;
        for (int t = 0; t < 3; ++t) r.pageValue16[t][0] = r.pageValue16[t][g.strip];
        for (int b = 0; b < 4; ++b) r.wireDefault[b][0] = r.wireDefault[b][g.strip];
        r.pageValue8[0] = r.pageValue8[g.strip];
        r.pageValue32[0] = r.pageValue32[g.strip];
      }
      g.record.value7 = kAllStrips;
      g.strip = 0;
      Changed();
    }
  } else {
    if (AllStrips() || g.strip != row - 1) Changed();
    g.record.value7 = static_cast<uint8_t>(row - 1);
    g.strip = row - 1;
  }
  StripSettingsShow(dialog);
  ClearStateButtonsShow(dialog);
  InvalidateRect(GetDlgItem(dialog, kStateArea), nullptr, TRUE);
}

bool Command(HWND dialog, int id, int notification) {
  if (NumberCommand(dialog, id, notification)) return true;
  if (ComboCommand(dialog, id, notification)) return true;
  switch (id) {
    case kRailList:
      if (notification == LBN_SELCHANGE) RailChosen(dialog);
      else if (notification == LBN_SETFOCUS) StripListFill(dialog);
      return true;
    case kPMark:
      g.record.pageValue32[g.strip] = g.record.pageValue32[g.strip] ? 0 : 1;
      CheckDlgButton(dialog, kPMark, g.record.pageValue32[g.strip] ? BST_CHECKED : BST_UNCHECKED);
      Changed();
      return true;
    case kMovesKept:
      g.movesKept = g.movesKept ? 0 : 1;
      ClearStateButtonsShow(dialog);
      return true;
    case 1110:
      g.keptCleared = g.keptCleared ? 0 : 1;
      ClearStateButtonsShow(dialog);
      return true;
    case 32101: ClearMovedConnections(dialog); return true;
    case 32102: ClearKeptConnections(dialog); return true;
    case kMakerSheet: {
      bool qualified = false;
      const ManufacturerReference maker = ReserveMaker(&qualified);
      if (qualified) GetQualifiedDataBase_Property(dialog, maker, kTerminalMakerKind, kMakerSheet);
      else MessageBeep(0);
      return true;
    }
    case 521: ChooseReserveTerminalType(dialog); return true;
    case kHelp:
      HtmlHelpA(dialog, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
      return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

bool IsSpin(int id) {
  for (const Number& n : kNumbers)
    if (id == n.up || id == n.down) return true;
  return false;
}

}  // namespace

INT_PTR CALLBACK FittingTerminalSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP:
      HtmlHelpA(dialog, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      if (id == kMakerLogo) {
        bool qualified = false;
        const ManufacturerReference maker = ReserveMaker(&qualified);
        DrawManufacturerLogoButton(dialog, kMakerLogo, maker, kTerminalMakerKind, qualified ? 1 : 0);
        return TRUE;
      }
      if (id == kStateArea) {
        // The area shows the strips' states as they are now in the files.
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
        StripStateSummary(dialog);
        return TRUE;
      }
      if (!IsSpin(id)) return FALSE;
      CheckIncrementButton(item, id == 504 || id == 511 || id == 514 ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

void EditStripSettingsDialog(HWND owner) {
  const int place = fittingplans::FittingGeneration().currentPlace;
  if (place < 1) {
    MessageBeep(0);
    return;
  }
  g = State{};
  g.columnMost = fittingplans::FittingStripColumnMaximum();
  PlaceStripTerminalCounts(g.counts);
  LoadFieldSettingsRecord(place);
  g.record = CurrentFieldSettings();
  g.strip = AllStrips() || g.record.value7 > kStrips - 1 ? 0 : g.record.value7;
  if (!AllStrips() && g.record.value7 > kStrips - 1) g.record.value7 = 0;
  // An unusable connection-wire unit keeps the dialog shut: its states and deletions
  // could be neither shown nor written.
  HWND parent = owner ? owner : ModuleMainWindow();
  int refused = OpenConnectionWireFile(kConnectionWiresUnit);
  if (refused == -1) {
    refused = ConnectionWireUnitPrepare(kConnectionWiresUnit);
    if (refused != -1) DataBaseUnitClose(kConnectionWiresUnit);
  }
  if (refused != -1) {
    VolmarkBoxQuestion(parent, ModuleResourceInstance(), refused, ConnectionWireFilePath().c_str(), MB_ICONSTOP, 0);
    return;
  }
  g.wiresOpen = true;
  g.keptCleared = g.keptClearedRead = fittingplans::KeptStateCleared(kConnectionWiresUnit, place);
  g.movesKept = g.movesKeptRead = ConnectionWiresValid(place) ? 1 : 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "VizazaveBeallitSorkapBox", parent, FittingTerminalSettingsDlgProc, 0);
  bool flagsWritten = true;
  if (result == 1 && g.keptCleared != g.keptClearedRead)
    flagsWritten = fittingplans::SetKeptStateClearedFlag(kConnectionWiresUnit, place, g.keptCleared) >= 0;
  if (result == 1 && g.movesKept != g.movesKeptRead)
    flagsWritten = SetConnectionWiresValid(place, g.movesKept) && flagsWritten;
  DataBaseUnitClose(kConnectionWiresUnit);
  g.wiresOpen = false;
  if (!flagsWritten) ConnectionWireFileUnwritten(parent, kFlagsNotWritten);
  if (result != 1 || !g.changed) return;
  if (AllStrips()) CopyToAllStrips();
  g.record.changed = 1;
  CurrentFieldSettings() = g.record;
  if (WriteFieldSettingsRecord(place) < 0) {
    VolmarkBoxQuestion(parent, ModuleResourceInstance(), 0, cp1250::FromUtf8(
        "A szerelési hely sorkapocsléc beállításai nem írhatók a mező adatbázisába.").c_str(), MB_ICONEXCLAMATION, 0);
  }
}

