// The apparatus record, its symbol records and terminal block: defaults, reading with
// the upgrades of the older layouts, writing, and the small routines over the record.
#include "stores/apparatus.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_log.h"
#include "le_bytes.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

const char* NoTypeText() { return "Típus nélkül"_cp; }

// Copies `width` bytes of an older image when they are inside it.
void Bytes(void* to, const uint8_t* data, size_t length, size_t at, size_t width) {
  if (at + width <= length) std::memcpy(to, data + at, width);
}

void Text(char* to, size_t toWidth, const uint8_t* data, size_t length, size_t at,
          size_t chars) {
  if (at >= length) return;
  const size_t room = length - at;
  RecordTextCopyChars(to, toWidth, data + at, chars < room ? chars : room);
}

int16_t I16At(const uint8_t* data, size_t length, size_t at) {
  return at + 2 <= length ? le::I16(data + at) : 0;
}

void ReportRead(int textNumber, int apparatus, const char* designation) {
  static const char* const kTexts[3] = {"Készülék rekord olvasási hiba"_cp,
                                        "Készülék szimbólumainak olvasási hiba"_cp,
                                        "Készülék kapcsainak olvasási hiba"_cp};
  char line[400];
  if (apparatus > 0)
    std::snprintf(line, sizeof line, "%s %i. :%s", kTexts[textNumber - 135], apparatus, designation);
  else
    std::snprintf(line, sizeof line, "%s %s", kTexts[textNumber - 135], designation);
  // The line itself counts nothing: the read error is counted in the run's counter, which
  // the list jobs report and stop on.
  ModuleErrorListAdd(0, line);
  ModuleRunErrorsSet(ModuleRunErrors() + 1);
}

// "%-5i" with the blanks of its first four characters made the end of the text.
void BareNumber(char* out, size_t width, int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%-5i", number);
  for (int i = 0; i < 4; ++i)
    if (text[i] == ' ') text[i] = 0;
  RecordTextCopyChars(out, width, text, width - 1);
}

// Where the fields from the extra entries on lie in an older record layout.
struct OldTail {
  size_t extraValue, extraShort, extraLong, extraNumber, symbolName, dataValues,
      inscription, transformer, compound, placementBits, compoundNumber, kept13779,
      functionsMark, kept13829, placedPart, fullDesignation, fullValue, placement;
};

void UpgradeTail(ApparatusRecord& r, const uint8_t* d, size_t n, const OldTail& t) {
  for (int i = 0; i < 12; ++i) {
    double value = 0;
    Bytes(&value, d, n, t.extraValue + 8 * i, 8);
    if (!(value > 0)) break;
    r.extraValue[i] = value;
    Text(r.extraShort[i], 15, d, n, t.extraShort + 15 * i, 14);
    Text(r.extraLong[i], 41, d, n, t.extraLong + 21 * i, 20);
    r.extraNumber[i] = le::I32(d + t.extraNumber + 4 * i);
  }
  Text(r.singleLineSymbolName, 36, d, n, t.symbolName, 35);
  Bytes(&r.singleLineDataValue, d, n, t.dataValues, 8);
  Bytes(r.inscription, d, n, t.inscription, 249);
  Bytes(r.transformerCatalogue, d, n, t.transformer, 14);
  Bytes(r.compoundMark, d, n, t.compound, 15);
  r.placementBits = d[t.placementBits];
  r.compoundNumber = I16At(d, n, t.compoundNumber);
  Bytes(r.kept13779, d, n, t.kept13779, 48);
  r.deviceFunctionsMark = d[t.functionsMark];
  r.kept13828 = d[t.functionsMark + 1];
  r.kept13829 = I16At(d, n, t.kept13829);
  Bytes(r.placedPart, d, n, t.placedPart, 336);
  Bytes(r.fullDesignation, d, n, t.fullDesignation, 69);
  Bytes(&r.fullDesignationValue, d, n, t.fullValue, 4);
  Bytes(r.placement, d, n, t.placement, 28);
}

