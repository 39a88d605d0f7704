// Difference drawings of the plan pages, the page lock and the page open log.
#include "plans/page_lock.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "moduleentry/module_entry.h"
#include "plan_page_file.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "record_render.h"
#include "redraw_interrupt.h"
#include "selection_lists.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kDifferenceQuery = 4;
constexpr int kRootSize = ELL_DIFFERENCE_FOLDER_SIZE;
constexpr int kPageMarks = ELL_DIFFERENCE_PAGE_FLAGS;
// The difference colour and the low colour of the difference record (COLORREF).
constexpr int kDifferenceColour = ELL_DIFFERENCE_COLOUR_E;
constexpr int kLowColour = ELL_DIFFERENCE_COLOUR_D;
constexpr int32_t kDifferenceDrawnLow = 0x8;
constexpr int32_t kPageDrawnLow = 0x10;
constexpr int kColourSlots = 32;

const char* Caption() { return "TarvoCAD VOLMARK"; }

void Message(const std::string& text) {
  const ApplDllVezMu* host = ModuleHost();
  ModuleShell().messageBox(host ? host->MainWindowHandle : nullptr, text.c_str(), Caption(),
                           MB_OK | MB_ICONSTOP);
}

bool DifferenceMode() { return ProjectServices().isDifferent(kDifferenceQuery) != 0; }

uint8_t* PageMark(int page) {
  Ell* ell = ModuleEll();
  const DifferencePageRange& range = DifferencePages();
  if (!ell || !ell->DifferenceBlock || page < range.first || page > 2048) return nullptr;
  return ell->DifferenceBlock + kPageMarks + page;
}

int CurrentPage() { return CurrentFieldState().pageNumber; }

bool PageInRange(int page) {
  const int kind = CurrentFieldState().pageKind;
  const DifferencePageRange& range = DifferencePages();
  return kind >= 1 && kind <= 20 && page >= range.first && page <= range.last;
}

// The logged-on user of the host's user record: 35 characters and a zero from +4.
constexpr int kUserNameAt = 4;
constexpr int kUserNameSize = 36;

const char* UserName() {
  static char name[kUserNameSize];
  const ApplDllVezMu* host = ModuleHost();
  name[0] = 0;
  if (host && host->RecordWriteBlock)
    std::snprintf(name, sizeof name, "%.*s", kUserNameSize - 1,
                  reinterpret_cast<const char*>(host->RecordWriteBlock + kUserNameAt));
  return name;
}

// Every folder of the path; an existing one counts.
bool FoldersMake(const std::string& folder, std::string* failed) {
  // From the first folder after the drive on: the root itself may be new too.
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (CreateDirectoryA(part.c_str(), nullptr)) continue;
    const DWORD attributes = GetFileAttributesA(part.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    if (failed) *failed = part;
    return false;
  }
  return true;
}

// The project's folder of the deviation tree under a base. A page whose folder rule
// leaves the tree (a database list page) still gets it first, so that the tree stays
// whole beside the pages that lie in it.
bool DifferenceProjectFolderMake(const std::string& base, std::string* failed) {
  return FoldersMake(base + FieldProject().projectName + ".All\\", failed);
}

ApplDllVezMu* Host() { return ModuleHost(); }

// The differences of the page stay as they are: no store, no delete, no editing.
void ReadOnlyPage() {
  PageDifferenceState& d = PageDifference();
  d.lockFlag = 0;
  DifferenceWordSet(DifferenceWord() | kDifferenceLockedByOther);
  if (Host()) Host()->EditAllowed = 0;
}

void Toolbar(int id, bool enabled) { DisabledVOLMARKToolBar(id, enabled ? 0 : 1); }

bool HasLiveRecord() {
  rewind_record();
  return next_record(252, 1) != 0;
}

// The drawing's 32 colour slots and their copies in the graphic state, kept while the
// overlay paints in one colour.
struct ColourSlots {
  int32_t settings[kColourSlots];
  uint32_t state[kColourSlots];
};

