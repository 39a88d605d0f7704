// The contents (register) table of a plan.
#include "plans/contents_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/edit_values.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "message_box.h"
#include "output_targets.h"
#include "packed_field.h"
#include "paste_buffer.h"
#include "paths.h"
#include "plans/page_context.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "spin_buttons.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "frame/module_shell.h"
#include "plans/page_command_ids.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kAutoCountOn = 12009, kAutoCountOff = 12010, kCount = 12011, kCountUp = 12012, kCountDown = 12013,
              kAutoWidthOn = 12014, kAutoWidthOff = 12015, kWidth = 12016, kWidthUp = 12017, kWidthDown = 12018,
              kFrameLine = 12019, kInnerLine = 12020, kTitleAttrib = 12021, kEntryAttrib = 12022,
              kProgress = 12023, kTitleHeight = 12024, kTitleUp = 12025, kTitleDown = 12026, kPitch = 12027,
              kPitchUp = 12028, kPitchDown = 12029, kAllSections = 12030, kSection1 = 12031, kSample = 1673,
              kHelp = 2082;
constexpr int kCommand = IDM_CONTENTS_TABLE_PLACE;
constexpr int kPlacePrompt = 1201;
constexpr int kSampleText = 1202;
constexpr int kSearchText = 1203;
constexpr int kHelpTopic = 302;
// The settings lie at the start of a module area of the project settings record.
constexpr size_t kSettingsOffset = 3933;
static_assert(offsetof(ProjectSettingsRecord, module3933) == kSettingsOffset);
constexpr double kStep = 0.5;
constexpr int32_t kOptionGostStandard = 0x10000;

struct Range {
  double minimum, maximum;
};
constexpr Range kWidthRange{5.0, 210.0}, kHeightRange{1.0, 20.0};

ContentsSettings g_work;
bool g_changed = false;
bool g_sampleShown = false;
// The table title: plan text 1, fetched when the command starts.
constexpr int32_t kTitlePlanString = 1;
char g_title[40] = {};

HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

DrawingSettings* Header() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

double Scale() {
  const DrawingSettings* h = Header();
  return h && h->DrawingScale > 0 ? h->DrawingScale : 1.0;
}

void LineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TextWrite(const TextAttrib& attrib, double x, double y, const std::string& text) {
  if (text.empty() || text.size() >= 128) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

double TextLength(const TextAttrib& attrib, const std::string& text) {
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

// The marker kinds of the field's marker state in list order, with their names.
constexpr size_t kMarkerStateBytes = 4837;
constexpr size_t kMarkerDefinitionBytes = 161;
constexpr int kMarkerKinds = 30;

std::vector<std::pair<int, std::string>> MarkerKindsInListOrder() {
  std::vector<std::pair<int, std::pair<int, std::string>>> kinds;
  const Ell* ell = ModuleEll();
  const uint8_t* state = ell ? ell->MarkerState : nullptr;
  if (state == nullptr) return {};
  for (int k = 2; k < kMarkerKinds; ++k) {
    const size_t at = 7 + kMarkerDefinitionBytes * static_cast<size_t>(k);
    if (at + kMarkerDefinitionBytes > kMarkerStateBytes) break;
    const char* name = reinterpret_cast<const char*>(state + at);
    const int position = state[at + 64];
    if (position == 0) continue;
    kinds.push_back({position, {k, std::string(name, strnlen(name, 63))}});
  }
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::pair<int, std::string>> ordered;
  for (auto& entry : kinds) ordered.push_back(entry.second);
  return ordered;
}

bool IsRangeStart(int page) {
  const ContentsList& c = Contents();
  return page >= 0 && (page == c.ranges[0] || page == c.ranges[2]);
}
bool IsRangeEnd(int page) {
  const ContentsList& c = Contents();
  return page >= 0 && (page == c.ranges[1] || page == c.ranges[3]);
}

void ShowLength(HWND dialog, int control, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f mm", value);
  SetDlgItemTextA(dialog, control, text);
}

void SpinStates(HWND dialog) {
  const ContentsSettings& w = g_work;
  auto enable = [&](int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); };
  enable(kCount, !w.autoColumns);
  enable(kCountUp, !w.autoColumns && w.columns < 5);
  enable(kCountDown, !w.autoColumns && w.columns > 1);
  enable(kWidth, !w.autoWidth);
  enable(kWidthUp, !w.autoWidth && w.columnWidth < kWidthRange.maximum);
  enable(kWidthDown, !w.autoWidth && w.columnWidth > kWidthRange.minimum);
  enable(kTitleUp, w.titleHeight < kHeightRange.maximum);
  enable(kTitleDown, w.titleHeight > kHeightRange.minimum);
  enable(kPitchUp, w.rowPitch < kHeightRange.maximum);
  enable(kPitchDown, w.rowPitch > kHeightRange.minimum);
}

void Changed(HWND dialog) {
  g_changed = true;
  SpinStates(dialog);
  if (g_sampleShown) InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
}

void ShowAll(HWND dialog) {
  const ContentsSettings& w = g_work;
  char text[16];
  std::snprintf(text, sizeof text, "%3i", w.columns);
  SetDlgItemTextA(dialog, kCount, text);
  ShowLength(dialog, kWidth, w.columnWidth);
  ShowLength(dialog, kTitleHeight, w.titleHeight);
  ShowLength(dialog, kPitch, w.rowPitch);
  CheckRadioButton(dialog, kAutoCountOn, kAutoCountOff, w.autoColumns ? kAutoCountOn : kAutoCountOff);
  CheckRadioButton(dialog, kAutoWidthOn, kAutoWidthOff, w.autoWidth ? kAutoWidthOn : kAutoWidthOff);
  CheckDlgButton(dialog, kAllSections, w.allSections ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < 4; ++i) CheckDlgButton(dialog, kSection1 + i, w.sections[i] ? BST_CHECKED : BST_UNCHECKED);
  SpinStates(dialog);
}

// A length field: the typed value within its range, or a step of its spin buttons.
bool LengthCommand(HWND dialog, int id, int code) {
  // The lengths are fields of the packed settings: copied by their bytes.
  struct Field { int edit, up, down; void* value; Range range; };
  const Field fields[] = {{kWidth, kWidthUp, kWidthDown, &g_work.columnWidth, kWidthRange},
                          {kTitleHeight, kTitleUp, kTitleDown, &g_work.titleHeight, kHeightRange},
                          {kPitch, kPitchUp, kPitchDown, &g_work.rowPitch, kHeightRange}};
  for (const Field& f : fields) {
    if (id == f.edit) {
      if (code == EN_KILLFOCUS) {
        ShowLength(dialog, f.edit, PackedLoad<double>(f.value));
        return true;
      }
      if (code != EN_CHANGE) return true;
      char text[32] = {};
      GetDlgItemTextA(dialog, f.edit, text, sizeof text);
      const double typed = std::atof(text);
      if (typed >= f.range.minimum && typed <= f.range.maximum && typed != PackedLoad<double>(f.value)) {
        PackedStore<double>(f.value, typed);
        Changed(dialog);
      }
      return true;
    }
    if (id == f.up || id == f.down) {
      const double next = PackedLoad<double>(f.value) + (id == f.up ? kStep : -kStep);
      if (next < f.range.minimum - 1e-9 || next > f.range.maximum + 1e-9) {
        MessageBeep(MB_OK);
        return true;
      }
      PackedStore<double>(f.value, std::clamp(next, f.range.minimum, f.range.maximum));
      ShowLength(dialog, f.edit, PackedLoad<double>(f.value));
      Changed(dialog);
      return true;
    }
  }
  return false;
}

void LineAttribEdit(HWND dialog, LineAttrib& attrib) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  const LineAttrib saved = s->LineAttribSetting;
  s->LineAttribSetting = attrib;
  if (SetLineAttrib(dialog) == IDOK || std::memcmp(&s->LineAttribSetting, &attrib, sizeof attrib) != 0) {
    attrib = s->LineAttribSetting;
    Changed(dialog);
  }
  s->LineAttribSetting = saved;
}

void TextAttribEdit(HWND dialog, TextAttrib& attrib, int alignment) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  const TextAttrib saved = s->TextAttribSetting;
  s->TextAttribSetting = attrib;
  SetTextAttrib(dialog);
  if (std::memcmp(&s->TextAttribSetting, &attrib, sizeof attrib) != 0) {
    attrib = s->TextAttribSetting;
    Changed(dialog);
  }
  attrib.alignment = alignment;
  s->TextAttribSetting = saved;
}

}  // namespace

