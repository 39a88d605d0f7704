// The navigation along connection ends: the hit tests, the cursor of the direction, the
// jump to a page connect's partner (another page, another field) with the repair of two
// ends that disagree, and the links of bus wires, Boolean elements and the link table.
#include "functionwires/navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/boolean_blocks.h"
#include "frame/ell.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/difference_word.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "functionwires/function_wires.h"
#include "logicalnodes/page_connect.h"
#include "links/cover_links.h"
#include "message_box.h"
#include "plans/bus_wire_editing.h"
#include "moduleentry/module_boxes.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "point_input.h"
#include "point_mouse.h"
#include "raster/wires/jump_target.h"
#include "coordinates.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kReach = 2.5;
constexpr int32_t kFirstLinkChoice = 2056;
constexpr int32_t kPrompt = 677;
constexpr int32_t kNothingThere = 678, kPartnerMissing = 679, kPartnerDisagrees = 681, kPartnerLayer = 683;
// The texts of a partner sought in another field follow each of the field's own.
constexpr int32_t kOtherFieldText = 1;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4, kOkCancel = 1;
constexpr int32_t kPickFlags = 11;
constexpr int32_t kDifferenceQuery = 4;  // the difference display is on
constexpr int32_t kCoverPageKind = 1;
constexpr int32_t kBusWireType = 643000, kBooleanType = 900000;
constexpr char kBusWireItem[] = "Goose-BusWire", kBusWireVersion[] = "DataBus-V8.50";
constexpr int32_t kBusWireBytes = 985, kFirstLinkAt = 885, kSecondLinkAt = 909;
constexpr int kRememberedPage = 0;  // the field state's kept word of the cover page

struct Place {
  double x = 0, y = 0, angle = 0;
  int32_t layer = 0;
};

Place GroupPlaceAt(int32_t address) {
  Place p;
  set_record_adress(address);
  p.layer = get_record_layer();
  record_data_read(REC_GROUP_START);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  p.x = reference[0];
  p.y = reference[1];
  p.angle = reference[2];
  return p;
}

bool ConnectReadAt(int32_t address) { return DbElemReadAt(address) == 1 && logicalnodes::PageConnectRead() == 1; }

// The connect at the address written again with the target given, where it stood; a
// field text given replaces the one it shows.
void ConnectRewrite(int32_t address, int16_t page, double x, double y, bool screen, const char* fieldText = nullptr) {
  if (!ConnectReadAt(address)) return;
  const Place at = GroupPlaceAt(address);
  logicalnodes::PageConnectGraphicRead(address);
  logicalnodes::PageConnect& c = logicalnodes::CurrentPageConnect();
  c.targetPage = page;
  c.targetX = x;
  c.targetY = y;
  if (fieldText) std::snprintf(logicalnodes::CurrentPageConnectGraphic().fieldText, sizeof logicalnodes::CurrentPageConnectGraphic().fieldText, "%s", fieldText);
  CommandTypeChange();
  DbElemDeleteAt(address);
  logicalnodes::PageConnectBuild(at.angle);
  logicalnodes::PageConnectPaste(screen ? 1 : 0, at.layer, at.x, at.y, at.angle);
  CurrentFieldState().changed = 1;
}

// The field text a connect shows (the name of its partner's field).
std::string ConnectFieldText(int32_t address) {
  logicalnodes::PageConnectGraphicRead(address);
  const logicalnodes::PageConnectGraphic& g = logicalnodes::CurrentPageConnectGraphic();
  return std::string(g.fieldText, strnlen(g.fieldText, sizeof g.fieldText));
}

std::string FieldName(int32_t field) {
  const char* name = FieldDesignation(field);
  return name ? name : "";
}

// The page made current; the page left is stored by the page change itself. A page of
// the partner search (`walk`) is loaded, while the page differences are shown, with the
// host's difference-page bit set.
void PageGo(int32_t page, bool walk = false) {
  if (page < 1 || page == CurrentFieldState().pageNumber) return;
  const ProjectServiceProcs& services = ProjectServices();
  const bool difference = walk && services.isDifferent && services.isDifferent(kDifferenceQuery) != 0;
  if (difference) DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  GoToPage(page);
  if (difference) DifferenceWordSet(DifferenceWord() & ~kDifferencePageWalk);
}

