// The element dialogs of one text and of one database element group: the text's
// characters, attributes, translated mark and layer; the group's layer and whether it
// is dissolved. Both keep the drawing's current attributes as they were and end with
// one undo step when they changed the element.
#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../command/command.h"
#include "attribute_dialogs.h"
#include "block_dialogs.h"
#include "db_elem.h"
#include "dialog_place.h"
#include "dimension_blocks.h"
#include "../command/designation_internal.h"
#include "dictionary.h"
#include "element_attrib.h"
#include "element_edit.h"
#include "highlight.h"
#include "list_control.h"
#include "identify.h"
#include "layers.h"
#include "message_box.h"
#include "onscreen_keyboard.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "text.h"
#include "text_block.h"
#include "text_draw.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawtext {
namespace {

// Two modal dialogs follow one pattern: an exported entry function calls EditBegin, notes the
// record address, runs the dialog and replaces the element in the drawing after the result is 1.
// In between, the dialog procedures work on shared state: the base state, the flags of Edit(), and
// g_Text or g_Group, which hold one running dialog of each kind. The text path keeps its
// authoritative characters in g_Text.edited and copies them back to the work area after
// sub-dialogs. The group path works through the paste buffer, which serves both as preview and as
// source for placing the group again. Edit().takeFlag means new attributes in the text dialog but
// dissolving in the group dialog; textChanged means new characters in the first and a rebuilt
// block in the second.
constexpr int32_t kTextCombo = 305;
// The limit counts characters without the terminator, so kTextBuffer has to stay one larger.
constexpr int32_t kTextLimit = 127;
constexpr int32_t kTextBuffer = 128;
// Command id handed to the on-screen keyboard along with the combo; when it arrives, the field is
// read again as after typing.
constexpr int32_t kEditChange = 343;
constexpr char kHistoryIni[] = "User.ini";
constexpr int32_t kTextBlockType = 512;
constexpr int32_t kDimensionType = 516;
constexpr int32_t kNeverDissolved = 642000;

// Static state that outlives the window: WM_DESTROY has to clear the handles, or the next dialog
// would start with dead ones.
struct TextDialog {
  char edited[kTextBuffer] = {};
  TextAttrib savedCurrent{};
  char historyKey[96] = {};
  HFONT font = nullptr;
  uint8_t fontSlot = 0;
  HBITMAP keyboard = nullptr;
};
TextDialog g_Text;

// Filled by ElementDataAttribBox before the dialog opens, except for the read flags and
// dimensionSaved, which GroupDialogInit settles. The origin and angle come from the group's
// reference point and are used again when it is placed.
struct GroupDialog {
  double origin[2] = {0, 0};
  double angle = 0;
  int32_t graphicType = 0;
  TextBlokkAttrib currentBefore{};   // the drawing's current block attributes
  bool blockRead = false;
  bool dimensionRead = false;
  DimensionStyle dimensionSaved{};   // the dimension's settings as last accepted
};
GroupDialog g_Group;

int32_t HelpOfText() { return Edit().fromCommand ? 223 : 310; }

// Builds the history section for one face and character set, so each font has its own list: face
// "Arial" with character set 238 gives "SetTextString-Arial.238". The slot is masked to 0-7.
void HistoryKeyMake(uint8_t slot) {
  const FontSlot& f = Settings().Fonts[slot & 7];
  // The extra zero byte ends the name even when it fills its whole field.
  char face[sizeof f.Name + 1] = {};
  std::memcpy(face, f.Name, sizeof f.Name);
  std::snprintf(g_Text.historyKey, sizeof g_Text.historyKey, "SetTextString-%s.%i", face,
                static_cast<int>(f.CharSetFound));
}

// The text field's font: the slot's face, wide for the symbol faces.
void FieldFontSet(HWND dialog, uint8_t slot) {
  if (g_Text.font) DeleteObject(g_Text.font);
  const FontSlot& f = Settings().Fonts[slot & 7];
  char face[sizeof f.Name + 1] = {};
  std::memcpy(face, f.Name, sizeof f.Name);
  const bool symbols = std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
  g_Text.font = CreateFontA(16, symbols ? 14 : 6, 0, 0, 300, 0, 0, 0, f.CharSetFound, 0, 0, 0, 0, face);
  g_Text.fontSlot = slot;
  SendDlgItemMessageA(dialog, kTextCombo, WM_SETFONT, reinterpret_cast<WPARAM>(g_Text.font), TRUE);
}

// Stores at most 127 characters in the work area: a text of 200 keeps its first 127 and the count
// becomes 127. Clearing the whole field first leaves no tail of a longer earlier text.
void WorkTextSet(const char* text) {
  BaseState& s = State();
  const size_t n = strnlen(text, kTextLimit);
  std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
  std::memcpy(s.TextCharacters, text, n);
  s.CharacterCount = static_cast<int32_t>(n);
}

void PreviewRebuild(HWND dialog) {
  TextSampleBuild();
  InvalidateRect(GetDlgItem(dialog, 2110), nullptr, TRUE);
}

// The translation button works for a marked text alone. With translation switched off its enabled
// state is left untouched, while the tick still follows the mark.
void MarkControlsUpdate(HWND dialog) {
  const uint8_t mark = State().ElementTextAttrib.translation;
  if (TranslationSwitchedOn()) EnableWindow(GetDlgItem(dialog, 16104), mark != 0);
  CheckDlgButton(dialog, 16102, mark ? BST_CHECKED : BST_UNCHECKED);
}

// Takes over the field after typing. Work area and g_Text.edited must change together: the preview
// is rebuilt after the first, while the second is what OK writes.
void TextFromField(HWND dialog) {
  char text[kTextBuffer] = {};
  GetDlgItemTextA(dialog, kTextCombo, text, kTextLimit + 1);
  WorkTextSet(text);
  CopyText(g_Text.edited, sizeof g_Text.edited, text);
  Edit().textChanged = 1;
  PreviewRebuild(dialog);
}

// Reads the slot from ElementTextAttrib, so new attributes must be stored there before the call.
// An unchanged slot returns early and keeps the font and history list as they are.
void SlotChanged(HWND dialog) {
  const uint8_t slot = State().ElementTextAttrib.fontSlot;
  if (slot == g_Text.fontSlot) return;
  FieldFontSet(dialog, slot);
  HistoryKeyMake(slot);
  ComboTextHistoryLoad(dialog, kTextCombo, g_Text.historyKey, kHistoryIni);
  // Refilling the list is followed by putting the edited text back, so a font change does not cost
  // the user what was typed.
  SetDlgItemTextA(dialog, kTextCombo, g_Text.edited);
}

void TextDialogInit(HWND dialog) {
  ElementEdit& e = Edit();
  DialogReopenPlace(dialog);
  SendDlgItemMessageA(dialog, kTextCombo, CB_LIMITTEXT, kTextLimit, 0);
  BaseState& s = State();
  HistoryKeyMake(s.ElementTextAttrib.fontSlot);
  ComboTextHistoryLoad(dialog, kTextCombo, g_Text.historyKey, kHistoryIni);
  LayerNameToControl(dialog, e.chosenLayer);
  // The stored count is forced into 0-127 before it sizes the copy: -1 gives 0 and 300 gives 127,
  // which still leaves room for the terminator.
  const int32_t count = s.CharacterCount < 0 ? 0 : s.CharacterCount > kTextLimit ? kTextLimit : +s.CharacterCount;
  char text[kTextBuffer] = {};
  std::memcpy(text, s.TextCharacters, static_cast<size_t>(count));
  CopyText(g_Text.edited, sizeof g_Text.edited, text);
  SetDlgItemTextA(dialog, kTextCombo, text);
  TextSampleBuild();
  g_Text.fontSlot = 0xFF;
  FieldFontSet(dialog, s.ElementTextAttrib.fontSlot);
  ActiveLayerButtonUpdate(dialog);
  // Button 7 ends the dialog with 2, a result offered just when the dialog was started from a
  // command.
  if (!e.fromCommand) ShowWindow(GetDlgItem(dialog, 7), SW_HIDE);
  g_Text.keyboard = LoadBitmapA(Host()->BaseResourceInstance, "KeyBoard");
  if (g_Text.keyboard)
    SendDlgItemMessageA(dialog, 16103, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_Text.keyboard));
  MarkControlsUpdate(dialog);
  // The two arrays run in parallel, and 16104 must stay last: without translation the count of 3
  // drops exactly that entry.
  static const int32_t kTipControls[4] = {653, 652, 16103, 16104};
  static const int32_t kTipTexts[4] = {19041, 19040, 188, 189};
  ElementDialogTipsAttach(dialog, kTipControls, kTipTexts, TranslationSwitchedOn() ? 4 : 3);
}

