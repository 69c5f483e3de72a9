/*
 * Plays levels headlessly and condenses the outcomes into balance figures. BalancePlayer::Play
 * runs one level at a given skill and seed while a SummarySink watches its events, and hands back
 * a summary, or an empty result when the level did not end in time. Summarize matches those
 * results to their runs by index and reduces them to one row for a level at a skill. Flags,
 * BalanceCsv, BalanceTable and BalanceChart then work from the rows alone; Flags and BalanceChart
 * count on Summarize's order, with a level's rows side by side and skill rising within them.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "GameSession.h"
#include "InputSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/flow/LevelHandler.h"
#include "game/player/PlayerController.h"

namespace bloom::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// In seconds on the Time clock. Summarize also books this as the duration of a run that did not
// end.
constexpr float kLevelTimeLimit = 600.0f;
constexpr int kLegend = 5;
constexpr float kTopMultiplier = 10;

// Interpolates between the two sorted values around position q * (n - 1); q must lie in 0..1. For
// {10, 20, 40, 80} and q = 0.75 the position is 2.25, giving 40 + (80 - 40) * 0.25 = 50. The
// vector comes by value, so sorting leaves the caller's order alone.
float Quantile(std::vector<float> v, float q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const float at = q * float(v.size() - 1);
    const size_t lo = size_t(at);
    // At q = 1, or with a single value, there is no upper neighbour and the last value stands in
    // for it.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - float(lo));
}

// The rank's place in the ranks, 1 ("Noob") .. 5 ("Legend"); 0 for none.
int RankNumber(const std::string& name) {
    const auto& names = PlayerController::levelName;
    // Entry 0 is passed over, so a name equal to it gives 0, just as an unknown name does.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return 0;
}

int WrongDoors(const LevelSummary& s) { return int(std::count(s.gateChoice.begin(), s.gateChoice.end(), "bad")); }

// Follows one run's events into the level summary the trace would write for it.
class SummarySink : public ObserverSink {
public:
    void OnObserved(const ObservedEvent& e) override {
        // Once a summary is complete the builder gets no further events, so last() stays the
        // summary of the level that ended first, even if the session raises more events before
        // Play stops.
        if (!ended_ && builder_.Take(e, Time::Now().time)) ended_ = true;
    }
    RunResult result() const { return ended_ ? RunResult(builder_.last()) : std::nullopt; }

private:
    LevelSummaryBuilder builder_;
    bool ended_ = false;
};

// The decimal mark comes from the C locale, which is a point unless the program sets another; the
// CSV and the SVG both depend on that point.
std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    return buf;
}
}  // namespace

// One session serves all the Play calls of this object; Play reseeds and restarts it.
BalancePlayer::BalancePlayer(const std::string& contentDir) {
    Options o;
    o.headless = true;
    o.quiet = true;
    o.contentDir = contentDir;
    // No host services: saved progress and analytics stay in the runtime's memory.
    session_ = std::make_unique<GameSession>(o, HostServices{});
}

// Defined here, where GameSession is a complete type, because unique_ptr needs that to delete it.
BalancePlayer::~BalancePlayer() = default;

void BalancePlayer::Read(const std::string& level) { session_->library().Get(level); }

RunResult BalancePlayer::Play(const BalanceRun& run) {
    const Prefab& level = session_->library().Get(run.level);
    // Seeded before Start, so that random draws made while the scene loads already follow the
    // run's seed. The same seed goes to the input source below.
    session_->runtime().random().Seed(run.seed);
    SummarySink summary;
    // In place before Start so that events raised during loading are counted too. Declared after
    // the sink, it is destroyed first and does not outlive what it refers to.
    Observe::Scope watching(summary);
    session_->Start();  // outside a frame the scene loads at once
    // Set after the load, once the scene's handler can exist, and before the first Frame. The
    // handler gets a pointer to the library's prefab, not a copy.
    if (LevelHandler::I) LevelHandler::I->testLevel = &level;

    Options o;
    o.skill = run.skill;
    o.seed = run.seed;
    InputSource input(*session_, o, true);
    // The session is reused, so the limit is measured from the clock's present reading and not
    // from zero.
    const float start = Time::Now().time;
    while (!summary.result() && Time::Now().time - start < kLevelTimeLimit) session_->Frame(kFrame);
    return summary.result();
}

// Groups hold pointers into results, valid for the length of this call; runs or results beyond the
// shorter list are ignored. Levels keep the order of their first appearance while the map sorts
// skills: runs b at 1, a at 0.5, b at 0 give rows b 0, b 1, a 0.5.
std::vector<BalanceRow> Summarize(const std::vector<BalanceRun>& runs, const std::vector<RunResult>& results) {
    std::vector<std::string> order;
    std::map<std::pair<std::string, float>, std::vector<const RunResult*>> groups;
    for (size_t i = 0; i < runs.size() && i < results.size(); ++i) {
        if (std::find(order.begin(), order.end(), runs[i].level) == order.end()) order.push_back(runs[i].level);
        // Skills are compared as exact floats, so runs share a group only if their skill is the
        // very same value.
        groups[{runs[i].level, runs[i].skill}].push_back(&results[i]);
    }
    std::vector<BalanceRow> rows;
    for (const std::string& level : order)
        for (const auto& entry : groups) {
            const auto& key = entry.first;
            const auto& group = entry.second;  // a named reference, so the lambdas below may use it
            if (key.first != level) continue;
            BalanceRow row;
            row.level = level;
            row.skill = key.second;
            row.runs = int(group.size());
            // Each field function must cope with an empty result itself. Values become floats
            // because an even number of runs can have a median between two counts: hits of 1 and 2
            // give 1.5.
            auto median = [&](auto field) {
                std::vector<float> v;
                for (const RunResult* r : group) v.push_back(float(field(*r)));
                return Quantile(v, 0.5f);
            };
            int won = 0;
            std::vector<float> times;
            for (const RunResult* r : group) {
                won += *r && (*r)->success ? 1 : 0;
                // A maximum, not a median: one lucky run is enough to satisfy the "Legend" check
                // in Flags.
                row.bestRank = std::max(row.bestRank, *r ? RankNumber((*r)->rank) : 0);
                // An unfinished run enters at the full limit, so it pulls the times up instead of
                // dropping out.
                times.push_back(*r ? (*r)->seconds : kLevelTimeLimit);
            }
            // A run that never ended counts as nothing reached.
            row.successRate = float(won) / float(group.size());
            row.flowers = median([](const RunResult& r) { return r ? r->flowers : 0; });
            row.rank = median([](const RunResult& r) { return r ? RankNumber(r->rank) : 0; });
            row.bouquets = median([](const RunResult& r) { return r ? r->bouquetsAtFinish : 0; });
            row.multiplier = median([](const RunResult& r) { return r ? r->multiplier : 0.0f; });
            row.money = median([](const RunResult& r) { return r ? r->topValue : 0; });
            row.hits = median([](const RunResult& r) { return r ? r->obstacleHits : 0; });
            row.wrongDoors = median([](const RunResult& r) { return r ? WrongDoors(*r) : 0; });
            row.time = Quantile(times, 0.5f);
            // The width of the middle half, which a single stray run moves little: 60, 62, 70 and
            // 90 seconds give 75 - 61.5 = 13.5.
            row.timeSpread = Quantile(times, 0.75f) - Quantile(times, 0.25f);
            rows.push_back(row);
        }
    return rows;
}

std::vector<std::string> Flags(const std::vector<BalanceRow>& rows) {
    std::vector<std::string> out;
    // Negative means no level came before, so the first one is not compared.
    float previous = -1;
    std::string previousLevel;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].level == rows[i].level) ++end;
        const BalanceRow& careless = rows[i];    // rows of a level come by rising skill
        const BalanceRow& careful = rows[end - 1];
        const std::string& level = careless.level;
        // Needs two skills to compare. Careful money of 1000 against 960 differs by 40, within the
        // 50 allowed, so the level is flagged if the success rates are also close. The floor of 1
        // keeps the allowance above zero when nothing is earned.
        if (end - i > 1 && std::fabs(careful.money - careless.money) <= 0.05f * std::max(careful.money, 1.0f) &&
            std::fabs(careful.successRate - careless.successRate) < 0.05f)
            out.push_back(level + ": skill changes nothing");
        if (careful.bestRank < kLegend)
            out.push_back(level + ": a careful run (skill " + Fixed(careful.skill, 2) + ") never reaches \"Legend\"");
        // With a single skill both references name the same row, which then counts as the careful
        // one.
        if (end - i > 1 && careless.multiplier >= kTopMultiplier)
            out.push_back(level + ": a careless run (skill " + Fixed(careless.skill, 2) + ") reaches x10");
        // Difficulty as what the runs earn on average over the skills: more than a tenth more than the level
        // before is a step back.
        float earned = 0;
        for (size_t k = i; k < end; ++k) earned += rows[k].money;
        earned /= float(end - i);
        // The fixed 20 keeps small sums from tripping the check: after 200 a level must earn over
        // 240, after 1000 over 1120.
        if (previous >= 0 && earned > previous * 1.1f + 20.0f)
            out.push_back(level + ": easier than " + previousLevel + " (earns " + Fixed(earned, 0) + "$ against " +
                          Fixed(previous, 0) + "$)");
        // Updated whether or not the level was flagged, so the comparison is with the direct
        // predecessor, not with the hardest level so far.
        previous = earned;
        previousLevel = level;
        i = end;
    }
    return out;
}

// Level names go in unquoted, so they must hold no comma, quote or line break. The fields must
// stay in the header's order.
std::string BalanceCsv(const std::vector<BalanceRow>& rows) {
    std::string out =
        "level,skill,runs,success_rate,flowers_median,rank_median,best_rank,bouquets_median,multiplier_median,money_median,"
        "obstacle_hits_median,wrong_doors_median,time_median_s,time_spread_s\n";
    for (const BalanceRow& r : rows)
        out += r.level + "," + Fixed(r.skill, 2) + "," + std::to_string(r.runs) + "," + Fixed(r.successRate, 3) + "," +
               Fixed(r.flowers, 0) + "," + Fixed(r.rank, 1) + "," + std::to_string(r.bestRank) + "," + Fixed(r.bouquets, 1) + "," +
               Fixed(r.multiplier, 1) + "," + Fixed(r.money, 0) + "," + Fixed(r.hits, 1) + "," +
               Fixed(r.wrongDoors, 1) + "," + Fixed(r.time, 1) + "," + Fixed(r.timeSpread, 1) + "\n";
    return out;
}

std::string BalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out = "level                  skill  won% flowers rank best  bouq  mult  money  hits wrong  time (spread)\n";
    char line[256];
    for (const BalanceRow& r : rows) {
        // The name is padded to 22 characters but not cut, so a longer one shifts its columns. The
        // whole line, newline included, has to fit in 255 characters.
        std::snprintf(line, sizeof line, "%-22s %5.2f %5.0f %7.0f %4.1f %4d %5.1f %5.1f %6.0f %5.1f %5.1f %5.1f (%4.1f)\n",
                      r.level.c_str(), double(r.skill), double(r.successRate * 100), double(r.flowers), double(r.rank), r.bestRank,
                      double(r.bouquets), double(r.multiplier), double(r.money), double(r.hits),
                      double(r.wrongDoors), double(r.time), double(r.timeSpread));
        out += line;
    }
    return out;
}

std::string BalanceChart(const std::vector<BalanceRow>& rows) {
    std::vector<std::string> levels;
    std::vector<float> skills;
    // Starting above zero keeps the division in yAt defined when there are no rows or no money.
    float top = 100;
    for (const BalanceRow& r : rows) {
        // Looks only at the last level added, so a level whose rows were scattered would get
        // several places on the axis.
        if (levels.empty() || levels.back() != r.level) levels.push_back(r.level);
        if (std::find(skills.begin(), skills.end(), r.skill) == skills.end()) skills.push_back(r.skill);
        top = std::max(top, r.money);
    }
    std::sort(skills.begin(), skills.end());
    // Rounded up to a whole grid step, so the top grid line meets the upper edge of the plot: 1230
    // becomes 1500.
    top = std::ceil(top / 500.0f) * 500.0f;
    constexpr float W = 1100, H = 480, left = 70, right = 170, up = 40, down = 50;
    const float pw = W - left - right, ph = H - up - down;
    auto xAt = [&](size_t i) { return left + pw * (levels.size() > 1 ? float(i) / float(levels.size() - 1) : 0.5f); };
    // SVG's y grows downwards, hence 1 - v / top. With top at 1500 and a plot height of 390, 500$
    // lands at 40 + 390 * 2/3 = 300.
    auto yAt = [&](float v) { return up + ph * (1 - v / top); };
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(W, 0) + "\" height=\"" + Fixed(H, 0) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
                    "fill=\"white\"/>\n<text x=\"" +
                    Fixed(left, 0) +
                    "\" y=\"24\" font-size=\"15\">Median money at the level end ($; a failed run earns 0) by "
                    "autopilot skill</text>\n";
    for (float v = 0; v <= top; v += 500) {
        s += "<line x1=\"" + Fixed(left, 0) + "\" x2=\"" + Fixed(left + pw, 0) + "\" y1=\"" + Fixed(yAt(v), 1) +
             "\" y2=\"" + Fixed(yAt(v), 1) + "\" stroke=\"#ddd\"/><text x=\"" + Fixed(left - 8, 0) + "\" y=\"" +
             Fixed(yAt(v) + 4, 1) + "\" text-anchor=\"end\">" + Fixed(v, 0) + "</text>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // The first, every sixth and the last level: with 20 levels, 1, 6, 12, 18 and 20.
        const bool labelled = i == 0 || (i + 1) % 6 == 0 || i + 1 == levels.size();
        if (!labelled) continue;
        s += "<line x1=\"" + Fixed(xAt(i), 1) + "\" x2=\"" + Fixed(xAt(i), 1) + "\" y1=\"" + Fixed(up, 0) +
             "\" y2=\"" + Fixed(up + ph, 0) + "\" stroke=\"#eee\"/><text x=\"" + Fixed(xAt(i), 1) + "\" y=\"" +
             Fixed(up + ph + 18, 0) + "\" text-anchor=\"middle\">" + std::to_string(i + 1) + "</text>\n";
    }
    s += "<text x=\"" + Fixed(left + pw / 2, 0) + "\" y=\"" + Fixed(H - 10, 0) +
         "\" text-anchor=\"middle\">level (play order)</text>\n";
    for (size_t k = 0; k < skills.size(); ++k) {
        // Careless red through amber to careful green.
        const float t = skills.size() > 1 ? float(k) / float(skills.size() - 1) : 1;
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", int(220 - 180 * t), int(60 + 120 * t), int(60 + 20 * t));
        std::string points;
        for (const BalanceRow& r : rows) {
            // Exact comparison works because the skills were copied from these same rows. A level
            // without a row for this skill adds no point, and the line runs straight between its
            // neighbours.
            if (r.skill != skills[k]) continue;
            const size_t i = size_t(std::find(levels.begin(), levels.end(), r.level) - levels.begin());
            points += Fixed(xAt(i), 1) + "," + Fixed(yAt(r.money), 1) + " ";
        }
        s += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2.5\" points=\"" + points +
             "\"/>\n<line x1=\"" + Fixed(W - right + 20, 0) + "\" x2=\"" + Fixed(W - right + 50, 0) + "\" y1=\"" +
             Fixed(up + 20 + 22 * float(k), 0) + "\" y2=\"" + Fixed(up + 20 + 22 * float(k), 0) + "\" stroke=\"" +
             colour + "\" stroke-width=\"3\"/><text x=\"" + Fixed(W - right + 58, 0) + "\" y=\"" +
             Fixed(up + 24 + 22 * float(k), 0) + "\">skill " + Fixed(skills[k], 2) + "</text>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace bloom::app
