// The game's own pictures, pointer shapes, sounds, icon and version record, compiled in.
#pragma once

#include "platform/resources.h"

#include <span>

namespace assets {

// The table of every resource drawn for the game.
std::span<const platform::Resource> resources();

// Adds the table to the process-wide resources (once; later calls do nothing).
void registerAll();

} // namespace assets
