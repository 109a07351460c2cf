#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/single_instance.h"

// A start of the program in a process of its own, for the tests:
//   instance_helper <executable path> <instance directory> [arguments...]
// Prints "first" and keeps running when it is the first instance; otherwise
// hands the arguments over and ends with the exit code the program uses.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) return 2;
    torvix::platform::SingleInstance instance(arguments[1], arguments[2]);
    if (instance.start(arguments.mid(3)) == torvix::platform::SingleInstance::Role::Second) return 0;
    std::puts("first");
    std::fflush(stdout);
    return app.exec();
}
