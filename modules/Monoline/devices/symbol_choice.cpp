// Single-line symbol choice, placement and the drawing of a bound device symbol.
#include "devices/symbol_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "devices/device_enter.h"
#include "device_kinds.h"
#include "elements/iec_layers.h"
#include "checks/device_field_locate.h"
#include "record_render.h"
#include "frame/module_shell.h"
#include "base/monoline_module_state.h"
#include "paths.h"
#include "plans/device_signs.h"
#include "point_input.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "base/utility_settings.h"
#include "utilitymode/utility_mode.h"
#include "window_redraw.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "singleline/single_line_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlaceCommand = IDM_SINGLELINE_SYMBOL_PLACE;

constexpr int32_t kPositionHelpTopic = 201;
SingleLinePlacementData g_placing{};
// The colours of the fields met at the symbol's voltage sides; -1 where none was met.
int32_t g_fieldColours[3] = {-1, -1, -1};

bool IecProjectLevel(const SingleLineVariantInputs& in) {
  return in.currentField == kProjectLevelField && in.iecOption;
}

// Whether the placement follows the fields of the page: a symbol of the single-line list
// in a utility mode or at the IEC project level.
bool FieldsFollowed() {
  if (!SingleLinePlacementFromList()) return false;
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  return in.utilityMode > 0 || IecProjectLevel(in);
}

// Whether the symbol's voltage sides count and its records take their colours from the
// fields at those sides: in a utility mode, and at the IEC project level with the IEC
// single-line word.
bool ColourBySides() {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  if (in.utilityMode > 0) return true;
  return IecProjectLevel(in) && IecSingleLineWordGet() != 0;
}

// The sources the catalogue offers to the placement's choice: the project database alone
// (2) at the project level in a utility mode, else the kind's defaults.
int32_t PlacementUtilityArgument() {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  return in.currentField == kProjectLevelField && in.utilityMode > 0 ? 2 : 0;
}

void LocatedFieldsForget() {
  DeviceFieldStateReset();
  DeviceFieldState& d = DeviceField();
  for (int32_t& field : d.field) field = -1;
  for (int32_t& colour : g_fieldColours) colour = -1;
}

}  // namespace

// The fields under the symbol's voltage sides at the entered point, found from the
// symbol's voltage systems and the page's field boundaries; where the page has none
// there, the designer decides (question 2143): 0 ends the placement.
int32_t SingleLinePlacementFieldsCheck() {
  LocatedFieldsForget();
  if (!FieldsFollowed()) return 1;
  SymbolPlaceState& s = SymbolPlace();
  DrawingDataAdress(0);
  PlaceFieldSymbolDataRead();
  // Without the IEC single-line word the field is still located, by the insertion point
  // alone.
  if (ColourBySides()) PageVoltageSystemsCount();
  DrawingDataAdress(1);
  const int32_t cancelled = DeviceFieldLocate(ModuleMainWindow(), s.point[0], s.point[1], s.angle);
  // A plain symbol holds no mounting place: a place the lookup made for the field goes
  // again (the device entry finds its own).
  FieldPlaceCreationEnd(0);
  const DeviceFieldState& d = DeviceField();
  for (int side = 0; side < 3; ++side) g_fieldColours[side] = d.field[side] >= 0 ? d.voltageClass[side] : -1;
  SymbolGroupBuildNow(s.mirror);
  return cancelled ? 0 : 1;
}

namespace {

int32_t VoltageSideRecordColour(uint8_t type, int32_t chosen) {
  const int32_t colour = DeviceElementColourOf(type, chosen);
  return colour >= 0 ? colour : chosen;
}

void PlacementDataAppend() {
  JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&g_placing), sizeof g_placing);
}

int32_t PlacedSymbolBind(int32_t number, double angle, const double* point) {
  if (!SingleLinePlacementFromList()) return 0;
  return SingleLineDeviceEnterDlg(1, 0, number, angle, point[0], point[1]);
}

// The designation text of the device beside its symbol, in the paste buffer.
void DesignationTextAppend(const SingleLineEditState& e, const char* designation) {
  if (!designation[0]) return;
  TextAttrib attrib = e.text;
  const double at[2] = {e.offsetX, e.offsetY};
  DrawingDataAdress(0);
  SetText(&attrib, static_cast<int32_t>(std::strlen(designation)), at, designation);
  record_write(REC_TEXT);
  DrawingDataAdress(1);
}

}  // namespace

bool& SingleLinePlacementFromList() {
  // Set by the single-line symbol list's placement: the position dialog's third button
  // binds the symbol to a device.
  static bool fromList = false;
  return fromList;
}

