/*
 * Turns the argument list into either a complete Options value or one error message. ParseOptions
 * reads an optional mode word first, then walks the other arguments from left to right, checking
 * values as it meets them and stopping at the first bad one. Conflicts between options are judged
 * after the walk, so their order doesn't matter. A repeated option replaces its earlier value,
 * while level files add up.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace bloom::app {

namespace {

// The whole text must be the number: "12" passes, while "12x" stops at the x and fails, as do an
// empty text, a leading space or a plus sign. Out may already hold 12 after such a failure, so
// callers must go by the return value.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// A screenshot moment within a day of play, and a number of levels a headless
// run gets through in a day: beyond them a run would only never end.
constexpr double kMaxAt = 86400;
constexpr int kMaxLevels = 100000;

// For an empty text strtod stops where it began, which is also the end, so the last test alone
// would accept it; hence the check up front. strtod also reads "inf" and "nan", so range checks
// are left to the callers.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

// The defaults and limits quoted here are plain text: a change to the defaults in Options or to
// the option names below must be repeated by hand.
const char* UsageText() {
    return "usage: bloomrun [options]            play (a window where there is a display, else autopilot)\n"
           "       bloomrun check [LEVEL.json…]  report what would break play in levels (all shipped ones by default)\n"
           "       bloomrun generate --from N --count K --seed S\n"
           "                                     write levels N .. N+K-1 into content/levels and list them in play order\n"
           "       bloomrun balance [LEVEL.json…] --runs R --skill 0,0.5,1 [--csv F] [--chart F.svg] [--jobs J]\n"
           "                                     play each level R times per skill on autopilot and report how it went\n"
           "options:\n"
           "  --headless            no window: play on autopilot and print each phase\n"
           "  --autopilot           let the autopilot play in the window too\n"
           "  --levels N            levels to play before quitting (headless default 1)\n"
           "  --seed N              random seed (a seed and a recording replay a run exactly)\n"
           "  --skill X             autopilot skill from 0 (careless) to 1 (perfect)\n"
           "  --save-dir DIR        keep saved progress in DIR instead of the user's data folder\n"
           "  --content DIR         read scenes, prefabs and levels from DIR\n"
           "  --trace FILE          write one JSON line per game-visible event\n"
           "  --record FILE         store the input of this run\n"
           "  --replay FILE         replay stored input instead of the autopilot\n"
           "  --screenshot FILE.png write the frame at --at SECONDS of game time as PNG, then quit\n"
           "  --at SECONDS          game time of the screenshot\n"
           "  --size WxH            window or frame size in pixels (default 540x960)\n"
           "  --quiet               headless: print only the table of levels at the end\n"
           "  --json                headless: print only each level's summary, one JSON line per level\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    Options o;
    ParseResult res;
    // Hands back a result whose options are still empty, since they are filled in only at the very
    // end. That emptiness is how a caller tells failure from success.
    auto fail = [&](std::string msg) {
        res.error = std::move(msg);
        return res;
    };
    // argv[0] is the program itself. A mode word counts only in first place; "play" merely gets
    // skipped, because Play is already the default.
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "check") == 0) {
        o.mode = Options::Mode::Check;
        ++i;
    } else if (i < argc && std::strcmp(argv[i], "generate") == 0) {
        o.mode = Options::Mode::Generate;
        ++i;
    } else if (i < argc && std::strcmp(argv[i], "balance") == 0) {
        o.mode = Options::Mode::Balance;
        ++i;
    } else if (i < argc && std::strcmp(argv[i], "play") == 0) {
        ++i;
    }
    for (; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop doesn't
        // read it again as an option. At the end of the list it returns false and leaves the text
        // empty.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            // Only the mode changes here. The walk goes on, so a bad argument after --help is
            // still reported as an error.
            o.mode = Options::Mode::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--levels") {
            // The order of the tests matters: the number is read only once a value was found, and
            // its range is looked at only once it parsed. Zero is let through because it stands
            // for the default count.
            if (!value(v) || !ParseNumber(v, o.levels) || o.levels < 0 || o.levels > kMaxLevels)
                return fail("--levels needs a whole number from 0 to " + std::to_string(kMaxLevels) + ", got \"" + v +
                            "\"");
        } else if (a == "--seed") {
            // The seed is unsigned, so a minus sign fails to parse instead of wrapping round to a
            // huge number.
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number, got \"" + v + "\"");
        } else if (a == "--skill" && o.mode == Options::Mode::Balance) {
            // The built-in skills are dropped first, so the given list replaces them instead of
            // adding to them. This branch has to stand before the general --skill one, which takes
            // a single number.
            o.skills.clear();
            if (!value(v)) return fail("--skill needs skills from 0 to 1 separated by commas");
            // For "0,0.5,1" (7 characters) the pieces start at 0, 2 and 6, and the next start, 8,
            // ends the loop. The test is <= so that a trailing comma, as in "0,", still yields an
            // empty last piece, which is then refused.
            for (size_t start = 0; start <= v.size();) {
                size_t comma = v.find(',', start);
                if (comma == std::string::npos) comma = v.size();
                double s = 0;
                if (!ParseDouble(v.substr(start, comma - start), s) || s < 0 || s > 1)
                    return fail("--skill needs skills from 0 to 1 separated by commas, got \"" + v + "\"");
                o.skills.push_back(float(s));
                start = comma + 1;
            }
        } else if (a == "--skill") {
            double s = 0;
            // Written so that NaN fails the range test too.
            if (!value(v) || !ParseDouble(v, s) || !(s >= 0 && s <= 1))
                return fail("--skill needs a number from 0 to 1, got \"" + v + "\"");
            o.skill = float(s);
        } else if (a == "--from" || a == "--count" || a == "--runs" || a == "--jobs") {
            int n = 0;
            // Zero jobs is a valid request, one process per core; for the other three, the least
            // is 1.
            const int least = a == "--jobs" ? 0 : 1;
            if (!value(v) || !ParseNumber(v, n) || n < least || n > 100000)
                return fail(a + " needs a whole number of " + std::to_string(least) + " or more, got \"" + v + "\"");
            if (a == "--from") o.generateFrom = n;
            if (a == "--count") o.generateCount = n;
            if (a == "--runs") o.runs = n;
            if (a == "--jobs") o.jobs = n;
        } else if (a == "--csv" || a == "--chart") {
            if (!value(v) || v.empty()) return fail(a + " needs a path");
            (a == "--csv" ? o.csvPath : o.chartPath) = v;
        } else if (a == "--at") {
            // The range is tested in negated form, so that NaN, which fails every comparison, is
            // refused along with infinity.
            if (!value(v) || !ParseDouble(v, o.screenshotAt) || !(o.screenshotAt >= 0 && o.screenshotAt <= kMaxAt))
                return fail("--at needs seconds of game time from 0 to " + std::to_string(int(kMaxAt)) + ", got \"" +
                            v + "\"");
        } else if (a == "--size") {
            // For "540x960" the split falls at 3, giving 540 and 960. A missing value is treated
            // like a missing x, and "540x960x2" fails because "960x2" is not a whole number.
            auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 8192 ||
                o.height > 8192)
                return fail("--size needs WIDTHxHEIGHT in pixels (16 to 8192), got \"" + v + "\"");
        } else if (a == "--save-dir" || a == "--content" || a == "--trace" || a == "--record" || a == "--replay" ||
                   a == "--screenshot") {
            // An empty path means "not given" in Options, so an empty argument is refused here
            // rather than silently ignored.
            if (!value(v) || v.empty()) return fail(a + " needs a path");
            if (a == "--save-dir") o.saveDir = v;
            if (a == "--content") o.contentDir = v;
            if (a == "--trace") o.tracePath = v;
            if (a == "--record") o.recordPath = v;
            if (a == "--replay") o.replayPath = v;
            if (a == "--screenshot") o.screenshotPath = v;
        } else if ((o.mode == Options::Mode::Check || o.mode == Options::Mode::Balance) && !a.empty() &&
                   a[0] != '-') {
            o.checkFiles.push_back(a);
        } else {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    if (!o.recordPath.empty() && !o.replayPath.empty()) return fail("--record and --replay cannot be used together");
    if (o.quiet && o.json) return fail("--quiet and --json cannot be used together");
    res.options = o;
    return res;
}

}  // namespace bloom::app
