// The part popups of the strip list: one frame for the accessory parts (separators, end
// plates and brackets, bridges, lamellas, busbars, fitted separators, modules) that
// shows a part's components and exchanges them through the catalogue browser, the
// terminal's information popup, the device's state, the empty part's width and the
// strip rail dialog. Every edit goes to the working copies; the strip's records change
// only when the popup ends with the change accepted.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "../edits/strip_part_edits.h"
#include "../model/catalogue_browser.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "layoutpicture/layout_picture.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "strip_popups.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

enum Control : int32_t {
  kOk = 1,
  kCancel = 2,
  kError = 505,
  kChangedLabel = 506,
  kUndo = 507,
  kLayoutPicture = 1104,
  kHeading = 1110,
  kCost = 1220,
  kPicture = 1320,
  kChoose = 1422,
  kRemove = 1425,
  kMarkTwo = 1614,  // slot bit 0x08
  kMarkOne = 1616,  // slot bit 0x04
  kHelp = 2082,
  kDataSheet = 4103,
  kMakerLogo = 4104,
  kWidthEdit = 16042,
  kWidthUp = 16043,
  kWidthDown = 16044,
  kPropertyList = 32106,
  kRailText = 32107,
  kStateFirst = 32120,
};
constexpr int32_t kTypeControl[3] = {32101, 32106, 32111};
constexpr int32_t kItemControl[3] = {32102, 32107, 32112};
constexpr int32_t kNominalControl[3] = {32103, 32108, 32113};
constexpr int32_t kCostControl[3] = {32121, 32122, 32123};
constexpr int32_t kPictureControl[3] = {32221, 32222, 32223};

enum PopupText : int32_t {
  kUndoneOk = 153,  // the shell's
  kMarkTwoText = 1354,
  kPickedMarkText = 1355,
  kChangedOk = 1356,
  kMarkOneText = 1360,
  kRailHeading = 1368,
  kEndPlateTitle = 1403,
  kEndBracketTitle = 1404,
  kFittedHeading = 1405,
  kFittedTitle = 1406,
  kRailTitle = 1407,
  kSheetTip = 1673,
};

enum SlotBit : uint8_t { kInUse = 0x01, kErrorBit = 0x02, kMarkOneBit = 0x04, kMarkTwoBit = 0x08, kChangedBit = 0x10 };

// The accessory members of the frame.
using Member = StripPart;
using enum StripPart;

struct PopupState {
  Member member = kSeparator;
  int32_t slot = -1;  // the accessory slot; -1 the row itself
  int32_t page = 0;
  int32_t help = 0;
  int32_t components = 1;
  HBRUSH brush = nullptr;
  int32_t newSpan = 0;
  int32_t partner = -1;
  // The device, empty part and rail popups.
  int32_t choice = 0;
  double width = 0.0;
  int32_t deviceUnit = -1;
  int16_t deviceElement = 0, pictureCode = 0;
  char deviceName[64] = {};
  int32_t emphasis[2] = {};
  ToolTipList tips{};
  StripAccessoryHead rail{};
  int32_t railChanged = 0;
};
PopupState& P() {
  static PopupState state;
  return state;
}
PopupWorkState& W() { return PopupWork(); }

// A popup's end: its brush deleted, no popup open any more, nothing left to write back.
void PopupGone() {
  PopupWorkState& w = PopupWork();
  w.changed = w.accepted = 0;
  if (P().brush) DeleteObject(P().brush);
  P().brush = nullptr;
  w.openWindow = nullptr;
  w.closing = 0;
}

// The background of a plain popup, one label in the type colour.
INT_PTR PlainColour(UINT message, WPARAM wParam, LPARAM lParam, int32_t back, int32_t emphasised) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetBkColor(dc, static_cast<COLORREF>(back));
  if (message == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == emphasised)
    SetTextColor(dc, static_cast<COLORREF>(TerminalState().current.textColorType));
  return reinterpret_cast<INT_PTR>(P().brush);
}

HINSTANCE Resources() { return terminalcatalogue::Globals().resources; }
int32_t Unit() { return StripTables().currentUnit; }
int32_t Maker() { return StripTables().currentMaker; }
const TerminalStateValues& Settings() { return TerminalState().current; }

