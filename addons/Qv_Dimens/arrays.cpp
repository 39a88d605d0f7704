// The rectangular array (19081) and the polar array (19082): a dialog chooses the block
// (a point symbol, a block file, a part of the drawing or the clipboard) and the counts
// and spacings, or the radius and angles; values better taken from the drawing are
// measured by leaving the dialog for a short point command that opens it again. After OK
// the first copy follows the cursor and the click places every copy in one undo step.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "array_model.h"
#include "radius_fields.h"
#include "arc_ellipse_dialog.h"
#include "base_utils.h"
#include "block_commands.h"
#include "block_dialogs.h"
#include "block_file.h"
#include "block_place.h"
#include "clipboard.h"
#include "construction_commands.h"
#include "cp1250.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "dialog_place.h"
#include "dimens_module.h"
#include "drawing_settings_record.h"
#include "message_box.h"
#include "measurement.h"
#include "numeric_fields.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "placement_commands.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "spin_buttons.h"
#include "symbol_dialogs.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_state.h"
#include "user_transform.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

constexpr int32_t kPromptPlace = 54;
constexpr int32_t kHelpTopic = 103, kPolarHelpTopic = 104;
// MatrixGrafikBlokk saves the captured part of the drawing under this name, and
// MatrixBlokkElokeszit loads it when the dialog opens again.
constexpr char kPasteFile[] = "QvPaste.Tmp";

// Why the dialog opens: first, after a measurement (rectangular: x or y spacing, the
// angle; polar: radius, diameter, start, end, rotation, step), after a part of the drawing
// was taken.
enum PickReason : int32_t {
  kFirstOpening = 0,
  kSpacingX = 1,
  kSpacingY = 2,
  kAngle = 3,
  // The polar reasons start again from 1, so a value has a meaning only together with its dialog:
  // 1 is the x spacing in the rectangular one and the radius in the polar one.
  kRadius = 1,
  kDiameter = 2,
  kStartAngle = 3,
  kEndAngle = 4,
  kRotation = 5,
  kStepAngle = 6,
  kDrawingPart = 7
};

// What both array commands keep between their steps. The steps are plain functions without
// arguments, and the dialog is closed and opened again for measurements, so everything that must
// outlast one call stands here.
struct ArrayCommand {
  bool polar = false;
  // Set while the dialog is up, one flag for each command; ArrayCommandStart refuses a second
  // opening.
  bool open = false, openPolar = false;
  // Set just before the dialog closes for a pick, and used up by the next dialog's initialisation,
  // which puts the measured value into the right field.
  int32_t reason = kFirstOpening;
  ArraySettings dialog;  // the dialog's working copy
  // The accepted values, which the placing reads. OK copies the dialog's values here, so Cancel
  // leaves them as they were.
  ArraySettings settings;
  RadiusFields radius;   // the polar dialog's radius
  // The user coordinate system while the first copy's rubber band shows it turned.
  int32_t savedOrthoOn = 0;
  double savedOrthoAngle = 0;
  // The two saved values count only while this is true.
  bool orthoSaved = false;
};

ArrayCommand g_Array;

// The five block-capture option words and the place-on-active-layer option of the host,
// in the order of the "MatrixBlokk" state.
int32_t* HostOption(int32_t i) {
  // The pointers lead into the host's own record, so writing through them changes the host's
  // options. i must be from 0 to 5; it is not checked.
  ApplDllVezMu* h = Module().host;
  int32_t* words[6] = {&h->BlokkVagas, &h->BlokkFeliratBlokkba, &h->BlokkSzimbolBlokkba, &h->BlokkBmpBlokkba,
                       &h->BlokkAdatbazisBlokkba, &h->BlockLayerPairingMode};
  return words[i];
}

// The array's own option values, in the order of HostOption and kOptionGroups. g_SavedOptions
// holds what the host had before they were put in.
int32_t g_MatrixOptions[6] = {};
int32_t g_SavedOptions[6] = {};
bool g_OptionsSaved = false;

void MatrixBlokkOptionsVissza() {
  // Makes repeated calls harmless: after the first restore, the host's words are not touched again
  // until they have been saved anew.
  if (!g_OptionsSaved) return;
  for (int32_t i = 0; i < 6; ++i) *HostOption(i) = g_SavedOptions[i];
  g_OptionsSaved = false;
}

void MatrixBlokkOptionsMent() {
  for (int32_t i = 0; i < 6; ++i) g_SavedOptions[i] = *HostOption(i);
  g_OptionsSaved = true;
  // Gives the module the way to undo the change, so that the host's options can come back even
  // when the array's own steps do not finish.
  Module().arrayOptionsRestore = MatrixBlokkOptionsVissza;
}

void MatrixBlokkOptionsBeallit() {
  // Saved only the first time. Capturing a part of the drawing and then placing it calls this
  // twice, and a second saving would take the array's options for the host's.
  if (!g_OptionsSaved) MatrixBlokkOptionsMent();
  for (int32_t i = 0; i < 6; ++i) *HostOption(i) = g_MatrixOptions[i];
}

// Joined without a separator, so the prefix has to bring its own.
std::string WorkFile() { return std::string(Module().host->WorkFolderPrefix) + kPasteFile; }

bool ValidSource(int32_t s) {
  return s == kSourceSymbol || s == kSourcePasteBuffer || s == kSourceBlockFile || s == kSourceDrawingPart ||
         s == kSourceClipboard;
}