bool Same(double a, double b) { return logicalnodes::Rounded3(a) == logicalnodes::Rounded3(b); }

// The view over the point, the mouse cursor on it: the link information window goes,
// the point becomes the base's reference point, and a point outside the visible window
// brings the whole sheet into view.
int32_t CursorTo(double x, double y) {
  CloseLinkInfoWindow();
  BaseState* base = ModuleBaseState();
  if (base) {
    base->PointHistory[0] = x;
    base->PointHistory[1] = y;
  }
  const bool outside = base && (x < std::min(base->ViewRect[0], base->ViewRect[2]) ||
                                x > std::max(base->ViewRect[0], base->ViewRect[2]) ||
                                y < std::min(base->ViewRect[1], base->ViewRect[3]) ||
                                y > std::max(base->ViewRect[1], base->ViewRect[3]));
  if (outside) SetWindowTotal();
  else WindowRedraw();
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  POINT cursor{px, py};
  ClientToScreen(ModuleMainWindow(), &cursor);
  SetCursorPos(cursor.x, cursor.y);
  Navigation().lastX = x;
  Navigation().lastY = y;
  return 1;
}

HCURSOR CursorNamed(const char* name) {
  static HCURSOR loaded[5] = {};
  static const char* names[5] = {"BadCursor", "GoRight", "GoLeft", "GoUp", "GoDown"};
  for (int i = 0; i < 5; ++i)
    if (std::string(names[i]) == name) {
      if (!loaded[i]) loaded[i] = LoadCursorA(ModuleResourceInstance(), name);
      return loaded[i];
    }
  return nullptr;
}

}  // namespace

NavigationState& Navigation() {
  static NavigationState state;
  return state;
}

bool PageConnectHitTest(double x, double y, bool any) {
  NavigationState& n = Navigation();
  n.direction = 0;
  n.pick = 0;
  double nearest = kReach;
  std::vector<int32_t> groups;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == logicalnodes::kPageConnectGroupType) groups.push_back(get_record_adress(1002));
  for (int32_t address : groups) {
    const Place at = GroupPlaceAt(address);
    const double d = std::hypot(at.x - x, at.y - y);
    if (d >= nearest) continue;
    int32_t own = 0, target = 0;
    logicalnodes::PageConnectGroupNumbers(address, &own, &target);
    if (!any && target <= 0) continue;
    nearest = d;
    n.pick = address;
    n.pickType = logicalnodes::kPageConnectGroupType;
    n.direction = at.angle;
    n.x = at.x;
    n.y = at.y;
  }
  return n.pick > 0;
}

