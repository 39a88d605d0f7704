// The comb and list steps of the laying analysis, on its worker: the combs gathered page
// by page, put into reading order and numbered, and what the run asks for done with them.
#include "network/comb_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cablelists/cable_list.h"
#include "channels/channel_drawing.h"
#include "channels/channel_geometry.h"
#include "base/group_walk.h"
#include "combs/comb_command.h"
#include "combs/comb_drawing.h"
#include "db_elem_group.h"
#include "docfiles/plan_file_name.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "identify.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/comb_pages.h"
#include "network/cross_sections.h"
#include "base/network_tables.h"
#include "base/network_texts.h"
#include "network/route_pages.h"
#include "base/state_files.h"
#include "output_targets.h"
#include "paths.h"
#include "paste_buffer.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "user_transform.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCollectText = 429, kOrderText = 430, kRedrawText = 431, kTablePagesText = 432,
                  kDatabaseText = 433, kSectionsText = 434, kListPagesText = 435, kRoutePagesText = 9311;
constexpr int32_t kLocationText = 501;
constexpr int32_t kOffChannelError = 101, kNotInReportError = 102, kTemplateBeyondError = 103,
                  kTemplateZeroError = 104, kDuplicateCodeError = 105;
// The texts of errors 101-105 (the module's strings 101-105 are the shared devices').
constexpr int32_t kErrorTexts = 9420;
constexpr int32_t kTemplateWord = 9426, kCombWord = 9427;
constexpr int32_t kLocationKind = 4;
constexpr int32_t kLogCode = -1024;
constexpr int32_t kCableUnit = 8;
constexpr double kDefaultDiameter = 10.0;
constexpr double kBand = 1000.0;
constexpr int32_t kGroupDeleteKind = 251;

std::string CodeOf(const CombTableRow& row) {
  const char* code = row.Attributes.settings.code;
  return std::string(code, strnlen(code, sizeof row.Attributes.settings.code));
}

void CombStatus(const CombTableRow& row) { ProgressStatusText((NetworkString(kCombWord) + CodeOf(row)).c_str()); }

void CombError(int32_t code) { HibaNaplo(code, NetworkString(kErrorTexts + code - 100).c_str()); }

// "n. lap,  X=... mm,  Y=... mm" as a location of the error list.
void CombLocation(const CombTableRow& row) {
  char head[256];
  std::snprintf(head, sizeof head, NetworkString(kLocationText).c_str(), row.Page);
  const std::string unit = DrawingUnitName();
  const std::string line =
      std::string(head) + SafeNumber(",  X=%.1f ", row.PosX) + unit + SafeNumber(",  Y=%.1f ", row.PosY) + unit;
  ErrorListAddLocation(line.c_str(), kLocationKind, FieldUnit().currentField, CurrentFieldState().pageNumber, row.Page,
                       row.PosX, row.PosY);
}

void CodeLogLine(int32_t textId, const std::string& text) { HibaNaplo(kLogCode, (NetworkString(textId) + text).c_str()); }

const DrawingSettings* Sheet() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

double X(const CombTableRow& r) { return r.PosX + r.Attributes.offsetX; }
double Y(const CombTableRow& r) { return r.PosY + r.Attributes.offsetY; }

bool SameCode(const CombSettings& a, const CombSettings& b) { return std::memcmp(a.code, b.code, sizeof a.code) == 0; }

// The combs of page p that have none of `bits`, counted.
int32_t PageCount(int32_t page, uint8_t have, uint8_t without) {
  int32_t n = 0;
  for (const CombTableRow& r : CombTable())
    if (r.Page == page && (r.Order & have) == have && !(r.Order & without)) ++n;
  return n;
}

// The band of combs just taken (0x02 without 0x04) put in order from the top down.
void OrderBand(int32_t page, double top) {
  std::vector<CombTableRow>& t = CombTable();
  for (double h = top; PageCount(page, 0x02, 0x04) > 1; h -= kBand) {
    if (!WorkerKeepRunning()) return;
    int32_t best = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(t.size()); ++i) {
      const CombTableRow& r = t[i];
      if (r.Page != page || !(r.Order & 0x02) || (r.Order & 0x04) || !(Y(r) > h)) continue;
      if (best < 0 || Y(r) > Y(t[best])) best = i;
    }
    int32_t moved = 0;
    if (best >= 0) MoveCombRow(page, best, moved, 0x02, 0x04);
  }
  for (CombTableRow& r : t)
    if (r.Page == page && (r.Order & 0x02) && !(r.Order & 0x04)) r.Order |= 0x04;
}

