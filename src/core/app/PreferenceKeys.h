#pragma once

#include <string>
#include <string_view>

/// The preference keys of the core services.
namespace Tandrel::App::Keys {

inline constexpr std::string_view kLanguageIndex = "LanguageIndex";
inline constexpr std::string_view kSelectedLanguage = "SelectedLanguage";
inline constexpr std::string_view kIsBgmOn = "isBgmOn";
inline constexpr std::string_view kIsSfxOn = "isSfxOn";
inline constexpr std::string_view kCacheDate = "CACHE_DATE";
inline constexpr std::string_view kBundleBooks = "AddressRecord_BookCount";
/// Stored once the first run is over; its presence counts, not its value.
inline constexpr std::string_view kIsFirstPlay = "ISFIRSTPLAY";
inline constexpr std::string_view kFinishChapter1Once = "FinishChapter1Once";
/// The settings pages' switches, and whether their defaults have been stored.
inline constexpr std::string_view kEnableMusic = "EnableMusic";
inline constexpr std::string_view kEnableSound = "EnableSound";
inline constexpr std::string_view kSoundSettingAwake = "SoundSettingAwake";
/// 1 once the account has been linked to a provider.
inline constexpr std::string_view kIsRegister = "ISREGISTER";
/// The settings page's switches of the links that this device made, 1 linked and 0 unlinked.
inline constexpr std::string_view kLoginFacebook = "LoginFacebook";
inline constexpr std::string_view kLoginGoogle = "LoginGoogle";
inline constexpr std::string_view kLoginApple = "LoginApple";

inline std::string BundleRecord(const std::string& bookId) {
    return "AddressRecord_" + bookId;
}

/// The chapter that a book continues with.
inline std::string ChapterIndex(const std::string& bookId) {
    return bookId + "_ChapterIndex";
}

/// The line that a chapter has reached.
inline std::string PlotOfChapter(const std::string& bookId, int chapter) {
    return bookId + "_Plot_Chapter_" + std::to_string(chapter);
}

/// There from the moment that a chapter's ticket is confirmed until the chapter is finished or restarted.
inline std::string PaidChapter(const std::string& bookId, int chapter) {
    return bookId + "_Ticket_Chapter_" + std::to_string(chapter);
}

/// The idempotency key of a change of the wallet, a payment or a credit, that was sent and has not been confirmed.
inline std::string PaymentInDoubt(const std::string& purpose) {
    return "PaymentInDoubt_" + purpose;
}

/// The purpose of the first run's cut of a new guest's wallet, of which a `PaymentInDoubt` is kept.
inline std::string FirstRunCut(std::string_view currency, const std::string& playerId) {
    return "FirstRunCut_" + std::string(currency) + "_" + playerId;
}

}  // namespace Tandrel::App::Keys
