#include "engine/graphics/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_opengl.h>
#include <glm/common.hpp>

#include "engine/runtime/Log.h"

namespace Tandrel {
namespace {

/// Above this, decoding would take a noticeable part of a frame.
constexpr float kMostPixelsDecodedInFrame = 400'000;
/// Handing a whole background to the graphics driver takes longer than a frame, so it goes in strips of this size.
constexpr int kMostPixelsStoredInFrame = 500'000;
/// What textures that are not on the screen may hold on to, so that scrolling back does not decode them again.
constexpr std::size_t kIdleTextureBytes = 12 << 20;
constexpr long kSpareTextureFrames = 120;
constexpr int kGroupLayerStep = 128;
constexpr int kGroupRowHeight = 32;

static_assert(sizeof(DrawList::Vertex) == sizeof(SDL_Vertex));

/// A count of what exists, which is right in every run without being reset.
int textureCount = 0;

/// Whether a picture is too large to be decoded within a frame; one that changes is small enough or must be.
bool IsLarge(const Texture& source) {
    return source.Revision() == 0 && source.Size().x * source.Size().y > kMostPixelsDecodedInFrame;
}

SDL_BlendMode BlendModeOf(const DrawList::Batch& batch) {
    if (batch.isOpaque) return SDL_BLENDMODE_NONE;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Rect WholePixels(const Rect& rect) {
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = whole(rect.origin.x);
    const int y = whole(rect.origin.y);
    return {x, y, whole(rect.End().x) - x, whole(rect.End().y) - y};
}

/// Whether the batch is one opaque rectangle over the whole screen, which hides everything before it.
bool CoversTheScreen(const DrawList& list, const DrawList::Batch& batch) {
    const Rect screen{{}, list.ScreenSize()};
    constexpr int kCorners = 4;
    if (!batch.isOpaque || batch.group.id != 0 || batch.vertexCount != kCorners || batch.indexCount != 6 ||
        batch.clip.Intersection(screen) != screen) {
        return false;
    }
    const DrawList::Vertex* corners = &list.Vertices()[batch.firstVertex];
    Vec2 low = corners[0].position;
    Vec2 high = low;
    for (int i = 1; i < kCorners; ++i) {
        low = glm::min(low, corners[i].position);
        high = glm::max(high, corners[i].position);
    }
    if (low.x > 0 || low.y > 0 || high.x < screen.size.x || high.y < screen.size.y) return false;
    // Both triangles are three corners of the rectangle, and the two corners that they leave out are opposite.
    const int* indices = &list.Indices()[batch.firstIndex];
    unsigned leftOut[2] = {};
    for (int triangle = 0; triangle < 2; ++triangle) {
        unsigned taken = 0;
        for (int k = 0; k < 3; ++k) {
            const Vec2 point = corners[indices[3 * triangle + k]].position;
            if ((point.x != low.x && point.x != high.x) || (point.y != low.y && point.y != high.y)) return false;
            taken |= 1U << (unsigned{point.x == high.x} + 2 * unsigned{point.y == high.y});
        }
        if (std::popcount(taken) != 3) return false;
        leftOut[triangle] = static_cast<unsigned>(std::countr_zero(~taken));
    }
    return (leftOut[0] ^ leftOut[1]) == 3;
}

Rect BoundsOf(const DrawList& list, std::span<const DrawList::Batch> batches) {
    Rect bounds;
    for (int i = batches.front().firstVertex; i < batches.back().firstVertex + batches.back().vertexCount; ++i) {
        bounds = bounds.Union(Rect{list.Vertices()[i].position}.Expanded({1, 1}));
    }
    return bounds;
}

/// Rows of the screen within `covered`, each cut to the columns that the group's triangles may touch in it: a figure
/// is much narrower at its head and feet than at its arms.
std::vector<SDL_Rect> CoveredRows(const DrawList& list, std::span<const DrawList::Batch> batches,
                                  const SDL_Rect& covered) {
    const int rowCount = (covered.h + kGroupRowHeight - 1) / kGroupRowHeight;
    std::vector<std::pair<float, float>> columns(rowCount, {float(covered.x + covered.w), float(covered.x)});
    const auto row = [&](float y) {
        return std::clamp(static_cast<int>(std::floor((y - float(covered.y)) / kGroupRowHeight)), 0, rowCount - 1);
    };
    for (const DrawList::Batch& batch : batches) {
        const DrawList::Vertex* vertices = &list.Vertices()[batch.firstVertex];
        const int* indices = &list.Indices()[batch.firstIndex];
        for (int i = 0; i + 2 < batch.indexCount; i += 3) {
            Vec2 low = vertices[indices[i]].position;
            Vec2 high = low;
            for (const int corner : {indices[i + 1], indices[i + 2]}) {
                low = glm::min(low, vertices[corner].position);
                high = glm::max(high, vertices[corner].position);
            }
            for (int at = row(low.y - 1); at <= row(high.y + 1); ++at) {
                columns[at] = {std::min(columns[at].first, low.x - 1), std::max(columns[at].second, high.x + 1)};
            }
        }
    }
    std::vector<SDL_Rect> rows;
    for (int at = 0; at < rowCount; ++at) {
        const int left = std::max(static_cast<int>(std::floor(columns[at].first)), covered.x);
        const int right = std::min(static_cast<int>(std::ceil(columns[at].second)), covered.x + covered.w);
        const int top = covered.y + at * kGroupRowHeight;
        if (left < right)
            rows.push_back({left, top, right - left, std::min(kGroupRowHeight, covered.y + covered.h - top)});
    }
    return rows;
}

/// Whether the current OpenGL context draws on the processor.
bool IsDrawnInSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) return false;
    const std::string_view renderer = name;
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software Rasterizer"},
                               [&](std::string_view kind) { return renderer.find(kind) != std::string_view::npos; });
}

