// The kitchen made busy as bench_frame makes it (the queue kept at five customers, ten
// ingredients in the air with their trails), on the real engine headless in its
// deterministic mode, on the sample content: the renderer draws each of its frames in few
// calls, because its sprites share textures and draws of one texture join past others that
// they do not overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/CBenchKitchenScreen.h"
#include "framework/engine/app/CGameManager.h"
#include "platform/EngineImpl.h"
#include "platform/GlRenderer.h"
#include "tests/framework/engine/screens/ScreensTestSupport.h"
#include "tests/game/kitchen/KitchenHostScreen.h"

namespace {

constexpr int kFirstMeasured = 40;  // the queue full and every flight on its way
constexpr int kFrames = 100;
// The most a busy frame took when this bound was set; bench_frame's busy kitchen took 81
// before the kitchen's sheets shared a texture, 45 before draws joined and 32 before the
// pictures drawn between texels joined the atlas as twins, then 29 while the trails flew a
// layer above their ingredients. On their ingredients' own layer, trail and ingredient take
// turns in the drawing order, and each flight costs about two calls more: 44. The count-down's
// last word, left at the last step of its fade, cost three more (one a page of its font).
constexpr std::uint64_t kMaxDrawCalls = 44;

using BusyKitchenRenderTest = pm::test::FrameworkServicesTest;

TEST_F(BusyKitchenRenderTest, EachBusyFrameDrawsInFewCalls) {
  CBenchKitchenScreen* host = nullptr;
  std::vector<std::uint64_t> calls;
  pm::test::ScriptedRun run;
  run.init = [&host](GF::HGENS::CGameManager& manager) {
    host = pm::test::OpenKitchenHost<CBenchKitchenScreen>(manager);
    host->MakeBusy();
  };
  run.before = [](int) { EngineImpl::Current()->Renderer()->ResetStats(); };
  run.after = [&calls](int frame) {
    if (frame >= kFirstMeasured)
      calls.push_back(EngineImpl::Current()->Renderer()->Stats().drawCalls);
  };
  std::vector<std::string> log;
  // Every frame is put on the screen: the calls counted are those of a shown frame.
  pm::test::RunScripted("draw all\nframes " + std::to_string(kFrames) + "\n", run, &log);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(kFrames - kFirstMeasured + 1));
  EXPECT_LE(*std::max_element(calls.begin(), calls.end()), kMaxDrawCalls);
  EXPECT_GT(*std::min_element(calls.begin(), calls.end()), 0u);
}

}  // namespace