// Divides the paste factors out of the frame or multiplies them back in. With factors of 2, a
// frame 0, 0, 20, 10 becomes 0, 0, 10, 5 when a block is chosen, and OK turns it back.
void PasteFrameScale(bool divide) {
  BaseState& s = State();
  const double fx = s.PasteFactors[0], fy = s.PasteFactors[1];
  // A factor of 0 cannot be divided out, so the frame stays as it is.
  if (divide && (fx == 0 || fy == 0)) return;
  for (int32_t i = 0; i < 4; i += 2) {
    s.PasteFrame[i] = divide ? s.PasteFrame[i] / fx : s.PasteFrame[i] * fx;
    s.PasteFrame[i + 1] = divide ? s.PasteFrame[i + 1] / fy : s.PasteFrame[i + 1] * fy;
  }
}

void SymbolIntoPaste() {
  BaseState& s = State();
  const SymbolAttrib a = s.SymbolAttribSetting;
  // The larger size is taken in all four directions, so sizes 4 and 6 give a frame from (-6,-6) to
  // (6,6) around the origin where the symbol is written.
  const double size = std::max(a.sizeX, a.sizeY);
  const double frame[4] = {-size, -size, size, size};
  std::memcpy(s.PasteFrame, frame, sizeof frame);
  const double at[2] = {0, 0}, angle = 0;
  SetSymbol(&a, at, &angle);
  record_write(REC_SYMBOL);
}

// Loads the source into the paste buffer; a load that fails falls back to the symbol.
void MatrixBlokkElokeszit(HWND dialog) {
  // A reference, so a fall back to the symbol changes the dialog's own setting. Callers therefore
  // update the source radios after this call.
  int32_t& source = g_Array.dialog.source;
  if (source != kSourceSymbol && source != kSourceBlockFile && source != kSourceDrawingPart && source != kSourceClipboard)
    return;
  // The calls up to DrawingDataAdress(1) at the end work on the paste buffer. It is emptied before
  // loading, so nothing of the former source remains.
  DrawingDataAdress(0);
  grafik_layers_clear();
  SetWriteLayer(ActiveLayerGet());
  bool loaded = false;
  if (source == kSourceBlockFile) {
    IniLastBlkFName();
    // LoadBlokkData reports success with 0.
    loaded = LoadBlokkData(Module().host->BlockPath) == 0;
  } else if (source == kSourceDrawingPart) {
    loaded = LoadBlokkData(WorkFile().c_str()) == 0;
  } else if (source == kSourceClipboard && IsDataInBaseClipboard()) {
    CopyDataFromClipboard(dialog, 0, 0);
    loaded = true;
  }
  if (source != kSourceSymbol && loaded) {
    // A base that never placed a block keeps its paste factors at 0, which would place
    // copies of no size: such a block is placed at its own size.
    BaseState& s = State();
    if (s.PasteFactors[0] == 0) s.PasteFactors[0] = 1.0;
    if (s.PasteFactors[1] == 0) s.PasteFactors[1] = 1.0;
    BlokkReteg_ParositasIni(nullptr);
    SetNewBlokkFlag(reinterpret_cast<void*>(1));
  } else {
    source = kSourceSymbol;
    // Emptied again, because a load that failed may have left some records behind.
    DrawingDataAdress(0);
    grafik_layers_clear();
    SymbolIntoPaste();
  }
  DrawingDataAdress(1);
}

void ShowLength(HWND dialog, int32_t id, double v) {
  char number[64], text[96];
  FormatNumberSafe(number, "%-9.2f", v);
  const DrawingSettings* d = Module().host->DrawingSettingsRecord;
  // The number is left-aligned in nine places and followed by at most three characters of the
  // unit: 10 with "mm" shows as "10.00    mm". Without a settings record the unit is left out.
  std::snprintf(text, sizeof text, "%s%.3s", number, d ? d->UnitText : "");
  SetDlgItemTextA(dialog, id, text);
}

void ShowAngle(HWND dialog, int32_t id, double v) { AngleFieldShow(dialog, id, v); }

// A count as the dialog fills it ("%5i.") or as a spin leaves it ("%-5i").
void ShowCount(HWND dialog, int32_t id, int32_t n, bool spun = false) {
  char text[32];
  std::snprintf(text, sizeof text, spun ? "%-5i" : "%5i.", n);
  SetDlgItemTextA(dialog, id, text);
}