std::string ContentsStateText(int32_t flags) {
  static const std::string demolition = ModuleString(1212, "Bontás"_cp), construction = ModuleString(1213, "Építés"_cp);
  std::string text;
  if (flags & 5) text = demolition;
  if (flags & 10) text += "/" + construction;
  if (static_cast<uint32_t>(flags) >> 4 == 0) return text;
  for (const auto& [kind, name] : MarkerKindsInListOrder()) {
    if (!(static_cast<uint32_t>(flags) & (1u << (kind + 2)))) continue;
    if (text.size() > 189) {
      text += ", ...";
      break;
    }
    text += "/" + name;
  }
  return text;
}

int ContentsRowsFit(double titleHeight, double rowPitch, int page, int gost, double drawingHeight,
                    double stampHeight) {
  double room = 240.0 - titleHeight;
  if (gost) {
    room = drawingHeight - 20.0 - titleHeight - stampHeight;
  } else if (page > 1) {
    room += 27.0;
  }
  if (rowPitch <= 0) return 1;
  return std::max(1, static_cast<int>(room / rowPitch));
}

double ContentsBaselineRaise(int32_t display, int marked, double height, double scale, double gap) {
  if (!(display & 1) || !marked) return 0.0;
  const double e = height != 0.0 && scale > 0 ? 0.9 * height / scale + gap : gap;
  const bool first = (display & 4) != 0, second = (display & 0x18) == 0x18;
  if (display & 2) return first && second ? e / 2 : 0.0;
  if (first && second) return e;
  if (first || second) return e / 2;
  return 0.0;
}

ContentsSettings& ContentsSettingsStored() {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  ContentsSettings* s = reinterpret_cast<ContentsSettings*>(reinterpret_cast<uint8_t*>(&record) + kSettingsOffset);
  // A record that never held them: the defaults.
  if (s->columns < 1 || s->columns > 5 || !(s->rowPitch >= 1.0 && s->rowPitch <= 20.0)) {
    ContentsSettings d{};
    ContentsSettingsDefaults(d);
    std::memcpy(s, &d, sizeof d);
  }
  return *s;
}

void ContentsSettingsDefaults(ContentsSettings& s) {
  s = ContentsSettings{};
  s.autoColumns = 1;
  s.columns = 1;
  s.autoWidth = 1;
  s.columnWidth = 90.0;
  s.frameLine = LineAttrib{0, 7, 2};
  s.innerLine = LineAttrib{0, 7, 0};
  s.titleText = TextAttrib{0, 0, 1, 0, 4, 1, 0, 0, 0, 0, 1.0, 5.0, 0.0};
  s.entryText = TextAttrib{0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1.0, 3.5, 0.0};
  s.titleHeight = 10.0;
  s.rowPitch = 6.0;
  s.allSections = 1;
}

ContentsList& Contents() {
  static ContentsList list;
  return list;
}

int& ContentsEntriesCapacity() {
  static int capacity = kContentsEntriesMaximum;
  return capacity;
}

size_t ContentsBlockBytes() {
  return 4 + static_cast<size_t>(std::max(ContentsEntriesCapacity(), 1)) * sizeof(ContentsEntry);
}

bool ContentsEntryAdd(int page, const char* title, int32_t flags) {
  ContentsList& c = Contents();
  if (!c.count || *c.count < 0 || *c.count >= ContentsEntriesCapacity()) return false;
  ContentsEntry& e = c.entries[*c.count];
  e = ContentsEntry{};
  e.page = static_cast<int16_t>(page);
  std::snprintf(e.title, sizeof e.title, "%s", title ? title : "");
  e.flags = flags;
  ++*c.count;
  return true;
}

void ContentsLayout(int n, int automatic, int count, int rowsFit, int* columns, int* rows) {
  int c = 1, r = std::max(n, 1);
  if (automatic) {
    const int fit = std::max(rowsFit, 1);
    r = std::max(n, 1) > fit ? fit : std::max(n, 1);
    c = (n + r - 1) / r;
    if (c > 5) {
      c = 5;
      r = (n + 4) / 5;
    }
    if (c < 1) c = 1;
  } else {
    c = std::clamp(count, 1, 5);
    r = std::max((n + c - 1) / c, 1);
  }
  *columns = c;
  *rows = r;
}

