// The terminal strip list dialog over the strip editor's place: working copies of the
// 62 rails' lists, the owner-drawn rows of the current one, the marks, the automatic
// division and the rebuilds; OK hands back the changed copies and the two lengths.
#include "terminalcatalogue/strip_list_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "numeric_fields.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "../drawing/strip_content_list.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_list_model.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

using terminalcatalogue::Globals;

enum : int32_t {
  kRowList = 16019,
  kRailCombo = 1651,
  kLengthEdit = 12024,
  kLengthUp = 12025,
  kLengthDown = 12026,
  kWidthEdit = 12027,
  kWidthUp = 12028,
  kWidthDown = 12029,
  kBeforeAfter = 16013,
  kPartEndRadio = 16020,
  kSeparatorRadio = 16021,
  kDivideRail = 32101,
  kRebuildRail = 32102,
  kDivideAll = 32103,
  kRebuildAll = 32104,
  kRailSetup = 32105,
  kHelpButton = 2082,
};
constexpr int32_t kColumns = 8, kTitles = 20671, kHelpTopic = 105, kRebuildQuestion = 501, kWidthsReset = 1006;
constexpr int32_t kWidths[kColumns] = {110, 110, 150, 120, 140, 110, 56, 64};
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr size_t kSeparatorWidthAt = 3540, kRailLengthAt = 3548;
constexpr double kLengthLeast = 50.0, kLengthMost = 2200.0, kLengthStep = 5.0;
constexpr double kWidthLeast = 0.5, kWidthMost = 50.0, kWidthStep = 0.5;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4;
constexpr COLORREF kRed = RGB(255, 0, 0), kOrange = RGB(255, 128, 0), kOwnPotential = RGB(0, 128, 255);
constexpr int kPlaceholderImage = 0, kDeviceImage = 130, kPartEndImage = 190, kKindImage = 160, kExtraImage = 773;

struct ListDialog {
  std::unique_ptr<connectionplace::TerminalStripRowList[]> copies;
  int32_t rail = -1;
  int32_t selected = 0;
  char kind = connectionplace::kRowSeparator;
  bool after = true;
  double separatorWidth = 6.5;
  double railLength = 2200.0;
  HBITMAP bitmap = nullptr;
  int32_t bitmapHeight = 16;
  ListControlDesc list{};
  bool listMade = false;
  int32_t defaultWidths[kColumns] = {};
  HWND listWindow = nullptr;
};
ListDialog& D() {
  static ListDialog d;
  return d;
}

HINSTANCE Resources() { return Globals().resources; }
// A default text, cut to its buffer.
template <size_t N>
void TextDefault(char (&text)[N], const char* value) {
  std::memset(text, 0, N);
  std::memcpy(text, value, strnlen(value, N - 1));
}
HWND MainWindow() { return Globals().host ? Globals().host->MainWindowHandle : nullptr; }
void HelpTopicShow(HWND dialog, int32_t topic) {
  const StripEditorModule& module = StripEditorModuleFaces();
  if (!module.helpFile || !module.helpFile[0]) {
    MessageBeep(0);
    return;
  }
  HtmlHelpA(dialog, module.helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

size_t UsedBytes(const connectionplace::TerminalStripRowList& list) {
  const int32_t count = std::clamp(list.count, 0, connectionplace::kStripRowListMost);
  return connectionplace::kStripRowListHead + static_cast<size_t>(count) * sizeof(connectionplace::TerminalStripRow);
}

connectionplace::TerminalStripRowList& Current() { return D().copies[D().rail]; }
const ConnectionPointTable* CurrentPoints() { return StripEditorPlaceData().rails[D().rail].points; }
// A rail without terminals is built against an empty table: its devices still get rows.
const ConnectionPointTable& PointsOrNone(const ConnectionPointTable* points) {
  static const ConnectionPointTable none{};
  return points ? *points : none;
}
int32_t RowCount() { return std::clamp(Current().count, 0, connectionplace::kStripRowListMost); }

double SettingsValue(size_t at) {
  double value = 0.0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + at, sizeof value);
  return value;
}
void SettingsValueSet(size_t at, double value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + at, &value, sizeof value);
}

