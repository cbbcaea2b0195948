// Test helper: a library that says when it is opened. Its constructor, which
// the loader runs at dlopen before anything else of it is looked up, adds a
// line to the file QZ_BIBLIOTECA_MARCA names: a test reads whether a
// statement made the engine open it, whatever the engine did after.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void Abierta() {
    const char* archivo = std::getenv("QZ_BIBLIOTECA_MARCA");
    if (!archivo) return;
    if (std::FILE* f = std::fopen(archivo, "a")) {
        std::fputs("abierta\n", f);
        std::fclose(f);
    }
}

}  // namespace
