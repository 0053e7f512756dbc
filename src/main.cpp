// The program.

#include "mainwindow/Kulmete.h"

int main(int argc, char* argv[]) {
    return mainwindow::Kulmete(argc, argv);
}
