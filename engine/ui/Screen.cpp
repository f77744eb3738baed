#include "engine/ui/Screen.h"

#include <algorithm>

namespace Engine {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

ScreenSize& Size() {
    static ScreenSize size;
    return size;
}

}  // namespace

int Screen::GetWidth() {
    return Size().width;
}
int Screen::GetHeight() {
    return Size().height;
}

void Screen::SetSize(int width, int height) {
    const ScreenSize wanted{std::max(width, 1), std::max(height, 1)};
    if (wanted.width == Size().width && wanted.height == Size().height) return;
    Size() = wanted;
    Resized().Raise();
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight);
}

Event<>& Screen::Resized() {
    // Never destroyed: components of scenes alive at exit unsubscribe during static destruction.
    static auto* event = new Event<>();
    return *event;
}

}  // namespace Engine
