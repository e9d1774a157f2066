// Registration of the game's resource table with the window layer.
#include "assets/assets.h"

namespace assets {

void registerAll()
{
    static const bool done = [] {
        platform::addResources(resources());
        return true;
    }();
    (void)done;
}

} // namespace assets
