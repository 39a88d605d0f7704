// Page connects at function wire ends: the pick (a wire end or a connect), the numbering,
// the dialog "MadeOperatePageConncet_Box", the placing of the first end, the partner pick
// that makes both ends point at each other, and the target page dialog.
#include "functionwires/page_connect_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "boolean/field_devices.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/geometry.h"
#include "frame/list_ctrl.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "logicalnodes/function_wire_settings.h"
#include "functionwires/function_wires.h"
#include "functionwires/navigation.h"
#include "logicalnodes/page_connect.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "list_control.h"
#include "message_box.h"
#include "moduleentry/module_boxes.h"
#include "paste_buffer.h"
#include "paths.h"
#include "plans/field_group_dialogs.h"
#include "plans/page_list_dialog.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_ini.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPickPrompt = 677, kDonePrompt = 114;
constexpr int32_t kNoEnd = 678, kShortEnd = 676, kTooNear = 134;
constexpr int32_t kQuestionIcon = 32, kStopIcon = 16;
constexpr double kEndReach = 5.0, kNearConnect = 1.0, kOffsetLimit = 5.0, kOffsetStep = 0.5;
constexpr int32_t kPickFlags = 11;
constexpr int32_t kHelpTopic = 317;
// The dialog's controls.
constexpr int kOffsetX = 12041, kOffsetXUp = 12042, kOffsetXDown = 12043, kOffsetY = 12016, kOffsetYUp = 12017,
              kOffsetYDown = 12018, kSliderX = 12044, kSliderY = 12019;
constexpr int kNameBox = 1656, kFieldBox = 10409, kNameAdd = 2071, kNameRemove = 2072, kFieldAdd = 652,
              kFieldRemove = 653;
constexpr int kTextAttribute = 302, kFirstAnchor = 2051, kLastAnchor = 2059, kSaveDefault = 2073,
              kLoadDefault = 2074;
constexpr int kKindNone = 32101, kKindSameField = 32102, kKindOtherField = 32103, kKindOpen = 32104;
constexpr int kNameFollows = 32105, kColourFollows = 32106;
constexpr int kFieldNumber = 32203, kFieldName = 32303, kFieldLabel = 32204;
constexpr int kPartnerHere = 1819, kPartnerOnPage = 1823, kPartnerOtherField = 10202, kGoToPartner = 1828;
constexpr int kPreview = 1616, kHelp = 2082, kThirdButton = 7;
constexpr int32_t kTipNameFollows = 685, kTipColourFollows = 686;
constexpr int32_t kSameFieldMessage = 130, kFieldNotInUseMessage = 54, kReadOnlyMessage = 139;
constexpr int32_t kHistorySize = 128;
constexpr char kHistoryFile[] = "Planwise.Ini";
// The target page dialog.
constexpr int kPageList = 1652, kPagePrevious = 13004, kPageNext = 13005, kPageCurrent = 12001;
constexpr char kUserIni[] = "TarvoWin32\\UserSettings\\User.ini";
constexpr char kWindowSection[] = "PageConnect";
constexpr int32_t kUnset = -16384;

logicalnodes::PageConnect g_copy{};
logicalnodes::PageConnectGraphic g_graphicCopy{};
ToolTipList g_tips{};
bool g_showing = false;

logicalnodes::PageConnect& C() { return logicalnodes::CurrentPageConnect(); }
logicalnodes::PageConnectGraphic& G() { return logicalnodes::CurrentPageConnectGraphic(); }
PageConnectWork& W() { return PageConnectWorking(); }
logicalnodes::FunctionWireSettings& Options() { return logicalnodes::FunctionWireSettingsCurrent(); }
void Beep() { MessageBeep(0); }

bool ReportFailedPicks() { return SystemPathsWord(kPathsConfirmQuestions) != 0; }

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

bool PairChanged() {
  return std::memcmp(&C(), &g_copy, sizeof g_copy) != 0 || std::memcmp(&G(), &g_graphicCopy, sizeof g_graphicCopy) != 0;
}


std::string TextOf(HWND dialog, int control, int size) {
  std::vector<char> text(static_cast<size_t>(size) + 1);
  GetDlgItemTextA(dialog, control, text.data(), size + 1);
  return text.data();
}

const char* UnitText() {
  static char unit[4] = "mm";
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord)
    std::snprintf(unit, sizeof unit, "%.2s", host->DrawingSettingsRecord->UnitText);
  return unit;
}

// The wire of the points given highlighted (on) or drawn normally again.
void WireShow(bool on) {
  const std::vector<double>& p = W().wire;
  if (p.size() < 4) return;
  LineAttrib line{};
  const logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  line.color = G().wireColour;
  (void)s;
  SetLine(&line, static_cast<int32_t>(p.size() / 2), p.data());
  set_draw_maszk(1);
  if (on) SetHighLight();
  LineDraw(3);
  if (on) SetDrawLight();
}

void Unhighlight() {
  if (g_showing) WindowRedraw();
  g_showing = false;
}

// The kind name and colour of the wire the connect is made from.
void FromWire(int32_t slot, int32_t colour) {
  logicalnodes::PageConnectGraphic& g = G();
  g.flags |= logicalnodes::kGraphicFromWire;
  g.wireColour = static_cast<int16_t>(colour);
  if (slot >= 0 && slot < logicalnodes::kFunctionWireSlots)
    std::snprintf(g.wireName, sizeof g.wireName, "%s", FunctionWireName(logicalnodes::FunctionWires().list, slot).c_str());
}

// The wire at the address read into the working points; its slot, -1 for no wire.
int32_t WireRead(int32_t address, LineAttrib* line) {
  set_record_adress(address);
  const int32_t slot = logicalnodes::FunctionWireSlotOf(GetGrafikType());
  if (slot < 0 || get_record_type(address) != REC_POLYLINE) return -1;
  record_data_read(REC_POLYLINE);
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(line, &count, points.data());
  W().wire.assign(points.begin(), points.begin() + 2 * std::max(0, count));
  return slot;
}

// The place and direction of the end of the working wire.
void EndTaken(WireEndResult end) {
  const std::vector<double>& p = W().wire;
  const size_t n = p.size() / 2;
  const size_t at = end == WireEndResult::kFirst ? 0 : n - 1;
  const size_t before = end == WireEndResult::kFirst ? 1 : n - 2;
  W().x = p[2 * at];
  W().y = p[2 * at + 1];
  W().angle = logicalnodes::PageConnectAngleNormal(VectorAngleDeg(p[2 * before], p[2 * before + 1], W().x, W().y));
}

// A function wire through the connect's place: highlighted, its colour and kind name
// taken; from the palette its end is the place when it lies within reach.
void WireThroughPlace(bool endFromWire) {
  const int32_t wire = logicalnodes::FunctionWireAtPoint(W().x, W().y);
  if (wire == 0) return;
  LineAttrib line{};
  const int32_t slot = WireRead(wire, &line);
  if (slot < 0) return;
  WireShow(true);
  if (endFromWire && W().wire.size() >= 4) {
    const WireEndResult end = PageConnectWireEnd(W().wire, W().x, W().y);
    if (end == WireEndResult::kFirst || end == WireEndResult::kLast) EndTaken(end);
  }
  FromWire(slot, line.color);
}

void PairReset() {
  C() = logicalnodes::PageConnect{};
  logicalnodes::PageConnectGraphicReset();
}

