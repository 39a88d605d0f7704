// The list of all materials: the rows of each source loaded by a worker, the filters,
// the row picks that make a row's source the open one, and the run that hands the
// chosen catalogue back to the caller.
#include "material_list.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "all_sources_list.h"
#include "catpicker_frame.h"
#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_ctrl.h"
#include "frame/segbase_guard.h"
#include "list_rows.h"
#include "optical_data.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

namespace catpicker {
namespace {

constexpr int kList = 1651, kSourceShown = 32101, kGroupShown = 32102, kSubgroupEdit = 32103, kMaterialEdit = 32104,
              kCodeEdit = 32105, kPropertyCombo = 32106, kSubgroupCheck = 32107, kMaterialCheck = 32108,
              kCodeCheck = 32109, kPropertyCheck = 32110, kBusy = 1842, kProperties = 1616, kMaterialShown = 1313,
              kCode = 1221, kCodeCaption = 1314, kEnded = 21002, kColumnsReset = 1006, kFirstPaint = 1025;
// These repeat numbers used above, which is no clash: they belong to the settings box, a dialog of
// its own.
constexpr int kPropertyOffCheck = 32101, kCaseCheck = 32102, kObsoleteCheck = 32103;
constexpr int32_t kSources = 51;
// The item value of a row that stands for no material. RowOf refuses it and RowDraw prints the
// row's own text in red.
constexpr int32_t kNoRow = 32000;
constexpr int32_t kThreadFailed = 50;

ListControlDesc g_columns = {"MaterialTypeList", 0, 6, 0, -1, 20721, kList, {0, 0, 0, 0, 0, 0},
                            {180, 182, 212, 212, 128, 158}, {}};
// The same six widths as the starting ones in g_columns, used when the columns are reset; a change
// belongs in both places.
constexpr int32_t kWidths[6] = {180, 182, 212, 212, 128, 158};
HWND g_list = nullptr;
HWND g_busy = nullptr;  // the busy animation over control 1842
ToolTipList g_tips;

// One catalogue, read once per dialog run and then kept, so a change of filter goes through the
// rows in memory. List items hold indexes into rows, so the vector must not change while the list
// shows them.
struct Source {
  bool loaded = false;
  int32_t format = 0;
  int32_t unit = -1;
  bool lastFlag = false;    // the source of the last selection
  bool markedFlag = false;  // the source of the caller's item
  char label[QUALIFIED_NAME_SIZE] = "";
  char folder[260] = "";
  uint8_t kind = 0;  // 0 project, 1 workplace, 2 central, 4 manufacturer: the source state
  int32_t slot = -1;
  // The selection as the source's state file gave it. It is left alone after loading, so
  // PresetRadio can go back to it.
  MaterialSelectionState fromFile{};
  // The selection to show in the list. It starts as the file's or the caller's, RowPick overwrites
  // it, and MaterialListDialog saves it at the end.
  MaterialSelectionState working{};
  std::vector<MaterialRow> rows;
  // Kept because the path of the state file is worked out from it again when the choice is
  // written.
  ListSource opened;
};

// Shared by the dialog thread and the worker without a lock. While busy is true the worker owns
// sources and selected; the dialog procedure drops commands other than Cancel and ignores
// selection changes until kEnded arrives.
struct ListRun {
  Source sources[kSources];
  // filters are in force now, stored are the values read from the settings; FiltersSave passes
  // both on to the saving calls.
  MaterialListFilters filters, stored;
  int32_t storedProperty = 0;
  std::atomic<bool> busy{false};
  int32_t chosenSource = -1, chosenRow = -1;
  std::vector<int32_t> pending;
  int32_t startCode = kCodeNone;
  int32_t lastCode = kCodeNone;
  // The list view index of the row to select after loading. The worker only notes it, and Loaded
  // does the selecting.
  int32_t selected = -1;
  bool taken = false;
};
ListRun& L() {
  static ListRun run;
  return run;
}

std::string PropertyText(int32_t property) {
  if (property < 1) return "-";
  const std::string name = MaterialPropertyName(property);
  return name.empty() ? "-" : name;
}

// Opens a source's catalogue and reads its rows: false when the source is left out.
bool SourceLoad(HWND dialog, int32_t data, Source& source) {
  const Run& r = G().run;
  const ListRun& l = L();
  // Clearing first leaves loaded false if the source cannot be opened, so the next Load tries it
  // again.
  source = Source{};
  ListSource opened;
  if (!ListSourceOpen(dialog, data, kKindMaterials, kMaterialCatalogueType, kMaterialBase, kMaterialIdentification,
                      &opened))
    return false;
  source.opened = opened;
  source.unit = opened.unit;
  source.format = opened.format;
  source.kind = static_cast<uint8_t>(opened.state);
  source.slot = opened.slot;
  std::memcpy(source.label, opened.label, sizeof source.label);
  std::memcpy(source.folder, opened.folder, sizeof source.folder);
  source.markedFlag = ListSourceIs(opened, l.startCode, r.callerName);
  source.lastFlag = ListSourceIs(opened, l.lastCode, r.previousName);
  // Filled with "nothing chosen" before LoadDataState, so there are defined values for whatever
  // the file does not supply.
  MaterialSelectionState& s = source.fromFile;
  s.changed = 255;
  s.group = s.subgroup = s.material = -1;
  for (char* name : {s.groupName, s.subgroupName, s.materialName})
    ListTextSet(name, kMaterialNameSize, G().texts.unnamed);
  LoadDataState(ListSourceStateFile(opened, kMaterialBase).c_str(), &s, sizeof s);
  // Only the source of the caller's item starts from the caller's preset, and only when the run
  // starts from the marked item; otherwise the file's selection is used.
  source.working = r.startFromMarked && source.markedFlag ? Materials().preset : s;
  MaterialRowsBuild(source.unit, &source.rows);
  source.loaded = true;
  return true;
}

// The cells filled follow the depth of the row: source and group for an empty group, the subgroup
// as a third for an empty subgroup, six for a material. RowDraw uses the same count, so text and
// drawing agree.
int CellsOf(const MaterialRow& row) { return row.subgroup < 1 ? 2 : row.material < 1 ? 3 : 6; }

void RowList(int32_t sourceIndex, int32_t rowIndex, const MaterialSelectionState& state) {
  const Source& source = L().sources[sourceIndex];
  const MaterialRow& row = source.rows[static_cast<size_t>(rowIndex)];
  // The count before the append is the index of the new row. This runs on the worker, and the
  // message is handled by the dialog's thread, so the worker waits here until that thread
  // processes messages.
  const int32_t at = static_cast<int32_t>(SendMessageA(g_list, LVM_GETITEMCOUNT, 0, 0));
  ListCtrlRowAppend(g_list, &g_columns, SourceRowItem(sourceIndex, rowIndex));
  const std::string property = PropertyText(row.property);
  const char* cells[6] = {source.label, row.groupName, row.subgroupName, row.materialName, row.code, property.c_str()};
  const size_t sizes[6] = {QUALIFIED_NAME_SIZE, kMaterialNameSize, kMaterialNameSize, kMaterialNameSize,
                           kMaterialCodeSize, 64};
  for (int c = 0; c < CellsOf(row); ++c) {
    std::string text(cells[c], strnlen(cells[c], sizes[c]));
    ListView_SetItemText(g_list, at, c, text.data());
  }
  // The first row that matches the state wins; later matches do not move the selection.
  if (L().selected < 0 && row.group == state.group && row.subgroup == state.subgroup && row.material == state.material)
    L().selected = at;
}

// The worker: the sources asked for, each loaded once, their rows offered to the filters.
DWORD WINAPI LoadRows(LPVOID parameter) {
  // Goes through l.pending, which Load has filled. A source not yet loaded is opened and read, a
  // loaded one is used as it is; a source that cannot be opened is skipped and the others still
  // appear.
  const HWND dialog = static_cast<HWND>(parameter);
  ListRun& l = L();
  Run& r = G().run;
  MaterialRun& m = Materials();
  for (int32_t data : l.pending) {
    if (G().ell && G().ell->KeepRunning == 0) break;
    // Source codes count from 1 and the array from 0: code 1 is index 0 and code 51 is the last,
    // index 50. Codes outside that range are skipped.
    const int32_t index = data - 1;
    if (index < 0 || index >= kSources) continue;
    Source& source = l.sources[index];
    if (!source.loaded) {
      // The catalogue's unit chosen, opened and read: one Segbase sequence.
      SegbaseGuard sequence;
      if (!SourceLoad(dialog, data, source)) continue;
    }
    const bool flagged = r.startFromMarked ? source.markedFlag : source.lastFlag;
    // With a single source its own selection is the one to find. With kCodeAll only the flagged
    // source sets the state; rows listed before it are compared with the state Load cleared.
    if (r.code != kCodeAll || flagged) m.state = source.working;
    for (size_t i = 0; i < source.rows.size(); ++i)
      if (MaterialRowPasses(source.rows[i], l.filters, ListCaseExact(kKindMaterials)))
        RowList(index, static_cast<int32_t>(i), m.state);
  }
  // Posted also after an early stop. Without this message busy would stay true and the dialog
  // would go on dropping commands.
  PostMessageA(dialog, WM_COMMAND, kEnded, 0);
  return 0;
}

void ControlsEnable(HWND dialog, bool on) {
  for (int id : {static_cast<int>(kIdSourceCombo), kSubgroupCheck, kMaterialCheck, kCodeCheck, kPropertyCheck,
                 kPropertyCombo, static_cast<int>(kIdTreeMode), static_cast<int>(kIdListMode),
                 static_cast<int>(kIdPresetLast), static_cast<int>(kIdPresetMarked), static_cast<int>(kIdSettings)})
    EnableWindow(GetDlgItem(dialog, id), on);
  const MaterialListFilters& f = L().filters;
  // The loop above does not cover the three text fields; they open only while their filter is on.
  // The property list is in the loop, but the last of these lines closes it again when no property
  // filter is set.
  EnableWindow(GetDlgItem(dialog, kSubgroupEdit), on && f.subgroupOn);
  EnableWindow(GetDlgItem(dialog, kMaterialEdit), on && f.materialOn);
  EnableWindow(GetDlgItem(dialog, kCodeEdit), on && f.codeOn);
  EnableWindow(GetDlgItem(dialog, kPropertyCombo), on && f.property > 0);
  if (on) {
    SourceComboFill(dialog, kKindMaterials);
    SelectionRadiosInit(dialog, kKindMaterials, G().run.presetItem);
    ManufacturerButtonEnable(dialog);
  }
}

// The two flags are independent: a group or subgroup row of a manufacturer's catalogue enables the
// manufacturer sheet, but not OK, cost or properties.
void DetailsEnable(HWND dialog, bool material, bool manufacturer) {
  for (int id : {kProperties, static_cast<int>(kIdCost), kMaterialShown, kCode, kCodeCaption, static_cast<int>(IDOK)})
    EnableWindow(GetDlgItem(dialog, id), material);
  EnableWindow(GetDlgItem(dialog, kIdManufacturerSheet), manufacturer);
}

void Load(HWND dialog) {
  ListRun& l = L();
  if (!g_list || l.busy) return;
  // OK and Cancel set this to 0 to stop the reading; without the reset the worker would end before
  // its first source.
  if (G().ell) G().ell->KeepRunning = 1;
  // Set before the list is emptied and refilled, so the selection changes this causes do not reach
  // RowPick.
  l.busy = true;
  l.chosenSource = l.chosenRow = -1;
  l.selected = -1;
  ControlsEnable(dialog, false);
  DetailsEnable(dialog, false, false);
  // One animation per dialog: a second load plays it again.
  if (!g_busy || !IsWindow(g_busy)) {
    g_busy = BusyAnimationShow(dialog, kBusy);
  } else {
    ShowWindow(GetDlgItem(dialog, kBusy), SW_SHOW);
    ShowWindow(g_busy, SW_SHOW);
    Animate_Play(g_busy, 0, 0xFFFF, static_cast<UINT>(-1));
  }
  ListCtrlRowsReset(g_list, &g_columns, 0, -1);
  SendMessageA(g_list, LVM_DELETEALLITEMS, 0, 0);
  MaterialStateClear();
  // Filled before the thread exists, because the worker reads it as soon as it runs.
  l.pending = SourcesOfCode(dialog);
  // Created suspended so that the lower priority is in force before its first instruction.
  HANDLE thread = CreateThread(nullptr, 0, LoadRows, dialog, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    char text[128] = {};
    if (!G().resources || LoadStringA(G().resources, kThreadFailed, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Feldolgozás rendszer indítási hiba!(MultiTheard)").c_str());
    Shell().question(dialog, nullptr, 0, text, 16, 0);
    // No worker will post this, so it is posted here; Loaded then clears busy and enables the
    // controls again.
    PostMessageA(dialog, WM_COMMAND, kEnded, 0);
    return;
  }
  SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(thread);
  // Closing the handle does not end the thread. Its end is learned from kEnded, not by waiting on
  // the handle.
  CloseHandle(thread);
}

void Loaded(HWND dialog) {
  ListRun& l = L();
  if (l.selected >= 0) ListCtrlSelectRow(g_list, &g_columns, l.selected, 1);
  g_columns.currentRow = l.selected;
  ListCtrlSelectionShow(g_list, &g_columns);
  BusyAnimationStop(g_busy, dialog, kBusy);
  ControlsEnable(dialog, true);
  // Cleared last: while it is true, ListDlgProc swallows the commands and selection changes that
  // the steps above send, so refilling the controls cannot start another load.
  l.busy = false;
}

// Turns an item value back into a source and row index. A notice row, a value that does not split,
// or an index past the source's rows gives false, with both outputs left at -1.
bool RowOf(LPARAM item, int32_t* sourceIndex, int32_t* rowIndex) {
  int32_t s = -1, r = -1;
  *sourceIndex = *rowIndex = -1;
  if (item == kNoRow || !SourceRowItemSplit(item, &s, &r) || s >= kSources || r < 0 ||
      r >= static_cast<int32_t>(L().sources[s].rows.size()))
    return false;
  *sourceIndex = s;
  *rowIndex = r;
  return true;
}

void RowPick(HWND dialog, int32_t item) {
  ListRun& l = L();
  Run& r = G().run;
  MaterialRun& m = Materials();
  LVITEMA lv{};
  lv.mask = LVIF_PARAM;
  lv.iItem = item;
  int32_t sourceIndex = -1, rowIndex = -1;
  // Cleared before the lookup, so a failed pick leaves no row chosen and OK does nothing.
  l.chosenSource = l.chosenRow = -1;
  if (item < 0 || !ListView_GetItem(g_list, &lv) || !RowOf(lv.lParam, &sourceIndex, &rowIndex)) return;
  Source& source = l.sources[sourceIndex];
  const MaterialRow& row = source.rows[static_cast<size_t>(rowIndex)];
  l.chosenSource = sourceIndex;
  l.chosenRow = rowIndex;
  // The run is switched to the row's source, because one list can mix several catalogues and the
  // title, cost and property calls take no source of their own here.
  r.unit = source.unit;
  r.format = source.format;
  r.state = source.kind;
  if (source.kind == kStateManufacturer) {
    r.slot = source.slot;
    ListTextSet(r.manufacturerName, sizeof r.manufacturerName, source.label);
  }
  MaterialSelectionState& s = m.state;
  // Clears m.state, which s refers to, before it is refilled. For a group row the subgroup and
  // material therefore keep their cleared values and not those of the last pick.
  MaterialStateClear();
  s.group = row.group;
  ListTextSet(s.groupName, kMaterialNameSize, row.groupName);
  if (row.subgroup >= 1) {
    s.subgroup = row.subgroup;
    ListTextSet(s.subgroupName, kMaterialNameSize, row.subgroupName);
  }
  if (row.material >= 1) {
    s.material = row.material;
    ListTextSet(s.materialName, kMaterialNameSize, row.materialName);
    ListTextSet(m.code, sizeof m.code, row.code);
  }
  m.subgroupLife = row.subgroupLife;
  m.materialLife = row.materialLife;
  s.changed = 1;
  // Remembers the pick per source, so the row can be found again after a reload with other
  // filters.
  source.working = s;
  const MaterialListFilters& f = l.filters;
  SetDlgItemTextA(dialog, kSourceShown, source.label);
  SetDlgItemTextA(dialog, kGroupShown, s.groupName);
  // The edit fields have two uses: with its filter on a field holds the user's pattern and is left
  // alone, with it off it shows the picked row. Writing to it raises EN_CHANGE, which FilterText
  // ignores while the filter is off.
  if (!f.subgroupOn) SetDlgItemTextA(dialog, kSubgroupEdit, row.subgroup >= 1 ? s.subgroupName : "");
  if (!f.materialOn) SetDlgItemTextA(dialog, kMaterialEdit, row.material >= 1 ? s.materialName : "");
  if (!f.codeOn) SetDlgItemTextA(dialog, kCodeEdit, row.material >= 1 ? m.code : "");
  SetDlgItemTextA(dialog, kMaterialShown, row.material >= 1 ? s.materialName : "");
  SetDlgItemTextA(dialog, kCode, row.material >= 1 ? m.code : "?");
  TitleVersionShow(dialog);
  DetailsEnable(dialog, row.material >= 1, source.kind == kStateManufacturer);
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  // Tested before RowOf, which refuses this value too and would lead to the bad data text below.
  if (item->itemData == kNoRow) {
    char text[64] = {};
    ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, text, sizeof text);
    ListRowTextDraw(item, text, kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  int32_t sourceIndex = -1, rowIndex = -1;
  if (!RowOf(static_cast<LPARAM>(item->itemData), &sourceIndex, &rowIndex)) {
    ListRowTextDraw(item, cp1250::FromUtf8("Hibás adat!").c_str(), kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  const MaterialRow& row = L().sources[sourceIndex].rows[static_cast<size_t>(rowIndex)];
  COLORREF back, fore;
  // The low three life bits of the subgroup and the material are joined, so a material is also
  // marked when only its subgroup has one of them set.
  RowColours(item->itemState, ((row.subgroupLife | row.materialLife) & 7) != 0, &back, &fore);
  ListRowDraw(item, back, fore, CellsOf(row));
}

void FiltersShow(HWND dialog) {
  const MaterialListFilters& f = L().filters;
  CheckDlgButton(dialog, kSubgroupCheck, f.subgroupOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMaterialCheck, f.materialOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kCodeCheck, f.codeOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPropertyCheck, f.property > 0 ? BST_CHECKED : BST_UNCHECKED);
  if (f.subgroupOn) SetDlgItemTextA(dialog, kSubgroupEdit, f.subgroup);
  if (f.materialOn) SetDlgItemTextA(dialog, kMaterialEdit, f.material);
  if (f.codeOn) SetDlgItemTextA(dialog, kCodeEdit, f.code);
  // The value of f.property is itself the position in the list, so this relies on the order in
  // which Init adds the texts.
  SendDlgItemMessageA(dialog, kPropertyCombo, CB_SETCURSEL, static_cast<WPARAM>(f.property), 0);
}

void FilterText(HWND dialog, int edit) {
  MaterialListFilters& f = L().filters;
  char* kept = edit == kSubgroupEdit ? f.subgroup : edit == kMaterialEdit ? f.material : f.code;
  const size_t size = edit == kCodeEdit ? kMaterialCodeSize : kMaterialNameSize;
  const bool on = edit == kSubgroupEdit ? f.subgroupOn : edit == kMaterialEdit ? f.materialOn : f.codeOn;
  // Sized for a name but used for the code as well, so kMaterialCodeSize must not exceed it.
  char text[kMaterialNameSize + 1] = {};
  GetDlgItemTextA(dialog, edit, text, static_cast<int>(size));
  // SetDlgItemTextA raises EN_CHANGE just as typing does. Comparing with the kept pattern stops
  // the reload when FiltersShow only writes that pattern back.
  if (!on || std::strncmp(kept, text, size) == 0) return;
  ListTextSet(kept, size, text);
  Load(dialog);
}

void SourceChanged(HWND dialog) {
  if (ListSourceChange(dialog, kKindMaterials, kMaterialBase)) Load(dialog);
}

void PresetRadio(HWND dialog, int id) {
  Run& r = G().run;
  ListRun& l = L();
  if (r.flags & kFlagSourceFixed) return;
  if (id == kIdPresetLast) {
    // Going back to the last selection drops the picks made in this run: each loaded source
    // returns to what its state file held. The rows stay loaded.
    for (Source& source : l.sources)
      if (source.loaded) source.working = source.fromFile;
    ListKindSourceSet(kKindMaterials, r.previousActive, r.previousName);
    if (r.code != kCodeAll) r.code = l.lastCode;
    r.startFromMarked = false;
  } else {
    // Without an item from the caller there is nothing to start from, and the run is left as it
    // was.
    if (r.presetItem < 1) return;
    ListKindSourceSet(kKindMaterials, r.callerName[0] ? 1 : 0, r.callerName);
    for (Source& source : l.sources)
      if (source.loaded && source.markedFlag) source.working = Materials().preset;
    Materials().state = Materials().preset;
    // The source code changes only in a single-source view; with kCodeAll the list goes on showing
    // the sources together.
    if (r.code != kCodeAll) r.code = l.startCode;
    r.startFromMarked = true;
  }
  SourceComboFill(dialog, kKindMaterials);
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, id);
  Load(dialog);
}

// The settings of the list: the property question, the case rule of the text filters
// and the life-cycle question.
struct Settings {
  // Three 0 or 1 values passed in and out through the address in lParam. SettingsProc writes them
  // only on OK, so after Cancel the caller's copy is unchanged.
  int32_t propertyOff, exact, obsoleteOff;
};
INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<Settings*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      s = reinterpret_cast<Settings*>(lParam);
      CheckDlgButton(dialog, kPropertyOffCheck, s->propertyOff ? BST_CHECKED : BST_UNCHECKED);
      // The box has the opposite sense of the field: checked means that case does not matter, so
      // exact is stored when it is not checked.
      CheckDlgButton(dialog, kCaseCheck, s->exact ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, kObsoleteCheck, s->obsoleteOff ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          s->propertyOff = IsDlgButtonChecked(dialog, kPropertyOffCheck) == BST_CHECKED;
          s->exact = IsDlgButtonChecked(dialog, kCaseCheck) != BST_CHECKED;
          s->obsoleteOff = IsDlgButtonChecked(dialog, kObsoleteCheck) == BST_CHECKED;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void SettingsShow(HWND dialog) {
  QualifiedKindState* state = KindState(kKindMaterials);
  MaterialRun& m = Materials();
  if (!state) return;
  Settings s{m.propertyErrorOff, state->ABCabc, state->LifeWay};
  // Anything but 1 leaves the settings alone; that covers Cancel, which gives 0, and a box that
  // could not be created, which gives -1.
  if (DialogBoxParamA(G().resources, "ListasAnyagKivalasztasSet_Box", dialog, SettingsProc,
                      reinterpret_cast<LPARAM>(&s)) != 1)
    return;
  m.propertyErrorOff = s.propertyOff;
  state->LifeWay = s.obsoleteOff;
  if (s.exact == state->ABCabc) return;
  state->ABCabc = s.exact;
  const MaterialListFilters& f = L().filters;
  // The case rule matters only to a text filter that is on and not empty. Otherwise the same rows
  // would pass, and the reload is spared.
  if ((f.subgroupOn && f.subgroup[0]) || (f.materialOn && f.material[0]) || (f.codeOn && f.code[0])) Load(dialog);
}

const FamilySource& Family() {
  static const FamilySource family{kKindMaterials, kMaterialCatalogueType, kMaterialBase, kMaterialIdentification,
                                   nullptr, nullptr, nullptr, nullptr};
  return family;
}
const CommonDialog& Common() {
  static const CommonDialog common{&Family(), &g_tips, true};
  return common;
}

void Init(HWND dialog) {
  SetNewHwnd(dialog);
  CommonDialogInit(dialog, Common());
  for (int id : {kSubgroupEdit, kMaterialEdit}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 40, 0);
  SendDlgItemMessageA(dialog, kCodeEdit, EM_LIMITTEXT, 14, 0);
  g_list = ListCtrlColumnsCreate(dialog, G().resources, &g_columns, kUserListIni);
  SetDlgSysMenu(dialog);
  // The position in this list must equal filters.property: 0 is no filter, 1 is a material with
  // some property, and 2 to 5 are properties 1 to 4. Property 3, for example, sits at position 4.
  HWND combo = GetDlgItem(dialog, kPropertyCombo);
  for (const char* text : {"Nincs tulajdonság szűrés", "Valamennyi tulajdonság"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(text).c_str()));
  for (int32_t property = 1; property <= 4; ++property)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MaterialPropertyName(property).c_str()));
  FiltersShow(dialog);
  // A handle from an earlier run of the dialog must not be taken for this one's animation, which
  // Load creates when it is first needed.
  g_busy = nullptr;
  ShowWindow(GetDlgItem(dialog, kBusy), SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
  DetailsEnable(dialog, false, false);
  // The dialog shows first; its rows follow.
  PostMessageA(dialog, WM_COMMAND, kFirstPaint, 0);
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ListRun& l = L();
  // Stands before the busy test and the other handling, so that rows are drawn while the worker is
  // still adding them.
  if (message == WM_DRAWITEM && reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID == static_cast<UINT>(kList)) {
    RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    // Has to come before the busy test, because this is the command that ends the busy state.
    if (id == kEnded) {
      Loaded(dialog);
      return TRUE;
    }
    // While the worker loads, only "Eldob" is heard: it stops the worker and leaves.
    if (l.busy && id != IDCANCEL) return TRUE;
  }
  INT_PTR result = FALSE;
  if (ListCommonHears(message, wParam) && CommonDialogMessage(dialog, message, wParam, lParam, Common(), &result))
    return result;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return FALSE;
      ListCtrlColumnWidthsSet(g_list, kWidths, 6);
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int>(header->idFrom) != kList) return FALSE;
      if (header->code == LVN_ITEMCHANGED && !l.busy) {
        if (ListRowNewlySelected(lParam)) RowPick(dialog, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
      } else if (header->code == NM_DBLCLK && l.chosenRow >= 0) {
        // The column decides what a double click does: column 4, the code, opens the cost data,
        // column 5 the properties, and the others confirm the row. chosenRow is -1 during a load,
        // so nothing is posted then.
        const int column = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iSubItem;
        PostMessageA(dialog, WM_COMMAND, column == 4 ? kIdCost : column == 5 ? kProperties : IDOK, 0);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (ListSourceCommand(dialog, id, code, SourceChanged, PresetRadio)) return TRUE;
      MaterialListFilters& f = l.filters;
      switch (id) {
        case kFirstPaint:
          Load(dialog);
          return TRUE;
        case kSubgroupCheck:
        case kMaterialCheck:
        case kCodeCheck: {
          bool& on = id == kSubgroupCheck ? f.subgroupOn : id == kMaterialCheck ? f.materialOn : f.codeOn;
          // The filter flag is turned over and the box is then set from it by FiltersShow; the
          // state of the box itself is not read.
          on = !on;
          FiltersShow(dialog);
          Load(dialog);
          return TRUE;
        }
        case kPropertyCheck:
          // Switching on starts with 1, a material with some property. Switching off drops a
          // particular property that was chosen, so it is not remembered for the next time.
          f.property = f.property > 0 ? 0 : 1;
          FiltersShow(dialog);
          Load(dialog);
          return TRUE;
        case kPropertyCombo:
          if (code == CBN_SELCHANGE) {
            const LRESULT at = SendDlgItemMessageA(dialog, kPropertyCombo, CB_GETCURSEL, 0, 0);
            if (at != CB_ERR && at != f.property) {
              f.property = static_cast<int32_t>(at);
              FiltersShow(dialog);
              Load(dialog);
            }
          }
          return TRUE;
        case kSubgroupEdit:
        case kMaterialEdit:
        case kCodeEdit:
          if (code == EN_CHANGE) FilterText(dialog, id);
          return TRUE;
        case kIdSettings:
          SettingsShow(dialog);
          return TRUE;
        case kProperties:
          MaterialPropertiesShow(dialog);
          return TRUE;
        case kIdCost:
          CostDataShow(dialog);
          return TRUE;
        case IDOK:
          if (G().ell) G().ell->KeepRunning = 0;
          // A group or subgroup row can be picked but not confirmed; the dialog stays open.
          if (l.chosenRow < 0 || Materials().state.material < 1) return TRUE;
          l.taken = true;
          MaterialConfirm(dialog);
          return TRUE;
        case IDCANCEL:
          if (G().ell) G().ell->KeepRunning = 0;
          // The worker stops at its next group; its last messages find no dialog.
          while (l.busy) {
            MSG pending;
            // The worker's calls to the list are sent messages that this thread must answer, so
            // merely waiting here would block both. PeekMessageA lets them through, and kEnded is
            // caught here instead of being dispatched, so Loaded does not run for a dialog about
            // to close.
            while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
              if (pending.message == WM_COMMAND && LOWORD(pending.wParam) == kEnded) l.busy = false;
              else DispatchMessageA(&pending);
            }
            if (l.busy) Sleep(1);
          }
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      ListColumnsSave(&g_list, &g_columns);
      return FALSE;
  }
  return FALSE;
}

void FiltersLoad(HWND owner) {
  ListRun& l = L();
  MaterialListFilters& s = l.stored;
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "SubGroup", "", s.subgroup, kMaterialNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "Material", "", s.material, kMaterialNameSize);
  LoadQualifiedDataBaseState_Property(owner, kKindMaterials, "MaterialNumber", "", s.code, kMaterialCodeSize);
  s.subgroupOn = Shell().flagRead(owner, kKindMaterials, "SubGroupFilter") != 0;
  s.materialOn = Shell().flagRead(owner, kKindMaterials, "MaterialFilter") != 0;
  s.codeOn = Shell().flagRead(owner, kKindMaterials, "MaterialNumberFilter") != 0;
  int32_t position = 0;
  l.storedProperty = 0;
  LoadQualifiedDataBaseState_Property_Int(owner, kKindMaterials, "PropertyType", &position, &l.storedProperty, 0, 5);
  // A stored position outside 0 to 5 counts as no filter, and storedProperty is set to the
  // corrected value.
  s.property = position < 0 || position > 5 ? 0 : position;
  l.storedProperty = s.property;
  l.filters = s;
  const int32_t required = Materials().requiredProperty - 1;
  // Changes the active filter only, after the copy, so stored keeps the user's own setting. A
  // requiredProperty of 3 gives required 2 and position 3, which lets through rows with property
  // 2.
  if (required >= 1 && required <= 4) l.filters.property = required + 1;
}

void FiltersSave(HWND owner) {
  ListRun& l = L();
  MaterialListFilters& s = l.stored;
  const MaterialListFilters& f = l.filters;
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "SubGroup", s.subgroup, f.subgroup, kMaterialNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "Material", s.material, f.material, kMaterialNameSize);
  SaveQualifiedDataBaseState_Property(owner, kKindMaterials, "MaterialNumber", s.code, f.code, kMaterialCodeSize);
  ListFlagSave(owner, kKindMaterials, "SubGroupFilter", s.subgroupOn, f.subgroupOn);
  ListFlagSave(owner, kKindMaterials, "MaterialFilter", s.materialOn, f.materialOn);
  ListFlagSave(owner, kKindMaterials, "MaterialNumberFilter", s.codeOn, f.codeOn);
  // Saved only when the caller demanded no property; otherwise the demand would replace the user's
  // own choice.
  if (Materials().requiredProperty - 1 < 1)
    SaveQualifiedDataBaseState_Property_Int(owner, kKindMaterials, "PropertyType", &l.storedProperty, f.property);
}

}  // namespace

bool MaterialListLoading() { return L().busy; }

// Walks groups, subgroups and materials, and gives one row per material, one per subgroup without
// materials and one per group without subgroups. A group with one empty subgroup and one holding
// three materials makes four rows. Each deeper row starts as a copy of its parent, so the names
// and the subgroup's life bits are read once and carried down.
void MaterialRowsBuild(int32_t unit, std::vector<MaterialRow>* rows) {
  rows->clear();
  const Ell* ell = G().ell;
  // Without an Ell the reading cannot be stopped and runs to its end.
  auto running = [ell]() { return !ell || ell->KeepRunning != 0; };
  MaterialList groups{}, subgroups{}, materials{};
  const int32_t groupCount = MaterialListRead(unit, 0, 1, &groups);
  for (int32_t g = 0; g < groupCount && running(); ++g) {
    MaterialRow row{};
    row.group = groups.entries[g].element;
    ListTextSet(row.groupName, kMaterialNameSize, groups.entries[g].name);
    row.subgroup = row.material = -1;
    const int32_t subgroupCount = MaterialListRead(unit, 1, row.group, &subgroups);
    if (subgroupCount == 0) rows->push_back(row);
    for (int32_t s = 0; s < subgroupCount && running(); ++s) {
      MaterialRow subgroupRow = row;
      subgroupRow.subgroup = subgroups.entries[s].element;
      ListTextSet(subgroupRow.subgroupName, kMaterialNameSize, subgroups.entries[s].name);
      uint8_t record[kLifeCycleRecordSize];
      LifeCycleRecordRead(unit, 2, subgroupRow.subgroup, 3, record);
      subgroupRow.subgroupLife = LifeCycleBits(record);
      const int32_t materialCount = MaterialListRead(unit, 2, subgroupRow.subgroup, &materials);
      if (materialCount == 0) rows->push_back(subgroupRow);
      // No stop is tested in this loop, so a stop takes effect after the materials of the current
      // subgroup.
      for (int32_t m = 0; m < materialCount; ++m) {
        MaterialRow materialRow = subgroupRow;
        materialRow.material = materials.entries[m].element;
        ListTextSet(materialRow.materialName, kMaterialNameSize, materials.entries[m].name);
        materialRow.materialLife = materials.entries[m].lifeCycle;
        // One byte longer than is read and filled with zeros, so a code of full length still ends
        // with a terminator. A failed read or an empty code shows as "?".
        char code[kMaterialCodeSize + 1] = {};
        int read = 0;
        if (DataBaseSegmensRead(unit, 3, materialRow.material, 1, code, kMaterialCodeSize, &read) >= 0 && read > 0 &&
            code[0])
          ListTextSet(materialRow.code, kMaterialCodeSize, code);
        else
          std::strcpy(materialRow.code, "?");
        MaterialProperties properties{};
        // Six bytes are compared, the five characters and their terminator, so a longer version
        // text does not match. Without a match the property stays 0, which is listed as "-" and
        // fails each property filter.
        if (LoadMaterialProperies(unit, materialRow.material, reinterpret_cast<uint8_t*>(&properties)) == 0 &&
            std::memcmp(properties.version, "V10.0", 6) == 0)
          materialRow.property = properties.type;
        rows->push_back(materialRow);
      }
    }
  }
}

bool MaterialRowPasses(const MaterialRow& row, const MaterialListFilters& f, bool caseExact) {
  if (f.property == 1 && row.property <= 0) return false;
  // Positions above 1 stand one higher than the property they ask for: position 3 passes only rows
  // with property 2.
  if (f.property > 1 && row.property != f.property - 1) return false;
  auto contains = [caseExact](const char* field, size_t size, const char* pattern) {
    return ListFieldContains(field, size, pattern, caseExact);
  };
  // A filter that is on but empty lets the row through. With a pattern, a group row without a
  // subgroup is refused, as it has no name to compare; the material and code filters refuse rows
  // without a material in the same way.
  if (f.subgroupOn && f.subgroup[0] && (row.subgroup < 1 || !contains(row.subgroupName, kMaterialNameSize, f.subgroup)))
    return false;
  if (f.materialOn && f.material[0] && (row.material < 1 || !contains(row.materialName, kMaterialNameSize, f.material)))
    return false;
  if (f.codeOn && f.code[0] && (row.material < 1 || !contains(row.code, kMaterialCodeSize, f.code))) return false;
  return true;
}

INT_PTR MaterialListDialog(HWND owner) {
  Run& r = G().run;
  MaterialRun& m = Materials();
  ListRun& l = L();
  if (CatalogueSourceOpen(owner, r.callerFlags, kKindMaterials, kMaterialCatalogueType, kMaterialBase,
                          kMaterialIdentification) != 0)
    return 0;
  MaterialStateClear();
  MaterialStateLoad(r.stateFile);
  MaterialPresetBuild(r.presetItem);
  // The run is static and outlives the dialog, so the sources of an earlier call, with their units
  // and rows, are dropped before the new one.
  for (Source& source : l.sources) source = Source{};
  l.filters = l.stored = MaterialListFilters{};
  l.busy = false;
  l.taken = false;
  l.chosenSource = l.chosenRow = -1;
  FiltersLoad(owner);
  l.startCode = r.code;
  // When the run starts from the caller's item, r.code belongs to that item and the last used
  // source has to be looked up; otherwise r.code already is the last one.
  if (r.startFromMarked)
    l.lastCode = ListLastSourceCode();
  else
    l.lastCode = r.code;
  INT_PTR result = ListDialogRun(owner, kKindMaterials, "ListasAnyagKivalasztas_Box", ListDlgProc);
  // taken is set before MaterialConfirm and not cleared if the dialog stays open, so it is not
  // enough alone: the dialog's result, a chosen source and a material are required too.
  if (result <= 0 || !l.taken || l.chosenSource < 0 || m.state.material < 1) result = 0;
  if (result > 0) {
    const Source& source = l.sources[l.chosenSource];
    // A nonzero answer turns the choice into a cancel: the state file is not written, and the
    // units are closed below.
    if (AllSourcesEnd(kKindMaterials, kMaterialCatalogueType, kMaterialBase, kMaterialIdentification, source.label, 1) !=
        0) {
      result = 0;
    } else {
      // Taken from the picked source's own record, so the state handed back and the state saved
      // are the selection RowPick stored there.
      m.state = source.working;
      m.state.changed = 1;
      const std::string file = ListSourceStateFile(source.opened, kMaterialBase);
      MaterialSelectionState written = m.state;
      SaveDataState(file.c_str(), &written, sizeof written);
    }
  }
  if (result <= 0) ListUnitsClose();
  // Runs after a cancel too, so changed filters are kept even when no material was taken.
  FiltersSave(owner);
  for (Source& source : l.sources) source.rows.clear();
  return result > 0 ? 1 : 0;
}

}  // namespace catpicker
