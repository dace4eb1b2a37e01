// LABYRINT.SCR: a maze of 39 x 9 rooms on rows 0-18, made by a depth-first walk
// with a fixed seed, so the same maze comes out at every build. Walls are
// blocks; the path from the entrance (left) to the way out (right) is Ariadne's
// red thread.
#include "data/images/internal.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace image {
void draw_labyrinth() {
  constexpr int maze_rows = 19,
                maze_cols = 79;  // odd sizes: rooms on odd positions
  constexpr int rooms_across = (maze_cols - 1) / 2, rooms_down = (maze_rows - 1) / 2;
  std::vector<std::uint8_t> open(static_cast<std::size_t>(maze_rows * maze_cols), 0);
  auto cell = [&](int r, int c) -> std::uint8_t& { return open[static_cast<std::size_t>(r * maze_cols + c)]; };
  std::uint32_t seed = 20270101u;
  auto next_random = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFFu;
  };
  // the walk
  std::vector<std::pair<int, int>> stack;
  std::vector<std::uint8_t> visited(static_cast<std::size_t>(rooms_across * rooms_down), 0);
  stack.emplace_back(0, 0);
  visited[0] = 1;
  cell(1, 1) = 1;
  constexpr int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
  while (!stack.empty()) {
    const auto [rr, rc] = stack.back();
    int choices[4], n = 0;
    for (int d = 0; d < 4; ++d) {
      const int nr = rr + dr[d], nc = rc + dc[d];
      if (nr < 0 || nr >= rooms_down || nc < 0 || nc >= rooms_across) continue;
      if (visited[static_cast<std::size_t>(nr * rooms_across + nc)] == 0) choices[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const int d = choices[next_random() % static_cast<unsigned>(n)];
    const int nr = rr + dr[d], nc = rc + dc[d];
    visited[static_cast<std::size_t>(nr * rooms_across + nc)] = 1;
    cell(2 * rr + 1 + dr[d], 2 * rc + 1 + dc[d]) = 1;  // the wall between the two rooms
    cell(2 * nr + 1, 2 * nc + 1) = 1;
    stack.emplace_back(nr, nc);
  }
  const int entry_row = 1, exit_row = maze_rows - 2;
  cell(entry_row, 0) = 1;
  cell(exit_row, maze_cols - 1) = 1;
  // the thread: a breadth-first search from the entrance to the way out
  std::vector<int> from(open.size(), -1);
  std::vector<int> queue{entry_row * maze_cols};
  from[static_cast<std::size_t>(queue[0])] = queue[0];
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head], r = at / maze_cols, c = at % maze_cols;
    for (int d = 0; d < 4; ++d) {
      const int nr = r + dr[d], nc = c + dc[d];
      if (nr < 0 || nr >= maze_rows || nc < 0 || nc >= maze_cols || cell(nr, nc) == 0) continue;
      const int to = nr * maze_cols + nc;
      if (from[static_cast<std::size_t>(to)] != -1) continue;
      from[static_cast<std::size_t>(to)] = at;
      queue.push_back(to);
    }
  }
  std::vector<std::uint8_t> thread(open.size(), 0);
  for (int at = exit_row * maze_cols + maze_cols - 1; from[static_cast<std::size_t>(at)] != -1;) {
    thread[static_cast<std::size_t>(at)] = 1;
    if (from[static_cast<std::size_t>(at)] == at) break;
    at = from[static_cast<std::size_t>(at)];
  }
  fill(' ', 0x00);
  for (int r = 0; r < maze_rows; ++r) {
    for (int c = 0; c < maze_cols; ++c) {
      if (cell(r, c) == 0) put(r, c, full_block, 0x06);                                                // brown stone
      else if (thread[static_cast<std::size_t>(r * maze_cols + c)] != 0) put(r, c, middle_dot, 0x0C);  // the red thread
      else put(r, c, ' ', 0x00);
    }
    put(r, maze_cols, full_block, 0x06);
  }
  put(entry_row, 0, 0x1A, 0x0E);             // the way in: a yellow arrow
  put(exit_row, maze_cols - 1, 0x1A, 0x0E);  // and the way out
  put(exit_row, maze_cols, 0x1A, 0x0E);
  caption("LABYRINTH", "(Greek labyrinthos)", "Daedalus built it so well that he could hardly find his own way out;",
          "Theseus came back from the Minotaur by following Ariadne's thread.");
}

}  // namespace image
