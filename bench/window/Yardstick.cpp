// The least that a program can do to show a story: a background, a figure and a box, through the same renderer as the
// game. The game's figures are measured against it.

#include <cmath>
#include <cstdio>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "Usage.h"

// Takes the resources folder as its argument. It draws one picture and announces it, then draws
// 300 more and reports their mean processor time and the peak memory.
int main(int, char** argv) {
    using namespace Tandrel::Bench;

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("Yardstick", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const std::string resources = argv[1];
    SDL_Texture* background = IMG_LoadTexture(renderer, (resources + "/ui/title_background.png").c_str());
    SDL_Texture* figure = IMG_LoadTexture(renderer, (resources + "/ui/loading_art.png").c_str());
    // The character count from fprintf becomes the exit status, and the bench takes any status but
    // 0 as a failure.
    if (!background || !figure) return std::fprintf(stderr, "%s\n", SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    const auto draw = [&](int frame) {
        // The figure sways between 216 and 224 from the top, so the picture keeps changing.
        const SDL_FRect figurePlace{80, 220 + 4 * std::sin(float(frame) / 20), 440, 1060};
        const SDL_Rect box{32, 890, 656, 150};
        SDL_PumpEvents();
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderCopyF(renderer, figure, nullptr, &figurePlace);
        SDL_SetRenderDrawColor(renderer, 255, 246, 238, 240);
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
    };
    draw(0);
    std::puts("The first picture is up");
    // Output to a pipe is buffered, so without the flush the bench would see the line late and
    // time too long a launch.
    std::fflush(stdout);

    // Taken after the first picture, so start-up and image loading stay out: 1.5 s over 300 frames
    // gives 5 ms.
    const double before = ProcessorSeconds();
    for (int frame = 1; frame <= kMeasuredFrames; ++frame) draw(frame);
    Report("frameProcessorMs", (ProcessorSeconds() - before) * 1000 / kMeasuredFrames);
    Report("peakMiB", MemoryMiB("VmHWM:"));
}
