#include "engine/graphics/skeleton/SkeletonAnimation.h"

#include <stdexcept>

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"

namespace Tandrel {

void SkeletonAnimation::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    binder.Field("animation", m_restingAnimation);
    SkeletonDataPtr data;
    binder.Field("skeletonDataAsset", data);
    Initialize(std::move(data));
}

void SkeletonAnimation::OnUpdate() {
    if (m_figure) Advance(Clock::DeltaTime());
}

void SkeletonAnimation::Draw(DrawList& list) {
    if (!m_figure) return;
    ReleaseUnusedSprites();

    const Color& color = m_figure->skeleton.color;
    const Affine objectToScreen = list.state.transform;
    // A figure fades as one picture, so that its hidden pieces do not show through, unless it is so nearly solid that
    // they could show by a tenth of their light at most: fading it piece by piece then costs half as much to draw.
    const bool isFadedWhole = color.a < kLeastAlphaFadedByPiece;
    list.state.group = list.NewGroup(isFadedWhole ? color.a : 1);
    const float pieceAlpha = isFadedWhole ? 1 : color.a;
    for (const Skeleton::Piece& piece : m_figure->skeleton.Pieces()) {
        const Sprite* sprite = SpriteOf(piece);
        if (!sprite) continue;
        list.state.transform = objectToScreen * piece.transform;
        list.AddBands(*sprite, piece.picture->place, color.WithAlpha(piece.alpha * pieceAlpha), piece.picture->bands);
    }
}

Rect SkeletonAnimation::LocalBounds() const {
    Rect bounds;
    if (!m_figure) return bounds;
    for (const Skeleton::Piece& piece : m_figure->skeleton.Pieces()) {
        bounds = bounds.Union(piece.transform.Bounds(piece.picture->place));
    }
    return bounds;
}

void SkeletonAnimation::Initialize(SkeletonDataPtr data) {
    m_figure.reset();
    if (!data) return;
    m_figure = LiveFigure{Skeleton(data), AnimationState(data), std::vector<SlotSprites>(data->slots.size())};
    if (data->FindAnimation(m_restingAnimation)) SetAnimationName(m_restingAnimation);
}

SkeletonAnimation::LiveFigure& SkeletonAnimation::Figure() {
    if (!m_figure) throw std::logic_error(Owner().name + " has no skeleton");
    return *m_figure;
}

void SkeletonAnimation::ReleaseUnusedSprites() {
    for (std::size_t i = 0; i < m_figure->slots.size(); ++i) {
        const SkeletonData::Attachment* attachment = m_figure->skeleton.AttachmentAt(i);
        if (attachment != m_figure->slots[i].attachment) m_figure->slots[i] = {attachment};
    }
}

const Sprite* SkeletonAnimation::SpriteOf(const Skeleton::Piece& piece) {
    // A picture that fails stays in the map as null, so it is reported once and the rest of the figure still shows.
    const auto entry = m_figure->slots[piece.slot].sprites.try_emplace(piece.picture);
    SpritePtr& sprite = entry.first->second;
    if (entry.second) {
        Log::Guarded([&] {
            sprite = Sprite::Load(m_figure->skeleton.Data().source, piece.picture->path);
            if (!sprite) Log::Error("The skeleton's picture {} is missing", piece.picture->path);
        });
    }
    return sprite.get();
}

}  // namespace Tandrel
