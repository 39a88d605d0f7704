// Plan-page and title-block files: the drawing file's sections under the signature a
// module passes, read into and written from the current record buffer. A plan page
// carries its page record, a title block the drawing settings; files of version 6.00
// carry the old fixed settings block.
#include "plan_page_file.h"

#include <cstdio>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
#include "drawing_file_internal.h"
#include "drawing_size.h"
#include "layers.h"
#include "message_box.h"
#include "undo.h"
#include "win32.h"

#include "cp1250.h"

using drawbase::Host;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

constexpr int32_t kOldSignatureSize = 47;
constexpr auto kOldPlanPage = "TarvoCAD VOLMARK Grafikai Tervlap: V 6.00.----"_cp;
constexpr auto kOldTitleBlock = "TarvoCAD VOLMARK Tervlap Embléma : V 6.00.----"_cp;
// Signatures are short texts; a longer one is no signature of these files.
constexpr size_t kSignatureLimit = 256;

bool PagePath(const char* folder, const char* name, char* path) {
  if (!folder || !name) return false;
  const int n = std::snprintf(path, MAX_PATH, "%s%s", folder, name);
  return n > 0 && n < MAX_PATH;
}

// The end of a load, also of one that found no file: the settings taken with a title
// block go to the view and the layer choice.
void AfterPageLoad(int32_t withSettings, int32_t refreshLayers, bool markChanged) {
  Settings().Modified = 0;
  if (withSettings) {
    SetDrawingSize();
    if (refreshLayers) SetAktivLayerText();
    if (!(Host()->SystemOptionBits & 0x100)) drawdb::UpperHooks().drawLightSet();
    OrthoFromCoordinateLayer();
  }
  RajzlapOrigoTipusVizsgal();
  if (g_Sel.position) g_Sel.position->changed = markChanged ? 1 : 0;
}

}  // namespace
}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t SetOriginalDrawingVOLMARKDataPage(DrawingDataPage* page) {
  if (!page) return 0;
  std::memset(page, 0, sizeof *page);
  page->PaperWidth = 420;
  page->PaperHeight = 297;
  std::memcpy(page->UnitText, "mm", 3);
  page->UnitFactor = 1.0;
  std::memcpy(page->ScaleText, "M=1:1   ", 9);
  page->ScaleFactor = 1.0;
  page->DrawingScale = 1.0;
  page->OriginX = -13.0;
  page->OriginY = -37.0;
  return 0;
}

TARVO_EXPORT int32_t LoadVolmarkTervlap(int32_t report, const char* signature, const char* folder,
                                        const char* name, int32_t withSettings, int32_t refreshLayers) {
  char path[MAX_PATH];
  const HANDLE file = signature && PagePath(folder, name, path)
                          ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr)
                          : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    if (report) BoxQuestion(25, name ? name : "", 0);
    all_grafik_layers_clear();
    AfterPageLoad(withSettings, refreshLayers, false);
    return 0;
  }

  const size_t signatureSize = strnlen(signature, kSignatureLimit) + 1;
  char head[kSignatureLimit + 1] = {};
  DWORD got = 0;
  if (signatureSize > kSignatureLimit || !ReadFile(file, head, static_cast<DWORD>(signatureSize), &got, nullptr))
    got = 0;
  const bool current = got == signatureSize && std::memcmp(head, signature, signatureSize) == 0;
  bool old = false;
  if (!current) {
    // A 6.00 text is as long as the current ones; the rest of it is read when needed.
    if (got < kOldSignatureSize && got == signatureSize) {
      DWORD more = 0;
      if (ReadFile(file, head + got, kOldSignatureSize - got, &more, nullptr)) got += more;
    }
    old = got >= kOldSignatureSize && (std::memcmp(head, kOldPlanPage, kOldSignatureSize) == 0 ||
                                       std::memcmp(head, kOldTitleBlock, kOldSignatureSize) == 0);
    if (old) SetFilePointer(file, kOldSignatureSize, nullptr, FILE_BEGIN);
  }
  if (!current && !old) {
    CloseHandle(file);
    all_grafik_layers_clear();
    AfterPageLoad(withSettings, refreshLayers, false);
    return 0;
  }

  static LoadSnapshot before;
  SnapshotTake(&before);
  int32_t hasSettings = 0;
  int32_t length = -1;
  if (current) {
    length = ReadDrawingSections(file, &hasSettings);
  } else {
    DWORD flagGot = 0;
    if (ReadFile(file, &hasSettings, 4, &flagGot, nullptr) && flagGot == 4) {
      hasSettings = hasSettings != 0;
      length = ReadOldDrawingSettings(file, hasSettings);
    }
  }
  int32_t check = length < 0 ? 0 : 1;
  if (length > 0) check = GrafikDataCheck(file, length);
  if (check <= 0) {
    // A damaged page is not loaded over the one in the buffer.
    CloseHandle(file);
    SnapshotRestore(before);
    if (check == 0 && report) BoxQuestion(23, path, 0);
    return 0;
  }

  // A page saved in the other form is taken as it is and marked, so that the module
  // saves it again in the form it expects.
  const bool mismatch = (hasSettings != 0) != (withSettings != 0);
  if (mismatch) MessageBeep(0);
  if (hasSettings) GridStepsFromSettings();
  all_grafik_layers_clear();
  bool read = true;
  if (length > 0) read = ReadGrafikData(file, length) == 1;
  CloseHandle(file);
  if (!read) {
    all_grafik_layers_clear();
    if (report) BoxQuestion(25, name, 0);
  }
  if (hasSettings) TranslationAfterLoad();
  if (hasSettings && !(Host()->SystemOptionBits & 0x80)) drawdb::UpperHooks().fontsCheck(1);
  AfterPageLoad(withSettings, refreshLayers, mismatch);
  return read ? 1 : 0;
}

TARVO_EXPORT int32_t SaveVolmarkTervlap(const char* signature, const char* folder, const char* name,
                                        int32_t withSettings) {
  char path[MAX_PATH];
  char sibling[MAX_PATH];
  const bool placed = signature && PagePath(folder, name, path);
  const HANDLE file = placed ? ReplacementCreate(path, sibling, sizeof sibling) : INVALID_HANDLE_VALUE;
  if (withSettings) {
    DrawingSettings& d = Settings();
    d.Flags |= 1;
    d.GridStepX = State().GridStepX;
    d.GridStepY = State().GridStepY;
  }
  if (file == INVALID_HANDLE_VALUE) {
    ReplacementOpenFailedTell(placed ? path : name);
    return 1;
  }
  const int32_t length = WriteDrawingSections(file, signature, withSettings ? 1 : 0);
  const bool written = length > 0 && WriteGrafikData(file, length);
  if (!written) ReplacementAbandon(file, sibling);
  if (!written || !ReplacementCommit(file, sibling, path)) {
    // The page written before stays; the caller learns that this one was not saved.
    ReplacementWriteFailedTell(path, GetLastError());
    return 1;
  }
  all_command_arrow_clear();
  if (g_Sel.position) g_Sel.position->changed = 0;
  if (withSettings) Settings().Modified = 0;
  return 0;
}
