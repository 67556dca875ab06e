// vomira-assetkit: writes the client's resource files from readable sources.
#include <iostream>
#include <string>
#include <vector>

#include "assetkit/AssetKit.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return assetkit::AssetKit::run(args, std::cout, std::cerr);
}
