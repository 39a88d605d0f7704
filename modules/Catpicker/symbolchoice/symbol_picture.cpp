// Pictures of the symbol dialogs: frames, place records, the magnifier, list rows and
// the views marker.
#include "host_base_state.h"
#include "symbolchoice/catpicker_symbol_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base_state.h"
#include "dialogs/picker_dialogs.h"
#include "drawing_settings.h"
#include "drawing_settings_record.h"
#include "moduleentry/preview_view.h"
#include "highlight.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr int32_t kCircuitArgument = 4;
constexpr int32_t kSymbolLevel = 1;
constexpr int32_t kFrameLightColour = 7, kFrameFillColour = 8;
constexpr double kSymbolHalfWindow = 15.0;
constexpr int32_t kDimensionLayer = 2;
// The dimension word is the int16 at offset 700 of the drawing settings record: the state
// of layer 2, on which a place symbol keeps its dimension drawing.
static_assert(offsetof(DrawingSettings, Layers) + offsetof(LayerTable, States) +
                  (kDimensionLayer - 1) * sizeof(int16_t) == 700);

template <typename Field>
void StateField(int32_t at, Field* field) {
  std::memcpy(field, DatabaseState() + at, sizeof *field);
}
template <size_t N>
void StateText(int32_t at, int32_t width, char (&text)[N]) {
  std::memset(text, 0, N);
  std::memcpy(text, DatabaseState() + at, static_cast<size_t>(std::min<int32_t>(width, N - 1)));
}

// The identity for the paste buffer's drawing: no user transformation and paste factors
// of 1, whatever a placement left; the factors come back when it ends.
class IdentityPlacement {
 public:
  IdentityPlacement() {
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
    ApplDllVezMu* host = Selection().host;
    base_ = HostBaseState(host);
    if (!base_) return;
    std::memcpy(kept_, base_->PasteFactors, sizeof kept_);
    const double one[2] = {1.0, 1.0};
    std::memcpy(base_->PasteFactors, one, sizeof one);
  }
  ~IdentityPlacement() {
    if (base_) std::memcpy(base_->PasteFactors, kept_, sizeof kept_);
  }

 private:
  BaseState* base_ = nullptr;
  double kept_[2] = {};
};

bool CircuitKind() {
  const SymbolRun& s = Symbols();
  return s.kind && s.kind->argument == kCircuitArgument;
}
bool PlaceKind() {
  const SymbolRun& s = Symbols();
  return s.kind && s.kind->place;
}

// The extent of what the current buffer holds: false for nothing.
bool Extent(double* extent) {
  double low[2], high[2];
  if (RajzHatarKeres(low, high, nullptr, 10) == 0) return false;
  extent[0] = low[0];
  extent[1] = low[1];
  extent[2] = high[0];
  extent[3] = high[1];
  return true;
}

void QuietErrors(int, const char*) {}

}  // namespace

BoxLayoutLook FrameLook() {
  BoxLayoutLook look;
  StateField(1, &look.outline);
  StateField(13, &look.fill);
  StateField(29, &look.points);
  StateField(41, &look.designation);
  StateText(150, 17, look.designationText);
  StateField(98, &look.point);
  StateText(404, 9, look.pointSuffix);
  StateField(312, &look.reference);
  StateText(364, 9, look.referencePrefix);
  StateText(373, 9, look.referenceSuffix);
  StateField(413, &look.type);
  StateText(465, 32, look.typeText);
  return look;
}

PlaceSymbolLook PlaceLook() {
  PlaceSymbolLook look;
  StateField(167, &look.fill);
  StateField(183, &look.fixing);
  StateField(219, &look.label);
  StateField(271, &look.outline);
  StateText(283, 17, look.labelText);
  return look;
}

void FrameRecordsWrite(const SymbolDataRecord& frame) { BoxLayoutRecordsWrite(frame, FrameLook()); }

void PlaceRecordsWrite(const PlaceSymbolRecord& place) { PlaceSymbolRecordWrite(place, PlaceLook()); }

void HighlightFrameDraw(const SymbolDataRecord& frame) {
  ApplDllVezMu* host = Selection().host;
  BaseState* base = HostBaseState(host);
  if (!base) {
    BoxLayoutPreviewDraw(frame, FrameLook());
    return;
  }
  const uint32_t light = base->ColorsInUse[kFrameLightColour], fill = base->ColorsInUse[kFrameFillColour];
  const bool dark = IsWorkColorLow() != 0;
  base->ColorsInUse[kFrameFillColour] = dark ? RGB(100, 100, 100) : RGB(255, 255, 170);
  base->ColorsInUse[kFrameLightColour] = dark ? RGB(140, 140, 140) : RGB(192, 192, 192);
  BoxLayoutPreviewDraw(frame, FrameLook());
  base->ColorsInUse[kFrameLightColour] = light;
  base->ColorsInUse[kFrameFillColour] = fill;
}

void MagnifierLoad(int32_t number) { SymbolPasteLoad(number, 0); }

