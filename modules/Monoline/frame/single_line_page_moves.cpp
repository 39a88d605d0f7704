// The single-line module's page moves.
#include "frame/single_line_page_moves.h"

#include <cstdint>

#include "plans/page_moves.h"
#include "single_line_stamp.h"
#include "singleline/single_line_symbols.h"

using namespace modulelib;

namespace {

// What the single-line moves do differently, in force while one of them runs; the
// moves of another module's build of the library are not touched.
class SingleLineMoves {
 public:
  SingleLineMoves() : kept_(PageMoveModuleHooks()) {
    PageMoveHooks hooks;
    hooks.stampLoad = SingleLineStampFileLoad;
    singleline::PagePlacementHooksSet(hooks);
    PageMoveModuleHooks() = hooks;
  }
  ~SingleLineMoves() { PageMoveModuleHooks() = kept_; }
  SingleLineMoves(const SingleLineMoves&) = delete;
  SingleLineMoves& operator=(const SingleLineMoves&) = delete;

 private:
  PageMoveHooks kept_;
};

}  // namespace

int InsertPageDlg(HWND owner) {
  const SingleLineMoves moves;
  return InsertPages(owner);
}

int PageSwapDlg(HWND owner) {
  const SingleLineMoves moves;
  return SwapPages(owner);
}

int PageDelete(HWND owner) {
  const SingleLineMoves moves;
  return DeleteCurrentPage(owner);
}

void SingleLinePageMovesInstall() {
  PageListActions& actions = PageListModuleActions();
  actions.insert = InsertPageDlg;
  actions.swap = PageSwapDlg;
  actions.remove = PageDelete;
}
