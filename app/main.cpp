#include <cstdio>

int main() {
    std::printf("vomira\n");
    return 0;
}
