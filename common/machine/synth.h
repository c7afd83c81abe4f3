// The speaker's sound: a melody rendered as a band-limited square wave, each note with short
// ramps so that it starts and stops without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "common/machine/music.h"

namespace machine {

// Mono 16-bit samples; as many as the melody's duration at `sampleRate`, rounded.
std::vector<std::int16_t> RenderMelody(const Melody& melody, int sampleRate);

}  // namespace machine
