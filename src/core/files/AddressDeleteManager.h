#pragma once

#include <string>
#include <vector>

#include "core/utility/PlacedService.h"

namespace Tandrel::Files {

/// Keeps the bundle cache down to the two books last started. It remembers, for each book, the fragments by which its
/// bundle files are found. It lives for the whole run.
class AddressDeleteManager : public PlacedService<AddressDeleteManager> {
public:
    void OnCreate() override;
    void OnFirstFrame() override;

    void InitAddressBookStore();
    /// Makes a book the current one, when its details open.
    void InitNowAddressRecordData(const std::string& bookID, int chapterIndex);

    /// A chapter's start calls this, has its downloads add their fragments, saves those, and clears the oldest book.
    void AddNewAddressBookStore();
    void AddNewAddressRecordData(const std::string& addressRecord);
    void SaveAddressRecordData() const;
    void ClearOldAddressRecordData();

    void SaveAddressBookStore() const;
    /// Deletes the cached bundle files whose path contains the fragment; for an empty one, none.
    static void DeleteFile(const std::string& matchName);

private:
    std::string m_nowBookID;
    std::vector<std::string> m_nowStoreAddressRecord;
    /// Book ids, oldest first.
    std::vector<std::string> m_addressBookStore;
};

}  // namespace Tandrel::Files
