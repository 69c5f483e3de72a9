/*
 * Plays every level at every skill in forked worker processes and turns the results into a table,
 * flags, a CSV and a chart. The parent lists the runs before forking, so each worker already holds
 * the list and needs only its share of the indices. Results come back as text lines, over one pipe
 * per worker, and are stored by run index in whatever order they arrive. A lost run stops the
 * report, while a level that did not end is an ordinary result.
 */
#include "BalanceCommand.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <thread>

#include "Balance.h"
#include "Check.h"
#include "GameSession.h"
#include "engine/platform/FileOps.h"

namespace bloom::app {

namespace {

// A level named on the command line as a content path: "levels/x.json" also from "content/levels/x.json".
std::string ContentPath(const std::string& named) {
    // The last "levels/" counts, so folders of that name further up are cut off too; a name
    // without it is passed on unchanged.
    const size_t at = named.rfind("levels/");
    return at == std::string::npos ? named : named.substr(at);
}

// One worker process: plays runs first, first + step, ... and writes one line per run to `out`: the run's
// index, then its level summary as the trace's JSON object, or "-" when the level did not end.
void Work(const std::string& contentDir, const std::vector<BalanceRun>& runs, size_t first, size_t step, int out) {
    BalancePlayer player(contentDir);
    // With 4 workers and 10 runs, worker 1 plays runs 1, 5 and 9. Neighbouring runs share level
    // and skill, so the stride spreads a slow level over the workers.
    for (size_t i = first; i < runs.size(); i += step) {
        const RunResult r = player.Play(runs[i]);
        const std::string line = std::to_string(i) + " " + (r ? r->ToJson() : "-") + "\n";
        for (size_t done = 0; done < line.size();) {
            // write may take just part of the line, so the next call goes on from where it
            // stopped. When it fails the worker gives up, and the parent finds the runs missing
            // from its count.
            const ssize_t w = write(out, line.data() + done, line.size() - done);
            if (w <= 0) return;
            done += size_t(w);
        }
    }
}

// Reads a line Work wrote; false when it is not one.
bool ReadResult(const std::string& line, size_t& index, RunResult& r) {
    const size_t space = line.find(' ');
    if (space == std::string::npos || std::sscanf(line.c_str(), "%zu", &index) != 1) return false;
    const std::string rest = line.substr(space + 1);
    if (rest == "-") {
        r.reset();
        return true;
    }
    // Parsing without exceptions gives a discarded value on bad text, which is not an object.
    // Missing or mistyped fields throw at the reads below and also end in false, with r left
    // untouched.
    const nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
    if (!j.is_object()) return false;
    try {
        LevelSummary s;
        s.level = j.at("level").get<int>();
        s.success = j.at("result").get<std::string>() == "success";
        s.flowers = j.at("flowers").get<int>();
        s.rank = j.at("rank").get<std::string>();
        s.bouquetsSent = j.at("bouquetsSent").get<int>();
        s.bouquetsAtFinish = j.at("bouquetsAtFinish").get<int>();
        s.multiplier = j.at("multiplier").get<float>();
        s.moneyPieces = j.at("moneyPieces").get<int>();
        s.topValue = j.at("topValue").get<int>();
        s.obstacleHits = j.at("obstacleHits").get<int>();
        s.gateChoice = j.at("gateChoice").get<std::vector<std::string>>();
        s.seconds = j.at("seconds").get<float>();
        r = s;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace

int RunBalance(const Options& options) {
    const std::string contentDir = options.contentDir.empty() ? GameSession::DefaultContentDir() : options.contentDir;
    std::vector<std::string> levels;
    for (const std::string& f : options.checkFiles) levels.push_back(ContentPath(f));
    if (levels.empty()) levels = LevelChecker(contentDir).SceneLevels();
    {
        // A level that cannot be read is reported here, once, rather than by every worker.
        BalancePlayer probe(contentDir);
        // An unreadable level throws out of RunBalance here, before any pipe or process exists.
        for (const std::string& level : levels) probe.Read(level);
    }

    std::vector<BalanceRun> runs;
    // Run r gets the same seed at every level and skill, so skills are compared on equal seeds:
    // with seed 1, run 0 gets 1000004 and run 1 gets 1007923.
    for (const std::string& level : levels)
        for (float skill : options.skills)
            for (int r = 0; r < options.runs; ++r)
                runs.push_back({level, skill, options.seed * 1000003ULL + uint64_t(r) * 7919ULL + 1});
    // No more processes than runs: 3 runs on 8 cores make 3 workers. hardware_concurrency may
    // return 0 when the count is unknown, hence the lower bound of 1.
    const size_t jobs = std::min<size_t>(
        runs.size(), options.jobs > 0 ? size_t(options.jobs) : std::max(1u, std::thread::hardware_concurrency()));

    // Text still buffered at fork would be copied into every child.
    std::fflush(stdout);
    std::vector<pid_t> workers;
    std::vector<int> pipes;
    for (size_t w = 0; w < jobs; ++w) {
        int fd[2];
        if (pipe(fd) != 0) {
            std::perror("bloomrun balance: pipe");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("bloomrun balance: fork");
            return 1;
        }
        if (pid == 0) {
            close(fd[0]);
            // The child inherits the read ends of the workers started before it and has no use for
            // them.
            for (int p : pipes) close(p);
            int code = 0;
            try {
                Work(contentDir, runs, w, jobs, fd[1]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bloomrun balance: %s\n", e.what());
                code = 1;
            }
            close(fd[1]);
            // _exit ends the child without running the parent's exit handlers or flushing its
            // copied buffers.
            _exit(code);
        }
        // The parent must drop its write end before the next fork: read reports the end of a pipe
        // only once no process holds that end open.
        close(fd[1]);
        workers.push_back(pid);
        pipes.push_back(fd[0]);
    }

    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    std::vector<RunResult> results(runs.size());
    std::vector<std::string> partial(jobs);
    size_t received = 0;
    std::vector<pollfd> watch;
    for (int p : pipes) watch.push_back({p, POLLIN, 0});
    for (size_t open = jobs; open > 0;) {
        if (poll(watch.data(), nfds_t(watch.size()), -1) < 0) break;
        for (size_t w = 0; w < watch.size(); ++w) {
            if (watch[w].fd < 0 || !(watch[w].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(watch[w].fd, buf, sizeof buf);
            if (n <= 0) {
                close(watch[w].fd);
                // poll skips negative descriptors, so the entry can stay and w keeps matching
                // partial[w].
                watch[w].fd = -1;
                --open;
                continue;
            }
            // A read can stop in the middle of a line. After "3 -\n4 {" run 3 is stored and "4 {"
            // waits for the rest.
            partial[w].append(buf, size_t(n));
            for (size_t nl; (nl = partial[w].find('\n')) != std::string::npos;) {
                size_t index = 0;
                RunResult r;
                if (ReadResult(partial[w].substr(0, nl), index, r) && index < results.size()) {
                    results[index] = r;
                    ++received;
                }
                partial[w].erase(0, nl + 1);
            }
        }
        if (!options.quiet)
            std::fprintf(stderr, "\rbloomrun balance: %zu/%zu runs, %.1f runs/s ", received, runs.size(),
                         double(received) / std::max(seconds(), 1e-3));
    }
    bool workersOk = true;
    // Waiting comes after the pipes are read out, since a worker blocked on a full pipe would
    // never exit.
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!options.quiet) std::fprintf(stderr, "\n");
    // Runs that came back as "-" are counted in received, so a difference means lost runs, not
    // failed levels.
    if (!workersOk || received != runs.size()) {
        std::fprintf(stderr, "bloomrun balance: %zu of %zu runs came back\n", received, runs.size());
        return 1;
    }

    const std::vector<BalanceRow> rows = Summarize(runs, results);
    const std::vector<std::string> flags = Flags(rows);
    if (!options.quiet) {
        std::fputs(BalanceTable(rows).c_str(), stdout);
        for (const std::string& f : flags) std::printf("flag: %s\n", f.c_str());
        std::printf("bloomrun balance: %zu runs in %.1f s (%.1f runs/s on %zu processes), %zu flag(s)\n",
                    runs.size(), seconds(), double(runs.size()) / std::max(seconds(), 1e-3), jobs, flags.size());
    }
    std::string error;
    // The chart is written only after the CSV succeeded; if the chart fails, the new CSV stays.
    if (!ReplaceFileAtomically(options.csvPath, BalanceCsv(rows), error) ||
        !ReplaceFileAtomically(options.chartPath, BalanceChart(rows), error)) {
        std::fprintf(stderr, "bloomrun balance: %s\n", error.c_str());
        return 1;
    }
    if (!options.quiet) std::printf("wrote %s and %s\n", options.csvPath.c_str(), options.chartPath.c_str());
    return 0;
}

}  // namespace bloom::app