void CollectContentsEntries(HWND dialog) {
  const PageListState& list = PageList();
  ApplDllVezMu* host = ModuleHost();
  const bool construction = ConstructionStateMode();
  const std::string search = ModuleString(kSearchText, "lapon keres.....");
  for (int page = 1; page <= list.currentCount; ++page) {
    const int shown = list.firstPage + page;
    if (dialog) {
      char progress[64];
      std::snprintf(progress, sizeof progress, "%3i. %s", shown, search.c_str());
      SetDlgItemTextA(dialog, kProgress, progress);
    }
    if (host) host->SystemOptionBits |= kOptionPageWalk;
    PageLoadWithoutLock(page);
    if (host) host->SystemOptionBits &= ~kOptionPageWalk;
    uint64_t word = 0;
    const std::vector<std::string> titles = PageTitleTexts(construction ? &word : nullptr);
    const int32_t flags = construction ? static_cast<int32_t>(word & 0xFFFFFFFFu) : 0;
    for (const std::string& t : titles)
      if (!ContentsEntryAdd(shown, t.substr(0, 127).c_str(), flags)) return;
    if (construction && flags && titles.empty()) ContentsEntryAdd(shown, "-", flags);
  }
}

int& ContentsCurrentPlanOnly() {
  static int only = 0;
  return only;
}

void ContentsCollect(HWND dialog) {
  WaitCursorBegin();
  ContentsList& c = Contents();
  if (c.count) *c.count = 0;
  for (size_t i = 0; i < std::size(c.ranges); ++i) c.ranges[i] = -1;
  FieldStateRecord& field = CurrentFieldState();
  PageListState& list = PageList();
  const int current = field.pageNumber;
  // The module's own register: a list module's pages go past the shared limit.
  ProjectServices().pageNumberRegister(current);
  if (ContentsCurrentPlanOnly()) {
    CollectContentsEntries(dialog);
    PageLoadWithoutLock(current);
    DrawContentsTable();
    WaitCursorEnd();
    return;
  }
  const uint8_t kind = field.pageKind;
  const int count = list.currentCount, first = list.firstPage;
  const int counts[4] = {list.counts[0], list.counts[1], list.counts[2], list.counts[3]};
  auto collect = [&](int k, int offset) {
    field.pageKind = static_cast<uint8_t>(k);
    list.currentCount = counts[k - 1];
    list.firstPage = offset;
    CollectContentsEntries(dialog);
  };
  const ContentsSettings& w = g_work;
  if (w.allSections || w.sections[0]) collect(1, 0);
  if (w.allSections || w.sections[1]) {
    collect(2, counts[0]);
    if (w.allSections) {
      struct Summary { int kind; int text; int32_t* start; int32_t* end; };
      const Summary summaries[] = {{3, 1207, &c.ranges[0], &c.ranges[1]}, {4, 1208, &c.ranges[2], &c.ranges[3]}};
      for (const Summary& s : summaries) {
        if (counts[s.kind - 1] <= 0) continue;
        int offset = 0;
        for (int k = 0; k < s.kind - 1; ++k) offset += counts[k];
        const std::string text = ModuleString(s.text, s.kind == 3 ? "Kábelezési tervlapok"_cp : "Kábeltervlapok"_cp);
        *s.start = offset + 1;
        ContentsEntryAdd(offset + 1, text.c_str(), 0);
        if (counts[s.kind - 1] > 1) {
          *s.end = offset + counts[s.kind - 1];
          ContentsEntryAdd(*s.end, text.c_str(), 0);
        }
      }
    }
  }
  if (w.sections[2]) collect(3, counts[0] + counts[1]);
  if (w.sections[3]) collect(4, counts[0] + counts[1] + counts[2]);
  field.pageKind = kind;
  list.currentCount = count;
  list.firstPage = first;
  PageLoadWithoutLock(current);
  DrawContentsTable();
  WaitCursorEnd();
}

