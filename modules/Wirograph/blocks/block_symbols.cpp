// The block's symbols and the targets in effect for a paste.
#include "blocks/block_symbols.h"

#include <cstring>

#include "frame/frame_utils.h"
#include "frame/module_shell.h"

namespace circuit {

namespace {

constexpr int32_t kTextAllFit = 21109;
constexpr int32_t kTextNoSymbols = 21110;
constexpr int32_t kTextSomeLack = 21111;
constexpr int kTextControl = 10502;

HGLOBAL g_Handle = nullptr;
BlockSymbolRecord* g_Table = nullptr;

bool Choose(int32_t chosen, uint8_t chosenFlags, int32_t* target, uint8_t* flags, int32_t* mark) {
  *target = chosen;
  *flags = chosenFlags;
  if (mark) *mark |= 2;
  return true;
}

}  // namespace

BlockSymbolRecord* BlockSymbolTable() { return g_Table; }

bool BlockSymbolTableAllocate() {
  BlockSymbolTableFree();
  g_Table = static_cast<BlockSymbolRecord*>(TarvoMemLock(&g_Handle, sizeof(BlockSymbolRecord) * kBlockSymbols));
  return g_Table != nullptr;
}

void BlockSymbolTableFree() {
  if (g_Handle) TarvoMemFree(&g_Handle);
  g_Table = nullptr;
}

bool EffectiveBlockSymbol(int32_t number, int32_t* target, uint8_t* flags, int32_t* mark) {
  *flags = 0;
  if (!g_Table || number < 1 || number > kBlockSymbols) return false;
  const BlockSymbolRecord& s = g_Table[number - 1];
  const int32_t m = s.manualTarget, t = s.automaticTarget;
  const uint8_t mf = s.manualFlags, tf = s.automaticFlags;
  const bool switchedOn = !(mf & kSymbolSwitchedOff);
  auto automatic = [&] {
    if (t >= 1 && tf >= 4) return Choose(t, tf, target, flags, mark);
    *target = number;
    return false;
  };
  if (m > 0 && (mf & kSymbolFits)) {
    if (mark) *mark = 5;
    if (switchedOn) return Choose(m, mf, target, flags, mark);
    if (t > 0 && tf > 3) return Choose(t, tf, target, flags, mark);
  }
  if (m < 1 && t < 1) return false;
  if (m < 1 || mf < 4) return automatic();
  if (mark) *mark = 5;
  if (!switchedOn) return automatic();
  return Choose(m, mf, target, flags, mark);
}

int32_t BlockSymbolNumberRedirect(int32_t number) {
  if (number < 1 || number > kBlockSymbols || !g_Table || !g_Table[number - 1].used) return number;
  int32_t target = number, mark = 0;
  uint8_t flags = 0;
  return EffectiveBlockSymbol(number, &target, &flags, &mark) ? target : number;
}

bool BlockPasteSymbolCheck(HWND dialog, int32_t* textId, int32_t* icon) {
  int32_t text = kTextNoSymbols, shown = 4;
  bool lacking = false;
  if (g_Table) {
    bool own = false, qualified = false;
    for (int32_t n = 1; n <= kBlockSymbols && !lacking; ++n) {
      if (!g_Table[n - 1].used) continue;
      if (n > kBlockOwnSymbols) {
        qualified = true;
        continue;
      }
      own = true;
      int32_t target = n, mark = 0;
      uint8_t flags = 0;
      EffectiveBlockSymbol(n, &target, &flags, &mark);
      lacking = !(flags & kSymbolFits);
    }
    if (lacking) {
      text = kTextSomeLack, shown = 3;
    } else if (own || qualified) {
      text = kTextAllFit, shown = 1;
    }
  }
  if (textId) *textId = text;
  if (icon) *icon = shown;
  if (dialog) {
    char buffer[256] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(text), buffer, sizeof buffer) > 0)
      SetDlgItemTextA(dialog, kTextControl, buffer);
  }
  return lacking;
}

}  // namespace circuit
