// The change-state mark boxes of the chart table settings.
#include "settings/change_state_box.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

// Offsets are bytes into the settings record. The first mark has its text attribute of 52 bytes at
// 5049, its brush of 16 at 5101 and its string of 31 at 5253. The first three marks keep their
// strings in a separate run, while the last two have all three blocks in a row, as 6284, 6336 and
// 6352 show. The option word takes the four bytes before the first mark.
const ChangeStateTable kDeviceMarkTable = {
    false, 5045, 5,
    {{5049, 5101, 5253}, {5117, 5169, 5284}, {5185, 5237, 5315}, {6284, 6336, 6352}, {13679, 13731, 13747}}};
const ChangeStateTable kCableMarkTable = {
    true, 5350, 3,
    {{5354, 5406, 5558}, {5422, 5474, 5589}, {5490, 5542, 5620}, {6383, 6435, 6451}, {13778, 13830, 13846}}};

namespace {

constexpr int kPreview = 32101;
constexpr int kTextLength = 30;
// The 30 characters and the closing zero, which is the full size of the string field in the
// record.
constexpr int kTextField = 31;
constexpr int kExplanationText = 12019;
// The extent is used both for painting and for turning the cursor position into drawing units, so
// a click lands on what is drawn there.
constexpr double kExtent[4] = {-2.0, -22.0, 122.0, 32.0};
// Row m reaches from 20 - 10m to 30 - 10m, so the centre is 25 - 10m. The bands and the hit test
// compute their edges from the same rule and must change with it.
constexpr double kRowCentre[kChangeStateMarkCount] = {25, 15, 5, -5, -15};
constexpr uint32_t kDeviceOptionDefault = 0x30C3;
constexpr uint32_t kCableOptionDefault = 0x70C3;

// The plan texts of the marks' defaults and the texts themselves, should a plan text be
// missing.
struct MarkText {
  int32_t id;
  const char* text;
};
constexpr MarkText kDeviceTexts[kChangeStateMarkCount] = {
    {201, "Új készülék!"}, {203, "Meglévő, változatlan!"}, {204, "Felhasznált, átszerelendő!"},
    {218, "Bontandó készülék!"}, {295, "Cserélendő készülék!"}};
constexpr MarkText kCableTexts[kChangeStateMarkCount] = {
    {202, "Új kábel!"}, {203, "Meglévő, változatlan!"}, {204, "Felhasznált, átszerelendő!"},
    {219, "Bontandó kábel!"}, {294, "Cserélendő kábel!"}};

constexpr int32_t kTextColours[kChangeStateMarkCount] = {2, 0, 1, 0, 2};
constexpr int32_t kFillColours[kChangeStateMarkCount] = {6, 7, 3, 4, 6};

uint32_t AllTextAndFill() {
  uint32_t all = 0;
  for (int m = 0; m < kChangeStateMarkCount; ++m) all |= kMarkTextBits[m] | kMarkFillBits[m];
  return all;
}

// The bits this box handles. InitDialog masks the stored word with them, so others are absent from
// the word that OK writes back. Row bits count only for the cable table.
uint32_t Known(const ChangeStateTable& table) {
  uint32_t known = AllTextAndFill();
  if (table.cable)
    for (uint32_t bit : kMarkRowBits) known |= bit;
  return known;
}

// Device rows cannot be switched off, nor can the first cable row; the other cable rows follow
// their row bit.
bool RowUsed(const ChangeStateTable& table, uint32_t flags, int mark) {
  return !table.cable || mark == 0 || (flags & kMarkRowBits[mark]) != 0;
}

uint8_t* Bytes() { return SettingsRecordBytes(); }

// One box's working state.
struct MarkBox {
  // The fields up to the procedure are fixed for each box; the rest changes while the dialog runs.
  // There is one static instance per box, so the same box cannot be open twice with separate
  // state.
  const ChangeStateTable* table;
  const char* templateName;
  int32_t helpTopic;
  int tipFirst;
  DLGPROC procedure;
  // The option word under edit. It reaches the record only on OK, unlike texts and attributes,
  // which are written there at once.
  uint32_t flags = 0;
  // Set while InitDialog fills the edit fields, so that the EN_CHANGE this causes is not taken for
  // typing.
  bool filling = false;
  // Stops a paint that is entered again before the first one has finished.
  bool painting = false;
  SettingsAttribLoan loan;
  ToolTipList tips = {};
};

MarkBox g_device{&kDeviceMarkTable, "SetNewAparatMod", kDeviceMarkHelpTopic, 12006, SetNewAparatModDlgProc, 0, false, false, {}, {}};
MarkBox g_cable{&kCableMarkTable, "SetNewKabelMod", kCableMarkHelpTopic, 12020, SetNewKabelModDlgProc, 0, false, false, {}, {}};
char g_explanation[18] = "";

TextAttrib MarkTextAttrib(const ChangeStateTable& table, int mark) {
  return SettingsRecordGet<TextAttrib>(table.marks[mark].text);
}

// The mark texts have a fixed alignment per table, 5 for devices and 3 for cables. The attribute
// is read, corrected and copied back whole, so the user's other choices stay.
void AlignmentForce(const ChangeStateTable& table) {
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    TextAttrib text = MarkTextAttrib(table, m);
    text.alignment = table.alignment;
    std::memcpy(Bytes() + table.marks[m].text, &text, sizeof text);
  }
}

