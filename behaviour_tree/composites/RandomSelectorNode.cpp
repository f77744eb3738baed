#include "behaviour_tree/composites/RandomSelectorNode.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Valmora::Ostrel::Nodes {

RandomSelectorNode::~RandomSelectorNode() = default;

Node* RandomSelectorNode::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(randomizedChildren.size())) return nullptr;
    return randomizedChildren[static_cast<std::size_t>(index)];
}

void RandomSelectorNode::OnInitialize() {
    SelectorNode::OnInitialize();
    randomizedChildren.reserve(children.size());
    drawn.reserve(children.size());
}

void RandomSelectorNode::OnEntry() {
    SelectorNode::OnEntry();
    drawn.clear();
    for (const auto& child : children) drawn.emplace_back(Engine::Random::Value(), child.get());
    // A stable order by key. Insertion sort is stable and needs no buffer (the library's stable
    // sort allocates one on every call); child lists are short, long ones use the library.
    const auto byKey = [](const std::pair<float, Node*>& a, const std::pair<float, Node*>& b) {
        return a.first < b.first;
    };
    if (drawn.size() <= 32) {
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            const auto item = drawn[i];
            std::size_t j = i;
            for (; j > 0 && byKey(item, drawn[j - 1]); --j) drawn[j] = drawn[j - 1];
            drawn[j] = item;
        }
    } else {
        std::stable_sort(drawn.begin(), drawn.end(), byKey);
    }
    randomizedChildren.clear();
    for (const auto& entry : drawn) randomizedChildren.push_back(entry.second);
}

}  // namespace Valmora::Ostrel::Nodes
