// A scripted outside engine for the client's tests. Its first argument chooses the script:
//   uci      a UCI engine of many games (UCI_Variant), ranks written from 1
//   ucci     a UCCI engine (usemillisec), ranks from 0
//   illegal  UCI; answers go with a move that is not on the board
//   dies     UCI; exits at the first go
//   silent   UCI; never answers go
//   mute     answers neither uci nor ucci
//   waits    UCI; reports a line at go and answers only at stop
//   resigns  UCCI; answers go with its move and resign
//   draws    UCCI; answers go with its move and draw
//   analyst  UCI with MultiPV; go infinite reports as many lines as MultiPV asks (line k led by
//            the k-th move of a fixed list for the position) and answers only at stop
//   ponders  UCI with Ponder; answers go with its move and the reply it expects; go ponder
//            answers at ponderhit, and at stop with a6a5 (the stale answer a GUI must drop)
// With FAKE_ENGINE_LOG set, every line it reads is appended to that file.
// Its answer to go is the next move of a fixed list, chosen by how many moves the position
// line carried.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::string script = argc > 1 ? argv[1] : "uci";
  const bool ucci = script == "ucci" || script == "resigns" || script == "draws";
  const bool fromOne = !ucci;
  // Red's and Black's opening moves, in ranks from 0.
  const std::vector<std::string> replies = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"};
  auto write = [&](std::string move) {
    if (fromOne && move.size() == 4) {
      move = std::string(1, move[0]) + std::to_string(move[1] - '0' + 1) + move[2] + std::to_string(move[3] - '0' + 1);
    }
    return move;
  };
  // The analyst's lines, by the number of moves the position carried (ranks from 0).
  const std::vector<std::vector<std::string>> lines = {
      {"h2e2", "b2e2", "h0g2", "b0c2", "c3c4"},
      {"h9g7", "b9c7", "h7e7", "b7e7", "c6c5"},
      {"h0g2", "b0c2", "c3c4", "g3g4", "a3a4"},
  };
  int multiPv = 1;
  size_t played = 0;
  std::string held;  // waits: the move a stop plays
  std::string line;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::FILE* log = std::getenv("FAKE_ENGINE_LOG") ? std::fopen(std::getenv("FAKE_ENGINE_LOG"), "a") : nullptr;
  bool ponderGo = false;
  while (std::getline(std::cin, line)) {
    if (log) {
      std::fprintf(log, "%s\n", line.c_str());
      std::fflush(log);
    }
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (script == "mute") continue;
    if (command == "uci" && !ucci) {
      std::printf("id name Fake %s\n", script.c_str());
      std::printf("option name UCI_Variant type combo default chess var chess var xiangqi\n");
      std::printf("option name Hash type spin default 16 min 1 max 1024\n");
      if (script == "analyst") std::printf("option name MultiPV type spin default 1 min 1 max 5\n");
      if (script == "ponders") std::printf("option name Ponder type check default false\n");
      std::printf("uciok\n");
    } else if (command == "ucci" && ucci) {
      std::printf("id name Fake ucci\n");
      std::printf("option usemillisec type check default false\n");
      std::printf("ucciok\n");
    } else if (command == "setoption" && line.find("name MultiPV value ") != std::string::npos) {
      multiPv = std::atoi(line.c_str() + line.find("value ") + 6);
    } else if (command == "isready") {
      std::printf("readyok\n");
    } else if (command == "position") {
      played = 0;
      std::string word;
      bool moves = false;
      while (words >> word) {
        if (moves) ++played;
        if (word == "moves") moves = true;
      }
    } else if (command == "go") {
      if (script == "dies") return 3;
      if (script == "silent") continue;
      if (script == "analyst") {
        const std::vector<std::string>& moves = lines[played < lines.size() ? played : lines.size() - 1];
        for (int k = 1; k <= multiPv && k <= int(moves.size()); ++k)
          std::printf("info depth 5 multipv %d score cp %d nodes 500 time 3 pv %s\n", k, 40 - 10 * k,
                      write(moves[size_t(k - 1)]).c_str());
        held = write(moves[0]);
        continue;
      }
      const std::string move = script == "illegal" ? "e1e5" : played < replies.size() ? write(replies[played]) : "";
      if (move.empty()) {
        std::printf(ucci ? "nobestmove\n" : "bestmove (none)\n");
        continue;
      }
      std::printf("info depth 3 score cp 25 nodes 1000 time 5 pv %s\n", move.c_str());
      if (script == "waits") {
        held = move;
        continue;
      }
      if (script == "ponders") {
        ponderGo = line.find("go ponder") == 0;
        const std::string expected = played + 1 < replies.size() ? " ponder " + write(replies[played + 1]) : "";
        if (ponderGo) {
          held = move + expected;
          continue;
        }
        std::printf("bestmove %s%s\n", move.c_str(), expected.c_str());
        continue;
      }
      const char* flag = script == "resigns" ? " resign" : script == "draws" ? " draw" : "";
      std::printf("bestmove %s%s\n", move.c_str(), flag);
    } else if (command == "ponderhit" && ponderGo && !held.empty()) {
      std::printf("bestmove %s\n", held.c_str());
      held.clear();
      ponderGo = false;
    } else if (command == "stop" && ponderGo && !held.empty()) {
      std::printf("bestmove %s\n", write("a6a5").c_str());
      held.clear();
      ponderGo = false;
    } else if (command == "stop" && !held.empty()) {
      std::printf("bestmove %s\n", held.c_str());
      held.clear();
    } else if (command == "quit") {
      return 0;
    }
  }
  return 0;
}