bool ColourSlotsPaint(int offset, ColourSlots* kept) {
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  if (!host || !host->DrawingSettingsRecord || !ModuleBaseState() || !ell || !ell->DifferenceBlock)
    return false;
  uint32_t colour = 0;
  std::memcpy(&colour, ell->DifferenceBlock + offset, sizeof colour);
  std::memcpy(kept->settings, host->DrawingSettingsRecord->Colors, sizeof kept->settings);
  std::memcpy(kept->state, ModuleBaseState()->ColorsInUse, sizeof kept->state);
  const int32_t value = static_cast<int32_t>(colour);
  for (int i = 0; i < kColourSlots; ++i) {
    std::memcpy(reinterpret_cast<uint8_t*>(host->DrawingSettingsRecord->Colors) + i * sizeof value, &value,
                sizeof value);
    std::memcpy(reinterpret_cast<uint8_t*>(ModuleBaseState()->ColorsInUse) + i * sizeof colour, &colour,
                sizeof colour);
  }
  return true;
}

void ColourSlotsRestore(const ColourSlots& kept) {
  const ApplDllVezMu* host = ModuleHost();
  std::memcpy(host->DrawingSettingsRecord->Colors, kept.settings, sizeof kept.settings);
  std::memcpy(ModuleBaseState()->ColorsInUse, kept.state, sizeof kept.state);
}

// Every live record of the selected buffer but the group markers, until the mouse moves.
void LiveRecordsDraw() {
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (CheckMouseState()) return;
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    record_data_read(t);
    record_wiew(t);
  }
}

}  // namespace

const char* DifferenceRoot() {
  static char root[kRootSize + 1];
  const Ell* ell = ModuleEll();
  root[0] = 0;
  if (ell && ell->DifferenceBlock)
    std::snprintf(root, sizeof root, "%.*s", kRootSize, reinterpret_cast<const char*>(ell->DifferenceBlock));
  return root;
}

PageDifferenceState& PageDifference() {
  static PageDifferenceState state;
  return state;
}

static_assert(DifferencePageRange{}.last == kPlanPageParked);

DifferencePageRange& DifferencePages() {
  static DifferencePageRange range;
  return range;
}

bool DifferencePathMake(const char* root, int page, char* folder, char* name) {
  if (const auto own = DifferencePages().pageFile) return own(page, folder, name);
  FieldProjectState& project = FieldProject();
  char own[sizeof project.projectFolder];
  std::memcpy(own, project.projectFolder, sizeof own);
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", root);
  const bool made = PageFileNameMake(page, folder, name);
  std::memcpy(project.projectFolder, own, sizeof own);
  return made;
}

bool PageLockPathMake(int page, std::string* folder, std::string* lock, std::string* openLog) {
  const std::string root = std::string(DifferenceRoot()) + "Tmp\\";
  char dir[kFieldPathSize];
  char name[kFieldPathSize];
  if (!DifferencePathMake(root.c_str(), page, dir, name)) return false;
  std::string base = std::string("E-") + name;
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base = base.substr(0, dot);
  base += ".Log";
  *folder = dir;
  *lock = std::string(dir) + "~" + base;
  *openLog = std::string(dir) + base;
  return true;
}

void ReleasePageLock() {
  PageDifferenceState& d = PageDifference();
  if (d.lockHandle != INVALID_HANDLE_VALUE) CloseHandle(d.lockHandle);
  d.lockHandle = INVALID_HANDLE_VALUE;
  d.lockedPage = -1;
}

void AppendPageOpenLog() {
  const int page = CurrentPage();
  if (!PageInRange(page)) return;
  std::string folder, lock, log;
  if (!PageLockPathMake(page, &folder, &lock, &log)) return;
  if (!DifferenceProjectFolderMake(std::string(DifferenceRoot()) + "Tmp\\", nullptr) || !FoldersMake(folder, nullptr))
    return;
  const HANDLE file = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  std::string entry(UserName(), std::strlen(UserName()) + 1);
  SYSTEMTIME now;
  GetSystemTime(&now);
  FILETIME stamp{};
  SystemTimeToFileTime(&now, &stamp);
  entry.append(reinterpret_cast<const char*>(&stamp.dwLowDateTime), 4);
  entry.append(reinterpret_cast<const char*>(&stamp.dwHighDateTime), 4);
  entry += "\r\n";
  DWORD written = 0;
  WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
  CloseHandle(file);
}