std::string UnitText() {
  const ApplDllVezMu* host = Globals().host;
  if (!host || !host->DrawingSettingsRecord) return "mm";
  std::string unit(host->DrawingSettingsRecord->UnitText, strnlen(host->DrawingSettingsRecord->UnitText, 3));
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

struct Bounded {
  int32_t edit;
  double ListDialog::*value;
  double least, most, step;
};
constexpr Bounded kLength{kLengthEdit, &ListDialog::railLength, kLengthLeast, kLengthMost, kLengthStep};
constexpr Bounded kWidth{kWidthEdit, &ListDialog::separatorWidth, kWidthLeast, kWidthMost, kWidthStep};

void BoundedShow(HWND dialog, const Bounded& b) {
  char text[64] = "";
  FormatNumberSafe(text, "%6.2f", D().*b.value);
  SetDlgItemTextA(dialog, b.edit, (std::string(text) + " " + UnitText()).c_str());
}
// A value outside its range is held to the bound with a beep and shown again.
void BoundedSet(HWND dialog, const Bounded& b, double value) {
  if (!(value >= b.least && value <= b.most)) {
    value = value > b.most ? b.most : b.least;
    MessageBeep(0);
  }
  D().*b.value = value;
  BoundedShow(dialog, b);
}
void BoundedTake(HWND dialog, const Bounded& b) {
  char text[31] = {};
  GetDlgItemTextA(dialog, b.edit, text, sizeof text);
  BoundedSet(dialog, b, std::atof(text));
}

void BeforeAfterShow(HWND dialog) {
  const StripListDialogTexts& t = TerminalStripTexts();
  CheckDlgButton(dialog, kBeforeAfter, D().after ? BST_UNCHECKED : BST_CHECKED);
  SetDlgItemTextA(dialog, kBeforeAfter, D().after ? t.after : t.before);
}

void RailShow(HWND dialog, int32_t rail) {
  D().rail = rail;
  D().selected = 0;
  SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(rail), 0);
  TerminalStripListRefresh();
}

void DivideAll() {
  ListDialog& d = D();
  for (int32_t r = 0; r < kStripsOfPlace; ++r) TerminalStripAutoDivide(MainWindow(), d.copies[r], d.railLength);
}

void RebuildAll(HWND dialog) {
  ListDialog& d = D();
  if (VolmarkBoxQuestion(dialog, Resources(), kRebuildQuestion, "", kQuestionIcon, kYesNo) != IDYES) return;
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    const StripPlaceRail& rail = StripEditorPlaceData().rails[r];
    BuildTerminalStripList(dialog, r, &d.copies[r], PointsOrNone(rail.points), 1);
    TerminalStripAutoDivide(dialog, d.copies[r], d.railLength);
  }
  RailShow(dialog, d.rail);
}

