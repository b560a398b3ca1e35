#include "engine/demo/StartBench.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FrameBench.h"
#include "engine/core/StartupClock.h"

extern char** environ;

namespace engine::demo {
namespace {

// A start that shows nothing for this long has hung.
constexpr int kFirstFrameTimeoutMs = 60'000;

struct Start {
    std::optional<double> firstFrameMs;  // none: no first frame came
    std::string problem;
};

// Starts this program with `args`, and times it until its first frame is shown; waits for it
// to end.
Start TimeOneStart(const std::vector<std::string>& args) {
    Start start;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        start.problem = "no pipe for the start's first frame";
        return start;
    }
    // The write end alone goes to the child.
    fcntl(pipe[1], F_SETFD, 0);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).starts_with(StartupClock::kFirstFrameFdVariable))
            continue;
        environment.emplace_back(*variable);
    }
    environment.push_back(std::string(StartupClock::kFirstFrameFdVariable) + "=" +
                          std::to_string(pipe[1]));
    std::vector<char*> envp, argv;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        start.problem = "the program could not be started again";
        return start;
    }
    pollfd ready{pipe[0], POLLIN, 0};
    char shown = 0;
    if (poll(&ready, 1, kFirstFrameTimeoutMs) == 1 && read(pipe[0], &shown, 1) == 1) {
        start.firstFrameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    } else {
        kill(child, SIGKILL);  // still starting, or hung
    }
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!start.firstFrameMs) {
        start.problem = WIFEXITED(status)
                            ? "the start ended with status " + std::to_string(WEXITSTATUS(status)) +
                                  " before its first frame"
                            : "the start showed no frame within a minute";
    }
    return start;
}

std::string SizeArgument(WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

int RunStartBench(int starts, WindowSize size) {
    const std::string sized = SizeArgument(size);
    const std::vector<std::string> bare = {"--headless", "--bench", "bare", "--frames",
                                           "1",          "--size",  sized};
    std::vector<double> bareMs, gameMs;
    // In turn, so that a change of the machine's load falls on both alike.
    for (int i = 0; i < starts; ++i) {
        const Start floor = TimeOneStart(bare);
        if (!floor.firstFrameMs) {
            std::cerr << "vexil: bench start: the bare loop: " << floor.problem << "\n";
            return 1;
        }
        bareMs.push_back(*floor.firstFrameMs);

        std::string folder =
            (std::filesystem::temp_directory_path() / "vexil-start-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            std::cerr << "vexil: bench start: no data folder for the game\n";
            return 1;
        }
        // A few frames: the first is shown before the start scene is built, the second shows
        // the loading screen.
        const Start game =
            TimeOneStart({"--headless", "--frames", "3", "--size", sized, "--data-dir", folder});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (!game.firstFrameMs) {
            std::cerr << "vexil: bench start: the game: " << game.problem << "\n";
            return 1;
        }
        gameMs.push_back(*game.firstFrameMs);
    }
    std::cout << FormatBenchLine("start-bare", size.width, size.height,
                                 FrameTimesOf(std::move(bareMs)))
              << "\n"
              << FormatBenchLine("start", size.width, size.height, FrameTimesOf(std::move(gameMs)))
              << std::endl;
    return 0;
}

}  // namespace engine::demo
