#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "nodes/NodeText.h"
#include "nodes/animator/AnimatorTask.h"

namespace Valmora::Ostrel::Nodes {

/// Sets the animator parameter `parameterName` to the current value of the key `value`, through
/// `Derived::Apply(animator, id, value)`. Fails without an animator or a key.
template <class Derived, class Key>
class AnimatorParameterTask : public AnimatorTask<Derived> {
public:
    static constexpr std::string_view kNameField = "parameterName";

    /// `Derived::kLabel` ("Set Float: "), the parameter name, " set ", then the key's text or "None".
    [[nodiscard]] std::string GetDescription() const override {
        return std::string(Derived::kLabel) + this->name + " set " + KeyTextOrNone(value);
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        AnimatorTask<Derived>::VisitFields(visit);
        visit.Field("value", value);
    }

protected:
    State OnUpdate() override {
        Engine::Animator* animator = this->GetAnimator();
        if (!animator || !value) return State::Failure;
        Derived::Apply(*animator, this->GetNameHash(), value->GetValue());
        return State::Success;
    }

private:
    std::shared_ptr<Key> value;
};

}  // namespace Valmora::Ostrel::Nodes
