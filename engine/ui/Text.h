#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// A text label drawn in its rectangle with a TrueType font. Lines break at '\n' and, when
/// `wrap` is set, where the next word would leave the rectangle.
class Text final : public Graphic {
    ENGINE_OBJECT(Text, Graphic)

public:
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans.ttf";

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value);
    /// Font file relative to the assets folder.
    [[nodiscard]] const std::string& GetFont() const { return font; }
    void SetFont(std::string value);
    /// In canvas units (the canvas scale turns it into pixels). Values below 1 draw nothing.
    [[nodiscard]] int GetFontSize() const { return fontSize; }
    void SetFontSize(int value);
    [[nodiscard]] TextAlignment GetAlignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    [[nodiscard]] bool GetWrap() const { return wrap; }
    void SetWrap(bool value);

    /// Raised by every change that needs the text drawn anew (text, font, size, wrapping).
    [[nodiscard]] std::uint32_t GetContentVersion() const { return contentVersion; }

    void VisitFields(FieldVisitor& visit) override;

private:
    std::string text;
    std::string font = kDefaultFont;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    std::uint32_t contentVersion = 1;
};

}  // namespace Engine

ENGINE_ENUM(
    Engine::TextAlignment, {"UpperLeft", Engine::TextAlignment::UpperLeft},
    {"UpperCenter", Engine::TextAlignment::UpperCenter}, {"UpperRight", Engine::TextAlignment::UpperRight},
    {"MiddleLeft", Engine::TextAlignment::MiddleLeft}, {"MiddleCenter", Engine::TextAlignment::MiddleCenter},
    {"MiddleRight", Engine::TextAlignment::MiddleRight}, {"LowerLeft", Engine::TextAlignment::LowerLeft},
    {"LowerCenter", Engine::TextAlignment::LowerCenter}, {"LowerRight", Engine::TextAlignment::LowerRight})
