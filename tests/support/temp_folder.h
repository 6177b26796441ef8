#pragma once
// A folder of its own for one test, removed afterwards, with small helpers
// for writing and reading its files and for fake programs on a PATH that
// holds nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace krv::testing {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("krv-" + std::to_string(getpid()) + "-" + (info ? info->name() : "t"));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Waits up to two seconds for a file that a program started without
    // waiting writes.
    std::optional<std::string> ReadWhenThere(const std::string& name) const {
        for (int i = 0; i < 200 && !Exists(name); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Read(name);
    }

private:
    std::filesystem::path path_;
};

// PATH set to one folder for the life of the object, then restored. Fake
// programs put there are small /bin/sh scripts that record their arguments.
class FakePath {
public:
    explicit FakePath(const std::string& folder) {
        const char* old = std::getenv("PATH");
        had_ = old != nullptr;
        if (had_) old_ = old;
        std::filesystem::create_directories(folder);
        folder_ = folder;
        setenv("PATH", folder.c_str(), 1);
    }
    ~FakePath() {
        if (had_) setenv("PATH", old_.c_str(), 1);
        else unsetenv("PATH");
    }
    FakePath(const FakePath&) = delete;
    FakePath& operator=(const FakePath&) = delete;

    // A program that writes its arguments, one a line, to argsFile (after
    // sleeping `delay` seconds) and ends with `status`.
    std::string AddRecorder(const std::string& name, const std::string& argsFile, const std::string& delay = "0",
                            int status = 0) const {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n"
                            << (delay == "0" ? "" : "/bin/sleep " + delay + "\n") << "printf '%s\\n' \"$@\" > '"
                            << argsFile << ".part'\n/bin/mv '" << argsFile << ".part' '" << argsFile << "'\nexit "
                            << status << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }

private:
    std::string folder_, old_;
    bool had_ = false;
};

} // namespace krv::testing
