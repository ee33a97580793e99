// jadeboard-engine: the engine without a window, and its command-line tools.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/book_command.h"
#include "engine/commands.h"
#include "engine/eval_command.h"
#include "engine/game_command.h"
#include "engine/options_command.h"
#include "engine/protocol_session.h"
#include "engine/selfplay_command.h"
#include "engine/speedtest_command.h"
#include "engine/think_command.h"

namespace {

void PrintUsage() {
  std::printf(
      "jadeboard-engine — the Jadeboard xiangqi engine without a window\n"
      "\n"
      "Without a command it speaks UCCI or UCI on standard input and output (the first line,\n"
      "ucci or uci, chooses).\n"
      "\n"
      "Commands:\n"
      "  perft \"<FEN>\" <depth>   count the legal move tree; one line per root move, then the total\n"
      "  perft --evasions \"<FEN>\" <depth>\n"
      "                          the same, a side in check moving only through the evasion generator\n"
      "  eval \"<FEN>\"            the static evaluation for the side to move and each of its layers\n"
      "  game FILE.cnd           print a saved game: every move in Chinese and coordinates with its score,\n"
      "                          then the FEN of the current position\n"
      "  game FILE.pgn|FILE.xqf [--game N]\n"
      "                          print game N (default 1) of a PGN or XQF file: its tags, every move in\n"
      "                          Chinese and coordinates, then the FEN after its last move\n"
      "  convert IN OUT.pgn [--game N]\n"
      "                          write the games of a .pgn, .xqf or .cnd file (or only game N) as PGN\n"
      "  think \"<FEN>\" [--depth N] [--time MS] [--opt FILE]\n"
      "                          search the position: a line per published progress (depth, score, nodes,\n"
      "                          nodes per second, ms, the line in Chinese and in coordinates), then the\n"
      "                          best move and the statistics\n"
      "  bench [DEPTH] [designed] [threads N]\n"
      "                          search the fixed bench positions to DEPTH (default 8) with the default\n"
      "                          options; the node total is the engine's signature (designed: every search\n"
      "                          technique beyond the designed search off; threads N: the positions again\n"
      "                          with N search threads, and the nodes per second of both)\n"
      "  speedtest FOLDER [--depth N | --time MS]\n"
      "                          search every *.fen file of FOLDER in name order (default: at least depth\n"
      "                          10, then no more time); score, time, nodes and line of each, then the\n"
      "                          totals, to log.txt in the current folder and to the console\n"
      "  options defaults FILE | options show FILE | options techniques FILE\n"
      "                          write the default option record to FILE, print an option file's fields, or\n"
      "                          write the search techniques' defaults (the SearchTechniques.txt format)\n"
      "  book stats [FILE] | book show \"<FEN>\" | book learn FILE.cnd|LINES.txt | book check FILE\n"
      "                          count, show, learn into (--side red|black|both, --book FILE) or check an\n"
      "                          opening book (default OpenBook.dat)\n"
      "  selfplay --games N [--time MS | --depth D] [--seed S]\n"
      "                          games of the engine against itself (one side pondering, books on), every\n"
      "                          move checked and every finished record replayed; a line per game and a\n"
      "                          summary; exits 1 on any fault, 3 on a hang\n"
      "\n"
      "Data files (PosVal.txt, ...) are read from the current directory, else from %s.\n",
      DefaultsFolder().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return RunProtocol();
  if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    PrintUsage();
    return 0;
  }
  std::string command = args[0];
  args.erase(args.begin());
  if (command == "perft") return RunPerft(args);
  if (command == "eval") return RunEval(args);
  if (command == "game") return RunGame(args);
  if (command == "convert") return RunConvert(args);
  if (command == "options") return RunOptions(args);
  if (command == "think") return RunThink(args);
  if (command == "bench") return RunBench(args);
  if (command == "speedtest") return RunSpeedTestCommand(args);
  if (command == "book") return RunBook(args);
  if (command == "selfplay") return RunSelfPlay(args);
  std::fprintf(stderr, "unknown command \"%s\"; run jadeboard-engine help for the list\n", command.c_str());
  return 2;
}