std::string PopupString(int32_t id, const char* fallback = "") {
  char text[260] = {};
  if (Resources() && LoadStringA(Resources(), static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return fallback;
}
std::string ShellString(int32_t id) {
  char text[260] = {};
  ElSysString(id, text, sizeof text);
  return text;
}

void SetText(HWND dialog, int32_t id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
void Enable(HWND dialog, int32_t id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}
void Show(HWND dialog, int32_t id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) ShowWindow(item, on ? SW_SHOW : SW_HIDE);
}
template <size_t N>
std::string Fixed(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}
template <size_t N>
void Put(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

connectionplace::TerminalStripRowList* Rows() { return CurrentStrip().rows; }
StripAccessoryRecord* Accessories() { return CurrentStrip().accessories; }
int32_t RowCount() {
  const connectionplace::TerminalStripRowList* rows = Rows();
  return !rows ? 0 : rows->count < 0 ? 0 : rows->count > connectionplace::kStripRowListMost ? connectionplace::kStripRowListMost : rows->count;
}
bool ValidRow(int32_t r) { return r >= 0 && r < RowCount(); }

void RowsMark(int32_t first, int32_t last, bool on) {
  for (int32_t r = first; r <= last; ++r) {
    if (!ValidRow(r)) continue;
    connectionplace::TerminalStripRow& row = Rows()->rows[r];
    row.flags = static_cast<uint8_t>(on ? row.flags | connectionplace::kRowEdited : row.flags & ~connectionplace::kRowEdited);
    if (W().list) ListView_RedrawItems(W().list, r, r);
  }
}

// The rows a part popup stands for: a bridge's row and its partner, else the range.
void MarkedRows(bool on) {
  if (P().member == kBridge) {
    RowsMark(W().hoveredRow, W().hoveredRow, on);
    RowsMark(P().partner, P().partner, on);
    return;
  }
  RowsMark(W().firstRow, W().lastRow, on);
}

void CursorToOk(HWND dialog) {
  RECT rect{};
  if (HWND ok = GetDlgItem(dialog, kOk); ok && GetWindowRect(ok, &rect))
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The level-2 or level-3 name of an element of the current catalogue.
std::string NameOf(int32_t level, int32_t element, size_t most) {
  char name[80] = {};
  if (element < 1 || DataBaseNameRead(Unit(), level, element, name, 64) < 0) return "";
  return std::string(name, strnlen(name, most));
}

bool NominalShow(HWND dialog, int32_t component, int32_t item, NominalDataRecord* out = nullptr) {
  NominalDataRecord nominal{};
  if (NominalDataRead(Unit(), item, reinterpret_cast<uint8_t*>(&nominal)) != 0) return false;
  SetText(dialog, kNominalControl[component], Fixed(nominal.colour));
  SetText(dialog, kNominalControl[component] + 1, Fixed(nominal.material));
  SetText(dialog, kNominalControl[component] + 2, Fixed(nominal.size));
  if (out) *out = nominal;
  return true;
}

// The cost and picture buttons of a component.
int32_t CostButton(int32_t c) { return P().components == 1 || P().member == kSeparator ? kCost : kCostControl[c]; }
int32_t PictureButton(int32_t c) {
  return P().components == 1 || P().member == kSeparator ? kPicture : kPictureControl[c];
}

void ComponentButtons(HWND dialog, int32_t c, int32_t item) {
  Enable(dialog, CostButton(c), item >= 1);
  Enable(dialog, PictureButton(c), item >= 1 && !CatalogPictureMissing(Unit(), item));
}

void ComponentBlank(HWND dialog, int32_t c, const char* text) {
  SetText(dialog, kTypeControl[c], text);
  SetText(dialog, kItemControl[c], text);
  for (int32_t n = 0; n < 3; ++n) SetText(dialog, kNominalControl[c] + n, text);
  Enable(dialog, kCostControl[c], false);
  Enable(dialog, kPictureControl[c], false);
}

// The part the popup edits and the rows it covers.
AccessoryPart& Part() { return W().workEntry[P().slot < 0 ? 0 : P().slot]; }
// The three components of the current part: (group, type, item) and a type name.
struct Component {
  int16_t group, type, item;
  std::string typeName;
};
Component ComponentOf(int32_t c) {
  if (P().slot < 0) {
    const connectionplace::TerminalStripRow& row = W().workRow;
    return {row.group, row.type, row.item, Fixed(row.typeText)};
  }
  const ItemRef& ref = Part().refs[c];
  return {ref.group, ref.type, ref.item, Fixed(ref.typeName)};
}
uint8_t PartBits() { return P().slot < 0 ? W().workRow.flags : Part().bits; }
void PartBitsSet(uint8_t bits) { (P().slot < 0 ? W().workRow.flags : Part().bits) = bits; }

bool ComponentShown(int32_t c) {
  if (P().member != kBusbar || c == 0) return true;
  return (Part().runBits & (c == 1 ? 0x02 : 0x04)) != 0;
}

void MarksShow(HWND dialog, uint8_t bits) {
  if (bits & kMarkTwoBit) SetText(dialog, kMarkTwo, PopupString(kMarkTwoText));
  if (bits & kMarkOneBit) SetText(dialog, kMarkOne, PopupString(kMarkOneText));
  Show(dialog, kError, (bits & kErrorBit) != 0);
  Show(dialog, kChangedLabel, (bits & kChangedBit) != 0);
}

// The heading and title of a member.
void HeadingShow(HWND dialog) {
  const int32_t code = W().code;
  int32_t title = 0;
  if (P().member == kSeparator && code == 2) SetText(dialog, kHeading, "Véglap.............."_cp.c_str()), title = kEndPlateTitle;
  if (P().member == kSeparator && code == 3) SetText(dialog, kHeading, "Végbak.............."_cp.c_str()), title = kEndBracketTitle;
  if (P().member == kFitted) SetText(dialog, kHeading, PopupString(kFittedHeading)), title = kFittedTitle;
  PopupTitleWithMaker(dialog, title);
}

bool ComponentsShow(HWND dialog) {
  for (int32_t c = 0; c < P().components; ++c) {
    const Component part = ComponentOf(c);
    if (!ComponentShown(c)) {
      ComponentBlank(dialog, c, kNoItemText);
      continue;
    }
    SetText(dialog, kTypeControl[c], P().member == kModule && part.item < 1 ? std::string(kNoItemText) : part.typeName);
    ItemNameOrNoneShow(dialog, kItemControl[c], part.item);
    ComponentButtons(dialog, c, part.item);
    if (part.item >= 1 && !NominalShow(dialog, c, part.item)) return false;
  }
  return true;
}

void PartInit(HWND dialog, Member member, int32_t slot, int32_t page, int32_t help, int32_t components) {
  PopupState& p = P();
  p = PopupState{};
  p.member = member, p.slot = slot, p.page = page, p.help = help, p.components = components;
  p.brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backColor));
  const int32_t code = W().code;
  if (member == kBridge) p.partner = W().firstRow;
  HeadingShow(dialog);
  if (member == kSeparator || member == kFitted) {
    Show(dialog, 32106, false);
    Show(dialog, 32107, false);
  }
  (void)code;
  // A component whose nominal record cannot be read ends the filling there; the popup is
  // still placed and remembered so that it closes with the mouse.
  ComponentsShow(dialog);
  const uint8_t bits = PartBits();
  if (member == kModule) {
    Enable(dialog, kRemove, (bits & kInUse) != 0);
    if (!(bits & kInUse)) Show(dialog, kMarkTwo, false), Show(dialog, kMarkOne, false);
  }
  MarksShow(dialog, bits);
  Enable(dialog, kUndo, false);
  PopupPlaceAtCell(dialog);
  MarkedRows(true);
}

void ArmedOff() { W().armed = 0; }
void ArmedOn(HWND dialog) {
  CursorToOk(dialog);
  W().armed = 1;
}

// The browser's position and strip filter of a member before it opens.
void BrowserPrepare() {
  const int32_t code = W().code;
  const connectionplace::TerminalStripRow& hovered = W().workRow;
  const int32_t before = W().hoveredRow - 1;
  if (P().member == kSeparator) {
    if (code != 3 && ValidRow(before) && Rows()->rows[before].kind == connectionplace::kRowTerminal) {
      const connectionplace::TerminalStripRow& t = Rows()->rows[before];
      TerminalSelectionLoad(t.group, t.type, t.item);
      CatalogStripFilterSet(0, 1, 0);
      return;
    }
    BrowserPositionNearestTerminal();
    const StripAccessoryRecord* a = Accessories();
    CatalogStripFilterSet(code == 3 && a ? a->head.rail : 0, code == 3 ? 0 : 1, 0);
    return;
  }
  TerminalSelectionLoad(hovered.group, hovered.type, hovered.item);
  const bool run = P().member == kLamella || P().member == kBusbar;
  CatalogStripFilterSet(0, 1, run ? Part().runRows : 0);
}

// Opens the browser on the member's page with the current components; true with a
// valid pick in the slot.
bool BrowserPick(HWND dialog, FunctionSlot* picked) {
  CatalogueBrowserState& browser = CatalogueBrowser();
  FunctionSlot& slot = browser.slots[P().page - 2];
  slot = FunctionSlot{};
  slot.entry = -1;
  for (int32_t c = 0; c < 3 && c < P().components; ++c) {
    const Component part = ComponentOf(c);
    slot.groups[c] = part.group, slot.types[c] = part.type, slot.items[c] = part.item;
  }
  const int32_t maker = Maker();
  browser.editorMaker = maker;
  if (maker >= 0 && maker < kStripMakers)
    std::memcpy(browser.editorMakerDatabase, StripTables().makers[maker].database.Name,
                sizeof browser.editorMakerDatabase);
  CatalogueSource().unit = Unit();
  BrowserPrepare();
  if (TerminalCatalogOpen(dialog, 0, P().page) != 1) return false;
  *picked = slot;
  return slot.groups[0] >= 1 && slot.types[0] >= 1 && slot.items[0] >= 1;
}

void MakerReferenceFill(char (&maker)[33]) {
  std::memset(maker, 0, sizeof maker);
  const int32_t m = Maker();
  if (m < 1 || m > 3) return;
  ManufacturerReference ref{};
  Put(ref.Name, ManufacturerFileName(m));
  ref.VersionNumber = StripTables().makers[m].database.VersionNumber;
  std::memcpy(maker, &ref, sizeof maker);
}

void OkChanged(HWND dialog) {
  SetText(dialog, kOk, PopupString(kChangedOk));
  Enable(dialog, kUndo, true);
}

void ChoosePart(HWND dialog) {
  ArmedOff();
  PopupState& p = P();
  if ((p.member == kLamella || p.member == kBusbar) && p.slot >= 0) {
    const ItemRef& one = Part().refs[0];
    if ((one.group < 1 || one.type < 1 || one.item < 1) && Part().runRows == 0) {
      Part().runRows = static_cast<uint8_t>(W().lastRow - W().firstRow + 1);
      p.newSpan = 1;
    }
  }
  FunctionSlot picked{};
  const Component current = ComponentOf(0);
  if (BrowserPick(dialog, &picked)) {
    const bool differs = picked.groups[0] != current.group || picked.types[0] != current.type ||
                         picked.items[0] != current.item ||
                         (p.member != kFitted && p.member != kSeparator && p.components > 1 &&
                          (picked.items[1] != ComponentOf(1).item ||
                           (p.components > 2 && picked.items[2] != ComponentOf(2).item)));
    if (differs) {
      if (p.slot < 0) {
        connectionplace::TerminalStripRow& row = W().workRow;
        row.group = picked.groups[0], row.type = picked.types[0], row.item = picked.items[0];
        char maker[33];
        MakerReferenceFill(maker);
        std::memcpy(&row.maker, maker, sizeof maker);
        NominalDataRecord nominal{};
        if (NominalDataRead(Unit(), row.item, reinterpret_cast<uint8_t*>(&nominal)) == 0) {
          std::memcpy(&row.width, nominal.kept72, sizeof row.width);
          std::memcpy(&row.height, nominal.kept72 + 8, sizeof row.height);
        }
        Put(row.typeText, NameOf(2, row.type, 36).c_str());
        Put(row.articleText, NameOf(3, row.item, 20).c_str());
      } else {
        AccessoryPart& part = Part();
        const int32_t count = p.member == kFitted ? 1 : p.components;
        for (int32_t c = 0; c < 3; ++c) {
          ItemRef& ref = part.refs[c];
          if (c >= count) continue;
          ref.group = picked.groups[c], ref.type = picked.types[c], ref.item = picked.items[c];
          Put(ref.typeName, c == 0 || ref.item >= 1 ? NameOf(2, ref.type, 20).c_str() : "");
          if (ref.item < 1) ref = ItemRef{};
        }
        MakerReferenceFill(part.maker);
      }
      const Component one = ComponentOf(0);
      SetText(dialog, kTypeControl[0], one.typeName);
      ItemNameOrNoneShow(dialog, kItemControl[0], one.item);
      NominalShow(dialog, 0, one.item);
      ComponentButtons(dialog, 0, one.item);
      Show(dialog, kChangedLabel, true);
      uint8_t bits = PartBits();
      bits = static_cast<uint8_t>((bits & ~(kMarkTwoBit | kErrorBit)) | kInUse | kChangedBit);
      PartBitsSet(bits);
      SetText(dialog, kMarkTwo, PopupString(kPickedMarkText));
      Show(dialog, kError, false);
      OkChanged(dialog);
      for (int32_t c = 1; c < p.components && p.slot >= 0 && p.member != kFitted; ++c) {
        const Component other = ComponentOf(c);
        if (other.item < 1) {
          ComponentBlank(dialog, c, "");
          continue;
        }
        SetText(dialog, kTypeControl[c], other.typeName);
        ItemNameOrNoneShow(dialog, kItemControl[c], other.item);
        NominalShow(dialog, c, other.item);
        ComponentButtons(dialog, c, other.item);
      }
      if (p.member == kModule) {
        Show(dialog, kMarkTwo, true);
        Show(dialog, kMarkOne, true);
        Enable(dialog, kRemove, true);
        Part().runBits = static_cast<uint8_t>(Part().runBits | 0x01 | (ComponentOf(1).item >= 1 ? 0x02 : 0));
      }
      W().changed = 1;
    }
  }
  ArmedOn(dialog);
}

void ModuleRemove(HWND dialog) {
  StripModuleRemove(W().workEntry);
  OkChanged(dialog);
  for (int32_t id : {32121, 32122, 32221, 32222, static_cast<int>(kRemove)}) Enable(dialog, id, false);
  for (int32_t id : {32101, 32102, 32106, 32107}) SetText(dialog, id, kNoItemText);
  for (int32_t id : {32103, 32104, 32105, 32108, 32109, 32110}) SetText(dialog, id, "");
  Show(dialog, kMarkTwo, false);
  Show(dialog, kMarkOne, false);
  Show(dialog, kChangedLabel, true);
  W().changed = 1;
}

void ComponentCost(HWND dialog, int32_t c) {
  const Component part = ComponentOf(c);
  if (part.item < 1) return;
  ArmedOff();
  KoltsegMegadas(dialog, Unit(), 3, part.item, kCostDataSegment, 1, 0);
  ArmedOn(dialog);
}
void ComponentPicture(HWND dialog, int32_t c) {
  const Component part = ComponentOf(c);
  if (part.item < 1) return;
  ArmedOff();
  ItemPictureShow(dialog, part.type, part.item, Unit());
  ArmedOn(dialog);
}

// The popup's working copies as the edit writes them back.
StripPartWork PartWork() {
  StripPartWork work{};
  work.part = P().member;
  work.row = W().hoveredRow;
  work.slot = P().slot;
  work.firstRow = W().firstRow, work.lastRow = W().lastRow;
  work.partner = P().partner;
  work.newSpan = P().newSpan != 0;
  work.workRow = W().workRow;
  std::memcpy(work.workEntry, W().workEntry, sizeof work.workEntry);
  return work;
}

void PartWriteBack() { StripPartWriteBack(CurrentStrip(), PartWork()); }

void PartDestroy() {
  PopupWorkState& w = W();
  if (w.changed && w.accepted) PartWriteBack();
  w.changed = w.accepted = 0;
  MarkedRows(false);
  if (P().brush) DeleteObject(P().brush);
  P().brush = nullptr;
  w.openWindow = nullptr;
  w.closing = 0;
}

void EndOk(HWND dialog) {
  if (W().changed) W().accepted = 1;
  W().armed = 1;
  EndDialog(dialog, 1);
}
void EndCancel(HWND dialog) {
  W().changed = 0;
  W().armed = 1;
  EndDialog(dialog, 0);
}

// Which statics of a member take the type colour.
bool Emphasised(int32_t id, uint8_t bits, uint8_t runBits) {
  if (id == kError || id == kChangedLabel) return true;
  if (id == kMarkOne) return (bits & kMarkOneBit) != 0;
  if (id == kMarkTwo) return P().member == kModule || (bits & kMarkTwoBit) != 0;
  switch (P().member) {
    case kSeparator:
    case kFitted: return id == 32101 || id == 32102;
    case kBridge:
    case kLamella:
      if (id == 32101 || id == 32102) return (runBits & 0x01) != 0;
      return id == 32106 || id == 32107 || id == 32111 || id == 32112;
    case kBusbar:
      if (id == 32101 || id == 32102) return (runBits & 0x01) != 0;
      if (id == 32106 || id == 32107) return (runBits & 0x02) != 0;
      return (id == 32111 || id == 32112) && (runBits & 0x04) != 0;
    case kModule: return (id == 32101 || id == 32102 || id == 32106 || id == 32107) && (runBits & 0x01) != 0;
  }
  return false;
}
bool Attribute(int32_t id, uint8_t runBits) {
  const bool first = id >= 32103 && id <= 32105;
  const bool second = id >= 32108 && id <= 32110;
  const bool third = id >= 32113 && id <= 32115;
  if (P().member == kBusbar) return first || (second && (runBits & 0x02)) || (third && (runBits & 0x04));
  return first || second || third;
}

INT_PTR PartColour(HWND control, HDC dc, bool dialogItself) {
  SetBkColor(dc, static_cast<COLORREF>(Settings().backColor));
  if (!dialogItself) {
    const int32_t id = GetDlgCtrlID(control);
    const uint8_t runBits = P().slot < 0 ? 0x01 : Part().runBits;
    if (Emphasised(id, PartBits(), runBits)) SetTextColor(dc, static_cast<COLORREF>(Settings().textColorType));
    else if (Attribute(id, runBits)) SetTextColor(dc, static_cast<COLORREF>(Settings().textColorAttrib));
  }
  return reinterpret_cast<INT_PTR>(P().brush);
}

INT_PTR PartPopupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, Member member, int32_t slot,
                      int32_t page, int32_t help, int32_t components) {
  switch (message) {
    case WM_INITDIALOG:
      PartInit(dialog, member, slot, page, help, components);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      switch (id) {
        case kOk: EndOk(dialog); return TRUE;
        case kCancel:
        case kUndo: EndCancel(dialog); return TRUE;
        case kHelp: StripEditorHelpShow(dialog, P().help); return TRUE;
        case kChoose: ChoosePart(dialog); return TRUE;
        case kRemove:
          if (P().member == kModule) ModuleRemove(dialog);
          return TRUE;
        case kCost: ComponentCost(dialog, 0); return TRUE;
        case kPicture: ComponentPicture(dialog, 0); return TRUE;
        default: break;
      }
      for (int32_t c = 0; c < 3; ++c) {
        if (id == kCostControl[c]) ComponentCost(dialog, c);
        if (id == kPictureControl[c]) ComponentPicture(dialog, c);
      }
      return TRUE;
    }
    case WM_HELP: StripEditorHelpShow(dialog, P().help); return TRUE;
    case WM_CTLCOLORSTATIC: return PartColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), false);
    case WM_CTLCOLORDLG: return PartColour(dialog, reinterpret_cast<HDC>(wParam), true);
    case WM_DESTROY: PartDestroy(); return FALSE;
  }
  return FALSE;
}