void InitDialog(HWND dialog) {
  ListDialog& d = D();
  if (!d.listMade) {
    d.list = ListCtrlRecordMake("SetTermApList", kColumns, kTitles, kRowList, kWidths);
    for (int32_t c = 0; c < kColumns; ++c) d.defaultWidths[c] = d.list.storedWidths[c];
    d.listMade = true;
  }
  SetDlgSysMenu(dialog);
  SetNewHwnd(dialog);
  d.selected = 0;
  for (int32_t edit : {int32_t{kLengthEdit}, int32_t{kWidthEdit}}) SendDlgItemMessageA(dialog, edit, EM_LIMITTEXT, 30, 0);
  BoundedShow(dialog, kLength);
  BoundedShow(dialog, kWidth);
  CheckRadioButton(dialog, kPartEndRadio, kSeparatorRadio, d.kind == connectionplace::kRowPartEnd ? kPartEndRadio : kSeparatorRadio);
  BeforeAfterShow(dialog);
  d.listWindow = ListCtrlColumnsCreate(dialog, Resources(), &d.list, kListIni);
  TerminalStripListRefresh();
  HWND combo = GetDlgItem(dialog, kRailCombo);
  RailComboFill(combo, 1);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(d.rail), 0);
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  ListDialog& d = D();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelpButton:
      HelpTopicShow(dialog, kHelpTopic);
      return true;
    case kRailCombo: {
      if (code != CBN_SELCHANGE) return false;
      const auto rail = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
      if (rail < 0 || rail >= kStripsOfPlace) {
        MessageBeep(0);
        return true;
      }
      if (rail != d.rail) RailShow(dialog, rail);
      return true;
    }
    case kLengthEdit:
    case kWidthEdit:
      if (code != EN_KILLFOCUS) return false;
      BoundedTake(dialog, id == kLengthEdit ? kLength : kWidth);
      return true;
    case kLengthUp:
    case kLengthDown: BoundedSet(dialog, kLength, d.railLength + (id == kLengthUp ? 1 : -1) * kLengthStep); return true;
    case kWidthUp:
    case kWidthDown:
      BoundedSet(dialog, kWidth, d.separatorWidth + (id == kWidthUp ? 1 : -1) * kWidthStep);
      return true;
    case kBeforeAfter:
      d.after = !d.after;
      BeforeAfterShow(dialog);
      return true;
    case kPartEndRadio: d.kind = connectionplace::kRowPartEnd; return true;
    case kSeparatorRadio: d.kind = connectionplace::kRowSeparator; return true;
    case kDivideRail:
      TerminalStripAutoDivide(dialog, Current(), d.railLength);
      TerminalStripListRefresh();
      return true;
    case kRebuildRail: TerminalStripListRebuild(dialog); return true;
    case kDivideAll:
      DivideAll();
      RailShow(dialog, d.rail);
      return true;
    case kRebuildAll: RebuildAll(dialog); return true;
    case kRailSetup: TerminalSetupEdit(dialog); return true;
    default: return false;
  }
}

// Drawing of one row over the 8 columns.
struct Painter {
  HDC dc;
  HDC images;
  RECT row;
  int32_t widths[kColumns];
  COLORREF text;

  RECT Cells(int first, int last) const {
    int left = row.left;
    for (int c = 0; c < first; ++c) left += widths[c];
    int right = left;
    for (int c = first; c <= last; ++c) right += widths[c];
    return RECT{left, row.top, right, row.bottom};
  }
  void Draw(RECT cell, const char* value, UINT align) const {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.399s", value);
    cell.left += 2;
    cell.right -= 2;
    if (cell.right <= cell.left) return;
    TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   align | DT_SINGLELINE | DT_VCENTER);
  }
  void Image(int x, int width, int sourceX) const {
    BitBlt(dc, x, row.top, width, row.bottom - row.top, images, sourceX, 0, SRCCOPY);
  }
};

void Colours(const DRAWITEMSTRUCT* item, const connectionplace::TerminalStripRow* row, COLORREF* back, COLORREF* fore) {
  *fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) *back = RGB(0, 0, 127), *fore = RGB(255, 255, 255);
  else if (item->itemState & ODS_FOCUS) *back = RGB(127, 127, 127);
  else if (!row) *back = RGB(192, 192, 192), *fore = kRed;
  else switch (row->kind) {
      case connectionplace::kRowDevice: *back = RGB(252, 224, 100); break;
      case connectionplace::kRowSeparator: *back = RGB(0, 255, 255); break;
      case connectionplace::kRowPartEnd:
      case connectionplace::kRowEmptyPart: *back = RGB(255, 255, 0); break;
      case connectionplace::kRowEndBracket: *back = RGB(80, 200, 255); break;
      case connectionplace::kRowEndPlate: *back = RGB(60, 240, 60); break;
      default: *back = row->width <= 0 ? RGB(250, 240, 254) : GetSysColor(COLOR_WINDOW);
    }
}

