/*
 * Runs the external nec2c program on a NEC deck. run looks up the binary on PATH, writes the deck
 * into a private temporary directory, and spawns nec2c with stdin from /dev/null and its stdout
 * and stderr both going to a log file. It then polls for exit until a deadline and returns the
 * output file's text or a Message giving the reason. PrivateDirectory deletes its three files and
 * itself when it leaves scope, so each early return cleans up. runner binds a timeout and gives a
 * NecRunner callable that calls run.
 */
#include "tools/NecProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace dorvane {
namespace {

constexpr const char* missing =
    "nec2c is not installed: the NEC figures need Debian's package nec2c (apt install nec2c)";

// The tool's own words, in English only: no catalog holds them.
Message failed(const std::string& what) {
    return Message("nec2c (Debian package nec2c) failed: " + what);
}

// A directory only this process can enter, and everything in it removed
// when it goes.
class PrivateDirectory {
public:
    PrivateDirectory() {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR is used when set and non-empty. mkdtemp replaces the six X's and creates the
        // directory with mode 0700.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dorvane-nec-XXXXXX";
        // On failure path_ stays empty: made() is false and the destructor removes nothing.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~PrivateDirectory() {
        if (path_.empty())
            return;
        // rmdir removes only an empty directory, so the three names used by run are unlinked
        // first.
        for (const char* name : {"in.nec", "out.txt", "log.txt"})
            unlink(file(name).c_str());
        rmdir(path_.c_str());
    }
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    bool made() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The engine's own complaint, as one line.
std::string firstLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        // Leading newlines are skipped because the loop only breaks once the line holds text.
        // Bytes below 0x20, CR and tab among them, are dropped, so "\nError: x\r\nmore" gives
        // "Error: x".
        if (c == '\n' && !line.empty())
            break;
        if (static_cast<unsigned char>(c) >= 0x20)
            line += c;
    }
    return line.empty() ? "no message" : line;
}

// The program's path on PATH, looked up here rather than by the spawn: a
// spawn that cannot exec reports it only as the child's exit status 127 in
// some environments.
std::optional<std::string> onPath(const char* program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        // When no ':' is left, end is npos and substr takes the rest. An empty entry means the
        // current directory, so "/usr/bin::/bin" tries /usr/bin, . and /bin.
        const auto end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return std::nullopt;
        start = end + 1;
    }
}

} // namespace

NecRun NecProcess::run(const std::string& deck, int timeoutMs) {
    const auto binary = onPath(program);
    if (!binary)
        return {std::nullopt, Message(missing)};
    PrivateDirectory dir;
    if (!dir.made())
        return {std::nullopt,
                failed(std::string("no temporary directory: ") + std::strerror(errno))};
    const std::string input = dir.file("in.nec"), output = dir.file("out.txt");
    const std::string log = dir.file("log.txt");
    {
        std::ofstream out(input, std::ios::binary);
        // The inner scope closes the deck file before nec2c opens it.
        out << deck;
        if (!out.flush())
            return {std::nullopt, failed("the deck could not be written")};
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The log is opened as stdout first, and stderr is duplicated from it afterwards; in the other
    // order stderr would not reach the log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // argv needs char*, so each argument is a mutable string that lives until the spawn returns.
    std::string name = program, i = "-i", o = "-o", in = input, out = output;
    char* argv[] = {name.data(), i.data(), in.data(), o.data(), out.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary->c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // ENOENT here means the binary went missing between the PATH lookup and the spawn.
    if (spawned == ENOENT)
        return {std::nullopt, Message(missing)};
    if (spawned != 0)
        return {std::nullopt, failed(std::strerror(spawned))};

    // Polled: a run is milliseconds, and a wait that can time out needs no
    // signal handler this way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    // The pause doubles from 100 µs, capped at 5 ms: 100, 200, 400, 800, 1600 and 3200 µs, then
    // 5000 µs each time.
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // A wait interrupted by a signal is retried, not reported.
        if (done < 0 && errno != EINTR)
            return {std::nullopt, failed(std::strerror(errno))};
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child, so it has exited before the directory is
            // removed.
            waitpid(pid, &status, 0);
            return {std::nullopt,
                    failed("stopped at its time limit of " + std::to_string(timeoutMs) + " ms")};
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
    if (WIFSIGNALED(status))
        return {std::nullopt, failed("killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                     strsignal(WTERMSIG(status)) + ")")};
    // The log's first line, nec2c's own complaint, explains a non-zero exit.
    if (WEXITSTATUS(status) != 0)
        return {std::nullopt, failed("exit status " + std::to_string(WEXITSTATUS(status)) + ": " +
                                     firstLine(contents(log)))};
    // On success the output text comes with an empty Message.
    return {contents(output), Message("")};
}

NecRunner NecProcess::runner(int timeoutMs) {
    // timeoutMs is captured by value, so the runner keeps its limit on its own.
    return [timeoutMs](const std::string& deck) { return run(deck, timeoutMs); };
}

} // namespace dorvane