std::string RailKindText(uint8_t rail, const char* other) {
  if (rail == 1) return "TS 32";
  if (rail == 2) return Maker() == 3 ? "NS 35" : "TS 35";
  return other;
}

}  // namespace

void PopupTitleWithMaker(HWND dialog, int32_t stringId) {
  char own[261] = {};
  if (stringId > 0) std::snprintf(own, sizeof own, "%s", PopupString(stringId).c_str());
  else GetWindowTextA(dialog, own, sizeof own);
  char title[261] = {};
  std::snprintf(title, sizeof title, "'%.21s' %s", StripMakerDisplayName(Maker()), own);
  SetWindowTextA(dialog, title);
}

void ItemNameOrNoneShow(HWND dialog, int32_t control, int32_t item) {
  SetText(dialog, control, item < 1 ? std::string(kNoItemText) : NameOf(3, item, 64));
}

void ItemPictureShow(HWND window, int32_t type, int32_t item, int32_t unit) {
  if (item < 1) return;
  char typeName[65] = {}, itemName[65] = {};
  if (type > 0 && DataBaseNameRead(unit, 2, type, typeName, 64) < 0) typeName[0] = 0;
  if (DataBaseNameRead(unit, 3, item, itemName, 64) < 0) itemName[0] = 0;
  TerminalPictureShow(window, typeName, itemName, unit, item);
}

