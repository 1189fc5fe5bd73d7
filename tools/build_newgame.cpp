// Placeholder until the scenario builder is written: an empty new-game file.
#include <fstream>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::ofstream(argv[2], std::ios::binary);
  return 0;
}
