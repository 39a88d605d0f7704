// The database sources of a selection: which one a selection starts from, opening it,
// the caller's preset and the all-sources mode of the list dialogs.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>

#include "model/catalogue_source.h"

#include "cp1250.h"
#include "model/selection_state.h"
#include "model/shell_calls.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

void CopyName(char* to, const char* from) {
  std::memset(to, 0, QUALIFIED_NAME_SIZE);
  if (from) std::memcpy(to, from, strnlen(from, QUALIFIED_NAME_SIZE - 1));
}

int32_t OwnFallback(int32_t flags) {
  if (flags & kFlagCentral) return kCodeCentral;
  if (flags & kFlagWorkplace) return kCodeWorkplace;
  if (flags & kFlagProject) return kCodeProject;
  return kCodeNone;
}

// The folder and state of an own source code (project, workplace, central); false for
// any other code. The project's folder follows the utility rule of the open project.
bool OwnSourceSet(int32_t code) {
  Run& r = Selection().run;
  if (!OwnSourceFolder(code, r.folder, sizeof r.folder)) return false;
  r.state = code == kCodeProject ? kStateProject : code == kCodeWorkplace ? kStateWorkplace : kStateCentral;
  return true;
}

// Opens the own source of the run variables on unit 12: 0, or 1 refused.
int32_t OwnSourceOpen(int32_t kind, int32_t catalogueType, const char* baseName, const char* identification) {
  Run& r = Selection().run;
  OwnStateFileSet(baseName);
  r.unit = kOwnUnit;
  if (QualifiedKindState* state = KindState(kind)) state->Qualified = 0;
  const int opened = MsfDataBaseOpen(kOwnUnit, r.folder, catalogueType, baseName, identification, 0);
  if (opened < 0) return 1;
  r.format = Catalogues().formatMark;
  return 0;
}

// Makes the kind's selected manufacturer database the run's source.
int32_t ManufacturerSourceTake(int32_t kind, const char* baseName, int32_t write) {
  Run& r = Selection().run;
  QualifiedKindState* state = KindState(kind);
  const QualifiedDatabaseEntry* slot = state ? ManufacturerSlot(kind, state->SelectedSlot) : nullptr;
  if (!slot || slot->Unit <= 0) return 1;
  r.unit = slot->Unit;
  r.slot = state->SelectedSlot;
  CopyName(r.manufacturerName, slot->Name);
  ManufacturerStateFileSet(slot->Name, baseName);
  r.format = kManufacturerFormat;
  r.state = kStateManufacturer;
  r.code = kCodeManufacturer;
  state->Qualified = 1;
  // The open source may be edited as far as its reopening allowed it.
  if (Selection().ell) Selection().ell->ReservedWord = write;
  if (Selection().host) Selection().host->EditAllowed = write;
  return 0;
}

}  // namespace

INT_PTR TreeDialogFinish(int32_t kind, bool taken, void* state, int32_t stateSize, bool closeTaken) {
  const Run& r = Selection().run;
  const QualifiedKindState* kindState = KindState(kind);
  const bool manufacturer = kindState && kindState->Qualified == 1 && r.state == kStateManufacturer;
  if (!manufacturer && (!taken || closeTaken)) OwnSourceClose();
  if (!taken) return 0;
  if (r.stateFile[0]) SaveDataState(r.stateFile, state, stateSize);
  if (r.flags & kFlagSourceFixed) {
    if (QualifiedKindState* writable = KindState(kind)) {
      writable->LiftType = r.state;
      if (r.state == kStateManufacturer) writable->LiftData = r.slot;
    }
  }
  return 1;
}

void OwnSourceClose() {
  Run& r = Selection().run;
  if (r.state >= kStateProject && r.state <= kStateCentral && r.unit == kOwnUnit) DataBaseUnitCloseQuiet(kOwnUnit);
}

void ProjectSourceLabel(char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  const Ell* ell = Selection().ell;
  const int32_t indent = ell ? ell->SingleLineProjectKind : 0;
  const char* text = indent == 1 ? "<DUNO adatbázis>" : indent == 2 ? "<PELO adatbázis>" : "<Létesítmény>";
  std::snprintf(buffer, static_cast<size_t>(size), "%s", cp1250::FromUtf8(text).c_str());
}

bool ProjectSourceFolder(char* buffer, int32_t size) {
  const std::string name = SystemFolder(kPathsProjectName);
  const bool noProject = name.empty() || name[0] == '.';
  if (!buffer || size <= 0) return noProject;
  const Ell* ell = Selection().ell;
  const int32_t indent = ell ? ell->SingleLineProjectKind : 0;
  if (indent == 1 || indent == 2) {
    const size_t length = strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder);
    if (length > 0)
      std::snprintf(buffer, static_cast<size_t>(size), "%.*s", static_cast<int>(length), ell->UtilityCentreFolder);
    else
      std::snprintf(buffer, static_cast<size_t>(size), "%s", SystemFolder(kPathsCentralFolder).c_str());
    return noProject;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s%s.All\\", SystemFolder(kPathsProjectsFolder).c_str(),
                name.c_str());
  return noProject;
}

