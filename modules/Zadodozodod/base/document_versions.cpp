// Documentation versions on level 3 of the project data file.
#include "base/document_versions.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "base/manager_state.h"
#include "plans/error_log.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kVersionLevel = 3;
constexpr int kVersionSegments = 8;
constexpr char kHeaderVersion[] = "V8.24";
constexpr char kListVersion[] = "V8.41";
constexpr char kOldListVersion[] = "V8.24";
constexpr char kKindsVersion[] = "V8.24";
constexpr int kErrorListFull = 504;
constexpr int kErrorKindsFull = 505;
constexpr int kTextKindsFull = 528;
constexpr int kTextListFull = 529;
constexpr int kFirstFreeKind = 9;

bool VersionText(const char* text, const char* version) { return std::strncmp(text, version, 6) == 0; }

void Stamp(char (&text)[6], const char* version) {
  std::memset(text, 0, sizeof text);
  std::memcpy(text, version, std::strlen(version));
}

int Count(const DocumentList& list) {
  return list.count < 0 ? 0 : list.count > kDocumentListMax ? kDocumentListMax : list.count;
}

// Reads segment s of version n whole into the buffer; the length read, or -1.
int SegmentRead(int n, int segment, void* buffer, int size) {
  int length = 0;
  if (DataBaseSegmensRead(kProjectUnit, kVersionLevel, n, segment, buffer, size, &length) != 0) return -1;
  return length;
}

// A list read into its buffer: an old list upgraded, a list of another version or a
// count out of range cleared. Whether a list is there.
bool ListRead(int n, DocumentList& list) {
  std::memset(&list, 0, 8);
  const int length = SegmentRead(n, 3, &list, sizeof list);
  if (length < 8) {
    std::memset(&list, 0, 8);
    return false;
  }
  if (VersionText(list.version, kOldListVersion)) DocumentListUpgradeV824(list);
  if (!VersionText(list.version, kListVersion) || list.count < 0 || list.count > kDocumentListMax ||
      length < 8 + list.count * static_cast<int>(sizeof(DocumentListEntry))) {
    std::memset(&list, 0, 8);
    return false;
  }
  return true;
}

void ErrorLine(int textId, const std::string& tail) {
  char text[256];
  ManagerString(textId, text, sizeof text, "");
  ErrorLogAppendText(("  " + std::string(text) + tail).c_str());
}

// Versions are read and written only where level 3 offers the 999 version slots.
bool VersionSlotsThere() {
  int slots = 0;
  return GetHiearcElems(kProjectUnit, kVersionLevel, &slots) == 0 && slots >= kDocumentVersionMax;
}

bool PlanEntry(const DocumentListEntry& e) {
  return e.kind != kDocumentKindGroupHeader && e.kind != kDocumentKindFieldHeader;
}

}  // namespace

DocumentState& Documents() {
  static DocumentState state;
  return state;
}

int DocumentVersionsCount() {
  if (!VersionSlotsThere()) return 0;
  int count = 0;
  for (int n = 1; n <= kDocumentVersionMax; ++n) {
    DocumentVersionHeader header{};
    if (SegmentRead(n, 1, &header, sizeof header) == static_cast<int>(sizeof header)) count = n;
  }
  return count;
}

int FindOrAddPlanKind(const char* name) {
  PlanKindTable& kinds = Documents().kinds;
  if (kinds.count > 8)
    for (int k = kFirstFreeKind; k <= kinds.count && k <= kPlanKindMax; ++k)
      if (std::strncmp(kinds.names[k - 1], name, sizeof kinds.names[0]) == 0) return k;
  if (kinds.count < kPlanKindMax) {
    ++kinds.count;
    std::memset(kinds.names[kinds.count - 1], 0, sizeof kinds.names[0]);
    std::strncpy(kinds.names[kinds.count - 1], name, sizeof kinds.names[0] - 1);
    return kinds.count;
  }
  ErrorListAddMessage(kErrorKindsFull, 0, 0, 0);
  char format[256], line[512];
  ManagerString(kTextKindsFull, format, sizeof format, "");
  std::snprintf(line, sizeof line, "%s '%s' - '%s'", format, name, kinds.names[kPlanKindMax - 1]);
  ErrorLogAppendText(line);
  return kinds.count;
}

int DocumentListAppend(const DocumentListEntry& entry) {
  DocumentList& list = Documents().list();
  if (Count(list) >= kDocumentListMax) {
    ErrorListAddMessage(kErrorListFull, 0, 0, 0);
    ErrorLine(kTextListFull, "= " + std::to_string(kDocumentListMax) + ".");
    KeepRunningSet(0);
    return 1;
  }
  list.entries[Count(list)] = entry;
  list.count = static_cast<int16_t>(Count(list) + 1);
  return 0;
}

