// The cable sign box of the plan analysis settings.
#include "settings/cable_sign_box.h"

#include <algorithm>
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
#include "stores/plan_graphics_defaults.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kPreview = 32101;
constexpr int kTextButton = 32107;
constexpr int kLineButton = 32115;
constexpr int kPlacementFirst = 32108;
// Bits 0, 2 and 4, together 21, each switch on a part of the sign. Bit 11 is their opposite, and
// CableSignFlagsCommand clears one side whenever the other is switched on.
constexpr int32_t kPartBits = 1 | 4 | 16;
constexpr int32_t kOnlyBit = 1 << 11;
// The radio buttons leave at most one of bits 5 to 7 set; none of them set stands for the first
// button, 32108.
constexpr int32_t kPlacementBits = (1 << 5) | (1 << 6) | (1 << 7);
constexpr int32_t kSideBit = 1 << 14;

// The check boxes and the bit each toggles.
struct FlagCheck {
  int control;
  int bit;
};
constexpr FlagCheck kChecks[] = {{32102, 0},  {32103, 1},  {32104, 2},  {32105, 3},  {32106, 4},
                                 {32112, 8},  {32113, 9},  {32114, 10}, {32116, 11}};

struct Working {
  int32_t flags = 0;
  TextAttrib text{};
  LineAttrib line{};
};
// The controls edit this copy, not the settings record. CableSignWriteModBoxOpen fills it before
// the dialog starts and writes it back only after OK, so Cancel has nothing to undo.
Working g_work;
SettingsAttribLoan g_loan;
char g_colourNames[3][11] = {};
bool g_colourNamesLoaded = false;

uint8_t* RecordBytes() { return SettingsRecordBytes(); }

template <typename T>
T RecordGet(int32_t offset) {
  return SettingsRecordGet<T>(offset);
}

// The Defaults button and the test that enables it both take the text attribute from here, so they
// agree on what counts as default.
TextAttrib TextDefaults() {
  TextAttrib text;
  SettingsBlockInit(text);
  return text;
}

bool Bit(int32_t flags, int bit) { return (flags >> bit) & 1; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void LineWrite(const LineAttrib& line, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
}

// Writes the text left or right of the point; the advance in drawing units.
double TextWrite(TextAttrib text, double x, double y, const char* characters, bool left) {
  // The attribute came by value, so the alignment set here does not reach the caller's copy. 5
  // lets the text end at the point, 3 lets it start there.
  text.alignment = left ? 5 : 3;
  const double position[2] = {x, y};
  SetText(&text, static_cast<int32_t>(std::strlen(characters)), position, characters);
  record_write(REC_TEXT);
  // An estimate rather than a measurement: each character counts with the full attribute width, so
  // a width of 2 and the text "28" give 4.
  return text.width * static_cast<double>(std::strlen(characters));
}

}  // namespace

// Returns the flag word as it stands after a click on the control. It touches no shared state, and
// an unknown control gives the word back unchanged, which the dialog procedure takes as nothing to
// do.
int32_t CableSignFlagsCommand(int32_t flags, int control) {
  for (const FlagCheck& c : kChecks) {
    if (c.control != control) continue;
    flags ^= 1 << c.bit;
    const bool set = Bit(flags, c.bit);
    // Switching on a part drops bit 11, and switching on bit 11 drops the parts. From flags 1,
    // control 32116 gives 2049 and then 2048; control 32102 leads back to 1. Switching a bit off
    // changes no other bit, so both sides may be clear.
    if (set && (c.bit == 0 || c.bit == 2 || c.bit == 4)) flags &= ~kOnlyBit;
    if (set && c.bit == 11) flags &= ~kPartBits;
    return flags;
  }
  if (control >= kPlacementFirst && control <= kPlacementFirst + 3) {
    flags &= ~kPlacementBits;
    // 32109 gives 5 + 1 - 1, so bit 5, and 32111 gives bit 7. 32108 adds nothing to the cleared
    // group.
    if (control > kPlacementFirst) flags |= 1 << (5 + control - kPlacementFirst - 1);
    return flags;
  }
  if (control == 32117) return flags | kSideBit;
  if (control == 32118) return flags & ~kSideBit;
  return flags;
}

bool CableSignPartOn(int32_t flags) { return (flags & kPartBits) != 0; }

int CableSignChanged() {
  // The copies were made with memcpy, so comparing raw bytes reports a difference only after an
  // edit. Returns 1 or 0.
  return g_work.flags != RecordGet<int32_t>(kCableSignFlagsOffset) ||
                 std::memcmp(&g_work.text, RecordBytes() + kCableSignTextOffset, sizeof g_work.text) != 0 ||
                 std::memcmp(&g_work.line, RecordBytes() + kCableSignLineOffset, sizeof g_work.line) != 0
             ? 1
             : 0;
}

