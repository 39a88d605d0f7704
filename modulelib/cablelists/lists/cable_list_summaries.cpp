// The two summaries after the cable list: the needed cable quantity and the number of
// cable ends, per type and construction in the order of the cable catalogues (the named
// ones in natural order, then the default catalogue), and the same walk without output
// as the check of the list against the catalogues.
// The catalogue lists' entry type shares its name with the module's cable list command:
// its header comes first, and the type is named as a struct below.
#include "frame/name_lists.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cablelists/cable_list_collect.h"
#include "cable_list_formats.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cablelists/cable_list_summaries.h"
#include "cable_list_text.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "cablelists/key_counter_list.h"
#include "plans/error_log.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

enum { kFormatText, kFormatDbase, kFormatCsv, kFormatExcel, kFormatHtml };
enum { kCheckOnly, kQuantity, kEnds };

constexpr int32_t kQuantityProgress = 736, kEndsProgress = 737, kCatalogueNotOpened = 776;
constexpr int32_t kQualifiedCables = 6;
constexpr char kTypeTag[] = "CableType_V10.0";
constexpr char kConstructionTag[] = "CableConstruct_V10.0";
constexpr int kListEntries = 128, kTypeBlock = 4015, kConstructionBlock = 4020;
constexpr int32_t kMostConstruction = 8192;

// The element numbers of a catalogue list (the first 16 bits of each 31-byte entry).
std::vector<int16_t> ListNumbers(int32_t unit, int level, int element) {
  const bool types = level == 0;
  const int tagLength = types ? static_cast<int>(sizeof kTypeTag) : static_cast<int>(sizeof kConstructionTag);
  std::vector<uint8_t> block(types ? kTypeBlock : kConstructionBlock, 0);
  int count = 0;
  if (DataNameListBE_Version(unit, level, static_cast<int>(block.size()), sizeof(struct CableListEntry), kListEntries,
                             block.data(), element, &count, types ? kTypeTag : kConstructionTag, tagLength) < 0)
    return {};
  std::vector<int16_t> numbers;
  for (int i = 0; i < count; ++i) {
    int16_t number;
    std::memcpy(&number, block.data() + tagLength + sizeof(struct CableListEntry) * static_cast<size_t>(i), sizeof number);
    numbers.push_back(number);
  }
  return numbers;
}

void NameRead(int32_t unit, int level, int element, char* name) {
  std::memset(name, 0, 26);
  if (DataBaseNameRead(unit, level, element, name, 25) != 0) name[0] = 0;
  name[25] = 0;
}

// The drawing module's rows while its walk runs.
const CableSummaryPlanRows* g_planRows = nullptr;

int32_t Format() {
  const int32_t format = CableListSet().ListFormat;
  return format >= kFormatText && format <= kFormatHtml ? format : kFormatText;
}

void ProgressShow(int32_t id, const char* fallback) {
  const std::string text = ModuleString(id, fallback);
  ProgressInfoText(text.c_str());
}

void Blank() {
  TxtLineClear();
  TxtLineWrite(-1);
}

void Rule() {
  TxtLineFill('_');
  TxtLineWrite(-1);
}

// The text summary's head: the page head, its title centred, its header at column 33.
void TextSummaryHead(const char* title, const char* header) {
  TxtPageHead();
  Blank();
  TxtLineCentred(title);
  TxtLineWrite(-1);
  Blank();
  Rule();
  Blank();
  TxtLineClear();
  TxtLinePut(33, header);
  TxtLineBlanks(33);
  TxtLineWrite(-1);
  Rule();
}

// 1 when the job must stop.
int SummaryListWrite(int kind) {
  const bool quantity = kind == kQuantity;
  if (quantity) ProgressShow(kQuantityProgress, "Szükséges kábelmennyiség összesítése"_cp.c_str());
  else ProgressShow(kEndsProgress, "Kábelvégek összesítése"_cp.c_str());
  if (quantity && !WorkerKeepRunning()) return 1;
  const char* title = CablePlanText(quantity ? 118 : 119);
  switch (Format()) {
    case kFormatText: TextSummaryHead(title, CablePlanText(quantity ? 120 : 121)); break;
    case kFormatExcel:
      // The sheet writers answer true when they failed.
      if (quantity ? XlsQuantitySheet() : XlsCableEndsSheet()) return 1;
      break;
    case kFormatHtml: {
      const CableListHtmlWidths& w = CableListHtmlTableWidths();
      if (!HtmlListTitle(title, quantity ? w.quantity : w.ends)) return 1;
      if (!(quantity ? HtmlQuantityHeader() : HtmlCableEndsHeader())) return 1;
      break;
    }
    default: return 1;
  }
  if (quantity) CableQuantitySummaryRun(1);
  else CableEndsSummaryRun(1);
  if (!WorkerKeepRunning()) return 1;
  if (Format() == kFormatText) TxtPageFoot();
  if (Format() == kFormatHtml && !HtmlTableShut()) return 1;
  return 0;
}

}  // namespace

