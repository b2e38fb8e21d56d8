/*
 * Times a full-screen texture copy in two blend modes on an off-screen surface, so no window is
 * needed; if the surface, renderer or texture can't be created, both results stay 0.
 */
#include "ReferenceCopies.h"

#include "Timing.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace bench {

ReferenceCopies ReferenceCopies::measure(int width, int height) {
    ReferenceCopies reference;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, width, height)
                                    : nullptr;
    if (texture) {
        // Alpha 0x80 is about half, so blending must mix source and target, while
        // SDL_BLENDMODE_NONE ignores alpha; one texture thus serves both modes.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x80406080u);
        // The pitch is in bytes per row: 1080 pixels give 4320.
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        for (auto [mode, result] : {std::pair{SDL_BLENDMODE_NONE, &reference.opaqueCopyMs},
                                    std::pair{SDL_BLENDMODE_BLEND, &reference.blendedCopyMs}}) {
            SDL_SetTextureBlendMode(texture, mode);
            *result = medianMs(31, [&] { SDL_RenderCopy(renderer, texture, nullptr, nullptr); });
        }
        SDL_DestroyTexture(texture);
    }
    // The renderer draws into the surface, so it goes first.
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    return reference;
}

} // namespace bench
