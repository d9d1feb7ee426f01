#include "bench/rounds.h"

#include <algorithm>

void TRoundReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        std::vector<double>& rounds = m_fps[run.run_name.str()];
        rounds.resize(static_cast<std::size_t>(m_round) + 1, 0.0);
        // The thread's own time: a frame is work on one thread, and on a
        // machine with more runnable threads than cores the time it waited
        // for a core is not the frame's.
        rounds[static_cast<std::size_t>(m_round)] =
            static_cast<double>(run.iterations) /
            (m_wall_clock ? run.real_accumulated_time : run.cpu_accumulated_time);
    }
}

std::vector<double> TRoundReporter::fps(const std::string& name) const {
    std::vector<double> rounds(static_cast<std::size_t>(m_round), 0.0);
    const auto found = m_fps.find(name);
    if (found != m_fps.end())
        std::copy_n(found->second.begin(), std::min(found->second.size(), rounds.size()), rounds.begin());
    return rounds;
}

spread_T spreadOf(std::vector<double> values) {
    values.erase(std::remove(values.begin(), values.end(), 0.0), values.end());
    if (values.empty()) return {0, 0, 0, false};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), true};
}

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> out(std::min(a.size(), b.size()), 0.0);
    for (std::size_t r = 0; r < out.size(); ++r)
        if (a[r] > 0 && b[r] > 0) out[r] = a[r] / b[r];
    return out;
}
