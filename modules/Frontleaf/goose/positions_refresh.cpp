// The refresh of the GOOSE objects' cover page positions from the drawn elements.
#include "goose/positions_refresh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frame/module_shell.h"
#include "frame/worker.h"
#include "goose/goose_positions.h"
#include "iec/device_tables.h"
#include "iec/goose_elements.h"
#include "iec/iec61850_entities.h"
#include "plans/page_memory.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kSameCoordinate = 0.1;
constexpr int32_t kPageChanged = 0x10, kXChanged = 0x20, kYChanged = 0x40, kChangeBits = 0x70;

int32_t CurrentField() { return CurrentProjectSettings().currentField; }

bool Differs(double a, double b) { return std::fabs(a - b) > kSameCoordinate; }

// The keep-running word is non-zero once the user asked the job to stop.
bool StopAsked() { return WorkerKeepRunning(); }

// OK goes on (false), Cancel asks for the caption's own way out (true).
bool ErrorCancels(HWND owner, const std::string& error, const char* caption) {
  return MessageBoxA(owner, error.c_str(), caption, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL;
}

// A write the database refuses (a locked or read-only project file) is told; the row
// keeps its change bits, so the list still shows it out of line, and the job's
// transaction keeps what was written before.
enum class Written { yes, no, stop };
template <class Write>
Written WriteGuarded(HWND owner, Write write) {
  try {
    write();
    return Written::yes;
  } catch (const std::string& error) {
    char text[700];
    std::snprintf(text, sizeof text,
                  "A GOOSE objektum v\xE1ltoz\xE1s\xE1t nem siker\xFClt az adatb\xE1zisba \xEDrni:\n%s\n\n"
                  "Az adatb\xE1zis z\xE1rolva van, vagy csak olvashat\xF3. A sor elt\xE9r\xE9sk\xE9nt megmarad a list\xE1"
                  "ban.\nOK: folytat\xE1s a k\xF6vetkez\xF5 sorral, M\xE9gse: a friss\xEDt\xE9s v\xE9ge.",
                  error.c_str());
    return MessageBoxA(owner, text, "GOOSE helyzetek friss\xEDt\xE9se", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL
               ? Written::stop
               : Written::no;
  }
}

void Report(HWND owner, const char* format, const char* a, const char* b, const char* c = "") {
  char line[260];
  std::snprintf(line, sizeof line, format, a, b, c);
  EditAppendLine(owner, 1, line);
}

// The data row at `index`, the first when the index lies outside the table.
const DataRow* DataAt(int32_t index) {
  const std::vector<DataRow>& data = IecTables().data;
  if (data.empty()) return nullptr;
  if (index < 0 || static_cast<size_t>(index) >= data.size()) return &data.front();
  return &data[static_cast<size_t>(index)];
}
const char* NameOf(const DataRow* row) { return row ? row->name : "-"; }
const char* DescriptionOf(const DataRow* row) { return row ? row->description : "-"; }

const DataAttributeRow* AttributeOf(int32_t id) {
  const std::vector<DataAttributeRow>& attributes = IecTables().attributes;
  if (attributes.empty()) return nullptr;
  for (const DataAttributeRow& a : attributes)
    if (a.id == id) return &a;
  return &attributes.front();
}

template <class Row>
int32_t ChangesAgainst(const Row& r, int32_t page, double x, double y) {
  int32_t flags = 0;
  if (r.posPage != page) flags |= kPageChanged;
  if (Differs(r.posX, x)) flags |= kXChanged;
  if (Differs(r.posY, y)) flags |= kYChanged;
  return flags;
}

template <class Row>
void TakeChanges(Row& r, int32_t flags, int32_t page, double x, double y) {
  if (flags & kPageChanged) r.posPage = page;
  if (flags & kXChanged) r.posX = x;
  if (flags & kYChanged) r.posY = y;
  r.state |= flags;
}

template <class Row>
void RowCleared(Row& r) {
  GooseRowPositionZero(r);
  r.state &= ~kChangeBits;
}

void EntityCopy(OCEntity& e, int32_t flags, int32_t page, double x, double y) {
  if (flags & kPageChanged) e.POS_PAGE = page;
  if (flags & kXChanged) e.POS_X = x;
  if (flags & kYChanged) e.POS_Y = y;
  e.SetPlanType(kGoosePlanType);
}

void EntityCleared(OCEntity& e) {
  GooseEntityPositionZero(e);
  e.SetPlanType(kGoosePlanType);
}

// The drawn entry of an attribute position: the element and entry from `from` on.
struct PublisherHit {
  const PublisherElementRow* element = nullptr;
  const GooseDataEntry* entry = nullptr;
  size_t next = 0;
};
PublisherHit PublisherFind(const GoosePointRow& r, size_t from) {
  const std::vector<PublisherElementRow>& list = GooseDrawnElements().publishers;
  for (size_t i = from; i < list.size(); ++i) {
    const PublisherElementRow& e = list[i];
    if (e.record.controlBlock.id != r.controlBlockId) continue;
    const int32_t n = std::clamp(e.record.entryCount, 0, kGooseMaxEntries);
    for (int32_t k = 0; k < n; ++k)
      if (e.data.entries[k].source.attributeId == r.dataAttributeId) return {&e, &e.data.entries[k], i + 1};
  }
  return {};
}

struct InputHit {
  const InputElementRow* element = nullptr;
  const GooseInputEntry* entry = nullptr;
  size_t next = 0;
};
InputHit InputFind(const InputRow& r, size_t from) {
  const std::vector<InputElementRow>& list = GooseDrawnElements().inputs;
  for (size_t i = from; i < list.size(); ++i) {
    const InputElementRow& e = list[i];
    const int32_t n = std::clamp(e.record.entryCount, 0, kGooseMaxEntries);
    for (int32_t k = 0; k < n; ++k)
      if (e.data.entries[k].inputId == r.id) return {&e, &e.data.entries[k], i + 1};
  }
  return {};
}

// Pass 1; false when the refresh was asked to stop.
bool AttributePositionsPass(HWND owner) {
  DataAttrGocbAssign notDrawn;
  for (GoosePointRow& r : IecTables().goosePoints) {
    if (r.deleted || r.posField != CurrentField()) continue;
    if (StopAsked()) return false;
    bool handled = false;
    for (PublisherHit hit = PublisherFind(r, 0); hit.element; hit = PublisherFind(r, hit.next)) {
      const double x = hit.element->x + hit.entry->x, y = hit.element->y;
      const int32_t flags = ChangesAgainst(r, hit.element->page, x, y);
      TakeChanges(r, flags, hit.element->page, x, y);
      handled = true;
      if (flags == 0) break;
      DataAttrGocbAssign assign;
      try {
        assign.LoadByAttribGocb(r.dataAttributeId, r.controlBlockId);
      } catch (const std::string& error) {
        if (ErrorCancels(owner, error, "Data Attrib Position Update [001]")) {
          handled = false;
          continue;
        }
      }
      if (assign.ID >= 0) {
        EntityCopy(assign, flags, r.posPage, r.posX, r.posY);
        const Written written = WriteGuarded(owner, [&] { assign.UpdatePosition(); });
        if (written == Written::stop) return false;
        if (written == Written::no) break;
        const GooseDataSource& s = hit.entry->source;
        Report(owner, "Update DataAttrib Object Position: %s [%s] -%s", s.dataName, s.dataDescription,
               s.attributeName);
        r.state &= ~kChangeBits;
      }
      break;
    }
    if (handled) continue;
    r.state = kChangeBits;
    notDrawn.Clear();
    try {
      notDrawn.LoadByAttribGocb(r.dataAttributeId, r.controlBlockId);
    } catch (const std::string& error) {
      if (ErrorCancels(owner, error, "Data Attrib Position Update [003]")) return true;
    }
    if (notDrawn.ID >= 0) {
      EntityCleared(notDrawn);
      const Written written = WriteGuarded(owner, [&] { notDrawn.UpdatePosition(); });
      if (written == Written::stop) return false;
      if (written == Written::no) continue;
    }
    const DataAttributeRow* attribute = AttributeOf(r.dataAttributeId);
    // The loaders leave the row's data index at the first data record.
    const DataRow* data = DataAt(0);
    Report(owner, "Delete DataAttrib Object Position: %s [%s] -%s", NameOf(data), DescriptionOf(data),
           attribute ? attribute->name : "-");
    RowCleared(r);
  }
  return true;
}

// Pass 2; false when the refresh was asked to stop.
bool InputPositionsPass(HWND owner) {
  Input input;
  for (InputRow& r : IecTables().inputs) {
    if (r.deleted || r.posField != CurrentField()) continue;
    if (StopAsked()) return false;
    bool handled = false;
    for (InputHit hit = InputFind(r, 0); hit.element; hit = InputFind(r, hit.next)) {
      const double x = hit.element->x + hit.entry->x, y = hit.element->y;
      const int32_t flags = ChangesAgainst(r, hit.element->page, x, y);
      TakeChanges(r, flags, hit.element->page, x, y);
      handled = true;
      if (flags == 0) break;
      input.Clear();
      try {
        input.Select("ID=?", {SqlValue::Of(r.id)});
      } catch (const std::string& error) {
        if (ErrorCancels(owner, error, "InputObject Position Update [005]")) {
          handled = false;
          continue;
        }
      }
      if (input.ID >= 0) {
        EntityCopy(input, flags, r.posPage, r.posX, r.posY);
        const Written written = WriteGuarded(owner, [&] { input.UpdatePosition(); });
        if (written == Written::stop) return false;
        if (written == Written::no) break;
        const DataRow* data = DataAt(r.publisherData);
        Report(owner, "Update InputObject Pozition: %s [%s]", NameOf(data), DescriptionOf(data));
        r.state &= ~kChangeBits;
      }
      break;
    }
    if (handled) continue;
    r.state = kChangeBits;
    input.Clear();
    try {
      input.Select("ID=?", {SqlValue::Of(r.id)});
    } catch (const std::string& error) {
      if (ErrorCancels(owner, error, "InputObject Position Update [007]")) return true;
    }
    if (input.ID >= 0) {
      EntityCleared(input);
      const Written written = WriteGuarded(owner, [&] { input.UpdatePosition(); });
      if (written == Written::stop) return false;
      if (written == Written::no) continue;
    }
    const DataRow* data = DataAt(r.publisherData);
    Report(owner, "Delete InputObject Position: %s [%s]", NameOf(data), DescriptionOf(data));
    RowCleared(r);
  }
  return true;
}

// Pass 3: one Input row per subscription, the placed one of a pair going first.
void DuplicateInputsPass(HWND owner) {
  std::vector<InputRow>& rows = IecTables().inputs;
  Input input;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i].deleted) continue;
    if (StopAsked()) return;
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[j].deleted) continue;
      const InputRow& a = rows[i];
      const InputRow& b = rows[j];
      if (a.dataAttributeId != b.dataAttributeId || a.controlBlockId != b.controlBlockId || a.lln0Id != b.lln0Id)
        continue;
      InputRow& doomed = rows[i].posField > 0 ? rows[i] : rows[j];
      if (doomed.deleted) continue;
      input.Clear();
      try {
        input.Select("ID=?", {SqlValue::Of(doomed.id)});
      } catch (const std::string& error) {
        if (ErrorCancels(owner, error, "InputObject Position Update [009]")) break;
        continue;
      }
      if (input.ID < 0) continue;
      const Written written = WriteGuarded(owner, [&] { input.Delete(); });
      if (written == Written::stop) return;
      if (written == Written::no) continue;
      const DataRow* data = DataAt(doomed.publisherData);
      Report(owner, "Delete InputObject: %s [%s]", NameOf(data), DescriptionOf(data));
      RowCleared(doomed);
    }
  }
}

}  // namespace

