// The folders' directions, read from the architecture page and checked against every #include in src/.
// The page is the rule: change the order or an allowed break there, and this check follows it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = DOWNBEAT_SOURCE_DIR;

struct Include {
    std::string file;   // relative to src/, e.g. "rhythm/NoteHandler.cpp"
    std::string target; // as written, e.g. "combat/PlayerStateManager.h" or "SDL.h"
    bool angled = false;
    int line = 0;
};

// The lines of the page's fenced block of this kind, without blanks and # comments.
std::vector<std::string> pageBlock(const std::string& kind) {
    std::ifstream page(kSourceRoot / "docs/ARCHITECTURE.md");
    std::vector<std::string> lines;
    bool inside = false, found = false;
    for (std::string line; std::getline(page, line);) {
        // The opening fence must match exactly: a trailing blank or another word after the kind
        // means the block is not found.
        if (!inside && line == "```" + kind) {
            inside = found = true;
            continue;
        }
        if (inside && line.starts_with("```"))
            break;
        if (!inside)
            continue;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        // On a line of blanks only, find_last_not_of gives npos and adding 1 wraps to 0, so the
        // whole line is erased and then skipped below as empty.
        line.erase(line.find_last_not_of(" \t") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty())
            lines.push_back(line);
    }
    // An ASSERT would not compile here, since the function returns a value; the caller gets an
    // empty list and decides whether to go on.
    EXPECT_TRUE(found) << "docs/ARCHITECTURE.md has no ```" << kind << " block";
    return lines;
}

std::vector<Include> allIncludes() {
    // Group 1 is the opening delimiter, which tells angled from quoted; group 2 is the path. The
    // pattern is anchored to the line's start, so an include behind // does not match.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> result;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (std::regex_search(line, m, directive))
                result.push_back({fs::relative(entry.path(), kSourceRoot / "src").generic_string(), m[2],
                                  m[1] == "<", number});
        }
    }
    // Directory iteration has no fixed order; sorting makes failures come out the same way on each
    // machine.
    std::sort(result.begin(), result.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return result;
}

// The folder a path under src/ belongs to: "engine/sdl" and "engine/web" are the backends, the rest of
// engine/ is the engine, otherwise the first folder.
std::string folderOf(const std::string& path) {
    // The prefixes end in a slash so that a name merely starting with "engine/sdl" is not taken
    // for the backend; the length less 1 drops that slash again, giving "engine/sdl" for
    // "engine/sdl/Window.cpp".
    for (const char* backend : {"engine/sdl/", "engine/web/"})
        if (path.starts_with(backend))
            return std::string(backend, std::char_traits<char>::length(backend) - 1);
    // A path without a slash comes back whole, so a quoted include written without its folder
    // counts as a folder of that name, which DependenciesPointDownThePage then rejects as unknown.
    return path.substr(0, path.find('/'));
}

bool isBackend(const std::string& folder) {
    return folder == "engine/sdl" || folder == "engine/web";
}
bool isEngine(const std::string& folder) {
    return folder == "engine" || isBackend(folder);
}

std::string where(const Include& inc) {
    return "src/" + inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
}

class FolderDirection : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so src/ is scanned afresh every time.
    const std::vector<Include> includes = allIncludes();
};

TEST_F(FolderDirection, TheEngineIncludesNoGameCode) {
    for (const Include& inc : includes) {
        if (!inc.angled && isEngine(folderOf(inc.file))) {
            EXPECT_TRUE(isEngine(folderOf(inc.target))) << where(inc);
        }
    }
}

TEST_F(FolderDirection, OnlyTheBackendsIncludeSdl) {
    for (const Include& inc : includes) {
        if (inc.angled && inc.target.starts_with("SDL")) {
            EXPECT_TRUE(isBackend(folderOf(inc.file))) << where(inc);
        }
    }
}

TEST_F(FolderDirection, OnlyTheAppChoosesABackend) {
    for (const Include& inc : includes) {
        const std::string from = folderOf(inc.file);
        // A backend may include its own headers, but one backend including the other fails, as
        // does the engine proper including either.
        if (!inc.angled && isBackend(folderOf(inc.target)) && from != folderOf(inc.target)) {
            EXPECT_EQ(from, "app") << where(inc);
        }
    }
}

// app -> scenes -> game folders -> engine, and between the game folders the page's order, top first.
TEST_F(FolderDirection, DependenciesPointDownThePage) {
    std::vector<std::string> order = pageBlock("folder-order");
    ASSERT_FALSE(order.empty());
    struct Allowed {
        std::string from, to;
        bool seen = false;
    };
    std::vector<Allowed> allowed;
    for (const std::string& line : pageBlock("allowed-upward")) {
        const auto arrow = line.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << "allowed-upward line without \" -> \": " << line;
        allowed.push_back({line.substr(0, arrow), line.substr(arrow + 4)});
    }
    // The position on the page, 0 at the top; a folder that is not listed gets order.size(), which
    // the assertions below use to detect it.
    const auto rank = [&](const std::string& folder) {
        return static_cast<int>(std::find(order.begin(), order.end(), folder) - order.begin());
    };
    const auto matches = [](const std::string& pattern, const std::string& path) {
        return pattern == "*" || pattern == path;
    };

    for (const Include& inc : includes) {
        const std::string from = folderOf(inc.file), to = folderOf(inc.target);
        // Engine targets are open to everyone, and TheEngineIncludesNoGameCode covers engine
        // sources, so only includes between two different non-engine folders are left to rank.
        if (inc.angled || from == to || isEngine(to) || isEngine(from))
            continue;
        ASSERT_LT(rank(to), static_cast<int>(order.size()))
            << where(inc) << ": folder \"" << to << "\" is not on the page's folder order";
        ASSERT_LT(rank(from), static_cast<int>(order.size()))
            << "src/" << inc.file << ": folder \"" << from << "\" is not on the page's folder order";
        // With the order "scenes, battle, combat", battle (1) including combat (2) points down and
        // is fine; combat including battle needs an entry in the allowed list.
        if (rank(from) < rank(to))
            continue;
        // The first matching entry takes the credit. A specific entry listed after a wildcard that
        // also covers it is therefore never marked as seen and gets reported below as outdated.
        const auto exception = std::find_if(allowed.begin(), allowed.end(), [&](const Allowed& a) {
            return matches(a.from, inc.file) && matches(a.to, inc.target);
        });
        if (exception != allowed.end())
            exception->seen = true;
        else
            ADD_FAILURE() << where(inc) << ": \"" << from << "\" sits below \"" << to
                          << "\" on the architecture page";
    }
    // This must follow the full loop, because an entry may be used by the very last include.
    for (const Allowed& a : allowed)
        EXPECT_TRUE(a.seen) << "the page allows \"" << a.from << " -> " << a.to
                            << "\", which no longer occurs: take it off the page";
}

} // namespace
