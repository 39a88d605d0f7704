// The page connection reader: the partner of a foreign connection point in the other
// field's page connection file, its checks and the texts of the other end.
#include "page_wire_reading.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "fitting_plans.h"
#include "fitting_settings.h"
#include "fitting_standins.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32.h"

namespace {

constexpr int32_t kTextLimit = 40;

std::string Trimmed(const char* text, size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string ModuleText(int32_t id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::string PlanText(int32_t id) {
  char text[64] = "";
  PlanString(id, text, sizeof text);
  return text;
}


void Location(const std::string& own, const std::string& other) {
  HibaNaplo(kErrorContinuation, own.c_str());
  if (!other.empty()) HibaNaplo(kErrorContinuation, other.c_str());
}

int32_t CurrentField() { return FieldUnit().currentField; }

// The page connection file in the folder of another field of the project.
std::string OtherFieldPath(int32_t field) {
  char folder[kFieldPathSize] = "";
  DataDirectoryGet(2, field, folder);
  return std::string(folder) + "PageWire.Inf";
}

// The field's designation from the field name table of the run (its number without one).
std::string FieldShortName(int32_t field) {
  if (!FittingGeneration().fieldNames || field < 1 || field > 255) return std::to_string(field);
  const std::string name = FittingFieldName(field);
  return Trimmed(name.c_str(), name.size());
}

const TextAttrib& ForeignText() {
  static TextAttrib attrib{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.0, 2.0, 0};
  return attrib;
}

void Write(double x, double y, double angle, const std::string& text) {
  TextAttrib a = ForeignText();
  TextRecordWrite(&a, x, y, angle, kTextLimit, text.c_str());
}

// A point of a field as the error list names it: text, field number and name, grid
// reference.
std::string PointText(int32_t textId, const char* format, int32_t field, int32_t page, int32_t column, int32_t row) {
  char reference[48] = "";
  PageGridRefFormat(page, column, row, reference);
  char line[200];
  std::snprintf(line, sizeof line, format, field, FieldShortName(field).c_str());
  return ModuleText(textId) + line + reference;
}

}  // namespace

FittingPageWireResult& FittingPageWireLast() {
  static FittingPageWireResult result;
  return result;
}

void* FittingPageWireOpen(int32_t otherField, int32_t ownPage, int32_t ownColumn, int32_t ownRow, int32_t* recordSize) {
  const std::string own = PointText(432, " %3i:=%s: ", CurrentField(), ownPage, ownColumn, ownRow);
  if (otherField < 1 || otherField > 255) {
    ErrorListAddMessage(424, ownPage, ownColumn, ownRow);
    char line[64];
    std::snprintf(line, sizeof line, " %i", otherField);
    Location(own, ModuleText(433) + line);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = OtherFieldPath(otherField);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  char signature[kPageWireSignatureSize] = {};
  DWORD read = 0;
  int32_t message = 0;
  if (file == INVALID_HANDLE_VALUE || !ReadFile(file, signature, sizeof signature, &read, nullptr) || read == 0) {
    message = 421;
  } else {
    *recordSize = PageWireRecordSizeOf(signature, read);
    if (*recordSize == 0) message = 422;
  }
  if (message == 0) return file;
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  ErrorListAddMessage(message, ownPage, ownColumn, ownRow);
  char line[64];
  std::snprintf(line, sizeof line, ":  %3i:=%s", otherField, FieldShortName(otherField).c_str());
  Location(own, ModuleText(434) + line);
  return INVALID_HANDLE_VALUE;
}

bool FittingPageWireNext(void* file, int32_t recordSize, PageWireRecord& record) {
  uint8_t bytes[kPageWireRecordSize] = {};
  DWORD read = 0;
  if (recordSize <= 0 || recordSize > kPageWireRecordSize) return false;
  if (!ReadFile(static_cast<HANDLE>(file), bytes, static_cast<DWORD>(recordSize), &read, nullptr) ||
      read < static_cast<DWORD>(recordSize))
    return false;
  PageWireRecordUpgrade(bytes, recordSize);
  std::memcpy(&record, bytes, sizeof record);
  return true;
}

void ReadFittingPageWire(int32_t draw, int32_t layout, int32_t stripRow, int32_t stripTerminal, int32_t, int32_t,
                         int32_t otherField, int32_t otherPage, int32_t otherColumn, int32_t otherRow, double x,
                         double y, double length, int32_t ownPage, int32_t ownColumn, int32_t ownRow, double) {
  FittingPageWireResult& r = FittingPageWireLast();
  r = FittingPageWireResult{};
  if (layout != 1 && layout != 2) {
    ErrorListAddMessage(427, ownPage, ownColumn, ownRow);
    return;
  }
  const bool vertical = layout == 1;
  const double angle = vertical ? 90.0 : 0.0;
  const double lineOne = vertical ? x + 0.16 - 1.25 : y - 0.16 + 1.25;
  const double lineTwo = vertical ? x - 0.16 + 1.25 : y + 0.16 - 1.25;
  double deviceX = x, deviceY = y;
  double terminalX = vertical ? x : x + 22, terminalY = vertical ? y + length : y;
  const std::string own = PointText(432, " %3i:=%s: ", CurrentField(), ownPage, ownColumn, ownRow);
  const std::string other = PointText(435, ": %3i:=%s: ", otherField, otherPage, otherColumn, otherRow);

  auto placeholders = [&]() {
    r.placeholder = 1;
    if (!draw) return;
    Write(x, y, angle, PlanText(137));
    Write(terminalX, terminalY, angle, PlanText(138));
  };

  int32_t recordSize = 0;
  HANDLE file = static_cast<HANDLE>(FittingPageWireOpen(otherField, ownPage, ownColumn, ownRow, &recordSize));
  if (file == INVALID_HANDLE_VALUE) {
    placeholders();
    return;
  }
  PageWireRecord partner{};
  bool found = false;
  while (FittingPageWireNext(file, recordSize, partner)) {
    if (partner.Page < 1 || partner.Page > 512 || partner.Column > 80 || partner.Row > 49) continue;
    if (partner.Page == otherPage && partner.Column == otherColumn && partner.Row == otherRow && partner.PartnerField != 0) {
      found = true;
      break;
    }
  }
  CloseHandle(file);
  if (!found) {
    ErrorListAddMessage(423, ownPage, ownColumn, ownRow);
    Location(own, other);
    placeholders();
    return;
  }
  if (partner.PartnerField != CurrentField() || partner.PartnerPage != ownPage || partner.PartnerColumn != ownColumn ||
      partner.PartnerRow != ownRow) {
    ErrorListAddMessage(425, ownPage, ownColumn, ownRow);
    Location(own, other);
    const std::string back = partner.PartnerPage == 0
                                 ? ModuleText(437)
                                 : PointText(436, ": %3i:=%s: ", partner.PartnerField, partner.PartnerPage,
                                             partner.PartnerColumn, partner.PartnerRow);
    HibaNaplo(kErrorContinuation, back.c_str());
  }
  if (partner.PlaceField < 1 || partner.PlaceField > 255) {
    placeholders();
    return;
  }
  if (layout == 2 && partner.State == 1) {
    ErrorListAddMessage(428, ownPage, ownColumn, ownRow);
    Location(own, ModuleText(438));
    placeholders();
    return;
  }
  r.resolved = 1;
  r.partnerKind = partner.State;
  const PlaceStore& places = Places();
  const PlaceRecord* current = places.currentPlace >= 1 && places.currentPlace <= static_cast<int>(places.records.size())
                                   ? &places.records[places.currentPlace - 1]
                                   : nullptr;
  const int currentField = current ? (current->field > 0 ? current->field : 1) : CurrentField();
  bool fieldWritten = false;
  if (partner.PlaceField != currentField) {
    if (layout == 2) {
      ErrorListAddMessage(429, ownPage, ownColumn, ownRow);
      Location(own, other);
      HibaNaplo(kErrorContinuation, ModuleText(439).c_str());
    }
    char field[24] = "";
    AppendFieldPrefix(field);
    std::snprintf(r.field, sizeof r.field, "%s%s", field, FieldShortName(partner.PlaceField).c_str());
    if (draw) Write(vertical ? lineOne : x, vertical ? y : lineOne, angle, r.field);
    fieldWritten = true;
  }
  const std::string partnerPlace = Trimmed(partner.PlaceName, sizeof partner.PlaceName);
  const std::string ownPlace = current ? Trimmed(current->name, sizeof current->name) : std::string();
  bool placeWritten = false;
  if (partnerPlace != ownPlace) {
    if (layout == 2 && !fieldWritten) {
      ErrorListAddMessage(430, ownPage, ownColumn, ownRow);
      Location(own, ModuleText(440));
    }
    char place[24] = "";
    AppendPlacePrefix(place);
    std::snprintf(r.place, sizeof r.place, "%s%s", place, partnerPlace.c_str());
    const double at = fieldWritten ? (vertical ? y + length : x + 22) : (vertical ? y : x);
    if (draw) Write(vertical ? lineOne : at, vertical ? at : lineOne, angle, r.place);
    placeWritten = true;
  }
  if (fieldWritten || placeWritten) {
    if (vertical) deviceX = terminalX = lineTwo;
    else deviceY = terminalY = lineTwo;
  }
  const std::string device = Trimmed(partner.DeviceText, sizeof partner.DeviceText);
  const std::string terminal = Trimmed(partner.TerminalText, 16);
  if (partner.State != 8) {
    char prefix[4] = "";
    AppendDevicePrefix(prefix);
    std::snprintf(r.device, sizeof r.device, "%s%s", prefix, device.c_str());
    char strip[4] = "";
    AppendTerminalStripPrefix(strip);
    std::snprintf(r.terminal, sizeof r.terminal, "%s%s", strip, terminal.c_str());
  } else {
    std::snprintf(r.device, sizeof r.device, "%s", device.c_str());
  }
  if (draw) {
    Write(deviceX, deviceY, angle, r.device);
    if (partner.State != 8) Write(terminalX, terminalY, angle, r.terminal);
  }
  (void)stripRow;
  (void)stripTerminal;
}