// The insertion point and angle of the group at the address.
void GroupPlace(int32_t address, double* x, double* y, double* angle) {
  set_record_adress(address);
  record_data_read(REC_GROUP_START);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  *x = reference[0];
  *y = reference[1];
  *angle = reference[2];
}

int32_t GroupTypeAt(int32_t address) {
  set_record_adress(address);
  return GetGrafikType();
}

// A connect group at the address read into the working pair: 2 a connect, 3 a copy (its
// numbers and target cleared), 0 when it does not read.
int32_t ConnectTaken(int32_t address) {
  const int32_t type = GroupTypeAt(address);
  if (!DbElemReadAt(address)) return 0;
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  const std::string copied = std::string(logicalnodes::kPageConnectName) + "-Copyd";
  const bool copy = type == logicalnodes::kCopiedPageConnectType;
  if ((copy ? copied : std::string(logicalnodes::kPageConnectName)) != name) return 0;
  if (!logicalnodes::PageConnectRead()) return 0;
  W().picked = address;
  logicalnodes::PageConnectGraphicRead(address);
  set_record_adress(address);
  W().pickedLayer = get_record_layer();
  FunctionWireLayer() = W().pickedLayer;
  if (!copy) return 2;
  C().ownNumber = C().targetNumber = 0;
  C().targetField = 0;
  C().targetX = C().targetY = 0;
  return 3;
}

// The element under the cursor classified: 1 a wire, 2 a connect, 3 a copied connect, -2
// another group, -1 another record, 0 nothing (or a connect that does not read).
int32_t PageConnectPick(bool highlight, double cx, double cy) {
  W().picked = 0;
  W().wire.clear();
  PairReset();
  const uint8_t type = IdSearchExistItem();
  if (type == 0) return 0;
  const int32_t address = GetIndentJel();
  if (type == REC_GROUP_START) {
    const int32_t group = GroupTypeAt(address);
    if (group != logicalnodes::kPageConnectGroupType && group != logicalnodes::kCopiedPageConnectType) return -2;
    return ConnectTaken(address);
  }
  if (type != REC_POLYLINE) return -1;
  LineAttrib line{};
  const int32_t slot = WireRead(address, &line);
  if (slot < 0) return -1;
  set_record_adress(address);
  FunctionWireLayer() = get_record_layer();
  const std::vector<double> wire = W().wire;
  double ex = cx, ey = cy;
  const size_t n = wire.size() / 2;
  if (n >= 1 && Distance(wire[2 * n - 2], wire[2 * n - 1], cx, cy) < kEndReach) {
    ex = wire[2 * n - 2];
    ey = wire[2 * n - 1];
  } else if (n >= 1 && Distance(wire[0], wire[1], cx, cy) < kEndReach) {
    ex = wire[0];
    ey = wire[1];
  }
  if (PageConnectFindNear(true, ex, ey)) W().wire = wire;
  FromWire(slot, line.color);
  if (highlight) {
    WireShow(true);
    g_showing = true;
  }
  return 1;
}

int Ask(int32_t text, int type) {
  return ModuleMessageBox(ModuleMainWindow(), text, "", kQuestionIcon, type);
}

// ---- The dialog.

void OffsetShow(HWND dialog, int edit, double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f %s", value, UnitText());
  SetDlgItemTextA(dialog, edit, text);
}

int SliderOf(double value, bool y) {
  const double clamped = std::clamp(value, -kOffsetLimit, kOffsetLimit);
  return static_cast<int>(std::lround(y ? (kOffsetLimit - clamped) * 2 : (clamped + kOffsetLimit) * 2));
}

void OffsetsShow(HWND dialog) {
  const logicalnodes::PageConnectGraphic& g = G();
  OffsetShow(dialog, kOffsetX, g.nameOffsetX);
  OffsetShow(dialog, kOffsetY, g.nameOffsetY);
  SendDlgItemMessageA(dialog, kSliderX, TBM_SETPOS, TRUE, SliderOf(g.nameOffsetX, false));
  SendDlgItemMessageA(dialog, kSliderY, TBM_SETPOS, TRUE, SliderOf(g.nameOffsetY, true));
  EnableWindow(GetDlgItem(dialog, kOffsetXUp), g.nameOffsetX < kOffsetLimit);
  EnableWindow(GetDlgItem(dialog, kOffsetXDown), g.nameOffsetX > -kOffsetLimit);
  EnableWindow(GetDlgItem(dialog, kOffsetYUp), g.nameOffsetY < kOffsetLimit);
  EnableWindow(GetDlgItem(dialog, kOffsetYDown), g.nameOffsetY > -kOffsetLimit);
}

bool DefaultsDiffer() {
  const logicalnodes::PageConnectGraphic& g = G();
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const TextAttrib a = settings.pageConnectNameText;
  return std::memcmp(&a, &g.nameAttrib, sizeof a) != 0 || settings.pageConnectNameOffsetX != g.nameOffsetX ||
         settings.pageConnectNameOffsetY != g.nameOffsetY;
}