bool OwnSourceFolder(int32_t code, char* folder, int32_t size, bool projectOwn) {
  if (!folder || size <= 0) return false;
  const size_t length = static_cast<size_t>(size);
  switch (code) {
    case kCodeProject:
      if (!projectOwn) {
        ProjectSourceFolder(folder, size);
        return true;
      }
      std::snprintf(folder, length, "%s%s.All\\", SystemFolder(kPathsProjectsFolder).c_str(),
                    SystemFolder(kPathsProjectName).c_str());
      return true;
    case kCodeWorkplace:
      std::snprintf(folder, length, "%s", SystemFolder(kPathsWorkplaceFolder).c_str());
      return true;
    case kCodeCentral:
      std::snprintf(folder, length, "%s", SystemFolder(kPathsCentralFolder).c_str());
      return true;
  }
  return false;
}

int32_t ManufacturerSlotRestore(int32_t kind, int32_t flags) {
  QualifiedKindState* state = KindState(kind);
  if (!state) return kCodeNone;
  if (state->LiftData >= 0 && state->LiftData < QUALIFIED_SLOTS) {
    state->SelectedSlot = state->LiftData;
    if (const QualifiedDatabaseEntry* slot = ManufacturerSlot(kind, state->SelectedSlot))
      CopyName(state->Name, slot->Name);
  }
  if (!(flags & kFlagAllButExcluded)) return kCodeManufacturer;
  if (state->SelectedSlot != state->NotedSlot) return kCodeManufacturer;
  for (int32_t slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
    const QualifiedDatabaseEntry* entry = ManufacturerSlot(kind, slot);
    if (slot == state->NotedSlot || !entry || !entry->InUse) continue;
    state->SelectedSlot = slot;
    CopyName(state->Name, entry->Name);
    return kCodeManufacturer;
  }
  return kCodeNone;
}

int32_t CatalogueSourceOpen(HWND owner, int32_t flags, int32_t kind, int32_t catalogueType, const char* baseName,
                            const char* identification) {
  Run& r = Selection().run;
  r.unit = kOwnUnit;
  r.state = kStateNone;
  r.flags = flags;
  r.code = kCodeNone;
  QualifiedKindState* state = KindState(kind);

  int32_t code = kCodeNone;
  if (flags & kFlagSourceFixed) {
    const int32_t remembered = state ? state->LiftType : kStateNone;
    if (remembered == kStateProject && (flags & kFlagProject)) code = kCodeProject;
    else if (remembered == kStateWorkplace && (flags & kFlagWorkplace)) code = kCodeWorkplace;
    else if (remembered == kStateCentral && (flags & kFlagCentral)) code = kCodeCentral;
    // A manufacturer database only where the caller allows one: a remembered source the
    // flags do not allow falls back to the first allowed own source.
    else if (flags & kFlagManufacturer) code = ManufacturerSlotRestore(kind, flags);
    if (code == kCodeNone) code = OwnFallback(flags);
  }

  char name[QUALIFIED_NAME_SIZE] = {};
  int32_t version = 0, write = 0;
  const int32_t selected = Shell().manufacturerSelect(owner, kind, &version, name, sizeof name, &write);
  if (selected != 2) {
    r.flags &= ~kFlagManufacturer;
    if (code == kCodeManufacturer) code = OwnFallback(r.flags);
    if (!(r.flags & (kFlagProject | kFlagWorkplace | kFlagCentral))) {
      char text[512];
      std::snprintf(text, sizeof text,
                    cp1250::FromUtf8("Nincs egyetlen '****-%s' gyártói adatbázis sem\naz '%s' könyvtárban!\n"
                                     "Ellenőrizze az adatbázis beállítását!\nVagy telepítse ide a gyártói adatbázisokat!")
                        .c_str(),
                    name, SystemFolder(kPathsManufacturerFolder).c_str());
      Shell().question(owner, nullptr, 0, text, 16, 0);
      return 1;
    }
  }

  bool manufacturer = false;
  if (!(flags & kFlagSourceFixed)) {
    if (state && state->Qualified == 1 && (r.flags & kFlagManufacturer)) manufacturer = true;
    else if (r.flags & kFlagCentral) code = kCodeCentral;
    else if (r.flags & kFlagWorkplace) code = kCodeWorkplace;
    else if (r.flags & kFlagProject) code = kCodeProject;
    else if (r.flags & kFlagManufacturer) manufacturer = true;
    else code = kCodeNone;
  } else {
    manufacturer = code == kCodeManufacturer;
  }

  if (manufacturer) return ManufacturerSourceTake(kind, baseName, write);
  if (!OwnSourceSet(code)) {
    Shell().question(owner, nullptr, 0,
                     cp1250::FromUtf8("Nincs egyetlen forrás adatbázis sem\nEllenőrizze az adatbázis beállítását!\n"
                                      "Vagy telepítse ide a gyártói adatbázisokat!")
                         .c_str(),
                     16, 0);
    return 1;
  }
  r.code = code;
  return OwnSourceOpen(kind, catalogueType, baseName, identification);
}