double FieldValue(HWND dialog, int32_t id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

void SourceRadios(HWND dialog) {
  // Pairs of a radio button and its source. kSourcePasteBuffer has no button, so with it all four
  // are unchecked.
  static const int32_t radios[4][2] = {{65, kSourceSymbol}, {66, kSourceBlockFile}, {67, kSourceDrawingPart}, {68, kSourceClipboard}};
  for (const auto& r : radios) CheckDlgButton(dialog, r[0], g_Array.dialog.source == r[1] ? BST_CHECKED : BST_UNCHECKED);
}

void FieldsShow(HWND dialog) {
  const ArraySettings& a = g_Array.dialog;
  ShowLength(dialog, 32001, a.spacingX);
  ShowLength(dialog, 32005, a.spacingY);
  ShowCount(dialog, 19201, a.countX);
  ShowCount(dialog, 19204, a.countY);
  ShowAngle(dialog, 29022, a.angle);
}

void Preview(HWND dialog) {
  // Redraws the sample picture: the owner-drawn control 1001 answers with WM_DRAWITEM, which calls
  // BlokkExamplePaint.
  InvalidateRect(GetDlgItem(dialog, 1001), nullptr, TRUE);
  SourceRadios(dialog);
}

void PolarFieldsShow(HWND dialog) {
  ArrayCommand& c = g_Array;
  c.radius.Show(dialog);
  ShowAngle(dialog, 32009, c.dialog.startAngle);
  ShowAngle(dialog, 32013, c.dialog.endAngle);
  ShowAngle(dialog, 29022, c.dialog.angle);
  ShowAngle(dialog, 29027, c.dialog.stepAngle);
  CheckDlgButton(dialog, 19207, c.dialog.rotateCopies ? BST_CHECKED : BST_UNCHECKED);
}

void PolarDialogInit(HWND dialog) {
  ArrayCommand& c = g_Array;
  const BaseState& s = State();
  // Only a first opening loads the accepted settings. After a measurement the working copy is kept
  // and one value in it replaced, so what the user had already entered survives.
  switch (c.reason) {
    case kFirstOpening:
      c.dialog = c.settings;
      c.radius.radius = s.CurrentDistance;
      break;
    case kRadius: c.radius.radius = s.CurrentDistance; break;
    // The measured distance is the diameter here, so 50 gives a radius of 25.
    case kDiameter: c.radius.radius = s.CurrentDistance / 2; break;
    case kStartAngle: c.dialog.startAngle = s.CurrentAngle; break;
    case kEndAngle: c.dialog.endAngle = s.CurrentAngle; break;
    case kRotation: c.dialog.angle = s.CurrentAngle; break;
    case kStepAngle: c.dialog.stepAngle = s.CurrentAngle; break;
    // After a part of the drawing was taken no field changes; MatrixGrafikBlokk has already set
    // the source.
    default: break;
  }
  // Used up here, so that a later start of the command counts as a first opening again.
  c.reason = kFirstOpening;
  for (int32_t id : {32009, 32013, 29022, 29027}) {
    FillAngleCombo(GetDlgItem(dialog, id));
  }
  PolarFieldsShow(dialog);
  // Has to come before SourceRadios, because a failed load changes the source the radios show.
  MatrixBlokkElokeszit(dialog);
  SourceRadios(dialog);
  DialogBoxKozepre(Module().host->MainWindowHandle, dialog);
}

void DialogInit(HWND dialog) {
  ArrayCommand& c = g_Array;
  const BaseState& s = State();
  switch (c.reason) {
    case kFirstOpening: c.dialog = c.settings; break;
    case kSpacingX: c.dialog.spacingX = s.CurrentDistance; break;
    case kSpacingY: c.dialog.spacingY = s.CurrentDistance; break;
    case kAngle: c.dialog.angle = s.CurrentAngle; break;
    default: break;
  }
  c.reason = kFirstOpening;
  FieldsShow(dialog);
  FillAngleCombo(GetDlgItem(dialog, 29022));
  // Written a second time because the list was filled after FieldsShow; the field thus ends with
  // the current angle.
  ShowAngle(dialog, 29022, c.dialog.angle);
  MatrixBlokkElokeszit(dialog);
  SourceRadios(dialog);
  DialogBoxKozepre(Module().host->MainWindowHandle, dialog);
}

// A typed field: spacings and the angle as typed, counts only from 1 to 10000.
void FieldTyped(HWND dialog, int32_t id) {
  ArraySettings& a = g_Array.dialog;
  switch (id) {
    case 32001: a.spacingX = FieldValue(dialog, id); break;
    case 32005: a.spacingY = FieldValue(dialog, id); break;
    case 29022: a.angle = FieldValue(dialog, id); break;
    case 19201:
    case 19204: {
      const double n = FieldValue(dialog, id);
      // A count out of range is ignored and the last good one kept, so 0 or 12000 changes nothing.
      // A fraction is cut off: 3.7 counts as 3.
      if (n >= 1 && n <= kArrayCountLimit) (id == 19201 ? a.countX : a.countY) = static_cast<int32_t>(n);
      break;
    }
    default: break;
  }
}

// The spin buttons: +-0.5 for lengths and the angle, +-1 for counts (up only below 64).
bool Spin(HWND dialog, int32_t id) {
  // True tells the caller that the id was a spin button and is dealt with. The new value goes to
  // the working copy first and is then shown from there.
  ArraySettings& a = g_Array.dialog;
  switch (id) {
    case 32002: a.spacingX += 0.5; ShowLength(dialog, 32001, a.spacingX); return true;
    case 32003: a.spacingX -= 0.5; ShowLength(dialog, 32001, a.spacingX); return true;
    case 32006: a.spacingY += 0.5; ShowLength(dialog, 32005, a.spacingY); return true;
    case 32007: a.spacingY -= 0.5; ShowLength(dialog, 32005, a.spacingY); return true;
    case 29023: a.angle += 0.5; ShowAngle(dialog, 29022, a.angle); return true;
    case 29024: a.angle -= 0.5; ShowAngle(dialog, 29022, a.angle); return true;
    // The limit of 64 holds for this button alone. A typed 100 stays 100 on a click up and becomes
    // 99 on a click down.
    case 19202: if (a.countX < 64) ++a.countX; ShowCount(dialog, 19201, a.countX, true); return true;
    case 19203: if (a.countX > 1) --a.countX; ShowCount(dialog, 19201, a.countX, true); return true;
    case 19205: if (a.countY < 64) ++a.countY; ShowCount(dialog, 19204, a.countY, true); return true;
    case 19206: if (a.countY > 1) --a.countY; ShowCount(dialog, 19204, a.countY, true); return true;
    default: return false;
  }
}

bool IsUpButton(int32_t id) { return id == 19202 || id == 19205 || id == 29023 || id == 32002 || id == 32006; }

void StoredValue(HWND dialog, int32_t kind, int32_t id, int32_t field) {
  double v = 0;
  // When no value was chosen, the settings and the fields stay as they are.
  if (!MeresBufferLekerdezes(dialog, kind, &v, id)) return;
  ArraySettings& a = g_Array.dialog;
  // field names the edit control whose setting takes the value; id is only the button that was
  // pressed.
  if (field == 32001) a.spacingX = v;
  else if (field == 32005) a.spacingY = v;
  else a.angle = v;
  FieldsShow(dialog);
}

// The controls both array dialogs have: the block's source, its content options,
// Cancel and help.
INT_PTR SharedCommand(HWND dialog, int32_t id, int32_t helpTopic) {
  ArrayCommand& c = g_Array;
  switch (id) {
    case 61:
      if (SetAttribSimbol(dialog)) {
        c.dialog.source = kSourceSymbol;
        // Loads the newly chosen symbol into the paste buffer, so that the sample redrawn next
        // shows it.
        MatrixBlokkElokeszit(dialog);
        Preview(dialog);
      }
      return TRUE;
    case 62:
      if (LoadBlokkFile(dialog, 0)) {
        c.dialog.source = kSourceBlockFile;
        // Keeps the frame free of the paste factors while the dialog is open; ArrayCommandStart
        // multiplies them in again after OK.
        PasteFrameScale(true);
        Preview(dialog);
      }
      return TRUE;
    case 63:
      c.reason = kDrawingPart;
      // The capture that follows works with the host's option words, so the array's values must be
      // there before the dialog closes.
      MatrixBlokkOptionsBeallit();
      // The number given to EndDialog tells ArrayCommandStart what comes next: 0 ends the command,
      // 1 places, 2 measures a distance, 3 measures an angle and 4 captures a part of the drawing.
      EndDialog(dialog, 4);
      return TRUE;
    case 64:
      // Asked again at the click, because the clipboard may have changed since the button was last
      // enabled.
      if (!IsDataInBaseClipboard()) {
        MessageBeep(0);
        return TRUE;
      }
      CopyDataFromClipboard(dialog, 0, 0);
      PasteFrameScale(true);
      c.dialog.source = kSourceClipboard;
      Preview(dialog);
      return TRUE;
    case 29032:
      DialogBoxParamA(Module().resources, "TeruletBeallDlgBox", dialog, TeruletBeallDlgProc, 0);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case 2082:
      HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, helpTopic);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR Command(HWND dialog, int32_t id, int32_t code) {
  ArrayCommand& c = g_Array;
  // Decided by the notification before the id, so each edit of a field reaches the working copy at
  // once and a closing for a measurement loses nothing.
  if (code == EN_KILLFOCUS || code == EN_CHANGE || code == CBN_EDITCHANGE) {
    FieldTyped(dialog, id);
    return TRUE;
  }
  // At this notification the combo's edit part still holds the old text, so the chosen row is read
  // from the list.
  if (code == CBN_SELCHANGE && id == 29022) {
    const LRESULT row = SendDlgItemMessageA(dialog, 29022, CB_GETCURSEL, 0, 0);
    char text[64] = {};
    if (row >= 0) SendDlgItemMessageA(dialog, 29022, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    c.dialog.angle = qv_atof(text);
    return TRUE;
  }
  if (Spin(dialog, id)) return TRUE;
  switch (id) {
    case 32004:
    case 32008:
      // Tells the next opening which spacing the measured distance belongs to.
      c.reason = id == 32004 ? kSpacingX : kSpacingY;
      EndDialog(dialog, 2);
      return TRUE;
    case 29025:
      c.reason = kAngle;
      EndDialog(dialog, 3);
      return TRUE;
    case 32019: StoredValue(dialog, 1, id, 32001); return TRUE;
    case 32020: StoredValue(dialog, 1, id, 32005); return TRUE;
    case 29026: StoredValue(dialog, 0, id, 29022); return TRUE;
    case IDOK:
      // Reads the fields once more, so that OK accepts what they show now.
      FieldTyped(dialog, 32001);
      FieldTyped(dialog, 32005);
      FieldTyped(dialog, 19201);
      FieldTyped(dialog, 19204);
      FieldTyped(dialog, 29022);
      // The one place where the rectangular dialog's values become the accepted ones; they are
      // written to the user state at the same time.
      c.settings = c.dialog;
      ArraySettingsSync(&c.settings, 1);
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return SharedCommand(dialog, id, kHelpTopic);
  }
}

// The polar dialog's fields: radius and diameter kept in step, the four angles, the
// rotate-copies box, the spin buttons, the measurements and the stored values.
INT_PTR PolarCommand(HWND dialog, int32_t id, int32_t code) {
  ArrayCommand& c = g_Array;
  ArraySettings& a = c.dialog;
  // Ties an angle's controls, its measuring reason and its setting together. The member pointer
  // lets one loop serve the four angles.
  struct AngleField {
    int32_t edit, up, down, measure, stored, reason;
    double ArraySettings::*value;
  };
  static const AngleField kAngles[4] = {{32009, 32000, 32011, 32012, 32022, kStartAngle, &ArraySettings::startAngle},
                                        {32013, 32014, 32015, 32016, 32023, kEndAngle, &ArraySettings::endAngle},
                                        {29022, 29023, 29024, 29025, 29026, kRotation, &ArraySettings::angle},
                                        {29027, 29028, 29029, 29030, 29031, kStepAngle, &ArraySettings::stepAngle}};
  for (const AngleField& f : kAngles) {
    if (id == f.edit) {
      if (code == CBN_SELCHANGE) {
        const LRESULT row = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        char text[64] = {};
        if (row >= 0) SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        a.*f.value = qv_atof(text);
      } else if (code == CBN_EDITCHANGE || code == EN_CHANGE || code == CBN_KILLFOCUS) {
        a.*f.value = FieldValue(dialog, id);
      }
      // Also ends the other notifications of this field here, so they do not reach the radius
      // fields or the switch below.
      return TRUE;
    }
    if (id == f.up || id == f.down) {
      a.*f.value += id == f.up ? 0.5 : -0.5;
      ShowAngle(dialog, f.edit, a.*f.value);
      return TRUE;
    }
    if (id == f.measure) {
      c.reason = f.reason;
      EndDialog(dialog, 3);
      return TRUE;
    }
    if (id == f.stored) {
      double v = 0;
      // Kind 0 asks for stored angles, as in the rectangular dialog; kind 1 is used there for
      // lengths.
      if (MeresBufferLekerdezes(dialog, 0, &v, id)) {
        a.*f.value = v;
        ShowAngle(dialog, f.edit, v);
      }
      return TRUE;
    }
  }
  if (c.radius.Command(dialog, id, code)) return TRUE;
  switch (id) {
    case 19207:
      // The setting is turned over first and the box then drawn from it, so the two cannot drift
      // apart.
      a.rotateCopies = !a.rotateCopies;
      CheckDlgButton(dialog, 19207, a.rotateCopies ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case 32004:
    case 32008:
      c.reason = id == 32004 ? kRadius : kDiameter;
      EndDialog(dialog, 2);
      return TRUE;
    case IDOK: {
      // What stands in the fields counts, also when it was typed without a notice.
      for (const AngleField& f : kAngles) {
        // An empty field returns a length of 0 and keeps the value it had.
        char text[64] = {};
        if (GetDlgItemTextA(dialog, f.edit, text, sizeof text) > 0) a.*f.value = qv_atof(text);
      }
      c.radius.TakeTyped(dialog);
      // The radius is not part of ArraySettings. It travels in the base state, where
      // MatrixIvSzerkeszt reads it and the next first opening finds it again.
      State().CurrentDistance = c.radius.radius;
      c.settings = c.dialog;
      ArraySettingsSync(&c.settings, 1);
      EndDialog(dialog, 1);
      return TRUE;
    }
    default:
      return SharedCommand(dialog, id, kPolarHelpTopic);
  }
}

// Declared early because OrthoRestore compares the hook with it, while its own body calls
// OrthoRestore.
void ArrayStepsCleared();

void OrthoRestore() {
  ArrayCommand& c = g_Array;
  ApplDllVezMu* host = Module().host;
  // Taken out only when it is still this command's hook, so one that another command has set since
  // is left alone.
  if (host && host->CommandClearedHook == ArrayStepsCleared) host->CommandClearedHook = nullptr;
  Module().arrayOrthoRestore = nullptr;
  // The hooks are removed in any case, but the saved system is put back only once; a second call
  // must not overwrite what the user has set since.
  if (!c.orthoSaved) return;
  State().OrthoOn = c.savedOrthoOn;
  State().OrthoAngle = c.savedOrthoAngle;
  c.orthoSaved = false;
}

// The placing's steps went without it (another command cleared them): the user gets
// back the coordinate system the preview turned and the block-capture options the array
// replaced. The module's exit is not run here: the command that cleared the steps may be
// one of this module's own, which has just loaded the module's texts.
void ArrayStepsCleared() {
  OrthoRestore();
  MatrixBlokkOptionsVissza();
  if (Module().arrayOptionsRestore == MatrixBlokkOptionsVissza) Module().arrayOptionsRestore = nullptr;
  // A measurement broken off this way must not be taken for finished when the dialog opens next.
  g_Array.reason = kFirstOpening;
}

void MatrixElonezetSzog() {
  ArrayCommand& c = g_Array;
  BaseState& s = State();
  // Saved before the two assignments below, since OrthoRestore can bring back only what is kept
  // here.
  c.savedOrthoOn = s.OrthoOn;
  c.savedOrthoAngle = s.OrthoAngle;
  c.orthoSaved = true;
  // With the user's system on at 30 degrees, an array angle of 45 gives 75. With it off, the angle
  // left in the state is ignored and the result is 45.
  s.OrthoAngle = c.settings.angle + (s.OrthoOn ? c.savedOrthoAngle : 0);
  s.OrthoOn = 1;
  // However the command ends, the user's system comes back: the placing puts it back
  // itself, the module's exit and a clearing of the steps by another command too.
  Module().arrayOrthoRestore = OrthoRestore;
  Module().host->CommandClearedHook = ArrayStepsCleared;
}

}  // namespace

// Mode 0 reads the options and mode 1 writes them, as in ArraySettingsSync. The indexes have to
// keep the order of HostOption, because the words are copied one to one.
TARVO_EXPORT void MatrixBlokkStateSync(int32_t mode) {
  const char* group = "MatrixBlokk";
  UserState_Flag(group, "Vagas", '-', &g_MatrixOptions[0], mode, 1);
  UserState_Int(group, "FeliratBlokkba", "%i", 0, &g_MatrixOptions[1], mode, 0, 2);
  UserState_Int(group, "SzimbolBlokkba", "%i", 0, &g_MatrixOptions[2], mode, 0, 2);
  UserState_Int(group, "BmpBlokkba", "%i", 0, &g_MatrixOptions[3], mode, 0, 2);
  UserState_Int(group, "AdatbazisBlokkba", "%i", 0, &g_MatrixOptions[4], mode, 0, 2);
  UserState_Int(group, "AktivRetegre", "%i", 0, &g_MatrixOptions[5], mode, 0, 2);
}

namespace {

// The radio groups of the block-content options, each option the index in its group.
struct OptionGroup {
  int32_t first, count;
};
// One group for each option, in the order of g_MatrixOptions. The buttons of a group need
// consecutive ids, because an option's value is its distance from the first.
constexpr OptionGroup kOptionGroups[6] = {{11024, 2}, {11021, 3}, {11031, 3}, {11034, 3}, {11037, 3}, {11027, 2}};

// The range is half open: 0 to 6 covers all the groups, 0 to 2 the first two.
void OptionButtonsCheck(HWND dialog, int32_t from, int32_t to) {
  for (int32_t g = from; g < to; ++g) {
    const OptionGroup& group = kOptionGroups[g];
    CheckRadioButton(dialog, group.first, group.first + group.count - 1, group.first + g_MatrixOptions[g]);
  }
}

bool OptionClicked(HWND dialog, int32_t id) {
  for (int32_t g = 0; g < 6; ++g) {
    const OptionGroup& group = kOptionGroups[g];
    if (id < group.first || id >= group.first + group.count) continue;
    // A click on 11023 falls into the group that starts at 11021 and stores 2 as option 1.
    g_MatrixOptions[g] = id - group.first;
    CheckRadioButton(dialog, group.first, group.first + group.count - 1, id);
    return true;
  }
  return false;
}

constexpr int32_t kOptionsHelpTopic = 106;

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK TeruletBeallDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OptionButtonsCheck(dialog, 0, 6);
      return TRUE;
    case WM_PAINT:
      OptionButtonsCheck(dialog, 0, 2);
      return FALSE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, kOptionsHelpTopic);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (OptionClicked(dialog, id)) return TRUE;
      if (id == IDOK) {
        // ArrayCommandStart reads the options from the user state each time it opens a dialog, so
        // a choice must be written here to last beyond that.
        MatrixBlokkStateSync(1);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id == 2082) {
        HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, kOptionsHelpTopic);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

namespace {

// The messages both array dialogs answer alike; the polar one has its own fields.
INT_PTR ArrayDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool polar) {
  switch (message) {
    case WM_INITDIALOG:
      if (polar) PolarDialogInit(dialog);
      else DialogInit(dialog);
      return TRUE;
    case WM_COMMAND:
      return polar ? PolarCommand(dialog, LOWORD(wParam), HIWORD(wParam)) : Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == 1001) {
        BlokkExamplePaint(dialog, 1001, 1);
        return TRUE;
      }
      const int32_t id = static_cast<int32_t>(item->CtlID);
      // The two dialogs give their spin buttons different ids, so each has its own list of those
      // that count up; other owner-drawn buttons are drawn as down.
      const bool up = polar ? (id == 32002 || id == 32006 || id == 32000 || id == 32014 || id == 29023 || id == 29028)
                            : IsUpButton(id);
      CheckIncrementButton(item, up ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_PAINT:
    case WM_SETCURSOR:
      // Checked on repainting and on cursor moves, so the clipboard button follows the clipboard
      // while the dialog is open. FALSE lets the normal handling of the message go on.
      EnableWindow(GetDlgItem(dialog, 64), IsDataInBaseClipboard() ? TRUE : FALSE);
      return FALSE;
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), Module().helpPath, HH_HELP_CONTEXT, polar ? kPolarHelpTopic : kHelpTopic);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, 32000);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK BoxMatrix(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ArrayDialogMessage(dialog, message, wParam, lParam, false);
}

TARVO_EXPORT INT_PTR CALLBACK BoxMatrixIv(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ArrayDialogMessage(dialog, message, wParam, lParam, true);
}

namespace {

// Both array commands: the dialog, and by its answer the placing, a measurement or the
// taking of a part of the drawing; each of the last two opens the dialog again.
int32_t ArrayCommandStart(bool polar) {
  ArrayCommand& c = g_Array;
  // A reference to the flag of the command being started, so the two arrays do not block each
  // other.
  bool& open = polar ? c.openPolar : c.open;
  if (open) {
    BoxMessage(121);
    return 0;
  }
  c.polar = polar;
  // Read only on a fresh start. When a measurement leads back here, the accepted settings stay as
  // they are and the dialog goes on with its working copy.
  if (c.reason == kFirstOpening) {
    ArraySettingsSync(&c.settings, 0);
    // The stored number may lie within the allowed range and still name no source, 30 for
    // instance; the symbol is taken then.
    if (!ValidSource(c.settings.source)) c.settings.source = kSourceSymbol;
  }
  open = true;
  MatrixBlokkStateSync(0);
  ProcessClear();
  PressedToolBar(Module().commandId);
  ApplDllVezMu* host = Module().host;
  const INT_PTR result = polar ? DialogBoxParamA(Module().resources, "BoxMatrixIvDialog", host->MainWindowHandle,
                                                 BoxMatrixIv, 0)
                               : DialogBoxParamA(Module().resources, "BoxMatrixDialog", host->MainWindowHandle,
                                                 BoxMatrix, 0);
  CommandStepProc again = polar ? MatrixIvSzerkesztIni : MatrixSzerkesztIni;
  // Cleared as soon as the dialog has closed, because the steps queued below may come back to this
  // function.
  open = false;
  // Drops any steps left from before the dialog's answer, so the queue built below starts empty.
  ProcessClear();
  HINSTANCE res = Module().resources;
  switch (result) {
    case 1: {
      if (c.settings.source == kSourcePasteBuffer) {
        host->BlockLayerPairingMode = 0;
        BlokkReteg_ParositasIni(nullptr);
        SetNewBlokkFlag(reinterpret_cast<void*>(1));
      } else if (c.settings.source == kSourceDrawingPart) {
        // The options are put in again for the placing. When the capture has already saved the
        // host's values, those stay the saved ones.
        MatrixBlokkOptionsBeallit();
      }
      PasteFrameScale(false);
      PressedToolBar(Module().commandId);
      // Turns the user's system before the point step is queued, so that the rubber band shows the
      // first copy at the array's angle from the start.
      MatrixElonezetSzog();
      ProcessParam(1);
      ProcessItem(Point, rubber_paste, kPromptPlace, res, 0);
      ProcessItem(polar ? MatrixIvSzerkeszt : MatrixSzerkeszt, nullptr, 0, nullptr, 0);
      ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
      break;
    }
    case 2:
    case 3: {
      const bool distance = result == 2;
      PressedToolBar(distance ? 510 : 511);
      // Two points, the measurement, then the command again: its dialog opens anew, and the
      // initialisation takes CurrentDistance or CurrentAngle by the reason set before closing.
      ProcessItem(Point, nullptr, distance ? 103 : 105, nullptr, 0);
      ProcessItem(SzerkEscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(Point, RubberSingleLineThick, distance ? 104 : 106, nullptr, 0);
      ProcessItem(SzerkEscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(distance ? DistanceCountBox : AngleCountBox, nullptr, 0, nullptr, 0);
      ProcessItem(again, nullptr, 0, nullptr, 0);
      // Combined as unsigned, because 0x80000000 does not fit into a signed 32-bit number.
      host->InteractionBits =
          static_cast<int32_t>(static_cast<uint32_t>(host->InteractionBits) | (distance ? 0x80000000u : 0x40000000u));
      break;
    }
    case 4:
      // Changed for the whole capture and put back by the HivSetOldWindowPointMod step, which
      // therefore has to stay in the queue.
      SetWindowPointMod();
      ProcessParam(BLOCK_MODULE_CONTINUE);
      ProcessItem(Point, nullptr, 37, nullptr, 0);
      ProcessItem(SzerkEscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(Point, rubber_rect, 38, nullptr, 0);
      ProcessItem(SzerkEscapeCommandProcessing, nullptr, 0, nullptr, 0);
      // Runs after both corners of the rectangle are entered; the point asked for next is the one
      // that MatrixGrafikBlokk checks before it saves the block.
      ProcessItem(CreateGrafikBlokk, nullptr, 0, nullptr, 0);
      ProcessItem(Point, nullptr, 27, nullptr, 0);
      ProcessItem(SzerkEscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(HivSetOldWindowPointMod, nullptr, 0, nullptr, 0);
      ProcessItem(MatrixGrafikBlokk, nullptr, 0, nullptr, 0);
      ProcessItem(again, nullptr, 0, nullptr, 0);
      break;
    default:
      // Cancel and a dialog that could not be opened both end here, and the module is left without
      // placing anything.
      c.reason = kFirstOpening;
      DimensModulExit();
      break;
  }
  return CommandProcessing();
}

}  // namespace

TARVO_EXPORT int32_t MatrixSzerkesztIni(void) { return ArrayCommandStart(false); }
TARVO_EXPORT int32_t MatrixIvSzerkesztIni(void) { return ArrayCommandStart(true); }

// Wraps the call as a step of the queue and lets the next step run.
TARVO_EXPORT int32_t HivSetOldWindowPointMod(void) {
  SetOldWindowPointMod();
  return CommandProcessing();
}

TARVO_EXPORT int32_t MatrixGrafikBlokk(void) {
  // Without an entered point nothing is saved. The queue goes on either way to the step that opens
  // the dialog again, with the former source if the saving failed.
  if (ReadPoint() == 1) {
    MadeGrafikBlokkParam(0, 0);
    SaveBlokk_RetegValogat();
    if (SaveBlokkData(WorkFile().c_str()) == 0) g_Array.dialog.source = kSourceDrawingPart;
  }
  EnabledToolBarAll();
  return CommandProcessing();
}

namespace {

// Sources placed through BlockPlaceDraw. A symbol and the paste buffer take the other way in
// CopyPlace, which uses the buffer's records directly.
bool IsBlockSource(int32_t source) {
  return source == kSourceBlockFile || source == kSourceDrawingPart || source == kSourceClipboard;
}

// One copy of the array: a block placed as a block, the paste buffer's records on the
// active layer.
void CopyPlace(int32_t source, Pt p, double orientation) {
  if (IsBlockSource(source)) {
    BlockPlaceDraw(BlockPlaceArgs{1, p.x, p.y, orientation, 1, 1});
    return;
  }
  ApplDllVezMu* host = Module().host;
  // Kept and put back at the end, because 1 is wanted only while this copy is drawn.
  const int32_t option = host->BlockLayerPairingMode;
  host->BlockLayerPairingMode = 1;
  SetTranszform(0, &p.x, &p.y, &orientation);
  ScreenON();
  PastePlaceDraw_BlockWithLayer(1, 1, 1);
  ScreenOFF();
  // When the virtual display is on, the copy is drawn a second time for it.
  if (host->VirtualDisplayOn) {
    VirtON();
    PastePlaceDraw_BlockWithLayer(1, 1, 0);
  }
  host->BlockLayerPairingMode = option;
}

}  // namespace

TARVO_EXPORT int32_t MatrixSzerkeszt(void) {
  ArrayCommand& c = g_Array;
  // Must come before OrthoAngle is read below; otherwise the array's angle, added for the preview,
  // would turn the grid as well.
  OrthoRestore();
  const uint8_t state = ReadPoint();
  // A point step that ended with 2 or 3 places nothing, but the clean-up at the end still runs.
  if (state != 2 && state != 3) {
    const ArraySettings& a = c.settings;
    const BaseState& s = State();
    const bool userOn = s.OrthoOn != 0;
    const Pt entered = LastPoint();
    CommandTypeChange();
    DrawingDataAdress(0);
    set_draw_maszk(1);
    const double orientation = -a.angle;
    // Row by row, starting at the entered point: 3 columns and 2 rows give six copies, the first
    // with no offset.
    for (int32_t j = 0; j < a.countY; ++j)
      for (int32_t i = 0; i < a.countX; ++i)
        CopyPlace(a.source, ArrayCopyPosition(a, i, j, entered, userOn, s.OrthoAngle), orientation);
  }
  DrawingDataAdress(1);
  c.reason = kFirstOpening;
  DimensModulExit();
  return CommandProcessing();
}

TARVO_EXPORT int32_t MatrixIvSzerkeszt(void) {
  ArrayCommand& c = g_Array;
  BaseState& s = State();
  // The preview turned the user coordinate system by the rotation: the copies are placed
  // in the system the user had.
  OrthoRestore();
  // Kept in locals because the user's system is switched off during the placing; both the angles
  // below and the restoring at the end need the original values.
  const int32_t orthoOn = s.OrthoOn;
  const double orthoAngle = s.OrthoAngle;
  const uint8_t state = ReadPoint();
  if (state != 2 && state != 3) {
    const ArraySettings& a = c.settings;
    const Pt centre = LastPoint();
    const double radius = s.CurrentDistance;
    // The preparation waits for the first copy, so an array without copies, or one refused for its
    // step, leaves the drawing untouched.
    bool placing = false;
    const bool placed = ForEachPolarCopy(a, [&](double angle) {
      if (!placing) {
        placing = true;
        CommandTypeChange();
        DrawingDataAdress(0);
        set_draw_maszk(1);
        // The user's angle is already added to each position angle below; with the system still on
        // it could be applied twice.
        s.OrthoOn = 0;
      }
      // With the user's system at 30 degrees, a position angle of 0 and a radius of 10, the copy
      // stands at 30 degrees, about (8.66, 5) from the centre.
      const double t = (angle + (orthoOn ? orthoAngle : 0)) * 0.017453291681077746;
      const Pt p{centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
      // Turned the other way round, like the rectangular copies. A rotation of 15 with copies that
      // turn along gives -105 at the position angle 90.
      double orientation = -a.angle - (a.rotateCopies ? angle : 0);
      // A paste buffer copy is turned in the drawing's frame, not the user system's.
      if (!IsBlockSource(a.source) && orthoOn) orientation -= orthoAngle;
      CopyPlace(a.source, p, orientation);
    });
    if (placing) DrawingDataAdress(1);
    if (!placed)
      BaseMessageBox(Module().host->MainWindowHandle,
                     cp1250::FromUtf8("A kör alakú tömb lépésszöge olyan kicsi, hogy a másolatok sora nem érne véget: "
                                      "adjon meg nagyobb lépésszöget!").c_str(),
                     cp1250::FromUtf8("Kör alakú tömb").c_str(), MB_ICONSTOP);
  }
  // Runs whether or not a copy was placed, so the user's system is as before when the module is
  // left.
  s.OrthoOn = orthoOn;
  s.OrthoAngle = orthoAngle;
  c.reason = kFirstOpening;
  DimensModulExit();
  return CommandProcessing();
}
