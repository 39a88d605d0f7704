// The mounting place element "KabelPlace": its three blocks (and the older single block
// read and converted), the element built in the paste buffer and placed, and the
// module's table of places with the finding, collecting and rewriting of elements.
#include "base/place_element.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "identify.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "base/group_walk.h"
#include "base/place_blocks.h"
#include "base/place_graphics.h"
#include "base/place_tables.h"
#include "record_api.h"
#include "record_render.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "frame/module_globals.h"
#include "undo.h"
#include "view.h"
#include "user_transform.h"

using namespace modulekit;
using namespace modulelib;

namespace {

bool VersionIs(const char* text, const char* version) { return std::strncmp(text, version, 6) == 0; }

// A text copied up to its end within the new field, always ending in zero; the old
// field kept its last byte for the terminating zero.
template <size_t N, size_t M>
void TextCopy(char (&to)[N], const char (&from)[M]) {
  std::memset(to, 0, N);
  const size_t n = strnlen(from, M - 1);
  std::memcpy(to, from, n < N - 1 ? n : N - 1);
}

template <int kLocation>
void FromOldBlock(const OldPlaceBlock<kLocation>& old, PlaceElementRecord& out) {
  PlaceData& d = out.data;
  d.flags = old.flags;
  d.classByte = old.classByte;
  d.field = old.field;
  d.place = old.place;
  d.device = old.device;
  TextCopy(d.installation, old.installation);
  TextCopy(d.location, old.location);
  TextCopy(d.description, old.description);
  d.mountingHeight = old.mountingHeight;
  d.reserved1 = old.reserved1;
  d.symbolShown = old.symbolShown;
  d.symbolPlanned = old.symbolPlanned;
  TextCopy(d.symbolName, old.symbolName);
  d.sizeX = old.sizeX;
  d.sizeY = old.sizeY;
  d.sizeZ = old.sizeZ;
  d.cableAllowance = old.cableAllowance;
  if ((d.flags & kPlaceDevice) && d.device > 0) d.deviceType = -2;
  PlaceGraphics& g = out.graphics;
  g.standardLink = old.standardLink;
  g.frameStyle = old.frameStyle;
  g.referencePoint = old.referencePoint;
  g.labelFlags = old.labelFlags;
  g.labelNumber = old.labelNumber;
  std::memcpy(g.labelText, old.labelText, sizeof g.labelText);
  g.leaderAnchor = old.leaderAnchor;
  g.frameFill = old.frameFill;
  g.frameLine = old.frameLine;
  g.leaderLine = old.leaderLine;
  g.badgeLine = old.badgeLine;
  g.designationText = old.designationText;
  g.descriptionText = old.descriptionText;
  g.textX = old.textX;
  g.textY = old.textY;
  g.badgeDiameter = old.badgeDiameter;
}

template <typename Block>
bool ReadOldBlock(PlaceElementRecord& out) {
  auto old = std::make_unique<Block>();
  std::memset(old.get(), 0, sizeof(Block));
  if (JellOlvAdat_Nev(kOldPlaceBlockName, reinterpret_cast<uint8_t*>(old.get()), sizeof(Block)) <
      static_cast<int32_t>(sizeof(Block)))
    return false;
  FromOldBlock(*old, out);
  return true;
}

int32_t ReadBlocks(PlaceElementRecord& out) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&out);
  if (JellOlvAdat_Nev(kPlaceDataName, bytes, sizeof out.data) >= 0) {
    if (!VersionIs(out.data.version, kPlaceVersion)) return 0;
    if (JellOlvAdat_Nev(kPlaceGraphicsName, bytes + offsetof(PlaceElementRecord, graphics), sizeof out.graphics) < 0 ||
        !VersionIs(out.graphics.version, kPlaceVersion))
      return 0;
    if (JellOlvAdat_Nev(kConsignName, bytes + offsetof(PlaceElementRecord, consign), sizeof out.consign) < 0 ||
        !VersionIs(out.consign.version, kPlaceVersion))
      std::memset(&out.consign, 0, sizeof out.consign);
    return 1;
  }
  char version[6] = {};
  if (JellOlvAdat_Nev(kOldPlaceBlockName, reinterpret_cast<uint8_t*>(version), sizeof version) < 0) return 0;
  if (VersionIs(version, "V8.10")) return ReadOldBlock<PlaceBlockV810>(out) ? 1 : 0;
  if (VersionIs(version, "V8.41")) return ReadOldBlock<PlaceBlockV841>(out) ? 1 : 0;
  return 0;
}