const char* SingleLinePositionHelpName() {
  if (!SingleLinePlacementFromList()) return "Technical";
  return SingleLineVariantInputsNow().utilityMode > 0 ? "BELIX-SingleLine" : "CoverPage";
}

bool SingleLineColourFromField() {
  if (SymbolPlace().kind != kSymbolSingleLine || !FieldsFollowed() || !ColourBySides()) return false;
  return SingleLineVariantInputsNow().utilityMode > 0 ? g_fieldColours[0] >= 0 : true;
}

namespace {

// The colour option held while the field's colour decides it, and given back at OK so
// that the next symbol starts from the designer's own choice.
struct FieldColourHold {
  bool held = false;
  int32_t lineSet = 0;
  LineAttrib line{};
} g_fieldColourHold;

void FieldColourTake(HWND dialog) {
  SymbolPlaceState& s = SymbolPlace();
  g_fieldColourHold = {true, s.lineSetSaved, s.lineSaved};
  s.lineSet = 1;
  if (g_fieldColours[0] >= 0) s.line.color = g_fieldColours[0];
  CheckDlgButton(dialog, kPositionLineSet, BST_CHECKED);
  for (int id : {kPositionLineExample, kPositionLineSet, kPositionLineAttrib}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  SymbolGroupBuildNow(s.mirror);
}

}  // namespace

INT_PTR CALLBACK SingleLineSymbolPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HELP) {
    char path[MAX_PATH] = {};
    SetSystemHelpName(SingleLinePositionHelpName(), path, sizeof path);
    if (path[0]) HtmlHelpA(dialog, path, HH_HELP_CONTEXT, kPositionHelpTopic);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kPositionOtherSymbol) {
    // Another symbol through the module's own choice: its numbering of the qualified
    // single-line symbols and its mark of a chosen single-line symbol.
    PasteRubberReDraw(4);
    SingleLineSymbolSelect(dialog, 0, 0, PlacementUtilityArgument());
    SymbolPasteDrawAtPoint();
    return TRUE;
  }
  const INT_PTR result = SymbolPositionDlgProc(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    g_fieldColourHold.held = false;
    if (SingleLineColourFromField()) FieldColourTake(dialog);
  } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK && g_fieldColourHold.held) {
    SymbolPlaceState& s = SymbolPlace();
    s.lineSetSaved = g_fieldColourHold.lineSet;
    s.lineSaved = g_fieldColourHold.line;
    g_fieldColourHold.held = false;
  }
  return result;
}

int32_t SingleLineSymbolSelect(HWND owner, int32_t flag, int32_t device, int32_t utilityArgument) {
  SymbolPlaceState& s = SymbolPlace();
  s.singleLineQualifiedNumbers = utilitymode::UtilityDataMode() == 0 ? 1 : 0;
  // The picker's arguments after the name: the choice flag, the symbol group to offer,
  // the view result (none: a single-line symbol has no views), the allowed sources (the
  // utility argument) and whether a view must be taken.
  const int32_t chosen = PlaceSymbolSelectViaCatpicker(owner, flag, device, 0, utilityArgument, 1);
  if (chosen && s.kind == kSymbolSingleLine) SingleLineModule().singleLineSymbolChosen = 1;
  return chosen;
}

int32_t SingleLineSymbolPositionStep() {
  const int32_t result = SymbolPositionStep();
  // A placement that did not set itself up again is over: what came from the list
  // (its help, its fields, the binding of its third button) goes with it.
  if (ProcessParamGet() == 0) SingleLinePlacementFromListEnd();
  return result;
}

namespace {

constexpr double kExtraTextStep = 4.0;

// The texts the last build wrote below the symbol, taken out again by the next one.
std::vector<std::string>& TextsBelowWritten() {
  static std::vector<std::string> written;
  return written;
}

// Takes the texts of the last build out of the paste buffer.
void TextsBelowClear() {
  std::vector<std::string>& written = TextsBelowWritten();
  if (written.empty()) return;
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t != REC_TEXT) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    TextAttrib attrib;
    int32_t count = 0;
    double position[2];
    char text[MAX_RECORD_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, text);
    const std::string found(text, static_cast<size_t>(std::max(0, count)));
    for (auto it = written.begin(); it != written.end(); ++it) {
      if (*it != found) continue;
      set_record_sign(0, at);
      written.erase(it);
      break;
    }
    set_record_adress(at);
  }
  DrawingDataAdress(1);
  written.clear();
}

}  // namespace