void BrowserPositionNearestTerminal() {
  const int32_t hovered = W().hoveredRow;
  const auto usable = [](int32_t r) { return ValidRow(r) && Rows()->rows[r].kind == connectionplace::kRowTerminal && Rows()->rows[r].item >= 1; };
  int32_t found = -1;
  for (int32_t r = hovered; r >= 0 && found < 0; --r)
    if (usable(r)) found = r;
  for (int32_t r = hovered + 1; r < RowCount() && found < 0; ++r)
    if (usable(r)) found = r;
  if (found < 0) return;
  const connectionplace::TerminalStripRow& row = Rows()->rows[found];
  TerminalSelectionLoad(row.group, row.type, row.item);
}

void TerminalInfoFill(HWND dialog, int32_t type, int32_t item) {
  const int32_t unit = Unit();
  const bool catalogue = unit >= kNoListsUnit;
  SetText(dialog, 32101, type < 1 || !catalogue ? std::string("Nincs tipusa") : NameOf(2, type, 21));
  SetText(dialog, 32102, item < 1 || !catalogue ? std::string() : NameOf(3, item, 64));
  const bool costs = item >= 1 && catalogue;
  Enable(dialog, kCost, costs);
  Enable(dialog, kPicture, costs && !CatalogPictureMissing(unit, item));
  TypeDataRecord& data = CurrentTypeData();
  data = TypeDataRecord{};
  if (type >= 1) TypeDataRead(unit, type, &data);
  SetText(dialog, kRailText, data.rail == 1 ? "TS 32" : Maker() == 3 ? "NS 35" : data.rail == 2 ? "TS 35" : "-");
  SetText(dialog, 1417, Fixed(data.nominalCurrent));
  SetText(dialog, 1418, Fixed(data.nominalVoltage));
  SetText(dialog, 1419, Fixed(data.crossSection));
  for (int32_t i = 0; i < 3; ++i) {
    char size[32] = {};
    if (type >= 1) std::snprintf(size, sizeof size, "%.2f", static_cast<double>(data.size[i]));
    SetText(dialog, 1414 + i, size);
  }
  if (HWND list = GetDlgItem(dialog, kPropertyList)) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    int32_t items = 0;
    const uint8_t bits[4] = {0x02, 0x04, 0x08, 0x10};
    const auto add = [&](LPARAM value) {
      const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
      if (at >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), value);
      ++items;
    };
    for (int32_t b = 0; b < 4; ++b)
      if (data.functions & bits[b]) add(b + 1);
    while (items < 4) add(0);
  }
  uint8_t terminal[kTerminalDataSize] = {};
  if (item >= 1) TerminalDataRead(unit, item, terminal);
  const auto& record = *reinterpret_cast<const TerminalDataRecord*>(terminal);
  SetText(dialog, 32103, item >= 1 ? Fixed(record.colour) : std::string());
  SetText(dialog, 32104, item >= 1 ? Fixed(record.material) : std::string());
}

void StripPropertyItemDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backNoColor));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  struct Property {
    uint8_t bit;
    int32_t x, width, at;
    const char* text;  // the function row text the editor loaded at its start
  };
  const FunctionRowTextSet& texts = FunctionRowTexts();
  const Property kProperties[4] = {
      {0x02, 479, 20, 34, texts.breakable},
      {0x04, 500, 27, 31, texts.shortable},
      {0x08, 527, 69, 10, texts.lamellable},
      {0x10, 596, 69, 10, texts.railable},
  };
  const auto value = static_cast<int32_t>(item->itemData);
  if (value < 1 || value > 4 || !(CurrentTypeData().functions & kProperties[value - 1].bit)) return;
  const Property& p = kProperties[value - 1];
  const int32_t height = item->rcItem.bottom - item->rcItem.top;
  if (HBITMAP bitmap = FunctionRowBitmap()) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, item->rcItem.left + p.at, item->rcItem.top, p.width, height, memory, p.x, 0, SRCAND);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, static_cast<COLORREF>(Settings().textColorAttrib));
  RECT text = item->rcItem;
  text.left += 110;
  char buffer[64] = {};
  std::snprintf(buffer, sizeof buffer, "%.25s", p.text);
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &text,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  SetBkMode(dc, oldMode);
}

