// Page connector targets and the designation texts of connection ends.
#include "raster/connections/page_connector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base_state.h"
#include "raster/connections/page_wire.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "win32_user.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr uint32_t kOccupiedBit = 1u << 0;
constexpr uint32_t kConnectionPointBit = 1u << 16;
constexpr uint32_t kOriginBit = 1u << 17;

// The connector's label texts are the cell's raster point labels: erased and removed.
void ConnectorLabelsErase(int column, int row) {
  char first[kPointLabelChars + 1], second[kPointLabelChars + 1];
  RasterPointLabels(column, row, first, second, 0, 1, 1, 0, 3);
}

uint32_t Word(int plane, int column, int row) { return static_cast<uint32_t>(logical::LogicalWord(plane, column, row)); }

// A designation character counts when, read as a signed byte, it is above a blank.
bool CharacterSet(char c) { return static_cast<int8_t>(c) > 32; }

void AppendBounded(std::string& out, const char* text, size_t limit) {
  for (size_t i = 0; i < limit && text[i]; ++i) out += text[i];
}

}  // namespace

uint32_t PageConnectTargetWord(int field, int page, int column, int row) {
  return (static_cast<uint32_t>(field) & 0x7Fu) | ((static_cast<uint32_t>(page) & 0x1FFu) << 7) |
         ((static_cast<uint32_t>(column) & 0xFFu) << 16) | ((static_cast<uint32_t>(row) & 0xFFu) << 24);
}

PageConnectTarget PageConnectTargetOf(int column, int row) {
  const uint32_t number = Word(4, column, row);
  PageConnectTarget target;
  target.field = static_cast<int>(number & 0x7F) + ((Word(2, column, row) & kConnectorFieldHighBit) ? 128 : 0);
  target.page = static_cast<int>((number >> 7) & 0x1FF);
  target.column = static_cast<int>((number >> 16) & 0xFF);
  target.row = static_cast<int>(number >> 24);
  return target;
}

bool IsPageConnectorCell(int column, int row) {
  const uint32_t flags = Word(1, column, row);
  return (flags & kOccupiedBit) && (flags & kOriginBit) && logical::LogicalCellKind(column, row) == logical::kKindPageConnector;
}

void SetPageConnectTarget(int column, int row, int field, int page, int targetColumn, int targetRow) {
  int32_t* link = logical::LogicalWordRef(2, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!link || !number) return;
  uint32_t bits = static_cast<uint32_t>(*link);
  if (bits & kConnectorLabelsBit) ConnectorLabelsErase(column, row);
  bits &= 0x1FFFFu;
  if (field >= 128) bits |= kConnectorFieldHighBit;
  *link = static_cast<int32_t>(bits);
  *number = static_cast<int32_t>(PageConnectTargetWord(field, page, targetColumn, targetRow));
  logical::LogicalPageMarkChanged();
}

int PageConnectTargetPrepare(int column, int row) {
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  jump.field = jump.page = -1;
  jump.x = jump.y = 0;
  const uint32_t flags = Word(1, column, row);
  if (!(flags & kOccupiedBit) || !(flags & kOriginBit) || logical::LogicalCellKind(column, row) != logical::kKindPageConnector) return 0;
  if (Word(4, column, row) == 0 || (Word(2, column, row) & kConnectorLeaveBit)) return 0;
  const PageConnectTarget target = PageConnectTargetOf(column, row);
  // A connector marked as a connection point must not lead anywhere.
  if ((flags & kConnectionPointBit) || target.page == 0 || target.column == 0) return 1;
  jump.field = target.field;
  jump.page = target.page;
  if (target.field != 0) GridCellToPoint(target.column, target.row, &jump.x, &jump.y);
  double point[8] = {};
  GetPoint(point);
  jump.viewX = point[0];
  jump.viewY = point[1];
  jump.command = 0;
  return 1;
}

void ConnectionEndLabelCompose(int column, int row, char* text, const char* partnerPlaceText, int partnerField) {
  partnerField = std::clamp(partnerField, 0, 254);
  const std::string saved(text, strnlen(text, 128));
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  const std::string partnerFieldText = prefix + std::string(FieldDesignation(partnerField));
  std::string out;
  if (AlwaysFieldDesignation()) {
    out = partnerFieldText + partnerPlaceText;
  } else {
    if (std::clamp(logical::LogicalCellPlaceField(column, row), 0, 254) != partnerField) out = partnerFieldText;
    int rail = 0;
    const int place = logical::LogicalCellPlaceNumber(column, row, nullptr, &rail);
    char own[64] = "";
    PlaceSignText(1, place, rail, own);
    if (std::strcmp(own, partnerPlaceText) != 0) out += partnerPlaceText;
  }
  out += saved;
  std::snprintf(text, 128, "%s", out.c_str());
}