const char* MarkCharacters(const ChangeStateTable& table, int mark) {
  return reinterpret_cast<const char*>(Bytes() + table.marks[mark].characters);
}

const char* Explanation() {
  // Loaded on first use and kept; an empty buffer means not yet loaded. The Hungarian word steps
  // in when the resource has no such string.
  if (!g_explanation[0] && LoadStringA(ModuleResourceInstance(), kExplanationText, g_explanation,
                                       sizeof g_explanation) <= 0)
    std::snprintf(g_explanation, sizeof g_explanation, "%s", "Magyarázat"_cp.c_str());
  return g_explanation;
}

// Takes the attribute by value because the measuring function wants a pointer it may write
// through.
double Width(TextAttrib text, const char* characters) {
  return TxtBefHosszUserKiszamol(&text, characters, static_cast<int32_t>(std::strlen(characters)));
}

void TextWrite(const TextAttrib& text, double x, double y, const char* characters) {
  const double position[2] = {x, y};
  SetText(&text, static_cast<int32_t>(std::strlen(characters)), position, characters);
  record_write(REC_TEXT);
}
// Takes the attribute straight from the settings record, so the sample table shows the project's
// own text settings. LineAt does the same for lines.
void TextAt(int32_t offset, double x, double y, const char* characters) {
  TextWrite(SettingsRecordGet<TextAttrib>(offset), x, y, characters);
}

void LineWrite(const LineAttrib& line, double x0, double y0, double x1, double y1) {
  const double points[4] = {x0, y0, x1, y1};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
}
void LineAt(int32_t offset, double x0, double y0, double x1, double y1) {
  LineWrite(SettingsRecordGet<LineAttrib>(offset), x0, y0, x1, y1);
}

struct SampleText {
  double x, dy;
  const char* text;
};

void DeviceTable() {
  for (double x : {0, 60, 75, 80, 90, 100, 110, 120}) LineAt(2524, x, -22, x, 32);
  for (double y : {-20, 30}) LineAt(2524, 0, y, 120, y);
  // The inner row lines start at x 80: only the four narrow columns are ruled for every mark, and
  // the columns to their left run through undivided.
  for (double y : {-10, 0, 10, 20}) LineAt(2524, 80, y, 120, y);
  // 0 the first mark line attribute, 1 the second.
  constexpr int kLineOrder[kChangeStateMarkCount][4] = {
      {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 0, 0, 0}, {1, 0, 1, 0}, {0, 0, 1, 0}};
  // Rows with four numbers are filled up with null texts, which the drawing loop skips. The x
  // values are the centres of the four columns, and dy puts a number above or below the short
  // line.
  static const SampleText kNumbers[kChangeStateMarkCount][6] = {
      {{85, 2.5, "12"}, {85, -2.5, "10"}, {105, 2.5, "8"}, {105, -2.5, "12"}, {0, 0, nullptr}, {0, 0, nullptr}},
      {{95, 2.5, "56"}, {95, -2.5, "6"}, {115, 2.5, "62"}, {115, -2.5, "8"}, {0, 0, nullptr}, {0, 0, nullptr}},
      {{95, 2.5, "44"}, {95, -2.5, "12"}, {105, 2.5, "32"}, {105, -2.5, "8"}, {115, 2.5, "68"}, {115, -2.5, "14"}},
      {{95, -2.5, "5"}, {95, 2.5, "6"}, {115, -2.5, "8"}, {115, 2.5, "12"}, {0, 0, nullptr}, {0, 0, nullptr}},
      {{85, -2.5, "22"}, {85, 2.5, "20"}, {95, -2.5, "15"}, {95, 2.5, "16"}, {115, -2.5, "18"}, {115, 2.5, "22"}}};
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    const double yc = kRowCentre[m];
    for (int i = 0; i < 4; ++i) {
      const double x = 82 + 10 * i;
      LineAt(kLineOrder[m][i] ? 2548 : 2536, x, yc, x + 6, yc);
    }
    TextAt(4240, 2, yc + 2.5, Explanation());
    char designation[8];
    std::snprintf(designation, sizeof designation, "-KS %d", m + 1);
    TextAt(2716, 62, yc, designation);
    for (const SampleText& n : kNumbers[m])
      if (n.text) TextAt(2924, n.x, yc + n.dy, n.text);
  }
}