void OrderPage(int32_t page, double left, double top) {
  std::vector<CombTableRow>& t = CombTable();
  for (double l = left;; l += kBand) {
    if (!WorkerKeepRunning()) return;
    if (PageCount(page, 0, 0x02) == 0) return;
    int32_t moved = 0, last = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(t.size()); ++i) {
      if (t[i].Page != page || (t[i].Order & 0x02) || !(X(t[i]) < l)) continue;
      MoveCombRow(page, i, last, 0x01, 0x02);
      ++moved;
    }
    if (moved == 0) continue;
    if (moved == 1) {
      t[last].Order |= 0x06;
      continue;
    }
    OrderBand(page, top);
    const int32_t left_ = PageCount(page, 0, 0x02);
    if (left_ > 1) continue;
    if (left_ == 1)
      for (CombTableRow& r : t)
        if (r.Page == page && !(r.Order & 0x02)) r.Order |= 0x06;
    return;
  }
}

void TemplatesApply() {
  const CombTemplateTable& templates = CombTemplates();
  for (CombTableRow& r : CombTable()) {
    CombSettings& s = r.Attributes.settings;
    const int32_t k = s.styleByte & 0x1F;
    if (!(s.styleByte & 0x80) || k < 1 || k > templates.count || k > 16) continue;
    const uint8_t style = s.styleByte;
    const double angle = s.angle;
    char code[sizeof s.code];
    std::memcpy(code, s.code, sizeof code);
    s = templates.entries[k - 1];
    s.styleByte = style;
    s.angle = angle;
    std::memcpy(s.code, code, sizeof code);
  }
}

void DuplicateCodes() {
  std::vector<CombTableRow>& t = CombTable();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].Order != 0 || t[i].Attributes.settings.codeStyle != 0) continue;
    bool reported = false;
    for (size_t j = i + 1; j < t.size(); ++j) {
      if (!SameCode(t[i].Attributes.settings, t[j].Attributes.settings)) continue;
      if (!reported) {
        t[i].Order = 1;
        CombError(kDuplicateCodeError);
        CombLocation(t[i]);
        CodeLogLine(kCombWord, CodeOf(t[i]));
        reported = true;
      }
      t[j].Order = 1;
      CombLocation(t[j]);
      CodeLogLine(kCombWord, CodeOf(t[j]));
    }
  }
}

bool CodeTakenByOwn(const CombSettings& s) {
  for (const CombTableRow& r : CombTable())
    if (r.Attributes.settings.codeStyle == 0 && SameCode(r.Attributes.settings, s)) return true;
  return false;
}

void AutomaticCodes() {
  for (uint8_t style : {uint8_t{1}, uint8_t{2}}) {
    int32_t n = 0;
    for (CombTableRow& r : CombTable()) {
      CombSettings& s = r.Attributes.settings;
      if (!(s.codeStyle & style) || (style == 2 && (s.codeStyle & 1))) continue;
      // The first free number whose code no comb of its own code carries.
      for (int32_t tries = 0; tries < 100000; ++tries) {
        s.fixedNumber = static_cast<int16_t>(++n);
        CombCodeText(n, s);
        if (!CodeTakenByOwn(s)) break;
      }
    }
  }
}

void TemplateErrors() {
  const int32_t count = CombTemplates().count;
  for (const CombTableRow& r : CombTable()) {
    const CombSettings& s = r.Attributes.settings;
    if (!(s.styleByte & 0x80)) continue;
    const int32_t k = s.styleByte & 0x1F;
    if (k != 0 && k <= count) continue;
    CombError(k == 0 ? kTemplateZeroError : kTemplateBeyondError);
    CombLocation(r);
    if (k != 0) CodeLogLine(kTemplateWord, std::string(1, static_cast<char>(64 + k)));
    CodeLogLine(kCombWord, CodeOf(r));
  }
}

bool ListLoadNeeded() {
  for (int32_t step : {kPhaseCombRedraw, kPhaseCombListPages, kPhaseCombTablePages, kPhaseCableDatabase})
    if (AnalysisStepOn(step)) return true;
  return false;
}

}  // namespace

std::vector<CombTableRow>& CombTable() {
  static std::vector<CombTableRow> table;
  return table;
}

void FreeCombTable() { std::vector<CombTableRow>().swap(CombTable()); }

