// Test support: the command ids of a menu of a deliverable's resource script, as the
// runs that choose every entry of a module's menu read them.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

// A resource script's text with the parts it includes in their places.
inline std::string ResourceScriptText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    const size_t quote = line.find('"');
    const size_t closing = quote == std::string::npos ? quote : line.find('"', quote + 1);
    if (line.rfind("#include \"", 0) == 0 && closing != std::string::npos) {
      const std::filesystem::path part = file.parent_path() / line.substr(quote + 1, closing - quote - 1);
      if (std::filesystem::exists(part)) {
        text += ResourceScriptText(part);
        continue;
      }
    }
    text += line + "\n";
  }
  return text;
}

// The command ids of one menu of the script; the menu's own END stands at the start of
// its line, its pop-ups' are indented.
inline std::set<int> ResourceMenuCommands(const std::filesystem::path& script, const std::string& menu) {
  const std::string all = ResourceScriptText(script);
  const size_t begin = all.find("\n" + menu + " MENU");
  const size_t end = all.find("\nEND", begin);
  std::set<int> ids;
  if (begin == std::string::npos || end == std::string::npos) return ids;
  // The entries name their ids by the #define lines of the headers the script includes.
  std::map<std::string, int> named;
  const std::regex define("#define ([A-Za-z_][A-Za-z_0-9]*) ([0-9]+)");
  for (auto m = std::sregex_iterator(all.begin(), all.end(), define); m != std::sregex_iterator(); ++m)
    named[(*m)[1]] = std::stoi((*m)[2]);
  const std::string block = all.substr(begin, end - begin);
  const std::regex item("MENUITEM \"[^\"]*\", ([A-Za-z_0-9]+)");
  for (auto m = std::sregex_iterator(block.begin(), block.end(), item); m != std::sregex_iterator(); ++m) {
    const std::string id = (*m)[1];
    const auto name = named.find(id);
    ids.insert(name != named.end() ? name->second : std::stoi(id));
  }
  return ids;
}
