// The environment's variables through the C library, on Linux and in the browser alike.
#include <cstdlib>

#include "platform/os/places.h"

namespace platform {

std::string environmentValue(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool environmentHas(const char* name) { return std::getenv(name) != nullptr; }

void setEnvironmentValue(const char* name, const std::string& value, bool replace)
{
    setenv(name, value.c_str(), replace ? 1 : 0);
}

void removeEnvironmentValue(const char* name) { unsetenv(name); }

} // namespace platform
