// The list view with the largest lists of the system: 256,000 rows of five columns,
// filled as the list windows fill them (item, then sub-item texts), then sorted. The
// anchor of the fill is the same texts pushed into a plain vector of strings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "win32_user.h"

namespace {

constexpr int kRows = 256000;
constexpr int kColumns = 5;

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
    for (int c = 0; c < kColumns; ++c) {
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
      std::snprintf(text, sizeof text, "NYY-J 4x%d", 1 + i % 240);
      ListView_SetItemText(list, i, 3, text);
      std::snprintf(text, sizeof text, "=E%02d+A%d", i % 60, i % 9);
      ListView_SetItemText(list, i, 4, text);
    }
  }
};

// The same texts, made the same way, pushed into one vector of strings.
void VectorFill(std::vector<std::string>& rows) {
  char text[32];
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(text, sizeof text, "-X%06d", i);
    rows.emplace_back(text);
    std::snprintf(text, sizeof text, "%d", i % 97);
    rows.emplace_back(text);
    rows.emplace_back("sorkapocs");
    std::snprintf(text, sizeof text, "NYY-J 4x%d", 1 + i % 240);
    rows.emplace_back(text);
    std::snprintf(text, sizeof text, "=E%02d+A%d", i % 60, i % 9);
    rows.emplace_back(text);
  }
}

void BM_VectorFill256k(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> rows;
    VectorFill(rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_VectorFill256k)->Unit(benchmark::kMillisecond);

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