void TerminalDesignationText(char* stripText, char* terminalText, int place, int terminal, int rail, int nameFlags,
                             int suffix, const char* name) {
  std::memset(stripText, 0, 18);
  std::memset(terminalText, 0, 10);
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  rail = std::clamp(rail, 1, 62);
  const PlaceStore& places = Places();
  const int placeCount = std::min<int>(places.count, static_cast<int>(places.records.size()));
  place = std::clamp(place, 1, std::max(placeCount, 1));
  const PlaceRecord* record = place <= placeCount ? &places.records[place - 1] : nullptr;

  std::string strip;
  if (CharacterSet(settings.designationChars[2])) strip += settings.designationChars[2];
  if (record) {
    const char* stripName = record->stripName[rail - 1];
    // The name ends at its first control character or blank; letters of the code page
    // above 127 belong to it.
    for (size_t i = 0; i < 16 && static_cast<uint8_t>(stripName[i]) > 32; ++i) strip += stripName[i];
  }
  std::snprintf(stripText, 18, "%s", strip.c_str());

  std::string text;
  if (CharacterSet(settings.designationChars[3])) text += settings.designationChars[3];
  if (nameFlags != 0) {
    AppendBounded(text, name ? name : "", 4);
    if (!(nameFlags & 0x10)) {
      std::snprintf(terminalText, 10, "%s", text.c_str());
      return;
    }
  } else if (terminal != 0) {
    text += std::to_string(terminal + (record ? record->railValue[rail - 1] : 0));
  } else {
    text += "?";
  }
  if (suffix > 0 && settings.designationOption) {
    if (static_cast<int8_t>(settings.designationChar1) > 0) text += settings.designationChar1;
    if (static_cast<int8_t>(settings.designationChar2) > 0)
      text += static_cast<char>(settings.designationChar2 + suffix - 1);
  }
  std::snprintf(terminalText, 10, "%s", text.c_str());
}

PickedConnector& CurrentPickedConnector() {
  static PickedConnector picked;
  return picked;
}

void PickedConnectorRead(int column, int row) {
  PickedConnector& picked = CurrentPickedConnector();
  picked.column = column;
  picked.row = row;
  picked.page = CurrentFieldState().pageNumber;
  picked.number = logical::LogicalCellElementNumber(column, row);
  picked.rotation = static_cast<int>((Word(1, column, row) >> 18) & 3);
  picked.targetField = PageConnectTargetOf(column, row).field;
  if (const BaseState* state = ModuleBaseState()) {
    picked.viewX = state->PointHistory[0];
    picked.viewY = state->PointHistory[1];
  }
}

void LeaveMarkWrite(int column, int row, int field) {
  int32_t* link = logical::LogicalWordRef(2, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!link || !number) return;
  uint32_t bits = static_cast<uint32_t>(*link) & ~(0x1FFE0000u | kConnectorLabelsBit | kConnectorFieldHighBit);
  if (field > 127) bits |= kConnectorFieldHighBit;
  bits |= kConnectorLeaveBit;
  *link = static_cast<int32_t>(bits);
  *number = static_cast<int32_t>(static_cast<uint32_t>(field) & 0x7Fu);
  logical::LogicalPageMarkChanged();
}

void PageConnectTargetClear(int column, int row) {
  int32_t* link = logical::LogicalWordRef(2, column, row);
  int32_t* number = logical::LogicalWordRef(4, column, row);
  if (!link || !number) return;
  *number = 0;
  *link = static_cast<int32_t>(static_cast<uint32_t>(*link) & 0x1FFFFu);
  logical::LogicalPageMarkChanged();
}

void ConnectorDialogAnchors(int column, int row, POINT* after, POINT* before) {
  double x = 0, y = 0;
  int32_t px = 0, py = 0;
  GridCellToPoint(column + 1, row + 1, &x, &y);
  DrawingToWindowPoint(x, y, &px, &py);
  if (after) *after = POINT{px, py};
  GridCellToPoint(column - 1, row - 1, &x, &y);
  DrawingToWindowPoint(x, y, &px, &py);
  if (before) *before = POINT{px, py};
}

POINT ConnectorDialogPlace(const RECT& client, POINT after, POINT before, SIZE dialog) {
  POINT at{after.x, after.y};
  if (after.x + dialog.cx > client.right) at.x = before.x - dialog.cx;
  if (after.y + dialog.cy > client.bottom) at.y = before.y - dialog.cy;
  return at;
}

void DialogBesideConnector(HWND dialog, POINT after, POINT before) {
  HWND main = ModuleMainWindow();
  RECT client{}, frame{};
  GetClientRect(main, &client);
  GetWindowRect(dialog, &frame);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  POINT at = ConnectorDialogPlace(client, after, before, size);
  // Kept within the screens' bounds, then taken to screen coordinates.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = GetSystemMetrics(SM_CXMAXTRACK), bottom = GetSystemMetrics(SM_CYMAXTRACK);
  if (at.x + size.cx > right) at.x = right - size.cx;
  if (at.y + size.cy > bottom) at.y = bottom - size.cy;
  if (at.x < left) at.x = left;
  if (at.y < top) at.y = top;
  ClientToScreen(main, &at);
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace raster
