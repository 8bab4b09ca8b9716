// Where the game's data is found. A folder asked for (--data-dir, then the
// TENEBRIX_DATA_DIR variable) is taken as it is: playing other data than the
// one asked for would hide the mistake. Otherwise the build's "data" beside the
// program, then an installed game's share/tenebrix, "../share/tenebrix" from the
// program's folder (the build sets that path from the install's folders).
#pragma once
#include <string>
#include <vector>

namespace tb {

inline constexpr const char* kDataDirVariable = "TENEBRIX_DATA_DIR";
inline constexpr const char* kInstalledData = TENEBRIX_INSTALLED_DATA;
// The window's icon inside the data folder; the same picture the desktop's
// icon theme gets at 64 x 64.
inline constexpr const char* kWindowIcon = "icons/64x64.png";

struct DataPlace {
    std::string dir;
    std::string source;   // how it came to be tried, for the message
    bool chosen = false;  // asked for, rather than a place of the game's own
};

// The places to try, in order. `asked` is the --data-dir value (empty: none),
// `variable` the variable's value (null or empty: unset).
std::vector<DataPlace> data_places(const std::string& asked, const char* variable, const std::string& program_dir);

struct DataSearch {
    std::string dir;    // the folder found, empty when none holds the data
    std::string error;  // one line naming every place tried, when none does
};

// A folder holds the data when it has the object table. A folder asked for
// is given to the loader whenever it exists, so that its fault is named.
DataSearch find_data_dir(const std::string& asked, const char* variable, const std::string& program_dir);

}  // namespace tb
