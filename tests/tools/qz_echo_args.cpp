// Test helper: writes its arguments (each followed by a NUL byte) to the file
// named by QZ_ECHO_ARGS_FILE, through a temporary name so readers never see
// half a file.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* destino = std::getenv("QZ_ECHO_ARGS_FILE");
    if (!destino) return 2;
    const std::string temporal = std::string(destino) + ".part";
    std::FILE* f = std::fopen(temporal.c_str(), "wb");
    if (!f) return 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::fwrite(arg.data(), 1, arg.size(), f);
        std::fputc('\0', f);
    }
    std::fclose(f);
    return std::rename(temporal.c_str(), destino) == 0 ? 0 : 4;
}
