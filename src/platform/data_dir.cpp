/*
 * Lists the candidate folders in order, then takes the first that passes its test, gathering the
 * failures into one message.
 */
#include "platform/data_dir.h"

#include <filesystem>

namespace tb {

namespace fs = std::filesystem;

std::vector<DataPlace> data_places(const std::string& asked, const char* variable, const std::string& program_dir) {
    // Returning a single place means a wrong folder is reported, never replaced by another.
    if (!asked.empty()) return {{asked, "--data-dir", true}};
    if (variable && *variable) return {{variable, kDataDirVariable, true}};
    const fs::path program(program_dir.empty() ? "." : program_dir);
    return {{(program / "data").lexically_normal().string(), "beside the program"},
            {(program / kInstalledData).lexically_normal().string(), "installed"}};
}

DataSearch find_data_dir(const std::string& asked, const char* variable, const std::string& program_dir) {
    const std::vector<DataPlace> places = data_places(asked, variable, program_dir);
    std::error_code ec;
    std::string tried;
    for (const DataPlace& p : places) {
        // A chosen place need only be a folder; the others must hold objects.json. With ec, a file
        // system error counts as a failed test instead of throwing.
        if (p.chosen ? fs::is_directory(p.dir, ec) : fs::is_regular_file(fs::path(p.dir) / "objects.json", ec))
            return {p.dir, {}};
        tried += (tried.empty() ? "" : ", ") + p.dir + " (" + p.source + ")";
    }
    return {{},
            "no game data found; looked in " + tried + "; name its folder with --data-dir DIR or " + kDataDirVariable};
}

}  // namespace tb
