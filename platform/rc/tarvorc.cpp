// tarvorc: checks a resource script at build time and writes the C++ source of its
// resource library (the script and every file it names, behind the exported record
// of resource_image.h). An error names the file and line and fails the build.
//
//   tarvorc <script.rc> <output.cpp> <depfile>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resource_image.h"
#include "resource_script.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

uint64_t Fnv1a(uint64_t hash, const std::string& bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

void WriteBytes(std::ostream& out, const char* name, const std::string& bytes) {
  out << "alignas(8) const unsigned char " << name << "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out << "\n ";
    out << ' ' << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
  }
  out << "\n  0};\n";  // a terminator, so that the script reads as a C string too
}

std::string CString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out + "\"";
}

// Make writes paths with spaces escaped.
std::string DepPath(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

// Where a line of the expanded script came from.
struct SourceLine {
  std::string file;
  int line;
  fs::path folder;  // where the files this line names are found
};

struct Expansion {
  std::string out;
  std::vector<SourceLine> lines;
  std::vector<fs::path> scripts;
  std::set<std::string> defined;  // the names of the #define lines taken so far
  std::string error;
};

// The first word after a directive ("#ifdef NAME" gives NAME).
std::string DirectiveWord(const std::string& line, size_t from) {
  const size_t start = line.find_first_not_of(" \t", from);
  if (start == std::string::npos) return "";
  size_t end = start;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  return line.substr(start, end - start);
}

// Reads a script and puts each `#include "name"` line's script in its place (named
// relative to the script that includes it), keeping or leaving out the lines between
// #ifdef or #ifndef and #endif, as the Windows resource compiler does: a shared script
// can so leave a resource to a module that defines its own. The files a script names
// are found beside that script.
bool ExpandScript(const fs::path& path, const std::string& shown, int depth, Expansion& x) {
  std::string text;
  if (!ReadFile(path, text)) {
    x.error = shown + ": error: cannot read the resource script";
    return false;
  }
  x.scripts.push_back(path);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // One entry per open #ifdef/#ifndef: whether its lines are taken, and whether the
  // #else was met; the lines are taken while every entry is.
  struct Condition {
    bool taken;
    bool inElse;
    int line;
  };
  std::vector<Condition> conditions;
  auto active = [&] {
    for (const Condition& c : conditions)
      if (!c.taken) return false;
    return true;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::string where = shown + ":" + std::to_string(number) + ": error: ";
    const size_t at = line.find_first_not_of(" \t");
    const bool directive = at != std::string::npos && line[at] == '#';
    const std::string word = directive ? DirectiveWord(line, at + 1) : "";
    if (word == "ifdef" || word == "ifndef") {
      const std::string name = DirectiveWord(line, line.find(word, at) + word.size());
      if (name.empty()) {
        x.error = where + "#" + word + " needs a name";
        return false;
      }
      const bool known = x.defined.count(name) != 0;
      conditions.push_back({word == "ifdef" ? known : !known, false, number});
      continue;
    }
    if (word == "else" || word == "endif") {
      if (conditions.empty()) {
        x.error = where + "#" + word + " without #ifdef or #ifndef";
        return false;
      }
      if (word == "endif") {
        conditions.pop_back();
      } else if (conditions.back().inElse) {
        x.error = where + "a second #else";
        return false;
      } else {
        conditions.back().taken = !conditions.back().taken;
        conditions.back().inElse = true;
      }
      continue;
    }
    if (!active()) continue;
    if (word == "include") {
      const size_t open = line.find('"', at + 8);
      const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
      if (close == std::string::npos || close == open + 1) {
        x.error = where + "#include needs a quoted script name";
        return false;
      }
      const std::string name = line.substr(open + 1, close - open - 1);
      if (depth >= 8) {
        x.error = where + "scripts are included too deep";
        return false;
      }
      const fs::path included = fs::absolute(path.parent_path() / name).lexically_normal();
      if (!fs::is_regular_file(included)) {
        x.error = where + "cannot read included script '" + name + "'";
        return false;
      }
      if (!ExpandScript(included, included.filename().string(), depth + 1, x)) return false;
      continue;
    }
    if (word == "define") x.defined.insert(DirectiveWord(line, line.find(word, at) + word.size()));
    x.out += line;
    x.out += '\n';
    x.lines.push_back({shown, number, path.parent_path()});
  }
  if (!conditions.empty()) {
    x.error = shown + ":" + std::to_string(conditions.back().line) + ": error: #endif is missing";
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tarvorc <script.rc> <output.cpp> <depfile>\n");
    return 2;
  }
  const fs::path scriptPath = fs::absolute(argv[1]);
  const std::string shown = argv[1];
  Expansion x;
  if (!ExpandScript(scriptPath, shown, 0, x)) {
    std::fprintf(stderr, "%s\n", x.error.c_str());
    return 1;
  }
  const std::string& script = x.out;
  const std::vector<SourceLine>& lines = x.lines;
  const std::vector<fs::path>& scripts = x.scripts;
  // A line past the last one (an unclosed block) is named after the main script.
  auto where = [&](int line) {
    if (line >= 1 && static_cast<size_t>(line) <= lines.size()) return lines[line - 1];
    return SourceLine{shown, line, scriptPath.parent_path()};
  };
  rc::Script parsed;
  rc::ParseError error;
  if (!rc::ParseScript(script, parsed, error)) {
    const SourceLine at = where(error.line);
    std::fprintf(stderr, "%s:%d: error: %s\n", at.file.c_str(), at.line, error.message.c_str());
    return 1;
  }

  // Each file once, in the order the script first names it; a name is the key the
  // library finds its file by, so one name may not stand for two files.
  std::vector<std::string> names, contents;
  std::vector<fs::path> paths;
  for (const rc::FileResource& f : parsed.files) {
    const SourceLine at = where(f.line);
    const fs::path path = (at.folder / f.file).lexically_normal();
    bool seen = false;
    for (size_t i = 0; i < names.size() && !seen; ++i) {
      if (names[i] != f.file) continue;
      seen = true;
      if (paths[i] != path) {
        std::fprintf(stderr, "%s:%d: error: '%s' names another file than before\n", at.file.c_str(), at.line,
                     f.file.c_str());
        return 1;
      }
    }
    if (seen) continue;
    std::string bytes;
    if (!ReadFile(path, bytes)) {
      std::fprintf(stderr, "%s:%d: error: cannot read file '%s'\n", at.file.c_str(), at.line,
                   f.file.c_str());
      return 1;
    }
    names.push_back(f.file);
    paths.push_back(path);
    contents.push_back(std::move(bytes));
  }

  uint64_t stamp = Fnv1a(0xCBF29CE484222325ull, script);
  for (size_t i = 0; i < names.size(); ++i) stamp = Fnv1a(Fnv1a(stamp, names[i]), contents[i]);

  std::ostringstream out;
  out << "// Written by tarvorc from " << scriptPath.filename().string() << "; do not edit.\n"
      << "#include \"resource_image.h\"\n\nnamespace {\n";
  WriteBytes(out, "kScript", script);
  for (size_t i = 0; i < names.size(); ++i)
    WriteBytes(out, ("kFile" + std::to_string(i)).c_str(), contents[i]);
  if (!names.empty()) {
    out << "const TarvoResourceFile kFiles[] = {\n";
    for (size_t i = 0; i < names.size(); ++i)
      out << "  {" << CString(names[i]) << ", kFile" << i << ", " << contents[i].size() << "u},\n";
    out << "};\n";
  }
  out << "}  // namespace\n\n"
      << "extern \"C\" __attribute__((visibility(\"default\"))) const TarvoResourceImage "
      << TARVO_RESOURCE_SYMBOL << " = {\n"
      << "  " << TARVO_RESOURCE_MAGIC << "u, " << TARVO_RESOURCE_VERSION << "u, " << stamp
      << "ull,\n  " << CString(scriptPath.filename().string())
      << ", reinterpret_cast<const char*>(kScript), " << script.size() << "u,\n  "
      << (names.empty() ? "nullptr" : "kFiles") << ", " << names.size() << "u};\n";

  // Written only when it changed, so that an unchanged library is not relinked.
  const std::string text = out.str();
  std::string old;
  if (!ReadFile(argv[2], old) || old != text) {
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
      std::fprintf(stderr, "%s: error: cannot write\n", argv[2]);
      return 1;
    }
  }
  std::ofstream dep(argv[3], std::ios::trunc);
  dep << DepPath(argv[2]) << ":";
  for (const fs::path& p : scripts) dep << " " << DepPath(p.string());
  for (const fs::path& p : paths) dep << " " << DepPath(p.string());
  dep << "\n";
  return dep ? 0 : 1;
}
