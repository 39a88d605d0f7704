// The logical-node table's settings: the built-in defaults, the user settings read once
// and written back where they changed, and the limits of the values the dialog edits.
#include <cmath>
#include <cstring>

#include "cp1250.h"
#include "frame/user_settings.h"
#include "logicalnodes/logical_node_table.h"
#include "packed_field.h"
#include "stores/record_text.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace logicalnodes {

namespace {

constexpr char kSection[] = "lNodeTable";
constexpr char kRowSection[] = "lNodeTable2";
constexpr int32_t kHeaderPlanText = 269;

struct IntKey {
  const char* key;
  int32_t LnodeTableAtribb::*field;
  int32_t minimum, maximum;
};
constexpr IntKey kIntKeys[] = {{"Hasabszam", &LnodeTableAtribb::columnsAutomatic, 0, 1},
                               {"Hasabszamdb", &LnodeTableAtribb::columnCount, 1, 4},
                               {"Hasabszel", &LnodeTableAtribb::descriptionAutomatic, 0, 1},
                               {"LnodeFlag", &LnodeTableAtribb::classColumn, 0, 1},
                               {"MiddleFlag", &LnodeTableAtribb::boxCentred, 0, 1},
                               {"Numbers", &LnodeTableAtribb::descriptionLines, 1, 3},
                               {"FeatureHandling", &LnodeTableAtribb::individual, 0, 1}};
struct DoubleKey {
  const char* key;
  double LnodeTableAtribb::*field;
  double minimum, maximum;
};
constexpr DoubleKey kDoubleKeys[] = {{"HeadSize", &LnodeTableAtribb::headSize, 5, 30},
                                     {"Rowsize", &LnodeTableAtribb::rowSize, 10, 30},
                                     {"Hasabszelmm", &LnodeTableAtribb::descriptionWidth, 5, 300}};

// A field of the packed record read with its as-read copy, through locals.
template <typename T, typename Read>
void FieldRead(LnodeTableAtribb& current, LnodeTableAtribb& asRead, T LnodeTableAtribb::*field, Read read) {
  T value = PackedGet(current, field), kept = PackedGet(asRead, field);
  read(&value, &kept);
  PackedSet(current, field, value);
  PackedSet(asRead, field, kept);
}

}  // namespace

LnodeTableAtribb LogicalNodeTableDefaults() {
  LnodeTableAtribb s{};
  s.frameLine = LineAttrib{0, 0, 4};
  s.rowLine = LineAttrib{0, 0, 0};
  TextAttrib header{};
  header.alignment = 4;
  header.paperSize = 1;
  header.keepUpsideDown = 1;
  header.width = 5.0;
  header.height = 5.0;
  s.headerAttrib = header;
  TextAttrib row = header;
  row.color = 1;
  row.alignment = 3;
  row.width = 2.0;
  s.rowAttrib = row;
  s.headSize = 10.0;
  s.rowSize = 14.0;
  s.columnsAutomatic = 1;
  s.columnCount = 1;
  s.descriptionAutomatic = 1;
  s.descriptionWidth = 80.0;
  s.classColumn = 1;
  s.boxCentred = 1;
  s.descriptionLines = 2;
  RecordTextSet(s.header, "Jelmagyarázat:"_cp.c_str());
  s.individual = 0;
  return s;
}

LogicalNodeTableSettings& LogicalNodeTableState() {
  static LogicalNodeTableSettings state;
  return state;
}

void LoadLogicalNodeTableSettings() {
  LogicalNodeTableSettings& t = LogicalNodeTableState();
  if (t.loaded) return;
  t.defaults = LogicalNodeTableDefaults();
  // The plan texts give the header; without them it stays empty.
  std::memset(t.defaults.header, 0, sizeof t.defaults.header);
  PlanString(kHeaderPlanText, t.defaults.header, sizeof t.defaults.header);
  t.defaults.header[sizeof t.defaults.header - 1] = 0;
  t.current = t.asRead = t.defaults;
  LnodeTableAtribb& c = t.current;
  LnodeTableAtribb& r = t.asRead;
  for (const IntKey& k : kIntKeys)
    FieldRead(c, r, k.field, [&](int32_t* v, int32_t* s) { SettingIntRead(kSection, k.key, v, s, k.minimum, k.maximum); });
  for (const DoubleKey& k : kDoubleKeys)
    FieldRead(c, r, k.field,
              [&](double* v, double* s) { SettingDoubleRead(kSection, k.key, v, s, k.minimum, k.maximum); });
  SettingTextRead(kSection, "HeaderText", c.header, r.header, sizeof c.header);
  FieldRead(c, r, &LnodeTableAtribb::frameLine, [](LineAttrib* v, LineAttrib* s) { LineAttribSettingsRead(kSection, v, s); });
  FieldRead(c, r, &LnodeTableAtribb::rowLine, [](LineAttrib* v, LineAttrib* s) { LineAttribSettingsRead(kRowSection, v, s); });
  FieldRead(c, r, &LnodeTableAtribb::headerAttrib,
            [](TextAttrib* v, TextAttrib* s) { TextAttribSettingsRead(kSection, v, s); });
  FieldRead(c, r, &LnodeTableAtribb::rowAttrib,
            [](TextAttrib* v, TextAttrib* s) { TextAttribSettingsRead(kRowSection, v, s); });
  t.placeStyle = t.placeStyleRead = 0;
  SettingIntRead(kSection, "PlaceStyle", &t.placeStyle, &t.placeStyleRead, 0, 1);
  t.common = t.current;
  t.loaded = true;
}

