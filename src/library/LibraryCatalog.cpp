/*
 * Enters the component types of the home screen and its pop-ups in the catalog that the caller
 * passes in. The work is a run of Add calls whose template arguments are the types themselves, so
 * each type's full header has to be included above. Nothing is created or kept here; the function
 * only hands over types, and the catalog belongs to the caller.
 */
#include "library/LibraryCatalog.h"

#include "library/AutoTextScroller.h"
#include "library/BookShelfIAPBanner.h"
#include "library/BookTitle.h"
#include "library/BouncingCounter.h"
#include "library/CacheBookShelf.h"
#include "library/CacheBookshelfController.h"
#include "library/IOSMarkers.h"
#include "library/PlayerPrefsRecord.h"
#include "library/ScrollRectController.h"
#include "library/ScrollRectEx.h"
#include "library/ScrollingBanner.h"
#include "library/Toast.h"
#include "library/UIBook.h"
#include "library/UIBookBanner.h"
#include "library/UIBookDetails.h"
#include "library/UIBookLibrary.h"
#include "library/UIBookshelf.h"
#include "library/UIChapter.h"
#include "library/UIChapterList.h"
#include "library/UIHome.h"
#include "library/UIHomeBanner.h"
#include "library/UILibrary.h"
#include "library/UILoadingPopup.h"
#include "library/UILoadingProgress.h"
#include "library/UILoadingScreen.h"
#include "library/UIMainScreen.h"
#include "library/UIOfflineBook.h"
#include "library/UIOfflineBookshelf.h"
#include "library/UIPopupInHouseAd.h"
#include "library/UIPopupNoInternet.h"
#include "library/UIPopupRestartBook.h"
#include "library/UIQuickStart.h"
#include "library/UISettingPage.h"
#include "library/UIShopBar.h"
#include "library/UIStoredBook.h"
#include "library/UIStory.h"
#include "library/UIStoryList.h"
#include "library/UIUserID.h"

namespace Tandrel {

// A new component of this folder needs its include above and its name in one of these lists. Plain
// helpers such as StoredSwitch do not derive from Component and are left out.
void AddLibraryTypes(Catalog& catalog) {
    using namespace Library;
    catalog.Add<CacheBookShelf, CacheBookshelfController, UIMainScreen, UIPopupInHouseAd, UISettingPage, UIUserID>();
    catalog.Add<BookShelfIAPBanner, UIBookBanner, UIBookLibrary, UIBookshelf, UIHome, UIHomeBanner, UILibrary,
                UIOfflineBookshelf>();
    // UIContinueBook and UIFavouriteBook have no header under their own names; UIStoredBook.h
    // supplies them.
    catalog.Add<BookTitle, PlayerPrefsRecord, UIBook, UIContinueBook, UIFavouriteBook, UIOfflineBook, UIQuickStart>();
    catalog.Add<UIBookDetails, UIChapter, UIChapterList, UIPopupRestartBook, UIStory, UIStoryList>();
    catalog.Add<UILoadingPopup, UILoadingProgress, UILoadingScreen, UIPopupNoInternet>();
    // The two IOS markers have no members, yet are types of their own and so are listed like the
    // rest.
    catalog.Add<AutoTextScroller, BouncingCounter, IOSDownloadPopup, IOSLoadingAnimation, ScrollingBanner,
                ScrollRectController, ScrollRectEx, Toast, UIShopBar>();
}

}  // namespace Tandrel