// Draws the full grid but fills only the rows in use, so switching off a row leaves it empty
// rather than moving the others up.
void CableTable(uint32_t flags) {
  for (double x : {0, 7, 29, 46, 52, 60, 65, 70, 75, 120}) LineAt(2976, x, -22, x, 32);
  for (double y : {-20, -10, 0, 10, 20, 30}) LineAt(2976, 0, y, 120, y);
  struct Row {
    const char *serial, *designation, *from, *to, *letter, *type, *section;
  };
  static const Row kRows[kChangeStateMarkCount] = {
      {"101", "AE05V101", "+TA1T", "=AE.03+SRE", "A", "SZRMtKVM-J", "7 x 1.5"},
      {"102", "AE05V102", "+NE", "+MVTW3F", "B", "SZAMKAtVM", "4 x 240"},
      {"103", "AE05V103", "+RESK", "=AE.06+Q01", "D", "SZRMtKVM-J", "5 x 2,5"},
      {"104", "AE05V104", "+S01", "=AE.06+Q02", "C", "SZRMtKVM-J", "19 x 1,5"},
      {"105", "AE05V105", "+SR2", "=AE.08+Q03", "E", "SZAMKAtVM", "4 x 150"}};
  // The upper and lower small number of each narrow column (none where empty).
  static const char* const kSmall[kChangeStateMarkCount][3][2] = {
      {{"24", "6"}, {"24", "12"}, {"24", "14"}},
      {{nullptr, nullptr}, {"44", "2"}, {nullptr, nullptr}},
      {{"14", "10"}, {nullptr, nullptr}, {nullptr, nullptr}},
      {{nullptr, nullptr}, {nullptr, nullptr}, {"12", "16"}},
      {{"22", "2"}, {"22", "4"}, {nullptr, nullptr}}};
  constexpr double kColumn[3] = {62.75, 67.75, 72.75};
  const LineAttrib square = {0, 0, 2};
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    if (!RowUsed(kCableMarkTable, flags, m)) continue;
    const double yc = kRowCentre[m];
    const Row& r = kRows[m];
    TextAt(3012, 1, yc, r.serial);
    TextAt(3064, 8, yc, r.designation);
    TextAt(3116, 30, yc + 2.333, r.from);
    TextAt(3116, 30, yc - 2.333, r.to);
    TextAt(3168, 49, yc, r.letter);
    for (double x : {54.0, 56.0, 58.0}) {
      const double base = yc - 2.333;
      // Five points, the last equal to the first, close a square with sides of 0.5.
      const double points[10] = {x, base, x + 0.5, base, x + 0.5, base + 0.5, x, base + 0.5, x, base};
      SetLine(&square, 5, points);
      record_write(REC_POLYLINE);
    }
    TextAt(3272, 77, yc + 3.333, Explanation());
    TextAt(3220, 77, yc - 3.333, r.type);
    TextAt(3220, 104, yc - 3.333, r.section);
    for (int c = 0; c < 3; ++c) {
      if (!kSmall[m][c][0]) continue;
      // The line fits the column of 5 units: for the first one it runs from 60.5 to 64.5, between
      // the rulings at 60 and 65. The middle column takes the other line attribute.
      LineAt(c % 2 ? 3000 : 2988, kColumn[c] - 2.25, yc, kColumn[c] + 1.75, yc);
      TextAt(3324, kColumn[c], yc + 1.833, kSmall[m][c][0]);
      TextAt(3324, kColumn[c], yc - 1.833, kSmall[m][c][1]);
    }
  }
}

