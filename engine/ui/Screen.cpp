/*
 * Keeps the screen size and its resize event in the current world, so a size or subscription made
 * under one world does not reach another.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {
namespace {

// The current world's screen.
struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    Event<> resized;
};

ScreenSize& Size() {
    return World::Current().Get<ScreenSize>();
}

}  // namespace

int Screen::GetWidth() {
    return Size().width;
}
int Screen::GetHeight() {
    return Size().height;
}

void Screen::SetSize(int width, int height) {
    ScreenSize& size = Size();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after raising to one: setting 0 × 0 on a 1 × 1 screen raises no event.
    if (width == size.width && height == size.height) return;
    size.width = width;
    size.height = height;
    size.resized.Raise();
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight);
}

Event<>& Screen::Resized() {
    return Size().resized;
}

}  // namespace Engine
