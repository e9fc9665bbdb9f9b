#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace brickhaul {
namespace {

bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseGameOptions(const std::vector<std::string_view>& args, bool acceptScript, ParsedOptions& out,
                      std::string& error, bool acceptScreenshot) {
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view opt = args[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) {
                error = "option '" + std::string(opt) + "' needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (opt == "--levels") {
            if (!value(v)) return false;
            out.game.levelsDir = std::filesystem::path(v);
        } else if (opt == "--level") {
            if (!value(v)) return false;
            if (!ParseInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) {
                error = "--level needs a whole number, not '" + std::string(v) + "'";
                return false;
            }
            out.game.level = static_cast<int>(n);
        } else if (opt == "--save") {
            if (!value(v)) return false;
            out.game.savePath = std::filesystem::path(v);
        } else if (opt == "--stack-rule") {
            if (!value(v)) return false;
            if (v == "Three") out.game.stackRule = 0;
            else if (v == "Across") out.game.stackRule = 1;
            else if (v == "FillPlus") out.game.stackRule = 2;
            else {
                error = "--stack-rule is one of Three, Across, FillPlus, not '" + std::string(v) + "'";
                return false;
            }
        } else if (opt == "--seed") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
                return false;
            }
            out.game.seed = static_cast<std::uint32_t>(n);
        } else if (opt == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), 1, 16384, w) ||
                !ParseInt(v.substr(x + 1), 1, 16384, h)) {
                error = "--size needs WIDTHxHEIGHT in pixels, such as 1080x1920, not '" + std::string(v) + "'";
                return false;
            }
            out.game.screenWidth = static_cast<int>(w);
            out.game.screenHeight = static_cast<int>(h);
        } else if (opt == "--script" && acceptScript) {
            if (!value(v)) return false;
            out.script = std::string(v);
        } else if (opt == "--screenshot" && acceptScreenshot) {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file path";
                return false;
            }
            out.screenshot = std::string(v);
        } else if (opt == "--after" && acceptScreenshot) {
            if (!value(v)) return false;
            double seconds = -1.0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
            if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(seconds) || seconds < 0.0 ||
                seconds > 3600.0) {
                error = "--after needs seconds from 0 to 3600, not '" + std::string(v) + "'";
                return false;
            }
            out.after = seconds;
            afterGiven = true;
        } else {
            error = opt.starts_with("-") ? "unknown option '" + std::string(opt) + "'"
                                         : "unexpected argument '" + std::string(opt) + "'";
            return false;
        }
    }
    if (afterGiven && out.screenshot.empty()) {
        error = "--after goes with --screenshot";
        return false;
    }
    return true;
}

}  // namespace brickhaul
