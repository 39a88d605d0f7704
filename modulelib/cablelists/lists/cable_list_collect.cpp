// The collection of the cable list from the marked fields' cable files: one row per
// cable, the cables of unmarked fields that end on a marked field's pages through page
// connections, and the merge of a cable listed from both of its fields.
#include "cablelists/cable_list_collect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/cable_end_text.h"
#include "stores/cable_file.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr int32_t kCableListLabel = 731;
constexpr int32_t kMergeProgress = 732;
constexpr int32_t kPageConnectionsProgress = 748;
constexpr int32_t kPageWireMissing = 759;
constexpr int32_t kPageWireUnknown = 760;
constexpr int32_t kPageWireShort = 761;
constexpr int32_t kPageWireUnpaired = 762;
constexpr int32_t kPageWireFieldText = 763;
constexpr int32_t kRowOf = 787;

constexpr int32_t kPlaceOfText = 120;
constexpr int32_t kUnnamedText = 122;

// A text of the electrical shell's string table, the default while the shell gives none.
std::string SystemText(int32_t id, const char* fallback) {
  char text[64];
  std::snprintf(text, sizeof text, "%s", fallback);
  ElSysString(id, text, sizeof text);
  return text;
}

void LogLine(const std::string& text) { HibaNaplo(kErrorPlainText, text.c_str()); }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The field's name with the project's field prefix.
std::string PrefixedField(int32_t field) {
  std::string name = CableFieldName(field);
  const char prefix = LetterLists().fieldPrefix;
  return prefix ? std::string(1, prefix) + name : name;
}

int PlaceOrderOf(int place) {
  const PlaceStore& p = Places();
  return place >= 1 && static_cast<size_t>(place) <= p.records.size() ? p.records[static_cast<size_t>(place - 1)].order
                                                                         : 0;
}

const PlaceRecord* PlaceAt(int place) {
  const PlaceStore& p = Places();
  return place >= 1 && static_cast<size_t>(place) <= p.records.size() ? &p.records[static_cast<size_t>(place - 1)]
                                                                        : nullptr;
}

int32_t PlaceField(const PlaceRecord* place) {
  if (!place) return 0;
  return place->field == 0 ? 1 : place->field;
}

std::string ModuleText(int32_t id, const char* fallback) { return ModuleString(id, fallback); }

void FieldFolderOf(int32_t field, std::string& folder) {
  char path[MAX_PATH] = "";
  DataDirectoryGet(2, field, path);
  folder = path;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
}

// One end of the row: its place and rail, the device at it or the place.
void EndFill(CableEnd& end, int32_t place, int32_t rail, bool firstDevice, const std::string& text) {
  const CableRecord& cable = Cables().record;
  const PlaceRecord* p = PlaceAt(place);
  const int32_t field = PlaceField(p);
  const CableListCollectState& c = CableListCollecting();
  end.cableFileField = static_cast<uint8_t>(c.cableFileField);
  end.placeField = static_cast<uint8_t>(field);
  end.partnerField = static_cast<uint8_t>(c.partnerField);
  if (p && p->kind == 2) end.rail = static_cast<uint8_t>(rail);
  BoundedStrCopy(end.fieldText, PrefixedField(field).c_str(), sizeof end.fieldText);
  char sign[64] = {};
  PlaceSignText(1, place, 0, sign);
  BoundedStrCopy(end.placeText, sign, sizeof end.placeText);
  BoundedStrCopy(end.endText, text.c_str(), sizeof end.endText);
  const uint8_t flag = firstDevice ? cable.end1Defined : cable.end2Defined;
  const int16_t device = firstDevice ? cable.end1Value : cable.end2Value;
  int16_t number = 0;
  if (p) {
    number = static_cast<int16_t>(p->valueA & 0xFFFF);
    if (p->order == 0) number = static_cast<int16_t>(-number);
  }
  // An end that names its device by its designation alone, without its number, is an
  // end at the place as well: it takes none of the device data of whatever record was
  // read before it.
  if (flag == 0 || device <= 0) {
    if (p) BoundedStrCopy(end.description, p->description, sizeof end.description);
    end.deviceNumber = number;
    return;
  }
  end.deviceNumber = device;
  // Only the device's own record gives the end device data.
  ApparatusStore& a = Apparatus();
  if (ApparatusRecordRead(FieldUnit().unit, device, 0, 0) != 0) return;
  BoundedStrCopy(end.description, a.record.comment, 32);
  const int16_t v1 = a.record.typeNumber, v2 = a.record.secondNumber;
  end.deviceValue1 = v1 == 0 ? int16_t(-1) : v1;
  end.deviceValue2 = v2 == 0 ? int16_t(-1) : v2;
  std::memcpy(&end.device, a.record.manufacturer, sizeof end.device);
}

