#include "engine/Storage.h"

#include "ScratchDir.h"
#include "engine/Log.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Saves large enough that writing one takes several system calls, each filled with its own letter and
// ending in a full stop, so that a file made of two saves, or cut short, is told from a whole one.
std::string save(char letter, size_t size = 256 * 1024) {
    return std::string(size - 1, letter) + '.';
}

bool whole(const std::string& bytes) {
    return bytes.size() > 1 && bytes.back() == '.' && bytes.find_first_not_of(bytes[0]) == bytes.size() - 1;
}

size_t filesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Runs `body` in a child process that exits when it returns; the child's pid.
template <class Body> pid_t spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

TEST(Storage, ReplacesFilesWholeAndRemovesLeftoverTemporaries) {
    ScratchDir dir;
    engine::Log log;
    engine::Storage storage(log, dir / "data");
    EXPECT_FALSE(storage.read("save.bin"));
    ASSERT_TRUE(storage.writeAtomic("save.bin", "first"));
    // What writers that died mid-save left behind.
    dir.write("data/save.bin.tmp", "half");
    dir.write("data/save.bin.tmp-99999-7", "half");
    ASSERT_TRUE(storage.writeAtomic("save.bin", std::string("sec\0ond", 7)));
    EXPECT_EQ(*storage.read("save.bin").bytes, std::string("sec\0ond", 7));
    EXPECT_EQ(filesIn(dir / "data"), 1u);
}

TEST(Storage, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    ScratchDir dir;
    dir.write("a file", "not a folder");
    dir.write("data/save.bin/inside", "a folder where the save should be");
    const struct {
        const char* name;
        fs::path dataDir;
        const char* reason;
    } cases[] = {
        {"data folder is a file", dir / "a file", "folder cannot be made"},
        {"data folder below a file", dir / "a file" / "below", "folder cannot be made"},
        {"save is a folder", dir / "data", "cannot be replaced"},
    };
    for (const auto& c : cases) {
        engine::Log log;
        engine::Storage storage(log, c.dataDir);
        EXPECT_FALSE(storage.writeAtomic("save.bin", "new")) << c.name;
        EXPECT_TRUE(log.contains(c.reason)) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir / "data/save.bin"));
    EXPECT_EQ(filesIn(dir / "data"), 1u) << "the temporary file is removed";
}

TEST(Storage, ReadsOnlyWholeRegularFilesOfASaneSize) {
    ScratchDir dir;
    dir.write("save.bin", "bytes");
    dir.write("folder/inside", "");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    { std::ofstream big(dir / "big.bin"); }
    fs::resize_file(dir / "big.bin", 1025); // sparse: costs no disk
    const struct {
        fs::path file;
        const char* reason; // nullptr: read
    } cases[] = {
        {dir / "save.bin", nullptr},          {dir / "missing", "no such file"},
        {dir / "folder", "is a folder"},
#ifndef __EMSCRIPTEN__ // wasm under node sees a pipe as a plain file; a browser's storage has none
        {dir / "pipe", "not a regular file"}, // and no waiting for a writer
#endif
        {"/dev/zero", "not a regular file"},  {dir / "big.bin", "more than the 1024 allowed"},
    };
    for (const auto& c : cases) {
        const engine::FileContents read = engine::readSmallFile(c.file, 1024);
        if (!c.reason) {
            ASSERT_TRUE(read) << c.file << ": " << read.error;
            EXPECT_EQ(*read.bytes, "bytes");
        } else {
            EXPECT_FALSE(read) << c.file;
            EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.file << ": " << read.error;
        }
    }
}

// Several processes save into one folder at once while another reads: every read finds one whole
// save, and no temporary file is left.
TEST(Storage, ConcurrentSavesNeverLeaveACutOrMixedFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "wasm starts no processes to save at once";
#endif
    ScratchDir dir;
    const fs::path data = dir / "data";
    const std::string letters = "ABCDEF";
    {
        engine::Log log;
        ASSERT_TRUE(engine::Storage(log, data).writeAtomic("save.bin", save('0')));
    }
    std::vector<pid_t> writers;
    for (char letter : letters)
        writers.push_back(spawn([&] {
            engine::Log log;
            engine::Storage storage(log, data);
            for (int i = 0; i < 60; ++i)
                if (!storage.writeAtomic("save.bin", save(letter, 8 * 1024 + 4096 * (i % 8))))
                    _exit(1);
        }));
    engine::Log log;
    engine::Storage storage(log, data);
    for (bool running = true; running;) {
        running = false;
        for (pid_t w : writers)
            running = running || waitpid(w, nullptr, WNOHANG) == 0;
        const engine::FileContents read = storage.read("save.bin");
        ASSERT_TRUE(read) << read.error;
        ASSERT_TRUE(whole(*read.bytes)) << "a cut or mixed save of " << read.bytes->size() << " bytes";
    }
    EXPECT_EQ(filesIn(data), 1u);
}

// A process killed at any moment of a save leaves the old save or the new one.
TEST(Storage, KillingASavingProcessLeavesTheOldOrTheNewFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "wasm starts no processes to kill";
#endif
    ScratchDir dir;
    const fs::path data = dir / "data";
    const std::string old = save('O'), young = save('N', 300 * 1024);
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    int caughtMidSave = 0;
    for (int trial = 0; trial < 300; ++trial) {
        {
            engine::Log log;
            ASSERT_TRUE(engine::Storage(log, data).writeAtomic("save.bin", old));
        }
        const pid_t child = spawn([&] {
            engine::Log log;
            engine::Storage storage(log, data);
            for (;;)
                storage.writeAtomic("save.bin", young);
        });
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        engine::Log log;
        const engine::FileContents read = engine::Storage(log, data).read("save.bin");
        ASSERT_TRUE(read) << "trial " << trial << ": " << read.error;
        ASSERT_TRUE(*read.bytes == old || *read.bytes == young) << "trial " << trial;
        caughtMidSave += filesIn(data) > 1;
    }
    // Some kills must have landed mid-save, or the trials showed nothing.
    EXPECT_GT(caughtMidSave, 0);
}

} // namespace
