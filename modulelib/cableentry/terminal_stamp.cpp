// The terminal stamp: its rows from the rails' connection points, the table drawn into
// the paste buffer, the settings dialog with the preview, and the placement at a point.
#include "cableentry/terminal_stamp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "cableentry/cableentry_command_ids.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "docfiles/unit_helpers.h"
#include "drawing_settings_record.h"
#include "frame/edit_values.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "cableentry/stamp_drawing.h"
#include "spin_buttons.h"
#include "stores/catalogues.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "cableentry/layout_scale.h"
#include "cableentry/dialog_point.h"
#include "undo.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

constexpr int32_t kCommand = IDM_CABLEENTRY_TERMINAL_STAMP, kPrompt = 470, kAllRails = 471, kRowsFull = 472, kDoneMessage = 114;
// The stamp's header and rail word are texts of the shell's plan-text table.
constexpr int32_t kTitleText = 8, kTerminalTitle = 9, kTypeTitle = 10, kRailTitle = 11, kRailWord = 166;
constexpr int32_t kStopIcon = 16;
// HeightShow and HeightRead reach a height's arrows as edit id + 1 (up) and edit id + 2 (down), so
// each edit and its two arrows must keep consecutive ids.
enum : int {
  kRailCombo = 10207, kFrameLine = 12019, kInnerLine = 12020, kHeaderText = 12021, kRowText = 12022,
  kHeaderEdit = 12024, kHeaderUp = 12025, kHeaderDown = 12026, kRowEdit = 12027, kRowUp = 12028, kRowDown = 12029,
  kPreview = 1673, kHelpButton = 2082,
};
// Bounds and step of both heights. The spin button calls repeat the bounds as plain 1 and 20, so a
// change here has to be made there too.
constexpr double kStep = 0.5, kLeast = 1.0, kMost = 20.0;
// The dialog's corner in the system paths record.
constexpr int32_t kPathsDialogX = 290, kOffScreenInset = 80;

// One instance serves the command, the dialog and the drawing. The rows collected while the dialog
// is open are still needed after it closes, when the stamp is drawn for placement.
struct StampState {
  int32_t selection = 0;  // kept while the module runs
  // Only the pointer is kept, so the caller's text has to live as long as the dialog can ask for
  // help.
  const char* helpFile = "";
  int32_t helpTopic = 0;
  double viewRect[4] = {};
  // A working copy of the project's settings: the dialog edits and draws from this one, and the
  // project gets it back only after OK.
  TerminalStampSettings work{};
  // `changed` decides whether OK writes the settings back; `previewDrawn` holds back repaint
  // requests until the preview has been painted once.
  bool changed = false, previewDrawn = false;
  bool placed = false;  // the dialog stands where it was kept: its moves are the user's
  std::string unit;
  TerminalStampTable rows;
  int32_t terminalCounts[kPlaceRails] = {};
};
StampState& S() {
  static StampState state;
  return state;
}

// The stamp's settings are reached by byte offset inside the project settings record, hence the
// byte view of it.
uint8_t* SettingsBytes() { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()); }

