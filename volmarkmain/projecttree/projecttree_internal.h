// The one state of the project tree pages window, shared by its window procedure on the
// main thread, its loader thread and its page list; and the entry points between them.
// Words that both threads touch are atomic: one side writes, the other polls.
#pragma once

#include <atomic>
#include <cstdint>

#include "base_command_ids.h"
#include "frame/list_ctrl.h"
#include "project_tree_pages.h"
#include "projecttree.h"
#include "stores/project_records.h"
#include "win32.h"
#include "win32_commctrl.h"

namespace volmark {

// The StartLoad switch and the window settings as read (Point.X, Point.Y, Size.X, Size.Y,
// Size).
int32_t ProjectTreeStartLoad();
int32_t ProjectTreeSetting(int32_t index);

// Controls of "TreePagesBox".
constexpr int32_t kTreeControl = 8001;
constexpr int32_t kPageListControl = 1651;
constexpr int32_t kTreeFrame = 32101;
constexpr int32_t kTreeStatusLine = 1670;
constexpr int32_t kTreeOpenPageButton = 7;
constexpr int32_t kTreeRoutewiseButton = 6;
constexpr int32_t kTreeHelpButton = 2082;
constexpr int32_t kTreeStartLoadCheck = 32102;
constexpr int32_t kTreeAnimation = 201;
constexpr int32_t kTreeAnimationClip = 1001;

// Commands of the drawing window.
constexpr int32_t kTreeOpenOwnStart = IDM_BASE_PROJECT_TREE;
constexpr int32_t kTreeOpenAtStart = 8803;
constexpr int32_t kTreeOpenWithModule = 8804;
constexpr int32_t kTreeGoToPage = 8805;
constexpr int32_t kModuleFinishedReport = 21002;
constexpr int32_t kModuleEndRequest = 21004;

// The list's column widths, under the installation root.
constexpr char kTreeUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

// The row an empty list shows.
constexpr int32_t kTreeEmptyRow = LIST_MODULE_PLACEHOLDER_ROW;

// What the loader has the window thread do to the page list (the message's wParam; the
// page entry or the node code in lParam): the list's record and counters are the window
// thread's alone, and a page is appended to its field's list and to the rows in one step,
// so that a node the designer selects meanwhile lists it once.
constexpr UINT kTreeListMessage = WM_APP + 0x61;
enum TreeListAction : WPARAM {
  kTreeListClear = 1,    // no rows
  kTreeListPage,         // the page entry appended, with its row
  kTreeListStatus,       // the status line
  kTreeListNodeSelect,   // the node's pages listed
  kTreeListTitles,       // the field title table taken into the window's
  kTreeListReset,        // no rows, no page entries and no tree items: a full load begins
  kTreeListNames,        // the field name table taken into the window's
  kTreeListSettings,     // the project's main settings record read
  kTreeListFieldClear,   // a field's rows, entries and item children gone: it is read again
  kTreeListSelectionList,  // the selected node's pages listed again, whichever it is
};

// Progress bits of a prepared load.
constexpr uint8_t kTreeMoved = 0x1, kTreePainted = 0x2, kTreeSized = 0x4, kTreeLoaderStarted = 0x8;

constexpr int32_t kTreeGroups = 65;   // 0-63, and 64 for the fields without a group
constexpr int32_t kTreeUnset = -16384;

// A window setting: as read from the file and as it stands.
struct TreeWindowSetting {
  const char* key;
  int32_t fallback;
  int32_t saved, current;
};

struct ProjectTreeState {
  std::atomic<HWND> window{nullptr};
  bool created = false;
  std::atomic<bool> treeComplete{false};
  std::atomic<bool> busy{false};
  std::atomic<bool> stopRequest{false};
  std::atomic<int32_t> deferredCommand{0};
  // 1: the loader starts and stops the database manager itself; 0: it reads the
  // databases the running module has open.
  std::atomic<int32_t> ownDatabaseStart{1};
  std::atomic<uint8_t> progress{0};
  std::atomic<bool> fieldLoaded[kProjectFields] = {};
  HTREEITEM fieldItem[kProjectFields] = {};
  bool groupInserted[kTreeGroups] = {};
  std::atomic<int32_t> selectedNode{0};
  std::atomic<int32_t> selectedRow{0};
  // The project's field titles and field states, allocated at each creation.
  HGLOBAL titleMemory = nullptr;
  modulekit::FieldTitleTable* titles = nullptr;
  // The field names the rows are drawn with: the window thread's copy of the table the
  // loader reads the project by, taken whole between two loads.
  modulekit::FieldNameTable names{};
  int32_t plansView = 0;
  // The running module has ended; a report of its pages after that gives the tree back.
  bool moduleEnded = false;
  int32_t startLoad = 1;
  int32_t startLoadSaved = 1;
  bool started = false;
  // From the start thread's begin to the end of its start step: a request waits for it.
  std::atomic<bool> startStepPending{false};
  std::atomic<DWORD> startStepThread{0};
  // The first load after the shell's start reads the settings record again.
  bool loadedOnce = false;
  TreeWindowSetting settings[5] = {{"Point.X", kTreeUnset, kTreeUnset, kTreeUnset},
                                   {"Point.Y", kTreeUnset, kTreeUnset, kTreeUnset},
                                   {"Size.X", kTreeUnset, kTreeUnset, kTreeUnset},
                                   {"Size.Y", kTreeUnset, kTreeUnset, kTreeUnset},
                                   {"Size", 20000, 20000, 20000}};
  // The list's columns and counters.
  ListControlDesc list{};
  std::atomic<int32_t> rowCount{0};
  std::atomic<int32_t> changedCount{0};
  // Texts loaded at the start step: the plan kind names of the entry kinds 0-10, the
  // communication page, and the defaults for a missing plan name and a missing title.
  char kindNames[11][33] = {};
  char communicationText[34] = {};
  char noneText[11] = {};
  char unnamedText[19] = {};
  // The communication page of field 255: its plan number and page (0: none). The loader
  // reads them while the window thread draws the rows of the other fields.
  std::atomic<int32_t> communicationPlan{0};
  std::atomic<int32_t> communicationPage{0};
  // Layout: the offsets to the OK button measured at creation, the tree's top within
  // the frame, the sizing bar and its drag.
  int32_t offsets[8] = {};
  int32_t treeTop = 0;
  HWND sizingBar = nullptr;
  bool dragging = false;
};
ProjectTreeState& ProjectTree();

// The window that receives the menu commands: the tree's requests, the deferred command
// and the commands of a page's opening go there.
HWND TreeCommandWindow();

// The shell's copy of the module library learns the open project.
void FieldProjectSync();

// Window settings, index 0-4: Point.X, Point.Y, Size.X, Size.Y, Size.
int32_t& TreeSetting(int32_t index);

// The window (project_tree_window.cpp).
void ProjectTreeRequest(int32_t command);
INT_PTR CALLBACK TreePagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The drag's result: r in 1/100000 of tree and list; true when the drag ends there.
bool ProjectTreeSplitRatio(int32_t ratio, int32_t* size);
// Width of tree and list within a frame of the width (sizing bar fx wide).
void ProjectTreeSplitWidths(int32_t frameWidth, int32_t fx, int32_t size, int32_t* tree, int32_t* list);
// The status line after a load or a listing.
void ProjectTreeStatusShow(HWND dialog);
// A text of the electrical text block ("" when it has no slot).
const char* TreeText(int32_t id);

// The loader (project_tree_loader.cpp): the tree's image list, the thread's start.
void ProjectTreeImagesAttach(HWND dialog);
void ProjectTreeLoaderStart(HWND dialog);
// Waits for a running loader to end (asking it to stop), answering what it sends.
void ProjectTreeLoaderEnd();
// The next load reads the settings record of the project again (another one is current);
// the read, once per project.
void TreeSettingsReload();
void TreeSettingsLoad();
// The shell's read-only opener of the current field's data file, with the
// identification check: 0 open and accepted, 1 refused.
int32_t TreeFieldDataFileOpen(int32_t messageFlag);

// The page list (project_tree_list.cpp).
void ProjectTreeNodeSelect(HWND dialog, int32_t code);
void ProjectTreeRowDraw(const DRAWITEMSTRUCT* item);
void ProjectTreeRowSelected(HWND dialog, LPARAM data);
void ProjectTreeRowMenu(HWND dialog);
void ProjectTreePageOpen(HWND dialog);
// The texts of a row's columns 0-5 (field, plan, page, kind, place, title).
void ProjectTreeRowTexts(const ProjectPageEntry& entry, char texts[6][260]);
// The row's colours, the first rule that applies.
void ProjectTreeRowColours(bool selected, bool focus, bool empty, bool differences, bool changed,
                           bool markers, int32_t markerWord, COLORREF* text, COLORREF* background);
// Lists a field's entries of a node kind and store (the row's list and counters).
void ProjectTreeFieldList(HWND list, int32_t field, int32_t nodeKind, int32_t store);
// A kTreeListMessage's action, on the window thread.
void ProjectTreeListAction(HWND dialog, WPARAM action, LPARAM argument);

}  // namespace volmark
