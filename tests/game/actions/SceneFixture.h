#pragma once

// A scene on the sample content, without a screen: the real engine headless with the
// resource pack, and music and sound players that record what they are asked.

#include "framework/core/THolder.h"
#include "framework/engine/app/Services.h"
#include "tests/game/app/GameAppSession.h"
#include "tests/support/SampleSceneFixture.h"

namespace pm::test {

class SceneFixture : public SampleSceneFixture {
 protected:
  void BeforeLoad() override {
    GF::HGENS::ServiceProviders& providers = GF::HGENS::GetServiceProviders();
    providers.createMusic =
        +[] { return GF::THolder<GF::IMusic>(GF::MakeHolder<CRecordingMusic>()); };
    RecordGameSounds();
  }
  void AfterScene() override {
    GF::HGENS::ReleaseEngineServices();
    GF::HGENS::GetServiceProviders() = GF::HGENS::ServiceProviders{};
  }
};

}  // namespace pm::test
