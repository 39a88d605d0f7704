// Marker elements on a page: the graphic types of the marker kinds, the page's marker
// flag word, the reordering that keeps the markers beneath the plan, the elements a
// marker operation takes, their deletion and highlight, the marker toolbar state, and
// the iteration over the kinds of a page.
#include <cstring>
#include <initializer_list>

#include "appl_dll_vez_mu.h"
#include "coordinates.h"
#include "markers_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_records.h"
#include "undo.h"
#include "vector_geometry.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kLastMarkerPage = 512;
constexpr int32_t kFirstMarkerType = 10101;
constexpr int32_t kLastMarkerType = 10274;
constexpr uint8_t kAllLive = 252;
constexpr uint8_t kPolyline = 2;
constexpr uint8_t kText = 5;
constexpr uint8_t kFilledPolyline = 6;
constexpr int32_t kSolidFill = 0;
constexpr int32_t kPatternFill = 2;
constexpr int32_t kBackgroundFill = 3;

MarkerRowTable g_Rows;
MarkerState g_Working;
MarkerAcceptance g_Accept;
MarkerCommandCallback g_Callback = nullptr;
struct Iteration {
  uint32_t mask = 0;
  int32_t row = 0;
} g_Iteration;

// The flag bit of a graphic type; 0 for a type of no kind.
uint32_t FlagOfType(int32_t type) {
  if (type >= 10101 && type <= 10104) return 1u << 0;
  if (type >= 10105 && type <= 10108) return 1u << 2;
  if (type >= 10111 && type <= 10114) return 1u << 1;
  if (type >= 10115 && type <= 10118) return 1u << 3;
  if (type >= 10121 && type <= 10260) return 1u << ((type - 10121) / 5 + 4);
  return 0;
}

// The flag bit that moving a record of the type sets in the reordering.
uint32_t MovedFlagOfType(int32_t type) {
  if (type >= 10101 && type <= 10103) return 1u << 0;
  if (type >= 10111 && type <= 10113) return 1u << 1;
  return FlagOfType(type);
}

int32_t CurrentPage() {
  const uint8_t* record = EllRecord().PageFieldRecord;
  return record ? reinterpret_cast<const FieldStateRecord*>(record)->pageNumber : 0;
}

bool MarkerPage(int32_t page) { return page >= 1 && page <= kLastMarkerPage; }

// Appends the current record at the end of the buffer with its own graphic type and
// layer, deletes it where it stood and puts the walk back there.
void MoveCurrentRecord(uint8_t type) {
  const int32_t address = get_record_adress(1002);
  record_data_read(type);
  SetWriteGrafikType(GetGrafikType());
  record_write(type);
  set_record_sign(0, address);
  set_record_adress(address);
}

// Moves every live record of the graphic type in walk order, up to the end given.
uint32_t MoveType(int32_t graphicType, int32_t end) {
  uint32_t flags = 0;
  rewind_record();
  for (uint8_t type = next_record(kAllLive, 1); type != 0 && get_record_adress(1002) < end;
       type = next_record(kAllLive, 1)) {
    if (GetGrafikType() != graphicType) continue;
    MoveCurrentRecord(type);
    flags |= MovedFlagOfType(graphicType);
  }
  return flags;
}

bool SelectedIs(int32_t kind) { return g_Accept.allKinds || LiveMarkerState().SelectedKind == kind; }

}  // namespace

MarkerRowTable& MarkerRows() { return g_Rows; }
int32_t MarkerCurrentPage() { return CurrentPage(); }

MarkerMenuState MarkerMenuStateRead() {
  const int32_t page = CurrentPage();
  const uint32_t bits = MarkerPage(page) ? static_cast<uint32_t>(EllRecord().PageMarkerWords[page - 1]) : 0u;
  return MarkerMenuState{LiveMarkerState().SelectedKind, bits};
}
MarkerState& MarkerWorkingCopy() { return g_Working; }
MarkerAcceptance& MarkerAccept() { return g_Accept; }
MarkerCommandCallback& MarkerModuleCallback() { return g_Callback; }

