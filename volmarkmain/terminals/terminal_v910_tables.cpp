// The V9.10 terminal tables in memory: matching against a maker's database and the
// lookups that turn an old reference into the maker's numbers.
#include <cstdio>
#include <cstring>

#include "terminal_v910.h"

namespace volmark {
namespace {

const char* const kMakers[3] = {"Weidmuller", "WAGO", "Phoenix_Contact"};

bool Same(const char* a, const char* b) { return std::strncmp(a, b, kTerminalNameSize) == 0; }

void Reference(ManufacturerReference* out, const TerminalCodeRecord& code) {
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  std::snprintf(out->Name, sizeof out->Name, "%s", TerminalMakerName(code.maker));
  out->VersionNumber = code.version;
}

void Unknown(int32_t* type, int32_t* code, char* typeName, char* codeText) {
  *type = 0;
  *code = 0;
  std::memcpy(typeName, kTerminalUnknown, sizeof kTerminalUnknown);
  std::memcpy(codeText, kTerminalUnknown, sizeof kTerminalUnknown);
}

// The code of the table by the type (number when given, and name) and the code (number
// when given, and the extended text).
const TerminalCodeRecord* Find(const TerminalTable& table, int32_t typeNumber, const char* typeName,
                               int32_t codeNumber, const char* codeText, const TerminalTypeRecord** owner) {
  for (const TerminalGroupRecord& g : table)
    for (const TerminalTypeRecord& t : g.types) {
      if ((typeNumber > 0 && t.number != typeNumber) || !Same(t.name, typeName)) continue;
      for (const TerminalCodeRecord& c : t.codes) {
        if (codeNumber > 0 && c.number != codeNumber) continue;
        char text[kTerminalNameSize] = {};
        std::snprintf(text, sizeof text, "%s", codeText);
        TerminalCodeNameExtend(text, c.maker);
        if (!Same(c.name, text)) continue;
        *owner = &t;
        return &c;
      }
    }
  return nullptr;
}

}  // namespace

const char* TerminalMakerName(uint8_t code) { return kMakers[code == 0 ? 0 : code > 3 ? 2 : code - 1]; }

void TerminalCodeNameExtend(char name[kTerminalNameSize], uint8_t maker) {
  const size_t length = strnlen(name, kTerminalNameSize - 1);
  name[length] = 0;
  if (maker == 1 && length < 10) std::memcpy(name + length, "0000", 5);
}

void TerminalTablesMatch(TerminalTable& project, const TerminalTable& maker, bool accessories) {
  for (TerminalGroupRecord& pg : project)
    for (TerminalTypeRecord& pt : pg.types)
      for (const TerminalGroupRecord& mg : maker)
        for (const TerminalTypeRecord& mt : mg.types) {
          if (mt.maker != pt.maker || !Same(mt.name, pt.name)) continue;
          pt.newNumber = mt.number;
          pt.version = mt.version;
          if (accessories) pg.newNumber = mg.number;
          for (TerminalCodeRecord& pc : pt.codes)
            for (const TerminalCodeRecord& mc : mt.codes)
              if (mc.maker == pc.maker && Same(mc.name, pc.name)) {
                pc.newNumber = mc.number;
                pc.version = mt.version;
                break;
              }
        }
}

int32_t TerminalLookup(const TerminalTable& table, int32_t* type, int32_t* code, char* typeName, char* codeText,
                       ManufacturerReference* out) {
  if (!type || !code || !typeName || !codeText) return 0;
  const TerminalTypeRecord* owner = nullptr;
  const TerminalCodeRecord* found = nullptr;
  bool byNumbers = false;
  if (*code > 0) {
    found = Find(table, *type, typeName, *code, codeText, &owner);
    byNumbers = found != nullptr;
  }
  if (!found) found = Find(table, 0, typeName, 0, codeText, &owner);
  if (!found) {
    Unknown(type, code, typeName, codeText);
    return 0;
  }
  const bool unmatched = owner->newNumber == 0 && found->newNumber == 0 && (!byNumbers || found->maker == 0);
  if (unmatched) {
    if (out) std::memset(out, 0, sizeof *out);
    return 1;
  }
  *type = owner->newNumber;
  *code = found->newNumber;
  Reference(out, *found);
  return 1;
}

int32_t AccessoryLookup(const TerminalTable& table, int32_t* type, int32_t* code, char* typeName, char* codeText,
                        ManufacturerReference* out) {
  if (!type || !code || !typeName || !codeText) return 0;
  const TerminalTypeRecord* owner = nullptr;
  const TerminalCodeRecord* found = Find(table, *type, typeName, *code, codeText, &owner);
  if (!found) {
    Unknown(type, code, typeName, codeText);
    return 0;
  }
  *type = owner->newNumber;
  *code = found->newNumber;
  Reference(out, *found);
  return 1;
}

int32_t AccessoryByNumbers(const TerminalTable& table, int16_t* group, int16_t* type, int16_t* code, uint8_t maker,
                           ManufacturerReference* out) {
  if (!group || !type || !code) return 0;
  if (maker != 0)
    for (const TerminalGroupRecord& g : table) {
      if (g.number != *group) continue;
      for (const TerminalTypeRecord& t : g.types) {
        if (t.number != *type) continue;
        for (const TerminalCodeRecord& c : t.codes) {
          if (c.number != *code || c.maker != maker) continue;
          *group = static_cast<int16_t>(g.newNumber);
          *type = static_cast<int16_t>(t.newNumber);
          *code = static_cast<int16_t>(c.newNumber);
          Reference(out, c);
          return 1;
        }
      }
    }
  *group = *type = *code = 0;
  return 0;
}

int32_t TerminalTableNext(const TerminalTable& table, TerminalCursor& at, uint8_t maker, int32_t* type,
                          int32_t* code, int32_t* newType, int32_t* newCode) {
  if (!type || !code || !newType || !newCode) return 0;
  if (*type == -1 && *code == -1) at = TerminalCursor{};
  for (; at.group < table.size(); ++at.group, at.type = 0, at.code = 0) {
    const TerminalGroupRecord& g = table[at.group];
    for (; at.type < g.types.size(); ++at.type, at.code = 0) {
      const TerminalTypeRecord& t = g.types[at.type];
      while (at.code < t.codes.size()) {
        const TerminalCodeRecord& c = t.codes[at.code++];
        if (c.maker != maker) continue;
        *type = t.number;
        *code = c.number;
        *newType = t.newNumber;
        *newCode = c.newNumber;
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace volmark
