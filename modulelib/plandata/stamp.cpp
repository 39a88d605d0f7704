// Title blocks: file choice, the record buffer they load into, the field text table and
// the drawing with the field texts put in.
#include "plandata/stamp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "base_state.h"
#include "cp1250.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "packed_field.h"
#include "plandata/plan_data.h"
#include "page_memory_ext.h"
#include "record_api.h"
#include "redraw_interrupt.h"
#include "frame/module_root.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/record_text.h"
#include "win32.h"
#include "work_area.h"

namespace modulekit {

namespace {

const char* const kKindPrefix[21] = {
    "",          "AramElso_", "Aram_",      "AramKesz_", "AramKabel_", "Monoline_", "Monoline_",
    "Szerel_",   "Szerel_",   "Duvezido_",  "Duvezido_", "Vuderav_",   "Vuderav_",  "AdatLista_",
    "AdatLista_", "Lista_",   "Lista_",     "Kabel_",    "Kabel_",     "Material_", "Material_"};

// The project and field headers keep their title block names in this order, 31 bytes
// each: designer, controller, first designer, editor, boss, names 5 to 8.
constexpr int kProjectNamesAt = 126;
constexpr int kFieldNamesAt = 144;
constexpr int kNameSize = 31;
enum NameIndex { kDesigner, kController, kFirstDesigner, kEditor, kBoss, kName5 };

// Slot buffers the plan pages fill, and those this unit fills itself.
char g_fieldIdentifier[40];
char g_placeIdentifier[40];
char g_placeName[40];
char g_pageNumber[16];
char g_pageCount[16];
char g_latestMark[4];
char g_sheetSize[40];
char g_groupName[20];
char g_groupIdentifier[64];
char g_printDate[32];
char g_scaleText[sizeof DrawingSettings::ScaleText + 1];
char g_printTime[32];

// The related plans: number (25), revision mark (4) and date (16) of three plans.
char g_references[9][25];
constexpr int kReferenceSizes[3] = {25, 4, 16};

// Empty until the shell gives its text; the product's own wording stands in.
char g_fallbackTitle[51] = {};

char g_imprint[128];
int g_imprintLength = -1;
char g_translatedImprint[sizeof g_imprint] = {};

const char* ProjectName(int index) {
  const ProjectHeaderRecord* p = StampSourcesGet().project;
  return p ? reinterpret_cast<const char*>(p) + kProjectNamesAt + kNameSize * index : nullptr;
}
const char* FieldName(int index) {
  const FieldHeaderRecord* f = StampSourcesGet().field;
  return f ? reinterpret_cast<const char*>(f) + kFieldNamesAt + kNameSize * index : nullptr;
}

// Slots 5-9 and 55-58 (project level) or 59-67 (field level) in their order.
void NamesBind(int firstSlot, int namesSlot, const char* (*source)(int)) {
  const char** slots = Stamp().slots;
  slots[firstSlot] = source(kBoss);
  slots[firstSlot + 1] = source(kFirstDesigner);
  slots[firstSlot + 2] = source(kDesigner);
  slots[firstSlot + 3] = source(kController);
  slots[firstSlot + 4] = source(kEditor);
  for (int i = 0; i < 4; ++i) slots[namesSlot + i] = source(kName5 + i);
}

void OwnNamesBind(const PlanOwnStampData& own, int firstSlot, int namesSlot) {
  const char** slots = Stamp().slots;
  slots[firstSlot] = own.boss;
  slots[firstSlot + 1] = own.firstDesigner;
  slots[firstSlot + 2] = own.designer;
  slots[firstSlot + 3] = own.controller;
  slots[firstSlot + 4] = own.editor;
  for (int i = 0; i < 4; ++i) slots[namesSlot + i] = own.names[i];
}

// The imprint is kept scrambled and restored only in the work area while it is drawn.
void ImprintPrepare() {
  if (g_imprintLength >= 0) return;
  RecordTextSet(g_imprint, "TarvoCAD VOLMARK villamos tervező rendszer"_cp);
  // A translated installation prints its own wording, from the plan texts.
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->RcLanguageSuffix[0] && g_translatedImprint[0]) RecordTextSet(g_imprint, g_translatedImprint);
  g_imprintLength = static_cast<int>(std::strlen(g_imprint));
  TextScramble(g_imprint, g_imprintLength, 1);
}

// The graphic base's single-colour mode (highlighting, or every colour set to one): a
// bit of the host's mouse mode word.
constexpr int32_t kSingleColourBit = 0x800;

// Each cycle position shifts its byte by its own amount.
constexpr int kScrambleCycle[7] = {3, 11, 5, 17, 2, 13, 7};

}  // namespace

void StampImprintTranslationSet(const char* text) {
  std::snprintf(g_translatedImprint, sizeof g_translatedImprint, "%s", text ? text : "");
  g_imprintLength = -1;
}

void StampFallbackTitleSet(const char* format) {
  if (format && format[0]) std::snprintf(g_fallbackTitle, sizeof g_fallbackTitle, "%s", format);
}

void StampImprintCopy(char* out, int size) {
  if (size <= 0) return;
  ImprintPrepare();
  char imprint[sizeof g_imprint];
  std::memcpy(imprint, g_imprint, sizeof imprint);
  TextScramble(imprint, g_imprintLength, 255);
  std::snprintf(out, static_cast<size_t>(size), "%s", imprint);
}

const char* StampFileSignature() { return "TarvoCAD VOLMARK Tervlap Embléma : V 8.00.----"_cp; }

StampSources& StampSourcesGet() {
  static StampSources sources;
  return sources;
}