void UpgradeVersioned(ApparatusRecord& r, const uint8_t* d, size_t n, bool v910) {
  std::memcpy(&r, d, 171);
  Text(r.typeText, 37, d, n, 171, 20);
  Text(r.nominal, 63, d, n, 192, 38);
  r.referenceNumber = I16At(d, n, 231);
  r.kept273 = I16At(d, n, 233);
  r.kept275 = I16At(d, n, 235);
  r.singleLinePosition = static_cast<char>(d[237]);
  r.enclosureByte = d[238];
  r.kept281 = I16At(d, n, 239);
  r.kept283 = I16At(d, n, 241);
  r.mirrorBits = d[243];
  Bytes(r.enclosureValues, d, n, 244, 3);
  for (int i = 0; i < kApparatusGroups; ++i) {
    const int16_t type = I16At(d, n, 247 + 2 * i);
    if (type == 0) break;
    r.groupType[i] = type;
    r.groupSecond[i] = I16At(d, n, 343 + 2 * i);
    r.tableA[i] = I16At(d, n, 443 + 2 * i);
    r.tableB[i] = I16At(d, n, 539 + 2 * i);
    Text(r.groupTypeText[i], 37, d, n, 635 + 21 * i, 20);
    Text(r.groupNominal[i], 63, d, n, 1643 + 39 * i, 38);
    if (v910) {
      Text(r.groupName[i], 7, d, n, 3515 + 7 * i, 6);
      r.groupFlag[i] = d[3851 + i];
    } else {
      Text(r.groupName[i], 7, d, n, 3515 + 3 * i, 3);
    }
  }
  r.tableAStart = I16At(d, n, 439);
  r.tableBStart = I16At(d, n, 441);
  r.optionByte = d[5147];
  UpgradeTail(r, d, n, {5195, 5291, 5471, 5723, 5771, 5807, 5848, 6097, 6111, 6126, 6127,
                        6129, 6177, 6179, 6181, 6517, 6586, 6590});
  Bytes(r.nominalFieldName, d, n, 5815, 63);
  r.kept14268 = d[6618];
}

void UpgradeUnversioned(ApparatusRecord& r, const uint8_t* d, size_t n) {
  Text(r.letterCode, 4, d, n, 0, 3);
  Text(r.designation, 17, d, n, 4, 16);
  // int16 21-39, bytes 31-34 and the single-line block move 6 bytes on, to 27-45.
  Bytes(&r.symbolCount, d, n, 21, 10);
  Bytes(&r.cablable, d, n, 31, 4);
  Bytes(&r.typeNumber, d, n, 35, 6);
  Bytes(&r.singleLineX, d, n, 41, 16);
  Bytes(&r.singleLineAngle, d, n, 57, 16);
  Bytes(&r.singleLineValue2, d, n, 73, 8);
  Bytes(&r.singleLineText, d, n, 81, 52);
  r.singleLinePageKind = d[133];
  Text(r.comment, 31, d, n, 134, 30);
  Text(r.typeText, 37, d, n, 165, 20);
  Text(r.nominal, 63, d, n, 186, 38);
  r.referenceNumber = I16At(d, n, 225);
  r.kept273 = I16At(d, n, 227);
  r.kept275 = I16At(d, n, 229);
  r.singleLinePosition = static_cast<char>(d[231]);
  r.enclosureByte = d[232];
  r.kept281 = I16At(d, n, 233);
  r.kept283 = I16At(d, n, 235);
  r.mirrorBits = d[237];
  Bytes(r.enclosureValues, d, n, 238, 3);
  for (int i = 0; i < 5; ++i) {
    r.groupType[i] = I16At(d, n, 241 + 2 * i);
    r.groupSecond[i] = I16At(d, n, 251 + 2 * i);
    r.tableA[i] = d[263 + i];
    r.tableB[i] = d[268 + i];
    Text(r.groupTypeText[i], 37, d, n, 273 + 21 * i, 20);
    Text(r.groupNominal[i], 63, d, n, 378 + 39 * i, 38);
  }
  r.tableAStart = d[261];
  r.tableBStart = d[262];
  UpgradeTail(r, d, n, {573, 669, 849, 1101, 1149, 1185, 1226, 1475, 1489, 1504, 1505,
                        1507, 1555, 1557, 1559, 1895, 1964, 1968});
  for (int i = 0; i < 3; ++i) Text(r.nominalFieldName[i], 21, d, n, 1193 + 11 * i, 10);
}