void SingleLineExtraTextPlace(double angle, bool upright, int index, const double from[2], double at[2]) {
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  const double step = kExtraTextStep * (index + 1);
  at[0] = from[0];
  at[1] = from[1];
  if (upright) at[0] += a > 120.0 && a < 300.0 ? -step : step;
  else at[1] += a > 60.0 && a < 240.0 ? step : -step;
}

bool SingleLineTextUpright(double textAngle) { return std::fmod(std::fabs(textAngle), 180.0) != 0.0; }

namespace {

// What the PELO settings' operating plan sign puts in place of the designation: the
// device's operating designation, "<< Üres >>" while it has none.
std::string OperatingDesignationText(const SingleLineEditState& e) {
  const std::string text(e.operatingDesignation, strnlen(e.operatingDesignation, sizeof e.operatingDesignation));
  return text.empty() ? std::string("<< Üres >>"_cp) : text;
}

}  // namespace

SingleLineTextsBelow SingleLineTextsBelowOf(const SingleLineVariantInputs& inputs) {
  SingleLineTextsBelow texts;
  const bool pelo = inputs.utilityMode == 2;
  if (!pelo && !IecProjectLevel(inputs)) return texts;
  const SingleLineEditState& e = SingleLineEdit();
  if (pelo) texts.designation = UtilitySettingsLive().planSignOperating ? OperatingDesignationText(e) : SingleLineDesignationText();
  const std::string phases = SingleLinePhasesText(e.phases);
  if (!phases.empty()) texts.extra.push_back(phases);
  if (!pelo || e.voltage == 0) return texts;
  const std::string current = VoltageCurrentText(e.voltage, DeviceEdit().nominal);
  if (!current.empty()) texts.extra.push_back(current + "A");
  return texts;
}

void SingleLineTextsBelowWrite(const char* designation, const char* const* extra, int extraCount, double angle) {
  TextsBelowClear();
  const SingleLineEditState& e = SingleLineEdit();
  const double from[2] = {e.offsetX, e.offsetY};
  // A horizontal text has its extra texts above or below it, an upright one beside it.
  const bool upright = SingleLineTextUpright(e.text.angle);
  std::vector<std::string>& written = TextsBelowWritten();
  DrawingDataAdress(0);
  auto write = [&](const char* text, const double at[2]) {
    TextAttrib attrib = e.text;
    SetText(&attrib, static_cast<int32_t>(std::strlen(text)), at, text);
    record_write(REC_TEXT);
    written.emplace_back(text);
  };
  if (designation && designation[0]) write(designation, from);
  for (int i = 0; i < extraCount; ++i) {
    if (!extra[i] || !extra[i][0]) continue;
    double at[2];
    SingleLineExtraTextPlace(angle, upright, i, from, at);
    write(extra[i], at);
  }
  DrawingDataAdress(1);
}

void SingleLineSymbolGroupBuild(uint8_t mirror) {
  SymbolPlaceState& s = SymbolPlace();
  // The texts below the symbol as the variant asks for them; a bound symbol's drawing
  // brings its own.
  if (s.kind == kSymbolSingleLine) {
    SingleLineTextsBelow texts;
    if (s.groupGraphicType != kBoundSingleLineGroup) texts = SingleLineTextsBelowOf(SingleLineVariantInputsNow());
    std::vector<const char*> extra;
    for (const std::string& text : texts.extra) extra.push_back(text.c_str());
    SingleLineTextsBelowWrite(texts.designation.c_str(), extra.data(), static_cast<int>(extra.size()), s.angle);
  }
  s.memberColour = s.kind == kSymbolSingleLine && s.lineSet && ColourBySides() ? VoltageSideRecordColour : nullptr;
  SymbolBlockBuild(mirror);
  s.memberColour = nullptr;
}

const int32_t* SingleLinePlacementFieldColours() { return g_fieldColours; }

void SingleLineSymbolPlaceStart() {
  SymbolPlaceState& s = SymbolPlace();
  s.toolId = kPlaceCommand;
  PressedToolBar(kPlaceCommand);
  s.kind = kSymbolSingleLine;
  s.nameTextOn = 0;
  s.coverPageMode = 0;
  s.angleWord = 0;
  s.groupGraphicType = kUnboundSingleLineGroup;
  s.groupDataAppend = nullptr;
  SingleLinePlacementFromList() = true;
  s.positionDialog = SingleLineSymbolPositionDlgProc;
  s.positionStep = SingleLineSymbolPositionStep;
  s.pointCheck = SingleLinePlacementFieldsCheck;
  s.groupBuild = SingleLineSymbolGroupBuild;
  SymbolCoverPageHandOver() = PlacedSymbolBind;
  const ApplDllVezMu* host = ModuleHost();
  if (SingleLineSymbolSelect(host ? host->MainWindowHandle : nullptr, 1, 0, PlacementUtilityArgument())) {
    SymbolPlaceCommand(0);
    return;
  }
  SingleLinePlacementFromListEnd();
  EnabledToolBarAll();
}

