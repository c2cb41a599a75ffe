// The files `ashgrove apply` reads and writes: only regular files are read, with a limit; only
// regular files are replaced; the temporary file and the backup can never take the save with
// them.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "common/file_io.hpp"
#include "tests/cli/ashgrove_cli.hpp"
#include "tests/support/run_tool.hpp"
#include "tests/support/section_records.hpp"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class AshgroveFilesTest : public ::testing::Test {
  protected:
    AshgroveFilesTest() {
        folder = fs::path(testing::TempDir()) /
                 ("ashgrove_files_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        SectionsSaveOptions options;
        options.header.playTime = 3600.0f;
        options.fillTo = 64 * 1024;
        bytes = BuildSectionsSave(options);
        save = folder / "save01.sav";
        WriteTestFile(save, bytes);
        edits = folder / "edits.json";
        WriteTestFile(edits, R"({"progress":{"money":7}})");
    }
    ToolRun Apply(const std::string& more = "", const std::string& prefix = "") {
        return Ashgrove("apply " + Quoted(save) + " " + Quoted(edits) + more, prefix);
    }
    fs::path Fifo(const std::string& name) {
        const fs::path path = folder / name;
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    fs::path folder;
    std::string bytes;
    fs::path save;
    fs::path edits;
};

// What the system saw happen to watched files and folders: the count of each event kind.
class FileEvents {
  public:
    FileEvents() : m_queue(inotify_init1(IN_NONBLOCK)) {}
    ~FileEvents() {
        if (m_queue >= 0) {
            close(m_queue);
        }
    }
    bool Watch(const fs::path& path, std::uint32_t events) {
        return m_queue >= 0 && inotify_add_watch(m_queue, path.c_str(), events) >= 0;
    }
    // The events since the last call, each kind counted.
    std::map<std::uint32_t, int> Counted() {
        std::map<std::uint32_t, int> counts;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = read(m_queue, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                for (const std::uint32_t kind :
                     {IN_OPEN, IN_MODIFY, IN_CREATE, IN_CLOSE_WRITE, IN_MOVED_TO}) {
                    if ((event->mask & kind) != 0 && (event->mask & IN_ISDIR) == 0) {
                        ++counts[kind];
                    }
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }

  private:
    int m_queue;
};

TEST_F(AshgroveFilesTest, ApplyToAnotherOutputReadsTheSaveOnceAndWritesOnce) {
    const fs::path out = folder / "out";
    fs::create_directories(out);
    FileEvents events;
    ASSERT_TRUE(events.Watch(save, IN_OPEN | IN_MODIFY));
    ASSERT_TRUE(events.Watch(out, IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO));

    const ToolRun run = Apply(" -o " + Quoted(out / "edited.sav"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::map<std::uint32_t, int> counts = events.Counted();
    EXPECT_EQ(counts[IN_OPEN], 1);
    EXPECT_EQ(counts[IN_MODIFY], 0);
    // One file written in the output's folder and renamed into place; no backup, as no
    // output was there to be replaced.
    EXPECT_EQ(counts[IN_CREATE], 1);
    EXPECT_EQ(counts[IN_CLOSE_WRITE], 1);
    EXPECT_EQ(counts[IN_MOVED_TO], 1);
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveFilesTest, ALinkNamedLikeTheOldTemporaryFileIsNeverFollowed) {
    const fs::path victim = folder / "victim.txt";
    WriteTestFile(victim, "precious");
    fs::create_symlink(victim, folder / "save01.sav.tmp-write");
    ASSERT_EQ(Apply(" --no-backup").exitCode, 0);
    EXPECT_EQ(Bytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(save));
    EXPECT_NE(Bytes(save), bytes);
}

TEST_F(AshgroveFilesTest, TemporaryFilesOfAKilledRunAreRemovedByTheNextWrite) {
    // What a run killed in the middle of its write leaves: a temporary file, and a link of a
    // temporary name that must be removed, never followed.
    const fs::path left = folder / "save01.sav.tw-0123456789ab.partial";
    WriteTestFile(left, bytes.substr(0, 100));
    const fs::path victim = folder / "victim.txt";
    WriteTestFile(victim, "precious");
    fs::create_symlink(victim, folder / "save01.sav.tw-ba9876543210.partial");
    ASSERT_EQ(Apply(" --no-backup").exitCode, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(left)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "save01.sav.tw-ba9876543210.partial")));
    EXPECT_EQ(Bytes(victim), "precious");
    // Neither the dialog's filter (*.sav) nor a reader takes a temporary file for a save.
    EXPECT_FALSE(left.extension() == ".sav");
    int files = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 3);  // the save, the edits and the victim
}

TEST_F(AshgroveFilesTest, OutputsThatAreNoRegularFilesAreNeverReplaced) {
    const fs::path fifo = Fifo("out.fifo");
    const ToolRun run = Apply(" -o " + Quoted(fifo) + " --no-backup");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("not a regular file"), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::create_directory(folder / "out.sav");
    EXPECT_EQ(Apply(" -o " + Quoted(folder / "out.sav") + " --no-backup").exitCode, 3);
    EXPECT_TRUE(fs::is_directory(folder / "out.sav"));
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveFilesTest, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
    const fs::path fifo = Fifo("edits.fifo");
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& input : {fs::path("/dev/zero"), fifo, folder}) {
        const ToolRun asEdits = Ashgrove("apply " + Quoted(save) + " " + Quoted(input));
        EXPECT_EQ(asEdits.exitCode, 2) << input;
        EXPECT_NE(asEdits.errors.find("not a regular file"), std::string::npos) << asEdits.errors;
        EXPECT_EQ(Ashgrove("apply " + Quoted(input) + " " + Quoted(edits)).exitCode, 2) << input;
        EXPECT_EQ(Ashgrove("dump " + Quoted(input)).exitCode, 2) << input;
        EXPECT_EQ(Ashgrove("info " + Quoted(input)).exitCode, 2) << input;
    }
    // Not a timed test: a read of /dev/zero or an open of the FIFO would never end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
    EXPECT_EQ(Bytes(save), bytes);
}

TEST_F(AshgroveFilesTest, AFailedBackupRemovesItselfAndNothingIsWritten) {
    // A file-size limit below the save's size makes the backup's write fail as a full disk
    // would (the limit's signal is ignored, so the write returns its error).
    const std::string full = "trap '' XFSZ; ulimit -f 64; ";
    const ToolRun run = Apply("", full);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("--no-backup"), std::string::npos) << run.errors;
    EXPECT_EQ(Bytes(save), bytes);
    int files = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 2);  // no short backup left under a valid name
}

}  // namespace
}  // namespace tw::test
