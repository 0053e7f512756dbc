#include "search/BookScan.h"

#include "platform/core/FileSystem.h"
#include "store/FileGuard.h"
#include "store/Store.h"

namespace search {

namespace {
// Opens the active book in dat and runs body inside the guarded block;
// false when the book is missing or a read failed.
template <class Body> bool withActiveBook(Body&& body) {
    auto& s = store::state();
    const QString path = store::bookFile(".kul");
    if (!platform::FileExists(path))
        return false;
    s.dat.Assign(path);
    return store::guarded(s.dat, [&] {
        s.dat.Reset();
        body(s.dat);
        s.dat.Close();
    });
}
} // namespace

void walkActiveBook(int headBytes, const RecordVisitor& visit) {
    store::dateien rec;
    withActiveBook([&](platform::TypedFile<store::dateien>& book) {
        for (int number = 1; !book.Eof(); ++number) {
            if (headBytes >= store::dateien::Size)
                book.Read(rec);
            else
                book.ReadHead(rec, headBytes);
            visit(number, rec);
        }
    });
}

bool readActiveRecord(int number, store::dateien& rec) {
    return number >= 1 && withActiveBook([&](platform::TypedFile<store::dateien>& book) {
               book.Seek(number - 1);
               book.Read(rec);
           });
}

int activeBookSize() {
    int count = 0;
    withActiveBook([&](platform::TypedFile<store::dateien>& book) {
        count = static_cast<int>(book.FileSize());
    });
    return count;
}

} // namespace search