// The survey keeps the blocks as the page stores them: the layouts of the GOOSE items.
static_assert(sizeof(GoosePublisherElement::publisher) == sizeof(GoosePublisherRecord) &&
              sizeof(GoosePublisherElement::data) == sizeof(GoosePublisherData));
static_assert(sizeof(GooseInputElement::input) == sizeof(GooseInputRecord) &&
              sizeof(GooseInputElement::data) == sizeof(GooseInputData));

GooseElementLists& GooseDrawnElements() {
  static GooseElementLists lists;
  return lists;
}

void GooseDrawnElementsCollect() {
  GooseElementLists& lists = GooseDrawnElements();
  lists.publishers.clear();
  lists.inputs.clear();
  const GooseElementTables& surveyed = GooseElements();
  for (const GoosePublisherElement& e : surveyed.publishers) {
    PublisherElementRow row;
    row.field = e.head.field, row.page = e.head.page, row.x = e.head.x, row.y = e.head.y;
    std::memcpy(&row.record, e.publisher, sizeof row.record);
    std::memcpy(&row.data, e.data, sizeof row.data);
    lists.publishers.push_back(row);
  }
  for (const GooseInputElement& e : surveyed.inputs) {
    InputElementRow row;
    row.field = e.head.field, row.page = e.head.page, row.x = e.head.x, row.y = e.head.y;
    std::memcpy(&row.record, e.input, sizeof row.record);
    std::memcpy(&row.data, e.data, sizeof row.data);
    lists.inputs.push_back(row);
  }
}

void GooseObjectPositionsUpdate(HWND owner) {
  if (!AttributePositionsPass(owner)) return;
  if (!InputPositionsPass(owner)) return;
  DuplicateInputsPass(owner);
}
