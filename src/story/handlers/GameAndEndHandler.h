#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Story {

class IconHandler;
class UIPopupEndChapter;
class UIPopupWriterSpeech;

/// The chapter screen's hub of pop-ups. On its first frame it fills the writer's note and reports the chapter's start.
class GameAndEndHandler : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override { instance = this; }
    void OnFirstFrame() override;

    void ShowEndChapter() const;
    void ShowEndChapterRewardBonus() const;
    void ShowNotEnoughGemsUI() const;

    static inline Ref<GameAndEndHandler> instance;
    Ref<Object> uINotEnoughGems;
    Ref<IconHandler> iconHandler;

private:
    void ShowWriteSpeech() const;
    static void CheckBookView();

    Ref<UIPopupWriterSpeech> uIPopupWriterSpeech;
    Ref<UIPopupEndChapter> uIPopupEndChapter;
    Ref<Object> uIPopupRewardBonus;
};

}  // namespace Tandrel::Story
