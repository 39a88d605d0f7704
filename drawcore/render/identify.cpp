// Identification of the element the user pointed at: the walk over the shown records
// that keeps the nearest element per category, the identified element and its
// companions, its deletion, and the collinear-position test of the construction
// commands. Rendering layer, over the record walk of the database.
#include "../database/database.h"
#include "identify.h"

#include <cmath>

#include "identify_rules.h"
#include "output_targets.h"
#include "picture.h"
#include "record_api.h"
#include "record_render.h"
#include "render_internal.h"
#include "render_state.h"
#include "undo.h"
#include "work_area.h"
#include "render.h"

namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::State;

constexpr double kCapturePixels = 9.0;
constexpr int32_t kFloatingMenuBit = 0x1;

int32_t g_IdentInGroup = 0;
int32_t g_ExcludeSelected = 0;
SelectedKindLookup g_SelectedKind = nullptr;

// The three group words of the host record, put back on every way out of a walk.
class GroupWordsKept {
 public:
  explicit GroupWordsKept(int32_t skipMode) {
    ApplDllVezMu* host = Host();
    skip_ = host->GroupSkipMode;
    inGroup_ = host->InGroupFlag;
    start_ = host->GroupStartAddress;
    host->GroupSkipMode = skipMode;
  }
  ~GroupWordsKept() {
    ApplDllVezMu* host = Host();
    host->GroupSkipMode = skip_;
    host->InGroupFlag = inGroup_;
    host->GroupStartAddress = start_;
  }
  GroupWordsKept(const GroupWordsKept&) = delete;
  GroupWordsKept& operator=(const GroupWordsKept&) = delete;

 private:
  int32_t skip_, inGroup_, start_;
};

// One category's winner: the record, the group it lies in and the hit segment.
struct Winner {
  int32_t address = 0;
  int32_t group = 0;
  int32_t segment = 0;
  uint8_t type = 0;
};

bool PassedOver(int32_t address) {
  if (!g_ExcludeSelected || !g_SelectedKind) return false;
  const int32_t kind = g_SelectedKind(address);
  return kind != 0 && (kind <= 100 || kind >= 200);
}

// Search point = the point entered last; the results start empty.
double* SearchStart() {
  double* q = drawdb::IdentSearchPoint();
  const BaseState& s = State();
  q[0] = s.PointHistory[0];
  q[1] = s.PointHistory[1];
  drawdb::SetIdentified(0, 0);
  g_IdentInGroup = 0;
  return q;
}

// Makes the identified element current and reads it: its record type.
uint8_t ReadIdentified() {
  const uint8_t type = get_record_type(GetIndentJel());
  if (type != REC_TERMINATOR) record_data_read(type);
  return type;
}

bool IsPolyline(uint8_t type) { return type == REC_POLYLINE || type == REC_FILLED_POLYLINE; }

// The elements measured by distance: polylines, arcs, ellipses and symbols lower one
// common best distance.
bool NearerHit(uint8_t type, const double* q, double* best, int32_t* segment) {
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      return PolylineRuleHit(q, best, segment);
    case REC_ARC:
    case REC_FILLED_ARC:
      return ArcRuleHit(q, best);
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      return EllipseRuleHit(q, best);
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      return SymbolRuleHit(q, best);
    default:
      return false;
  }
}

}  // namespace

double IdentCaptureDistance() {
  const ApplDllVezMu* host = Host();
  double pixels = kCapturePixels;
  if (host->GorgetoKerekZoom != 0 && (host->MouseModeBits & kFloatingMenuBit)) pixels = host->CursorTrack;
  return pixels * State().XScale;
}

void SetIdentExcludeSelected(int32_t on) { g_ExcludeSelected = on; }
void SetIdentSelectionLookup(SelectedKindLookup lookup) { g_SelectedKind = lookup; }

