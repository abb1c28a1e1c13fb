/* What a module of game code sees of the game. Plain C, so that a module needs nothing but this header. */
#ifndef QUENBRISK_GAME_MODULE_API_H
#define QUENBRISK_GAME_MODULE_API_H

#ifdef __cplusplus
extern "C" {
#endif

#define QUENBRISK_GAME_MODULE_API_VERSION 1

#ifdef _WIN32
#define QUENBRISK_MODULE_EXPORT __declspec(dllexport)
#else
#define QUENBRISK_MODULE_EXPORT __attribute__((visibility("default")))
#endif

typedef struct QuenbriskGameHost {
    int apiVersion;
    /* Writes a line to the game's log at the information level. The text is UTF-8 and copied. */
    void (*log)(const char* line);
} QuenbriskGameHost;

/* The one function a module exports, called once after it is loaded. Nonzero refuses the module. */
typedef int QuenbriskGameModuleStartFunction(const QuenbriskGameHost* host);
#define QUENBRISK_GAME_MODULE_START "QuenbriskGameModuleStart"

#ifdef __cplusplus
}
#endif

#endif