INT_PTR CALLBACK SeparatorPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int32_t code = W().code;
  const int32_t page = code == 2 ? 5 : code == 3 ? 9 : 6;
  const int32_t help = code == 2 ? 3078 : code == 3 ? 3080 : 3077;
  return PartPopupProc(dialog, message, wParam, lParam, kSeparator, -1, page, help, 1);
}
INT_PTR CALLBACK FittedSeparatorPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PartPopupProc(dialog, message, wParam, lParam, kFitted, 3, 7, 3076, 1);
}
INT_PTR CALLBACK BridgePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PartPopupProc(dialog, message, wParam, lParam, kBridge, W().code == 7 ? 5 : 1, 2, 3073, 3);
}
INT_PTR CALLBACK LamellaPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PartPopupProc(dialog, message, wParam, lParam, kLamella, 0, 3, 3074, 3);
}
INT_PTR CALLBACK BusbarPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PartPopupProc(dialog, message, wParam, lParam, kBusbar, W().code == 8 ? 6 : 2, 4, 3075, 3);
}
INT_PTR CALLBACK ModulePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PartPopupProc(dialog, message, wParam, lParam, kModule, 4, 8, 3079, 2);
}

INT_PTR CALLBACK TerminalPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      P() = PopupState{};
      P().brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backNoColor));
      PopupTitleWithMaker(dialog, 0);
      TerminalInfoFill(dialog, W().workRow.type, W().workRow.item);
      Show(dialog, kError, (W().workRow.flags & connectionplace::kRowError) != 0);
      PopupPlaceAtCell(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      BITMAP info{};
      if (measure && FunctionRowBitmap() && GetObjectA(FunctionRowBitmap(), sizeof info, &info))
        measure->itemHeight = static_cast<UINT>(info.bmHeight);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == static_cast<UINT>(kPropertyList))
        StripPropertyItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kOk:
        case kCancel:
        case kUndo:
          W().armed = 1;
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp: StripEditorHelpShow(dialog, 3071); return TRUE;
        case kCost:
          if (W().workRow.item >= 1) {
            ArmedOff();
            KoltsegMegadas(dialog, Unit(), 3, W().workRow.item, kCostDataSegment, 1, 0);
            ArmedOn(dialog);
          }
          return TRUE;
        case kPicture:
          ArmedOff();
          ItemPictureShow(dialog, W().workRow.type, W().workRow.item, Unit());
          ArmedOn(dialog);
          return TRUE;
      }
      return TRUE;
    case WM_HELP: StripEditorHelpShow(dialog, 3071); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: return PlainColour(message, wParam, lParam, Settings().backNoColor, kError);
    case WM_DESTROY:
      PopupGone();
      return FALSE;
  }
  return FALSE;
}

namespace {

// The device's qualified database of the project (kind 5).
ManufacturerReference DeviceDatabase() {
  ManufacturerReference ref{};
  const Ell* ell = ModuleEll();
  if (ell && ell->QualifiedTable)
    std::memcpy(ref.Name, reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable)->Kind[5].Name,
                sizeof ref.Name);
  return ref;
}

void ChoiceShow(HWND dialog, bool changed) {
  W().changed = changed ? 1 : 0;
  SetText(dialog, kOk, changed ? PopupString(kChangedOk) : ShellString(kUndoneOk));
  Enable(dialog, kUndo, changed);
}

}  // namespace

