/*
 * Turns widget state into what drawing and input need: rectangles, styled text runs, fill amounts
 * and hit tests. Areas are centred on the object's world position and grow with its world scale.
 * Text is parsed anew on each call of runs, while a slider passes its result to the fill image at
 * the moment its value is set.
 */
#include "engine/Widgets.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

Widget::Rect Widget::rect() const {
    const Vec2 centre = gameObject().worldPosition();
    const Vec2 scale = gameObject().worldScale();
    // A mirrored object has a negative scale; the absolute value keeps min below max, which
    // Rect::contains relies on.
    const Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return {centre - half, centre + half};
}

namespace {
bool parseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const std::string byte(hex.substr(i * 2, 2));
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        // Both characters must be consumed: for "0g" the parse stops after one and the colour is
        // refused. The output is written after the last pair has parsed, so a refusal leaves it
        // alone.
        if (end != byte.c_str() + 2)
            return false;
        parts[i] = static_cast<float>(v) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}
} // namespace

std::vector<Text::Run> Text::runs() const {
    std::vector<Run> result;
    // The text's own colour stays at the bottom, so a stray closing colour tag cannot empty the
    // stack that flush reads from.
    std::vector<Color> colours{color};
    int boldDepth = bold ? 1 : 0;
    std::string current;
    // Must run before a style changes, so that the characters gathered so far keep the old one.
    // Tags with nothing between them produce no run.
    auto flush = [&] {
        if (!current.empty())
            result.push_back({current, colours.back(), boldDepth > 0});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string_view tag(text.data() + i + 1, close - i - 1);
                Color c;
                bool handled = true;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    // The floor is 1 for text that is bold as a whole, so a closing tag cannot
                    // make it thin.
                    boldDepth = std::max(bold ? 1 : 0, boldDepth - 1);
                } else if (tag.starts_with("color=#") && parseHexColor(tag.substr(7), c)) {
                    flush();
                    colours.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    if (colours.size() > 1)
                        colours.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up just its "<" here and the scan goes on right behind it, so a
        // known tag further along is still found even when the "<" was a plain less-than sign.
        current += text[i++];
    }
    flush();
    return result;
}

void Slider::setValue(float v) {
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (fill)
        fill->fillAmount = normalizedValue();
}

// Reversed limits work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. The clamp
// matters when the limits were changed after the value was set.
float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Button::onCreate() {
    // Widgets do not take presses by default, so the button turns this on for its own.
    if (auto* w = getComponent<Widget>())
        w->raycastTarget = true;
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled())
        return;
    // A listener may rebuild the list (menus do), so call a copy.
    auto calls = listeners_;
    // A listener added by one of these calls first runs on the next click.
    for (auto& call : calls)
        call();
}

bool HitArea::contains(Vec2 worldPoint) const {
    const Vec2 centre = gameObject().worldPosition();
    const Vec2 scale = gameObject().worldScale();
    if (shape == Shape::Circle) {
        // The larger scale applies to both axes, so the area stays a circle: radius 0.5 at scale
        // (2, -3) reaches 1.5.
        const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        return Vec2::distance(centre, worldPoint) <= r;
    }
    const Vec2 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return std::fabs(worldPoint.x - centre.x) <= half.x && std::fabs(worldPoint.y - centre.y) <= half.y;
}

} // namespace engine