std::string ModuleText(int32_t id, const char* fallback) {
  char text[128] = "";
  std::snprintf(text, sizeof text, "%s", fallback);
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::string PlanText(int32_t id, const char* fallback) {
  char text[128] = "";
  std::snprintf(text, sizeof text, "%s", fallback);
  PlanString(id, text, sizeof text);
  return text;
}

// A project that never set the stamp's look gets readable defaults.
void SettingsDefault(TerminalStampSettings& s) {
  // Heights outside 1 to 20, an unset 0 among them, are replaced; a valid one stays as it is.
  if (s.headerHeight < kLeast || s.headerHeight > kMost) s.headerHeight = 7.0;
  if (s.rowHeight < kLeast || s.rowHeight > kMost) s.rowHeight = 5.0;
  // A text with no positive height counts as never set and is rebuilt whole, so no stray field of
  // it survives.
  for (TextAttrib* t : {&s.header, &s.rows}) {
    if (t->height > 0.0) continue;
    *t = TextAttrib{};
    t->paperSize = 1;
    t->width = 2.0;
    t->height = 2.5;
  }
  // The alignments are forced even on settings already stored, because the drawing relies on them:
  // 4 goes with the middle of a cell, 3 with a point near its left edge.
  s.header.alignment = 4;
  s.rows.alignment = 3;
}

const PlaceRecord* CurrentPlace() {
  const PlaceStore& places = Places();
  // The current place counts from 1, so 0 means none and gives null here; callers have to check
  // for it.
  const int32_t index = places.currentPlace - 1;
  if (index < 0 || static_cast<size_t>(index) >= places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(index)];
}

// `out` must hold 5 bytes: four characters and the closing zero. A terminal with its own name
// shows that name; otherwise, or with a null terminal, the running number is written.
void NumberText(char* out, const ConnectionPointEntry* terminal, int number) {
  if (terminal && terminal->nameMode > 0) {
    std::snprintf(out, 5, "%.4s", reinterpret_cast<const char*>(&terminal->sub[0].value44));
    return;
  }
  char text[16] = "";
  std::snprintf(text, sizeof text, "%-i", number);
  std::snprintf(out, 5, "%.4s", text);
}

// Has to be asked before each row is appended, since the append itself checks nothing. It also
// shows the message, so a caller that gets true should stop collecting and not ask again.
bool RowsFull() {
  if (S().rows.count < kTerminalStampRowsMost) return false;
  VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kRowsFull, "", kStopIcon, 0);
  return true;
}

}  // namespace

// Appends the rows of one rail, `r` counting from 0, to the shared table and gives 1 when the
// table is full, otherwise 0. Neighbouring terminals of one type become one row. The connection
// points file must be open and the place's field settings loaded, as both are read here.
int32_t TerminalStampRailCollect(int32_t r) {
  TerminalStampTable& t = S().rows;
  ReadFieldConnectionPoints(kConnectionPointsUnit, Places().currentPlace, r + 1);
  const ConnectionPointTable& points = ConnectionPoints();
  const int32_t count = std::clamp<int32_t>(points.count, 0, kConnectionPointsBuffer);
  const PlaceRecord* place = CurrentPlace();
  // The rail's numbering starts after this value: with a = 10 the first terminal is number 11.
  const int a = place ? place->railValue[r] : 0;
  const FieldSettingsRecord& settings = CurrentFieldSettings();
  const int limit = settings.pageValue16[0][r];
  int lastType = -1, run = 0;
  bool started = false;
  TerminalStampRow* row = nullptr;
  for (int32_t d = 0; d < count; ++d) {
    const ConnectionPointEntry& e = points.entries[d];
    // A terminal of the same type as the open row needs no work: the row's end was already set to
    // the end of the rail.
    if (started && e.typeCode == lastType) continue;
    if (RowsFull()) return 1;
    const bool free = e.inUse == -1 && e.sub[0].potential == -1;
    if (free) {
      // A free terminal of another type opens a row only while the run is within the limit, though
      // the first of a run always does, even with limit 0. With limit 1, a used A followed by free
      // B and free C gives rows A and B, and C is counted into B's range.
      if (++run > limit && run > 1) continue;
    } else {
      run = 0;
    }
    if (row && d > 0) {
      // A new row cuts the previous one back to the terminal before it. With a = 10 and d = 3 the
      // previous row ends at 13 and the new one begins at 14.
      row->last = static_cast<int16_t>(a + d);
      NumberText(row->lastText, &points.entries[d - 1], a + d);
    }
    row = &t.rows[t.count++];
    *row = TerminalStampRow{};
    row->rail = r + 1;
    row->first = static_cast<int16_t>(a + d + 1);
    NumberText(row->firstText, &e, a + d + 1);
    // Set to the rail's last terminal for now; if a further row opens, the end is moved back
    // there.
    row->last = static_cast<int16_t>(a + count);
    NumberText(row->lastText, &points.entries[count - 1], a + count);
    row->type = e.typeCode;
    lastType = e.typeCode;
    started = true;
  }
  // A rail without terminals gets no row at all, not even for its reserve.
  if (count == 0) return 0;
  const int reserve = settings.pageValue16[2][r];
  const int defaultType = settings.pageValue8[r];
  if (reserve <= 0) return 0;
  // Reserve terminals continue the numbering after the real ones. With a = 0, 12 terminals and a
  // reserve of 3, a different default type adds a row 13 to 15, while the same type stretches the
  // last row to 15.
  if (defaultType != lastType) {
    if (RowsFull()) return 1;
    TerminalStampRow& added = t.rows[t.count++];
    added = TerminalStampRow{};
    added.rail = r + 1;
    added.type = static_cast<int16_t>(defaultType);
    added.first = static_cast<int16_t>(a + count + 1);
    added.last = static_cast<int16_t>(a + count + reserve);
    // Reserve terminals have no entry in the file, so null is passed and the plain number is
    // shown.
    NumberText(added.firstText, nullptr, added.first);
    NumberText(added.lastText, nullptr, added.last);
  } else if (row) {
    row->last = static_cast<int16_t>(a + count + reserve);
    NumberText(row->lastText, nullptr, row->last);
  }
  return 0;
}