// The paste factors of the drawing base set to 1 while a place is built, kept for after.
struct PasteScaleOne {
  double kept[2] = {1.0, 1.0};
  PasteScaleOne() {
    if (BaseState* b = ModuleBaseState()) {
      std::memcpy(kept, b->PasteFactors, sizeof kept);
      b->PasteFactors[0] = b->PasteFactors[1] = 1.0;
    }
  }
  ~PasteScaleOne() {
    if (BaseState* b = ModuleBaseState()) std::memcpy(b->PasteFactors, kept, sizeof kept);
  }
};

// The paste buffer placed at the point and angle: stored into the drawing and drawn with
// `screen`, then drawn on the virtual display when it is on.
int32_t PastePlace(double x, double y, double angle, bool screen) {
  DrawingDataAdress(0);
  SetTranszform(0, &x, &y, &angle);
  constexpr int32_t kKeepTypes = 20;
  if (screen) ScreenON();
  const int32_t refused = PastePlaceDraw(1, kKeepTypes, 1);
  if (screen) ScreenOFF();
  SetWriteGrafikType(0);
  const ApplDllVezMu* host = ModuleHost();
  if (!refused && screen && host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  DrawingDataAdress(1);
  return refused ? 0 : 1;
}

bool SameText(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }

bool EntryMatches(const PlaceElementRecord& drawn, const PlaceElementRecord& entry) {
  const PlaceData& a = drawn.data;
  const PlaceData& b = entry.data;
  if (a.classByte != b.classByte || a.field != b.field || a.place != b.place || a.device != b.device) return false;
  if (a.field != 0 && b.field != 0) return true;
  return SameText(a.installation, b.installation, sizeof a.installation) &&
         SameText(a.location, b.location, sizeof a.location);
}

bool GroupNamed(const char* name) {
  char own[50] = {};
  DbElemNamesGet(own, nullptr, nullptr);
  return std::strcmp(own, name) == 0;
}

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

constexpr int32_t kProgressItem = 1670;
constexpr int32_t kSearchingText = 1203;
constexpr int32_t kDifferenceSwitch = 0x80;

// A page of the walk made current, with the difference marking on for the switch when the
// difference display asks for it.
void WalkTo(int32_t page) {
  ApplDllVezMu* host = ModuleHost();
  const bool marked = host && ProjectServices().isDifferent(4);
  if (marked) host->ModuleOptionBits |= kDifferenceSwitch;
  CurrentPageSet(page);
  if (marked) host->ModuleOptionBits &= ~kDifferenceSwitch;
}

}  // namespace

int32_t ReadPlaceElementData(PlaceElementRecord& out) {
  std::memset(&out, 0, sizeof out);
  if (ReadBlocks(out) == 0) {
    std::memset(&out, 0, sizeof out);
    return 0;
  }
  out.data.flags &= static_cast<uint8_t>(~kPlaceDuplicate);
  return 1;
}

void WritePlaceElementData(const PlaceElementRecord& record, const PlaceGraphics& graphics) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  double box[4];
  DrawPlaceGraphics(record, graphics, box);
  DbElemHeaderReset();
  DbElemFrameSet(box, nullptr);
  DbElemNamesSet(kPlaceElementName, "", "");
  auto stamped = std::make_unique<PlaceElementRecord>(record);
  std::memcpy(stamped->data.version, kPlaceVersion, sizeof kPlaceVersion);
  std::memcpy(stamped->graphics.version, kPlaceVersion, sizeof kPlaceVersion);
  std::memcpy(stamped->consign.version, kPlaceVersion, sizeof kPlaceVersion);
  JellDataAppend(kPlaceDataName, reinterpret_cast<const uint8_t*>(&stamped->data), sizeof stamped->data);
  JellDataAppend(kPlaceGraphicsName, reinterpret_cast<const uint8_t*>(&stamped->graphics), sizeof stamped->graphics);
  if (const int32_t used = ConsignEntriesInUse(stamped->consign))
    JellDataAppend(kConsignName, reinterpret_cast<const uint8_t*>(&stamped->consign),
                   kConsignBlockHead + used * static_cast<int32_t>(sizeof(ConsignEntry)));
  RecordsToDbElem(kPlaceGroupType);
  DrawingDataAdress(1);
}