const ConnectionPointEntry* PointOf(const connectionplace::TerminalStripRow& row) {
  const StripPlaceRail& rail = StripEditorPlaceData().rails[D().rail];
  if (!rail.points || row.kind != connectionplace::kRowTerminal || row.number < 0 || row.number >= rail.pointCount ||
      row.number >= kConnectionPointsBuffer)
    return nullptr;
  return &rail.points->entries[row.number];
}

void DesignationCell(const Painter& p, const connectionplace::TerminalStripRow& row) {
  char text[40];
  std::snprintf(text, sizeof text, "%.14s", row.designation);
  const ConnectionPointEntry* e = PointOf(row);
  const int levels = e ? std::min<int>(e->subPoints, 4) : 0;
  if (levels > 1) {
    const ProjectSettingsRecord& s = CurrentProjectSettings();
    size_t at = std::strlen(text);
    text[at++] = static_cast<uint8_t>(s.designationChar1) < '!' ? '/' : s.designationChar1;
    const char first = static_cast<uint8_t>(s.designationChar2) < '!' ? 'a' : s.designationChar2;
    for (int level = 0; level < levels && at + 1 < sizeof text; ++level)
      if (e->sub[level].values9[0] > 0) text[at++] = static_cast<char>(first + level);
    text[at] = 0;
  }
  p.Draw(p.Cells(1, 1), text, DT_LEFT);
}

void PotentialCell(const Painter& p, const connectionplace::TerminalStripRow& row) {
  const ConnectionPointEntry* e = PointOf(row);
  if (!e) return;
  char text[80] = "";
  COLORREF colour = kOwnPotential;
  const int potential = e->sub[0].potential;
  const char* name = potential >= 0 ? StripPotentialName(potential) : nullptr;
  if (name) {
    std::snprintf(text, 12, "%s", name);
    colour = e->wireColour == 3 ? kOrange : kRed;
  } else {
    std::snprintf(text, 73, "%.72s", e->sub[0].text);
  }
  uint32_t shown = colour;
  ConnectionPointPotentialText(*StripEditorPlaceData().rails[D().rail].points, row.number, text,
                               e->wireColour == 3 ? kOrange : kRed, kOwnPotential, &shown, name ? 1 : 0, 1,
                               StripPotentialName);
  SetTextColor(p.dc, shown);
  p.Draw(p.Cells(2, 2), text, DT_LEFT);
  SetTextColor(p.dc, p.text);
}

void NumbersCells(const Painter& p, const connectionplace::TerminalStripRow& row, bool width) {
  char text[40] = "";
  if (width) {
    FormatNumberSafe(text, "-%5.1f-", row.width);
    SetTextColor(p.dc, row.width <= 0 ? kRed : p.text);
    p.Draw(p.Cells(6, 6), text, DT_RIGHT);
    SetTextColor(p.dc, p.text);
  }
  FormatNumberSafe(text, "(%6.1f)", row.position);
  p.Draw(p.Cells(7, 7), text, DT_RIGHT);
}

