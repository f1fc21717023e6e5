#pragma once
// A game folder for the benchmarks: packs of the game's form, written once per size into a
// folder of their own under the system's temporary folder and removed afterwards.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace tvt::bench {

namespace fs = std::filesystem;

inline void putU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A pack of the game's form holding count empty files in a tree like the game's, stored folder
// by folder as the game's packs store them: the models, then the materials.
inline std::string makePack(std::size_t first, std::size_t count)
{
    std::string directory;
    for (std::size_t i = first; i < first + count; ++i) {
        const bool material = i - first >= count / 2;
        const std::string path =
            (material ? "materials/models/character/npc_" : "models/character/npc_") +
            std::to_string(i / 1000) + "/outfit_" + std::to_string(i / 100 % 10) + "/part_" +
            std::to_string(i) + (material ? ".vmt" : ".mdl");
        putU32(directory, static_cast<std::uint32_t>(path.size()));
        directory += path;
        putU32(directory, 0);
        putU32(directory, 0);
    }
    putU32(directory, static_cast<std::uint32_t>(count));
    putU32(directory, 0);
    directory += '\0';
    return directory;
}

// A game folder of four packs with the given number of entries in all, made once per size.
class Game {
public:
    explicit Game(std::size_t entries)
        : m_root(fs::temp_directory_path() / ("docgen-game-bench-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(entries)))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "game");
        for (std::size_t pack = 0; pack < 4; ++pack) {
            std::ofstream out(m_root / "game" / ("pack00" + std::to_string(pack) + ".vpk"),
                              std::ios::binary);
            out << makePack(pack * entries / 4, entries / 4);
        }
    }
    ~Game() { fs::remove_all(m_root); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    fs::path folder() const { return m_root / "game"; }
    fs::path out() const { return m_root / "documents"; }
    fs::path pack() const { return m_root / "game" / "pack000.vpk"; }

private:
    fs::path m_root;
};

} // namespace tvt::bench
