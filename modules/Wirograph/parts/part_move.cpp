// The part move's choices and restructuring. The records are worked on as the field
// data file keeps them: a device's symbol parts and terminals lie in type order (the
// main type's first, then each appended type's in slot order), and a terminal names its
// box part by its 1-based index.
#include "parts/part_move.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/device_parts.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "stores/record_text.h"
#include "win32_ini.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "DevicePartMove";
constexpr int32_t kBoxFull = 107, kTargetFull = 290, kTooFewFree = 396, kTooFewMarked = 397;
constexpr int16_t kBoxMarked = -2;
constexpr uint32_t kStopIcon = 0x10, kQuestionYesNo = 0x24;

std::string SettingsPath() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->MainIniPath : "";
}

int32_t Clamp(int32_t value, int32_t most) { return std::clamp(value, 0, most); }

int32_t SymbolTotal(const ApparatusRecord& r) { return Clamp(r.symbolCount, kApparatusSymbols); }
int32_t TerminalTotal(const ApparatusRecord& r) { return Clamp(r.terminalCount, kApparatusTerminals); }
bool HasAppendedTypes(const ApparatusRecord& r) { return r.groupType[0] > 0; }
// The main type's counts: the totals while the device has no appended type.
int32_t MainSymbols(const ApparatusRecord& r) {
  return HasAppendedTypes(r) ? Clamp(r.tableAStart, SymbolTotal(r)) : SymbolTotal(r);
}
int32_t MainTerminals(const ApparatusRecord& r) {
  return HasAppendedTypes(r) ? Clamp(r.tableBStart, TerminalTotal(r)) : TerminalTotal(r);
}

// The type of a terminal: kMovedMainType or the appended type's slot.
int32_t TerminalType(const ApparatusRecord& r, int32_t terminal) {
  int32_t type = kMovedMainType;
  if (!AppendedTypeOfPart(r, terminal, 1, &type) || type == kMovedTypeUnknown) return kMovedMainType;
  return type;
}

// The types of the terminals of box part `box` (0-based): kMovedTypeUnknown when the box
// has none, -3 when they lie in two types, else the one type.
constexpr int32_t kTwoTypes = -3;
int32_t BoxTerminalsType(const ApparatusStore& d, int32_t box) {
  int32_t type = kMovedTypeUnknown;
  for (int32_t i = 0; i < TerminalTotal(d.record); ++i) {
    if (d.terminals.point[i].placement != box + 1) continue;
    const int32_t t = TerminalType(d.record, i);
    if (type == kMovedTypeUnknown) type = t;
    else if (type != t) return kTwoTypes;
  }
  return type;
}

// A box part of the device, other than `except`, whose terminals span two types one of
// which is `type`.
bool SplitBoxTouches(const ApparatusStore& d, int32_t type, int32_t except) {
  for (int32_t b = 0; b < kApparatusSymbols; ++b) {
    if (b == except || d.terminals.placement[b].state <= 0) continue;
    bool touches = false, other = false;
    for (int32_t i = 0; i < TerminalTotal(d.record); ++i) {
      if (d.terminals.point[i].placement != b + 1) continue;
      if (TerminalType(d.record, i) == type) touches = true;
      else other = true;
    }
    if (touches && other) return true;
  }
  return false;
}

void TypeFieldsClear(ApparatusRecord& r, int32_t slot) {
  std::memset(r.groupTypeText[slot], 0, sizeof r.groupTypeText[slot]);
  std::memset(r.groupNominal[slot], 0, sizeof r.groupNominal[slot]);
  std::memset(r.groupExtraText[slot], 0, sizeof r.groupExtraText[slot]);
  r.groupFlag[slot] = 0;
  std::memset(r.groupManufacturer[slot], 0, sizeof r.groupManufacturer[slot]);
  r.groupRepresentation[slot] = 0;
}

