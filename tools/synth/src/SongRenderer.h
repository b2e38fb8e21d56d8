#pragma once

#include "Score.h"
#include "StereoBuffer.h"

namespace synth {

// Length of the rendered song in frames: exactly the song's length when it loops (the ring-out of
// the last bar is folded back onto the first, so the loop seam is seamless), plus its tail otherwise.
size_t songFrames(const Score& score, bool loops);

// The mix before mastering: every note through its instrument, the echo and the room, folded for a
// looping song, at the instruments' own gains.
StereoBuffer mixSong(const Score& score, bool loops);

// Plays every note of the score through its instrument, the echo and the room, then sets the
// song's loudness and holds its peaks under full scale.
StereoBuffer renderSong(const Score& score, bool loops);

// Frame at which a note struck at `seconds` begins.
size_t frameAt(double seconds);

} // namespace synth