extern "C" TARVO_EXPORT int32_t WritePlaceElementAt(const PlaceElementRecord* record, double x, double y,
                                                    double angle) {
  if (!record) return 0;
  PasteScaleOne scale;
  WritePlaceElementData(*record, record->graphics);
  return PastePlace(x, y, angle, true);
}

PlaceEntryArray& PlaceTable() {
  static PlaceEntryArray table;
  return table;
}

PlaceEntry* PlaceEntryAppend() {
  PlaceEntryArray& t = PlaceTable();
  if (t.count >= t.capacity) {
    const int32_t capacity = t.capacity + 4;
    // One spare entry beyond the capacity.
    void* grown = std::realloc(t.entries, sizeof(PlaceEntry) * static_cast<size_t>(capacity + 1));
    if (!grown) {
      WorkerKeepRunningSet(0);
      return nullptr;
    }
    t.entries = static_cast<PlaceEntry*>(grown);
    t.capacity = capacity;
  }
  PlaceEntry* e = &t.entries[t.count];
  std::memset(static_cast<void*>(e), 0, sizeof *e);
  return e;
}

void PlaceTableFree() {
  PlaceEntryArray& t = PlaceTable();
  std::free(t.entries);
  t = PlaceEntryArray{};
}

int32_t FindPlaceElement(int32_t index) {
  PlaceEntryArray& t = PlaceTable();
  if (index < 0 || index >= t.count) return 0;
  PlaceEntry& entry = t.entries[index];
  auto drawn = std::make_unique<PlaceElementRecord>();
  return CableGroupsWalk([&](int32_t address, int32_t type) {
           if (type != kPlaceGroupType || !GroupNamed(kPlaceElementName)) return false;
           if (ReadPlaceElementData(*drawn) != 1 || !EntryMatches(*drawn, entry.data)) return false;
           double reference[3] = {};
           DbElemFrameGet(nullptr, reference);
           entry.x = reference[0];
           entry.y = reference[1];
           DrawingDataAdress(1);
           set_record_adress(address);
           return true;
         })
             ? 1
             : 0;
}

int32_t CollectPageElements(int32_t collect) {
  bool found = false, failed = false, table = false;
  const ApplDllVezMu* host = ModuleHost();
  const double scale = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->DrawingScale : 1.0;
  CableGroupsWalk([&](int32_t, int32_t type) {
    if (collect && type == kPlaceTableGroupType && GroupNamed(kTableElementName)) {
      table = true;
      if (!TableEntryFromElement(CurrentPage(), scale)) {
        failed = true;
        return true;
      }
      return false;
    }
    if (type != kPlaceGroupType || !GroupNamed(kPlaceElementName)) return false;
    found = true;
    if (!collect) return false;
    PlaceEntry* e = PlaceEntryAppend();
    if (!e) {
      failed = true;
      return true;
    }
    double reference[3] = {};
    DbElemFrameGet(nullptr, reference);
    e->x = reference[0];
    e->y = reference[1];
    e->angle = reference[2];
    e->page = static_cast<int16_t>(CurrentPage());
    e->state |= kPlaceFoundOnDrawing;
    if (ReadPlaceElementData(e->data) == 1) ++PlaceTable().count;
    return false;
  });
  if (collect && !failed && !table && !TableEntryForPage(CurrentPage(), scale)) failed = true;
  return found && !failed ? 0 : 1;
}

bool SwitchToPlanPage(int32_t page) {
  const int32_t current = CurrentPage();
  // A page whose store failed is not left: its edits would go (the designer is told).
  if (current > 0 && !PageLeaveStored(current, PageList().firstPage + current, false, SavePageDrawing)) return false;
  WalkTo(page);
  return true;
}

void SaveViewWindow(double out[4]) {
  BaseState* b = ModuleBaseState();
  for (int i = 0; i < 4; ++i) out[i] = b ? b->ViewRect[i] : 0;
}

