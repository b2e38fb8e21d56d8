#pragma once

#include "engine/GameObject.h"
#include "engine/Widgets.h"

#include <string>
#include <vector>

// What a player sees of a panel: its shown buttons and the texts that are not a button's own label,
// and the pairs of those that cover each other.
namespace screen_pieces {

struct Piece {
    std::string name;
    engine::Widget::Rect rect;
};

inline void collect(const engine::GameObject& o, std::vector<Piece>& out) {
    if (!o.activeInHierarchy())
        return;
    if (o.getComponent<engine::Button>()) {
        out.push_back({o.name(), o.getComponent<engine::Widget>()->rect()});
        return; // its label and icon are part of it
    }
    if (const auto* text = o.getComponent<engine::Text>(); text && !text->text.empty())
        out.push_back({o.parent() ? o.parent()->name() + "/" + o.name() : o.name(), text->rect()});
    for (const engine::GameObject* child : o.children())
        collect(*child, out);
}

inline std::vector<std::string> overlaps(const engine::GameObject& panel) {
    std::vector<Piece> pieces;
    collect(panel, pieces);
    std::vector<std::string> found;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const auto& a = pieces[i].rect;
            const auto& b = pieces[j].rect;
            if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                found.push_back(pieces[i].name + " covers " + pieces[j].name);
        }
    return found;
}

} // namespace screen_pieces
