// The box of a communication device generated from the circuit diagrams: a filled head,
// the outline, two separator lines and three texts (the first line, the type, the
// designation), grouped with the device's "TinyApparat" item.
#include <string>

#include "db_elem_group.h"
#include "baydevices/tiny_apparat.h"
#include "frame/geometry.h"
#include "grafik_record.h"
#include "record_api.h"
#include "stores/designations.h"
#include "work_area.h"

using namespace modulekit;

namespace baydevices {

namespace {

constexpr double kRowHeight = 5.0;
constexpr double kTextX = 0.5;

void HeadWrite() {
  const BrushAttrib brush{2, 6, 13, 0};
  const LineAttrib none{0, 0, 0};
  const double points[8] = {0, 0, 0, 2 * kRowHeight, kTinyApparatBoxWidth, 2 * kRowHeight, kTinyApparatBoxWidth, 0};
  SetBrush(&brush);
  SetLine(&none, 4, points);
  record_write(REC_FILLED_POLYLINE);
}

void LinesWrite() {
  const LineAttrib outline{0, 0, 4};
  WorkPolylineRectangle(&outline, 0, 0, kTinyApparatBoxWidth, kTinyApparatBoxHeight);
  WorkPolylineWrite(0, 0);
  // Each write moves the points it writes: the separators at y 5 and y 10.
  const LineAttrib separator{0, 0, 0};
  WorkPolylineAddPoint(&separator, 0, 0);
  WorkPolylineAddPoint(nullptr, kTinyApparatBoxWidth, 0);
  WorkPolylineWrite(0, kRowHeight);
  WorkPolylineWrite(0, kRowHeight);
}

void TextsWrite(const TinyApparatItem& item) {
  TextAttrib attrib{};
  attrib.alignment = 3;
  attrib.width = 1.75;
  attrib.height = 4.0;
  attrib.color = 2;
  TextRecordWrite(&attrib, kTextX, 12.5, 0, MAX_RECORD_TEXT_CHARS, item.firstLine);
  attrib.color = 0;
  attrib.bold = 1;
  TextRecordWrite(&attrib, kTextX, 7.5, 0, MAX_RECORD_TEXT_CHARS, item.typeText);
  char prefix[2] = "";
  AppendDevicePrefix(prefix);
  const std::string designation = std::string(item.designation) + prefix + item.deviceName;
  TextRecordWrite(&attrib, kTextX, 2.5, 0, MAX_RECORD_TEXT_CHARS, designation.c_str());
}

}  // namespace

void BuildTinyApparatusGraphic(const CommunicationDeviceEntry& entry) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  const TinyApparatItem item = TinyApparatMake(entry);
  HeadWrite();
  LinesWrite();
  TextsWrite(item);
  DbElemHeaderReset();
  JellDataAppend(kTinyApparatItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  const double frame[4] = {0, 0, kTinyApparatBoxWidth, kTinyApparatBoxHeight};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(kGeneratedCommunicationGroupName, "", "");
  const CommunicationGroupData data{entry.apparatus, entry.field, 1};
  JellDataAppend(kCommunicationGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
  RecordsToDbElem(kCommunicationDeviceGraphicType);
  DrawingDataAdress(1);
}

}  // namespace baydevices