void KindStatePreset(int32_t flags, char* callerName, int32_t kind, int32_t item) {
  Run& r = Selection().run;
  std::memset(r.callerName, 0, sizeof r.callerName);
  std::memset(r.previousName, 0, sizeof r.previousName);
  r.startFromMarked = false;
  r.presetItem = item;
  if (callerName) {
    // The caller's name is a maker name field of QUALIFIED_NAME_SIZE bytes that a full
    // name fills without a closing zero: the version and the label are looked for, and
    // cut, inside the field only, never in what the caller keeps after it.
    const std::string_view name(callerName, strnlen(callerName, QUALIFIED_NAME_SIZE));
    const size_t version = name.find(" -[V");
    if (version != std::string_view::npos) callerName[version] = 0;
    const size_t label = name.substr(0, version).find('<');
    if (label != std::string_view::npos) callerName[label] = 0;
    CopyName(r.callerName, callerName);
  }
  QualifiedKindState* state = KindState(kind);
  if (!state) return;
  r.previousActive = state->Qualified;
  if (state->Qualified == 1 && state->Name[0])
    std::memcpy(r.previousName, state->Name, QUALIFIED_NAME_SIZE);
  else
    r.previousActive = 0;
  if (item < 1 || (flags & kFlagSourceFixed)) return;
  if (r.callerName[0]) {
    state->Qualified = 1;
    CopyName(state->Name, r.callerName);
  } else {
    state->Qualified = 0;
  }
  r.startFromMarked = true;
}

void AllSourcesBegin(int32_t kind) {
  Run& r = Selection().run;
  for (int i = 0; i < 3; ++i) {
    r.allUnits[i] = -1;
    r.allFormats[i] = 0;
  }
  if (r.state >= kStateProject && r.state <= kStateCentral) {
    r.allUnits[r.state] = r.unit;
    r.allFormats[r.state] = r.format;
  }
  r.flags |= kFlagAllSources;
  const QualifiedKindState* state = KindState(kind);
  if (state && state->SelectFromAll) r.code = kCodeAll;
}

int32_t AllSourcesEnd(int32_t kind, int32_t catalogueType, const char* baseName, const char* identification,
                      const char* rowManufacturer, int32_t reopen) {
  Run& r = Selection().run;
  QualifiedKindState* state = KindState(kind);
  if ((r.flags & kFlagAllSources) && r.code == kCodeAll) {
    if (r.state >= kStateProject && r.state <= kStateCentral) {
      r.code = r.state == kStateProject ? kCodeProject : r.state == kStateWorkplace ? kCodeWorkplace : kCodeCentral;
      if (state) state->Qualified = 0;
    } else if (r.state == kStateManufacturer) {
      r.code = kCodeManufacturer;
      if (state) {
        state->Qualified = 1;
        state->SelectedSlot = r.slot;
        CopyName(state->Name, rowManufacturer);
      }
    }
  }
  if ((r.flags & kFlagSourceFixed) && state) {
    state->LiftType = r.state;
    if (r.state == kStateManufacturer) state->LiftData = r.slot;
  }
  int32_t result = 0;
  const bool own = r.code == kCodeProject || r.code == kCodeWorkplace || r.code == kCodeCentral;
  if (own && reopen) {
    const int chosen = r.code == kCodeProject ? 0 : r.code == kCodeWorkplace ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      const int unit = r.allUnits[i];
      if (unit < 0 || unit == kOwnUnit) continue;
      DataBaseUnitCloseQuiet(unit);
    }
    if (r.allUnits[chosen] != kOwnUnit) {
      if (r.allUnits[0] == kOwnUnit || r.allUnits[1] == kOwnUnit || r.allUnits[2] == kOwnUnit)
        DataBaseUnitCloseQuiet(kOwnUnit);
      OwnSourceSet(r.code);
      if (OwnSourceOpen(kind, catalogueType, baseName, identification) != 0) result = 1;
    } else {
      OwnSourceSet(r.code);
      OwnStateFileSet(baseName);
    }
    r.unit = kOwnUnit;
  } else {
    for (int i = 0; i < 3; ++i)
      if (r.allUnits[i] >= 0) DataBaseUnitCloseQuiet(r.allUnits[i]);
  }
  for (int i = 0; i < 3; ++i) r.allUnits[i] = -1;
  return result;
}

}  // namespace catpicker
