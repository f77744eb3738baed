#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Valmora::Ostrel::Studio {

/// Writes an edited JSON document back as the text of the file it came from, keeping the text of
/// every value the edit left alone byte for byte: its layout, its number spellings, its escapes.
/// A review then sees only what the designer changed, and a document that was not changed at all
/// comes back as exactly the original text.
///
/// Changed objects keep the order of the edited document's members and reuse the original's
/// separators (a line break stays where it was); an array's elements are matched with the
/// original's by content, so inserting, deleting or moving an element leaves the others' text
/// alone. New values are laid out as the project's hand-written files are: on one line while it
/// fits in 110 columns, otherwise one member or element per line, indented as the file is.
class JsonRewriter {
public:
    using json = nlohmann::ordered_json;

    /// Reads the structure of `original`. Throws `std::invalid_argument` when it is not JSON.
    explicit JsonRewriter(std::string_view original);
    ~JsonRewriter();
    JsonRewriter(const JsonRewriter&) = delete;
    JsonRewriter& operator=(const JsonRewriter&) = delete;

    /// The text of the file holding `edited`.
    [[nodiscard]] std::string Rewrite(const json& edited) const;
    /// The original document, as parsed.
    [[nodiscard]] const json& Original() const;

    /// The text of a new file holding `document`, indented by four spaces, ending in a newline.
    [[nodiscard]] static std::string WriteNew(const json& document);

    /// Lines longer than this are broken when a new value is laid out.
    static constexpr std::size_t kLineWidth = 110;

    struct Value;

private:
    std::string text;
    std::unique_ptr<Value> root;
    std::size_t rootBegin = 0;
    std::size_t rootEnd = 0;
    std::size_t indentUnit = 4;
};

}  // namespace Valmora::Ostrel::Studio