bool KeepRunning() { return WorkerKeepRunning(); }

}  // namespace

CableListCollectState& CableListCollecting() {
  static CableListCollectState state;
  return state;
}

int FieldCableListCollect(int fieldIndex) {
  const int32_t field = fieldIndex + 1;
  CableListCollectState& c = CableListCollecting();
  if (field < 1 || field > 255 || !c.fieldMarks[field - 1]) return 0;
  const CableListDocumentTexts& t = CableListTexts();
  LogLine(std::string(t.fieldLabel) + " " + PrefixedField(field));
  const FieldTitleTable& titles = ProjectFieldTitles();
  LogLine("      " + Text(titles.title[fieldIndex], 37));
  LogLine("      " + Text(titles.title2[fieldIndex], 37));
  // The field open before is closed first: its unit cannot be opened twice.
  if (FieldUnit().fieldOpen) DataBaseUnitClose(FieldUnit().unit);
  FieldUnit().fieldOpen = 0;
  if (CurrentFieldOpen(ModuleMainWindow(), field) != 0) return 1;
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  Apparatus().number = 0;
  PlacesRead(0, 0);
  const int stopped = FieldCableFilesCollect();
  if (FieldUnit().fieldOpen) {
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
  if (stopped) return 1;
  if (c.followPageConnections) {
    const std::string text = ModuleText(kPageConnectionsProgress, "Lapcsatlakozások követése"_cp.c_str()) + ":";
    ProgressInfoText(text.c_str());
    LogLine(text);
    PageConnectionsScan();
    if (KeepRunning()) FieldConnectionCablesAdd();
    FieldConnectionCableMarksRelease();
  }
  return 0;
}

int FieldCableFilesCollect() {
  CableListCollectState& c = CableListCollecting();
  const int32_t current = FieldUnit().currentField;
  const bool cores = ModuleHost() && (ModuleHost()->SystemOptionBits & 0x10000) != 0;
  const int mode = cores ? 2 : -1;
  const CableStoreKept kept;
  std::string folder;
  FieldFolderOf(current, folder);
  Cables().folder = folder;
  c.cableFileField = current;
  for (int n = 1; n <= 254; ++n) {
    // Only numbers the project has a field of can name a partner's cable file.
    if (!CableListFieldInUse(n)) continue;
    if (GetFileAttributesA(CableFileNameMake(n).c_str()) == INVALID_FILE_ATTRIBUTES || CableFileRead(n) == -1) continue;
    c.partnerField = n;
    const std::string info = std::string(CableListTexts().fieldLabel) + " " + PrefixedField(current) + "  " +
                             ModuleText(kCableListLabel, "Kábellista") + ": " + PrefixedField(n);
    ProgressInfoText(info.c_str());
    for (int i = 0; i < kCableIndexRead; ++i) {
      if (!KeepRunning()) return 1;
      if (CableRecordRead(i, mode) == 2) CableListAddCable(i, 1);
    }
  }
  return 0;
}

void CableListAddCable(int index, int kind) {
  const CableListCollectState& c = CableListCollecting();
  const CableRecord& cable = Cables().record;
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  const int reversed = CableEndsGet(index, &p1, &r1, &p2, &r2, static_cast<int>(Places().records.size()), PlaceOrderOf);
  // An end is named as seen from the current field: only an end in another field carries
  // that field's name.
  const int32_t fieldA = PlaceField(PlaceAt(p1)), fieldB = PlaceField(PlaceAt(p2));
  const int32_t current = FieldUnit().currentField;
  const std::string textA = CableEndSignText(cable, current, p1, r1, reversed);
  const std::string textB = CableEndSignTextReversed(cable, current, p2, r2, reversed);
  const CableIndexEntry& entry = Cables().index[index];
  char sign[8] = {};
  CableSignText(entry.marks.sign, sign, sizeof sign);
  char status[160];
  std::snprintf(status, sizeof status, "  %s:  %5i. %s :", CableListTexts().cableLabel, index + 1,
                Text(cable.fieldText, 17).c_str());
  ProgressStatusText((std::string(status) + textA + " -- " + textB + " /" + sign).c_str());

  CableListRecord* row = CableListAppend();
  if (!row) {
    WorkerKeepRunningSet(0);
    return;
  }
  CableListRecord& r = *row;
  r.origin = static_cast<uint8_t>(kind);
  const int32_t partner = c.partnerField;
  const int32_t first = partner >= 1 && partner <= kFieldSlots ? ProjectFieldNames().indent[partner - 1] : 1;
  r.serial = static_cast<int16_t>((first >= 1 ? first : 1) + index);
  if (fieldA == fieldB)
    BoundedStrCopy(r.fieldText, PrefixedField(fieldA).c_str(), sizeof r.fieldText);
  else
    BoundedStrCopy(r.fieldText, CommonCableMarker(), sizeof r.fieldText);
  r.endA.cableIndex = static_cast<int16_t>(index + 1);
  EndFill(r.endA, p1, r1, reversed == 0, textA);
  EndFill(r.endB, p2, r2, reversed != 0, textB);
  r.signCode = static_cast<uint8_t>(entry.marks.sign);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&cable);
  std::memcpy(&r.catalogue, bytes + 789, 33);
  std::memcpy(r.type, bytes + 822, 25);
  std::memcpy(r.designation, bytes + 131, 17);
  std::memcpy(r.construction, bytes + 847, 28);
  std::memcpy(r.name, bytes + 88, 31);
  r.type[24] = r.designation[16] = r.construction[27] = r.name[30] = 0;
  r.catalogueEntry = cable.typeLevel2;
  BoundedStrCopy(r.unit, "m", sizeof r.unit);
  r.costCode = cable.zero78;
  r.length = cable.length;
  r.pathIndex = bytes[162];
  r.compartment = bytes[163];
  r.lengthFlags = cable.lengthSource;
  r.pathLength = cable.measuredLength;
  std::memcpy(&r.pathValue2, bytes + 173, 8);
  if (ModuleHost() && (ModuleHost()->SystemOptionBits & 0x10000) != 0) {
    int used = 0;
    for (int k = 0; k < cable.coreCount && k < kCableCoresMaximum; ++k)
      if (bytes[1003 + 100 * k] != 0) ++used;
    r.usedCores = static_cast<uint8_t>(used);
  }
  r.cores = cable.coreCount;
  r.opticalKind = cable.flags;
  auto word = [bytes](size_t at) {
    int16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
  };
  r.opticalA.connector[0] = word(236);
  r.opticalA.connector[1] = word(238);
  r.opticalA.word4 = word(248);
  r.opticalA.word5 = word(250);
  r.opticalB.connector[0] = word(510);
  r.opticalB.connector[1] = word(512);
  r.opticalB.word4 = word(522);
  r.opticalB.word5 = word(524);
  struct {
    CableAccessory* accessory;
    size_t number, reference, description;
  } const accessories[] = {{&r.accessory1, 316, 320, 353},
                           {&r.accessory2, 441, 445, 478},
                           {&r.accessory3, 590, 594, 627},
                           {&r.accessory4, 715, 719, 752}};
  uint8_t bits = 0;
  for (int a = 0; a < 4; ++a) {
    std::memcpy(&accessories[a].accessory->number, bytes + accessories[a].number, 4);
    std::memcpy(&accessories[a].accessory->reference, bytes + accessories[a].reference, 33);
    if (bytes[accessories[a].description]) bits = static_cast<uint8_t>(bits | (1 << a));
  }
  r.accessoryBits = static_cast<uint8_t>(bits | 15);
  r.endsReversed = static_cast<uint8_t>(reversed);
  std::memcpy(&r.routeMarks, bytes + 784, 4);
  r.byte684 = cable.value788;
  CableList().changed = 1;
}

