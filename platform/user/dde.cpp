// The global atom table and the DDE message parameters. Atoms name the application,
// topic and item of a DDE conversation; string atoms count from 0xC000 and are kept
// with a reference count, as Windows keeps them.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "win32.h"

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;

struct AtomEntry {
  std::string name;
  // Zero marks a free slot: its old name stays until GlobalAddAtomA reuses the slot, so lookups
  // must test the count first.
  int references = 0;
};

struct AtomTable {
  std::mutex lock;
  // Entries are never erased, since removing one would shift the atoms after it.
  std::vector<AtomEntry> entries;   // index = atom - 0xC000
};

AtomTable& Atoms() {
  static AtomTable table;
  return table;
}

// Comparing lengths first keeps a prefix from matching; letter case is ignored.
bool SameName(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) && _strnicmp(a.c_str(), b, a.size()) == 0;
}

// The caller must hold the table's lock. Zero can mean "not found" because string atoms start at
// 0xC000.
ATOM FindLocked(AtomTable& t, const char* name) {
  for (size_t i = 0; i < t.entries.size(); ++i)
    if (t.entries[i].references > 0 && SameName(t.entries[i].name, name))
      return static_cast<ATOM>(kFirstStringAtom + i);
  return 0;
}

}  // namespace

ATOM GlobalAddAtomA(LPCSTR lpString) {
  if (!lpString || !lpString[0] || std::strlen(lpString) > 255) return 0;
  AtomTable& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  if (ATOM found = FindLocked(t, lpString)) {
    // A repeated name shares the atom and keeps its first spelling, so each add needs its own
    // delete.
    t.entries[found - kFirstStringAtom].references += 1;
    return found;
  }
  for (size_t i = 0; i < t.entries.size(); ++i)
    if (t.entries[i].references == 0) {
      t.entries[i] = AtomEntry{lpString, 1};
      return static_cast<ATOM>(kFirstStringAtom + i);
    }
  // With at most 0x3FFF entries the last atom is 0xC000 + 0x3FFE = 0xFFFE, which still fits 16
  // bits.
  if (t.entries.size() >= 0x3FFF) return 0;
  t.entries.push_back(AtomEntry{lpString, 1});
  return static_cast<ATOM>(kFirstStringAtom + t.entries.size() - 1);
}

ATOM GlobalFindAtomA(LPCSTR lpString) {
  if (!lpString) return 0;
  AtomTable& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  return FindLocked(t, lpString);
}

// Zero means success and the atom itself means failure; values below 0xC000 have no entry and
// succeed untouched.
ATOM GlobalDeleteAtom(ATOM nAtom) {
  AtomTable& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  if (nAtom < kFirstStringAtom) return 0;
  const size_t i = nAtom - kFirstStringAtom;
  if (i >= t.entries.size() || t.entries[i].references == 0) return nAtom;
  t.entries[i].references -= 1;
  return 0;
}

UINT GlobalGetAtomNameA(ATOM nAtom, LPSTR lpBuffer, int nSize) {
  if (!lpBuffer || nSize <= 0) return 0;
  lpBuffer[0] = 0;
  AtomTable& t = Atoms();
  std::lock_guard<std::mutex> guard(t.lock);
  if (nAtom < kFirstStringAtom) return 0;
  const size_t i = nAtom - kFirstStringAtom;
  if (i >= t.entries.size() || t.entries[i].references == 0) return 0;
  const std::string& name = t.entries[i].name;
  // One byte is kept for the terminator: "Topic" with nSize 4 gives "Top" and returns 3.
  const size_t n = name.size() < static_cast<size_t>(nSize - 1) ? name.size() : nSize - 1;
  std::memcpy(lpBuffer, name.data(), n);
  lpBuffer[n] = 0;
  return static_cast<UINT>(n);
}

// Both values travel inside the LPARAM, 32 bits each: low 0xC001 and high 0xC002 give
// 0x0000C0020000C001.
LPARAM PackDDElParam(UINT, UINT_PTR uiLo, UINT_PTR uiHi) {
  return static_cast<LPARAM>((static_cast<uint64_t>(uiHi & 0xFFFFFFFFu) << 32) |
                             (uiLo & 0xFFFFFFFFu));
}

BOOL UnpackDDElParam(UINT, LPARAM lParam, PUINT_PTR puiLo, PUINT_PTR puiHi) {
  const auto v = static_cast<uint64_t>(lParam);
  if (puiLo) *puiLo = static_cast<UINT_PTR>(v & 0xFFFFFFFFu);
  if (puiHi) *puiHi = static_cast<UINT_PTR>(v >> 32);
  return TRUE;
}

// PackDDElParam allocates nothing, so there is nothing to release.
BOOL FreeDDElParam(UINT, LPARAM) { return TRUE; }