// With takeSaved the element gets the drawing's current attributes as saved before the dialog;
// otherwise SetTextAttrib edits TextAttribSetting. Either way, a cancel included, the edited
// characters are put back into the work area.
void AttributesDialog(HWND dialog, bool takeSaved) {
  ElementEdit& e = Edit();
  BaseState& s = State();
  if (takeSaved) {
    s.TextAttribSetting = g_Text.savedCurrent;
  } else if (!SetTextAttrib(dialog)) {
    WorkTextSet(g_Text.edited);
    return;
  }
  e.takeFlag = 1;
  WorkTextSet(g_Text.edited);
  // This copy comes before the three calls below, which show the element's attributes and not the
  // setting.
  s.ElementTextAttrib = s.TextAttribSetting;
  SlotChanged(dialog);
  MarkControlsUpdate(dialog);
  PreviewRebuild(dialog);
}

// The layer choice; the work-area text and its attribute are put back after it.
void LayerChoose(HWND dialog) {
  BaseState& s = State();
  const TextAttrib kept = s.ElementTextAttrib;
  LayerChooseInto(dialog);
  WorkTextSet(g_Text.edited);
  s.ElementTextAttrib = kept;
}

void TextDialogCommand(HWND dialog, WPARAM wParam) {
  ElementEdit& e = Edit();
  BaseState& s = State();
  const int32_t id = LOWORD(wParam);
  const int32_t code = HIWORD(wParam);
  switch (id) {
    case kTextCombo:
      if (code == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the edit field still shows the old text, so the chosen entry is read
        // from the list itself.
        const LRESULT sel = SendDlgItemMessageA(dialog, kTextCombo, CB_GETCURSEL, 0, 0);
        char text[kTextBuffer] = {};
        // CB_GETLBTEXT takes no buffer size, hence the length test first. An entry over 127
        // characters is not fetched and the text stays empty.
        if (sel >= 0 && SendDlgItemMessageA(dialog, kTextCombo, CB_GETLBTEXTLEN, sel, 0) <= kTextLimit)
          SendDlgItemMessageA(dialog, kTextCombo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
        WorkTextSet(text);
        CopyText(g_Text.edited, sizeof g_Text.edited, text);
        e.textChanged = 1;
        PreviewRebuild(dialog);
      } else if (code == CBN_EDITCHANGE) {
        TextFromField(dialog);
      }
      return;
    case kEditChange:
      TextFromField(dialog);
      return;
    case 652:
      ComboTextHistoryAdd(dialog, kTextCombo, g_Text.historyKey, kHistoryIni, kTextBuffer, nullptr);
      return;
    case 653:
      ComboTextHistoryStore(dialog, kTextCombo, g_Text.historyKey, kHistoryIni, kTextBuffer, nullptr);
      return;
    case 2100:
    case 2110:
      AttributesDialog(dialog, false);
      return;
    case 2101:
      AttributesDialog(dialog, true);
      return;
    case 2102:
      ActiveLayerTake(dialog);
      return;
    case 16102: {
      if (!TranslationSwitchedOn()) return;
      TextAttrib a = s.ElementTextAttrib;
      a.translation = a.translation ? 0 : 1;
      // Both copies get the toggled mark: the dialog displays ElementTextAttrib, but with takeFlag
      // set OK writes TextAttribSetting.
      s.TextAttribSetting = a;
      s.ElementTextAttrib = a;
      e.takeFlag = 1;
      MarkControlsUpdate(dialog);
      PreviewRebuild(dialog);
      return;
    }
    case 16103:
      UsedVirtualKeyBord(dialog, s.ElementTextAttrib.fontSlot, 16103, kTextCombo, kEditChange);
      return;
    case 16104: {
      char text[kTextBuffer] = {};
      // The table works on a copy, so a refused translation leaves field, work area and edited
      // text unchanged.
      CopyText(text, sizeof text, g_Text.edited);
      if (!TranslationTable(dialog, 16104, text)) return;
      text[kTextLimit] = 0;
      SetDlgItemTextA(dialog, kTextCombo, text);
      WorkTextSet(text);
      CopyText(g_Text.edited, sizeof g_Text.edited, text);
      e.textChanged = 1;
      PreviewRebuild(dialog);
      return;
    }
    case 32015:
      LayerChoose(dialog);
      return;
    // The results 1, 0 and 2 go back to the caller through ElementTextAttribBox; 1 is the one that
    // writes the record.
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case 7: EndDialog(dialog, 2); return;
    default: return;
  }
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT INT_PTR CALLBACK ElementTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      TextDialogInit(dialog);
      return 1;
    case WM_COMMAND:
      TextDialogCommand(dialog, wParam);
      return 1;
    case WM_DRAWITEM: {
      // Control 2110 is the preview; other owner-drawn items are entries of the combo and are
      // painted in the field's font.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == 2110) PasteFrameExamplePaint(dialog, 2110);
      else ComboOwnerDrawItem(item, kTextCombo, g_Text.font);
      return 1;
    }
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_TIMER:
      ElementDialogTipsMessage(dialog, message, wParam, lParam);
      // Returning 0 lets Windows go on with its own handling after the tips have seen the message.
      return 0;
    case WM_MOVE:
      DialogPlaceRemember(dialog);
      return 0;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", HelpOfText());
      return 1;
    case WM_DESTROY:
      ElementDialogTipsMessage(dialog, message, wParam, lParam);
      if (g_Text.keyboard) DeleteObject(g_Text.keyboard);
      if (g_Text.font) DeleteObject(g_Text.font);
      // The handles are cleared because FieldFontSet deletes whatever font it finds here when the
      // next dialog opens.
      g_Text.keyboard = nullptr;
      g_Text.font = nullptr;
      return 0;
    default:
      return 0;
  }
}