void PageConnectionsScan() {
  const int32_t current = FieldUnit().currentField;
  char path[kFieldPathSize] = "";
  FieldFilePathMake("PageWire", ".Inf", path);
  PageWireReader file;
  const int opened = file.Open(path);
  if (opened != 0) {
    ErrorListAddMessage(opened, -1, -1, -1);
    return;
  }
  const CableListCollectState& c = CableListCollecting();
  PageWireRecord r{};
  while (KeepRunning() && file.Next(r)) {
    if (!PageWireRecordOnGrid(r)) continue;
    const int32_t linked = r.PartnerField;
    const int16_t linkedPage = r.PartnerPage, kind = r.State;
    if (linked == 0 || linkedPage == 0 || kind == 1 || linked == current) continue;
    if (linked <= 255 && c.fieldMarks[linked - 1]) continue;
    if (!CableListFieldInUse(linked)) continue;
    PageConnectionCounterpartFind(r);
  }
}

namespace {

std::string Reference(int32_t field, int32_t page, int32_t column, int32_t row) {
  char text[96];
  std::snprintf(text, sizeof text, "=%s %i/%i-%i", CableFieldName(field).c_str(), page, column, row);
  return text;
}

// The linked field's page connection file, made with that field current for a moment.
}  // namespace

void PageConnectionCounterpartFind(const PageWireRecord& r0) {
  const int32_t current = FieldUnit().currentField;
  const int32_t linked = r0.PartnerField;
  const int16_t page0 = r0.Page, linkedPage0 = r0.PartnerPage;
  const std::string own = Reference(current, page0, r0.Column, r0.Row);
  const std::string other = Reference(linked, linkedPage0, r0.PartnerColumn, r0.PartnerRow);
  if (ModuleEll() && WorkerShowTexts()) {
    char cell[48];
    std::snprintf(cell, sizeof cell, "%i/%i-%i", page0, r0.Column, r0.Row);
    std::string text(1, '=');
    text += CableFieldName(current);
    text += "  : ";
    text += cell;
    text += " -> =";
    text += CableFieldName(linked);
    ProgressStatusText(text.c_str());
  }
  PageWireReader file;
  const int opened = file.Open(FieldPageWirePath(linked).c_str());
  if (opened != 0) {
    ErrorListAddMessage(opened, -1, -1, -1);
    LogLine("       " + ModuleText(kPageWireFieldText, "Mező") + ": " + CableFieldName(linked));
    return;
  }
  PageWireRecord r{};
  while (KeepRunning()) {
    if (!file.Next(r)) {
      ErrorListAddMessage(kPageWireShort, -1, -1, -1);
      LogLine("       " + own + "  " + ModuleText(kPageWireFieldText, "Mező") + ": " + other);
      return;
    }
    if (!PageWireRecordOnGrid(r)) continue;
    const int32_t rLinked = r.PartnerField;
    if (rLinked == 0 || rLinked == linked) continue;
    const int16_t rLinkedPage = r.PartnerPage, rPage = r.Page;
    const bool back = rLinked == current && rLinkedPage == page0 && r.PartnerColumn == r0.Column &&
                      r.PartnerRow == r0.Row;
    const bool same = rPage == linkedPage0 && r.Column == r0.PartnerColumn && r.Row == r0.PartnerRow;
    if (!back && !same) continue;
    if (!(back && same)) {
      ErrorListAddMessage(kPageWireUnpaired, -1, -1, -1);
      LogLine("       " + SystemText(kPlaceOfText, "Helye:") + " " + own + " <-> " + Reference(linked, rPage, r.Column, r.Row));
    }
    const int16_t kind = r.State, cableFile = r.CableFile, cableIndex = r.CableIndex;
    if (kind == 1) FieldConnectionCableMarkSet(linked, cableFile, cableIndex);
    return;
  }
}

