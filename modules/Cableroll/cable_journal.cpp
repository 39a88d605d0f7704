// The cable journal.
#include "cable_journal.h"

#include <cstdio>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "drawing_settings_record.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "kabel_plans_settings.h"
#include "line_draw.h"
#include "plans/page_progress.h"
#include "stores/project_state.h"
#include "table_layout.h"
#include "text_draw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kRussianEditionBit = 0x10000;

// The captions, in code page 1251, column by column (the last one spans the rest).
const char* const kCaptions[11][3] = {
    {"\xCF\xEE\xE7.", nullptr, nullptr},
    {"\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5", "\xEC\xEE\xED\xF2\xE0\xE6\xED\xEE\xE9 \xE5\xE4\xE8\xED\xE8\xF6\xFB", nullptr},
    {"\xCC\xE0\xF0\xEA\xE8\xF0\xEE\xE2\xEA\xE0", "\xEA\xE0\xE1\xE5\xEB\xFF", nullptr},
    {"\xC7\xE0\xE2\xEE\xE4\xF1\xEA\xE0\xFF", "\xEC\xE0\xF0\xEA\xE8\xF0\xEE\xE2\xEA\xE0", nullptr},
    {"\xCA\xEE\xEB-\xE2\xEE \xE8", "\xF1\xE5\xF7. \xE6\xE8\xEB", nullptr},
    {"\xCA\xEE\xEB-\xE2\xEE", "\xE7\xE0\xED\xFF\xF2\xFB\xF5", "\xE6\xE8\xEB"},
    {"\xCE\xF2\xEA\xF3\xE4\xE0", nullptr, nullptr},
    {"\xCA\xF3\xE4\xE0", nullptr, nullptr},
    {"\xCE\xE1\xF9\xE0\xFF", "\xE4\xEB\xE8\xED\xE0, \xEC", nullptr},
    {"\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5", nullptr, nullptr},
    {"\xC3\xF0\xE0\xF4\xE0 \xE4\xEB\xFF \xEE\xF2\xEC\xE5\xF2\xEE\xEA", "\xF1\xF2\xF0\xEE\xE8\xF2\xE5\xEB\xFC\xF1\xF2\xE2\xE0", nullptr},
};

void Write(const TextAttrib& attrib, int32_t alignment, double x, double y, const std::string& text) {
  TextAttrib a = attrib;
  a.alignment = alignment;
  TextRecordWrite(&a, x, y, 0, 0, text.c_str());
  if (TableScreenDraw()) TextDraw(3);
}

void LineOut(const LineAttrib& line, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&line, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
  if (TableScreenDraw()) LineDraw(3);
}

// The widths of columns 1-10.
void Widths(double out[10]) {
  const KabelPlansSettings& s = KabelPlans();
  const double place = s.list[kListHely].x + (s.list[kListHNev].van ? s.list[kListHNev].x : 0);
  const double w[10] = {s.list[kListSor].x,   s.list[kListMezo].x,  s.list[kListSzam].x, s.list[kListTipus].x,
                        s.list[kListSzerk].x, s.list[kListTores].x, place,               place,
                        s.list[kListHossz].x, s.list[kListMagy].x};
  for (int i = 0; i < 10; ++i) out[i] = w[i];
}

double RowLimit() {
  const JournalFrame f = JournalFrameGet();
  const double block = CurrentFieldState().pageNumber <= 1 ? f.firstBlock : f.followingBlock;
  return f.originY + 5 + 5 + KabelPlans().listAdatY + block;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

bool RussianEdition() {
  const ApplDllVezMu* host = ModuleHost();
  return host && (host->SystemOptionBits & kRussianEditionBit) != 0;
}

JournalFrame JournalFrameGet() {
  JournalFrame f;
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) {
    const DrawingSettings& d = *host->DrawingSettingsRecord;
    f.originX = d.OriginX;
    f.originY = d.OriginY;
    if (d.PaperWidth > 0) f.width = d.PaperWidth;
    if (d.PaperHeight > 0) f.height = d.PaperHeight;
  }
  const TableTitleBlockFrame frame = TableTitleBlockFrameGet();
  f.firstBlock = frame.firstBlock;
  f.leftMargin = frame.leftMargin;
  f.followingBlock = frame.followingBlock;
  return f;
}

void DrawCableJournalGrid(const LineAttrib& line, double left, double y, double width, double height) {
  LineOut(line, left, y, left + width, y);
  double w[10];
  Widths(w);
  double x = left;
  for (double column : w) {
    x += column;
    LineOut(line, x, y, x, y + height);
  }
}

