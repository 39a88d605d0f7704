// The translation set-up: the box that edits a working copy of the host's translation
// settings and hands it back when it changed.
#include "translation_setup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "qv_settings.h"
#include "settings_frame.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "translation_languages.h"

namespace {

// Translation bits.
constexpr int32_t kCarriedOut = 1, kInPlace = 2, kDirection1 = 4, kDirection2On = 8, kDirection2 = 16;
// Marking bits.
constexpr int32_t kMarkSource = 1, kSourceFrame = 2, kSourceColour = 4;
constexpr int32_t kMarkTranslated = 8, kTranslatedFrame = 16, kTranslatedColour = 32;
constexpr double kGapLimit = 10.0, kGapStep = 0.5;

// TranslationSetUp fills this from the host's record, the commands and the sub-dialogs edit it,
// and it goes back to the host after OK with a change. After Cancel the host's record is as it
// was.
TranslationSettings g_Work = {};
bool g_Filling = false;  // the box rewrites the offset itself

// One text of the box: its string id, the size handed to SettingsString with the buffer, the text
// used as fallback, and the buffer Text() answers from. A size must not exceed the 64 bytes of
// text; the largest here is 61.
struct DefaultText {
  int id;
  int size;
  const char* fallback;
  char text[64];
};
DefaultText g_Texts[] = {
    {3037, 45, "Idegen nyelvre fordítás kikapcsolva!!!......"_cp.c_str(), ""},
    {3038, 42, "Idegen nyelvre fordítás bekapcsolva......"_cp.c_str(), ""},
    {3039, 57, "Idegen nyelvre fordítás végrehajtás kikapcsolva!!!......"_cp.c_str(), ""},
    {3040, 57, "Idegen nyelvre fordítás végrehajtás bekapcsolva!!!......"_cp.c_str(), ""},
    {3041, 42, "Fordítás végrehajtás kikapcsolva!!!......"_cp.c_str(), ""},
    {3042, 42, "Fordítás végrehajtás bekapcsolva!!!......"_cp.c_str(), ""},
    {3043, 60, "A fordítandó szöveg megjelölése a rajzon kikapcsolva!......"_cp.c_str(), ""},
    {3044, 60, "A fordítandó szöveg megjelölése a rajzon bekapcsolva!......"_cp.c_str(), ""},
    {3045, 61, "A lefordított szöveg megjelölése a rajzon kikapcsolva!......"_cp.c_str(), ""},
    {3046, 61, "A lefordított szöveg megjelölése a rajzon bekapcsolva!......"_cp.c_str(), ""},
    {3031, 20, "<Nincs megadva>...."_cp.c_str(), ""},
    {3047, 20, "<Nincs értelmezve!>"_cp.c_str(), ""},
    {3048, 22, "<Nincs engedélyezve!>"_cp.c_str(), ""},
};
bool g_TextsLoaded = false;

// The first call loads the whole table and later calls only search it. The returned pointer leads
// into static storage, so callers need not copy it. An id that is not in the table gives an empty
// string.
const char* Text(int id) {
  if (!g_TextsLoaded) {
    for (DefaultText& t : g_Texts) SettingsString(t.id, t.text, t.size, t.fallback);
    g_TextsLoaded = true;
  }
  for (const DefaultText& t : g_Texts)
    if (t.id == id) return t.text;
  return "";
}

// Follows the record pointer unchecked. TranslationSetUp refuses a host without that record before
// the box opens, so any new caller needs the same check first.
const TranslationSettings& HostSettings() { return *SettingsHost()->TranslationSettingsRecord; }
// The whole record is compared byte by byte. A setting changed and then set back therefore counts
// as unchanged, and OK goes grey again.
bool Changed() { return std::memcmp(&g_Work, &HostSettings(), sizeof g_Work) != 0; }
// The box's own fonts' option: the electrical project keeps the fonts and its help.
bool ProjectOption() { return (SettingsHost()->SystemOptionBits & 1) != 0; }
bool LanguagesLoaded() {
  const DictionaryState* languages = TranslationLanguages();
  return languages && (languages->Flags & DICTIONARY_LOADED) != 0;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void EnableRange(HWND dialog, int first, int last, bool on) {
  for (int id = first; id <= last; ++id) Enable(dialog, id, on);
}
void Tick(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Radio(HWND dialog, int first, int last, int chosen) { CheckRadioButton(dialog, first, last, chosen); }

void GapShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f [mm]", g_Work.Gap);
  // Setting the text sends EN_CHANGE before the call returns. Without the flag GapTyped would read
  // the rounded text back: an offset of 1.234 is shown as 1.23 and would be stored as 1.23, so
  // that merely showing the box would count as a change.
  g_Filling = true;
  SetDlgItemTextA(dialog, 4214, text);
  g_Filling = false;
}

// The step buttons and OK after the offset changed.
void GapButtons(HWND dialog) {
  // The offset counts only while the translation is on, carried out and not put in place. Each
  // step button closes at its own end: at 10.0 button 4215 is grey while 4216 stays open.
  const bool open = g_Work.On && (g_Work.Mode & kCarriedOut) && !(g_Work.Mode & kInPlace);
  Enable(dialog, 4215, open && g_Work.Gap < kGapLimit);
  Enable(dialog, 4216, open && g_Work.Gap > -kGapLimit);
  Enable(dialog, IDOK, Changed());
}

// The slot is a reference into the working copy. A number above 7 or a slot without a font name is
// set to 0 there, so showing a font can itself make the settings differ from the host's. The range
// is tested first because the name test indexes Fonts with the slot.
void ShowFont(HWND dialog, uint8_t& slot, int faceId, int scriptId) {
  const DrawingSettings* drawing = SettingsHost()->DrawingSettingsRecord;
  if (slot > 7 || (drawing && !drawing->Fonts[slot].Name[0])) slot = 0;
  SetDlgItemTextA(dialog, faceId, drawing ? drawing->Fonts[slot].Name : "");
  SetDlgItemTextA(dialog, scriptId, SettingsHost()->FontSlotScripts[slot]);
}

void ShowLanguage(HWND dialog, uint8_t index, int id) {
  const DictionaryState* languages = TranslationLanguages();
  // The index must lie below both the count in the record and the length of the name array, as the
  // count alone would not keep the read inside ForeignName. Otherwise the "not interpreted" text
  // is shown.
  if (languages && index < languages->ForeignCount && index < DICTIONARY_MAX_FOREIGN)
    SetDlgItemTextA(dialog, id, languages->ForeignName[index]);
  else
    SetDlgItemTextA(dialog, id, Text(3047));
}

// The dictionary of the working settings as one path, when it fits a path: the names
// may come from a drawing file, unterminated or too long together.
bool DictionaryPathFits(std::string& path) {
  // strnlen stops at the end of the field, so a length equal to the field's size means that no
  // terminator was found. The last line of the function refuses such a name.
  const size_t folder = strnlen(g_Work.DictionaryFolder, sizeof g_Work.DictionaryFolder);
  const size_t name = strnlen(g_Work.DictionaryName, sizeof g_Work.DictionaryName);
  // The path is built even when it does not fit, so that the refusal message and the box can still
  // show it.
  path.assign(g_Work.DictionaryFolder, folder).append(g_Work.DictionaryName, name);
  // MAX_PATH counts the terminator too: a path of 259 characters fits and one of 260 does not.
  return folder < sizeof g_Work.DictionaryFolder && name < sizeof g_Work.DictionaryName && path.size() < MAX_PATH;
}

// Rebuilds the state of the box from g_Work: texts, ticks, open and grey controls. It runs at the
// start and after each command that returns true. It also repairs the working copy, here the
// direction bits and in ShowFont the font slots.
void Refresh(HWND dialog) {
  TranslationSettings& w = g_Work;
  // The second direction cannot be chosen while it is not enabled, and at least one direction must
  // remain. The order of the two lines matters: mode 17 (carried out, direction 2) first becomes 1
  // and then 5. The other way round it would end with no direction.
  if ((w.Mode & kDirection2) && !(w.Mode & kDirection2On)) w.Mode &= ~kDirection2;
  if (!(w.Mode & (kDirection1 | kDirection2))) w.Mode |= kDirection1;
  const bool on = w.On != 0;
  const bool carried = on && (w.Mode & kCarriedOut);

  SetDlgItemTextA(dialog, 4201, Text(on ? 3038 : 3037));
  Tick(dialog, 4201, on);
  // The main switch 4201 is not in this list, since it must stay usable to turn the translation on
  // again.
  for (int id : {4202, 4204, 4205, 4206, 4207, 4208, 4209, 4217, 4219, 4220, 4222, 4223, 4224, 4225, 4226, 4228,
                 4236, 4237})
    Enable(dialog, id, on);
  if (ProjectOption()) Enable(dialog, 4247, on);

  // With the translation off the marking is shown as off, but its bits stay in g_Work and reappear
  // when it is switched on.
  const bool source = on && (w.Marks & kMarkSource);
  EnableRange(dialog, 4238, 4240, source);
  Enable(dialog, 2001, source && (w.Marks & kSourceColour));
  Enable(dialog, 4241, source && (w.Marks & kSourceColour));
  SetDlgItemTextA(dialog, 4237, Text(source ? 3044 : 3043));
  Tick(dialog, 4237, source);
  // The frame is tested first, so it wins if a record arrives with both the frame and the colour
  // bit set. With neither bit the plain choice 4238 is shown.
  Radio(dialog, 4238, 4240, (w.Marks & kSourceFrame) ? 4239 : (w.Marks & kSourceColour) ? 4240 : 4238);

  SetDlgItemTextA(dialog, 4209, Text(carried ? 3040 : 3039));
  Tick(dialog, 4209, carried);
  EnableRange(dialog, 4210, 4212, carried);
  Enable(dialog, 4242, carried);
  Radio(dialog, 4211, 4212, (w.Mode & kInPlace) ? 4211 : 4212);

  const bool translated = carried && (w.Marks & kMarkTranslated);
  EnableRange(dialog, 4243, 4245, translated);
  Enable(dialog, 2002, translated && (w.Marks & kTranslatedColour));
  Enable(dialog, 4246, translated && (w.Marks & kTranslatedColour));
  SetDlgItemTextA(dialog, 4242, Text(translated ? 3046 : 3045));
  Tick(dialog, 4242, on && (w.Marks & kMarkTranslated));
  Radio(dialog, 4243, 4245,
        (w.Marks & kTranslatedFrame) ? 4244 : (w.Marks & kTranslatedColour) ? 4245 : 4243);

  GapShow(dialog);
  const bool gapOpen = carried && !(w.Mode & kInPlace);
  Enable(dialog, 4213, gapOpen);
  Enable(dialog, 4214, gapOpen);
  GapButtons(dialog);

  Enable(dialog, 4221, on && LanguagesLoaded());
  SetDlgItemTextA(dialog, 4218, Text(on && (w.Mode & kDirection1) ? 3042 : 3041));
  Tick(dialog, 4218, carried && (w.Mode & kDirection1));
  // Direction 1 can be switched by hand only while direction 2 is chosen as well. As the sole
  // direction it would be set again by the repair at the top of this function.
  Enable(dialog, 4218, carried && (w.Mode & kDirection2On) && (w.Mode & kDirection2));

  const bool second = on && (w.Mode & kDirection2On);
  Tick(dialog, 4228, second);
  Enable(dialog, 4227, second && carried);
  for (int id : {4229, 4230, 4232, 4233, 4234, 4235}) Enable(dialog, id, second);
  Enable(dialog, 4231, second && LanguagesLoaded());
  SetDlgItemTextA(dialog, 4227, Text(on && (w.Mode & kDirection2) ? 3042 : 3041));
  Tick(dialog, 4227, carried && (w.Mode & kDirection2));

  std::string path;
  // The answer is not needed here: the path is only displayed, and one that is too long is shown
  // as it stands.
  DictionaryPathFits(path);
  // Without a dictionary name the default path is displayed but not stored in the working copy.
  // The root C:\App gives C:\App\TarvoWin32\UserSettings\Dictionary.Dic; a backslash is added only
  // when the root lacks one.
  if (!w.DictionaryName[0]) {
    if (on) {
      path = SettingsHost()->InstallationRoot;
      if (!path.empty() && path.back() != '\\') path += '\\';
      path += "TarvoWin32\\UserSettings\\Dictionary.Dic";
    } else {
      path = Text(3031);
    }
  }
  SetDlgItemTextA(dialog, 4205, path.c_str());

  ShowFont(dialog, w.FontSlotA, 4223, 4224);
  ShowLanguage(dialog, w.LanguageA, 4220);
  // While the second direction is off its font slot and language are not looked up, so FontSlotB
  // is not corrected until the direction is enabled.
  if (second) {
    ShowFont(dialog, w.FontSlotB, 4233, 4234);
    ShowLanguage(dialog, w.LanguageB, 4230);
  } else {
    SetDlgItemTextA(dialog, 4230, Text(3048));
    SetDlgItemTextA(dialog, 4233, Text(3048));
    SetDlgItemTextA(dialog, 4234, "");
  }
  // OK is decided once more because ShowFont may have reset a slot after GapButtons made its
  // comparison.
  Enable(dialog, IDOK, Changed());
  InvalidateRect(GetDlgItem(dialog, 2001), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, 2002), nullptr, TRUE);
}

void SwitchToggled(HWND dialog) {
  std::string path;
  // The path is checked only when switching on. A refusal leaves On at 0, and the Refresh that
  // follows puts the switch back to its off look.
  if (!g_Work.On && !DictionaryPathFits(path)) {
    DictionaryPathRefuse(dialog, path);
    return;
  }
  g_Work.On = g_Work.On ? 0 : 1;
  if (g_Work.On && !LanguagesLoaded()) {
    // The language record is emptied before loading, so nothing of an earlier, incomplete content
    // remains in it. Refresh then opens the language buttons only if the loaded flag is set.
    if (DictionaryState* languages = TranslationLanguages()) std::memset(languages, 0, sizeof *languages);
    LoadingDictionaryFile(dialog, g_Work.DictionaryName, g_Work.DictionaryFolder, 1);
  }
}

// The colour of a marking chosen beside its button; swatch 2001 or 2002 shows it.
uint32_t ColourChoose(HWND dialog, int button, uint32_t field, int swatch) {
  ControlAnchorRemember(dialog, button);
  // The chooser takes its starting colour from this shared value and leaves the chosen one in it.
  // After Cancel, or when the same colour is chosen, the field is returned unchanged.
  ColorChooserCurrent() = field;
  if (ColorChooseDlg(dialog) && ColorChooserCurrent() != field) {
    field = ColorChooserCurrent();
    // Swatch 2001 belongs to working colour 0 and 2002 to working colour 1, the same order in
    // which TranslationSetUp fills them.
    WorkingColors()[swatch - 2001] = field;
    InvalidateRect(GetDlgItem(dialog, swatch), nullptr, TRUE);
  }
  return field;
}

double GapRead(HWND dialog) {
  char text[64] = "";
  GetDlgItemTextA(dialog, 4214, text, sizeof text);
  // strtod stops at the first character that is not part of a number, so "1.50 [mm]" gives 1.5 and
  // an empty field gives 0.
  return std::strtod(text, nullptr);
}

void GapTyped(HWND dialog) {
  if (g_Filling) return;
  const double value = GapRead(dialog);
  // The text "nan" is a number to strtod. It would fail both limit comparisons in GapLeft and so
  // stay in the settings, hence it is dropped here.
  if (value == g_Work.Gap || std::isnan(value)) return;
  // The limits are not applied while typing, as a correction after every key would disturb the
  // entry. GapLeft applies them when the field loses the focus.
  g_Work.Gap = value;
  GapButtons(dialog);
}

void GapLeft(HWND dialog) {
  double value = g_Work.Gap;
  if (value > kGapLimit || value < -kGapLimit) {
    // A typed 12 becomes 10 and a typed -11 becomes -10, each with a beep. GapShow below also
    // restores the two decimals and the unit.
    value = value > kGapLimit ? kGapLimit : -kGapLimit;
    MessageBeep(MB_OK);
  }
  g_Work.Gap = value;
  GapButtons(dialog);
  GapShow(dialog);
}

void GapStep(HWND dialog, double step) {
  // The sign of the step selects the limit that is tested. At 10.0 a step up only beeps, while a
  // step down still gives 9.5.
  const bool room = step > 0 ? g_Work.Gap < kGapLimit : g_Work.Gap > -kGapLimit;
  if (!room) {
    MessageBeep(MB_OK);
    return;
  }
  g_Work.Gap += step;
  GapShow(dialog);
  GapButtons(dialog);
}

void Help() {
  if (ProjectOption()) SettingsHelp("Settings", 124);
  else SettingsHelp("ReveRozara", 325);
}

// The commands of the box; true when the box is to be refreshed.
bool Command(HWND dialog, int id, int code) {
  TranslationSettings& w = g_Work;
  if (id == 4214) {
    if (code == EN_CHANGE) GapTyped(dialog);
    else if (code == EN_KILLFOCUS) GapLeft(dialog);
    // No refresh after the offset field: Refresh rewrites its text, which would replace what is
    // being typed.
    return false;
  }
  if (id == 4201) {
    SwitchToggled(dialog);
    return true;
  }
  // While the translation is off, commands other than the offset field and the main switch are
  // ignored.
  if (!w.On) return false;
  switch (id) {
    case 4206: return DictionaryFileChoose(dialog, 0) == 0;
    case 4207: DictionarySetDlg(dialog, id); return true;
    case 4209: w.Mode ^= kCarriedOut; return true;
    // Clearing the last direction does not last: the Refresh that follows sets direction 1 again.
    case 4218: w.Mode ^= kDirection1; return true;
    case 4227: w.Mode ^= kDirection2; return true;
    // Turning the second direction off also loses its chosen bit, which Refresh clears.
    case 4228: w.Mode ^= kDirection2On; return true;
    case 4211: w.Mode |= kInPlace; return true;
    case 4212: w.Mode &= ~kInPlace; return true;
    case 4237: w.Marks ^= kMarkSource; return true;
    case 4238: w.Marks &= ~(kSourceFrame | kSourceColour); return true;
    // Frame and colour exclude each other, so setting one bit clears the other in the same step.
    case 4239: w.Marks = (w.Marks & ~kSourceColour) | kSourceFrame; return true;
    case 4240: w.Marks = (w.Marks & ~kSourceFrame) | kSourceColour; return true;
    case 4242: w.Marks ^= kMarkTranslated; return true;
    case 4243: w.Marks &= ~(kTranslatedFrame | kTranslatedColour); return true;
    case 4244: w.Marks = (w.Marks & ~kTranslatedColour) | kTranslatedFrame; return true;
    case 4245: w.Marks = (w.Marks & ~kTranslatedFrame) | kTranslatedColour; return true;
    case 2001:
    case 4241: w.ColourA = ColourChoose(dialog, id, w.ColourA, 2001); return true;
    case 2002:
    case 4246: w.ColourB = ColourChoose(dialog, id, w.ColourB, 2002); return true;
    // GapStep updates the field and the buttons itself, so the box needs no full refresh.
    case 4215: GapStep(dialog, kGapStep); return false;
    case 4216: GapStep(dialog, -kGapStep); return false;
    case 4221:
    case 4231:
      ControlAnchorRemember(dialog, id);
      return LanguagePickDlg(dialog, id, id == 4221 ? kDirection1 : kDirection2) == 0;
    case 4225:
    case 4235:
      ControlAnchorRemember(dialog, id);
      return FontSlotPickDlg(dialog, id == 4225 ? kDirection1 : kDirection2) == 0;
    case 4247:
      if (ProjectOption()) TranslationFontsEdit(dialog);
      else MessageBeep(MB_OK);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK TranslationSetUpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(SettingsHost()->MainWindowHandle, dialog);
      if (!ProjectOption()) ShowWindow(GetDlgItem(dialog, 4247), SW_HIDE);
      Refresh(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        // The box only reports which button closed it; TranslationSetUp decides whether g_Work
        // goes back to the host.
        EndDialog(dialog, id);
        return TRUE;
      }
      if (id == 2082) {
        Help();
        return TRUE;
      }
      if (Command(dialog, id, code)) Refresh(dialog);
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw->CtlID == 4215) CheckIncrementButton(draw, 1, dialog);
      else if (draw->CtlID == 4216) CheckIncrementButton(draw, 2, dialog);
      else DialogSampleDraw(dialog, static_cast<int>(draw->CtlID));
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

TranslationSettings& TranslationWorking() { return g_Work; }

DictionaryState* TranslationLanguages() {
  ApplDllVezMu* host = SettingsHost();
  if (host && host->DictionaryState) return static_cast<DictionaryState*>(host->DictionaryState);
  return DictionaryStateRecord();
}

// Runs the box and returns 1 only when OK was pressed and the settings differ. A refused host,
// missing resources, Cancel or an unchanged record give 0 and leave the host's record as it was.
extern "C" TARVO_EXPORT int32_t TranslationSetUp(HWND owner, HWND notify, ApplDllVezMu* host) {
  if (!SettingsHostAccepted(host) || !host->TranslationSettingsRecord) return 0;
  HINSTANCE resources = SettingsResources();
  if (!resources) return 0;
  g_Work = *host->TranslationSettingsRecord;
  COLORREF* custom = ColorChooserCustom();
  // The custom colours of the chooser start as sixteen equal greys, and the first two are then
  // replaced by the current marking colours.
  for (int i = 0; i < 16; ++i) custom[i] = RGB(128, 128, 128);
  custom[0] = WorkingColors()[0] = g_Work.ColourA;
  custom[1] = WorkingColors()[1] = g_Work.ColourB;
  const INT_PTR result = DialogBoxParamA(resources, "TranslationSetUpBox", owner, TranslationSetUpDlgProc, 0);
  int32_t changed = 0;
  if (result == IDOK && Changed()) {
    *host->TranslationSettingsRecord = g_Work;
    // The drawing is marked as modified along with the new settings.
    if (host->DrawingSettingsRecord) host->DrawingSettingsRecord->Modified = 1;
    if (notify) {
      DisabledToolBar(654, g_Work.On == 0);
      // The message is posted, not sent, so this function does not wait for the window to handle
      // it.
      PostMessageA(notify, WM_COMMAND, 29007, 0);
    }
    changed = 1;
  }
  SettingsResourcesFree();
  return changed;
}
