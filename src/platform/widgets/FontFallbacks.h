#pragma once
// The families Qt draws missing families in, looked up ahead.
//
// A font whose family the desktop lacks (the windows were designed with
// Georgia, Book Antiqua and Arial) is drawn in the first family fontconfig
// ranks for it. Finding that family takes fontconfig's sort of every
// installed font: over half a millisecond on the main thread for each
// family, the first time it is drawn. The start-up looks up the families its
// first windows show on a thread of its own, and the fonts made later name
// the family found directly.

#include <QString>
#include <vector>

namespace platform {

struct FallbackRequest {
    QString family;
    bool italic = false;
};

// The family Qt's own desktop-neutral theme gives its default font; it is a
// fontconfig alias rather than a family.
QString genericDefaultFamily();

// Looks up, in turn, the family fontconfig ranks first for each request
// whose family the desktop lacks, with the fonts registered so far. Needs
// fontconfig set up. Each answer is there for fallbackFamily once found.
void lookUpFallbackFamilies(const std::vector<FallbackRequest>& requests);

// Says that those requests are being looked up on another thread, so that
// fallbackFamily waits for their answers; those already answered stay.
void expectFallbackFamilies(const std::vector<FallbackRequest>& requests);

// The family looked up for a family the desktop lacks, in its upright or
// italic style, waiting for an answer expected; empty when it was not looked
// up or the family is installed.
QString fallbackFamily(const QString& family, bool italic);

// Forgets what was looked up; for tests.
void forgetFallbackFamilies();

} // namespace platform