Bitmap PixelsAt(const Texture& texture, int level) {
    Bitmap bitmap = texture.Pixels();
    for (int i = 0; i < level; ++i) bitmap = bitmap.Halved();
    return bitmap;
}

}  // namespace

void Renderer::Deleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void Renderer::Deleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
    --textureCount;
}

int Renderer::TextureCount() {
    return textureCount;
}

std::unique_ptr<SDL_Texture, Renderer::Deleter> Renderer::Counted(SDL_Texture* texture) {
    if (!texture) throw std::runtime_error(SDL_GetError());
    ++textureCount;
    return std::unique_ptr<SDL_Texture, Deleter>(texture);
}

Renderer::Renderer(SDL_Window* window) {
    // SDL's software renderer is no fallback: it crashes on large textured triangles.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!m_renderer) throw std::runtime_error(std::string("Cannot draw with OpenGL: ") + SDL_GetError());
    // A rasteriser on the processor copies its picture out, which no refresh of the display waits for, and waiting for
    // one there costs a few milliseconds of processor time a frame. The game keeps its own pace of frames.
    if (!IsDrawnInSoftware()) SDL_RenderSetVSync(m_renderer.get(), 1);
}

bool Renderer::Present(const DrawList& list, Vec2 offset) {
    const bool isComplete = DrawBatches(list, offset, false);
    SDL_RenderPresent(m_renderer.get());
    return isComplete;
}

Bitmap Renderer::Capture(const DrawList& list) {
    Bitmap picture(static_cast<int>(list.ScreenSize().x), static_cast<int>(list.ScreenSize().y));
    const auto target = Counted(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                  picture.width, picture.height));
    if (SDL_SetRenderTarget(m_renderer.get(), target.get()) != 0) throw std::runtime_error(SDL_GetError());
    DrawBatches(list, {}, true);
    SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                         picture.width * int(sizeof(Bitmap::Pixel)));
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    return picture;
}

