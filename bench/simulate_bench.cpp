// `shooter --simulate` against the same games played as separate runs, one after another: the
// wall time of each and their ratio, measured in one session on the release build.
//
//   build/release/bench/simulate_bench      (from the project root; `make bench` runs it there)
//
// Environment: SIMULATE_BENCH_SEEDS (games, default 120: seeds 1 to N), SIMULATE_BENCH_LEVELS
// (levels per game, default 5: the whole game once) and SIMULATE_BENCH_THREADS (default 12).
//
// The separate runs are `shooter --headless --autoplay --levels L --seed S --data-dir D`, each
// from an empty data folder, started one after the other; the simulation is one
// `shooter --simulate --seeds 1-N --levels L --threads T`. Both print each game's level lines,
// and the program fails when the simulation's lines are not the separate runs' ones byte for
// byte, so both timings stand for the same games. The machine's other load shows in both: compare
// the ratio, not the seconds, across sessions.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#ifndef SHOOTER_PROGRAM
#error "build with -DSHOOTER_PROGRAM=<path of the shooter executable>"
#endif

namespace {

namespace fs = std::filesystem;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 100000) {
        std::fprintf(stderr, "simulate_bench: %s=%s: expected a whole number from 1 to 100000\n", name, text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

// Runs `command` through the shell; its standard output, or exits the benchmark on failure.
std::string Output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        std::fprintf(stderr, "simulate_bench: cannot run %s\n", command.c_str());
        std::exit(1);
    }
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (::pclose(pipe) != 0) {
        std::fprintf(stderr, "simulate_bench: failed: %s\n", command.c_str());
        std::exit(1);
    }
    return out;
}

std::string Quoted(const fs::path& path) {
    return fmt::format("'{}'", path.string());
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const int seeds = EnvNumber("SIMULATE_BENCH_SEEDS", 120);
    const int levels = EnvNumber("SIMULATE_BENCH_LEVELS", 5);
    const int threads = EnvNumber("SIMULATE_BENCH_THREADS", 12);
    const fs::path shooter = SHOOTER_PROGRAM;
    std::string scratch = (fs::temp_directory_path() / "simulate-bench-XXXXXX").string();
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "simulate_bench: no scratch folder\n");
        return 1;
    }
    std::printf(
        "simulate_bench: %d games of %d levels; separate runs one after another, then one\n"
        "simulation with %d threads (%u processors)\n",
        seeds, levels, threads, std::thread::hardware_concurrency());
    std::fflush(stdout);

    std::string alone;
    const auto separateStart = std::chrono::steady_clock::now();
    for (int seed = 1; seed <= seeds; ++seed) {
        const fs::path data = fs::path(scratch) / ("seed-" + std::to_string(seed));
        const std::string lines =
            Output(fmt::format("{} --headless --autoplay --levels {} --seed {} --data-dir {} 2>/dev/null",
                               Quoted(shooter), levels, seed, Quoted(data)));
        for (std::size_t at = 0; at < lines.size();) {
            const std::size_t end = lines.find('\n', at);
            alone += fmt::format("seed {}: {}\n", seed, lines.substr(at, end - at));
            at = end == std::string::npos ? lines.size() : end + 1;
        }
        fs::remove_all(data);
    }
    const double separate = SecondsSince(separateStart);

    const auto simulateStart = std::chrono::steady_clock::now();
    const std::string simulated =
        Output(fmt::format("{} --simulate --seeds 1-{} --levels {} --threads {} 2>/dev/null", Quoted(shooter),
                           seeds, levels, threads));
    const double simulation = SecondsSince(simulateStart);
    fs::remove_all(scratch);

    std::printf("separate runs: %8.2f s (%.3f s a game)\n", separate, separate / seeds);
    std::printf("simulation:    %8.2f s (%.3f s a game)\n", simulation, simulation / seeds);
    std::printf("speed-up:      %8.2f x with %d threads\n", separate / simulation, threads);
    if (simulated.compare(0, alone.size(), alone) != 0) {
        std::fprintf(stderr, "simulate_bench: the simulation's lines differ from the separate runs'\n");
        return 1;
    }
    return 0;
}
