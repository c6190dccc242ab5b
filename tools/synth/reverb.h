#pragma once

#include <cstddef>

#include "tools/synth/sound.h"

namespace synth {

/// What a soft room that rings for `decay` seconds adds to `dry`, cut to the same length. Each
/// `channel` hears other echoes, which makes the room wide.
Signal Reverberate(const Signal& dry, double decay, size_t channel);

}  // namespace synth
