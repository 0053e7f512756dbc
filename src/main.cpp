// The program.

#include "mainwindow/Program.h"

// Hands the command line to runProgram and returns its exit code.
int main(int argc, char* argv[]) {
    return mainwindow::runProgram(argc, argv);
}
