// The list view with the largest lists of the system: 256,000 rows of three columns,
// filled as the list windows fill them (item, then sub-item texts), then sorted.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "win32_user.h"

namespace {

constexpr int kRows = 256000;

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }

struct ListWindow {
  HWND parent = nullptr, list = nullptr;
  ListWindow() {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "ListaMeres";
      return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    parent = CreateWindowExA(0, "ListaMeres", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 800, 600, parent,
                           reinterpret_cast<HMENU>(1), nullptr, nullptr);
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = 100;
      col.pszText = const_cast<char*>("Oszlop");
      ListView_InsertColumn(list, c, &col);
    }
  }
  ~ListWindow() { DestroyWindow(parent); }
  void Fill() {
    char text[32];
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(text, sizeof text, "-X%06d", i);
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = text;
      item.lParam = (i * 7919) % kRows;
      ListView_InsertItem(list, &item);
      std::snprintf(text, sizeof text, "%d", i % 97);
      ListView_SetItemText(list, i, 1, text);
      ListView_SetItemText(list, i, 2, const_cast<char*>("sorkapocs"));
    }
  }
};

void BM_ListViewFill256k(benchmark::State& state) {
  for (auto _ : state) {
    ListWindow w;
    w.Fill();
    benchmark::DoNotOptimize(ListView_GetItemCount(w.list));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListViewFill256k)->Unit(benchmark::kMillisecond);

void BM_ListViewSort256k(benchmark::State& state) {
  ListWindow w;
  w.Fill();
  for (auto _ : state) {
    ListView_SortItems(w.list, [](LPARAM a, LPARAM b, LPARAM) -> int { return a < b ? -1 : a > b; }, 0);
    ListView_SortItems(w.list, [](LPARAM a, LPARAM b, LPARAM) -> int { return a > b ? -1 : a < b; }, 0);
  }
}
BENCHMARK(BM_ListViewSort256k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
