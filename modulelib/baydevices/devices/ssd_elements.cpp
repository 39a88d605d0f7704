// The devices of the project that take part in the SSD export: the current field's
// devices of the single-line pages and its communication devices, then the
// communication devices generated from the circuit diagrams in the other fields; and,
// after the export, the designations the model gave them written back into their
// records.
#include <cstdio>
#include <cstring>
#include <string>

#include "baydevices/communication_elements.h"
#include "stationbus/check_log.h"
#include "stationbus/evaluation_run.h"
#include "stationbus/single_line_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "iec/equipment_type_kinds.h"
#include "iec/voltage_levels.h"
#include "plandata/technical_plan_database.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stationbus/topology_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int kCatalogueUnit = 2, kDeviceLevel = 3;
constexpr int kOtherFieldUnit = 127;
constexpr int32_t kCatalogueNotOpen = 2001, kNotExported = 2047, kDesignationChanged = 2048;
constexpr int32_t kDesignationLabel = 2073, kStoredLabel = 2080, kNewLabel = 2081;
constexpr uint8_t kSingleLinePageKind = 6;
constexpr uint8_t kPlacedCommunication = 0x10, kGeneratedCommunication = 0x20;
constexpr int32_t kDesignationStored = 0x01;
constexpr int kFieldInUse = 2;
constexpr uint8_t kNoField = 255;
constexpr char kDeviceCatalogueIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";

template <size_t N>
void CopyText(char (&out)[N], const char* text, size_t length) {
  std::memset(out, 0, N);
  size_t n = 0;
  while (n < length && n + 1 < N && text[n]) ++n;
  std::memcpy(out, text, n);
}

template <size_t N, size_t M>
void CopyText(char (&out)[N], const char (&text)[M]) {
  CopyText(out, text, M);
}

// The type code of the device's catalogue type: its catalogue element names the type
// element in its second segment.
void TypeCodeOf(const ApparatusRecord& r, char* code) {
  if (r.typeNumber <= 0) return;
  int32_t typeElement = 0;
  int read = 0;
  if (DataBaseSegmensRead(kCatalogueUnit, kDeviceLevel, r.typeNumber, 2, &typeElement, sizeof typeElement, &read) != 0 ||
      typeElement <= 0)
    return;
  TypeKindCodeRead(kCatalogueUnit, typeElement, code);
}

// The element of the device record read last; `withPlacement` takes the type code and
// the single-line placement.
stationbus::SsdElement ElementOf(int32_t apparatus, uint8_t flags, bool withPlacement) {
  const ApparatusRecord& r = Apparatus().record;
  stationbus::SsdElement e{};
  e.flags = flags;
  const int fieldIndex = r.place > 0 ? PlaceFieldIndex(r.place - 1) : -1;
  e.fieldIndex = fieldIndex >= 0 && fieldIndex < kFieldSlots ? static_cast<uint8_t>(fieldIndex) : kNoField;
  e.fieldNumber = static_cast<uint8_t>(FieldUnit().currentField);
  e.voltageLevel = -1;
  if (e.fieldIndex != kNoField) {
    const FieldTitleTable& titles = ProjectFieldTitles();
    CopyText(e.fieldName, titles.title[e.fieldIndex]);
    CopyText(e.fieldTitle2, titles.title2[e.fieldIndex]);
    int mode = 0;
    e.voltageLevel = static_cast<int8_t>(FieldVoltageLevel(e.fieldIndex, &mode));
    const char* identifier = FieldDesignation(e.fieldIndex + 1);
    CopyText(e.fieldIdentifier, identifier, std::strlen(identifier));
  }
  if (flags == stationbus::kSsdOtherDevice) {
    char place[64] = {};
    PlaceSignText(0, r.place, r.rail, place);
    CopyText(e.placeDesignation, place, sizeof place);
  }
  e.deviceNumber = static_cast<int16_t>(apparatus);
  CopyText(e.deviceName, r.designation);
  CopyText(e.deviceText, r.typeText);
  CopyText(e.deviceDescription, r.comment);
  if (withPlacement) {
    TypeCodeOf(r, e.equipmentType);
    e.symbolPage = r.singleLinePage;
    e.symbolX = r.singleLineX;
    e.symbolY = r.singleLineY;
  }
  return e;
}

