// The program of a layer check (frame/CMakeLists.txt): it calls nothing; the
// layer's objects are linked in whole beside it.
int main() {
    return 0;
}
