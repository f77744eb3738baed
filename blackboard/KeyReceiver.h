#pragma once

#include <string>

#include "blackboard/Key.h"
#include "blackboard/KeyTypeMismatchError.h"
#include "engine/core/Object.h"

namespace Valmora::Ostrel {

/// A designer-configured value that is written into one key: "Set True to Alerted".
///
/// Receivers are owned by the node or component that holds them (an inline field) and hold only
/// the configured value; the caller passes the key. Writes go through the key's `SetValue`, so
/// listeners hear only of a real change.
class KeyReceiver : public Engine::Object {
    ENGINE_OBJECT(KeyReceiver, Engine::Object)

public:
    /// Writes the value into `key`. Throws `KeyTypeMismatchError` when `key` is null or of a
    /// class this receiver was not made for.
    virtual void Apply(Key* key) const = 0;
    /// The text the editor shows on the owning node; empty for a null key.
    [[nodiscard]] virtual std::string GetDescription(const Key* key) const;
    /// The class of the keys this receiver can write (they may also derive from it).
    [[nodiscard]] virtual const Engine::TypeInfo& GetKeyClass() const { return Key::StaticType(); }
};

/// Throws the receiver's key-class mismatch error. Out of line so the typed templates stay small.
[[noreturn]] void ThrowKeyReceiverTypeMismatch();

/// A receiver made for keys of class `TKey` or any class derived from it (so a receiver for
/// `TransformKey` also writes a `SelfKey`).
template <class TKey>
class TypedKeyReceiver : public KeyReceiver {
public:
    using Super = KeyReceiver;
    using KeyType = TKey;

    /// Forwards to the typed `Apply` after checking the key's class.
    void Apply(Key* key) const final {
        if (!key || !key->template IsA<TKey>()) ThrowKeyReceiverTypeMismatch();
        Apply(static_cast<TKey&>(*key));
    }
    /// Writes into a key already known to be a `TKey`.
    virtual void Apply(TKey& key) const = 0;
    [[nodiscard]] const Engine::TypeInfo& GetKeyClass() const override { return TKey::StaticType(); }
};

}  // namespace Valmora::Ostrel
