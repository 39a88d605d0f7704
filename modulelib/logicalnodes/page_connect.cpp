// The page-connect element: its records written for an angle, the element built in the
// paste buffer with its block and numbers, pasted, and read back from the drawing.
#include "logicalnodes/page_connect.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "identify.h"
#include "moduleentry/page_grid.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

// What a record that never held the settings gives: the arrow 3 deep and 3 wide, the
// reference text 1.5 beyond its tip.
constexpr double kDefaultDepth = 3.0, kDefaultHalfHeight = 1.5, kDefaultReference = 1.5;
constexpr double kFieldTextRise = 2.5;
constexpr int32_t kReferenceAnchor = 3, kFieldAnchor = 5;

double Positive(double value, double fallback) { return value > 0 && std::isfinite(value) ? value : fallback; }

TextAttrib ConnectTextAttrib() {
  TextAttrib a = CurrentProjectSettings().pageConnectText;
  if (!(a.height > 0)) a.height = 2.5;
  if (!(a.width > 0)) a.width = 1.25;
  return a;
}

void TextWrite(const TextAttrib& attrib, double x, double y, const char* text, int32_t graphicType) {
  const size_t n = strnlen(text, MAX_RECORD_TEXT_CHARS);
  if (n == 0) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(n), position, text);
  const int32_t kept = SetWriteGrafikType(graphicType);
  record_write(REC_TEXT);
  SetWriteGrafikType(kept);
}

double Sign(double angle) {
  const double direction = PageConnectAngleNormal(-angle);
  return direction >= 120.0 && direction <= 300.0 ? -1.0 : 1.0;
}

// A drawing point in the connect's own coordinates (tip at 0,0, arrow along +x).
void ToLocal(double x, double y, const double reference[3], double* lx, double* ly) {
  const double a = -reference[2] * M_PI / 180.0;
  const double dx = x - reference[0], dy = y - reference[1];
  *lx = dx * std::cos(a) - dy * std::sin(a);
  *ly = dx * std::sin(a) + dy * std::cos(a);
}

}  // namespace

PageConnect& CurrentPageConnect() {
  static PageConnect c{};
  return c;
}

PageConnectGraphic& CurrentPageConnectGraphic() {
  static PageConnectGraphic g{};
  return g;
}

double Rounded3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return std::strtod(text, nullptr);
}

void RoundTo3Decimals(double& value) { value = Rounded3(value); }

double PageConnectAngleNormal(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360.0;
  if (angle < 0.1 || angle > 359.9) return 0.0;
  for (double axis : {90.0, 180.0, 270.0})
    if (angle >= axis - 0.9 && angle <= axis + 0.1) return axis;
  return angle;
}

void PageConnectGraphicReset() {
  PageConnectGraphic& g = CurrentPageConnectGraphic();
  g = PageConnectGraphic{};
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  g.nameAttrib = settings.pageConnectNameText;
  if (!(g.nameAttrib.height > 0)) g.nameAttrib = ConnectTextAttrib();
  g.nameOffsetX = settings.pageConnectNameOffsetX;
  g.nameOffsetY = settings.pageConnectNameOffsetY;
}

int32_t PageConnectRead() {
  PageConnect& c = CurrentPageConnect();
  c = PageConnect{};
  PageConnectGraphicReset();
  PageConnect stored{};
  if (JellOlvAdat_Nev(kPageConnectName, reinterpret_cast<uint8_t*>(&stored), sizeof stored) !=
          static_cast<int32_t>(sizeof stored) ||
      std::strncmp(stored.version, kPageConnectVersion, sizeof stored.version) != 0)
    return 0;
  c = stored;
  c.targetX = Rounded3(c.targetX);
  c.targetY = Rounded3(c.targetY);
  return 1;
}

int32_t PageConnectGraphicRead(int32_t address) {
  PageConnectGraphicReset();
  PageConnectGraphic& g = CurrentPageConnectGraphic();
  if (address < 0 || get_record_type(address) != REC_GROUP_START) return 0;
  SetIndentJel(address);
  set_record_adress(address);
  // The read walks inside the group from its start, where a walk that arrived there
  // would be: in the group. The caller's own group state comes back afterwards.
  ApplDllVezMu* host = ModuleHost();
  const int32_t inGroup = host ? host->InGroupFlag : 0, groupStart = host ? host->GroupStartAddress : 0;
  if (host) {
    host->InGroupFlag = 1;
    host->GroupStartAddress = address;
  }
  record_data_read(REC_GROUP_START);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  int32_t found = 0;
  while (found != 7) {
    const uint8_t type = next_record(252, 1);
    if (type == 0 || type == REC_GROUP_END || type == REC_GROUP_START) break;
    const int32_t graphicType = GetGrafikType();
    if (type == REC_POLYLINE && graphicType == kPageConnectArrowType && !(found & 1)) {
      record_data_read(REC_POLYLINE);
      LineAttrib line{};
      int32_t count = 0;
      double points[2 * MAX_WORK_POINTS];
      GetLine(&line, &count, points);
      g.symbolColour = static_cast<int16_t>(line.color);
      found |= 1;
    } else if (type == REC_TEXT && (graphicType == kPageConnectNameType || graphicType == kPageConnectFieldType)) {
      record_data_read(REC_TEXT);
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char text[MAX_RECORD_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, text);
      double lx = 0, ly = 0;
      ToLocal(position[0], position[1], reference, &lx, &ly);
      RoundTo3Decimals(lx);
      RoundTo3Decimals(ly);
      if (graphicType == kPageConnectNameType && !(found & 2)) {
        std::snprintf(g.nameText, sizeof g.nameText, "%.*s", count, text);
        attrib.angle = PageConnectAngleNormal(attrib.angle - reference[2]);
        g.nameAttrib = attrib;
        g.nameOffsetX = lx;
        g.nameOffsetY = ly * Sign(reference[2]);
        found |= 2;
      } else if (graphicType == kPageConnectFieldType && !(found & 4)) {
        std::snprintf(g.fieldText, sizeof g.fieldText, "%.*s", count, text);
        attrib.angle = 0;
        g.fieldAttrib = attrib;
        g.fieldX = lx;
        g.fieldY = ly;
        found |= 4;
      }
    }
  }
  set_record_adress(address);
  if (host) {
    host->InGroupFlag = inGroup;
    host->GroupStartAddress = groupStart;
  }
  return found;
}

