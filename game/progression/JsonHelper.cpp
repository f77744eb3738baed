/*
 * Turns vectors of catalogue records into JSON text and back. Both directions run through the
 * record type's own VisitFields: ToJson hands each record a RecordWriter that copies its members
 * into a JSON object, and FromJson hands it a RecordReader that overwrites members with the values
 * that pass their checks. FromJson fills a copy of the fallback entry, so rejecting a value simply
 * means not touching it. Only text without a usable Items array is refused with an exception;
 * smaller problems end up as lines in the caller's list.
 */
#include "game/progression/JsonHelper.h"

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Sprite.h"
#include "game/progression/CharacterData.h"
#include "game/progression/WeaponsData.h"

namespace {

using json = nlohmann::ordered_json;

// A picture is kept as the path of its picture file under the assets folder: the one form that
// still names the same picture in a later run of the game.
std::string PicturePath(const Engine::FieldRef& field) {
    // An empty reference and an object that is not a sprite both come out of the cast as null, and
    // both give the empty path that RecordWriter stores as null.
    auto object = field.objectOps->get(field.data);
    auto* sprite = dynamic_cast<Engine::Sprite*>(object.get());
    return sprite ? sprite->GetPath() : std::string();
}

// The path's text is tested before the disk is touched: an absolute path or any .. part is
// refused, even one like a/../b.png that would stay inside the assets folder. The error_code
// overload makes a failing file query count as false instead of throwing out of FromJson.
bool IsKnownPicture(const std::string& path) {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(Engine::AssetDatabase::Resolve(path), ec);
}

std::string Describe(const json& value) {
    std::string text = value.dump();
    // Up to 40 bytes pass unchanged; a longer text is cut to 37 plus three dots, 40 again, so a
    // large nested value cannot flood a problem line.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The members keep the order of the visits because json is the ordered variant; plain
// nlohmann::json would sort them by name.
class RecordWriter final : public Engine::FieldVisitor {
public:
    explicit RecordWriter(json& out) : out(out) {}

    void Visit(std::string_view name, const Engine::FieldRef& field, std::uint32_t) override {
        const std::string key(name);
        switch (field.kind) {
            case Engine::FieldKind::Int32:
                out[key] = field.As<std::int32_t>();
                break;
            case Engine::FieldKind::Bool:
                out[key] = field.As<bool>();
                break;
            case Engine::FieldKind::ObjectRef: {
                const std::string path = PicturePath(field);
                out[key] = path.empty() ? json(nullptr) : json(path);
                break;
            }
            default:
                break;  // catalogue records hold nothing else
        }
    }

private:
    json& out;
};

// Overwrites the record's members with the valid values of `in`; the record starts as the
// fallback entry, so whatever is bad keeps the fallback's value.
class RecordReader final : public Engine::FieldVisitor {
public:
    RecordReader(const json& in, std::string path, std::vector<std::string>* problems)
        : in(in), path(std::move(path)), problems(problems) {}

    void Visit(std::string_view name, const Engine::FieldRef& field, std::uint32_t) override {
        const std::string member = path + "." + std::string(name);
        const auto it = in.find(std::string(name));
        if (it == in.end()) {
            Report(member, "missing");
            return;
        }
        const json& value = *it;
        switch (field.kind) {
            case Engine::FieldKind::Int32:
                // 5.0 is parsed as a float and refused here. An integer beyond the signed 64-bit
                // range but within the unsigned one turns negative in get, so the lower bound
                // catches it: 18446744073709551615 is read as -1.
                if (!value.is_number_integer()) {
                    Report(member, "expected a whole number, found " + Describe(value));
                } else if (const auto number = value.get<std::int64_t>();
                           number < 0 || number > JsonHelper::kMaxNumber) {
                    Report(member, fmt::format("{} is outside [0, {}]", number, JsonHelper::kMaxNumber));
                } else {
                    // The cast loses nothing: the upper bound of 100000000 is well below the
                    // 32-bit maximum of 2147483647.
                    field.As<std::int32_t>() = static_cast<std::int32_t>(number);
                }
                break;
            case Engine::FieldKind::Bool:
                if (value.is_boolean()) {
                    field.As<bool>() = value.get<bool>();
                } else {
                    Report(member, "expected true or false, found " + Describe(value));
                }
                break;
            case Engine::FieldKind::ObjectRef:
                // An explicit null clears the picture, while a missing member leaves the
                // fallback's picture in place.
                if (value.is_null()) {
                    field.objectOps->set(field.data, nullptr);
                } else if (!value.is_string()) {
                    Report(member, "expected a picture path or null, found " + Describe(value));
                } else if (const auto picture = value.get<std::string>(); !IsKnownPicture(picture)) {
                    Report(member, "unknown picture \"" + picture + "\"");
                } else {
                    field.objectOps->set(field.data, Engine::Sprite::FromFile(picture));
                }
                break;
            default:
                break;
        }
    }

private:
    void Report(const std::string& member, const std::string& problem) {
        if (problems) problems->push_back(member + ": " + problem);
    }

    const json& in;
    std::string path;
    std::vector<std::string>* problems;
};

}  // namespace

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& array) {
    json items = json::array();
    for (const T& record : array) {
        json object = json::object();
        RecordWriter writer(object);
        // One field list serves reading and writing, so it takes a mutable record; the writer
        // only reads.
        const_cast<T&>(record).VisitFields(writer);
        items.push_back(std::move(object));
    }
    json document = json::object();
    document["Items"] = std::move(items);
    return document.dump();
}