// Run once, with the file open, before the dialog fills its combo. It reads through the same
// connection point table as the row collection, so whatever that table held is replaced.
void RailTerminalCountsRead() {
  for (int32_t r = 0; r < kPlaceRails; ++r) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, Places().currentPlace, r + 1);
    S().terminalCounts[r] = std::max<int32_t>(ConnectionPoints().count, 0);
  }
}

namespace {

// Setting the text of a single-line edit sends EN_CHANGE, which comes back through HeightRead. The
// value should therefore be stored before it is shown, so that the reading finds nothing new.
void HeightShow(HWND dialog, int edit, double value) {
  char text[64] = "";
  std::snprintf(text, sizeof text, "%.2f%s", value, S().unit.c_str());
  SetDlgItemTextA(dialog, edit, text);
  SpinButtonsEnable(dialog, edit + 1, edit + 2, 1, 20, static_cast<int32_t>(value));
}

void PreviewRefresh(HWND dialog) {
  // Invalidating the owner-drawn control brings a WM_DRAWITEM, and that draws the table afresh
  // from the current rows and settings.
  if (S().previewDrawn) InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

// The item's position is its meaning: 0 is all rails, i is rail i. The same number is kept as the
// selection and passed to TerminalStampRowsCollect, so items must stay in this order.
void RailComboFill(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kRailCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const std::string all = ModuleText(kAllRails, "Minden léc........."_cp);
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(all.c_str()));
  const PlaceRecord* place = CurrentPlace();
  const std::string word = std::string("léc.."_cp), pieces = "db......";
  for (int i = 1; i <= kPlaceRails; ++i) {
    char item[128] = "";
    // The stored name may fill all 17 bytes without a closing zero, hence the bounded length.
    const std::string name = place ? std::string(place->stripName[i - 1], strnlen(place->stripName[i - 1], 17)) : "";
    // Item 1 with strip name X1, 12 terminals and a reserve of 3 reads "1 .léc..:  X1 (12+(3)
    // db......)"; `n` is where the second part is appended.
    int n = std::snprintf(item, sizeof item, "%-2i.%s:  %s", i, word.c_str(), name.c_str());
    const int count = S().terminalCounts[i - 1];
    if (count > 0)
      std::snprintf(item + n, sizeof item - static_cast<size_t>(n), " (%i+(%i) %s)", count,
                    static_cast<int>(CurrentFieldSettings().pageValue16[2][i - 1]), pieces.c_str());
    else
      std::snprintf(item + n, sizeof item - static_cast<size_t>(n), "  -");
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(S().selection), 0);
}

// The attribute dialogs edit the base's current line or text, so ours is put there first and
// fetched back only if the dialog gives 1. What was current before is overwritten;
// TerminalStampCommand restores it at the end.
void AttributeEdit(HWND dialog, int id) {
  TerminalStampSettings& w = S().work;
  bool taken = false;
  if (id == kFrameLine || id == kInnerLine) {
    LineAttrib& line = id == kFrameLine ? w.frame : w.inner;
    PutLineAttrib(&line);
    if ((taken = SetLineAttrib(dialog) == 1)) GetLineAttrib(&line);
  } else {
    TextAttrib& text = id == kHeaderText ? w.header : w.rows;
    PutTextAttrib(&text);
    if ((taken = SetTextAttrib(dialog) == 1)) {
      GetTextAttrib(&text);
      // The dialog may have changed the alignment, which the drawing needs fixed.
      text.alignment = id == kHeaderText ? 4 : 3;
    }
  }
  if (!taken) return;
  S().changed = true;
  PreviewRefresh(dialog);
}

double Height(int edit) { return edit == kHeaderEdit ? S().work.headerHeight : S().work.rowHeight; }

// Both typing and the arrows store a height through here, so the changed mark and the preview
// follow in either case.
void HeightTake(HWND dialog, int edit, double value) {
  if (edit == kHeaderEdit) S().work.headerHeight = value;
  else S().work.rowHeight = value;
  S().changed = true;
  PreviewRefresh(dialog);
}

void HeightStep(HWND dialog, int edit, double step) {
  const double next = Height(edit) + step;
  // The tiny tolerance lets a step land on a bound despite rounding. A step past it is refused,
  // not clamped: 19.8 + 0.5 beeps and stays 19.8.
  if (next < kLeast - 1e-9 || next > kMost + 1e-9) {
    MessageBeep(0);
    return;
  }
  // Stored before shown, because showing triggers EN_CHANGE and HeightRead then compares against
  // the stored value.
  HeightTake(dialog, edit, next);
  HeightShow(dialog, edit, next);
}

// While typing the value is taken clamped to its bounds; leaving the field shows it
// with the unit again.
void HeightRead(HWND dialog, int edit) {
  double read = Height(edit);
  EditDoubleUnitValidate(dialog, edit, 0, kLeast, kMost, &read);
  // An unchanged value ends here, so text written by the program itself does not mark the settings
  // as changed. The edit is not rewritten while the user types.
  if (read == Height(edit)) return;
  HeightTake(dialog, edit, read);
  SpinButtonsEnable(dialog, edit + 1, edit + 2, 1, 20, static_cast<int32_t>(read));
}

}  // namespace