void TerminateTexts(ApparatusRecord& r) {
  RecordTextTerminate(r.designation);
  RecordTextTerminate(r.letterCode);
  RecordTextTerminate(r.comment);
  RecordTextTerminate(r.typeText);
  RecordTextTerminate(r.nominal);
  for (auto& t : r.groupName) RecordTextTerminate(t);
}

}  // namespace

ApparatusStore& Apparatus() {
  // Owned by the library, so that a module's unload frees it.
  static const std::unique_ptr<ApparatusStore> store = std::make_unique<ApparatusStore>();
  return *store;
}

void ApparatusRecordUpgrade(ApparatusRecord& record, const uint8_t* data, size_t length) {
  std::memset(&record, 0, sizeof record);
  if (RecordVersionIs(data, length, "V10.0") && length >= sizeof record) {
    std::memcpy(&record, data, sizeof record);
    TerminateTexts(record);
    return;
  }
  // The older forms are read from a copy of full size, zero beyond what was stored.
  std::vector<uint8_t> old(6874, 0);
  if (data && length) std::memcpy(old.data(), data, length < old.size() ? length : old.size());
  record.railPosition = -1;
  if (RecordVersionIs(data, length, "V9.10") || RecordVersionIs(data, length, "V9.00")) {
    UpgradeVersioned(record, old.data(), old.size(), RecordVersionIs(data, length, "V9.10"));
  } else {
    UpgradeUnversioned(record, old.data(), 2252);
  }
  RecordTextSet(record.version, "V10.0");
  TerminateTexts(record);
}

namespace {

// A record of the unversioned block (316 bytes, no header): the symbol number and the
// placed state at its start, as in every later form.
void UnversionedSymbolRead(ApparatusSymbolRecord& s, const uint8_t* o) {
  s.symbolNumber = le::I16(o);
  s.placed = le::I16(o + 2);
  std::memcpy(&s.kept4, o + 4, 6);
  std::memcpy(s.frame, o + 12, 16);
  RecordTextCopyChars(s.terminalList, 36, o + 28, 35);
  s.terminalTextCount = le::I16(o + 10);
  s.pageNumberMark = o[70];
  s.page = le::I16(o + 80);
  s.column = le::I16(o + 82);
  s.row = le::I16(o + 84);
  std::memcpy(s.designation, o + 86, 8);
  std::memcpy(&s.designation[2], o + 94, 4);
  s.designationAlignment = le::I16(o + 98);
  for (int j = 0; j < 8; ++j) {
    std::memcpy(&s.terminalText[j], o + 100 + 27 * j, 22);
    RecordTextCopyChars(s.terminalText[j].text, 9, o + 122 + 27 * j, 4);
  }
  int turn = o[64], code = o[65], x = le::I16(o + 66), y = le::I16(o + 68);
  if (x == 0 && y == 0) {
    turn = 1;
    code = 4;
    // A damaged frame gives no number beyond what a page can hold.
    const double tenths = (static_cast<double>(s.frame[2]) + 1) * 10;
    x = tenths > 32767 || !(tenths > -32768) ? 0 : static_cast<int>(tenths);
  }
  s.pageNumberText[0] = static_cast<float>(x / 10.0);
  s.pageNumberText[1] = static_cast<float>(y / 10.0);
  s.pageNumberText[2] = turn >= 1 ? 90.0f : 0.0f;
  s.pageNumberAlignment = static_cast<int16_t>(code);
}

// A record of the "V9.00" (770 bytes) or "V8.00" (522 bytes) block.
void VersionedSymbolRead(ApparatusSymbolRecord& s, const uint8_t* o, bool v900) {
  std::memcpy(&s, o, 85);
  const int items = v900 ? 16 : 8;
  for (int j = 0; j < items; ++j) {
    std::memcpy(&s.terminalText[j], o + 85 + 31 * j, 22);
    RecordTextCopyChars(s.terminalText[j].text, 9, o + 107 + 31 * j, 8);
  }
  if (v900) {
    std::memcpy(&s.pageNumberText, o + 581, 740 - 581);
  } else {
    std::memcpy(s.pageNumberText, o + 333, 12);
    s.pageNumberAlignment = le::I16(o + 345);
    std::memcpy(s.freeTextPosition, o + 347, 12);
    s.freeTextAlignment = le::I16(o + 359);
    RecordTextCopyChars(s.freeText, 32, o + 361, 31);
    s.kept641 = o[393];
  }
}

}  // namespace