StampState& Stamp() {
  static StampState state;
  return state;
}

bool StampFileNameMake(int kind, int page, char* out, int size) {
  if (kind < 1 || kind > 20 || out == nullptr || size < 1) return false;
  int variant = page < 2 ? 1 : 2;
  int prefixKind = kind;
  if (kind == 1 && page > 1) prefixKind = 2;
  if (kind >= 2 && kind <= 4) variant = 2;
  if (kind >= 17) prefixKind = 16;
  std::snprintf(out, static_cast<size_t>(size), "%s%-1i.Emb", kKindPrefix[prefixKind], variant);
  return true;
}

void StampFolderMake(char* out, int size) {
  int source = 0;
  const int field = FieldUnit().currentField;
  if (Catalogues().dataLocationMode == 2 && field >= 1 && field <= kFieldSlots)
    source = ProjectFieldNames().titleBlockField[field - 1];
  char folder[kFieldPathSize];
  DataDirectoryGet(source > 0 ? 2 : 0, source, folder);
  // The common folder is kept relative to the installation.
  const bool rooted = std::strchr(folder, ':') != nullptr;
  std::snprintf(out, static_cast<size_t>(size), "%s%s", rooted ? "" : ModuleInstallRoot(), folder);
}

namespace {

// With the differences shown, the comparison drawing gets a drawing area of its own of
// the graphic base's size; without it a page's comparison would be read into, or a
// missing one would empty, the page itself.
int DifferenceAreaAlloc(StampState& s) {
  if (s.differenceAllocated || !ProjectServices().isDifferent(4)) return 1;
  const ApplDllVezMu* host = ModuleHost();
  const int32_t base = host && host->DrawingBufferSizeRef ? *host->DrawingBufferSizeRef : 0;
  if (LockPageMemoryAllExt(&s.difference, "Diffrent", 1, base > 0 ? base : kStampBufferBytes, 1,
                           "StampMemLock 07", "StampMemLock 08") != 0)
    return 0;
  s.differenceAllocated = 1;
  return 1;
}

}  // namespace

bool PlanKindKeepsPageSettings(int kind) { return kind == 10 || kind == 12; }

int StampMemoryAlloc(int planKind) {
  StampState& s = Stamp();
  s.perPageSettings = PlanKindKeepsPageSettings(planKind) ? 1 : 0;
  if (!s.allocated) {
    if (LockPageMemoryAllExt(&s.buffer, "Stamp", 1, kStampBufferBytes, 1, "StampMemLock 01", "StampMemLock 02") != 0)
      return 0;
    s.allocated = 1;
  }
  if (s.perPageSettings && !s.header) {
    s.headerHandle = GlobalAlloc(GMEM_FIXED, sizeof(DrawingSettings));
    if (!s.headerHandle) {
      ModuleShell().messageBox(GetFocus(), "StampMemLock 05", "ERROR", 16);
      return 0;
    }
    s.header = static_cast<DrawingSettings*>(GlobalLock(s.headerHandle));
    if (!s.header) {
      ModuleShell().messageBox(GetFocus(), "StampMemLock 06", "ERROR", 16);
      GlobalFree(s.headerHandle);
      s.headerHandle = nullptr;
      return 0;
    }
    std::memset(static_cast<void*>(s.header), 0, sizeof *s.header);
    s.header->OriginType = 2;
    s.header->OriginX = -13.0;
    s.header->OriginY = -37.0;
  }
  return DifferenceAreaAlloc(s);
}

int StampMemoryFree() {
  StampState& s = Stamp();
  if (s.allocated) UnLockPageMemoryAll(&s.buffer);
  s.allocated = 0;
  s.loaded = 0;
  s.heldName[0] = 0;
  if (s.differenceAllocated) UnLockPageMemoryAll(&s.difference);
  s.differenceAllocated = 0;
  if (s.headerHandle) {
    GlobalUnlock(s.headerHandle);
    GlobalFree(s.headerHandle);
  }
  s.headerHandle = nullptr;
  s.header = nullptr;
  return 1;
}

namespace {

DrawingSettings* DrawingSettingsOfHost() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// While it lives, the title block's own settings `header` stand in the place of the
// page's `page` (plan kinds with settings per page): what is loaded, saved or drawn then
// is the title block's; at its end the header takes back what was done to it. Without a
// header nothing changes.
class HeaderAsPageRecord {
 public:
  HeaderAsPageRecord(DrawingSettings* header, DrawingSettings* page)
      : header_(header && page && header != page ? header : nullptr), settings_(header_ ? page : nullptr) {
    if (!settings_) return;
    page_ = std::make_unique<DrawingSettings>(*settings_);
    *settings_ = *header_;
    // The layers are the page's, as where the title block is loaded into the page's own
    // record: a title block file brings its layer table only when it has one, and the
    // title block's record, zeroed at its start, would otherwise hide every layer.
    settings_->Layers = page_->Layers;
  }
  // The module's own title block record and the current page record.
  HeaderAsPageRecord()
      : HeaderAsPageRecord(Stamp().perPageSettings ? Stamp().header : nullptr, DrawingSettingsOfHost()) {}
  ~HeaderAsPageRecord() {
    if (!settings_) return;
    *header_ = *settings_;
    *settings_ = *page_;
  }
  HeaderAsPageRecord(const HeaderAsPageRecord&) = delete;
  HeaderAsPageRecord& operator=(const HeaderAsPageRecord&) = delete;

