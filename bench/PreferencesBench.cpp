#include <benchmark/benchmark.h>

#include "drive/TemporaryFolder.h"
#include "engine/Engine.h"
#include "engine/io/Preferences.h"

namespace Tandrel {
namespace {

/// A store on the disk of this machine, with one change in each save, as a key or a credit is stored.
void SaveOneChange(benchmark::State& state, bool isChecked) {
    const TemporaryFolder folder;
    const Engine engine({.application = {.dataFolder = folder.Path()}});
    Preferences::SetInt("value", -1);
    Preferences::Save();
    for (int value = 0; auto _ : state) {
        Preferences::SetInt("value", value++);
        if (!isChecked) {
            Preferences::Save();
        } else if (!Preferences::SaveChecked()) {
            state.SkipWithError("The save did not reach the disk");
        }
    }
}

void ACheckedSave(benchmark::State& state) {
    SaveOneChange(state, true);
}
BENCHMARK(ACheckedSave)->Unit(benchmark::kMillisecond);

/// What the save at the end of a frame costs, beside it.
void AFrameSave(benchmark::State& state) {
    SaveOneChange(state, false);
}
BENCHMARK(AFrameSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tandrel
