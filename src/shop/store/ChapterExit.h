#pragma once

/// The way from a finished chapter to the home screen, which all of its closing pop-ups share.
namespace Tandrel::Store::ChapterExit {

/// Shows the rate-us pop-up, which then leads home itself. False when this device has been asked before.
bool OfferRatingOnce();

/// Records the chapter as done, and loads the home screen.
void ReturnHome();

}  // namespace Tandrel::Store::ChapterExit