void FieldConnectionCablesAdd() {
  for (int32_t field = 1; field <= 255 && KeepRunning(); ++field) {
    if (!FieldConnectionFieldMarked(field)) continue;
    if (CurrentFieldSwitch(FieldUnit().unit, field) != 0) break;
    for (int32_t file = 1; file <= 255 && KeepRunning(); ++file)
      if (FieldConnectionFileMarked(field, file)) FieldConnectionFileCablesAdd(field, file);
  }
  if (FieldUnit().fieldOpen) {
    DataBaseUnitClose(FieldUnit().unit);
    FieldUnit().fieldOpen = 0;
  }
}

void FieldConnectionFileCablesAdd(int field, int file) {
  CableListCollectState& c = CableListCollecting();
  const CableStoreKept kept;
  const int32_t keptFile = c.partnerField, keptField = c.cableFileField;
  std::string folder;
  FieldFolderOf(field, folder);
  Cables().folder = folder;
  if (GetFileAttributesA(CableFileNameMake(file).c_str()) != INVALID_FILE_ATTRIBUTES && CableFileRead(file) != -1) {
    c.cableFileField = field;
    c.partnerField = file;
    for (int index = 1; index <= 1022 && KeepRunning(); ++index) {
      if (!FieldConnectionCableMarked(field, file, index)) continue;
      if (CableRecordRead(index - 1, -1) != 2) continue;
      CableRecord& cable = Cables().record;
      cable.zero78 = 1;
      cable.length = 0;
      cable.measuredLength = 0;
      std::memset(reinterpret_cast<uint8_t*>(&cable) + 173, 0, 8);
      cable.lengthSource = 0;
      CableListAddCable(index - 1, 2);
    }
  }
  c.partnerField = keptFile;
  c.cableFileField = keptField;
}

