/*
 * Tells the page when the watched store finds a save from elsewhere, whether a flush or the page's
 * own question found it.
 */
#include "platform/web/store_watch.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {

platform::web::WebStore* watched = nullptr;

// clang-format off
EM_JS(void, rungs_tell_page_saved_elsewhere, (), {
  if (Module['onSavedElsewhere']) Module['onSavedElsewhere']();
});
// clang-format on

}  // namespace

namespace platform::web {

void WatchStore(WebStore& store) {
  // Kept by address: the store must outlive the page's later questions.
  watched = &store;
  store.OnChangedElsewhere([] { rungs_tell_page_saved_elsewhere(); });
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE int rungs_web_store_changed_elsewhere() {
  return watched != nullptr && watched->ChangedElsewhere() ? 1 : 0;
}

#endif  // __EMSCRIPTEN__
