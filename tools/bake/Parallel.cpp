/*
 * Hands out indexes to threads through one atomic counter, so that a slow call holds up only its
 * own thread.
 */
#include "bake/Parallel.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace Tandrel::Bake {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    const auto takeWork = [&] {
        try {
            for (auto index = next++; index < count; index = next++) work(index);
        } catch (...) {
            // The other workers then draw an index of at least `count` and stop.
            next = count;
            throw;
        }
    };

    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::future<void>> workers;
    while (workers.size() < std::min(cores, count)) workers.push_back(std::async(std::launch::async, takeWork));
    // Rethrows a worker's error; the futures left over still wait for their threads when the
    // vector goes.
    for (auto& worker : workers) worker.get();
}

}  // namespace Tandrel::Bake
