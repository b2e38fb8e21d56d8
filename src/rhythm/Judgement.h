#pragma once

namespace game {

// What one note came to: tapped perfect or great, or missed, with the note's age (seconds since it was
// shown) at the tap or when its lifetime ran out.
struct Judgement {
    enum class Grade { Perfect, Great, Miss };

    Grade grade = Grade::Miss;
    float age = 0.0f;

    // A tap at this age. A note reaches full size at half its lifetime; a tap within half the perfect
    // window either side of that moment is perfect, any other tap in its lifetime great.
    static Judgement ofTap(float age, float missTime, float perfectTimeRange) {
        const float half = missTime / 2.0f;
        const float window = perfectTimeRange / 2.0f;
        const bool perfect = half - window <= age && age <= half + window;
        return {perfect ? Grade::Perfect : Grade::Great, age};
    }
    static Judgement miss(float age) { return {Grade::Miss, age}; }
};

} // namespace game