void DrawContentsTable() {
  ContentsList& c = Contents();
  const ContentsSettings& w = g_work;
  const int n = c.count ? std::clamp(*c.count, 0, ContentsEntriesCapacity()) : 0;
  BaseState* s = ModuleBaseState();
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  if (s) s->PasteFactors[0] = s->PasteFactors[1] = 1.0;
  const double scale = Scale();
  const double d = w.rowPitch / scale, g = w.titleHeight / scale;
  const bool range = (c.ranges[0] >= 0 && c.ranges[1] >= 0 && c.ranges[0] != c.ranges[1]) ||
                     (c.ranges[2] >= 0 && c.ranges[3] >= 0 && c.ranges[2] != c.ranges[3]);
  const std::string normal = ModuleString(1209, ""), start = ModuleString(1210, "-tól"_cp), end = ModuleString(1211, "-ig");
  double a = (range ? 18.0 : 12.0) / scale;
  if (w.autoWidth) a = d * 0.5 + TextLength(w.entryText, "888." + (range ? start : normal));
  const int page = CurrentFieldState().pageNumber;
  const ApplDllVezMu* host = ModuleHost();
  const bool gost = host && (host->SystemOptionBits & kOptionGostStandard) && host->StampArea;
  const double stampHeight = gost ? (page > 1 ? host->StampArea->FollowY : host->StampArea->FirstY) : 0.0;
  const DrawingSettings* settings = Header();
  const int fit = ContentsRowsFit(w.titleHeight, w.rowPitch, page, gost, settings ? settings->PaperHeight : 297.0,
                                  stampHeight);
  // Titles marked for translation rise so that their translations stay in the row.
  const TranslationSettings* translation = host ? host->TranslationSettingsRecord : nullptr;
  const auto raise = [&](const TextAttrib& a) {
    return translation && translation->On
               ? ContentsBaselineRaise(translation->Mode, a.translation, a.height, scale, translation->Gap)
               : 0.0;
  };
  int columns = 1, rows = 1;
  ContentsLayout(n, w.autoColumns, w.columns, fit, &columns, &rows);
  const bool construction = ConstructionStateMode();
  std::vector<double> widths(static_cast<size_t>(columns)), stateWidths(static_cast<size_t>(columns), 0.0);
  for (int i = 0; i < columns; ++i) {
    if (!w.autoWidth) {
      widths[i] = w.columnWidth / scale + a;
      continue;
    }
    double widest = 0.0, widestState = 0.0;
    for (int e = i * rows; e < std::min(n, i * rows + rows); ++e) {
      widest = std::max(widest, TextLength(w.entryText, c.entries[e].title));
      if (construction && c.entries[e].flags) widestState = std::max(widestState, TextLength(w.entryText, ContentsStateText(c.entries[e].flags)));
    }
    widths[i] = d + a + widest;
    if (widestState > 0) {
      stateWidths[i] = d * 0.5 + widestState;
      widths[i] += stateWidths[i];
    }
  }
  if (columns == 1) widths[0] = std::max(widths[0], w.rowPitch / scale * 0.5 + TextLength(w.titleText, g_title));
  double total = 0.0;
  for (double x : widths) total += x;
  const double h = rows * d + g;
  if (s) {
    s->PasteFrame[0] = 0.0;
    s->PasteFrame[1] = 0.0;
    s->PasteFrame[2] = total;
    s->PasteFrame[3] = h;
  }
  const double frame[10] = {0, 0, 0, h, total, h, total, 0, 0, 0};
  SetLine(&w.frameLine, 5, frame);
  record_write(REC_POLYLINE);
  const double titleLine = h - g;
  LineWrite(w.frameLine, 0, titleLine, total, titleLine);
  TextAttrib title = w.titleText;
  title.alignment = 4;
  TextWrite(title, total / 2, h - g / 2 + raise(title), g_title);
  TextAttrib entry = w.entryText;
  entry.alignment = 3;
  TextAttrib number = entry;
  number.translation = 0;   // page numbers and state words stay as they are
  double left = 0.0;
  for (int i = 0; i < columns; ++i) {
    const double width = widths[i], stateWidth = stateWidths[i];
    if (i > 0) LineWrite(w.frameLine, left, 0, left, titleLine);
    LineWrite(w.innerLine, left + a, 0, left + a, titleLine);
    if (construction && stateWidth > 0)
      LineWrite(w.innerLine, left + width - stateWidth, 0, left + width - stateWidth, titleLine);
    const int firstEntry = i * rows, lastEntry = std::min(n, firstEntry + rows) - 1;
    for (int e = firstEntry; e <= lastEntry; ++e) {
      const int r = e - firstEntry;
      const double top = titleLine - r * d, middle = top - d / 2;
      const ContentsEntry& entryRecord = c.entries[e];
      const bool samePage = r > 0 && c.entries[e - 1].page == entryRecord.page;
      const bool rangeStart = IsRangeStart(entryRecord.page), rangeEnd = IsRangeEnd(entryRecord.page);
      if (samePage) {
        LineWrite(w.innerLine, left + a, top, left + width - stateWidth, top);
      } else {
        if (r > 0 && !rangeEnd) LineWrite(w.innerLine, left, top, left + width, top);
        char page[48];
        std::snprintf(page, sizeof page, "%-3i.%s", entryRecord.page,
                      (rangeStart ? start : rangeEnd ? end : normal).c_str());
        TextWrite(number, left + d * 0.25 + (rangeEnd ? 2.0 / scale : 0.0), middle, page);
        if (construction && stateWidth > 0 && entryRecord.flags)
          TextWrite(number, left + width - stateWidth + d * 0.25, middle, ContentsStateText(entryRecord.flags));
      }
      if (rangeEnd && r != 0) continue;
      const double y = rangeStart && e != lastEntry ? top - d : middle;
      TextWrite(entry, left + a + d * 0.25, y + raise(entry), entryRecord.title);
    }
    const int used = lastEntry - firstEntry + 1;
    if (used < rows) {
      const double bottom = titleLine - std::max(used, 0) * d;
      LineWrite(w.innerLine, left, bottom, left + width, bottom);
    }
    left += width;
  }
  DrawingDataAdress(1);
}

