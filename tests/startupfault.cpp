// The program's start-up with a run-time error raised while its first window is
// built, for the end-to-end test to run as a process of its own.
#include "program.h"
#include "runtimeerror.h"
#include "startup.h"

#include "form4.h"

int main(int argc, char *argv[])
{
    return runProgram(argc, argv, [](Program &program) {
        program.form4();
        throw RuntimeError(QStringLiteral("the first window could not be built"));
    });
}