// The box parts of the moved terminals, now at target terminals [first, first + count):
// each source box they name is copied into the next free box part of the target.
int32_t BoxesTake(const ApparatusStore& source, ApparatusStore& target, int32_t first, int32_t count,
                  PartMoveLinks& links) {
  std::vector<bool> taken(static_cast<size_t>(count), false);
  int32_t next = 0;
  for (int32_t b = 0; b < kApparatusSymbols; ++b) {
    int32_t slot = -1;
    for (int32_t j = 0; j < count; ++j) {
      TerminalPointRecord& t = target.terminals.point[first + j];
      if (taken[static_cast<size_t>(j)] || t.placement != b + 1) continue;
      if (slot < 0) {
        while (next < kApparatusSymbols && target.terminals.placement[next].state > 0) ++next;
        if (next >= kApparatusSymbols) return kBoxFull;
        slot = next++;
        target.terminals.placement[slot] = source.terminals.placement[b];
        links.boxSource[slot] = static_cast<int16_t>(b + 1);
      }
      t.placement = static_cast<int16_t>(slot + 1);
      taken[static_cast<size_t>(j)] = true;
    }
  }
  return 0;
}

void SymbolsTake(const ApparatusStore& source, const MovedContent& m, ApparatusStore& target, int32_t at,
                 PartMoveLinks& links) {
  for (int32_t j = 0; j < m.symbols; ++j) {
    target.symbols.symbol[at + j] = source.symbols.symbol[m.firstSymbol + j];
    target.symbols.symbol[at + j].symbolIndex = 0;
    links.symbolSource[at + j] = static_cast<int16_t>(m.firstSymbol + j + 1);
  }
}

void TerminalsTake(const ApparatusStore& source, const MovedContent& m, ApparatusStore& target, int32_t at) {
  for (int32_t j = 0; j < m.terminals; ++j) target.terminals.point[at + j] = source.terminals.point[m.firstTerminal + j];
}

bool SameName(const TerminalPointRecord& a, const TerminalPointRecord& b) {
  return std::strncmp(a.number, b.number, sizeof a.number) == 0;
}

}  // namespace

PartMoveState& PartMove() {
  static PartMoveState state;
  return state;
}

void DevicePartMoveSettings(int32_t read) {
  PartMoveState& s = PartMove();
  const std::string path = SettingsPath();
  if (path.empty()) return;
  if (read) {
    char text[8] = "";
    GetPrivateProfileStringA(kSection, "Mode", "", text, sizeof text, path.c_str());
    if (text[0] >= '0' && text[0] <= '2' && text[1] == 0) s.mode = text[0] - '0';
    GetPrivateProfileStringA(kSection, "Delete", "", text, sizeof text, path.c_str());
    if (text[0] == '+' || text[0] == '-') s.remove = text[0] == '+';
    s.savedMode = s.mode;
    s.savedRemove = s.remove;
    return;
  }
  if (s.mode != s.savedMode) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", s.mode);
    WritePrivateProfileStringA(kSection, "Mode", text, path.c_str());
    s.savedMode = s.mode;
  }
  if (s.remove != s.savedRemove) {
    WritePrivateProfileStringA(kSection, "Delete", s.remove ? "+" : "-", path.c_str());
    s.savedRemove = s.remove;
  }
}

PartMoveChoice PartMoveChoices(const ApparatusStore& device, bool box, int32_t index) {
  PartMoveChoice c;
  const ApparatusRecord& r = device.record;
  int32_t type = kMovedMainType;
  if (box) {
    if (index < 0 || index >= kApparatusSymbols) return c;
    type = BoxTerminalsType(device, index);
    if (type == kTwoTypes) return c;
    if (type == kMovedTypeUnknown) type = kMovedMainType;
    if (SplitBoxTouches(device, type, index)) return c;
  } else {
    if (index < 0 || index >= SymbolTotal(r)) return c;
    if (index >= MainSymbols(r) && (!AppendedTypeOfPart(r, index, 0, &type) || type < 0)) return c;
    if (TerminalTotal(r) > 0 && SplitBoxTouches(device, type, -1)) return c;
  }
  c.allowed[kMovePart] = true;
  c.allowed[type == kMovedMainType ? kMoveMainType : kMoveAppendedType] = true;
  c.movedType = type;
  return c;
}