void StateShow(HWND dialog) {
  const logicalnodes::PageConnect& c = C();
  const logicalnodes::PageConnectGraphic& g = G();
  int radio = kKindNone;
  switch (c.kind) {
    case logicalnodes::kPageConnectSameField: radio = kKindSameField; break;
    case logicalnodes::kPageConnectOtherField: radio = kKindOtherField; break;
    case logicalnodes::kPageConnectOpen: radio = kKindOpen; break;
    default: break;
  }
  CheckRadioButton(dialog, kKindNone, kKindOpen, radio);
  const bool other = c.kind == logicalnodes::kPageConnectOtherField;
  if (other) {
    char number[16] = "-";
    if (c.targetField > 0) std::snprintf(number, sizeof number, "%i", c.targetField);
    SetDlgItemTextA(dialog, kFieldNumber, number);
    char name[256] = {};
    if (c.targetField > 0) {
      const char* designation = FieldDesignation(c.targetField);
      std::snprintf(name, sizeof name, "%s", designation ? designation : "");
      AppendFieldPrefix(name);
    }
    SetDlgItemTextA(dialog, kFieldName, name);
  }
  ShowWindow(GetDlgItem(dialog, kFieldNumber), other ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFieldName), other ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFieldLabel), c.kind != logicalnodes::kPageConnectSameField ? SW_SHOW : SW_HIDE);
  const bool fieldEditable = c.kind == logicalnodes::kPageConnectNotConnected || c.kind == logicalnodes::kPageConnectOpen;
  SetDlgItemTextA(dialog, kFieldBox, c.kind == logicalnodes::kPageConnectSameField ? "" : g.fieldText);
  for (int control : {kFieldBox, kFieldAdd, kFieldRemove}) EnableWindow(GetDlgItem(dialog, control), fieldEditable);
  EnableWindow(GetDlgItem(dialog, kPartnerHere), c.kind == logicalnodes::kPageConnectSameField);
  EnableWindow(GetDlgItem(dialog, kPartnerOnPage), c.kind == logicalnodes::kPageConnectSameField);
  EnableWindow(GetDlgItem(dialog, kPartnerOtherField), c.kind == logicalnodes::kPageConnectOtherField);
  EnableWindow(GetDlgItem(dialog, kGoToPartner),
               (c.kind == logicalnodes::kPageConnectSameField || c.kind == logicalnodes::kPageConnectOtherField) && c.targetPage > 0);
  const bool follows = (c.options & logicalnodes::kPageConnectNameFollows) != 0;
  for (int control : {kNameBox, kNameAdd, kNameRemove}) EnableWindow(GetDlgItem(dialog, control), !follows);
  const bool fromWire = (g.flags & logicalnodes::kGraphicFromWire) != 0;
  EnableWindow(GetDlgItem(dialog, kNameFollows), fromWire);
  EnableWindow(GetDlgItem(dialog, kColourFollows), fromWire);
  CheckDlgButton(dialog, kNameFollows, follows ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kColourFollows, (c.options & logicalnodes::kPageConnectColourFollows) ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, IDOK), PairChanged());
  const bool differ = DefaultsDiffer();
  EnableWindow(GetDlgItem(dialog, kSaveDefault), differ);
  EnableWindow(GetDlgItem(dialog, kLoadDefault), differ);
  for (int anchor = kFirstAnchor; anchor <= kLastAnchor; ++anchor) InvalidateRect(GetDlgItem(dialog, anchor), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void ColourFollowsSet(bool on) {
  logicalnodes::PageConnect& c = C();
  logicalnodes::PageConnectGraphic& g = G();
  if (on) {
    c.options |= logicalnodes::kPageConnectColourFollows;
    if (g.symbolColour != g.wireColour) g.flags |= logicalnodes::kGraphicColourDiffers;
  } else {
    c.options &= static_cast<uint8_t>(~logicalnodes::kPageConnectColourFollows);
    g.flags &= static_cast<uint8_t>(~logicalnodes::kGraphicColourDiffers);
  }
  Options().ConnectColor = on ? 1 : 0;
}

void NameFollowsSet(bool on) {
  logicalnodes::PageConnect& c = C();
  logicalnodes::PageConnectGraphic& g = G();
  if (on) {
    std::snprintf(W().nameBefore, sizeof W().nameBefore, "%s", g.nameText);
    std::snprintf(g.nameText, sizeof g.nameText, "%s", g.wireName);
    c.options |= logicalnodes::kPageConnectNameFollows;
  } else {
    std::snprintf(g.nameText, sizeof g.nameText, "%s", W().nameBefore);
    c.options &= static_cast<uint8_t>(~logicalnodes::kPageConnectNameFollows);
  }
  Options().NewConenctName = on ? 1 : 0;
}

void OptionsOnOpening() {
  const bool fromWire = (G().flags & logicalnodes::kGraphicFromWire) != 0;
  logicalnodes::PageConnect& c = C();
  if (W().picked == 0) {
    if (fromWire) {
      if (Options().NewConenctName == 1) NameFollowsSet(true);
      if (Options().ConnectColor == 1) ColourFollowsSet(true);
    } else {
      Options().ConnectColor = 0;
    }
    return;
  }
  Options().ConnectColor = (c.options & logicalnodes::kPageConnectColourFollows) && fromWire ? 1 : 0;
  Options().NewConenctName = (c.options & logicalnodes::kPageConnectNameFollows) && fromWire ? 1 : 0;
  if (Options().NewConenctName) std::snprintf(G().nameText, sizeof G().nameText, "%s", G().wireName);
}

void OffsetSet(bool y, double value) {
  if (y) G().nameOffsetY = value;
  else G().nameOffsetX = value;
}

// A typed offset taken when it parses, differs and lies within the limits; else a beep.
void OffsetTyped(HWND dialog, int edit) {
  const std::string text = TextOf(dialog, edit, 40);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return;
  const double field = edit == kOffsetX ? G().nameOffsetX : G().nameOffsetY;
  if (value == field) return;
  if (value < -kOffsetLimit || value > kOffsetLimit) return Beep();
  OffsetSet(edit == kOffsetY, value);
  EnableWindow(GetDlgItem(dialog, IDOK), PairChanged());
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void OffsetStep(HWND dialog, bool y, double step) {
  const double next = (y ? G().nameOffsetY : G().nameOffsetX) + step;
  if (next < -kOffsetLimit - 1e-9 || next > kOffsetLimit + 1e-9) return Beep();
  OffsetSet(y, std::clamp(next, -kOffsetLimit, kOffsetLimit));
  OffsetsShow(dialog);
  StateShow(dialog);
}

void TextAttributeEdit(HWND dialog) {
  BaseState* base = ModuleBaseState();
  if (!base) return;
  const TextAttrib kept = base->TextAttribSetting;
  base->TextAttribSetting = G().nameAttrib;
  if (SetTextAttrib(dialog) != 0) G().nameAttrib = base->TextAttribSetting;
  base->TextAttribSetting = kept;
  StateShow(dialog);
}

void AnchorPaint(const DRAWITEMSTRUCT* item) {
  const int anchor = static_cast<int>(item->CtlID) - kFirstAnchor;
  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &item->rcItem, back);
  DeleteObject(back);
  RECT box = item->rcItem;
  ++box.left;
  ++box.top;
  --box.right;
  --box.bottom;
  HBRUSH ink = CreateSolidBrush(anchor == G().nameAttrib.alignment ? RGB(0, 0, 0) : RGB(255, 255, 255));
  FillRect(item->hDC, &box, ink);
  DeleteObject(ink);
  FrameRect(item->hDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A spin button of an offset: its face and the triangle of its direction, grey when off.
void SpinPaint(const DRAWITEMSTRUCT* item, bool up) {
  const RECT& r = item->rcItem;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &r, face);
  DeleteObject(face);
  FrameRect(item->hDC, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const int cx = (r.left + r.right) / 2, h = std::max(1L, static_cast<long>(r.bottom - r.top) / 3);
  const int top = r.top + (r.bottom - r.top - h) / 2;
  POINT p[3];
  if (up) p[0] = {cx - h, top + h}, p[1] = {cx + h, top + h}, p[2] = {cx, top};
  else p[0] = {cx - h, top}, p[1] = {cx + h, top}, p[2] = {cx, top + h};
  const bool off = item->itemState & ODS_DISABLED;
  HBRUSH ink = CreateSolidBrush(off ? RGB(128, 128, 128) : RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(item->hDC, ink);
  HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(NULL_PEN));
  Polygon(item->hDC, p, 3);
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  DeleteObject(ink);
}

void DialogOpen(HWND dialog) {
  PageConnectWork& w = W();
  w.angle = logicalnodes::PageConnectAngleNormal(w.angle);
  const double nearX = w.x + 8.0, nearY = w.y - 8.0;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&nearX, &nearY, &px, &py);
  DialogPlaceNearPoint(dialog, 4, 4, px, py, 8.0, 8.0);
  // The copies are what the dialog was handed: a number or a following option given here
  // is a change, so a new connect can be placed and a renumbered copy is written again.
  g_copy = C();
  g_graphicCopy = G();
  if (C().ownNumber < 1) C().ownNumber = PageConnectNumberNew();
  OptionsOnOpening();
  for (int slider : {kSliderX, kSliderY}) SendDlgItemMessageA(dialog, slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 20));
  ComboHistoryLoad(dialog, kNameBox, "PageConnect", kHistoryFile);
  ComboHistoryLoad(dialog, kFieldBox, "FieldTexts", kHistoryFile);
  SendDlgItemMessageA(dialog, kNameBox, CB_LIMITTEXT, 127, 0);
  SendDlgItemMessageA(dialog, kFieldBox, CB_LIMITTEXT, 127, 0);
  SetDlgItemTextA(dialog, kNameBox, G().nameText);
  g_tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_tips, dialog, kNameRemove, 15002, 1);
  SetToolTipWindow(&g_tips, dialog, kNameAdd, 15001, 1);
  SetToolTipWindow(&g_tips, dialog, kColourFollows, kTipColourFollows, 0);
  SetToolTipWindow(&g_tips, dialog, kNameFollows, kTipNameFollows, 0);
  OffsetsShow(dialog);
  StateShow(dialog);
}

