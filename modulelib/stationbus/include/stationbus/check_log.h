// The lines that the single-line evaluation writes into the analysis error list: the
// labels it names things by, the page and point parts of its location lines, and the
// field a finding is about. A finding is a message of the module followed by indented
// continuation lines and location lines that the error list can jump to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/geometry.h"

namespace stationbus {

// The field a run reports for (-1: the field open now) and the identifiers (17 bytes a
// field) its detail lines name; without a table of its own the project's field names
// are named.
struct CheckLogContext {
  int32_t field = -1;
  const char* fieldNames = nullptr;
  int32_t fieldNameStride = 17;
};
CheckLogContext& CheckLog();

// The texts the evaluation writes and looks for, which the module sets at its start
// from its strings: the field label ("Mező:......") and the page word ("lap....") of
// the lines, and the names of the evaluation layers in the order of `EvaluationLayer`
// (page_field_check.h).
struct EvaluationTexts {
  char fieldLabel[32] = "";
  char pageWord[32] = "";
  char layerNames[9][32] = {};
};
EvaluationTexts& EvaluationTextsOfModule();

// The labels of the lines: field, the page word, and the shell's page, layer, text,
// point, busbar, device, type, element and symbol labels.
const char* CheckFieldLabel();
const char* CheckPageWord();
enum class CheckLabel { kPage, kLayer, kText, kPoint, kBusbar, kDevice, kType, kElement, kSymbol, kUnknown };
const char* CheckLabelText(CheckLabel label);

// The identifier of field index 0..254, "" for none.
std::string CheckFieldIdentifier(int field);
// The name of the drawing's layer (1-255 as records carry it), "" for none.
std::string CheckLayerName(int32_t layer);
// "[X=%6.2f, Y=%6.2f]".
std::string CheckPointText(double x, double y);
// "[X=%6.2f, Y=%6.2f, Fi=%6.2f]", where a symbol is placed.
std::string CheckPlacementText(double x, double y, double angle);
// "   Lap 3.lap.... ", the start of a location line.
std::string CheckPagePart(int page);
// "     (3.) ", the start of a location line of a point of a list.
std::string CheckVertexPart(int number);

// The message of the module with the id (no location of its own).
void CheckMessage(int32_t id);
// A continuation line of the message.
void CheckLine(const std::string& text);
// "   Lap 3.lap....".
void CheckPageLine(int page);
// "   Mező:......=E01".
void CheckFieldLine(int field);
// A "System Error [..]" line: a plain line of the list.
void CheckSystemError(const char* text);
// Location kind 6 (the run's error flag is set) or 3.
int CheckLocationKind(int errorFlag);
// A location line at the point of the page.
void CheckLocation(const std::string& text, int kind, int page, double x, double y);
// One location line "     (n.) [X=.., Y=..]" for every point, numbered from 1.
void CheckVerticesLog(const std::vector<modulekit::GeoPoint>& points, int page, int kind);

}  // namespace stationbus
