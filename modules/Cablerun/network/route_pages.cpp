// The cable route pages: the lead cables marked for their routes grouped with the cables
// that share or follow their route, and for each channel plan page that a group's route
// crosses, a new page made from a copy of it after the pages the run made before.
#include "network/route_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "channels/channel_drawing.h"
#include "combs/comb_element.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "docfiles/plan_file_name.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_settings.h"
#include "network/analysis_worker.h"
#include "network/network_gathering.h"
#include "base/network_tables.h"
#include "network/route_tables.h"
#include "paste_buffer.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace cablelists::cableways;

constexpr int32_t kNoMarkedCable = 111;
// Both the length of the slot array and the highest page number a run may make:
// BuildCableRouteGroups stops once the next page number passes it. SlotsRelease walks the whole
// array by this number, so the allocation must keep the same length.
constexpr int32_t kLastPage = 512;
constexpr int32_t kRouteLayer = 3;
// Bits of a row's routeMarks. kTaken records that a group of this run already holds the row;
// nothing here clears it, so it lasts until the cable list is freed at the end of the run.
constexpr uint8_t kMarked = 0x01, kTwin = 0x02, kFollows = 0x04, kTaken = 0x80;
constexpr char kTitleText[] = "Kábel nyomvonal:";
constexpr char kLayerName[] = "Kábel nyomvonal";

// One channel plan page held in memory for the run: its records and its sheet.
struct PageSlot {
  RecordBufferDesc page{};
  HGLOBAL drawHandle = nullptr;
  void* draw = nullptr;  // the sheet (the host's page record) as the page's load left it
};

struct RouteRun {
  std::unique_ptr<PageSlot[]> slots;
  // Pages counted from the first slot on. A slot whose locking failed halfway lies just past the
  // count and may still hold memory.
  int32_t slotCount = 0;
};
RouteRun& Run() {
  static RouteRun run;
  return run;
}

ApplDllVezMu* Host() { return ModuleHost(); }
DrawingSettings* Sheet() { return Host() ? Host()->DrawingSettingsRecord : nullptr; }
bool ScreenOn() { return ProgressOption(kOptionPagesShown) != 0; }

// A lead starts a group of its own. A row with just kTwin (0x02) is no lead, but Member lets it
// join one; a row with 0x05 is marked and follows, so it can join only a following group.
bool Lead(const cablelists::CableListRecord& r) { return (r.routeMarks & kMarked) && !(r.routeMarks & (kFollows | kTaken)); }
bool Member(const cablelists::CableListRecord& r, bool following) {
  return (r.routeMarks & (kMarked | kTwin)) && ((r.routeMarks & kFollows) != 0) == following && !(r.routeMarks & kTaken);
}

// The first pair with cables that the cable runs on, -1 for none; it stays current.
int32_t PairOfCable(int32_t row) {
  // CableRunsOnCurrentPair tests against currentPair, so each candidate has to be made current
  // before the call. After a result of -1 the last pair tried is still current, so callers set the
  // pair they need themselves.
  CableWaysData& w = CableWays();
  for (size_t j = 0; j < w.pairEnds.size(); ++j) {
    if (w.pairEnds[j].cables == 0) continue;
    w.currentPair = static_cast<int32_t>(j);
    if (CableRunsOnCurrentPair(row)) return static_cast<int32_t>(j);
  }
  return -1;
}

// Pair j's selected path set to the cable's path: false when the pair has no such path.
bool PathSelected(int32_t pair, uint8_t path) {
  CableWaysData& w = CableWays();
  if (pair < 0 || pair >= static_cast<int32_t>(w.pairs.size())) return false;
  // Written before the range check: after a false result the number stays selected, and code that
  // reads the path must test its index first.
  w.pairs[static_cast<size_t>(pair)].current = path;
  return path < w.pairs[static_cast<size_t>(pair)].paths.size();
}

// Every row after the ones already taken that goes with the group: its pair, its path and
// whether it follows another cable; each taken row marked.
void GroupTakeRows(RouteGroup& group, bool following) {
  // PairOfCable may have left another pair current, so the group's own pair is set before the rows
  // are tested. The lead passes the same tests as the others, so it is taken in this loop too and
  // stands in list order, not necessarily first.
  CableWays().currentPair = group.PairIndex;
  for (int32_t k = 0; k < cablelists::CableListCount(); ++k) {
    cablelists::CableListRecord& r = cablelists::CableListRow(k);
    if (!Member(r, following) || r.pathIndex != group.PathIndex || !CableRunsOnCurrentPair(k)) continue;
    r.routeMarks |= kTaken;
    group.Cables.push_back(k);
  }
}

