// The program block: the store's start-up in the program folder.

#include "platform/Errors.h"
#include "store/Unit4.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    try {
        store::initialise(QCoreApplication::applicationDirPath() + u'/');
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "Kulmet-Vantor: %s\n", error.what());
        return 1;
    }
    return 0;
}
