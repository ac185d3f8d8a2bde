#pragma once
// One place that starts the SDL parts the renderer needs (no video: the software renderer draws
// into a plain surface; TTF for fonts and emoji; the image library for PNG files). Safe to call any
// number of times, from the desktop and headless hosts alike.
namespace outwit::sdl {

// Starts SDL (no subsystems), SDL_ttf and SDL_image once. Returns false (and logs why) when one
// of them cannot start; rendering then draws nothing but never crashes.
bool initRendering();

// True once initRendering() has succeeded.
bool renderingReady();

}  // namespace outwit::sdl
