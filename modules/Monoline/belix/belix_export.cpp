// The BELIX XML document and its export run.
#include "belix/belix_export.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "belix/belix_devices.h"
#include "belix/belix_elements.h"
#include "belix/belix_network.h"
#include "belix/belix_page_compile.h"
#include "belix/voltage_level_check.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "highlight.h"
#include "utility/html_device_list.h"
#include "iec/page_fields.h"
#include "pages/substation_elements.h"
#include "paths.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plans/main_window_title.h"
#include "record_api.h"
#include "plans/error_log.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stationbus/topology_lists.h"
#include "utility/utility_jobs.h"
#include "utilitymode/utility_mode.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopIcon = 16;
constexpr size_t kCheckedDevices = 4090;
constexpr int16_t kSingleLinePagesKind = 6;

std::string Plain(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A comment cannot hold "--" nor end with "-": written as typed, such a text would end
// the comment early or leave a file that no XML reader takes. Spaced apart, the text
// stays readable and the file well-formed.
std::string CommentText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    out += c;
  }
  if (!out.empty() && out.back() == '-') out += ' ';
  return out;
}

int CommentsWrite(const SYSTEMTIME& utc) {
  const PlanOwnStampData& own = PlanData().record.own;
  const Ell* ell = ModuleGlobalsRecord().ell;
  char version[128] = "";
  GetVersionTxt(version, sizeof version);
  char line[512];
  std::string lines[8];
  lines[0] = "TarvoCAD VOLMARK egyvonalas terv exportálása DUNO/TIVAR BELIX rendszerbe."_cp.c_str();
  std::snprintf(line, sizeof line, "   Létesítmény: %s"_cp, FieldProject().projectName);
  lines[1] = line;
  std::snprintf(line, sizeof line, "     Alállomás: %s, %s"_cp, Plain(own.names[2], sizeof own.names[2]).c_str(),
                Plain(own.names[3], sizeof own.names[3]).c_str());
  lines[2] = line;
  std::snprintf(line, sizeof line, "       Tervező: %s"_cp,
                ell ? Plain(ell->Identification.UserName, sizeof ell->Identification.UserName).c_str() : "");
  lines[3] = line;
  lines[4] = "   Konverzió időpontja: "_cp.c_str() + BelixConversionTime(utc);
  std::snprintf(line, sizeof line, "   DUNO/TIVAR BELIX export modul verziója: %s"_cp, kBelixModuleVersion);
  lines[5] = line;
  std::snprintf(line, sizeof line, "   TarvoCAD VOLMARK rendszer verziója: %s"_cp, version);
  lines[6] = line;
  std::snprintf(line, sizeof line, "   Ellenőrzéskor észlelt hibák száma: %i. !!!"_cp, static_cast<int>(ErrorLog().errorCount));
  lines[7] = line;
  for (const std::string& text : lines)
    if (xml::Comment(CommentText(text).c_str()) != 0) return belix::Stop();
  return 0;
}

int SectionsWrite() {
  FittingRectangle box;
  if (belix::Open("MonolineasSema") != 0) return 1;
  if (SubstationElementWrite(&box) != 0 || FieldElementsWrite() != 0) return 1;
  if (belix::Going() != 0) return 1;
  if (WriteBelixBusBars(box.xmin, box.ymin, box.xmax, box.ymax) != 0) return 1;
  if (WriteBelixConnectingWires() != 0) return 1;
  if (WriteBelixConnectionPoints() != 0) return 1;
  if (WriteBelixDevices() != 0) return 1;
  return belix::Close("MonolineasSema");
}

void PageListsEmpty() {
  stationbus::MainRailListClear();
  stationbus::WireListClear();
  stationbus::ConnectDotListClear();
  stationbus::PageDeviceListClear();
  stationbus::DotListClear();
  PageFieldListClear();
}

}  // namespace

int BelixCataloguesOpen() {
  const char* folder = utilitymode::CatalogueDataFolder();
  if (MsfDataBaseOpen(utilitymode::kSymbolCatalogueUnit, folder, kCatalogueSingleLineSymbols, utilitymode::kSymbolCatalogueName,
                      utilitymode::kSymbolCatalogueIdentification, 0) < 0) {
    ErrorListAddMessage(utilitymode::kSymbolCatalogueNotOpened, -1, -1, -1);
    return 1;
  }
  if (MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, folder, kCatalogueApparatus, utilitymode::kDeviceCatalogueName, utilitymode::kDeviceCatalogueIdentification, 0) < 0) {
    const ApplDllVezMu* host = ModuleHost();
    VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), utilitymode::kDeviceCatalogueNotOpened,
                       "", kStopIcon, 0);
    DataBaseUnitCloseQuiet(utilitymode::kSymbolCatalogueUnit);
    return 1;
  }
  return 0;
}

