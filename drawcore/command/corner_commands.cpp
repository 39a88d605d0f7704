// Chamfer and fillet of the corner where two polyline segments meet: the radius
// dialog, the two picks with the corner marked in between, and the rewrite of the
// polylines (and the fillet's arc), all in one undo step and written before the old
// records go.
#include "corner_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "designation.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "construction_common.h"
#include "coordinates.h"
#include "identify.h"
#include "packed_field.h"
#include "work_area.h"
#include "line_draw.h"
#include "markers.h"
#include "measurement.h"
#include "message_box.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "highlight.h"
#include "shape_builders.h"
#include "toolbar_state.h"
#include "vector_geometry.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;
using namespace drawcmd;

namespace {

constexpr int32_t kChamferId = 501, kFilletId = 502;
constexpr int32_t kRadiusEdit = 32001, kUp = 32002, kDown = 32003, kMeasure = 32004, kList = 32019;
constexpr int32_t kLabel = 32017;
// Largest distance, in drawing units, at which the ends of two different polylines still count as
// one corner.
constexpr double kCornerMatch = 0.01;

// The accepted value: the fillet's radius, or the chamfer's distance from the corner along both
// segments.
double g_R = 2.0;
// The value being edited. It reaches g_R through OK alone, so Cancel leaves the accepted one
// untouched.
double g_EditR = 2.0;
int32_t g_Variant = 0;
int32_t g_HelpTopic = 236;
int32_t g_Open[2] = {0, 0};     // chamfer, fillet
char g_Title[60] = {};
char g_LabelText[60] = {};
int32_t g_TextsLoaded = 0;

// The first pick.
int32_t g_Rec1 = 0, g_S1 = 0, g_K1 = 0;
double g_Corner[2] = {};
// Both ends of the picked segment as x, y, x, y, kept so that the marker can be redrawn without
// reading the record again.
double g_Segment[4] = {};

// Either point may be a field of the packed base state: the coordinates are copied.
double Distance(const double* a, const double* b) {
  return std::hypot(PackedLoad<double>(a) - PackedLoad<double>(b),
                    PackedLoad<double>(a + 1) - PackedLoad<double>(b + 1));
}

void DialogShow(HWND d) { LengthFieldShow(d, kRadiusEdit, g_EditR); }

void DialogInit(HWND d) {
  g_EditR = g_R;
  if (!g_TextsLoaded) {
    drawbase::BaseStringLoad(93, g_Title, sizeof g_Title);
    drawbase::BaseStringLoad(94, g_LabelText, sizeof g_LabelText);
    g_TextsLoaded = 1;
  }
  // Variant 0 keeps the title and label of the dialog template; another value puts the loaded
  // texts over them.
  if (g_Variant) {
    SetWindowTextA(d, g_Title);
    SetDlgItemTextA(d, kLabel, g_LabelText);
  }
  DialogShow(d);
  // RunCorner reads this flag before it opens the dialog; clearing it here keeps one measurement
  // from counting for a later opening.
  MeasuredField = 0;
  if (g_HelpTopic == 291) EnableWindow(GetDlgItem(d, kMeasure), FALSE);
}

bool DialogCommand(HWND d, int32_t id, int32_t code) {
  switch (id) {
    case kRadiusEdit: {
      if (code != EN_CHANGE) return true;
      const double v = FieldNumber(d, id);
      // A typed value below 0.001 is passed over and the last usable one stays, so a half-typed
      // number such as "0." does no harm.
      if (v >= 0.001) g_EditR = v;
      return true;
    }
    case kUp: g_EditR += 0.5; DialogShow(d); return true;
    // The limit keeps the result at 0.001 or more: 0.501 goes down to 0.001, while 0.5 stays as it
    // is.
    case kDown: if (g_EditR >= 0.501) g_EditR -= 0.5; DialogShow(d); return true;
    case kList: {
      double v = 0;
      if (MeresBufferLekerdezes(d, 1, &v, kList)) g_EditR = v;
      DialogShow(d);
      return true;
    }
    // Result 2 tells the caller to start a measurement; g_R is not changed, so the edit in
    // progress is dropped.
    case kMeasure: MeasuredField = 1; EndDialog(d, 2); return true;
    case IDOK:
      g_R = g_EditR;
      State().CurrentDistance = g_EditR;
      EndDialog(d, 1);
      return true;
    case IDCANCEL: EndDialog(d, 0); return true;
    default: return false;
  }
}

// StartDialogDistance gets a function without arguments, so the reopened dialog takes the main
// window as its owner.
int32_t ReopenChamfer() { return ChamferCommand(Host()->MainWindowHandle); }
int32_t ReopenFillet() { return FilletCommand(Host()->MainWindowHandle); }

// Runs the dialog and acts on its result: 1 starts the picks, 2 measures a distance and then opens
// the dialog again, anything else releases the toolbar button.
int32_t RunCorner(HWND owner, bool chamfer) {
  // One flag for each command, set while its modal dialog is up, so that a second call gives a
  // message and not a second dialog.
  int32_t& open = g_Open[chamfer ? 0 : 1];
  if (open) {
    BoxMessage(121);
    return 0;
  }
  const int32_t toolbar = chamfer ? kChamferId : kFilletId;
  if (EditLockCheck()) return 0;
  PressedToolBar(toolbar);
  // After a measurement the measured distance is taken as it is. Otherwise a positive current
  // distance wins, and with 0 the former g_R stays, 2.0 at first. This must come before the
  // dialog, whose start clears MeasuredField.
  g_R = MeasuredField == 1 ? State().CurrentDistance : (State().CurrentDistance > 0 ? State().CurrentDistance : g_R);
  g_HelpTopic = chamfer ? 236 : 237;
  g_Variant = chamfer ? 0 : 1;
  open = 1;
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "BoxLekerekites", owner, BoxLekerekites, 0);
  open = 0;
  if (chamfer && result > 0) State().CurrentDistance = g_R;
  if (result == 1) {
    CornerPickStart(chamfer ? 1 : 0);
    return 1;
  }
  if (result == 2) {
    ReturnToolbarId = toolbar;
    StartDialogDistance(chamfer ? ReopenChamfer : ReopenFillet);
    return 2;
  }
  EnabledToolBarExact(toolbar);
  return 0;
}

