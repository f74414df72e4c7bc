#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/utility/PlacedService.h"

namespace Tandrel {
class Animator;
class Slider;
class Text;
}  // namespace Tandrel

namespace Tandrel::App {

/// Owns the loading screen, which covers everything while any loading job is open, and changes screens behind it. It
/// lives for the whole run.
class SceneController : public PlacedService<SceneController> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Opens a job at progress 0 and gives its id. The loading screen is up when this returns.
    int StartNewLoadingJob();
    /// 1 or more closes the job. An id that is not open is ignored.
    void UpdateJobProgress(int id, float value);
    bool GetLoadingState() const { return isLoading; }
    /// While a text is held, the loading screen shows it in place of its tips, so that whatever waits behind it can say
    /// what it waits for. The empty text lets the tips go on.
    void HoldTip(std::string text);

    /// Each loads its screen under a job of its own.
    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneIndex);
    void LoadNextScene();

    void PlayCompanyGameLogo();

    bool isLoading = false;

private:
    struct Job {
        int id = 0;
        float progress = 0;
    };

    const Job* FirstJob() const;
    Routine IEShowLoadingScreen();
    Routine IEShowTips();
    Routine IELoadScene(std::string sceneName);
    void UpdateLoadingProgress(float val);
    void ChangeTipText();

    /// The keys of the tips.
    std::vector<std::string> tipTextContent;
    std::vector<std::string> tipTextContent_PT;
    Ref<Animator> companyGameLogoAnimator;
    Ref<Object> loadingScreen;
    Ref<Slider> progressBar;
    Ref<Text> progressPercentageText;
    Ref<Text> tipsText;
    std::string m_heldTip;
    int tipsIndex = -1;
    int jobID = 0;
    /// A new job takes the place that was freed last, so the bar goes on with the work that follows a finished job.
    std::vector<std::optional<Job>> jobs;
    std::vector<std::size_t> m_freePlaces;
};

}  // namespace Tandrel::App