void SetIdentifiedFound(int32_t address, int32_t inGroup, int32_t segment) {
  drawdb::SetIdentified(address, segment);
  g_IdentInGroup = inGroup;
}

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT uint8_t IdSearchExistItem(void) {
  double best = IdentCaptureDistance();
  const double* q = SearchStart();
  Winner text, symbol, line, picture;
  {
    GroupWordsKept kept(0);
    ApplDllVezMu* host = Host();
    rewind_record();
    for (uint8_t type = next_record(251, 1); type != REC_TERMINATOR; type = next_record(251, 1)) {
      if (type == REC_EMPTY) continue;
      const int32_t address = get_record_adress(1002);
      if (PassedOver(address)) continue;
      record_data_read(type);
      int32_t segment = 0;
      Winner* category = nullptr;
      switch (type) {
        case REC_POINT_SYMBOL:
        case REC_SYMBOL:
          if (NearerHit(type, q, &best, &segment)) category = &symbol;
          break;
        case REC_TEXT:
          // Texts and pictures have no distance: the first one hit stays.
          if (!text.address && TextRuleHit(q)) category = &text;
          break;
        case REC_PICTURE:
          if (!picture.address && PictureFrameHit()) category = &picture;
          break;
        default:
          if (NearerHit(type, q, &best, &segment)) category = &line;
          break;
      }
      if (!category) continue;
      const int32_t group = host->InGroupFlag ? host->GroupStartAddress : 0;
      *category = Winner{address, group, IsPolyline(type) ? segment : 0, type};
    }
  }
  const Winner* chosen = text.address ? &text
                         : symbol.address ? &symbol
                         : line.address ? &line
                         : picture.address ? &picture
                                           : nullptr;
  if (!chosen) return 0;
  const int32_t segment = chosen == &line ? chosen->segment : 0;
  if (chosen->group) {
    drawdb::SetIdentified(chosen->group, segment);
    g_IdentInGroup = chosen->address;
  } else {
    drawdb::SetIdentified(chosen->address, segment);
  }
  return ReadIdentified();
}

TARVO_EXPORT int32_t SearchExistItem(int32_t type) {
  double best = IdentCaptureDistance();
  const double* q = SearchStart();
  const uint8_t wanted = static_cast<uint8_t>(type);
  Winner found;
  {
    GroupWordsKept kept(1);
    rewind_record();
    bool done = false;
    for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR && !done; t = next_record(251, 1)) {
      if (t != wanted) continue;
      const int32_t address = get_record_adress(1002);
      if (PassedOver(address)) continue;
      record_data_read(t);
      int32_t segment = 0;
      bool hit = false;
      switch (t) {
        case REC_TEXT:
          hit = done = TextRuleHit(q);
          break;
        case REC_PICTURE:
          hit = done = PictureFrameHit() != 0;
          break;
        default:
          hit = NearerHit(t, q, &best, &segment);
          break;
      }
      if (hit) found = Winner{address, 0, IsPolyline(t) ? segment : 0, t};
    }
  }
  if (!found.address) return 0;
  drawdb::SetIdentified(found.address, found.segment);
  return ReadIdentified() == wanted ? 1 : 0;
}

TARVO_EXPORT void SetIndentJel(int32_t address) { drawdb::SetIdentified(address, GetIndentPont()); }

TARVO_EXPORT int32_t GetIndentJel(void) { return GetIndentElem(); }

TARVO_EXPORT int32_t GetIndentJelInDb(void) { return g_IdentInGroup; }

TARVO_EXPORT int32_t GetIndentPont(void) {
  int32_t segment = 0;
  GetIndentLine(&segment, nullptr);
  return segment;
}

TARVO_EXPORT void DeleteNextRecord(void) {
  const int32_t address = GetIndentJel();
  // Nothing identified: address 0 is the buffer's start record, never an element.
  if (address <= 0) return;
  if (g_ScreenDrawFlag) {
    set_draw_maszk(0);
    ScreenON();
    record_adress_wiew(address);
    ScreenOFF();
    if (Host()->VirtualDisplayOn) {
      VirtON();
      record_adress_wiew(address);
    }
  }
  set_record_sign(0, address);
  set_command_arrow();
}

TARVO_EXPORT int32_t PointBetweenPoints(double* ax, double* ay, double* bx, double* by, double* cx,
                                        double* cy, int32_t allowEnds) {
  const double ab = std::hypot(*bx - *ax, *by - *ay);
  const double bc = std::hypot(*cx - *bx, *cy - *by);
  const double ac = std::hypot(*cx - *ax, *cy - *ay);
  if (!allowEnds && (ab < 0.0001 * ac || bc < 0.0001 * ac)) return 0;
  return ab <= ac + 0.001 && bc <= ac + 0.001 ? 1 : 0;
}
