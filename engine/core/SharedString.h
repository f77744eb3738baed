#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

/// An immutable text that copies share: one pointer wide, empty without allocating, and copied
/// by taking a reference instead of the characters.
///
/// For names that every object carries and almost nothing reads while the game runs: an asset's
/// name, a node's designer name. Kept as `std::string` they would take 32 bytes each at the front
/// of every object, between its virtual table pointer and the fields its hot paths read, and every
/// copy of a tree for a runner would copy their characters (allocating for longer names). Assigning
/// replaces the shared text; it never changes the text other copies see. Counting is plain, as
/// for `Handle`: a world, and every text in it, is used by one thread at a time.
class SharedString {
public:
    SharedString() noexcept = default;
    // Implicit: a shared string stands in wherever a `std::string` field used to be set.
    SharedString(std::string_view text)  // NOLINT(google-explicit-constructor)
        : block(text.empty() ? nullptr : new Block(text)) {}
    SharedString(const std::string& text)  // NOLINT(google-explicit-constructor)
        : SharedString(std::string_view(text)) {}
    SharedString(const char* text)  // NOLINT(google-explicit-constructor)
        : SharedString(std::string_view(text ? text : "")) {}

    SharedString(const SharedString& other) noexcept : block(other.block) {
        if (block) ++block->references;
    }
    SharedString(SharedString&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
    SharedString& operator=(SharedString other) noexcept {
        std::swap(block, other.block);
        return *this;
    }
    ~SharedString() { Release(); }

    /// The text; a reference to one static empty string when empty.
    [[nodiscard]] const std::string& str() const noexcept { return block ? block->text : Empty(); }
    // NOLINTNEXTLINE(google-explicit-constructor): reads like the `std::string` it replaces
    operator const std::string&() const noexcept { return str(); }

    [[nodiscard]] bool empty() const noexcept { return block == nullptr; }
    [[nodiscard]] std::size_t size() const noexcept { return str().size(); }
    /// True when both share one text (copies of each other), so comparing them costs nothing.
    [[nodiscard]] bool SharesTextWith(const SharedString& other) const noexcept {
        return block == other.block;
    }

    friend bool operator==(const SharedString& a, const SharedString& b) noexcept {
        return a.block == b.block || a.str() == b.str();
    }
    friend bool operator==(const SharedString& a, std::string_view b) noexcept { return a.str() == b; }

private:
    struct Block {
        explicit Block(std::string_view value) : text(value) {}
        std::uint32_t references = 1;
        const std::string text;
    };

    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }
    void Release() noexcept {
        // The last copy out frees the text.
        if (block && --block->references == 0) delete block;
    }

    Block* block = nullptr;
};

}  // namespace Engine
