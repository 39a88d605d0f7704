// The hook of the block file dialog and the block preview.
#include "blockfiles/block_file_dialog.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_layer_pairing.h"
#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_file_sections.h"
#include "blockfiles/block_grid_rotation.h"
#include "blockfiles/block_options.h"
#include "blockfiles/block_stores.h"
#include "blocks/block_devices.h"
#include "blocks/block_files.h"
#include "blocks/block_redirect_boxes.h"
#include "blocks/block_symbols.h"
#include "blocks/device_redirect_dialog.h"
#include "blocks/symbol_redirect_dialog.h"
#include "blocks/block_work.h"
#include "blocks/logical_block_file.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/frame_tools.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "message_box.h"
#include "output_targets.h"
#include "record_api.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_user_commdlg.h"
#include "base_command_ids.h"
#include "ui/wirograph_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kReplaceQuestion = 26;
constexpr int32_t kHelpButton = 2082;
constexpr int32_t kOpenHelp = 161, kSaveHelp = 162;
constexpr COLORREF kDescriptionColour = RGB(248, 240, 200);
constexpr int32_t kLayerPairing = 1656;

// A dialog procedure's own return value does not reach the sender of a notification, so the answer
// goes into DWLP_MSGRESULT. For CDN_FILEOK a nonzero value there, together with the nonzero return
// in Notify, keeps the file dialog open.
void Refuse(HWND dialog) { SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1); }

// The graphic base's block header (its marks, name, frame, unit and note) as the dialog
// found it: the previews borrow the header's frame, and the graphic block file is saved
// with the header the block was taken with.
constexpr size_t kBlockHeaderBytes = 156;
// The header is copied as one run of bytes from BlockMarks to the end of BlockNote. A field added,
// removed or resized between them stops the compilation here until kBlockHeaderBytes follows.
static_assert(offsetof(BaseState, BlockNote) + sizeof(BaseState::BlockNote) - offsetof(BaseState, BlockMarks) ==
              kBlockHeaderBytes);
// taken stays false until a base state was there to copy from, so BlockHeaderGiveBack never writes
// the initial zeros over a live header.
struct BlockHeaderCopy {
  bool taken = false;
  uint8_t bytes[kBlockHeaderBytes] = {};
};
BlockHeaderCopy& HeaderCopy() {
  static BlockHeaderCopy copy;
  return copy;
}
// Runs at each ShowBlockInfo, so the copy holds the header as of the latest one. Without a base
// state the copy is marked as not taken, and older bytes are not given back later.
void BlockHeaderTake() {
  BaseState* base = ModuleBaseState();
  BlockHeaderCopy& copy = HeaderCopy();
  copy.taken = base != nullptr;
  if (base) std::memcpy(copy.bytes, reinterpret_cast<const uint8_t*>(base) + offsetof(BaseState, BlockMarks), kBlockHeaderBytes);
}
void BlockHeaderGiveBack() {
  BaseState* base = ModuleBaseState();
  const BlockHeaderCopy& copy = HeaderCopy();
  if (base && copy.taken)
    std::memcpy(reinterpret_cast<uint8_t*>(base) + offsetof(BaseState, BlockMarks), copy.bytes, kBlockHeaderBytes);
}

// The chosen file of the dialog into the current block names; false without one.
bool TakeChosenFile(HWND dialog) {
  char path[520] = {};
  // The hook's window is a child of the file dialog, so the CDM message and the caption and OK
  // button work elsewhere go to GetParent. A zero or negative answer means there is no path to
  // take.
  if (SendMessageA(GetParent(dialog), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path)) <= 0)
    return false;
  // The folder keeps its closing backslash: "C:\Blocks\a.Lbk" gives the 10 characters "C:\Blocks\"
  // and the name "a.Lbk". A path without a backslash, or ending in one, has no file name and is
  // refused.
  const char* slash = std::strrchr(path, '\\');
  if (!slash || !slash[1]) return false;
  BlockFileNames& n = CurrentBlockFileNames();
  const size_t folder = static_cast<size_t>(slash + 1 - path);
  // Both lengths are checked before either part is written, so a refused path leaves the former
  // folder and name as a matching pair. The comparison with >= keeps room for the closing zero.
  if (folder >= sizeof n.folder || std::strlen(slash + 1) >= sizeof n.name) return false;
  std::memcpy(n.folder, path, folder);
  n.folder[folder] = 0;
  std::snprintf(n.name, sizeof n.name, "%s", slash + 1);
  return true;
}