bool Renderer::DrawBatches(const DrawList& list, Vec2 offset, bool waitsForPictures) {
    SDL_Renderer* renderer = m_renderer.get();
    const SDL_Rect viewport = WholePixels({offset, list.ScreenSize()});
    SDL_RenderSetViewport(renderer, &viewport);
    ++m_frame;

    // What a picture over the whole screen hides is not drawn, nor is the screen cleared under it. The pictures that
    // it hides are loaded and kept all the same, so that they are there the moment it goes.
    const std::vector<DrawList::Batch>& batches = list.Batches();
    const auto cover = std::find_if(batches.rbegin(), batches.rend(), [&](const DrawList::Batch& batch) {
        return CoversTheScreen(list, batch) && IsShownWhole(batch);
    });
    const auto firstShown = cover == batches.rend() ? batches.begin() : std::prev(cover.base());
    // Clearing takes in the window around the viewport as well.
    SDL_Point window{};
    SDL_GetRendererOutputSize(renderer, &window.x, &window.y);
    if (firstShown == batches.begin() || viewport.x != 0 || viewport.y != 0 || viewport.w != window.x ||
        viewport.h != window.y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer);
    }
    for (auto hidden = batches.begin(); hidden != firstShown; ++hidden) {
        if (hidden->texture) UploadFor(*hidden, waitsForPictures);
    }

    bool isComplete = true;
    for (auto batch = firstShown; batch != batches.end();) {
        const auto end = std::find_if(batch, batches.end(), [&](auto& next) { return next.group != batch->group; });
        if (batch->group.id != 0 && !IsGroupReady({batch, end}, waitsForPictures)) {
            isComplete = false;
            batch = end;
            continue;
        }
        if (batch->group.alpha < 1) {
            DrawFadedGroup(list, {batch, end}, viewport);
            batch = end;
        }
        for (; batch != end; ++batch) isComplete &= DrawBatch(list, *batch, waitsForPictures);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    DropUnusedTextures();
    return isComplete;
}

bool Renderer::DrawBatch(const DrawList& list, const DrawList::Batch& batch, bool waitsForPictures) {
    bool isComplete = true;
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
        const Upload& upload = UploadFor(batch, waitsForPictures);
        isComplete = !upload.IsPending();
        texture = upload.Usable() ? upload.Usable() : AnyLevelOf(*batch.texture);
        if (!texture) return isComplete;
        SDL_SetTextureBlendMode(texture, BlendModeOf(batch));
    }
    const SDL_Rect clip = WholePixels(batch.clip);
    if (SDL_RectEmpty(&clip)) return isComplete;

    SDL_Renderer* renderer = m_renderer.get();
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawBlendMode(renderer, BlendModeOf(batch));
    SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(&list.Vertices()[batch.firstVertex]),
                       batch.vertexCount, list.Indices().data() + batch.firstIndex, batch.indexCount);
    return isComplete;
}

