/*
 * Turns each call into a finished widget object. The builders start at node, which has the engine
 * create the object under its parent and places it; picture and text then add one component and
 * copy the arguments into its fields. button and bar are put together from these same pieces, so a
 * change to node or picture reaches them too. The builder keeps nothing but the engine reference,
 * and what it returns refers to objects made through the engine.
 */
#include "scenes/UiBuilder.h"

#include "engine/Engine.h"

namespace scenes {

engine::GameObject& UiBuilder::node(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 position) {
    engine::GameObject& o = engine_.createObject(name, parent);
    o.setLocalPosition(position);
    return o;
}

// The template body can live in this source file because sprite and image below are its two users.
template <class Picture>
Picture& UiBuilder::picture(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                            engine::Vec2 size, const std::string& image, engine::Color colour) {
    auto& p = node(name, parent, position).addComponent<Picture>();
    p.size = size;
    p.image = image;
    p.color = colour;
    return p;
}

engine::Sprite& UiBuilder::sprite(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& image, engine::Color colour) {
    return picture<engine::Sprite>(name, parent, position, size, image, colour);
}

engine::Image& UiBuilder::image(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size, const std::string& image, engine::Color colour) {
    return picture<engine::Image>(name, parent, position, size, image, colour);
}

engine::Text& UiBuilder::text(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, const std::string& text, float fontSize,
                              engine::Color colour, engine::Text::Align align) {
    auto& t = node(name, parent, position).addComponent<engine::Text>();
    t.size = size;
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    t.align = align;
    return t;
}

engine::Button& UiBuilder::button(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, const std::string& image, engine::Color colour,
                                  std::function<void()> onClick) {
    engine::Sprite& face = sprite(name, parent, position, size, image, colour);
    face.raycastTarget = true;
    // The Button joins the sprite on the same object, so hiding or moving that object takes the
    // face along.
    auto& b = face.gameObject().addComponent<engine::Button>();
    if (onClick)
        b.addListener(std::move(onClick));
    return b;
}

engine::Slider& UiBuilder::bar(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               engine::Vec2 size, engine::Color back, engine::Color fill) {
    engine::GameObject& root = node(name, parent, position);
    // Back is made before the fill area, which gives them child places 0 and 1.
    sprite("Back", &root, {}, size, "BarBack", back);
    engine::GameObject& area = node("Fill Area", &root);
    // The fill is 8 pixels smaller each way: a 200 by 30 bar gets a 192 by 22 fill.
    engine::Image& fillImage = image("Fill", &area, {}, {size.x - 8.0f, size.y - 8.0f}, "BarFill", fill);
    fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
    auto& slider = root.addComponent<engine::Slider>();
    // Linked before the value is set, so setValue already has its image.
    slider.fill = &fillImage;
    slider.setValue(0.0f);
    return slider;
}

} // namespace scenes
