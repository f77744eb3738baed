/*
 * Writes an edited JSON document back over its original text so that unchanged values keep their
 * spelling and spacing. Scanner first reads the text into a tree of Value nodes, which hold parsed
 * values along with byte offsets. Writer then walks the edited document beside that tree: it
 * copies the slice of a value that compares equal, goes into containers that differ and lays out
 * new values afresh. Array elements have no names, so Align pairs them by content first. The
 * offsets refer to the text kept in the JsonRewriter, which must stay unchanged while they are in
 * use.
 */
#include "studio/JsonRewriter.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Valmora::Ostrel::Studio {

using json = JsonRewriter::json;

/// One value of the original text: where it is, what it holds and, for objects and arrays, the
/// text between its items (`gaps[0]` after the opening bracket, `gaps[i]` before item i, which
/// holds the comma, `gaps.back()` before the closing bracket).
struct JsonRewriter::Value {
    enum class Kind { Scalar, Object, Array };
    Kind kind = Kind::Scalar;
    // begin and end are byte offsets into the source, with end one past the last character.
    // Brackets and quotes belong to the value.
    std::size_t begin = 0;
    std::size_t end = 0;
    json value;
    // Align compares this before value, which usually tells unequal elements apart without a deep
    // comparison.
    std::size_t hash = 0;
    std::vector<Value> items;
    // This list and the next two run parallel to items and stay empty for arrays.
    std::vector<std::string> keys;            // objects: each member's name
    std::vector<std::size_t> memberBegins;    // objects: where each member's name starts
    std::vector<std::size_t> memberNameEnds;  // objects: where each member's name ends
    // A container with n items has n + 1 gaps, an empty one a single gap. In "[1, 2]" they are 1
    // to 1 (empty), 2 to 4 (the comma and the space) and 5 to 5 (empty).
    std::vector<std::pair<std::size_t, std::size_t>> gaps;
};

namespace {

using Value = JsonRewriter::Value;

// Bounds the recursion of Scanner::Read, so that deep nesting ends in an exception and not in an
// exhausted stack. The outermost value has depth 0, so 513 nested arrays are read and one more is
// refused.
constexpr int kMaxDepth = 512;

// Reads by recursive descent, moving the single position at forward through the text. It finds the
// limits of each value itself and leaves the decoding of names and scalars to json::parse. It only
// views the source, which has to outlive it.
class Scanner {
public:
    explicit Scanner(std::string_view source) : text(source) {}

    // begin and end receive the limits of the top value alone, so that the space around it can be
    // kept. For "{}" followed by a line break they are 0 and 2.
    Value ReadDocument(std::size_t& begin, std::size_t& end) {
        SkipSpace();
        begin = at;
        Value value = Read(0);
        end = at;
        SkipSpace();
        if (at != text.size()) Fail("text after the document");
        return value;
    }

private:
    // The exception type matters to callers: Save catches std::invalid_argument and then writes
    // the document without the old layout.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument("not JSON at offset " + std::to_string(at) + ": " + what);
    }

