/*
 * Holds what a flat shape looks like and lists the enabled shapes for the painter. A flash is
 * stored as a colour, a start time and a length; the blended fill is worked out from the clock
 * whenever it is asked for, so no per-frame update is needed.
 */
#include "engine/present/ShapeRenderer.h"

#include "engine/core/Field.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/ActiveList.h"

namespace Engine {
namespace {

ShapeRenderer::StateLabelProvider& Provider() {
    // One provider serves all renderers; as a function-local static it is ready whenever it is
    // first used.
    static ShapeRenderer::StateLabelProvider provider = nullptr;
    return provider;
}

}  // namespace

ShapeRenderer::~ShapeRenderer() {
    ActiveList<ShapeRenderer>::Remove(this);
}

void ShapeRenderer::OnEnable() {
    ActiveList<ShapeRenderer>::Add(this);
}
void ShapeRenderer::OnDisable() {
    ActiveList<ShapeRenderer>::Remove(this);
}

const std::vector<ShapeRenderer*>& ShapeRenderer::GetActiveRenderers() {
    return ActiveList<ShapeRenderer>::Get();
}

void ShapeRenderer::SetStateLabelProvider(StateLabelProvider provider) {
    Provider() = provider;
}
ShapeRenderer::StateLabelProvider ShapeRenderer::GetStateLabelProvider() {
    return Provider();
}

// A new flash replaces one still running. Negative lengths become 0, which reads as no flash.
void ShapeRenderer::Flash(const Color& color, float seconds) {
    flashColor = color;
    flashStart = Time::GetTime();
    flashSeconds = Mathf::Max(seconds, 0.0f);
}

Color ShapeRenderer::GetShownFillColor() const {
    if (flashSeconds <= 0.0f) return fillColor;
    // A 2 second flash, 0.5 seconds in, leaves 0.75: three quarters flash colour, one quarter
    // fill.
    const float left = Mathf::Clamp01(1.0f - (Time::GetTime() - flashStart) / flashSeconds);
    return left > 0.0f ? Color::Lerp(fillColor, flashColor, left) : fillColor;
}

void ShapeRenderer::VisitFields(FieldVisitor& visit) {
    visit.Field("shape", shape);
    visit.Field("size", size);
    visit.Field("fillColor", fillColor);
    visit.Field("outlineColor", outlineColor);
    visit.Field("outlineWidth", outlineWidth);
    visit.Field("sortingOrder", sortingOrder);
    visit.Field("showState", showState);
    Super::VisitFields(visit);
}

}  // namespace Engine
