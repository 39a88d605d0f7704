// Test support: a single-line page drawn record by record on named layers (field
// boundaries, identifiers, bus bars, wires, connection points, device groups), and the
// module's error log of a check read back.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "error_log_file.h"
#include "frame/module_shell.h"
#include "frame/monoline_frame.h"
#include "record_api.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "work_area.h"

// Names layer `number` (1-255) of the drawing, given in UTF-8.
inline void PageLayerName(int32_t number, const char* utf8) {
  LayerTable& layers = modulekit::ModuleHost()->DrawingSettingsRecord->Layers;
  std::snprintf(layers.Names[number - 1], sizeof layers.Names[number - 1], "%s", cp1250::FromUtf8(utf8).c_str());
  layers.States[number - 1] = 1;
}

inline void PagePolyline(std::initializer_list<double> points, int32_t layer, int32_t graphicType = 0) {
  const LineAttrib attrib{0, 1, 0};
  std::vector<double> p(points);
  SetActiveWriteLayer(layer);
  SetWriteGrafikType(graphicType);
  SetLine(&attrib, static_cast<int32_t>(p.size() / 2), p.data());
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

inline void PageRectangle(double left, double bottom, double right, double top, int32_t layer) {
  PagePolyline({left, bottom, right, bottom, right, top, left, top, left, bottom}, layer);
}

inline void PageText(const char* utf8, double x, double y, int32_t layer) {
  const std::string text = cp1250::FromUtf8(utf8);
  TextAttrib attrib{};
  attrib.height = 2.5;
  attrib.width = 1.5;
  const double at[2] = {x, y};
  SetActiveWriteLayer(layer);
  SetText(&attrib, static_cast<int32_t>(text.size()), at, text.c_str());
  record_write(REC_TEXT);
}

inline void PagePoint(double x, double y, int32_t layer) {
  SymbolAttrib attrib{};
  attrib.sizeX = attrib.sizeY = 1;
  const double at[2] = {x, y};
  SetActiveWriteLayer(layer);
  const double angle = 0.0;
  SetSymbol(&attrib, at, &angle);
  record_write(REC_SYMBOL);
}

// A device's group standing at (x, y) whose placement data say it was placed at
// (placedX, placedY), as a paste that moved it leaves it: every record drawn so far
// becomes the group, so a page draws its device first.
inline void PageDeviceGroupPlacedAt(int32_t device, double x, double y, double placedX, double placedY,
                                    int32_t layer) {
  SetActiveWriteLayer(layer);
  PagePolyline({x, y, x + 4, y}, layer);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet("Q", "", "");
  const double frame[4] = {x, y, x + 4, y + 4};
  const double reference[3] = {x, y, 0.0};
  DbElemFrameSet(frame, reference);
  const modulelib::SingleLinePlacementData placing{placedX, placedY, 0.0, device, 0, 0, 0, 0, 0, modulelib::kSymbolSingleLine};
  JellDataAppend(modulelib::kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
  SetActiveWriteLayer(layer);
  RecordsToDbElem(modulelib::kBoundSingleLineGroup);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
}

// A device's group at its placement.
inline void PageDeviceGroup(int32_t device, double x, double y, int32_t layer) {
  PageDeviceGroupPlacedAt(device, x, y, x, y, layer);
}

// A single-line symbol placed without a device, its group drawn the same way: symbol
// `symbol` of the single-line symbol database, drawn under `name` (UTF-8).
inline void PageStraySymbol(int32_t symbol, const char* name, double x, double y, int32_t layer) {
  SetActiveWriteLayer(layer);
  PagePolyline({x, y, x + 4, y}, layer);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet(cp1250::FromUtf8(name).c_str(), "", "");
  const double frame[4] = {x, y, x + 4, y + 4};
  const double reference[3] = {x, y, 0.0};
  DbElemFrameSet(frame, reference);
  modulelib::SymbolGroupItem item{};
  item.kind = modulelib::kSymbolSingleLine;
  item.number = symbol;
  JellDataAppend(modulelib::kSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  SetActiveWriteLayer(layer);
  RecordsToDbElem(modulelib::kUnboundSingleLineGroup);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
}

// The module's captions as its start loads them: the field caption and the page word.
inline void SingleLineCaptionsLoad() {
  SingleLineModuleState& m = SingleLineModule();
  for (int i = 0; i < 30; ++i) {
    if (kSingleLineDefaultTextIds[i] == 101) std::snprintf(m.defaultTexts[i], sizeof m.defaultTexts[i], "lap..");
    if (kSingleLineDefaultTextIds[i] == 106)
      std::snprintf(m.defaultTexts[i], sizeof m.defaultTexts[i], "%s", cp1250::FromUtf8("Mező:..").c_str());
  }
}

// Field `index` (0-253) of the project, in use, with its name and title.
inline void ProjectField(int index, const char* name, const char* title = "") {
  modulekit::ProjectState().projectOpen = 1;
  modulekit::ProjectFieldTitles().flag[index] = 2;
  std::snprintf(modulekit::ProjectFieldNames().designation[index], sizeof modulekit::ProjectFieldNames().designation[index], "%s", name);
  std::snprintf(modulekit::ProjectFieldTitles().title[index], sizeof modulekit::ProjectFieldTitles().title[index], "%s",
                cp1250::FromUtf8(title).c_str());
}

// The error log that the body writes, in UTF-8: the project "Proba" lies in C:\Data\,
// `folder` is its ".All" folder on the test drive.
inline std::string CheckLogOf(const std::string& folder, const std::function<void()>& body) {
  std::filesystem::create_directories(folder);
  modulekit::FieldProject() = modulekit::FieldProjectState{};
  std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(modulekit::FieldProject().projectName, "Proba");
  return cp1250::ToUtf8(ErrorLogWritten("Ellenorzes", "Teszt", folder + "/Ellenorzes.txt", body));
}