void CaptionShow(HWND dialog) {
  const BlockFileNames& n = CurrentBlockFileNames();
  char title[256] = {}, caption[640];
  LoadStringA(ModuleResourceInstance(), BlockFileDialogDirection() ? kBlockSaveTitle : kBlockOpenTitle, title, sizeof title);
  std::snprintf(caption, sizeof caption, "%s - %s%s", title, n.folder, n.name);
  SetWindowTextA(GetParent(dialog), caption);
}

// Judges the block work as it stands now, so a caller that wants to know about a newly chosen file
// has to load it first.
bool BlockValid() { return BlockWork().kindWord == kBlockLogicalDataMark; }

void OkEnable(HWND dialog) { EnableWindow(GetDlgItem(GetParent(dialog), IDOK), BlockValid() ? TRUE : FALSE); }

void ChecksShow(HWND dialog) {
  const BlockWorkState& w = BlockWork();
  CheckDlgButton(dialog, kBlockPositionCheck, w.positionBox ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBlockDevicesCheck, w.devices ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBlockFunctionCheck, w.function ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBlockPartNameCheck, w.partName ? BST_CHECKED : BST_UNCHECKED);
  // The turn buttons have consecutive ids in the order of the rotation states, and Command relies
  // on the same order when it turns an id back into a state.
  for (int32_t s = 0; s < 4; ++s)
    CheckDlgButton(dialog, kBlockTurnFirst + s, s == w.rotation ? BST_CHECKED : BST_UNCHECKED);
}

// The load comes first because the info, the picture and the OK button are all taken from the
// block work state. Its return value is not needed here: BlockValid decides whether the picture
// and OK are given.
void PreviewRefresh(HWND dialog) {
  BlockFilePreviewLoad(0);
  ShowBlockInfo(dialog, 1);
  InvalidateRect(GetDlgItem(dialog, kBlockPreview), nullptr, FALSE);
  BlockPreviewPaint(dialog, kBlockPreview);
  OkEnable(dialog);
}

// Save: the replace question and the pair written; false keeps the dialog open.
bool SaveAccepted(HWND dialog) {
  if (!TakeChosenFile(dialog)) return false;
  BlockFileNames& n = CurrentBlockFileNames();
  // The current name carries .Lbk while the replace question is asked and the save runs, and .Blk
  // afterwards, whether or not the save succeeded. Only the .Lbk file of the pair is looked for on
  // the disk.
  BlockFileNameExtension(n.name, sizeof n.name, ".Lbk");
  char lbk[520];
  std::snprintf(lbk, sizeof lbk, "%s%s", n.folder, n.name);
  if (GetFileAttributesA(lbk) != INVALID_FILE_ATTRIBUTES &&
      BoxQuestionHwnd(dialog, kReplaceQuestion, lbk, MB_ICONSTOP | MB_YESNO) != IDYES)
    return false;
  // The description has to be read from the edit field before BlockFileSave, since it is kept in
  // the block work only from here on.
  GetDlgItemTextA(dialog, kBlockNameEdit, BlockWork().description, sizeof BlockWork().description);
  BlockHeaderGiveBack();
  const bool saved = BlockFileSave() == 0;
  BlockFileNameExtension(n.name, sizeof n.name, ".Blk");
  return saved;
}

// Any nonzero option becomes 0 and zero becomes 1. The check mark is then set from the option
// itself, so the button shows the stored state whatever the click did to it.
void Toggle(HWND dialog, int32_t control, int32_t& option) {
  option = option ? 0 : 1;
  CheckDlgButton(dialog, control, option ? BST_CHECKED : BST_UNCHECKED);
}

