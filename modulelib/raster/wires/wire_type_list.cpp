// The wire type list as the editor changes it, and the wire template files.
#include "raster/wires/wire_type_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "message_box.h"
#include "plans/template_files.h"
#include "stores/field_records.h"
#include "text_table_sort.h"
#include "volmarkmain.h"
#include "raster/wires/wire_type_usage.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kReplaceQuestion = 22115, kCannotOpen = 22116, kNotTemplate = 22117, kNoFreeSlot = 22118;
constexpr int32_t kTypeUsed = 22120;
constexpr int32_t kFilterText = 22113, kTitleText = 22114, kCopiedText = 249;
constexpr char kTemplateSection[] = "WireUserList";
constexpr size_t kEntrySize = sizeof(WireTypeEntry);

struct TemplateSettings {
  bool loaded = false;
  char name[260] = {}, savedName[260] = {};
  char folder[260] = {}, savedFolder[260] = {};
  std::string path;
};

TemplateSettings& Template() {
  static TemplateSettings settings;
  return settings;
}

WireTypeList& List() { return FieldRecords().wireTypes; }

int32_t StoredSlots() {
  const int32_t count = List().count;
  return count < 0 ? 0 : (count > kWireTypeEditorSlots ? kWireTypeEditorSlots : count);
}

int32_t HighestOrder() {
  int32_t highest = 0;
  for (int32_t slot = 0; slot < StoredSlots(); ++slot)
    if (List().entry[slot].number > highest) highest = List().entry[slot].number;
  return highest;
}

int32_t FreeSlot() {
  for (int32_t slot = 0; slot < kWireTypeEditorSlots; ++slot)
    if (slot >= StoredSlots() || !List().entry[slot].number) return slot;
  return -1;
}

void TakeSlot(int32_t slot) {
  if (slot >= List().count) List().count = static_cast<int16_t>(slot + 1);
}

// The name of an entry as a string, never past its field.
std::string NameOf(const WireTypeEntry& entry) { return std::string(entry.name, strnlen(entry.name, 33)); }

int32_t SlotNamed(const char* name) {
  for (int32_t slot = 0; slot < StoredSlots(); ++slot)
    if (List().entry[slot].number && std::strncmp(List().entry[slot].name, name, 33) == 0) return slot;
  return -1;
}

// Orders 1..n in the sequence of `slots`.
void Renumber(const int32_t* slots, int32_t count) {
  for (int32_t i = 0; i < count; ++i) List().entry[slots[i]].number = static_cast<uint8_t>(i + 1);
}

void Changed() {
  WireTypeEditor().changed = 1;
  FieldRecords().wireTypesChanged = 1;
}

void TemplateSettingsLoad() {
  TemplateSettings& t = Template();
  if (t.loaded) return;
  std::snprintf(t.name, sizeof t.name, "%s", "WireList.Wls");
  std::memcpy(t.savedName, t.name, sizeof t.name);
  SettingTextRead(kTemplateSection, "WireName", t.name, t.savedName, sizeof t.name);
  SettingTextRead(kTemplateSection, "WirePath", t.folder, t.savedFolder, sizeof t.folder);
  t.loaded = true;
}

void TemplateSettingsSave() {
  TemplateSettings& t = Template();
  SettingTextWrite(kTemplateSection, "WireName", t.savedName, t.name);
  SettingTextWrite(kTemplateSection, "WirePath", t.savedFolder, t.folder);
}

void Report(HWND owner, int32_t id, const char* argument) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, argument, MB_ICONHAND, 0);
}

// A text of the electrical string table; the default stays when the table lacks it.
void SystemText(int32_t id, char* text, int32_t size) {
  char loaded[64] = {};
  ElSysString(id, loaded, size < 64 ? size : 64);
  if (loaded[0]) std::snprintf(text, static_cast<size_t>(size), "%s", loaded);
}

struct SortContext {
  int32_t slots[kWireTypeEditorSlots];
};

int32_t CompareNames(void* context, int32_t i, int32_t j) {
  const SortContext& c = *static_cast<SortContext*>(context);
  return NaturalTextCompare(reinterpret_cast<const uint8_t*>(List().entry[c.slots[i]].name),
                            reinterpret_cast<const uint8_t*>(List().entry[c.slots[j]].name), 33);
}

}  // namespace

WireTypeEditorState& WireTypeEditor() {
  static WireTypeEditorState state;
  return state;
}

int32_t WireTypeDisplayOrder(int32_t* slots, int32_t capacity) {
  // Orders are kept 1..n without gaps; a stray order goes to the end, in slot order.
  int32_t count = 0;
  for (int32_t order = 1; order <= kWireTypeEditorSlots; ++order)
    for (int32_t slot = 0; slot < StoredSlots(); ++slot)
      if (List().entry[slot].number == order && count < capacity) slots[count++] = slot;
  return count;
}