void RowPaint(const Painter& p, const connectionplace::TerminalStripRow& row, int32_t index) {
  const StripListDialogTexts& t = TerminalStripTexts();
  const RECT icons = p.Cells(0, 0);
  TerminalStripIconsDraw(Current(), CurrentPoints(), index, icons, p.dc, p.images);
  if (row.kind > 'f') {
    p.Image(icons.left, 30, row.kind == connectionplace::kRowDevice ? kDeviceImage : row.kind == connectionplace::kRowPartEnd ? kPartEndImage : kKindImage);
    if (row.iconColumns[4] & 0x20) p.Image(icons.left + 32, 10, kExtraImage);
  }
  char text[80];
  switch (row.kind) {
    case connectionplace::kRowSeparator:
    case connectionplace::kRowEndBracket:
    case connectionplace::kRowEndPlate: {
      const bool separator = row.kind == connectionplace::kRowSeparator, bracket = row.kind == connectionplace::kRowEndBracket;
      std::snprintf(text, sizeof text, "- %i. %.20s", row.number,
                    separator ? t.separatorShort : bracket ? t.endBracketShort : t.endPlateShort);
      p.Draw(p.Cells(1, 2), text, DT_LEFT);
      p.Draw(p.Cells(1, 5), separator ? t.separatorBand : bracket ? t.endBracketBand : t.endPlateBand, DT_CENTER);
      NumbersCells(p, row, true);
      return;
    }
    case connectionplace::kRowPartEnd:
      std::snprintf(text, sizeof text, "- %i. %.29s", row.number, t.partEnd);
      p.Draw(p.Cells(1, 2), text, DT_LEFT);
      p.Draw(p.Cells(1, 6), t.newPart, DT_CENTER);
      NumbersCells(p, row, false);
      return;
    case connectionplace::kRowEmptyPart:
      p.Draw(p.Cells(1, 5), t.emptyPart, DT_CENTER);
      NumbersCells(p, row, true);
      return;
    default: break;
  }
  DesignationCell(p, row);
  if (row.kind == connectionplace::kRowTerminal) PotentialCell(p, row);
  RECT maker = p.Cells(3, 3);
  maker.left += 2;
  maker.right -= 2;
  if (maker.right > maker.left) ListCtrlManufacturerCellDraw(p.dc, &maker, row.maker, row.type > 0 ? 1 : 0);
  std::snprintf(text, sizeof text, "%.36s", row.typeText);
  p.Draw(p.Cells(4, 4), text, DT_LEFT);
  std::snprintf(text, sizeof text, "%.20s", row.articleText);
  p.Draw(p.Cells(5, 5), text, DT_LEFT);
  NumbersCells(p, row, true);
}

}  // namespace

StripListDialogTexts& TerminalStripTexts() {
  static StripListDialogTexts texts = [] {
    StripListDialogTexts t{};
    TextDefault(t.separatorShort, "Elválasztó:..."_cp);
    TextDefault(t.separatorBand, " ________ elválasztólap _________....."_cp);
    TextDefault(t.newPart, " __ új sorkapocs rész kezdődik __............"_cp);
    TextDefault(t.emptyPart, " ______ üres sorkapocs rész ______..........."_cp);
    TextDefault(t.before, "Sorkapocs előtt......"_cp);
    TextDefault(t.after, "Sorkapocs után......"_cp);
    TextDefault(t.partEnd, "Sorkapocsrész vége:.........."_cp);
    TextDefault(t.endPlateShort, "Véglap.............."_cp);
    TextDefault(t.endPlateBand, " ____________ véglap ____________....."_cp);
    TextDefault(t.endBracketShort, "Végbak.............."_cp);
    TextDefault(t.endBracketBand, " ____________ végbak ____________....."_cp);
    return t;
  }();
  return texts;
}

void TerminalStripTextsLoad() {
  static bool loaded = false;
  if (loaded) return;
  StripListDialogTexts& t = TerminalStripTexts();
  HINSTANCE module = Resources();
  if (!module) return;
  const auto load = [module](UINT id, char* buffer, int size) {
    char text[260] = {};
    if (LoadStringA(module, id, text, sizeof text) > 0) std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  };
  load(480, t.separatorShort, sizeof t.separatorShort);
  load(481, t.separatorBand, sizeof t.separatorBand);
  load(482, t.newPart, sizeof t.newPart);
  load(483, t.emptyPart, sizeof t.emptyPart);
  load(486, t.before, sizeof t.before);
  load(487, t.after, sizeof t.after);
  load(488, t.partEnd, sizeof t.partEnd);
  load(521, t.endPlateShort, sizeof t.endPlateShort);
  load(522, t.endPlateBand, sizeof t.endPlateBand);
  load(523, t.endBracketShort, sizeof t.endBracketShort);
  load(524, t.endBracketBand, sizeof t.endBracketBand);
  ElSysString(142, t.placeholder, sizeof t.placeholder);
  loaded = true;
}