    void SkipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }

    void SkipString() {
        ++at;  // the opening quote
        // A backslash also skips the character after it, so an escaped quote does not end the
        // string. A backslash at the very end leaves at one past the size, which is why the test
        // below uses >=.
        while (at < text.size() && text[at] != '"') {
            if (text[at] == '\\') ++at;
            ++at;
        }
        if (at >= text.size()) Fail("a text without its closing quote");
        ++at;
    }

    // On entry at has to stand on the first character of the value, as space is skipped by the
    // callers. On return it stands just past the last one.
    Value Read(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        if (at >= text.size()) Fail("a value was expected");
        Value value;
        value.begin = at;
        const char c = text[at];
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            value.kind = object ? Value::Kind::Object : Value::Kind::Array;
            value.value = object ? json::object() : json::array();
            ++at;
            std::size_t gapBegin = at;
            SkipSpace();
            const char close = object ? '}' : ']';
            // An empty container leaves here with one gap and no items.
            if (at < text.size() && text[at] == close) {
                value.gaps.emplace_back(gapBegin, at);
                ++at;
                value.end = at;
                value.hash = std::hash<json>{}(value.value);
                return value;
            }
            while (true) {
                value.gaps.emplace_back(gapBegin, at);
                if (object) {
                    if (at >= text.size() || text[at] != '"') Fail("a member name was expected");
                    value.memberBegins.push_back(at);
                    const std::size_t nameBegin = at;
                    SkipString();
                    value.memberNameEnds.push_back(at);
                    value.keys.push_back(
                        json::parse(text.substr(nameBegin, at - nameBegin)).get<std::string>());
                    SkipSpace();
                    if (at >= text.size() || text[at] != ':') Fail("':' was expected");
                    ++at;
                    SkipSpace();
                }
                value.items.push_back(Read(depth + 1));
                if (object) {
                    // When a name is repeated, value keeps the last member's value, while keys and
                    // items hold an entry for each occurrence in the text.
                    value.value[value.keys.back()] = value.items.back().value;
                } else {
                    value.value.push_back(value.items.back().value);
                }
                // The gap starts before the comma is consumed, so it takes in the comma and the
                // space on both sides of it.
                gapBegin = at;
                SkipSpace();
                // A comma promises another item. In "[1,]" the next round calls Read on the
                // bracket, which finds no value there and fails; in an object the missing quote is
                // reported.
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    SkipSpace();
                    continue;
                }
                if (at < text.size() && text[at] == close) {
                    value.gaps.emplace_back(gapBegin, at);
                    ++at;
                    break;
                }
                Fail("',' or a closing bracket was expected");
            }
            value.end = at;
            value.hash = std::hash<json>{}(value.value);
            return value;
        }
        if (c == '"') {
            SkipString();
        } else {
            // Takes everything up to the next delimiter without judging it. json::parse below
            // decides whether it is a number, true, false or null.
            while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
                   text[at] != ' ' && text[at] != '\t' && text[at] != '\n' && text[at] != '\r')
                ++at;
        }
        value.end = at;
        try {
            value.value = json::parse(text.substr(value.begin, value.end - value.begin));
        } catch (const json::exception&) {
            Fail("not a JSON value");
        }
        value.hash = std::hash<json>{}(value.value);
        return value;
    }

    std::string_view text;
    std::size_t at = 0;
};

/// The spaces after the last line break of `gap`, or none when it has no line break.
std::optional<std::size_t> IndentAfterBreak(std::string_view gap) {
    // For a comma, a line break and four spaces the size is 6 and the break is at 1, which gives
    // 4. A result of 0 is a line without indentation and differs from no result.
    const auto lineBreak = gap.find_last_of('\n');
    if (lineBreak == std::string_view::npos) return std::nullopt;
    return gap.size() - lineBreak - 1;
}

std::string Spaces(std::size_t count) {
    return std::string(count, ' ');
}

std::string Scalar(const json& value) {
    // Non-ASCII characters are written as they are, and invalid UTF-8 is replaced where dump would
    // otherwise throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

/// The value on one line, as the project's files write short values: `{"a": 1, "b": [1, 2]}`.
std::string OneLine(const json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            // The name goes through Scalar to get its quotes and escapes.
            out += Scalar(json(it.key())) + ": " + OneLine(it.value());
        }
        return out + "}";
    }
    if (value.is_array()) {
        if (value.empty()) return "[]";
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            out += OneLine(value[i]);
        }
        return out + "]";
    }
    return Scalar(value);
}

// Builds the output as strings and changes no state. In its methods column is where a value starts
// and decides whether it fits on the line, while lineIndent is the indentation of that line, from
// which nested lines and the closing bracket are placed.
class Writer {
public:
    Writer(std::string_view source, std::size_t unit) : text(source), indentUnit(unit) {}

