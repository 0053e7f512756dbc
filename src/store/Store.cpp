/*
 * Holds the one SharedState that the store's routines work on and builds the data file paths from
 * its lpf. initialise sets lpf before it reads any settings, because those paths start there. A
 * missing Kulmet.opt counts as a first start and gets default options written.
 */
#include "store/Store.h"
#include "store/ColourFile.h"
#include "store/SettingsFiles.h"

namespace store {

using platform::FileExists;

namespace {
std::unique_ptr<SharedState> instance = std::make_unique<SharedState>();
} // namespace

SharedState& state() {
    return *instance;
}

// Destroys the previous state, so a reference taken from state() earlier must not be used
// afterwards.
void resetState() {
    instance = std::make_unique<SharedState>();
}

QString dataFile(const QString& fileName) {
    return state().lpf + fileName;
}

QString bookFile(const QString& extension) {
    return platform::pathInFolder(state().lpf, state().kulmetbuch + extension);
}

QString helpFile() {
    return platform::resolveCase(state().lpf + "Hilfe/index.html");
}

void initialise(const QString& programFolder) {
    auto& s = state();
    s.lpf = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    version_lesen();
    s.version = "1.10";
    s.versionsnum = 110;
    version_lesen();
    if (FileExists(dataFile("Kulmet.opt")))
        opt_lesen();
    else
        opt_anlegen();
    stamminh_lesen();
    farben_lesen();
}

} // namespace store
