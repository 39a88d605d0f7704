// The raster point input and its position echo.
#include "raster/wires/raster_point_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "raster/base/module_texts.h"
#include "raster/base/module_run.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "logical/logical_page.h"
#include "message_box.h"
#include "point_input.h"
#include "status_line.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "toolbar_state.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/jump_target.h"
#include "raster/wires/page_links.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr double kStep = 5.0;

// The point-input settings a raster input replaces, put back at its end.
struct SavedPointInput {
  int32_t polar = 0;
  int32_t userOrigin = 0;
  int32_t originGrid = 0;
  uint8_t mode = 0;
  double stepX = 0, stepY = 0;
  double angle = 0;
};
SavedPointInput& Saved() {
  static SavedPointInput saved;
  return saved;
}

int32_t ColumnOf(double x) { return std::clamp(static_cast<int32_t>(x / kStep), 0, logical::kLogicalColumns - 1); }
int32_t RowOf(double y) { return std::clamp(49 - static_cast<int32_t>(y / kStep), 0, logical::kLogicalRows - 1); }

const uint8_t* Settings() { return ModuleSettingsRecord(); }
// A designation character counts only above a blank, read as a signed byte.
char DesignationChar(size_t offset, char unset) {
  const uint8_t* s = Settings();
  const int8_t c = s ? static_cast<int8_t>(s[offset]) : 0;
  return c > 32 ? static_cast<char>(c) : unset;
}
bool DesignationSet(size_t offset) { return DesignationChar(offset, 0) != 0; }

