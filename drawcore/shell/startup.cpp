// Start-up of the graphic base at the main window's first paint: memory blocks sized
// from the main ini file, the published addresses and defaults of the host record,
// the base state defaults, the instance's temporary folder, cursors and controls; and
// the shutdown that gives all of it back.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "../render/render.h"
#include "../render/render_state.h"
#include "base_commands.h"
#include "../database/database_memory.h"
#include "line_draw.h"
#include "message_box.h"
#include "picture.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "record_api.h"
#include "routewise_channel.h"
#include "attribute_rows.h"
#include "../database/database.h"
#include "shell_internal.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "text_block.h"
#include "undo.h"
#include "user_state.h"
#include "../base/base.h"
#include "../command/command.h"
#include "shell.h"

using drawbase::BaseTextTableLoad;
using drawbase::Host;
using drawbase::State;

namespace drawshell {
namespace {

struct StartupState {
  bool tmpCreated = false;
  HGLOBAL recordIo = nullptr;
  HGLOBAL groupHeader = nullptr;
  HGLOBAL drawing = nullptr;
  HGLOBAL paste = nullptr;
  UndoBuffer* undo[2] = {};
  HRGN regions[2] = {};
  HCURSOR systemCursors[3] = {};   // cross, arrow, wait
  HCURSOR baseCursor = nullptr;    // "TarvoWin"
  HICON dialogIcons[4] = {};       // HPointIcon, LeptavIcon, NagyitIcon, KicsinyitIcon
  HWND fontSetDialog = nullptr;
};
StartupState g;

// Blocks the base publishes besides the database's own.
TranslationSettings g_TranslationSettings;
uint8_t g_DictionaryState[537];

int32_t ReadMemSize(const char* key) {
  char text[301] = {};
  GetPrivateProfileStringA("mem", key, "0", text, sizeof text, Host()->MainIniPath);
  const long value = std::strtol(text, nullptr, 10);
  if (value < 0 || value > MAXIMUM_RECORD_ADDRESS) return 0;
  return static_cast<int32_t>(value);
}

void HostRecordDefaults() {
  ApplDllVezMu* host = Host();
  host->PrintDlg = HostPrintDlg{};
  host->PrintDlg.lStructSize = 66;
  host->PrintDlg.hwndOwner = host->MainWindowHandle;
  host->PreRedrawHook = nullptr;
  host->PostRedrawHook = nullptr;
  host->PreviewPrePaintHook = nullptr;
  host->CoordinateTextProc = nullptr;
  host->StepHook = nullptr;
  host->ChangeCountWord = -1;
  host->BlockMirrorFlags = 0;
  std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "TarvoWin.Raj");
  host->ModificationColor = 0x808080;
  host->ModificationColor2 = 0xB4B4B4;
  host->CursorSize = 16;
  host->CursorSizeRate = 100;
  host->CursorTrack = 5;
  host->SnapSize = 6;
  host->SnapColor = 0x4080FF;
  host->TrackSize = 5;
  host->TrackTime = 500;
  const COLORREF track[8] = {0xFF0000, 0x800000, 0x8080FF, 0x404080,
                             0xFF00,   0x8000,   0xFF,     0x80};
  std::memcpy(host->TrackColors, track, sizeof track);
  host->PointToolTime = 120;
  host->PointToolBrush = 0xB9FFFF;
  host->PointToolTextColor = 0;
  host->Reserved9058 = 0;
  host->ToolWindowDelay = 750;
  host->ToolWindowBrush = 0xE8FCF8;
  host->ToolWindowTextColor = 0x9C;
  host->FindToolDelay = 1200;
  host->FindToolBrush = 0xB9FFFF;
  host->TextReplaceSort = 0;
  host->TextReplaceWiew = 1;
  host->AttribListHook = nullptr;
  host->ElementCommandHook = nullptr;
}

// A current text attribute without a height (a fresh installation, or a state file
// written by one) would place texts no one sees and show 0.00 in the text dialog: it
// starts as the first text standard, as a user who picks that standard gets it.
void CurrentTextAttribDefault() {
  BaseState& s = State();
  const TextAttrib first = s.TextStandards[0];
  if (+s.TextAttribSetting.height > 0.0 || !(+first.height > 0.0)) return;
  s.TextAttribSetting = first;
  s.TextStandard = 1;
}

// SystemDefaultsInit: the symbol table's defaults, the host record's defaults, then
// the state files over them.
void SystemDefaultsInit() {
  drawdb::SymbolTableDefaults();
  HostRecordDefaults();
  std::snprintf(Host()->DrawingFileName, sizeof Host()->DrawingFileName, "TarvoWin.Raj");
  SetOriginalDrawingVOLMARKDataPage(static_cast<DrawingDataPage*>(Host()->DrawingDataPage));
  // A shell that opens no drawing at its start still finds the default colours, widths
  // and text heights in the drawing settings, not a block of zeros. The view keeps the
  // base state's defaults until a drawing is opened or made.
  DefaultDrawingSettings();
  Host()->TextReplaceSort = 0;
  Host()->TextReplaceWiew = 1;
  // The base used as a library, without a main window, is no instance of the program:
  // it reads the user's keys but takes no state or symbol file of its own.
  if (!Host()->MainWindowHandle) {
    UserStateSync(0);
  } else {
    UserStateStartRead();
    drawdb::SymbolTableStartLoad();
  }
  CurrentTextAttribDefault();
}

void CursorsLoad() {
  ApplDllVezMu* host = Host();
  HINSTANCE res = host->BaseResourceInstance;
  g.systemCursors[0] = LoadCursorA(nullptr, IDC_CROSS);
  g.systemCursors[1] = LoadCursorA(nullptr, IDC_ARROW);
  g.systemCursors[2] = LoadCursorA(nullptr, IDC_WAIT);
  if (!res) return;
  g.baseCursor = LoadCursorA(res, "TarvoWin");
  host->DragCursor = LoadCursorA(res, "DragCursor");
  host->StrechCursor = LoadCursorA(res, "StrechCursor");
  host->WindowCursor = LoadCursorA(res, "WindowCursor");
  host->PointRubberCursor = LoadCursorA(res, "PointRubber");
  host->NullCursor = LoadCursorA(res, "NullCursor");
}

// The hidden font-set dialog tells the dialog font and what a dialog frame adds to
// its client area.
INT_PTR CALLBACK FontSetDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  ApplDllVezMu* host = Host();
  host->DialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  host->DialogFrameExtraWidth = (window.right - window.left) - (client.right - client.left);
  host->DialogFrameExtraHeight = (window.bottom - window.top) - (client.bottom - client.top);
  return TRUE;
}