void AcquirePageLock() {
  PageDifferenceState& d = PageDifference();
  AppendPageOpenLog();
  d.lockFlag = 1;
  if (Host()) Host()->EditAllowed = d.savedEditWord;
  DifferenceWordSet(DifferenceWord() & ~kDifferenceLockedByOther);
  ReleasePageLock();
  const int page = CurrentPage();
  if (!(DifferenceWord() & kDifferenceInFront) || !PageInRange(page)) return;
  std::string folder, lock, log;
  if (!PageLockPathMake(page, &folder, &lock, &log)) return;
  std::string failed;
  if (!DifferenceProjectFolderMake(std::string(DifferenceRoot()) + "Tmp\\", &failed) || !FoldersMake(folder, &failed)) {
    char text[600];
    std::snprintf(text, sizeof text, "A '%s' könyvtár nem hozható létre!\n Az eltérés rajzolatot NEM lehet majd tárolni!"_cp,
                  failed.c_str());
    // Without the lock tree nobody can take the page; the differences stay changeable
    // and the store reports the same folder when it is tried.
    Message(text);
    return;
  }
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // The lock is made exclusively in one step: of two instances that reach this point
  // together only one creates the file. A holder that ended without closing it leaves
  // a file that the next open removes, so one more try takes the page then.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const HANDLE own = CreateFileA(lock.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (own != INVALID_HANDLE_VALUE) {
      const std::string name(UserName(), std::strlen(UserName()) + 1);
      DWORD written = 0;
      if (WriteFile(own, name.data(), static_cast<DWORD>(name.size()), &written, nullptr) &&
          written == name.size()) {
        d.lockHandle = own;
        d.lockedPage = page;
        return;
      }
      CloseHandle(own);
      Message(std::string("A '") + lock + "' file nem írható!"_cp.c_str());
      return;
    }
    // A lock file that cannot be made (no right to the tree, say) is no sign of another
    // user: the page goes on without a lock, as without a lock tree.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return;
    const HANDLE other = CreateFileA(lock.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (other == INVALID_HANDLE_VALUE && attempt == 0) continue;
    char holder[kPageLockNameRead + 1] = {};
    DWORD read = 0;
    // The holder wrote its name and one zero: anything else is no name to show.
    const bool named = other != INVALID_HANDLE_VALUE &&
                       ReadFile(other, holder, kPageLockNameRead, &read, nullptr) &&
                       read == std::strlen(holder) + 1;
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    std::string text;
    if (named) {
      char line[120];
      std::snprintf(line, sizeof line, "A lapot '%s' megnyitotta!", holder);
      text = line;
    } else {
      text = "A lap más felhasználó által használatban van!!"_cp;
    }
    text += "\nAz eltérések addig nem szerkeszthetők, nem módosíthatók,\namíg a lap szabaddá nem vállik!"_cp;
    Message(text);
    ReadOnlyPage();
    return;
  }
}

namespace {

// The comparison's area is the one the title block memory holds while it is allocated.
void DifferenceBufferFollowStamp(PageDifferenceState& d) {
  StampState& s = Stamp();
  if (s.differenceAllocated) d.buffer = &s.difference;
  else if (d.buffer == &s.difference) d.buffer = nullptr;
}

}  // namespace

void DrawDifferenceOverlay() {
  PageDifferenceState& d = PageDifference();
  DifferenceBufferFollowStamp(d);
  if (!DifferenceMode() || !d.buffer) return;
  const bool front = (DifferenceWord() & kDifferenceInFront) != 0;
  const bool low = front ? (DifferenceWord() & kPageDrawnLow) != 0 : (DifferenceWord() & kDifferenceDrawnLow) != 0;
  ColourSlots kept{};
  const bool painted = low && ColourSlotsPaint(front ? kLowColour : kDifferenceColour, &kept);
  RecordBufferDesc* previous = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(1);
  DrawingDataAdressExt(d.buffer, 0);
  if (!CheckMouseState()) {
    if (front) aktual_layer_redraw(1);
    else LiveRecordsDraw();
  }
  DrawingDataAdressExt(previous, 0);
  if (painted) ColourSlotsRestore(kept);
}