// The marked corner of the first pick: drawn again after each redraw.
void CornerMarker(int32_t on) {
  // Highlighting is switched on for this one line and off again at once, so later drawing keeps
  // its normal look. Switching the marker off refreshes the drawing instead of erasing the line.
  if (on) {
    LineAttrib thin{0, 0, 0};
    SetLine(&thin, 2, g_Segment);
    SetHighLight();
    LineDraw(1);
    SetDrawLight();
    DrawUserPointMarker(&g_Corner[0], &g_Corner[1], 0);
  } else {
    RajzFrissitVirtKeprol();
  }
}

void CornerMarkerHook(int32_t) { CornerMarker(1); }

// The vertex of the hit segment nearer to the entered point.
int32_t NearerEnd(const PolyPoints& line, int32_t segment) {
  // Compares the entered point, the first pair of the history, with both ends of the segment; at
  // equal distance the lower vertex is taken.
  const double* p = &State().PointHistory[0];
  const double d0 = Distance(p, line.At(segment)), d1 = Distance(p, line.At(segment + 1));
  return segment + (d0 > d1 ? 1 : 0);
}

// Both ends are included, so 0 to 2 gives three points. The attributes come along, which keeps the
// pieces of a split polyline looking alike.
PolyPoints Slice(const PolyPoints& line, int32_t from, int32_t to) {
  PolyPoints out;
  out.attrib = line.attrib;
  for (int32_t k = from; k <= to; ++k) out.AddPoint(line.At(k));
  return out;
}