void PreviewPaint(HWND dialog, MarkBox& box) {
  BaseState* state = ModuleBaseState();
  // Without the base state there is nowhere to set the frame, and a nested call would disturb the
  // records being collected.
  if (!state || box.painting) return;
  box.painting = true;
  const ChangeStateTable& table = *box.table;
  std::memcpy(state->PasteFrame, kExtent, sizeof kExtent);
  PreviewRecordsBegin();
  LineAttrib border;
  // The border of the bands comes from the attribute loan, so Open must have begun the loan before
  // the first paint.
  std::memcpy(&border, box.loan.line, sizeof border);
  // Bands are recorded first, then the table, then the mark texts, going from background to
  // foreground.
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    if (!MarkShown(table, box.flags, m, kMarkFillBits[m])) continue;
    // Mark 1 gets the band from 10 to 20 around its centre 15.
    const double y0 = 20 - 10 * m;
    const double band[10] = {0, y0, 120, y0, 120, y0 + 10, 0, y0 + 10, 0, y0};
    const BrushAttrib fill = SettingsRecordGet<BrushAttrib>(table.marks[m].fill);
    SetLine(&border, 5, band);
    SetBrush(&fill);
    record_write(REC_FILLED_POLYLINE);
  }
  if (table.cable) CableTable(box.flags);
  else DeviceTable();
  for (int m = 0; m < kChangeStateMarkCount; ++m)
    if (MarkShown(table, box.flags, m, kMarkTextBits[m]))
      TextWrite(MarkTextAttrib(table, m), table.cable ? 77 : 58, kRowCentre[m], MarkCharacters(table, m));
  ExamplePaint(dialog, kPreview, 0);
  PreviewRecordsEnd();
  box.painting = false;
}

void Repaint(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE); }

// Turns a click on the preview into a press of the matching button. Text widths are measured
// afresh for each click, since text and attribute may have been edited since the last one.
void PreviewClick(HWND dialog, const MarkBox& box) {
  double x = 0, y = 0;
  if (!SettingsPreviewCursor(dialog, kPreview, kExtent, x, y)) return;
  double widths[kChangeStateMarkCount], heights[kChangeStateMarkCount];
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    const TextAttrib text = MarkTextAttrib(*box.table, m);
    widths[m] = Width(text, MarkCharacters(*box.table, m));
    heights[m] = text.height;
  }
  const int command = MarkPreviewHit(*box.table, box.flags, x, y, widths, heights);
  // Outside the table, or on a mark whose fill is off, there is nothing to edit, so the user only
  // hears a beep.
  if (command == 0) {
    MessageBeep(0);
    return;
  }
  // Posted, not sent, so the attribute editor opens after this click has been dealt with. The high
  // word is 0, as in a button's own click, and Command handles both alike.
  PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The check marks and the enabling of one mark's controls.
void MarkControlsShow(HWND dialog, const MarkBox& box, int m) {
  // A row that is off greys its controls but keeps its fill and text bits, so they come back with
  // the row.
  const bool row = RowUsed(*box.table, box.flags, m);
  const bool fill = (box.flags & kMarkFillBits[m]) != 0, text = (box.flags & kMarkTextBits[m]) != 0;
  Check(dialog, MarkFillCheck(m), fill);
  Check(dialog, MarkTextCheck(m), text);
  Enable(dialog, MarkFillCheck(m), row);
  Enable(dialog, MarkTextCheck(m), row);
  Enable(dialog, MarkFillButton(m), row && fill);
  Enable(dialog, MarkTextButton(m), row && text);
  Enable(dialog, MarkTextEdit(m), row && text);
  if (box.table->cable) Check(dialog, MarkRowCheck(m), row);
}

