/*
 * Looks up, enumerates, copies and links the named keys of blackboards chained through their
 * parents. Two orders coexist: the key sequence and `FindInChain` go from the root-most ancestor
 * down, while `GetAllKeys` climbs from the blackboard up. As a blackboard knows only its parent,
 * the downward walk climbs again from the leaf for each step. Key lists may hold empty entries,
 * which walks and name lookups skip. Walks end only if the chain has no loop, which `SetParent`
 * checks before linking.
 */
#include "blackboard/Blackboard.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Field.h"
#include "engine/core/NearestNames.h"

namespace Valmora::Ostrel {

// ---- KeySequence ----------------------------------------------------------------------------

namespace {

// The blackboard one step below `ancestor` on the way down to `leaf`, or null. Chains are a few
// blackboards long, so walking up again for every step costs less than remembering the path.
const Blackboard* NextBelow(const Blackboard& leaf, const Blackboard* ancestor) {
    // For a chain root, middle, leaf and the ancestor root, the leaf's parent does not match but
    // the middle's does, so the middle is returned.
    for (const Blackboard* b = &leaf; b; b = b->GetParent().get()) {
        if (b->GetParent().get() == ancestor) return b;
    }
    return nullptr;
}

}  // namespace

// Climbs to the root-most blackboard, then settles on the first real key. If the whole chain has
// none, the iterator equals the end at once.
KeySequence::Iterator::Iterator(const Blackboard& start) : leaf(&start), current(&start) {
    while (current->GetParent()) current = current->GetParent().get();
    Settle();
}

// Restores the iterator's invariant: it stands on a non-empty entry, or `current` is null. With A
// and an empty entry in the root and B in the leaf, advancing from A skips the empty entry, moves
// to the leaf and stops at B.
void KeySequence::Iterator::Settle() {
    while (current) {
        const Blackboard::KeyList& list = current->keys;
        while (index < list.size() && !list[index]) ++index;
        if (index < list.size()) return;
        current = current == leaf ? nullptr : NextBelow(*leaf, current);
        index = 0;
    }
}

// Must not be called at the end, where `current` is null. The reference points into the
// blackboard's own list, so a reallocation of that list invalidates it.
KeySequence::Iterator::reference KeySequence::Iterator::operator*() const {
    return current->keys[index];
}

KeySequence::Iterator& KeySequence::Iterator::operator++() {
    ++index;
    Settle();
    return *this;
}

KeySequence::Iterator KeySequence::begin() {
    if (started) Reset();
    started = true;
    return Iterator(*blackboard);
}

void KeySequence::Reset() const {
    throw Engine::NotSupportedError("A key sequence cannot be restarted; ask the blackboard for a new one.");
}

// ---- Blackboard -----------------------------------------------------------------------------

Blackboard::~Blackboard() = default;

Blackboard::KeyList Blackboard::GetAllKeys() const {
    std::size_t count = 0;
    // Empty entries are counted too, so this is an upper bound that spares the list from growing.
    for (const Blackboard* b = this; b; b = b->parent.get()) count += b->keys.size();
    KeyList all;
    all.reserve(count);
    for (const Blackboard* b = this; b; b = b->parent.get()) {
        for (const auto& key : b->keys) {
            if (key) all.push_back(key);
        }
    }
    return all;
}

KeyNameMap Blackboard::GetAllLocalKeys() const {
    std::size_t count = 0;
    for (const Blackboard* b = this; b; b = b->parent.get()) count += b->keys.size();
    KeyNameMap map;
    map.reserve(count);
    // The walk starts at the root, so overwriting lets the nearest blackboard win. Within one list
    // the last duplicate wins, whereas `FindOwn` returns the first.
    for (const auto& key : Keys()) map.insert_or_assign(key->GetName(), key);
    return map;
}

// Returns the address of the list's entry, not a copy, so it holds only until the list changes. A
// non-null result never points to an empty entry.
const std::shared_ptr<Key>* Blackboard::FindOwn(std::string_view keyName) const {
    for (const auto& key : keys) {
        if (key && key->GetName() == keyName) return &key;
    }
    return nullptr;
}

const std::shared_ptr<Key>* Blackboard::FindInChain(std::string_view keyName) const {
    // Root-most first, the same order as `Keys()`.
    if (parent) {
        // Any ancestor's match ends the search before the own keys are tried, the opposite of the
        // shadowing in `GetAllLocalKeys`.
        if (const auto* found = parent->FindInChain(keyName)) return found;
    }
    return FindOwn(keyName);
}

bool Blackboard::TryGetKey(std::string_view keyName, std::shared_ptr<Key>& key) const {
    const auto* found = FindOwn(keyName);
    if (found) {
        key = *found;
        return true;
    }
    // Cleared on failure, so the caller cannot go on using a key from an earlier lookup.
    key.reset();
    return false;
}

bool Blackboard::TryFindKey(std::string_view keyName, std::shared_ptr<Key>& key) const {
    const auto* found = FindInChain(keyName);
    if (found) {
        key = *found;
        return true;
    }
    key.reset();
    return false;
}

bool Blackboard::Contains(std::string_view keyName, bool includeParents) const {
    return (includeParents ? FindInChain(keyName) : FindOwn(keyName)) != nullptr;
}

const std::shared_ptr<Key>& Blackboard::operator[](std::string_view keyName) const {
    const auto* found = FindOwn(keyName);
    if (!found) {
        // The message is fixed text; what the blackboard does have goes in the hint, which the
        // engine adds when it logs the error.
        throw Engine::KeyNotFoundError(
            "Key with [" + std::string(keyName) + "] not found in " + name.str() + " blackboard.",
            "the blackboard's " + DescribeKeysFor(keyName, false));
    }
    return *found;
}

std::string Blackboard::DescribeKeysFor(std::string_view missing, bool includeParents) const {
    std::vector<std::string> names;
    const auto add = [&names](const std::shared_ptr<Key>& key) {
        if (key && std::find(names.begin(), names.end(), key->GetName()) == names.end())
            names.push_back(key->GetName());
    };
    if (includeParents) {
        for (const auto& key : Keys()) add(key);
    } else {
        for (const auto& key : keys) add(key);
    }
    return "keys: " + Engine::JoinNames(names) + Engine::DidYouMean(missing, names);
}

std::shared_ptr<Blackboard> Blackboard::Clone() const {
    auto clone = std::make_shared<Blackboard>();
    clone->name = name;
    clone->keys.reserve(keys.size());
    for (const auto& key : keys) {
        // Dropping empty entries means positions in the clone can differ from those in the source.
        if (!key) continue;
        // The clone holds the same key object, so a change made through one clone shows in the
        // others.
        if (key->IsSync()) {
            clone->keys.push_back(key);
            continue;
        }
        // Only the name travels: a runner's private keys start at their type's defaults, and
        // starting values come from synchronisation or from the agent's own code.
        std::shared_ptr<Key> copy = key->GetType().Create<Key>();
        if (!copy) {
            throw Engine::NotSupportedError("Key class " + key->GetType().Name() + " of key [" +
                                            key->GetName() + "] cannot be created, so blackboard " +
                                            name.str() + " cannot be cloned.");
        }
        copy->SetName(key->GetName());
        clone->keys.push_back(std::move(copy));
    }
    // Ancestors are copied as well; otherwise clones would share the private keys of their
    // parents.
    if (parent) clone->parent = parent->Clone();
    return clone;
}

bool Blackboard::IsNested(const Blackboard* other) const {
    if (!other) return false;
    for (const Blackboard* b = this; b; b = b->parent.get()) {
        if (b == other) return true;
    }
    return false;
}

void Blackboard::DeleteKey(const Key* key) {
    // Compares addresses, so a null argument matches the first empty entry. A key added twice
    // loses only its first entry.
    auto it = std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.get() == key; });
    if (it != keys.end()) keys.erase(it);
}

void Blackboard::SetParent(std::shared_ptr<Blackboard> newParent) {
    // Tested before the assignment, so the old parent stays in place when this throws. A null
    // parent skips the test and detaches the blackboard.
    if (newParent && newParent->IsNested(this)) {
        throw Engine::InvalidOperationError("Blackboard " + name.str() +
                                            " cannot become an ancestor of itself.");
    }
    parent = std::move(newParent);
}

void Blackboard::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("keys", keys);
    visit.Field("parent", parent);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