template <class T>
std::vector<T> JsonHelper::FromJson(std::string_view text, const std::vector<T>* fallback,
                                    std::vector<std::string>* problems) {
    json document;
    // parse_error derives from json::exception, so its handler has to come first or the general
    // one would take syntax errors too.
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw CatalogueFormatError(std::string("not JSON (") + error.what() + ")");
    } catch (const json::exception& error) {
        // Well-formed, but a number no type holds (1e400): as unreadable as a syntax error.
        throw CatalogueFormatError(std::string("a number out of range (") + error.what() + ")");
    }
    if (!document.is_object()) throw CatalogueFormatError("expected an object at the top level");
    const auto items = document.find("Items");
    if (items == document.end()) throw CatalogueFormatError("the member \"Items\" is missing");
    if (!items->is_array())
        throw CatalogueFormatError("$.Items: expected an array, found " + Describe(*items));

    auto report = [&](std::string line) {
        if (problems) problems->push_back(std::move(line));
    };
    // An empty fallback counts as none for the length: every entry of the text is then kept. With
    // 3 fallback entries, a text of 5 loses indexes 3 and 4, and a text of 1 gets indexes 1 and 2
    // appended below.
    const bool fitToFallback = fallback && !fallback->empty();
    std::vector<T> result;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::string path = fmt::format("$.Items[{}]", i);
        if (fitToFallback && i >= fallback->size()) {
            report(fmt::format("{}: dropped, the game knows {} entries", path, fallback->size()));
            continue;
        }
        T record = fallback && i < fallback->size() ? (*fallback)[i] : T{};
        const json& entry = (*items)[i];
        if (entry.is_object()) {
            RecordReader reader(entry, path, problems);
            record.VisitFields(reader);
        } else {
            // The untouched copy is still pushed, so later entries keep their index and go on
            // matching the fallback entry of the same position.
            report(path + ": expected an object, found " + Describe(entry));
        }
        result.push_back(std::move(record));
    }
    if (fitToFallback) {
        for (std::size_t i = result.size(); i < fallback->size(); ++i) {
            report(fmt::format("$.Items[{}]: missing, taken from the built-in catalogue", i));
            result.push_back((*fallback)[i]);
        }
    }
    return result;
}

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here; a new record type needs its own pair of lines.
template std::string JsonHelper::ToJson<WeaponsData>(const std::vector<WeaponsData>&);
template std::string JsonHelper::ToJson<CharacterData>(const std::vector<CharacterData>&);
template std::vector<WeaponsData> JsonHelper::FromJson<WeaponsData>(std::string_view,
                                                                    const std::vector<WeaponsData>*,
                                                                    std::vector<std::string>*);
template std::vector<CharacterData> JsonHelper::FromJson<CharacterData>(std::string_view,
                                                                        const std::vector<CharacterData>*,
                                                                        std::vector<std::string>*);