void ApparatusSymbolsUpgrade(ApparatusSymbolBlock& block, int count, const uint8_t* data,
                             size_t length) {
  std::memset(&block, 0, sizeof block);
  if (count > kApparatusSymbols) count = kApparatusSymbols;
  if ((RecordVersionIs(data, length, "V10.0") || RecordVersionIs(data, length, "V8.50"))) {
    std::memcpy(&block, data, length < sizeof block ? length : sizeof block);
    return;
  }
  const bool v900 = RecordVersionIs(data, length, "V9.00");
  const bool v800 = RecordVersionIs(data, length, "V8.00");
  const size_t size = v900 ? 770 : v800 ? 522 : 316;
  const size_t base = v900 || v800 ? 6 : 0;
  for (int b = 0; b < count; ++b) {
    const size_t at = base + size * b;
    if (at + size > length) break;
    const uint8_t* o = data + at;
    ApparatusSymbolRecord& s = block.symbol[b];
    if (size == 316) UnversionedSymbolRead(s, o);
    else VersionedSymbolRead(s, o, v900);
    if (s.placed <= 0) {
      // An unplaced symbol keeps its number, list and terminal texts only.
      ApparatusSymbolRecord kept{};
      kept.symbolNumber = s.symbolNumber;
      std::memcpy(kept.terminalList, s.terminalList, sizeof kept.terminalList);
      kept.terminalTextCount = s.terminalTextCount;
      for (int j = 0; j < 16; ++j) std::memcpy(kept.terminalText[j].text, s.terminalText[j].text, 9);
      s = kept;
    }
    RecordTextTerminate(s.terminalList);
  }
  RecordTextSet(block.version, "V10.0");
}

void ApparatusTerminalsUpgrade(ApparatusTerminalBlock& block, int count, const uint8_t* data,
                               size_t length) {
  std::memset(&block, 0, sizeof block);
  if (count > kApparatusTerminals) count = kApparatusTerminals;
  if (RecordVersionIs(data, length, "V10.0")) {
    std::memcpy(&block, data, length < sizeof block ? length : sizeof block);
    for (auto& p : block.point) {
      RecordTextTerminate(p.number);
      RecordTextTerminate(p.label);
    }
    return;
  }
  struct Old { size_t placements, placementsAt, pointsAt, pointSize, numberChars, labelAt; int maxPoints; };
  const Old o = RecordVersionIs(data, length, "V9.00")   ? Old{248, 6, 8438, 77, 8, 15, 510}
                : RecordVersionIs(data, length, "V8.00") ? Old{48, 6, 1644, 45, 8, 15, 509}
                                                          : Old{24, 0, 816, 32, 4, 11, 510};
  for (size_t i = 0; i < o.placements; ++i) {
    const size_t at = o.placementsAt + 34 * i;
    if (at + 34 > length) break;
    std::memcpy(&block.placement[i], data + at, 14);
    std::memcpy(&block.placement[i].page, data + at + 28, 6);
  }
  for (int i = 0; i < count && i < o.maxPoints; ++i) {
    const size_t at = o.pointsAt + o.pointSize * i;
    if (at + o.pointSize > length) break;
    const uint8_t* p = data + at;
    TerminalPointRecord& t = block.point[i];
    std::memcpy(&t, p, 6);
    RecordTextCopyChars(t.number, 9, p + 6, o.numberChars);
    RecordTextCopyChars(t.label, 76, p + o.labelAt, 20);
    if (o.pointSize == 77) {
      std::memcpy(&t.portDirection, p + 39, 16);
      std::memcpy(reinterpret_cast<uint8_t*>(&t) + 107, p + 55, 16);
      t.kept123 = le::I32(p + 71);
      t.kept127 = le::I16(p + 75);
    }
  }
  RecordTextSet(block.version, "V10.0");
}