int32_t PartMoveStartMode(const PartMoveChoice& choice, int32_t stored) {
  if (stored == kMovePart) return kMovePart;
  return choice.allowed[kMoveMainType] ? kMoveMainType : kMoveAppendedType;
}

MovedContent MovedContentOf(const ApparatusRecord& source, int32_t mode, int32_t movedType) {
  MovedContent m;
  if (mode == kMoveMainType || movedType < 0) {
    m.symbols = MainSymbols(source);
    m.terminals = MainTerminals(source);
    return m;
  }
  m.firstSymbol = MainSymbols(source);
  m.firstTerminal = MainTerminals(source);
  for (int32_t t = 0; t < movedType && t < kApparatusGroups; ++t) {
    m.firstSymbol += std::max<int32_t>(source.tableA[t], 0);
    m.firstTerminal += std::max<int32_t>(source.tableB[t], 0);
  }
  const int32_t t = std::min(movedType, kApparatusGroups - 1);
  m.symbols = std::clamp<int32_t>(source.tableA[t], 0, std::max(0, SymbolTotal(source) - m.firstSymbol));
  m.terminals = std::clamp<int32_t>(source.tableB[t], 0, std::max(0, TerminalTotal(source) - m.firstTerminal));
  return m;
}

int32_t MoveCapacityCheck(const ApparatusRecord& target, const ApparatusRecord& source, int32_t mode,
                          int32_t movedType, int32_t* slot) {
  int32_t free = -1;
  for (int32_t t = 0; t < kApparatusGroups && free < 0; ++t)
    if (target.groupType[t] <= 0) free = t;
  if (free < 0) return 1;
  const MovedContent m = MovedContentOf(source, mode, movedType);
  if (SymbolTotal(target) + m.symbols > kApparatusSymbols) return 1;
  if (TerminalTotal(target) + m.terminals > kApparatusTerminals) return 1;
  *slot = free;
  return 0;
}

int32_t BuildMovedDevice(const ApparatusStore& source, int32_t mode, int32_t movedType, ApparatusStore& target,
                         PartMoveLinks& links) {
  links = PartMoveLinks{};
  std::memset(&target.record, 0, sizeof target.record);
  std::memset(&target.symbols, 0, sizeof target.symbols);
  std::memset(&target.terminals, 0, sizeof target.terminals);
  std::memcpy(target.record.version, source.record.version, sizeof target.record.version);
  std::memcpy(target.symbols.version, source.symbols.version, sizeof target.symbols.version);
  std::memcpy(target.terminals.version, source.terminals.version, sizeof target.terminals.version);
  target.record.railPosition = -1;
  const ApparatusRecord& s = source.record;
  ApparatusRecord& r = target.record;
  const MovedContent m = MovedContentOf(s, mode, movedType);
  if (mode == kMoveMainType || movedType < 0) {
    r.typeNumber = s.typeNumber;
    r.secondNumber = s.secondNumber;
    std::memcpy(r.typeText, s.typeText, sizeof r.typeText);
    std::memcpy(r.nominal, s.nominal, sizeof r.nominal);
  } else {
    r.typeNumber = s.groupType[movedType];
    r.secondNumber = s.groupSecond[movedType];
    std::memcpy(r.typeText, s.groupTypeText[movedType], sizeof r.typeText);
    std::memcpy(r.nominal, s.groupNominal[movedType], sizeof r.nominal);
  }
  r.symbolCount = static_cast<int16_t>(m.symbols);
  r.terminalCount = static_cast<int16_t>(m.terminals);
  r.tableAStart = r.symbolCount;
  r.tableBStart = r.terminalCount;
  SymbolsTake(source, m, target, 0, links);
  TerminalsTake(source, m, target, 0);
  return BoxesTake(source, target, 0, m.terminals, links);
}