INT_PTR CALLBACK DevicePopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupState& p = P();
  switch (message) {
    case WM_INITDIALOG: {
      p = PopupState{};
      p.brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backNoColor));
      p.deviceUnit = layoutpicture::FillDeviceTypeInfo(dialog, W().workRow.type, &p.deviceElement, &p.pictureCode, p.deviceName,
                                        sizeof p.deviceName, &p.emphasis[0], &p.emphasis[1]);
      Show(dialog, kChangedLabel, (W().workRow.flags & connectionplace::kRowChanged) != 0);
      Show(dialog, kError, (W().workRow.flags & connectionplace::kRowError) != 0);
      p.choice = W().workRow.group < 0 || W().workRow.group > 4 ? 0 : W().workRow.group;
      CheckRadioButton(dialog, kStateFirst, kStateFirst + 4, kStateFirst + p.choice);
      PopupPlaceAtCell(dialog);
      Enable(dialog, kUndo, false);
      SetToolTipWindow(&p.tips, dialog, kDataSheet, kSheetTip, 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= kStateFirst && id <= kStateFirst + 4) {
        const int32_t choice = id - kStateFirst;
        if (choice == p.choice) return TRUE;
        p.choice = choice;
        ChoiceShow(dialog, choice != W().workRow.group);
        return TRUE;
      }
      switch (id) {
        case kOk: EndOk(dialog); return TRUE;
        case kCancel:
        case kUndo: EndCancel(dialog); return TRUE;
        case kHelp: StripEditorHelpShow(dialog, 3072); return TRUE;
        case kLayoutPicture:
          if (p.pictureCode > 0 && p.deviceUnit > 0) {
            ArmedOff();
            layoutpicture::ShowLayoutPicture(dialog, p.pictureCode, p.deviceName, 1);
            ArmedOn(dialog);
          }
          return TRUE;
        case kCost:
          if (p.deviceUnit > 0 && p.deviceElement > 0) {
            ArmedOff();
            KoltsegMegadas(dialog, p.deviceUnit, 4, p.deviceElement, kCostDataSegment, 1, 0);
            ArmedOn(dialog);
          }
          return TRUE;
        case kDataSheet:
          ArmedOff();
          GetQualifiedDataBase_Property(dialog, DeviceDatabase(), 5, kDataSheet);
          ArmedOn(dialog);
          return TRUE;
      }
      return TRUE;
    }
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == static_cast<UINT>(kMakerLogo))
        DrawManufacturerLogoButton(dialog, kMakerLogo, DeviceDatabase(), 5, 1);
      return TRUE;
    case WM_HELP: StripEditorHelpShow(dialog, 3072); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&p.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&p.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&p.tips, dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, static_cast<COLORREF>(Settings().backNoColor));
      if (message == WM_CTLCOLORSTATIC) {
        const int32_t id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (((id == 1414 || id == 1415) && p.emphasis[0]) || (id == 1416 && p.emphasis[1]) || id == kChangedLabel)
          SetTextColor(dc, static_cast<COLORREF>(Settings().textColorType));
      }
      return reinterpret_cast<INT_PTR>(p.brush);
    }
    case WM_DESTROY: {
      DestroyToolTipWindow(&p.tips, dialog);
      if (W().changed && W().accepted && p.choice != W().workRow.group)
        StripDeviceStateSet(CurrentStrip(), W().hoveredRow, p.choice);
      PopupGone();
      return FALSE;
    }
  }
  return FALSE;
}

namespace {

std::string WidthText(double width) {
  const ApplDllVezMu* host = terminalcatalogue::Globals().host;
  std::string unit;
  if (host && host->DrawingSettingsRecord)
    unit.assign(host->DrawingSettingsRecord->UnitText, strnlen(host->DrawingSettingsRecord->UnitText, 3));
  char text[64] = {};
  std::snprintf(text, sizeof text, "%4.1f%s", width, unit.c_str());
  return text;
}

// Held to 0..1800 mm, with a beep when a bound was crossed.
double WidthClamp(double value, bool* clamped) {
  *clamped = value < 0.0 || value > 1800.0;
  if (*clamped) MessageBeep(0);
  return value < 0.0 ? 0.0 : value > 1800.0 ? 1800.0 : value;
}

void WidthTaken(HWND dialog, double value, bool rewrite) {
  P().width = value;
  if (rewrite) SetText(dialog, kWidthEdit, WidthText(value));
  ChoiceShow(dialog, value != W().workRow.width);
}

}  // namespace

INT_PTR CALLBACK EmptyPartPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupState& p = P();
  switch (message) {
    case WM_INITDIALOG:
      p = PopupState{};
      p.brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backColor));
      PopupPlaceAtCell(dialog);
      p.width = W().workRow.width;
      SetText(dialog, kWidthEdit, WidthText(p.width));
      Show(dialog, kChangedLabel, (W().workRow.flags & connectionplace::kRowChanged) != 0);
      Enable(dialog, kUndo, false);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t notification = HIWORD(wParam);
      if (id == kWidthEdit && (notification == EN_KILLFOCUS || notification == EN_CHANGE)) {
        char text[31] = {};
        GetDlgItemTextA(dialog, kWidthEdit, text, sizeof text);
        bool clamped = false;
        const double value = WidthClamp(std::atof(text), &clamped);
        WidthTaken(dialog, value, clamped);
        return TRUE;
      }
      switch (id) {
        case kWidthUp:
        case kWidthDown: {
          bool clamped = false;
          WidthTaken(dialog, WidthClamp(p.width + (id == kWidthUp ? 0.5 : -0.5), &clamped), true);
          return TRUE;
        }
        case kOk: EndOk(dialog); return TRUE;
        case kCancel:
        case kUndo: EndCancel(dialog); return TRUE;
        case kHelp: StripEditorHelpShow(dialog, 3081); return TRUE;
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kWidthUp)) CheckIncrementButton(item, 1, dialog);
      if (item->CtlID == static_cast<UINT>(kWidthDown)) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: StripEditorHelpShow(dialog, 3081); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: return PlainColour(message, wParam, lParam, Settings().backColor, kChangedLabel);
    case WM_DESTROY: {
      if (W().changed && W().accepted && p.width != W().workRow.width &&
          StripEditDone(StripEmptyPartWidthSet(CurrentStrip(), W().hoveredRow, p.width))) {
        if (W().list) {
          const int32_t from = static_cast<int32_t>(SendMessageA(W().list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                                 LVNI_SELECTED));
          ListView_RedrawItems(W().list, from < 0 ? 0 : from, RowCount());
        }
      }
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      PopupGone();
      return FALSE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK EmptyPopupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupState& p = P();
  switch (message) {
    case WM_INITDIALOG:
      p = PopupState{};
      p.brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backColor));
      PopupPlaceAtCell(dialog);
      Enable(dialog, kUndo, false);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOk || LOWORD(wParam) == kCancel || LOWORD(wParam) == kUndo) {
        W().armed = 1;
        EndDialog(dialog, 0);
      }
      return TRUE;
    case WM_HELP: StripEditorHelpShow(dialog, 99); return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(Settings().backColor));
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
      return reinterpret_cast<INT_PTR>(p.brush);
    case WM_DESTROY:
      PopupGone();
      return FALSE;
  }
  (void)lParam;
  return FALSE;
}

