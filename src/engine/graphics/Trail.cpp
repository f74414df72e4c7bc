/*
 * Records where the object has been and draws those marks as a ribbon that narrows and dims with
 * age. Updates drop old marks from the front and add new ones at the back, so the ribbon also runs
 * out while the object rests.
 */
#include "engine/graphics/Trail.h"

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"

namespace Tandrel {
namespace {

constexpr float kShortestStep = 0.02f;

}  // namespace

void Trail::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    binder.Field("tint", color);
    binder.Field("width", m_width);
    binder.Field("seconds", m_seconds);
}

void Trail::OnUpdate() {
    while (!m_marks.empty() && Clock::Time() - m_marks.front().time > m_seconds) m_marks.pop_front();
    const Vec2 position = Owner().WorldPosition();
    // The least distance keeps neighbouring marks apart, and `Draw` relies on it when it divides
    // by the length of a step.
    if (m_marks.empty() || Length(position - m_marks.back().position) > kShortestStep) {
        m_marks.push_back({position, Clock::Time()});
    }
}

void Trail::Draw(DrawList& list) {
    std::vector<DrawList::Point> points;
    std::vector<int> indices;
    for (std::size_t i = 1; i < m_marks.size(); ++i) {
        const Mark& mark = m_marks[i];
        const Vec2 step = mark.position - m_marks[i - 1].position;
        const float freshness = Clamp01(1 - static_cast<float>(Clock::Time() - mark.time) / m_seconds);
        // At right angles to the step: a width of 0.1 at freshness 0.5 reaches 0.025 to either
        // side.
        const Vec2 side = Vec2{-step.y, step.x} * (m_width * freshness / 2 / Length(step));
        const int first = static_cast<int>(points.size());
        points.push_back({mark.position - side, kClear});
        points.push_back({mark.position, color.WithAlpha(color.a * freshness)});
        points.push_back({mark.position + side, kClear});
        // The first three points have none before them to join.
        if (first == 0) continue;
        for (const int at : {first, first + 1})
            indices.insert(indices.end(), {at - 3, at - 2, at + 1, at - 3, at + 1, at});
    }
    list.state.transform = WorldToScreen();
    list.Add(nullptr, points, indices, Blend::Additive);
}

}  // namespace Tandrel
