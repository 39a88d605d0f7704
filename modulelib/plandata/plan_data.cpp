// The plan data record: conversion of the older layouts, the reads and writes through
// Segbase, and the revision list operations.
#include "plandata/plan_data.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/module_shell.h"
#include "plandata/stamp.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/project_services.h"
#include "stores/record_text.h"

namespace modulekit {

namespace {

constexpr const char* kCurrentVersion = "V8.10";
constexpr const char* kNewerVersion = "V9.01";
constexpr const char* kV700 = "V7.00";
constexpr int kOldRevisionMaximum = 8;
constexpr int kGostSegments = 12;

// A newer program's record: the shell tells the user once, and the field database is
// read as it is and never written by this one (the field-writable word clears its host
// mirror, the edit permission, with it).
void NewerVersionReadOnly() {
  ShellServiceCall(&ShellServices::newVersionDetectedError, "NewVersionDetectedError", HWND{});
  if (PlanData().address.unit > 0) SetDataBaseOnlyReadAble(PlanData().address.unit);
  FieldUnit().fieldWritable = 0;
}

// The terminators a damaged record may lack: every text ends inside its field.
void TextsTerminate(PlanDataRecord& r) {
  RecordTextTerminate(r.version);
  RecordTextTerminate(r.drawingNumber);
  RecordTextTerminate(r.drawingCode);
  RecordTextTerminate(r.date);
  RecordTextTerminate(r.planName);
  RecordTextTerminate(r.planKind);
  RecordTextTerminate(r.planType);
  for (PlanRevisionEntry& e : r.revisions) {
    RecordTextTerminate(e.mark);
    RecordTextTerminate(e.date);
    RecordTextTerminate(e.content);
    RecordTextTerminate(e.designer);
    RecordTextTerminate(e.boss);
    RecordTextTerminate(e.controller);
  }
  PlanOwnStampData& o = r.own;
  RecordTextTerminate(o.designer);
  RecordTextTerminate(o.controller);
  RecordTextTerminate(o.firstDesigner);
  RecordTextTerminate(o.editor);
  RecordTextTerminate(o.boss);
  for (auto& name : o.names) RecordTextTerminate(name);
}

int16_t Int16At(const uint8_t* data) {
  return static_cast<int16_t>(data[0] | (data[1] << 8));
}

int16_t OldCount(const uint8_t* data) {
  const int16_t count = Int16At(data);
  return count < 0 ? 0 : (count > kOldRevisionMaximum ? kOldRevisionMaximum : count);
}

void FreshRecord(PlanDataRecord& r) {
  std::memset(&r, 0, sizeof r);
  RecordTextSet(r.version, kCurrentVersion);
  r.size = kPlanDataSize;
}

// Where an older layout keeps its fields: the six texts (offset, width), the revision
// count, the entries and, within an entry, mark, date, content, designer, boss and
// controller (offset, width; width 0: not in this layout).
struct OldLayout {
  int text[6][2];
  int countAt;
  int entriesAt;
  int entrySize;
  int entry[6][2];
};
constexpr OldLayout kV700Layout = {{{10, 25}, {35, 25}, {60, 16}, {76, 31}, {149, 31}, {222, 31}},
                                   587, 589, 308,
                                   {{0, 1}, {2, 16}, {18, 64}, {91, 31}, {122, 31}, {153, 31}}};
constexpr OldLayout kOldestLayout = {{{0, 25}, {25, 25}, {50, 16}, {66, 31}, {97, 31}, {128, 31}},
                                     159, 161, 113,
                                     {{0, 1}, {2, 16}, {18, 64}, {82, 31}, {0, 0}, {0, 0}}};

void FromOldLayout(PlanDataRecord& r, const uint8_t* data, const OldLayout& layout) {
  FreshRecord(r);
  char* texts[6] = {r.drawingNumber, r.drawingCode, r.date, r.planName, r.planKind, r.planType};
  const size_t widths[6] = {sizeof r.drawingNumber, sizeof r.drawingCode, sizeof r.date,
                            sizeof r.planName,      sizeof r.planKind,    sizeof r.planType};
  for (int t = 0; t < 6; ++t)
    RecordTextCopy(texts[t], widths[t], data + layout.text[t][0], layout.text[t][1]);
  r.revisionCount = OldCount(data + layout.countAt);
  for (int i = 0; i < r.revisionCount; ++i) {
    const uint8_t* e = data + layout.entriesAt + layout.entrySize * i;
    PlanRevisionEntry& to = r.revisions[i];
    char* fields[6] = {to.mark, to.date, to.content, to.designer, to.boss, to.controller};
    const size_t sizes[6] = {sizeof to.mark,     sizeof to.date, sizeof to.content,
                             sizeof to.designer, sizeof to.boss, sizeof to.controller};
    for (int f = 0; f < 6; ++f)
      if (layout.entry[f][1] > 0)
        RecordTextCopy(fields[f], sizes[f], e + layout.entry[f][0], layout.entry[f][1]);
  }
}

// A count outside the list is damage, not changes: the record reads as having none, so
// that no title block names a change that was never entered.
void CountClamp(PlanDataRecord& r) {
  if (r.revisionCount < 0 || r.revisionCount > kPlanRevisionMaximum) r.revisionCount = 0;
}

void Rebind() {
  if (PlanDataHooksGet().revisionFieldsBind) PlanDataHooksGet().revisionFieldsBind();
}

// The n-th mark (from 1) of a style: 'A' upper case, 'a' lower case, '1' digits.
void MarkOfStyle(char style, int n, char* mark) {
  std::memset(mark, 0, 4);
  if (style == '1') {
    std::snprintf(mark, 4, "%i", n);
    return;
  }
  const char base = style == 'A' ? 64 : 96;
  if (n <= 24) {
    mark[0] = static_cast<char>(base + n);
  } else if (n <= 49) {
    mark[0] = static_cast<char>(base + 1);
    mark[1] = static_cast<char>(base + (n - 25));
  } else {
    mark[0] = static_cast<char>(base + 2);
    mark[1] = static_cast<char>(base + (n - 50));
  }
}

}  // namespace

PlanDataState& PlanData() {
  static PlanDataState state;
  return state;
}

PlanDataHooks& PlanDataHooksGet() {
  static PlanDataHooks hooks;
  return hooks;
}

void PlanDataClear(PlanDataRecord& record) {
  std::memset(&record, 0, sizeof record);
  for (char* text : {record.drawingNumber, record.drawingCode, record.date, record.planName,
                     record.planKind, record.planType})
    text[0] = '?';
}

void ClearPlanDataList() { PlanDataClear(PlanData().record); }

int PlanDataFromImage(PlanDataRecord& record, const uint8_t* data, size_t length) {
  PlanDataClear(record);
  if (data == nullptr) return -1;
  const bool current = length == kPlanDataSize && RecordVersionIs(data, length, kCurrentVersion);
  const bool newer = length >= 6 && RecordVersionIs(data, length, kNewerVersion);
  if (current || newer) {
    std::memcpy(&record, data, length < sizeof record ? length : sizeof record);
    CountClamp(record);
    TextsTerminate(record);
    return newer ? 1 : 0;
  }
  if (length == kPlanDataV700Size && RecordVersionIs(data, length, kV700)) {
    FromOldLayout(record, data, kV700Layout);
    return 0;
  }
  if (length == kPlanDataOldestSize) {
    FromOldLayout(record, data, kOldestLayout);
    return 0;
  }
  return -1;
}

int PlanRecordRead(const PlanDataAddress& at, PlanDataRecord& record) {
  PlanDataClear(record);
  if (at.unit <= 0 || at.element <= 0) return -1;
  // Room beyond the record, so that a longer segment is seen as such.
  std::vector<uint8_t> image(kPlanDataSize + 16);
  int length = 0;
  if (DataBaseSegmensRead(at.unit, at.level, at.element, at.segment, image.data(), static_cast<int>(image.size()),
                          &length) != 0 ||
      length <= 0 || length > static_cast<int>(image.size()))
    return -1;
  const int result = PlanDataFromImage(record, image.data(), static_cast<size_t>(length));
  if (result < 0) PlanDataClear(record);
  return result;
}

namespace {

// The current plan's own record, the related plans' texts left as they are.
void OwnRecordLoad() {
  PlanDataState& s = PlanData();
  s.newerVersion = 0;
  if (PlanRecordRead(s.address, s.record) == 1) {
    s.newerVersion = 1;
    NewerVersionReadOnly();
  }
  Rebind();
}

// A related plan's number, its last change mark and that change's date (the plan's own
// date without changes), as the title block names it.
void ReferenceTake(const PlanDataRecord& record, int first) {
  std::snprintf(PlanReferenceText(first), 25, "%.*s", 24, record.drawingNumber);
  const int changes = record.revisionCount;
  const char* date = record.date;
  if (changes >= 1 && changes <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& last = record.revisions[changes - 1];
    std::snprintf(PlanReferenceText(first + 1), 4, "%.*s", 3, last.mark);
    date = last.date;
  }
  std::snprintf(PlanReferenceText(first + 2), 16, "%.*s", 15, date);
}

// A related plan written by a newer program: the unit turns read-only and the title block
// shows what was gathered so far.
void NewerRelatedPlan() {
  NewerVersionReadOnly();
  Rebind();
}

}  // namespace

void LoadPlanDataList() {
  // The related plans' placeholders give way to what the module knows of them.
  PlanReferenceTextsEmpty();
  OwnRecordLoad();
}

void StampPlanReferencesRead() {
  constexpr int kFittingKind = 8;
  constexpr int kLayoutKind = 10;
  constexpr int kCircuitElement = 5;
  PlanReferenceTextsEmpty();
  const int kind = CurrentFieldState().pageKind;
  const PageStoreSelector& page = CurrentPageStoreSelector();
  PlanData().address = PlanDataAddress{page.unit, page.element, page.level, page.planDataSegment};
  if ((kind == kFittingKind || kind == kLayoutKind) && page.unit > 0) {
    PlanDataRecord related{};
    if (PlanRecordRead(PlanDataAddress{page.unit, kCircuitElement, 0, 1}, related) == 1) {
      NewerRelatedPlan();
      return;
    }
    ReferenceTake(related, 0);
    if (page.element > 0) {
      const bool fitting = kind == kFittingKind;
      // A fitting plan names the place's layout plan, a layout plan its fitting plan.
      if (PlanRecordRead(PlanDataAddress{page.unit, page.element, 1, fitting ? 7 : 3}, related) == 1) {
        NewerRelatedPlan();
        return;
      }
      ReferenceTake(related, fitting ? 6 : 3);
    }
    PlanData().address = PlanDataAddress{page.unit, page.element, 1, kind == kFittingKind ? 3 : 7};
  }
  OwnRecordLoad();
}

int SavePlanDataList() {
  PlanDataState& s = PlanData();
  if (s.newerVersion || s.address.unit <= 0 || s.address.element <= 0) return 1;
  PlanDataRecord image = s.record;
  RecordTextSet(image.version, kCurrentVersion);
  image.size = kPlanDataSize;
  if (s.gostStandard) {
    int count = 0;
    if (DataBaseGetSegmens(s.address.unit, s.address.level, s.address.element, &count, nullptr, 0) != 0) return 1;
    if (count < kGostSegments &&
        DataBaseSetSegmens(s.address.unit, s.address.level, s.address.element, kGostSegments) != 0)
      return 1;
  }
  const int written =
      DataBaseSegmensWrite(s.address.unit, s.address.level, s.address.element, s.address.segment, &image,
                           sizeof image);
  // The record in memory stays as the user left it, whatever the write did: clearing it
  // would throw away the edits that could not be stored.
  if (written == 0) s.record = image;
  ProjectServices().clearProjectTreePagesState(FieldUnit().currentField);
  // The module-data-changed word of the electrical record, also after a failed write.
  FieldUnit().projectChanged = 1;
  return written == 0 ? 0 : 1;
}

int ChangeMarkNext(const PlanDataRecord& record, char* mark) {
  std::memset(mark, 0, 4);
  const int count = record.revisionCount < 0 ? 0
                    : record.revisionCount > kPlanRevisionMaximum ? kPlanRevisionMaximum
                                                                 : record.revisionCount;
  int digits = 0, lower = 0, upper = 0;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 3 && record.revisions[i].mark[c]; ++c) {
      const unsigned char ch = static_cast<unsigned char>(record.revisions[i].mark[c]);
      if (ch >= '0' && ch <= '9') ++digits;
      else if (ch >= 'a' && ch <= 'z') ++lower;
      else if (ch >= 'A' && ch <= 'Z') ++upper;
    }
  if (count == 0) ++upper;
  const char style = lower >= upper && lower >= digits   ? 'a'
                     : digits >= upper && digits >= lower ? '1'
                                                          : 'A';
  char candidate[4];
  for (int n = count + 1; n <= 63; ++n) {
    MarkOfStyle(style, n, candidate);
    bool taken = false;
    for (int i = 0; i < count && !taken; ++i)
      taken = std::strncmp(record.revisions[i].mark, candidate, 4) == 0;
    if (!taken) {
      std::memcpy(mark, candidate, 4);
      return 0;
    }
  }
  return 1;
}