INT_PTR CALLBACK TerminalStampDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StampState& s = S();
  switch (message) {
    case WM_INITDIALOG: {
      const ApplDllVezMu* host = ModuleHost();
      const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
      s.unit = d ? std::string(d->UnitText, strnlen(d->UnitText, sizeof d->UnitText)) : "";
      while (!s.unit.empty() && s.unit.back() == ' ') s.unit.pop_back();
      // The unit has to be ready before the heights are shown, as HeightShow appends it to the
      // number.
      EditDoubleUnitSet(kStep, s.unit.c_str());
      RailComboFill(dialog);
      HeightShow(dialog, kHeaderEdit, s.work.headerHeight);
      HeightShow(dialog, kRowEdit, s.work.rowHeight);
      // Collected for the selection remembered from the last opening, so that the first preview
      // already has its rows.
      TerminalStampRowsCollect(s.selection);
      DialogAtStoredPoint(dialog, kPathsDialogX, kOffScreenInset);
      // Set only after the dialog was positioned; otherwise the WM_MOVE messages of that
      // positioning would be stored as if the user had moved it.
      s.placed = true;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      switch (item->CtlID) {
        case kHeaderUp:
        case kRowUp: CheckIncrementButton(item, 1, dialog); return TRUE;
        case kHeaderDown:
        case kRowDown: CheckIncrementButton(item, -1, dialog); return TRUE;
        default:
          // Owner-drawn controls other than the four arrows are painted as the preview. The table
          // is generated again at each paint, so it shows the latest edits.
          TerminalStampDraw(s.work);
          BlokkExamplePaint(dialog, static_cast<int32_t>(item->CtlID), 1);
          s.previewDrawn = true;
          return TRUE;
      }
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: HtmlHelpA(dialog, S().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(S().helpTopic)); return TRUE;
        case kRailCombo: {
          if (code != CBN_SELCHANGE) return FALSE;
          const auto chosen = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
          // CB_GETCURSEL gives -1 when nothing is selected; kPlaceRails itself is valid because
          // item 0 stands for all rails.
          if (chosen < 0 || chosen > kPlaceRails) {
            MessageBeep(0);
            return TRUE;
          }
          s.selection = chosen;
          TerminalStampRowsCollect(chosen);
          PreviewRefresh(dialog);
          return TRUE;
        }
        case kFrameLine:
        case kInnerLine:
        case kHeaderText:
        case kRowText: AttributeEdit(dialog, id); return TRUE;
        case kHeaderEdit:
        case kRowEdit:
          if (code == EN_CHANGE) HeightRead(dialog, id);
          else if (code == EN_KILLFOCUS) HeightShow(dialog, id, Height(id));
          return TRUE;
        case kHeaderUp: HeightStep(dialog, kHeaderEdit, kStep); return TRUE;
        case kHeaderDown: HeightStep(dialog, kHeaderEdit, -kStep); return TRUE;
        case kRowUp: HeightStep(dialog, kRowEdit, kStep); return TRUE;
        case kRowDown: HeightStep(dialog, kRowEdit, -kStep); return TRUE;
        default: return FALSE;
      }
    }
    case WM_HELP: HtmlHelpA(dialog, S().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(S().helpTopic)); return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_MOVE:
      if (s.placed) DialogPointStore(dialog, kPathsDialogX);
      return FALSE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      // The state outlives the dialog, so this is cleared to keep the moves of the next opening
      // from being stored before it is positioned.
      s.placed = false;
      s.unit.clear();
      return FALSE;
    default: return FALSE;
  }
}

