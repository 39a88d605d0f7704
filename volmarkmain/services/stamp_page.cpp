// The shell's title block of a page: the file of the page kind and variant loaded into
// the title block buffer, its origin set for the sheet, the voltage colours of a
// project-level single-line page, and the drawing with the field texts filled in.
#include "stamp_page.h"

#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "drawing_settings_record.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "voltage_colours.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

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
    char single[40];
    std::snprintf(single, sizeof single, "Monoline_%-1i.Emb", static_cast<int>(variant));
    loaded = LoadVolmarkTervlap(0, StampFileSignature(), stamp.folder, single, 1, 1);
    char format[51] = {};
    if (ShellResources() && LoadStringA(ShellResources(), kPageNameString, format, sizeof format) > 0 && ShellHost() &&
        ShellHost()->BaseStateRecord) {
      char text[64];
      std::snprintf(text, sizeof text, format, static_cast<int>(variant));
      std::snprintf(ShellHost()->BaseStateRecord->PageName, sizeof ShellHost()->BaseStateRecord->PageName, "%.20s", text);
    }
  }
  if (previous) DrawingDataAdressExt(previous, 0);
  if (buffer && (own || g_buffer)) buffer->memoryLimit = limit;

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

void StampFieldsDrawPage(int32_t ownScale, const DrawingDataPage* titlePage, const DrawingDataPage* target,
                         StampRecordDrawProc draw) {
  if (!draw) return;
  StampState& stamp = Stamp();
  RecordBufferDesc* buffer = Buffer();
  if (!buffer) return;
  // The module library walks its own buffer while it has one: this one is made current
  // and the library's set aside for the walk.
  const int allocated = stamp.allocated;
  stamp.allocated = 0;
  RecordBufferDesc* previous = DrawingDataAdressExt(buffer, 0);
  const DrawingDataPage* keptPage = StampSourcesGet().page;
  if (ownScale && titlePage) StampSourcesGet().page = titlePage;
  if (target && titlePage) {
    StampSheet sheet{};
    StampSheet second{};
    second.offsetX = target->OriginX - titlePage->OriginX;
    second.offsetY = target->OriginY - titlePage->OriginY;
    StampFieldsDraw(1, &sheet, &second, draw);
  } else {
    StampFieldsDraw(draw);
  }
  StampSourcesGet().page = keptPage;
  DrawingDataAdressExt(previous, 0);
  stamp.allocated = allocated;
}

}  // namespace volmark
