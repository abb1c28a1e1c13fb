// The bench programs' own window: SDL with an OpenGL 3.3 core context and no depth buffer, as the game asks for.
#pragma once

#include <cstdio>

#include <SDL.h>

/// Starts SDL's video and opens `window` with a current context, or says why not on standard error and gives none.
inline SDL_GLContext OpenCoreContext(SDL_Window*& window, const char* title, int x, int y, int width, int height,
                                     Uint32 flags) {
    window = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "There is no display: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) std::fprintf(stderr, "No OpenGL 3.3 core context: %s\n", SDL_GetError());
    return context;
}