int32_t TerminalStripListDlg() {
  TerminalStripTextsLoad();
  ListDialog& d = D();
  StripEditorPlace& place = StripEditorPlaceData();
  d.copies.reset(new (std::nothrow) connectionplace::TerminalStripRowList[kStripsOfPlace]);
  if (!d.copies) {
    MessageBeep(0);
    return 0;
  }
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    std::memset(&d.copies[r], 0, sizeof(connectionplace::TerminalStripRowList));
    if (const connectionplace::TerminalStripRowList* stored = place.rails[r].stored)
      std::memcpy(&d.copies[r], stored, UsedBytes(*stored));
  }
  d.rail = place.rail >= 0 && place.rail < kStripsOfPlace ? place.rail : 0;
  d.separatorWidth = std::clamp(SettingsValue(kSeparatorWidthAt), kWidthLeast, kWidthMost);
  d.railLength = std::clamp(SettingsValue(kRailLengthAt), kLengthLeast, kLengthMost);
  if (!(d.separatorWidth == d.separatorWidth)) d.separatorWidth = 6.5;
  if (!(d.railLength == d.railLength)) d.railLength = kLengthMost;
  // The values as shown at the start: a stored value out of its range is shown held to
  // it, and stays stored as it is unless the designer changes it.
  const double widthAtStart = d.separatorWidth, lengthAtStart = d.railLength;
  d.bitmap = LoadBitmapA(Resources(), "SorLec");
  BITMAP info{};
  d.bitmapHeight = d.bitmap && GetObjectA(d.bitmap, sizeof info, &info) ? info.bmHeight : 16;
  const auto result = static_cast<int32_t>(
      DialogBoxParamA(Resources(), "SorkapocsListaBox", MainWindow(), TerminalStripListDlgProc, 0));
  if (d.bitmap) DeleteObject(d.bitmap);
  d.bitmap = nullptr;
  if (result == 1) {
    for (int32_t r = 0; r < kStripsOfPlace; ++r) {
      connectionplace::TerminalStripRowList* stored = place.rails[r].stored;
      if (!stored || std::memcmp(stored, &d.copies[r], UsedBytes(d.copies[r])) == 0) continue;
      std::memset(stored, 0, sizeof(connectionplace::TerminalStripRowList));
      std::memcpy(stored, &d.copies[r], UsedBytes(d.copies[r]));
      place.rails[r].changed = 1;
    }
    place.rail = d.rail;
    if (d.separatorWidth != widthAtStart) {
      SettingsValueSet(kSeparatorWidthAt, d.separatorWidth);
      CurrentProjectSettings().changed = 1;
    }
    if (d.railLength != lengthAtStart) {
      SettingsValueSet(kRailLengthAt, d.railLength);
      CurrentProjectSettings().changed = 1;
    }
  }
  d.copies.reset();
  d.rail = -1;
  return result == 1 ? 1 : 0;
}

