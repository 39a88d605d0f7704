// The caller's page context taken over into the library's globals.
#include "leafprint_page_context.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "docfiles/plan_kinds.h"
#include "logical/document_texts.h"
#include "logical/logical_page.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/project_open.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plandata/field_groups.h"
#include "stores/field_database.h"
#include "stores/field_page_offsets.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kHostLength = 10009;
constexpr char kHostVersion[] = "V9.11";
constexpr char kCaption[] = "TarvoCAD VOLMARK V10.1 system ERROR:";
constexpr int32_t kFieldNumberByte = 13;
constexpr int32_t kPlanKindByte = 7;
constexpr int kProjectUnit = 0;

bool Refused(const char* text) {
  MessageBoxA(GetFocus(), text, kCaption, MB_OK | MB_ICONSTOP);
  return false;
}

template <size_t N>
void TextReplace(void (*source)(int32_t, char*, int32_t), int32_t id, char (&buffer)[N]) {
  char text[N] = "";
  source(id, text, static_cast<int32_t>(N));
  if (text[0]) std::memcpy(buffer, text, N);
}

}  // namespace

LeafprintContext& Leafprint() {
  static LeafprintContext context;
  return context;
}

int32_t LeafPlanKind() {
  const uint8_t* record = Leafprint().pageField;
  return record ? record[kPlanKindByte] : 0;
}

int32_t LeafCurrentField() {
  const uint8_t* record = Leafprint().settings;
  return record ? record[kFieldNumberByte] : 0;
}

bool LeafRecordsAccepted(ApplDllVezMu* host, Ell* ell) {
  if (!host || std::strncmp(host->VersionText, kHostVersion, sizeof host->VersionText) != 0)
    return Refused("System Data version error! ('ApplDllVezMu' structura)");
  if (host->RecordLength != kHostLength) return Refused("System Data long error! ('ApplDllVezMu' structura)");
  if (!ell || std::strncmp(ell->VersionText, ELL_VERSION, sizeof ell->VersionText) != 0)
    return Refused("System Data version error! ('Ell' structura)");
  if (ell->RecordLength != ELL_LENGTH) return Refused("System Data long error! ('Ell' structura)");
  return true;
}

namespace {

// A circuit page's connectors name their target pages as the fields number them: this
// kind's first page of the open field and the other fields' offsets. The caller hands
// neither, so they are worked out from the field's data file and the project's field
// list, which the caller holds open while it prints.
void CircuitPageNumberingTake(int32_t pageCount) {
  const int32_t kind = LeafPlanKind();
  if (kind >= 1 && kind <= 4) {
    SelectCircuitPlanPages(kind);
    PageCountsLoad();
    ProjectHeaderRead(kProjectUnit);
    FieldTitlesRead(kProjectUnit);
    FieldPageNumberOffsetsLoad();
  }
  PageList().currentCount = pageCount;
}

}  // namespace

