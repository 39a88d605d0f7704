// tarvorc: checks a resource script at build time and writes the C++ source of its
// resource library (the script and every file it names, behind the exported record
// of resource_image.h). An error names the file and line and fails the build.
//
//   tarvorc <script.rc> <output.cpp> <depfile>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tarvorc <script.rc> <output.cpp> <depfile>\n");
    return 2;
  }
  const fs::path scriptPath = fs::absolute(argv[1]);
  const std::string shown = argv[1];
  std::string script;
  if (!ReadFile(scriptPath, script)) {
    std::fprintf(stderr, "%s: error: cannot read the resource script\n", shown.c_str());
    return 1;
  }
  rc::Script parsed;
  rc::ParseError error;
  if (!rc::ParseScript(script, parsed, error)) {
    std::fprintf(stderr, "%s:%d: error: %s\n", shown.c_str(), error.line, error.message.c_str());
    return 1;
  }

  // Each file once, in the order the script first names it.
  std::vector<std::string> names, contents;
  for (const rc::FileResource& f : parsed.files) {
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == f.file;
    if (seen) continue;
    std::string bytes;
    if (!ReadFile(scriptPath.parent_path() / f.file, bytes)) {
      std::fprintf(stderr, "%s:%d: error: cannot read file '%s'\n", shown.c_str(), f.line,
                   f.file.c_str());
      return 1;
    }
    names.push_back(f.file);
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
  dep << " " << DepPath(scriptPath.string());
  for (const std::string& n : names) dep << " " << DepPath((scriptPath.parent_path() / n).string());
  dep << "\n";
  return dep ? 0 : 1;
}