void CableSummaryRowWrite(int32_t unit, int32_t type, int32_t construction, double length, int32_t count,
                          int32_t kind, int32_t output) {
  char typeName[26], constructionName[26];
  NameRead(unit, 1, type, typeName);
  NameRead(unit, 2, construction, constructionName);
  if (!output) return;
  if (const CableSummaryPlanRows* plan = g_planRows) {
    if (kind == kQuantity && plan->quantityRow) plan->quantityRow(typeName, constructionName, length);
    if (kind == kEnds && plan->endRow) plan->endRow(typeName, constructionName, count);
    return;
  }
  switch (Format()) {
    case kFormatText: {
      TxtLineClear();
      TxtLinePut(33, typeName);
      TxtLinePut(72, constructionName);
      char amount[48];
      if (kind == kQuantity) std::snprintf(amount, sizeof amount, "%10.1f [m]", length);
      else std::snprintf(amount, sizeof amount, "%5i %s", count, CableListFormatTextsGet().pieces);
      TxtLineBlanks(110);
      TxtLinePut(110, amount);
      TxtLineWrite(1);
      return;
    }
    case kFormatExcel:
      if (kind == kQuantity) XlsQuantityRow(typeName, constructionName, length);
      else XlsCableEndsRow(typeName, constructionName, count);
      return;
    case kFormatHtml:
      if (!(kind == kQuantity ? HtmlQuantityRow(typeName, constructionName, length)
                              : HtmlCableEndsRow(typeName, constructionName, count)))
        WorkerKeepRunningSet(0);
      return;
    default: return;
  }
}

void CableSummaryCheckRow(int32_t unit, ManufacturerReference reference, int32_t type, int32_t construction) {
  char typeName[26], constructionName[26];
  NameRead(unit, 1, type, typeName);
  NameRead(unit, 2, construction, constructionName);
  CableListCatalogueCheck(construction, typeName, constructionName, reference);
}

int CableSummaryCatalogueScan(int32_t unit, ManufacturerReference reference, int32_t kind, int32_t output) {
  for (int16_t type : ListNumbers(unit, 0, 1)) {
    if (type <= 0) continue;
    if (!WorkerKeepRunning()) return 1;
    for (int16_t construction : ListNumbers(unit, 1, type)) {
      if (!WorkerKeepRunning()) return 1;
      if (construction < 1 || construction > kMostConstruction) continue;
      int32_t ends = 0;
      double length = 0;
      if (!SummaryVectorMatch(construction, reference, &ends, &length)) continue;
      if (kind == kCheckOnly) CableSummaryCheckRow(unit, reference, type, construction);
      else if (kind == kQuantity && length > 0) CableSummaryRowWrite(unit, type, construction, length, ends, kind, output);
      else if (kind == kEnds && ends > 0) CableSummaryRowWrite(unit, type, construction, length, ends, kind, output);
    }
  }
  return 0;
}

int CableSummaryByCatalogue(int32_t kind, int32_t output) {
  KeyCounterList names{};
  bool unnamed = false;
  for (const SummaryVectorEntry& e : SummaryVector()) {
    if (!e.reference.Name[0]) {
      unnamed = true;
      continue;
    }
    if (KeyCounterListAdd(&names, e.reference, "Kábel"_cp.c_str()) != 0) return 1;
  }
  KeyCounterListSort(&names);
  for (int32_t i = 0; i < names.count; ++i) {
    ManufacturerReference reference{};
    std::memcpy(reference.Name, names.entry[i].key, 24);
    char name[25] = {};
    std::memcpy(name, reference.Name, 24);
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kQualifiedCables, name, 0);
    if (unit < 17 || unit > 127) {
      ErrorListAddMessage(kCatalogueNotOpened, -1, -1, -1);
      char line[260];
      std::snprintf(line, sizeof line, "%s -%s: [%s]", "Adatbázis jelleg: Kábel"_cp.c_str(),
                    KeyCounterCatalogueTitle(), name);
      HibaNaplo(kErrorPlainText, line);
      continue;
    }
    if (CableSummaryCatalogueScan(unit, reference, kind, output) == 1) return 1;
  }
  if (unnamed && CableSummaryCatalogueScan(kCableCatalogueUnit, ManufacturerReference{}, kind, output) == 1) return 1;
  return WorkerKeepRunning() ? 0 : 1;
}

int CableSummaryWalk(int32_t kind, int32_t planOutput, const CableSummaryPlanRows& rows) {
  if (kind != kQuantity && kind != kEnds) return 1;
  g_planRows = &rows;
  const int result = CableSummaryByCatalogue(kind, planOutput);
  g_planRows = nullptr;
  return result;
}

int CableQuantityListWrite() { return SummaryListWrite(kQuantity); }
int CableEndsListWrite() { return SummaryListWrite(kEnds); }

}  // namespace cablelists
