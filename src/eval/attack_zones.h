#pragma once
// Where an attacking knight or cannon counts toward the king attack. Laid out for Red
// attacking Black's palace; a Black attacker reads them at FlipRow(square).
#include <array>
#include <cstdint>

namespace attack_zone_detail {
// rows[r - 3] holds files 3..11 of row r; a row missing from the list is all zero.
template <int Rows>
constexpr std::array<uint8_t, 256> ZoneTable(const uint8_t (&rows)[Rows][9]) {
  std::array<uint8_t, 256> t{};
  for (int r = 0; r < Rows; ++r)
    for (int f = 0; f < 9; ++f) t[(r + 3) * 16 + f + 3] = rows[r][f];
  return t;
}
constexpr uint8_t KnightRows[5][9] = {
    {0, 1, 1, 1, 0, 1, 1, 1, 0},
    {0, 1, 2, 1, 0, 1, 2, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 0},
    {0, 0, 1, 1, 1, 1, 1, 0, 0},
};
constexpr uint8_t CannonRows[8][9] = {
    {1, 1, 1, 0, 0, 0, 1, 1, 1},
    {1, 1, 1, 0, 0, 0, 1, 1, 1},
    {1, 1, 1, 0, 0, 0, 1, 1, 1},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0},
    {0, 0, 0, 1, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 1, 0, 0, 0},
    {0, 0, 0, 1, 1, 1, 0, 0, 0},
};
}  // namespace attack_zone_detail

inline constexpr auto KnightAttackZone = attack_zone_detail::ZoneTable(attack_zone_detail::KnightRows);
inline constexpr auto CannonAttackZone = attack_zone_detail::ZoneTable(attack_zone_detail::CannonRows);