EditPart LinePart(const PolyPoints& line) {
  EditPart part;
  part.line = line;
  return part;
}

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK BoxLekerekites(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const int32_t up[] = {kUp};
  static const int32_t down[] = {kDown};
  // The spin buttons see each message first, since their drawing and timer messages have no case
  // below.
  if (PointDialogSpinMessage(dialog, message, lParam, up, 1, down, 1)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_HELP: ConstructionHelp(g_HelpTopic); return TRUE;
    case WM_COMMAND: return DialogCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Lends the same dialog to other commands by swapping the globals it works on. The radius is
// written back after OK alone; Cancel, a measurement request or a failed dialog leave it, and the
// caller learns which from the result.
TARVO_EXPORT int32_t RadiusDialogAsk(HWND owner, int32_t helpTopic, int32_t variant, double* radius) {
  if (!radius) return 0;
  const double r = g_R;
  const int32_t topic = g_HelpTopic, shown = g_Variant;
  // Has to be set before the dialog opens, because DialogInit copies g_R into the edited value.
  g_R = *radius;
  g_HelpTopic = helpTopic;
  g_Variant = variant;
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "BoxLekerekites", owner, BoxLekerekites, 0);
  if (result == 1) *radius = g_R;
  // The corner commands keep their own radius, help topic and texts.
  g_R = r;
  g_HelpTopic = topic;
  g_Variant = shown;
  return static_cast<int32_t>(result);
}

TARVO_EXPORT int32_t ChamferCommand(HWND owner) { return RunCorner(owner, true); }
TARVO_EXPORT int32_t FilletCommand(HWND owner) { return RunCorner(owner, false); }

// The parameter holds both command and stage: 1 and 0 are the first pick of chamfer and fillet, 11
// and 10 the second. The queue asks for a point, handles Escape and then runs CornerPickStep,
// which calls back here for the next stage.
TARVO_EXPORT void CornerPickStart(int32_t parameter) {
  ProcessClear();
  const int32_t toolbar = parameter == 1 || parameter == 11 ? kChamferId : kFilletId;
  PressedToolBar(toolbar);
  ProcessParam(parameter);
  ProcessItem(Point, nullptr, parameter >= 10 ? 99 : 98, nullptr, 11);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(CornerPickStep, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  // Set for the second pick alone, when a marked corner exists that a redraw would wipe out.
  if (parameter >= 10) host->CommandRedrawHook = CornerMarkerHook;
  host->CommandMenuBits |= 0x40;
  host->CommandMenuId = toolbar;
  CommandProcessing();
}

TARVO_EXPORT int32_t CornerPickStep(void) {
  const int32_t parameter = Process().Parameter;
  // No point was given, so the command ends. The hook goes first, or later redraws would still
  // draw the marker.
  if (!PointStatusGiven()) {
    Host()->CommandRedrawHook = nullptr;
    return ProcessClear();
  }
  // A pick that hits no polyline repeats the same stage, so a miss on the second pick keeps the
  // first corner.
  if (!SearchExistItem(REC_POLYLINE)) {
    MessageBeep(MB_OK);
    CornerPickStart(parameter);
    return 0;
  }
  const int32_t record = GetIndentJel();
  const PolyPoints line = ReadPolyline(record);
  int32_t segment = GetIndentPont();
  // A segment index that does not fit the polyline falls back to the first segment, so that both
  // of its ends can be read.
  if (segment < 0 || segment + 1 >= line.Count()) segment = 0;
  const int32_t vertex = NearerEnd(line, segment);
  if (parameter < 10) {
    g_Rec1 = record, g_S1 = segment, g_K1 = vertex;
    // Points lie in memory as two doubles: 16 bytes are one vertex, and the 32 bytes below are the
    // two neighbouring vertices of the segment.
    std::memcpy(g_Corner, line.At(vertex), 16);
    std::memcpy(g_Segment, line.At(segment), 32);
    CornerMarker(1);
    CornerPickStart(parameter + 10);
    return 0;
  }
  // Marker and hook are removed before the edit, since the polyline they show is about to be
  // replaced.
  CornerMarker(0);
  Host()->CommandRedrawHook = nullptr;
  if (!EditLockCheck()) TreatCorner(g_Rec1, g_K1, g_S1, record, vertex, segment, parameter - 10);
  // Goes back to the first pick with the same command, so corners can be treated one after another
  // until no point is given.
  CornerPickStart(parameter - 10);
  return 0;
}

// Puts T on the way from C to P at distance R from C: with P (10, 0), C (0, 0) and R 2 it is (2,
// 0). R may equal the length, and T then falls on P. A longer R or a segment without length
// returns 1 and leaves T unset.
TARVO_EXPORT int32_t CornerSetback(const double* P, const double* C, double R, double* T) {
  const double length = Distance(P, C);
  if (!(length > 0) || R > length) return 1;
  T[0] = C[0] + (P[0] - C[0]) / length * R;
  T[1] = C[1] + (P[1] - C[1]) / length * R;
  return 0;
}

// Finds where the arc touches both segments, and its centre. For P1 (10, 0), C (0, 0), P2 (0, 10)
// and R 2 this gives T1 (2, 0), T2 (0, 2) and M (2, 2). The outputs may already be filled when 1
// is returned, so the caller must not use them then.
TARVO_EXPORT int32_t FilletPoints(const double* P1, const double* C, const double* P2, double R, double* T1,
                                  double* T2, double* M, int32_t* side) {
  const double l1 = Distance(P1, C), l2 = Distance(P2, C);
  if (!(l1 > 0) || !(l2 > 0)) return 1;
  const double u1[2] = {(P1[0] - C[0]) / l1, (P1[1] - C[1]) / l1};
  const double u2[2] = {(P2[0] - C[0]) / l2, (P2[1] - C[1]) / l2};
  // Rounding can push the product of two unit vectors slightly beyond 1, where acos would give
  // NaN.
  const double cosA = std::clamp(u1[0] * u2[0] + u1[1] * u2[1], -1.0, 1.0);
  const double angle = std::acos(cosA);
  // Collinear segments have no tangent circle between them.
  if (!(angle > 1e-9) || !(std::fabs(angle - 3.14159265358979) > 1e-9)) {
    MessageBeep(MB_ICONEXCLAMATION);
    return 1;
  }
  // The half angle, the radius and the setback form a right triangle: at a right angle tan is 1
  // and the setback equals R, while a sharper corner needs a longer one.
  const double setback = R / std::tan(angle / 2);
  T1[0] = C[0] + u1[0] * setback, T1[1] = C[1] + u1[1] * setback;
  T2[0] = C[0] + u2[0] * setback, T2[1] = C[1] + u2[1] * setback;
  // The sum of two unit vectors points along the bisector. It cannot be zero here, because
  // opposite directions were turned away above.
  double bisector[2] = {u1[0] + u2[0], u1[1] + u2[1]};
  const double bl = std::hypot(bisector[0], bisector[1]);
  const double centre = R / std::sin(angle / 2);
  M[0] = C[0] + bisector[0] / bl * centre;
  M[1] = C[1] + bisector[1] / bl * centre;
  // The ordering call gets copies, so T1 stays on the first segment and T2 on the second; just the
  // returned side tells TreatCorner which of them starts the arc.
  double a[2] = {T1[0], T1[1]}, b[2] = {T2[0], T2[1]};
  *side = OrderArcEndsThroughPoint(&a[0], &a[1], &b[0], &b[1], C[0], C[1], 0);
  if (Distance(C, T1) > l1) {
    BoxMessage(100);
    return 1;
  }
  if (Distance(C, T2) > l2) {
    BoxMessage(101);
    return 1;
  }
  return 0;
}

TARVO_EXPORT void TreatCorner(int32_t rec1, int32_t k1, int32_t s1, int32_t rec2, int32_t k2, int32_t s2,
                              int32_t parameter) {
  // The first record number was kept from an earlier pick, so both are checked again before they
  // are read as polylines.
  if (get_record_type(rec1) != REC_POLYLINE || get_record_type(rec2) != REC_POLYLINE) return;
  const bool chamfer = parameter == 1;
  const PolyPoints line1 = ReadPolyline(rec1);
  const PolyPoints line2 = rec1 == rec2 ? line1 : ReadPolyline(rec2);
  const int32_t n1 = line1.Count(), n2 = line2.Count();
  if (n1 < 2 || n2 < 2) return;
  double C[2], P1[2], P2[2];
  enum { kInner, kClosed, kTwo } mode;
  if (rec1 == rec2) {
    // Both picks must name the same vertex, and it must have a neighbour on either side.
    if (k1 == k2 && k1 > 0 && k1 < n1 - 1) {
      mode = kInner;
      std::memcpy(C, line1.At(k1), 16), std::memcpy(P1, line1.At(k1 - 1), 16), std::memcpy(P2, line1.At(k1 + 1), 16);
    } else if (PolylineClosed(line1) && n1 > 3 && ((k1 == 0 && k2 == n1 - 1) || (k1 == n1 - 1 && k2 == 0))) {
      // The corner lies where a closed polyline's first and last points meet, so its neighbours
      // are vertex 1 and vertex n - 2. A triangle has four points, which is the smallest case
      // allowed.
      mode = kClosed;
      std::memcpy(C, line1.At(0), 16), std::memcpy(P1, line1.At(1), 16), std::memcpy(P2, line1.At(n1 - 2), 16);
    } else {
      MessageBeep(MB_OK);
      return;
    }
  } else {
    mode = kTwo;
    auto other = [](const PolyPoints& l, int32_t k, int32_t s, double* P) {
      const int32_t n = l.Count();
      // The far end of the segment to be cut. An end vertex has one neighbour; at an inner vertex
      // the picked segment decides: vertex 3 with segment 3 gives 4, with segment 2 gives 2.
      const int32_t at = k == 0 ? 1 : k == n - 1 ? n - 2 : (s == k ? s + 1 : s);
      std::memcpy(P, l.At(at), 16);
    };
    // The first polyline's vertex serves as the corner for both; the second may lie up to
    // kCornerMatch away from it.
    std::memcpy(C, line1.At(k1), 16);
    other(line1, k1, s1, P1);
    other(line2, k2, s2, P2);
    if (Distance(line1.At(k1), line2.At(k2)) > kCornerMatch) {
      MessageBeep(MB_OK);
      return;
    }
  }
  double T1[2], T2[2], M[2] = {};
  int32_t side = 0;
  if (chamfer) {
    // Up to ReplaceRecords nothing has been written, so leaving here with a message keeps the
    // drawing as it was.
    if (CornerSetback(P1, C, g_R, T1)) return (void)BoxMessage(100);
    if (CornerSetback(P2, C, g_R, T2)) return (void)BoxMessage(101);
  } else if (FilletPoints(P1, C, P2, g_R, T1, T2, M, &side)) {
    return;
  }
  std::vector<EditPart> parts;
  std::vector<int32_t> old{rec1};
  if (mode == kInner) {
    const int32_t c = k1;
    if (chamfer) {
      // The corner vertex gives way to the two cut points: the points A, C, B become A, T1, T2, B,
      // still one polyline.
      PolyPoints l = Slice(line1, 0, c - 1);
      l.AddPoint(T1), l.AddPoint(T2);
      for (int32_t k = c + 1; k < n1; ++k) l.AddPoint(line1.At(k));
      parts.push_back(LinePart(l));
    } else {
      // The arc is a record of its own, so the polyline splits in two, one part ending at T1 and
      // the other starting at T2.
      PolyPoints a = Slice(line1, 0, c - 1), b;
      a.AddPoint(T1);
      b.attrib = line1.attrib;
      b.AddPoint(T2);
      for (int32_t k = c + 1; k < n1; ++k) b.AddPoint(line1.At(k));
      parts.push_back(LinePart(a)), parts.push_back(LinePart(b));
    }
  } else if (mode == kClosed) {
    PolyPoints l = line1;
    // T1 lies on the first segment and T2 on the last, so they replace the two ends. For a
    // chamfer, T1 added once more draws the cut and closes the line; for a fillet the gap stays
    // open for the arc.
    std::memcpy(&l.xy[0], T1, 16);
    std::memcpy(&l.xy[2 * (n1 - 1)], T2, 16);
    if (chamfer) l.AddPoint(T1);
    parts.push_back(LinePart(l));
  } else {
    old.push_back(rec2);
    // Each record: an end corner moves to its cut point; an inner corner splits the
    // polyline there, the picked segment's part taking the cut point.
    auto treat = [&](const PolyPoints& l, int32_t k, int32_t s, const double* T, bool first) {
      const int32_t n = l.Count();
      if (k == 0 || k == n - 1) {
        PolyPoints m = l;
        std::memcpy(&m.xy[2 * k], T, 16);
        // The chamfer's edge joins the first record alone; added to both it would lie there twice.
        if (chamfer && first) {
          if (k == n - 1) m.AddPoint(T2);
          else m.xy.insert(m.xy.begin(), T2, T2 + 2);
        }
        parts.push_back(LinePart(m));
        return;
      }
      // Both parts get vertex k, so the part that was not picked still reaches the old corner,
      // while the picked one is shortened below.
      PolyPoints head = Slice(l, 0, k), tail = Slice(l, k, n - 1);
      // The picked segment ends at the vertex, so it is the last one of the head; otherwise it
      // starts there and belongs to the tail.
      if (s + 1 == k) {
        std::memcpy(&head.xy[2 * k], T, 16);
        if (chamfer && first) head.AddPoint(T2);
      } else {
        std::memcpy(&tail.xy[0], T, 16);
        if (chamfer && first) tail.xy.insert(tail.xy.begin(), T2, T2 + 2);
      }
      parts.push_back(LinePart(head)), parts.push_back(LinePart(tail));
    };
    treat(line1, k1, s1, T1, true);
    treat(line2, k2, s2, T2, false);
  }
  if (!chamfer) {
    EditPart arc;
    arc.type = REC_ARC;
    // With two polylines the arc takes the attributes of the second one picked.
    arc.line.attrib = (mode == kTwo ? line2 : line1).attrib;
    // The arc is stored by the box round its full circle: centre (2, 2) with radius 2 gives the
    // corners (4, 4) and (0, 0).
    arc.arc.x1 = M[0] + g_R, arc.arc.y1 = M[1] + g_R, arc.arc.x2 = M[0] - g_R, arc.arc.y2 = M[1] - g_R;
    // A nonzero side swaps the ends, so that the arc runs along the corner and not round the rest
    // of the circle.
    const double* from = side ? T2 : T1;
    const double* to = side ? T1 : T2;
    arc.arc.startX = from[0], arc.arc.startY = from[1], arc.arc.endX = to[0], arc.arc.endY = to[1];
    parts.push_back(arc);
  }
  // Old records and new parts go over in one call, after all the geometry has succeeded, so no
  // early return above can leave a corner half done.
  ReplaceRecords(old, parts);
}
