#include <cstdio>

int main() {
    std::puts("zintrel");
    return 0;
}