 private:
  DrawingSettings* header_ = nullptr;
  DrawingSettings* settings_ = nullptr;
  std::unique_ptr<DrawingSettings> page_;
};

// The drawing buffer of the graphic base holds a title block while one is loaded.
class BufferSizeForStamp {
 public:
  explicit BufferSizeForStamp(bool on) {
    const ApplDllVezMu* host = ModuleHost();
    size_ = on && host ? host->DrawingBufferSizeRef : nullptr;
    if (!size_) return;
    kept_ = *size_;
    *size_ = kStampBufferBytes;
  }
  ~BufferSizeForStamp() {
    if (size_) *size_ = kept_;
  }
  BufferSizeForStamp(const BufferSizeForStamp&) = delete;
  BufferSizeForStamp& operator=(const BufferSizeForStamp&) = delete;

 private:
  int32_t* size_ = nullptr;
  int32_t kept_ = 0;
};

// The title block's buffer current for a load or a store, in the drawing buffer's size;
// the drawing buffer is what is current again afterwards, whatever was before.
class TitleBlockBufferSwitch {
 public:
  explicit TitleBlockBufferSwitch(bool on) : size_(on) {
    if (!on) return;
    DrawingDataAdress(1);
    previous_ = DrawingDataAdressExt(&Stamp().buffer, 0);
  }
  ~TitleBlockBufferSwitch() {
    if (previous_) DrawingDataAdressExt(previous_, 0);
  }
  TitleBlockBufferSwitch(const TitleBlockBufferSwitch&) = delete;
  TitleBlockBufferSwitch& operator=(const TitleBlockBufferSwitch&) = delete;

 private:
  const BufferSizeForStamp size_;
  RecordBufferDesc* previous_ = nullptr;
};

// The record the title block was loaded into, once the page's own is current again: the
// project's line types, colours and widths, the title block's offsets on the paper, and
// nothing changed yet. A page with settings of its own keeps its origin and its unsaved
// changes; the title block's record takes them instead. The view is the page load's.
void StampRecordAfterLoad() {
  ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
  StampState& s = Stamp();
  DrawingSettings* d = s.perPageSettings && s.header ? s.header : DrawingSettingsOfHost();
  if (!d) return;
  TitleBlockOriginSet(d);
  d->Modified = 0;
}

// The difference record keeps the drawing's colours in the 32 slots before the
// difference colour.
constexpr int kDifferenceSavedColours = ELL_DIFFERENCE_COLOUR_E - 32 * 4;

}  // namespace

void TitleBlockOriginSet(DrawingSettings* settings) {
  if (!settings || settings->DrawingScale == 0.0) return;
  settings->OriginX = -13.0 / settings->DrawingScale;
  settings->OriginY = -37.0 / settings->DrawingScale;
  settings->OriginSpare = 0.0;
  settings->OriginType = 2;
}

void StampDifferenceColoursTake() {
  if (!ProjectServices().isDifferent(4)) return;
  ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
  const DrawingSettings* d = DrawingSettingsOfHost();
  Ell* ell = ModuleEll();
  if (!d || !ell || !ell->DifferenceBlock) return;
  std::memcpy(ell->DifferenceBlock + kDifferenceSavedColours, d->Colors, sizeof d->Colors);
}

int StampSingleLineFallbackLoad(int variant, const char* folder) {
  char single[40];
  std::snprintf(single, sizeof single, "Monoline_%-1i.Emb", variant);
  const int loaded = LoadVolmarkTervlap(0, StampFileSignature(), folder, single, 1, 1);
  DrawingSettings* d = DrawingSettingsOfHost();
  if (!d || !loaded) return loaded;
  char title[sizeof d->Title + 1];
  const char* format = g_fallbackTitle[0] ? g_fallbackTitle : "Egyvonalas pecsét (%i. változat)"_cp.c_str();
  std::snprintf(title, sizeof title, format, variant);
  std::memset(d->Title, 0, sizeof d->Title);
  std::memcpy(d->Title, title, strnlen(title, sizeof d->Title - 1));
  return loaded;
}

int StampFileLoad(int kind, int page, int switchBuffer, bool report) {
  StampFolderMake(Stamp().folder, sizeof Stamp().folder);
  // The plan kind's own exceptions of the field table follow the loaded title block.
  StampSourcesGet().planKind = kind;
  StampFieldsPrepare();
  char name[40];
  if (!StampFileNameMake(kind, page, name, sizeof name)) return 0;
  StampState& s = Stamp();
  // Without its area the buffer current is the page's drawing, which a title block
  // would replace.
  if (switchBuffer && !s.allocated) return 0;
  const TitleBlockBufferSwitch buffer(switchBuffer != 0);
  // A caller may read a title block into a buffer of its own: only a load into the
  // title block's buffer says what that buffer holds.
  if (DrawingDataAdressExt(nullptr, 0) == &s.buffer) std::snprintf(s.heldName, sizeof s.heldName, "%s", name);
  int loaded = 0;
  {
    const HeaderAsPageRecord header;
    loaded = LoadVolmarkTervlap(report && kind <= 14, StampFileSignature(), s.folder, name, 1, 1);
    // The list kinds fall back to the single-line title block of the same variant.
    if (!loaded && kind > 14) loaded = StampSingleLineFallbackLoad(page < 2 ? 1 : 2, s.folder);
    if (!loaded) {
      // The drawing settings come with the title block; without one the page is drawn
      // with a new drawing's settings, not with whatever the last load left.
      DefaultDrawingSettings();
      SetDrawingSize();
    }
    StampDifferenceColoursTake();
  }
  StampRecordAfterLoad();
  if (const DrawingSettings* d = DrawingSettingsOfHost()) {
    const DrawingSettings& paper = s.perPageSettings && s.header ? *s.header : *d;
    s.loadedPaper[0] = paper.PaperWidth;
    s.loadedPaper[1] = paper.PaperHeight;
  }
  s.loaded = 1;
  return loaded;
}

