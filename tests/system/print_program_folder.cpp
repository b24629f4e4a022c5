// Prints the folder of this executable, or the error and status 1.
// With the argument "--delete-self" it first removes its own file.
#include "dissolve/runtime_error.h"
#include "dissolve/system/paths.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    try {
        if (argc > 1 && std::strcmp(argv[1], "--delete-self") == 0 && unlink(argv[0]) != 0) {
            std::perror(argv[0]);
            return 2;
        }
        std::printf("%s", ProgramFolder().c_str());
        return 0;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s", error.what());
        return 1;
    }
}
