// SHFileOperationA: copy, move, rename and delete of files and folders on the drive,
// with wildcards in the sources. Deleting with FOF_ALLOWUNDO moves into the recycle
// folder under the drive root. A target that exists is replaced, as the confirmation's
// default answer does, unless FOF_RENAMEONCOLLISION asks for "Copy of" names.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"

namespace fs = std::filesystem;

namespace {

// A double-NUL-terminated list of names.
std::vector<std::string> NameList(LPCSTR list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const char* p = list; *p; p += std::strlen(p) + 1) names.emplace_back(p);
  return names;
}

bool HasWildcards(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.find_first_of("*?") != std::string::npos;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Child(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "\\" + name;
}

// The sources a name stands for (Windows paths); wildcards through FindFirstFileA.
std::vector<std::string> Expand(const std::string& source, bool filesOnly) {
  if (!HasWildcards(source)) return {source};
  std::vector<std::string> found;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(source.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if (filesOnly && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    found.push_back(Child(FolderOf(source), name));
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return found;
}

// "Copy of x", "Copy (2) of x", ... the first free name in the folder.
fs::path FreeName(const fs::path& target) {
  for (int n = 1; n < 1000; ++n) {
    const std::string prefix = n == 1 ? "Copy of " : "Copy (" + std::to_string(n) + ") of ";
    fs::path candidate = target.parent_path() / (prefix + target.filename().string());
    if (!fs::exists(candidate)) return candidate;
  }
  return target;
}

// A name in the recycle folder that nothing has yet.
fs::path RecycleName(const fs::path& source) {
  const fs::path bin = PlatformMapPathStr(TARVO_RECYCLE_FOLDER);
  std::error_code ec;
  fs::create_directories(bin, ec);
  fs::path candidate = bin / source.filename();
  for (int n = 2; fs::exists(candidate) && n < 100000; ++n)
    candidate = bin / (source.stem().string() + " (" + std::to_string(n) + ")" + source.extension().string());
  return candidate;
}

bool CopyItem(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // A link moved to another drive stays a link: what it names is not copied.
  if (fs::is_symlink(fs::symlink_status(from, ec))) {
    fs::copy_symlink(from, to, ec);
    return !ec;
  }
  if (fs::is_directory(from)) {
    fs::create_directories(to, ec);
    if (ec) return false;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  } else {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  }
  return !ec;
}

bool MoveItem(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (fs::exists(to) && !fs::is_directory(to)) fs::remove(to, ec);
  fs::rename(from, to, ec);
  if (ec == std::errc::cross_device_link) {
    ec.clear();
    if (!CopyItem(from, to, ec)) return false;
    fs::remove_all(from, ec);
  }
  return !ec;
}

int Fail(LPSHFILEOPSTRUCTA op, int code) {
  op->fAnyOperationsAborted = TRUE;
  return code;
}

}  // namespace

TARVO_EXPORT int SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp) {
  if (!lpFileOp || lpFileOp->wFunc < FO_MOVE || lpFileOp->wFunc > FO_RENAME) return ERROR_INVALID_PARAMETER;
  LPSHFILEOPSTRUCTA op = lpFileOp;
  op->fAnyOperationsAborted = FALSE;
  const std::vector<std::string> from = NameList(op->pFrom);
  const std::vector<std::string> to = NameList(op->pTo);
  const bool filesOnly = op->fFlags & FOF_FILESONLY;
  if (from.empty()) return ERROR_INVALID_PARAMETER;

  std::vector<std::string> sources;
  bool wildcards = false;
  for (const std::string& f : from) {
    wildcards = wildcards || HasWildcards(f);
    for (std::string& s : Expand(f, filesOnly)) sources.push_back(std::move(s));
  }
  if (sources.empty()) return wildcards ? 0 : Fail(op, ERROR_FILE_NOT_FOUND);

  std::error_code ec;
  for (size_t i = 0; i < sources.size(); ++i) {
    const fs::path source = PlatformMapPathStr(sources[i].c_str());
    // A link is an entry of its own, also when it names nothing; deleting it removes
    // the link, never what it names.
    if (source.empty() || !fs::exists(fs::symlink_status(source, ec))) return Fail(op, ERROR_FILE_NOT_FOUND);
    if (op->wFunc == FO_DELETE) {
      if (op->fFlags & FOF_ALLOWUNDO) {
        if (!MoveItem(source, RecycleName(source), ec)) return Fail(op, ERROR_ACCESS_DENIED);
      } else {
        fs::remove_all(source, ec);
        if (ec) return Fail(op, ERROR_ACCESS_DENIED);
      }
      continue;
    }
    if (to.empty()) return Fail(op, ERROR_INVALID_PARAMETER);
    // Where this source goes: its own target, a name given for the one source, or
    // into the destination folder.
    std::string target;
    if (op->wFunc == FO_RENAME) {
      target = to[0].find_first_of("\\/:") == std::string::npos ? Child(FolderOf(sources[i]), to[0]) : to[0];
    } else if ((op->fFlags & FOF_MULTIDESTFILES) && i < to.size()) {
      target = to[i];
    } else {
      const fs::path destination = PlatformMapPathStr(to[0].c_str());
      const bool intoFolder = sources.size() > 1 || wildcards || fs::is_directory(destination);
      target = intoFolder ? Child(to[0], NameOf(sources[i])) : to[0];
    }
    fs::path targetPath = PlatformMapPathStr(target.c_str());
    if (targetPath.empty()) return Fail(op, ERROR_PATH_NOT_FOUND);
    fs::create_directories(targetPath.parent_path(), ec);
    if (fs::equivalent(source, targetPath, ec)) {
      if (op->wFunc != FO_COPY || !(op->fFlags & FOF_RENAMEONCOLLISION)) continue;
    }
    ec.clear();
    if (fs::exists(targetPath) && (op->fFlags & FOF_RENAMEONCOLLISION)) targetPath = FreeName(targetPath);
    const bool ok = op->wFunc == FO_COPY ? CopyItem(source, targetPath, ec) : MoveItem(source, targetPath, ec);
    if (!ok) return Fail(op, ERROR_ACCESS_DENIED);
  }
  return 0;
}
