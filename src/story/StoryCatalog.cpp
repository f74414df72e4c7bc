/*
 * Names the story's handlers and windows to the catalog that the caller passes in. It keeps no
 * state and creates none of them itself; the types are handed over purely as template arguments,
 * in groups.
 */
#include "story/StoryCatalog.h"

#include "story/handlers/BackgroundHandler.h"
#include "story/handlers/BgmHandler.h"
#include "story/handlers/CameraHandler.h"
#include "story/handlers/CharacterStyleHandler.h"
#include "story/handlers/CharactersHandler.h"
#include "story/handlers/ChoiceHandler.h"
#include "story/handlers/ComicTextBoxHandler.h"
#include "story/handlers/DebugWindow.h"
#include "story/handlers/DialogHandler.h"
#include "story/handlers/FadingSource.h"
#include "story/handlers/FlagHandler.h"
#include "story/handlers/GameAndEndHandler.h"
#include "story/handlers/HeadPhoneTextBoxHandler.h"
#include "story/handlers/IconHandler.h"
#include "story/handlers/MessengerHandler.h"
#include "story/handlers/ParticleVfxHandler.h"
#include "story/handlers/PhoneCallHandler.h"
#include "story/handlers/PrologueHandler.h"
#include "story/handlers/RequisiteHandler.h"
#include "story/handlers/SfxHandler.h"
#include "story/handlers/StyleJumperHandler.h"
#include "story/handlers/TimingHandler.h"
#include "story/handlers/TipsHandler.h"
#include "story/handlers/VfxHandler.h"
#include "story/player/StoryHandler.h"
#include "story/ui/DebugSkipBtn.h"
#include "story/ui/UICharDialogWindow.h"
#include "story/ui/UICharacterStyleWindow.h"
#include "story/ui/UIChoice.h"
#include "story/ui/UIChoiceWindow.h"
#include "story/ui/UIDebugWindow.h"
#include "story/ui/UIDialogWindow.h"
#include "story/ui/UIEnterName.h"
#include "story/ui/UIGameSettingPage.h"
#include "story/ui/UIJumpEffect.h"
#include "story/ui/UIMessenger.h"
#include "story/ui/UIMessengerChoice.h"
#include "story/ui/UIMsgDialog.h"
#include "story/ui/UINarratorDialogWindow.h"
#include "story/ui/UIPhoneCall.h"
#include "story/ui/UIPopupEndChapter.h"
#include "story/ui/UIPopupWriterSpeech.h"

namespace Tandrel {

// The using directive stays inside the function, so that the names of Story do not spill into the
// rest of Tandrel.
void AddStoryTypes(Catalog& catalog) {
    using namespace Story;

    // StoryHandler is the hub of this list: the background, music and camera handlers subscribe to
    // it for the lines of the script.
    catalog.Add<StoryHandler, ChoiceHandler, DebugWindow, DialogHandler, FlagHandler, GameAndEndHandler>();
    catalog.Add<MessengerHandler, PhoneCallHandler, StyleJumperHandler, TimingHandler>();
    catalog.Add<UICharDialogWindow, UIDialogWindow, UINarratorDialogWindow, UIChoice, UIChoiceWindow>();
    catalog.Add<UIJumpEffect, UIMessenger, UIMessengerChoice, UIMsgDialog, UIPhoneCall, UIEnterName>();
    catalog.Add<DebugSkipBtn, UIDebugWindow, UIGameSettingPage, UIPopupEndChapter, UIPopupWriterSpeech>();

    // BackgroundHandler and BgmHandler share the base AddressableAssetHandler, which is not
    // listed, as it is an abstract template. Their records, Background and Bgm, are not listed
    // either, since the base makes them with make_shared.
    catalog.Add<BackgroundHandler, BgmHandler, IconHandler, RequisiteHandler, SfxHandler, VfxHandler>();
    catalog.Add<CharactersHandler, CharacterStyleHandler, UICharacterStyleWindow>();
    // CameraHandler subscribes to events of the background, requisite and effects handlers and of
    // two dialog windows, so it depends on those entries. FadingSource is the type that BgmHandler
    // binds as its audio source.
    catalog.Add<CameraHandler, FadingSource, ParticleVfxHandler>();
    catalog.Add<ComicTextBoxHandler, HeadPhoneTextBoxHandler, PrologueHandler, TipsHandler>();
}

}  // namespace Tandrel
