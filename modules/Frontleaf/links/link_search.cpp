// The link search: the text parsed, the field and page changed, the view and the cursor
// put on the target.
#include "links/link_search.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "links/cover_links.h"
#include "message_box.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char kLinkSearch[] = "LinkSearch";
constexpr size_t kFieldsStart = 11;
constexpr int32_t kInvalidFieldMessage = 1504;
constexpr uint8_t kCoverPageKind = 1;
constexpr int32_t kDockedPanelBits = 0x8001;

// The next field from `at`: at most `width` characters up to a blank or the end; `at`
// moves past the blank that ends it.
std::string NextField(const std::string& text, size_t& at, size_t width) {
  if (at >= text.size()) return "";
  const size_t blank = text.find(' ', at);
  const size_t end = blank == std::string::npos ? text.size() : blank;
  std::string field = text.substr(at, std::min(end - at, width));
  at = blank == std::string::npos ? text.size() : blank + 1;
  return field;
}

int TitleBlockLocation(int field) {
  if (field < 1 || field > 255) return 0;
  return ProjectFieldNames().titleBlockField[field - 1];
}

// The shared field change with the cover page's page kind and its links; false when the
// target field could not be opened (the previous one is open again).
bool FieldChange(int16_t field, int32_t page) {
  FieldUnitState& unit = FieldUnit();
  FieldStateRecord& state = CurrentFieldState();
  const int old = CurrentProjectSettings().currentField;
  const int oldLocation = TitleBlockLocation(old);
  const int32_t oldPage = state.pageNumber;
  state.changed = 1;
  PageNumberRegister(state.pageNumber);
  FieldStateSave(state);
  if (unit.fieldOpen) DataBaseUnitClose(unit.unit);
  unit.fieldOpen = 0;
  HWND main = ModuleMainWindow();
  if (CurrentFieldOpen(main, field) != 0) {
    CurrentFieldOpen(main, old);
    return false;
  }
  FieldStateRecord& opened = CurrentFieldState();
  opened.changed = 0;
  opened.pageKind = kCoverPageKind;
  FieldDataNameUpgrade(unit.unit);
  Places().records.clear();
  PlacesRead(opened.placeNumber, opened.placeMark);
  BusWireDataRead();
  CoverLinksLoad("CURRENT-COVER", field);
  PageCountsLoad();
  LoadPlanDataList();
  if (TitleBlockLocation(field) != oldLocation || page != oldPage) {
    StampFileLoad(opened.pageKind, page, 1);
    opened.changed = 1;
  }
  return true;
}

}  // namespace

LinkSearchPoint& LinkSearchPointLast() {
  static LinkSearchPoint point;
  return point;
}

LinkSearchTarget LinkSearchParse(const char* text) {
  LinkSearchTarget t;
  if (!text || !std::strstr(text, kLinkSearch)) return t;
  t.found = true;
  const std::string s(text);
  size_t at = kFieldsStart;
  t.field = static_cast<int16_t>(std::atoi(NextField(s, at, 3).c_str()));
  t.page = std::atoi(NextField(s, at, 4).c_str());
  t.x = std::atof(NextField(s, at, 6).c_str());
  t.y = std::atof(NextField(s, at, 6).c_str());
  return t;
}

void LinkSearchPosition(const char* text) {
  if (!text || !text[0]) {
    MessageBeep(0);
    return;
  }
  SetMessageText(text);
  MessageLine(32000, nullptr);
  const LinkSearchTarget target = LinkSearchParse(text);
  if (!target.found) return;
  LinkSearchPointLast() = {target.x, target.y};
  HWND main = ModuleMainWindow();
  if (target.field < 1 || target.field > 255) {
    const Ell* ell = ModuleEll();
    VolmarkBoxQuestion(main, ell ? ell->ResourceInstance : nullptr, kInvalidFieldMessage, "", 16, 0);
    return;
  }
  bool changed = false;
  if (target.field != CurrentProjectSettings().currentField) {
    if (!FieldChange(target.field, target.page)) return;
    changed = true;
  }
  FieldStateRecord& state = CurrentFieldState();
  if (target.page != state.pageNumber || !changed) CurrentPageSet(target.page);
  // With the side panel docked the drawing area starts right of it.
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  if (host && base && (host->SystemOptionBits & kDockedPanelBits) == kDockedPanelBits &&
      base->WindowRect[0] <= host->SidePanelWidth)
    base->WindowRect[0] += host->SidePanelWidth;
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&target.x, &target.y, &px, &py);
  POINT cursor{px, py};
  ClientToScreen(main, &cursor);
  SetCursorPos(cursor.x, cursor.y);
}
