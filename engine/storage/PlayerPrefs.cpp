#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetReader.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SavedFiles.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;
using Entry = std::variant<int, float, std::string>;

struct Store {
    static constexpr WorldStage kWorldStage = WorldStage::Services;
    std::map<std::string, Entry, std::less<>> entries;
    bool loaded = false;
    bool dirty = false;
    bool hooked = false;
    EventToken frameEnded{};
    EventToken quitting{};
    EventToken focusLost{};
};

Store& GetStore() {
    return World::Current().Get<Store>();
}

std::filesystem::path PrefsFile() {
    return PersistentData::GetPersistentDataPath() / "prefs.json";
}

// Entry keys sit on lines of their own at this indentation in the files `Save` writes; reading
// resumes at the next such line after damaged text.
constexpr std::string_view kEntryLineStart = "\n    \"";

std::string Quoted(std::string_view text) {
    std::string out = json(std::string(text)).dump();
    if (out.size() > 42) out = out.substr(0, 38) + "...\"";
    return out;
}

/// What a preferences text gave: the entries that could be read and, in a few words each, what
/// could not.
struct ReadResult {
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::string> problems;
    bool sawDocument = false;  // an object with an "entries" object: this is a preferences file
};

// Reads the document event by event, so that everything before a bad entry, a cut or damaged
// text is kept, and each entry is judged on its own: a bad one is dropped or, when only its size
// is wrong, clamped to what its kind holds.
class EntryReader final : public nlohmann::json_sax<json> {
public:
    explicit EntryReader(ReadResult& result) : result(result) {}

    bool null() override { return Scalar(Seen{Seen::Other, 0, "null"}); }
    bool boolean(bool value) override { return Scalar(Seen{Seen::Other, 0, value ? "true" : "false"}); }
    bool number_integer(number_integer_t value) override {
        return Scalar(Seen{Seen::Whole, static_cast<long double>(value), std::to_string(value)});
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(Seen{Seen::Whole, static_cast<long double>(value), std::to_string(value)});
    }
    bool number_float(number_float_t value, const string_t& text) override {
        // Digits beyond 64 bits arrive here too, and 1e12 is as whole as its digits would be.
        const bool whole = std::trunc(value) == value;
        return Scalar(Seen{whole ? Seen::Whole : Seen::Fraction, static_cast<long double>(value), text});
    }
    bool string(string_t& value) override { return Scalar(Seen{Seen::Text, 0, value}); }
    bool binary(binary_t&) override { return Scalar(Seen{Seen::Other, 0, "binary"}); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (depth == 1) member = name;
        if (depth == 2 && inEntries) {
            entryName = name;
            entryNamed = true;
        }
        if (depth == 3 && inEntry) entryMember = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorAt = position;
        return false;
    }

    /// Whether the error, if any, came while entries were being read (so reading may resume).
    [[nodiscard]] bool StoppedInEntries() const { return inEntries; }
    /// The entry whose text was damaged, when its name had been read.
    [[nodiscard]] const std::string* DamagedEntry() const {
        return entryNamed && depth >= 2 ? &entryName : nullptr;
    }

    /// Where reading stopped at a syntax error (or a number no type holds); npos when it did not.
    std::size_t errorAt = std::string::npos;

private:
    struct Seen {
        enum Kind { Whole, Fraction, Text, Other } kind;
        long double number;  // wide enough for every 64-bit integer and every double
        std::string text;    // as written, for the report
    };

    bool Open(bool isObject) {
        ++depth;
        if (depth == 1) return isObject;  // anything but an object is not a preferences file
        if (depth == 2 && member == "entries" && isObject) {
            inEntries = true;
            result.sawDocument = true;
        }
        if (depth == 3 && inEntries) {
            inEntry = isObject;
            type.reset();
            value.reset();
            entryMember.clear();
            if (!isObject) Drop("expected {\"type\": ..., \"value\": ...}, found a list");
        }
        if (depth == 4 && inEntry && (entryMember == "type" || entryMember == "value")) {
            Drop("the " + entryMember + " is not a single value");
            inEntry = false;
        }
        return true;
    }

    bool Close() {
        if (depth == 3 && inEntry) {
            Commit();
            inEntry = false;
        }
        if (depth == 3) entryNamed = false;
        if (depth == 2 && inEntries) inEntries = false;
        --depth;
        return true;
    }

    bool Scalar(Seen seen) {
        if (depth == 2 && inEntries) {
            Drop("expected {\"type\": ..., \"value\": ...}, found " + Describe(seen));
            entryNamed = false;
        } else if (depth == 3 && inEntry) {
            if (entryMember == "type") {
                type = std::move(seen);
            } else if (entryMember == "value") {
                value = std::move(seen);
            }
        }
        return true;
    }