void DocumentListUpgradeV824(DocumentList& list) {
  const int count = Count(list);
  std::unique_ptr<uint8_t[]> old(new (std::nothrow) uint8_t[count * sizeof(DocumentListEntry) + 1]);
  if (!old) {
    std::memset(&list, 0, 8);
    return;
  }
  std::memcpy(old.get(), list.entries, count * sizeof(DocumentListEntry));
  std::memset(list.entries, 0, count * sizeof(DocumentListEntry));
  Stamp(list.version, kListVersion);
  // {old offset, new offset, width} of each text, then the bytes and the page count.
  static const struct {
    size_t from, to, width;
  } kMoves[] = {{0, 0, 27},     {27, 35, 33},   {60, 68, 25},   {85, 93, 25},  {110, 118, 16}, {126, 134, 73},
                {199, 207, 73}, {272, 280, 73}, {345, 353, 4},  {349, 357, 73}, {422, 430, 16}, {438, 446, 5},
                {443, 451, 2}};
  for (int i = 0; i < count; ++i) {
    const uint8_t* from = old.get() + i * sizeof(DocumentListEntry);
    uint8_t* to = reinterpret_cast<uint8_t*>(&list.entries[i]);
    for (const auto& m : kMoves) std::memcpy(to + m.to, from + m.from, m.width);
  }
}

int LoadDocumentVersion(int n) {
  DocumentState& s = Documents();
  DocumentList& list = s.list();
  if (n <= 0) {
    std::memset(&list, 0, 8);
    s.kinds = PlanKindTable{};
    return 0;
  }
  if (!VersionSlotsThere()) return 1;
  DocumentVersionHeader header{};
  if (SegmentRead(n, 1, &header, sizeof header) != static_cast<int>(sizeof header)) return 1;
  s.header = VersionText(header.version, kHeaderVersion) ? header : DocumentVersionHeader{};
  std::memset(s.description, 0, sizeof s.description);
  if (SegmentRead(n, 2, s.description, sizeof s.description - 1) < 0) s.description[0] = 0;
  s.description[sizeof s.description - 1] = 0;
  s.kinds = PlanKindTable{};
  ListRead(n, list);
  const int length = SegmentRead(n, 4, &s.kinds, sizeof s.kinds);
  if (length < 8 || !VersionText(s.kinds.version, kKindsVersion) || s.kinds.count < 0 || s.kinds.count > kPlanKindMax)
    s.kinds = PlanKindTable{};
  return 0;
}

int StoreDocumentVersionElement() {
  DocumentState& s = Documents();
  const int n = s.versionCount;
  if (n < 1 || n > kDocumentVersionMax || !VersionSlotsThere()) return 1;
  Stamp(s.header.version, kHeaderVersion);
  if (DataBaseSetSegmens(kProjectUnit, kVersionLevel, n, kVersionSegments) != 0) return 1;
  if (DataBaseSegmensWrite(kProjectUnit, kVersionLevel, n, 1, &s.header, sizeof s.header) != 0) return 1;
  DocumentList& list = s.list();
  Stamp(list.version, kListVersion);
  Stamp(s.kinds.version, kKindsVersion);
  s.description[sizeof s.description - 1] = 0;
  const int descriptionLength = static_cast<int>(std::strlen(s.description)) + 1;
  const int listLength = Count(list) * static_cast<int>(sizeof(DocumentListEntry)) + 8;
  const int kindsLength = s.kinds.count * 72 + 8;
  if (DataBaseSegmensWrite(kProjectUnit, kVersionLevel, n, 2, s.description, descriptionLength) != 0) return 1;
  if (DataBaseSegmensWrite(kProjectUnit, kVersionLevel, n, 3, &list, listLength) != 0) return 1;
  if (DataBaseSegmensWrite(kProjectUnit, kVersionLevel, n, 4, &s.kinds, kindsLength) != 0) return 1;
  return 0;
}

int CompareWithPreviousVersion() {
  DocumentState& s = Documents();
  const int previous = s.modify ? s.versionCount - 1 : s.versionCount;
  if (previous < 1) return 1;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[sizeof(DocumentList)]);
  if (!buffer) {
    KeepRunningSet(0);
    return 1;
  }
  DocumentList& before = *reinterpret_cast<DocumentList*>(buffer.get());
  if (!ListRead(previous, before)) return 1;
  DocumentList& list = s.list();
  bool changed = false;
  for (int i = 0; i < Count(list); ++i) {
    DocumentListEntry& e = list.entries[i];
    if (!PlanEntry(e)) continue;
    for (int j = 0; j < Count(before); ++j) {
      const DocumentListEntry& b = before.entries[j];
      if (!PlanEntry(b) || b.field != e.field || b.pages != e.pages) continue;
      if (std::memcmp(b.title1, e.title1, sizeof e.title1) == 0 && std::memcmp(b.title3, e.title3, sizeof e.title3) == 0 &&
          std::memcmp(b.changeMark, e.changeMark, sizeof e.changeMark) == 0 &&
          std::memcmp(b.changeDate, e.changeDate, sizeof e.changeDate) == 0) {
        e.unchanged = 1;
        break;
      }
    }
    if (!e.unchanged) changed = true;
  }
  return changed ? 1 : 0;
}

uint32_t DocumentTreeKey(int version, int field, int kind, int subIndex) {
  uint32_t key = (static_cast<uint32_t>(version) & 0x3FF) | ((static_cast<uint32_t>(field) & 0xFF) << 10) |
                 ((static_cast<uint32_t>(kind) & 0xF) << 26);
  if (subIndex != 0) key |= (static_cast<uint32_t>(subIndex) & 0xFF) << 18;
  return key;
}
