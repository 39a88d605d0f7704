// The fields of a single-line page and the check log lines of the evaluation.
#include "stationbus/page_field_check.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "stationbus/check_log.h"
#include "frame/worker.h"
#include "iec/voltage_levels.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr size_t kTextShown = 127;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int CurrentPage() { return CurrentFieldState().pageNumber; }

// Lines and texts of the drawing's first layer are taken as outlines and identifiers too.
PageFieldLayers EvaluationFieldLayers() {
  return {{1, EvaluationLayerOfPage(kLayerFieldOutlines)}, {EvaluationLayerOfPage(kLayerFieldIdentifiers)}};
}

// The two lines naming a field and where its identifier stands.
void FieldAt(int field, GeoPoint at, int page, int kind) {
  CheckFieldLine(field);
  CheckLocation(CheckPagePart(page) + CheckPointText(at.x, at.y), kind, page, at.x, at.y);
}

void TextFindingLog(const PageFieldFinding& f, int page, int kind) {
  CheckMessage(f.id);
  CheckLine("  " + std::string(CheckLabelText(CheckLabel::kLayer)) + " '" + CheckLayerName(f.layer) + "'");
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
      CheckVerticesLog(f.vertices, page, kind);
      return;
    default:   // not closed, open, no contour: only the first two list their vertices
      CheckMessage(f.id);
      FieldAt(f.field, {f.x, f.y}, page, kind);
      CheckVerticesLog(f.vertices, page, kind);
  }
}

}  // namespace

int32_t EvaluationLayerOfPage(EvaluationLayer layer) {
  const int32_t index = LayerIndexByName(EvaluationTextsOfModule().layerNames[layer]);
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

}  // namespace stationbus