void Append(std::string& out, const char* text, size_t most = 0xFFFF) {
  const size_t n = std::min(std::strlen(text), most);
  out.append(text, n);
}
void AppendFormat(std::string& out, const char* format, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

const PlaceRecord* Place(int32_t number) {
  const PlaceStore& places = Places();
  if (number < 1 || number > places.count) number = 1;
  return static_cast<size_t>(number) <= places.records.size() ? &places.records[number - 1] : nullptr;
}

void BusWireName(std::string& out, int32_t links, int32_t place) {
  out += '[';
  const int32_t index = ((links >> 8) & 0xFF) - 1;
  if (index >= 0 && index < kBusWires && place < 255) Append(out, FieldRecords().busWires.name[index], 10);
  out += ']';
}

void TerminalText(std::string& out, int32_t column, int32_t row, const PlaceRecord* place, int32_t rail) {
  const uint32_t content = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const uint32_t numbers = static_cast<uint32_t>(logical::LogicalWord(4, column, row));
  const int32_t type = (content >> 3) & 0x1F;
  if (type == 0 || type == 1) {
    out += " -";
    Append(out, CircuitTextGet(type == 0 ? kTextJunction : kTextScrewJunction));
    out += " -";
    return;
  }
  const int32_t number = (content >> 8) & 0x3FF;
  const int32_t strip = rail > 0 ? rail - 1 : static_cast<int32_t>((content >> 18) & 0x3F);
  const bool brackets = !(content & 4);
  if (brackets) out += '(';
  out += DesignationChar(9, ' ');
  if (place && strip >= 0 && strip < kPlaceRails) Append(out, place->stripName[strip], 16);
  if (brackets) out += ')';
  out += DesignationChar(10, ' ');
  const uint32_t label = static_cast<uint32_t>(logical::LogicalWord(5, column, row));
  const bool labelled = label != 0;
  if (labelled) {
    if ((label & 0xFF) == 16) {
      AppendFormat(out, "%-4i", static_cast<int32_t>(label >> 16));
    } else {
      char chars[5] = {};
      std::memcpy(chars, &label, 4);
      out += chars;
    }
    out += '[';
  }
  const int32_t offset = place && strip >= 0 && strip < kPlaceRails ? place->railValue[strip] : 0;
  if (number == 0) {
    const uint8_t* s = Settings();
    char placeholder[4] = {};
    if (s) std::memcpy(placeholder, s + 933, 3);
    out += placeholder;
  } else {
    AppendFormat(out, "%-4i", labelled ? number : number + offset);
  }
  if (labelled) out += ']';
  const int32_t fields[] = {static_cast<int32_t>((numbers >> 7) & 0x7F), static_cast<int32_t>((numbers >> 21) & 0x7F),
                            static_cast<int32_t>(numbers & 0x7F), static_cast<int32_t>((numbers >> 14) & 0x7F)};
  const char* names[] = {"R1", "R2", "S1", "S2"};
  for (int32_t i = 0; i < 4; ++i)
    if (fields[i] > 0) out += names[i];
}

void ConnectorText(std::string& out, int32_t column, int32_t row, int32_t links) {
  const uint32_t numbers = static_cast<uint32_t>(logical::LogicalWord(4, column, row));
  const int32_t field = static_cast<int32_t>(numbers & 0x7F) + ((static_cast<uint32_t>(links) >> 31) ? 128 : 0);
  const int32_t page = (numbers >> 7) & 0x1FF;
  const int32_t targetColumn = (numbers >> 16) & 0xFF;
  const int32_t targetRow = (numbers >> 24) & 0xFF;
  const bool fieldConnector = (links >> 29) & 1;
  const int32_t current = FieldUnit().currentField;
  char reference[32] = {};
  if (page == 0 && targetColumn == 0 && field == 0) {
    Append(out, CircuitTextGet(kTextModule16));
    out += "??";
    out += "/??";
  } else if (!fieldConnector && (field == 0 || field == current)) {
    Append(out, CircuitTextGet(kTextModule16));
    logical::CrossReferenceText(page, targetColumn, targetRow, reference);
    out += reference;
  } else {
    char head[64];
    std::snprintf(head, sizeof head, "---> %s(%2i.): =", CircuitTextGet(kTextModule19), field);
    out += head;
    if (field >= 1 && field <= 254) Append(out, ProjectFieldNames().designation[field - 1], 16);
    if (!fieldConnector) {
      out += ": ";
      logical::CrossReferenceText(page, targetColumn, targetRow, reference);
      out += reference;
    }
  }
  out += ')';
  const int32_t element = logical::CellContentElement(logical::LogicalWord(3, column, row));
  const int32_t other = (static_cast<uint32_t>(links) >> 17) & 0xFFF;
  char tail[64];
  if (!fieldConnector) std::snprintf(tail, sizeof tail, " [%i->%i]", element, other);
  else if ((links >> 30) & 1) std::snprintf(tail, sizeof tail, " [%i->%s]", element, CircuitTextGet(kTextModule37));
  else std::snprintf(tail, sizeof tail, " [%i]", element);
  out += tail;
}

void CableMarkText(std::string& out, int32_t column, int32_t row, int32_t part) {
  Append(out, CircuitTextGet(kTextModule15));
  const uint32_t numbers = static_cast<uint32_t>(logical::LogicalWord(4, column, row));
  const int32_t cable = (numbers >> 15) & 0x3FF;
  char letters[8] = {};
  if (numbers & 2) NumberToLetterCode((numbers >> 3) & 0x3F, 1, letters, sizeof letters);
  else if (const uint8_t* s = Settings()) std::memcpy(letters, s + 822, 3);
  if (cable == 0) {
    out += letters;
  } else {
    out += '(';
    out += letters;
    out += ')';
    AppendFormat(out, " %i", cable);
  }
  out += '/';
  const int32_t core = logical::LogicalCellCoreNumber(column, row);
  if (core != 0) {
    AppendFormat(out, "%-2i", core);
  } else if (const uint8_t* s = Settings()) {
    char placeholder[3] = {};
    std::memcpy(placeholder, s + 826, 2);
    out += placeholder;
  }
  if (part == logical::kKindCableMark1) {
    out += " -";
    Append(out, CircuitTextGet(kTextModule38));
  }
  out += ')';
}

void ElementText(std::string& out, int32_t column, int32_t row, int32_t flags) {
  const int32_t content = logical::LogicalWord(3, column, row);
  const int32_t part = logical::CellContentPart(content);
  const int32_t element = logical::CellContentElement(content);
  if (part == logical::kKindFieldName || part == logical::kKindBusWireLabel) {
    Append(out, CircuitTextGet(part == logical::kKindFieldName ? kTextModule12 : kTextModule13), 60);
    return;
  }
  if (part == logical::kKindPageConnector) return ConnectorText(out, column, row, logical::LogicalWord(2, column, row));
  if (part == logical::kKindCableMark1 || part == logical::kKindCableMark2) return CableMarkText(out, column, row, part);
  char buffer[64];
  if (part == 0 && element != 0) {
    std::snprintf(buffer, sizeof buffer, "[%s=%i]", CircuitTextGet(kTextSymbol), element);
    out += buffer;
  } else if (part == 0) {
    out += '[';
    Append(out, CircuitTextGet(kTextBox));
    out += ']';
  } else {
    Append(out, CircuitTextGet(kTextModule14));
    std::snprintf(buffer, sizeof buffer, "%-4i", element);
    std::string number = buffer;
    number.erase(number.find_last_not_of(' ') + 1);
    out += number;
    AppendFormat(out, "/%-2i", part);
  }
  if (flags & kCellConnectionPoint) Append(out, CircuitTextGet(kTextConnection));
  if (flags & 0x20000) Append(out, CircuitTextGet(kTextReference));
  if (content & kContentOutline) out += '|';
  out += ')';
}

}  // namespace

void SnapToLogicalRaster(double* x, double* y) {
  const int32_t column = ColumnOf(*x), row = RowOf(*y);
  *x = kStep * column;
  *y = kStep * (49 - row);
}