    static std::string Describe(const Seen& seen) {
        return seen.kind == Seen::Text ? Quoted(seen.text) : seen.text;
    }

    void Drop(const std::string& why) {
        result.problems.push_back("dropped " + Quoted(entryName) + " (" + why + ")");
    }
    void Clamp(const Seen& seen, const std::string& to) {
        result.problems.push_back("clamped " + Quoted(entryName) + " (" + seen.text + " to " + to + ")");
    }

    void Commit() {
        if (!type || type->kind != Seen::Text) {
            Drop(type ? "its type is " + Describe(*type) : "it has no type");
            return;
        }
        if (!value) {
            Drop("it has no value");
            return;
        }
        const std::string& kind = type->text;
        if (kind == "int") {
            if (value->kind != Seen::Whole) {
                Drop("expected a whole number, found " + Describe(*value));
                return;
            }
            const long double limited = std::clamp(value->number, static_cast<long double>(INT32_MIN),
                                                   static_cast<long double>(INT32_MAX));
            const int number = static_cast<int>(limited);
            if (limited != value->number) Clamp(*value, std::to_string(number));
            result.entries[entryName] = number;
        } else if (kind == "float") {
            if (value->kind != Seen::Whole && value->kind != Seen::Fraction) {
                Drop("expected a number, found " + Describe(*value));
                return;
            }
            constexpr double kLargest = std::numeric_limits<float>::max();
            const double number = static_cast<double>(value->number);
            const double limited = std::clamp(number, -kLargest, kLargest);
            if (limited != number) Clamp(*value, fmt::format("{}", static_cast<float>(limited)));
            result.entries[entryName] = static_cast<float>(limited);
        } else if (kind == "string") {
            if (value->kind != Seen::Text) {
                Drop("expected text, found " + Describe(*value));
                return;
            }
            result.entries[entryName] = value->text;
        } else {
            Drop("unknown type " + Quoted(kind));
        }
    }

    ReadResult& result;
    int depth = 0;
    std::string member;  // the top-level member being read
    bool inEntries = false;
    bool inEntry = false;  // inside an entry object that may still be kept
    std::string entryName;
    bool entryNamed = false;  // `entryName` names the entry being read
    std::string entryMember;
    std::optional<Seen> type;
    std::optional<Seen> value;
};

std::string LineAndColumn(std::string_view text, std::size_t position) {
    position = std::min(position, text.size());
    const std::string_view before = text.substr(0, position);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? position + 1 : position - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

// Bytes no text file of ours holds: NUL and the other control characters but tab and line breaks.
bool LooksBinary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    });
}

ReadResult ReadEntries(std::string_view text) {
    // After damaged text, the entries that follow are read as a document of their own: this start
    // and the rest of the file, whose closing braces end both objects.
    constexpr std::string_view kResumedStart = "{\"entries\":{";
    ReadResult result;
    std::string resumed;
    std::string_view current = text;
    std::size_t offset = 0;  // where `current`'s own text starts in `text`
    std::size_t madeUp = 0;  // characters at the start of `current` that are not in `text`
    for (;;) {
        EntryReader reader(result);
        (void)json::sax_parse(current, &reader);
        if (reader.errorAt == std::string::npos || !result.sawDocument) break;
        const std::string lost =
            reader.DamagedEntry() ? " (" + Quoted(*reader.DamagedEntry()) + " is lost)" : std::string();
        if (reader.errorAt >= current.size()) {
            result.problems.push_back("the file ends early, at " + LineAndColumn(text, text.size()) + lost);
            break;
        }
        const std::size_t at = offset + (reader.errorAt > madeUp ? reader.errorAt - madeUp : 0);
        result.problems.push_back("damaged text at " + LineAndColumn(text, at) + lost);
        const std::size_t next =
            reader.StoppedInEntries() ? text.find(kEntryLineStart, at) : std::string_view::npos;
        if (next == std::string_view::npos) break;
        offset = next + 1;
        madeUp = kResumedStart.size();
        resumed = std::string(kResumedStart) + std::string(text.substr(offset));
        current = resumed;
    }
    return result;
}

// A file none of whose entries can be used is moved out of the way, so that the next save does not
// replace it unseen; the game starts from empty preferences.
void SetAside(const std::filesystem::path& file, const std::string& problem) {
    const auto aside = FileSystem::MoveAside(file);
    Debug::LogWarning(
        fmt::format("The stored preferences in {} could not be read ({}); the file was moved to {} "
                    "and the game starts from empty preferences.",
                    file.string(), problem, aside.empty() ? std::string("(move failed)") : aside.string()));
}