int32_t AppendMovedAsType(const ApparatusStore& source, int32_t mode, int32_t movedType, int32_t slot,
                          const char* designation, ApparatusStore& target, PartMoveLinks& links) {
  if (slot < 0 || slot >= kApparatusGroups) return kTargetFull;
  const ApparatusRecord& s = source.record;
  const MovedContent m = MovedContentOf(s, mode, movedType);
  const int32_t symbols = SymbolTotal(target.record), terminals = TerminalTotal(target.record);
  if (symbols + m.symbols > kApparatusSymbols || terminals + m.terminals > kApparatusTerminals) return kTargetFull;
  // A refusal of the box parts leaves the target as it was.
  const std::unique_ptr<ApparatusStore> kept = std::make_unique<ApparatusStore>(target);
  links = PartMoveLinks{};
  ApparatusRecord& r = target.record;
  if (!HasAppendedTypes(r)) {
    r.tableAStart = static_cast<int16_t>(symbols);
    r.tableBStart = static_cast<int16_t>(terminals);
  }
  TypeFieldsClear(r, slot);
  RecordTextSet(r.groupName[slot], designation ? designation : "");
  if (mode == kMoveMainType || movedType < 0) {
    r.groupType[slot] = s.typeNumber;
    r.groupSecond[slot] = s.secondNumber;
    std::memcpy(r.groupTypeText[slot], s.typeText, sizeof r.groupTypeText[slot]);
    std::memcpy(r.groupNominal[slot], s.nominal, sizeof r.groupNominal[slot]);
    std::memcpy(r.groupManufacturer[slot], s.manufacturer, sizeof r.groupManufacturer[slot]);
    r.groupRepresentation[slot] = s.kindBits;
  } else {
    r.groupType[slot] = s.groupType[movedType];
    r.groupSecond[slot] = s.groupSecond[movedType];
    std::memcpy(r.groupTypeText[slot], s.groupTypeText[movedType], sizeof r.groupTypeText[slot]);
    std::memcpy(r.groupNominal[slot], s.groupNominal[movedType], sizeof r.groupNominal[slot]);
    std::memcpy(r.groupManufacturer[slot], s.groupManufacturer[movedType], sizeof r.groupManufacturer[slot]);
    r.groupRepresentation[slot] = s.groupRepresentation[movedType];
  }
  r.tableA[slot] = static_cast<int16_t>(m.symbols);
  r.tableB[slot] = static_cast<int16_t>(m.terminals);
  SymbolsTake(source, m, target, symbols, links);
  TerminalsTake(source, m, target, terminals);
  r.symbolCount = static_cast<int16_t>(symbols + m.symbols);
  r.terminalCount = static_cast<int16_t>(terminals + m.terminals);
  const int32_t result = BoxesTake(source, target, terminals, m.terminals, links);
  if (result != 0) {
    target = *kept;
    links = PartMoveLinks{};
  }
  return result;
}

void TakeOverBoxTerminals(const ApparatusTerminalBlock& source, int32_t sourceTerminals, int32_t sourceBox,
                          ApparatusTerminalBlock& target, int32_t targetTerminals, int32_t targetBox) {
  sourceTerminals = Clamp(sourceTerminals, kApparatusTerminals);
  targetTerminals = Clamp(targetTerminals, kApparatusTerminals);
  std::vector<bool> marked(static_cast<size_t>(sourceTerminals), false);
  int32_t left = 0;
  for (int32_t i = 0; i < sourceTerminals; ++i)
    if (source.point[i].placement == sourceBox + 1) marked[static_cast<size_t>(i)] = true, ++left;
  const auto give = [&](TerminalPointRecord& t, int32_t from) {
    t.placement = static_cast<int16_t>(targetBox + 1);
    t.x = source.point[from].x;
    t.y = source.point[from].y;
    marked[static_cast<size_t>(from)] = false;
    --left;
  };
  const auto firstMarked = [&]() -> int32_t {
    for (int32_t i = 0; i < sourceTerminals; ++i)
      if (marked[static_cast<size_t>(i)]) return i;
    return -1;
  };
  // Pass 1 by name, 2 by position, 3 in order: the terminals that wait for this box.
  for (int pass = 1; pass <= 3 && left > 0; ++pass) {
    for (int32_t j = 0; j < targetTerminals && left > 0; ++j) {
      TerminalPointRecord& t = target.point[j];
      if (t.placement >= 0) continue;
      int32_t from = -1;
      if (pass == 1) {
        for (int32_t i = 0; i < sourceTerminals && from < 0; ++i)
          if (marked[static_cast<size_t>(i)] && SameName(source.point[i], t)) from = i;
      } else if (pass == 2) {
        if (j < sourceTerminals && marked[static_cast<size_t>(j)]) from = j;
      } else {
        from = firstMarked();
      }
      if (from >= 0) give(t, from);
    }
  }
  // Pass 4: the terminals without a box take what is left.
  for (int32_t j = 0; j < targetTerminals && left > 0; ++j)
    if (target.point[j].placement == 0) give(target.point[j], firstMarked());
  for (int32_t j = 0; j < targetTerminals; ++j)
    if (target.point[j].placement < 0) target.point[j].placement = 0;
}