void ControlsCreate() {
  ApplDllVezMu* host = Host();
  HWND main = host->MainWindowHandle;
  HINSTANCE res = host->BaseResourceInstance;
  if (main) {
    HWND combo = CreateWindowExA(
        0, "combobox", "combo", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST,
        2, 4, 180, 200, main, reinterpret_cast<HMENU>(static_cast<intptr_t>(1009)), nullptr,
        nullptr);
    if (combo) ShowWindow(combo, SW_HIDE);
    CreateWindowExA(0, "scrollbar", "scroll", WS_CHILD, 0, 0, 18, 18, main,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(2222)), nullptr, nullptr);
    CreateWindowExA(0, "scrollbar", "scroll", WS_CHILD | SBS_VERT, 0, 0, 18, 18, main,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(4444)), nullptr, nullptr);
    if (res && !g.fontSetDialog)
      g.fontSetDialog = CreateDialogParamA(res, "TarvoWinFontSet", main, FontSetDlgProc, 0);
  }
  if (!host->MenuFont) {
    // The platform has no non-client metrics; its menu font is Arial of 12 pixels.
    LOGFONTA font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = EASTEUROPE_CHARSET;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
    host->MenuFont = CreateFontIndirectA(&font);
  }
  if (res) {
    const char* names[4] = {"HPointIcon", "LeptavIcon", "NagyitIcon", "KicsinyitIcon"};
    for (int i = 0; i < 4; ++i) g.dialogIcons[i] = LoadIconA(res, names[i]);
  }
  RootIconButtonsCreate();
}

}  // namespace

bool SystemDataReady() { return drawrender::SystemDataReady(); }

void FontSetDialogDestroy() {
  if (g.fontSetDialog && IsWindow(g.fontSetDialog)) DestroyWindow(g.fontSetDialog);
  g.fontSetDialog = nullptr;
}