int PlanRevisionAppend(PlanDataRecord& record, const char* date, const char* designer,
                       const char* boss, const char* controller) {
  CountClamp(record);
  if (record.revisionCount >= kPlanRevisionMaximum) return 1;
  PlanRevisionEntry& e = record.revisions[record.revisionCount];
  std::memset(&e, 0, sizeof e);
  ChangeMarkNext(record, e.mark);
  ++record.revisionCount;
  RecordTextSet(e.date, date);
  RecordTextSet(e.designer, designer);
  RecordTextSet(e.boss, boss);
  RecordTextSet(e.controller, controller);
  RecordTextSet(e.content, "?");
  return 0;
}

int PlanRevisionRemove(PlanDataRecord& record, int index) {
  CountClamp(record);
  if (index < 0 || index >= record.revisionCount) return 1;
  for (int i = index; i + 1 < record.revisionCount; ++i)
    record.revisions[i] = record.revisions[i + 1];
  --record.revisionCount;
  for (int i = record.revisionCount; i < kPlanRevisionMaximum; ++i)
    std::memset(&record.revisions[i], 0, sizeof record.revisions[i]);
  return 0;
}

bool PlanOwnStampOkAllowed(const PlanOwnStampData& working, const PlanOwnStampData& atStart) {
  if (std::memcmp(&working, &atStart, sizeof working) == 0) return false;
  return working.designer[0] && working.boss[0] && working.firstDesigner[0] &&
         working.controller[0];
}

void PlanOwnStampCommit(PlanOwnStampData& data) {
  if (data.flags & 6) {
    data.flags |= 1;
    return;
  }
  PlanOwnStampNamesClear(data);
}

void PlanOwnStampNamesClear(PlanOwnStampData& data) {
  data.flags &= ~1;
  std::memset(data.designer, 0, sizeof data.designer);
  std::memset(data.reserved35, 0, sizeof data.reserved35);
  std::memset(data.controller, 0, sizeof data.controller);
  std::memset(data.firstDesigner, 0, sizeof data.firstDesigner);
  std::memset(data.editor, 0, sizeof data.editor);
  std::memset(data.boss, 0, sizeof data.boss);
}

}  // namespace modulekit
