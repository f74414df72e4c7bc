/*
 * Plays the states of a controller on the animator's object and those under it. Starting a state
 * sets the time to zero and poses at once; each update then moves the time on and poses again, or
 * goes on to the next state when the clip has ended. Posing samples every track of the clip and
 * writes the values into its target. An override may supply another clip for a state, but triggers
 * and transitions still come from the controller.
 */
#include "engine/graphics/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Tinted.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"

namespace Tandrel {
namespace {

using Property = AnimatorController::Property;

/// The last, so that a canvas group wins over the object's own image.
template <class T>
T* LastOf(const Object& object) {
    T* last = nullptr;
    for (const auto& component : object.Components()) {
        if (T* match = dynamic_cast<T*>(component.get())) last = match;
    }
    return last;
}

void Apply(const AnimatorController::Track& track, float time, Object& object) {
    // Finds the first key later than `time`, so the keys must be sorted by time and there must be
    // at least one. Before the first key its value holds, and after the last key the last value
    // does.
    const auto after = std::ranges::upper_bound(track.keys, time, {}, &AnimatorController::Key::time);
    const auto& key = after == track.keys.begin() ? *after : *std::prev(after);
    float value = key.value;
    if (after != track.keys.begin() && after != track.keys.end()) {
        // With values 10 at 0 s and 20 at 2 s, a time of 0.5 is a quarter of the way, or 12.5 if
        // the ease is linear. The later key is strictly later than `time`, so the divisor is never
        // zero.
        value = Lerp(key.value, after->value, Eased(track.ease, (time - key.time) / (after->time - key.time)));
    }

    switch (track.property) {
        case Property::X: object.position.x = value; break;
        case Property::Y: object.position.y = value; break;
        case Property::Scale: object.scale = Vec2(value); break;
        case Property::ScaleX: object.scale.x = value; break;
        case Property::ScaleY: object.scale.y = value; break;
        case Property::Rotation: object.rotation = value; break;
        // Uses the key's own value, as a blend from 0 to 1 would switch the object on too early.
        case Property::Active: object.SetActive(key.value != 0); break;
        case Property::Alpha:
            if (auto* fadeable = LastOf<Fadeable>(object)) fadeable->SetAlpha(value);
            break;
        case Property::CameraSize:
            if (auto* camera = LastOf<Camera>(object)) camera->orthographicSize = value;
            break;
        case Property::Sprite:
            if (auto* picture = LastOf<Picture>(object)) picture->SetSprite(key.sprite);
            break;
    }
}

}  // namespace

void Animator::BindFields(Binder& binder) {
    binder.Field("controller", m_controller);
    if (!m_controller) binder.FailField("controller", "an animator needs one");
    for (const auto& state : m_controller->states) {
        for (const auto& track : state.tracks) {
            // An empty target means the animator's own object. Checking the others here reports a
            // wrong name at binding, since `Pose` skips it silently.
            if (track.target.empty() || Owner().Find(track.target)) continue;
            binder.FailField("controller", "there is no object \"" + track.target + "\" under the animator");
        }
    }
}

void Animator::ListOperations(Operations& operations) {
    operations.Add("SetTrigger", this, &Animator::SetTrigger);
}

void Animator::OnShow() {
    // Only the first showing starts the first state. Shown again, the animator carries on with the
    // state and time it had.
    if (m_controller && m_stateName.empty()) Play(m_controller->states.front().name);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!m_controller) return;
    const auto found = std::ranges::find(m_controller->states, trigger, &AnimatorController::State::trigger);
    if (found == m_controller->states.end()) return Log::Warning("{} has no trigger \"{}\"", Owner().name, trigger);
    Play(found->name);
}

void Animator::Play(const std::string& stateName) {
    // The name must be known to the controller even if an override has a clip for it. This is also
    // what lets `Pose` use the current clip without a check.
    if (!m_controller || !m_controller->Find(stateName)) {
        return Log::Warning("{} has no animation state \"{}\"", Owner().name, stateName);
    }
    m_stateName = stateName;
    m_time = 0;
    // Posing now keeps the old pose from being seen until the next update.
    Pose();
}

const AnimatorController::State* Animator::CurrentClip() const {
    const auto* replacement = m_override ? m_override->Find(m_stateName) : nullptr;
    // The override's clip wins, then the controller's. The result is null when neither has one.
    return replacement || !m_controller ? replacement : m_controller->Find(m_stateName);
}

float Animator::NormalizedTime() const {
    const auto* clip = CurrentClip();
    // Without a clip, or with one of no length, this counts as finished. It passes 1 as time goes
    // on: 3 seconds into a clip of 2 give 1.5, looping or not.
    return clip && clip->duration > 0 ? m_time / clip->duration : 1;
}

void Animator::OnUpdate() {
    const auto* state = m_controller ? m_controller->Find(m_stateName) : nullptr;
    if (!state) return;
    m_time += Clock::DeltaTime();
    // A clip at rest holds its last pose, which needs no drawing anew.
    if (m_isAtRest && state->next.empty()) return;
    Changes::Note();
    // Rest is noticed by the pose of an earlier update, so the final pose stands for a frame
    // before the next state begins.
    if (!m_isAtRest) return Pose();
    Play(state->next);
}

void Animator::Pose() {
    const auto& clip = *CurrentClip();
    // A looping clip of no length is treated as one that does not loop, which avoids a remainder
    // by zero below.
    const bool loops = clip.loops && clip.duration > 0;
    m_isAtRest = !loops && m_time >= clip.duration;
    for (const auto& track : clip.tracks) {
        const Ref<Object> target = track.target.empty() ? Owner() : Owner().Find(track.target);
        // In a loop of 2 seconds, 5 seconds become 1. Otherwise the time runs on past the end,
        // where each track holds its last key. A target that cannot be found is passed over.
        if (target) Apply(track, loops ? std::fmod(m_time, clip.duration) : m_time, *target);
    }
}

}  // namespace Tandrel