// Returns the dialog's result, or 0 when EditBegin refuses. A dialog that cannot be created gives
// -1 and takes the same path as a cancel. With noPredraw set, a result other than 1 returns
// without drawing.
TARVO_EXPORT int32_t ElementTextAttribBox(int32_t noPredraw, int32_t fromCommand) {
  if (!EditBegin(REC_TEXT, fromCommand)) return 0;
  ElementEdit& e = Edit();
  const int32_t address = GetIndentJel();
  BaseState& s = State();
  if (!noPredraw) {
    DrawRecordOnTargets(3, address);
    ReadRecordAdress(address);
  }
  // The drawing's setting is saved before the element's attributes replace it, so the attribute
  // dialog starts from the element; it is put back on both outcomes below.
  g_Text.savedCurrent = s.TextAttribSetting;
  s.TextAttribSetting = s.ElementTextAttrib;
  SetDrawLight();
  SetHighLightElem();
  char name[48];
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, TemplateName("BoxSetTextAttrib", true, name, sizeof name),
                                         drawcmd::WorkAreaWindow(), ElementTextDlgProc, 0);
  SetHighLightElemAdress(0);
  e.editGuard = 0;
  int32_t newAddress = address;
  if (result == 1) {
    // Copied out before the record is read again, since that read brings the stored attributes and
    // characters back into the work area.
    const TextAttrib attrib = e.takeFlag ? s.TextAttribSetting : s.ElementTextAttrib;
    CommandTypeChange();
    ReadRecordAdress(address);
    SetIndentJel(address);
    DeleteNextRecord();
    if (e.takeFlag) s.ElementTextAttrib = attrib;
    // Changed characters are laid over the freshly read record; without a change the stored ones
    // are written again as they are.
    if (e.textChanged) WorkTextSet(g_Text.edited);
    SetWriteLayer_KeepGType(e.chosenLayer);
    // The address is fetched before the write, so that the drawing below finds the new record and
    // not the deleted one.
    newAddress = get_record_adress(1001);
    record_write(REC_TEXT);
  } else {
    ReadRecordAdress(address);
  }
  s.TextAttribSetting = g_Text.savedCurrent;
  set_draw_maszk(1);
  if (noPredraw && result != 1) return static_cast<int32_t>(result);
  LayerStateColours(static_cast<int32_t>(result), e.chosenLayer);
  DrawRecordOnTargets(3, newAddress);
  SetDrawLight();
  return static_cast<int32_t>(result);
}