int CableListDuplicateLog(int id, int row, int otherRow) {
  ErrorListAddMessageFrom(CableListResources(), id, -1, -1, -1);
  const CableListRecord& r = CableListRow(row);
  const std::string designation = Text(r.designation, sizeof r.designation);
  char line[256];
  if (!designation.empty())
    std::snprintf(line, sizeof line, "  %s: %s", CableListTexts().cableLabel, designation.c_str());
  else
    std::snprintf(line, sizeof line, "  %s: [         ]: <%s>", CableListTexts().cableLabel,
                  SystemText(kUnnamedText, "Nincs elnevezve...").c_str());
  LogLine(line);
  char rowOf[kModuleStringBuffer] = "";
  LoadStringA(CableListResources(), kRowOf, rowOf, sizeof rowOf);
  const std::string format = rowOf[0] ? std::string(rowOf) : std::string("A %i.sorban, (%i.)=%s mezőben, (%i)=%s mezőhöz rendelve!......."_cp.c_str());
  for (int which : {row, otherRow}) {
    if (which < 0) continue;
    const CableListRecord& w = CableListRow(which);
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), which + 1, w.endA.cableFileField,
                  CableFieldName(w.endA.cableFileField).c_str(), w.endA.partnerField,
                  CableFieldName(w.endA.partnerField).c_str());
    LogLine(std::string("       ") + text);
  }
  return id;
}

