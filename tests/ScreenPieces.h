#pragma once

#include "engine/GameObject.h"
#include "engine/Widgets.h"

#include <initializer_list>
#include <string>
#include <vector>

// What a player sees of a panel: its shown buttons and the texts that are not a button's own label,
// and the pairs of those that cover each other.
namespace screen_pieces {

struct Piece {
    std::string name;
    engine::Widget::Rect rect;
};

inline bool within(const engine::Widget::Rect& inner, const engine::Widget::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

// A button's own label sits within it; a text that reaches out of it (a badge's name plate) is a piece
// of its own.
inline void collect(const engine::GameObject& o, std::vector<Piece>& out,
                    const engine::Widget::Rect* button) {
    if (!o.activeInHierarchy())
        return;
    if (o.getComponent<engine::Button>()) {
        out.push_back({o.name(), o.getComponent<engine::Widget>()->rect()});
        button = &out.back().rect;
    } else if (const auto* text = o.getComponent<engine::Text>(); text && !text->text.empty()) {
        const engine::Widget::Rect r = text->rect();
        if (!button || !within(r, *button))
            out.push_back({o.parent() ? o.parent()->name() + "/" + o.name() : o.name(), r});
    }
    const engine::Widget::Rect own = button ? *button : engine::Widget::Rect{};
    for (const engine::GameObject* child : o.children())
        collect(*child, out, button ? &own : nullptr);
}

// Pieces of several roots are laid over each other as the canvases draw them.
inline std::vector<std::string> overlaps(std::initializer_list<const engine::GameObject*> roots) {
    std::vector<Piece> pieces;
    for (const engine::GameObject* root : roots)
        collect(*root, pieces, nullptr);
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
inline std::vector<std::string> overlaps(const engine::GameObject& panel) {
    return overlaps({&panel});
}

} // namespace screen_pieces
