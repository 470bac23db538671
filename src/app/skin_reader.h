#pragma once

#include <memory>

#include "app/json_reader.h"
#include "app/scene_assets.h"
#include "platform/gui/style.h"
#include "platform/types.h"

namespace app {

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with components 0..1.
ColorRGBA ReadColor(const JsonNode& node);

// The skin with its built-in and custom styles; the members are described in scene_loader.h.
std::unique_ptr<platform::Skin> ReadSkin(const JsonNode& node, SceneAssets& assets);

}  // namespace app
