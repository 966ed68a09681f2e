// A kit test whose backend keeps the rectangle each present reported as
// changed, for tests of what a present copies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace test {

class ChangeRecorder : public kit::HeadlessBackend {
 public:
  void presentChanged(const kit::Surface& screen, int clientWidth,
                      std::span<const kit::Rect> changed) override {
    kit::Rect all;
    for (const kit::Rect& r : changed) all = kit::unite(all, r);
    rects.push_back(all);
    parts.emplace_back(changed.begin(), changed.end());
    HeadlessBackend::presentChanged(screen, clientWidth, changed);
  }
  // Per present: the rectangle around every change, and the changed rectangles.
  std::vector<kit::Rect> rects;
  std::vector<std::vector<kit::Rect>> parts;
};

class PresentingTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    auto owned = std::make_unique<ChangeRecorder>();
    rec_ = owned.get();
    kit::setBackend(std::move(owned));
    ASSERT_EQ(kit::init(), 0);
    kit::setDrawTarget(kit::kBackBuffer);
  }
  // The rectangle the next present reports, and whether the front buffer
  // then equals the back buffer everywhere.
  kit::Rect present() {
    kit::present();
    EXPECT_EQ(kit::graphSurface(kit::kFrontBuffer)->px, kit::graphSurface(kit::kBackBuffer)->px);
    return rec_->rects.back();
  }
  ChangeRecorder* rec_ = nullptr;
};

}  // namespace test