void ContentsSamplePaint(HWND dialog, int control) {
  if (control != kSample) return;
  ContentsList& c = Contents();
  if (!c.count) return;
  *c.count = 0;
  for (size_t i = 0; i < std::size(c.ranges); ++i) c.ranges[i] = -1;
  const std::string sample = ModuleString(kSampleText, "Minta tartalom......");
  for (int i = 1; i <= 7; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %i.", sample.c_str(), i);
    ContentsEntryAdd(i, text, 0);
  }
  DrawContentsTable();
  BlokkExamplePaint(dialog, control, 1);
  g_sampleShown = true;
}

INT_PTR CALLBACK ContentsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_changed = false;
      g_sampleShown = false;
      ShowAll(dialog);
      if (ContentsCurrentPlanOnly())
        for (int id = kAllSections; id <= kSection1 + 3; ++id) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (item->CtlID == kSample) ContentsSamplePaint(dialog, kSample);
      else CheckIncrementButton(item, (item->CtlID == kCountUp || item->CtlID == kWidthUp || item->CtlID == kTitleUp ||
                                       item->CtlID == kPitchUp) ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      ContentsSettings& w = g_work;
      if (LengthCommand(dialog, id, code)) return TRUE;
      switch (id) {
        case kCount: {
          char text[16] = {};
          GetDlgItemTextA(dialog, kCount, text, sizeof text);
          const int typed = std::atoi(text);
          if (code == EN_KILLFOCUS) {
            if (typed != w.columns) {
              MessageBeep(MB_OK);
              std::snprintf(text, sizeof text, "%3i", w.columns);
              SetDlgItemTextA(dialog, kCount, text);
            }
            return TRUE;
          }
          if (code != EN_CHANGE || typed == w.columns) return TRUE;
          const int value = std::clamp(typed, 1, 5);
          if (value != typed) MessageBeep(MB_OK);
          w.columns = static_cast<int16_t>(value);
          Changed(dialog);
          return TRUE;
        }
        case kCountUp:
        case kCountDown: {
          const int next = w.columns + (id == kCountUp ? 1 : -1);
          if (next < 1 || next > 5) {
            MessageBeep(MB_OK);
            return TRUE;
          }
          w.columns = static_cast<int16_t>(next);
          char text[16];
          std::snprintf(text, sizeof text, "%3i", w.columns);
          SetDlgItemTextA(dialog, kCount, text);
          Changed(dialog);
          return TRUE;
        }
        case kAutoCountOn:
        case kAutoCountOff:
          w.autoColumns = id == kAutoCountOn;
          Changed(dialog);
          return TRUE;
        case kAutoWidthOn:
        case kAutoWidthOff:
          w.autoWidth = id == kAutoWidthOn;
          Changed(dialog);
          return TRUE;
        case kFrameLine:
          LineAttribEdit(dialog, w.frameLine);
          return TRUE;
        case kInnerLine:
          LineAttribEdit(dialog, w.innerLine);
          return TRUE;
        case kTitleAttrib:
          TextAttribEdit(dialog, w.titleText, 4);
          return TRUE;
        case kEntryAttrib:
          TextAttribEdit(dialog, w.entryText, 3);
          return TRUE;
        case kAllSections:
          w.allSections = w.allSections ? 0 : 1;
          for (size_t i = 0; i < std::size(w.sections); ++i) w.sections[i] = 0;
          ShowAll(dialog);
          Changed(dialog);
          return TRUE;
        case kSection1:
        case kSection1 + 1:
        case kSection1 + 2:
        case kSection1 + 3:
          w.sections[id - kSection1] = w.sections[id - kSection1] ? 0 : 1;
          w.allSections = 0;
          ShowAll(dialog);
          Changed(dialog);
          return TRUE;
        case kHelp: {
          char help[512] = {};
          SetSystemHelpName("Register", help, sizeof help);
          HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
          return TRUE;
        }
        case IDOK:
          ContentsCollect(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    case WM_HELP:
      SendMessageA(dialog, WM_COMMAND, kHelp, 0);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return TRUE;
  }
  return FALSE;
}

int32_t ContentsPlaceStep() {
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  ProcessClear();
  if (entered) {
    double angle = 0.0;
    CommandTypeChange();
    set_draw_maszk(1);
    ScreenON();
    SetTranszform(0, &point[0], &point[1], &angle);
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 1);
    ScreenOFF();
    DrawingDataAdress(1);
  }
  EnabledToolBarAll();
  return entered ? 1 : 0;
}