int32_t FindChannelAtPoint(const double point[2], double foot[2], ChanelElement& channel) {
  foot[0] = point[0];
  foot[1] = point[1];
  int32_t found = 0;
  CableGroupsWalk([&](int32_t, int32_t type) {
    if (type != kChanelGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kChanelElementName) != 0) return false;
    double a[2], b[2], pos, neg, on[2];
    ChanelGroupEnds(a, b, pos, neg);
    if (PointOnChanelBody(a, b, point, 1, pos, neg, on) && ReadChannelElementData(channel) == 1) {
      foot[0] = on[0];
      foot[1] = on[1];
      found = 1;
    }
    return false;
  });
  return found;
}

void CollectPageCombs(int32_t page) {
  std::vector<CombTableRow>& t = CombTable();
  CableGroupsWalk([&](int32_t address, int32_t type) {
    if (type != kCombGroupType) return false;
    char name[50] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kCombElementName) != 0) return false;
    CombTableRow row;
    if (ReadCombElementData(row.Attributes) != 1) return false;
    double frame[4], reference[3];
    DbElemFrameGet(frame, reference);
    row.RecordAddress = address;
    row.Page = page;
    row.PosX = reference[0];
    row.PosY = reference[1];
    try {
      if (t.size() == t.capacity()) t.reserve(t.capacity() + 4);
      t.push_back(std::move(row));
    } catch (const std::bad_alloc&) {
      WorkerKeepRunningSet(0);
      return true;
    }
    CombStatus(t.back());
    return false;
  });
}

void ConnectPageCombs(int32_t page) {
  CombCableIndexListFree();
  for (CombTableRow& row : CombTable()) {
    if (!WorkerKeepRunning()) return;
    if (row.Page != page) continue;
    CombStatus(row);
    const double at[2] = {row.PosX, row.PosY};
    double foot[2];
    if (FindChannelAtPoint(at, foot, row.ChanelAtComb) == 1) {
      row.PosX = foot[0];
      row.PosY = foot[1];
      row.OnChannel = 1;
    } else {
      CombError(kOffChannelError);
      CombLocation(row);
    }
    double angle = 0;
    if (ReadChannelCablesAtPoint(row.PosX, row.PosY, angle) == 1) {
      row.SegmentNumber = CombSegmentNumber();
      row.Cables.swap(CombCableIndexList());
      CombCableIndexListFree();
    } else {
      CombError(kNotInReportError);
      CombLocation(row);
    }
  }
}

void CollectAllCombs() {
  const int32_t pages = Network().analysedPageCount;
  for (int32_t page = 1; page < pages; ++page) {
    if (!WorkerKeepRunning()) return;
    PageLoadWithProgress(page);
    CollectPageCombs(page);
    ConnectPageCombs(page);
  }
}

bool MoveCombRow(int32_t page, int32_t index, int32_t& newIndex, uint8_t mustHave, uint8_t setBit) {
  std::vector<CombTableRow>& t = CombTable();
  for (int32_t f = 0; f < static_cast<int32_t>(t.size()); ++f) {
    if (t[f].Page != page || !(t[f].Order & mustHave) || (t[f].Order & setBit)) continue;
    if (f != index) std::swap(t[f], t[index]);
    t[f].Order |= setBit;
    newIndex = f;
    return true;
  }
  return false;
}

void OrderCombs() {
  std::vector<CombTableRow>& t = CombTable();
  for (CombTableRow& r : t) r.Order = 0x01;
  const DrawingSettings* sheet = Sheet();
  const double scale = sheet && sheet->DrawingScale > 0 ? sheet->DrawingScale : 1.0;
  const double left = sheet ? sheet->OriginX : 0.0;
  const double top = sheet ? sheet->OriginY + sheet->PaperHeight / scale : 0.0;
  for (int32_t page = 1; page < Network().analysedPageCount; ++page) {
    if (!WorkerKeepRunning()) return;
    OrderPage(page, left, top);
  }
  for (CombTableRow& r : t) r.Order = 0;
  TemplatesApply();
  for (CombTableRow& r : t) {
    r.Attributes.settings.fixedNumber = 0;
    r.Order = 0;
  }
  DuplicateCodes();
  AutomaticCodes();
  TemplateErrors();
}