namespace {

void MarkError(CableListRecord& r) { BoundedStrCopy(r.fieldText, ErrorRowMarker(), sizeof r.fieldText); }

bool Same(const char* a, const char* b, size_t size) { return strncmp(a, b, size) == 0; }

// An end's designation with its field in front, whichever field's file the copy came
// from: the two copies of a cable between two fields name their ends each from its own
// field.
std::string EndWithField(const CableEnd& e) { return CableEndPlaceText(e); }

// The checks of one pair: the number of messages logged.
int PairCheck(int32_t i, int32_t j) {
  CableListRecord& a = CableListRow(i);
  CableListRecord& b = CableListRow(j);
  int logged = 0;
  char line[256];
  auto log = [&](int id, CableListRecord* marked) {
    CableListDuplicateLog(id, i, j);
    LogLine(line);
    if (marked) MarkError(*marked);
    ++logged;
  };
  const std::string aA = EndWithField(a.endA), aB = EndWithField(a.endB);
  const std::string bA = EndWithField(b.endA), bB = EndWithField(b.endB);
  const bool straight = aA == bA && aB == bB;
  const bool crossed = aA == bB && aB == bA;
  if (!straight && !crossed) {
    std::snprintf(line, sizeof line, "        %s - %s", a.endA.endText, b.endA.endText);
    log(782, &b);
    std::snprintf(line, sizeof line, "        %s - %s", a.endB.endText, b.endB.endText);
    LogLine(line);
  }
  if (a.serial != b.serial) {
    std::snprintf(line, sizeof line, "        (%i - %i)", a.serial, b.serial);
    log(781, &b);
  }
  if (a.signCode != b.signCode) {
    char sa[8] = {}, sb[8] = {};
    CableSignText(a.signCode, sa, sizeof sa);
    CableSignText(b.signCode, sb, sizeof sb);
    std::snprintf(line, sizeof line, "        (%s - %s)", sa, sb);
    log(783, &b);
  }
  if (a.catalogueEntry != b.catalogueEntry) {
    std::snprintf(line, sizeof line, "        %s, %s -", a.type, a.construction);
    log(784, &b);
    std::snprintf(line, sizeof line, "        %s, %s", b.type, b.construction);
    LogLine(line);
  }
  if (a.costCode != b.costCode) {
    line[0] = 0;
    CableListDuplicateLog(785, i, j);
    MarkError(b);
    ++logged;
  }
  if (a.length != b.length) {
    const double la = a.length, lb = b.length;
    std::snprintf(line, sizeof line, "       =%8.2f [m]", la);
    log(786, (lb >= 0 && la == 0) ? &a : &b);
    std::snprintf(line, sizeof line, "       =%8.2f [m]", lb);
    LogLine(line);
  }
  if (!Same(a.name, b.name, sizeof a.name)) {
    std::snprintf(line, sizeof line, "       [%s] -->  [%s]", a.name, b.name);
    log(788, (b.name[0] == 0 || a.name[0] != 0) ? &b : &a);
  }
  return logged;
}

}  // namespace

int CableListMergeDuplicates() {
  const std::string text = ModuleText(kMergeProgress, "Kétszer listázott kábelek összevonása"_cp.c_str());
  ProgressInfoText(text.c_str());
  LogLine(text);
  CableListStore& list = CableList();
  if (list.header.count < 2) return 0;
  for (int32_t i = 0; i < list.header.count; ++i) {
    if (!KeepRunning()) return 1;
    if (!IsCommonCableRow(CableListRow(i))) continue;
    for (int32_t j = i + 1; j < list.header.count;) {
      if (!KeepRunning()) return 1;
      CableListRecord& b = CableListRow(j);
      if (!IsCommonCableRow(b) || !Same(CableListRow(i).designation, b.designation, sizeof b.designation)) {
        ++j;
        continue;
      }
      if (PairCheck(i, j) != 0) {
        ++j;
        continue;
      }
      CableListRecord& a = CableListRow(i);
      a.endB.cableFileField = b.endA.cableFileField;
      a.endB.partnerField = b.endA.partnerField;
      a.endB.cableIndex = b.endA.cableIndex;
      a.pathIndex = b.pathIndex;
      a.compartment = b.compartment;
      a.lengthFlags = b.lengthFlags;
      a.pathLength = b.pathLength;
      a.pathValue2 = b.pathValue2;
      // The second copy goes to the end and leaves the list.
      const CableListRecord moved = b;
      std::memmove(&list.rows[j], &list.rows[j + 1], static_cast<size_t>(list.header.count - j - 1) * sizeof moved);
      list.rows[list.header.count - 1] = moved;
      --list.header.count;
      list.changed = 1;
    }
  }
  return 0;
}

}  // namespace cablelists
