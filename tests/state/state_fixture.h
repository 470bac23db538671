#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "menus/package.h"
#include "platform/dummy/dummy_device.h"
#include "platform/dummy/memory_store.h"
#include "platform/services.h"
#include "state/globals.h"

// Five packages of two characters each over ten characters: package i holds 2i and 2i + 1.
struct Catalogue {
  std::vector<Package> package;
  std::vector<GameplayClass::Character> character;

  Catalogue() : package(5), character(10) {
    for (int i = 0; i < 5; ++i) package[i].character = {2 * i, 2 * i + 1};
  }
  void Load() { Globals::Load(package, character); }
};

// A store in memory and a headless device of a chosen system language and screen height,
// with every field of Globals back at its value before Load.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDevice(platform::SystemLanguage::English, 720);
    // Loading an empty store reads only; it sets what Load alone sets (the character count).
    Catalogue().Load();
    Globals::credits = 0;
    Globals::language = 0;
    Globals::vibration = false;
    Globals::sound = false;
    Globals::music = false;
    Globals::selectedPackage = 0;
    Globals::savedLevel = 0;
    Globals::levelConfig = false;
    Globals::levelRecord = 0;
  }

  void TearDown() override { platform::Install({}); }

  void UseDevice(platform::SystemLanguage language, int screenHeight) {
    platform::DummyDevice::Config config;
    config.language = language;
    config.height = screenHeight;
    device = std::make_unique<platform::DummyDevice>(config, nullptr);
    platform::Services services;
    services.store = &store;
    services.device = device.get();
    platform::Install(services);
  }

  void Stored(const std::vector<std::pair<std::string, int>>& values) {
    for (const auto& [key, value] : values) store.SetInt(key, value);
  }

  std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : store.All()) keys.push_back(entry.first);
    return keys;
  }

  platform::MemoryStore store;
  std::unique_ptr<platform::DummyDevice> device;
};
