#include <csignal>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Strings.h"
#include "support/EngineTest.h"
#include "support/LogSyncs.h"
#include "support/PreferencesLock.h"

namespace Tandrel {
namespace {

using Storage = EngineTest;

TEST_F(Storage, PreferencesKeepTheirTypesOverARestart) {
    Preferences::SetInt("whole", -3);
    Preferences::SetFloat("fraction", 2);
    Preferences::SetString("text", "12");
    Preferences::SetInt("gone", 1);
    Step();
    Preferences::DeleteKey("gone");
    Restart();

    EXPECT_EQ(Preferences::GetInt("whole"), -3);
    EXPECT_EQ(Preferences::GetFloat("fraction"), 2);
    EXPECT_EQ(Preferences::GetString("text"), "12");
    EXPECT_EQ(Preferences::GetInt("text", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(Storage, SuddenDeathLosesAtMostTheRunningFrame) {
    Quit();
    const auto dieInTheSecondFrame = [this] {
        Start();
        Preferences::SetInt("line", 1);
        Step();
        Preferences::SetInt("line", 2);
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(dieInTheSecondFrame(), testing::KilledBySignal(SIGKILL), "");
    Start();
    EXPECT_EQ(Preferences::GetInt("line"), 1);
}

TEST_F(Storage, ACheckedSaveThatDoesNotReachTheDiskUndoesWhatItChanged) {
    Preferences::SetString("kept", "before");
    Preferences::SetInt("touched", 1);
    Step();
    Preferences::SetString("unsaved", "other");
    {
        const PreferencesLock lock(m_dataFolder.Path());
        EXPECT_FALSE(Preferences::SaveChecked([] {
            Preferences::SetInt("touched", 2);
            Preferences::SetString("new", "x");
            Preferences::DeleteKey("kept");
        }));
        EXPECT_EQ(Preferences::GetInt("touched"), 1);
        EXPECT_FALSE(Preferences::HasKey("new"));
        EXPECT_EQ(Preferences::GetString("kept"), "before");
        // What was unsaved before it stays, for the next save.
        EXPECT_EQ(Preferences::GetString("unsaved"), "other");
    }
    EXPECT_TRUE(Preferences::SaveChecked([] { Preferences::SetInt("touched", 3); }));
    Restart();
    EXPECT_EQ(Preferences::GetInt("touched"), 3);
    EXPECT_EQ(Preferences::GetString("unsaved"), "other");
    EXPECT_EQ(Preferences::GetString("kept"), "before");
    EXPECT_FALSE(Preferences::HasKey("new"));
}

TEST_F(Storage, OnlyACheckedSaveWaitsForTheDiskAndItWaitsEvenWithNothingNewToWrite) {
    Quit();
    const LogSyncs syncs;
    Start();
    int seen = 0;
    const auto newSyncs = [&] { return syncs.Count() - std::exchange(seen, syncs.Count()); };
    // The first commit since the store was opened syncs the new log's header, whatever the save.
    Preferences::SetInt("first", 1);
    Step();
    newSyncs();

    Preferences::SetInt("frame", 1);
    Step();
    EXPECT_EQ(newSyncs(), 0) << "a frame's save";
    EXPECT_TRUE(Preferences::SaveChecked([] { Preferences::SetInt("checked", 1); }));
    EXPECT_GE(newSyncs(), 1) << "a checked save";
    Preferences::SetInt("frame", 2);
    Step();
    EXPECT_EQ(newSyncs(), 0) << "a frame's save after a checked one";
    EXPECT_TRUE(Preferences::SaveChecked([] { Preferences::SetInt("frame", 2); }));
    EXPECT_GE(newSyncs(), 1) << "a checked save that finds what it guards written by a frame's save";
    Quit();
}

TEST_F(Storage, ADiskThatRefusesSyncsFailsACheckedSaveAndADeathThenFindsItWholeOrNotAtAll) {
    Quit();
    LogSyncs disk;
    const struct {
        const char* what;
        bool isWrittenOver;
        bool isFound;
    } kCases[] = {
        // The failed commit is whole in the log, as the system holds it, and the next launch reads it from there.
        {"dying right after it", false, true},
        // The next commit starts where the failed one did, and writes over it.
        {"dying after a frame's save", true, false},
    };
    for (const auto& [what, isWrittenOver, isFound] : kCases) {
        SCOPED_TRACE(what);
        Start();
        Preferences::DeleteAll();
        Preferences::SetString("doubt", "key");
        Quit();
        // Nothing else may hold the store open: its last close would tidy the log away.
        const auto failAndDie = [&] {
            Start();
            // The first commit since the store was opened writes the log's header, and syncs it in any save.
            Preferences::SetInt("frame", 0);
            Step();
            disk.Set(LogSyncs::Disk::RefusingSyncs);
            Preferences::SetInt("frame", 1);
            Step();
            const bool isSaved = Preferences::SaveChecked([] {
                Preferences::SetString("credit", "gem");
                Preferences::DeleteKey("doubt");
            });
            if (isWrittenOver) {
                Preferences::SetInt("frame", 2);
                Step();
            }
            if (isSaved || Preferences::HasKey("credit") || !Preferences::HasKey("doubt")) std::exit(1);
            if (disk.IsLogEndUnsynced() == isWrittenOver) std::exit(2);
            std::raise(SIGKILL);
        };
        EXPECT_EXIT(failAndDie(), testing::KilledBySignal(SIGKILL), "");
        Start();
        EXPECT_EQ(Preferences::GetInt("frame"), isWrittenOver ? 2 : 1) << "a frame's save goes on";
        EXPECT_EQ(Preferences::HasKey("credit"), isFound);
        EXPECT_EQ(Preferences::HasKey("doubt"), !isFound);
        Quit();
    }
}

TEST_F(Storage, ADamagedPreferenceFileIsSetAside) {
    Quit();
    const std::string garbage(5000, 'x');
    Files::WriteWhole(m_dataFolder.Path() / "preferences.db", garbage);
    Start();
    Preferences::SetInt("fresh", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
    EXPECT_EQ(Files::Read(m_dataFolder.Path() / "preferences.db.damaged"), garbage);
}

TEST_F(Storage, SecretsAreNotStoredInTheClearAndTamperingShows) {
    ProtectedStorage::Set("token", "open-sesame");
    Restart();
    EXPECT_EQ(ProtectedStorage::Get("token"), "open-sesame");

    const auto file = m_dataFolder.Path() / "protected/token.secret";
    std::string sealed = Files::Read(file).value();
    EXPECT_FALSE(Contains(sealed, "sesame"));
    sealed.back() ^= 1;
    Files::WriteWhole(file, sealed);
    EXPECT_EQ(ProtectedStorage::Get("token"), std::nullopt);
}

TEST_F(Storage, AKeyFileIsNeverWrittenOverAndOnlyAMissingKeyOrABrokenSealMakesASecretUnreadable) {
    ProtectedStorage::Set("token", "open-sesame");
    const auto key = m_dataFolder.Path() / "protected/key";
    const std::string goodKey = Files::Read(key).value();

    // A key file that cannot be read keeps what it is and lets nothing be written under a new key.
    std::filesystem::remove(key);
    std::filesystem::create_directory(key);
    EXPECT_ANY_THROW(ProtectedStorage::Get("token"));
    EXPECT_ANY_THROW(ProtectedStorage::Set("other", "x"));
    std::filesystem::remove(key);
    // One that is read and is no key opens no seal: it is moved aside as it is, and new secrets get a new key.
    Files::WriteWhole(key, "short");
    EXPECT_EQ(ProtectedStorage::Get("token"), std::nullopt);
    ProtectedStorage::Set("other", "x");
    EXPECT_EQ(ProtectedStorage::Get("other"), "x");
    std::vector<std::string> damaged;
    for (const auto& entry : std::filesystem::directory_iterator(key.parent_path())) {
        if (entry.path().extension() == ".damaged") damaged.push_back(Files::Read(entry.path()).value());
    }
    EXPECT_THAT(damaged, testing::ElementsAre("short"));
    Files::WriteWhole(key, goodKey);
    EXPECT_EQ(ProtectedStorage::Get("token"), "open-sesame");

    // A secret that is there and cannot be read says nothing of it.
    const auto file = m_dataFolder.Path() / "protected/token.secret";
    const std::string sealed = Files::Read(file).value();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_ANY_THROW(ProtectedStorage::Get("token"));
    std::filesystem::remove(file);
    EXPECT_EQ(ProtectedStorage::Get("token"), std::nullopt) << "never stored";

    // Without its key file, a secret is lost; the next is stored under a new key.
    Files::WriteWhole(file, sealed);
    std::filesystem::remove(key);
    EXPECT_EQ(ProtectedStorage::Get("token"), std::nullopt);
    ProtectedStorage::Set("other", "x");
    EXPECT_EQ(ProtectedStorage::Get("other"), "x");
}

TEST(Files, APathNeverLeavesItsFolder) {
    for (const char* path : {"", ".", "a/..", "../b", "a/../../b", "/etc/passwd"}) {
        EXPECT_EQ(Files::Inside("/data", path), std::nullopt) << path;
    }
    EXPECT_EQ(Files::Inside("/data", "a/../b/c"), "/data/b/c");
}

}  // namespace
}  // namespace Tandrel