// Derives the whole state of the dialog from g_work. It has to run after every change there, as
// the OK and Defaults buttons are enabled by comparison too.
void CableSignControlsShow(HWND dialog) {
  const int32_t flags = g_work.flags;
  for (const FlagCheck& c : kChecks) CheckDlgButton(dialog, c.control, Bit(flags, c.bit) ? BST_CHECKED : BST_UNCHECKED);
  // Bits 1 and 3 only matter while bits 0 and 2 are on, and the text attribute only with bit 4, so
  // their controls follow those bits.
  Enable(dialog, 32103, Bit(flags, 0));
  Enable(dialog, 32105, Bit(flags, 2));
  Enable(dialog, kTextButton, Bit(flags, 4));
  const bool part = CableSignPartOn(flags);
  for (int id = kPlacementFirst; id <= 32118; ++id)
    if (id != 32116) Enable(dialog, id, part);
  // Should a stored word hold several placement bits, the lowest one decides which radio button is
  // shown.
  const int placement = Bit(flags, 5) ? 1 : Bit(flags, 6) ? 2 : Bit(flags, 7) ? 3 : 0;
  CheckRadioButton(dialog, kPlacementFirst, kPlacementFirst + 3, kPlacementFirst + placement);
  CheckRadioButton(dialog, 32117, 32118, Bit(flags, 14) ? 32117 : 32118);
  Enable(dialog, IDOK, CableSignChanged() != 0);
  const TextAttrib defaults = TextDefaults();
  const LineAttrib noLine{};
  Enable(dialog, kSettingsDefaults,
         flags != 1 || std::memcmp(&g_work.text, &defaults, sizeof defaults) != 0 ||
             std::memcmp(&g_work.line, &noLine, sizeof noLine) != 0);
}

void CableSignExamplePaint(HWND dialog, int32_t controlId) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  // The names are fetched on the first paint and kept in static storage, so later paints skip the
  // string resources.
  if (!g_colourNamesLoaded) {
    const char* defaults[3] = {"Zöld"_cp.c_str(), "Piros"_cp.c_str(), "Sárga"_cp.c_str()};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(g_colourNames[i], sizeof g_colourNames[i], "%s", defaults[i]);
      char text[11] = "";
      if (LoadStringA(ModuleResourceInstance(), 2003 + i, text, i == 0 ? 10 : 11) > 0)
        std::snprintf(g_colourNames[i], sizeof g_colourNames[i], "%s", text);
    }
    g_colourNamesLoaded = true;
  }
  const int32_t flags = g_work.flags;
  // The module's scales are shared state: the example is drawn at 1.0, and the old values must be
  // put back before returning.
  const double scales[2] = {state->XScale, state->YScale};
  state->XScale = state->YScale = 1.0;
  const double frame[4] = {-45.0, -14.0, 46.0, 14.0};
  std::memcpy(state->PasteFrame, frame, sizeof frame);
  // The drawing between here and PreviewRecordsEnd goes into preview records, which ExamplePaint
  // must show before they are closed.
  PreviewRecordsBegin();
  const TextAttrib place = RecordGet<TextAttrib>(330);
  const double placeX = RecordGet<double>(382), placeY = RecordGet<double>(390);
  TextWrite(place, -35 + placeX, 10 + placeY, "+S1", false);
  TextWrite(place, -35 + placeX, -10 + placeY, "+NE", false);
  const LineAttrib outline = RecordGet<LineAttrib>(318);
  // Four points make an outline open at the bottom: up the left side, across at y 0 and down the
  // right side.
  const double box[8] = {-40, -14, -40, 0, 40, 0, 40, -14};
  SetLine(&outline, 4, box);
  record_write(REC_POLYLINE);
  const LineAttrib wire = RecordGet<LineAttrib>(446);
  const LineAttrib leader = RecordGet<LineAttrib>(550);
  const TextAttrib nameText = RecordGet<TextAttrib>(582);
  const TextAttrib coreText = RecordGet<TextAttrib>(634);
  const double leaderStart = RecordGet<double>(574);
  // Bits 6 and 7 build the sign leftwards from the wire; bit 5 or no placement bit builds it
  // rightwards.
  const bool left = Bit(flags, 6) || Bit(flags, 7);
  const bool part = CableSignPartOn(flags);
  const char* cores[3] = {"1", "2", "3"};
  for (int w = 0; w < 3; ++w) {
    // The three wires stand at x -20, 0 and 20.
    const double x = -20.0 + 20.0 * w;
    LineWrite(wire, x, -14, x, 14);
    if (Bit(flags, 10) && part) LineWrite(g_work.line, x - 0.75, -0.75, x + 0.75, 0.75);
    double along = x + leaderStart;
    const auto write = [&](const TextAttrib& text, const char* characters) {
      // Moves on by the estimated text width and a gap of 1, so the order of the write calls is
      // the order of the texts along the leader. A width of 2 and "28" move it by 5, or by -5
      // leftwards.
      along += (left ? -1 : 1) * TextWrite(text, along, 0.5, characters, left) + (left ? -1.0 : 1.0);
    };
    // The plain number gives way to the long sign of bit 0 unless bit 1 keeps both. Bits 2 and 3
    // do the same for the core number and the colour name.
    if (!(Bit(flags, 0) && !Bit(flags, 1))) write(nameText, "28");
    // Without bit 8 the long sign appears once, on the outermost wire in the writing direction:
    // the first when leftwards, the last when rightwards.
    if (Bit(flags, 0) && (Bit(flags, 8) || (left ? w == 0 : w == 2))) write(nameText, "E120V028");
    if (!(Bit(flags, 2) && !Bit(flags, 3))) write(coreText, cores[w]);
    if (Bit(flags, 2)) write(coreText, g_colourNames[w]);
    if (Bit(flags, 4)) {
      write(g_work.text, "SZAMKAtVM");
      write(g_work.text, "3x16/16mm2");
    }
    // Drawn last because its end is known only now; it runs half a unit below the text points and
    // stops one unit past the last text.
    LineWrite(leader, x + (left ? -leaderStart : leaderStart), 0, along, 0);
  }
  ExamplePaint(dialog, controlId, 0);
  PreviewRecordsEnd();
  state->XScale = scales[0];
  state->YScale = scales[1];
}