void Command(HWND dialog, int32_t id) {
  BlockWorkState& w = BlockWork();
  const bool open = BlockFileDialogDirection() == 0;
  if (id == kHelpButton) {
    LogicalHelpShow(dialog, open ? kOpenHelp : kSaveHelp);
    return;
  }
  if (id == kLayerPairing) {
    const ApplDllVezMu* host = ModuleHost();
    DialogBoxParamA(host ? host->BaseResourceInstance : nullptr, "BlokkRetegParosit", dialog, BlkRtgParositDlg, 0);
    return;
  }
  // Help and the layer pairing work in both directions; everything below changes how a block is
  // opened, so in save mode it is ignored.
  if (!open) return;
  if (id >= kBlockTurnFirst && id <= kBlockTurnFirst + 3) {
    const int32_t state = id - kBlockTurnFirst;
    // A turn that is not allowed leaves the rotation as it was. ChecksShow then runs in both
    // cases, because the click may already have moved the mark to the refused button.
    if (!IsBlockTurnAllowed(state, w.lastColumnIndex, w.lastRowIndex)) {
      MessageBeep(MB_ICONEXCLAMATION);
    } else {
      w.rotation = state;
    }
    ChecksShow(dialog);
    BlockPreviewPaint(dialog, kBlockPreview);
    return;
  }
  if (id == kBlockPositionCheck) {
    Toggle(dialog, id, w.positionBox);
    BlockOptionBitsMirror();
    return;
  }
  if (id == kBlockDevicesCheck) {
    Toggle(dialog, id, w.devices);
    BlockOptionBitsMirror();
    // The block's devices are designated again for what the option gives them.
    RefreshBlockOptionLists();
    BlockPreviewPaint(dialog, kBlockPreview);
    ShowBlockInfo(dialog, 1);
    return;
  }
  // These two options load the file again through PreviewRefresh, while the devices option above
  // works on the block already loaded.
  if (id == kBlockFunctionCheck || id == kBlockPartNameCheck) {
    Toggle(dialog, id, id == kBlockFunctionCheck ? w.function : w.partName);
    PreviewRefresh(dialog);
    return;
  }
  // Ids not handled above end here too; those that belong to no redirect box fall into its default
  // case and do nothing.
  BlockRedirectBoxOpen(dialog, id);
}

// A block one of whose symbols has no fitting target is opened only when the user says so.
bool SymbolsAccepted(HWND dialog) {
  constexpr int32_t kSymbolQuestion = 21112, kStopIcon = 16, kYesNo = 4;
  // A zero result means there is nothing to ask. Otherwise only a Yes accepts the block, and
  // Notify keeps the file dialog open for another choice.
  if (!BlockPasteSymbolCheck(nullptr, nullptr, nullptr)) return true;
  return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), BlockTextResource(kSymbolQuestion), nullptr, kStopIcon,
                            kYesNo) == IDYES;
}