bool StampHeldFor(int kind, int page) {
  const StampState& s = Stamp();
  char name[40];
  if (s.heldName[0] == 0 || !StampFileNameMake(kind, page, name, sizeof name)) return true;
  return std::strcmp(name, s.heldName) == 0;
}

int StampFileSave(int kind, int page, int switchBuffer) {
  StampState& s = Stamp();
  s.saveFailed = 0;
  StampFolderMake(s.folder, sizeof s.folder);
  char name[40];
  if (!s.loaded || !FieldUnit().fieldWritable || !StampFileNameMake(kind, page, name, sizeof name)) return 0;
  const TitleBlockBufferSwitch buffer(switchBuffer && s.allocated);
  int result = 0;
  {
    const HeaderAsPageRecord header;
    DrawingSettings* d = DrawingSettingsOfHost();
    if (d && !s.perPageSettings && (d->PaperWidth != s.loadedPaper[0] || d->PaperHeight != s.loadedPaper[1]))
      d->Modified = 1;
    const RecordBufferDesc* current = DrawingDataAdressExt(nullptr, 0);
    const bool changed = (current && current->position && current->position->changed) || (d && d->Modified);
    if (changed) {
      // The file keeps the electrical page's own sheet; the page keeps what it shows.
      std::unique_ptr<DrawingSettings> kept;
      if (d) {
        kept = std::make_unique<DrawingSettings>(*d);
        DrawingDataPage defaults{};
        SetOriginalDrawingVOLMARKDataPage(&defaults);
        d->PaperWidth = defaults.PaperWidth;
        d->PaperHeight = defaults.PaperHeight;
        if (d->ScaleFactor != defaults.ScaleFactor) {
          d->ScaleFactor = defaults.ScaleFactor;
          d->DrawingScale = defaults.DrawingScale;
          d->OriginX = defaults.OriginX;
          d->OriginY = defaults.OriginY;
          std::memcpy(d->ScaleText, defaults.ScaleText, sizeof d->ScaleText);
        }
      }
      result = SaveVolmarkTervlap(StampFileSignature(), s.folder, name, 1) ? 1 : 0;
      if (d) {
        *d = *kept;
        if (!result) d->Modified = 0;
      }
      if (!result && d) {
        s.loadedPaper[0] = d->PaperWidth;
        s.loadedPaper[1] = d->PaperHeight;
      }
    }
  }
  s.saveFailed = result;
  return result;
}

const char* StampHeaderName(int field, int index) {
  const char* name = field ? FieldName(index) : ProjectName(index);
  return name ? name : "";
}

void PlanDateToday(char* out, int size) {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::snprintf(out, static_cast<size_t>(size), "%04d.%02d.%02d.", today.wYear, today.wMonth,
                today.wDay);
}

void StampPrintDate(char* out, int size) {
  // The date as the system writes dates (the shell's date form 4): day first when the
  // host's option asks for it, else year first.
  constexpr int32_t kOptionDayFirst = 0x100000;
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !(host->SystemOptionBits & kOptionDayFirst)) {
    PlanDateToday(out, size);
    return;
  }
  SYSTEMTIME today{};
  GetLocalTime(&today);
  std::snprintf(out, static_cast<size_t>(size), "%02d.%02d.%04d.", today.wDay, today.wMonth, today.wYear);
}

void StampTimeText(int hour, int minute, int second, char* out, int size) {
  // Built piece by piece: a "%'" in a format is a flag, not an apostrophe.
  std::snprintf(out, static_cast<size_t>(size), "%ih %i%c %i%c%c.", hour, minute, '\'', second,
                '\'', '\'');
}

void PlanReferenceTextsEmpty() {
  for (auto& text : g_references) text[0] = 0;
}

void PlanReferenceTextsPlaceholders() {
  static const char* const kPlaceholders[9] = {"Log-Plan",      "/L", "Log-Date",
                                               "Fitting-Plan",  "/F", "Fitting-Date",
                                               "Disposit-Plan", "/D", "Disposit-Date"};
  for (int i = 0; i < 9; ++i)
    std::snprintf(g_references[i], static_cast<size_t>(kReferenceSizes[i % 3]), "%s",
                  kPlaceholders[i]);
}

namespace {
// Until the first plan data list is loaded the related plans show their placeholders.
const bool g_referencePlaceholders = (PlanReferenceTextsPlaceholders(), true);
}  // namespace

char* PlanReferenceText(int index) { return index >= 0 && index < 9 ? g_references[index] : nullptr; }

char* StampSlotBuffer(int slot) {
  switch (slot) {
    case 4: return g_fieldIdentifier;
    case 10: return g_placeIdentifier;
    case 11: return g_placeName;
    case 12: return g_pageNumber;
    case 13: return g_pageCount;
    case 14: return g_latestMark;
    case 15: return g_scaleText;
    case 71: return g_sheetSize;
    case 103: return g_groupName;
    case 104: return g_groupIdentifier;
    default: return nullptr;
  }
}

const char* StampFieldText(int slot) {
  return slot >= 0 && slot < kStampFieldSlots ? Stamp().slots[slot] : nullptr;
}

