// The field areas of a single-line page and the check of their identifiers.
#include "checks/field_identifier_check.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base/belix_settings.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "iec/voltage_levels.h"
#include "line_draw.h"
#include "base/monoline_module_state.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFieldCaption = 106, kPageCaption = 101;
constexpr int32_t kPageLabel = 449;                         // electrical label text
constexpr int32_t kLayerLabel = 340, kTextLabel = 331;      // graphic base caption texts
constexpr size_t kTextShown = 127;
constexpr int kLocationKind = 3, kLocationFlagKind = 6;
constexpr uint32_t kMarkColour = 0xffff;
constexpr int8_t kScreenAndVirtual = 3;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
void LocationWrite(const char* start, double x, double y, int32_t locationFlag);
std::string PageStart();

int32_t LayerNumber(const char* utf8) {
  const int32_t index = LayerIndexByName(cp1250::FromUtf8(utf8).c_str());
  return index >= 0 ? index + 1 : -1;
}

int32_t LayerNumberStored(const char* name) {
  const int32_t index = LayerIndexByName(name);
  return index >= 0 ? index + 1 : -1;
}

// A caption of the graphic base's resource library, or its built-in form.
std::string GraphicBaseCaption(int32_t id, const char* fallback) {
  char text[64] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance &&
      LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text) > 0)
    return text;
  return cp1250::FromUtf8(fallback);
}

std::string LayerNameOf(int32_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord || layer < 1 || layer > LAYER_COUNT) return "";
  return Bounded(host->DrawingSettingsRecord->Layers.Names[layer - 1], LAYER_NAME_SIZE);
}

void TextFindingWrite(const PageFieldFinding& f, int32_t locationFlag) {
  ErrorListAddMessage(f.id, -1, 0, 0);
  char line[256];
  std::snprintf(line, sizeof line, "  %s '%s'", GraphicBaseCaption(kLayerLabel, "Réteg:").c_str(),
                LayerNameOf(f.layer).c_str());
  HibaNaplo(kErrorContinuation, line);
  std::snprintf(line, sizeof line, "  %s '%s'", GraphicBaseCaption(kTextLabel, "Szöveg:").c_str(),
                f.text.substr(0, kTextShown).c_str());
  HibaNaplo(kErrorContinuation, line);
  LocationWrite(PageStart().c_str(), f.x, f.y, locationFlag);
}

bool LetterIn(char letter, const char* letters) { return letter != 0 && std::strchr(letters, letter) != nullptr; }

void LetterFindingWrite(int32_t mode, int32_t field) {
  const FieldTitleTable& titles = ProjectFieldTitles();
  ErrorListAddMessage(mode == 1 ? kFieldLetterBelix : kFieldLetterOther, -1, 0, 0);
  char line[256];
  std::snprintf(line, sizeof line, "   %s=%s, %s, %s", SingleLineDefaultText(kFieldCaption),
                Bounded(ProjectFieldNames().designation[field], sizeof ProjectFieldNames().designation[field]).c_str(),
                Bounded(titles.title[field], sizeof titles.title[field]).c_str(),
                Bounded(titles.title2[field], sizeof titles.title2[field]).c_str());
  HibaNaplo(kErrorContinuation, line);
  HibaNaplo(kErrorContinuation, mode == 1 ? "      (=Dxx, =Exx, =Hxx, =Jxx, =Kxx, =Mxx, =Nxx)"
                                          : "      (=Bxx, =Cxx, =Dxx, =Exx, =Fxx, =Gxx, =Hxx, =Jxx, =Kxx, =Lxx, "
                                            "=Mxx, =Nxx)");
}

// A location line of the page: "   Lap 3.lap.. " or a vertex's "     (n.) ", then the point.
void LocationWrite(const char* start, double x, double y, int32_t locationFlag) {
  const int32_t page = CurrentFieldState().pageNumber;
  char where[192];
  int n = std::snprintf(where, sizeof where, "%s", start);
  n += std::snprintf(where + n, sizeof where - static_cast<size_t>(n), "[X=%6.2f", x);
  std::snprintf(where + n, sizeof where - static_cast<size_t>(n), ", Y=%6.2f]", y);
  ErrorListAddLocation(where, locationFlag ? kLocationFlagKind : kLocationKind, FieldUnit().currentField,
                       locationFlag ? 1 : 0, page, x, y);
}

std::string PageStart() {
  char label[32] = "Lap";
  ElSysString(kPageLabel, label, sizeof label);
  char start[96];
  std::snprintf(start, sizeof start, "   %s %i.%s ", label, static_cast<int>(CurrentFieldState().pageNumber),
                SingleLineDefaultText(kPageCaption));
  return start;
}

