/*
 * Runs ContentValidator over a content tree and prints what it found: the problems, the folders it
 * could not check, then the totals.
 */
#include "app/ValidateContent.h"

#include "scenes/ContentValidator.h"

#include <ostream>

namespace game {

int validateContent(const std::filesystem::path& contentRoot, std::ostream& out) {
    const auto report = ContentValidator::validate(contentRoot);
    for (const auto& problem : report.problems)
        out << problem << '\n';
    // These lines are listed apart and do not add to the problem count in the summary.
    for (const auto& folder : report.uncheckedFolders)
        out << "not checked (no loader reads it): " << folder << '\n';
    out << "content: " << report.filesChecked << " files checked, " << report.problems.size()
        << (report.problems.size() == 1 ? " problem" : " problems") << '\n';
    return report.ok() ? 0 : 1;
}

} // namespace game