    /// `value` laid out afresh, starting at `column` on a line indented by `lineIndent`.
    std::string Fresh(const json& value, std::size_t column, std::size_t lineIndent,
                      bool forceBreak = false) const {
        const bool container = value.is_object() || value.is_array();
        // Scalars and empty containers have nothing to break, so they stay on one line at any
        // length, even with forceBreak.
        if (!container || value.empty()) return OneLine(value);
        std::string one = OneLine(value);
        // forceBreak is not handed down, so it spreads only the outermost container. The width
        // does not count a comma that may follow.
        if (!forceBreak && column + one.size() <= JsonRewriter::kLineWidth) return one;
        const std::size_t inner = lineIndent + indentUnit;
        std::string out = value.is_object() ? "{\n" : "[\n";
        bool first = true;
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ",\n";
                first = false;
                const std::string name = Scalar(json(it.key())) + ": ";
                // The value is measured from behind its name: with inner at 8 and a name of 12
                // characters, colon and space included, it starts at column 20.
                out += Spaces(inner) + name + Fresh(it.value(), inner + name.size(), inner);
            }
        } else {
            for (const json& element : value) {
                if (!first) out += ",\n";
                first = false;
                out += Spaces(inner) + Fresh(element, inner, inner);
            }
        }
        return out + "\n" + Spaces(lineIndent) + (value.is_object() ? "}" : "]");
    }

    // Chooses between copying the original slice, going into a container of the same kind and
    // laying the value out afresh. The second way needs items on both sides: RewriteObject reads
    // the first original member, and a container that was emptied comes out of Fresh as plain
    // brackets.
    std::string Rewrite(const json& edited, const Value* original, std::size_t column,
                        std::size_t lineIndent) const {
        // Numbers compare by value, so 1.0 in the file keeps its spelling when the edited document
        // holds 1.
        if (original && original->value == edited) return Slice(original->begin, original->end);
        if (original && !original->items.empty()) {
            if (edited.is_object() && original->kind == Value::Kind::Object && !edited.empty())
                return RewriteObject(edited, *original, lineIndent);
            if (edited.is_array() && original->kind == Value::Kind::Array && !edited.empty())
                return RewriteArray(edited, *original, lineIndent);
        }
        return Fresh(edited, column, lineIndent);
    }