void InitDialog(HWND dialog, MarkBox& box) {
  const ChangeStateTable& table = *box.table;
  // Each opening starts from the stored word. If no fill or text is on, the first mark's text is
  // switched on, which is the same rule that MarkToggle keeps later.
  box.flags = SettingsRecordGet<uint32_t>(table.optionOffset) & Known(table);
  if ((box.flags & AllTextAndFill()) == 0) box.flags |= kMarkTextBits[0];
  box.filling = true;
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    SendDlgItemMessageA(dialog, MarkTextEdit(m), EM_LIMITTEXT, kTextLength, 0);
    char text[kTextField] = "";
    // The buffer is one byte longer than the copy and zeroed, so the text is closed even if the
    // record field is full.
    std::memcpy(text, MarkCharacters(table, m), kTextLength);
    SetDlgItemTextA(dialog, MarkTextEdit(m), text);
    MarkControlsShow(dialog, box, m);
  }
  // The first cable row is in use whatever its bit says, so its check box is shown but cannot be
  // changed.
  if (table.cable) Enable(dialog, MarkRowCheck(0), false);
  box.filling = false;
  SetModulRc(ModuleResourceInstance());
  // The box outlives its dialog, so the tips of an earlier opening must be dropped before new ones
  // are attached.
  box.tips = {};
  // Per mark: the fill check, the fill button, the text check and the text button.
  static const int kDeviceTips[kChangeStateMarkCount][4] = {{12010, 12008, 12009, 12007},
                                                            {12014, 12012, 12013, 12011},
                                                            {12018, 12016, 12017, 12015},
                                                            {12036, 12034, 12035, 12033},
                                                            {12044, 12042, 12043, 12041}};
  static const int kCableTips[kChangeStateMarkCount][4] = {{12024, 12022, 12023, 12021},
                                                           {12028, 12026, 12027, 12025},
                                                           {12032, 12030, 12031, 12029},
                                                           {12040, 12038, 12039, 12037},
                                                           {12048, 12046, 12047, 12045}};
  SetToolTipWindow(&box.tips, dialog, kPreview, box.tipFirst, 0);
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    const int* tips = table.cable ? kCableTips[m] : kDeviceTips[m];
    const int controls[4] = {MarkFillCheck(m), MarkFillButton(m), MarkTextCheck(m), MarkTextButton(m)};
    for (int i = 0; i < 4; ++i) SetToolTipWindow(&box.tips, dialog, controls[i], tips[i], 0);
  }
}

// Writes the typed text to the record at once, so the repaint already shows it; Open restores the
// old text if the user cancels.
void TextEdited(HWND dialog, const MarkBox& box, int m) {
  char text[kTextField + 1] = "";
  GetDlgItemTextA(dialog, MarkTextEdit(m), text, kTextField);
  text[kTextLength] = '\0';
  uint8_t* field = Bytes() + box.table->marks[m].characters;
  // Clears the whole field first, so a shorter text leaves no remains of the longer one behind its
  // closing zero.
  std::memset(field, 0, kTextField);
  std::memcpy(field, text, std::strlen(text));
  SettingsRecordMark(CurrentProjectSettings());
  Repaint(dialog);
}

// Edits the attribute in place in the record. If the editor reports no change, neither the mark
// nor the repaint is needed.
void AttributeEdit(HWND dialog, MarkBox& box, int m, bool text) {
  const ChangeStateTable& table = *box.table;
  if (!SettingsAttribEdit(box.loan, dialog, text ? kSettingsTextAttrib : kSettingsFillAttrib,
                          Bytes() + (text ? table.marks[m].text : table.marks[m].fill)))
    return;
  // The editor works on the whole text attribute, so the fixed alignment is set again afterwards.
  if (text) AlignmentForce(table);
  SettingsRecordMark(CurrentProjectSettings());
  Repaint(dialog);
}