void ContentsTablePlaceCommand() {
  HGLOBAL handle = nullptr;
  void* block = TarvoMemLock(&handle, ContentsBlockBytes());
  if (!block) return;
  ContentsList& c = Contents();
  c.count = static_cast<int32_t*>(block);
  c.entries = reinterpret_cast<ContentsEntry*>(static_cast<uint8_t*>(block) + 4);
  PressedToolBar(kCommand);
  BaseState* s = ModuleBaseState();
  double view[4] = {}, paste[2] = {1.0, 1.0};
  LineAttrib line{};
  TextAttrib text{};
  if (s) {
    std::memcpy(view, s->ViewRect, sizeof view);
    std::memcpy(paste, s->PasteFactors, sizeof paste);
    s->PasteFactors[0] = s->PasteFactors[1] = 1.0;
    line = s->LineAttribSetting;
    text = s->TextAttribSetting;
  }
  g_work = ContentsSettingsStored();
  if (g_work.allSections)
    for (size_t i = 0; i < std::size(g_work.sections); ++i) g_work.sections[i] = 0;
  g_title[0] = '\0';
  PlanString(kTitlePlanString, g_title, sizeof g_title);
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR result =
      DialogBoxParamA(Resources(), "TartalomBox", host ? host->MainWindowHandle : nullptr, ContentsDlgProc, 0);
  if (s) {
    s->LineAttribSetting = line;
    s->TextAttribSetting = text;
    std::memcpy(s->ViewRect, view, sizeof view);
    std::memcpy(s->PasteFactors, paste, sizeof paste);
  }
  if (Stamp().perPageSettings) {
    ProjectServices().viewSet();
    ProjectServices().scrollBarsSet();
  }
  c.count = nullptr;
  c.entries = nullptr;
  TarvoMemFree(&handle);
  if (result != 1) {
    EnabledToolBarAll();
    return;
  }
  if (g_changed) {
    // The build without sections leaves the stored section flags as they are.
    if (ContentsCurrentPlanOnly()) {
      const ContentsSettings& stored = ContentsSettingsStored();
      g_work.allSections = stored.allSections;
      std::memcpy(g_work.sections, stored.sections, sizeof g_work.sections);
    }
    ContentsSettingsStored() = g_work;
    CurrentProjectSettings().changed = 1;
    ProjectStateSave(CurrentProjectSettings());
  }
  ProcessClear();
  PressedToolBar(kCommand);
  ProcessItem(Point, rubber_paste, kPlacePrompt, Resources(), 0);
  ProcessItem(ContentsPlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace modulelib
