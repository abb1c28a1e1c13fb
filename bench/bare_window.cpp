// The yardstick for the game's launch: a bare SDL window of the given size with an OpenGL 3.3 core context, one
// clear and one swap. It prints a line when the picture is shown, as the game does, and exits.
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "core_context.h"

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1600, height = argc > 2 ? std::atoi(argv[2]) : 900;
    SDL_Window* window = nullptr;
    SDL_GLContext context = OpenCoreContext(window, "Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!context) return EXIT_FAILURE;
    glClearColor(0.02f, 0.02f, 0.06f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::fprintf(stderr, "The first picture is shown.\n");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
