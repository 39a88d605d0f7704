// The Routewise requests of the circuit diagram module: the request read token by
// token, the project switch, the field and the device looked up, and the shell's
// messages for what is missing or not found; the field switch and the part shown on its
// page.
#include "frame/routewise_request.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "devices/device_edit_fields.h"
#include "frame/circuit_module.h"
#include "frame/module_shell.h"
#include "circuitshell/connection_names.h"
#include "raster/connections/field_switch.h"
#include "moduleentry/module_entry.h"
#include "message_box.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "plans/plan_pages.h"
#include "view.h"
#include "window_redraw.h"
#include "drawing_size.h"
#include "raster/wires/marks.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "searches/device_search.h"
#include "raster/wires/element_show.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kWhatSize = 64;
constexpr int32_t kOtherProjectUnit = 127;
// The project the shell opens next: its 33-byte name in the system paths record.
constexpr int32_t kPathsProjectName = 848;
constexpr int32_t kPathsProjectNameSize = 33;
constexpr int32_t kMessageLineText = 32000;
constexpr UINT kModuleEnd = 21004;
constexpr int32_t kSymbolKind = 2, kBoxKind = 1;
constexpr uint8_t kCircuitField = 2;
constexpr int32_t kOtherFieldUnit = 127;
constexpr int32_t kConnections = 16;

struct Cursor {
  const char* at;
  void SkipSpaces() {
    while (*at == ' ') ++at;
  }
  bool Take(char introducer) {
    SkipSpaces();
    if (*at != introducer) return false;
    ++at;
    return true;
  }
  // The token up to the next space, cut at its room: what is beyond is where the next
  // token begins.
  void Token(char* out, int32_t room) {
    int32_t length = 0;
    while (length < room && at[length] && at[length] != ' ') ++length;
    std::memcpy(out, at, static_cast<size_t>(length));
    out[length] = 0;
    at += length;
  }
};

// A decimal number of at most `digits` digits (a sign allowed): further digits begin the
// next number.
int32_t Number(Cursor& c, int32_t digits) {
  c.SkipSpaces();
  char text[8] = "";
  int32_t length = 0;
  if (*c.at == '-' || *c.at == '+') text[length++] = *c.at++;
  for (int32_t count = 0; count < digits && std::isdigit(static_cast<unsigned char>(*c.at)); ++count)
    text[length++] = *c.at++;
  text[length] = 0;
  return std::atoi(text);
}

HWND Frame() { return ModuleMainWindow(); }

int32_t ShellMessage(int32_t id, const char* argument, uint32_t type) {
  const Ell* ell = ModuleEll();
  return VolmarkBoxQuestion(Frame(), ell ? ell->ResourceInstance : nullptr, id, argument ? argument : "",
                            MB_ICONEXCLAMATION, static_cast<int32_t>(type));
}

// The field of a name in the project's field name table (-1 none): the last match, or
// the first.
int32_t FieldOfName(const char* name, bool last) {
  const FieldNameTable& names = ProjectFieldNames();
  int32_t found = -1;
  for (int32_t i = 0; i < kFieldSlots; ++i) {
    if (std::strncmp(names.designation[i], name, sizeof names.designation[i]) != 0) continue;
    found = i;
    if (!last) break;
  }
  return found;
}

// Another project: its data file must open; then the module ends, and the shell opens
// that project, whose name goes into the system paths record.
void ProjectSwitch(const char* project) {
  char path[520] = "";
  ProjectFilePathMake(project, ".Let", path);
  DataBaseSetNoError(10);
  const int opened = DataBaseUnitOpen(kOtherProjectUnit, path, 0);
  DataBaseSetNoError(0);
  if (opened < 0) {
    ShellMessage(kRequestProjectNotOpen, project, MB_OK);
    return;
  }
  DataBaseUnitClose(kOtherProjectUnit);
  EndCircuitModule();
  ModuleClose();
  SetPlansWiewCommand(kModuleEnd);
  if (Ell* ell = ModuleEll()) {
    if (ell->SystemPaths) {
      std::memset(ell->SystemPaths + kPathsProjectName, 0, kPathsProjectNameSize);
      std::memcpy(ell->SystemPaths + kPathsProjectName, project,
                  std::min<size_t>(std::strlen(project), kPathsProjectNameSize - 1));
    }
    ell->PageFlags[0] = 0;
    ell->PageFlags[1] = 0;
  }
  ClearProjectTreePagesState(-1);
}

// The module stands on a page that is not a circuit page: the project's first circuit
// field becomes the current field and the module starts again on it (false when the
// project has no circuit field, and nothing happens).
bool RestartInFirstCircuitField() {
  FieldTitlesRead(0);
  const FieldTitleTable& titles = ProjectFieldTitles();
  for (int32_t f = 0; f < kFieldSlots; ++f) {
    if (titles.flag[f] != kCircuitField) continue;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(f + 1);
    EndCircuitModule();
    ModuleClose();
    SetPlansWiewCommand(kModuleEnd);
    ClearProjectTreePagesState(-1);
    return true;
  }
  return false;
}

