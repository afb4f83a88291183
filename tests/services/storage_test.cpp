/*
 * Exercises the key-value boxes and plain text files of the storage on a real file system: what
 * survives a restart, and what happens when a file is damaged, too large, in the wrong place or
 * cannot be written. A typical test prepares a temporary folder, opens a Storage whose report
 * callback collects messages, and checks the values, the messages and the files left behind. A
 * restart is played by building another Storage on the same folder. Defaults are written after a
 * box is opened, so loaded values win over them. Cases that depend on permissions go through
 * `asPlainUser`, which may run them in a child process.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/storage/atomic_file.h"
#include "temp_dir.h"

namespace {

using engine::storage::Storage;
using engine::storage::StorageConfig;
using engine::storage::Value;
using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;

// The folder and message list shared by the runs within one test. Calling `config()` again gives
// the same folder and the same list, so messages add up across runs. The callback captures `this`,
// so the fixture must outlive the storages made from it.
struct Fixture {
    TempDir dir;
    std::vector<std::string> messages;
    StorageConfig config() {
        StorageConfig c;
        c.dataDir = dir.path();
        // Text files go here, apart from the boxes, which lie directly in the data folder.
        c.documentsDir = dir.path() / "documents";
        c.report = [this](const std::string& m) { messages.push_back(m); };
        return c;
    }
};

// The defaults the game's start-up writes, in a shortened form.
void storeDefaults(engine::storage::Box& box) {
    // Fills in just the keys the box lacks, so it has to run after the box is opened: a saved 16
    // stays 16, a missing key becomes 9. The default also tells the box which kind of value the
    // key should hold.
    box.storeIfAbsent("numberofpieces", 9);
    box.storeIfAbsent("backhelp", true);
    box.storeIfAbsent("name", "pellimore");
}

TEST(Storage, BoxRoundTripsAcrossTwoRuns) {
    Fixture f;
    {
        // Lives in its own scope, so it is gone before the second run reads the file.
        Storage first(f.config());
        auto& box = first.box("settings");
        storeDefaults(box);
        box.store("numberofpieces", 16);
        box.store("outline", false);
        // The fraction .5 is exact in binary, so the value can be compared for equality after its
        // trip through text.
        box.store("puzzleplace", -412.5);
        box.store("title", "Pingüino 企鹅");
        EXPECT_TRUE(box.save());
        EXPECT_EQ(&box, &first.box("settings")) << "a box is opened once per name";
    }
    Storage second(f.config());
    auto& box = second.box("settings");
    storeDefaults(box);  // present keys keep their saved values
    EXPECT_EQ(box.retrieve("numberofpieces"), Value(16));
    EXPECT_EQ(box.retrieve("backhelp"), Value(true));
    EXPECT_EQ(box.retrieve("outline"), Value(false));
    EXPECT_EQ(box.retrieve("puzzleplace"), Value(-412.5));
    EXPECT_EQ(box.retrieve("title"), Value("Pingüino 企鹅"));
    EXPECT_EQ(box.retrieve("missing"), std::nullopt);
    EXPECT_TRUE(f.messages.empty());
    // A save goes through this temporary file, which must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "settings.json.tmp"));
}

struct DamagedCase {
    const char* name;
    // A std::string rather than a char pointer, because one case contains a NUL byte, which would
    // cut a C string short.
    std::string content;
    bool wholeFile;  // the whole file is set aside at load, rather than one key at its default
};

class DamagedBox : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedBox, StartsFromDefaultsKeepsTheFileAndSaysSoOnce) {
    const auto& c = GetParam();
    Fixture f;
    writeFile(f.dir.path() / "settings.json", c.content);
    Storage storage(f.config());
    auto& box = storage.box("settings");
    // Has to come before the message count is checked. Text under "numberofpieces" is a legal
    // value as such, and it proves wrong only against the number given as default here.
    storeDefaults(box);

    EXPECT_EQ(box.retrieve("numberofpieces"), Value(9));
    EXPECT_EQ(box.retrieve("backhelp"), Value(true));
    EXPECT_EQ(box.retrieve("name"), Value("pellimore"));
    // Exactly one message per damaged file, whether the fault shows at load or when a default is
    // stored.
    ASSERT_EQ(f.messages.size(), 1u) << c.name;
    EXPECT_NE(f.messages[0].find("settings"), std::string::npos) << f.messages[0];

    const auto aside = f.dir.path() / "settings.damaged.json";
    EXPECT_EQ(box.keptAside(), aside);
    EXPECT_EQ(readFile(aside), c.content) << "the damaged file is kept as it was";
    // A file that cannot be used as a whole is moved, so its old name is free. With one bad key
    // the original stays in place and the kept file is a copy.
    EXPECT_EQ(std::filesystem::exists(f.dir.path() / "settings.json"), !c.wholeFile);

    ASSERT_TRUE(box.save());
    // Reports into the same list, so a count that is still 1 means the second load had nothing to
    // say.
    Storage again(f.config());
    EXPECT_EQ(again.box("settings").retrieve("numberofpieces"), Value(9));
    EXPECT_EQ(f.messages.size(), 1u) << "the repaired box loads silently";
}

// The last case is valid JSON and fails by size alone: 22 bytes of text plus 65536 spaces make
// 65558, over the 65536 limit. The binary case passes its length of 11 explicitly, since the
// literal has a NUL inside.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBox,
    ::testing::Values(DamagedCase{"empty", "", true},
                      DamagedCase{"truncated", R"({"numberofpieces": 12, "backh)", true},
                      DamagedCase{"not_an_object", R"([9, true])", true},
                      DamagedCase{"nested_value", R"({"numberofpieces": {"n": 12}})", false},
                      DamagedCase{"null_value", R"({"backhelp": null})", false},
                      DamagedCase{"binary_junk", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11),
                                  true},
                      DamagedCase{"text_where_number",
                                  R"({"numberofpieces": "twelve", "backhelp": true})", false},
                      DamagedCase{"number_where_boolean", R"({"backhelp": 1})", false},
                      DamagedCase{"larger_than_the_limit",
                                  R"({"numberofpieces": 12})" + std::string(64 * 1024, ' '), true}),
    [](const auto& info) { return std::string(info.param.name); });

// One key holding what a box cannot keep, or a value of the wrong kind, loses only itself; its
// sound neighbours keep their values, and the file as it was is set aside once.
struct BadKeyCase {
    const char* name;
    // The test expects fixed values for the sound keys, so a new case must keep 16, false and
    // "zindle" for the keys it does not spoil.
    const char* file;
    // Must be "numberofpieces" or "backhelp": the test works out the expected values from these
    // two.
    const char* badKey;
};

class OneBadKey : public ::testing::TestWithParam<BadKeyCase> {};

TEST_P(OneBadKey, LosesOnlyItsOwnValue) {
    const auto& c = GetParam();
    Fixture f;
    writeFile(f.dir.path() / "settings.json", c.file);
    Storage storage(f.config());
    auto& box = storage.box("settings");
    storeDefaults(box);

    // The string_view makes this a comparison of characters, not of pointers. If the pieces are
    // bad, they fall back to 9 and "backhelp" keeps the file's false. Otherwise the pieces keep 16
    // and "backhelp" falls back to true. The file's values differ from the defaults, so the two
    // outcomes cannot be confused.
    const bool badPieces = std::string_view(c.badKey) == "numberofpieces";
    EXPECT_EQ(box.retrieve("numberofpieces"), Value(badPieces ? 9 : 16));
    EXPECT_EQ(box.retrieve("backhelp"), Value(badPieces ? false : true));
    EXPECT_EQ(box.retrieve("name"), Value("zindle")) << "the untouched key keeps its value";
    ASSERT_EQ(f.messages.size(), 1u);
    // The message names the key, not just the box.
    EXPECT_NE(f.messages[0].find(c.badKey), std::string::npos) << f.messages[0];

    EXPECT_EQ(box.keptAside(), f.dir.path() / "settings.damaged.json");
    EXPECT_EQ(readFile(box.keptAside()), c.file);
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "settings.damaged-2.json"))
        << "set aside once";
    ASSERT_TRUE(box.save());
    Storage again(f.config());
    EXPECT_EQ(again.box("settings").retrieve("name"), Value("zindle"));
    // The save has replaced the bad value, so the next load has no reason to set anything aside.
    EXPECT_TRUE(again.box("settings").keptAside().empty());
    EXPECT_EQ(f.messages.size(), 1u);
}

// Null, an array and an object are things a box cannot hold at all. The last two cases are values
// it can hold, but of another kind than the key's default.
INSTANTIATE_TEST_SUITE_P(
    Values, OneBadKey,
    ::testing::Values(
        BadKeyCase{"null", R"({"numberofpieces": null, "backhelp": false, "name": "zindle"})",
                   "numberofpieces"},
        BadKeyCase{"array", R"({"numberofpieces": [16], "backhelp": false, "name": "zindle"})",
                   "numberofpieces"},
        BadKeyCase{"object",
                   R"({"numberofpieces": {"n": 16}, "backhelp": false, "name": "zindle"})",
                   "numberofpieces"},
        BadKeyCase{"text_for_a_number",
                   R"({"numberofpieces": "abc", "backhelp": false, "name": "zindle"})",
                   "numberofpieces"},
        BadKeyCase{"number_for_a_switch",
                   R"({"numberofpieces": 16, "backhelp": 1, "name": "zindle"})", "backhelp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Storage, StoredFilesAreReadUpToTheLimit) {
    const std::string head = R"({"numberofpieces": 12})";
    // Trailing spaces leave the JSON valid, so size is the only difference between the two rounds.
    // `size` must not be less than the length of `head`, or the unsigned subtraction wraps.
    const auto padded = [&](std::size_t size) {
        return head + std::string(size - head.size(), ' ');
    };
    // The last size that fits, 65536, and the first that does not, 65537.
    for (const std::size_t size : {std::size_t(64 * 1024), std::size_t(64 * 1024 + 1)}) {
        SCOPED_TRACE(size);
        const bool fits = size <= 64 * 1024;
        Fixture g;
        writeFile(g.dir.path() / "settings.json", padded(size));
        // Nothing has been written through the storage yet, so the test makes the documents folder
        // itself.
        std::filesystem::create_directories(g.dir.path() / "documents");
        // One digit and size - 1 spaces, so the text file has exactly the same size as the box
        // file.
        writeFile(g.dir.path() / "documents" / "rating.data", "2" + std::string(size - 1, ' '));
        Storage storage(g.config());
        auto& box = storage.box("settings");
        box.storeIfAbsent("numberofpieces", 9);
        EXPECT_EQ(box.retrieve("numberofpieces"), Value(fits ? 12 : 9));
        // An oversized box is set aside like a damaged one.
        EXPECT_EQ(box.keptAside().empty(), fits);
        const auto rating = storage.readText("rating.data");
        EXPECT_EQ(rating.text.has_value(), fits);
        // The result tells a file that is too large from other failures, such as a missing file.
        EXPECT_EQ(rating.tooLarge, !fits);
        if (fits) {
            EXPECT_EQ(rating.text->size(), size);
        }
        // Faults about a file of 65537 bytes must not quote it in full.
        for (const auto& m : g.messages) EXPECT_LT(m.size(), 300u) << m;
    }
}

TEST(Storage, FaultMessagesQuoteAShortEscapedPrefix) {
    using engine::storage::quotedPrefix;
    EXPECT_EQ(quotedPrefix("10"), "10");
    // The length 7 keeps the trailing NUL in the input. Bytes that cannot be printed become \x and
    // two hex digits.
    EXPECT_EQ(quotedPrefix(std::string("\x89PNG\r\n\0", 7)), "\\x89PNG\\x0d\\x0a\\x00");
    // The second argument limits the prefix: of 1000 characters, 8 are kept, and the dots show
    // that more followed.
    EXPECT_EQ(quotedPrefix(std::string(1000, 'a'), 8), "aaaaaaaa...");
    // The backslash is escaped too, so a real one cannot be mistaken for the start of an escape.
    EXPECT_EQ(quotedPrefix("a\\b"), "a\\x5cb");
}

// A folder where "settings.json" belongs is set aside whole, never removed, and saving works.
TEST(Storage, FolderInPlaceOfTheBoxIsMovedAsideAndTheBoxSaves) {
    Fixture f;
    const auto file = f.dir.path() / "settings.json";
    std::filesystem::create_directories(file);
    writeFile(file / "keep.txt", "a user's file");
    Storage storage(f.config());
    auto& box = storage.box("settings");
    storeDefaults(box);
    EXPECT_EQ(box.keptAside(), f.dir.path() / "settings.damaged.json");
    // The folder moves together with its contents.
    EXPECT_EQ(readFile(box.keptAside() / "keep.txt"), "a user's file");
    EXPECT_EQ(f.messages.size(), 1u);
    box.store("numberofpieces", 20);
    ASSERT_TRUE(box.save());
    // The move freed the name, so the save can put an ordinary file there.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    Storage again(f.config());
    EXPECT_EQ(again.box("settings").retrieve("numberofpieces"), Value(20));
    EXPECT_EQ(f.messages.size(), 1u);
}

// Runs `body` as a user without root's right to enter any folder, so that permissions hold;
// true when it passed. As root the body runs in a child process that gives up root first.
bool asPlainUser(const std::function<bool()>& body) {
    if (geteuid() != 0) return body();
    // The child works on a copy of memory: what the body changes or records there never reaches
    // the parent. Its verdict must therefore be its return value, which travels as the exit
    // status.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after `setuid` the process no longer has the right to
        // change it. If either step fails the body is not run and the child reports failure.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        // `_exit` skips the exit handlers and stream buffers inherited from the parent, which
        // would otherwise run or be written twice.
        _exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal did not exit normally and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// With no folder to keep anything in, the storage runs from memory: it says so once, reads and
// writes nothing anywhere (the working folder least of all), and tries no writes.
struct NoFolderCase {
    const char* name;
    // Sets up the place under `root` (and the environment) and returns the config to use.
    std::function<StorageConfig(const std::filesystem::path& root)> setUp;
    // Root passes permission checks regardless of the mode bits, so such a case has to run through
    // `asPlainUser`.
    bool plainUser;  // needs permissions to hold
};

class NoDataFolder : public ::testing::TestWithParam<NoFolderCase> {};

struct EnvGuard {
    // The earlier value of each variable, in the order of the calls. An empty optional means it
    // was not set, which differs from being set to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copied into a string at once, since the pointer from `getenv` may not survive the
        // `setenv` below.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // Goes backwards so that the oldest value is written last. If a variable held 1 and was
        // set to 2 and then 3, the list is 1, 2; it goes back to 2 first and ends at 1.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
};

TEST_P(NoDataFolder, RunsFromMemoryAndSaysSoOnce) {
    const auto& c = GetParam();
    TempDir root, workingFolder;
    // Open to everyone, so a plain user could write here too. An empty folder afterwards then
    // means that nothing was tried, not that it was forbidden.
    std::filesystem::permissions(workingFolder.path(), std::filesystem::perms::all);
    EnvGuard env;
    // The place is prepared with the test's own rights, before the body may give them up.
    const StorageConfig base = c.setUp(root.path());
    const auto cwd = std::filesystem::current_path();
    // A relative path used by mistake would land in this folder. The switch comes before any fork,
    // so a child process inherits it.
    std::filesystem::current_path(workingFolder.path());
    // Gathers its checks in one bool and prints the messages on failure, because an expectation
    // that failed in a child process would not be seen by the parent.
    auto body = [&] {
        std::vector<std::string> messages;
        StorageConfig config = base;
        config.report = [&](const std::string& m) { messages.push_back(m); };
        Storage storage(config);
        auto& box = storage.box("settings");
        box.storeIfAbsent("numberofpieces", 9);
        box.store("numberofpieces", 16);
        const bool saved = box.save();
        const bool wrote = storage.writeText("rating.data", "1").ok;
        const bool read = storage.readText("rating.data").text.has_value();
        // Each write and read must fail while the box still answers 16 from memory. Although a
        // save, a write and a read are all tried, just one message may come.
        const bool ok = !storage.persists() && !saved && !wrote && !read &&
                        box.retrieve("numberofpieces") == Value(16) && messages.size() == 1 &&
                        messages[0].find("nothing is saved") != std::string::npos &&
                        std::filesystem::is_empty(".");
        if (!ok)
            for (const auto& m : messages) std::fprintf(stderr, "storage said: %s\n", m.c_str());
        return ok;
    };
    const bool passed = c.plainUser ? asPlainUser(body) : body();
    // Restored before the checks and before the temporary folder is removed.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(passed);
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder.path()))
        << "the working folder is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDataFolder,
    ::testing::Values(NoFolderCase{"a_file_where_the_folder_belongs",
                                   [](const std::filesystem::path& root) {
                                       // An ordinary file holds the name, so no folder can be made
                                       // there.
                                       writeFile(root / "data", "not a folder");
                                       StorageConfig c;
                                       c.dataDir = c.documentsDir = root / "data";
                                       return c;
                                   },
                                   false},
                      NoFolderCase{"a_file_where_the_platform_folder_belongs",
                                   [](const std::filesystem::path& root) {
                                       // The platform's folder is
                                       // <XDG_DATA_HOME>/Pellimore/PellimorePuzzles.
                                       writeFile(root / "Pellimore", "not a folder");
                                       setenv("XDG_DATA_HOME", root.c_str(), 1);
                                       return StorageConfig{};
                                   },
                                   false},
                      NoFolderCase{"no_home",
                                   [](const std::filesystem::path&) {
                                       // The empty config leaves the folder to be found from the
                                       // environment, and here neither variable is there to start
                                       // from.
                                       unsetenv("XDG_DATA_HOME");
                                       unsetenv("HOME");
                                       return StorageConfig{};
                                   },
                                   false},
                      NoFolderCase{"a_parent_that_cannot_be_entered",
                                   [](const std::filesystem::path& root) {
                                       std::filesystem::create_directories(root / "locked");
                                       // Without the right to enter "locked", a user cannot create
                                       // "data" in it or even look it up.
                                       std::filesystem::permissions(root / "locked",
                                                                    std::filesystem::perms::none);
                                       StorageConfig c;
                                       c.dataDir = c.documentsDir = root / "locked" / "data";
                                       return c;
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Storage, FolderInPlaceOfTheBoxThatCannotBeMovedRunsFromMemory) {
    TempDir root;
    // The data folder may be read and entered by anyone but written by its owner only.
    std::filesystem::permissions(
        root.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
    // Renaming this entry takes the write right on the folder that holds it, whatever the rights
    // on the entry itself.
    const auto file = root.path() / "settings.json";
    std::filesystem::create_directories(file);
    const bool passed = asPlainUser([&] {
        std::vector<std::string> messages;
        // The box is built directly from its name, path and callback, with no Storage around it.
        engine::storage::Box box("settings", file,
                                 [&](const std::string& m) { messages.push_back(m); });
        box.storeIfAbsent("numberofpieces", 9);
        const bool saved = box.save();
        return !saved && !box.persists() && messages.size() == 1 &&
               box.retrieve("numberofpieces") == Value(9);
    });
    EXPECT_TRUE(passed);
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "a user's folder is never removed";
}

TEST(Storage, SecondDamagedFileDoesNotOverwriteTheFirstKeptCopy) {
    Fixture f;
    writeFile(f.dir.path() / "settings.json", "first junk");
    {
        Storage s(f.config());
        // Opening the box is enough to set the damaged file aside; no save is needed.
        s.box("settings");
    }
    writeFile(f.dir.path() / "settings.json", "second junk");
    Storage s(f.config());
    // The plain name is taken by the first copy, so the second gets a number, starting at 2.
    EXPECT_EQ(s.box("settings").keptAside(), f.dir.path() / "settings.damaged-2.json");
    EXPECT_EQ(readFile(f.dir.path() / "settings.damaged.json"), "first junk");
    EXPECT_EQ(readFile(f.dir.path() / "settings.damaged-2.json"), "second junk");
}

// A save that cannot write must leave what was saved before untouched.
void expectFailedSaveKeepsOldFile(Fixture& f, Storage& storage, const std::string& before) {
    // Expects a box that was saved before and a folder where the next save cannot succeed.
    // `before` is the content of the file after that first save.
    auto& box = storage.box("settings");
    // Changes the value in memory first, so a save that did get through would alter the file and
    // show in the comparison.
    box.store("numberofpieces", 24);
    // Cleared so that the count covers this one save.
    f.messages.clear();
    EXPECT_FALSE(box.save());
    EXPECT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(readFile(f.dir.path() / "settings.json"), before);
    EXPECT_EQ(box.retrieve("numberofpieces"), Value(24)) << "the game goes on with its value";
}

TEST(Storage, FailedSaveInReadOnlyFolderKeepsWhatWasSaved) {
    Fixture f;
    Storage storage(f.config());
    storeDefaults(storage.box("settings"));
    ASSERT_TRUE(storage.box("settings").save());
    const std::string before = readFile(f.dir.path() / "settings.json");

    // Takes away the write right on the folder, so neither a temporary file nor a rename is
    // possible in it.
    ASSERT_EQ(chmod(f.dir.path().c_str(), 0555), 0);
    // Root can write despite the mode, so the save would succeed and prove nothing. The mode is
    // put back before the test is skipped.
    if (access(f.dir.path().c_str(), W_OK) == 0) {
        chmod(f.dir.path().c_str(), 0755);
        GTEST_SKIP() << "running as root: a read-only folder is still writable here; "
                        "BlockedTempFile covers the failed save";
    }
    expectFailedSaveKeepsOldFile(f, storage, before);
    // The folder must be writable again for its contents to be deleted at the end of the test.
    chmod(f.dir.path().c_str(), 0755);
}

TEST(Storage, FailedSaveWhenTheTempFileCannotBeMadeKeepsWhatWasSaved) {
    Fixture f;
    Storage storage(f.config());
    storeDefaults(storage.box("settings"));
    ASSERT_TRUE(storage.box("settings").save());
    const std::string before = readFile(f.dir.path() / "settings.json");
    // A folder where the temporary file belongs makes the write fail, even as root.
    std::filesystem::create_directory(f.dir.path() / "settings.json.tmp");
    expectFailedSaveKeepsOldFile(f, storage, before);
    // A failed save leaves alone what stood in its way.
    EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / "settings.json.tmp"));
}

TEST(Storage, RejectsValuesAndNamesThatWouldDamageTheFile) {
    Fixture f;
    Storage storage(f.config());
    auto& box = storage.box("settings");
    // JSON has no form for infinity. The value is refused with a message, and the key stays
    // absent.
    box.store("speed", std::numeric_limits<double>::infinity());
    EXPECT_EQ(box.retrieve("speed"), std::nullopt);
    EXPECT_EQ(f.messages.size(), 1u);
    // A box name becomes a file name, as "settings" becomes settings.json, so names that could
    // lead out of the folder are rejected. A bad value is merely reported, but a bad name throws.
    for (const char* bad : {"", "../settings", "a/b", ".hidden", "sp ace"})
        EXPECT_THROW(storage.box(bad), std::invalid_argument) << bad;
}

TEST(Storage, TextFileRoundTripAndFailuresAreReported) {
    Fixture f;
    Storage storage(f.config());

    auto missing = storage.readText("rating.data");
    // The result converts to bool and is false on failure, with the reason in `error`.
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("rating.data"), std::string::npos) << missing.error;

    ASSERT_TRUE(storage.writeText("rating.data", "1").ok);
    EXPECT_EQ(storage.readText("rating.data").text, "1");
    ASSERT_TRUE(storage.writeText("rating.data", "10").ok);
    EXPECT_EQ(storage.readText("rating.data").text, "10") << "a write replaces the whole content";

    // Unlike a bad box name, a bad text file name does not throw here; it comes back as a failed
    // result.
    for (const char* bad : {"../rating.data", "/etc/passwd", "", "a/b"}) {
        EXPECT_FALSE(storage.writeText(bad, "x").ok) << bad;
        EXPECT_FALSE(storage.readText(bad)) << bad;
    }

    // A folder in place of the file: reading and writing fail without a crash.
    std::filesystem::create_directories(f.dir.path() / "documents" / "stuck.data");
    EXPECT_FALSE(storage.readText("stuck.data"));
    auto write = storage.writeText("stuck.data", "0");
    EXPECT_FALSE(write.ok);
    EXPECT_NE(write.error.find("stuck.data"), std::string::npos) << write.error;
}

}  // namespace