void Help() {
  char file[MAX_PATH] = "";
  SetSystemHelpName("Baylogic-CoverPage", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, kHelpTopic);
}

void HistoryButton(HWND dialog, int box, const char* section, bool add) {
  int changed = 0;
  if (add) ComboHistoryAddText(dialog, box, section, kHistoryFile, kHistorySize, &changed);
  else ComboHistoryRemoveText(dialog, box, section, kHistoryFile, kHistorySize, &changed);
}

void Close(HWND dialog, INT_PTR result) {
  if (PairChanged()) W().actions |= kActionChanged;
  EndDialog(dialog, result);
}

// The field of the partner: another field with a field database closes the dialog for
// the partner's placing there.
void PartnerFieldChoose(HWND dialog) {
  const int preset = C().targetField > 0 ? C().targetField : CurrentProjectSettings().currentField;
  const int field = FieldSelectDlg(dialog, 0, 0, preset);
  if (field < 1 || field > 254) return;
  if (field == CurrentProjectSettings().currentField) {
    ModuleMessageBox(dialog, kSameFieldMessage, "", kStopIcon, 0);
    return;
  }
  if (!HasFieldDatabase(field)) {
    const char* name = FieldDesignation(field);
    const std::string text = std::string(FieldProject().projectName) + " - :" + (name ? name : "");
    ModuleMessageBox(dialog, kFieldNotInUseMessage, text.c_str(), kStopIcon, 0);
    return;
  }
  W().targetField = field;
  W().actions |= kActionPartnerOtherField;
  Close(dialog, IDOK);
}

bool DialogCommand(HWND dialog, int control, int code) {
  logicalnodes::PageConnect& c = C();
  logicalnodes::PageConnectGraphic& g = G();
  switch (control) {
    case kNameBox:
      if (code == CBN_EDITCHANGE || code == CBN_SELENDOK) {
        std::string text = TextOf(dialog, kNameBox, 127);
        if (code == CBN_SELENDOK) {
          char chosen[130] = {};
          const LRESULT at = SendDlgItemMessageA(dialog, kNameBox, CB_GETCURSEL, 0, 0);
          SendDlgItemMessageA(dialog, kNameBox, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chosen));
          text = chosen;
        }
        if (text != g.nameText) std::snprintf(g.nameText, sizeof g.nameText, "%s", text.c_str());
        StateShow(dialog);
      }
      return true;
    case kFieldBox:
      if (code == CBN_EDITCHANGE || code == CBN_SELENDOK) {
        const std::string text = TextOf(dialog, kFieldBox, 127);
        if (text != g.fieldText) std::snprintf(g.fieldText, sizeof g.fieldText, "%s", text.c_str());
        EnableWindow(GetDlgItem(dialog, IDOK), PairChanged());
      }
      return true;
    case kNameAdd:
    case kNameRemove: HistoryButton(dialog, kNameBox, "PageConnect", control == kNameAdd); return true;
    case kFieldAdd:
    case kFieldRemove: HistoryButton(dialog, kFieldBox, "FieldTexts", control == kFieldAdd); return true;
    case kTextAttribute: TextAttributeEdit(dialog); return true;
    case kOffsetX:
    case kOffsetY:
      if (code == EN_CHANGE) OffsetTyped(dialog, control);
      if (code == EN_KILLFOCUS) OffsetsShow(dialog);
      return true;
    case kOffsetXUp: OffsetStep(dialog, false, kOffsetStep); return true;
    case kOffsetXDown: OffsetStep(dialog, false, -kOffsetStep); return true;
    case kOffsetYUp: OffsetStep(dialog, true, kOffsetStep); return true;
    case kOffsetYDown: OffsetStep(dialog, true, -kOffsetStep); return true;
    case kSaveDefault:
      CurrentProjectSettings().pageConnectNameText = g.nameAttrib;
      CurrentProjectSettings().pageConnectNameOffsetX = g.nameOffsetX;
      CurrentProjectSettings().pageConnectNameOffsetY = g.nameOffsetY;
      CurrentProjectSettings().changed = 1;
      StateShow(dialog);
      return true;
    case kLoadDefault:
      g.nameAttrib = CurrentProjectSettings().pageConnectNameText;
      g.nameOffsetX = CurrentProjectSettings().pageConnectNameOffsetX;
      g.nameOffsetY = CurrentProjectSettings().pageConnectNameOffsetY;
      OffsetsShow(dialog);
      StateShow(dialog);
      return true;
    case kKindNone: c.kind = logicalnodes::kPageConnectNotConnected; StateShow(dialog); return true;
    case kKindSameField: c.kind = logicalnodes::kPageConnectSameField; StateShow(dialog); return true;
    case kKindOtherField: c.kind = logicalnodes::kPageConnectOtherField; StateShow(dialog); return true;
    case kKindOpen: c.kind = logicalnodes::kPageConnectOpen; StateShow(dialog); return true;
    case kNameFollows:
      NameFollowsSet((c.options & logicalnodes::kPageConnectNameFollows) == 0);
      SetDlgItemTextA(dialog, kNameBox, g.nameText);
      StateShow(dialog);
      return true;
    case kColourFollows:
      ColourFollowsSet((c.options & logicalnodes::kPageConnectColourFollows) == 0);
      StateShow(dialog);
      return true;
    case kPartnerHere: W().actions |= kActionPartnerHere; Close(dialog, IDOK); return true;
    case kPartnerOnPage: W().actions |= kActionPartnerOnPage; Close(dialog, IDOK); return true;
    case kGoToPartner: W().actions |= kActionGoToPartner; Close(dialog, IDOK); return true;
    case kPartnerOtherField: PartnerFieldChoose(dialog); return true;
    case kHelp: Help(); return true;
    case IDOK: Close(dialog, IDOK); return true;
    case IDCANCEL:
    case kThirdButton:
      if (control == kThirdButton) W().actions |= kActionThirdButton;
      C() = g_copy;
      G() = g_graphicCopy;
      EndDialog(dialog, 0);
      return true;
    default:
      if (control >= kFirstAnchor && control <= kLastAnchor) {
        g.nameAttrib.alignment = control - kFirstAnchor;
        StateShow(dialog);
        return true;
      }
      return false;
  }
}

