/*
 * Compares three ways of sharing one object by clearing the screen, destroying the object or
 * placing a second one, and then asking for the instance again. After an object is destroyed, a
 * frame is stepped before the effect is checked.
 */
#include "core/utility/PlacedService.h"
#include "core/utility/SceneSingleton.h"
#include "core/utility/Singleton.h"
#include "support/EngineTest.h"

namespace Tandrel::Sample {

class Wallet : public Singleton<Wallet> {};
class Stage : public SceneSingleton<Stage> {};

class Radio : public PlacedService<Radio> {
public:
    void OnCreate() override { ClaimInstance("Radio already exists"); }
};

using Singletons = EngineTest;

TEST_F(Singletons, AnApplicationSingletonOutlastsScreensButIsNeverMadeTwice) {
    const Ref<Wallet> wallet = Wallet::Instance();
    EXPECT_EQ(wallet->Owner().name, "[Singletone] Tandrel.Sample.Wallet");
    World::ClearScreen();
    EXPECT_EQ(Wallet::Instance(), wallet);

    wallet->Owner().Destroy();
    Step();
    // Once destroyed, the wallet is not made again in the same run: asking gives an empty Ref and
    // a line in the log, until the restart below.
    EXPECT_FALSE(Wallet::Instance());
    EXPECT_TRUE(WasLogged("Instance 'Tandrel.Sample.Wallet' already destroyed"));

    Restart();
    EXPECT_TRUE(Wallet::Instance());
}

TEST_F(Singletons, ASceneSingletonIsThePlacedOneAndGoesWithItsScreen) {
    const Ref<Stage> placed = Place<Stage>();
    EXPECT_EQ(Stage::Instance(), placed);
    World::ClearScreen();
    // Existing looks without making anything, whereas Instance on the next line makes a new stage
    // because none is placed.
    EXPECT_FALSE(Stage::Existing());
    EXPECT_EQ(Stage::Instance()->Owner().name, "[Scene Singleton]Stage");
}

TEST_F(Singletons, ASecondCopyOfAServiceDestroysItself) {
    const Ref<Radio> first = Place<Radio>();
    World::ClearScreen();
    // The owner is taken before the step, in which the second radio goes and this Ref turns empty.
    const Ref<Object> second = Place<Radio>()->Owner();
    Step();
    EXPECT_EQ(Radio::instance, first);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(WasLogged("Radio already exists"));
}

}  // namespace Tandrel::Sample
