/*
 * Times shaping one dialog text and breaking it into lines. The text is parsed once, before the
 * loop, so parsing is not counted.
 */
#include <benchmark/benchmark.h>

#include "engine/text/ShapedText.h"

namespace Tandrel {
namespace {

void ShapeADialogLine(benchmark::State& state) {
    const RichText text =
        RichText::Parse("You promised me one dance before sunset. I'd say you have four minutes left.");
    for (auto _ : state) benchmark::DoNotOptimize(ShapedText(text.letters, Font::Default(), 40).BreakLines(880));
}
BENCHMARK(ShapeADialogLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tandrel
