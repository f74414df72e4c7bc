// Feeds libFuzzer's input to the reader of outside data that VELVETINE_FUZZ names. An error that is thrown is a proper
// answer to bad input; a crash, a hang or a sanitizer's report is a find.

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/account/User.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "core/app/TranslationTable.h"
#include "core/content/Book.h"
#include "core/content/Chapter.h"
#include "drive/Reader.h"
#include "drive/TemporaryFolder.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/io/BundleArchive.h"
#include "engine/io/BundleCatalogue.h"
#include "engine/io/Files.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Template.h"
#include "engine/text/ShapedText.h"
#include "engine/ui/Text.h"
#include "story/player/ChapterScreen.h"

namespace Tandrel {
namespace {

namespace fs = std::filesystem;

constexpr auto kBook = "Offline1";
constexpr int kTapsPerScript = 80;
constexpr float kTimeScale = 100;

/// One game on its home screen, whose first built-in book can be written to. It serves every input of the process.
struct Phone {
    Phone() {
        fs::copy(Resources::PathOf(""), resources, fs::copy_options::recursive);
        Resources::SetFolder(resources);
        Preferences::SetInt("ISFIRSTPLAY", 1);
        reader.LaunchToHome();
        Clock::SetTimeScale(kTimeScale);
    }

    void Replace(const std::string& file, const std::string& bytes) const {
        Files::WriteWhole(resources / file, bytes);
    }
    void Draw() { Drawable::DrawAll(list); }

    TemporaryFolder folder;
    fs::path resources = folder.Path() / "resources";
    Drive::Driver driver{{.dataFolder = folder.Path()}};
    Drive::Reader reader{driver};
    DrawList list;
};

Phone* phone = nullptr;

template <class Step>
void Try(Step step) {
    try {
        step();
    } catch (const std::exception&) {
        return;
    }
}

void PlayScript(const std::string& input) {
    phone->Replace(std::string(kBook) + "/1.json", input);
    App::SystemController::instance->AssignBookID(kBook);
    App::SystemController::instance->AssignChapterID(1);
    Story::OpenChapterScreen(kBook, nullptr);
    phone->reader.AwaitScreen(App::kChapterScreen);
    for (int tap = 0; tap < kTapsPerScript; ++tap) phone->reader.TapOn();
    phone->Draw();
}

void ShowRichText(const std::string& input) {
    static const auto label =
        Template::Parse(R"(<Canvas><Text width="400" height="200"/></Canvas>)", "label").Instantiate<Text>();
    label->SetText(input);
    label->Owner().Parent()->GetComponent<Drawable>()->Draw(phone->list);
    phone->list.Reset({1080, 1920});
}

/// The first byte picks a font. Each three bytes after it are a letter: 21 bits of its character, folded onto the
/// scalar values, and one bit each for bold, italic and a size of its own.
void ShapeLetters(const std::string& input) {
    static constexpr const char* kFonts[] = {"sans", "medium", "semibold", "bold", "serif", "script"};
    if (input.empty()) return;
    const Font& font = *Font::Find(kFonts[static_cast<std::uint8_t>(input[0]) % std::size(kFonts)]);
    std::vector<RichText::Letter> letters;
    for (std::size_t at = 1; at + 3 <= input.size(); at += 3) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(input[at + i]); };
        char32_t codePoint = byte(0) | byte(1) << 8 | (byte(2) & 0x1F) << 16;
        if (codePoint > 0x10FFFF) codePoint -= 0x110000;
        if (codePoint >= 0xD800 && codePoint < 0xE000) codePoint ^= 0x800;
        letters.push_back({codePoint, (byte(2) & 0x20) != 0, (byte(2) & 0x40) != 0, byte(2) & 0x80 ? 24.f : 0});
    }
    const ShapedText text(letters, font, 40);
    for (const float width : {0.f, 300.f, 880.f, 1e9f}) {
        std::vector<ShapedText::Line> lines = text.BreakLines(width);
        text.Shorten(lines.front(), lines.front().width / 2);
    }
}

void ReadTranslations(const std::string& input) {
    App::TranslationTable(input).Find("Start_Btn", 2);
}

void ReadReply(const std::string& input) {
    Try([&] { JsonReader::Parse<std::shared_ptr<Account::User>>(input); });
    Try([&] { JsonReader::Parse<std::shared_ptr<Account::WalletAmount>>(input); });
    Try([&] { JsonReader::Parse<std::vector<std::shared_ptr<Content::Book>>>(input); });
    Try([&] { JsonReader::Parse<std::vector<std::shared_ptr<Content::Chapter>>>(input); });
    Try([&] { BundleCatalogue::Parse(input); });
}

void OpenBundle(const std::string& input) {
    Try([&] {
        const auto bundle = std::make_shared<BundleArchive>("fuzzed", input);
        bundle->Read("MiscData.json");
        if (const SpritePtr picture = Sprite::Load(bundle, "gem")) picture->Pixels();
    });
}

void AnimateSkeleton(const std::string& input) {
    static const auto figure = Object::Create("figure").AddComponent<SkeletonAnimation>();
    phone->Replace("Fallback/Character/skeleton.json", input);
    Try([] {
        figure->Initialize(SkeletonData::Load(Resources::Source(), "Fallback/Character"));
        figure->GetSkeleton().SetSkin("clothes2");
        figure->SetAnimationName("happy");
        for (const float seconds : {0.f, 0.1f, 7.f}) figure->Advance(seconds);
        figure->Draw(phone->list);
    });
    phone->list.Reset({1080, 1920});
}

const std::map<std::string, void (*)(const std::string&)> kTargets{
    {"script", PlayScript}, {"text", ShowRichText}, {"letters", ShapeLetters},    {"translations", ReadTranslations},
    {"reply", ReadReply},   {"bundle", OpenBundle}, {"skeleton", AnimateSkeleton}};

}  // namespace
}  // namespace Tandrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using Tandrel::phone;
    phone = new Tandrel::Phone;
    // The game is still running when libFuzzer exits, so the statics under it must not be taken down.
    std::atexit([] {
        std::filesystem::remove_all(phone->folder.Path());
        std::_Exit(EXIT_SUCCESS);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
    const char* name = std::getenv("VELVETINE_FUZZ");
    Tandrel::kTargets.at(name ? name : "text")({bytes, size});
    Tandrel::phone->driver.TakeLog();
    return 0;
}