void LeafContextTake(ApplDllVezMu* host, Ell* ell, int32_t titleBlockSwitch, DrawingDataPage* titleBlockSheet,
                     DrawingDataPage* pageSheet, const RecordBufferDesc& titleBlockMemory,
                     const char* const* titleBlockTexts, uint8_t* settings, uint8_t* pageField,
                     int32_t* const planes[5], const void* places, const void* fieldNames, void* fieldGroups,
                     void* terminalTypes, void* busWires, void* symbolBuffer, int32_t pageCount,
                     int32_t placeCount, const int16_t* fieldStates, int32_t mode, int32_t variantSwitch) {
  LeafprintContext& c = Leafprint();
  c = LeafprintContext{host, ell, titleBlockSwitch, titleBlockSheet, pageSheet, settings, pageField,
                       fieldGroups, terminalTypes, busWires, symbolBuffer, pageCount, placeCount, mode,
                       variantSwitch};
  ShellServicesFromVolmarkMain();
  ModuleGlobals& g = ModuleGlobalsRecord();
  g.host = host;
  g.ell = ell;
  g.settings = settings;
  g.pageField = pageField;
  ModuleInstallRootSet(host->InstallationRoot);
  ProjectFromSystemPaths();
  FieldProject().versionCode = ell->ProjectDataVersion;
  FieldProject().pageKind = LeafPlanKind();
  FieldUnit().currentField = LeafCurrentField();
  // The title block: its memory record whole, and the texts that fill its fields.
  StampState& stamp = Stamp();
  stamp.buffer = titleBlockMemory;
  stamp.allocated = titleBlockMemory.data != nullptr;
  stamp.loaded = stamp.allocated;
  if (titleBlockTexts) std::memcpy(stamp.slots, titleBlockTexts, sizeof stamp.slots);
  StampSourcesGet().planKind = LeafPlanKind();
  StampSourcesGet().page = pageSheet;
  logical::LogicalPageState& logical = logical::LogicalPage();
  for (int i = 0; i < logical::kLogicalPlanes; ++i) logical.plane[i] = planes[i];
  logical.oldFormat = variantSwitch != 0;
  PlaceStore& store = Places();
  const int32_t count = places && placeCount > 0 && placeCount <= kPlaceMaximum ? placeCount : 0;
  store.records.assign(static_cast<size_t>(count) + 1, PlaceRecord{});
  if (count) std::memcpy(store.records.data(), places, sizeof(PlaceRecord) * static_cast<size_t>(count));
  store.count = count;
  if (fieldNames) std::memcpy(&ProjectFieldNames(), fieldNames, sizeof(FieldNameTable));
  if (fieldStates) std::memcpy(ProjectFieldStates().word, fieldStates, sizeof ProjectFieldStates().word);
  CircuitPageNumberingTake(pageCount);
  // The page code compiled in reads the field's bus wires, terminal types and field
  // groups from its own stores: the caller's records are copied into them whole.
  FieldRecordStore& records = FieldRecords();
  if (busWires) std::memcpy(&records.busWires, busWires, sizeof records.busWires);
  if (terminalTypes) std::memcpy(&records.terminalTypes, terminalTypes, sizeof records.terminalTypes);
  if (fieldGroups) std::memcpy(&FieldGroups(), fieldGroups, sizeof(FieldGroupState));
  // The shared page code names unnamed fields and places with the shell's texts; a text
  // the string tables do not hold keeps the default.
  logical::DocumentModuleTextTable& texts = logical::DocumentModuleTextsGet();
  TextReplace(PlanString, 124, texts.fieldWord);
  TextReplace(ElSysString, 121, texts.none);
  TextReplace(ElSysString, 122, texts.unnamed);
}

void LeafContextRelease() {
  logical::LogicalPageState& logical = logical::LogicalPage();
  for (int i = 0; i < logical::kLogicalPlanes; ++i) logical.plane[i] = nullptr;
  Stamp().buffer = RecordBufferDesc{};
  Stamp().allocated = Stamp().loaded = 0;
  ModuleGlobals& g = ModuleGlobalsRecord();
  g.host = nullptr;
  g.ell = nullptr;
  g.settings = g.pageField = nullptr;
  std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
  std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
  FieldGroups() = FieldGroupState{};
  std::memset(FieldPageNumberOffsets, 0, sizeof FieldPageNumberOffsets);
  Leafprint() = LeafprintContext{};
}

bool LeafOnePageCondition() {
  const int32_t kind = LeafPlanKind();
  if (kind == kLeafGeneralDrawing) return true;
  if (kind != kLeafSingleLine || LeafCurrentField() != kLeafCommonPart) return false;
  const ApplDllVezMu* host = Leafprint().host;
  const auto* page = host ? static_cast<const DrawingDataPage*>(host->DrawingDataPage) : nullptr;
  return page && page->PageDataFlag != 0;
}