void StampFieldsPrepare() {
  const StampSources& src = StampSourcesGet();
  const char** slots = Stamp().slots;
  for (int i = 0; i < kStampFieldSlots; ++i) slots[i] = nullptr;
  for (int slot : {4, 10, 11, 12, 13, 14, 71, 103, 104}) StampSlotBuffer(slot)[0] = 0;
  if (src.project) {
    slots[0] = src.project->title;
    slots[1] = src.project->text84;
  }
  if (src.field) {
    slots[2] = src.field->title;
    slots[3] = src.field->title2;
  }
  for (int slot : {4, 10, 11, 12, 13, 14, 71, 103, 104}) slots[slot] = StampSlotBuffer(slot);
  // The scale of the current page record, kept terminated.
  const ApplDllVezMu* host = ModuleHost();
  const char* scale = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->ScaleText
                      : src.page                          ? src.page->ScaleText
                                                          : "";
  std::snprintf(g_scaleText, sizeof g_scaleText, "%.*s", static_cast<int>(strnlen(scale, sizeof g_scaleText - 1)), scale);
  slots[15] = g_scaleText;
  const PlanDataRecord& plan = PlanData().record;
  slots[17] = plan.drawingNumber;
  slots[18] = plan.drawingCode;
  slots[19] = plan.date;
  slots[20] = plan.planName;
  slots[21] = plan.planKind;
  slots[22] = plan.planType;
  SYSTEMTIME now{};
  GetSystemTime(&now);
  StampPrintDate(g_printDate, sizeof g_printDate);
  StampTimeText(now.wHour, now.wMinute, now.wSecond, g_printTime, sizeof g_printTime);
  slots[68] = g_printDate;
  slots[69] = g_printTime;
  if (src.planKind == 3 || src.planKind == 4)
    for (int slot : {4, 10, 11, 103, 104}) slots[slot] = nullptr;
  if (src.planKind == 1) slots[10] = slots[11] = nullptr;
  StampRevisionFieldsBind();
}

void StampRevisionFieldsBind() {
  const StampSources& src = StampSourcesGet();
  const char** slots = Stamp().slots;
  const PlanDataRecord& plan = PlanData().record;
  const int count = plan.revisionCount < 0 ? 0 : plan.revisionCount;
  const int rows = src.gostStandard ? 4 : 8;
  const int first = count > rows ? count - rows : 0;
  for (int i = 0; i < 8; ++i) {
    const int entry = first + i;
    const PlanRevisionEntry* e = entry < kPlanRevisionMaximum ? &plan.revisions[entry] : nullptr;
    slots[23 + 4 * i] = e ? e->mark : nullptr;
    slots[24 + 4 * i] = e ? e->date : nullptr;
    slots[25 + 4 * i] = e ? e->designer : nullptr;
    slots[26 + 4 * i] = e ? e->content : nullptr;
    slots[72 + 2 * i] = e ? e->boss : nullptr;
    slots[73 + 2 * i] = e ? e->controller : nullptr;
  }
  NamesBind(5, 55, ProjectName);
  NamesBind(59, 64, FieldName);
  if (plan.own.flags & 1) {
    if (plan.own.flags & 2) OwnNamesBind(plan.own, 5, 55);
    if (plan.own.flags & 4) OwnNamesBind(plan.own, 59, 64);
  }
  for (int slot = 88; slot <= 93; ++slot) slots[slot] = nullptr;
  g_latestMark[0] = 0;
  if (count >= 1 && count <= kPlanRevisionMaximum) {
    const PlanRevisionEntry& last = plan.revisions[count - 1];
    slots[88] = last.mark;
    slots[89] = last.date;
    slots[90] = last.designer;
    slots[91] = last.boss;
    slots[92] = last.controller;
    slots[93] = last.content;
    RecordTextSet(g_latestMark, last.mark);
  }
  for (int i = 0; i < 9; ++i) slots[94 + i] = g_references[i];
}

StampFitting& StampFittingGet() {
  static StampFitting fitting;
  return fitting;
}

void StampFittingForSheet(const DrawingDataPage& sheet, int gost) {
  StampFitting& f = StampFittingGet();
  f.gost = gost;
  // The GOST frame's left part ends at the x of the graphic base's title block area.
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* area = host ? host->StampArea : nullptr;
  f.gostLimitX = area ? area->FirstX : 0.0;
  f.widthShift = sheet.PaperWidth - 420.0;
  f.heightShift = sheet.PaperHeight - 297.0;
  f.xOffset = sheet.DrawingScale * sheet.OriginX + 13.0;
  f.yOffset = sheet.DrawingScale * sheet.OriginY + 37.0;
}

void StampPointShift(double& x, double& y) {
  const StampFitting& f = StampFittingGet();
  const bool right = f.gost ? x > f.gostLimitX + 0.1 - 8.0 : (x > -8.0 || (y > -32.0 && y < 250.0));
  if (right) x += f.widthShift;
  if (y > 250.0) y += f.heightShift;
  x += f.xOffset;
  y += f.yOffset;
}