void MarkerRowsBuild(const MarkerState& record) {
  g_Rows = MarkerRowTable{};
  for (int32_t k = 0; k < MARKER_KINDS; ++k) {
    const int32_t position = record.Kinds[k].Position;
    if (position < 1 || position > MARKER_KINDS) continue;
    g_Rows.kind[position - 1] = k;
    if (position > g_Rows.count) g_Rows.count = position;
  }
}

int32_t PageMarkerFlagsScan(int32_t store) {
  uint32_t flags = 0;
  rewind_record();
  for (uint8_t type = next_record(kAllLive, 1); type != 0; type = next_record(kAllLive, 1))
    flags |= FlagOfType(GetGrafikType());
  if (!store) return static_cast<int32_t>(flags);
  const int32_t page = CurrentPage();
  int32_t changes = 0;
  if (MarkerPage(page) && EllRecord().PageMarkerWords[page - 1] != static_cast<int32_t>(flags)) {
    EllRecord().PageMarkerWords[page - 1] = static_cast<int32_t>(flags);
    changes |= 2;
  }
  if (RefreshContextListOnePage()) changes |= 1;
  if (changes && g_Callback) g_Callback(changes);
  return static_cast<int32_t>(flags);
}

bool MarkerElementAccepted(uint8_t recordType, int32_t* kind) {
  const int32_t type = GetGrafikType();
  *kind = type;
  if (recordType != kPolyline && recordType != kText && recordType != kFilledPolyline) return false;
  if (type >= 10101 && type <= 10104) {
    *kind = 0;
    return g_Accept.automatic && SelectedIs(0);
  }
  if (type >= 10111 && type <= 10114) {
    *kind = 1;
    return g_Accept.automatic && SelectedIs(1);
  }
  if (type >= 10105 && type <= 10108) {
    *kind = 0;
    return SelectedIs(0);
  }
  if (type >= 10115 && type <= 10118) {
    *kind = 1;
    return SelectedIs(1);
  }
  if (type >= 10121 && type <= kLastMarkerType) {
    *kind = (type - 10121) / 5 + 2;
    return g_Accept.allKinds || (*kind < MARKER_KINDS && LiveMarkerState().SelectedKind == *kind);
  }
  return false;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t Order_Markered_Elems(void) {
  const int32_t end = get_record_adress(1001);
  uint32_t flags = 0;
  int32_t counts[kLastMarkerType - kFirstMarkerType + 1] = {};
  rewind_record();
  for (uint8_t type = next_record(kAllLive, 1); type != 0 && get_record_adress(1002) < end;
       type = next_record(kAllLive, 1)) {
    const int32_t graphicType = GetGrafikType();
    if (graphicType == 10103) {
      MoveCurrentRecord(type);
      flags |= 1u;
    } else if (graphicType >= kFirstMarkerType && graphicType <= kLastMarkerType) {
      ++counts[graphicType - kFirstMarkerType];
    }
  }
  const auto moveCounted = [&](int32_t graphicType) {
    if (counts[graphicType - kFirstMarkerType] != 0) flags |= MoveType(graphicType, end);
  };
  for (int32_t graphicType : {10101, 10102, 10107, 10105, 10106, 10108, 10113, 10111, 10112, 10117, 10115, 10116,
                              10118})
    moveCounted(graphicType);
  MarkerRowsBuild(LiveMarkerState());
  for (int32_t row = 2; row < g_Rows.count; ++row) {
    const int32_t k = g_Rows.kind[row];
    if (k < 2) continue;
    for (int32_t role = 0; role < 4; ++role) moveCounted(5 * k + 10111 + role);
  }
  // The plan's own records follow the markers, in their former order.
  rewind_record();
  for (uint8_t type = next_record(kAllLive, 1); type != 0 && get_record_adress(1002) < end;
       type = next_record(kAllLive, 1))
    MoveCurrentRecord(type);
  SetWriteGrafikType(0);
  const int32_t page = CurrentPage();
  if (!MarkerPage(page) || EllRecord().PageMarkerWords[page - 1] == static_cast<int32_t>(flags)) return 0;
  EllRecord().PageMarkerWords[page - 1] = static_cast<int32_t>(flags);
  return 1;
}

TARVO_EXPORT int32_t MarkeredDeleteAreaSelect(int32_t remove, int32_t useArea, double x1, double y1, double x2,
                                              double y2) {
  int32_t deleted = 0;
  rewind_record();
  for (uint8_t type = next_record(kAllLive, 1); type != 0; type = next_record(kAllLive, 1)) {
    int32_t kind = 0;
    if (!MarkerElementAccepted(type, &kind)) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    if (useArea) {
      bool inside = true;
      if (type == kText) {
        double frame[10] = {};
        GetTextFrameLine(4, frame);
        for (int32_t i = 0; i < 4 && inside; ++i)
          inside = AskPoint(&frame[2 * i], &frame[2 * i + 1], &x1, &y1, &x2, &y2) == 0;
      } else {
        LineAttrib line{};
        int32_t count = 0;
        double points[2 * (MAX_POLYLINE_POINTS + 1)];
        GetLine(&line, &count, points);
        for (int32_t i = 0; i < count && i <= MAX_POLYLINE_POINTS && inside; ++i)
          inside = AskPoint(&points[2 * i], &points[2 * i + 1], &x1, &y1, &x2, &y2) == 0;
      }
      if (!inside) continue;
    }
    if (remove) {
      set_record_sign(0, address);
      set_command_arrow();
      ++deleted;
      record_wiew(type);
      set_record_adress(address);
      continue;
    }
    if (type == kFilledPolyline) {
      BrushAttrib brush{};
      GetBrush(&brush);
      if (brush.kind == kBackgroundFill) continue;
      if (brush.kind == kSolidFill) {
        brush.kind = kPatternFill;
        brush.pattern = 11;
        SetBrush(&brush);
      }
    }
    record_wiew(type);
    set_record_adress(address);
  }
  return deleted ? 1 : 0;
}

TARVO_EXPORT void MarkeredDisabledVOLMARKToolBar(int32_t useGiven, int32_t flags) {
  const uint32_t word = static_cast<uint32_t>(useGiven == 1 ? flags : PageMarkerFlagsScan(0));
  const ApplDllVezMu* host = ShellHost();
  const bool editable = host && host->EditAllowed;
  const int32_t kind = LiveMarkerState().SelectedKind;
  const bool kindValid = kind >= 0 && kind < MARKER_KINDS;
  bool kindPresent = false;
  if (kind == 0) kindPresent = (word & 0x5u) != 0;
  else if (kind == 1) kindPresent = (word & 0xAu) != 0;
  else if (kindValid) kindPresent = (word >> (kind + 2)) & 1u;
  for (int32_t button = 31725; button <= 31729; ++button)
    DisabledVOLMARKToolBar(button, !editable || !kindValid ? 1 : 0);
  const bool anyOff = !editable || word == 0;
  for (int32_t button : {31732, 31734, 31736}) DisabledVOLMARKToolBar(button, anyOff ? 1 : 0);
  for (int32_t button : {31731, 31733, 31735})
    DisabledVOLMARKToolBar(button, anyOff || !kindValid || !kindPresent ? 1 : 0);
}

TARVO_EXPORT int32_t RewindMarkeredList(uint32_t flags) {
  g_Iteration = Iteration{flags >> 4, 2};
  if (g_Iteration.mask == 0) return 0;
  g_Working = LiveMarkerState();
  MarkerRowsBuild(g_Working);
  return g_Rows.count > 2 ? 1 : 0;
}

TARVO_EXPORT int32_t NextMarkeredList(int32_t* kind) {
  for (; g_Iteration.mask != 0 && g_Iteration.row < g_Rows.count; ++g_Iteration.row) {
    const int32_t k = g_Rows.kind[g_Iteration.row];
    if (k >= 2 && ((g_Iteration.mask >> (k - 2)) & 1u)) {
      ++g_Iteration.row;
      if (kind) *kind = k;
      return 1;
    }
  }
  if (kind) *kind = 0;
  return 0;
}
