// The floor of a start: a bare SDL window, borderless, of the given size and place, its
// surface filled with one colour and shown once, then waiting for events until it is closed.
// Built with the same toolchain and SDL as the game (the Windows build too), it is what any
// SDL program of the kind pays to show its first picture and to rest.
//
//   bare_sdl_window X Y WIDTH HEIGHT RRGGBB
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT RRGGBB\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                                          std::atoi(argv[4]), SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    const auto rgb = std::uint32_t(std::strtoul(argv[5], nullptr, 16));
    const Uint32 colour = SDL_MapRGB(surface->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
    auto show = [&] {
        SDL_FillRect(surface, nullptr, colour);
        SDL_UpdateWindowSurface(window);
    };
    show();
    for (SDL_Event e; SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) show();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
