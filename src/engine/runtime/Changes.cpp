/*
 * Keeps one flag that `Note` raises and `Take` reads and lowers in one step.
 */
#include "engine/runtime/Changes.h"

#include <utility>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::Changes {
namespace {

RunLocal<bool> isNoted{true};

}  // namespace

void Note() {
    *isNoted = true;
}

bool Take() {
    return std::exchange(*isNoted, false);
}

}  // namespace Tandrel::Changes
