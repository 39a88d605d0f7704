// The text list steps of a list run.
#include "lists/text_list_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "lists/device_catalogue_check.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_grouping.h"
#include "materialsedit/pages/list_output.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "materialsedit/materials_list_file.h"
#include "plans/error_log.h"
#include "lists/text_list_lines.h"
#include "lists/text_list_pages.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Walk = void (*)(CatalogueLineWriter);

struct TextListStep {
  const char* file;
  int32_t progressText;   // module string, 0 for the fixed text
  const char* progressFallback;
  int32_t failureText;    // module string, 0 for none
  const char* failureFallback;
  int32_t settingsSlot;   // the page length and form feed of the list in the settings
  int32_t kind;           // element lists: the page machinery's kind; cost lists: 0
  int32_t titleString;    // cost lists: the plan string of the title, 0 for the fixed text
  const char* titleFallback;
  const char* catalogue;  // the catalogue's file name in the cost list's header
  Walk walk;
  CatalogueLineWriter writer;
};

void CabinetWalk(CatalogueLineWriter writer) {
  SymbolDatabaseWalk(kWalkCabinets, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 7, 1, writer);
}

const TextListStep kDeviceElements{"KeszulekElem", 167, "Készülék elemlista készítése", 175,
                                   "A készülék elemlista fájlja nem hozható létre:", 0, kTextListDevices, 0, "",
                                   "Keszulek", DeviceCatalogueWalk, TextDeviceTypeLines};
const TextListStep kCableElements{"KabelElem", 168, "Kábel elemlista készítése", 176,
                                  "A kábel elemlista fájlja nem hozható létre:", 2, kTextListCables, 0, "",
                                  "Kabelek", CableCatalogueWalk, TextCableLine};
const TextListStep kTerminalElements{"SorkapocsElem", 169, "Sorkapocs elemlista készítése", 177,
                                     "A sorkapocs elemlista fájlja nem hozható létre:", 4, kTextListTerminals, 0, "",
                                     "Sorkapoc", TerminalCatalogueWalk, TextTerminalLine};
const TextListStep kMaterialElements{"EgyebElem", 170, "Egyéb anyag elemlista készítése", 178,
                                     "Az egyéb anyag elemlista fájlja nem hozható létre:", 6, kTextListMaterials, 0, "",
                                     "Anyagok", MaterialCatalogueWalk, TextOtherMaterialLine};
const TextListStep kDeviceCosts{"KeszulekKoltseg", 171, "Készülék költséglista készítése", 179,
                                "A készülék költséglista fájlja nem hozható létre:", 1, 0, 91,
                                "Készülék költségadatok adatbázis lista", "Keszulek", DeviceCatalogueWalk,
                                CostDeviceItem};
const TextListStep kCableCosts{"KabelKoltseg", 172, "Kábel költséglista készítése", 180,
                               "A kábel költséglista fájlja nem hozható létre:", 3, 0, 92,
                               "Kábel költségadatok adatbázis lista", "Kabelek", CableCatalogueWalk, CostCableItem};
const TextListStep kTerminalCosts{"SorkapocsKoltseg", 173, "Sorkapocs költséglista készítése", 181,
                                  "A sorkapocs költséglista fájlja nem hozható létre:", 5, 0, 90,
                                  "Sorkapocs költségadatok adatbázis lista", "Sorkapoc", TerminalCatalogueWalk,
                                  CostTerminalItem};
const TextListStep kMaterialCosts{"EgyebKoltseg", 174, "Egyéb anyag költséglista készítése", 182,
                                  "Az egyéb anyag költséglista fájlja nem hozható létre:", 7, 0, 93,
                                  "Egyéb anyag költségadatok adatbázis lista", "Anyagok", MaterialCatalogueWalk,
                                  CostOtherMaterialItem};
// The cabinet cost list keeps its page settings after the dBASE choices.
constexpr int32_t kCabinetSlot = -1;
const TextListStep kCabinetCosts{"SzekrenyKoltseg", 0, "Szekrény költség lista készítés", 0, "", kCabinetSlot, 0, 0,
                                 "Szekrény költségadatok adatbázis lista", "Szekreny", CabinetWalk, CostCabinetItem};

std::string Module(int32_t id, const char* fallback) {
  const std::string utf = fallback;
  if (id <= 0) return cp1250::FromUtf8(fallback);
  return ModuleString(id, cp1250::FromUtf8(utf.c_str()).c_str(), 256);
}

