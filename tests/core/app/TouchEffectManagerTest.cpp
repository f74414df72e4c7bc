/*
 * Sends a press, a move and a release through Input, one per frame, and checks that the ripple
 * keeps to the landing point while the trail follows the finger.
 */
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Trail.h"
#include "engine/runtime/World.h"
#include "engine/ui/Input.h"
#include "support/ServicesTest.h"

namespace Tandrel::App {
namespace {

using TouchEffectManagerTest = ServicesTest;

TEST_F(TouchEffectManagerTest, TheRippleStaysWhereTheFingerLandedAndTheTrailFollowsUntilItLifts) {
    Launch(R"(<Include template="TouchEffects"/>)");
    GoToScreen(1);
    const auto ripple = World::KeptRoot().Find("psRipple")->GetComponent<ParticleSystem>();
    const auto trail = World::Find<Trail>();

    // Input y grows downwards and world y upwards: 0 becomes 5, and 1920 becomes -5. The ripple
    // therefore still shows the press, the trail the move.
    Input::QueuePress({540, 0});
    Step();
    Input::QueueMove({540, 1920});
    Step();
    EXPECT_EQ(ripple->ParticleCount(), 1);
    EXPECT_FLOAT_EQ(ripple->Owner().WorldPosition().y, 5);
    EXPECT_FLOAT_EQ(trail->Owner().WorldPosition().y, -5);
    EXPECT_TRUE(trail->IsEnabled());

    Input::QueueRelease({540, 1920});
    Step();
    EXPECT_FALSE(trail->IsEnabled());
}

}  // namespace
}  // namespace Tandrel::App