// The connect drawn into the preview: a frame, the guides of the name offset, the wire
// turned with the connect, and the connect itself.
void PreviewPaint(const DRAWITEMSTRUCT* item) {
  HBRUSH back = CreateSolidBrush(RGB(0xDE, 0xDE, 0xDE));
  FillRect(item->hDC, &item->rcItem, back);
  DeleteObject(back);
  const double span = 41.0;
  const int width = item->rcItem.right - item->rcItem.left, height = item->rcItem.bottom - item->rcItem.top;
  const double scale = std::min(width, height) / span;
  auto px = [&](double x, double y) {
    return POINT{item->rcItem.left + static_cast<int>(width / 2.0 + x * scale),
                 item->rcItem.top + static_cast<int>(height / 2.0 - y * scale)};
  };
  auto segment = [&](double x1, double y1, double x2, double y2, COLORREF colour, int style) {
    HPEN pen = CreatePen(style, 1, colour);
    HGDIOBJ old = SelectObject(item->hDC, pen);
    const POINT a = px(x1, y1), b = px(x2, y2);
    MoveToEx(item->hDC, a.x, a.y, nullptr);
    LineTo(item->hDC, b.x, b.y);
    SelectObject(item->hDC, old);
    DeleteObject(pen);
  };
  const logicalnodes::PageConnectGraphic& g = G();
  segment(-5, -5, 5, -5, RGB(128, 128, 128), PS_DOT);
  segment(5, -5, 5, 5, RGB(128, 128, 128), PS_DOT);
  segment(5, 5, -5, 5, RGB(128, 128, 128), PS_DOT);
  segment(-5, 5, -5, -5, RGB(128, 128, 128), PS_DOT);
  segment(g.nameOffsetX, g.nameOffsetY, g.nameOffsetX, -30, RGB(192, 192, 192), PS_DASH);
  segment(g.nameOffsetX, g.nameOffsetY, 30, g.nameOffsetY, RGB(192, 192, 192), PS_DASH);
  const std::vector<double>& wire = W().wire;
  const double a = -W().angle * M_PI / 180.0;
  for (size_t i = 0; i + 3 < wire.size(); i += 2) {
    auto local = [&](size_t k, double* lx, double* ly) {
      const double dx = wire[k] - W().x, dy = wire[k + 1] - W().y;
      *lx = dx * std::cos(a) - dy * std::sin(a);
      *ly = dx * std::sin(a) + dy * std::cos(a);
    };
    double x1, y1, x2, y2;
    local(i, &x1, &y1);
    local(i + 2, &x2, &y2);
    segment(x1, y1, x2, y2, RGB(0, 0, 160), PS_SOLID);
  }
  segment(-3, 1.5, 0, 0, RGB(0, 0, 0), PS_SOLID);
  segment(0, 0, -3, -1.5, RGB(0, 0, 0), PS_SOLID);
  SetBkMode(item->hDC, TRANSPARENT);
  char reference[64] = {};
  if (C().kind != logicalnodes::kPageConnectOpen) {
    logicalnodes::PageConnectReferenceText(C(), reference, sizeof reference);
    const POINT at = px(1.5, 1);
    TextOutA(item->hDC, at.x, at.y, reference, static_cast<int>(std::strlen(reference)));
  }
  if (g.nameText[0]) {
    const POINT at = px(g.nameOffsetX, g.nameOffsetY + 1);
    TextOutA(item->hDC, at.x, at.y, g.nameText, static_cast<int>(std::strlen(g.nameText)));
  }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogOpen(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam == static_cast<WPARAM>(kPreview)) PreviewPaint(item);
      else if (wParam >= static_cast<WPARAM>(kFirstAnchor) && wParam <= static_cast<WPARAM>(kLastAnchor)) AnchorPaint(item);
      else if (wParam == static_cast<WPARAM>(kOffsetXUp) || wParam == static_cast<WPARAM>(kOffsetYUp)) SpinPaint(item, true);
      else if (wParam == static_cast<WPARAM>(kOffsetXDown) || wParam == static_cast<WPARAM>(kOffsetYDown)) SpinPaint(item, false);
      else break;
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND slider = reinterpret_cast<HWND>(lParam);
      const bool y = slider == GetDlgItem(dialog, kSliderY);
      if (!y && slider != GetDlgItem(dialog, kSliderX)) break;
      const int position = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
      OffsetSet(y, y ? kOffsetLimit - position / 2.0 : position / 2.0 - kOffsetLimit);
      OffsetsShow(dialog);
      StateShow(dialog);
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_tips, dialog, wParam, lParam); break;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_tips, dialog);
      break;
    case WM_DESTROY: DestroyToolTipWindow(&g_tips, dialog); break;
    case WM_HELP: Help(); return TRUE;
    case WM_COMMAND:
      if (DialogCommand(dialog, LOWORD(wParam), HIWORD(wParam))) return TRUE;
      break;
    default: break;
  }
  return FALSE;
}

// ---- The partner.

struct PartnerSave {
  logicalnodes::PageConnect pair{};
  logicalnodes::PageConnectGraphic graphic{};
  int32_t picked = 0, layer = 0;
  double x = 0, y = 0, angle = 0;
};
PartnerSave g_first;

// The pick of a point for the step, with the command's button shown pressed.
void PickStepStart(CommandStepProc step) {
  ProcessClear();
  PressedToolBar(kPageConnectCommand);
  ProcessItem(Point, nullptr, kPickPrompt, ModuleResourceInstance(), kPickFlags);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void PartnerPickStart() { PickStepStart(PageConnectPartnerStep); }

void GoToPageIfOther(int32_t page) {
  if (page < 1 || page == CurrentFieldState().pageNumber) return;
  PageNumberRegister(CurrentFieldState().pageNumber);
  GoToPage(page);
}

void FirstRestore() {
  C() = g_first.pair;
  G() = g_first.graphic;
  W().picked = g_first.picked;
  FunctionWireLayer() = g_first.layer;
  W().x = g_first.x;
  W().y = g_first.y;
  W().angle = g_first.angle;
}

int32_t PartnerEnd(bool restart) {
  // A partner sought in another field left that field current: its page numbers mean
  // nothing here, so the start field comes back before the start page.
  if ((W().actions & kActionPartnerOtherField) && FieldUnit().currentField != W().startField)
    SwitchNavigationField(W().startField, 0);
  GoToPageIfOther(W().startPage);
  ProcessClear();
  MessageLine(kDonePrompt, nullptr);
  EnabledToolBarAll();
  if (restart && !(W().actions & kActionFromPalette)) {
    PageConnectStart();
    return 1;
  }
  return 0;
}

// A failed pick of the partner: 1 the pick again, 0 ended (7 restarts command 14639).
// Nothing under the cursor is told only with the option to report failed picks; a wire
// picked away from its ends always is.
int32_t PartnerRefused(int32_t text, bool nothingPicked = false) {
  const bool palette = (W().actions & kActionFromPalette) != 0;
  int answer = IDYES;
  if (nothingPicked && !ReportFailedPicks()) {
    Beep();
  } else {
    answer = ModuleMessageBox(ModuleMainWindow(), text, "", kQuestionIcon, palette ? 1 : 3);
    if (palette) answer = answer == IDOK ? IDYES : IDCANCEL;
  }
  FirstRestore();
  if (answer == IDYES) {
    PartnerPickStart();
    return 1;
  }
  return PartnerEnd(answer == IDNO);
}

// A new number for the partner. In another field it is numbered among that field's
// pages; the start field's numbering state comes back afterwards, so that its next
// number is not taken from the other field's pages.
int32_t PartnerNumberNew(bool otherField) {
  if (!otherField) return PageConnectNumberNew();
  logicalnodes::FunctionWireState& wires = logicalnodes::FunctionWires();
  const int32_t scannedPage = wires.elsewherePage, highest = wires.pageConnectMaxElsewhere;
  const int32_t next = W().nextNumber;
  uint8_t marks[logicalnodes::kFunctionWireSlots];
  std::memcpy(marks, wires.usedElsewhere, sizeof marks);
  const int32_t number = PageConnectNumberNew();
  wires.elsewherePage = scannedPage;
  wires.pageConnectMaxElsewhere = highest;
  std::memcpy(wires.usedElsewhere, marks, sizeof marks);
  W().nextNumber = next;
  return number;
}

void ConnectDeleteAt(int32_t address) {
  if (address <= 0) return;
  set_record_adress(address);
  DbElemDeleteAt(address);
}

}  // namespace

PageConnectWork& PageConnectWorking() {
  static PageConnectWork work;
  return work;
}