Store& Loaded() {
    Store& store = GetStore();
    if (store.loaded) return store;
    store.loaded = true;
    store.entries.clear();
    const auto file = PrefsFile();
    const auto leftovers = FileSystem::RemoveInterruptedWrites(file);
    if (!leftovers.empty()) {
        Debug::Log(fmt::format("Removed {} temporary file(s) of an interrupted save of {}", leftovers.size(),
                               file.string()));
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return store;
    std::string text;
    if (!std::filesystem::is_regular_file(file, error) || !FileSystem::ReadFile(file, text)) {
        // A folder in its place, or a file we may not read: keep it for the player, out of the way.
        SetAside(file, "the file cannot be read");
        return store;
    }
    ReadResult read = ReadEntries(text);
    if (!read.sawDocument) {
        SetAside(file, LooksBinary(text) ? "it holds binary data, not text"
                       : text.find_first_not_of(" \t\r\n") == std::string::npos
                           ? "the file is empty"
                           : "expected {\"version\": 1, \"entries\": {...}}");
        return store;
    }
    store.entries = std::move(read.entries);
    if (read.problems.empty()) return store;

    // The original stays in place until the repaired preferences are written over it.
    const auto copy = FileSystem::CopyAside(file);
    std::string problems;
    for (const std::string& problem : read.problems) problems += (problems.empty() ? "" : "; ") + problem;
    Debug::LogWarning(
        fmt::format("The stored preferences in {} were repaired: {}; {} entr{} kept. {}", file.string(),
                    problems, store.entries.size(), store.entries.size() == 1 ? "y was" : "ies were",
                    copy.empty() ? "No copy of the original could be kept."
                                 : "A copy of the original was kept as " + copy.string() + "."));
    // Written at the next flush, so the repair is not made again at every start.
    if (!copy.empty()) store.dirty = true;
    return store;
}

template <class T>
void Set(std::string_view key, T value) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it != store.entries.end()) {
        if (const T* existing = std::get_if<T>(&it->second); existing && *existing == value) return;
        it->second = std::move(value);
    } else {
        store.entries.emplace(std::string(key), std::move(value));
    }
    store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Store& store = Loaded();
    return store.entries.find(key) != store.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.entries.find(key);
    if (it == store.entries.end()) return;
    store.entries.erase(it);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& store = Loaded();
    const auto file = PrefsFile();
    if (!store.dirty) return SavedFiles::Retry(file);
    json entries = json::object();
    for (const auto& [key, entry] : store.entries) {
        json e = json::object();
        if (const int* i = std::get_if<int>(&entry)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&entry)) {
            e["type"] = "float";
            e["value"] = AssetWriter::FloatJson(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(entry);
        }
        entries[key] = std::move(e);
    }
    json document = json::object();
    document["version"] = 1;
    document["entries"] = std::move(entries);
    // From here the saved files hold the new content, written now or at a retry.
    store.dirty = false;
    return SavedFiles::Write(file, document.dump(2) + "\n");
}

bool PlayerPrefs::IsDirty() {
    return GetStore().dirty || SavedFiles::IsWaiting(PrefsFile());
}

void PlayerPrefs::Reload() {
    Store& store = GetStore();
    store.entries.clear();
    store.loaded = false;
    store.dirty = false;
    SavedFiles::Forget(PrefsFile());
}

std::string PlayerPrefs::FilePath() {
    return PrefsFile().string();
}

void PlayerPrefs::InstallAutoSave() {
    Store& store = GetStore();
    if (store.hooked) return;
    store.hooked = true;
    store.frameEnded = EngineSystems::FrameEnded().Subscribe([] {
        if (GetStore().dirty) Save();
        SavedFiles::RetryWhenDue(Time::GetFrameCount());
    });
    store.quitting = EngineSystems::Quitting().Subscribe([] {
        Save();
        if (SavedFiles::RetryNow()) return;
        std::string files;
        for (const auto& file : SavedFiles::GetUnsaved())
            files += (files.empty() ? "" : ", ") + file.string();
        if (!files.empty()) Debug::LogWarning("Quitting with progress that could not be saved, in " + files);
    });
    // A phone may end an app in the background without a quit: what the player did is on disk
    // before the app leaves the screen, files a full disk refused earlier included.
    store.focusLost = EngineSystems::FocusChanged().Subscribe([](bool focused) {
        if (focused) return;
        if (GetStore().dirty) Save();
        (void)SavedFiles::RetryNow();
    });
}

void PlayerPrefs::RemoveAutoSave() {
    Store& store = GetStore();
    if (!store.hooked) return;
    store.hooked = false;
    EngineSystems::FrameEnded().Unsubscribe(store.frameEnded);
    EngineSystems::Quitting().Unsubscribe(store.quitting);
    EngineSystems::FocusChanged().Unsubscribe(store.focusLost);
}

}  // namespace Engine
