// A dialog whose sorted combo box is filled with 32767 entries in scrambled order during
// WM_INITDIALOG, shown (the widget gets its list) and cancelled.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/win.h"
#include "platform/win_automation.h"
#include "platform/win_toolkit.h"

namespace {

const RES_DLGITEM kItems[] = {
    {"COMBOBOX", "", 264, 4, 4, 80, 100, WS_VISIBLE | CBS_SIMPLE | CBS_SORT | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 4, 110, 40, 14, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP},
};
const RES_DIALOG kDialogs[] = {
    {"FILL", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 100, 130, "Fill", "Helv", 8, kItems, 2},
};
const RESOURCE_TABLE kTable = {nullptr, 0, kDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

int entries = 0;

BOOL FillProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (int i = 0; i < entries; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "City %05d", static_cast<int>(i * 7919L % entries));
      SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDCANCEL) {
    EndDialog(dlg, 0);
    return TRUE;
  }
  return FALSE;
}

void BM_FillSortedCombo(benchmark::State& state) {
  RegisterResources(&kTable);
  entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    AutoScriptDialog("FILL", {AutoClick(IDCANCEL)});
    benchmark::DoNotOptimize(DialogBox(nullptr, "FILL", nullptr, FillProc));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillSortedCombo)->Arg(1024)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  RegisterDesktopToolkit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
