/*
 * Tracks loading jobs and keeps the loading screen up while one is open. `StartNewLoadingJob`
 * stores a job and starts the screen's routine if it is not running; `UpdateJobProgress` moves or
 * closes the job. On each frame the routine shows the progress of the open job in the lowest
 * place, and hides the screen when none is left. A second routine changes the tips, and
 * `LoadScene` runs an asynchronous screen change under a job.
 */
#include "core/app/SceneController.h"

#include <algorithm>

#include "core/app/MultiLanguageManager.h"
#include "core/app/TranslationTable.h"
#include "engine/graphics/Animator.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tandrel::App {
namespace {

constexpr float kSecondsPerTip = 4;
constexpr float kSecondsBeforeLoad = 1;
constexpr float kSecondsAfterLoad = 2;

/// A tip is named by its key in the translation table, so that each language reads its own.
void BindTip(Binder& row, std::vector<std::string>& tips) {
    std::string& key = tips.emplace_back();
    row.Field("key", key);
    // Checked while binding, because `ChangeTipText` dereferences the English text of a key
    // without testing for null.
    if (!TranslationTable::Packaged().Find(key, kEnglish)) {
        row.FailField("key", "the translation table has no key \"" + key + "\"");
    }
}

}  // namespace

void SceneController::BindFields(Binder& binder) {
    binder.Rows("tipTextContent", [this](Binder& row) { BindTip(row, tipTextContent); });
    binder.Rows("tipTextContent_PT", [this](Binder& row) { BindTip(row, tipTextContent_PT); });
    binder.Optional("companyGameLogoAnimator", companyGameLogoAnimator);
    binder.Field("loadingScreen", loadingScreen);
    binder.Field("progressBar", progressBar);
    binder.Field("progressPercentageText", progressPercentageText);
    binder.Field("tipsText", tipsText);
}

void SceneController::OnCreate() {
    ClaimInstance("SceneLoader already exists, destory object");
}

int SceneController::StartNewLoadingJob() {
    const int id = jobID++;
    if (m_freePlaces.empty()) {
        jobs.emplace_back(Job{id});
    } else {
        // With jobs in places 0 and 1, closing the first and opening another puts the new one in
        // place 0, where `FirstJob` finds it before the older job.
        jobs[m_freePlaces.back()] = Job{id};
        m_freePlaces.pop_back();
    }
    // The job has to be stored before this, or the routine would find no open job and hide the
    // screen at once.
    if (!isLoading) Start(IEShowLoadingScreen());
    return id;
}

void SceneController::UpdateJobProgress(int id, float value) {
    // Ids only count up and are not reused with the place, so a late report for a closed job
    // cannot reach the job that took its place.
    const auto place = std::ranges::find_if(jobs, [id](const auto& job) { return job && job->id == id; });
    if (place == jobs.end()) return;
    (*place)->progress = value;
    if (value < 1) return;
    place->reset();
    m_freePlaces.push_back(place - jobs.begin());
}

const SceneController::Job* SceneController::FirstJob() const {
    const auto place = std::ranges::find_if(jobs, [](const auto& job) { return job.has_value(); });
    return place == jobs.end() ? nullptr : &**place;
}

Routine SceneController::IEShowLoadingScreen() {
    isLoading = true;
    loadingScreen->SetActive(true);
    Start(IEShowTips());
    // The job is looked up again on each pass, since it may have closed or given way to another
    // during the wait.
    for (; FirstJob(); co_await NextFrame()) UpdateLoadingProgress(FirstJob()->progress);
    loadingScreen->SetActive(false);
    isLoading = false;
}

void SceneController::UpdateLoadingProgress(float val) {
    // The negated form also turns away NaN, for which both comparisons are false. An accepted
    // 0.256 shows as "25.6%".
    if (!(val >= 0 && val <= 1)) return Log::Info("SceneController UpdateLoadingProgress, mismatch value");
    progressBar->SetValue(val);
    progressPercentageText->SetText(fmt::format("{:.1f}%", val * 100));
}

Routine SceneController::IEShowTips() {
    for (; FirstJob(); co_await Seconds(kSecondsPerTip)) ChangeTipText();
}

void SceneController::HoldTip(std::string text) {
    m_heldTip = std::move(text);
    // Applied at once, without waiting for the next turn of the tips. Clearing the held text
    // likewise brings the next tip immediately.
    ChangeTipText();
}

void SceneController::ChangeTipText() {
    if (!m_heldTip.empty()) return tipsText->SetText(m_heldTip);
    const auto& tips = MultiLanguageManager::CurrentLanguage() == kPortuguese ? tipTextContent_PT : tipTextContent;
    if (tips.empty()) return;
    // The index starts at -1 and wraps: three tips give 0, 1, 2 and then 0 again. The check also
    // covers a change of language to a shorter list.
    if (tipsIndex < 0 || tipsIndex >= std::ssize(tips)) tipsIndex = 0;
    const std::string& key = tips[tipsIndex++];
    tipsText->SetText(MultiLanguageManager::Translate(key, *TranslationTable::Packaged().Find(key, kEnglish)));
}

void SceneController::LoadScene(const std::string& sceneName) {
    Start(IELoadScene(sceneName));
}

void SceneController::LoadScene(int sceneIndex) {
    LoadScene(Screens::NameAt(sceneIndex));
}

void SceneController::LoadNextScene() {
    LoadScene(Screens::ActiveIndex() + 1);
}

// The name is taken by value because the routine outlives the call: `LoadScene` returns while the
// load is still waiting.
Routine SceneController::IELoadScene(std::string sceneName) {
    const int job = StartNewLoadingJob();
    // Closes the job on whichever way the routine is left. If it is already closed, the report is
    // ignored.
    const Finally closeJob([this, job] { UpdateJobProgress(job, 1); });
    co_await Seconds(kSecondsBeforeLoad);
    const auto load = Screens::LoadAsync(sceneName);
    for (; !load->isDone; co_await NextFrame()) UpdateJobProgress(job, load->progress);
    co_await Seconds(kSecondsAfterLoad);
}

void SceneController::PlayCompanyGameLogo() {
    if (companyGameLogoAnimator) companyGameLogoAnimator->SetTrigger("PlayCompanyGameLogo");
}

}  // namespace Tandrel::App