namespace {

// One point of a packed block, visited through a copy of its coordinates.
template <typename Block>
void BlockPointVisit(Block& block, double Block::*x, double Block::*y,
                     const std::function<void(double&, double&)>& visit) {
  double px = PackedGet(block, x), py = PackedGet(block, y);
  visit(px, py);
  PackedSet(block, x, px);
  PackedSet(block, y, py);
}

// Visits the points of the work-area element of the given record type; with `write` the
// element takes the visited points back.
void StampElementPoints(int recordType, bool write, const std::function<void(double&, double&)>& visit) {
  switch (recordType) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      SymbolAttrib attrib{};
      double position[2], angle = 0;
      GetSymbol(&attrib, position, &angle);
      visit(position[0], position[1]);
      if (write) SetSymbol(&attrib, position, &angle);
      break;
    }
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      LineAttrib attrib{};
      int32_t count = 0;
      double points[2 * MAX_POLYLINE_POINTS];
      GetLine(&attrib, &count, points);
      if (count < 0 || count > MAX_POLYLINE_POINTS) return;
      for (int i = 0; i < count; ++i) visit(points[2 * i], points[2 * i + 1]);
      if (write) SetLine(&attrib, count, points);
      break;
    }
    case REC_ARC:
    case REC_FILLED_ARC: {
      LineAttrib attrib{};
      double arc[8];
      GetArc(&attrib, arc);
      for (int i = 0; i < 4; ++i) visit(arc[2 * i], arc[2 * i + 1]);
      if (write) SetArc(&attrib, arc);
      break;
    }
    case REC_TEXT: {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, characters);
      visit(position[0], position[1]);
      if (write) SetText(&attrib, count, position, characters);
      break;
    }
    case REC_PICTURE:
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      // The work area keeps these in the base state: moved there by value, the rest of
      // the block (a picture's name and size, an ellipse's axes) as it is.
      BaseState* state = ModuleBaseState();
      if (!state) return;
      if (recordType == REC_PICTURE) {
        PictureBlock picture = state->Picture;
        BlockPointVisit(picture, &PictureBlock::refX, &PictureBlock::refY, visit);
        if (write) state->Picture = picture;
      } else {
        EllipseBlock ellipse = state->Ellipse;
        BlockPointVisit(ellipse, &EllipseBlock::centerX, &EllipseBlock::centerY, visit);
        if (write) state->Ellipse = ellipse;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void StampArcPointsShift() { StampElementPoints(REC_ARC, true, StampPointShift); }

void StampElementShift(int recordType) { StampElementPoints(recordType, true, StampPointShift); }

namespace {

// The view window scaled by a page's drawing scale (save 1) or put back (save 0).
void StampViewScale(int save, double scale) {
  static double saved[4];
  BaseState* state = ModuleBaseState();
  if (state == nullptr) return;
  // The view the base computed is put back as it was: recomputed, its derived values
  // would not be the base's own, and the next point taken from the mouse would move.
  static double savedScales[2];
  if (!save) {
    for (int i = 0; i < 4; ++i) state->ViewRect[i] = saved[i];
    state->XScale = savedScales[0];
    state->YScale = savedScales[1];
    return;
  }
  if (!(scale > 0)) scale = 1.0;
  for (int i = 0; i < 4; ++i) {
    saved[i] = state->ViewRect[i];
    state->ViewRect[i] *= scale;
  }
  savedScales[0] = state->XScale;
  savedScales[1] = state->YScale;
  double v[4];
  for (int i = 0; i < 4; ++i) v[i] = state->ViewRect[i];
  if (state->WindowProportion > 0) state->ViewRect[3] = v[3] = (v[2] - v[0]) / state->WindowProportion + v[1];
  const int pixels = state->WindowRect[2] - state->WindowRect[0] - 1;
  if (pixels > 0) {
    state->XScale = (v[2] - v[0]) / pixels;
    // A ratio not set yet is 1, as the base's own view takes it.
    const double ratio = state->YXScaleRatio > 0 ? state->YXScaleRatio : 1.0;
    state->YScale = state->XScale * ratio;
  }
}

}  // namespace

void StampViewSaveRestore(int save, const DrawingDataPage* page) {
  if (page) StampViewScale(save, page->DrawingScale);
}

StampSingleColour::StampSingleColour() {
  const ApplDllVezMu* host = ModuleHost();
  state_ = host && (host->MouseModeBits & kSingleColourBit) ? ModuleBaseState() : nullptr;
  if (!state_) return;
  std::memcpy(kept_, state_->ColorsInUse, sizeof kept_);
  uint32_t single[32];
  for (uint32_t& slot : single) slot = kept_[0];
  std::memcpy(state_->ColorsInUse, single, sizeof single);
}

StampSingleColour::~StampSingleColour() {
  if (state_) std::memcpy(state_->ColorsInUse, kept_, sizeof kept_);
}

void StampTimeFieldRefresh() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  StampTimeText(now.wHour, now.wMinute, now.wSecond, g_printTime, sizeof g_printTime);
  Stamp().slots[69] = g_printTime;
}

namespace {

void StampElementExtentAdd(int recordType, double extent[4]) {
  StampElementPoints(recordType, false, [extent](double& x, double& y) {
    extent[0] = std::min(extent[0], x);
    extent[1] = std::min(extent[1], y);
    extent[2] = std::max(extent[2], x);
    extent[3] = std::max(extent[3], y);
  });
}

}  // namespace