INT_PTR CableSignWriteModBoxOpen(HWND owner) {
  g_work.flags = RecordGet<int32_t>(kCableSignFlagsOffset);
  std::memcpy(&g_work.text, RecordBytes() + kCableSignTextOffset, sizeof g_work.text);
  std::memcpy(&g_work.line, RecordBytes() + kCableSignLineOffset, sizeof g_work.line);
  // The loan must be open while the dialog runs, since the attribute editors called from it use
  // it.
  SettingsAttribLoanBegin(g_loan);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "CableSignWriteModBox", owner, CableSignWriteModDlg, 0);
  SettingsAttribLoanEnd(g_loan);
  // Cancel ends here with the record untouched. If the dialog could not be created the result is
  // -1, but the copies still equal the record, so nothing is written below.
  if (result == 0) return 0;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  // Each of the three values is written and marked only if it differs, so OK without a real change
  // leaves the record unmarked.
  if (std::memcmp(&g_work.text, RecordBytes() + kCableSignTextOffset, sizeof g_work.text) != 0) {
    std::memcpy(RecordBytes() + kCableSignTextOffset, &g_work.text, sizeof g_work.text);
    SettingsRecordMark(record);
  }
  if (std::memcmp(&g_work.line, RecordBytes() + kCableSignLineOffset, sizeof g_work.line) != 0) {
    std::memcpy(RecordBytes() + kCableSignLineOffset, &g_work.line, sizeof g_work.line);
    SettingsRecordMark(record);
  }
  if (g_work.flags != RecordGet<int32_t>(kCableSignFlagsOffset)) {
    std::memcpy(RecordBytes() + kCableSignFlagsOffset, &g_work.flags, sizeof g_work.flags);
    SettingsRecordMark(record);
  }
  return result;
}

INT_PTR CALLBACK CableSignWriteModDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: CableSignControlsShow(dialog); return TRUE;
    case WM_HELP: SettingsBoxHelp(kCableSignHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == kPreview) CableSignExamplePaint(dialog, kPreview);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kSettingsHelp: SettingsBoxHelp(kCableSignHelpTopic); return TRUE;
        case kSettingsDefaults:
          g_work.text = TextDefaults();
          g_work.flags = 1;
          break;
        case kTextButton:
          // The editor works on the bytes of the working copy, so its result still depends on OK
          // in this box.
          SettingsAttribEdit(g_loan, dialog, kSettingsTextAttrib, reinterpret_cast<uint8_t*>(&g_work.text));
          break;
        case kLineButton:
          SettingsAttribEdit(g_loan, dialog, kSettingsLineAttrib, reinterpret_cast<uint8_t*>(&g_work.line));
          break;
        default: {
          const int32_t flags = CableSignFlagsCommand(g_work.flags, id);
          // An unchanged word means a foreign control or a radio button that was already chosen;
          // neither needs a redraw.
          if (flags == g_work.flags) return FALSE;
          g_work.flags = flags;
        }
      }
      CableSignControlsShow(dialog);
      InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace settings