namespace {

// After the point: the stamp the preview drew put there as one undo step.
int32_t StampPlaceStep() {
  // Runs after the point input. The message line and the toolbar are put back whether or not a
  // point was given; only status 1 goes on to draw.
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  if (ApplDllVezMu* host = ModuleHost()) MessageLine(kDoneMessage, host->BaseResourceInstance);
  EnabledToolBarExact(kCommand);
  if (status != 1) return 0;
  CommandTypeChange();
  PasteScaleKept one(1.0);
  // Selects the drawing data the stamp was generated into; the call with 1 at the end switches
  // back, as in TerminalStampDraw. Any new exit between the two has to do the same.
  DrawingDataAdress(0);
  double x = point[0], y = point[1], angle = 0;
  SetTranszform(0, &x, &y, &angle);
  // When this first call gives 0, the data is selected again and the drawing repeated with 0 as
  // the last argument.
  if (!PastePlaceDraw(1, 1, 1)) {
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
  DrawingDataAdress(1);
  return 0;
}

}  // namespace

TerminalStampTable& TerminalStampRows() { return S().rows; }

// Starts from an empty table, since the rail collection only appends. A selection from 1 to
// kPlaceRails takes that rail; any other value takes all of them in order.
int32_t TerminalStampRowsCollect(int32_t selection) {
  S().rows.count = 0;
  if (selection >= 1 && selection <= kPlaceRails) {
    TerminalStampRailCollect(selection - 1);
    return S().rows.count;
  }
  const PlaceRecord* place = CurrentPlace();
  const bool named = place && place->kind != 0;
  for (int32_t r = 0; r < kPlaceRails; ++r) {
    // On a place whose kind is not 0, a rail name beginning with a dot leaves the rail out of the
    // full list. Choosing that rail by itself still collects it.
    if (named && place->railName[r][0] == '.') continue;
    // A full table ends the collection; the rows gathered so far are kept and drawn.
    if (TerminalStampRailCollect(r)) break;
  }
  return S().rows.count;
}

// Draws the collected rows into the paste buffer, for the preview and for the placement alike. The
// rows must be collected beforehand; with none, only the title and the column heads appear.
void TerminalStampDraw(const TerminalStampSettings& st) {
  const TerminalStampTable& t = S().rows;
  const double M = LayoutDrawingScale();
  const int n = t.count;
  // Sizes are divided by the drawing scale M. Four rows of 5 under two header bands of 7 give a
  // height of (20 + 14) / M = 34 / M.
  const double W = 95 / M, T = (n * st.rowHeight + 2 * st.headerHeight) / M, hh = st.headerHeight / M,
               rh = st.rowHeight / M;
  DrawingDataAdress(0);
  // The buffer emptied: the drawing generated before must not be placed with this one.
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  PasteScaleKept factors(1.0 / M);
  if (BaseState* s = ModuleBaseState()) {
    // The extent is left in the base as well: the command reads it back to size the frame that
    // follows the cursor.
    const double extent[4] = {0, 0, W, T};
    std::memcpy(s->PasteFrame, extent, sizeof extent);
  }
  WorkPolylineRectangle(&st.frame, 0, 0, W, T);
  WorkPolylineWrite(0, 0);
  StampLine(st.frame, 0, T - hh, W, T - hh);
  StampLine(st.frame, 0, T - 2 * hh, W, T - 2 * hh);
  // Column lines begin under the first band, because the title runs across the full width.
  StampLine(st.frame, 22 / M, T - 2 * hh, 22 / M, T - hh);
  StampLine(st.frame, 43 / M, T - 2 * hh, 43 / M, T - hh);
  if (n > 0) {
    StampLine(st.inner, 22 / M, 0, 22 / M, n * rh);
    StampLine(st.inner, 43 / M, 0, 43 / M, n * rh);
  }
  // Only the lines between rows are drawn, n - 1 of them; the outer frame closes the last row.
  for (int i = 1; i < n; ++i) StampLine(st.inner, 0, T - 2 * hh - i * rh, W, T - 2 * hh - i * rh);
  StampText(st.header, 4, W / 2, T - 0.5 * hh, PlanText(kTitleText, "Sorkapcsok"));
  StampText(st.header, 4, 11 / M, T - 1.5 * hh, PlanText(kRailTitle, "Léc"_cp));
  StampText(st.header, 4, 32.5 / M, T - 1.5 * hh, PlanText(kTerminalTitle, "Sorkapocs"));
  StampText(st.header, 4, 69 / M, T - 1.5 * hh, PlanText(kTypeTitle, "Típus, cikkszám"_cp));
  const PlaceRecord* place = CurrentPlace();
  const TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const std::string word = PlanText(kRailWord, "léc.."_cp);
  for (int j = 0; j < n; ++j) {
    const TerminalStampRow& row = t.rows[j];
    // The middle of row j, measured down from the top. With bands of 7 and rows of 5 the first
    // lies 16.5 / M below the top, the next 21.5 / M.
    const double y = T - (2 * st.headerHeight + 0.5 * st.rowHeight) / M - j * rh;
    // The rail's name stands only beside its first row. This works because the collection keeps
    // the rows of one rail together.
    if ((j == 0 || t.rows[j - 1].rail != row.rail) && place && row.rail >= 1 && row.rail <= kPlaceRails) {
      std::string shown(word);
      while (!shown.empty() && shown.back() == '.') shown.pop_back();
      StampText(st.rows, 3, 2 / M, y,
           std::string(place->stripName[row.rail - 1], strnlen(place->stripName[row.rail - 1], 17)) + " " + shown);
    }
    if (row.first == row.last) {
      StampText(st.rows, 4, 31 / M, y, row.firstText);
    } else {
      StampText(st.rows, 3, 24 / M, y, row.firstText);
      StampText(st.rows, 3, 31 / M, y, std::string(" - ") + row.lastText);
    }
    // Type codes start at 2, so code 5 is entry 3 of the terminal types. Codes outside the table
    // show a dash, and an entry with a negative first catalogue id shows a row of dots.
    const int type = row.type - 2;
    if (row.type < 2 || type >= kTerminalTypes) {
      StampText(st.rows, 3, 45 / M, y, " - ");
    } else if (types.catalogueId1[type] >= 0) {
      StampText(st.rows, 3, 45 / M, y, std::string(types.name[type], strnlen(types.name[type], 21)));
      if (types.catalogueId2[type] >= 0)
        StampText(st.rows, 3, 77 / M, y, std::string(types.article[type], strnlen(types.article[type], 21)));
    } else {
      StampText(st.rows, 3, 45 / M, y, ". . . . . . . .");
    }
  }
  DrawingDataAdress(1);
}

// Collects the settings, runs the dialog and, after OK, queues the point input and the placement.
// Each early exit has to reset the toolbar button that is pressed here.
void TerminalStampCommand(const char* helpFile, int32_t helpTopic) {
  StampState& s = S();
  s.helpFile = helpFile ? helpFile : "";
  s.helpTopic = helpTopic;
  PressedToolBar(-kCommand);
  LoadFieldSettingsRecord(Places().currentPlace);
  // Here -1 is the result that lets the command go on; any other value ends it.
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 1, 1) != -1) {
    EnabledToolBarExact(kCommand);
    return;
  }
  // Edits and defaults go into the copy, so Cancel leaves the project as it was. Defaults alone do
  // not set the changed mark, so OK without an edit does not write them either.
  std::memcpy(&s.work, SettingsBytes() + kTerminalStampSettingsAt, sizeof s.work);
  SettingsDefault(s.work);
  s.changed = false;
  s.previewDrawn = false;
  RailTerminalCountsRead();
  // The attribute dialogs work on the base's current line and text; the preview moves
  // the view.
  LineAttrib line{};
  TextAttrib text{};
  GetLineAttrib(&line);
  GetTextAttrib(&text);
  BaseState* base = ModuleBaseState();
  if (base) std::memcpy(s.viewRect, base->ViewRect, sizeof s.viewRect);
  INT_PTR result = 0;
  {
    PasteScaleKept one(1.0);
    result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsBelyegBox", ModuleMainWindow(), TerminalStampDlgProc, 0);
  }
  PutLineAttrib(&line);
  PutTextAttrib(&text);
  if (base) {
    std::memcpy(base->ViewRect, s.viewRect, sizeof s.viewRect);
    ViewSet();
    SetSrollButtom();
  }
  // Rows can be collected only up to this point. The drawing made after the dialog works from the
  // table already in memory.
  DataBaseUnitCloseQuiet(kConnectionPointsUnit);
  // Cancel and a dialog that could not be created both end up here.
  if (result != 1) {
    EnabledToolBarExact(kCommand);
    return;
  }
  if (s.changed) {
    std::memcpy(SettingsBytes() + kTerminalStampSettingsAt, &s.work, sizeof s.work);
    CurrentProjectSettings().changed = 1;
  }
  // The table the last preview drew follows the cursor.
  TerminalStampDraw(s.work);
  ProcessClear();
  PressedToolBar(-kCommand);
  // The frame was set by the drawing just made, so this has to come after it.
  if (BaseState* st = ModuleBaseState()) SetBlokkRubberSize(st->PasteFrame[0], st->PasteFrame[1], st->PasteFrame[2], st->PasteFrame[3]);
  // The steps are queued in the order they run: first the point with the stamp on the cursor, then
  // StampPlaceStep, which fetches that point.
  ProcessItem(Point, rubber_paste, kPrompt, ModuleResourceInstance(), 0);
  ProcessItem(StampPlaceStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace cableentry