namespace {

// The size of the field a slot's text lies in: every slot is always bound to the same
// kind of field, in this unit's buffers or in the project, field and plan records, whose
// texts need not end before their field does.
size_t StampSlotSize(int slot) {
  if (slot >= 23 && slot <= 54) {
    constexpr size_t kRevisionRow[4] = {sizeof PlanRevisionEntry::mark, sizeof PlanRevisionEntry::date,
                                        sizeof PlanRevisionEntry::designer, sizeof PlanRevisionEntry::content};
    return kRevisionRow[(slot - 23) % 4];
  }
  if (slot >= 72 && slot <= 87) return kNameSize;   // a revision row's boss and controller
  if (slot >= 94 && slot <= 102) return static_cast<size_t>(kReferenceSizes[(slot - 94) % 3]);
  if ((slot >= 5 && slot <= 9) || (slot >= 55 && slot <= 67)) return kNameSize;
  switch (slot) {
    case 0: return sizeof ProjectHeaderRecord::title;
    case 1: return sizeof ProjectHeaderRecord::text84;
    case 2: return sizeof FieldHeaderRecord::title;
    case 3: return sizeof FieldHeaderRecord::title2;
    case 4: return sizeof g_fieldIdentifier;
    case 10: return sizeof g_placeIdentifier;
    case 11: return sizeof g_placeName;
    case 12: return sizeof g_pageNumber;
    case 13: return sizeof g_pageCount;
    case 14: return sizeof g_latestMark;
    case 15: return sizeof g_scaleText;
    case 17: return sizeof PlanDataRecord::drawingNumber;
    case 18: return sizeof PlanDataRecord::drawingCode;
    case 19: return sizeof PlanDataRecord::date;
    case 20: return sizeof PlanDataRecord::planName;
    case 21: return sizeof PlanDataRecord::planKind;
    case 22: return sizeof PlanDataRecord::planType;
    case 68: return sizeof g_printDate;
    case 69: return sizeof g_printTime;
    case 71: return sizeof g_sheetSize;
    case 88: return sizeof PlanRevisionEntry::mark;
    case 89: return sizeof PlanRevisionEntry::date;
    case 90: case 91: case 92: return kNameSize;
    case 93: return sizeof PlanRevisionEntry::content;
    case 103: return sizeof g_groupName;
    case 104: return sizeof g_groupIdentifier;
    default: return 0;   // bound to nothing
  }
}

}  // namespace

int StampRecordsDraw(StampDrawCallback draw, bool shift, double* extent) {
  if (draw == nullptr) return 0;
  const StampState& s = Stamp();
  int drawn = 0;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
    // A redraw the user interrupts stops here; the next one draws it whole.
    if (CheckMouseState()) break;
    if (type == REC_EMPTY) continue;
    record_data_read(type);
    if (shift) StampElementShift(type);
    const int32_t slot = GetGrafikType() - kStampFieldTypeBase;
    if (type == REC_TEXT && slot >= 0 && slot < kStampFieldSlots) {
      const char* text = s.slots[slot];
      if (text == nullptr || StampSlotSize(slot) == 0 || text[0] == 0) continue;
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2] = {};
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, characters);
      const size_t length = strnlen(text, std::min<size_t>(StampSlotSize(slot), MAX_TEXT_CHARS));
      SetText(&attrib, static_cast<int32_t>(length), position, text);
    }
    if (extent) StampElementExtentAdd(type, extent);
    draw(type);
    ++drawn;
  }
  return drawn;
}