namespace {

// A candidate end: taken when nearer than the best so far.
struct EndFound {
  double best = kReach;
  // The end at (ex, ey) taken when it is the nearest so far: true then.
  bool Take(int32_t address, int32_t type, double ex, double ey, double direction, double x, double y, int16_t field,
            int16_t page, bool physical) {
    const double d = std::hypot(ex - x, ey - y);
    if (d >= best) return false;
    best = d;
    NavigationState& n = Navigation();
    n.pick = address;
    n.pickType = type;
    n.direction = direction;
    n.x = ex;
    n.y = ey;
    n.targetField = field;
    n.targetPage = page;
    n.physical = physical;
    return true;
  }
};

// The two ends of a bus wire group: its first polyline of two points and the links of
// its item.
void BusWireEnds(int32_t address, double x, double y, EndFound& found) {
  if (DbElemReadAt(address) != 1) return;
  uint8_t item[kBusWireBytes] = {};
  if (JellOlvAdat_Nev(kBusWireItem, item, sizeof item) != kBusWireBytes ||
      std::strncmp(reinterpret_cast<const char*>(item), kBusWireVersion, sizeof kBusWireVersion) != 0)
    return;
  set_record_adress(address);
  double points[2 * MAX_WORK_POINTS] = {};
  int32_t count = 0;
  while (uint8_t type = next_record(252, 1)) {
    if (type == REC_GROUP_END || type == REC_GROUP_START) break;
    if (type != REC_POLYLINE) continue;
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    GetLine(&line, &count, points);
    break;
  }
  if (count != 2) return;
  for (int end = 0; end < 2; ++end) {
    const int32_t at = end == 0 ? kFirstLinkAt : kSecondLinkAt;
    int32_t field = 0, page = 0;
    double target[2] = {};
    std::memcpy(&field, item + at, sizeof field);
    std::memcpy(&page, item + at + 4, sizeof page);
    std::memcpy(target, item + at + 8, sizeof target);
    if (field <= 0) continue;
    // The navigation goes to the stored target point of the end.
    if (found.Take(address, kBusWireType, points[2 * end], points[2 * end + 1], end == 0 ? 180.0 : 0.0, x, y,
                   static_cast<int16_t>(field), static_cast<int16_t>(page), false)) {
      Navigation().x = target[0];
      Navigation().y = target[1];
    }
  }
}

// A linked Boolean input or output: its link point.
bool BooleanLinked(int32_t address, BooleanElementRecord& record, BooleanElementPlacement& place) {
  if (DbElemReadAt(address) != 1) return false;
  record = BooleanElementRecord{};
  record.graphic = BooleanGraphicFactory();
  if (!BooleanElementReadInto(ModuleMainWindow(), false, record)) return false;
  place = BooleanElementReadPlacement();
  const BooleanBlock& b = record.boolean;
  const ConnectBlock& c = record.connect;
  return (b.ElementType == kBooleanInput || b.ElementType == kBooleanOutput) && (c.LinkState == 1 || c.LinkState == 2) &&
         c.TargetField >= 1 && c.TargetPage >= 1;
}

}  // namespace

bool LinkEndHitTest(double x, double y, bool any) {
  NavigationState& n = Navigation();
  n.direction = 0;
  n.pick = 0;
  n.physical = false;
  std::vector<std::pair<int32_t, int32_t>> groups;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    const int32_t graphicType = GetGrafikType();
    if (graphicType == logicalnodes::kPageConnectGroupType || graphicType == kBusWireType || graphicType == kBooleanType)
      groups.emplace_back(get_record_adress(1002), graphicType);
  }
  EndFound found;
  for (const auto& [address, type] : groups) {
    if (type == logicalnodes::kPageConnectGroupType) {
      int32_t own = 0, target = 0;
      logicalnodes::PageConnectGroupNumbers(address, &own, &target);
      if (!any && target <= 0) continue;
      const Place at = GroupPlaceAt(address);
      found.Take(address, type, at.x, at.y, at.angle, x, y, 0, 0, false);
    } else if (type == kBusWireType) {
      BusWireEnds(address, x, y, found);
    } else {
      BooleanElementRecord record;
      BooleanElementPlacement place;
      if (!BooleanLinked(address, record, place)) continue;
      if (found.Take(address, type, place.x + record.connect.LinkOffsetX, place.y,
                     record.boolean.ElementType == kBooleanInput ? 180.0 : 0.0, x, y,
                     static_cast<int16_t>(record.connect.TargetField), static_cast<int16_t>(record.connect.TargetPage),
                     record.boolean.Kind == 0)) {
        n.x = record.connect.TargetX;
        n.y = record.connect.TargetY;
      }
    }
  }
  return n.pick > 0;
}

bool LinkTableHitTest(double x, double y) {
  NavigationState& n = Navigation();
  double at[2] = {x, y};
  int32_t field = 0, page = 0;
  if (CoverLinkAtPoint(CurrentFieldState().pageNumber, &at[0], &at[1], &field, &page) != 1) return false;
  n.pick = kLinkTablePick;
  n.pickType = 0;
  n.physical = false;
  n.direction = 270;
  n.targetField = static_cast<int16_t>(field);
  n.targetPage = static_cast<int16_t>(page);
  n.x = at[0];
  n.y = at[1];
  n.hitX = x;
  n.hitY = y;
  return true;
}

std::string BuildDeviceSearchText(int32_t address) {
  BooleanElementRecord record;
  BooleanElementPlacement place;
  if (!BooleanLinked(address, record, place) || record.boolean.Kind != 0) return {};
  const BooleanBlock& b = record.boolean;
  if (b.DeviceField < 1 || b.DeviceField > 255 || record.connect.TargetField > 255) return {};
  char text[96];
  std::snprintf(text, sizeof text, "DeviceSearch %i %i %i %i", b.DeviceField - 1, b.DeviceNumber,
                record.physical.SymbolNumber, record.physical.ConnectPoint);
  return text;
}