// Returns true when the command was handled. Changes are marked as they happen, and Cancel relies
// on Open to take them back.
bool Command(HWND dialog, MarkBox& box, int id, int code) {
  const ChangeStateTable& table = *box.table;
  switch (id) {
    case IDOK: {
      const uint32_t word = box.flags;
      // Texts and attributes are in the record already; only the option word still has to be
      // stored.
      std::memcpy(Bytes() + table.optionOffset, &word, sizeof word);
      EndDialog(dialog, 1);
      return true;
    }
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(box.helpTopic); return true;
    case kPreview: (&box == &g_device ? DeviceMarkPreviewClick : CableMarkPreviewClick)(dialog); return true;
    default: break;
  }
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    if (id == MarkFillCheck(m) || id == MarkTextCheck(m)) {
      box.flags = MarkToggle(box.flags, id == MarkFillCheck(m) ? kMarkFillBits[m] : kMarkTextBits[m]);
      SettingsRecordMark(CurrentProjectSettings());
      MarkControlsShow(dialog, box, m);
      // MarkToggle may have switched on a bit of the first mark in place of the one cleared, so
      // that mark's controls are refreshed as well.
      MarkControlsShow(dialog, box, 0);
      Repaint(dialog);
      return true;
    }
    // The first row has no toggle. Row bits do not count as fill or text, so this path does not go
    // through MarkToggle.
    if (table.cable && m > 0 && id == MarkRowCheck(m)) {
      box.flags ^= kMarkRowBits[m];
      SettingsRecordMark(CurrentProjectSettings());
      MarkControlsShow(dialog, box, m);
      Repaint(dialog);
      return true;
    }
    if (id == MarkTextEdit(m)) {
      // Other notifications of the edit field, such as a change of focus, count as handled but do
      // nothing.
      if (code == EN_CHANGE && !box.filling) TextEdited(dialog, box, m);
      return true;
    }
    if (id == MarkFillButton(m) || id == MarkTextButton(m)) {
      AttributeEdit(dialog, box, m, id == MarkTextButton(m));
      return true;
    }
  }
  return false;
}

INT_PTR Procedure(MarkBox& box, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog, box); return TRUE;
    case WM_HELP: SettingsBoxHelp(box.helpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item) (&box == &g_device ? DeviceMarkPreviewPaint : CableMarkPreviewPaint)(dialog, static_cast<int>(item->CtlID));
      return TRUE;
    }
    case WM_COMMAND: return Command(dialog, box, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: {
      // Messages not handled above are offered to the tool tips, which may set the dialog result;
      // otherwise it stays FALSE.
      INT_PTR result = FALSE;
      SettingsTipMessage(box.tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}

// Runs the dialog on the live record and undoes its edits on Cancel. For this it first saves what
// the box can alter: text, brush and string of each mark, the option word and the changed flag.
INT_PTR Open(HWND owner, MarkBox& box) {
  const ChangeStateTable& table = *box.table;
  struct Kept {
    uint8_t text[52], fill[16], characters[kTextField];
  } kept[kChangeStateMarkCount];
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    std::memcpy(kept[m].text, Bytes() + table.marks[m].text, sizeof kept[m].text);
    std::memcpy(kept[m].fill, Bytes() + table.marks[m].fill, sizeof kept[m].fill);
    std::memcpy(kept[m].characters, Bytes() + table.marks[m].characters, sizeof kept[m].characters);
  }
  uint8_t option[4];
  std::memcpy(option, Bytes() + table.optionOffset, sizeof option);
  const uint8_t changed = CurrentProjectSettings().changed;
  // Comes after the saving, so Cancel also brings back the alignments as they were before the box
  // opened.
  AlignmentForce(table);
  SettingsAttribLoanBegin(box.loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), box.templateName, owner, box.procedure, 0);
  SettingsAttribLoanEnd(box.loan);
  if (result != 0) return result;
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    std::memcpy(Bytes() + table.marks[m].text, kept[m].text, sizeof kept[m].text);
    std::memcpy(Bytes() + table.marks[m].fill, kept[m].fill, sizeof kept[m].fill);
    std::memcpy(Bytes() + table.marks[m].characters, kept[m].characters, sizeof kept[m].characters);
  }
  std::memcpy(Bytes() + table.optionOffset, option, sizeof option);
  // Edits marked the record while the dialog ran. The old value goes back, so a record that was
  // already changed stays so and an unchanged one does not look edited.
  CurrentProjectSettings().changed = changed;
  return result;
}

// Fills the given record, which need not be the current one, and does not mark it as changed.
void TableDefaults(ProjectSettingsRecord& record, const ChangeStateTable& table, const MarkText* texts,
                   uint32_t option) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  std::memcpy(bytes + table.optionOffset, &option, sizeof option);
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    // Value initialisation leaves zero in the members not set below, so the stored bytes do not
    // depend on what the record held.
    TextAttrib text{};
    text.color = kTextColours[m];
    text.alignment = table.alignment;
    text.paperSize = 1;
    text.width = 1.5;
    text.height = 4.0;
    std::memcpy(bytes + table.marks[m].text, &text, sizeof text);
    // The first four marks share one brush pattern and differ in colour; the fifth has its own
    // combination.
    const BrushAttrib fill = m < 4 ? BrushAttrib{2, kFillColours[m], 11, 0} : BrushAttrib{0, kFillColours[m], 0, 0};
    std::memcpy(bytes + table.marks[m].fill, &fill, sizeof fill);
    char characters[kTextField] = "";
    PlanString(texts[m].id, characters, kTextField);
    // The built-in texts are UTF-8 while the record holds CP1250, where an accented letter takes
    // one byte: "Új kábel!" shrinks from 11 bytes to 9.
    if (!characters[0]) std::snprintf(characters, sizeof characters, "%s", cp1250::FromUtf8(texts[m].text).c_str());
    characters[kTextLength] = '\0';
    std::memset(bytes + table.marks[m].characters, 0, kTextField);
    std::memcpy(bytes + table.marks[m].characters, characters, std::strlen(characters));
  }
}

}  // namespace

