/*
 * Parks suspended coroutines in one queue for each phase and resumes them once their wait is over.
 * Suspending leads to Enqueue, which notes the coroutine, its wait and the first frame in which
 * the wait may end. ResumeDue then walks one queue, and await_resume rethrows in the coroutine
 * whatever the condition threw.
 */
#include "engine/runtime/Wait.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/runtime/Clock.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel {
namespace {

/// Sixty frames of a sixtieth add up to slightly less than a second.
constexpr double kRoundingSlack = 1e-6;

struct Waiter {
    std::shared_ptr<Coroutine> coroutine;
    /// Lives in the coroutine's frame, so it is good while the coroutine is active.
    Wait* wait;
    std::uint64_t firstFrame;
};

RunLocal<std::array<std::vector<Waiter>, 2>> queues;

std::vector<Waiter>& QueueOf(Wait::Phase phase) {
    return (*queues)[static_cast<int>(phase)];
}

// The end is fixed when the wait is made, not when it is awaited. Made at 10 for 2 seconds, it is
// over once the clock reads 11.999999.
Wait Timed(double (*now)(), double seconds) {
    return {Wait::Phase::Update, [now, end = now() + seconds - kRoundingSlack] { return now() >= end; }};
}

}  // namespace

Wait::Wait(Phase phase, std::function<bool()> isOver, bool isTestedAtOnce)
    : m_phase(phase), m_isOver(std::move(isOver)), m_isTestedAtOnce(isTestedAtOnce) {}

void Wait::await_resume() const {
    if (m_error) std::rethrow_exception(m_error);
}

void Wait::Enqueue(std::shared_ptr<Coroutine> waiter) {
    // An update wait begun in frame 7 is first tested in frame 8, while an end-of-frame wait may
    // still end in frame 7.
    QueueOf(m_phase).push_back({std::move(waiter), this, Clock::Frame() + (m_phase == Phase::Update ? 1 : 0)});
}

bool Wait::IsOver() {
    try {
        return !m_isOver || m_isOver();
    } catch (...) {
        // An error counts as the end of the wait, so that the coroutine is resumed and receives
        // it.
        m_error = std::current_exception();
        return true;
    }
}

void Wait::ResumeDue(Phase phase) {
    std::vector<Waiter> stillWaiting;
    // The queue is emptied first, because a resumed coroutine may wait again and add to it during
    // the loop.
    for (Waiter& waiter : std::exchange(QueueOf(phase), {})) {
        if (!waiter.coroutine->IsActive()) continue;
        if (Clock::Frame() >= waiter.firstFrame && waiter.wait->IsOver()) {
            waiter.coroutine->Resume();
        } else {
            stillWaiting.push_back(std::move(waiter));
        }
    }
    std::vector<Waiter>& queue = QueueOf(phase);
    // Waits begun during the loop are newer, so the survivors go in front of them.
    queue.insert(queue.begin(), std::move_iterator(stillWaiting.begin()), std::move_iterator(stillWaiting.end()));
}

Wait NextFrame() {
    return {Wait::Phase::Update, nullptr};
}

Wait EndOfFrame() {
    return {Wait::Phase::EndOfFrame, nullptr};
}

Wait Seconds(double seconds) {
    return Timed(Clock::Time, seconds);
}

Wait RealSeconds(double seconds) {
    return Timed(Clock::RealTime, seconds);
}

Wait Until(std::function<bool()> condition) {
    return {Wait::Phase::Update, std::move(condition), true};
}

}  // namespace Tandrel