void WireTypeCopy(HWND owner, int32_t insertAfterCurrent) {
  (void)owner;
  int32_t order[kWireTypeEditorSlots];
  const int32_t listed = WireTypeDisplayOrder(order, kWireTypeEditorSlots);
  if (listed >= kWireTypeEditorSlots) return;
  FieldRecordStore& store = FieldRecords();
  if (listed == 0) {
    WireTypesDefault(List(), store.wireLineAttribute);
    store.currentWireType = 0;
    order[0] = 0;
  }
  const int32_t slot = FreeSlot();
  if (slot < 0) {
    MessageBeep(0);
    return;
  }
  int32_t current = store.currentWireType;
  if (current < 0 || current >= StoredSlots() || !List().entry[current].number) current = order[0];
  std::memcpy(&List().entry[slot], &List().entry[current], kEntrySize);
  char copied[11] = "-m\xE1solt...";
  SystemText(kCopiedText, copied, sizeof copied);
  std::string name = NameOf(List().entry[current]) + copied;
  if (name.size() > 32) name.resize(32);
  std::memset(List().entry[slot].name, 0, 33);
  std::memcpy(List().entry[slot].name, name.data(), name.size());
  List().entry[slot].flag = 0;
  List().entry[slot].number = static_cast<uint8_t>(HighestOrder() + 1);
  TakeSlot(slot);
  store.currentWireType = slot;
  Changed();
  if (insertAfterCurrent) {
    const int32_t count = WireTypeDisplayOrder(order, kWireTypeEditorSlots);
    int32_t after = 0;
    for (int32_t i = 0; i < count; ++i)
      if (order[i] == current) after = i + 1;
    WireTypeMove(after);
  }
  WireTypesIndexBuild();
}

void WireTypeDelete(HWND owner) {
  FieldRecordStore& store = FieldRecords();
  const int32_t slot = store.currentWireType;
  if (slot < 0 || slot >= StoredSlots() || !List().entry[slot].number) return;
  if (List().entry[slot].flag) {
    MessageBeep(0);
    return;
  }
  if (WireUsageOf(slot, 1) == kWireUsageSeen) {
    Report(owner, kTypeUsed, NameOf(List().entry[slot]).c_str());
    return;
  }
  const uint8_t removed = List().entry[slot].number;
  std::memset(&List().entry[slot], 0, kEntrySize);
  int32_t next = -1, last = -1, highest = 0;
  for (int32_t i = 0; i < StoredSlots(); ++i) {
    WireTypeEntry& entry = List().entry[i];
    if (!entry.number) continue;
    if (entry.number > removed) --entry.number;
    if (entry.number == removed) next = i;
    if (entry.number > highest) highest = entry.number, last = i;
  }
  store.currentWireType = next >= 0 ? next : (last >= 0 ? last : 0);
  Changed();
  WireTypesIndexBuild();
}

int32_t WireTypeMove(int32_t position) {
  int32_t order[kWireTypeEditorSlots];
  const int32_t count = WireTypeDisplayOrder(order, kWireTypeEditorSlots);
  const int32_t current = FieldRecords().currentWireType;
  int32_t from = -1;
  for (int32_t i = 0; i < count; ++i)
    if (order[i] == current) from = i;
  if (from < 0 || position < 0 || position >= count || position == from) return 1;
  if (position > from)
    for (int32_t i = from; i < position; ++i) order[i] = order[i + 1];
  else
    for (int32_t i = from; i > position; --i) order[i] = order[i - 1];
  order[position] = current;
  Renumber(order, count);
  Changed();
  WireTypesIndexBuild();
  return 0;
}

void WireTypeSortByName(int32_t direction) {
  SortContext context;
  const int32_t count = WireTypeDisplayOrder(context.slots, kWireTypeEditorSlots);
  if (count < 2) return;
  IndexBubbleSort(&context, count, direction < 0 ? -1 : 1, CompareNames, IndexSwap);
  Renumber(context.slots, count);
  Changed();
  WireTypesIndexBuild();
}

void BaseWireTypeFromSettings() {
  FieldRecordStore& store = FieldRecords();
  for (int32_t slot = 0; slot < StoredSlots(); ++slot)
    if (List().entry[slot].flag) std::memcpy(List().entry[slot].lineAttribute, store.wireLineAttribute, 12);
}

void BaseWireTypeToSettings() {
  FieldRecordStore& store = FieldRecords();
  for (int32_t slot = 0; slot < StoredSlots(); ++slot) {
    if (!List().entry[slot].flag) continue;
    if (std::memcmp(store.wireLineAttribute, List().entry[slot].lineAttribute, 12) != 0)
      std::memcpy(store.wireLineAttribute, List().entry[slot].lineAttribute, 12);
    return;
  }
}

const char* WireTemplatePath() { return Template().path.c_str(); }

