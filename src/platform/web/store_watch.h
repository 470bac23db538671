#pragma once

#include "platform/web/web_store.h"

namespace platform::web {

// A page whose store another tab or window of the game saved over holds older progress: the
// page is told to reload (Module.onSavedElsewhere), so that the player goes on from the newest,
// and the store never writes the older back. The page asks again whenever it may have missed a
// save (shown again, back from the browser's history) through
// Module._rungs_web_store_changed_elsewhere.
void WatchStore(WebStore& store);

}  // namespace platform::web