int32_t MarkBoxTerminalsForMove(const ApparatusTerminalBlock& source, int32_t sourceTerminals, int32_t sourceBox,
                                ApparatusTerminalBlock& target, int32_t targetTerminals,
                                BoxTerminalChoice* choices, int32_t room) {
  sourceTerminals = Clamp(sourceTerminals, kApparatusTerminals);
  targetTerminals = Clamp(targetTerminals, kApparatusTerminals);
  std::vector<bool> done(static_cast<size_t>(sourceTerminals), false);
  int32_t k = 0, chosen = 0;
  for (int32_t i = 0; i < sourceTerminals; ++i)
    if (source.point[i].placement == sourceBox + 1) ++k;
  const auto choose = [&](int32_t j, int32_t from, const char* mark) {
    target.point[j].placement = kBoxMarked;
    if (from >= 0) done[static_cast<size_t>(from)] = true;
    if (chosen < room) choices[chosen] = BoxTerminalChoice{j, from, mark};
    ++chosen;
  };
  const auto ofBox = [&](int32_t i) { return source.point[i].placement == sourceBox + 1 && !done[static_cast<size_t>(i)]; };
  for (int32_t i = 0; i < sourceTerminals && chosen < k; ++i) {
    if (!ofBox(i)) continue;
    for (int32_t j = 0; j < targetTerminals; ++j)
      if (target.point[j].placement == 0 && SameName(source.point[i], target.point[j])) {
        choose(j, i, "");
        break;
      }
  }
  for (int32_t i = 0; i < sourceTerminals && chosen < k; ++i)
    if (ofBox(i) && i < targetTerminals && target.point[i].placement == 0) choose(i, i, " *");
  for (int32_t j = 0; j < targetTerminals && chosen < k; ++j)
    if (target.point[j].placement == 0) choose(j, -1, " !");
  return std::min(chosen, room);
}

int32_t BoxTerminalRoomCheck(HWND owner, const ApparatusTerminalBlock& source, int32_t sourceTerminals,
                             int32_t sourceBox, const ApparatusTerminalBlock& target, int32_t targetTerminals) {
  int32_t k = 0, free = 0, marked = 0;
  for (int32_t i = 0; i < Clamp(sourceTerminals, kApparatusTerminals); ++i)
    if (source.point[i].placement == sourceBox + 1) ++k;
  for (int32_t j = 0; j < Clamp(targetTerminals, kApparatusTerminals); ++j) {
    if (target.point[j].placement <= 0) ++free;
    if (target.point[j].placement == kBoxMarked) ++marked;
  }
  if (free < k) {
    const int32_t answer = ApplBoxQuestion(owner, ModuleResourceInstance(), kTooFewFree, "", kStopIcon);
    return answer == IDOK ? 7 : answer;
  }
  if (marked < k) {
    char text[32];
    std::snprintf(text, sizeof text, "(%i/%i)", marked, k);
    return ApplBoxQuestion(owner, ModuleResourceInstance(), kTooFewMarked, text, kQuestionYesNo);
  }
  return 1;
}
