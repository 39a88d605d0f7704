// The host record: the one record that the host program, Drawcore32, the sub-system
// library and every module share. It is never saved whole, so it keeps the natural
// alignment of this machine; each field carries its byte offset in the 32-bit record
// (`// @6367`) so that code written from either view lines up. Reach fields by name,
// never by a byte offset: after the first pointer the offsets here differ.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

struct BaseState;
struct DrawingSettings;
struct MenuEntry;
struct RecordPosition;
struct UndoBuffer;
struct TranslationSettings;

// The identifying values that every entry checks.
#define APPL_DLL_VEZ_MU_LENGTH 10009
#define APPL_DLL_VEZ_MU_VERSION "V9.11"

// Procedure slots of the record, by their call shape.
typedef LRESULT (*HostWndProc)(HWND, UINT, WPARAM, LPARAM);
typedef void (*HostVoidHook)(void);
typedef void (*HostIntHook)(int32_t);
typedef void (*HostDcHook)(HDC);
typedef int32_t (*HostIntIntHook)(int32_t);
typedef void (*HostDispatchProc)(WPARAM, LPARAM);
typedef void (*HostCoordinateTextProc)(int32_t mode, double x, double y, char* text1, char* text2,
                                       char* text3);
typedef int32_t (*HostAttribCommandHook)(int32_t commandId, int32_t foundType);
typedef void (*HostEnableToolbarProc)(int32_t id, int32_t s1, int32_t s2, int32_t s3, int32_t s4,
                                      int32_t s5, int32_t s6, int32_t s7);
typedef void (*HostDragProc)(LPARAM position, int32_t phase);
typedef void (*HostTwoIntProc)(int32_t, int32_t);
typedef int32_t (*HostMenuHook)(HMENU popup);
typedef int32_t (*HostApplicationHook)(int32_t operation, intptr_t a, intptr_t b, intptr_t c);
typedef void (*HostPageToolHook)(int32_t code, void* data);
typedef void (*HostAttribListHook)(HWND list, int32_t kind, int32_t* nextRowFlags,
                                   int32_t* rowCount);

// The print dialog record shared by all printing code: the fields of the Windows print
// dialog structure in their order, 66 bytes packed in the 32-bit record.
struct HostPrintDlg {
  DWORD lStructSize;             // @181 (66)
  HWND hwndOwner;                // @185
  HGLOBAL hDevMode;              // @189
  HGLOBAL hDevNames;             // @193
  HDC hDC;                       // @197
  DWORD Flags;                   // @201
  WORD nFromPage;                // @205
  WORD nToPage;                  // @207
  WORD nMinPage;                 // @209
  WORD nMaxPage;                 // @211
  WORD nCopies;                  // @213
  HINSTANCE hInstance;           // @215
  LPARAM lCustData;              // @219
  void* lpfnPrintHook;           // @223
  void* lpfnSetupHook;           // @227
  LPCSTR lpPrintTemplateName;    // @231
  LPCSTR lpSetupTemplateName;    // @235
  HGLOBAL hPrintTemplate;        // @239
  HGLOBAL hSetupTemplate;        // @243
};

// One loaded picture (47 bytes in the 32-bit record); in use while InfoHandle is set.
struct BitmapMemSlot {
  char PictureName[21];          // +0
  int32_t Cleared;               // +21
  HGLOBAL InfoHandle;            // +25
  uint8_t FileHeader[14];        // +29
  int32_t BitsSize;              // +43
};

