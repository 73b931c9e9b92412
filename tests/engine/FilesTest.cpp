/*
 * Exercises reading, listing and atomic writing against the real file system. Each test gets a
 * fresh folder from mkdtemp, plants its inputs there with Put, and then checks both what the Files
 * functions return and what is left on disk. The same folder is exported as XDG_STATE_HOME before
 * the test body runs, and TearDown deletes it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;

struct FilesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated buffer that lives through the call.
        std::string tmpl = (fs::temp_directory_path() / "qm-files-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes the write permission from this folder. Giving the owner all rights again
        // first lets remove_all delete the entries, and the error_code overloads keep the teardown
        // from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    void Put(const fs::path& p, const std::string& bytes) {
        // A file stream does not create missing folders, so the parents come first. The temporary
        // stream below closes at the end of its statement, which means the bytes are written out
        // when Put returns.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

TEST_F(FilesTest, ReadTextStripsBomOnlyAtStart) {
    Put(dir / "bom.txt", "\xEF\xBB\xBFhello\xEF\xBB\xBF");
    Put(dir / "plain.txt", "a\r\nb");
    EXPECT_EQ(qe::Files::ReadText(dir / "bom.txt"), "hello\xEF\xBB\xBF");
    EXPECT_EQ(qe::Files::ReadText(dir / "plain.txt"), "a\r\nb");
    auto bytes = qe::Files::ReadBytes(dir / "bom.txt");
    ASSERT_TRUE(bytes);
    // Raw reading keeps both marks: 3 + 5 + 3 = 11 bytes.
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_FALSE(qe::Files::ReadText(dir / "missing.txt"));
    EXPECT_FALSE(qe::Files::ReadText(dir)) << "a folder is not a file";
}

TEST_F(FilesTest, ListingsAreSortedAndSeparate) {
    Put(dir / "list" / "b.txt", "");
    Put(dir / "list" / "a.txt", "");
    Put(dir / "list" / ".hidden", "");
    Put(dir / "list" / "Zeta" / "x", "");
    Put(dir / "list" / "alpha" / "x", "");
    EXPECT_EQ(qe::Files::ListFiles(dir / "list"), (std::vector<std::string>{"a.txt", "b.txt"}));
    // Upper case sorts before lower case because 'Z' (90) is less than 'a' (97).
    EXPECT_EQ(qe::Files::ListSubdirectories(dir / "list"), (std::vector<std::string>{"Zeta", "alpha"}));
    EXPECT_TRUE(qe::Files::ListFiles(dir / "nowhere").empty());
    EXPECT_TRUE(qe::Files::IsDirectory(dir / "list"));
    EXPECT_TRUE(qe::Files::Exists(dir / "list" / "a.txt"));
    EXPECT_FALSE(qe::Files::Exists(dir / "list" / "c.txt"));
}

TEST_F(FilesTest, WriteAtomicReplacesAndCreatesFolders) {
    fs::path file = dir / "deep" / "er" / "out.bin";
    // The explicit length keeps the embedded zero byte, where a plain literal would end after "a".
    std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(qe::Files::WriteAtomic(file, binary));
    EXPECT_EQ(qe::Files::ReadText(file), binary);
    ASSERT_TRUE(qe::Files::WriteAtomic(file, "second"));
    EXPECT_EQ(qe::Files::ReadText(file), "second");
    EXPECT_EQ(fs::directory_entry(file.parent_path()).exists(), true);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileAndReportsFailure) {
    fs::path file = dir / "keep.txt";
    ASSERT_TRUE(qe::Files::WriteAtomic(file, "old"));
    qe::Log::ClearEntries();

    {
        // The hook makes the write fail just before the rename. The block limits it to this one
        // write, so the later failures come from the file system itself.
        qe::ScopedSeam crash(qe::Files::FailBeforeRename(), [](const fs::path&) { return true; });
        EXPECT_FALSE(qe::Files::WriteAtomic(file, "new"));
    }
    EXPECT_EQ(qe::Files::ReadText(file), "old");
    ASSERT_FALSE(qe::Log::Entries().empty());
    EXPECT_EQ(qe::Log::Entries().back().level, qe::LogLevel::Error);

    // A path whose folder is a file cannot be written at all.
    EXPECT_FALSE(qe::Files::WriteAtomic(file / "child", "x"));
    // A read-only folder (not enforced for root, who may write anywhere).
    if (::geteuid() != 0) {
        // Creating or renaming an entry needs write permission on the folder, not on the file in
        // it.
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(qe::Files::WriteAtomic(file, "new"));
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(qe::Files::ReadText(file), "old");
    }
    EXPECT_EQ(qe::Files::ListFiles(dir), (std::vector<std::string>{"keep.txt"}));
}

}  // namespace
