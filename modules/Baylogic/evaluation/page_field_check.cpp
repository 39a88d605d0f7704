// The fields of a single-line page and the check log lines of the evaluation.
#include "evaluation/page_field_check.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "baylogic_frame.h"
#include "drawing_settings_record.h"
#include "evaluation/check_log.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/letter_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "work_area.h"

namespace {

constexpr size_t kTextShown = 127;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string LayerName(int32_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord || layer < 1 || layer > LAYER_COUNT) return "";
  return Bounded(host->DrawingSettingsRecord->Layers.Names[layer - 1], LAYER_NAME_SIZE);
}

int CurrentPage() { return CurrentFieldState().pageNumber; }

PageFieldLayers EvaluationFieldLayers() {
  return {EvaluationLayerOfPage(kLayerFieldOutlines), EvaluationLayerOfPage(kLayerFieldIdentifiers)};
}

// The two lines naming a field and where its identifier stands.
void FieldAt(int field, GeoPoint at, int page, int kind) {
  CheckFieldLine(field);
  CheckLocation(CheckPagePart(page) + CheckPointText(at.x, at.y), kind, page, at.x, at.y);
}

void VerticesLog(const std::vector<GeoPoint>& vertices, int page, int kind) {
  for (size_t i = 0; i < vertices.size(); ++i)
    CheckLocation(CheckVertexPart(static_cast<int>(i) + 1) + CheckPointText(vertices[i].x, vertices[i].y), kind, page,
                  vertices[i].x, vertices[i].y);
}

void TextFindingLog(const PageFieldFinding& f, int page, int kind) {
  CheckMessage(f.id);
  CheckLine("  " + std::string(CheckLabelText(CheckLabel::kLayer)) + " '" + LayerName(f.layer) + "'");
  CheckLine("  " + std::string(CheckLabelText(CheckLabel::kText)) + " '" + f.text.substr(0, kTextShown) + "'");
  std::string place = CheckPagePart(page);
  place.pop_back();
  CheckLocation(place + CheckPointText(f.x, f.y), kind, page, f.x, f.y);
}

void VoltageFindingLog(const PageFieldFinding& f) {
  const FieldTitleTable& titles = ProjectFieldTitles();
  CheckMessage(f.id);
  CheckLine("   " + std::string(CheckFieldLabel()) + "=" + CheckFieldIdentifier(f.field) + ", " +
            Bounded(titles.title[f.field], sizeof titles.title[f.field]) + ", " +
            Bounded(titles.title2[f.field], sizeof titles.title2[f.field]));
  CheckLine("      (=Bxx, =Cxx, =Dxx, =Exx, =Fxx, =Gxx, =Hxx, =Jxx, =Kxx, =Lxx, =Mxx, =Nxx)");
}

void FindingLog(const PageFieldFinding& f, int page, int kind) {
  switch (f.id) {
    case kFieldNameUnknown:
    case kFieldTextUnmarked:
    case kFieldTextTooLong:
      TextFindingLog(f, page, kind);
      return;
    case kFieldWithoutVoltage:
      VoltageFindingLog(f);
      return;
    case kContourShared:
      CheckMessage(f.id);
      FieldAt(f.field, {f.x, f.y}, page, kind);
      FieldAt(f.otherField, f.otherAt, page, kind);
      VerticesLog(f.vertices, page, kind);
      return;
    default:   // not closed, open, no contour: only the first two list their vertices
      CheckMessage(f.id);
      FieldAt(f.field, {f.x, f.y}, page, kind);
      VerticesLog(f.vertices, page, kind);
  }
}

}  // namespace

int32_t EvaluationLayerOfPage(EvaluationLayer layer) {
  const int32_t index = LayerIndexByName(BaylogicModule().layerNames[layer]);
  return index >= 0 ? index + 1 : -1;
}

void PageFieldFindingsLog(const std::vector<PageFieldFinding>& findings, int page, int errorFlag) {
  for (const PageFieldFinding& f : findings) FindingLog(f, page, CheckLocationKind(errorFlag));
}