double DrawCableJournalHeader(double left, double bottom, double width) {
  const KabelPlansSettings& s = KabelPlans();
  const TextAttrib& head = s.texts[kHeaderText];
  const double h = bottom + s.listHeadY / 2;
  const double d = 0.85 * head.height;
  double w[10];
  Widths(w);
  double x = left;
  for (int c = 0; c < 11; ++c) {
    const double columnWidth = c < 10 ? w[c] : left + width - x;
    const double centre = x + columnWidth / 2;
    const char* const* lines = kCaptions[c];
    const int n = lines[2] ? 3 : (lines[1] ? 2 : 1);
    const double first = n == 3 ? h + d : (n == 2 ? h + d / 2 : h);
    for (int i = 0; i < n; ++i) Write(head, head.alignment, centre, first - i * d, lines[i]);
    if (c < 10) x += w[c];
  }
  DrawCableJournalGrid(s.lines[kListHeadLine], left, bottom, width, s.listHeadY);
  return RowLimit();
}

double DrawCableJournalRow(double left, double top, double width, int32_t number, int32_t index) {
  (void)width;
  const KabelPlansSettings& s = KabelPlans();
  const cablelists::CableListRecord& r = cablelists::CableListRow(index);
  const double m = top - s.listAdatY / 2;
  double w[10];
  Widths(w);
  double x = left;
  auto centred = [&](int c, const TextAttrib& a, const std::string& text) { Write(a, 4, x + w[c] / 2, m, text); };
  char text[64];
  std::snprintf(text, sizeof text, "%i", number);
  centred(0, s.texts[kAdatText], text);
  x += w[0];
  centred(1, s.texts[kMezoText],
          cablelists::IsCommonCableRow(r) ? Text(r.endA.fieldText, sizeof r.endA.fieldText) : Text(r.fieldText, sizeof r.fieldText));
  x += w[1];
  centred(2, s.texts[kSzamText], Text(r.designation, sizeof r.designation));
  x += w[2];
  centred(3, s.texts[kAdatText], Text(r.type, sizeof r.type));
  x += w[3];
  centred(4, s.texts[kAdatText], Text(r.construction, sizeof r.construction));
  x += w[4];
  std::snprintf(text, sizeof text, "%i", r.usedCores);
  centred(5, s.texts[kAdatText], text);
  x += w[5];
  for (const cablelists::CableEnd* end : {&r.endA, &r.endB}) {
    Write(s.texts[kAzonText], 3, x + s.list[kListHely].fx, m, Text(end->endText, sizeof end->endText));
    if (s.list[kListHNev].van)
      Write(s.texts[kNevText], 3, x + s.list[kListHely].x + s.list[kListHNev].fx, m,
            Text(end->description, sizeof end->description));
    x += w[6];
  }
  const double length = (r.lengthFlags & 1) ? r.pathLength : r.length;
  std::snprintf(text, sizeof text, "%i", static_cast<int>(length));
  centred(8, s.texts[kAdatText], text);
  x += w[8];
  Write(s.texts[kAdatText], 3, x + s.list[kListMagy].fx, m, Text(r.name, sizeof r.name));
  DrawCableJournalGrid(s.lines[kListAdatLine], left, top - s.listAdatY, width, s.listAdatY);
  return top - s.listAdatY;
}

double DrawRussianCableJournal() {
  const KabelPlansSettings& s = KabelPlans();
  const JournalFrame f = JournalFrameGet();
  const double left = f.originX + 5 + f.leftMargin;
  const double width = f.width - 5 - 5 - f.leftMargin;
  const double headerBottom = f.height + f.originY - 5 - s.listHeadY;
  double limit = DrawCableJournalHeader(left, headerBottom, width);
  double y = headerBottom;
  int32_t number = 0;
  for (int32_t i = 0; i < cablelists::CableListCount(); ++i) {
    if (!WorkerKeepRunning()) break;
    const cablelists::CableListRecord& r = cablelists::CableListRow(i);
    if (cablelists::IsOtherMaterialRow(r) || cablelists::IsErrorRow(r) || r.costCode != 0) continue;
    if (limit >= y) {
      TableNextPage();
      limit = DrawCableJournalHeader(left, headerBottom, width);
      y = headerBottom;
    }
    y = DrawCableJournalRow(left, y, width, ++number, i);
  }
  PageSaveWithProgress(CurrentFieldState().pageNumber, s.contextZiradad);
  return y;
}