int32_t FindPageConnectByNumber(int32_t number) {
  int32_t found = 0;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != logicalnodes::kPageConnectGroupType) continue;
    const int32_t at = get_record_adress(1002);
    int32_t own = 0, target = 0;
    logicalnodes::PageConnectGroupNumbers(at, &own, &target);
    set_record_adress(at);
    if (own == number && found == 0) found = at;
  }
  return found;
}

namespace {

// The cursor of the end under the point: a direction cursor over an end, the bad cursor
// (when asked for) or the point input's own over nothing. A real element under it sets
// the host's link-hover bit.
void CursorFeedbackAt(double x, double y, bool any, bool badCursor) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->CommandMenuBits &= ~raster::kMenuJumpEntry;
  const auto directionCursor = [](double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a <= 45 || a > 305) return "GoRight";
    if (a <= 135) return "GoUp";
    if (a <= 225) return "GoLeft";
    return "GoDown";
  };
  HCURSOR cursor = nullptr;
  if (LinkEndHitTest(x, y, any)) {
    cursor = CursorNamed(directionCursor(-Navigation().direction));
    if (host && Navigation().pick > 0) host->CommandMenuBits |= raster::kMenuJumpEntry;
  } else if (LinkTableHitTest(x, y)) {
    // A link of the link table points down to its page: its direction is not negated.
    cursor = CursorNamed(directionCursor(Navigation().direction));
  } else if (badCursor) {
    cursor = CursorNamed("BadCursor");
  } else if (host) {
    cursor = host->NullCursor;
  }
  if (cursor != GetCursor()) SetPointInputCursor(cursor);
}

// The user point under the mouse cursor in the drawing window.
void MouseUserPoint(double* x, double* y) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(ModuleMainWindow(), &at);
  PointFromSreenToUser(at.x, at.y, x, y, 0);
}

}  // namespace

void NavigationCursorUpdate(bool any, bool badCursor) {
  double point[2] = {};
  GetRubOldPoint(point);
  CursorFeedbackAt(point[0], point[1], any, badCursor);
}

void NavigationHoverUpdate() {
  double x = 0, y = 0;
  MouseUserPoint(&x, &y);
  CursorFeedbackAt(x, y, false, false);
}

int32_t NavigateAtPixel(int32_t x, int32_t y) {
  // A running command keeps its page: its own point menu opens instead.
  if (IsPointInputFlag()) return 0;
  double ux = 0, uy = 0;
  PointFromSreenToUser(x, y, &ux, &uy, 0);
  // The pick of the last hover may belong to a page left since: the end is found again
  // where the click is.
  Navigation().pick = 0;
  if (!LinkEndHitTest(ux, uy, false) && !LinkTableHitTest(ux, uy)) return 0;
  return NavigateToConnection(0);
}

