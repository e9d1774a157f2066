// Windows: its sound system says nothing on standard error.
#include "platform/sound/quiet_driver.h"

namespace platform {

void quietSoundDriver() {}

} // namespace platform
