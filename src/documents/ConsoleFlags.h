#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tvt {

// The flag tokens the game's console prints after a variable's value, in the order it prints
// them. The console gives no key to them, so they keep its own short names.
enum class ConsoleFlag : std::uint8_t { A, Nf, Sv, Cl, Rep };

inline constexpr auto kConsoleFlagOrder = std::to_array<ConsoleFlag>(
    {ConsoleFlag::A, ConsoleFlag::Nf, ConsoleFlag::Sv, ConsoleFlag::Cl, ConsoleFlag::Rep});

constexpr std::string_view consoleFlagToken(ConsoleFlag flag)
{
    switch (flag) {
    case ConsoleFlag::A: return "a";
    case ConsoleFlag::Nf: return "nf";
    case ConsoleFlag::Sv: return "sv";
    case ConsoleFlag::Cl: return "cl";
    case ConsoleFlag::Rep: return "rep";
    }
    return {};
}

// The set of flags of one row; written back always in the console's order.
class ConsoleFlags {
public:
    constexpr ConsoleFlags() = default;
    constexpr ConsoleFlags(std::initializer_list<ConsoleFlag> flags)
    {
        for (const ConsoleFlag flag : flags)
            set(flag);
    }

    constexpr bool has(ConsoleFlag flag) const { return (m_bits & bit(flag)) != 0; }
    constexpr void set(ConsoleFlag flag) { m_bits = static_cast<std::uint8_t>(m_bits | bit(flag)); }
    constexpr bool empty() const { return m_bits == 0; }

    friend constexpr bool operator==(ConsoleFlags, ConsoleFlags) = default;

private:
    static constexpr std::uint8_t bit(ConsoleFlag flag)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(flag));
    }

    std::uint8_t m_bits = 0;
};

} // namespace tvt