WireEndResult PageConnectWireEnd(const std::vector<double>& wire, double x, double y) {
  const size_t n = wire.size() / 2;
  if (n < 2) return WireEndResult::kTooFewPoints;
  const double d1 = Distance(wire[0], wire[1], x, y);
  const double dn = Distance(wire[2 * n - 2], wire[2 * n - 1], x, y);
  WireEndResult end;
  if (d1 < kEndReach && (dn >= kEndReach || d1 < dn)) end = WireEndResult::kFirst;
  else if (dn < kEndReach) end = WireEndResult::kLast;
  else return WireEndResult::kNoEnd;
  const double segment = end == WireEndResult::kFirst ? Distance(wire[0], wire[1], wire[2], wire[3])
                                                      : Distance(wire[2 * n - 4], wire[2 * n - 3], wire[2 * n - 2], wire[2 * n - 1]);
  return segment < kEndReach ? WireEndResult::kShortSegment : end;
}

int32_t PageConnectNumberMaxCurrentPage() {
  int32_t highest = 0;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != logicalnodes::kPageConnectGroupType) continue;
    const int32_t at = get_record_adress(1002);
    int32_t own = 0, target = 0;
    logicalnodes::PageConnectGroupNumbers(at, &own, &target);
    highest = std::max(highest, own);
    set_record_adress(at);
  }
  return highest;
}

int32_t PageConnectNumberNew() {
  logicalnodes::FunctionWireUsageScanOtherPages();
  const int32_t own = std::max(logicalnodes::FunctionWires().pageConnectMaxElsewhere, PageConnectNumberMaxCurrentPage()) + 1;
  W().nextNumber = own + 1;
  return own;
}

bool PageConnectFindNear(bool withCopies, double x, double y) {
  int32_t best = 0;
  double nearest = kNearConnect;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t graphicType = GetGrafikType();
    if (graphicType != logicalnodes::kPageConnectGroupType && !(withCopies && graphicType == logicalnodes::kCopiedPageConnectType)) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    const double d = Distance(reference[0], reference[1], x, y);
    if (d < nearest) {
      nearest = d;
      best = at;
    }
    set_record_adress(at);
  }
  if (best == 0) return false;
  const PageConnectWork kept = W();
  const int32_t taken = ConnectTaken(best);
  if (taken == 0) {
    W() = kept;
    return false;
  }
  return true;
}

void PageConnectStart() { PickStepStart(PageConnectStep); }

int32_t PageConnectStep() {
  double point[2] = {};
  if (!FunctionWirePickPoint(kPageConnectCommand, point)) {
    EnabledToolBarAll();
    return 0;
  }
  W() = PageConnectWork{};
  W().startPage = CurrentFieldState().pageNumber;
  W().startField = CurrentProjectSettings().currentField;
  const int32_t kind = PageConnectPick(true, point[0], point[1]);
  auto again = [&](int32_t text) {
    Unhighlight();
    if (text && (text != kNoEnd || ReportFailedPicks())) {
      if (Ask(text, 1) == IDCANCEL) {
        EnabledToolBarAll();
        return 0;
      }
    } else {
      Beep();
    }
    PageConnectStart();
    return 1;
  };
  if (kind == 1) {
    const WireEndResult end = PageConnectWireEnd(W().wire, point[0], point[1]);
    if (end == WireEndResult::kTooFewPoints) return again(0);
    if (end == WireEndResult::kNoEnd) return again(kNoEnd);
    if (end == WireEndResult::kShortSegment) return again(kShortEnd);
    EndTaken(end);
  } else if (kind == 2 || kind == 3) {
    GroupPlace(W().picked, &W().x, &W().y, &W().angle);
    SetHighLightElemAdress(W().picked);
    SetHighLightElem();
    g_showing = true;
    WireThroughPlace(false);
  } else {
    return again(kNoEnd);
  }
  if (PageConnectDlg()) {
    if (W().actions & (kActionPartnerHere | kActionPartnerOnPage)) return 1;
    PageConnectStart();
    return 1;
  }
  return 0;
}

int32_t PageConnectDlg() {
  W().actions = 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "MadeOperatePageConncet_Box", ModuleMainWindow(), DialogProc, 0);
  if (result == IDOK) return PageConnectPlace(0);
  Unhighlight();
  EnabledToolBarAll();
  return (W().actions & kActionThirdButton) ? 1 : 0;
}

int32_t PageConnectEditDlg(int32_t, int32_t address, int32_t graphicType) {
  W() = PageConnectWork{};
  W().startPage = CurrentFieldState().pageNumber;
  W().startField = CurrentProjectSettings().currentField;
  PairReset();
  if (ConnectTaken(address) == 0) return 0;
  (void)graphicType;
  GroupPlace(address, &W().x, &W().y, &W().angle);
  SetHighLightElemAdress(address);
  SetHighLightElem();
  g_showing = true;
  WireThroughPlace(true);
  W().actions = 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "MadeOperatePageConncet_Box", ModuleMainWindow(), DialogProc, 0);
  if (result == IDOK) {
    W().actions |= kActionFromPalette;
    PageConnectPlace(0);
  } else {
    Unhighlight();
  }
  EnabledToolBarAll();
  return result == IDOK ? 1 : 0;
}

int32_t PageConnectPlace(int32_t buttonType) {
  PageConnectWork& w = W();
  Unhighlight();
  CommandTypeChange();
  const bool changed = (w.actions & kActionChanged) != 0;
  if (changed && w.picked > 0) {
    ConnectDeleteAt(w.picked);
    w.picked = 0;
  }
  if (w.picked == 0) {
    logicalnodes::PageConnectBuild(w.angle);
    w.picked = logicalnodes::PageConnectPaste(1, FunctionWireLayer(), w.x, w.y, w.angle);
    CurrentFieldState().changed = 1;
  }
  if (w.actions & kActionPartnerHere) {
    w.targetPage = CurrentFieldState().pageNumber;
    PartnerPickStart();
    return 0;
  }
  if (w.actions & kActionPartnerOnPage) {
    const int32_t page = PageConnectTargetPageDlg(ModuleMainWindow());
    if (page == 0) {
      GoToPageIfOther(w.startPage);
      EnabledToolBarAll();
      return (w.actions & kActionThirdButton) ? 1 : 0;
    }
    w.targetPage = page;
    g_first = PartnerSave{C(), G(), w.picked, FunctionWireLayer(), w.x, w.y, w.angle};
    GoToPageIfOther(page);
    PartnerPickStart();
    return 0;
  }
  if (w.actions & kActionPartnerOtherField) {
    if (w.targetField <= 0) return 0;
    const char* here = FieldDesignation(w.startField);
    std::snprintf(G().fieldText, sizeof G().fieldText, "%s", here ? here : "");
    g_first = PartnerSave{C(), G(), w.picked, FunctionWireLayer(), w.x, w.y, w.angle};
    if (SwitchNavigationField(w.targetField, 1) != 0) {
      SwitchNavigationField(w.startField, 0);
      g_first = PartnerSave{};
      return 0;
    }
    if (FieldUnit().fieldWritable == 0) {
      const char* name = FieldDesignation(w.targetField);
      const std::string text = std::string(FieldProject().projectName) + " - :" + (name ? name : "");
      const int answer = ModuleMessageBox(ModuleMainWindow(), kReadOnlyMessage, text.c_str(), kStopIcon, buttonType);
      SwitchNavigationField(w.startField, 0);
      g_first = PartnerSave{};
      WindowRedraw();
      return answer != IDCANCEL ? 1 : 0;
    }
    WindowRedraw();
    const int32_t page = PageConnectTargetPageDlg(ModuleMainWindow());
    if (page == 0) {
      SwitchNavigationField(w.startField, 0);
      GoToPageIfOther(w.startPage);
      g_first = PartnerSave{};
      WindowRedraw();
      EnabledToolBarAll();
      return (w.actions & kActionThirdButton) ? 1 : 0;
    }
    w.targetPage = page;
    GoToPageIfOther(page);
    PartnerPickStart();
    return 0;
  }
  if (w.actions & kActionGoToPartner) {
    Navigation().pick = w.picked;
    Navigation().pickType = logicalnodes::kPageConnectGroupType;
    NavigateToConnection(0);
  }
  EnabledToolBarAll();
  return 1;
}

