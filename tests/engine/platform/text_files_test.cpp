/*
 * Checks reading, writing and deleting small files by bare name inside the data directory. Most
 * tests hold a TempDataDir for their whole body, and the calls that take just a name resolve
 * against the directory it sets up, so it has to be built first. Failures come back as false or
 * nullopt, and LogCapture objects, created just before the calls they watch, confirm the matching
 * error lines.
 */
#include "engine/platform/text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/temp_data_dir.h"

namespace kr {
namespace {

using namespace std::string_literals;

// Sorted because directory_iterator yields entries in no specified order; it throws if the
// directory is missing and does not descend into subdirectories.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextFiles, WriteReadDeleteRoundTrip) {
    TempDataDir data;
    EXPECT_FALSE(TextFiles::Exists("page.bin"));
    EXPECT_EQ(TextFiles::Read("page.bin"), std::nullopt);

    // The s suffix keeps the bytes after the embedded \0; a plain literal would end the string
    // there.
    const std::string text = "KVL7.HomePage\nKVL7.StorePage\n\xe2\x9c\x93 with a \0 byte"s;
    ASSERT_TRUE(TextFiles::Write("page.bin", text));
    EXPECT_TRUE(TextFiles::Exists("page.bin"));
    EXPECT_EQ(TextFiles::Read("page.bin"), text);

    // Shorter than the text before it, so leftover bytes of the old content would show up in the
    // read.
    ASSERT_TRUE(TextFiles::Write("page.bin", "short"));
    EXPECT_EQ(TextFiles::Read("page.bin"), "short");

    ASSERT_TRUE(TextFiles::Write("empty.txt", ""));
    // An empty file reads as an engaged optional holding "", distinct from the nullopt of a
    // missing one.
    EXPECT_EQ(TextFiles::Read("empty.txt"), "");

    EXPECT_TRUE(TextFiles::Delete("page.bin"));
    EXPECT_FALSE(TextFiles::Exists("page.bin"));
    EXPECT_TRUE(TextFiles::Delete("page.bin"));  // already gone is fine
}

TEST(TextFiles, AReadStopsAtItsSizeLimit) {
    TempDataDir data;
    ASSERT_TRUE(TextFiles::Write("page.bin", std::string(100000, 'x')));
    // The limit is inclusive: 100000 bytes pass at 100000, while 99999 gives nullopt rather than a
    // cut-off text.
    EXPECT_EQ(TextFiles::Read("page.bin", 100000), std::string(100000, 'x'));
    LogCapture capture;
    EXPECT_EQ(TextFiles::Read("page.bin", 99999), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "page.bin is larger than 99999 bytes"));
    EXPECT_EQ(TextFiles::Read("page.bin", 0), std::nullopt);
    ASSERT_TRUE(TextFiles::Write("empty.txt", ""));
    EXPECT_EQ(TextFiles::Read("empty.txt", 0), "");
}

TEST(TextFiles, AtomicWriteLeavesNoTemporaryFile) {
    TempDataDir data;
    // The listing below must hold exactly the two text files, so the prefs file goes first.
    data.ClosePrefs();
    std::filesystem::remove(data.prefsFile());
    ASSERT_TRUE(TextFiles::Write("page.bin", "one"));
    ASSERT_TRUE(TextFiles::Write("page.bin", "two"));
    ASSERT_TRUE(TextFiles::Write("other.txt", std::string(100000, 'z')));
    EXPECT_EQ(Entries(data.path()), (std::vector<std::string>{"other.txt", "page.bin"}));
    EXPECT_EQ(std::filesystem::file_size(data.path() / "other.txt"), 100000u);
}

TEST(TextFiles, RefusesNamesThatLeaveTheDirectory) {
    TempDataDir data;
    // Two dots in a row are refused even inside a name, as in a..b, while .hidden and a.b.c pass
    // below. The explicit length 8 keeps the bytes after the NUL.
    const std::string bad[] = {"", ".", "..", "../escape", "a/b", "/etc/passwd", "sub\\file", "..hidden",
                               "a..b", std::string("nul\0byte", 8)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TextFiles::IsValidName(name));
        LogCapture capture;
        EXPECT_FALSE(TextFiles::Write(name, "x"));
        EXPECT_EQ(TextFiles::Read(name), std::nullopt);
        EXPECT_FALSE(TextFiles::Delete(name));
        // One error for each of the three refused calls; the capture is new for every name, so
        // counts don't add up.
        EXPECT_EQ(capture.CountLevel(LogLevel::Error), 3);
    }
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape"));
    const std::string good[] = {"page.bin", ".hidden", "name with spaces.txt", "a.b.c"};
    for (const std::string& name : good) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TextFiles::IsValidName(name));
        EXPECT_TRUE(TextFiles::Write(name, name));
        EXPECT_EQ(TextFiles::Read(name), name);
    }
}

TEST(TextFiles, WithoutDataDirectoryNothingIsWritten) {
    TempDataDir data;
    // The folder itself outlives the reset, so the last check can look there for a stray file.
    DataDirectory::Reset();
    LogCapture capture;
    EXPECT_FALSE(TextFiles::Write("page.bin", "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no data directory"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "page.bin"));
}

TEST(TextFiles, WriteIntoMissingDirectoryFailsWithTheFileName) {
    TempDataDir data;
    const auto missing = data.path() / "gone";
    LogCapture capture;
    // This overload takes the directory explicitly, and the error must carry the full path.
    EXPECT_FALSE(TextFiles::Write(missing, "page.bin", "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, (missing / "page.bin").string()));
}

}  // namespace
}  // namespace kr
