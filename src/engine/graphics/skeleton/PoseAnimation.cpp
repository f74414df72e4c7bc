/*
 * Writes an animation's values at one time into a pose: bone values are eased between the two keys
 * around that time, alphas are stepped and frames are fixed. Outside the keyed range, the first or
 * last key's value holds.
 */
#include "engine/graphics/skeleton/PoseAnimation.h"

#include <algorithm>

#include "engine/runtime/Ease.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

namespace {

using Keys = PoseAnimation::Keys;

Keys::const_iterator KeyAfter(const Keys& keys, float time) {
    return std::find_if(keys.begin(), keys.end(), [time](const auto& key) { return key.time > time; });
}

float HeldValue(const Keys& keys, float time) {
    const auto next = KeyAfter(keys, time);
    return next == keys.begin() ? next->value : std::prev(next)->value;
}

float EasedValue(const Keys& keys, float time) {
    const auto next = KeyAfter(keys, time);
    if (next == keys.begin() || next == keys.end()) return HeldValue(keys, time);
    const auto last = std::prev(next);
    // Keys at 1 and 3 give the fraction 0.25 at time 1.5. `next` is strictly later than `time`, so
    // the divisor is above zero.
    return Lerp(last->value, next->value, Eased(Ease::InOutSine, (time - last->time) / (next->time - last->time)));
}

}  // namespace

void PoseAnimation::Apply(float time, Pose& pose) const {
    for (const auto& timeline : bones) pose.bones[timeline.bone].*timeline.value = EasedValue(timeline.keys, time);
    for (const auto& timeline : alphas) pose.slots[timeline.slot].alpha = HeldValue(timeline.keys, time);
    for (const auto& [slot, frame] : frames) pose.slots[slot].frame = frame;
}

}  // namespace Tandrel