bool TmpFolderCreate() {
  if (g.tmpCreated) return true;
  ApplDllVezMu* host = Host();
  char* folder = host->WorkFolderPrefix;
  // Without a main window there is no instance to name the folder after: a caller that
  // uses the base as a library hands in its own work folder, which is kept.
  if (!host->MainWindowHandle && folder[0]) return true;
  const int n = std::snprintf(folder, sizeof host->WorkFolderPrefix, "%sTarvoWin32\\Tmp\\%llu",
                              host->InstallationRoot,
                              static_cast<unsigned long long>(
                                  reinterpret_cast<uintptr_t>(host->MainWindowHandle)));
  // A folder name that does not fit is not created under a cut name.
  if (n > 0 && n < static_cast<int>(sizeof host->WorkFolderPrefix) - 1 &&
      CreateDirectoryA(folder, nullptr)) {
    std::strcat(folder, "\\");
    g.tmpCreated = true;
    return true;
  }
  BoxQuestion(140, folder, 0);
  PostMessageA(host->MainWindowHandle, WM_COMMAND, 101, 0);
  return false;
}

void TmpFolderRemove() {
  if (!g.tmpCreated) return;
  g.tmpCreated = false;
  ApplDllVezMu* host = Host();
  char pattern[MAX_PATH + 8];
  std::snprintf(pattern, sizeof pattern, "%s*.*", host->WorkFolderPrefix);
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern, &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      char file[MAX_PATH * 2];
      std::snprintf(file, sizeof file, "%s%s", host->WorkFolderPrefix, found.cFileName);
      DeleteFileA(file);
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  if (!RemoveDirectoryA(host->WorkFolderPrefix)) {
    BoxQuestion(141, host->WorkFolderPrefix, 0);
    PostMessageA(host->MainWindowHandle, WM_COMMAND, 101, 0);
  }
}

}  // namespace drawshell

using namespace drawshell;

TARVO_EXPORT void* SystemInicialization(void) {
  BaseState& s = State();
  std::memset(&s, 0, sizeof s);
  s.PrintView = kPrintViewDefaults;
  Host()->VirtualDisplayOn = 1;
  s.StateSaveFlag = 1;
  s.DrawingShown = 1;
  std::snprintf(s.ModuleName, sizeof s.ModuleName, "RAJZ");
  std::snprintf(s.BlockFileName, sizeof s.BlockFileName, "TarvoWin.Blk");
  std::memset(s.BlockMarks, '#', sizeof s.BlockMarks);
  const double sheet[4] = {-50.0, -50.0, 370.0, 247.0};
  std::memcpy(s.DrawingExtent, sheet, sizeof sheet);
  std::memcpy(s.ViewRect, sheet, sizeof sheet);
  for (int k = 0; k < 8; ++k) {
    s.DistanceValues[k] = 10.0 * (k + 1);
    s.AngleValues[k] = 15.0 * (k + 1);
    std::snprintf(s.DistanceNames[k], sizeof s.DistanceNames[k], "= - %2i.", k + 1);
    std::snprintf(s.AngleNames[k], sizeof s.AngleNames[k], "= - %2i.", k + 1);
  }
  for (int k = 0; k < 6; ++k) {
    TextAttrib& t = s.TextStandards[k];
    t.color = k;
    t.alignment = k;
    t.width = 20.0;
    t.height = 15.0;
  }
  for (int k = 0; k < 6; ++k) {
    DimensionStyle& d = s.DimensionStandards[k];
    std::memcpy(&d, &s.DimensionStyleSetting, sizeof d);
    d.dimensionLine.color = k;
    d.text.color = 0;
    d.arrow.color = 0;
  }
  const double construction[6] = {100.0, 100.0, 0.0, 0.0, 360.0, 22.5};
  std::memcpy(s.ConstructionValues, construction, sizeof construction);
  const uint32_t colours[8] = {0xFFFFFF, 0xC00000, 0xC0, 0xC0C000, 0xC000, 0xC000C0, 0xC0C0, 0x606060};
  std::memcpy(s.ColorsInUse, colours, sizeof colours);
  s.HighlightColor = 0x8000;
  s.BackLightColor = 0x808080;
  s.BackgroundRedraw = 0;
  s.MarkColor = 0x808000;
  s.StatusTextColor = 0xFFFFFF;  // white on the black status panels
  // The right button opens the point-mode box and the quick keys switch the point mode
  // until a command asks for the right button to end its input (200).
  s.RightButtonMode = 1;
  const int32_t position[2] = {76, 82};
  std::memcpy(s.LayerDialogPosition, position, sizeof position);
  std::memcpy(s.TextEntryPosition, position, sizeof position);
  std::memcpy(s.DialogPosition, position, sizeof position);
  return &s;
}