// The file dialog's OK button says what the graphic base calls opening and saving.
void OkButtonText(HWND dialog, bool open) {
  constexpr UINT kOpenText = 159, kSaveText = 83;
  char text[64] = {};
  const ApplDllVezMu* host = ModuleHost();
  // The built-in text serves when there is no host, no base resource instance or no such string,
  // so the button is not left empty.
  if (!host || !host->BaseResourceInstance ||
      LoadStringA(host->BaseResourceInstance, open ? kOpenText : kSaveText, text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", open ? "Betöltés"_cp : "Mentés"_cp);
  SetDlgItemTextA(GetParent(dialog), IDOK, text);
}

UINT_PTR Notify(HWND dialog, const OFNOTIFYA& n) {
  const bool open = BlockFileDialogDirection() == 0;
  switch (n.hdr.code) {
    case CDN_INITDONE:
      DialogBoxKozepre(ModuleMainWindow(), GetParent(dialog));
      if (open) ChecksShow(dialog);
      return 0;
    case CDN_FOLDERCHANGE:
    case CDN_SELCHANGE:
      // When no file can be taken, the former names stay and the caption is not touched; in open
      // mode the preview is then refreshed from those names.
      if (TakeChosenFile(dialog)) CaptionShow(dialog);
      if (open) PreviewRefresh(dialog);
      return 0;
    case CDN_FILEOK:
      // In open mode the block is loaded again at OK, since a name typed into the field need not
      // have come with a selection change. In save mode the writing itself happens here, and a
      // failure or a No to the replace question keeps the dialog open.
      if (open ? (TakeChosenFile(dialog), BlockFilePreviewLoad(0) == 0 && BlockValid()) : SaveAccepted(dialog)) {
        // The symbol question comes only after a valid load, as it looks at the loaded block. Its
        // refusal gives no beep, because the user has just answered.
        if (!open || SymbolsAccepted(dialog)) return 0;
        Refuse(dialog);
        return 1;
      }
      MessageBeep(MB_ICONEXCLAMATION);
      Refuse(dialog);
      return 1;
    default:
      return 0;
  }
}

// The block's cells over its drawing: the cells are drawn from the bottom rows of the
// page, where the block's drawing stands with its first cell at the drawing's origin.
BlockPlanes& PreviewPlanes() {
  // Kept between calls because PreviewFieldNamesDraw runs as a hook without parameters and can
  // reach the cells only through shared state. BlockPreviewPaint allocates the planes at first use
  // and refills them at each paint.
  static BlockPlanes planes;
  return planes;
}

// The last column and row index of the block as the preview shows it.
struct PreviewExtent {
  // These are last indices, not counts: 0 means one column, and a negative value makes both
  // preview hooks draw nothing.
  int32_t columns = 0;
  int32_t rows = 0;
};
PreviewExtent& ShownExtent() {
  static PreviewExtent extent;
  return extent;
}

}  // namespace

void PreviewFrameDraw() {
  const PreviewExtent& e = ShownExtent();
  if (e.columns < 0 || e.rows < 0) return;
  const LineAttrib pen{0, 1, 0};
  // Cells are 5 units apart with their centres on the grid, so the frame runs half a cell outside
  // the outer centres. Last indices of 3 and 1 give right = 17.5 and top = 7.5, a frame of 20 by
  // 10 around 4 by 2 cells.
  const double left = -2.5, bottom = -2.5, right = e.columns * 5.0 + 2.5, top = e.rows * 5.0 + 2.5;
  logical::LogicalPageEmitLine(1, pen, left, bottom, right, bottom);
  logical::LogicalPageEmitLine(1, pen, right, bottom, right, top);
  logical::LogicalPageEmitLine(1, pen, right, top, left, top);
  logical::LogicalPageEmitLine(1, pen, left, top, left, bottom);
  // The line output leaves the screen off; the block's drawing follows on it.
  ScreenON();
}

void PreviewFieldNamesDraw() {
  const PreviewExtent& e = ShownExtent();
  BlockPlanes& shown = PreviewPlanes();
  if (e.columns < 0 || e.rows < 0 || !shown.Ready()) return;
  // inPlace lives until the function returns, so both draw calls run within its lifetime; a
  // narrower scope would leave them without it.
  BlockPlanesInPlace inPlace(shown);
  logical::LogicalPageDrawFieldNames(1, 0);
  logical::LogicalPageDraw(1);
}

// Returned by reference, so the direction is set by assigning to the call. Keep to 0 for open and
// 1 for save: some places test for 0, while BlockPreviewPaint tests for 1.
int32_t& BlockFileDialogDirection() {
  static int32_t direction = 0;
  return direction;
}

void BlockRedirectBoxOpen(HWND dialog, int32_t command) {
  switch (command) {
    case IDM_STEP_END_EXIT:
    case 10323:
      // The preview shows the block as the redirection taken with OK makes it.
      if ((command == IDM_STEP_END_EXIT ? ShowDeviceBlockControlBox(dialog) : ShowSymbolBlockControlBox(dialog)) == 0) {
        ShowBlockInfo(dialog, 1);
        BlockPreviewPaint(dialog, kBlockPreview);
      }
      return;
    case 10014: ShowPlaceBlockControlBox(dialog); break;  // not IDM_CURRENT_MOUNTING_PLACE: the dialog's button
    case 10034: ShowBusWireBlockControlBox(dialog); break;  // not IDM_BUS_WIRE_LIST: the dialog's button
    case IDM_WIROGRAPH_TERMINAL_LIST: ShowTerminalBlockControlBox(dialog); break;
    case IDM_WIROGRAPH_WIRE_TYPE_LIST: ShowWireBlockControlBox(dialog); break;
    default: return;
  }
  // The boxes reached by break refresh the info whatever their outcome, and the picture is not
  // painted again for them.
  ShowBlockInfo(dialog, 1);
}

// Replaces the extension and drops any folder: "C:\Blocks\motor.old" with "*.Blk" becomes
// "motor.Blk". The pattern's first character is skipped unread. The caller's buffer must have room
// for the new name, which can be longer than the old one. Returns 0 when done; on 1 the name is
// unchanged.
int32_t SetFileNameExtension(char* name, const char* pattern) {
  if (!name || !pattern || !pattern[0]) return 1;
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  // The dot is searched from the file name on, so a dot in a folder name is not taken for an
  // extension. Only the last one counts: "a.b.old" keeps "a.b".
  const char* dot = std::strrchr(base, '.');
  const size_t length = dot ? static_cast<size_t>(dot - base) : std::strlen(base);
  if (length == 0) return 1;
  // The result is built apart because base points into name, and snprintf must not read from the
  // buffer it writes.
  char out[260];
  const int n = std::snprintf(out, sizeof out, "%.*s%s", static_cast<int>(std::min<size_t>(length, 259)), base,
                              pattern + 1);
  if (n < 0 || n >= static_cast<int>(sizeof out)) return 1;
  std::memcpy(name, out, static_cast<size_t>(n) + 1);
  return 0;
}

// With nameFlag 0 the description field is left alone, as at the start of a save; otherwise it is
// overwritten from the block work.
void ShowBlockInfo(HWND dialog, int32_t nameFlag) {
  const BlockWorkState& w = BlockWork();
  BlockHeaderTake();
  char text[32];
  // The size is the distance between the first and last cell centres: a last column index of 4
  // shows 20 mm, and a single column shows 0.
  std::snprintf(text, sizeof text, "%i [mm]", w.lastColumnIndex * 5);
  SetDlgItemTextA(dialog, kBlockWidthText, text);
  std::snprintf(text, sizeof text, "%i [mm]", w.lastRowIndex * 5);
  SetDlgItemTextA(dialog, kBlockHeightText, text);
  if (nameFlag) {
    char name[51] = {};
    // At most 50 bytes go into the zeroed buffer of 51, so the text is closed even when the
    // description fills its field without an ending zero.
    std::memcpy(name, w.description, std::min(sizeof w.description, sizeof name - 1));
    SetDlgItemTextA(dialog, kBlockNameEdit, name);
  }
  const BlockRedirectState& b = BlockRedirect();
  const bool valid = BlockValid();
  EnableWindow(GetDlgItem(dialog, 10014), valid && b.placeCount > 0);
  EnableWindow(GetDlgItem(dialog, 10041), valid && b.terminalTypeCount > 0);
  EnableWindow(GetDlgItem(dialog, 10034), valid && b.busWireCount > 0);
  EnableWindow(GetDlgItem(dialog, 10550), valid && b.wireTypeCount > 0);
  EnableWindow(GetDlgItem(dialog, 10323), valid && BlockHasSymbols());
  // The device box also needs the devices option, which is why Command calls this method again
  // after that option is switched.
  EnableWindow(GetDlgItem(dialog, 1106), valid && BlockHasDevices() && w.devices);
  const ApplDllVezMu* host = ModuleHost();
  EnableWindow(GetDlgItem(dialog, kLayerPairing), host && host->BlockLayerTableCount > 0);
}

void BlockPreviewPaint(HWND dialog, int32_t controlId) {
  // Guards against a paint request arriving during a paint, which would refill the shared planes
  // and extent while the outer call is still drawing from them.
  static int32_t painting = 0;
  BlockWorkState& w = BlockWork();
  ApplDllVezMu* host = ModuleHost();
  HWND control = GetDlgItem(dialog, controlId);
  if (!control || painting || !ModuleBaseState()) return;
  const bool shown = BlockFileDialogDirection() == 1 || BlockValid();
  // The control is filled with white, so the picture of a previously chosen block does not stay
  // behind.
  if (!shown || !w.recordsLocked) {
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(control, dc);
    return;
  }
  ++painting;
  // The block is shown as the chosen turn will place it: its cells turned into the
  // rotation snapshot, its drawing into the spare buffer.
  const int32_t state = BlockFileDialogDirection() == 0 ? w.rotation : 0;
  // The conditions run in order: the snapshot is allocated only for an allowed turn with the spare
  // buffer locked, and the grid is turned only into an allocated snapshot. If one fails, the block
  // is shown unturned.
  const bool turned = state > 0 && IsBlockTurnAllowed(state, w.lastColumnIndex, w.lastRowIndex) &&
                      w.shiftedLocked && AllocRotationSnapshot() &&
                      RotateBlockGrid(state, w.lastColumnIndex, w.lastRowIndex, RotationSnapshot(), w.planes) == 0;
  const BlockPlanes& source = turned ? RotationSnapshot() : w.planes;
  // States 1 and 3 swap the extent, state 2 keeps it: last indices of 3 columns and 1 row become 1
  // and 3 after a quarter turn.
  const bool quarter = turned && state != 2;
  const int32_t cw = quarter ? w.lastRowIndex : w.lastColumnIndex, ch = quarter ? w.lastColumnIndex : w.lastRowIndex;
  if (turned) BlockDrawingTurnInto(state, w.lastColumnIndex, w.lastRowIndex, w.records, w.shiftedRecords);
  BlockPlanes& cells = PreviewPlanes();
  if (!cells.Ready()) BlockPlanesAllocate(cells);
  if (cells.Ready()) {
    // Without clearing, cells of a larger block shown before would remain around a smaller one.
    BlockPlanesClear(cells);
    // Moves the block so that its last row falls on the page's last row: with ch = 3 its rows land
    // on kLogicalRows - 4 to kLogicalRows - 1.
    const int32_t down = logical::kLogicalRows - 1 - ch;
    for (int p = 1; p <= logical::kLogicalPlanes; ++p)
      for (int32_t r = 0; r <= ch; ++r)
        for (int32_t c = 0; c <= cw; ++c) cells.At(p, c, r + down) = source.At(p, c, r);
  }
  // Must come after the copy above, since source may refer to the snapshot; from here on the cells
  // are read from PreviewPlanes.
  RotationSnapshotRelease();
  double* frame = ModuleBaseState()->PasteFrame;
  double kept[4];
  std::memcpy(kept, frame, sizeof kept);
  // An extent of zero is raised to one step of 5, so a single cell is shown in an area of 10 by
  // 10, from -2.5 to 7.5.
  const double extent[4] = {-2.5, -2.5, std::max(cw * 5.0, 5.0) + 2.5, std::max(ch * 5.0, 5.0) + 2.5};
  std::memcpy(frame, extent, sizeof extent);
  RecordBufferDesc* paste = PasteDataAdressExt(turned ? &w.shiftedRecords : &w.records, 1);
  ShownExtent() = {cw, ch};
  // The paste buffer, both hooks and the frame are shared with the rest of the program. Each is
  // kept before it is replaced and put back after the painting, so an early return added in
  // between would leave the preview's values in place.
  const HostVoidHook pre = host->PreviewPrePaintHook, post = host->PreviewPostPaintHook;
  host->PreviewPrePaintHook = PreviewFrameDraw;
  host->PreviewPostPaintHook = PreviewFieldNamesDraw;
  BlokkExamplePaint(dialog, controlId, 0);
  host->PreviewPrePaintHook = pre;
  host->PreviewPostPaintHook = post;
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  std::memcpy(frame, kept, sizeof kept);
  --painting;
}

UINT_PTR CALLBACK BlockFileDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool open = BlockFileDialogDirection() == 0;
  switch (message) {
    case WM_INITDIALOG:
      // The database manager's messages about the block's reading belong to the dialog.
      SetNewHwnd(GetParent(dialog));
      if (!open) {
        // The limit is set only for saving, where the user types the description.
        SendDlgItemMessageA(dialog, kBlockNameEdit, EM_LIMITTEXT, 49, 0);
        ShowBlockInfo(dialog, 0);
      } else {
        PreviewRefresh(dialog);
      }
      OkButtonText(dialog, open);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      // The block's description in open mode stands on its own colour.
      if (open && reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kBlockNameEdit)) {
        // The system does not delete a brush returned here, so one brush is made once and handed
        // out each time. The text background is set to the same colour, or the letters would stand
        // on patches of another one.
        static HBRUSH brush = CreateSolidBrush(kDescriptionColour);
        SetBkColor(reinterpret_cast<HDC>(wParam), kDescriptionColour);
        return reinterpret_cast<UINT_PTR>(brush);
      }
      return 0;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const OFNOTIFYA*>(lParam);
      return n ? Notify(dialog, *n) : 0;
    }
    case WM_DRAWITEM:
      if (wParam == static_cast<WPARAM>(kBlockPreview)) {
        BlockPreviewPaint(dialog, kBlockPreview);
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, open ? kOpenHelp : kSaveHelp);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace circuit