void StartRasterPointInput(RubberBandProc rubber, int32_t promptId, HINSTANCE instance, int32_t stepFlags,
                           int32_t arrowsOnly) {
  (void)arrowsOnly;  // the base's point input takes no keyboard filter
  if (BaseState* state = ModuleBaseState()) {
    SavedPointInput& saved = Saved();
    saved.polar = state->PolarDisplay;
    saved.userOrigin = state->OrthoOn;
    saved.originGrid = state->OrthoViewTurned;
    saved.mode = state->PointMod;
    saved.stepX = state->GridStepX;
    saved.stepY = state->GridStepY;
    saved.angle = state->OrthoAngle;
    state->PolarDisplay = 0;
    state->OrthoOn = 0;
    state->OrthoViewTurned = 0;
    state->PointMod = 1;
    state->GridStepX = kStep;
    state->GridStepY = kStep;
  }
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CoordinateTextProc = AramutPozicioEcho;
    host->CommandClearedHook = AramutRePoint;
  }
  PointInputModEcho(1);
  ProcessItem(Point, rubber, promptId, instance, stepFlags);
}

bool ElectricalRasterMode(const ApplDllVezMu& host) {
  return host.GorgetoKerekZoom != 0 && (host.MouseModeBits & 1) != 0;
}

void AramutRePoint(void) {
  ApplDllVezMu* host = ModuleHost();
  const bool rasterMode = host && ElectricalRasterMode(*host);
  if (host) {
    // In the electrical raster mode the echo is the module's for as long as it runs.
    if (!rasterMode && host->CoordinateTextProc == AramutPozicioEcho) host->CoordinateTextProc = nullptr;
    if (host->CommandClearedHook == AramutRePoint) host->CommandClearedHook = nullptr;
  }
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const SavedPointInput& saved = Saved();
  state->PolarDisplay = saved.polar;
  state->OrthoOn = saved.userOrigin;
  state->OrthoViewTurned = saved.originGrid;
  state->PointMod = saved.mode;
  state->GridStepX = saved.stepX;
  state->GridStepY = saved.stepY;
  state->OrthoAngle = saved.angle;
  PointInputModEcho(saved.mode);
  if (!rasterMode) OrigoPointPaint(saved.userOrigin, saved.polar);
}

void RasterGridReferenceText(double x, double y, char* out) {
  const int32_t column = ColumnOf(x), row = RowOf(y);
  std::snprintf(out, 17, "   %2i   ,   .   ", column / 5 + 1);
  const int32_t o = column % 5 - 2;
  if (o <= -1) out[2] = '-';
  if (o == -2) out[0] = '-';
  if (o >= 1) out[5] = '+';
  if (o == 2) out[7] = '+';
  out[12] = static_cast<char>('A' + row / 5);
  const int32_t p = row % 5 - 2;
  if (p <= -1) out[11] = '-';
  if (p == -2) out[9] = '-';
  if (p >= 1) out[13] = '+';
  if (p == 2) out[15] = '+';
  const uint8_t* s = Settings();
  if (!s || !(s[12] & 2)) return;
  int32_t c = 0, r = 0;
  PointToGridCell(x, y, &c, &r);
  std::snprintf(out + 16, 7, " (%c,%c)", '1' + c / 10, 'A' + (r + 2) / 10);
}

void BuildPositionEchoText(double x, double y, char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  if (!CircuitRun().started || !logical::LogicalPageReady()) return;
  int32_t column = 0, row = 0;
  PointToGridCell(x, y, &column, &row);
  const int32_t flags = logical::LogicalWord(1, column, row);
  const int32_t links = logical::LogicalWord(2, column, row);
  const int32_t placeNumber = (flags >> 2) & 0xFF;
  const int32_t rail = (flags >> 10) & 0x3F;
  const PlaceRecord* place = Place(placeNumber);
  std::string text;
  if (place && DesignationSet(8)) {
    const int32_t field = place->field ? place->field : 1;
    if (field - 1 != logical::LogicalPage().pageFieldIndex) {
      text += DesignationChar(7, ' ');
      if (field <= kFieldSlots) Append(text, ProjectFieldNames().designation[field - 1], 16);
    }
  }
  text += DesignationChar(8, ' ');
  if (place) Append(text, place->name, 16);
  if (rail > 0 && place) {
    text += DesignationChar(11, '/');
    Append(text, place->railName[rail - 1], 16);
  }
  if (flags & 2) text += "(|)";
  bool connected = false;
  const int32_t left = logical::LogicalWord(2, column - 1, row), above = logical::LogicalWord(2, column, row - 1);
  if (links & kLinkBusWire) BusWireName(text, links, placeNumber);
  else if ((left & kLinkBusWire) && !(left & kLinkBusWireVertical)) BusWireName(text, left, placeNumber);
  else if ((above & kLinkBusWire) && (above & kLinkBusWireVertical)) BusWireName(text, above, placeNumber);
  else connected = RasterFirstLink(column, row) != 0;
  if ((flags & kCellConnectionPoint) && !(flags & 1)) TerminalText(text, column, row, place, rail);
  else if (flags & 1) ElementText(text, column, row, flags);
  if (connected) text += " (___)";
  if ((links & 0x20) && Settings() &&
      SettingsFlagTest(*reinterpret_cast<ProjectSettingsRecord*>(ModuleSettingsRecord()), 0))
    text += " {-potencial-}";
  AppendLinkEchoText(x, y, text);
  std::snprintf(out, size, "%s", text.c_str());
}