void BelixXmlFileName(char* out) {
  const BelixXmlSettings& s = BelixSettings();
  const FieldProjectState& project = FieldProject();
  std::string path;
  if (s.PathMod == 0) {
    char folder[kFieldPathSize] = "";
    FieldDirectoryGet(folder);
    path = std::string(folder) + "\\";
  } else if (s.PathMod == 1) {
    path = std::string(project.projectFolder) + project.projectName + ".All\\";
  } else {
    path = s.XmlPath[0] ? std::string(s.XmlPath) : std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\";
  }
  std::snprintf(out, 260, "%s%s.Xml", path.c_str(), project.projectName);
}

std::string BelixConversionTime(const SYSTEMTIME& utc) { return HtmlListTimeStamp(utc); }

int WriteBelixXmlDocument(const char* path, const SYSTEMTIME& utc) {
  // Written beside the final name and renamed only once whole: a failed or stopped run
  // would otherwise leave a truncated document in place of the last good one. The XML
  // writer escapes the texts it writes, so that a designer's "<" or "&" cannot break
  // the file either.
  const std::string temporary = std::string(path) + ".Tmp";
  if (xml::Open(temporary.c_str()) != 0) return belix::Stop();
  PageProgressAdvance(1);
  int result = xml::Header() != 0 ? belix::Stop() : CommentsWrite(utc);
  if (result == 0) {
    PageProgressAdvance(1);
    result = SectionsWrite();
  }
  if (xml::XmlDocumentOpen() && xml::Close() != 0) result = belix::Stop();
  if (result == 0 && !MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING)) result = belix::Stop();
  if (result != 0) {
    DeleteFileA(temporary.c_str());
    return 1;
  }
  PageProgressAdvance(1);
  HibaNaplo(kErrorContinuation, "--- XML export befejezése:"_cp);
  return 0;
}

int WriteBelixXmlExport() {
  ProgressInfoText("XML export adatok írása."_cp);
  HibaNaplo(kErrorContinuation, "");
  HibaNaplo(kErrorContinuation, "--- XML export megkezdése:"_cp);
  if (!WorkerKeepRunning()) return 1;
  // The compiled one-page drawing is what the document describes.
  const bool graphics = BelixSettings().Graphics != 0;
  const int16_t keptPage = CurrentFieldState().pageNumber;
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  const ViewKept view;
  OnePageContext one;
  if (one.Enter() && graphics) {
    StampFieldsPrepare();
    // The one page in a view of its own, fitted to its sheet, not in the single-line
    // page's.
    SetDrawingSize();
    WindowRedraw();
    SetHighLight();
    WindowRedraw();
  }
  if (BelixCataloguesOpen() == 0) {
    // The drawing by voltage levels into the page lists, then the devices it lacks.
    std::vector<uint8_t> seen(kCheckedDevices, 0);
    VoltageLevelPageCheck(seen.data(), 0);
    if (WorkerKeepRunning()) {
      // The devices looked for are those of the single-line pages the drawing was
      // compiled from, not of the one page's own kind.
      FieldStateRecord& field = CurrentFieldState();
      const auto kind = field.pageKind;
      field.pageKind = kSingleLinePagesKind;
      UnplacedDevicesReport(seen.data());
      field.pageKind = kind;
    }
    DataBaseUnitCloseQuiet(utilitymode::kDeviceCatalogueUnit);
    DataBaseUnitCloseQuiet(utilitymode::kSymbolCatalogueUnit);
    if (WorkerKeepRunning()) {
      char path[260] = "";
      BelixXmlFileName(path);
      SYSTEMTIME now{};
      GetSystemTime(&now);
      WriteBelixXmlDocument(path, now);
    }
  }
  PageListsEmpty();
  if (graphics) SetDrawLight();
  one.Leave(keptPage);
  view.Restore();
  if (working != nullptr) DrawingDataAdressExt(working, 1);
  if (graphics) {
    StampFieldsPrepare();
    SetMainWindowTitle(1);
  }
  return WorkerKeepRunning() ? 0 : 1;
}
