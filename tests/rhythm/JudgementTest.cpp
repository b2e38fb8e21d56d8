#include "rhythm/Judgement.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Grade = Judgement::Grade;

// A note of lifetime 1 s with a perfect window of 0.25 s: perfect from 0.375 s to 0.625 s of its age,
// both ends included.
TEST(Judgement, ATapIsPerfectOnlyWithinTheWindowAroundTheNotesFullSize) {
    struct Case {
        float age;
        Grade grade;
    };
    for (const Case& c : {Case{0.0f, Grade::Great}, Case{0.374f, Grade::Great}, Case{0.375f, Grade::Perfect},
                          Case{0.5f, Grade::Perfect}, Case{0.625f, Grade::Perfect},
                          Case{0.626f, Grade::Great}, Case{0.99f, Grade::Great}}) {
        const Judgement j = Judgement::ofTap(c.age, 1.0f, 0.25f);
        EXPECT_EQ(j.grade, c.grade) << "age " << c.age;
        EXPECT_EQ(j.age, c.age);
    }
}

} // namespace
} // namespace game