// The menu check-mark bitmap's description (24 bytes in the 32-bit record).
struct HostBitmapDesc {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// Records of the graphic base that the host record points to and that the sub-system
// library fills or resets; packed at the sizes the deliverables share.
#pragma pack(push, 1)
// The sort-layer table of the drawing: its count, a second word and the changed flag.
struct [[gnu::packed]] SortLayerTable {
  int32_t Count;
  int32_t Second;
  uint8_t Changed;
};
// The title-block (stamp) area of pages in a foreign language or to the GOST standard:
// bit 0x1 of the flags says it is set; the corners on the first and on the following
// pages.
struct [[gnu::packed]] StampAreaRecord {
  int32_t Flags;
  double FirstX, FirstY;
  double FollowX, FollowY;
};
#pragma pack(pop)
static_assert(sizeof(SortLayerTable) == 9);
static_assert(sizeof(StampAreaRecord) == 36);
static_assert(offsetof(StampAreaRecord, FirstX) == 4);
static_assert(offsetof(StampAreaRecord, FollowY) == 28);

struct ApplDllVezMu {
  // Header and module protocol.
  int32_t RecordLength;                        // @0 must be 10009
  char VersionText[17];                        // @4 "V9.11"
  HWND MainWindowHandle;                       // @21
  HINSTANCE BaseResourceInstance;              // @25
  HostWndProc ApplWndProcChain;                // @29
  int32_t ModuleEndedFlag;                     // @33
  int32_t ChainedModuleCount;                  // @37
  int32_t BusyCount;                           // @41
  int32_t UnchainedFlag;                       // @45
  int32_t ApplMenuCount;                       // @49
  int32_t ApplModuleIndex;                     // @53
  int32_t ApplFunctionId;                      // @57
  void* RootIconTable;                         // @61
  int32_t VirtualDisplayOn;                    // @65
  RECT CursorClipRect;                         // @69
  RECT CursorClipRectCopy;                     // @85
  RECT WorkAreaScreenRect;                     // @101
  RECT WorkAreaRect;                           // @117
  HWND* ActiveWindowRef;                       // @133
  BaseState* BaseStateRecord;                  // @137
  DrawingSettings* DrawingSettingsRecord;      // @141
  RecordPosition* DrawingPositionRecord;       // @145
  RecordPosition* PastePositionRecord;         // @149
  void* BaseSymbolTable;                       // @153
  uint8_t** DrawingDataRef;                    // @157
  UndoBuffer** DrawingUndoRef;                 // @161
  uint8_t** PasteDataRef;                      // @165
  UndoBuffer** PasteUndoRef;                   // @169
  int32_t* HatchStyleTable;                    // @173
  int32_t* PenStyleTable;                      // @177
  HostPrintDlg PrintDlg;                       // @181
  uint8_t Reserved247[4];                      // @247
  HostDispatchProc BaseCommandDispatch;        // @251
  uint8_t Reserved255[4];                      // @255
  HANDLE* PasteSpillHandleRef;                 // @259
  int32_t* PasteMemoryLimitRef;                // @263
  int32_t* PasteBufferSizeRef;                 // @267
  int32_t* DrawingBufferSizeRef;               // @271
  RecordPosition** CurrentPositionRef;         // @275
  uint8_t** CurrentDataRef;                    // @279
  uint8_t** RecordIoBufferRef;                 // @283
  int32_t* RecordIoBufferSizeRef;              // @287
  int32_t GroupSkipMode;                       // @291
  int32_t InGroupFlag;                         // @295
  int32_t GroupStartAddress;                   // @299
  int32_t PastePlaceState;                     // @303
  double* TextHeightRef;                       // @307
  int32_t* LineWidthTable;                     // @311
  void* LinePatternTable;                      // @315
  // A module's drawing target; also read as "handle vertical scrolling while the base
  // draws into another window" when not 0.
  HDC ModuleDrawDC;                            // @319
  HBITMAP* PatternBitmaps;                     // @323
  BitmapMemSlot BitmapMemTable[128];           // @327

