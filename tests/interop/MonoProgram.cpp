/*
 * Compiles a C# source lying beside this one and runs the result, both through the shell, with
 * output redirected into files that are read back as text. Construction ends in one of three
 * states: a skip reason, a failed build explained in the build output, or a built program. Callers
 * check them in that order before calling run(), which takes the executable for granted.
 */
#include "interop/MonoProgram.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens it again. it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    // A command ended by a signal, or one that system() could not start, has no exit status and
    // gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

MonoProgram::MonoProgram(std::string_view sourceName) {
    if (shell("command -v mcs >/dev/null 2>&1") != 0) {
        skipReason_ = "mcs is not installed (Debian package mono-mcs): the .NET interop tests cannot run";
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "downbeat-interop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        buildOutput_ = "cannot make a scratch directory";
        return;
    }
    dir_ = pattern;
    const auto source = std::filesystem::path(__FILE__).parent_path() / sourceName;
    exe_ = dir_ / (std::filesystem::path(sourceName).stem().string() + ".exe");
    const auto log = dir_ / "mcs.log";
    const int rc = shell("mcs -nologo -out:" + quoted(exe_.string()) + " " + quoted(source.string()) + " >" +
                         quoted(log.string()) + " 2>&1");
    buildOutput_ = "mcs exited with " + std::to_string(rc) + ": " + readFile(log);
    built_ = rc == 0;
}

MonoProgram::~MonoProgram() {
    std::error_code ec;
    // The path is empty when the constructor returned before making the directory.
    if (!dir_.empty())
        std::filesystem::remove_all(dir_, ec);
}

MonoProgram::Run MonoProgram::run(const std::vector<std::string>& args) const {
    std::string command = "mono " + quoted(exe_.string());
    for (const auto& a : args)
        command += " " + quoted(a);
    // Each run overwrites the same two files, so runs of one program must not overlap.
    const auto out = dir_ / "stdout", err = dir_ / "stderr";
    Run r;
    r.exitCode = shell(command + " >" + quoted(out.string()) + " 2>" + quoted(err.string()));
    r.output = readFile(out) + readFile(err);
    return r;
}

void MonoProgram::writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string MonoProgram::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
