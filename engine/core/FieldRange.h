#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The editor's limits of a class's number fields ("the interval is at least 0.001"), attached
/// to the class that declares the fields:
///     IntervalServiceNode::StaticType().SetAttribute(FieldRangeAttribute{{{"interval", 0.001}}});
/// Editing tools keep their inputs within them; files are checked by the classes' own checks.
/// Tools look the attribute up along the class chain, since subclasses inherit the fields.
struct FieldRangeAttribute {
    struct Range {
        std::string field;
        double min = -std::numeric_limits<double>::infinity();
        double max = std::numeric_limits<double>::infinity();
    };
    std::vector<Range> ranges;

    /// The range of `fieldName`, or null when the field has none.
    [[nodiscard]] const Range* For(std::string_view fieldName) const {
        for (const Range& range : ranges) {
            if (range.field == fieldName) return &range;
        }
        return nullptr;
    }
};

}  // namespace Engine