int32_t WireTemplateFileDialog(HWND owner, int32_t buttonTextId) {
  static char filter[66] = {}, title[47] = {};
  if (!filter[0]) {
    if (LoadStringA(ModuleResourceInstance(), kFilterText, filter, sizeof filter) <= 0)
      std::snprintf(filter, sizeof filter, "%s", "Vezet\xE9k sablonok (*.Wls)|*.Wls|");
    if (LoadStringA(ModuleResourceInstance(), kTitleText, title, sizeof title) <= 0)
      std::snprintf(title, sizeof title, "%s", "Vezet\xE9k sablon \xE1llom\xE1ny kijel\xF6l\xE9se:...........");
  }
  TemplateSettingsLoad();
  TemplateSettings& t = Template();
  if (!t.folder[0]) std::snprintf(t.folder, sizeof t.folder, "%s", TemplateFolder().c_str());
  char button[32] = "Rendben.........";
  SystemText(buttonTextId, button, sizeof button);
  char filterParts[68] = {};
  std::memcpy(filterParts, filter, sizeof filter);
  TemplateFilterPairs(filterParts, sizeof filterParts);
  char name[260], folder[260];
  std::memcpy(name, t.name, sizeof name);
  std::memcpy(folder, t.folder, sizeof folder);
  if (!OpenFileDialogShow(owner, name, folder, sizeof name, filterParts, 1, "Wls", title, button)) return 0;
  std::memcpy(t.name, name, sizeof name);
  std::memcpy(t.folder, folder, sizeof folder);
  t.path = std::string(t.folder) + t.name;
  return 1;
}

void WriteWireListTemplate(HWND owner) {
  if (!WireTemplateFileDialog(owner, 1831)) return;
  WireTemplateWrite(owner, WireTemplatePath());
}

int32_t ReadWireListTemplate(HWND owner) {
  if (!WireTemplateFileDialog(owner, 1830)) return 1;
  return WireTemplateRead(owner, WireTemplatePath());
}

int32_t WireTemplateWrite(HWND owner, const char* path) {
  if (TemplateFileExists(path) &&
      VolmarkBoxQuestion(owner, ModuleResourceInstance(), kReplaceQuestion, path, MB_ICONQUESTION, MB_YESNO) != IDYES)
    return 1;
  // The types go to a file beside the template first, so that a failed write leaves
  // the old template whole.
  FileBeside file(path);
  if (!file.Open()) {
    Report(owner, kCannotOpen, path);
    return 1;
  }
  TemplateSettingsSave();
  bool whole = file.Write(kWireTemplateSignature, sizeof kWireTemplateSignature);
  int32_t order[kWireTypeEditorSlots];
  const int32_t count = WireTypeDisplayOrder(order, kWireTypeEditorSlots);
  for (int32_t i = 0; i < count && whole; ++i) whole = file.Write(&List().entry[order[i]], kEntrySize);
  if (!whole || !file.Commit()) {
    FileWriteFailureTell(owner, path, file.Error());
    return 1;
  }
  return 0;
}

int32_t WireTemplateRead(HWND owner, const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Report(owner, kCannotOpen, path);
    return 1;
  }
  char signature[sizeof kWireTemplateSignature] = {};
  DWORD read = 0;
  if (!ReadFile(file, signature, sizeof signature, &read, nullptr) || read != sizeof signature ||
      std::memcmp(signature, kWireTemplateSignature, sizeof signature) != 0) {
    Report(owner, kNotTemplate, path);
    CloseHandle(file);
    return 1;
  }
  TemplateSettingsSave();
  // The records, a shorter tail left aside; each name ends within its field.
  std::string records;
  char buffer[4096];
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) records.append(buffer, read);
  CloseHandle(file);
  const size_t total = records.size() / kEntrySize;
  auto record = [&](size_t i) {
    WireTypeEntry entry;
    std::memcpy(&entry, records.data() + i * kEntrySize, kEntrySize);
    entry.name[32] = '\0';
    entry.crossText[kWireTypeShortNameSize - 1] = '\0';
    return entry;
  };
  for (size_t i = 0; i < total; ++i) {
    const WireTypeEntry entry = record(i);
    const int32_t slot = SlotNamed(entry.name);
    if (slot < 0) continue;
    WireTypeEntry& target = List().entry[slot];
    const uint8_t order = target.number, base = target.flag;
    std::memcpy(&target, &entry, kEntrySize);
    target.number = order;
    target.flag = base;
    Changed();
  }
  int32_t slots[kWireTypeEditorSlots];
  const int32_t before = WireTypeDisplayOrder(slots, kWireTypeEditorSlots);
  int32_t added = 0;
  for (size_t i = 0; i < total; ++i) {
    const WireTypeEntry entry = record(i);
    if (SlotNamed(entry.name) >= 0) continue;
    const int32_t slot = FreeSlot();
    if (slot < 0) {
      Report(owner, kNoFreeSlot, path);
      WireTypesIndexBuild();
      return 0;
    }
    std::memcpy(&List().entry[slot], &entry, kEntrySize);
    List().entry[slot].flag = 0;
    List().entry[slot].number = static_cast<uint8_t>(before + ++added);
    TakeSlot(slot);
    Changed();
  }
  WireTypesIndexBuild();
  return 0;
}

}  // namespace raster