namespace {

void GroupDialogInit(HWND dialog) {
  ElementEdit& e = Edit();
  DialogReopenPlace(dialog);
  LayerNameToControl(dialog, e.chosenLayer);
  ActiveLayerButtonUpdate(dialog);
  if (!e.fromCommand) ShowWindow(GetDlgItem(dialog, 7), SW_HIDE);
  const int32_t type = g_Group.graphicType;
  // A text block's settings and text are edited here, a dimension's settings.
  g_Group.blockRead = type == kTextBlockType && ReadTextBlokkData() == 1;
  // At most one of the two read flags can be set, as each needs a different type. If reading
  // fails, the group offers just its layer and the dissolve box.
  g_Group.dimensionRead = type == kDimensionType && ReadDimensionBlock() == 1;
  // Saved at once, so that OK without any edit gives back the settings the dimension came with.
  if (g_Group.dimensionRead) GetDimensionBlockKind(&g_Group.dimensionSaved);
  // Button 2105 edits text and so belongs to text blocks; 2103 and 2104 serve dimensions as well.
  if (!g_Group.blockRead) ShowWindow(GetDlgItem(dialog, 2105), SW_HIDE);
  if (!g_Group.blockRead && !g_Group.dimensionRead) {
    ShowWindow(GetDlgItem(dialog, 2103), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, 2104), SW_HIDE);
  }
  // These three types are held together only while the option bit is set; kNeverDissolved does not
  // depend on it.
  const bool guarded = (Host()->SystemOptionBits & 0x20) != 0 &&
                       (type == 640000 || type == 641000 || type == 900000);
  if (type == kNeverDissolved || guarded) EnableWindow(GetDlgItem(dialog, 2100), FALSE);
  const char* table = static_cast<const char*>(Host()->BaseTextTable);
  if (table && type == kTextBlockType) SetWindowTextA(dialog, table + 243);
  if (table && type == kDimensionType) SetWindowTextA(dialog, table + 278);
}

