/*
 * Gives UI tests a canvas built from markup, lookup by name within it, and gestures played over
 * several frames; ShowCanvas has to come first, since Get and RectOf search m_canvas.
 */
#pragma once

#include <ostream>

#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace Tandrel {

// GoogleTest finds this by the namespace of Rect and prints a failed rectangle as "48,1800
// 924x100".
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.origin.x << "," << rect.origin.y << " " << rect.size.x << "x" << rect.size.y;
}

/// A canvas of 1080 x 1920 on which a unit is a pixel.
class UiTest : public EngineTest {
protected:
    void ShowCanvas(const std::string& children) {
        m_canvas = Show("<Canvas>" + children + "</Canvas>");
        Step();
    }

    template <class T>
    Ref<T> Get(const std::string& name) const {
        return m_canvas->Find(name)->GetComponent<T>();
    }

    Rect RectOf(const std::string& name) const { return Get<RectTransform>(name)->ScreenRect(); }

    void TapAt(Vec2 point) { Drag(point, point); }

    void Drag(Vec2 from, Vec2 to) {
        constexpr int kMoves = 10;
        Input::QueuePress(from);
        // One move per frame; the tenth lands exactly on the end point, before the release.
        for (int move = 1; move <= kMoves; ++move, Step()) Input::QueueMove(Lerp(from, to, float(move) / kMoves));
        Input::QueueRelease(to);
        Step();
    }

    Ref<Object> m_canvas;
};

}  // namespace Tandrel
