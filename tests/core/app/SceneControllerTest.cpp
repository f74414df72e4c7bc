/*
 * Checks the loading cover: how jobs share one progress bar, how tips rotate, and how a screen
 * change is timed. The fixture shows the LoadingScreen template without launching the whole app,
 * and the tests read its labels and cover. Progress is reported per job id and is read after a
 * Step.
 */
#include "core/CoreCatalog.h"
#include "core/app/SceneController.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace Tandrel::App {
namespace {

class Loading : public EngineTest {
protected:
    Loading() {
        // The core types have to be in the catalogue before the template that names them is shown.
        AddCoreTypes(Catalog::Current());
        m_controller = Show(R"(<Include template="LoadingScreen"/>)")->GetComponent<SceneController>();
    }

    std::string Label(const char* name) { return m_controller->Owner().Find(name)->GetComponent<Text>()->GetText(); }
    bool IsCovered() { return m_controller->Owner().Find("loadingScreen")->IsActive(); }

    Ref<SceneController> m_controller;
};

TEST_F(Loading, TheBarFollowsTheFirstJobAndANewJobTakesTheFreedPlace) {
    const int a = m_controller->StartNewLoadingJob();
    const int b = m_controller->StartNewLoadingJob();
    EXPECT_TRUE(IsCovered());
    m_controller->UpdateJobProgress(b, 0.5f);
    // Progress of 1 or more ends a job, so 1.5 frees the first place, and c takes it ahead of b.
    // The late 0.9 for the finished a must not touch c, so the bar shows c's 0.1234 as 12.3%.
    m_controller->UpdateJobProgress(a, 1.5f);
    const int c = m_controller->StartNewLoadingJob();
    m_controller->UpdateJobProgress(c, 0.1234f);
    m_controller->UpdateJobProgress(a, 0.9f);
    Step();
    EXPECT_EQ(Label("progressPercentageText"), "12.3%");

    // A negative value is logged and dropped; the bar keeps the last good one.
    m_controller->UpdateJobProgress(c, -1);
    Step();
    EXPECT_EQ(Label("progressPercentageText"), "12.3%");
    EXPECT_TRUE(WasLogged("mismatch value"));

    // With c finished, b is the first job left, still at the 0.5 reported earlier.
    m_controller->UpdateJobProgress(c, 1);
    Step();
    EXPECT_EQ(Label("progressPercentageText"), "50.0%");
    m_controller->UpdateJobProgress(b, 1);
    Step();
    EXPECT_FALSE(IsCovered());
    EXPECT_FALSE(m_controller->isLoading);
}

TEST_F(Loading, TipsRotateWhileAJobIsOpen) {
    m_controller->StartNewLoadingJob();
    const std::string first = Label("tipsText");
    // The tip holds at 3.9 seconds and has changed by 4.1. At 24.1 seconds, after about six turns
    // of four seconds, the first one is back.
    StepSeconds(3.9);
    EXPECT_EQ(Label("tipsText"), first);
    StepSeconds(0.2);
    EXPECT_NE(Label("tipsText"), first);
    StepSeconds(20);
    EXPECT_EQ(Label("tipsText"), first);
}

TEST_F(Loading, AScreenChangeWaitsBeforeAndAfterItsLoadAndEndsEvenWhenThatFails) {
    Files::WriteWhole(m_dataFolder.Path() / "screens/A.xml", "<Screen/>");
    Resources::SetFolder(m_dataFolder.Path());
    Screens::SetList({"A"});
    m_controller->LoadNextScene();
    // No screen is active just before the first second ends. At 2.95 seconds the new one is active
    // but still covered, and by 3.15 the cover is gone.
    StepSeconds(0.95);
    EXPECT_EQ(Screens::ActiveIndex(), -1);
    StepSeconds(2);
    EXPECT_EQ(Screens::ActiveIndex(), 0);
    EXPECT_TRUE(IsCovered());
    StepSeconds(0.2);
    EXPECT_FALSE(IsCovered());

    // A load that fails must still finish its job, or the cover would stay for good.
    m_controller->LoadScene("Nowhere");
    StepSeconds(1.1);
    EXPECT_FALSE(IsCovered());
    EXPECT_TRUE(WasLogged("Nowhere"));
}

}  // namespace
}  // namespace Tandrel::App