private:
    [[nodiscard]] std::string Slice(std::size_t begin, std::size_t end) const {
        return std::string(text.substr(begin, end - begin));
    }
    [[nodiscard]] std::string Gap(const Value& value, std::size_t index) const {
        return Slice(value.gaps[index].first, value.gaps[index].second);
    }

    /// The indentation of the lines the items of `value` start on: that of the first item that
    /// starts a line, else the line the container is on.
    [[nodiscard]] std::size_t ItemIndent(const Value& value, std::size_t lineIndent) const {
        // The bound leaves out the last gap, which shows the indentation of the closing bracket
        // and not of an item.
        for (std::size_t i = 0; i + 1 < value.gaps.size(); ++i) {
            if (auto indent = IndentAfterBreak(Gap(value, i))) return *indent;
        }
        return lineIndent;
    }

    /// The text before output item `index`, whose original is `match` (or none) and whose
    /// predecessor's original is `previous`: the original's own gap when both kept their order,
    /// else the gap at the same place, else the last one, else a new one in the container's style.
    [[nodiscard]] std::string Separator(const Value& value, std::size_t index,
                                        std::optional<std::size_t> match, std::optional<std::size_t> previous,
                                        std::size_t itemIndent) const {
        // Gap 0 is the one without a comma, so it goes before the first output item wherever that
        // item comes from.
        if (index == 0) return Gap(value, 0);
        const std::size_t count = value.items.size();
        // When [a, b, c] is cut to [b, c], c matches 2 and its predecessor 1, so the original gap
        // 2 is used between them.
        if (match && previous && *match >= 1 && *previous == *match - 1) return Gap(value, *match);
        if (index < count) return Gap(value, index);
        // Appending a third item to [1, 2] gives index 2, which is past the last item, so gap 1 is
        // used again.
        if (count >= 2) return Gap(value, count - 1);
        // Reached only with a single original item, which has no gap with a comma to reuse. Gap 0
        // then tells whether items stand on lines of their own.
        return IndentAfterBreak(Gap(value, 0)) ? ",\n" + Spaces(itemIndent) : std::string(", ");
    }

    [[nodiscard]] std::string RewriteObject(const json& edited, const Value& original,
                                            std::size_t lineIndent) const {
        // Members come out in the order of the edited object, and original members that it lacks
        // are not copied. The original must have at least one member, which Rewrite has tested.
        const std::size_t itemIndent = ItemIndent(original, lineIndent);
        std::vector<bool> used(original.items.size(), false);
        // A new member is written with the colon spacing the object already uses.
        const std::string colon = Slice(original.memberNameEnds.front(), original.items.front().begin);
        std::string out = "{";
        std::optional<std::size_t> previous;
        std::size_t index = 0;
        for (auto it = edited.begin(); it != edited.end(); ++it, ++index) {
            std::optional<std::size_t> match;
            // An original member is used once at most. If the text repeats a name, the first
            // occurrence is taken.
            for (std::size_t i = 0; i < original.keys.size(); ++i) {
                if (!used[i] && original.keys[i] == it.key()) {
                    match = i;
                    used[i] = true;
                    break;
                }
            }
            const std::string separator = Separator(original, index, match, previous, itemIndent);
            out += separator;
            // The separator just written decides the indentation of the member's line. If it has
            // no line break, the common item indentation is used.
            const std::size_t line = IndentAfterBreak(separator).value_or(itemIndent);
            if (match) {
                const Value& member = original.items[*match];
                // The slice runs from the opening quote of the name to the value, so escapes in
                // the name and the spacing around the colon survive even when the value changes.
                const std::string name = Slice(original.memberBegins[*match], member.begin);
                out += name + Rewrite(it.value(), &member, line + name.size(), line);
            } else {
                const std::string name = Scalar(json(it.key())) + colon;
                out += name + Fresh(it.value(), line + name.size(), line);
            }
            // Empty after a new member, so the next separator is chosen by its place and not by
            // its original neighbours.
            previous = match;
        }
        return out + Gap(original, original.gaps.size() - 1) + "}";
    }

    /// Pairs each edited element with an original one: equal elements first, in order (a longest
    /// common subsequence), then, between two such pairs, the remaining ones of the same kind
    /// in order, so an element edited in place keeps the text of what did not change in it.
    [[nodiscard]] std::vector<std::optional<std::size_t>> Align(const json& edited,
                                                                const Value& original) const {
        // The result has one entry for each edited element: the index of its original, or nothing.
        // No original is given out twice.
        const std::size_t n = original.items.size();
        const std::size_t m = edited.size();
        std::vector<std::size_t> editedHash(m);
        for (std::size_t j = 0; j < m; ++j) editedHash[j] = std::hash<json>{}(edited[j]);
        auto equal = [&](std::size_t i, std::size_t j) {
            return original.items[i].hash == editedHash[j] && original.items[i].value == edited[j];
        };
        // lcs[i][j] is the length of the longest common subsequence of the original from i on and
        // the edited array from j on. The extra row and column of zeros stand for the ends, and
        // filling from the back lets the walk below run forwards. Time and memory grow with n
        // times m.
        std::vector<std::vector<std::size_t>> lcs(n + 1, std::vector<std::size_t>(m + 1, 0));
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t j = m; j-- > 0;) {
                lcs[i][j] = equal(i, j) ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
            }
        }
        std::vector<std::optional<std::size_t>> match(m);
        std::vector<std::pair<std::size_t, std::size_t>> anchors;
        // For [A, B] edited to [B, A], lcs[1][0] and lcs[0][1] are both 1. The tie skips A in the
        // original, B is paired as (1, 0), and A is left to the next pass.
        for (std::size_t i = 0, j = 0; i < n && j < m;) {
            if (equal(i, j) && lcs[i][j] == lcs[i + 1][j + 1] + 1) {
                match[j] = i;
                anchors.emplace_back(i, j);
                ++i;
                ++j;
            } else if (lcs[i + 1][j] >= lcs[i][j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
        std::vector<bool> used(n, false);
        for (const auto& [i, j] : anchors) used[i] = true;
        // An element moved past others is still the same text.
        for (std::size_t j = 0; j < m; ++j) {
            for (std::size_t i = 0; i < n && !match[j]; ++i) {
                // These pairs do not become anchors, because anchors have to rise in both indexes
                // to bound the ranges below. Marking the originals as used keeps them out of those
                // ranges.
                if (!used[i] && equal(i, j)) {
                    match[j] = i;
                    used[i] = true;
                }
            }
        }
        // The ends of both arrays act as a last anchor, so the loop also handles what follows the
        // last equal pair.
        anchors.emplace_back(n, m);
        std::size_t fromOriginal = 0;
        std::size_t fromEdited = 0;
        for (const auto& [anchorOriginal, anchorEdited] : anchors) {
            std::size_t i = fromOriginal;
            for (std::size_t j = fromEdited; j < anchorEdited; ++j) {
                if (match[j]) continue;
                while (i < anchorOriginal && used[i]) ++i;
                if (i >= anchorOriginal) break;
                // If the kinds differ, only j moves on, and the same original is offered to the
                // next edited element. From [X, Y] to [X, Z], with Y and Z of one class, the
                // anchors are (0, 0) and (2, 2), so Z is paired with Y and keeps the text they
                // share.
                if (SameKind(original.items[i].value, edited[j])) {
                    match[j] = i;
                    used[i++] = true;
                }
            }
            fromOriginal = anchorOriginal + 1;
            fromEdited = anchorEdited + 1;
        }
        return match;
    }

    /// Objects of the same class ("type"), or values of the same JSON kind.
    static bool SameKind(const json& a, const json& b) {
        // The library has separate types for signed, unsigned and floating numbers, so 5 and -5 do
        // not pair up and the edited one is written afresh.
        if (a.type() != b.type()) return false;
        if (!a.is_object()) return true;
        const auto typeA = a.find("type");
        const auto typeB = b.find("type");
        // Two objects without a "type" count as the same kind, but an object that has one does not
        // match an object without it.
        if (typeA == a.end() || typeB == b.end()) return typeA == a.end() && typeB == b.end();
        return *typeA == *typeB;
    }

    [[nodiscard]] std::string RewriteArray(const json& edited, const Value& original,
                                           std::size_t lineIndent) const {
        const std::size_t itemIndent = ItemIndent(original, lineIndent);
        // Elements come out in the edited order. Those with a partner are rewritten against it and
        // can keep parts of its text, the others are laid out afresh.
        const auto match = Align(edited, original);
        std::string out = "[";
        std::optional<std::size_t> previous;
        for (std::size_t j = 0; j < edited.size(); ++j) {
            const std::string separator = Separator(original, j, match[j], previous, itemIndent);
            out += separator;
            const std::size_t line = IndentAfterBreak(separator).value_or(itemIndent);
            out += match[j] ? Rewrite(edited[j], &original.items[*match[j]], line, line)
                            : Fresh(edited[j], line, line);
            previous = match[j];
        }
        return out + Gap(original, original.gaps.size() - 1) + "]";
    }

    std::string_view text;
    std::size_t indentUnit;
};

/// The indentation step of a file: the smallest indentation of a line, or 4 without one.
std::size_t DetectIndentUnit(std::string_view text) {
    // Looks at the lines after the first and counts only spaces, so a file indented with tabs gets
    // 4. Lines indented by 2, 4 and 6 give 2.
    std::size_t unit = 0;
    for (std::size_t lineStart = text.find('\n'); lineStart != std::string_view::npos;
         lineStart = text.find('\n', lineStart + 1)) {
        std::size_t spaces = 0;
        while (lineStart + 1 + spaces < text.size() && text[lineStart + 1 + spaces] == ' ') ++spaces;
        if (spaces > 0 && (unit == 0 || spaces < unit)) unit = spaces;
    }
    return unit == 0 ? 4 : unit;
}

}  // namespace

