// The baseline of docgen's memory benchmark: a process that does no more than hold its input
// whole and the bytes it writes, and write them. BareWriter INPUT BYTES TARGET.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string output(std::strtoull(argv[2], nullptr, 10), 'x');
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    return input.empty() || !out ? 1 : 0;
}
