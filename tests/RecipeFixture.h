#pragma once
// Recipe records and pictures as the window tests lay them down: the
// record's fields written at their offsets by hand, and a JPEG of one colour.

#include "TestFolder.h"
#include "store/Records.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testing_support {

// The fields of a recipe record a test lays down, as Windows-1252 bytes.
struct Recipe {
    QByteArray section, name, category;
    double cost = 0;
    QByteArray entered, quantity, minutes, cookingMinutes, unit, difficulty, calories, picture;
    QByteArray utensils, ingredients, preparation;

    QByteArray bytes() const {
        QByteArray rec(store::dateien::Size, 0);
        put(rec, 0, shortBytes(section));
        put(rec, 123, shortBytes(name));
        put(rec, 164, shortBytes(category));
        put(rec, 208, doubleBytes(cost));
        put(rec, 216, shortBytes(entered));
        put(rec, 238, shortBytes(quantity));
        put(rec, 249, shortBytes(minutes));
        put(rec, 260, shortBytes(cookingMinutes));
        put(rec, 271, shortBytes(unit));
        put(rec, 353, shortBytes(difficulty));
        put(rec, 394, shortBytes(calories));
        put(rec, 435, shortBytes(picture));
        put(rec, 1140, utensils);
        put(rec, 6141, ingredients);
        put(rec, 11142, preparation);
        return rec;
    }
};

inline Recipe recipe(const QByteArray& section, const QByteArray& name,
                     const QByteArray& category = {}) {
    Recipe r;
    r.section = section;
    r.name = name;
    r.category = category;
    return r;
}

inline QByteArray jpegBytes(QColor colour, int width = 64, int height = 48) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace testing_support