// Scans the member text and not the argument, because the offsets in root are later used to slice
// that member. Text that Scanner refuses makes construction throw, so a finished object has a
// root.
JsonRewriter::JsonRewriter(std::string_view original) : text(original) {
    Scanner scanner(text);
    root = std::make_unique<Value>(scanner.ReadDocument(rootBegin, rootEnd));
    indentUnit = DetectIndentUnit(text);
}

// Defined here, where Value is a complete type, because the unique pointer in root needs that to
// delete it.
JsonRewriter::~JsonRewriter() = default;

// The reference points into root and is valid only as long as this object lives.
const json& JsonRewriter::Original() const {
    return root->value;
}

std::string JsonRewriter::Rewrite(const json& edited) const {
    // The text before and after the top value is kept as it was. A document equal to the original
    // therefore gives back the same text byte for byte, by which Save sees that there is nothing
    // to write.
    const Writer writer(text, indentUnit);
    return text.substr(0, rootBegin) + writer.Rewrite(edited, root.get(), 0, 0) + text.substr(rootEnd);
}

std::string JsonRewriter::WriteNew(const json& document) {
    // The writer gets no source text, since Fresh never copies from it. The forced break spreads
    // even a short document over several lines, while an empty one stays on one line.
    const Writer writer("", 4);
    return writer.Fresh(document, 0, 0, true) + "\n";
}

}  // namespace Valmora::Ostrel::Studio
