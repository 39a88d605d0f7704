// The shell's title block of a page: the file of the page kind and variant loaded into
// the title block buffer, its origin set for the sheet, the voltage colours of a
// project-level single-line page, and the drawing with the field texts filled in.
#include "stamp_page.h"


#include "base_state.h"
#include "drawing_settings_record.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "voltage_colours.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kStampLimit = 512000;
constexpr int32_t kPageNameString = 241;

RecordBufferDesc* g_buffer = nullptr;

RecordBufferDesc* Buffer() {
  if (g_buffer) return g_buffer;
  return Stamp().allocated ? &Stamp().buffer : nullptr;
}

}  // namespace

void StampBufferSet(RecordBufferDesc* buffer) { g_buffer = buffer; }

int32_t StampLoadForPage(int32_t kind, int32_t page, int32_t own) {
  StampState& stamp = Stamp();
  StampFolderMake(stamp.folder, sizeof stamp.folder);
  StampFieldsPrepare();
  char name[40];
  if (!StampFileNameMake(kind, page, name, sizeof name)) return 0;
  const int32_t variant = kind >= 2 && kind <= 4 ? 2 : page > 1 ? 2 : 1;

  RecordBufferDesc* buffer = Buffer();
  RecordBufferDesc* previous = nullptr;
  int32_t limit = 0;
  if (buffer && (own || g_buffer)) {
    limit = buffer->memoryLimit;
    if (own && buffer->memoryCapacity >= kStampLimit) buffer->memoryLimit = kStampLimit;
    previous = DrawingDataAdressExt(buffer, 0);
  }
  int32_t loaded = LoadVolmarkTervlap(kind <= 14 ? 1 : 0, StampFileSignature(), stamp.folder, name, 1, 1);
  if (!loaded && kind > 14) {
    // The page record is named by the electrical string table's text.
    char format[51] = {};
    if (ShellResources() && LoadStringA(ShellResources(), kPageNameString, format, sizeof format) > 0)
      StampFallbackTitleSet(format);
    loaded = StampSingleLineFallbackLoad(variant, stamp.folder);
  }
  StampDifferenceColoursTake();
  if (previous) DrawingDataAdressExt(previous, 0);
  if (buffer && (own || g_buffer)) buffer->memoryLimit = limit;
  ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());

  // The title block is drawn from the sheet's lower left corner, 13 and 37 mm inside it.
  if (ShellHost() && ShellHost()->DrawingSettingsRecord) {
    DrawingSettings& settings = *ShellHost()->DrawingSettingsRecord;
    const double scale = settings.DrawingScale > 0 ? settings.DrawingScale : 1.0;
    settings.OriginX = -13.0 / scale;
    settings.OriginY = -37.0 / scale;
    settings.OriginSpare = 0;
    settings.OriginType = 2;
    settings.Modified = 0;
  }
  if (kind == 6 && FieldUnit().currentField == 255 && EllRecord().SingleLineProjectKind == 2)
    SingleLineColoursPrepare();
  stamp.loaded = 1;
  return loaded;
}

namespace {

// What a drawing of the title block changes, given back in reverse order at its end.
class StampDrawScope {
 public:
  StampDrawScope() : fitting_(StampFittingGet()) { StampFittingGet() = StampFitting{}; }
  ~StampDrawScope() {
    if (previous_) DrawingDataAdressExt(previous_, 0);
    if (DrawingSettings* settings = Settings()) {
      if (originMoved_) {
        settings->OriginX = origin_[0];
        settings->OriginY = origin_[1];
      }
      if (scaleTaken_) settings->DrawingScale = scale_;
    }
    if (viewPage_) StampViewSaveRestore(0, viewPage_);
    StampFittingGet() = fitting_;
  }
  StampDrawScope(const StampDrawScope&) = delete;
  StampDrawScope& operator=(const StampDrawScope&) = delete;

  static DrawingSettings* Settings() { return ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr; }
  // The view scaled by the page's scale, put back at the end.
  void ViewScale(const DrawingDataPage* page) {
    viewPage_ = page;
    StampViewSaveRestore(1, page);
  }
  // The page record drawn with takes another scale for the drawing.
  void ScaleTake(double scale) {
    DrawingSettings* settings = Settings();
    if (!settings) return;
    scale_ = settings->DrawingScale;
    scaleTaken_ = true;
    settings->DrawingScale = scale;
  }
  void OriginMove(double dx, double dy) {
    DrawingSettings* settings = Settings();
    if (!settings) return;
    origin_[0] = settings->OriginX;
    origin_[1] = settings->OriginY;
    originMoved_ = true;
    settings->OriginX += dx;
    settings->OriginY += dy;
  }
  void BufferTake(RecordBufferDesc* buffer) { previous_ = DrawingDataAdressExt(buffer, 0); }

 private:
  const StampFitting fitting_;
  const DrawingDataPage* viewPage_ = nullptr;
  RecordBufferDesc* previous_ = nullptr;
  double scale_ = 0;
  bool scaleTaken_ = false;
  double origin_[2] = {};
  bool originMoved_ = false;
};

}  // namespace

void StampFieldsDrawPage(int32_t ownScale, const DrawingDataPage* titlePage, const DrawingDataPage* target,
                         StampRecordDrawProc draw) {
  if (!draw) return;
  StampState& stamp = Stamp();
  RecordBufferDesc* buffer = Buffer();
  if (!buffer) return;
  const StampSingleColour colours;
  StampDrawScope scope;
  StampFitting& fit = StampFittingGet();
  // A title block drawn for another page lies where that page's sheet lies, its frame
  // grown by the difference of the two sheets.
  const bool toTarget = target && titlePage;
  if (toTarget) {
    fit.widthShift = target->PaperWidth - titlePage->PaperWidth;
    fit.heightShift = target->PaperHeight - titlePage->PaperHeight;
    fit.xOffset = target->OriginX * target->DrawingScale - titlePage->OriginX;
    fit.yOffset = target->OriginY * target->DrawingScale - titlePage->OriginY;
  }
  // The title block in its own scale over the target's view on paper.
  if (ownScale && toTarget) {
    scope.ViewScale(target);
    scope.ScaleTake(titlePage->DrawingScale);
  }
  // The module library walks its own buffer while it has one: this one is made current
  // and the library's set aside for the walk.
  const int allocated = stamp.allocated;
  stamp.allocated = 0;
  scope.BufferTake(buffer);
  if (toTarget) scope.OriginMove(fit.xOffset, fit.yOffset);
  // A project-level single-line page with a sheet of its own fits the title block to it.
  const StampSources& sources = StampSourcesGet();
  const DrawingDataPage* sheet = ShellHost() ? static_cast<const DrawingDataPage*>(ShellHost()->DrawingDataPage) : nullptr;
  const bool fitted = !ownScale && sources.planKind == 6 && FieldUnit().currentField == kCommonPart && sheet &&
                      sheet->PageDataFlag != 0;
  if (fitted) {
    StampFittingForSheet(*sheet, sources.gostStandard);
    scope.ViewScale(sheet);
  }
  StampTimeFieldRefresh();
  fit.active = (toTarget && sources.planKind == 12) || fitted;
  StampRecordsDraw(draw, fit.active != 0, nullptr);
  stamp.allocated = allocated;
}

}  // namespace volmark
