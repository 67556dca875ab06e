// The libFuzzer schedule of the window targets: the plain one (-entropic=0) unless the command
// line names another. An input of a window target runs through much of the game and hits tens of
// thousands of features; the entropic schedule's bookkeeping of their frequencies then took some
// five sixths of each input's time. Included by one target's file only: it defines libFuzzer's
// initialisation hook, which the test build's driver never calls.
#pragma once

#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char plain[] = "-entropic=0";
    static std::vector<char*> args;
    // The program's name, then the default, then the command line's own flags (a later flag wins).
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), plain);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size() - 1);
    *argv = args.data();
    return 0;
}