void PageSettings(const TextListStep& step, int32_t* lines, int32_t* feed) {
  const ListSettingsRecord& s = ListSettings();
  if (step.settingsSlot == kCabinetSlot) {
    *lines = s.cabinetCostLines;
    *feed = s.cabinetCostFormFeed;
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
  std::memcpy(lines, bytes + offsetof(ListSettingsRecord, linesPerPage) + 4 * step.settingsSlot, 4);
  std::memcpy(feed, bytes + offsetof(ListSettingsRecord, formFeed) + 4 * step.settingsSlot, 4);
}

// A settings file from elsewhere may hold page lengths no list breaks at: 10-256.
void PageSettingsHeld(const TextListStep& step, int32_t* lines, int32_t* feed) {
  PageSettings(step, lines, feed);
  *lines = std::clamp(*lines, 10, 256);
}

void LogPathLine(const std::string& path) {
  char line[400];
  std::snprintf(line, sizeof line, "        --- > %s", path.c_str());
  HibaNaplo(0, line);
}

void CostListRun(const TextListStep& step, FileBeside& file) {
  materialsedit::ListOutputState& o = materialsedit::ListOutput();
  materialsedit::ListOutputReset();
  // The database lists' cost lists are text files only: no plan pages, no dBASE or HTML
  // writer, and under the GOST form no specification table (its set-up is empty here).
  o.planPages = 0;
  o.textFile = file.Handle();
  o.textBeside = &file;
  o.dbfFile = INVALID_HANDLE_VALUE;
  o.dbfWriter = nullptr;
  o.html = 0;
  o.htmlWriter = nullptr;
  o.specification = nullptr;
  o.collectionMode = 3;
  o.costEstimate = 1;
  o.showMaker = 0;
  PageSettingsHeld(step, &o.linesPerPage, &o.formFeed);
  o.materialTotal = o.mountingTotal = 0;
  materialsedit::ListItemState& item = materialsedit::ListItem();
  item.listed = item.quantity = item.mounting = 1;
  materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
  char title[61] = "";
  BoundedStrCopy(title, cp1250::FromUtf8(step.titleFallback).c_str(), sizeof title);
  if (step.titleString > 0) {
    char text[61] = "";
    PlanString(step.titleString, text, sizeof text);
    if (text[0]) BoundedStrCopy(title, text, sizeof title);
  }
  std::memset(list.title, 0, sizeof list.title);
  std::memset(list.title2, 0, sizeof list.title2);
  BoundedStrCopy(list.title, title, sizeof list.title);
  const std::string catalogue = ListUnit().dataFolder + step.catalogue + ".Msf";
  BoundedStrCopy(o.sharedText, catalogue.c_str(), sizeof o.sharedText);
  materialsedit::ListHeadingWrite();
  step.walk(step.writer);
  materialsedit::GroupTotalsWrite();
  o.textFile = INVALID_HANDLE_VALUE;
  o.textBeside = nullptr;
}

void StepRun(const TextListStep& step) {
  const std::string progress = Module(step.progressText, step.progressFallback);
  ProgressInfoText(progress.c_str());
  HibaNaplo(0, ("       " + progress).c_str());
  const std::string path = TextListPath(step.file);
  // Written beside the list and put in its place whole: a stop or a failed write keeps
  // the list made before.
  FileBeside file(path);
  if (!file.Open()) {
    if (step.failureText > 0) HibaNaplo(0, Module(step.failureText, step.failureFallback).c_str());
    LogPathLine(path);
    return;
  }
  if (step.kind > 0) {
    TextListState& s = TextList();
    s.beside = &file;
    TextListStart(step.kind);
    step.walk(step.writer);
    WriteListPageFooter();
    if (step.kind == kTextListDevices) DeviceCatalogueCheck();
    s.beside = nullptr;
  } else {
    CostListRun(step, file);
  }
  if (file.Error() == 0 && (!WorkerKeepRunning() || file.Commit())) return;
  FileWriteFailureTell(Worker().progressDialog, path, file.Error());
  HibaNaplo(0, FileWriteFailureText(path, file.Error()).c_str());
}

}  // namespace

std::string TextListPath(const char* name) {
  return ListFolder(ListUnit().dataFolder) + "\\" + name + ".Txt";
}

void WriteDeviceElementList() { StepRun(kDeviceElements); }
void WriteCableElementList() { StepRun(kCableElements); }
void WriteTerminalElementList() { StepRun(kTerminalElements); }
void WriteMaterialElementList() { StepRun(kMaterialElements); }
void WriteDeviceCostList() { StepRun(kDeviceCosts); }
void WriteCableCostList() { StepRun(kCableCosts); }
void WriteTerminalCostList() { StepRun(kTerminalCosts); }
void WriteMaterialCostList() { StepRun(kMaterialCosts); }
void WriteCabinetCostList() { StepRun(kCabinetCosts); }