// The device of the designation in the current field (at the place when one is given):
// its number, 0 when none; `letter` gets its sign code's letter.
int32_t DeviceOfDesignation(const char* designation, int32_t placeIndex, char* letter, size_t letterSize) {
  const int32_t unit = FieldUnit().unit;
  if (SignCodesRead(unit) != 0) return 0;
  LetterListStore& lists = LetterLists();
  const int32_t codes = lists.codeCount;
  for (int32_t c = 0; c < codes && c < kSignEntries; ++c) {
    if (SignNumbersRead(unit, lists.codes[c].group) != 0) continue;
    for (int32_t n = 0; n < lists.numberCount && n < kSignEntries; ++n) {
      const SignNumberEntry& entry = lists.numbers[n];
      if (entry.apparatus <= 0) continue;
      if (placeIndex >= 0 && entry.place != placeIndex + 1) continue;
      if (std::strncmp(entry.designation, designation, sizeof entry.designation) != 0) continue;
      const size_t length = strnlen(lists.codes[c].code, std::min(sizeof lists.codes[c].code, letterSize - 1));
      std::memcpy(letter, lists.codes[c].code, length);
      letter[length] = 0;
      return entry.apparatus;
    }
  }
  return 0;
}


// The view on the current page of the field, before a part is shown on it and after the
// questions that leave the user there.
void CurrentPageShow() {
  raster::ClearMarkList();
  CurrentPageSet(CurrentFieldState().pageNumber);
  SetDrawingSize();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

// A question about the device's terminal: Yes opens the device search on the device,
// No stays on the field's current page.
void TerminalQuestion(int32_t id, const std::string& designation, const DeviceSearchStart& found) {
  if (ShellMessage(id, designation.c_str(), MB_YESNO) == IDYES) DeviceSearchCommandOn(found);
  else CurrentPageShow();
}

// The device's part named by the terminal shown on its page, or the question that tells
// why it cannot be.
void TerminalShow(const char* terminal, const std::string& designation, const DeviceSearchStart& found) {
  const RoutewiseTarget target = RoutewiseTerminalFind(terminal);
  if (target.message == 0) {
    raster::ShowElementOnPage(target.kind, target.terminal, target.part, 1);
    return;
  }
  TerminalQuestion(target.message,
                   target.message == kRequestPartNotPlaced ? designation + " :" + target.name : designation, found);
}

void GeneralRequest(const char* text) {
  RoutewiseRequest r;
  char what[kWhatSize] = "";
  const int32_t refused = RoutewiseRequestParse(text, &r, what);
  // Another project is opened whatever the rest of the request says.
  if (r.project[0] && r.project[0] != '.' && std::strcmp(r.project, FieldProject().projectName) != 0) {
    ProjectSwitch(r.project);
    return;
  }
  // What is wrong up to the field name is told before the module may start again on a
  // circuit field; a missing device is told in its turn, after the field and the place.
  if (refused && refused != kRequestDeviceUnknown) {
    ShellMessage(refused, what, MB_OK);
    return;
  }
  if (CurrentFieldState().pageKind != kCircuitField) {
    RestartInFirstCircuitField();
    return;
  }
  int32_t field = FieldOfName(r.field, true);
  if (field < 0) {
    ShellMessage(kRequestFieldUnknown, ("=" + std::string(r.field)).c_str(), MB_OK);
    return;
  }
  int32_t target = field;
  const FieldTitleTable& titles = ProjectFieldTitles();
  if (titles.version[0] != 0 && titles.flag[field] != kCircuitField) {
    // A field without circuit pages: the circuit field that keeps its place is opened.
    int16_t opened = static_cast<int16_t>(field), placed = static_cast<int16_t>(field);
    const std::string rest = r.hasPlace ? "+" + std::string(r.place) : std::string();
    if (FindPlaceField(rest.c_str(), r.field, &opened, &placed) == 0) {
      ShellMessage(kRequestFieldUnknown, ("=" + std::string(r.field)).c_str(), MB_OK);
      return;
    }
    field = opened;
    target = placed;
  }
  if (r.hasSecondField) {
    target = FieldOfName(r.secondField, false);
    if (target < 0) {
      ShellMessage(kRequestFieldUnknown, ("=" + std::string(r.secondField)).c_str(), MB_OK);
      return;
    }
  }
  if (field != FieldUnit().currentField - 1 && raster::CircuitFieldSwitch(field + 1) != 0) return;
  const std::string fieldText = "=" + std::string(r.field);
  // The place is looked up with its field: the same name may stand in another field.
  int32_t placeIndex = -1;
  if (r.hasPlace) {
    placeIndex = PlaceIndexOf(r.place, target);
    if (placeIndex < 0) {
      ShellMessage(kRequestPlaceUnknown, (fieldText + " +" + r.place).c_str(), MB_OK);
      return;
    }
  }
  if (refused) {
    ShellMessage(refused, "", MB_OK);
    return;
  }
  const std::string designation = fieldText + (r.hasPlace ? std::string(" +") + r.place : "") + " -" + r.device;
  DeviceSearchStart found;
  found.device = DeviceOfDesignation(r.device, placeIndex, found.letter, sizeof found.letter);
  if (found.device <= 0) {
    ShellMessage(kRequestDeviceUnknown, designation.c_str(), MB_OK);
    CurrentPageShow();
    return;
  }
  // The found device is the search's result: the search dialog opens on it.
  if (ApparatusRecordRead(FieldUnit().unit, found.device, 1, 1) < 0) return;
  found.symbols = Apparatus().record.symbolCount > 0;
  found.boxes = Apparatus().record.terminalCount > 0;
  if (!r.terminal[0]) {
    TerminalQuestion(kRequestNoTerminal, designation, found);
    return;
  }
  CurrentPageShow();
  TerminalShow(r.terminal, designation, found);
}

void DeviceSearchRequestRun(const char* text) {
  DeviceSearchRequest r;
  char what[kWhatSize] = "";
  const int32_t refused = DeviceSearchParse(text, &r, what);
  if (refused) {
    ShellMessage(refused, "", MB_OK);
    return;
  }
  if (r.field != FieldUnit().currentField - 1 && raster::CircuitFieldSwitch(r.field + 1) != 0) return;
  if (r.device < 1) {
    ShellMessage(kRequestNoDeviceNumber, "", MB_OK);
    return;
  }
  if (ApparatusRecordRead(FieldUnit().unit, r.device, 1, 1) < 0) return;
  const std::string designation = circuit::DeviceFullDesignation(Apparatus().record);
  const RoutewiseTarget target = DeviceSearchTarget(r);
  if (target.message != 0) {
    const std::string what = target.message == kRequestPartNotPlaced ? designation + " :" + target.name : designation;
    ShellMessage(target.message, what.c_str(), MB_OK);
    return;
  }
  CurrentPageShow();
  raster::ShowElementOnPage(target.kind, target.terminal, target.part, 1);
}

}  // namespace