void RestoreViewWindow(const double in[4]) {
  BaseState* b = ModuleBaseState();
  if (!b) return;
  for (int i = 0; i < 4; ++i) b->ViewRect[i] = in[i];
  ViewSet();
  SetSrollButtom();
}

void CollectPlacesOfAllPages(HWND dialog, int32_t rewrite) {
  const LayerDisplayOff layerDisplay;
  const int32_t count = PageList().currentCount;
  const int32_t start = CurrentPage();
  if (count == 1 && start == 1) {
    if (rewrite) {
      CommandTypeChange();
      RewritePagePlaces(1);
    } else {
      CollectPageElements(1);
    }
  } else {
    double view[4];
    SaveViewWindow(view);
    SavePageDrawing(start);
    char searching[18] = "lapon keres.....";
    char loaded[18] = "";
    if (LoadStringA(ModuleResourceInstance(), kSearchingText, loaded, sizeof loaded) > 0)
      std::memcpy(searching, loaded, sizeof searching);
    for (int32_t page = 1; page <= count; ++page) {
      char progress[40];
      std::snprintf(progress, sizeof progress, "%i. %s", CurrentPage() + PageList().firstPage, searching);
      SetDlgItemTextA(dialog, kProgressItem, progress);
      if (rewrite) {
        if (!PageHasPlaces(page)) continue;
        WalkTo(page);
        RestoreViewWindow(view);
        RewritePagePlaces(start);
        SavePageDrawing(page);
      } else {
        WalkTo(page);
        CollectPageElements(1);
      }
    }
    WalkTo(start);
    RestoreViewWindow(view);
  }
  SetDlgItemTextA(dialog, kProgressItem, "-");
}

void RewritePagePlaces(int32_t shownPage) {
  PasteScaleOne scale;
  const int32_t page = CurrentPage();
  const bool screen = page == shownPage;
  // Another page than the one shown: neither the delete nor the placing may erase or
  // draw anything into the picture on the screen.
  if (!screen) SetScreenDrawFlag(0);
  PlaceEntryArray& t = PlaceTable();
  for (int32_t i = 0; i < t.count; ++i) {
    PlaceEntry& e = t.entries[i];
    if (e.page != page) continue;
    if (FindPlaceElement(i) != 1) {
      e.page = 0;
      e.x = e.y = e.angle = 0;
      continue;
    }
    // The drawn element goes; a moved insertion point is taken over, its own angle kept.
    SetIndentJel(get_record_adress(1002));
    DbEDelFromDraw(251);
    ApplyLinkedPlaceStandard(i);
    WritePlaceElementData(e.data, e.data.graphics);
    PastePlace(e.x, e.y, e.angle, screen);
  }
  if (!screen) SetScreenDrawFlag(1);
}

PlaceStandardList& PlaceStandards() {
  static PlaceStandardList list;
  return list;
}

void ApplyLinkedPlaceStandard(int32_t index) {
  PlaceEntryArray& t = PlaceTable();
  if (index < 0 || index >= t.count) return;
  PlaceElementRecord& r = t.entries[index].data;
  const uint8_t link = r.graphics.standardLink;
  const int n = link & 0x1F;
  const PlaceStandardList& list = PlaceStandards();
  if (!(link & 0x80) || n < 1 || n > list.count) return;
  const uint16_t number = r.graphics.labelNumber;
  char label[4];
  std::memcpy(label, r.graphics.labelText, sizeof label);
  const double x = r.graphics.textX, y = r.graphics.textY;
  std::memcpy(&r.graphics, &list.standards[n - 1].graphics, sizeof r.graphics);
  std::memcpy(&r.consign, &list.standards[n - 1].consign, sizeof r.consign);
  r.graphics.standardLink = link;
  r.graphics.labelNumber = number;
  std::memcpy(r.graphics.labelText, label, sizeof label);
  r.graphics.textX = x;
  r.graphics.textY = y;
}

int32_t PageHasPlaces(int32_t page) {
  const PlaceEntryArray& t = PlaceTable();
  for (int32_t i = 0; i < t.count; ++i)
    if (t.entries[i].page == page) return 1;
  return 0;
}

double AngleToDisplay(double angle) {
  double a = std::fmod(-angle, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a = 0;
  return a;
}