int32_t PageConnectAtWireEnd(const std::vector<double>& wire, int32_t colour, const char*) {
  W() = PageConnectWork{};
  W().startPage = CurrentFieldState().pageNumber;
  W().startField = CurrentProjectSettings().currentField;
  PairReset();
  W().wire = wire;
  if (wire.size() < 4) return 0;
  EndTaken(WireEndResult::kLast);
  if (PageConnectFindNear(true, W().x, W().y)) W().wire = wire;
  FromWire(logicalnodes::FunctionWires().currentSlot, colour);
  WireShow(true);
  g_showing = true;
  return PageConnectDlg();
}

int32_t PageConnectPartnerStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  PageConnectWork& w = W();
  if (g_first.picked == 0) g_first = PartnerSave{C(), G(), w.picked, FunctionWireLayer(), w.x, w.y, w.angle};
  if (status != 1) {
    const int32_t result = PartnerEnd(false);
    g_first = PartnerSave{};
    return result;
  }
  const int32_t partnerPage = CurrentFieldState().pageNumber;
  const int32_t kind = PageConnectPick(false, point[0], point[1]);
  double px = 0, py = 0, pangle = 0;
  if (kind == 1) {
    const WireEndResult end = PageConnectWireEnd(w.wire, point[0], point[1]);
    if (end == WireEndResult::kTooFewPoints) {
      Beep();
      FirstRestore();
      g_first = PartnerSave{};
      return PartnerEnd(false);
    }
    if (end == WireEndResult::kNoEnd) return PartnerRefused(kNoEnd);
    if (end == WireEndResult::kShortSegment) return PartnerRefused(kShortEnd);
    EndTaken(end);
    px = w.x;
    py = w.y;
    pangle = w.angle;
    if (Options().ConnectColor == 1) C().options |= logicalnodes::kPageConnectColourFollows;
    if (Options().NewConenctName == 1) {
      std::snprintf(G().nameText, sizeof G().nameText, "%s", G().wireName);
      C().options |= logicalnodes::kPageConnectNameFollows;
    }
  } else if (kind == 2 || kind == 3) {
    GroupPlace(w.picked, &px, &py, &pangle);
  } else {
    return PartnerRefused(kNoEnd, true);
  }
  const bool otherField = (W().actions & kActionPartnerOtherField) != 0;
  // Two ends of one field at one place point at each other's place, whatever the page.
  if (!otherField && Distance(px, py, g_first.x, g_first.y) < kNearConnect) {
    ModuleMessageBox(ModuleMainWindow(), kTooNear, "", kStopIcon, 0);
    FirstRestore();
    PartnerPickStart();
    return 1;
  }
  // The partner takes its target from the first end.
  EnabledToolBarAll();
  CommandTypeChange();
  const int32_t partnerAddress = w.picked;
  logicalnodes::PageConnect partner = C();
  logicalnodes::PageConnectGraphic graphic = G();
  if (partner.ownNumber < 1) {
    const logicalnodes::PageConnectGraphic own = graphic;
    partner.ownNumber = PartnerNumberNew(otherField);
    graphic = g_first.graphic;
    if (Options().ConnectColor == 1) {
      graphic.flags = own.flags;
      graphic.wireColour = own.wireColour;
    }
    if (Options().NewConenctName == 1 && (partner.options & logicalnodes::kPageConnectNameFollows))
      std::snprintf(graphic.nameText, sizeof graphic.nameText, "%s", own.nameText);
  }
  partner.kind = otherField ? logicalnodes::kPageConnectOtherField : logicalnodes::kPageConnectSameField;
  partner.targetField = static_cast<int16_t>(otherField ? W().startField : 0);
  if (otherField) std::snprintf(graphic.fieldText, sizeof graphic.fieldText, "%s", g_first.graphic.fieldText);
  partner.targetPage = static_cast<int16_t>(W().startPage);
  partner.targetX = g_first.x;
  partner.targetY = g_first.y;
  partner.targetNumber = g_first.pair.ownNumber;
  if (partnerAddress > 0) ConnectDeleteAt(partnerAddress);
  C() = partner;
  G() = graphic;
  logicalnodes::PageConnectBuild(pangle);
  logicalnodes::PageConnectPaste(1, FunctionWireLayer(), px, py, pangle);
  CurrentFieldState().changed = 1;
  // Back to the first end, which now points at the partner.
  const PartnerSave first = g_first;
  g_first = PartnerSave{};
  if (!otherField && partnerPage == W().startPage) {
    ConnectDeleteAt(first.picked);
  } else {
    PageNumberRegister(partnerPage);
    if (otherField) SwitchNavigationField(W().startField, 0);
    GoToPageIfOther(W().startPage);
    CommandTypeChange();
    if (PageConnectFindNear(false, first.x, first.y)) ConnectDeleteAt(W().picked);
  }
  C() = first.pair;
  G() = first.graphic;
  if (otherField) {
    const char* there = FieldDesignation(W().targetField);
    std::snprintf(G().fieldText, sizeof G().fieldText, "%s", there ? there : "");
  }
  C().targetField = static_cast<int16_t>(otherField ? W().targetField : 0);
  C().targetPage = static_cast<int16_t>(partnerPage);
  C().targetX = px;
  C().targetY = py;
  C().targetNumber = partner.ownNumber;
  C().kind = otherField ? logicalnodes::kPageConnectOtherField : logicalnodes::kPageConnectSameField;
  logicalnodes::PageConnectBuild(first.angle);
  W().picked = logicalnodes::PageConnectPaste(1, first.layer, first.x, first.y, first.angle);
  CurrentFieldState().changed = 1;
  WindowRedraw();
  ProcessClear();
  if (W().actions & kActionFromPalette) return 0;
  PageConnectStart();
  return 1;
}

// ---- The target page dialog.

namespace {

struct WindowPlace {
  int32_t x = kUnset, y = kUnset, width = kUnset, height = kUnset;
};
WindowPlace g_place, g_placeRead;
bool g_placeLoaded = false;
// The window is made at its template's place and size and told so before
// WM_INITDIALOG: that is not where the designer put it.
bool g_targetStarted = false;
constexpr int32_t kWindowMinimum = 50, kPageFrame = 32101, kFrameTitleHeight = 12;

// The four window settings and the limits each is read within: the corner on the
// virtual screen, the size within the largest window.
struct WindowKey {
  const char* key;
  int32_t WindowPlace::*field;
  int32_t minimum, maximum;
};
std::vector<WindowKey> WindowKeys() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t width = GetSystemMetrics(SM_CXMAXTRACK), height = GetSystemMetrics(SM_CYMAXTRACK);
  return {{"Point.X", &WindowPlace::x, left, width - kWindowMinimum},
          {"Point.Y", &WindowPlace::y, top, height - kWindowMinimum},
          {"Size.X", &WindowPlace::width, kWindowMinimum, width},
          {"Size.Y", &WindowPlace::height, kWindowMinimum, height}};
}
int32_t g_targetPage = 0;

