// The rollback point of the page append.
#include "append/append_rollback.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "append/append_cables.h"
#include "append/append_state.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"

namespace fs = std::filesystem;

struct AppendRecordsKept {
  PlaceStore places = Places();
  FieldRecordStore records = FieldRecords();
  LetterListStore letters = LetterLists();
  PageListState pages = PageList();
};

namespace {

bool IsCableFile(const fs::path& path) {
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.rfind("kabelok.", 0) == 0;
}

bool FileRead(const fs::path& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool FileWrite(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string FieldFolderLinux(int32_t field) {
  char folder[kFieldPathSize];
  DataDirectoryGet(2, field, folder);
  std::string path = PlatformMapPathStr(folder);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

bool Kept(const AppendRollbackPoint& point, const fs::path& path) {
  for (const AppendFileImage& f : point.files)
    if (fs::path(f.path) == path) return true;
  return false;
}

}  // namespace

bool AppendRollbackTake(AppendRollbackPoint& point) {
  point = AppendRollbackPoint{};
  const int32_t unit = FieldUnit().unit;
  if (FieldUnit().fieldOpen) DataBaseUnitCloseOpen(unit);
  const fs::path target = FieldFolderLinux(FieldUnit().currentField);
  point.folders.push_back(target.string());
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(target, error)) {
    if (!e.is_regular_file()) continue;
    AppendFileImage image{e.path().string(), {}};
    if (!FileRead(e.path(), image.bytes)) return false;
    point.files.push_back(std::move(image));
  }
  if (error) return false;
  // The cable transfer writes the cable files of the fields that own target places.
  for (const fs::directory_entry& folder : fs::directory_iterator(target.parent_path(), error)) {
    if (!folder.is_directory() || folder.path() == target) continue;
    std::error_code inner;
    for (const fs::directory_entry& e : fs::directory_iterator(folder.path(), inner)) {
      if (!e.is_regular_file() || !IsCableFile(e.path())) continue;
      AppendFileImage image{e.path().string(), {}};
      if (!FileRead(e.path(), image.bytes)) return false;
      point.files.push_back(std::move(image));
    }
  }
  point.records = std::make_shared<AppendRecordsKept>();
  point.taken = true;
  return true;
}

bool AppendRollbackRestore(const AppendRollbackPoint& point) {
  if (!point.taken) return true;
  FieldUnitState& unit = FieldUnit();
  if (PageAppend().sourceUnit) DataBaseUnitClose(kAppendSourceUnit);
  PageAppend().sourceUnit = 0;
  const bool open = unit.fieldOpen != 0;
  if (open) DataBaseUnitClose(unit.unit);
  bool whole = true;
  std::error_code error;
  const fs::path target = point.folders.front();
  // What the run made: files of the target folder and cable files elsewhere.
  for (const fs::directory_entry& e : fs::directory_iterator(target, error))
    if (e.is_regular_file() && !Kept(point, e.path())) fs::remove(e.path(), error);
  for (const fs::directory_entry& folder : fs::directory_iterator(target.parent_path(), error)) {
    if (!folder.is_directory() || folder.path() == target) continue;
    std::error_code inner;
    for (const fs::directory_entry& e : fs::directory_iterator(folder.path(), inner))
      if (e.is_regular_file() && IsCableFile(e.path()) && !Kept(point, e.path())) fs::remove(e.path(), inner);
  }
  for (const AppendFileImage& f : point.files) whole &= FileWrite(f.path, f.bytes);
  Cables().currentFile = 0;
  AppendCables().openField = 0;
  AppendCables().loadedNumber = -1;
  if (!open) return whole;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  if (DataBaseUnitOpen(unit.unit, path, unit.fieldWritable ? 1 : 0) < 0) return false;
  Places() = point.records->places;
  FieldRecords() = point.records->records;
  LetterLists() = point.records->letters;
  PageList() = point.records->pages;
  return whole;
}