void NavigateCommand() {
  ProcessClear();
  PressedToolBar(kNavigateCommand);
  ProcessItem(Point, NavigateRubber, kPrompt, ModuleResourceInstance(), kPickFlags);
  ProcessItem(NavigateStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void NavigateRubber(int32_t flags) {
  if (!(flags & (2 | 4))) {
    GumiModHiba("PLANWISE.003");
    return;
  }
  if (flags & 2) NavigationCursorUpdate(false, true);
}

int32_t NavigateStep() {
  double point[2] = {};
  if (!FunctionWirePickPoint(kNavigateCommand, point)) {
    EnabledToolBarAll();
    return 0;
  }
  if (!PageConnectHitTest(point[0], point[1], false)) {
    if (SystemPathsWord(kPathsAskBeforeSave)) {
      if (ModuleMessageBox(ModuleMainWindow(), kNothingThere, "", kQuestionIcon, kOkCancel) == IDCANCEL) {
        EnabledToolBarAll();
        return 0;
      }
    } else {
      MessageBeep(0);
    }
  } else if (NavigateToConnection(0) != 1) {
    EnabledToolBarAll();
    return 0;
  }
  NavigateCommand();
  return 1;
}

int32_t SwitchNavigationField(int32_t field, int32_t store) {
  FieldStateRecord& state = CurrentFieldState();
  if (store) {
    PageNumberRegister(state.pageNumber);
    state.changed = 1;
    state.kept[kRememberedPage] = state.pageNumber;
  }
  CurrentFieldChange(field, 1);
  if (FieldUnit().currentField != field || !FieldUnit().fieldOpen) return 1;
  FieldStateRecord& now = CurrentFieldState();
  now.pageKind = kCoverPageKind;
  PageCountsLoad();
  now.pageNumber = static_cast<int16_t>(now.kept[kRememberedPage] >= 1 ? now.kept[kRememberedPage] : 1);
  // The field change loaded the title block of its own page kind and first page, if any:
  // the cover page shown needs the one of its format and of a first or following page.
  if (!StampHeldFor(kCoverPageKind, now.pageNumber)) StampFileLoad(kCoverPageKind, now.pageNumber, 1);
  PlacesRead(now.placeNumber, now.placeMark);
  BusWireDataRead();
  IndexBusWireGroups();
  CoverLinksLoad("CURRENT-COVER", field);
  logicalnodes::FunctionWireListRead(FieldUnit().unit);
  PageTitlesLoad();
  CurrentPageSet(now.pageNumber);
  now.changed = 1;
  return 0;
}

// A bus wire's or a Boolean element's link followed to its target point.
int32_t LinkTargetGo() {
  NavigationState& n = Navigation();
  if (n.pickType == kBooleanType && n.physical) {
    const std::string text = BuildDeviceSearchText(n.pick);
    if (text.empty()) {
      MessageBeep(0);
      return 1;
    }
    HWND main = ModuleMainWindow();
    PostMessageA(main, WM_COMMAND, 21004, 0);
    PostMessageA(main, WM_COMMAND, 32106, 0);
    if (Ell* ell = ModuleEll()) ell->ModuleWord287187 = 1;
    SendRoutewiseMessage(text.c_str());
    return 1;
  }
  const int32_t startField = CurrentProjectSettings().currentField;
  if (n.targetField > 0 && n.targetField != startField && SwitchNavigationField(n.targetField, 1) != 0) {
    SwitchNavigationField(startField, 0);
    return 1;
  }
  PageGo(n.targetPage);
  return CursorTo(n.x, n.y);
}

int32_t NavigateToConnection(int32_t id) {
  NavigationState& n = Navigation();
  if (n.pick == kLinkTablePick) {
    const int32_t page = CurrentFieldState().pageNumber;
    if (id < kFirstLinkChoice) {
      if (CoverLinkAmbiguous(page, n.hitX, n.hitY)) {
        CoverLinkChoiceMenu(page, n.hitX, n.hitY);
        return 1;
      }
    } else {
      int32_t field = 0, targetPage = 0;
      double x = 0, y = 0;
      if (CoverLinkGet(CoverLinkChoiceLink(id - kFirstLinkChoice), &field, &targetPage, &x, &y) != 1) return 1;
      n.targetField = static_cast<int16_t>(field);
      n.targetPage = static_cast<int16_t>(targetPage);
      n.x = x;
      n.y = y;
    }
    // Followed as a Boolean element's link, without a device search.
    n.physical = false;
    return LinkTargetGo();
  }
  if (n.pick > 0 && (n.pickType == kBusWireType || n.pickType == kBooleanType)) return LinkTargetGo();
  if (n.pick <= 0 || !ConnectReadAt(n.pick)) return 0;
  const logicalnodes::PageConnect picked = logicalnodes::CurrentPageConnect();
  if (picked.targetField < 0 || picked.targetField > 255 || picked.targetPage < 1 || picked.targetPage > 512) return 0;
  const Place first = GroupPlaceAt(n.pick);
  const int32_t startPage = CurrentFieldState().pageNumber;
  const int32_t startField = CurrentProjectSettings().currentField;
  const bool repairs = FieldUnit().fieldWritable != 0;
  const bool otherField = picked.targetField > 0 && picked.targetField != startField;
  // Across fields each end shows the name of the other's field.
  const std::string startName = otherField ? FieldName(startField) : std::string();
  const std::string pickedFieldText = otherField ? ConnectFieldText(n.pick) : std::string();
  if (otherField) {
    if (SwitchNavigationField(picked.targetField, 1) != 0) {
      SwitchNavigationField(startField, 0);
      return 1;
    }
  }
  PageGo(picked.targetPage);
  int32_t partner = FindPageConnectByNumber(picked.targetNumber);
  if (partner == 0) {
    const int32_t pages = PageList().currentCount;
    for (int32_t page = 1; page <= pages && partner == 0; ++page) {
      if (page == picked.targetPage) continue;
      PageGo(page, true);
      partner = FindPageConnectByNumber(picked.targetNumber);
    }
  }
  auto backToStart = [&]() {
    if (otherField) SwitchNavigationField(startField, 0);
    PageGo(startPage);
    return CursorTo(first.x, first.y);
  };
  const auto ask = [&](int32_t text, int32_t buttons) {
    return ModuleMessageBox(ModuleMainWindow(), text + (otherField ? kOtherFieldText : 0), "", kQuestionIcon, buttons);
  };
  if (partner == 0) {
    MessageBeep(0);
    PageGo(picked.targetPage);
    // A target in a named field, this one too, is asked of as another field's.
    const int32_t missing = kPartnerMissing + (picked.targetField > 0 ? kOtherFieldText : 0);
    if (ModuleMessageBox(ModuleMainWindow(), missing, "", kQuestionIcon, kYesNo) == IDNO) return 1;
    return backToStart();
  }
  const Place second = GroupPlaceAt(partner);
  const int32_t partnerPage = CurrentFieldState().pageNumber;
  if (!LayerInUse(second.layer) && ask(kPartnerLayer, kYesNo) != IDNO) return backToStart();
  if (!ConnectReadAt(partner)) MessageBeep(0);
  const logicalnodes::PageConnect other = logicalnodes::CurrentPageConnect();
  if (other.targetNumber != picked.ownNumber || (other.targetField != 0 && other.targetField != startField)) {
    if (ask(kPartnerDisagrees, kYesNo) != IDNO) return backToStart();
    return CursorTo(picked.targetX, picked.targetY);
  }
  // The partner must point at the picked connect, and the picked connect at the partner.
  const bool partnerFieldStale = otherField && ConnectFieldText(partner) != startName;
  if (!Same(other.targetX, first.x) || !Same(other.targetY, first.y) || other.targetPage != startPage ||
      partnerFieldStale) {
    MessageBeep(0);
    if (repairs)
      ConnectRewrite(partner, static_cast<int16_t>(startPage), first.x, first.y, true,
                     partnerFieldStale ? startName.c_str() : nullptr);
  }
  const std::string partnerName = otherField ? FieldName(picked.targetField) : std::string();
  const bool pickedFieldStale = otherField && pickedFieldText != partnerName;
  if (!Same(picked.targetX, second.x) || !Same(picked.targetY, second.y) || picked.targetPage != partnerPage ||
      pickedFieldStale) {
    if (!repairs) {
      MessageBeep(0);
    } else {
      // The picked end is brought up to date where it lies, and the partner shown again.
      const bool elsewhere = otherField || partnerPage != startPage;
      if (otherField && SwitchNavigationField(startField, 1) != 0) {
        SwitchNavigationField(picked.targetField, 0);
        return CursorTo(second.x, second.y);
      }
      if (elsewhere) PageGo(startPage);
      const int32_t again = FindPageConnectByNumber(picked.ownNumber);
      if (again) {
        MessageBeep(0);
        ConnectRewrite(again, static_cast<int16_t>(partnerPage), second.x, second.y, !elsewhere,
                       pickedFieldStale ? partnerName.c_str() : nullptr);
      }
      if (otherField) {
        if (SwitchNavigationField(picked.targetField, 1) != 0) {
          SwitchNavigationField(startField, 0);
          return CursorTo(first.x, first.y);
        }
      }
      if (elsewhere) PageGo(partnerPage);
    }
  }
  return CursorTo(second.x, second.y);
}

int32_t LinkNavigate(int32_t id) {
  Navigation().pick = kLinkTablePick;
  return NavigateToConnection(id);
}