void MagnifierDraw(int32_t number, int32_t extras, int32_t index) {
  (void)index;
  ApplDllVezMu* host = Selection().host;
  BaseState* base = HostBaseState(host);
  if (number <= 0 || !base) return;
  // Missing segments draw as nothing rather than a message for every picture.
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  const int32_t backgroundRedraw = base->BackgroundRedraw;
  base->BackgroundRedraw = 0;
  if (extras && CircuitKind()) {
    // Numbers above 2048 take their frame from the qualified circuit symbol database.
    SymbolDataRecord frame{};
    if (CircuitSymbolFrameLoad(Symbols().unit, kSymbolLevel, number, &frame)) BoxLayoutPreviewDraw(frame, FrameLook());
  } else if (extras && PlaceKind()) {
    PlaceSymbolRecordDraw(PlaceRecord(), PlaceLook());
  }
  // The loader leaves the drawing current; the magnifier shows the paste buffer.
  DrawingDataAdress(0);
  aktual_layer_redraw(1);
  DrawingDataAdress(1);
  base->BackgroundRedraw = backgroundRedraw;
  DataBaseSetErrorMapping(reporting);
}

void ListPictureWindow(bool place, const double* first, const double* second, double* window) {
  bool any = false;
  for (const double* extent : {first, second}) {
    if (!extent) continue;
    if (!any) {
      std::copy(extent, extent + 4, window);
      any = true;
      continue;
    }
    window[0] = std::min(window[0], extent[0]);
    window[1] = std::min(window[1], extent[1]);
    window[2] = std::max(window[2], extent[2]);
    window[3] = std::max(window[3], extent[3]);
  }
  if (!any) std::fill(window, window + 4, 0.0);
  if (place) {
    window[2] += kSymbolHalfWindow;
    window[3] += kSymbolHalfWindow;
    return;
  }
  window[0] = std::min(window[0], -kSymbolHalfWindow);
  window[1] = std::min(window[1], -kSymbolHalfWindow);
  window[2] = std::max(window[2], kSymbolHalfWindow);
  window[3] = std::max(window[3], kSymbolHalfWindow);
}

void ListPictureDraw(HDC dc, COLORREF background, const RECT& rect, const SymbolPictureItem& item,
                     const SymbolPictureShow& show) {
  const bool place = PlaceKind();
  const bool withFrame = CircuitKind() && show.frame && item.hasFrame;
  const bool withPlace = place && show.designation;
  DrawingDataAdress(0);
  double extras[4] = {}, symbol[4] = {};
  bool extrasFound = false;
  if (withFrame || withPlace) {
    grafik_layers_clear();
    if (withFrame)
      FrameRecordsWrite(item.frame);
    else
      PlaceRecordsWrite(item.place);
    extrasFound = Extent(extras);
  }
  grafik_layers_clear();
  const bool symbolFound =
      DrawingBytesToPaste(item.drawing.data(), static_cast<int32_t>(item.drawing.size())) > 0 && Extent(symbol);
  double window[4];
  ListPictureWindow(place, extrasFound ? extras : nullptr, symbolFound ? symbol : nullptr, window);
  // The dimension drawing of a place symbol lies on its layer 2, hidden for the drawing
  // while the list leaves dimensions out.
  ApplDllVezMu* host = Selection().host;
  DrawingSettings* settings = place && !show.dimension && host ? host->DrawingSettingsRecord : nullptr;
  const int16_t dimensionState = settings ? settings->Layers.States[kDimensionLayer - 1] : 0;
  if (settings) settings->Layers.States[kDimensionLayer - 1] = 0;
  PreviewViewKept kept;
  if (PreviewViewSet(dc, background, rect, window, place ? 0.1 : 1.0, &kept)) {
    const IdentityPlacement identity;
    if (withFrame) HighlightFrameDraw(item.frame);
    if (withPlace) PlaceSymbolRecordDraw(item.place, PlaceLook());
    PasteRedraw(1, 2, 254);
    PreviewViewRestore(kept);
  }
  if (settings) settings->Layers.States[kDimensionLayer - 1] = dimensionState;
  DrawingDataAdress(1);
}

void CellPictureWindow(const double* extent, double* window) {
  const double margin = std::max({(extent[2] - extent[0]) / 10.0, (extent[3] - extent[1]) / 10.0, 0.5});
  window[0] = extent[0] - margin;
  window[1] = extent[1] - margin;
  window[2] = extent[2] + margin;
  window[3] = extent[3] + margin;
}

bool CellPictureWindowOfBuffer(double* window) {
  double extent[4];
  if (!Extent(extent)) return false;
  CellPictureWindow(extent, window);
  return true;
}

void ViewsMarkerDraw(HDC dc, COLORREF background, const RECT& rect) {
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width < 1 || height < 1) return;
  DrawingDataAdress(0);
  grafik_layers_clear();
  const double window[4] = {0, -15, 30.0 * width / height, 15};
  PreviewViewKept kept;
  if (PreviewViewSet(dc, background, rect, window, 1.0, &kept)) {
    ScreenOFF();
    const double triangle[8] = {0.5, 2, 0.5, -2, 2.5, 0, 0.5, 2};
    const LineAttrib line{0, 0, 0};
    const BrushAttrib brush{0, 0, 0, 0};
    SetLine(&line, 4, triangle);
    SetBrush(&brush);
    const int32_t type = SetWriteGrafikType(0);
    record_write(REC_FILLED_POLYLINE);
    SetWriteGrafikType(type);
    WindowScreenON(dc);
    const IdentityPlacement identity;
    PasteRedraw(1, 2, 252);
    PreviewViewRestore(kept);
  }
  DrawingDataAdress(1);
}

}  // namespace catpicker