// The group in the paste buffer made true to its elements; its extent is the preview's
// window.
void PreviewFromPasteGroup() {
  GroupRecordRebuild();
  double frame[4] = {};
  // DbElemFrameGet is given null for the half not wanted: here the reference, in
  // ElementDataAttribBox the frame.
  DbElemFrameGet(frame, nullptr);
  BaseState& s = State();
  for (int i = 0; i < 4; ++i) s.PasteFrame[i] = frame[i];
}

// The edited block or dimension built again in the paste buffer and turned as the group
// lies in the drawing.
void BlockPreviewRebuild(HWND dialog) {
  if (g_Group.dimensionRead)
    MakeDimensionBlock();
  else
    MadeTextBlokkElem();
  // The block is built unturned. Turning comes before the frame is measured, so the preview window
  // fits the turned shape; an angle of 30 turns it by -30.
  if (g_Group.angle != 0.0) PasteRotate(0.0, 0.0, -g_Group.angle);
  PreviewFromPasteGroup();
  InvalidateRect(GetDlgItem(dialog, 2110), nullptr, TRUE);
  // Tells ElementDataAttribBox to build the block anew on OK instead of placing the copied group.
  Edit().textChanged = 1;
}

// 2103 the block's attributes, 2104 the text-block defaults, 2105 its text; a cancelled
// sub-dialog leaves the block's attributes as they were.
// 2103 the dimension's settings in the dimension dialog, 2104 the current settings; the
// drawing's current settings stay as they were.
void DimensionCommand(HWND dialog, int32_t id) {
  BaseState& s = State();
  // SetDimensioning edits the drawing's setting in place, so the element's style is lent to it for
  // the call and the drawing's own is put back whatever the answer.
  const DimensionStyle current = s.DimensionStyleSetting;
  DimensionStyle style{};
  GetDimensionBlockKind(&style);
  if (id == 2104) {
    style = current;
  } else if (id == 2103) {
    s.DimensionStyleSetting = style;
    if (SetDimensioning(dialog, 1) != 0) style = s.DimensionStyleSetting;
    s.DimensionStyleSetting = current;
  } else {
    return;
  }
  drawcmd::DimensionBlockStyleReplace(style);
  // Kept for OK, which hands this style over once more before the dialog closes.
  g_Group.dimensionSaved = style;
  BlockPreviewRebuild(dialog);
}