ListControlDesc& TargetListRecord() {
  static const int32_t widths[3] = {64, 430, 60};
  static ListControlDesc r = ListCtrlRecordMake("SetPageConnectList", 3, 21001, kPageList, widths);
  return r;
}

std::string UserIni() { return std::string(ModuleInstallRoot()) + kUserIni; }

void TargetListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPageList);
  const int32_t pages = PageList().currentCount;
  const int32_t current = std::clamp(CurrentFieldState().pageNumber - 1, 0, std::max(0, pages - 1));
  ListCtrlRowsReset(list, &TargetListRecord(), pages, pages ? current : -1);
  if (pages) ListView_SetItemState(list, current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  g_targetPage = current + 1;
}

// The buttons along the bottom, OK at the right and the continue button left of it, the
// page steps and the current page from the left edge; the frame above them with the
// list inside.
void TargetControlsLayout(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t gap = GetSystemMetrics(SM_CXDLGFRAME);
  const auto size = [&](int32_t id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  const SIZE ok = size(IDOK);
  const int32_t top = client.bottom - gap - ok.cy;
  const auto place = [&](int32_t id, int32_t x) {
    const SIZE s = size(id);
    MoveWindow(GetDlgItem(dialog, id), x, top, s.cx, s.cy, TRUE);
    return x + s.cx + gap;
  };
  place(IDOK, client.right - gap - ok.cx);
  place(kThirdButton, client.right - 2 * gap - ok.cx - size(kThirdButton).cx);
  int32_t x = gap;
  for (int32_t id : {kPagePrevious, kPageCurrent, kPageNext}) x = place(id, x);
  const int32_t frameHeight = std::max<int32_t>(top - 2 * gap, 0);
  MoveWindow(GetDlgItem(dialog, kPageFrame), gap, gap, std::max<int32_t>(client.right - 2 * gap, 0), frameHeight, TRUE);
  // Inside the frame's border and below its title.
  const int32_t inset = 2 * gap + kFrameTitleHeight;
  MoveWindow(GetDlgItem(dialog, kPageList), 2 * gap, inset, std::max<int32_t>(client.right - 4 * gap, 0),
             std::max<int32_t>(frameHeight - inset, 0), TRUE);
}

// The window where its settings put it, within the virtual screen; without all four
// settings the template's place and size stay.
void TargetLayout(HWND dialog) {
  if (g_place.x == kUnset || g_place.y == kUnset || g_place.width == kUnset || g_place.height == kUnset) return;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const int32_t x = std::max(left, std::min(g_place.x, right - g_place.width));
  const int32_t y = std::max(top, std::min(g_place.y, bottom - g_place.height));
  MoveWindow(dialog, x, y, g_place.width, g_place.height, TRUE);
  TargetControlsLayout(dialog);
}

// In the difference display the list has a third column, and a window without a size
// of its own is widened by it.
void TargetDifferenceColumn(HWND dialog) {
  const bool difference = IsDiffrent(4) != 0;
  ListControlDesc& record = TargetListRecord();
  record.columnCount = difference ? 3 : 2;
  if (!difference || g_place.width != kUnset) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  MoveWindow(dialog, r.left, r.top, r.right - r.left + record.storedWidths[2], r.bottom - r.top, TRUE);
  TargetControlsLayout(dialog);
}

ToolTipList g_targetTips{};

INT_PTR CALLBACK TargetPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PageConnectWindowPosRead();
      TargetLayout(dialog);
      TargetDifferenceColumn(dialog);
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TargetListRecord(), "TarvoWin32\\UserSettings\\UserList.ini");
      TargetListFill(dialog);
      g_targetTips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_targetTips, dialog, kPagePrevious, 15004, 1);
      SetToolTipWindow(&g_targetTips, dialog, kPageNext, 15005, 1);
      SetToolTipWindow(&g_targetTips, dialog, kPageCurrent, 4634, 0);
      g_targetStarted = true;
      return TRUE;
    case WM_DRAWITEM:
      if (wParam != static_cast<WPARAM>(kPageList)) break;
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &TargetListRecord(), nullptr, 1);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kPageList)) return TRUE;
      if (header->code == NM_DBLCLK) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if (!(change->uNewState & LVIS_FOCUSED) || change->iItem < 0) return TRUE;
        if (change->iItem >= PageList().currentCount) Beep();
        else g_targetPage = change->iItem + 1;
      }
      return TRUE;
    }
    case WM_MOVE: {
      if (!g_targetStarted) break;
      RECT r{};
      GetWindowRect(dialog, &r);
      g_place.x = r.left;
      g_place.y = r.top;
      break;
    }
    case WM_SIZE: {
      if (!g_targetStarted) break;
      RECT r{};
      GetWindowRect(dialog, &r);
      g_place.width = std::max<int32_t>(r.right - r.left, kWindowMinimum);
      g_place.height = std::max<int32_t>(r.bottom - r.top, kWindowMinimum);
      TargetControlsLayout(dialog);
      break;
    }
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      if (limits) limits->ptMinTrackSize = {kWindowMinimum, kWindowMinimum};
      return TRUE;
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_targetTips, dialog, wParam, lParam); break;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_targetTips, dialog);
      break;
    case WM_DESTROY: {
      DestroyToolTipWindow(&g_targetTips, dialog);
      HWND list = GetDlgItem(dialog, kPageList);
      ListCtrlColumnWidthsSave(&list, &TargetListRecord(), "TarvoWin32\\UserSettings\\UserList.ini");
      PageConnectWindowPosWrite();
      break;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPagePrevious:
        case kPageNext:
          StepPage(LOWORD(wParam) == kPageNext ? 1 : 0);
          TargetListFill(dialog);
          return TRUE;
        case kPageCurrent:
          g_targetPage = CurrentFieldState().pageNumber;
          EndDialog(dialog, 1);
          return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kThirdButton:
          W().actions |= kActionThirdButton;
          EndDialog(dialog, 0);
          return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

void PageConnectWindowPosRead() {
  if (g_placeLoaded) return;
  g_placeLoaded = true;
  const std::string ini = UserIni();
  for (const WindowKey& k : WindowKeys()) {
    const int32_t value = static_cast<int32_t>(GetPrivateProfileIntA(kWindowSection, k.key, kUnset, ini.c_str()));
    g_place.*k.field = value == kUnset ? kUnset : std::clamp(value, k.minimum, std::max(k.minimum, k.maximum));
  }
  g_placeRead = g_place;
}

void PageConnectWindowPosForget() { g_placeLoaded = false; }

void PageConnectWindowPosWrite() {
  const std::string ini = UserIni();
  for (const WindowKey& k : WindowKeys()) {
    const int32_t value = g_place.*k.field;
    if (value == g_placeRead.*k.field || value == kUnset) continue;
    if (WritePrivateProfileStringA(kWindowSection, k.key, std::to_string(value).c_str(), ini.c_str()))
      g_placeRead.*k.field = value;
  }
}

int32_t PageConnectTargetPageDlg(HWND owner) {
  g_targetPage = 0;
  g_targetStarted = false;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetPageConnect_Box", owner, TargetPageProc, 0);
  return result == 1 ? g_targetPage : 0;
}
