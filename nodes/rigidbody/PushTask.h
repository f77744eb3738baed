#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Field.h"
#include "nodes/rigidbody/BodyTask.h"

namespace Valmora::Ostrel::Nodes {

/// A field name given as a template argument.
template <std::size_t N>
struct FieldName {
    // NOLINTNEXTLINE(google-explicit-constructor): written as a plain string literal
    constexpr FieldName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

/// A body task that pushes with the current value of one key (a force or a torque, named `Name`
/// in files) in the force mode `mode` (`Force` by default). Fails without that key.
template <class Body, class K, class Mode, FieldName Name>
class PushTask : public BodyTask<Body> {
public:
    using Amount = std::decay_t<decltype(std::declval<const K&>().GetValue())>;

    void SetAmount(std::shared_ptr<K> key) { amount = std::move(key); }
    void SetMode(Mode value) { mode = value; }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(Name.text, amount);
        visit.Field("mode", mode);
        BodyTask<Body>::VisitFields(visit);
    }

protected:
    [[nodiscard]] bool HasKeys() const final { return static_cast<bool>(amount); }
    void Apply(Body& body) final { Push(body, amount->GetValue(), mode); }
    /// The member's push.
    virtual void Push(Body& body, const Amount& value, Mode pushMode) = 0;

private:
    std::shared_ptr<K> amount;
    Mode mode = Mode::Force;
};

}  // namespace Valmora::Ostrel::Nodes