// The field's caption line and where its identifier stands.
void MarkWrite(int32_t field, GeoPoint at, int32_t locationFlag) {
  char line[128];
  std::snprintf(line, sizeof line, "   %s=%s", SingleLineDefaultText(kFieldCaption),
                Bounded(ProjectFieldNames().designation[field], sizeof ProjectFieldNames().designation[field]).c_str());
  HibaNaplo(kErrorContinuation, line);
  LocationWrite(PageStart().c_str(), at.x, at.y, locationFlag);
}

void AreaFindingWrite(const PageFieldFinding& f, int32_t locationFlag) {
  ErrorListAddMessage(f.id, -1, 0, 0);
  MarkWrite(f.field, {f.x, f.y}, locationFlag);
  if (f.id == kContourShared) MarkWrite(f.otherField, f.otherAt, locationFlag);
  for (size_t i = 0; i < f.vertices.size(); ++i) {
    char start[32];
    std::snprintf(start, sizeof start, "     (%i.) ", static_cast<int>(i) + 1);
    LocationWrite(start, f.vertices[i].x, f.vertices[i].y, locationFlag);
  }
}

// Every traced outline drawn in the marking colour on the screen.
void OutlinesDraw() {
  PageFieldRewind();
  int32_t index = 0;
  int count = 0;
  std::vector<GeoPoint> vertices(256);
  while (WorkerKeepRunning() && PageFieldNext(&index, nullptr, &count, vertices.data(), nullptr, nullptr)) {
    if (count < 2) continue;
    DrawColorsSetAll(kMarkColour);
    std::vector<double> points;
    for (int i = 0; i < count; ++i) points.insert(points.end(), {vertices[i].x, vertices[i].y});
    const LineAttrib attrib{2, 3, 0};
    SetLine(&attrib, count, points.data());
    LineDraw(kScreenAndVirtual);
    SetDrawLight();
  }
}

}  // namespace

PageFieldLayers FieldBoundaryLayersOfMode(int32_t mode) {
  PageFieldLayers layers;
  // A text of 17 characters, its "=" counted, is too long.
  layers.longestIdentifier = 15;
  if (mode == 1) {
    for (const char* prefix : {"120kV-os ", "30-20-10kV-os ", "6-3-0,4kV-os "}) {
      layers.outlines.push_back(LayerNumber((std::string(prefix) + "mező határ").c_str()));
      layers.identifiers.push_back(LayerNumber((std::string(prefix) + "tervjel").c_str()));
    }
  } else if (mode == 2) {
    layers.outlines = {LayerNumber("Mező határvonalak")};
    layers.identifiers = {LayerNumber("Mező azonosítók")};
  } else {
    const SingleLineModuleState& m = SingleLineModule();
    layers.outlines = {LayerNumberStored(m.iecLayerNames[0])};
    layers.identifiers = {LayerNumberStored(m.iecLayerNames[1])};
  }
  return layers;
}

bool FieldDesignationPermitted(int32_t mode, int32_t field) {
  if (field < 0 || field >= kFieldSlots - 1) return false;
  const char letter = ProjectFieldNames().designation[field][0];
  if (mode == 1) return LetterIn(letter, "DEHJKMN");
  if (mode == 2) return LetterIn(letter, "BCDEFGHJKLMNT");
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kIecOptionBit) && IecBayTableWorking().bay[field].levelNumber > 0;
}

void FieldBoundariesCollect(int32_t report, int32_t locationFlag) {
  std::vector<PageFieldFinding> findings;
  FieldOutlineScan(PageEvaluation(), FieldBoundaryLayersOfMode(utilitymode::UtilityMode().mode), report != 0, findings);
  if (!report) return;
  for (const PageFieldFinding& f : findings) TextFindingWrite(f, locationFlag);
}

void FieldIdentifierCheck(int32_t locationFlag) {
  PageFieldListClear();
  OutlineSegmentsClear();
  FieldBoundariesCollect(1, locationFlag);
  if (!WorkerKeepRunning()) return;
  PageFieldEvaluation& e = PageEvaluation();
  OutlineSegmentsSplit(e);
  if (!WorkerKeepRunning()) return;
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(e, findings);
  for (const PageFieldFinding& f : findings) AreaFindingWrite(f, locationFlag);
  if (!WorkerKeepRunning()) return;
  const int32_t mode = utilitymode::UtilityMode().mode;
  PageFieldRewind();
  int32_t field = 0;
  while (PageFieldNext(&field, nullptr, nullptr, nullptr, nullptr, nullptr)) {
    if (!WorkerKeepRunning()) return;
    if (!FieldDesignationPermitted(mode, field)) LetterFindingWrite(mode, field);
  }
  if (BelixSettings().Graphics) OutlinesDraw();
}