void FieldOutlineScan(int report, int errorFlag) {
  std::vector<PageFieldFinding> findings;
  FieldOutlineScan(PageEvaluation(), EvaluationFieldLayers(), report != 0, findings);
  PageFieldFindingsLog(findings, CurrentPage(), errorFlag);
}

void PageFieldsEvaluate(int errorFlag) {
  PageFieldListClear();
  OutlineSegmentsClear();
  FieldOutlineScan(1, errorFlag);
  PageFieldEvaluation& e = PageEvaluation();
  OutlineSegmentsSplit(e);
  std::vector<PageFieldFinding> findings;
  BuildFieldContours(e, findings);
  const int page = CurrentPage();
  PageFieldFindingsLog(findings, page, errorFlag);
  for (const PageField& f : e.fields) {
    if (!WorkerKeepRunning()) return;
    if (IecBayTableWorking().bay[f.index].levelNumber > 0) continue;
    PageFieldFinding finding{kFieldWithoutVoltage, f.at.x, f.at.y};
    finding.field = f.index;
    VoltageFindingLog(finding);
  }
}

void SingleLineLogDevice(int* found, int32_t messageId, double x, double y, double angle, int page, int errorFlag) {
  const ApparatusRecord& r = Apparatus().record;
  CheckMessage(messageId);
  std::string line = std::string(CheckLabelText(CheckLabel::kDevice)) + "=";
  std::string field;
  if (r.place > 0) FieldSignAppend(field, r.place - 1, 0);
  char place[64] = "";
  if (r.place > 0) PlaceSignText(1, r.place, r.rail, place);
  line += field + place + "-" + Bounded(r.designation, sizeof r.designation) + "   " +
          CheckLabelText(CheckLabel::kText) + " " + Bounded(r.typeText, sizeof r.typeText);
  if (r.typeNumber > 0) {
    line += "; " + std::string(CheckLabelText(CheckLabel::kType)) + ": ";
    const std::string type = Bounded(r.nominal, sizeof r.nominal);
    bool first = true;
    for (size_t start = 0; start <= type.size();) {
      size_t end = type.find('\t', start);
      if (end == std::string::npos) end = type.size();
      const std::string part = type.substr(start, end - start);
      if (!part.empty() && part[0] != '?') {
        line += (first ? "" : "; ") + part;
        first = false;
      }
      start = end + 1;
    }
  }
  CheckLine(line);
  if (page >= 0) {
    char angleText[32];
    std::snprintf(angleText, sizeof angleText, ", Fi=%6.2f]", angle);
    std::string point = CheckPointText(x, y);
    point.pop_back();
    CheckLocation(CheckPagePart(page) + point + angleText, CheckLocationKind(errorFlag), page, x, y);
  }
  if (found) *found = 1;
}

void SingleLineLogPolyline(int* found, int32_t messageId, int busbar, int layerIndex, int errorFlag) {
  const int page = CurrentPage();
  CheckMessage(messageId);
  CheckPageLine(page);
  if (busbar >= 0 && busbar < 255) {
    const BusWireRecord& wires = FieldRecords().busWires;
    CheckLine("   " + std::string(CheckLabelText(CheckLabel::kBusbar)) + ": " +
              Bounded(wires.name[busbar], sizeof wires.name[busbar]));
  }
  CheckLine("   " + std::string(CheckLabelText(CheckLabel::kLayer)) + ": " + LayerName(layerIndex + 1));
  CheckLine("   " + std::string(CheckLabelText(CheckLabel::kPoint)) + ":");
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  std::vector<GeoPoint> vertices;
  for (int32_t i = 0; i < count && i < MAX_WORK_POINTS; ++i) vertices.push_back({points[2 * i], points[2 * i + 1]});
  VerticesLog(vertices, page, CheckLocationKind(errorFlag));
  if (found) *found = 1;
}