void LoadDifferenceDrawing() {
  PageDifferenceState& d = PageDifference();
  DifferenceBufferFollowStamp(d);
  if (!DifferenceMode() || (DifferenceWord() & kDifferenceSuspended)) return;
  const int lockBefore = d.lockFlag;
  const int page = CurrentPage();
  char folder[kFieldPathSize];
  char name[kFieldPathSize];
  DifferenceWordSet(DifferenceWord() & ~kDifferenceOnPage);
  const bool back = !(DifferenceWord() & kDifferenceInFront);
  // At the back the comparison has its own area; without one the page's own records
  // are neither replaced nor emptied.
  if ((!back || d.buffer) && DifferencePathMake(DifferenceRoot(), page, folder, name)) {
    const std::string fileName = std::string("E-") + name;
    RecordBufferDesc* previous = nullptr;
    if (back) previous = DrawingDataAdressExt(d.buffer, 0);
    const HANDLE probe = CreateFileA((std::string(folder) + fileName).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
      all_grafik_layers_clear();
      RecordBufferDesc* current = DrawingDataAdressExt(nullptr, 0);
      if (current && current->position) current->position->changed = 0;
    } else {
      CloseHandle(probe);
      LoadVolmarkTervlap(0, PlanPageSignature(), folder, fileName.c_str(), 0, 0);
      if (Stamp().perPageSettings) ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
      const uint8_t* mark = PageMark(page);
      if (mark && *mark) DifferenceWordSet(DifferenceWord() | kDifferenceOnPage);
    }
    if (back) DrawingDataAdressExt(previous, 0);
  }
  if (DifferenceWord() & kDifferencePageWalk) return;
  AcquirePageLock();
  if (d.lockFlag != lockBefore) {
    EnableDifferenceToolbarButtons();
    EnabledToolBarAll();
  }
}

int StoreDifferenceDrawing(int page) {
  PageDifferenceState& d = PageDifference();
  if (!DifferenceMode() || !(DifferenceWord() & kDifferenceInFront) || (DifferenceWord() & kDifferenceSuspended)) return 0;
  RecordBufferDesc* desc = DrawingDataAdress(1);
  if (!desc || !desc->position || !desc->position->changed || !PageInRange(page)) {
    SetPageToolbarButtons();
    return 0;
  }
  if (!d.lockFlag) {
    MessageBeep(MB_ICONWARNING);
    SetPageToolbarButtons();
    return 0;
  }
  char folder[kFieldPathSize];
  char name[kFieldPathSize];
  if (!DifferencePathMake(DifferenceRoot(), page, folder, name)) return 0;
  std::string failed;
  if (!DifferenceProjectFolderMake(DifferenceRoot(), &failed) || !FoldersMake(folder, &failed)) {
    char text[600];
    std::snprintf(text, sizeof text, "A '%s' könyvtár nem hozható létre!\n Az eltérés rajzolat NEM lesz tárolva!"_cp,
                  failed.c_str());
    Message(text);
    SetPageToolbarButtons();
    return 0;
  }
  const std::string fileName = std::string("E-") + name;
  uint8_t* mark = PageMark(page);
  if (HasLiveRecord()) {
    DrawingDataPage* pageRecord = Host() ? static_cast<DrawingDataPage*>(Host()->DrawingDataPage) : nullptr;
    const int32_t kept = pageRecord ? pageRecord->PageDataFlag : 0;
    if (pageRecord) pageRecord->PageDataFlag = 0;
    const bool written = SaveVolmarkTervlap(PlanPageSignature(), folder, fileName.c_str(), 0) == 0;
    if (pageRecord) pageRecord->PageDataFlag = kept;
    if (!written) {
      SetPageToolbarButtons();
      return 0;
    }
    if (mark) *mark = 1;
  } else {
    DeleteFileA((std::string(folder) + fileName).c_str());
    if (mark) *mark = 0;
    DifferenceWordSet(DifferenceWord() & ~kDifferenceOnPage);
  }
  ProjectServices().clearProjectTreePagesState(FieldUnit().currentField);
  SetPageToolbarButtons();
  return 1;
}

void DeleteDifferenceFile(int page) {
  if (!DifferenceMode() || !PageInRange(page)) return;
  char folder[kFieldPathSize];
  char name[kFieldPathSize];
  if (DifferencePathMake(DifferenceRoot(), page, folder, name))
    DeleteFileA((std::string(folder) + "E-" + name).c_str());
}

void EnableDifferenceToolbarButtons() {
  PageDifferenceState& d = PageDifference();
  if (!DifferenceMode()) {
    for (int id = 32701; id <= 32704; ++id) Toolbar(id, false);
    return;
  }
  const bool front = (DifferenceWord() & kDifferenceInFront) != 0;
  Toolbar(32701, !front);
  Toolbar(32702, front);
  bool live = false;
  if (front) {
    DrawingDataAdress(1);
    live = HasLiveRecord();
    DifferenceWordSet(live ? DifferenceWord() | kDifferenceOnPage : DifferenceWord() & ~kDifferenceOnPage);
  }
  Toolbar(32703, front && live && d.lockFlag == 1);
  Toolbar(32704, front && d.lockFlag == 1 && GetDesignationElemNumber() >= 1);
}

}  // namespace modulelib
