#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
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
    Size().width = std::max(width, 1);
    Size().height = std::max(height, 1);
}

void Screen::Reset() {
    Size() = ScreenSize{};
}

}  // namespace Engine
