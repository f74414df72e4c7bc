/*
 * Tracks which books were started and which cached files belong to them, and deletes the files of
 * the oldest. Two kinds of list are kept in the preferences: the book ids, and one list of path
 * fragments for each book. A book is first made current, then moved to the end of the ids; its
 * fragments are gathered and saved, and only then is the oldest book cleared.
 */
#include "core/files/AddressDeleteManager.h"

#include <algorithm>

#include "core/app/PreferenceKeys.h"
#include "engine/io/Application.h"
#include "engine/io/AssetDelivery.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Files {
namespace {

constexpr std::size_t kBooksKept = 2;

// Empty text is handled apart, since cutting it would give a list with one empty entry.
std::vector<std::string> ReadList(std::string_view key) {
    const std::string text = Preferences::GetString(key);
    return text.empty() ? std::vector<std::string>() : Split(text, ':');
}

// The colon is the separator, so an entry that contains one would come back as two.
void StoreList(std::string_view key, const std::vector<std::string>& list) {
    Preferences::SetString(key, Join(list, ":"));
}

// Gathers all the paths first, so that no file is deleted while the folder is being walked. An
// error ends the walk and does not throw.
std::vector<std::filesystem::path> CachedFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(AssetDelivery::CacheFolder(), error), end; entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error)) files.push_back(entry->path());
    }
    return files;
}

}  // namespace

void AddressDeleteManager::OnCreate() {
    ClaimInstance();
}

void AddressDeleteManager::OnFirstFrame() {
    InitAddressBookStore();
}

// This must run before a book is added: until then the list is empty, and saving it would
// overwrite the stored ids.
void AddressDeleteManager::InitAddressBookStore() {
    m_addressBookStore = ReadList(App::Keys::kBundleBooks);
}

void AddressDeleteManager::InitNowAddressRecordData(const std::string& bookID, int /*chapterIndex*/) {
    m_nowBookID = bookID;
    m_nowStoreAddressRecord = ReadList(App::Keys::BundleRecord(bookID));
}

// With A, B stored, starting A again gives B, A: the id moves to the newest place and never
// appears twice.
void AddressDeleteManager::AddNewAddressBookStore() {
    std::erase(m_addressBookStore, m_nowBookID);
    m_addressBookStore.push_back(m_nowBookID);
    SaveAddressBookStore();
}

void AddressDeleteManager::AddNewAddressRecordData(const std::string& addressRecord) {
    const auto covers = [&](const std::string& entry) { return Contains(entry, addressRecord); };
    if (std::none_of(m_nowStoreAddressRecord.begin(), m_nowStoreAddressRecord.end(), covers)) {
        m_nowStoreAddressRecord.push_back(addressRecord);
    }
}

// The key comes from the current book, so save before another book is made current.
void AddressDeleteManager::SaveAddressRecordData() const {
    StoreList(App::Keys::BundleRecord(m_nowBookID), m_nowStoreAddressRecord);
}

// With A, B, C stored, the files and fragments of A go and B, C remain. A call clears one book at
// most.
void AddressDeleteManager::ClearOldAddressRecordData() {
    if (m_addressBookStore.size() <= kBooksKept) return;
    const std::string recordKey = App::Keys::BundleRecord(m_addressBookStore.front());
    for (const std::string& fragment : ReadList(recordKey)) DeleteFile(fragment);
    StoreList(recordKey, {});
    m_addressBookStore.erase(m_addressBookStore.begin());
    SaveAddressBookStore();
}

void AddressDeleteManager::SaveAddressBookStore() const {
    StoreList(App::Keys::kBundleBooks, m_addressBookStore);
}

void AddressDeleteManager::DeleteFile(const std::string& matchName) {
    // Every path contains the empty string, so without this check an empty fragment would match
    // the whole cache.
    if (matchName.empty() || Application::CurrentPlatform() != Application::Platform::Android) return;
    const auto files = CachedFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!Contains(files[i].native(), matchName)) continue;
        Log::Error("_allPath2[{}] : {}", i, files[i].native());
        std::error_code ignored;
        std::filesystem::remove(files[i], ignored);
    }
}

}  // namespace Tandrel::Files
