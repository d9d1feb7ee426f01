#pragma once
// Interleaved rounds. Every benchmark runs once per round, all of them in
// turn, and a ratio is taken within each round, from two benchmarks that ran
// seconds apart; the median and the range of the rounds' ratios are what the
// summary prints. A machine whose load changes (other builds) then moves
// both sides of a ratio alike, and a round that was disturbed shows in the
// range instead of moving the figure.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRoundReporter : public benchmark::BenchmarkReporter {
public:
    // wall_clock: frames over the wall clock's time instead of the thread's
    // (to set beside a rate the programs measure so, such as the report's).
    explicit TRoundReporter(bool wall_clock) : m_wall_clock(wall_clock) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& reports) override;
    void nextRound() { ++m_round; }
    int rounds() const { return m_round; }
    // Frames per second of a benchmark in each round (its thread's time,
    // not the wall clock's), 0 where it did not run.
    std::vector<double> fps(const std::string& name) const;

private:
    bool m_wall_clock;
    int m_round = 0;
    std::map<std::string, std::vector<double>> m_fps;
};

struct spread_T {
    double median;
    double low;
    double high;
    bool any;  // some round gave a value
};

// Of the values that are not 0.
spread_T spreadOf(std::vector<double> values);
// a[r] / b[r] for each round r, 0 where either is missing.
std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b);
