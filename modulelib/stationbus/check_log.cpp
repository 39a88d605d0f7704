// The check log lines of the single-line evaluation.
#include "stationbus/check_log.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace stationbus {

namespace {

constexpr int kLocationFlagKind = 6, kLocationKind = 3;

}  // namespace

CheckLogContext& CheckLog() {
  static CheckLogContext context;
  return context;
}

EvaluationTexts& EvaluationTextsOfModule() {
  static EvaluationTexts texts;
  return texts;
}

const char* CheckFieldLabel() { return EvaluationTextsOfModule().fieldLabel; }
const char* CheckPageWord() { return EvaluationTextsOfModule().pageWord; }

const char* CheckLabelText(CheckLabel label) {
  // In the order of `CheckLabel`.
  static const char* const kLabels[] = {"Lap",         "Réteg"_cp,    "Szöveg"_cp, "Pontok"_cp,
                                        "Gyűjtősín"_cp, "Készülék"_cp, "Típus"_cp,  "Elem"_cp,
                                        "Szimbólum"_cp, "Ismeretlen"};
  return kLabels[static_cast<int>(label)];
}

std::string CheckFieldIdentifier(int field) {
  const CheckLogContext& c = CheckLog();
  if (field < 0 || field > 254) return "";
  const char* names = c.fieldNames ? c.fieldNames : ProjectFieldNames().designation[0];
  const size_t stride = c.fieldNames ? static_cast<size_t>(c.fieldNameStride) : sizeof ProjectFieldNames().designation[0];
  const char* name = names + stride * static_cast<size_t>(field);
  return std::string(name, strnlen(name, 17));
}

std::string CheckLayerName(int32_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord || layer < 1 || layer > LAYER_COUNT) return "";
  const char* name = host->DrawingSettingsRecord->Layers.Names[layer - 1];
  return std::string(name, strnlen(name, LAYER_NAME_SIZE));
}

std::string CheckPointText(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "[X=%6.2f, Y=%6.2f]", x, y);
  return text;
}

std::string CheckPlacementText(double x, double y, double angle) {
  char text[96];
  std::snprintf(text, sizeof text, "[X=%6.2f, Y=%6.2f, Fi=%6.2f]", x, y, angle);
  return text;
}

std::string CheckPagePart(int page) {
  return "   " + std::string(CheckLabelText(CheckLabel::kPage)) + " " + std::to_string(page) + "." +
         CheckPageWord() + " ";
}

std::string CheckVertexPart(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "     (%i.) ", number);
  return text;
}

void CheckMessage(int32_t id) { ErrorListAddMessage(id, -1, 0, 0); }

void CheckLine(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

void CheckPageLine(int page) {
  std::string line = CheckPagePart(page);
  line.pop_back();
  CheckLine(line);
}

void CheckFieldLine(int field) { CheckLine("   " + std::string(CheckFieldLabel()) + "=" + CheckFieldIdentifier(field)); }

void CheckSystemError(const char* text) { HibaNaplo(kErrorPlainText, text); }

int CheckLocationKind(int errorFlag) { return errorFlag ? kLocationFlagKind : kLocationKind; }

void CheckLocation(const std::string& text, int kind, int page, double x, double y) {
  const int32_t field = CheckLog().field >= 0 ? CheckLog().field : FieldUnit().currentField;
  ErrorListAddLocation(text.c_str(), kind, field, kind == kLocationFlagKind ? 1 : 0, page, x, y);
}

void CheckVerticesLog(const std::vector<GeoPoint>& points, int page, int kind) {
  for (size_t i = 0; i < points.size(); ++i)
    CheckLocation(CheckVertexPart(static_cast<int>(i) + 1) + CheckPointText(points[i].x, points[i].y), kind, page,
                  points[i].x, points[i].y);
}

}  // namespace stationbus