  // Hooks, layout and callbacks.
  HostDcHook PreRedrawHook;                    // @6343
  HostVoidHook PostRedrawHook;                 // @6347
  HostIntHook CommandRedrawHook;               // @6351
  HostVoidHook PreviewPrePaintHook;            // @6355
  HostVoidHook PreviewPostPaintHook;           // @6359
  HostVoidHook CommandClearedHook;             // @6363
  HostVoidHook PointCancelHook;                // @6367
  HostCoordinateTextProc CoordinateTextProc;   // @6371
  HostAttribCommandHook AttribCommandHook;     // @6375
  int32_t RootIconPlacement;                   // @6379
  int32_t LayerComboMode;                      // @6383
  int32_t ScrollBarsShown;                     // @6387
  int32_t StatusLineMode;                      // @6391
  int32_t ToolbarCallbacksOn;                  // @6395
  int32_t FloatingCursorSuppress;              // @6399 also: a drag is in progress
  HCURSOR DragCursorShown;                     // @6403
  HostEnableToolbarProc EnableToolbarProc;     // @6407
  HostIntHook PressedToolbarProc;              // @6411
  HostDragProc DragProc;                       // @6415
  HostVoidHook ToolbarCommandProc;             // @6419
  HostVoidHook ToolbarRelayoutProc;            // @6423
  HostTwoIntProc DisableToolbarProc;           // @6427
  uint8_t* CharacteristicBuffer;               // @6431
  char RcLanguageSuffix[5];                    // @6435
  char HelpLanguageFolder[5];                  // @6440
  // Listed as 17 bytes, but the message box count follows at 6450.
  char SecondLanguageCode[5];                  // @6445
  int32_t OpenMessageBoxCount;                 // @6450
  double WindowZoom;                           // @6454
  char InstallationRoot[260];                  // @6462
  char DrawingFolder[260];                     // @6722
  char DrawingFileName[260];                   // @6982
  char DrawingPath[260];                       // @7242
  int32_t BlokkVagas;                          // @7502
  int32_t BlokkFeliratBlokkba;                 // @7506
  int32_t BlokkSzimbolBlokkba;                 // @7510
  int32_t BlokkBmpBlokkba;                     // @7514
  int32_t BlokkAdatbazisBlokkba;               // @7518
  char BlockFolder[260];                       // @7522
  char BlockFileName[260];                     // @7782
  char BlockPath[260];                         // @8042
  int32_t BlockLayerTableCount;                // @8302
  char (*BlockLayerTableNames)[32];            // @8306
  int32_t BlockLayerPairingMode;               // @8310
  char WorkFolderPrefix[260];                  // @8314
  int32_t LayerDeletionSwitch;                 // @8574
  int32_t LastCommandId;                       // @8578
  char MainIniPath[260];                       // @8582
  HCURSOR DragCursor;                          // @8842
  HCURSOR StrechCursor;                        // @8846
  HCURSOR WindowCursor;                        // @8850
  HCURSOR PointRubberCursor;                   // @8854
  HCURSOR NullCursor;                          // @8858
  int32_t MouseStateOption;                    // @8862
  int32_t BackColorUsed;                       // @8866
  int32_t GorgetoKerekZoom;                    // @8870
  int32_t CaptureListBits;                     // @8874
  HFONT DialogFont;                            // @8878
  HFONT MenuFont;                              // @8882
  int32_t SystemOptionBits;                    // @8886
  int32_t MouseModeBits;                       // @8890
  int32_t InteractionBits;                     // @8894
  int32_t CommandMenuBits;                     // @8898
  HostIntHook StepHook;                        // @8902
  int32_t CommandMenuId;                       // @8906
  HBITMAP CheckBitmap;                         // @8910
  HostBitmapDesc CheckBitmapDesc;              // @8914
  // Listed as 8918-8946, which the 24-byte bitmap description overlaps: what is left
  // is the base menu table that the sub-system library builds from the main menu.
  int32_t MenuTableCount;                      // @8938
  HGLOBAL MenuTableBlock;                      // @8942
  MenuEntry* MenuTable;                        // @8946
  HostMenuHook FloatingMenuHook;               // @8950
  HostMenuHook PointInputMenuHook;             // @8954
  HostApplicationHook ApplicationHook;         // @8958
  HostPageToolHook PageToolHook;               // @8962
  // The page-changed word: -1 while nothing is pending; a module that changed the
  // page's logical grid, or a page move whose element is to be stored, sets it to 2.
  int32_t ChangeCountWord;                     // @8966
  int32_t BlockMirrorFlags;                    // @8970
  COLORREF ModificationColor;                  // @8974
  COLORREF ModificationColor2;                 // @8978
  uint8_t Reserved8982[4];                     // @8982
  int32_t CursorSize;                          // @8986
  int32_t CursorSizeRate;                      // @8990
  int32_t CursorTrack;                         // @8994
  int32_t SnapSize;                            // @8998
  COLORREF SnapColor;                          // @9002
  int32_t TrackSize;                           // @9006
  int32_t TrackTime;                           // @9010
  COLORREF TrackColors[8];                     // @9014 Brush, Line, BrushSet, LineSet, BrushRef, LineRef, BrushRefSet, LineRefSet
  int32_t PointToolTime;                       // @9046
  COLORREF PointToolBrush;                     // @9050
  COLORREF PointToolTextColor;                 // @9054
  int32_t Reserved9058;                        // @9058
  int32_t NullaHosszuVonalElhagy;              // @9062
  int32_t GyorsSzoveg;                         // @9066
  int32_t GyorsBmp;                            // @9070
  double MinPixelPerMm;                        // @9074
  double JelMinYPixelMeret;                    // @9082
  int32_t MinKarakterSize;                     // @9090
  double BmpNeed;                              // @9094
  int32_t BitmapSliceSize;                     // @9102
  int32_t UsingTmpFileSign;                    // @9106
  int32_t ToolWindowDelay;                     // @9110
  COLORREF ToolWindowBrush;                    // @9114
  COLORREF ToolWindowTextColor;                // @9118
  int32_t AllLinesThin;                        // @9122
  int32_t EditAllowed;                         // @9126
  int32_t FindToolDelay;                       // @9130
  COLORREF FindToolBrush;                      // @9134
  // The one element tool window shown over the drawing, the base's own or a module's:
  // whoever clears the work area's tools destroys it; its WM_DESTROY empties the slot.
  HWND ElementToolWindow;                      // @9138
  // 0 idle, 1 searching, 2 found; 3 when a module shows the single selected element
  // highlighted, so that closing its tool window also clears the selection.
  int32_t ElementToolSearchState;              // @9142
  int32_t ModuleOptionBits;                    // @9146
  void* CommandChannelBlock;                   // @9150
  int32_t TextReplaceSort;                     // @9154
  int32_t TextReplaceWiew;                     // @9158
  char TextReplaceFrom[128];                   // @9162
  char TextReplaceTo[128];                     // @9290
  char TextSearchText[128];                    // @9418
  TranslationSettings* TranslationSettingsRecord;  // @9546
  void* DictionaryState;                       // @9550
  char FontSlotScripts[8][32];                 // @9554
  void* BaseTextTable;                         // @9810
  // The stamp user record: int32 stamping on, then the user name (35 characters and a
  // zero at +4). In difference mode it is the difference record whose user name the
  // user selection fills, so that every record written carries who drew it.
  uint8_t* RecordWriteBlock;                   // @9814
  uint8_t Reserved9818[4];                     // @9818
  void* DrawingDataPage;                       // @9822
  int32_t SidePanelWidth;                      // @9826
  const char* BaseDataVersion;                 // @9830
  uint8_t PointMouseState;                     // @9834
  // The page caption of the modules' window title (plan kind and page), which the host
  // shows beside its page tool.
  char PageCaption[64];                        // @9835
  uint8_t Reserved9899[30];                    // @9899
  // The two marker hooks of the selection list: the element-description hook and the
  // element-deletion hook (1 when the list is empty afterwards); the electrical shell
  // installs its marked plans' pair and clears both when it closes.
  HostAttribListHook AttribListHook;           // @9929
  // 0 from start-up until the host installs its hook.
  HostIntIntHook ElementCommandHook;           // @9933
  int32_t DialogFrameExtraWidth;               // @9937
  int32_t DialogFrameExtraHeight;              // @9941
  // The graphic base's sort-layer table and stamp area, and the sub-system library's
  // page-bar callback (called with a flag: non-zero greys the page bars while the
  // running command prohibits page operations); 0 when none.
  SortLayerTable* SortLayerTableRecord;        // @9945
  StampAreaRecord* StampArea;                  // @9949
  HostIntHook PageBarHook;                     // @9953
  uint8_t Reserved9957[52];                    // @9957 up to 10009
};

// The fields before the first pointer keep their 32-bit offsets.
static_assert(offsetof(ApplDllVezMu, RecordLength) == 0);
static_assert(offsetof(ApplDllVezMu, VersionText) == 4);

// 0 accepted (last command set to 105), 1 refused (length or version text wrong).
TARVO_EXPORT int32_t SetSubMainAdress(ApplDllVezMu* record);
