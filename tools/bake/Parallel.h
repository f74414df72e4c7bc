#pragma once

#include <cstddef>
#include <functional>

namespace Tandrel::Bake {

/// Calls `work` with every index below `count`, on as many threads as there are cores. Throws the first error, once
/// the calls under way have ended.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace Tandrel::Bake