void RedrawPageCombs(int32_t page) {
  const PasteScaleOne scale;
  // The paste writes on the active layer, which a page job keeps on its own layer (the
  // one each page load clears): the comb goes back onto its own layer instead.
  const int32_t active = ActiveLayerGet();
  for (CombTableRow& row : CombTable()) {
    if (!WorkerKeepRunning()) break;
    if (row.Page != page) continue;
    CombStatus(row);
    DrawingDataAdress(1);
    set_record_adress(row.RecordAddress);
    const uint8_t layer = get_record_layer();
    SetIndentJel(row.RecordAddress);
    DbEDelFromDraw(kGroupDeleteKind);
    SetActiveWriteLayer(layer);
    row.Attributes.segment = static_cast<int16_t>(row.SegmentNumber);
    DrawingDataAdress(0);
    double corners[8];
    DrawCableComb(row.Attributes, row.ChanelAtComb.settings, corners, 0, static_cast<int32_t>(row.Cables.size()),
                  row.Cables.data(), 0);
    WriteCombElementData(row.Attributes, corners, kCombGroupType);
    PastePlacedAt(row.PosX, row.PosY, false);
  }
  SetActiveWriteLayer(active);
}

void RedrawAllCombs() {
  const int32_t titles = ChannelAnalyzeSettingsRecord().PageTitleTexts;
  AnalysisProgressExpect(Network().analysedPageCount - 1);
  for (int32_t page = 1; page < Network().analysedPageCount; ++page) {
    if (!WorkerKeepRunning()) return;
    PageLoadWithProgress(page);
    RedrawPageCombs(page);
    GeneratedPageStore(page, titles);
    PageProgressAdvance(1);
  }
}

void LoadCableDatabase() {
  cablelists::CableListStore& list = cablelists::CableList();
  for (int32_t i = 0; i < list.header.count; ++i)
    if (!cablelists::IsOtherMaterialRow(list.rows[i])) list.rows[i].outerDiameter = 0;
  char folder[kFieldPathSize] = "";
  InsertDriveName("\\TarvoWin32\\Data\\", folder, sizeof folder);
  if (MsfDataBaseOpen(kCableUnit, folder, kCatalogueCables, "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3", 0) <
      0)
    return;
  for (int32_t i = 0; i < list.header.count && WorkerKeepRunning(); ++i) {
    cablelists::CableListRecord& row = list.rows[i];
    if (cablelists::IsOtherMaterialRow(row) || row.catalogueEntry <= 0 || row.outerDiameter != 0) continue;
    if (CableTypeRecordRead(kCableUnit, row.catalogueEntry) < 0) continue;
    const double diameter = CatalogueRecords().cableType.value62;
    for (int32_t j = i; j < list.header.count; ++j)
      if (!cablelists::IsOtherMaterialRow(list.rows[j]) && list.rows[j].catalogueEntry == row.catalogueEntry)
        list.rows[j].outerDiameter = diameter;
  }
  DataBaseUnitCloseQuiet(kCableUnit);
  for (int32_t i = 0; i < list.header.count && WorkerKeepRunning(); ++i)
    if (!cablelists::IsOtherMaterialRow(list.rows[i]) && list.rows[i].outerDiameter == 0) list.rows[i].outerDiameter = kDefaultDiameter;
}

namespace {

// The cable diameters first: the cross-sections pack the cables by them.
void CableDatabaseAndSections() {
  LoadCableDatabase();
  if (!WorkerKeepRunning()) return;
  NetworkStepTitle(kSectionsText);
  CrossSectionPagesDraw();
}

}  // namespace

void RunCombAndListSteps() {
  NetworkStepTitle(kCollectText);
  CollectAllCombs();
  if (WorkerKeepRunning()) {
    NetworkStepTitle(kOrderText);
    OrderCombs();
  }
  bool loaded = false;
  if (WorkerKeepRunning() && ListLoadNeeded()) {
    char path[kFieldPathSize] = "";
    BuildPlanFileName("KabelList", "Kab", path);
    loaded = cablelists::ReadKabFile(path) == 1;
  }
  const struct {
    int32_t step, title;
    void (*run)();
  } steps[] = {{kPhaseCombRedraw, kRedrawText, RedrawAllCombs},
               {kPhaseCombListPages, kListPagesText, DrawCombListPages},
               {kPhaseCombTablePages, kTablePagesText, DrawCombTablePages},
               {kPhaseCableDatabase, kDatabaseText, CableDatabaseAndSections},
               {kPhaseRoutePages, kRoutePagesText, GenerateCableRoutePages}};
  for (const auto& s : steps) {
    if (!WorkerKeepRunning()) break;
    if (!AnalysisStepOn(s.step)) continue;
    NetworkStepTitle(s.title);
    s.run();
  }
  if (loaded) cablelists::CableListMemoryFree();
  FreeCombTable();
}