void SaveLogicalNodeTableSettings() {
  LogicalNodeTableSettings& t = LogicalNodeTableState();
  if (!t.loaded) return;
  if (PackedGet(t.current, &LnodeTableAtribb::individual) == 0) t.common = t.current;
  LnodeTableAtribb& c = t.common;
  LnodeTableAtribb& r = t.asRead;
  for (const IntKey& k : kIntKeys) {
    SettingIntWrite(kSection, k.key, PackedGet(r, k.field), PackedGet(c, k.field));
    PackedSet(r, k.field, PackedGet(c, k.field));
  }
  for (const DoubleKey& k : kDoubleKeys) {
    SettingDoubleWrite(kSection, k.key, PackedGet(r, k.field), PackedGet(c, k.field));
    PackedSet(r, k.field, PackedGet(c, k.field));
  }
  SettingTextWrite(kSection, "HeaderText", r.header, c.header);
  const LineAttrib frame = r.frameLine, frameNow = c.frameLine, row = r.rowLine, rowNow = c.rowLine;
  LineAttribSettingsWrite(kSection, &frame, &frameNow);
  LineAttribSettingsWrite(kRowSection, &row, &rowNow);
  const TextAttrib header = r.headerAttrib, headerNow = c.headerAttrib, text = r.rowAttrib, textNow = c.rowAttrib;
  TextAttribSettingsWrite(kSection, &header, &headerNow);
  TextAttribSettingsWrite(kRowSection, &text, &textNow);
  r = c;
  SettingIntWrite(kSection, "PlaceStyle", t.placeStyleRead, t.placeStyle);
  t.placeStyleRead = t.placeStyle;
}

LogicalNodeTableLimits LogicalNodeTableLimitsOf(int32_t value) {
  switch (value) {
    case kTableColumnCount: return {1, 4, 1};
    case kTableDescriptionWidth: return {5, 300, 0.5};
    case kTableHeadSize: return {5, 30, 0.5};
    default: return {10, 30, 0.5};
  }
}

double LogicalNodeTableValueGet(const LnodeTableAtribb& settings, int32_t value) {
  switch (value) {
    case kTableColumnCount: return PackedGet(settings, &LnodeTableAtribb::columnCount);
    case kTableDescriptionWidth: return PackedGet(settings, &LnodeTableAtribb::descriptionWidth);
    case kTableHeadSize: return PackedGet(settings, &LnodeTableAtribb::headSize);
    default: return PackedGet(settings, &LnodeTableAtribb::rowSize);
  }
}

void LogicalNodeTableValueSet(LnodeTableAtribb& settings, int32_t value, double number) {
  switch (value) {
    case kTableColumnCount: PackedSet(settings, &LnodeTableAtribb::columnCount, static_cast<int32_t>(std::floor(number))); return;
    case kTableDescriptionWidth: PackedSet(settings, &LnodeTableAtribb::descriptionWidth, number); return;
    case kTableHeadSize: PackedSet(settings, &LnodeTableAtribb::headSize, number); return;
    default: PackedSet(settings, &LnodeTableAtribb::rowSize, number); return;
  }
}

bool LogicalNodeTableValueClamp(LnodeTableAtribb& settings, int32_t value) {
  const LogicalNodeTableLimits l = LogicalNodeTableLimitsOf(value);
  const double v = LogicalNodeTableValueGet(settings, value);
  const double clamped = std::isfinite(v) ? (v < l.minimum ? l.minimum : (v > l.maximum ? l.maximum : v)) : l.minimum;
  if (clamped == v) return false;
  LogicalNodeTableValueSet(settings, value, clamped);
  return true;
}

bool LogicalNodeTableValueStep(LnodeTableAtribb& settings, int32_t value, int32_t direction) {
  const LogicalNodeTableLimits l = LogicalNodeTableLimitsOf(value);
  const double next = LogicalNodeTableValueGet(settings, value) + direction * l.step;
  if (next < l.minimum || next > l.maximum) return false;
  LogicalNodeTableValueSet(settings, value, next);
  return true;
}

}  // namespace logicalnodes
