/*
 * Reads, writes and deletes stored preferences on behalf of tree tasks. A task that works on one
 * entry first asks GetEntryName for the name and fails if there is none. The get and set templates
 * then go through the Read and Write overloads, which map the key's value type to the matching
 * PlayerPrefs call.
 */
#include "nodes/player_prefs/PlayerPrefsTasks.h"

#include <string_view>

#include "engine/core/Field.h"
#include "engine/storage/PlayerPrefs.h"

namespace Valmora::Ostrel::Nodes {

namespace {

// One pair per stored type, picked by the value type of the key class.
float Read(std::string_view name, float*) {
    return Engine::PlayerPrefs::GetFloat(name);
}
// The unnamed pointer only selects the overload, since return types alone cannot; it is never
// dereferenced.
std::int32_t Read(std::string_view name, std::int32_t*) {
    return Engine::PlayerPrefs::GetInt(name);
}
std::string Read(std::string_view name, std::string*) {
    return Engine::PlayerPrefs::GetString(name);
}
void Write(std::string_view name, float value) {
    Engine::PlayerPrefs::SetFloat(name, value);
}
void Write(std::string_view name, std::int32_t value) {
    Engine::PlayerPrefs::SetInt(name, value);
}
void Write(std::string_view name, const std::string& value) {
    Engine::PlayerPrefs::SetString(name, value);
}

}  // namespace

PlayerPrefsTask::~PlayerPrefsTask() = default;

void PlayerPrefsTask::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("key", key);
    Super::VisitFields(visit);
}

// The result points at the text held by the key, not at a copy, so use it before that key changes.
const std::string* PlayerPrefsTask::GetEntryName() const {
    // A key holding none names no entry; using the empty text instead would be another entry.
    return key && key->HasValue() ? &key->GetValue() : nullptr;
}

template <class K>
PPGetTask<K>::~PPGetTask() = default;

template <class K>
void PPGetTask<K>::VisitFields(Engine::FieldVisitor& visit) {
    // kFieldNonLocal marks the field as one that must refer to a blackboard key, since a result
    // written to a local constant would reach no other node.
    visit.Field("storeKey", storeKey, Engine::kFieldNonLocal);
    PlayerPrefsTask::VisitFields(visit);
}

template <class K>
State PPGetTask<K>::OnUpdate() {
    const std::string* name = GetEntryName();
    if (!name || !storeKey) return State::Failure;
    using Value = std::decay_t<decltype(storeKey->GetValue())>;
    // For an IntKey, Value is std::int32_t, so the null pointer picks the GetInt overload. Read
    // finishes with the name before SetValue runs, which matters if storeKey and key are the same
    // object.
    storeKey->SetValue(Read(*name, static_cast<Value*>(nullptr)));
    return State::Success;
}

template <class K>
PPSetTask<K>::~PPSetTask() = default;

template <class K>
void PPSetTask<K>::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("value", value);
    PlayerPrefsTask::VisitFields(visit);
}

template <class K>
State PPSetTask<K>::OnUpdate() {
    const std::string* name = GetEntryName();
    if (!name || !value) return State::Failure;
    // The argument's type picks the overload, so an integer goes to SetInt and is not converted to
    // float.
    Write(*name, value->GetValue());
    return State::Success;
}

// The template bodies live in this source, so a new key type needs a line here and a matching
// extern line in the header.
template class PPGetTask<FloatKey>;
template class PPGetTask<IntKey>;
template class PPGetTask<StringKey>;
template class PPSetTask<FloatKey>;
template class PPSetTask<IntKey>;
template class PPSetTask<StringKey>;

State PPDeleteAllTask::OnUpdate() {
    Engine::PlayerPrefs::DeleteAll();
    return State::Success;
}

State PPDeleteKeyTask::OnUpdate() {
    const std::string* name = GetEntryName();
    if (!name) return State::Failure;
    Engine::PlayerPrefs::DeleteKey(*name);
    return State::Success;
}

}  // namespace Valmora::Ostrel::Nodes
