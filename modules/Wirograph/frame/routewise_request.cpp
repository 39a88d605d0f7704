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
#include "frame/circuit_module.h"
#include "frame/field_switch.h"
#include "frame/module_entry.h"
#include "message_box.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "wires/element_show.h"

namespace {

constexpr int32_t kWhatSize = 64;
constexpr int32_t kOtherProjectUnit = 127;
constexpr int32_t kPathsProjectName = 1;
constexpr int32_t kPathsProjectNameSize = 17;
constexpr int32_t kMessageLineText = 32000;
constexpr UINT kModuleEnd = 21004;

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
  // The token up to the next space: false when it does not fit its room.
  bool Token(char* out, int32_t room) {
    int32_t length = 0;
    while (at[length] && at[length] != ' ') ++length;
    if (length > room) return false;
    std::memcpy(out, at, static_cast<size_t>(length));
    out[length] = 0;
    at += length;
    return true;
  }
};

int32_t TooLong(char* what, const char* token) {
  if (what) std::snprintf(what, kWhatSize, "%.40s...", token);
  return kRequestTooLong;
}

// A decimal number of at most `digits` digits (a sign allowed) up to the next space.
bool Number(Cursor& c, int32_t digits, int32_t* value) {
  c.SkipSpaces();
  const char* start = c.at;
  const char* p = start;
  if (*p == '-' || *p == '+') ++p;
  int32_t count = 0;
  while (std::isdigit(static_cast<unsigned char>(p[count]))) ++count;
  if (count > digits) return false;
  *value = std::atoi(start);
  c.at = p + count;
  return true;
}

HWND Frame() { return CircuitMainWindow(); }

int32_t ShellMessage(int32_t id, const char* argument, uint32_t type) {
  const Ell* ell = ModuleEll();
  return VolmarkBoxQuestion(Frame(), ell ? ell->ResourceInstance : nullptr, id, argument ? argument : "",
                            MB_ICONEXCLAMATION, static_cast<int32_t>(type));
}

void ModuleMessage(int32_t id, const char* argument) {
  VolmarkBoxQuestion(Frame(), ModuleResourceInstance(), id, argument ? argument : "", MB_ICONEXCLAMATION, 0);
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

// An active place of the name whose own field is the given one.
bool PlaceOfField(const char* name, int32_t field) {
  for (const PlaceRecord& place : Places().records)
    if (place.order > 0 && std::strncmp(place.name, name, sizeof place.name) == 0 &&
        std::max<int32_t>(place.field, 1) == field + 1)
      return true;
  return false;
}

// The device of the designation in the current field (at the place when one is given):
// its number, 0 when none.
int32_t DeviceOfDesignation(const char* designation, int32_t placeIndex) {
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
      if (std::strncmp(entry.designation, designation, sizeof entry.designation) == 0) return entry.apparatus;
    }
  }
  return 0;
}

int32_t PlaceIndexOf(const char* name) {
  const PlaceStore& places = Places();
  for (size_t i = 0; i < places.records.size(); ++i)
    if (places.records[i].order > 0 && std::strncmp(places.records[i].name, name, sizeof places.records[i].name) == 0)
      return static_cast<int32_t>(i);
  return -1;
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
  if (refused == kRequestTooLong) {
    ModuleMessage(kRequestTooLong, what);
    return;
  }
  if (refused) {
    ShellMessage(refused, what, MB_OK);
    return;
  }
  const int32_t field = FieldOfName(r.field, true);
  if (field < 0) {
    ShellMessage(kRequestFieldUnknown, ("=" + std::string(r.field)).c_str(), MB_OK);
    return;
  }
  int32_t target = field;
  if (r.hasSecondField) {
    target = FieldOfName(r.secondField, false);
    if (target < 0) {
      ShellMessage(kRequestFieldUnknown, ("=" + std::string(r.secondField)).c_str(), MB_OK);
      return;
    }
  }
  if (field != FieldUnit().currentField - 1 && CircuitFieldSwitch(field + 1) != 0) return;
  const std::string fieldText = "=" + std::string(r.field);
  int32_t placeIndex = -1;
  if (r.hasPlace) {
    if (!PlaceOfField(r.place, target)) {
      ShellMessage(kRequestPlaceUnknown, (fieldText + " +" + r.place).c_str(), MB_OK);
      return;
    }
    placeIndex = PlaceIndexOf(r.place);
  }
  const std::string designation = fieldText + (r.hasPlace ? std::string(" +") + r.place : "") + " -" + r.device;
  if (DeviceOfDesignation(r.device, placeIndex) <= 0) {
    ShellMessage(kRequestDeviceUnknown, designation.c_str(), MB_OK);
    return;
  }
  if (!r.terminal[0]) {
    ShellMessage(kRequestNoTerminal, designation.c_str(), MB_YESNO);
    return;
  }
  ShowElementOnPage(2, 0, 0, 1);
}

void DeviceSearchRequestRun(const char* text) {
  DeviceSearchRequest r;
  char what[kWhatSize] = "";
  const int32_t refused = DeviceSearchParse(text, &r, what);
  if (refused == kRequestTooLong) {
    ModuleMessage(kRequestTooLong, what);
    return;
  }
  if (refused) {
    ShellMessage(refused, "", MB_OK);
    return;
  }
  if (r.field != FieldUnit().currentField - 1 && CircuitFieldSwitch(r.field + 1) != 0) return;
  if (r.device < 1) {
    ShellMessage(kRequestNoDeviceNumber, "", MB_OK);
    return;
  }
  if (r.symbol > 0) ShowElementOnPage(2, r.terminal, r.symbol - 1, 1);
  else ShowElementOnPage(1, r.terminal - 1, 0, 1);
}

}  // namespace

int32_t RoutewiseRequestParse(const char* text, RoutewiseRequest* r, char* what) {
  if (what) what[0] = 0;
  Cursor c{text ? text : ""};
  c.SkipSpaces();
  if (!c.Token(r->project, kRequestProjectChars)) return TooLong(what, c.at);
  if (!r->project[0] || r->project[0] == '.') return kRequestNoProject;
  if (!c.Take('=')) return kRequestNoField;
  if (!c.Token(r->field, kRequestNameChars)) return TooLong(what, c.at);
  if (!r->field[0]) return kRequestNoField;
  r->hasField = 1;
  if (c.Take('=')) {
    if (!c.Token(r->secondField, kRequestNameChars)) return TooLong(what, c.at);
    r->hasSecondField = 1;
  }
  if (c.Take('+')) {
    if (!c.Token(r->place, kRequestNameChars)) return TooLong(what, c.at);
    r->hasPlace = 1;
  }
  if (!c.Take('-')) return kRequestDeviceUnknown;
  if (!c.Token(r->device, kRequestNameChars)) return TooLong(what, c.at);
  if (!r->device[0]) return kRequestDeviceUnknown;
  r->hasDevice = 1;
  if (c.Take(':') && !c.Token(r->terminal, kRequestTerminalChars)) return TooLong(what, c.at);
  return 0;
}

int32_t DeviceSearchParse(const char* text, DeviceSearchRequest* r, char* what) {
  if (what) what[0] = 0;
  Cursor c{text ? text : ""};
  if (!Number(c, 3, &r->field)) return TooLong(what, c.at);
  if (r->field < 0 || r->field > 254) return kRequestNoField;
  for (int32_t* value : {&r->device, &r->symbol, &r->terminal})
    if (!Number(c, 4, value)) return TooLong(what, c.at);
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
