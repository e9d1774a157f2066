// Linux: without a sound card ALSA writes its complaints to standard error while SDL looks for
// a device; running silent is no error of the program's, so they are not shown. SDL loads the
// same library later and finds the handler set.
#include "platform/os/library.h"
#include "platform/sound/quiet_driver.h"

namespace platform {

namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundDriver()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = loadLibrary("libasound.so.2");
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(librarySymbol(lib, "snd_lib_error_set_handler"))) set(&silent);
}

} // namespace platform