void PageConnectReferenceText(const PageConnect& c, char* out, size_t size) {
  if (c.kind == kPageConnectNotConnected || c.targetPage == 0 ||
      (c.kind == kPageConnectOtherField && c.targetField == 0)) {
    std::snprintf(out, size, "%s", "?\?/?\?");
    return;
  }
  char text[64] = {};
  FormatPageGridReference(c.targetPage, c.targetX, c.targetY, text);
  std::snprintf(out, size, "%s", text);
}

void PageConnectGraphicWrite(double angle) {
  const PageConnect& c = CurrentPageConnect();
  const PageConnectGraphic& g = CurrentPageConnectGraphic();
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const double d = Positive(settings.pageConnectDepth, kDefaultDepth);
  const double h = Positive(settings.pageConnectHalfHeight, kDefaultHalfHeight);
  const double r = Positive(settings.pageConnectReference, kDefaultReference);
  LineAttrib line = settings.pageConnectLine;
  if ((g.flags & kGraphicFromWire) && (c.options & kPageConnectColourFollows) && g.wireColour >= 0 && g.wireColour < 8)
    line.color = g.wireColour;
  const double arrow[6] = {-d, h, 0, 0, -d, -h};
  SetLine(&line, 3, arrow);
  const int32_t kept = SetWriteGrafikType(kPageConnectArrowType);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(kept);
  const double s = Sign(angle);
  TextAttrib text = ConnectTextAttrib();
  text.angle = 0;
  if (c.kind != kPageConnectOpen) {
    char reference[64] = {};
    PageConnectReferenceText(c, reference, sizeof reference);
    text.alignment = kReferenceAnchor;
    TextWrite(text, r, 0, reference, kPageConnectReferenceType);
  }
  if (g.fieldText[0] && c.kind != kPageConnectSameField) {
    text.alignment = kFieldAnchor;
    TextWrite(text, 0, kFieldTextRise * s, g.fieldText, kPageConnectFieldType);
  }
  if (g.nameText[0]) TextWrite(g.nameAttrib, g.nameOffsetX, g.nameOffsetY * s, g.nameText, kPageConnectNameType);
}

void PageConnectBuild(double angle) {
  PageConnect& c = CurrentPageConnect();
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  PageConnectGraphicWrite(angle);
  DbElemHeaderReset();
  std::memset(c.version, 0, sizeof c.version);
  std::memcpy(c.version, kPageConnectVersion, sizeof kPageConnectVersion);
  if (c.kind == kPageConnectNotConnected || c.kind == kPageConnectOpen ||
      (c.kind == kPageConnectOtherField && c.targetField == 0)) {
    c.targetField = 0;
    c.targetPage = 0;
    c.targetX = c.targetY = 0;
    c.targetNumber = 0;
  } else if (c.kind == kPageConnectSameField) {
    c.targetField = 0;
  }
  c.targetX = Rounded3(c.targetX);
  c.targetY = Rounded3(c.targetY);
  JellDataAppend(kPageConnectName, reinterpret_cast<const uint8_t*>(&c), sizeof c);
  const double frame[4] = {-1, -1, 1, 1};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kPageConnectName, "", "");
  RecordsToDbElem(kPageConnectGroupType);
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START) continue;
    uint8_t* head = set_record_adress(get_record_adress(1002));
    if (head) {
      std::memcpy(head + offsetof(DbElemHeader, code2), &c.ownNumber, sizeof c.ownNumber);
      std::memcpy(head + offsetof(DbElemHeader, code2) + 4, &c.targetNumber, sizeof c.targetNumber);
    }
    break;
  }
  DrawingDataAdress(1);
}

int32_t PageConnectPaste(int32_t screen, int32_t layer, double x, double y, double angle) {
  PastePlaceElementAt(layer, x, y, angle, screen != 0);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  // The pasted group went to the drawing's end: the last connect there.
  int32_t pasted = 0;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == kPageConnectGroupType) pasted = get_record_adress(1002);
  return pasted;
}

void PageConnectGroupNumbers(int32_t address, int32_t* own, int32_t* target) {
  *own = *target = 0;
  const uint8_t* head = address < 0 ? nullptr : set_record_adress(address);
  if (!head) return;
  std::memcpy(own, head + offsetof(DbElemHeader, code2), sizeof *own);
  std::memcpy(target, head + offsetof(DbElemHeader, code2) + 4, sizeof *target);
}

}  // namespace logicalnodes