TARVO_EXPORT int32_t GetSystemData(void) {
  ApplDllVezMu* host = Host();
  drawdb::DatabaseAddressesPublish();
  host->BaseCommandDispatch = BaseCommandDispatch;
  host->CommandClearedHook = nullptr;
  host->BaseTextTable = nullptr;
  if (drawrender::SystemDataReady()) {
    // A second start-up keeps the blocks and starts from empty buffers; the host record
    // it was given may be a new one, so the records the base publishes go into it again.
    drawdb::DatabaseBuffersClear();
    host->TranslationSettingsRecord = &g_TranslationSettings;
    host->DictionaryState = g_DictionaryState;
    host->BaseTextTable = BaseTextTableLoad();
    return 0;
  }

  int32_t recSize = ReadMemSize("RecBuffMem");
  if (recSize < 10000) recSize = 10000;
  drawdb::CharacteristicRecordSizeSet(recSize);
  uint8_t* recordIo = drawbase::MemoryBlockAlloc(recSize, "M09 Gr", "M10 Gr Lock", &g.recordIo);
  uint8_t* header = drawbase::MemoryBlockAlloc(recSize, "M11 DbRec Alloc", "M12 DbRec Lock", &g.groupHeader);
  auto bufferSize = [recSize](const char* key) {
    int32_t size = ReadMemSize(key);
    if (size < 65536) size = 65536;
    if (size < recSize) size = recSize;
    return size;
  };
  const int32_t drawSize = bufferSize("RajzMem");
  const int32_t pasteSize = bufferSize("PasteMem");

  State().MaximumAddress = MAXIMUM_RECORD_ADDRESS;
  uint8_t* drawMem = drawbase::MemoryBlockAlloc(drawSize, "M01 Gr", "M02 Gr Lock", &g.drawing);
  uint8_t* pasteMem = drawbase::MemoryBlockAlloc(pasteSize, "M03 Paste", "M04 Paste Lock", &g.paste);

  auto giveBack = [&] {
    ReleaseUndoBuffer(g.undo[0]);
    ReleaseUndoBuffer(g.undo[1]);
    g.undo[0] = g.undo[1] = nullptr;
    drawbase::MemoryBlockFree(&g.recordIo);
    drawbase::MemoryBlockFree(&g.groupHeader);
    drawbase::MemoryBlockFree(&g.drawing);
    drawbase::MemoryBlockFree(&g.paste);
  };
  if (!TmpFolderCreate()) {
    giveBack();
    return 1;
  }
  g.undo[0] = CreateUndoBuffer();
  g.undo[1] = CreateUndoBuffer();
  if (!g.undo[0] || g.undo[0]->tag != UNDO_BUFFER_TAG || !g.undo[1] ||
      g.undo[1]->tag != UNDO_BUFFER_TAG) {
    ReleaseUndoBuffer(g.undo[0]);
    ReleaseUndoBuffer(g.undo[1]);
    g.undo[0] = g.undo[1] = nullptr;
  }
  if (!drawMem || !pasteMem || !g.undo[0]) {
    giveBack();
    // The window is destroyed without a shutdown: its folder must not stay behind.
    TmpFolderRemove();
    return 1;
  }

  g_TranslationSettings = TranslationSettings{};
  std::memset(g_DictionaryState, 0, sizeof g_DictionaryState);
  host->TranslationSettingsRecord = &g_TranslationSettings;
  host->DictionaryState = g_DictionaryState;
  host->BaseTextTable = BaseTextTableLoad();
  TextBlokkSampleTextLoad();
  host->BaseDataVersion = BASE_DATA_VERSION;

  drawdb::DatabaseMemoryAttach({recordIo, recSize, header, recSize, drawMem, drawSize, pasteMem,
                                pasteSize, g.undo[0], g.undo[1]});

  const int32_t maximumAddress = State().MaximumAddress;
  // The command sequencer is cleared here once it is built.
  SystemInicialization();
  SystemDefaultsInit();
  State().MaximumAddress = maximumAddress;
  // The database keeps the live addresses of the second record buffer; the state's
  // 32-bit slots are never trusted.
  State().GroupHeaderBuffer = 0;
  State().GroupItemArea = 0;
  host->GroupSkipMode = 0;

  CursorsLoad();
  SetRubberCoursor(0);

  g.regions[0] = CreateRectRgn(0, 0, 0, 0);
  g.regions[1] = CreateRectRgn(0, 0, 0, 0);
  RootIconScreenFit();

  ControlsCreate();
  SubSystemStartLoadCall();

  if (State().DrawingShown == 0) {
    if (host->DrawingPositionRecord) host->DrawingPositionRecord->changed = 0;
  }
  drawrender::LoadPatternBitmaps();
  LoadLinePatternFile();
  TextPozitionsBitmapLoad();
  if (host->BaseResourceInstance) {
    host->CheckBitmap = LoadBitmapA(host->BaseResourceInstance, "Check");
    BITMAP bm{};
    if (host->CheckBitmap && GetObjectA(host->CheckBitmap, sizeof bm, &bm)) {
      host->CheckBitmapDesc = HostBitmapDesc{bm.bmType,       bm.bmWidth,  bm.bmHeight,
                                             bm.bmWidthBytes, bm.bmPlanes, bm.bmBitsPixel,
                                             bm.bmBits};
    }
  }
  drawrender::SystemDataReadySet(true);
  // A session that ended with no one to answer left the drawing's changes beside it.
  drawcmd::DrawingRecoveryReport();
  return 0;
}

