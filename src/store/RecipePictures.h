#pragma once
// The picture of a recipe in the folder Bilder/ of the program folder, as the
// entry and edit windows keep it: a picture the user adds is copied there
// as its own bytes under a name that takes no other recipe's picture; a
// picture that is already there is never written again.

#include "platform/core/AnsiText.h"

#include <QString>

namespace store {

class RecipePicture {
public:
    // A picture name is stored in a string[40] field.
    using Name = platform::ShortString<40>;

    // No picture.
    void forget();
    // The user chose this file (already loaded for display); the name the
    // record should carry for it.
    QString added(const QString& file);
    // The picture shown is the recipe's file in Bilder/.
    void fromBook();
    bool isAdded() const { return origin == Origin::Added; }

    // Copies an added picture into Bilder/ under name, or under a free name
    // when a different file holds that one; name then says which. Returns the
    // path of the file this created, empty when none was written. A file that
    // cannot be created raises the platform's error.
    QString save(Name& name) const;

    // The bare file name as a picture name: characters that no record field
    // or folder entry could carry become "_", and the name fits the field.
    static QString storableName(const QString& path);

private:
    enum class Origin { None, Added, Book };
    Origin origin = Origin::None;
    QString addedFile; // the chosen file while origin is Added
};

} // namespace store
