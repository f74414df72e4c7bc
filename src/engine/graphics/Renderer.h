#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/DrawList.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Tandrel {

/// Draws lists into a window through OpenGL, and keeps the textures that they have used lately.
class Renderer {
public:
    /// Throws when the window cannot be drawn into.
    explicit Renderer(SDL_Window* window);

    /// Shows the list at `offset` in the window. A large picture is decoded beside the game and left out until it is
    /// ready; the result is false while that is so, and the same list should then be shown again.
    bool Present(const DrawList& list, Vec2 offset);
    /// The whole picture of the list, whatever the window's size.
    Bitmap Capture(const DrawList& list);
    /// How many textures all renderers hold now, in the graphics driver's memory and so in the game's.
    static int TextureCount();

private:
    struct Deleter {
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    struct Upload {
        /// Null until all of its rows are in.
        SDL_Texture* Usable() const { return decoded || rows ? nullptr : texture.get(); }
        bool IsPending() const { return decoding.valid() || decoded || rows; }

        std::weak_ptr<const Texture> source;
        std::unique_ptr<SDL_Texture, Deleter> texture;
        std::future<Bitmap> decoding;
        /// The pixels that are on their way into the texture, and how many of their rows have arrived.
        std::optional<Bitmap> decoded;
        /// Or the picture that is being read into the texture a band at a time, so that it is never whole in memory.
        std::unique_ptr<PictureRows> rows;
        int storedRows = 0;
        int revision = -1;
        std::size_t bytes = 0;
        long lastUse = 0;
    };

    bool DrawBatches(const DrawList& list, Vec2 offset, bool waitsForPictures);
    bool DrawBatch(const DrawList& list, const DrawList::Batch& batch, bool waitsForPictures);
    void DrawFadedGroup(const DrawList& list, std::span<const DrawList::Batch> batches, const SDL_Rect& viewport);
    /// A target at least that large, for a faded group to be drawn into.
    SDL_Texture* GroupLayer(int width, int height);
    /// Brings the batch's picture into its texture, all of it when `waitsForPictures` or when the batch is a piece of a
    /// group, else as much as a frame allows.
    Upload& UploadFor(const DrawList::Batch& batch, bool waitsForPictures);
    /// Starts decoding the batch's picture unless it is under way or done.
    Upload& UploadOf(const DrawList::Batch& batch, bool isDecodedAside);
    /// Starts decoding the pieces of a group side by side, and tells whether it can be drawn now.
    bool IsGroupReady(std::span<const DrawList::Batch> group, bool waitsForPictures);
    /// Whether the batch's picture is all in its texture already.
    bool IsShownWhole(const DrawList::Batch& batch) const;
    SDL_Texture* AnyLevelOf(const Texture& texture) const;
    void Store(Upload& upload, bool isAtOnce);
    void StoreRows(Upload& upload, bool isAtOnce);
    std::unique_ptr<SDL_Texture, Deleter> NewTexture(int width, int height);
    std::unique_ptr<SDL_Texture, Deleter> Counted(SDL_Texture* texture);
    void DropUnusedTextures();

    std::unique_ptr<SDL_Renderer, Deleter> m_renderer;
    std::map<std::pair<const Texture*, int>, Upload> m_uploads;
    /// The texture of a background that has just gone, for the next to take over: making one can take longer than a
    /// frame.
    Upload m_spare;
    std::unique_ptr<SDL_Texture, Deleter> m_groupLayer;
    long m_frame = 0;
};

}  // namespace Tandrel
