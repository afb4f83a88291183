/* The smallest SDL2 program that opens a window like the game's and shows a picture: the floor
 * for first paint, resident memory and idle CPU. Same window size and flags, SDL's software
 * renderer without a GL context behind it, one striped frame (a single colour would not count
 * as painted for a tool that waits for non-blank pixels), then it stands still and presents
 * again only when the window system asks for it.
 *   bare_window [--frames N] [--report-first-frame]
 * --report-first-frame prints "first-frame-at-ns N" (wall clock) after the first present, as the
 * game does; --frames N (N >= 1) quits right after that present. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kWidth = 960, kHeight = 640, kStripe = 40 };

static void drawFrame(SDL_Renderer* renderer) {
    static const SDL_Color kColours[] = {{0xf4, 0xc4, 0x30, 0xff},
                                         {0x2b, 0x8a, 0xd6, 0xff},
                                         {0xe8, 0x4a, 0x3c, 0xff},
                                         {0x4c, 0xb0, 0x5a, 0xff}};
    const int count = (int)(sizeof kColours / sizeof kColours[0]);
    int w = kWidth, h = kHeight;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    for (int i = 0; i * kStripe < w; ++i) {
        const SDL_Color c = kColours[i % count];
        const SDL_Rect stripe = {i * kStripe, 0, kStripe, h};
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &stripe);
    }
    SDL_RenderPresent(renderer);
}

static int needsRedraw(const SDL_Event* e) {
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) return 1;
    if (e->type != SDL_WINDOWEVENT) return 0;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return 1;
        default:
            return 0;
    }
}

int main(int argc, char** argv) {
    int frames = 0, report = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = atoi(argv[++i]);
        else if (strcmp(argv[i], "--report-first-frame") == 0)
            report = 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_window: SDL could not start: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer) {
        fprintf(stderr, "bare_window: no window or renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return EXIT_FAILURE;
    }
    drawFrame(renderer);
    if (report) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        printf("first-frame-at-ns %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fflush(stdout);
    }
    int running = frames <= 0;
    SDL_Event e;
    while (running && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT)
            running = 0;
        else if (needsRedraw(&e))
            drawFrame(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