void DeviceProgressShow(const stationbus::SsdElement& e) {
  if (!WorkerShowTexts()) return;
  char line[160];
  std::snprintf(line, sizeof line, "=%s-%s %s", e.fieldIdentifier, e.deviceName, e.deviceText);
  ProgressStatusText(line);
}

// Calls `take` with the number of every device of the open field, sign code by sign
// code; stops when it answers false or the user stops the run.
template <class Take>
void ForEachFieldDevice(int unit, Take take) {
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) != 0) return;
  const int codes = lists.codeCount < kSignEntries ? lists.codeCount : kSignEntries;
  std::vector<int16_t> groups;
  for (int c = 0; c < codes; ++c) groups.push_back(lists.codes[c].group);
  for (int16_t group : groups) {
    if (!WorkerKeepRunning()) return;
    if (SignNumbersRead(unit, group) != 0) continue;
    std::vector<int32_t> devices;
    const int numbers = lists.numberCount < kSignEntries ? lists.numberCount : kSignEntries;
    for (int n = 0; n < numbers; ++n)
      if (lists.numbers[n].apparatus > 0) devices.push_back(lists.numbers[n].apparatus);
    for (int32_t device : devices)
      if (!WorkerKeepRunning() || !take(device)) return;
  }
}

void FieldClose() {
  FieldUnitState& field = FieldUnit();
  if (field.fieldOpen) DataBaseUnitClose(field.unit);
  field.fieldOpen = 0;
  field.fieldWritable = 0;
}

// The current field's devices on single-line pages and its communication devices,
// placed or made from its circuit diagrams: the field's own relays belong in its own
// file as much as in the other fields' files. A device on a single-line page counts
// once, as single-line equipment; one only made from the diagrams is taken as the
// other fields take it, without type code and placement.
void SsdElementsOfField() {
  const int unit = FieldUnit().unit;
  ForEachFieldDevice(unit, [unit](int32_t device) {
    if (ApparatusRecordRead(unit, device, 0, 0) < 0) return false;
    const ApparatusRecord& r = Apparatus().record;
    const bool singleLine = r.singleLineSymbol > 0 && r.singleLinePageKind == kSingleLinePageKind;
    const bool placed = (r.placementBits & kPlacedCommunication) != 0;
    const bool generated = (r.placementBits & kGeneratedCommunication) != 0;
    if (!singleLine && !placed && !generated) return true;
    const stationbus::SsdElement e = ElementOf(device, singleLine ? stationbus::kSsdPrimary : stationbus::kSsdOtherDevice,
                                               singleLine || placed);
    stationbus::SsdElementAdd(e);
    DeviceProgressShow(e);
    return true;
  });
}

// The communication devices of the circuit diagrams of every other field in use.
void SsdCommunicationDevices(HWND parent) {
  const int current = FieldUnit().currentField;
  for (int field = 1; field <= 254 && WorkerKeepRunning(); ++field) {
    if (field == current || ProjectFieldTitles().flag[field - 1] != kFieldInUse) continue;
    FieldClose();
    if (CurrentFieldOpen(parent, field) != 0) break;
    PlacesRead(0, 0);
    const int unit = FieldUnit().unit;
    ForEachFieldDevice(unit, [unit](int32_t device) {
      if (ApparatusRecordRead(unit, device, 0, 0) < 0) return false;
      if ((Apparatus().record.placementBits & kGeneratedCommunication) == 0) return true;
      const stationbus::SsdElement e = ElementOf(device, stationbus::kSsdOtherDevice, false);
      stationbus::SsdElementAdd(e);
      DeviceProgressShow(e);
      return true;
    });
  }
  if (FieldUnit().currentField != current) {
    FieldClose();
    if (current >= 1 && CurrentFieldOpen(parent, current) == 0) PlacesRead(0, 0);
  }
}

// "=field+place-name" of an element (the place part for other devices only).
std::string DesignationOf(const stationbus::SsdElement& e) {
  std::string text = "=";
  text += std::string(e.fieldIdentifier, strnlen(e.fieldIdentifier, sizeof e.fieldIdentifier));
  if (e.flags & stationbus::kSsdOtherDevice) {
    text += "+";
    text += std::string(e.placeDesignation, strnlen(e.placeDesignation, sizeof e.placeDesignation));
  }
  text += "-";
  text += std::string(e.deviceName, strnlen(e.deviceName, sizeof e.deviceName));
  if (text.size() > 68) text.resize(68);
  return text;
}