void BlockCommand(HWND dialog, int32_t id) {
  if (g_Group.dimensionRead) {
    DimensionCommand(dialog, id);
    return;
  }
  if (!g_Group.blockRead) return;
  TextBlokkAttrib* current = TextBlokkCurrentAttrib();
  // The sub-dialogs work directly on the current attributes, so a copy is needed to undo a
  // cancelled one. The preview is then made from the restored values.
  const TextBlokkAttrib kept = *current;
  bool accepted = true;
  if (id == 2103) accepted = TxtBlkAttrDlg(dialog, 0) == 1;
  else if (id == 2104) *current = *TextBlokkLastUsedAttrib();
  else accepted = TextBlokkModify(dialog, g_Group.origin[0], g_Group.origin[1], g_Group.angle, 1) == 1;
  if (!accepted) *current = kept;
  BlockPreviewRebuild(dialog);
}

int32_t GroupHelp() {
  if (Edit().fromCommand) return 227;
  if (g_Group.graphicType == kTextBlockType) return 318;
  if (g_Group.graphicType == kDimensionType) return 319;
  return 317;
}

}  // namespace

// Changes the shared state and the paste buffer; deleting and placing the group wait until
// ElementDataAttribBox sees the result.
TARVO_EXPORT INT_PTR CALLBACK ElementDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ElementEdit& e = Edit();
  switch (message) {
    case WM_INITDIALOG:
      GroupDialogInit(dialog);
      return 1;
    case WM_DRAWITEM:
      if (wParam != 2110) return 0;
      PasteFrameExamplePaint(dialog, 2110);
      // The tick is set again from takeFlag at each preview paint, so the box follows the flag.
      CheckDlgButton(dialog, 2100, e.takeFlag ? BST_CHECKED : BST_UNCHECKED);
      return 1;
    case WM_MOVE:
      DialogPlaceRemember(dialog);
      return 0;
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", GroupHelp());
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2100:
          // A group that may not be dissolved keeps its box disabled and unticked.
          if (!IsWindowEnabled(GetDlgItem(dialog, 2100))) {
            CheckDlgButton(dialog, 2100, BST_UNCHECKED);
            return 1;
          }
          e.takeFlag = e.takeFlag ? 0 : 1;
          CheckDlgButton(dialog, 2100, e.takeFlag ? BST_CHECKED : BST_UNCHECKED);
          return 1;
        case 2102:
          ActiveLayerTake(dialog);
          return 1;
        case 32015:
          LayerChooseInto(dialog);
          return 1;
        case 2103:
        case 2104:
        case 2105:
          BlockCommand(dialog, LOWORD(wParam));
          return 1;
        case IDOK:
          // What the dialog may have read since, the dimension as last accepted.
          if (g_Group.dimensionRead) drawcmd::DimensionBlockStyleReplace(g_Group.dimensionSaved);
          EndDialog(dialog, 1);
          return 1;
        case IDCANCEL: EndDialog(dialog, 0); return 1;
        case 7: EndDialog(dialog, 2); return 1;
        default: return 1;
      }
    default:
      (void)lParam;
      return 0;
  }
}

namespace {

// The group's begin and end records in the paste buffer marked dead, so that its
// elements are placed without their group.
void GroupDissolve() {
  // Every group record of the buffer is visited, nested ones too.
  ApplDllVezMu* host = Host();
  // The mode is lent for this one call and restored, because other code shares the host's setting.
  const int32_t skip = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  DbElemUngroupPaste();
  host->GroupSkipMode = skip;
  host->InGroupFlag = 0;
  DrawingDataAdress(1);
}

// Shifts the buffer's group to its place with no turn, since a group copied from the drawing
// already contains its turn.
void PasteDrawAtOrigin() {
  const double zero = 0.0;
  SetTranszform(0, &g_Group.origin[0], &g_Group.origin[1], &zero);
  DrawingDataAdress(0);
  PasteRedraw(1, 0, 252);
  DrawingDataAdress(1);
}

}  // namespace