void Renderer::DrawFadedGroup(const DrawList& list, std::span<const DrawList::Batch> batches,
                              const SDL_Rect& viewport) {
    SDL_Renderer* renderer = m_renderer.get();
    const SDL_Rect covered = WholePixels(BoundsOf(list, batches).Intersection({{}, list.ScreenSize()}));
    if (SDL_RectEmpty(&covered)) return;
    SDL_Texture* layer = GroupLayer(covered.w, covered.h);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, layer);
    // The layer holds only the rows that the group covers, which are all that is cleared and copied: a whole screen's
    // worth costs a software renderer as much as a figure.
    const SDL_Rect shifted{-covered.x, -covered.y, viewport.w, viewport.h};
    SDL_RenderSetViewport(renderer, &shifted);
    const std::vector<SDL_Rect> rows = CoveredRows(list, batches, covered);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_TRANSPARENT);
    SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
    for (const DrawList::Batch& batch : batches) DrawBatch(list, batch, true);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, nullptr);

    const auto alpha = static_cast<Uint8>(std::lround(batches.front().group.alpha * SDL_ALPHA_OPAQUE));
    SDL_Point size{};
    SDL_QueryTexture(layer, nullptr, nullptr, &size.x, &size.y);
    std::vector<SDL_Vertex> corners;
    std::vector<int> indices;
    for (const SDL_Rect& row : rows) {
        const auto corner = [&](int x, int y) {
            const SDL_FPoint uv{float(x - covered.x) / float(size.x), float(y - covered.y) / float(size.y)};
            corners.push_back({{float(x), float(y)}, {alpha, alpha, alpha, alpha}, uv});
        };
        const int first = static_cast<int>(corners.size());
        corner(row.x, row.y);
        corner(row.x + row.w, row.y);
        corner(row.x + row.w, row.y + row.h);
        corner(row.x, row.y + row.h);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SDL_SetTextureBlendMode(layer, BlendModeOf({}));
    SDL_SetRenderDrawBlendMode(renderer, BlendModeOf({}));
    SDL_RenderGeometry(renderer, layer, corners.data(), static_cast<int>(corners.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* Renderer::GroupLayer(int width, int height) {
    SDL_Point size{};
    if (m_groupLayer) SDL_QueryTexture(m_groupLayer.get(), nullptr, nullptr, &size.x, &size.y);
    if (size.x < width || size.y < height) {
        // It grows in steps, so that a figure that moves about does not make a new one in each frame.
        const auto rounded = [](int pixels) {
            return (pixels + kGroupLayerStep - 1) / kGroupLayerStep * kGroupLayerStep;
        };
        m_groupLayer = Counted(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                 rounded(std::max(width, size.x)), rounded(std::max(height, size.y))));
    }
    return m_groupLayer.get();
}

Renderer::Upload& Renderer::UploadOf(const DrawList::Batch& batch, bool isDecodedAside) {
    const Texture& source = *batch.texture;
    Upload& upload = m_uploads[{&source, batch.level}];
    // A new texture may have the address of one that is gone.
    if (upload.source.expired()) upload = {.source = batch.texture};
    upload.lastUse = m_frame;
    if (std::exchange(upload.revision, source.Revision()) != source.Revision()) {
        upload.storedRows = 0;
        // A large picture that can be read a band at a time never needs to be whole in memory.
        if (IsLarge(source) && batch.level == 0) Log::Guarded([&] { upload.rows = source.Rows(); });
        if (!upload.rows) {
            // Only pixels that never change may be read on another thread.
            const bool isAside = isDecodedAside && source.Revision() == 0;
            upload.decoding =
                std::async(isAside ? std::launch::async : std::launch::deferred,
                           [texture = batch.texture, level = batch.level] { return PixelsAt(*texture, level); });
        }
    }
    return upload;
}

bool Renderer::IsShownWhole(const DrawList::Batch& batch) const {
    if (!batch.texture) return true;
    const auto upload = m_uploads.find({batch.texture.get(), batch.level});
    return upload != m_uploads.end() && upload->second.Usable() && !upload->second.IsPending() &&
           upload->second.revision == batch.texture->Revision() && !upload->second.source.expired();
}

bool Renderer::IsGroupReady(std::span<const DrawList::Batch> group, bool waitsForPictures) {
    const auto isShown = [this](const DrawList::Batch& batch) { return batch.texture && AnyLevelOf(*batch.texture); };
    // A figure that is not on the screen yet comes once all of its pieces are ready, while frames go on. One that is
    // there already changes in one frame, which waits for the slowest of the pieces alone.
    const bool isNew = std::ranges::none_of(group, isShown);
    bool isDecoded = true;
    for (const DrawList::Batch& batch : group) {
        if (!batch.texture) continue;
        const Upload& upload = UploadOf(batch, true);
        isDecoded &= !upload.rows && (!upload.decoding.valid() ||
                                      upload.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::timeout);
    }
    return isDecoded || waitsForPictures || !isNew;
}

Renderer::Upload& Renderer::UploadFor(const DrawList::Batch& batch, bool waitsForPictures) {
    // A group shows, and changes, in one frame, so each of its pieces goes into its texture at once.
    waitsForPictures |= batch.group.id != 0;
    const bool isLarge = IsLarge(*batch.texture);
    Upload& upload = UploadOf(batch, isLarge);
    if (upload.rows) {
        Log::Guarded([&] { StoreRows(upload, waitsForPictures); });
        return upload;
    }
    if (upload.decoding.valid() &&
        (waitsForPictures || upload.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::timeout)) {
        Log::Guarded([&] { upload.decoded = upload.decoding.get(); });
        upload.storedRows = 0;
    }
    if (upload.decoded) Log::Guarded([&] { Store(upload, waitsForPictures || !isLarge); });
    return upload;
}

SDL_Texture* Renderer::AnyLevelOf(const Texture& texture) const {
    for (auto at = m_uploads.lower_bound({&texture, 0}); at != m_uploads.end() && at->first.first == &texture; ++at) {
        if (at->second.Usable() && !at->second.source.expired()) return at->second.Usable();
    }
    return nullptr;
}

void Renderer::Store(Upload& upload, bool isAtOnce) {
    Bitmap bitmap = *std::exchange(upload.decoded, std::nullopt);
    if (!upload.texture) upload.texture = NewTexture(bitmap.width, bitmap.height);
    upload.bytes = bitmap.pixels.size() * sizeof(Bitmap::Pixel);

    const int rowsLeft = bitmap.height - upload.storedRows;
    const SDL_Rect strip{0, upload.storedRows, bitmap.width,
                         isAtOnce ? rowsLeft : std::min(rowsLeft, kMostPixelsStoredInFrame / bitmap.width)};
    SDL_UpdateTexture(upload.texture.get(), &strip, &bitmap.pixels[std::size_t(strip.y) * strip.w],
                      strip.w * int(sizeof(Bitmap::Pixel)));
    upload.storedRows += strip.h;
    if (upload.storedRows < bitmap.height) upload.decoded = std::move(bitmap);
}

void Renderer::StoreRows(Upload& upload, bool isAtOnce) {
    // Whatever happens, a picture that cannot be read is tried once.
    std::unique_ptr<PictureRows> rows = std::move(upload.rows);
    if (!upload.texture) upload.texture = NewTexture(rows->Width(), rows->Height());
    upload.bytes = std::size_t(rows->Width()) * rows->Height() * sizeof(Bitmap::Pixel);
    do {
        const Bitmap band = rows->Next(kMostPixelsStoredInFrame / rows->Width());
        const SDL_Rect strip{0, upload.storedRows, band.width, band.height};
        SDL_UpdateTexture(upload.texture.get(), &strip, band.pixels.data(), band.width * int(sizeof(Bitmap::Pixel)));
        upload.storedRows += band.height;
    } while (isAtOnce && !rows->IsRead());
    if (!rows->IsRead()) upload.rows = std::move(rows);
}

std::unique_ptr<SDL_Texture, Renderer::Deleter> Renderer::NewTexture(int width, int height) {
    SDL_Point spare{};
    if (m_spare.texture) SDL_QueryTexture(m_spare.texture.get(), nullptr, nullptr, &spare.x, &spare.y);
    if (spare.x == width && spare.y == height) return std::move(m_spare.texture);
    return Counted(
        SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
}

void Renderer::DropUnusedTextures() {
    if (m_frame - m_spare.lastUse > kSpareTextureFrames) m_spare = {};
    const auto isIdle = [this](const auto& entry) { return entry.second.lastUse != m_frame; };
    for (auto at = m_uploads.begin(); at != m_uploads.end();) {
        const bool isTooLargeToIdle = isIdle(*at) && at->second.bytes > kIdleTextureBytes;
        if (isTooLargeToIdle) m_spare = {.texture = std::move(at->second.texture), .lastUse = m_frame};
        at = isTooLargeToIdle || at->second.source.expired() ? m_uploads.erase(at) : std::next(at);
    }
    std::size_t idleBytes = 0;
    for (const auto& entry : m_uploads) idleBytes += isIdle(entry) ? entry.second.bytes : 0;
    while (idleBytes > kIdleTextureBytes) {
        const auto oldest =
            std::ranges::min_element(m_uploads, {}, [](const auto& entry) { return entry.second.lastUse; });
        idleBytes -= oldest->second.bytes;
        m_uploads.erase(oldest);
    }
}

}  // namespace Tandrel
