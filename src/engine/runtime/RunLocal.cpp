/*
 * Keeps the steps registered for the end of a run and runs them as a stack.
 */
#include "engine/runtime/RunLocal.h"

#include <vector>

namespace Tandrel {
namespace {

// A local static exists from its first use, whatever order other files' statics are built in.
std::vector<std::function<void()>>& Steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void AtEndOfRun(std::function<void()> step) {
    Steps().push_back(std::move(step));
}

void EndRun() {
    while (!Steps().empty()) {
        const auto step = std::move(Steps().back());
        // Removed before it runs, so a step may register further ones, and the loop runs those
        // too.
        Steps().pop_back();
        step();
    }
}

}  // namespace Tandrel