TARVO_EXPORT void SystemShutdown(void) {
  if (!drawrender::SystemDataReady()) return;
  ApplDllVezMu* host = Host();
  // A symbol window still open is closed as the designer closes it (its save question
  // first): it gives the base its drawing and buffers back and lets go of its work
  // files, which the temporary folder's removal below needs.
  if (HWND symbols = drawbase::SymbolWindow(); symbols && IsWindow(symbols)) {
    SendMessageA(symbols, WM_CLOSE, 0, 0);
    if (IsWindow(symbols)) DestroyWindow(symbols);
  }
  drawbase::SymbolWindow() = nullptr;
  RoutewiseListenerStop();
  ElemToolSearchEnd();
  TextPozitionsBitmapFree();
  BitmapMemFreeAll();
  if (host->PrintDlg.hDevNames) GlobalFree(host->PrintDlg.hDevNames);
  if (host->PrintDlg.hDevMode) GlobalFree(host->PrintDlg.hDevMode);
  host->PrintDlg.hDevNames = nullptr;
  host->PrintDlg.hDevMode = nullptr;
  if (host->MainWindowHandle) UserStateFinalWrite();
  SubSystemCloseCall();
  for (HRGN& r : g.regions) {
    if (r) DeleteObject(r);
    r = nullptr;
  }
  // The database lets go of the blocks before they are freed: a window destroyed after
  // the shutdown finds its buffers empty.
  drawdb::DatabaseMemoryDetach();
  drawbase::MemoryBlockFree(&g.drawing);
  drawbase::MemoryBlockFree(&g.paste);
  ReleaseUndoBuffer(g.undo[0]);
  ReleaseUndoBuffer(g.undo[1]);
  g.undo[0] = g.undo[1] = nullptr;
  drawbase::MemoryBlockFree(&g.recordIo);
  drawbase::MemoryBlockFree(&g.groupHeader);
  drawrender::FreePatternBitmaps();
  host->PatternBitmaps = nullptr;
  SubSystemUnload();
  TmpFolderRemove();
  if (host->CheckBitmap) DeleteObject(host->CheckBitmap);
  host->CheckBitmap = nullptr;
  FreeLinePatternFile();
  drawrender::SystemDataReadySet(false);
}

TARVO_EXPORT HWND MasodikPeldanyIndit(void) {
  ApplDllVezMu* host = Host();
  return host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
}

TARVO_EXPORT void GetBaseSystemVersion(char* buffer, int32_t size) {
  if (!buffer) return;
  if (size <= 0) return;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", BASE_SYSTEM_VERSION);
}
