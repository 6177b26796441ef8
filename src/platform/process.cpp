/*
 * Splits command settings into words, finds executables and spawns them as child processes. A
 * command's words can serve directly as the argument vector of a start, with no shell between. A
 * start either blocks for the child's exit status or leaves the child running and records its pid
 * in a list shared by all starts. Each later start first clears ended children from that list,
 * which has no lock.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace krv::platform {

std::string FindOnPath(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // An empty PATH entry means the current directory.
        std::string full = (dir.empty() ? "." : dir) + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

// Quotes are dropped and do not end a word: a"b c"d gives the single word ab cd, and "" gives an
// empty word. An unclosed quote runs to the end.
std::vector<std::string> CommandWords(const std::string& command) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(cur);
    return words;
}

namespace {

// Programs started without waiting. Each is reaped once it has ended (checked
// at every start), so a long run that starts one per announcer line does not
// pile up ended children. Only this process's own starts are touched.
std::vector<pid_t>& DetachedChildren() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapEndedChildren() {
    auto& pids = DetachedChildren();
    // Zero means still running; a reaped pid or an error both drop the entry.
    pids.erase(std::remove_if(pids.begin(), pids.end(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
               pids.end());
}

} // namespace

int StartProgram(const std::vector<std::string>& argv, const StartOptions& opt) {
    ReapEndedChildren();
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // These pointers borrow from argv, which must stay unchanged until the spawn returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (opt.nullStreams) {
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    }
    // File actions run in the order added, so this comes after the redirections and leaves only
    // descriptors 0 to 2.
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    if (!opt.wait) {
        // Reaped by a later start once it has ended (see ReapEndedChildren).
        if (waitpid(pid, nullptr, WNOHANG) == 0) DetachedChildren().push_back(pid);
        return 0;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace krv::platform