void SingleLinePlacementFromListEnd() {
  SingleLinePlacementFromList() = false;
  LocatedFieldsForget();
  SymbolCoverPageHandOver() = nullptr;
}

void SingleLineSymbolToolStart() {
  // The symbol tool is no placement from the list: what the last 13601 left behind would
  // give its position dialog the list's help and bind its symbol to a device.
  SingleLinePlacementFromListEnd();
  SymbolPlace().groupGraphicType = kUnboundSingleLineGroup;
  PlaceCatalogueSymbolCommand(kSymbolSingleLine);
}

namespace {

// Places the edit state's symbol as a single-line group of the graphic type: a bound
// one with its designation text and the placement data of its device.
void SymbolGroupPlace(int32_t graphicType, int32_t redraw, int32_t layer) {
  const SingleLineEditState& e = SingleLineEdit();
  SymbolPlaceState& s = SymbolPlace();
  const bool bound = graphicType == kBoundSingleLineGroup;
  const int32_t keptLayer = GetWriteLayer();
  // The group's members are plain records, whatever the last placement left as the
  // type to write; the group itself gets its type from the build.
  const int32_t keptWriteType = SetWriteGrafikType(0);
  const int32_t keptKind = s.kind;
  const int32_t keptNumber = s.number;
  const uint8_t keptMirror = s.mirror;
  const int32_t keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  char keptName[sizeof s.name];
  std::memcpy(keptName, s.name, sizeof keptName);
  // The group is the edit state's symbol: its name and own line colour, not those of
  // the symbol the placement works with.
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  s.mirror = e.mirror;
  std::snprintf(s.name, sizeof s.name, "%s", e.symbolName);
  s.lineSet = e.ownLine;
  s.line = LineAttrib{e.lineType, e.lineColour, e.lineWidth};
  PlaceFieldSymbolDataRead();
  if (bound) {
    char designation[40] = "";
    std::snprintf(designation, sizeof designation, "%s", SingleLineDesignationText());
    DesignationTextAppend(e, designation);
  }
  g_placing = SingleLinePlacementData{e.x, e.y, e.angle, bound ? e.device : 0, e.mirror, e.ownLine, e.lineColour, 0,
                                      e.symbol, kSymbolSingleLine};
  const int32_t keptType = s.groupGraphicType;
  void (*const keptAppend)() = s.groupDataAppend;
  s.groupGraphicType = graphicType;
  s.groupDataAppend = bound ? PlacementDataAppend : nullptr;
  SingleLineSymbolGroupBuild(e.mirror);
  s.groupDataAppend = keptAppend;
  // The placement writes on the drawing's current layer: for the group it is the given
  // one, and the user's comes back after.
  const int32_t keptActive = ActiveLayerGet();
  if (layer >= 1 && layer <= 255) SetActiveWriteLayer(layer);
  const double point[2] = {e.x, e.y};
  if (redraw) {
    SymbolPlaceDraw(kSymbolSingleLine, e.symbol, e.angle, point);
    WindowRedraw();
  } else {
    SetScreenDrawFlag(0);
    SymbolPlaceDraw(kSymbolSingleLine, e.symbol, e.angle, point);
    SetScreenDrawFlag(1);
  }
  SetActiveWriteLayer(keptActive);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(keptWriteType);
  // The symbol of the placement goes on as it was.
  s.groupGraphicType = keptType;
  s.kind = keptKind;
  s.number = keptNumber;
  s.mirror = keptMirror;
  s.lineSet = keptLineSet;
  s.line = keptLine;
  std::memcpy(s.name, keptName, sizeof keptName);
  PlaceFieldSymbolDataRead();
  SingleLineSymbolGroupBuild(s.mirror);
}

}  // namespace

void SingleLineDeviceSymbolDraw(int32_t redraw, int32_t layer) {
  SymbolGroupPlace(kBoundSingleLineGroup, redraw, layer);
}

void SingleLinePlainSymbolDraw(int32_t layer, int32_t redraw) { SymbolGroupPlace(kUnboundSingleLineGroup, redraw, layer); }
