#pragma once

namespace engine {

// The game's threads that paint pictures allocate from the one heap the game thread uses. A heap of
// their own each would keep the pages they freed resident where no other thread reuses them (about
// 2 MB in a battle). Called once as the game starts, before any thread; a program that runs many
// threads of its own (the campaign simulation) leaves the heaps as they are.
void shareOneHeap();

} // namespace engine