void ChangeStateMarkDefaults(ProjectSettingsRecord& record) {
  TableDefaults(record, kDeviceMarkTable, kDeviceTexts, kDeviceOptionDefault);
  TableDefaults(record, kCableMarkTable, kCableTexts, kCableOptionDefault);
}

// A set bit is not enough: in the cable table the mark's row must be in use too. Painting and hit
// test share this rule, so what is not drawn cannot be clicked.
bool MarkShown(const ChangeStateTable& table, uint32_t flags, int mark, uint32_t bit) {
  return RowUsed(table, flags, mark) && (flags & bit) != 0;
}

// Keeps at least one fill or text bit on. Clearing the last one switches on the first mark's text
// instead, or its fill if that text was the one cleared.
uint32_t MarkToggle(uint32_t flags, uint32_t bit) {
  flags ^= bit;
  if ((flags & AllTextAndFill()) == 0) flags |= bit == kMarkTextBits[0] ? kMarkFillBits[0] : kMarkTextBits[0];
  return flags;
}

// Returns the id of the button that edits what lies at the point, or 0. For a cable text of width
// 40 and height 4 in row 1, the text area is x 77 to 117 and y 12.6 to 17.4: the point (80, 13)
// gives the text button, (10, 13) the fill button if the fill is shown.
int MarkPreviewHit(const ChangeStateTable& table, uint32_t flags, double x, double y,
                   const double textWidth[kChangeStateMarkCount], const double textHeight[kChangeStateMarkCount]) {
  if (x < 0 || x > 120 || y < -20 || y > 30) return 0;
  // Texts are tested before bands because they lie on top of them. A tall text may reach into the
  // next row, and where two overlap the upper mark wins.
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    const double w = textWidth[m], h = textHeight[m], yc = kRowCentre[m];
    const bool across = table.cable ? (x > 77 && x < 77 + w) : (x > 60 - w && x < 60);
    if (across && y > yc - 0.6 * h && y < yc + 0.6 * h && MarkShown(table, flags, m, kMarkTextBits[m]))
      return MarkTextButton(m);
  }
  for (int m = 0; m < kChangeStateMarkCount; ++m) {
    const double bottom = 20 - 10 * m;
    // The edges are excluded, so a point exactly on the line between two rows hits neither band.
    // The top row needs no upper limit, as y above 30 has been ruled out.
    const bool inside = m == 0 ? y > bottom : (y > bottom && y < bottom + 10);
    if (inside) return MarkShown(table, flags, m, kMarkFillBits[m]) ? MarkFillButton(m) : 0;
  }
  return 0;
}

// Any owner-drawn control of the dialog can lead here, so the id is checked before painting.
void DeviceMarkPreviewPaint(HWND dialog, int control) {
  if (control == kPreview) PreviewPaint(dialog, g_device);
}
void CableMarkPreviewPaint(HWND dialog, int control) {
  if (control == kPreview) PreviewPaint(dialog, g_cable);
}
void DeviceMarkPreviewClick(HWND dialog) { PreviewClick(dialog, g_device); }
void CableMarkPreviewClick(HWND dialog) { PreviewClick(dialog, g_cable); }

// The two boxes share all their code; these functions only bind it to the static state of one box,
// which a dialog procedure has no other way to receive here, as the dialog parameter is 0.
INT_PTR SetNewAparatModOpen(HWND owner) { return Open(owner, g_device); }
INT_PTR SetNewKabelModOpen(HWND owner) { return Open(owner, g_cable); }
INT_PTR CALLBACK SetNewAparatModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(g_device, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SetNewKabelModDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(g_cable, dialog, message, wParam, lParam);
}

}  // namespace settings
