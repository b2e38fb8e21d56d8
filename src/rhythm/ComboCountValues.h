#pragma once

namespace game {

// The combo streak: counted combo notes in a row, across stages, until a miss.
struct ComboCountValues {
    int comboCountNumber = 0;
};

} // namespace game
