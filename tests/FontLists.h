#pragma once
// What a font list of the program shows: every installed family once, under
// its own name, without the foundry tags of Qt's font database.

#include <QFontDatabase>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

inline void expectEachFamilyOnce(const QStringList& listed) {
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        if (family.endsWith(u']'))
            family = family.left(family.lastIndexOf(QLatin1String(" [")));
        EXPECT_TRUE(listed.contains(family)) << family.toStdString();
    }
    for (const QString& name : listed)
        EXPECT_FALSE(name.endsWith(u']')) << name.toStdString();
}
