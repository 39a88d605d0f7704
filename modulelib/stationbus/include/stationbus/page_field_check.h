// The fields of a single-line page as the station-bus evaluation finds them, with what
// it finds wrong written into the check log: the layers of the page looked up by the
// module's layer names, the field outlines and identifier texts, the contours of the
// fields and their voltage levels.
#pragma once

#include <cstdint>
#include <vector>

#include "iec/page_fields.h"

namespace stationbus {

// The module's evaluation layers, in the order of their names (module strings 24501-).
enum EvaluationLayer {
  kLayerFieldOutlines,
  kLayerFieldIdentifiers,
  kLayerDevices,
  kLayerBusbars,
  kLayerWires,
  kLayerBusbarDots,
  kLayerWireDots,
  kLayerUnidentifiedSymbols,
  kLayerCommunicationDevices,
};
// The drawing's layer (1-255 as records carry it) of the evaluation layer, -1 none.
int32_t EvaluationLayerOfPage(EvaluationLayer layer);

// The findings of the field scan and of the contours, each with its detail and location
// lines, on the page.
void PageFieldFindingsLog(const std::vector<modulelib::PageFieldFinding>& findings, int page, int errorFlag);

// The outline lines and identifier texts of the current drawing into the page's lists;
// an identifier of no field is reported only with `report`.
void FieldOutlineScan(int report, int errorFlag);
// The page's fields found anew, with their contours; a field without a voltage level in
// its bay entry is reported. Ends early when the user stops the run.
void PageFieldsEvaluate(int errorFlag);

}  // namespace stationbus