namespace {

// The title block drawn over a page: with `perPage`, the title block's own settings
// `header` and the page's settings `page` that the graphic base draws with.
struct StampDrawRecords {
  int perPage = 0;
  DrawingSettings* header = nullptr;
  DrawingSettings* page = nullptr;
  bool onPaper() const { return perPage && header && page && header != page; }
};

// The page's scale when its title block is drawn on paper, else 0.
double PaperScaleOf(const StampDrawRecords& records) {
  if (!records.onPaper()) return 0.0;
  const double scale = records.page->DrawingScale;
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// A page with settings of its own (plan kinds 10 and 12) has its own scale, while its
// title block is drawn on paper: for the walk the view is scaled by the page's scale and
// the title block's own record stands in the page's place, so that its lines and texts
// take the title block's scale, widths and sizes.
class TitleBlockOnPaper {
 public:
  explicit TitleBlockOnPaper(const StampDrawRecords& records)
      : scale_(PaperScaleOf(records)), header_(scale_ > 0 ? records.header : nullptr, records.page) {
    if (active()) StampViewScale(1, scale_);
  }
  ~TitleBlockOnPaper() {
    if (active()) StampViewScale(0, scale_);
  }
  TitleBlockOnPaper(const TitleBlockOnPaper&) = delete;
  TitleBlockOnPaper& operator=(const TitleBlockOnPaper&) = delete;
  bool active() const { return scale_ > 0; }
  double scale() const { return scale_; }

 private:
  const double scale_;   // read before the title block's record stands in
  HeaderAsPageRecord header_;
};

// The module's own title block state over the current page record.
StampDrawRecords ModuleDrawRecords() {
  const StampState& s = Stamp();
  return StampDrawRecords{s.perPageSettings, s.header, DrawingSettingsOfHost()};
}

// The imprint under the title block: the work area's text in the imprint's colour,
// alignment, size and angle, the rest of its attributes as the walk left them.
void ImprintDraw(StampDrawCallback draw, const double position[2]) {
  TextAttrib attrib{};
  int32_t count = 0;
  double at[2] = {};
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, at, characters);
  attrib.color = 1;
  attrib.alignment = 3;
  attrib.width = 1.5;
  attrib.height = 3.5;
  attrib.angle = 0.0;
  char imprint[sizeof g_imprint];
  std::memcpy(imprint, g_imprint, sizeof imprint);
  TextScramble(imprint, g_imprintLength, 255);
  SetText(&attrib, static_cast<int32_t>(strnlen(imprint, sizeof imprint)), position, imprint);
  draw(REC_TEXT);
}

// The walk of both forms: `shift` moves every record (and the imprint) by that much,
// `extent` (when given) grows by every record walked, in the page's units.
int StampWalk(const StampDrawRecords& records, StampDrawCallback draw, const double* shift, double* extent) {
  StampState& s = Stamp();
  // Without its area there is no title block to draw: the buffer current then is the
  // page's own drawing.
  if (draw == nullptr || !s.allocated) return 0;
  ImprintPrepare();
  const StampSingleColour colours;
  const StampSources& src = StampSourcesGet();
  StampFitting& fit = StampFittingGet();
  const StampFitting kept = fit;
  const TitleBlockOnPaper paper(records);
  // A project-level single-line page with a sheet of its own fits the title block to it.
  fit.active = !paper.active() && src.planKind == 6 && FieldUnit().currentField == kCommonPart && src.page &&
               src.page->PageDataFlag != 0;
  if (fit.active) {
    StampFittingForSheet(*src.page, src.gostStandard);
    StampViewSaveRestore(1, src.page);
  }
  const bool sheetFitted = fit.active != 0;
  // What the imprint's place and the extent are multiplied by between page and paper.
  const double paperScale = paper.active() ? paper.scale() : sheetFitted && src.page->DrawingScale > 0 ? src.page->DrawingScale : 1.0;
  if (shift && !fit.active) {
    // A plain move: no frame part grows, the whole title block goes by the shift.
    fit = StampFitting{};
    fit.active = 1;
    fit.gost = 1;
    fit.gostLimitX = 1e300;
    fit.xOffset = shift[0];
    fit.yOffset = shift[1];
  } else if (shift) {
    fit.xOffset += shift[0];
    fit.yOffset += shift[1];
  }
  RecordBufferDesc* const previous = DrawingDataAdressExt(&s.buffer, 0);
  StampTimeFieldRefresh();
  double walked[4] = {1e300, 1e300, -1e300, -1e300};
  int drawn = StampRecordsDraw(draw, fit.active != 0, extent ? walked : nullptr);
  // The imprint, always, at the drawing's lower left limit (on paper where the title
  // block is drawn on paper). It is no walked record: the limit it stands by does not
  // grow by it, or every redraw would move it further down.
  const BaseState* state = ModuleBaseState();
  const double lowerLeft[2] = {state ? PackedLoad(state->DrawingExtent) : 0.0,
                               state ? PackedLoad(state->DrawingExtent + 1) : 0.0};
  double position[2] = {lowerLeft[0] * paperScale + 5.0, lowerLeft[1] * paperScale - 2.5};
  if (shift) {
    position[0] += shift[0];
    position[1] += shift[1];
  }
  ImprintDraw(draw, position);
  ++drawn;
  DrawingDataAdressExt(previous, 0);
  if (sheetFitted) StampViewSaveRestore(0, src.page);
  fit = kept;
  fit.active = 0;
  if (extent && walked[0] <= walked[2]) {
    // What was drawn on paper grows the page's extent in the page's units.
    const double toPage = paper.active() ? 1.0 / paper.scale() : 1.0;
    extent[0] = std::min(extent[0], walked[0] * toPage);
    extent[1] = std::min(extent[1], walked[1] * toPage);
    extent[2] = std::max(extent[2], walked[2] * toPage);
    extent[3] = std::max(extent[3], walked[3] * toPage);
  }
  return drawn;
}

}  // namespace

int StampFieldsDraw(int perPage, DrawingSettings* header, DrawingSettings* page, StampDrawCallback draw) {
  return StampWalk(StampDrawRecords{perPage, header, page}, draw, nullptr, nullptr);
}

int StampFieldsDraw(StampDrawCallback draw) { return StampWalk(ModuleDrawRecords(), draw, nullptr, nullptr); }

double StampPaperScale() { return PaperScaleOf(ModuleDrawRecords()); }

StampSheetState& StampSheets() {
  static StampSheetState state;
  return state;
}

int StampFieldsDraw(int withSecondSheet, StampSheet* sheet, const StampSheet* second, StampDrawCallback draw) {
  double shift[2] = {0.0, 0.0};
  const bool moved = withSecondSheet && sheet && second;
  StampSheet kept{};
  if (moved) {
    kept = *sheet;
    shift[0] = (second->originX - sheet->originX) + (second->scale * second->offsetX - sheet->offsetX);
    shift[1] = (second->originY - sheet->originY) + (second->scale * second->offsetY - sheet->offsetY);
    // The walk draws in the second sheet's place.
    sheet->offsetX += shift[0];
    sheet->offsetY += shift[1];
  }
  double extent[4] = {1e300, 1e300, -1e300, -1e300};
  const bool collect = StampSourcesGet().planKind == 12;
  const int drawn = StampWalk(ModuleDrawRecords(), draw, moved ? shift : nullptr, collect ? extent : nullptr);
  if (moved) {
    sheet->offsetX = kept.offsetX;
    sheet->offsetY = kept.offsetY;
  }
  if (collect && extent[0] <= extent[2]) {
    BaseState* state = ModuleBaseState();
    if (state) {
      double* view = state->DrawingExtent;  // a field of the packed base state: by value only
      PackedStore(view, std::min(PackedLoad(view), extent[0]));
      PackedStore(view + 1, std::min(PackedLoad(view + 1), extent[1]));
      PackedStore(view + 2, std::max(PackedLoad(view + 2), extent[2]));
      PackedStore(view + 3, std::max(PackedLoad(view + 3), extent[3]));
    }
  }
  return drawn;
}

int TextScramble(char* text, int count, int direction) {
  int position = 0;
  if (text == nullptr) return 0;
  for (int i = 0; i < count && text[i] != 0; ++i) {
    text[i] = static_cast<char>(static_cast<uint8_t>(text[i]) +
                                static_cast<uint8_t>(direction * kScrambleCycle[position]));
    position = (position + 1) % 7;
  }
  return position;
}

}  // namespace modulekit