int32_t PlaceIndexOf(const char* name, int32_t field) {
  const PlaceStore& places = Places();
  for (size_t i = 0; i < places.records.size(); ++i) {
    const PlaceRecord& place = places.records[i];
    // A place record's field number 0 counts as field 1.
    if (place.order > 0 && std::strncmp(place.name, name, sizeof place.name) == 0 &&
        std::max<int32_t>(place.field, 1) == field + 1)
      return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t RoutewiseRequestParse(const char* text, RoutewiseRequest* r, char* what) {
  if (what) what[0] = 0;
  Cursor c{text ? text : ""};
  c.SkipSpaces();
  c.Token(r->project, kRequestProjectChars);
  if (!r->project[0] || r->project[0] == '.') return kRequestNoProject;
  if (!c.Take('=')) return kRequestNoField;
  c.Token(r->field, kRequestNameChars);
  if (!r->field[0]) return kRequestNoField;
  r->hasField = 1;
  if (c.Take('=')) {
    c.Token(r->secondField, kRequestNameChars);
    r->hasSecondField = 1;
  }
  if (c.Take('+')) {
    c.Token(r->place, kRequestNameChars);
    r->hasPlace = 1;
  }
  if (!c.Take('-')) return kRequestDeviceUnknown;
  c.Token(r->device, kRequestNameChars);
  if (!r->device[0]) return kRequestDeviceUnknown;
  r->hasDevice = 1;
  if (c.Take(':')) c.Token(r->terminal, kRequestTerminalChars);
  return 0;
}

int32_t DeviceSearchParse(const char* text, DeviceSearchRequest* r, char* what) {
  if (what) what[0] = 0;
  Cursor c{text ? text : ""};
  r->field = Number(c, 3);
  if (r->field < 0 || r->field > 254) return kRequestNoField;
  for (int32_t* value : {&r->device, &r->symbol, &r->terminal}) *value = Number(c, 4);
  return 0;
}

void HandleRoutewiseRequest(int32_t foreground, const char* text) {
  if (!text) {
    MessageBeep(0);
    return;
  }
  SetMessageText(text);
  MessageLine(kMessageLineText, nullptr);
  if (foreground) {
    HWND frame = Frame();
    SetWindowPos(frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    if (ROUTEWISE_Funkcion_Check() != 0) return;
  } else if (std::strstr(text, "DeviceSearch")) {
    DeviceSearchRequestRun(std::strlen(text) > 13 ? text + 13 : "");
    return;
  }
  GeneralRequest(text);
}

namespace {

int32_t UsedConnections(const ApparatusSymbolRecord& symbol) {
  int32_t used = 0;
  while (used < kConnections && symbol.terminalText[used].text[0]) ++used;
  return used;
}

std::string SymbolName(const ApparatusSymbolRecord& symbol) {
  return std::string(symbol.terminalList, strnlen(symbol.terminalList, sizeof symbol.terminalList));
}

}  // namespace

RoutewiseTarget RoutewiseTerminalFind(const char* terminal) {
  ApparatusStore& s = Apparatus();
  RoutewiseTarget target;
  const int32_t symbols = std::clamp<int32_t>(s.record.symbolCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < symbols; ++i) {
    ApparatusSymbolRecord& symbol = s.symbols.symbol[i];
    // The count of used names is brought up to date as the names are searched.
    symbol.terminalTextCount = static_cast<int16_t>(UsedConnections(symbol));
    for (int32_t c = 0; c < symbol.terminalTextCount; ++c) {
      if (circuitshell::SymbolConnectionName(i, c) != terminal) continue;
      target = {symbol.placed > 0 ? 0 : kRequestPartNotPlaced, kSymbolKind, 0, i, SymbolName(symbol)};
      return target;
    }
  }
  const int32_t terminals = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  for (int32_t t = 0; t < terminals; ++t) {
    if (circuitshell::BoxTerminalName(t) != terminal) continue;
    target = {s.terminals.point[t].placement > 0 ? 0 : kRequestPartNotPlaced, kBoxKind, t, 0, circuitshell::BoxTerminalName(t)};
    return target;
  }
  target.message = kRequestTerminalUnknown;
  return target;
}

RoutewiseTarget DeviceSearchTarget(const DeviceSearchRequest& r) {
  const ApparatusStore& s = Apparatus();
  RoutewiseTarget target;
  if (r.terminal < 1) {
    target.message = kRequestNoTerminal;
    return target;
  }
  if (r.symbol > 0) {
    if (r.symbol > s.record.symbolCount || r.symbol > kApparatusSymbols) {
      target.message = kRequestTerminalUnknown;
      return target;
    }
    const ApparatusSymbolRecord& symbol = s.symbols.symbol[r.symbol - 1];
    target = {symbol.placed > 0 ? 0 : kRequestPartNotPlaced, kSymbolKind, r.terminal, r.symbol - 1, SymbolName(symbol)};
    return target;
  }
  if (r.terminal > s.record.terminalCount || r.terminal > kApparatusTerminals) {
    target.message = kRequestTerminalUnknown;
    return target;
  }
  const bool placed = s.terminals.point[r.terminal - 1].placement > 0;
  target = {placed ? 0 : kRequestPartNotPlaced, kBoxKind, r.terminal - 1, 0, circuitshell::BoxTerminalName(r.terminal - 1)};
  return target;
}

int32_t FindPlaceField(const char* rest, const char* fieldName, int16_t* fieldIndex, int16_t* placeFieldIndex) {
  (void)fieldName;
  Cursor c{rest ? rest : ""};
  char place[kRequestNameChars + 1] = "";
  if (!c.Take('+')) return 0;
  c.Token(place, kRequestNameChars);
  if (!place[0]) return 0;
  FieldUnitState& unit = FieldUnit();
  const int32_t current = unit.currentField, currentUnit = unit.unit;
  const int32_t named = *fieldIndex;
  if (PlaceIndexOf(place, named) >= 0) {
    *placeFieldIndex = static_cast<int16_t>(named);
    *fieldIndex = static_cast<int16_t>(current - 1);
    return 1;
  }
  // The other circuit fields, each read on a unit of its own while the open field stays.
  int32_t found = -1;
  bool otherRead = false;
  for (int32_t f = 0; f < kFieldSlots && found < 0; ++f) {
    if (f == current - 1 || ProjectFieldTitles().flag[f] != kCircuitField) continue;
    unit.currentField = f + 1;
    char path[520] = "";
    FieldFilePathMake("Mezo", ".Dat", path);
    DataBaseSetNoError(10);
    const int opened = DataBaseUnitOpen(kOtherFieldUnit, path, 0);
    DataBaseSetNoError(0);
    if (opened >= 0) {
      unit.unit = kOtherFieldUnit;
      otherRead = true;
      if (PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark) >= 0 && PlaceIndexOf(place, named) >= 0)
        found = f;
      DataBaseUnitClose(kOtherFieldUnit);
      unit.unit = currentUnit;
    }
    unit.currentField = current;
  }
  if (otherRead) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  if (found < 0) return 0;
  *placeFieldIndex = static_cast<int16_t>(named);
  *fieldIndex = static_cast<int16_t>(found);
  return 1;
}