void ApparatusRecordDefaults(int record, int symbols, int terminals) {
  ApparatusStore& s = Apparatus();
  if (record) {
    RecordTextSet(s.record.typeText, NoTypeText());
    s.record.symbolCount = kApparatusSymbols;
    s.record.terminalCount = kApparatusTerminals;
    s.record.kindBits = 0;
  }
  if (symbols) {
    std::memset(&s.symbols, 0, sizeof s.symbols);
    for (int b = 0; b < kApparatusSymbols; ++b) {
      const int base = 10 * (b + 1);
      std::string list = "????";
      for (int k = 0; k < 6; ++k) list.append(1, ',').append(std::to_string(base + k));
      RecordTextCopyChars(s.symbols.symbol[b].terminalList, 36, list.c_str(), 35);
      for (int j = 0; j < 16; ++j) BareNumber(s.symbols.symbol[b].terminalText[j].text, 9, base + j);
    }
  }
  if (terminals) {
    std::memset(&s.terminals, 0, sizeof s.terminals);
    for (int i = 1; i <= kApparatusTerminals; ++i) {
      TerminalPointRecord& p = s.terminals.point[i - 1];
      BareNumber(p.number, sizeof p.number, i);
      std::snprintf(p.label, sizeof p.label, "%-5i:%s", i, "Kapocspont");
    }
  }
}

int ApparatusRecordRead(int unit, int apparatus, int symbols, int terminals) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.record, 0, sizeof s.record);
  s.number = 0;
  if (apparatus < 1) {
    ApparatusRecordDefaults(1, 1, 1);
    return -1;
  }
  auto buffer = std::make_unique<uint8_t[]>(sizeof(ApparatusRecord));
  std::memset(buffer.get(), 0, sizeof(ApparatusRecord));
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 3, apparatus, 1, buffer.get(),
                                         sizeof(ApparatusRecord), &length);
  if (result < 0) ReportRead(135, apparatus, s.record.designation);
  if (length <= 0) return result;
  ApparatusRecordUpgrade(s.record, buffer.get(), static_cast<size_t>(length));
  if (result >= 0) s.number = apparatus;
  if (symbols) ApparatusSymbolRecordsRead(unit, apparatus);
  if (terminals) ApparatusTerminalsRead(unit, apparatus);
  return result;
}

int ApparatusRecordReadHeld(int unit, int apparatus, int symbols, int terminals) {
  const int result = ApparatusRecordRead(unit, apparatus, symbols, terminals);
  return result >= 0 && Apparatus().number == apparatus ? result : -1;
}

int ApparatusSymbolRecordsRead(int unit, int apparatus) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.symbols, 0, sizeof s.symbols);
  if (apparatus <= 0 || s.record.symbolCount <= 0) return -1;
  if (s.record.symbolCount > kApparatusSymbols) s.record.symbolCount = kApparatusSymbols;
  std::vector<uint8_t> buffer(sizeof(ApparatusSymbolBlock));
  int length = 0;
  const int result = DataBaseSegmensRead(unit, 3, apparatus, 2, buffer.data(),
                                         static_cast<int>(buffer.size()), &length);
  if (result < 0) ReportRead(136, 0, s.record.designation);
  ApparatusSymbolsUpgrade(s.symbols, s.record.symbolCount, buffer.data(),
                          length < 0 ? 0 : static_cast<size_t>(length));
  return result;
}

int ApparatusTerminalsRead(int unit, int apparatus) {
  ApparatusStore& s = Apparatus();
  std::memset(&s.terminals, 0, sizeof s.terminals);
  if (apparatus <= 0 || s.record.terminalCount <= 0) return -1;
  if (s.record.terminalCount > kApparatusTerminals) s.record.terminalCount = kApparatusTerminals;
  std::vector<uint8_t> buffer(sizeof(ApparatusTerminalBlock));
  int length = 0;
  const int want = 30510 + 234 * s.record.terminalCount;
  const int result = DataBaseSegmensRead(unit, 3, apparatus, 3, buffer.data(), want, &length);
  if (result < 0) ReportRead(137, 0, s.record.designation);
  ApparatusTerminalsUpgrade(s.terminals, s.record.terminalCount, buffer.data(),
                            length < 0 ? 0 : static_cast<size_t>(length));
  return result;
}

