#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

using engine::storage::Storage;
using engine::storage::StorageConfig;
using engine::storage::Value;
using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;

struct Fixture {
    TempDir dir;
    std::vector<std::string> messages;
    StorageConfig config() {
        StorageConfig c;
        c.dataDir = dir.path();
        c.documentsDir = dir.path() / "documents";
        c.report = [this](const std::string& m) { messages.push_back(m); };
        return c;
    }
};

// The defaults the game's start-up writes, in a shortened form.
void storeDefaults(engine::storage::Box& box) {
    box.storeIfAbsent("numberofpieces", 9);
    box.storeIfAbsent("backhelp", true);
    box.storeIfAbsent("name", "pellimore");
}

TEST(Storage, BoxRoundTripsAcrossTwoRuns) {
    Fixture f;
    {
        Storage first(f.config());
        auto& box = first.box("settings");
        storeDefaults(box);
        box.store("numberofpieces", 16);
        box.store("outline", false);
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
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "settings.json.tmp"));
}

struct DamagedCase {
    const char* name;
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
    storeDefaults(box);

    EXPECT_EQ(box.retrieve("numberofpieces"), Value(9));
    EXPECT_EQ(box.retrieve("backhelp"), Value(true));
    EXPECT_EQ(box.retrieve("name"), Value("pellimore"));
    ASSERT_EQ(f.messages.size(), 1u) << c.name;
    EXPECT_NE(f.messages[0].find("settings"), std::string::npos) << f.messages[0];

    const auto aside = f.dir.path() / "settings.damaged.json";
    EXPECT_EQ(box.keptAside(), aside);
    EXPECT_EQ(readFile(aside), c.content) << "the damaged file is kept as it was";
    EXPECT_EQ(std::filesystem::exists(f.dir.path() / "settings.json"), !c.wholeFile);

    ASSERT_TRUE(box.save());
    Storage again(f.config());
    EXPECT_EQ(again.box("settings").retrieve("numberofpieces"), Value(9));
    EXPECT_EQ(f.messages.size(), 1u) << "the repaired box loads silently";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBox,
    ::testing::Values(DamagedCase{"empty", "", true},
                      DamagedCase{"truncated", R"({"numberofpieces": 12, "backh)", true},
                      DamagedCase{"not_an_object", R"([9, true])", true},
                      DamagedCase{"nested_value", R"({"numberofpieces": {"n": 12}})", true},
                      DamagedCase{"null_value", R"({"backhelp": null})", true},
                      DamagedCase{"binary_junk", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11),
                                  true},
                      DamagedCase{"text_where_number",
                                  R"({"numberofpieces": "twelve", "backhelp": true})", false},
                      DamagedCase{"number_where_boolean", R"({"backhelp": 1})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Storage, SecondDamagedFileDoesNotOverwriteTheFirstKeptCopy) {
    Fixture f;
    writeFile(f.dir.path() / "settings.json", "first junk");
    {
        Storage s(f.config());
        s.box("settings");
    }
    writeFile(f.dir.path() / "settings.json", "second junk");
    Storage s(f.config());
    EXPECT_EQ(s.box("settings").keptAside(), f.dir.path() / "settings.damaged-2.json");
    EXPECT_EQ(readFile(f.dir.path() / "settings.damaged.json"), "first junk");
    EXPECT_EQ(readFile(f.dir.path() / "settings.damaged-2.json"), "second junk");
}

// A save that cannot write must leave what was saved before untouched.
void expectFailedSaveKeepsOldFile(Fixture& f, Storage& storage, const std::string& before) {
    auto& box = storage.box("settings");
    box.store("numberofpieces", 24);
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

    ASSERT_EQ(chmod(f.dir.path().c_str(), 0555), 0);
    if (access(f.dir.path().c_str(), W_OK) == 0) {
        chmod(f.dir.path().c_str(), 0755);
        GTEST_SKIP() << "running as root: a read-only folder is still writable here; "
                        "BlockedTempFile covers the failed save";
    }
    expectFailedSaveKeepsOldFile(f, storage, before);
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
    EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / "settings.json.tmp"));
}

TEST(Storage, RejectsValuesAndNamesThatWouldDamageTheFile) {
    Fixture f;
    Storage storage(f.config());
    auto& box = storage.box("settings");
    box.store("speed", std::numeric_limits<double>::infinity());
    EXPECT_EQ(box.retrieve("speed"), std::nullopt);
    EXPECT_EQ(f.messages.size(), 1u);
    for (const char* bad : {"", "../settings", "a/b", ".hidden", "sp ace"})
        EXPECT_THROW(storage.box(bad), std::invalid_argument) << bad;
}

TEST(Storage, TextFileRoundTripAndFailuresAreReported) {
    Fixture f;
    Storage storage(f.config());

    auto missing = storage.readText("rating.data");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("rating.data"), std::string::npos) << missing.error;

    ASSERT_TRUE(storage.writeText("rating.data", "1").ok);
    EXPECT_EQ(storage.readText("rating.data").text, "1");
    ASSERT_TRUE(storage.writeText("rating.data", "10").ok);
    EXPECT_EQ(storage.readText("rating.data").text, "10") << "a write replaces the whole content";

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