namespace {

void RailShow(HWND dialog) {
  const StripAccessoryHead& head = P().rail;
  SetText(dialog, 32101, Fixed(head.railItem.typeName));
  ItemNameOrNoneShow(dialog, 32102, head.railItem.item);
  Enable(dialog, kCost, head.railItem.item >= 1);
  Enable(dialog, kPicture, head.railItem.item >= 1 && !CatalogPictureMissing(Unit(), head.railItem.item));
  if (head.railItem.item >= 1) NominalShow(dialog, 0, head.railItem.item);
  SetText(dialog, kRailText, RailKindText(head.rail, "???"));
}

void RailChoose(HWND dialog) {
  StripAccessoryHead& head = P().rail;
  CatalogueBrowserState& browser = CatalogueBrowser();
  FunctionSlot& slot = browser.slots[8];
  slot = FunctionSlot{};
  slot.entry = -1;
  slot.groups[0] = head.railItem.group, slot.types[0] = head.railItem.type, slot.items[0] = head.railItem.item;
  ArmedOff();
  const int32_t m = Maker();
  StripTables().currentUnit = m >= 0 && m < kStripMakers ? StripTables().makers[m].catalogueUnit : -1;
  CatalogueSource().unit = Unit();
  browser.editorMaker = m;
  if (m >= 0 && m < kStripMakers)
    std::memcpy(browser.editorMakerDatabase, StripTables().makers[m].database.Name, sizeof browser.editorMakerDatabase);
  BrowserPositionNearestTerminal();
  CatalogStripFilterSet(head.rail, 0, 0);
  if (TerminalCatalogOpen(dialog, 0, 10) == 1 && slot.groups[0] >= 1 && slot.types[0] >= 1 && slot.items[0] >= 1 &&
      (slot.groups[0] != head.railItem.group || slot.types[0] != head.railItem.type ||
       slot.items[0] != head.railItem.item)) {
    head.railItem.group = slot.groups[0], head.railItem.type = slot.types[0], head.railItem.item = slot.items[0];
    MakerReferenceFill(head.railMaker);
    Put(head.railItem.typeName, NameOf(2, head.railItem.type, 20).c_str());
    RailShow(dialog);
    head.railState = static_cast<uint8_t>((head.railState & ~(kMarkTwoBit | kErrorBit)) | kInUse | kChangedBit);
    Show(dialog, kChangedLabel, true);
    SetText(dialog, kMarkTwo, PopupString(kPickedMarkText));
    Show(dialog, kError, false);
    OkChanged(dialog);
    P().railChanged = 1;
  }
  ArmedOn(dialog);
}

}  // namespace

INT_PTR CALLBACK StripRailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupState& p = P();
  switch (message) {
    case WM_INITDIALOG: {
      p = PopupState{};
      if (Accessories()) p.rail = Accessories()->head;
      SetText(dialog, kHeading, PopupString(kRailHeading));
      StripTables().currentMaker = Rows() ? StripMajorityMakerGet(*Rows()) : 0;
      const int32_t m = Maker();
      StripTables().currentUnit = m >= 0 && m < kStripMakers ? StripTables().makers[m].catalogueUnit : -1;
      PopupTitleWithMaker(dialog, kRailTitle);
      p.brush = CreateSolidBrush(static_cast<COLORREF>(Settings().backColor));
      Show(dialog, 32106, false);
      RailShow(dialog);
      MarksShow(dialog, p.rail.railState);
      Enable(dialog, kUndo, false);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kChoose: RailChoose(dialog); return TRUE;
        case kOk:
          if (p.railChanged) StripRailSet(CurrentStrip(), p.rail);
          EndDialog(dialog, p.railChanged ? 1 : 0);
          return TRUE;
        case kCancel:
        case kUndo: EndDialog(dialog, 0); return TRUE;
        case kHelp: StripEditorHelpShow(dialog, 3077); return TRUE;
        case kCost:
          if (p.rail.railItem.item >= 1) {
            ArmedOff();
            KoltsegMegadas(dialog, Unit(), 3, p.rail.railItem.item, kCostDataSegment, 1, 0);
            ArmedOn(dialog);
          }
          return TRUE;
        case kPicture:
          ArmedOff();
          ItemPictureShow(dialog, p.rail.railItem.type, p.rail.railItem.item, Unit());
          ArmedOn(dialog);
          return TRUE;
      }
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, static_cast<COLORREF>(Settings().backColor));
      if (message == WM_CTLCOLORSTATIC) {
        const int32_t id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        const uint8_t bits = p.rail.railState;
        if (id == 32101 || id == 32102 || id == kError || id == kChangedLabel ||
            (id == kMarkOne && (bits & kMarkOneBit)) || (id == kMarkTwo && (bits & kMarkTwoBit)))
          SetTextColor(dc, static_cast<COLORREF>(Settings().textColorType));
        else if ((id >= 32103 && id <= 32105) || id == kRailText)
          SetTextColor(dc, static_cast<COLORREF>(Settings().textColorAttrib));
      }
      return reinterpret_cast<INT_PTR>(p.brush);
    }
    case WM_DESTROY:
      if (p.brush) DeleteObject(p.brush);
      p.brush = nullptr;
      StripTables().currentUnit = -1;
      return FALSE;
  }
  (void)lParam;
  return FALSE;
}

INT_PTR StripRailDialog(HWND owner) {
  return DialogBoxParamA(Resources(), "Elvalaszto", owner, StripRailDlgProc, 0);
}

}  // namespace terminalcatalogue