INT_PTR CALLBACK TerminalStripListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ListDialog& d = D();
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kRowList) return FALSE;
      ListControlNotify(dialog, kRowList, n, &d.list,
                        [](HWND, LPARAM row) { TerminalStripListSelect(static_cast<int32_t>(row)); }, nullptr, nullptr,
                        TerminalStripListActivate, nullptr, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const auto id = static_cast<int32_t>(item->CtlID);
      if (id == kLengthUp || id == kWidthUp || id == kLengthDown || id == kWidthDown)
        CheckIncrementButton(item, id == kLengthUp || id == kWidthUp ? 1 : 2, dialog);
      else TerminalStripListDrawItem(item, &d.list);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item) item->itemHeight = static_cast<UINT>(d.bitmapHeight);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kWidthsReset) return FALSE;
      ListCtrlColumnWidthsSet(d.listWindow, d.defaultWidths, kColumns);
      return TRUE;
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP:
      HelpTopicShow(dialog, kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      if (d.listWindow) ListCtrlColumnWidthsSave(&d.listWindow, &d.list, kListIni);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

void TerminalStripListRefresh() {
  ListDialog& d = D();
  if (!d.copies || !d.listWindow) return;
  ListCtrlRowsReset(d.listWindow, &d.list, RowCount(), d.selected);
}

void TerminalStripListSelect(int32_t row) {
  ListDialog& d = D();
  if (!d.copies || row < 0 || row >= RowCount()) {
    MessageBeep(0);
    return;
  }
  d.selected = row;
}

void TerminalStripListActivate(HWND owner) {
  ListDialog& d = D();
  if (!d.copies) return;
  if (TerminalStripMarkToggle(owner, Current(), d.selected, d.kind, d.after, d.separatorWidth) == 0)
    TerminalStripListRefresh();
}

void TerminalStripListRebuild(HWND owner) {
  ListDialog& d = D();
  if (!d.copies) return;
  if (VolmarkBoxQuestion(owner, Resources(), kRebuildQuestion, "", kQuestionIcon, kYesNo) != IDYES) return;
  BuildTerminalStripList(owner, d.rail, &Current(), PointsOrNone(CurrentPoints()), 1);
  TerminalStripAutoDivide(owner, Current(), d.railLength);
  TerminalStripListRefresh();
}

void TerminalStripListDrawItem(const DRAWITEMSTRUCT* item, ListControlDesc* desc) {
  ListDialog& d = D();
  if (!item || !desc || !d.copies || item->CtlType != ODT_LISTVIEW ||
      static_cast<int32_t>(item->CtlID) != desc->controlId)
    return;
  ListColumnWidthsGet(item, desc);
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const auto index = static_cast<int32_t>(item->itemData);
  const connectionplace::TerminalStripRow* row = !placeholder && index >= 0 && index < RowCount() ? &Current().rows[index] : nullptr;
  COLORREF back, fore;
  Colours(item, row, &back, &fore);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(item->hDC, fore);
  HDC images = CreateCompatibleDC(item->hDC);
  HGDIOBJ oldBitmap = images && d.bitmap ? SelectObject(images, d.bitmap) : nullptr;
  Painter p{item->hDC, images, item->rcItem, {}, fore};
  for (int c = 0; c < kColumns && c < desc->columnCount; ++c) p.widths[c] = desc->currentWidths[c] & 0xFFFF;
  if (placeholder) {
    p.Image(item->rcItem.left, 10, kPlaceholderImage);
    p.Draw(p.Cells(1, 6), TerminalStripTexts().placeholder, DT_LEFT);
  } else if (row) {
    RowPaint(p, *row, index);
  }
  if (oldBitmap) SelectObject(images, oldBitmap);
  if (images) DeleteDC(images);
  SetTextColor(item->hDC, oldColour);
  SetBkMode(item->hDC, oldMode);
}

StripListDialogView TerminalStripListView() {
  const ListDialog& d = D();
  if (!d.copies) return {};
  return {d.rail, RowCount(), d.selected};
}

// The rail set-up of the place's terminal settings: the separator mode, the rails it
// applies to and each rail's bus-wire separator flag, edited in a copy.
namespace {

enum : int32_t { kSetupRailCombo = 1651, kSeparatorFlag = 32111, kModeFirst = 32121, kModeLast = 32123 };
constexpr int32_t kSetupHelpTopic = 107, kEveryRailText = 471;
constexpr uint8_t kEveryRail = 255;
constexpr size_t kSetupBytes = 374;  // mode, selector, the 62 flags and the rest of the tail

struct RailSetup {
  uint8_t mode;
  uint8_t selector;
  uint8_t flags[kStripsOfPlace];
  uint8_t rest[kSetupBytes - 2 - kStripsOfPlace];
};
static_assert(sizeof(RailSetup) == kSetupBytes);
static_assert(offsetof(FieldSettingsRecord, tail) - offsetof(FieldSettingsRecord, tailSource) == 2);

struct SetupDialog {
  RailSetup copy{};
  int32_t rail = 0;  // the rail whose flag the check box shows
  char everyRail[20] = {};
};
SetupDialog& S() {
  static SetupDialog s;
  return s;
}

const char* EveryRailText() {
  SetupDialog& s = S();
  if (!s.everyRail[0]) {
    TextDefault(s.everyRail, "Minden léc........."_cp);
    if (Resources()) LoadStringA(Resources(), kEveryRailText, s.everyRail, sizeof s.everyRail);
  }
  return s.everyRail;
}

void FlagToEveryRail() {
  SetupDialog& s = S();
  std::memset(s.copy.flags, s.copy.flags[s.rail], sizeof s.copy.flags);
}

INT_PTR CALLBACK TerminalSetupBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  SetupDialog& s = S();
  switch (message) {
    case WM_INITDIALOG: TerminalSetupInit(dialog); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kSetupRailCombo) {
        if (code != CBN_SELCHANGE) return FALSE;
        const auto index = static_cast<int32_t>(SendDlgItemMessageA(dialog, kSetupRailCombo, CB_GETCURSEL, 0, 0));
        if (index < 0 || index > kStripsOfPlace) {
          MessageBeep(0);
          return TRUE;
        }
        const uint8_t selector = index == 0 ? kEveryRail : static_cast<uint8_t>(index - 1);
        if (selector == s.copy.selector) return TRUE;
        s.copy.selector = selector;
        TerminalSetupInit(dialog);
        return TRUE;
      }
      if (id == kSeparatorFlag) {
        s.copy.flags[s.rail] = s.copy.flags[s.rail] ? 0 : 1;
        CheckDlgButton(dialog, kSeparatorFlag, s.copy.flags[s.rail] ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
      }
      if (id >= kModeFirst && id <= kModeLast) {
        s.copy.mode = static_cast<uint8_t>(id - kModeFirst);
        TerminalSetupInit(dialog);
        return TRUE;
      }
      if (id == IDOK) {
        if (s.copy.selector == kEveryRail) FlagToEveryRail();
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id == kHelpButton) {
        HelpTopicShow(dialog, kSetupHelpTopic);
        return TRUE;
      }
      return FALSE;
    }
    case WM_HELP: HelpTopicShow(dialog, kSetupHelpTopic); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void TerminalSetupInit(HWND dialog) {
  SetupDialog& s = S();
  if (s.copy.mode > 2) s.copy.mode = 0;
  if (s.copy.mode <= 1) s.copy.selector = kEveryRail;
  EnableWindow(GetDlgItem(dialog, kSetupRailCombo), s.copy.mode <= 1 ? FALSE : TRUE);
  CheckRadioButton(dialog, kModeFirst, kModeLast, kModeFirst + s.copy.mode);
  if (s.copy.selector == kEveryRail) FlagToEveryRail();
  else if (s.copy.selector < kStripsOfPlace) s.rail = s.copy.selector;
  if (s.copy.selector == kEveryRail || s.copy.selector >= kStripsOfPlace) s.rail = 0;
  HWND combo = GetDlgItem(dialog, kSetupRailCombo);
  RailComboFill(combo, 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(EveryRailText()));
  SendMessageA(combo, CB_SETCURSEL, s.copy.selector == kEveryRail ? 0 : static_cast<WPARAM>(s.rail + 1), 0);
  CheckDlgButton(dialog, kSeparatorFlag, s.copy.flags[s.rail] ? BST_CHECKED : BST_UNCHECKED);
}

void TerminalSetupEdit(HWND owner) {
  FieldSettingsRecord& record = CurrentFieldSettings();
  SetupDialog& s = S();
  std::memcpy(&s.copy, &record.tailSource, kSetupBytes);
  const int32_t rail = StripEditorPlaceData().rail;
  s.rail = rail >= 0 && rail < kStripsOfPlace ? rail : 0;
  if (s.copy.selector != kEveryRail) s.copy.selector = static_cast<uint8_t>(s.rail);
  if (DialogBoxParamA(Resources(), "TerminalSetupBox", owner, TerminalSetupBoxProc, 0) != 1) return;
  if (std::memcmp(&s.copy, &record.tailSource, kSetupBytes) == 0) return;
  std::memcpy(&record.tailSource, &s.copy, kSetupBytes);
  record.changed = 2;
}

}  // namespace terminalcatalogue