// Returns 1 after replacing the group, otherwise the dialog's result, or 0 when EditBegin refuses.
// The order matters: copy to the paste buffer, dialog, copy again, delete the old group, rebuild
// if changed, dissolve if ticked, place.
TARVO_EXPORT int32_t ElementDataAttribBox(int32_t noPredraw, int32_t fromCommand) {
  if (!EditBegin(REC_GROUP_START, fromCommand)) return 0;
  ElementEdit& e = Edit();
  g_Group.graphicType = GetGrafikType();
  const int32_t address = GetIndentJel();
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  g_Group.origin[0] = reference[0];
  g_Group.origin[1] = reference[1];
  g_Group.angle = reference[2];
  DbEFromDrawToPaste();
  // The paste buffer holds the group about its origin: the preview shows its extent.
  PreviewFromPasteGroup();
  if (!noPredraw) PasteDrawAtOrigin();
  // Taken before the dialog, whose block commands write into these attributes; restored on cancel
  // and, after OK, once the block has been built.
  g_Group.currentBefore = *TextBlokkCurrentAttrib();
  // Cleared here because g_Group keeps the values of the previous run if the dialog fails to open.
  g_Group.blockRead = false;
  g_Group.dimensionRead = false;
  SetDrawLight();
  SetHighLightElem();
  const INT_PTR result = DialogBoxParamA(Host()->BaseResourceInstance, "BoxSetDataAttrib",
                                         drawcmd::WorkAreaWindow(), ElementDataDlgProc, 0);
  SetHighLightElemAdress(0);
  e.editGuard = 0;
  ReadRecordAdress(address);
  SetIndentJel(address);
  // Previews may have replaced the buffer's content, so the stored group is copied again; a cancel
  // redraws it and an OK without changes places it. This has to happen before the deletion below.
  DbEFromDrawToPaste();
  if (result != 1) {
    *TextBlokkCurrentAttrib() = g_Group.currentBefore;
    if (noPredraw) return static_cast<int32_t>(result);
    set_draw_maszk(1);
    PasteDrawAtOrigin();
    return static_cast<int32_t>(result);
  }
  CommandTypeChange();
  DbEDelFromDraw(251);
  LayerStateColours(1, e.chosenLayer);
  // A changed text block or dimension is built again from its state and placed turned
  // as the block's own replacement places it.
  const bool dimension = g_Group.dimensionRead && e.textChanged;
  // A changed dimension sets both flags, a changed text block this one alone; a new layer or
  // dissolving by itself sets neither and keeps the copied elements.
  const bool rebuilt = (g_Group.blockRead || g_Group.dimensionRead) && e.textChanged;
  // Building comes before the drawing's block attributes are put back, as the block is made from
  // the edited ones.
  if (dimension)
    MakeDimensionBlock();
  else if (rebuilt)
    MadeTextBlokkElem();
  *TextBlokkCurrentAttrib() = g_Group.currentBefore;
  // Works on the buffer's records, so it must follow the rebuild, which would bring the group
  // records back.
  if (e.takeFlag) GroupDissolve();
  DrawingSettings& settings = Settings();
  // The chosen layer is made active just for the placing; the user's active layer returns below.
  const int16_t active = settings.ActiveLayer;
  settings.ActiveLayer = static_cast<int16_t>(e.chosenLayer);
  const double zero = 0.0, turn = -g_Group.angle;
  // A rebuilt block is unturned and gets its angle here, -30 for a group at 30; a copied group is
  // already turned and gets 0.
  SetTranszform(0, &g_Group.origin[0], &g_Group.origin[1], rebuilt ? &turn : &zero);
  SetWriteLayer(e.chosenLayer);
  if (rebuilt) SetWriteGrafikType(dimension ? kDimensionType : kTextBlockType);
  DrawingDataAdress(0);
  PastePlaceDraw(1, rebuilt ? 1 : 12, 1);
  DrawingDataAdress(1);
  // The graphic type is reset so that records written later do not carry it.
  if (rebuilt) SetWriteGrafikType(0);
  settings.ActiveLayer = active;
  SetDrawLight();
  return 1;
}