void AppendLinkEchoText(double x, double y, std::string& text) {
  int32_t field = 0, page = 0;
  double tx = x, ty = y;
  if (!raster::FindLinkAt(CurrentFieldState().pageNumber, &tx, &ty, &field, &page)) return;
  text += " Link ---> ";
  char part[96];
  if (field >= 1 && field <= 254 && field != FieldUnit().currentField) {
    std::snprintf(part, sizeof part, "%s(%2i.): =", CircuitTextGet(kTextModule19), field);
    text += part;
    Append(text, ProjectFieldNames().designation[field - 1], 16);
    text += ") ";
  }
  std::snprintf(part, sizeof part, "%s%i. X=%.1f, Y=%.1f)", CircuitTextGet(kTextModule16), page, tx, ty);
  text += part;
  ConnectionJumpTarget& jump = CurrentJumpTarget();
  jump.field = field;
  jump.page = page;
  jump.x = tx;
  jump.y = ty;
  if (field >= 1 && field <= 255 && page >= 1)
    if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kMenuJumpEntry;
}

void AramutPozicioEcho(int32_t kind, double x, double y, char* text1, char* text2, char* text3) {
  if (kind == 1 || kind == 2) {
    if (text1) RasterGridReferenceText(x, y, text1);
    if (text2) std::snprintf(text2, 16, "(%3i,%3i)", static_cast<int32_t>(x), static_cast<int32_t>(y));
    return;
  }
  if (text3) BuildPositionEchoText(x, y, text3, COORDINATE_ECHO_TEXT_SIZE);
}

void RasterPickStart(int32_t button, int32_t promptId, int32_t stepFlags, CommandStepProc step) {
  ProcessClear();
  StartRasterPointInput(nullptr, promptId, ModuleResourceInstance(), stepFlags, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  PressedToolBar(button);
  CommandProcessing();
}

void RasterAreaStart(int32_t button, RubberBandProc rubber, int32_t firstPrompt, int32_t secondPrompt,
                     CommandStepProc step) {
  ProcessClear();
  StartRasterPointInput(nullptr, firstPrompt, ModuleResourceInstance(), 1, 0);
  StartRasterPointInput(rubber, secondPrompt, ModuleResourceInstance(), 1, 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  PressedToolBar(button);
  CommandProcessing();
}

namespace {

// The graphic base's idle prompt, shown when a pick step ends: a text of the host's own
// resources, not of the module's.
void HostDonePromptShow() {
  constexpr int32_t kDoneMessage = 114;
  const ApplDllVezMu* host = ModuleHost();
  MessageLine(kDoneMessage, host ? host->BaseResourceInstance : nullptr);
}

}  // namespace

bool RasterAreaTaken(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
  double history[8] = {};
  const int status = GetPoint(history);
  ProcessClear();
  HostDonePromptShow();
  if (status != 1) {
    EnabledToolBarAll();
    return false;
  }
  int a = 0, b = 0, c = 0, d = 0;
  PointToGridCell(history[2], history[3], &a, &b);
  PointToGridCell(history[0], history[1], &c, &d);
  if (a > c) std::swap(a, c);
  if (b > d) std::swap(b, d);
  *x1 = a;
  *y1 = b;
  *x2 = c;
  *y2 = d;
  return true;
}

bool RasterPickedCell(int32_t button, int32_t* column, int32_t* row, double* x, double* y) {
  constexpr uint8_t kStatusPoint = 1;
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  HostDonePromptShow();
  if (status != kStatusPoint) {
    EnabledToolBarAll();
    return false;
  }
  PressedToolBar(button);
  PointToGridCell(history[0], history[1], column, row);
  if (x) *x = history[0];
  if (y) *y = history[1];
  return true;
}

void LastEnteredPointSet(double x, double y) {
  if (BaseState* state = ModuleBaseState()) {
    state->PointHistory[0] = x;
    state->PointHistory[1] = y;
  }
}

void MouseCursorToPoint(double x, double y) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  HWND work = host->ActiveWindowRef && *host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  POINT point{px, py};
  ClientToScreen(work, &point);
  SetCursorPos(point.x, point.y);
}

}  // namespace raster
