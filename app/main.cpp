/*
 * Hands the command-line arguments, without the program name, to the game.
 */
#include <iostream>

#include "app/run_game.h"

int main(int argc, char** argv) {
  return app::runGame(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