void SlotsRelease() {
  RouteRun& run = Run();
  if (!run.slots) return;
  // Goes over every slot instead of slotCount, because a page that was locked while its sheet was
  // not is missing from the count. The cleared handles make a second call do nothing.
  for (int32_t i = 0; i < kLastPage; ++i) {
    PageSlot& s = run.slots[i];
    if (s.page.data || s.page.memoryHandle) UnLockPageMemoryAll(&s.page);
    s.page = RecordBufferDesc{};
    if (s.drawHandle || s.draw) UnLockDrawMemory(&s.drawHandle, &s.draw);
    s.drawHandle = nullptr;
    s.draw = nullptr;
  }
  run.slotCount = 0;
}

// LockChannelPlanPages keeps this descriptor while it points the drawing at one slot after
// another, and hands it back at the end.
RecordBufferDesc* CurrentDrawing() {
  DrawingDataAdress(1);
  return DrawingDataAdressExt(nullptr, 0);
}

// The three current colours that the records placed next take.
void SubduedColoursSet(BaseState& state, int32_t colour) {
  state.ElementLineAttrib.color = colour;
  state.ElementTextAttrib.color = colour;
  state.ElementBrushAttrib.color = colour;
}

}  // namespace

// The groups of the lead being drawn at the moment, shared by building, copying, status text and
// drawing. The list is emptied for each lead, so no reference into it may be kept from one lead to
// the next.
std::vector<RouteGroup>& RouteGroups() {
  static std::vector<RouteGroup> groups;
  return groups;
}

bool RouteGroupCurrent(const RouteGroup& group) {
  CableWaysData& w = CableWays();
  if (group.PairIndex < 0 || group.PairIndex >= static_cast<int32_t>(w.pairs.size())) return false;
  // Changes the shared current pair even when the path then proves missing. RouteHasSegment, in
  // contrast, looks up the group's indices directly and leaves the current pair alone.
  w.currentPair = group.PairIndex;
  return PathSelected(group.PairIndex, group.PathIndex);
}

bool RouteHasSegment(const RouteGroup& group, int32_t segment) {
  const CableWaysData& w = CableWays();
  if (group.PairIndex < 0 || group.PairIndex >= static_cast<int32_t>(w.pairs.size())) return false;
  const cablelists::cableways::PlacePair& pair = w.pairs[static_cast<size_t>(group.PairIndex)];
  if (group.PathIndex >= pair.paths.size()) return false;
  const std::vector<int32_t>& rows = pair.paths[group.PathIndex].SegmentRows;
  return std::find(rows.begin(), rows.end(), segment) != rows.end();
}