int ApparatusSymbolRecordsWrite(int unit, int apparatus) {
  ApparatusStore& s = Apparatus();
  RecordTextSet(s.symbols.version, "V10.0");
  int count = s.record.symbolCount < 0 ? 0 : s.record.symbolCount;
  if (count > kApparatusSymbols) count = kApparatusSymbols;
  return DataBaseSegmensWrite(unit, 3, apparatus, 2, &s.symbols,
                              6 + static_cast<int>(sizeof(ApparatusSymbolRecord)) * count);
}

int ApparatusTerminalsWrite(int unit, int apparatus) {
  ApparatusStore& s = Apparatus();
  RecordTextSet(s.terminals.version, "V10.0");
  int count = s.record.terminalCount < 0 ? 0 : s.record.terminalCount;
  if (count > kApparatusTerminals) count = kApparatusTerminals;
  return DataBaseSegmensWrite(unit, 3, apparatus, 3, &s.terminals,
                              30510 + static_cast<int>(sizeof(TerminalPointRecord)) * count);
}

int ApparatusRecordWrite(int unit, int apparatus, int record, int symbols, int terminals) {
  if (apparatus <= 0) return 0;
  ApparatusStore& s = Apparatus();
  RecordTextSet(s.record.version, "V10.0");
  int result = 0;
  int segments = 0;
  int lengths[4];
  // An element met without its segments gets all of them: the stored graphics of its
  // parts follow the three record segments.
  if (DataBaseGetSegmens(unit, 3, apparatus, &segments, lengths, 4) != 0 || segments < 3)
    DataBaseSetSegmens(unit, 3, apparatus, kApparatusElementSegments);
  if (record) result = DataBaseSegmensWrite(unit, 3, apparatus, 1, &s.record, sizeof s.record);
  if (symbols) ApparatusSymbolRecordsWrite(unit, apparatus);
  if (terminals) ApparatusTerminalsWrite(unit, apparatus);
  DataBaseUnitCloseOpen(unit);
  FieldUnit().projectChanged = 1;
  return result;
}

int TerminalGroupNameGet(int index, int table, char* name) {
  const ApparatusRecord& r = Apparatus().record;
  if (r.groupType[0] <= 0) return 0;
  // The record is packed: the tables are read by index, never through a pointer.
  int start = table ? r.tableBStart : r.tableAStart;
  if (index < start) return 0;
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0; ++i) {
    const int size = table ? r.tableB[i] : r.tableA[i];
    if (size <= 0) continue;
    if (index < start + size) {
      if (r.groupName[i][0] == 0) return 0;
      std::memcpy(name, r.groupName[i], 7);
      return 1;
    }
    start += size;
  }
  return 0;
}

int TerminalLabelJoin(char* out, const char* groupName, const char* terminalText) {
  char text[9] = {};
  RecordTextCopyChars(text, 9, terminalText ? terminalText : "", 8);
  const char separator = Apparatus().terminalSeparator;
  if (groupName == nullptr || *groupName == 0 || separator == 0) {
    std::memcpy(out, text, 9);
    return 0;
  }
  std::string label(groupName, std::min<size_t>(std::strlen(groupName), 8));
  label.push_back(separator);
  size_t used = 0;
  while (label.size() < 8 && used < std::strlen(text)) label.push_back(text[used++]);
  std::memcpy(out, label.c_str(), label.size() + 1);
  return used < std::strlen(text) ? 1 : 0;
}

void ApparatusTypeTextGet(char* typeText, int typeFlag, char* value1, char* value2,
                          char* value3, char* comment) {
  const ApparatusRecord& r = Apparatus().record;
  char* values[3] = {value1, value2, value3};
  for (char* v : values) v[0] = 0;
  comment[0] = 0;
  if (typeFlag <= 0) {
    std::strcpy(typeText, NoTypeText());
    return;
  }
  std::memcpy(typeText, r.typeText, sizeof r.typeText);
  const char* p = r.nominal;
  for (int i = 0; i < 3; ++i) {
    const char* tab = std::strchr(p, '\t');
    const size_t n = tab ? static_cast<size_t>(tab - p) : std::strlen(p);
    RecordTextCopyChars(values[i], 21, p, n < 20 ? n : 20);
    if (r.secondNumber <= 0 || values[i][0] == '?') values[i][0] = 0;
    if (!tab) break;
    p = tab + 1;
  }
  std::memcpy(comment, r.comment, sizeof r.comment);
}

}  // namespace modulekit