void LabelledLine(int32_t label, const std::string& text) {
  stationbus::CheckLine("   " + ModuleString(label, "") + ": " + text);
}

// The designation of an exported element into its record (unit open on its field): a
// first one is stored; a stored one that differs is reported and cleared, its flag bit
// kept, so that every later export reports the change until the designer looks at it.
void DesignationStore(int unit, const stationbus::SsdElement& e) {
  if (ApparatusRecordRead(unit, e.deviceNumber, 0, 0) < 0) return;
  ApparatusRecord& r = Apparatus().record;
  const std::string designation = DesignationOf(e);
  const std::string stored(r.fullDesignation, strnlen(r.fullDesignation, sizeof r.fullDesignation));
  if (r.fullDesignationValue & kDesignationStored) {
    if (stored == designation) return;
    int found = 0;
    stationbus::SingleLineLogDevice(&found, kDesignationChanged, r.singleLineX, r.singleLineY, r.singleLineAngle,
                        r.singleLinePage, 0);
    LabelledLine(kStoredLabel, stored);
    LabelledLine(kNewLabel, designation);
    std::memset(r.fullDesignation, 0, sizeof r.fullDesignation);
  } else if (r.fullDesignationValue == 0) {
    CopyText(r.fullDesignation, designation.c_str(), designation.size());
    r.fullDesignationValue = kDesignationStored;
  } else {
    return;
  }
  ApparatusRecordWrite(unit, e.deviceNumber, 1, 0, 0);
}

// Every collected element of `field`: exported ones stored, the others reported when
// `reportMissing`.
void DesignationsOfField(int unit, int field, bool reportMissing) {
  stationbus::SsdElementRewind();
  stationbus::SsdElement e{};
  while (WorkerKeepRunning() && stationbus::SsdElementNext(&e)) {
    if ((e.flags & (stationbus::kSsdPrimary | stationbus::kSsdOtherDevice)) == 0 || e.fieldNumber != field) continue;
    if (e.flags & stationbus::kSsdExported) {
      DesignationStore(unit, e);
    } else if (reportMissing) {
      stationbus::SsdDeviceLog(e.deviceNumber, kNotExported);
      LabelledLine(kDesignationLabel, DesignationOf(e));
    }
  }
}

}  // namespace

int32_t SsdElementCollect(HWND parent) {
  stationbus::SsdElementListClear();
  stationbus::NodeListClear();
  // The project's own catalogue: in the data folder the project open set (the project's
  // folder, or a utility project's centre folder).
  if (MsfDataBaseOpen(kCatalogueUnit, FieldProject().dataDirectory, kCatalogueApparatus, "Keszulek",
                      kDeviceCatalogueIdentification, 0) < 0) {
    stationbus::CheckMessage(kCatalogueNotOpen);
    DataBaseUnitCloseQuiet(5);
    WorkerKeepRunningSet(0);
    return 0;
  }
  SsdElementsOfField();
  if (WorkerKeepRunning()) {
    if (stationbus::EvaluateSingleLinePages() == 0) WorkerKeepRunningSet(1);
    stationbus::SsdPageMemoriesRelease();
    SsdCommunicationDevices(parent);
  }
  DataBaseUnitCloseQuiet(kCatalogueUnit);
  return WorkerKeepRunning() ? 1 : 0;
}

void SsdDesignationWriteBack() {
  const int current = FieldUnit().currentField;
  DesignationsOfField(FieldUnit().unit, current, true);
  bool open = false;
  for (int field = 1; field <= 254 && WorkerKeepRunning(); ++field) {
    if (field == current || ProjectFieldTitles().flag[field - 1] != kFieldInUse) continue;
    if (open) DataBaseUnitCloseQuiet(kOtherFieldUnit);
    open = false;
    if (FieldDataUnitOpenWrite(field, kOtherFieldUnit) != 0) break;
    open = true;
    DesignationsOfField(kOtherFieldUnit, field, false);
  }
  if (open) DataBaseUnitCloseQuiet(kOtherFieldUnit);
  if (WorkerKeepRunning()) PageProgressAdvance(1);
}

}  // namespace baydevices