int32_t RouteFirstSegmentOnPage(const RouteGroup& group, int32_t page) {
  const std::vector<ChanelSegment>& segments = CableWays().segments;
  // Owner counts pages from 1 and `page` from 0: for page index 4 the segments with Owner 5 are
  // searched.
  for (size_t i = 0; i < segments.size(); ++i)
    if (segments[i].Owner == page + 1 && RouteHasSegment(group, static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  return -1;
}

void GenerateCableRoutePages() {
  char path[kFieldPathSize] = "";
  BuildPlanFileName("KabelList", "Kab", path);
  cablelists::ReadKabFile(path);
  bool marked = false;
  // Any marked row lets the run go on, even one that follows another cable. With none, the run
  // ends here with a message, before any table is filled, so the cable list is all there is to
  // free.
  for (int32_t i = 0; i < cablelists::CableListCount() && !marked; ++i) marked = (cablelists::CableListRow(i).routeMarks & kMarked) != 0;
  if (!marked) {
    ErrorListAddMessageFrom(ModuleResourceInstance(), kNoMarkedCable, CurrentFieldState().pageNumber, 0, 0);
    cablelists::CableListMemoryFree();
    return;
  }
  // The route pages of an earlier run give way to this run's; when one of them could not
  // be taken out (the run's log names its file), no second set is written beside them.
  if (!GeneratedStepPagesReplace(cp1250::FromUtf8(kTitleText), Network().analysedPageCount)) {
    cablelists::CableListMemoryFree();
    return;
  }
  SnapshotAssignments();
  ReadChannelPlacesReport();
  ReadChannelPartsReport();
  CountCablesPerPlacePair();
  // A failed allocation gives a null pointer here and ends the run through the keep-running word.
  // The steps from SlotsRelease down run in that case too, and after a stop.
  Run().slots.reset(new (std::nothrow) PageSlot[kLastPage]);
  if (!Run().slots) WorkerKeepRunningSet(0);
  else LockChannelPlanPages();
  if (WorkerKeepRunning()) BuildCableRouteGroups();
  // Has to come before the reset: PageSlot has no destructor, so dropping the array first would
  // lose the handles of the locked pages.
  SlotsRelease();
  Run().slots.reset();
  RouteGroups().clear();
  cablelists::CableListMemoryFree();
  CableWaysClear();
  FreeNetworkTables();
}

void LockChannelPlanPages() {
  RouteRun& run = Run();
  RecordBufferDesc* drawing = CurrentDrawing();
  FieldStateRecord& field = CurrentFieldState();
  const int32_t current = field.pageNumber;
  // Each slot gets as much record memory as the current drawing has, or 2,048,000 when there is no
  // drawing or its size is not positive.
  const int32_t bytes = drawing && drawing->size > 0 ? drawing->size : 2048000;
  const int32_t count = std::min(Network().analysedPageCount, kLastPage);
  for (int32_t i = 0; i < count && WorkerKeepRunning(); ++i) {
    PageSlot& s = run.slots[i];
    if (LockPageMemoryAll(&s.page, "PlanPage", i + 1, bytes, 0) != 0 || LockDrawMemory(&s.drawHandle, &s.draw) != 0 ||
        !s.draw) {
      WorkerKeepRunningSet(0);
      break;
    }
    run.slotCount = i + 1;
    // From here on the loaded records land in the slot instead of the user's drawing. The loop
    // leaves by break alone, so the drawing and page number are put back below after a failure or
    // a stop as well.
    DrawingDataAdressExt(&s.page, 1);
    PageLoadWithProgress(i + 1);
    // Copied at once, since the host has one such record and the next page's load replaces it.
    if (const DrawingSettings* sheet = Sheet()) std::memcpy(s.draw, sheet, sizeof(DrawingSettings));
    // Both scans store their result before the test, so the channel scan runs on every page, even
    // where the first scan already decides the condition.
    const bool noPlaces = CollectPageElements(1) == 1;
    const bool noChannels = ScanPageChannels(1) == 1;
    // The first page with neither places nor channels ends the loading, but not among the first
    // MinChannelPages: with 3, pages 1 to 3 are loaded in any case and page 4 (i = 3) is the first
    // that can end it. That page keeps its slot.
    if (noPlaces && noChannels && i >= ChannelAnalyzeSettingsRecord().MinChannelPages) break;
  }
  field.pageNumber = current;
  if (drawing) DrawingDataAdressExt(drawing, 1);
}

bool RouteGroupsBuild(int32_t lead) {
  std::vector<RouteGroup>& groups = RouteGroups();
  groups.clear();
  if (lead < 0 || lead >= cablelists::CableListCount() || !Lead(cablelists::CableListRow(lead))) return false;
  const uint8_t path = cablelists::CableListRow(lead).pathIndex;
  const int32_t pair = PairOfCable(lead);
  if (pair < 0 || !PathSelected(pair, path)) return false;
  RouteGroup leadGroup;
  leadGroup.PairIndex = pair;
  leadGroup.PathIndex = path;
  GroupTakeRows(leadGroup, false);
  groups.push_back(leadGroup);
  // Links are followed one step from the lead's group. If B follows the lead and C follows B, C
  // comes in only when it shares B's pair and path, which GroupTakeRows checks without asking whom
  // C follows.
  for (int32_t k = 0; k < cablelists::CableListCount(); ++k) {
    for (int32_t m : leadGroup.Cables) {
      cablelists::CableListRecord& follower = cablelists::CableListRow(k);
      if (!Member(follower, true) || LinkKey(follower) != CableKey(cablelists::CableListRow(m))) continue;
      RouteGroup group;
      group.Cables.push_back(k);
      // Marked before GroupTakeRows runs, which would otherwise add the row to its own group a
      // second time. The mark stays when the path below is missing: the follower then has no group
      // and is not looked at again in this run.
      follower.routeMarks |= kTaken;
      const int32_t own = PairOfCable(k);
      // A follower whose ends make no pair leaves the lead cable without pages.
      if (own < 0) return false;
      if (!PathSelected(own, follower.pathIndex)) continue;
      group.PairIndex = own;
      group.PathIndex = follower.pathIndex;
      GroupTakeRows(group, true);
      groups.push_back(group);
    }
  }
  return true;
}

// Offers every row as a lead; RouteGroupsBuild refuses those that are unmarked, following or
// already taken by an earlier group, so cables sharing a route get one set of pages.
void BuildCableRouteGroups() {
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    RouteGroups().clear();
    if (GeneratedPageNext() > kLastPage || !WorkerKeepRunning()) return;
    if (RouteGroupsBuild(i)) DrawRouteGroupPages();
  }
  RouteGroups().clear();
}

void DrawRouteGroupPages() {
  const int32_t count = std::min(Network().analysedPageCount, Run().slotCount);
  for (int32_t p = 0; p < count && WorkerKeepRunning(); ++p) {
    // One crossing group is enough to make the page, and the break keeps it to one page per plan
    // page, because MakeCableRoutePage draws for all groups together.
    for (const RouteGroup& group : RouteGroups()) {
      RouteGroupCurrent(group);
      if (RouteFirstSegmentOnPage(group, p) < 0) continue;
      if (!MakeCableRoutePage(p)) return;
      break;
    }
  }
}

// Serials 3 and 7 in one group give "Kábel nyomvonal: 3., 7."; the comma restarts with each group,
// so a second group's 9 follows as " 9." without one.
void RoutePageStatusText(int32_t page, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  std::string text = cp1250::FromUtf8(kTitleText);
  const bool designation = RouteTableSettingsRecord().RouteColumnFlags & 0x01;
  for (const RouteGroup& group : RouteGroups()) {
    if (RouteFirstSegmentOnPage(group, page) < 0) continue;
    bool first = true;
    for (int32_t cable : group.Cables) {
      if (cable < 0 || cable >= cablelists::CableListCount()) continue;
      const cablelists::CableListRecord& r = cablelists::CableListRow(cable);
      if (!first) text += ",";
      first = false;
      text += " " + std::to_string(r.serial) + ".";
      if (designation) text += " " + std::string(r.designation, strnlen(r.designation, sizeof r.designation));
    }
  }
  // Cuts to size - 1 bytes to leave room for the closing zero. The text is in a single-byte code
  // page, so a cut cannot split a letter.
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// False comes solely from a refused page number and ends the lead's pages. A page index without a
// slot and a stop both return true; the caller's loop sees the stop itself.
bool MakeCableRoutePage(int32_t p) {
  RouteRun& run = Run();
  if (p < 0 || p >= run.slotCount) return true;
  PageSlot& slot = run.slots[p];
  const int32_t page = GeneratedPageNext();
  if (!GeneratedPageAllowed(page)) return false;
  PageLoadScreenOff(page);
  char status[260] = "";
  RoutePageStatusText(p, status, sizeof status);
  ProgressStatusText(status);
  DrawingSettings* sheet = Sheet();
  // The new page takes over the sheet of its plan page, before SetDrawingSize and the copying that
  // follow.
  if (sheet && slot.draw) std::memcpy(sheet, slot.draw, sizeof(DrawingSettings));
  // The route and its tables go onto layer 3, which a plan page may keep unnamed and
  // hidden: they would neither show nor print.
  PageJobLayerShow(kLayerName);
  SetDrawingSize();
  all_grafik_layers_clear();
  if (ScreenOn()) {
    ViewSet();
    SetSrollButtom();
    FastWindowRedraw();
  }
  RecordBufferDesc* paste = GetPasteDataAdress();
  // The slot's records become the paste source, which the copy reads while it writes to the new
  // page. The former source is put back before anything else is drawn.
  PasteDataAdressExt(&slot.page, 1);
  {
    const PasteScaleOne scale;
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
    SetScreenDrawFlag(ScreenOn() ? 1 : 0);
    CopyChannelPageForRoute(p);
  }
  if (paste) PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  // After a stop the half-made page is left without being stored or counted as made.
  if (!WorkerKeepRunning()) return true;
  // Set again after the copying, which goes through SetWriteGrafikType itself; the route and its
  // labels then go to their own layer.
  SetWriteGrafikType(0);
  SetWriteLayer(kRouteLayer);
  DrawRouteSegmentsAndLabelPoints(p);
  if (!WorkerKeepRunning()) return true;
  FindAutoTitlePlaceholder();
  AppendAutoTitleName(cp1250::FromUtf8(kTitleText).c_str());
  DrawCableRoutesOnPlan(p);
  if (!WorkerKeepRunning()) return true;
  // The page number is recorded as made only once the store succeeded, while the progress moves on
  // either way.
  if (GeneratedPageStore(page, ChannelAnalyzeSettingsRecord().PageTitleTexts)) GeneratedPageMade(page);
  AnalysisProgressPageMade();
  return true;
}

void CopyChannelPageForRoute(int32_t) {
  if (!ModuleBaseState()) return;
  BaseState& state = *ModuleBaseState();
  const int32_t colour = RouteTableSettingsRecord().SubduedColour;
  bool subdued = false;
  DrawingDataAdress(0);
  rewind_record();
  // Copies record by record up to the terminator. The off-route answer is found once at a comb's
  // or place's header and holds for the records up to the group's end.
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (!WorkerKeepRunning()) return;
    if (t == REC_EMPTY) continue;
    const int32_t type = GetGrafikType();
    if (t == REC_GROUP_START && (type == kCombGroupType || type == kPlaceGroupType)) {
      // The group's blocks are read from its header in the source page.
      const int32_t address = get_record_adress(1002);
      record_data_read(t);
      subdued = type == kCombGroupType ? CombIsOffRoute() != 0 : PlaceIsOffRoute() != 0;
      // Reading the blocks moved the read position, so the source is selected again and set back
      // to the header, which is then read once more below and copied like any other record.
      DrawingDataAdress(0);
      set_record_adress(address);
    }
    record_data_read(t);
    if (t == REC_GROUP_START || (t == REC_TEXT && type == kAutoTitleGrafikType)) SetWriteGrafikType(0);
    // Stands between reading and placing, so that the subdued colour replaces the colours the
    // record brought with it.
    if (subdued) SubduedColoursSet(state, colour);
    const int32_t refused = RecordPlaceView(t, 1, 1);
    if (t == REC_GROUP_END) subdued = false;
    if (refused) return;
  }
}

int32_t CombIsOffRoute() {
  CombAttributes comb{};
  // An element whose data cannot be read counts as off the route and is subdued.
  if (ReadCombElementData(comb) != 1) return 1;
  for (const RouteGroup& group : RouteGroups()) {
    if (!RouteGroupCurrent(group)) continue;
    // The comb stores its segment from 1, the tables count from 0: segment 8 is row 7, and 0
    // becomes -1, which lies on no route.
    const int32_t segment = comb.segment - 1;
    if (segment >= 0 && RouteHasSegment(group, segment)) return 0;
  }
  return 1;
}

// Besides answering, this sets the label point of each group that ends at the place. It runs
// during the page copy, so the points are there when the routes are drawn afterwards.
int32_t PlaceIsOffRoute() {
  auto place = std::make_unique<PlaceElementRecord>();
  if (ReadPlaceElementData(*place) != 1) return 1;
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  const PlaceData& d = place->data;
  const CableWaysData& w = CableWays();
  // The fields may fill their arrays without a closing zero, so each length is bounded by its
  // array's size.
  auto same = [](const char* a, size_t an, const char* b, size_t bn) {
    return std::string(a, strnlen(a, an)) == std::string(b, strnlen(b, bn));
  };
  bool matched = false;
  // No early return on a match, since several groups may end at one place and each needs its label
  // point. When both ends of a group are on the page, the place copied last gives the point.
  for (RouteGroup& group : RouteGroups()) {
    if (group.PairIndex < 0 || group.PairIndex >= static_cast<int32_t>(w.pairEnds.size())) continue;
    const PairEndsRow& ends = w.pairEnds[static_cast<size_t>(group.PairIndex)];
    const bool fromEnd = same(d.installation, sizeof d.installation, ends.fieldA, sizeof ends.fieldA) &&
                         same(d.location, sizeof d.location, ends.placeA, sizeof ends.placeA);
    const bool toEnd = same(d.installation, sizeof d.installation, ends.fieldB, sizeof ends.fieldB) &&
                       same(d.location, sizeof d.location, ends.placeB, sizeof ends.placeB);
    if (!fromEnd && !toEnd) continue;
    group.LabelX = reference[0];
    group.LabelY = reference[1];
    matched = true;
  }
  return matched ? 0 : 1;
}
