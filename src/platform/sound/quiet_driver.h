// What the sound system itself says while SDL looks for a device, kept off standard error.
#pragma once

namespace platform {

// Before SDL's audio subsystem comes up: the system's sound library, where it would complain
// of a machine without a sound card, is told to keep quiet. Where it says nothing, nothing.
void quietSoundDriver();

} // namespace platform
